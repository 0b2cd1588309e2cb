/*
 * Runs the built program as a separate process to save screen images, and compares them with the
 * same screens rendered in this process by ScreenPictureSession. The program helper clears
 * QT_QPA_PLATFORM, waits up to two minutes, and returns the exit code and both output streams. The
 * tests cover one screen per engine, every registered screen in one run, and the refusals for an
 * unknown screen, a missing company or a missing output file.
 */
#include "app/ScreenPicture.h"
#include "app/ScreenRegistry.h"
#include "framework/MessageService.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace capa;

namespace {

// Exit code and decoded output streams of one program run.
struct Run {
    int code = -1;
    QString out;
    QString err;
};

Run program(const QStringList &arguments)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("QT_QPA_PLATFORM")); // the command chooses the offscreen platform itself
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(CALVENTO_PROGRAM), arguments);
    // 120000 ms is two minutes; a hang is fatal because no later check could pass.
    if (!p.waitForFinished(120000))
        qFatal("the program did not finish");
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

} // namespace

class TestScreenPicture : public QObject {
    Q_OBJECT

private slots:
    void savesTheScreenAsDrawn_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<QString>("className");
        for (Engine e : test::testEngines())
            for (const char *name : {"TCurso", "TCatalogos", "tbusactividad"})
                QTest::addRow("%s/%s", qPrintable(test::engineName(e)), name) << int(e) << QString::fromLatin1(name);
    }
    void savesTheScreenAsDrawn()
    {
        const Engine engine = test::currentEngine();
        QFETCH(QString, className);
        test::TestDatabase db(engine);
        QTemporaryDir out;
        const QString file = out.filePath(QStringLiteral("pantalla.png"));
        // The arguments give the user, the test database's config, the screen class, company 1 and
        // the output file.
        const Run run = program({QStringLiteral("admin"), QStringLiteral("--config"), db.configPath(),
                                 QStringLiteral("--screenshot"), className, QStringLiteral("--empresa"),
                                 QStringLiteral("1"), QStringLiteral("--out"), file});
        QVERIFY2(run.code == 0, qPrintable(run.err));
        const QImage image(file);
        QVERIFY(!image.isNull());

        // The same screen drawn in this process over the same company has the same size.
        RecordingMessageService messages;
        ScreenPictureSession session(db.backend(), 1, QStringLiteral("admin"), messages);
        const QImage expected = session.render(className);
        QVERIFY(!expected.isNull());
        // Only sizes are compared. The saved image must match the in-process render and be at
        // least 300 by 200.
        QCOMPARE(image.size(), expected.size());
        QVERIFY(image.width() >= 300 && image.height() >= 200);
    }

    void savesEveryRegisteredScreen()
    {
        test::TestDatabase db(Engine::SQLite);
        QTemporaryDir out;
        const Run run =
            program({QStringLiteral("admin"), QStringLiteral("--config"), db.configPath(),
                     QStringLiteral("--screenshot-all"), out.path(), QStringLiteral("--empresa"), QStringLiteral("1")});
        QVERIFY2(run.code == 0, qPrintable(run.err));
        // Every name from screenClassNames must have produced a readable PNG named after it.
        for (const QString &name : screenClassNames())
            QVERIFY2(!QImage(QDir(out.path()).filePath(name + QStringLiteral(".png"))).isNull(), qPrintable(name));
    }

    void refusesUnknownScreenOrMissingCompany_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        QTest::newRow("unknown") << QStringList{"--screenshot", "TNoExiste", "--empresa", "1", "--out", "x.png"}
                                 << "No existe la pantalla TNoExiste";
        QTest::newRow("no company") << QStringList{"--screenshot", "TCurso", "--out", "x.png"}
                                    << "Indique la empresa de las imágenes con --empresa N.";
        QTest::newRow("no file") << QStringList{"--screenshot", "TCurso", "--empresa", "1"}
                                 << "Indique el archivo de la imagen con --out ARCHIVO.png.";
    }
    void refusesUnknownScreenOrMissingCompany()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        test::TestDatabase db(Engine::SQLite);
        QTemporaryDir out;
        QStringList args{QStringLiteral("--config"), db.configPath()};
        // Only the x.png placeholder is redirected into the temporary folder, so the final check
        // sees whether the refused run wrote a file there.
        for (const QString &a : arguments)
            args << (a == QLatin1String("x.png") ? out.filePath(a) : a);
        const Run run = program(args);
        // Each refusal must exit non-zero, name the problem on standard error and leave no image
        // behind.
        QVERIFY(run.code != 0);
        QVERIFY2(run.err.contains(message), qPrintable(run.err));
        QVERIFY(!QFile::exists(out.filePath(QStringLiteral("x.png"))));
    }
};

QTEST_MAIN(TestScreenPicture)
#include "tst_screenpicture.moc"
