// The course screens' two printouts on the rows their procedures return: the course with its
// syllabus, and the course's activity / credits complements, on both engines.
#include "data/CompanyCode.h"
#include "main/CliReport.h"
#include "reports/PdfReadBack.h"
#include "support/TestDatabase.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace capa;

namespace {

// Holds one run of the report command. code stays -1 unless reportCommand is reached, and out and
// err collect whatever the command writes to its two streams.
struct CliRun {
    int code = -1;
    QString out, err;
};

// Runs the report command against the test database's configuration and procedures, and captures
// both streams in memory so that a failure can be shown in an assertion message.
CliRun runReport(test::TestDatabase &db, const QStringList &args)
{
    CliRun run;
    QTextStream out(&run.out), err(&run.err);
    run.code = cli::reportCommand(args, db.configPath(), db.procedures, out, err);
    return run;
}

// The source-tree macro and the folder literal are joined by literal concatenation at compile
// time, so CALVENTO_SOURCE_DIR must expand to a string literal. Only the file name is added at run
// time.
QString definition(const char *file)
{
    return QStringLiteral(CALVENTO_SOURCE_DIR "/FReports/") + QLatin1String(file);
}

// A course of company 1 of type "Técnico"; with `topics`, an internal syllabus whose topics are
// given out of order (orden 2 before 1) and one taught by an instructor.
qlonglong addCourse(DbSession &s, bool topics)
{
    s.exec(QStringLiteral("INSERT INTO capa_tipocurso (empresa, idtipocurso, nombre) VALUES (1, 'TEC', 'Técnico')"));
    // Without topics this QVariant stays null, so the course row below is inserted with no
    // internal syllabus bound to it.
    QVariant syllabus;
    if (topics) {
        s.exec(QStringLiteral("INSERT INTO capa_temariointerno (empresa, clave, nombre) VALUES (1, 'TI-7', "
                              "'Temario de montacargas')"));
        syllabus = s.lastInsertId(QStringLiteral("capa_temariointerno"), QStringLiteral("idtemariointerno"));
        s.exec(QStringLiteral("INSERT INTO capa_instructor (empresa, nombre) VALUES (1, 'Ana Ruiz Paz')"));
        const qlonglong instructor = s.lastInsertId(QStringLiteral("capa_instructor"), QStringLiteral("idinstructor"));
        // T2 is inserted first with orden 2 and T1 second with orden 1, so T1 can only print
        // before T2 if the report sorts by orden. Their hours, 2.5 + 1.5, add up to the 4.00 the
        // report must show, which also matches the course's tothoras of 4.
        s.exec(QStringLiteral("INSERT INTO capa_tema (empresa, idtemariointerno, clave, nombre, idinstructor, "
                              "duracion, orden) VALUES (1, ?, 'T2', 'Maniobras con carga', ?, 2.5, 2)"),
               {syllabus, instructor});
        s.exec(QStringLiteral("INSERT INTO capa_tema (empresa, idtemariointerno, clave, nombre, duracion, orden) "
                              "VALUES (1, ?, 'T1', 'Revision previa del equipo', 1.5, 1)"),
               {syllabus});
    }
    s.exec(
        QStringLiteral("INSERT INTO capa_curso (empresa, clave, nombre, tothoras, costo_persona, capacidad, estatus, "
                       "idtipocurso, objetivo, idtemariointerno) VALUES (1, 'MON-01', 'Montacargas seguro', 4, 0, 10, "
                       "'ACTIVO', 'TEC', 'Operar el montacargas sin accidentes', ?)"),
        {syllabus});
    // The new course's id is what both tests pass to their procedures as the second argument.
    return s.lastInsertId(QStringLiteral("capa_curso"), QStringLiteral("idcurso"));
}

// Writes the report to salida.pdf inside the temporary folder and returns its text, with pages
// separated by form feeds. On a nonzero exit it returns "ERROR " plus the error stream instead,
// which is why callers test startsWith("ERROR") first.
QString printed(test::TestDatabase &db, const QTemporaryDir &dir, const QStringList &args)
{
    const QString pdf = dir.filePath(QStringLiteral("salida.pdf"));
    // The file and company options go before the caller's arguments, so the query string the
    // caller passes stays last.
    const CliRun run = runReport(db, QStringList{"--archivo", pdf, "--empresa", "1"} + args);
    if (run.code != 0)
        return QStringLiteral("ERROR ") + run.err;
    return test::pdfPages(pdf).join(u'\f');
}

} // namespace

class TestCourseDefinitions : public QObject {
    Q_OBJECT

private slots:
    // Adds two rows per engine from testEngines. The row without topics expects only the header,
    // the course key, the name and the hours label, since that course has no syllabus, instructor
    // or topic hours.
    void courseWithItsSyllabus_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<bool>("topics");
        QTest::addColumn<QStringList>("expected");
        for (const Engine e : test::testEngines()) {
            const QByteArray n = test::engineName(e).toUtf8();
            QTest::newRow(n + " with topics") << int(e) << true
                                              << QStringList{"CURSO CON TEMARIO",
                                                             "MON-01",
                                                             "Montacargas seguro",
                                                             "Técnico",
                                                             "4.00",
                                                             "TI-7",
                                                             "Temario de montacargas",
                                                             "Operar el montacargas sin accidentes",
                                                             "Ana Ruiz Paz",
                                                             "Horas de los temas:",
                                                             "Página 1 de 1"};
            QTest::newRow(n + " without topics")
                << int(e) << false
                << QStringList{"CURSO CON TEMARIO", "MON-01", "Montacargas seguro", "Horas de los temas:"};
        }
    }
    void courseWithItsSyllabus()
    {
        QFETCH(int, engine);
        QFETCH(bool, topics);
        QFETCH(QStringList, expected);
        // Fresh seeding gives each row its own database, so the catalogue inserts in addCourse
        // cannot clash with those of an earlier row.
        test::TestDatabase db(static_cast<Engine>(engine), database::SeedKind::Fresh);
        const qlonglong course = addCourse(*db.session(), topics);
        QTemporaryDir dir;
        const QString text = printed(db, dir,
                                     {"--definicion", definition("capaCatalogoCursoConTemario.fr3"),
                                      QStringLiteral("exec CapaObtenDetalleDeCursoConTemario 1, %1").arg(course)});
        QVERIFY2(!text.startsWith(QStringLiteral("ERROR")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("Empresa 1")), qPrintable(text)); // company set A
        for (const QString &e : expected)
            QVERIFY2(text.contains(e), qPrintable(e + u'\n' + text));
        if (topics) { // in the syllabus's order, with the sum of their hours
            // Compares the first positions of the two topics in the joined text. T1 must come
            // first even though it was inserted second.
            QVERIFY2(text.indexOf(QStringLiteral("Revision previa del equipo")) <
                         text.indexOf(QStringLiteral("Maniobras con carga")),
                     qPrintable(text));
            // The pattern allows any run of whitespace, line breaks included, between the label
            // and 4.00, which is the sum 2.5 + 1.5.
            QVERIFY2(text.contains(QRegularExpression(QStringLiteral("Horas de los temas:\\s+4\\.00"))),
                     qPrintable(text));
        }
    }

    // addEngineRows supplies the rows and currentEngine below reads each row's engine, so this
    // test runs once per engine.
    void complementsOfACourse_data() { test::addEngineRows(); }
    void complementsOfACourse()
    {
        test::TestDatabase db(test::currentEngine(), database::SeedKind::Fresh);
        auto s = db.session();
        // The course is made without a syllabus; the complements below are tied to it only by
        // idcurso.
        const qlonglong course = addCourse(*s, false);
        // Adds two complements worth 1.5 and 0.75. The report must count them as "Complementos: 2"
        // and total their values as 2.25. Their names are narrow UTF-8 literals, hence the
        // fromUtf8 calls for the accented ones.
        for (const auto &[name, key, activity, value] :
             {std::tuple{"Practica supervisada", "ACT-1", "Prácticas en planta", 1.5},
              {"Examen de cierre", "ACT-2", "Evaluación escrita", 0.75}})
            s->exec(QStringLiteral("INSERT INTO capa_actividadmedidadetalle (empresa, idcurso, idactividad, nombre, "
                                   "clave, actividad, unidadmedida, equivalencia, valor) VALUES (1, ?, 1, ?, ?, ?, "
                                   "'Horas', 2, ?)"),
                    {course, QString::fromUtf8(name), QString::fromUtf8(key), QString::fromUtf8(activity), value});
        QTemporaryDir dir;
        // Each --var sets one ORVE value for the report. ORVE.CLAVE and ORVE.CURSO are expected
        // back in the heading "Curso <id>: Montacargas seguro".
        const QString text =
            printed(db, dir,
                    {"--definicion", definition("capaCatalogoUnidadMedidaPorCurso.fr3"), "--var",
                     QStringLiteral("ORVE.CLAVE=%1").arg(course), "--var", "ORVE.CURSO=Montacargas seguro",
                     QStringLiteral("exec capaActividadMedidaDetalleLista 1, %1").arg(course)});
        QVERIFY2(!text.startsWith(QStringLiteral("ERROR")), qPrintable(text));
        for (const QString &e :
             {QStringLiteral("ACTIVIDAD / CRÉDITOS DEL CURSO"),
              QStringLiteral("Curso %1: Montacargas seguro").arg(course), QStringLiteral("Practica supervisada"),
              QStringLiteral("Prácticas en planta"), QStringLiteral("Examen de cierre"),
              QStringLiteral("Evaluación escrita"), QStringLiteral("Complementos: 2"), QStringLiteral("Página 1 de 1")})
            QVERIFY2(text.contains(e), qPrintable(e + u'\n' + text));
        // Any amount of whitespace may separate the label from the total 1.5 + 0.75, since the
        // read-back text keeps the layout's spacing.
        QVERIFY2(text.contains(QRegularExpression(QStringLiteral("Total de créditos:\\s+2\\.25"))), qPrintable(text));
    }
};

QTEST_MAIN(TestCourseDefinitions)
#include "tst_coursedefinitions.moc"
