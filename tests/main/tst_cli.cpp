#include "support/TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTest>

using namespace capa;

namespace {

struct Result {
    int code = -1;
    QString out;
    QString err;
};

Result cli(const QStringList &args, const QByteArray &input = {})
{
    QProcess p;
    // As on a machine with no desktop session, where Qt would have something to say about it.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    p.setProcessEnvironment(environment);
    p.start(QStringLiteral(CALVENTO_CLI), args);
    if (!input.isEmpty())
        p.write(input);
    p.closeWriteChannel();
    if (!p.waitForFinished(300000))
        qFatal("calvento-cli did not finish");
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

} // namespace

class TestCli : public QObject {
    Q_OBJECT

private slots:
    void createsDemoAndAnswersCompanyInformation_data() { test::addEngineRows(); }
    void createsDemoAndAnswersCompanyInformation();
    void refusesAndReportsFailures_data();
    void refusesAndReportsFailures();
    void configureWritesAPrivateFile();
    void configureRefusesWhatItCouldNotWriteBack_data();
    void configureRefusesWhatItCouldNotWriteBack();
};

void TestCli::createsDemoAndAnswersCompanyInformation()
{
    test::TestDatabase db(test::currentEngine(), std::nullopt, false); // empty database, config.ini ready
    const QStringList config{QStringLiteral("--config"), db.configPath()};

    Result r = cli(config + QStringList{"create", "--demo"});
    QVERIFY2(r.code == 0, qPrintable(r.err));
    if (test::currentEngine() == Engine::SQLite) {
        // It holds the users' password texts: its owner's only, and so are the files SQLite keeps beside it.
        const QDir folder = QFileInfo(db.configPath()).dir();
        const QStringList files = folder.entryList({QStringLiteral("*.db*")}, QDir::Files);
        QVERIFY(!files.isEmpty());
        for (const QString &name : files) {
            const QFileDevice::Permissions others =
                QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther;
            QVERIFY2(!(QFileInfo(folder.filePath(name)).permissions() & others), qPrintable(name));
        }
    }
    r = cli(config + QStringList{"create", "--demo"});
    QVERIFY2(r.code != 0, "a database that already holds tables is not filled twice");

    r = cli(config + QStringList{"run", "exec getCompanyInformation 1"});
    QVERIFY2(r.code == 0, qPrintable(r.err));
    QCOMPARE(r.err, QString()); // standard error holds the tool's own messages only
    const QStringList lines = r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 2);
    const QStringList cells = lines.at(1).split(QLatin1Char('\t'));
    QCOMPARE(cells.size(), 3);

    r = cli(config +
            QStringList{"run", "select nombre_empresa, rfc, registro_patronal from empresas where empresa = 1"});
    QVERIFY2(r.code == 0, qPrintable(r.err));
    QCOMPARE(r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts).at(1), lines.at(1));
}

void TestCli::refusesAndReportsFailures_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("message");
    QTest::newRow("unknown procedure") << QStringList{"run", "exec capaNoExiste 1"}
                                       << "Could not find stored procedure 'capaNoExiste'.";
    QTest::newRow("second statement after a call")
        << QStringList{"run", "exec getCompanyInformation 1; drop table empresas"} << "Incorrect syntax";
    QTest::newRow("bad SQL") << QStringList{"run", "select * from tabla_ausente"} << "ADODB:RecordSet:Open";
    QTest::newRow("unknown command") << QStringList{"borrar"} << "Orden desconocida";
    QTest::newRow("test mail without saved settings")
        << QStringList{"mail-test"} << "No hay configuración de correo guardada";
    QTest::newRow("test mail address missing") << QStringList{"mail-test", "--to"} << "Indique la dirección";
}

void TestCli::refusesAndReportsFailures()
{
    QFETCH(QStringList, args);
    QFETCH(QString, message);
    test::TestDatabase db(Engine::SQLite);
    const Result r = cli(QStringList{"--config", db.configPath()} + args);
    QVERIFY(r.code != 0);
    QVERIFY2(r.err.contains(message), qPrintable(r.err));
    QVERIFY(db.session()->scalar(QStringLiteral("select count(*) from empresas")).toInt() > 0);
}

void TestCli::configureWritesAPrivateFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("config.ini"));
    Result r = cli({"--config", path, "run", "select 1"});
    QVERIFY(r.code != 0);
    QVERIFY(r.err.contains(QStringLiteral("No se encontró el archivo de configuración")));
    QVERIFY(!QFile::exists(path));

    r = cli({"--config", path, "configure", "--engine", "postgresql", "--server", "db:5433", "--database", "capa",
             "--user", "capa", "--password-stdin"},
            "Pa$$ w0rd;'x\n");
    QVERIFY2(r.code == 0, qPrintable(r.err));
    QVERIFY(!r.out.contains(QStringLiteral("Pa$$")));
    const Config c = Config::load(path);
    QCOMPARE(c.value("config", "pwd"), QStringLiteral("Pa$$ w0rd;'x"));
    QCOMPARE(c.connectionSettings().port, 5433);
    QVERIFY(c.mayCreateDatabase());
    QCOMPARE(QFile::permissions(path) & (QFileDevice::ReadOther | QFileDevice::ReadGroup), QFileDevice::Permissions());
}

// A line break would write a key of its own (AUTOWIN=.T. smuggled in with the database name); blanks
// around a password would be lost on reading. Refused, and the file is not written.
void TestCli::configureRefusesWhatItCouldNotWriteBack_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QString>("message");
    const QString lineBreak = QStringLiteral("no puede contener saltos de línea");
    QTest::newRow("line break in the database")
        << QStringList{"--database", "capa\nAUTOWIN=.T."} << QByteArray() << lineBreak;
    QTest::newRow("line break in the server")
        << QStringList{"--server", "db\r\nPWD=x", "--database", "capa"} << QByteArray() << lineBreak;
    QTest::newRow("line break in the user")
        << QStringList{"--user", "capa\nAUTOWIN=.T.", "--database", "capa"} << QByteArray() << lineBreak;
    QTest::newRow("password with blanks around")
        << QStringList{"--database", "capa", "--password-stdin"} << QByteArray(" secreta \n")
        << QStringLiteral("La contraseña no puede empezar ni terminar con espacios");
}

void TestCli::configureRefusesWhatItCouldNotWriteBack()
{
    QFETCH(QStringList, options);
    QFETCH(QByteArray, input);
    QFETCH(QString, message);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("config.ini"));
    const Result r = cli(QStringList{"--config", path, "configure", "--engine", "postgresql"} + options, input);
    QCOMPARE(r.code, 2);
    QVERIFY2(r.err.contains(message), qPrintable(r.err));
    QVERIFY(!QFile::exists(path));
}

QTEST_GUILESS_MAIN(TestCli)
#include "tst_cli.moc"
