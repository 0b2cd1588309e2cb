/*
 * Drives calvento-cli export as a separate process and reads back the workbook it writes.
 * initTestCase skips every test when the tool answers export with "Orden desconocida". Each export
 * row gets a new TestDatabase holding one scheduled course, and the --archivo value is moved into
 * the database folder before the run. The written file is read through a Python script; its JSON
 * cells become a map keyed "row,column", and the title cell and cell 6,2 are compared. Refusal
 * rows check the exit code, a word of the error message, and that x.xls was never created.
 */
#include "support/TestDatabase.h"
#include "support/TrainingFixture.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace capa;

namespace {

struct Result {
    int code = -1;
    QString out;
    QString err;
};

// No working directory is set, so the tests pass absolute paths by moving --archivo into the
// database folder.
Result run(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    p.closeWriteChannel();
    // A process still running after five minutes stops the whole binary through qFatal.
    if (!p.waitForFinished(300000))
        qFatal("%s did not finish", qPrintable(program));
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

// Cell texts of the first sheet by "row,column", as the Python readers see them.
QMap<QString, QString> workbookTexts(const QString &file)
{
    const Result r = run(QStringLiteral("/usr/bin/python3"),
                         {QStringLiteral(CALVENTO_SOURCE_DIR "/tests/reports/read_workbook.py"), file});
    QMap<QString, QString> texts;
    // If the script fails or prints no JSON, the parsed object is empty, the map stays empty, and
    // each compared cell reads as an empty string.
    const QJsonArray cells = QJsonDocument::fromJson(r.out.toUtf8()).object().value(QStringLiteral("cells")).toArray();
    for (const QJsonValue &v : cells) {
        const QJsonObject c = v.toObject();
        // A cell at row 6, column 2 is stored under "6,2"; toVariant().toString() turns numeric
        // cells into text as well.
        texts.insert(
            QStringLiteral("%1,%2").arg(c.value(QStringLiteral("r")).toInt()).arg(c.value(QStringLiteral("c")).toInt()),
            c.value(QStringLiteral("v")).toVariant().toString());
    }
    return texts;
}

// The call passes a space-padded company code and a date range that covers the scheduled course;
// changing either can leave the export with no rows.
const QString reportCall = QStringLiteral("exec capaCursosTablaGeneral '       1', '20240101', '20241231'");

} // namespace

class TestCliExport : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void exportsAStatementsRows_data();
    void exportsAStatementsRows();
    void refusesBadRequests_data();
    void refusesBadRequests();
};

void TestCliExport::initTestCase()
{
    // Until the tool offers the command there is nothing to drive.
    const Result r = run(QStringLiteral(CALVENTO_CLI), {QStringLiteral("export")});
    // QSKIP inside initTestCase skips every test function of this class, not only this one.
    if (r.err.contains(QStringLiteral("Orden desconocida")))
        QSKIP("calvento-cli has no export command yet");
}

void TestCliExport::exportsAStatementsRows_data()
{
    QTest::addColumn<int>("engine");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("written");
    QTest::addColumn<QString>("titleCell");
    for (Engine e : test::testEngines()) {
        const QByteArray name = test::engineName(e).toLatin1();
        // In the xls list layout the title is expected at cell 1,1.
        QTest::addRow("%s/xls list", name.constData())
            << static_cast<int>(e) << QStringList{"--archivo", "reporteGeneral.xls"} << "reporteGeneral.xls"
            << "1,1";
        // --formato xlsx makes the tool write matriz.xlsx even though --archivo names matriz.xls;
        // that written name is what must appear on stdout and what is read back. In the matrix
        // layout the title sits at 1,2.
        QTest::addRow("%s/xlsx matrix", name.constData())
            << static_cast<int>(e) << QStringList{"--archivo", "matriz.xls", "--formato", "xlsx", "--diseno", "matriz"}
            << "matriz.xlsx"
            << "1,2";
    }
}

void TestCliExport::exportsAStatementsRows()
{
    QFETCH(QStringList, options);
    QFETCH(QString, written);
    QFETCH(QString, titleCell);
    test::TestDatabase db(test::currentEngine(), std::nullopt);
    {
        auto s = db.session();
        // One course for company 1 with a single "Si" attendance, so the export has exactly one
        // data row.
        test::addScheduledCourse(*s, {1,
                                      "SEG-01",
                                      "Seguridad en el área de soldadura",
                                      QDate(2024, 2, 5),
                                      QDate(2024, 2, 6),
                                      "Aula Peñasco",
                                      "José Núñez",
                                      8,
                                      150.5,
                                      {"Si"}});
    }
    const QDir dir(db.folder());
    // Every export row contains --archivo, so the index after it is always the file name and never
    // the first option.
    const qsizetype file = options.indexOf(QStringLiteral("--archivo")) + 1;
    options[file] = dir.filePath(options.at(file));
    const Result r = run(QStringLiteral(CALVENTO_CLI),
                         QStringList{"--config", db.configPath(), "export", "--titulo", "Reporte General"} + options +
                             QStringList{reportCall});
    QVERIFY2(r.code == 0, qPrintable(r.err));
    QVERIFY2(r.out.contains(written), qPrintable(r.out));
    const QMap<QString, QString> texts = workbookTexts(dir.filePath(written));
    QCOMPARE(texts.value(titleCell), QStringLiteral("Reporte General"));
    // The course name is expected at row 6, column 2 in both layouts.
    QCOMPARE(texts.value(QStringLiteral("6,2")), QStringLiteral("Seguridad en el área de soldadura"));
}

void TestCliExport::refusesBadRequests_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("message");
    // Code 2 marks a malformed command line; code 1 marks a statement that ran but gave nothing to
    // write.
    QTest::newRow("no file") << QStringList{reportCall} << 2 << "--archivo";
    QTest::newRow("no statement") << QStringList{"--archivo", "x.xls"} << 2 << "sentencia";
    QTest::newRow("unknown layout") << QStringList{"--archivo", "x.xls", "--diseno", "pivote", reportCall} << 2
                                    << "pivote";
    QTest::newRow("unknown format") << QStringList{"--archivo", "x.xls", "--formato", "csv", reportCall} << 2 << "csv";
    // Company 9 has no courses, so the procedure returns no rows.
    QTest::newRow("no rows") << QStringList{"--archivo", "x.xls",
                                            "exec capaCursosTablaGeneral '       9', '20240101', '20241231'"}
                             << 1 << "no se encontro información";
    QTest::newRow("statement refused") << QStringList{"--archivo", "x.xls", "select * from no_such_table"} << 1
                                       << "no_such_table";
}

void TestCliExport::refusesBadRequests()
{
    QFETCH(QStringList, args);
    QFETCH(int, code);
    QFETCH(QString, message);
    test::TestDatabase db(Engine::SQLite, std::nullopt);
    // The "no file" row has no --archivo, so the index is -1 and no path is moved.
    const qsizetype file = args.indexOf(QStringLiteral("--archivo"));
    if (file >= 0)
        args[file + 1] = QDir(db.folder()).filePath(args.at(file + 1));
    const Result r = run(QStringLiteral(CALVENTO_CLI), QStringList{"--config", db.configPath(), "export"} + args);
    QCOMPARE(r.code, code);
    // Matching ignores case, so the message word can appear with any capitals.
    QVERIFY2(r.err.contains(message, Qt::CaseInsensitive), qPrintable(r.err));
    QVERIFY(!QFile::exists(QDir(db.folder()).filePath(QStringLiteral("x.xls"))));
}

QTEST_GUILESS_MAIN(TestCliExport)
#include "tst_cliexport.moc"
