// The course catalogue through the command-line report function: the shipped definition, the
// company's data and its footer texts, on both engines.
#include "data/CompanyCode.h"
#include "data/CompanyData.h"
#include "data/ReportFooterTexts.h"
#include "data/ReportFooters.h"
#include "reports/ReportGenerator.h"
#include "data/TAdoDataSource.h"
#include "data/TSQLQuery.h"
#include "data/clsConexion.h"
#include "main/CliReport.h"
#include "reports/PdfReadBack.h"
#include "support/TestDatabase.h"

#include <QRegularExpression>
#include <QTest>

using namespace capa;

namespace {

// Inserts one active course with a capacity of 20 for the given company. A course added for a
// second company lets the test show that the catalogue prints only the rows of the company it runs
// for.
void addCourse(DbSession &s, qlonglong company, const QString &key, const QString &name, double hours, double cost)
{
    // Values bind to the placeholders by position, so the list must follow the column order; the
    // status is a fixed literal rather than a parameter.
    s.exec(QStringLiteral("INSERT INTO capa_curso (empresa, clave, nombre, tothoras, costo_persona, capacidad, "
                          "estatus) VALUES (?, ?, ?, ?, ?, ?, 'ACTIVO')"),
           {company, key, name, hours, cost, 20});
}

// Rewrites the top and bottom texts of one footer row, and the side each prints on, choosing the
// row by company and footer name. An UPDATE with no matching row changes nothing, so the footers
// must be seeded first. "D" puts a text on the right and "I" on the left, as the position checks
// read back.
void setFooter(DbSession &s, qlonglong company, const QString &name, const QString &top, const QString &topSide,
               const QString &bottom, const QString &bottomSide)
{
    s.exec(QStringLiteral("UPDATE capa_piedepagina SET textosup = ?, ladosup = ?, texto = ?, lado = ? "
                          "WHERE empresa = ? AND nombre = ?"),
           {top, topSide, bottom, bottomSide, company, name});
}

// Holds the exit status and everything the command wrote to its two streams; -1 is only the value
// before the command's own status is stored.
struct CliRun {
    int code = -1;
    QString out, err;
};

// Runs the report command as the executable would, against the test database's configuration file
// and procedures. What the command writes to output and error is kept as text for the checks.
CliRun runReport(test::TestDatabase &db, const QStringList &args)
{
    CliRun run;
    QTextStream out(&run.out), err(&run.err);
    run.code = cli::reportCommand(args, db.configPath(), db.procedures, out, err);
    return run;
}

// The shipped catalogue definition, found by joining the CALVENTO_SOURCE_DIR macro to the literal
// path, so the test prints the file the program uses.
const QString kDefinition = QStringLiteral(CALVENTO_SOURCE_DIR "/FReports/capaCatalogoCurso.fr3");

} // namespace

class TestReportCatalog : public QObject {
    Q_OBJECT

private slots:
    void courseCatalogueWithCompanyDataAndFooterTexts_data() { test::addEngineRows(); }
    void courseCatalogueWithCompanyDataAndFooterTexts()
    {
        test::TestDatabase db(test::currentEngine());
        auto s = db.session();
        // Adds three courses for company 1: an ordinary one, one whose name is too long for its
        // column and ends in a marker word, and one with quotes in its name and no cost. The hours
        // add up to 8 + 12.5 + 4 = 24.5.
        addCourse(*s, 1, QStringLiteral("SEG-01"), QStringLiteral("Manejo seguro de montacargas"), 8, 1500);
        addCourse(*s, 1, QStringLiteral("ADM-02"),
                  QStringLiteral("Administración del tiempo y de las prioridades del área con enfoque en los "
                                 "resultados del trimestre y el cierre del año FINALNOMBRE"),
                  12.5, 2300.75);
        addCourse(*s, 1, QStringLiteral("CAL-03"), QStringLiteral("Curso 'Calidad' total"), 4, 0);
        // This course belongs to company 2 and must not appear in company 1's catalogue.
        addCourse(*s, 2, QStringLiteral("OTRA-1"), QStringLiteral("Curso de otra empresa"), 1, 1);
        clsConexion connection(db.backend());
        // Footers are seeded only when company 1 has fewer than two, so a database that already
        // holds them is not seeded twice before the Cursos row is rewritten.
        if (reportFooterCount(connection, companyCode(1)) < 2)
            QVERIFY(seedReportFooters(connection, companyCode(1)));
        setFooter(*s, 1, QStringLiteral("Cursos"), QStringLiteral("Revisado por la Comision Mixta"),
                  QStringLiteral("D"), QStringLiteral("Documento interno de capacitacion"), QStringLiteral("I"));

        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("cursos.pdf"));
        // The last argument is the query, the catalogue procedure for company 1. The checks below
        // expect the company's name, tax id and footer texts on the page when --empresa 1 is
        // given.
        const CliRun run = runReport(db, {QStringLiteral("--definicion"), kDefinition, QStringLiteral("--archivo"), pdf,
                                          QStringLiteral("--empresa"), QStringLiteral("1"),
                                          QStringLiteral("exec capaCatalogoCurso 1")});
        QVERIFY2(run.code == 0, qPrintable(run.err));
        // The command reports how many rows it printed, which should be the three courses of
        // company 1.
        QVERIFY(run.out.contains(QStringLiteral("3 renglones")));
        const QStringList pages = test::pdfPages(pdf);
        QCOMPARE(pages.size(), 1);
        const QString page = pages.first();
        TAdoDataSource source(db.backend());
        QVERIFY(source.Connect());
        // Company name and tax id are read through the data source, so the expected texts come
        // from the database and not from literals.
        const auto company = companyInformation(source, companyCode(1));
        QVERIFY(company && !company->name.isEmpty());
        for (const QString &expected :
             {company->name, company->taxId, QStringLiteral("CATÁLOGO DE CURSOS"), QStringLiteral("SEG-01"),
              QStringLiteral("Manejo seguro de montacargas"), QStringLiteral("FINALNOMBRE"),
              QStringLiteral("Curso 'Calidad' total"), QStringLiteral("$2,300.75"),
              QStringLiteral("Total de cursos: 3"), QStringLiteral("Total de horas: 24.50"),
              QStringLiteral("Página 1 de 1"), QStringLiteral("Revisado por la Comision Mixta"),
              QStringLiteral("Documento interno de capacitacion")})
            QVERIFY2(page.contains(expected), qPrintable(expected + QStringLiteral("\n") + page));
        QVERIFY(!page.contains(QStringLiteral("OTRA-1")));
        const QStringList lines = page.split(u'\n');
        // In the read-back text, a word's character offset within its line stands for its
        // horizontal place: beyond 80 is the right side, under 10 the left margin.
        for (const QString &line : lines) {
            if (line.contains(QStringLiteral("Revisado por")))
                QVERIFY2(line.indexOf(QStringLiteral("Revisado")) > 80, qPrintable(line)); // right side
            if (line.contains(QStringLiteral("Documento interno")))
                QVERIFY2(line.indexOf(QStringLiteral("Documento")) < 10, qPrintable(line));
        }
    }

    // Builds four cases per engine: the footer found by its name or by its report file for company
    // 1, the same name for company 2, and a report that has no footer. Only the company 1 rows
    // expect the rewritten top text and a bottom text on the right.
    void footerTextsAreFoundByNameOrFileForTheCompanyOnly_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<qlonglong>("company");
        QTest::addColumn<QString>("report");
        QTest::addColumn<QString>("top");
        QTest::addColumn<bool>("bottomRight");
        for (const Engine e : test::testEngines()) {
            const QByteArray n = test::engineName(e).toUtf8();
            QTest::newRow(n + " by name")
                << int(e) << 1LL << QStringLiteral("Puestos") << QStringLiteral("Arriba 1") << true;
            QTest::newRow(n + " by file")
                << int(e) << 1LL << QStringLiteral("rptPuestos") << QStringLiteral("Arriba 1") << true;
            QTest::newRow(n + " other company") << int(e) << 2LL << QStringLiteral("Puestos") << QString() << false;
            QTest::newRow(n + " unknown report") << int(e) << 1LL << QStringLiteral("NoExiste") << QString() << false;
        }
    }

    void footerTextsAreFoundByNameOrFileForTheCompanyOnly()
    {
        QFETCH(int, engine);
        QFETCH(qlonglong, company);
        QFETCH(QString, report);
        QFETCH(QString, top);
        QFETCH(bool, bottomRight);
        test::TestDatabase db(static_cast<Engine>(engine));
        clsConexion connection(db.backend());
        // Both companies are seeded, so in the company 2 row a Puestos footer exists but lacks
        // company 1's texts, which shows the lookup filters by company.
        for (const qlonglong c : {1LL, 2LL})
            QVERIFY(seedReportFooters(connection, companyCode(c)));
        // Company 1's Puestos footer gets its top text on the left ("I") and its bottom text on
        // the right ("D").
        setFooter(*db.session(), 1, QStringLiteral("Puestos"), QStringLiteral("Arriba 1"), QStringLiteral("I"),
                  QStringLiteral("Abajo 1"), QStringLiteral("D"));
        const ReportFooterTexts texts = readReportFooterTexts(connection, companyCode(company), report);
        QCOMPARE(texts.top, top);
        QCOMPARE(texts.bottomRight, bottomRight);
        // No case has a top text on the right: it is on the left in the rewritten row and absent
        // in the others.
        QVERIFY(!texts.topRight);
        // The lookup must log no database errors, even for the unknown report.
        QVERIFY(db.errors.errors.isEmpty());
    }

    // Each refused command line comes with its exit status and part of its error message. Status 2
    // means the arguments themselves are wrong, and 1 means the definition cannot be read or
    // compiled.
    void commandRefusesWhatItCannotPrint_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("message");
        QTest::newRow("no definition") << QStringList{"--archivo", "x.pdf", "SELECT 1"} << 2
                                       << QStringLiteral("--definicion");
        QTest::newRow("bad variable") << QStringList{"--definicion", "d.fr3",    "--archivo", "x.pdf",
                                                     "--var",        "sinigual", "SELECT 1"}
                                      << 2 << QStringLiteral("Nombre=Valor");
        // The shipped definition prints NombreE, and this run supplies it through neither
        // --empresa nor --var, so compiling fails and names it.
        QTest::newRow("bad expression") << QStringList{"--definicion", kDefinition, "--archivo", "x.pdf",
                                                       "SELECT 1 AS clave"}
                                        << 1 << QStringLiteral("\"NombreE\" no es un campo");
        QTest::newRow("missing definition")
            << QStringList{"--definicion", "/no/existe.fr3", "--archivo", "x.pdf", "SELECT 1 AS clave"} << 1
            << QStringLiteral("No se pudo leer la definición");
    }

    void commandRefusesWhatItCannotPrint()
    {
        QFETCH(QStringList, args);
        QFETCH(int, code);
        QFETCH(QString, message);
        test::TestDatabase db(Engine::SQLite, std::nullopt);
        QTemporaryDir dir;
        // Output names are moved into the temporary folder, so the final check looks where only
        // this test writes.
        for (QString &a : args)
            if (a == QLatin1String("x.pdf"))
                a = dir.filePath(a);
        const CliRun run = runReport(db, args);
        QCOMPARE(run.code, code);
        QVERIFY2(run.err.contains(message), qPrintable(run.err));
        // A refused command must leave no output file behind.
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("x.pdf"))));
    }

    // Values given with --var print as plain text: leading zeros stay, the quote in O'Brien is
    // kept, and brackets inside a value are not evaluated, even where they spell a field of the
    // query.
    void variablesFromTheCommandLineStayText()
    {
        test::TestDatabase db(Engine::SQLite, std::nullopt);
        QTemporaryDir dir;
        QFile definition(dir.filePath(QStringLiteral("v.fr3")));
        QVERIFY(definition.open(QIODevice::WriteOnly));
        // A minimal definition with one data band that prints a field, a variable with a category
        // and a plain variable on one line.
        definition.write(R"(<report><band type="data" height="6"><text x="0" y="0" width="150" height="5">)"
                         R"([Datos."n"] [ORVE.RegPatE] [NombreE]</text></band></report>)");
        definition.close();
        const QString pdf = dir.filePath(QStringLiteral("v.pdf"));
        const CliRun run =
            runReport(db, {QStringLiteral("--definicion"), definition.fileName(), QStringLiteral("--archivo"), pdf,
                           QStringLiteral("--var"), QStringLiteral("ORVE.RegPatE=0012345"), QStringLiteral("--var"),
                           QStringLiteral("NombreE=O'Brien [Datos.\"n\"]"), QStringLiteral("SELECT 7 AS n")});
        QVERIFY2(run.code == 0, qPrintable(run.err));
        // The query's single row gives n = 7, and the line must show it followed by both variables
        // exactly as given.
        QVERIFY(test::pdfPages(pdf).value(0).contains(QStringLiteral("7 0012345 O'Brien [Datos.\"n\"]")));
    }
};

// Builds main, which creates the application object and runs every private slot, each test fed by
// its _data slot.
QTEST_MAIN(TestReportCatalog)
#include "tst_reportcatalog.moc"
