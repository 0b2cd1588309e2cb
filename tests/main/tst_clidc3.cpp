// calvento-cli dc3: a year's certificates to one PDF or to a folder (each worker's front and back), the
// screen's defaults, and report --definicion with a bare name found in the program's report folder.
#include "reports/PdfReadBack.h"
#include "support/AttendanceFixture.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace capa;
using namespace Qt::Literals::StringLiterals;

namespace {

// The exit code and both output streams of one tool run, each stream decoded as UTF-8.
struct Result {
    int code = -1;
    QString out;
    QString err;
};

// The tool run from `folder` (a folder without definitions of its own).
Result cli(const QStringList &args, const QString &folder)
{
    // The working directory is the caller's folder, so relative output names and a bare definition
    // name are resolved from there and not from the test binary's folder.
    QProcess p;
    p.setWorkingDirectory(folder);
    p.start(QStringLiteral(CALVENTO_CLI), args);
    // Closing standard input gives the child end-of-input at once, so a read from it cannot wait
    // forever.
    p.closeWriteChannel();
    // The wait is 300000 ms, which is five minutes; a tool still running then stops the whole test
    // binary through qFatal instead of failing one row.
    if (!p.waitForFinished(300000))
        qFatal("calvento-cli did not finish");
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

// Company 1 with one STPS course in 2026: workers 1 (attended), 2 (did not) and 3 (attended).
qlonglong addCourse(test::TestDatabase &db)
{
    // The enrolment and schedule tables are emptied first, so every engine's database holds only
    // the course added here.
    auto s = db.session();
    s->exec(u"DELETE FROM capa_empleadoProgramacion"_s);
    s->exec(u"DELETE FROM capa_programacion"_s);
    // The signatures row of company 1 is deleted before the insert, so a second call cannot leave
    // two rows for the company.
    s->exec(u"DELETE FROM capa_firmas WHERE empresa = 1"_s);
    s->exec(u"INSERT INTO capa_firmas (empresa, nombreempresa, nombretrabajadores) VALUES (1, 'Lic. Jorge Elizondo', "
            u"'Rosa Treviño')"_s);
    // The three attendance marks belong to workers 1, 2 and 3: three are enrolled and two
    // attended, which gives the page counts 3 and 2 in the rows below.
    return test::addAttendanceCourse(*s, {.attendance = {"Si", "No", "Si"}});
}

} // namespace

class TestCliDc3 : public QObject {
    Q_OBJECT

private slots:
    // One PDF of fronts with the signatures record's names, or the names given instead.
    void fronts_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<int>("pages");
        QTest::addColumn<QString>("employer");
        // Every engine gets the same three rows, and each row name is prefixed with the engine
        // name so the names stay unique.
        for (const Engine e : test::testEngines()) {
            const QByteArray n = test::engineName(e).toUtf8();
            // No filter: all three enrolled workers print, one page each, and the employer's name
            // comes from the signatures row.
            QTest::newRow(n + " every enrolled") << int(e) << QStringList{} << 3 << u"Lic. Jorge Elizondo"_s;
            // --solo-asistentes drops worker 2, leaving 2 pages, and --representante-empresa
            // prints its own name in place of the signatures row's name.
            QTest::newRow(n + " attendees, named representative")
                << int(e) << QStringList{"--solo-asistentes", "--representante-empresa", "Ing. Paula Cantú"} << 2
                << u"Ing. Paula Cantú"_s;
            // --trabajador 3 limits the output to that worker's single front.
            QTest::newRow(n + " one worker")
                << int(e) << QStringList{"--trabajador", "3"} << 1 << u"Lic. Jorge Elizondo"_s;
        }
    }
    void fronts()
    {
        QFETCH(int, engine);
        QFETCH(QStringList, options);
        QFETCH(int, pages);
        QFETCH(QString, employer);
        test::TestDatabase db(static_cast<Engine>(engine));
        addCourse(db);
        QTemporaryDir dir;
        const QString pdf = dir.filePath(u"dc3.pdf"_s);
        // The row's options are appended after the fixed arguments, so the same company, year and
        // file are used in every row.
        const Result r =
            cli(QStringList{"--config", db.configPath(), "dc3", "--empresa", "1", "--anio", "2026", "--archivo", pdf} +
                    options,
                dir.path());
        QVERIFY2(r.code == 0, qPrintable(r.err));
        const QStringList printed = test::pdfPages(pdf);
        QCOMPARE(printed.size(), pages);
        // No row overrides the workers' representative, so every page must still carry the name
        // taken from the signatures row.
        for (const QString &page : printed) {
            QVERIFY(page.contains(u"FORMATO DC-3"_s));
            QVERIFY(page.contains(employer));
            QVERIFY(page.contains(u"Rosa Treviño"_s));
        }
    }

    // A folder gets each worker's front and back, named by his code.
    void folderPerWorker_data() { test::addEngineRows(); }
    void folderPerWorker()
    {
        // currentEngine reads the engine from the row that addEngineRows added for this run.
        test::TestDatabase db(test::currentEngine());
        addCourse(db);
        QTemporaryDir dir;
        const QString folder = dir.filePath(u"constancias"_s);
        const Result r = cli({"--config", db.configPath(), "dc3", "--empresa", "1", "--anio", "2026",
                              "--solo-asistentes", "--carpeta", folder},
                             dir.path());
        QVERIFY2(r.code == 0, qPrintable(r.err));
        // entryList is sorted by name, so the fronts list before the backs; worker 2 has neither
        // file because of --solo-asistentes.
        QCOMPARE(QDir(folder).entryList(QDir::Files, QDir::Name),
                 (QStringList{"ConstanciaDC3_Anverso_1.pdf", "ConstanciaDC3_Anverso_3.pdf",
                              "ConstanciaDC3_Reverso_1.pdf", "ConstanciaDC3_Reverso_3.pdf"}));
        QCOMPARE(test::pdfPages(QDir(folder).filePath(u"ConstanciaDC3_Anverso_3.pdf"_s)).size(), 1);
        // The back may span several pages, so the pages are joined before the search, and the text
        // is found on whichever page holds it.
        QVERIFY(test::pdfPages(QDir(folder).filePath(u"ConstanciaDC3_Reverso_1.pdf"_s))
                    .join(u'\f')
                    .contains(u"CATÁLOGO NACIONAL DE OCUPACIONES"_s));
    }

    void refusals_data()
    {
        QTest::addColumn<QStringList>("args");
        // Each row breaks one rule: the year is missing, both outputs are given, no output is
        // given, the worker is not a number, or an option is unknown.
        QTest::newRow("no year") << QStringList{"--empresa", "1", "--archivo", "x.pdf"};
        QTest::newRow("both outputs") << QStringList{"--empresa", "1",     "--anio",    "2026",
                                                     "--archivo", "x.pdf", "--carpeta", "c"};
        QTest::newRow("no output") << QStringList{"--empresa", "1", "--anio", "2026"};
        QTest::newRow("a worker that is no number")
            << QStringList{"--empresa", "1", "--anio", "2026", "--trabajador", "1;DROP", "--archivo", "x.pdf"};
        QTest::newRow("unknown option") << QStringList{"--empresa", "1", "--anio", "2026", "--otra", "x"};
    }
    void refusals()
    {
        QFETCH(QStringList, args);
        test::TestDatabase db(Engine::SQLite);
        QTemporaryDir dir;
        const Result r = cli(QStringList{"--config", db.configPath(), "dc3"} + args, dir.path());
        // Exit code 2 marks a refused command line; the empty-folder check then shows that no
        // file, such as a partial x.pdf, was left in the working directory.
        QCOMPARE(r.code, 2);
        QVERIFY(!r.err.isEmpty());
        QVERIFY(QDir(dir.path()).entryList(QDir::Files).isEmpty());
    }

    void helpTellsTheOptions()
    {
        QTemporaryDir dir;
        // Help needs no --config, so the run works without any database.
        const Result r = cli({"dc3", "--help"}, dir.path());
        QCOMPARE(r.code, 0);
        for (const char *option : {"--anio", "--programacion", "--trabajador", "--solo-asistentes", "--carpeta",
                                   "--archivo", "--representante-trabajadores", "--giro"})
            QVERIFY2(r.out.contains(QLatin1String(option)), option);
        // The top-level help must show how dc3 is invoked, not only the help of the dc3 command
        // itself.
        QVERIFY(cli({"--help"}, dir.path()).out.contains(u"dc3 --empresa"_s));
    }

    // The README's example works from any folder: a bare name is looked up among the program's definitions.
    void bareDefinitionNameIsFound()
    {
        test::TestDatabase db(Engine::SQLite);
        QTemporaryDir dir;
        // The working directory is an empty temporary folder, so the bare name
        // capaCatalogoCurso.fr3 cannot be found there; the last argument is the statement the
        // report runs.
        const Result r = cli({"--config", db.configPath(), "report", "--definicion", "capaCatalogoCurso.fr3",
                              "--archivo", dir.filePath(u"cursos.pdf"_s), "--empresa", "1", "exec capaCatalogoCurso 1"},
                             dir.path());
        QVERIFY2(r.code == 0, qPrintable(r.err));
        // A PDF with at least one page shows that the definition was found and the report was
        // printed.
        QVERIFY(!test::pdfPages(dir.filePath(u"cursos.pdf"_s)).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestCliDc3)
#include "tst_clidc3.moc"
