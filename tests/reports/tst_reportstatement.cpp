// Definitions that read the database themselves: parameters bound into their statements (never
// spliced), the record-selection formulas over the rows read, sub-reports, and the PDF they make.
#include "data/CompanyCode.h"
#include "data/NamedStatement.h"
#include "data/TAdoDataSource.h"
#include "reports/DatabaseReport.h"
#include "reports/PdfReadBack.h"
#include "reports/ReportFilter.h"
#include "reports/ReportStatement.h"
#include "support/TestDatabase.h"

#include <QDate>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace capa;

namespace {

// Inserts one course for a company, with the key, name and hours passed as values for the `?`
// placeholders rather than written into the text. A name with a quote or SQL-looking text is
// therefore stored exactly as given, which is what the name-matching tests rely on. Cost, capacity
// and status are fixed because no test reads them.
void addCourse(DbSession &s, qlonglong company, const QString &key, const QString &name, double hours)
{
    s.exec(QStringLiteral("INSERT INTO capa_curso (empresa, clave, nombre, tothoras, costo_persona, capacidad, "
                          "estatus) VALUES (?, ?, ?, ?, 0, 10, 'ACTIVO')"),
           {company, key, name, hours});
}

// Course name that reads like a statement ending the query and deleting every course. It is stored
// as an ordinary name by addCourses and also passed as a parameter value, where it must find only
// course XSQ-03 and leave the course count unchanged.
const QString kHostile = QStringLiteral("'; DELETE FROM capa_curso; --");

// Courses of company 1 named with a quote and with SQL-looking text; one of company 2.
void addCourses(DbSession &s)
{
    addCourse(s, 1, QStringLiteral("SEG-01"), QStringLiteral("Seguridad O'Brien"), 8);
    addCourse(s, 1, QStringLiteral("ADM-02"), QStringLiteral("Administración"), 12.5);
    addCourse(s, 1, QStringLiteral("XSQ-03"), kHostile, 4);
    // Same name as SEG-01 but in company 2, so only the empresa parameter tells the two rows
    // apart.
    addCourse(s, 2, QStringLiteral("OTR-04"), QStringLiteral("Seguridad O'Brien"), 8);
}

// Three declared parameters; minimo has a default of 0, so a run needs only empresa and nombre.
// The refusal test shows nombre is reported missing when it is not set. The `:nombre` after `--`
// sits inside an SQL comment and must not become a placeholder. The title band mixes the parameter
// [nombre] with [NombreE], which comes from the formulas passed to run. The data band prints
// tothoras with the N1 format, and the summary prints the count total Cuenta.
const char *kCoursesByName = R"(<report title="Cursos por nombre">
  <parameter name="empresa" type="integer" caption="Empresa"/>
  <parameter name="nombre" type="text"/>
  <parameter name="minimo" type="number" default="0"/>
  <query>
    SELECT clave, nombre, tothoras FROM capa_curso
    WHERE empresa = :empresa AND nombre = :nombre AND tothoras >= :minimo -- :nombre here is a comment
    ORDER BY clave
  </query>
  <total name="Cuenta" function="count"/>
  <band type="title" height="8"><text x="0" y="0" width="190" height="6">Buscado: [nombre] en [NombreE]</text></band>
  <band type="data" height="6"><text x="0" y="0" width="190" height="5">Renglon [Datos."clave"] | [Datos."nombre"] | [Datos."tothoras"|N1]</text></band>
  <band type="summary" height="6"><text x="0" y="0" width="190" height="5">Total: [Cuenta]</text></band>
</report>)";

// The query is a procedure call, so the registro parameter must reach the procedure as an argument
// value. The band prints the procedure's coincidencias column next to the parameter as given.
const char *kRegistration = R"(<report>
  <parameter name="registro" type="text"/>
  <query>exec CapaValidaPavena :registro</query>
  <band type="data" height="6"><text x="0" y="0" width="190" height="5">Coincidencias [Datos."coincidencias"] de [registro]</text></band>
</report>)";

// The main report lists courses; the sub-reports list the thematic areas and the company's courses again.
const char *kWithSubreports = R"(<report title="Con subreportes">
  <parameter name="empresa" type="integer" default="1"/>
  <query>SELECT clave FROM capa_curso WHERE empresa = :empresa ORDER BY clave</query>
  <band type="data" height="6"><text x="0" y="0" width="190" height="5">Principal [Datos."clave"]</text></band>
  <subreport name="Areas">
    <query>exec CapaReporteCatalogoAreaTematica</query>
    <band type="title" height="6"><text x="0" y="0" width="190" height="5">AREAS pagina [Page]</text></band>
    <band type="data" height="6"><text x="0" y="0" width="190" height="5">Area [Datos."iddenominacion"]</text></band>
  </subreport>
  <subreport name="Cursos">
    <query>exec capaCatalogoCurso :empresa</query>
    <band type="data" height="6"><text x="0" y="0" width="190" height="5">Sub [Datos."clave"]</text></band>
  </subreport>
</report>)";

// Writes the bytes to a file in the temporary directory and returns its full path. The QFile
// closes when it goes out of scope, so the content is flushed before the caller loads the path.
// qFatal stops the whole run, since no test can go on without its definition file.
QString writeFile(const QTemporaryDir &dir, const QString &name, const QByteArray &text)
{
    QFile file(dir.filePath(name));
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(file.fileName()));
    file.write(text);
    return file.fileName();
}

// Collects the first column of every row as text, keeping row order, because the tests compare
// against ordered lists.
QStringList keysOf(const ResultSet &rows)
{
    QStringList keys;
    for (const Row &row : rows.rows)
        keys << row.value(0).toString();
    return keys;
}

// Rows for the selection formulas: text, numbers, dates and empty values.
ResultSet formulaRows()
{
    // Hand-built result set, so the formula tests need no database.
    ResultSet rs;
    // horas is typed Double and inicio QDate, so formulas on them compare as numbers and dates.
    // The other columns are given no type.
    rs.columns = {{QStringLiteral("clave")},
                  {QStringLiteral("nombre")},
                  {QStringLiteral("horas"), QMetaType::Double},
                  {QStringLiteral("inicio"), QMetaType::QDate},
                  {QStringLiteral("estatus")}};
    // Row choices feed the formula cases. ADM-02 has a lower-case status that contains "activo"
    // but is not equal to it. SEG-03 has an apostrophe in its name. CAL-04 has empty (invalid
    // QVariant) hours and start date, to show how empty values compare.
    rs.rows = {{QStringLiteral("SEG-01"), QStringLiteral("Seguridad industrial"), 8.0, QDate(2024, 1, 10),
                QStringLiteral("ACTIVO")},
               {QStringLiteral("ADM-02"), QStringLiteral("Administración"), 12.5, QDate(2024, 2, 1),
                QStringLiteral("inactivo")},
               {QStringLiteral("SEG-03"), QStringLiteral("O'Brien seguridad"), 4.0, QDate(2024, 3, 15),
                QStringLiteral("ACTIVO")},
               {QStringLiteral("CAL-04"), QStringLiteral("Calidad"), QVariant(), QVariant(), QStringLiteral("ACTIVO")}};
    return rs;
}

} // namespace

// Data-driven QTest cases: each slot with a `_data` companion runs once per row that the companion
// adds, and reads that row with QFETCH.
class TestReportStatement : public QObject {
    Q_OBJECT

private slots:
    // Each row is added once per engine from test::testEngines(). The engine is stored as an int
    // column and cast back in the test.
    void parametersAreBoundAndMatchOnlyAsValues_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<QString>("empresa");
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QStringList>("keys");
        for (const Engine e : test::testEngines()) {
            const QByteArray n = test::engineName(e).toUtf8();
            // The apostrophe in the name must match the stored name, giving one company-1 course.
            QTest::newRow(n + " quote") << int(e) << QStringLiteral("1") << QStringLiteral("Seguridad O'Brien")
                                        << QStringList{"SEG-01"};
            QTest::newRow(n + " SQL-looking text is a name")
                << int(e) << QStringLiteral("1") << kHostile << QStringList{"XSQ-03"};
            // Classic always-true text; treated as a name, it matches no course, so zero data rows
            // are expected.
            QTest::newRow(n + " always-true text matches nothing")
                << int(e) << QStringLiteral("1") << QStringLiteral("x' OR '1'='1") << QStringList{};
            // Passes the company number in the string form companyCode(2) produces. It must
            // convert to integer 2 for OTR-04 to be found; the conversion test shows a
            // space-padded "       7" becoming 7.
            QTest::newRow(n + " company code as the program carries it")
                << int(e) << companyCode(2) << QStringLiteral("Seguridad O'Brien") << QStringList{"OTR-04"};
        }
    }
    // Seeds the courses, loads the definition, sets parameters and runs it against the engine. It
    // then checks the row count, the printed PDF text and that the course table kept its row
    // count. minimo is left at its default 0, so the hours filter keeps every course.
    void parametersAreBoundAndMatchOnlyAsValues()
    {
        QFETCH(int, engine);
        QFETCH(QString, empresa);
        QFETCH(QString, nombre);
        QFETCH(QStringList, keys);
        test::TestDatabase db(static_cast<Engine>(engine));
        auto s = db.session();
        addCourses(*s);
        // Course count before the run; compared at the end to show no value was executed as a
        // statement.
        const qlonglong before = s->scalar(QStringLiteral("SELECT count(*) FROM capa_curso")).toLongLong();
        QTemporaryDir dir;
        DatabaseReport report;
        QString error;
        QVERIFY2(report.load(writeFile(dir, QStringLiteral("cursos.rpt"), kCoursesByName), &error), qPrintable(error));
        // The name is given in capitals while the definition declares "empresa", so parameter
        // names must match without regard to case.
        QVERIFY2(report.setParameter(QStringLiteral("EMPRESA"), empresa, &error), qPrintable(error));
        QVERIFY2(report.setParameter(QStringLiteral("nombre"), nombre, &error), qPrintable(error));
        TAdoDataSource source(db.backend());
        QVERIFY(source.Connect());
        // The third element of the formula entry is a quoted literal. The title prints "en ACME"
        // without the quotes, so the value is evaluated rather than printed as written.
        QVERIFY2(report.run(source, {{QStringLiteral("ORVE"), QStringLiteral("NombreE"), QStringLiteral("'ACME'")}}, {},
                            &error),
                 qPrintable(error));
        QCOMPARE(report.rowCount(), keys.size());

        const QString pdf = dir.filePath(QStringLiteral("cursos.pdf"));
        ReportBook book = report.book();
        QVERIFY2(writeReportPdf(book, pdf, &error), qPrintable(error));
        // Pages are joined with newlines, so the checks below work even if rows spill onto another
        // page.
        const QString text = test::pdfPages(pdf).join(u'\n');
        // The title echoes the parameter unchanged, e.g. "Buscado: Seguridad O'Brien en ACME" for
        // the quote row.
        QVERIFY2(text.contains(QStringLiteral("Buscado: ") + nombre + QStringLiteral(" en ACME")), qPrintable(text));
        // Counting "Renglon " occurrences also covers the empty case: with no matching course, the
        // data band must not print at all.
        QCOMPARE(text.count(QStringLiteral("Renglon ")), keys.size());
        for (const QString &key : keys)
            QVERIFY2(text.contains(QStringLiteral("Renglon ") + key), qPrintable(text));
        // The count total equals the row count, e.g. "Total: 0" for the always-true row.
        QVERIFY2(text.contains(QStringLiteral("Total: %1").arg(keys.size())), qPrintable(text));
        QCOMPARE(s->scalar(QStringLiteral("SELECT count(*) FROM capa_curso")).toLongLong(), before);
        // The test database records engine errors; a refused or failed statement during the run
        // would show up here.
        QVERIFY(db.errors.errors.isEmpty());
    }

    // Three registration values with the match count each must print. The second and third carry a
    // quote plus comment or DROP text, and must reach the procedure only as argument values.
    void anExecCallTakesItsParameterAsAnArgument_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<QString>("registro");
        QTest::addColumn<QString>("printed");
        for (const Engine e : test::testEngines()) {
            const QByteArray n = test::engineName(e).toUtf8();
            QTest::newRow(n + " yard") << int(e) << QStringLiteral("L2601815109") << QStringLiteral("Coincidencias 1");
            QTest::newRow(n + " quote and comment")
                << int(e) << QStringLiteral("L260181510' --") << QStringLiteral("Coincidencias 1");
            QTest::newRow(n + " other") << int(e) << QStringLiteral("X'); DROP TABLE capa_registropatio; --")
                                        << QStringLiteral("Coincidencias 0");
        }
    }
    // Uses the fresh seed, runs the call-based definition and checks the printed line
    // "Coincidencias N de <registro>". capa_registropatio must still exist with 13 rows
    // afterwards, so the DROP text in the third row was never run.
    void anExecCallTakesItsParameterAsAnArgument()
    {
        QFETCH(int, engine);
        QFETCH(QString, registro);
        QFETCH(QString, printed);
        test::TestDatabase db(static_cast<Engine>(engine), database::SeedKind::Fresh);
        QTemporaryDir dir;
        DatabaseReport report;
        QString error;
        QVERIFY2(report.load(writeFile(dir, QStringLiteral("r.rpt"), kRegistration), &error), qPrintable(error));
        QVERIFY(report.setParameter(QStringLiteral("registro"), registro, &error));
        TAdoDataSource source(db.backend());
        QVERIFY(source.Connect());
        QVERIFY2(report.run(source, {}, {}, &error), qPrintable(error));
        const QString pdf = dir.filePath(QStringLiteral("r.pdf"));
        ReportBook book = report.book();
        QVERIFY(writeReportPdf(book, pdf, &error));
        const QString text = test::pdfPages(pdf).join(u'\n');
        QVERIFY2(text.contains(printed + QStringLiteral(" de ") + registro), qPrintable(text));
        QCOMPARE(db.session()->scalar(QStringLiteral("SELECT count(*) FROM capa_registropatio")).toInt(), 13);
    }

    // One row per engine; test::currentEngine() reads it back in the test.
    void subreportsPrintAfterTheMainReportEachWithItsSelection_data() { test::addEngineRows(); }
    // setSelection applies to the section last chosen with selectSection, starting with the main
    // report. The main report drops ADM-02 from company 1, leaving SEG-01 and XSQ-03, so rowCount
    // is 2: it counts only main-report rows. Areas keeps 6000 and 8000. Cursos calls the procedure
    // with empresa defaulting to 1 and keeps only keys starting with ADM, giving ADM-02.
    void subreportsPrintAfterTheMainReportEachWithItsSelection()
    {
        test::TestDatabase db(test::currentEngine());
        addCourses(*db.session());
        QTemporaryDir dir;
        DatabaseReport report;
        QString error;
        QVERIFY2(report.load(writeFile(dir, QStringLiteral("s.rpt"), kWithSubreports), &error), qPrintable(error));
        QVERIFY(report.setSelection(QStringLiteral("Datos.clave <> 'ADM-02'"), &error));
        // The sub-report is declared as "Areas"; choosing it as "areas" shows sub-report names are
        // looked up without regard to case.
        QVERIFY(report.selectSection(QStringLiteral("areas"), &error));
        // The field name may be written in double quotes, and the in-list compares against text
        // values.
        QVERIFY(report.setSelection(QStringLiteral("Datos.\"iddenominacion\" in ('6000', '8000')"), &error));
        QVERIFY(report.selectSection(QStringLiteral("Cursos"), &error));
        QVERIFY(report.setSelection(QStringLiteral("Datos.clave startswith 'ADM'"), &error));
        TAdoDataSource source(db.backend());
        QVERIFY(source.Connect());
        QVERIFY2(report.run(source, {}, {}, &error), qPrintable(error));
        QCOMPARE(report.rowCount(), 2);
        const QString pdf = dir.filePath(QStringLiteral("s.pdf"));
        ReportBook book = report.book();
        QVERIFY(writeReportPdf(book, pdf, &error));
        const QStringList pages = test::pdfPages(pdf);
        QCOMPARE(pages.size(), 3); // each section from a new page
        QStringList lines;
        // Lines from all pages are trimmed, with blank lines dropped, so the comparison below also
        // fixes the order. It is the main report first, then sub-reports in declaration order.
        for (const QString &page : pages)
            for (const QString &line : page.split(u'\n', Qt::SkipEmptyParts))
                lines << line.trimmed();
        // Areas sits on the second PDF page yet prints "pagina 1", so [Page] counts pages within
        // its own section.
        QCOMPARE(lines, (QStringList{"Principal SEG-01", "Principal XSQ-03", "AREAS pagina 1", "Area 6000", "Area 8000",
                                     "Sub ADM-02"}));
    }

    // Each row gives a definition, name=value parameter settings, an optional sub-report to
    // choose, an optional formula and a fragment the error must contain. Only nombre is reported
    // missing, because minimo has a default. The unknown sub-report message lists the available
    // names. The last three rows fail only when the engine receives the statement.
    void runRefusesWithAReadableMessage_data()
    {
        QTest::addColumn<QString>("definition");
        QTest::addColumn<QStringList>("parameters"); // name=value
        QTest::addColumn<QString>("subreport");
        QTest::addColumn<QString>("formula");
        QTest::addColumn<QString>("message");
        QTest::newRow("required parameter missing")
            << QString::fromUtf8(kCoursesByName) << QStringList{"empresa=1"} << QString() << QString()
            << QStringLiteral("Falta el valor del parámetro nombre");
        QTest::newRow("unknown parameter") << QString::fromUtf8(kCoursesByName) << QStringList{"codigo=1"} << QString()
                                           << QString() << QStringLiteral("no tiene el parámetro \"codigo\"");
        QTest::newRow("not an integer") << QString::fromUtf8(kCoursesByName) << QStringList{"empresa=uno"} << QString()
                                        << QString() << QStringLiteral("debe ser un número entero: \"uno\"");
        QTest::newRow("unknown sub-report")
            << QString::fromUtf8(kWithSubreports) << QStringList{} << QStringLiteral("Temas") << QString()
            << QStringLiteral("no tiene el subreporte \"Temas\" (subreportes: Areas, "
                              "Cursos)");
        QTest::newRow("formula names a missing field")
            << QString::fromUtf8(kWithSubreports) << QStringList{} << QStringLiteral("Areas")
            << QStringLiteral("Datos.precio > 3")
            << QStringLiteral("Subreporte Areas: Fórmula de selección: el "
                              "conjunto de datos \"Datos\" no tiene el campo "
                              "\"precio\"");
        QTest::newRow("statement that writes")
            << QStringLiteral("<report><query>DELETE FROM capa_curso</query></report>") << QStringList{} << QString()
            << QString() << QStringLiteral("sólo puede leer");
        QTest::newRow("engine refuses the statement")
            << QStringLiteral("<report><query>SELECT nada FROM no_existe</query></report>") << QStringList{}
            << QString() << QString() << QStringLiteral("La consulta de Datos falló");
        QTest::newRow("unregistered procedure")
            << QStringLiteral("<report><query>exec capaNoExiste 1</query></report>") << QStringList{} << QString()
            << QString() << QStringLiteral("La consulta de Datos falló");
    }
    // Applies the steps in order and stops at the first refusal, since each step runs only while
    // ok stays true. The expected message may therefore come from setParameter, selectSection,
    // setSelection or run. The course count must match its value before, even for the row whose
    // statement is a DELETE.
    void runRefusesWithAReadableMessage()
    {
        QFETCH(QString, definition);
        QFETCH(QStringList, parameters);
        QFETCH(QString, subreport);
        QFETCH(QString, formula);
        QFETCH(QString, message);
        test::TestDatabase db(Engine::SQLite);
        const qlonglong before = db.session()->scalar(QStringLiteral("SELECT count(*) FROM capa_curso")).toLongLong();
        QTemporaryDir dir;
        DatabaseReport report;
        QString error;
        QVERIFY2(report.load(writeFile(dir, QStringLiteral("x.rpt"), definition.toUtf8()), &error), qPrintable(error));
        bool ok = true;
        for (const QString &p : parameters)
            ok = ok && report.setParameter(p.section(u'=', 0, 0), p.section(u'=', 1), &error);
        if (ok && !subreport.isEmpty())
            ok = report.selectSection(subreport, &error);
        if (ok && !formula.isEmpty())
            ok = report.setSelection(formula, &error);
        if (ok) {
            TAdoDataSource source(db.backend());
            QVERIFY(source.Connect());
            ok = report.run(source, {}, {}, &error);
        }
        QVERIFY(!ok);
        QVERIFY2(error.contains(message), qPrintable(error));
        QCOMPARE(db.session()->scalar(QStringLiteral("SELECT count(*) FROM capa_curso")).toLongLong(), before);
    }

    // However a definition's statement is written, the report only reads: the engine refuses it with
    // the same message on both engines, nothing is written, and the connection writes again afterwards.
    void aReportOnlyReads_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("reason");
        // Each reason is checked after the prefix "El reporte solo puede leer datos: ", so engines
        // must agree on the exact wording.
        const QString writes = QStringLiteral("la sentencia modifica la base de datos.");
        const QString twoStatements = QStringLiteral("la consulta debe ser una sola sentencia.");
        const QString noRows = QStringLiteral("la sentencia no es una consulta que devuelva renglones.");
        for (const Engine e : test::testEngines()) {
            const QByteArray n = test::engineName(e).toUtf8();
            // These cases use PostgreSQL's own lexical forms. `$a$'$a$` is a dollar-quoted string
            // holding one apostrophe. A scanner that knew only single quotes would see it as an
            // open quote, miss the semicolon and let the DELETE through as part of one statement.
            if (e == Engine::PostgreSQL) {
                QTest::newRow(n + " delete inside WITH, rows returned")
                    << int(e) << QStringLiteral("WITH x AS (DELETE FROM capa_lugar RETURNING *) SELECT * FROM x")
                    << writes;
                QTest::newRow(n + " second statement hidden by dollar quotes")
                    << int(e) << QStringLiteral("SELECT $a$'$a$ AS t; DELETE FROM capa_lugar; SELECT $a$'$a$ AS u")
                    << twoStatements;
                // The C++ literal yields `E'\''`, an escape string holding one quote. A scanner
                // ignoring the backslash would close the string at the second quote and open a new
                // one at the third. That new string would run to the final `--'` and hide the
                // DELETE.
                QTest::newRow(n + " second statement hidden by an escaped quote")
                    << int(e) << QStringLiteral("SELECT E'\\'' AS t; DELETE FROM capa_lugar; SELECT 1 AS u --'")
                    << twoStatements;
                QTest::newRow(n + " hidden statement beside a bound parameter")
                    << int(e)
                    << QStringLiteral("SELECT :empresa AS e, $a$'$a$ AS t; DELETE FROM capa_lugar; SELECT $a$'$a$ AS u")
                    << twoStatements;
                // A hidden COMMIT would end any transaction that holds the connection read-only
                // before the DELETE runs.
                QTest::newRow(n + " transaction ended by a hidden statement")
                    << int(e)
                    << QStringLiteral("SELECT $a$'$a$ AS t; COMMIT; DELETE FROM capa_lugar; SELECT $a$'$a$ AS u")
                    << twoStatements;
            } else {
                // Backtick-quoted names holding an apostrophe play the same trick for the other
                // engines.
                QTest::newRow(n + " second statement hidden by a quoted name")
                    << int(e) << QStringLiteral("SELECT 1 AS `it's`; DELETE FROM capa_lugar; SELECT 'x' AS `y'`")
                    << twoStatements;
            }
            // WITH ahead of a DELETE returns no rows, so it is refused as not being a query rather
            // than as a write.
            QTest::newRow(n + " WITH before a delete")
                << int(e) << QStringLiteral("WITH x AS (SELECT 1) DELETE FROM capa_lugar") << noRows;
            // A procedure call is judged by the procedure itself, with a message naming it. Its
            // arguments 77 and 'PRB01' match the capa_puestocurso row inserted in the test.
            QTest::newRow(n + " exec of a writing procedure")
                << int(e) << QStringLiteral("exec capaPuestoCursoEliminar :empresa, 77, 'PRB01'")
                << QStringLiteral("el procedimiento capaPuestoCursoEliminar modifica la base de datos.");
        }
    }
    // Adds one place and one position-course row for the statements to target, then checks that
    // the run fails with the given reason. Neither table may change. Afterwards the same
    // connection must accept an INSERT, showing it did not stay read-only after the refusal.
    void aReportOnlyReads()
    {
        QFETCH(int, engine);
        QFETCH(QString, query);
        QFETCH(QString, reason);
        test::TestDatabase db(static_cast<Engine>(engine), database::SeedKind::Fresh);
        auto s = db.session();
        s->exec(QStringLiteral("INSERT INTO capa_lugar (empresa, idlugar, lugar) VALUES (1, 'PRB', 'Aula de prueba')"));
        s->exec(QStringLiteral("INSERT INTO capa_puestocurso (empresa, ocupacion, idcurso) VALUES (1, 'PRB01', 77)"));
        // Reads both counts in one query so before and after are taken the same way; captures the
        // session by reference.
        const auto counts = [&s] {
            const Row r = s->query(QStringLiteral("SELECT (SELECT count(*) FROM capa_lugar), "
                                                  "(SELECT count(*) FROM capa_puestocurso)"))
                              .rows.first();
            return QPair<qlonglong, qlonglong>(r.value(0).toLongLong(), r.value(1).toLongLong());
        };
        const auto before = counts();
        QTemporaryDir dir;
        const QString definition =
            QStringLiteral("<report><parameter name=\"empresa\" type=\"integer\" default=\"1\"/><query>%1</query>"
                           "<band type=\"data\" height=\"6\"><text x=\"0\" y=\"0\" width=\"190\" height=\"5\">x"
                           "</text></band></report>")
                .arg(query.toHtmlEscaped());
        DatabaseReport report;
        QString error;
        QVERIFY2(report.load(writeFile(dir, QStringLiteral("x.rpt"), definition.toUtf8()), &error), qPrintable(error));
        TAdoDataSource source(db.backend());
        QVERIFY(source.Connect());
        QVERIFY(!report.run(source, {}, {}, &error));
        QVERIFY2(error.contains(QStringLiteral("El reporte solo puede leer datos: ") + reason), qPrintable(error));
        QCOMPARE(counts(), before);
        // exec reports failure by throwing DbError, turned here into a test failure with the
        // engine's description.
        try {
            source.session()->exec(
                QStringLiteral("INSERT INTO capa_lugar (empresa, idlugar, lugar) VALUES (1, 'DESPUES', 'Después')"));
        } catch (const DbError &e) {
            QFAIL(qPrintable(QStringLiteral("the connection stayed read-only: ") + e.description()));
        }
        // Only capa_lugar gains the row written after the refusal.
        QCOMPARE(counts().first, before.first + 1);
    }

    // Definitions refused by load alone, before any database is touched. In the two-statement row,
    // the query with no dataset fills Datos and dataset="datos" names the same set. So data-set
    // names compare without regard to case. A parameter name containing a space is refused as
    // missing a name.
    void definitionsAreCheckedWhenRead_data()
    {
        QTest::addColumn<QString>("definition");
        QTest::addColumn<QString>("message");
        QTest::newRow("no statement of its own")
            << QStringLiteral("<report><band type=\"data\" height=\"5\"/></report>")
            << QStringLiteral("consulta propia");
        QTest::newRow("page inside a sub-report")
            << QStringLiteral("<report><query>SELECT 1 AS a</query><subreport name=\"S\"><page size=\"a4\"/>"
                              "<query>SELECT 1 AS a</query></subreport></report>")
            << QStringLiteral("<page> va en el reporte principal, no en el subreporte S");
        QTest::newRow("sub-report without statement")
            << QStringLiteral("<report><query>SELECT 1 AS a</query><subreport name=\"S\"/></report>")
            << QStringLiteral("el subreporte S necesita su <query>");
        QTest::newRow("two statements for one data set")
            << QStringLiteral("<report><query>SELECT 1 AS a</query><query dataset=\"datos\">SELECT 2 AS a</query>"
                              "</report>")
            << QStringLiteral("dos consultas llenan el conjunto");
        QTest::newRow("parameter type") << QStringLiteral("<report><parameter name=\"p\" type=\"moneda\"/>"
                                                          "<query>SELECT 1 AS a</query></report>")
                                        << QStringLiteral("valor no válido de type");
        QTest::newRow("parameter name") << QStringLiteral("<report><parameter name=\"a b\"/>"
                                                          "<query>SELECT 1 AS a</query></report>")
                                        << QStringLiteral("un parámetro necesita un name");
    }
    // Only load is called, so each message must come from reading the definition.
    void definitionsAreCheckedWhenRead()
    {
        QFETCH(QString, definition);
        QFETCH(QString, message);
        QTemporaryDir dir;
        DatabaseReport report;
        QString error;
        QVERIFY(!report.load(writeFile(dir, QStringLiteral("x.rpt"), definition.toUtf8()), &error));
        QVERIFY2(error.contains(message), qPrintable(error));
    }

    void statementsBecomeBoundCommands_data()
    {
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QString>("text"); // the SQL text, or the procedure of a call
        QTest::addColumn<QVariantList>("values");
        QTest::newRow("repeated, quoted, commented and cast")
            << QStringLiteral("SELECT a FROM t WHERE x = :p AND y = ':p' -- :p\n AND z::text = :P /* :q */;")
            << QStringLiteral("SELECT a FROM t WHERE x = ? AND y = ':p' -- :p\n AND z::text = ? /* :q */")
            << QVariantList{QStringLiteral("v'1"), QStringLiteral("v'1")};
        QTest::newRow("with") << QStringLiteral("WITH n AS (SELECT :q AS v) SELECT v FROM n")
                              << QStringLiteral("WITH n AS (SELECT ? AS v) SELECT v FROM n") << QVariantList{7};
        QTest::newRow("exec call") << QStringLiteral("exec capaX :p, 'calventoParametro0', @n=:q, ':p'")
                                   << QStringLiteral("capaX")
                                   << QVariantList{QStringLiteral("v'1"), QStringLiteral("calventoParametro0"), 7,
                                                   QStringLiteral(":p")};
    }
    // bindNamedStatement returns either plain SQL with positional parameters or a procedure call
    // with arguments. Both are compared against the same columns: the text column holds the
    // procedure name for calls.
    void statementsBecomeBoundCommands()
    {
        QFETCH(QString, statement);
        QFETCH(QString, text);
        QFETCH(QVariantList, values);
        const QHash<QString, QVariant> parameters{{QStringLiteral("p"), QStringLiteral("v'1")},
                                                  {QStringLiteral("q"), 7}};
        QString error;
        const auto command = bindNamedStatement(statement, parameters, &error);
        QVERIFY2(command, qPrintable(error));
        // get_if picks the SQL form without throwing; otherwise the command must be a call.
        if (const auto *sql = std::get_if<SqlStatement>(&*command)) {
            QCOMPARE(sql->text, text);
            QCOMPARE(sql->params, values);
        } else {
            const Call &call = std::get<Call>(*command);
            QCOMPARE(call.procedure, text);
            QVariantList got;
            for (const Argument &a : call.arguments)
                got << a.value;
            QCOMPARE(got, values);
            // Index 2 holds the named argument in the exec row, the only row that produces a call.
            QCOMPARE(call.arguments.at(2).name, QStringLiteral("n"));
        }
    }

    // Only p is declared for these statements, so `:nadie` is undeclared. A bare `?` is refused in
    // favour of `:name` placeholders. A call argument must be a single value, not an expression. A
    // second statement after a call is refused like one after SQL.
    void statementsThatCannotBeBoundAreRefused_data()
    {
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QString>("message");
        QTest::newRow("writes") << QStringLiteral("UPDATE capa_curso SET nombre = :p")
                                << QStringLiteral("sólo puede leer");
        QTest::newRow("two statements") << QStringLiteral("SELECT 1; DELETE FROM capa_curso")
                                        << QStringLiteral("una sola sentencia");
        QTest::newRow("undeclared parameter")
            << QStringLiteral("SELECT 1 WHERE 1 = :nadie") << QStringLiteral(":nadie, que no es un parámetro");
        QTest::newRow("bare placeholder") << QStringLiteral("SELECT 1 WHERE 1 = ?") << QStringLiteral(":nombre, no ?");
        QTest::newRow("open quote") << QStringLiteral("SELECT 'abc") << QStringLiteral("comilla de cierre");
        QTest::newRow("call with an expression")
            << QStringLiteral("exec capaX :p + 1") << QStringLiteral("la llamada no se entiende");
        QTest::newRow("second statement after a call")
            << QStringLiteral("exec capaX :p; DELETE FROM capa_curso") << QStringLiteral("una sola sentencia");
    }
    void statementsThatCannotBeBoundAreRefused()
    {
        QFETCH(QString, statement);
        QFETCH(QString, message);
        QString error;
        QVERIFY(!bindNamedStatement(statement, {{QStringLiteral("p"), 1}}, &error));
        QVERIFY2(error.contains(message), qPrintable(error));
    }

    // An invalid expected value means the conversion must refuse. Integers accept padded text,
    // e.g. "       7" becomes 7, and an int 12 becomes the qlonglong 12. Dates accept ISO,
    // yyyyMMdd and day-first dd/MM/yyyy, so "05/03/2024" is 5 March and "31/02/2024" is refused.
    // "S" means true, and text keeps its spaces and quote.
    void parameterValuesTakeTheirType_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QVariant>("given");
        QTest::addColumn<QVariant>("expected"); // invalid: refused
        const int integer = int(ParameterType::Integer), date = int(ParameterType::Date);
        QTest::newRow("company code") << integer << QVariant(QStringLiteral("       7")) << QVariant(7LL);
        QTest::newRow("integer from a number") << integer << QVariant(12) << QVariant(12LL);
        QTest::newRow("not an integer") << integer << QVariant(QStringLiteral("7a")) << QVariant();
        QTest::newRow("number") << int(ParameterType::Number) << QVariant(QStringLiteral("12.5")) << QVariant(12.5);
        QTest::newRow("ISO date") << date << QVariant(QStringLiteral("2024-03-05")) << QVariant(QDate(2024, 3, 5));
        QTest::newRow("compact date") << date << QVariant(QStringLiteral("20240305")) << QVariant(QDate(2024, 3, 5));
        QTest::newRow("Mexican date") << date << QVariant(QStringLiteral("05/03/2024")) << QVariant(QDate(2024, 3, 5));
        QTest::newRow("impossible date") << date << QVariant(QStringLiteral("31/02/2024")) << QVariant();
        QTest::newRow("S is true") << int(ParameterType::Boolean) << QVariant(QStringLiteral("S")) << QVariant(true);
        QTest::newRow("text stays as given")
            << int(ParameterType::Text) << QVariant(QStringLiteral(" a'b ")) << QVariant(QStringLiteral(" a'b "));
    }
    // A refusal must name the parameter, in a message beginning "El parámetro p debe ser".
    void parameterValuesTakeTheirType()
    {
        QFETCH(int, type);
        QFETCH(QVariant, given);
        QFETCH(QVariant, expected);
        ReportParameter parameter;
        parameter.name = QStringLiteral("p");
        parameter.type = static_cast<ParameterType>(type);
        QString error;
        const auto value = convertParameter(parameter, given, &error);
        if (!expected.isValid()) {
            QVERIFY(!value);
            QVERIFY2(error.startsWith(QStringLiteral("El parámetro p debe ser")), qPrintable(error));
            return;
        }
        QVERIFY2(value, qPrintable(error));
        QCOMPARE(*value, expected);
    }

    // Rows come from formulaRows(); expected keys are in row order, not formula order. For
    // example, horas >= 8 keeps SEG-01 (8) and ADM-02 (12.5), not SEG-03 (4) or CAL-04 (empty).
    // horas <> 8 drops CAL-04 as well, since an empty value fails every comparison.
    void selectionFormulasKeepTheRowsTheyAccept_data()
    {
        QTest::addColumn<QString>("formula");
        QTest::addColumn<QStringList>("keys");
        QTest::newRow("text ignores case")
            << QStringLiteral("Datos.\"estatus\" = 'activo'") << QStringList{"SEG-01", "SEG-03", "CAL-04"};
        QTest::newRow("number") << QStringLiteral("Datos.horas >= 8") << QStringList{"SEG-01", "ADM-02"};
        QTest::newRow("number written as text")
            << QStringLiteral("Datos.horas >= '8'") << QStringList{"SEG-01", "ADM-02"};
        QTest::newRow("empty value never compares")
            << QStringLiteral("Datos.horas <> 8") << QStringList{"ADM-02", "SEG-03"};
        QTest::newRow("ISO date") << QStringLiteral("Datos.inicio < '2024-02-01'") << QStringList{"SEG-01"};
        // Day-first date: 01/02/2024 is 1 February, which keeps ADM-02 (1 Feb) and SEG-03 (15
        // Mar).
        QTest::newRow("Mexican date") << QStringLiteral("Datos.inicio >= \"01/02/2024\"")
                                      << QStringList{"ADM-02", "SEG-03"};
        // like ignores case; `*` matches any run of characters and `_` exactly one.
        QTest::newRow("like with *") << QStringLiteral("Datos.clave like 'seg*'") << QStringList{"SEG-01", "SEG-03"};
        QTest::newRow("like with _") << QStringLiteral("Datos.clave like 'SEG-0_'") << QStringList{"SEG-01", "SEG-03"};
        QTest::newRow("in") << QStringLiteral("Datos.clave in ('ADM-02', 'CAL-04')") << QStringList{"ADM-02", "CAL-04"};
        QTest::newRow("not in") << QStringLiteral("Datos.clave not in ['ADM-02', 'CAL-04']")
                                << QStringList{"SEG-01", "SEG-03"};
        QTest::newRow("is null") << QStringLiteral("Datos.horas is null") << QStringList{"CAL-04"};
        QTest::newRow("is not null") << QStringLiteral("Datos.horas is not null")
                                     << QStringList{"SEG-01", "ADM-02", "SEG-03"};
        QTest::newRow("doubled quote") << QStringLiteral("Datos.nombre = 'O''Brien seguridad'")
                                       << QStringList{"SEG-03"};
        QTest::newRow("SQL-looking text is text")
            << QStringLiteral("Datos.nombre = '; DELETE FROM x; --'") << QStringList{};
        // The left side keeps CAL-04. The bracket keeps ADM-02 (12.5 hours, status inactivo).
        // Braces around a field are accepted.
        QTest::newRow("precedence and braces")
            << QStringLiteral("{Datos.clave} startswith 'CAL' or (Datos.horas > 10 and not Datos.estatus = 'ACTIVO')")
            << QStringList{"ADM-02", "CAL-04"};
        // Read as CAL-04 or (5 < horas < 10), which adds SEG-01 with 8 hours. Read left to right
        // it would also keep ADM-02.
        QTest::newRow("and binds before or")
            << QStringLiteral("Datos.clave = 'CAL-04' or Datos.horas > 5 and Datos.horas < 10")
            << QStringList{"SEG-01", "CAL-04"};
        // `{?minimo}` takes the value 10 passed to apply, so only ADM-02 (12.5) passes.
        QTest::newRow("parameter") << QStringLiteral("Datos.horas >= {?minimo}") << QStringList{"ADM-02"};
        QTest::newRow("negative number") << QStringLiteral("Datos.horas > -1 and Datos.horas < 5")
                                         << QStringList{"SEG-03"};
    }
    // Parses the formula, then applies it to the rows under the alias Datos with minimo = 10. The
    // kept rows must come back in their original order.
    void selectionFormulasKeepTheRowsTheyAccept()
    {
        QFETCH(QString, formula);
        QFETCH(QStringList, keys);
        QString error;
        const auto filter = ReportFilter::parse(formula, &error);
        QVERIFY2(filter, qPrintable(error));
        const auto kept =
            filter->apply(formulaRows(), QStringLiteral("Datos"), {{QStringLiteral("minimo"), 10}}, &error);
        QVERIFY2(kept, qPrintable(error));
        QCOMPARE(keysOf(*kept), keys);
    }

    void badFormulasSayWhatIsWrong_data()
    {
        QTest::addColumn<QString>("formula");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty") << QStringLiteral("  ") << QStringLiteral("la fórmula está vacía");
        // Positions count from 1: "Datos.clave = " has 14 characters, so the missing value is at
        // 15.
        QTest::newRow("missing value") << QStringLiteral("Datos.clave = ")
                                       << QStringLiteral("posición 15: se esperaba un valor");
        // The opening quote is the 15th character, counting from 1.
        QTest::newRow("open quote") << QStringLiteral("Datos.clave = 'SEG")
                                    << QStringLiteral("posición 15: falta la "
                                                      "comilla de cierre");
        QTest::newRow("open parenthesis")
            << QStringLiteral("(Datos.clave = 'A'") << QStringLiteral("se esperaba \")\" y se encontró el final");
        QTest::newRow("two values") << QStringLiteral("Datos.clave = 'A' Datos.nombre")
                                    << QStringLiteral("sobra \"Datos.nombre\"");
        QTest::newRow("unknown character")
            << QStringLiteral("Datos.clave @ 1") << QStringLiteral("carácter inesperado '@'");
        QTest::newRow("not without in") << QStringLiteral("Datos.clave not = 1")
                                        << QStringLiteral("se esperaba in o like después de not");
        // The message lists the row set's columns in their declared order.
        QTest::newRow("unknown field") << QStringLiteral("Datos.precio > 3")
                                       << QStringLiteral("no tiene el campo \"precio\" (campos: clave, nombre, horas, "
                                                         "inicio, estatus)");
        QTest::newRow("unknown data set")
            << QStringLiteral("Otros.clave = 1") << QStringLiteral("no hay conjunto de datos con el alias \"Otros\"");
        // A bare name must be a field, a variable or a total; apply receives no variables here.
        QTest::newRow("unknown name") << QStringLiteral("empresa = 1")
                                      << QStringLiteral("\"empresa\" no es un campo, una variable ni un total");
    }
    // Syntax errors come from parse. Unknown fields, data sets and names show up only in apply,
    // which sees the columns. Either way the message must start with "Fórmula de selección".
    void badFormulasSayWhatIsWrong()
    {
        QFETCH(QString, formula);
        QFETCH(QString, message);
        QString error;
        const auto filter = ReportFilter::parse(formula, &error);
        if (filter)
            QVERIFY(!filter->apply(formulaRows(), QStringLiteral("Datos"), {}, &error));
        QVERIFY2(error.startsWith(QStringLiteral("Fórmula de selección")), qPrintable(error));
        QVERIFY2(error.contains(message), qPrintable(error));
    }
};

// QTEST_MAIN supplies main(). The moc include is needed because the Q_OBJECT class is declared in
// this source file.
QTEST_MAIN(TestReportStatement)
#include "tst_reportstatement.moc"
