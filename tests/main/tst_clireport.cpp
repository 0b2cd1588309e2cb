// calvento-cli report with a definition that brings its own statement: parameters from the command
// line (always bound), selection formulas for the report and its sub-reports, and the refusals.
#include "reports/PdfReadBack.h"
#include "support/TestDatabase.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace capa;

namespace {

// The exit code and both output streams of one run, decoded as UTF-8.
struct Result {
    int code = -1;
    QString out;
    QString err;
};

// No working directory is set, so every definition and output path passed in is absolute.
Result cli(const QStringList &args)
{
    QProcess p;
    p.start(QStringLiteral(CALVENTO_CLI), args);
    p.closeWriteChannel();
    if (!p.waitForFinished(300000))
        qFatal("calvento-cli did not finish");
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

// The query binds :empresa and :nombre. nombre defaults to an empty string, which makes the OR
// clause keep every course of the company; empresa has no default, so leaving it out is refused.
// The Areas sub-report has a statement of its own, so its rows do not depend on which courses the
// main report keeps.
const char *kDefinition = R"(<report title="Cursos">
  <parameter name="empresa" type="integer"/>
  <parameter name="nombre" type="text" default=""/>
  <query>
    SELECT clave, nombre, tothoras FROM capa_curso
    WHERE empresa = :empresa AND (:nombre = '' OR nombre = :nombre) ORDER BY clave
  </query>
  <band type="title" height="8"><text x="0" y="0" width="190" height="6">[NombreE] / [nombre]</text></band>
  <band type="data" height="6"><text x="0" y="0" width="190" height="5">Curso [Datos."clave"] [Datos."nombre"]</text></band>
  <subreport name="Areas">
    <query>exec CapaReporteCatalogoAreaTematica</query>
    <band type="data" height="6"><text x="0" y="0" width="190" height="5">Area [Datos."iddenominacion"]</text></band>
  </subreport>
</report>)";

// Text shaped like SQL that closes a quote and deletes rows. It is stored as a course name and
// passed as a parameter value, and the course count must stay at 3 afterwards.
const QString kHostile = QStringLiteral("x' OR '1'='1'; DELETE FROM capa_curso; --");

// Flattens every page into trimmed, non-empty lines in page order, so the checks ignore page
// breaks and blank lines.
QStringList lines(const QString &pdf)
{
    QStringList out;
    for (const QString &page : test::pdfPages(pdf))
        for (const QString &line : page.split(u'\n', Qt::SkipEmptyParts))
            out << line.trimmed();
    return out;
}

} // namespace

class TestCliReport : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The definition is written once into m_dir, which every test of the class shares; the
        // file is closed when the QFile goes out of scope.
        QFile file(m_dir.filePath(QStringLiteral("cursos.rpt")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(kDefinition);
    }

    void definitionWithItsOwnStatementTakesParametersAndSelections_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QStringList>("printed");
        for (const Engine e : test::testEngines()) {
            const QByteArray n = test::engineName(e).toUtf8();
            // Only empresa is given, so nombre is empty: the title prints only "/" and all three
            // courses appear ordered by key (ADM-02, SEG-01, XSQ-03). The sub-report selection
            // keeps areas 2000 and 6000.
            QTest::newRow(n + " every course, two areas")
                << int(e) << QStringList{"--param", "empresa=1",   "--subreporte",
                                         "Areas",   "--seleccion", "Datos.iddenominacion in ('2000', '6000')"}
                << QStringList{"/",
                               "Curso ADM-02 Administración",
                               "Curso SEG-01 Seguridad O'Brien",
                               "Curso XSQ-03 " + kHostile,
                               "Area 2000",
                               "Area 6000"};
            // The space-padded empresa value must still select company 1. The quoted name matches
            // SEG-01 alone, and its 8 hours pass "tothoras >= 8"; the sub-report keeps only area
            // 1000.
            QTest::newRow(n + " the name with a quote")
                << int(e)
                << QStringList{"--param",     "empresa=       1",           "--param",      "nombre=Seguridad O'Brien",
                               "--seleccion", "Datos.tothoras >= 8",        "--subreporte", "Areas",
                               "--seleccion", "Datos.iddenominacion = 1000"}
                << QStringList{"/ Seguridad O'Brien", "Curso SEG-01 Seguridad O'Brien", "Area 1000"};
            // The SQL-shaped name matches only course XSQ-03, and the sub-report selection "false"
            // prints no areas at all.
            QTest::newRow(n + " SQL-looking text is only a name")
                << int(e) << QStringList{"--param",      "empresa=1", "--param",     "nombre=" + kHostile,
                                         "--subreporte", "Areas",     "--seleccion", "false"}
                << QStringList{"/ " + kHostile, "Curso XSQ-03 " + kHostile};
            // The pattern Z* keeps no course, but the title and area 9000 still print, because the
            // sub-report's statement runs independently of the main rows.
            QTest::newRow(n + " selection that keeps nothing")
                << int(e) << QStringList{"--param",      "empresa=1", "--seleccion", "Datos.clave like 'Z*'",
                                         "--subreporte", "Areas",     "--seleccion", "Datos.iddenominacion = '9000'"}
                << QStringList{"/", "Area 9000"};
        }
    }
    void definitionWithItsOwnStatementTakesParametersAndSelections()
    {
        QFETCH(int, engine);
        QFETCH(QStringList, options);
        QFETCH(QStringList, printed);
        test::TestDatabase db(static_cast<Engine>(engine), database::SeedKind::Fresh);
        auto s = db.session();
        // The rows go in through ? placeholders, so the quote and the SQL-shaped name are stored
        // as values; hours are 8, 4 and 2.
        for (const auto &[key, name, hours] : {std::tuple{"SEG-01", QStringLiteral("Seguridad O'Brien"), 8},
                                               {"ADM-02", QStringLiteral("Administración"), 4},
                                               {"XSQ-03", kHostile, 2}})
            s->exec(QStringLiteral("INSERT INTO capa_curso (empresa, clave, nombre, tothoras, costo_persona, "
                                   "capacidad, estatus) VALUES (1, ?, ?, ?, 0, 10, 'ACTIVO')"),
                    {QString::fromLatin1(key), name, hours});
        const QString pdf = m_dir.filePath(QStringLiteral("salida.pdf"));
        // m_dir is shared by all rows, so the previous row's PDF is removed; a stale file could
        // otherwise pass the checks.
        QFile::remove(pdf);
        const Result r =
            cli(QStringList{"--config", db.configPath(), "report", "--definicion",
                            m_dir.filePath(QStringLiteral("cursos.rpt")), "--archivo", pdf, "--empresa", "1"} +
                options);
        QVERIFY2(r.code == 0, qPrintable(r.err));
        // On success the tool prints the written path after "Reporte escrito: " on stdout.
        QVERIFY2(r.out.startsWith(QStringLiteral("Reporte escrito: ")), qPrintable(r.out));
        QStringList got = lines(pdf);
        QVERIFY(!got.isEmpty());
        QVERIFY2(got.first().startsWith(QStringLiteral("Empresa 1 ")), qPrintable(got.first())); // company set A
        // Stripping the "Empresa 1 " prefix leaves only the rest of the title line, such as "/" or
        // "/ Seguridad O'Brien", to compare with the expected lines.
        got.first().remove(0, QStringLiteral("Empresa 1 ").size());
        QCOMPARE(got, printed);
        // Still three courses, so neither a parameter value nor a selection formula ran as a
        // statement that writes.
        QCOMPARE(s->scalar(QStringLiteral("SELECT count(*) FROM capa_curso")).toInt(), 3);
    }

    void refusesWhatItCannotPrint_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("message");
        // With no options, empresa has no value and no default, so the run fails with code 1.
        QTest::newRow("required parameter")
            << QStringList{} << 1 << QStringLiteral("Falta el valor del parámetro empresa");
        QTest::newRow("unknown parameter") << QStringList{"--param", "empresa=1", "--param", "otro=2"} << 1
                                           << QStringLiteral("no tiene el parámetro \"otro\"");
        // A --param without "=" is a malformed command line, so the exit code is 2, not 1.
        QTest::newRow("parameter without value")
            << QStringList{"--param", "empresa"} << 2 << QStringLiteral("Nombre=Valor");
        // Counting from 1, the 15th character of "Datos.clave = = 1" is the second "=", and the
        // error names that position.
        QTest::newRow("bad formula") << QStringList{"--param", "empresa=1", "--seleccion", "Datos.clave = = 1"} << 1
                                     << QStringLiteral("Fórmula de selección, posición 15");
        QTest::newRow("unknown sub-report")
            << QStringList{"--param", "empresa=1", "--subreporte", "Temas", "--seleccion", "true"} << 1
            << QStringLiteral("no tiene el subreporte \"Temas\"");
        // A definition with its own query cannot also take a statement, so --param alongside one
        // is refused as a command-line error.
        QTest::newRow("parameters with a statement")
            << QStringList{"--param", "empresa=1", "SELECT 1 AS clave"} << 2
            << QStringLiteral("--param y --seleccion son para las definiciones con consulta propia");
    }
    void refusesWhatItCannotPrint()
    {
        QFETCH(QStringList, options);
        QFETCH(int, code);
        QFETCH(QString, message);
        test::TestDatabase db(Engine::SQLite, database::SeedKind::Fresh);
        const QString pdf = m_dir.filePath(QStringLiteral("rechazo.pdf"));
        const Result r = cli(QStringList{"--config", db.configPath(), "report", "--definicion",
                                         m_dir.filePath(QStringLiteral("cursos.rpt")), "--archivo", pdf} +
                             options);
        QCOMPARE(r.code, code);
        QVERIFY2(r.err.contains(message), qPrintable(r.err));
        // None of the refusals leaves a PDF behind.
        QVERIFY(!QFile::exists(pdf));
    }

    // The statement given on the command line only reads, and runs only once the definition has been
    // read: a missing or broken definition, or a statement that would write, leaves the data as it was.
    void aStatementThatWouldWriteChangesNothing_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<QString>("definition");
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QString>("message");
        // good is a definition from the source tree that has no statement of its own; missing is
        // never created; broken is rewritten before every row.
        const QString good = QStringLiteral(CALVENTO_SOURCE_DIR "/FReports/capaCatalogoCurso.fr3");
        const QString missing = m_dir.filePath(QStringLiteral("no-existe.fr3"));
        const QString broken = m_dir.filePath(QStringLiteral("rota.fr3"));
        for (const Engine e : test::testEngines()) {
            const QByteArray n = test::engineName(e).toUtf8();
            QTest::newRow(n + " missing definition, delete")
                << int(e) << missing << QStringLiteral("DELETE FROM capa_lugar")
                << QStringLiteral("No se pudo leer la definición");
            QTest::newRow(n + " broken definition, writing procedure")
                << int(e) << broken << QStringLiteral("exec capaPuestoCursoEliminar 1, 77, 'PRB01'")
                << QStringLiteral("Línea ");
            // The statement starts with WITH but ends in a DELETE, and it must still be refused as
            // not a query.
            QTest::newRow(n + " good definition, delete")
                << int(e) << good << QStringLiteral("WITH x AS (SELECT 1) DELETE FROM capa_lugar")
                << QStringLiteral("El reporte solo puede leer datos: la sentencia no es una consulta");
            // A procedure that writes is refused by name, before it can remove the
            // capa_puestocurso row it would match.
            QTest::newRow(n + " good definition, writing procedure")
                << int(e) << good << QStringLiteral("exec capaPuestoCursoEliminar 1, 77, 'PRB01'")
                << QStringLiteral("El reporte solo puede leer datos: el procedimiento capaPuestoCursoEliminar");
        }
    }
    void aStatementThatWouldWriteChangesNothing()
    {
        QFETCH(int, engine);
        QFETCH(QString, definition);
        QFETCH(QString, statement);
        QFETCH(QString, message);
        QFile broken(m_dir.filePath(QStringLiteral("rota.fr3")));
        QVERIFY(broken.open(QIODevice::WriteOnly));
        // A truncated document with unclosed elements, so reading it fails with a message that
        // contains "Línea ".
        broken.write("<report title=\"Cursos\"><band type=\"data\" height=\"5\">");
        broken.close();
        test::TestDatabase db(static_cast<Engine>(engine), database::SeedKind::Fresh);
        auto s = db.session();
        // These two rows are what the DELETE and the procedure call (1, 77, 'PRB01') would remove.
        s->exec(QStringLiteral("INSERT INTO capa_lugar (empresa, idlugar, lugar) VALUES (1, 'PRB', 'Aula de prueba')"));
        s->exec(QStringLiteral("INSERT INTO capa_puestocurso (empresa, ocupacion, idcurso) VALUES (1, 'PRB01', 77)"));
        // The two counts are packed into one number: 3 places and 5 links give 3005. A change in
        // either table changes the value, as long as capa_puestocurso stays under 1000 rows.
        const QString counts = QStringLiteral("SELECT (SELECT count(*) FROM capa_lugar) * 1000 + "
                                              "(SELECT count(*) FROM capa_puestocurso)");
        const qlonglong before = s->scalar(counts).toLongLong();
        const QString pdf = m_dir.filePath(QStringLiteral("escritura.pdf"));
        const Result r = cli({"--config", db.configPath(), "report", "--definicion", definition, "--archivo", pdf,
                              "--empresa", "1", statement});
        QCOMPARE(r.code, 1);
        QVERIFY2(r.err.contains(message), qPrintable(r.err));
        // The combined count is the same as before, so neither table lost or gained a row.
        QCOMPARE(s->scalar(counts).toLongLong(), before);
        QVERIFY(!QFile::exists(pdf));
    }

    void aDefinitionWithoutStatementNeedsOne()
    {
        test::TestDatabase db(Engine::SQLite, database::SeedKind::Fresh);
        const Result r = cli({"--config", db.configPath(), "report", "--definicion",
                              QStringLiteral(CALVENTO_SOURCE_DIR "/FReports/capaCatalogoCurso.fr3"), "--archivo",
                              m_dir.filePath(QStringLiteral("x.pdf"))});
        // With a definition that has no query and no statement given, the run is refused as a
        // command-line error that asks for a statement.
        QCOMPARE(r.code, 2);
        QVERIFY2(r.err.contains(QStringLiteral("Indique la sentencia")) &&
                     r.err.contains(QStringLiteral("consulta propia")),
                 qPrintable(r.err));
    }

private:
    // Lives as long as the test object and holds cursos.rpt, rota.fr3 and every output PDF.
    QTemporaryDir m_dir;
};

QTEST_MAIN(TestCliReport)
#include "tst_clireport.moc"
