/*
 * Checks the catalogue procedures for courses, institutions, instructors, activity measures,
 * workers and STPS occupations, reached through TAdoDataSource, MDLOPERACION, clsConexion and the
 * course catalogue functions on each engine. database() keeps one TestDatabase per engine for the
 * whole run, so rows written by one test stay visible to the next, and each test therefore uses
 * its own key prefix (UPD-, ALL-, DEL-, ...). The same call clears the error log, so each test
 * counts only its own logged errors. courseCall and institutionCall build the insert-or-update
 * calls with fixed field values: id 0 creates a row and an existing id updates it. Most checks
 * read result columns by position, as the screens read them.
 */
#include "data/CompanyCode.h"
#include "data/CourseCatalog.h"
#include "data/MDLOPERACION.h"
#include "data/TAdoDataSource.h"
#include "data/clsConexion.h"
#include "support/TestDatabase.h"

#include <QTest>

#include <map>

using namespace capa;
using test::TestDatabase;

namespace {

// Companies 1 and 2 in the text form that MDLOPERACION and deleteCourse take; companyNumber turns
// such a code back into a number.
const QString kOne = companyCode(1);
const QString kTwo = companyCode(2);

// Texts that would change a statement if they were ever pasted into SQL.
const QStringList &hostileTexts()
{
    // Built once on first use. Each text gets its own data row in textsAreStoredVerbatim. Between
    // them they hold single and double quotes, a statement terminator, comment markers, a
    // backslash, the LIKE wildcards % and _, and non-ASCII letters.
    static const QStringList texts{
        QStringLiteral("O'Brien y D'Artagnan"),
        QStringLiteral("'; DROP TABLE capa_curso; --"),
        QStringLiteral("x') OR ('1'='1"),
        QStringLiteral("\"dobles\" \\ barra % _ ; /* nota */ Ñandú"),
    };
    return texts;
}

// Arguments are named. tothoras, costo_persona, capacidad and puntos are fixed, and the detail
// test reads them back at their columns. The CAP type name resolves only where capa_tipocurso has
// a CAP row for that company. objective lands in detail column 19.
Call courseCall(qlonglong company, qlonglong id, const QString &key, const QString &name, const QString &objective = {})
{
    Call call(QStringLiteral("capaInsertaCursoCatalogo"));
    call.arg(QStringLiteral("idEmpresa"), company)
        .arg(QStringLiteral("idcurso"), id)
        .arg(QStringLiteral("clave"), key)
        .arg(QStringLiteral("nombre"), name)
        .arg(QStringLiteral("tothoras"), 12.5)
        .arg(QStringLiteral("costo_persona"), 100.25)
        .arg(QStringLiteral("estatus"), QStringLiteral("ACTIVO"))
        .arg(QStringLiteral("capacidad"), companyCode(20)) // the screen sends it right-aligned
        .arg(QStringLiteral("idtemario"), qlonglong(0))
        .arg(QStringLiteral("idTipocurso"), QStringLiteral("CAP"))
        .arg(QStringLiteral("stps"), QStringLiteral("S"))
        .arg(QStringLiteral("automatico"), QStringLiteral("N"))
        .arg(QStringLiteral("idDenominacion"), QStringLiteral("6000"))
        .arg(QStringLiteral("numeroconsecutivo"), qlonglong(0))
        .arg(QStringLiteral("puntos"), qlonglong(5))
        .arg(QStringLiteral("objetivo"), objective)
        .arg(QStringLiteral("idActividad"), qlonglong(0))
        .arg(QStringLiteral("MatrizHabilidades"), QStringLiteral("S"))
        .arg(QStringLiteral("ClaveSTPS"), QStringLiteral("STPS-1"))
        .arg(QStringLiteral("idTemarioInterno"), qlonglong(0))
        .arg(QStringLiteral("ordenEnTipoCurso"), qlonglong(3));
    return call;
}

Call institutionCall(qlonglong company, qlonglong id, const QString &key, const QString &name,
                     const QString &contact = {})
{
    // Arguments are positional, fourteen in all. The blank argument and contact come back as
    // detail columns 7 and 8, and the registration date is passed and returned as the text
    // "20240315".
    Call call(QStringLiteral("capaInsertaInstitucion"));
    call.arg(company).arg(id).arg(key).arg(name).arg(QStringLiteral("Av. Juárez 1")).arg(QStringLiteral("Saltillo"));
    call.arg(QStringLiteral("COAHUILA")).arg(QStringLiteral("8441234567")).arg(QString()).arg(contact);
    call.arg(QStringLiteral("a@b.mx")).arg(QStringLiteral("ABC010101AAA")).arg(QStringLiteral("20240315"));
    call.arg(QStringLiteral("STPS-9"));
    return call;
}

qlonglong courseId(DbSession &s, qlonglong company, const QString &key)
{
    // The default of 0 is returned when no row matches, which the tests use to prove that a course
    // was not created or was deleted.
    return s.scalar(QStringLiteral("SELECT idcurso FROM capa_curso WHERE empresa = ? AND clave = ?"), {company, key}, 0)
        .toLongLong();
}

qlonglong institutionId(DbSession &s, qlonglong company, const QString &key)
{
    return s
        .scalar(QStringLiteral("SELECT idinstitucion FROM capa_institucion WHERE empresa = ? AND clave = ?"),
                {company, key}, 0)
        .toLongLong();
}

} // namespace

class TestCatalogProcedures : public QObject {
    Q_OBJECT

private slots:
    void courseInsertThenUpdateById_data() { test::addEngineRows(); }
    void courseInsertThenUpdateById();
    void saveForAllCompaniesSkipsCompaniesHoldingTheKey_data() { test::addEngineRows(); }
    void saveForAllCompaniesSkipsCompaniesHoldingTheKey();
    void courseDeletionIsScopedToTheCompany_data() { test::addEngineRows(); }
    void courseDeletionIsScopedToTheCompany();
    void courseListsAndLookups_data() { test::addEngineRows(); }
    void courseListsAndLookups();
    void courseComplementLinesAndActivities_data() { test::addEngineRows(); }
    void courseComplementLinesAndActivities();
    void instructorDetailCarriesTheSignaturePath_data() { test::addEngineRows(); }
    void instructorDetailCarriesTheSignaturePath();
    void institutionSaveDetailAndGuardedDeletion_data() { test::addEngineRows(); }
    void institutionSaveDetailAndGuardedDeletion();
    void textsAreStoredVerbatim_data();
    void textsAreStoredVerbatim();
    void workerAndOccupationLookups_data() { test::addEngineRows(); }
    void workerAndOccupationLookups();

private:
    TestDatabase &database(Engine engine);
    // Owns one database per engine for the lifetime of the test object; entries are created on
    // first use.
    std::map<Engine, std::unique_ptr<TestDatabase>> m_databases;
};

TestDatabase &TestCatalogProcedures::database(Engine engine)
{
    auto &db = m_databases[engine];
    if (!db)
        db = std::make_unique<TestDatabase>(engine);
    // Clears the errors on every fetch, including reuse, so the counts asserted later belong to
    // the calling test alone.
    db->errors.errors.clear();
    return *db;
}

void TestCatalogProcedures::courseInsertThenUpdateById()
{
    TestDatabase &db = database(test::currentEngine());
    TAdoDataSource source(db.backend());
    QVERIFY(source.Connect());
    auto s = db.session();
    // Company 1 needs a CAP row for detail column 11 to carry the type's name; the insert runs
    // only once per engine's database.
    s->exec(
        QStringLiteral("INSERT INTO capa_tipocurso (empresa, idtipocurso, nombre) VALUES (1, 'CAP', 'Capacitación')"));

    QVERIFY(source.Execute(courseCall(1, 0, QStringLiteral("UPD-01"), QStringLiteral("Primera versión"))));
    const qlonglong id = courseId(*s, 1, QStringLiteral("UPD-01"));
    QVERIFY(id > 0);

    const MDLOPERACION service(&source, kOne);
    const QList<Row> detail = service.CapaObtenDetalleDeCurso(QString::number(id).rightJustified(8)).rows;
    QCOMPARE(detail.size(), 1);
    const Row &row = detail.first();
    QCOMPARE(row.size(), 27);
    // The columns the course screen reads, by their place in the row (1-based in the screen's terms).
    QCOMPARE(row.at(1).toLongLong(), id);
    QCOMPARE(row.at(2).toString(), QStringLiteral("UPD-01"));
    QCOMPARE(row.at(3).toString(), QStringLiteral("Primera versión"));
    QCOMPARE(row.at(4).toDouble(), 12.5);
    QCOMPARE(row.at(5).toDouble(), 100.25);
    QCOMPARE(row.at(6).toString(), QStringLiteral("ACTIVO"));
    // Capacity was sent as right-aligned text and must come back as the number 20.
    QCOMPARE(row.at(7).toLongLong(), 20);
    QCOMPARE(row.at(10).toString(), QStringLiteral("CAP"));
    QCOMPARE(row.at(11).toString(), QStringLiteral("Capacitación"));
    QCOMPARE(row.at(12).toString(), QStringLiteral("S"));
    QCOMPARE(row.at(14).toString(), QStringLiteral("N"));
    QCOMPARE(row.at(15).toString(), QStringLiteral("6000"));
    QVERIFY(!row.at(16).toString().isEmpty()); // the thematic area's name from the STPS catalogue
    QCOMPARE(row.at(18).toLongLong(), 5);
    QCOMPARE(row.at(21).toString(), QStringLiteral("S"));
    QCOMPARE(row.at(22).toString(), QStringLiteral("STPS-1"));
    QCOMPARE(row.at(26).toLongLong(), 3);

    // Saving with the id updates that course; it does not add another.
    QVERIFY(source.Execute(courseCall(1, id, QStringLiteral("UPD-02"), QStringLiteral("Segunda versión"))));
    QCOMPARE(courseId(*s, 1, QStringLiteral("UPD-02")), id);
    // Counting every UPD- key proves that the second save replaced UPD-01 rather than adding
    // UPD-02 beside it.
    QCOMPARE(
        s->scalar(QStringLiteral("SELECT count(*) FROM capa_curso WHERE empresa = 1 AND clave LIKE 'UPD-%'")).toInt(),
        1);
    QCOMPARE(service.CapaObtenDetalleDeCurso(QString::number(id)).rows.value(0).value(3).toString(),
             QStringLiteral("Segunda versión"));
    // An id the company does not have is refused rather than silently creating or touching nothing.
    QVERIFY(!source.Execute(courseCall(2, id, QStringLiteral("UPD-03"), QStringLiteral("Ajena"))));
    // The refused save for company 2 must create nothing there and log exactly one error.
    QCOMPARE(courseId(*s, 2, QStringLiteral("UPD-03")), 0);
    QCOMPARE(db.errors.errors.size(), 1);
    // A course that does not exist gives no row.
    QVERIFY(service.CapaObtenDetalleDeCurso(QStringLiteral("999999")).rows.isEmpty());
}

void TestCatalogProcedures::saveForAllCompaniesSkipsCompaniesHoldingTheKey()
{
    TestDatabase &db = database(test::currentEngine());
    TAdoDataSource source(db.backend());
    QVERIFY(source.Connect());
    auto s = db.session();
    // Company 2 already holds ALL-01 before the per-company saves.
    QVERIFY(source.Execute(courseCall(2, 0, QStringLiteral("ALL-01"), QStringLiteral("Ya existente"))));

    // As the course screen saves for every company: one call per company, each on its own.
    QList<bool> saved;
    for (qlonglong company : {1, 2, 3})
        saved << source.Execute(courseCall(company, 0, QStringLiteral("ALL-01"), QStringLiteral("Nuevo para todas")));
    // Each call stands alone, so company 2's refusal does not undo company 1's save or stop
    // company 3's.
    QCOMPARE(saved, (QList<bool>{true, false, true}));
    // The logged error names the conflicting key.
    QVERIFY(db.errors.errors.value(0).description.contains(QStringLiteral("ALL-01")));
    QCOMPARE(
        s->scalar(QStringLiteral("SELECT nombre FROM capa_curso WHERE empresa = 2 AND clave = 'ALL-01'")).toString(),
        QStringLiteral("Ya existente"));
    // Three rows: company 2's original plus the new ones for companies 1 and 3.
    QCOMPARE(s->scalar(QStringLiteral("SELECT count(*) FROM capa_curso WHERE clave = 'ALL-01'")).toInt(), 3);

    // Through the course catalogue's save for all companies: in one transaction, company 2 skipped.
    CourseRecord course;
    course.clave = QStringLiteral("ALL-02");
    course.nombre = QStringLiteral("Para todas");
    course.idTipoCurso = QStringLiteral("CAP");
    QVERIFY(source.Execute(courseCall(2, 0, QStringLiteral("ALL-02"), QStringLiteral("Conservado"))));
    const SaveForAll result = saveCourseForAllCompanies(source, course);
    // ok stays true even though one company was skipped; the skip is reported in skipped, with the
    // company's code.
    QVERIFY(result.ok);
    QCOMPARE(result.skipped.size(), 1);
    QCOMPARE(companyNumber(result.skipped.first().code), 2);
    QCOMPARE(
        s->scalar(QStringLiteral("SELECT nombre FROM capa_curso WHERE empresa = 2 AND clave = 'ALL-02'")).toString(),
        QStringLiteral("Conservado"));
    // Three rows with ALL-02: company 2's kept original plus the copies saved for the other
    // companies.
    QCOMPARE(s->scalar(QStringLiteral("SELECT count(*) FROM capa_curso WHERE clave = 'ALL-02'")).toInt(), 3);
}

void TestCatalogProcedures::courseDeletionIsScopedToTheCompany()
{
    TestDatabase &db = database(test::currentEngine());
    TAdoDataSource source(db.backend());
    QVERIFY(source.Connect());
    auto s = db.session();
    for (qlonglong company : {1, 2})
        QVERIFY(source.Execute(courseCall(company, 0, QStringLiteral("DEL-01"), QStringLiteral("Borrable"))));
    const qlonglong inOne = courseId(*s, 1, QStringLiteral("DEL-01"));
    const qlonglong inTwo = courseId(*s, 2, QStringLiteral("DEL-01"));
    // Company 2 schedules its course under the id company 1's course has, and its own.
    s->exec(QStringLiteral("INSERT INTO capa_programacion (empresa, idcurso) VALUES (2, ?), (2, ?)"), {inOne, inTwo});

    clsConexion connection(db.backend());
    const WriteOutcome refused = deleteCourse(connection, kTwo, inTwo);
    // The refusal names the table that still uses the course, and the course stays in place.
    QCOMPARE(refused.kind, WriteOutcome::InUse);
    QCOMPARE(refused.usedBy, QStringLiteral("capa_programacion"));
    QCOMPARE(courseId(*s, 2, QStringLiteral("DEL-01")), inTwo);
    // Company 1's course deletes even though a company 2 schedule carries its id, so the in-use
    // check must be scoped to the company.
    QCOMPARE(deleteCourse(connection, kOne, inOne).kind, WriteOutcome::Done);
    QCOMPARE(courseId(*s, 1, QStringLiteral("DEL-01")), 0);
}

void TestCatalogProcedures::courseListsAndLookups()
{
    TestDatabase &db = database(test::currentEngine());
    TAdoDataSource source(db.backend());
    QVERIFY(source.Connect());
    auto s = db.session();
    s->exec(QStringLiteral("INSERT INTO capa_tipocurso (empresa, idtipocurso, nombre) VALUES (3, 'EXT', 'Externo')"));
    s->exec(QStringLiteral("INSERT INTO capa_temario (empresa, nombre, descripcion) VALUES (3, 'Manual', 'PDF')"));
    const qlonglong syllabus = s->lastInsertId(QStringLiteral("capa_temario"), QStringLiteral("idtemario"));
    QVERIFY(source.Execute(courseCall(3, 0, QStringLiteral("LST-01"), QStringLiteral("Listado"))));
    // courseCall always sends CAP and activity 0, so the type and activity are set directly
    // afterwards.
    s->exec(QStringLiteral(
        "UPDATE capa_curso SET idtipocurso = 'EXT', idactividad = 4 WHERE empresa = 3 AND clave = 'LST-01'"));
    const MDLOPERACION service(&source, companyCode(3));

    // The trailing space in the procedure name is sent as is and must still resolve, as with the
    // other names ending in a blank below. Company 3 also holds the ALL- courses, hence the search
    // by key.
    const QList<Row> courses = service.consultaArray(QStringLiteral("capaListadoBusCursos ")).rows;
    const auto listed = std::find_if(courses.cbegin(), courses.cend(),
                                     [](const Row &r) { return r.value(1).toString() == QLatin1String("LST-01"); });
    QVERIFY(listed != courses.cend());
    // Six columns: id, key, name, type, type name and activity.
    QCOMPARE(*listed, (Row{courseId(*s, 3, QStringLiteral("LST-01")), QStringLiteral("LST-01"),
                           QStringLiteral("Listado"), QStringLiteral("EXT"), QStringLiteral("Externo"), qlonglong(4)}));

    // The generic lookup reads id, key and name, and two more columns.
    const QList<Row> types = service.consultaArray(QStringLiteral("capaListadoTipoCurso")).rows;
    // Only EXT was added for company 3, so the type list has exactly this one row, with two empty
    // trailing columns.
    QCOMPARE(types, (QList<Row>{{QStringLiteral("EXT"), QStringLiteral("EXT"), QStringLiteral("Externo"), QString(),
                                 QString()}}));
    const QList<Row> syllabi = service.consultaArray(QStringLiteral("capaListadoBusTemario")).rows;
    QCOMPARE(syllabi.size(), 1);
    QCOMPARE(syllabi.first().size(), 5);
    QCOMPARE(syllabi.first().at(1).toLongLong(), syllabus);
    QCOMPARE(syllabi.first().at(2).toString(), QStringLiteral("Manual"));
    const QList<Row> areas = service.consultaArray(QStringLiteral("capaListadoBusArea")).rows;
    QVERIFY(!areas.isEmpty());
    QCOMPARE(areas.first().size(), 5);
    // The area lookup starts at the lowest STPS key.
    QCOMPARE(areas.first().at(1).toString(), QStringLiteral("1000"));

    QVERIFY(service.consultaCatalogo(QStringLiteral("capaCatalogoCurso")));
    QVERIFY(service.CapaObtenDetalleDeCursoContemario(courseId(*s, 3, QStringLiteral("LST-01"))));
    // No ISR lines yet: no query; with one, the course and its line.
    QVERIFY(!service.capaComplementoCursoISR());
    s->exec(QStringLiteral("INSERT INTO capa_actividadmedidadetalle (empresa, idcurso, idactividad, clave, actividad) "
                           "VALUES (3, ?, 4, 'ACT', 'Actividad')"),
            {courseId(*s, 3, QStringLiteral("LST-01"))});
    const OpenQuery isr = service.capaComplementoCursoISR();
    QVERIFY(isr);
    // claveactividad comes from the detail line's clave.
    QCOMPARE(isr->FieldGet(QStringLiteral("claveactividad")).toString(), QStringLiteral("ACT"));
    // An empty catalogue: an empty array and no query.
    const MDLOPERACION empty(&source, companyCode(99)); // a company without courses
    QVERIFY(empty.consultaArray(QStringLiteral("capaListadoBusCursos")).rows.isEmpty());
    // An empty catalogue must give a falsy query, not an open one with no rows.
    QVERIFY(!empty.consultaCatalogo(QStringLiteral("capaCatalogoCurso")));
    QVERIFY(db.errors.errors.isEmpty());
}

void TestCatalogProcedures::courseComplementLinesAndActivities()
{
    TestDatabase &db = database(test::currentEngine());
    TAdoDataSource source(db.backend());
    QVERIFY(source.Connect());
    auto s = db.session();
    QVERIFY(source.Execute(courseCall(1, 0, QStringLiteral("ISR-01"), QStringLiteral("Con complementos"))));
    const QString course = QString::number(courseId(*s, 1, QStringLiteral("ISR-01")));
    s->exec(QStringLiteral("INSERT INTO capa_actividadmedida (empresa, clave, actividad, unidadmedida, equivalencia, "
                           "valor) VALUES (1, 'HORA', 'HORA CLASE', 'HORAS', 1.5, 2)"));
    const QString activity =
        QString::number(s->lastInsertId(QStringLiteral("capa_actividadmedida"), QStringLiteral("idactividad")));
    const MDLOPERACION service(&source, kOne);

    // What the course screen fills its activity list from and what it saves.
    const QList<Row> activities = service.capaActividadMedidaConsultaDetalle({}).rows;
    QCOMPARE(activities.size(), 1);
    QCOMPARE(activities.first().size(), 6);
    QCOMPARE(activities.first().at(1).toString(), QStringLiteral("HORA"));
    QCOMPARE(service.capaActividadMedidaConsultaDetalle(activity).rows.value(0).value(2).toString(),
             QStringLiteral("HORA CLASE"));
    // Looks the measure up by its clave and returns its id; an unknown clave gives no query.
    QCOMPARE(service.capaObtenIdMedidaActualizar(QStringLiteral("HORA"))->FieldGet(0).toString(), activity);
    QVERIFY(!service.capaObtenIdMedidaActualizar(QStringLiteral("OTRA")));

    // The arguments are the activity id, description, clave, activity, unit, equivalence as text,
    // credits (empty here) and the course id as text.
    QVERIFY(service.capaActividadMedidaDetalleInsertar(activity, QStringLiteral("Módulo 'uno'"), QStringLiteral("HORA"),
                                                       QStringLiteral("HORA CLASE"), QStringLiteral("HORAS"),
                                                       QStringLiteral("1.50"), QString(), course));
    const QList<Row> lines = service.capaActividadMedidaDetalleLista(QStringLiteral("Lista"), course).rows;
    QCOMPARE(lines.size(), 1);
    QCOMPARE(lines.first().size(), 8);
    QCOMPARE(lines.first().at(1).toString(), QStringLiteral("Módulo 'uno'"));
    QCOMPARE(lines.first().at(2).toString(), activity);
    QCOMPARE(lines.first().at(6).toDouble(), 1.5);
    // The empty credits argument is stored as null, so the column comes back invalid rather than
    // 0.
    QVERIFY(!lines.first().at(7).isValid()); // no credits given
    const QString line = lines.first().at(0).toString();
    QVERIFY(service.capaActividadMedidaDetalleActualizar(
        line, QStringLiteral("Módulo dos"), activity, QStringLiteral("HORA"), QStringLiteral("HORA CLASE"),
        QStringLiteral("HORAS"), QStringLiteral("3"), QStringLiteral("4")));
    // "Detalle" takes a line id, while "Lista" takes a course id.
    const Row changed = service.capaActividadMedidaDetalleLista(QStringLiteral("Detalle"), line).rows.value(0);
    QCOMPARE(changed.value(1).toString(), QStringLiteral("Módulo dos"));
    QCOMPARE(changed.value(7).toDouble(), 4.0);
    QVERIFY(service.capaActividadMedidaDetalleReporte(course));
    // A line for a course the company does not have is refused; deleting leaves none.
    QVERIFY(!service.capaActividadMedidaDetalleInsertar(activity, QStringLiteral("x"), {}, {}, {}, {}, {},
                                                        QStringLiteral("999999")));
    QCOMPARE(db.errors.errors.size(), 1);
    QVERIFY(service.capaActividadMedidaDetalleEliminar(line));
    QVERIFY(service.capaActividadMedidaDetalleLista(QStringLiteral("Lista"), course).rows.isEmpty());
}

void TestCatalogProcedures::instructorDetailCarriesTheSignaturePath()
{
    TestDatabase &db = database(test::currentEngine());
    TAdoDataSource source(db.backend());
    QVERIFY(source.Connect());
    auto s = db.session();
    QVERIFY(source.Execute(institutionCall(1, 0, QStringLiteral("INS-FIR"), QStringLiteral("Instituto Firma"))));
    const qlonglong institution = institutionId(*s, 1, QStringLiteral("INS-FIR"));
    // Backslashes, an apostrophe, an accent and a space must survive the round trip; the path is
    // bound as a parameter and read back unchanged from detail column 15.
    const QString signature = QStringLiteral("C:\\Firmas\\José O'Brien\\firma 1.png");
    s->exec(QStringLiteral("INSERT INTO capa_instructor (empresa, nombre, rfc, idciudad, idestado, fecharegistro, "
                           "idinstitucion, externo, registrostps, estatus, imagenfirma) "
                           "VALUES (1, 'Firma Instructor', 'RFC', 'Saltillo', 'COAHUILA', ?, ?, 'S', 'REG', 'I', ?)"),
            {QDate(2024, 2, 29), institution, signature});
    const qlonglong id = s->lastInsertId(QStringLiteral("capa_instructor"), QStringLiteral("idinstructor"));
    const MDLOPERACION service(&source, kOne);

    const OpenQuery detail =
        service.consultaCatalogoDetalle(QStringLiteral("capaDetalleInstructor"), QString::number(id).rightJustified(8));
    QVERIFY(detail);
    QCOMPARE(detail->FieldCount(), 16);
    QCOMPARE(detail->FieldGet(1).toString(), QStringLiteral("Firma Instructor"));
    QCOMPARE(detail->FieldGet(8).toDate(), QDate(2024, 2, 29));
    QCOMPARE(detail->FieldGet(9).toLongLong(), institution);
    QCOMPARE(detail->FieldGet(10).toString(), QStringLiteral("Instituto Firma"));
    QCOMPARE(detail->FieldGet(11).toString(), QStringLiteral("S"));
    QCOMPARE(detail->FieldGet(14).toString(), QStringLiteral("I"));
    QCOMPARE(detail->FieldGet(15).toString(), signature);

    const QList<Row> list = service.consultaCatalogoData(QStringLiteral("capaListadoInstructor"), QString()).rows;
    // Other instructors may be listed too, so the row is found by id.
    const auto mine =
        std::find_if(list.cbegin(), list.cend(), [id](const Row &r) { return r.value(0).toLongLong() == id; });
    QVERIFY(mine != list.cend());
    QCOMPARE(mine->size(), 7);
    QCOMPARE(mine->at(2).toString(), QStringLiteral("Saltillo"));
    QCOMPARE(mine->at(6).toString(), QStringLiteral("Instituto Firma"));
    const QList<Row> lookup = service.consultaArray(QStringLiteral("capaListadoBusInstructor")).rows;
    // The lookup row holds the instructor id and name, then the institution's id, key and name.
    QVERIFY(lookup.contains(Row{detail->FieldGet(0), QStringLiteral("Firma Instructor"), detail->FieldGet(9),
                                QStringLiteral("INS-FIR"), QStringLiteral("Instituto Firma")}));
    // The report filtered by institution and by part of the name.
    const OpenQuery report = service.capaCatalogoInstructorReporte(QStringLiteral("INS-FIR"), QStringLiteral("firma"));
    QVERIFY(report);
    QCOMPARE(report->RecCount(), 1);
    QVERIFY(!service.capaCatalogoInstructorReporte(QStringLiteral("INS-FIR"), QStringLiteral("nadie")));
}

void TestCatalogProcedures::institutionSaveDetailAndGuardedDeletion()
{
    TestDatabase &db = database(test::currentEngine());
    TAdoDataSource source(db.backend());
    QVERIFY(source.Connect());
    auto s = db.session();
    const MDLOPERACION service(&source, kTwo);
    QVERIFY(source.Execute(institutionCall(2, 0, QStringLiteral("INS-DEL"), QStringLiteral("Instituto"))));
    const qlonglong id = institutionId(*s, 2, QStringLiteral("INS-DEL"));
    // A second new institution with the same key is refused; the first keeps its name.
    QVERIFY(!source.Execute(institutionCall(2, 0, QStringLiteral("INS-DEL"), QStringLiteral("Duplicado"))));
    QCOMPARE(db.errors.errors.size(), 1);
    db.errors.errors.clear();
    // Saving with the id keeps the key and renames the institution.
    QVERIFY(source.Execute(institutionCall(2, id, QStringLiteral("INS-DEL"), QStringLiteral("Renombrado"))));

    const OpenQuery detail = service.consultaCatalogoDetalle(QStringLiteral("CapaCargaDetalleInstitucion "), id);
    QVERIFY(detail);
    QCOMPARE(detail->FieldCount(), 13);
    // Columns 7 and 8 are empty because the call sent a blank argument and the default contact.
    QCOMPARE(detail->result().rows.first(),
             (Row{detail->FieldGet(0), QStringLiteral("INS-DEL"), QStringLiteral("Renombrado"),
                  QStringLiteral("Av. Juárez 1"), QStringLiteral("Saltillo"), QStringLiteral("COAHUILA"),
                  QStringLiteral("8441234567"), QString(), QString(), QStringLiteral("a@b.mx"),
                  QStringLiteral("ABC010101AAA"), QStringLiteral("20240315"), QStringLiteral("STPS-9")}));
    const QList<Row> list = service.consultaArray(QStringLiteral("CapaCargaListadoInstituciones")).rows;
    QVERIFY(list.contains(Row{detail->FieldGet(0), QStringLiteral("INS-DEL"), QStringLiteral("Renombrado"),
                              QStringLiteral("Saltillo"), QStringLiteral("COAHUILA"), QStringLiteral("20240315"),
                              QStringLiteral("STPS-9")}));
    QVERIFY(service.consultaArray(QStringLiteral("capaListadoBusInstituciones"))
                .rows.contains(Row{detail->FieldGet(0), QStringLiteral("INS-DEL"), QStringLiteral("Renombrado")}));
    QCOMPARE(service.capaCatalogoInstitucionReporte(QStringLiteral("INS-DEL"))->RecCount(), 1);

    // While an instructor belongs to it the institution stays; afterwards it can go.
    s->exec(QStringLiteral("INSERT INTO capa_instructor (empresa, nombre, idinstitucion) VALUES (2, 'Usa', ?)"), {id});
    // capaTieneInstructor counts the instructors tied to the institution; while it is 1, deletion
    // is refused and the row stays.
    QCOMPARE(service.consultaCatalogoDetalle(QStringLiteral("capaTieneInstructor "), id)->FieldGet(0).toInt(), 1);
    QVERIFY(!source.Execute(Call(QStringLiteral("capaEliminaInstitucion")).arg(qlonglong(2)).arg(id)));
    QCOMPARE(institutionId(*s, 2, QStringLiteral("INS-DEL")), id);
    s->exec(QStringLiteral("DELETE FROM capa_instructor WHERE empresa = 2 AND idinstitucion = ?"), {id});
    QCOMPARE(service.consultaCatalogoDetalle(QStringLiteral("capaTieneInstructor "), id)->FieldGet(0).toInt(), 0);
    // Once the count is 0 the same delete call succeeds.
    QVERIFY(source.Execute(Call(QStringLiteral("capaEliminaInstitucion")).arg(qlonglong(2)).arg(id)));
    QCOMPARE(institutionId(*s, 2, QStringLiteral("INS-DEL")), 0);
}

void TestCatalogProcedures::textsAreStoredVerbatim_data()
{
    // The engine column is typed as Engine itself. Rows are tagged "<engine>/<index>" so that each
    // text gets its own key.
    QTest::addColumn<Engine>("engine");
    QTest::addColumn<QString>("text");
    for (Engine engine : test::testEngines()) {
        for (int i = 0; i < hostileTexts().size(); ++i)
            QTest::addRow("%s/%d", qPrintable(test::engineName(engine)), i) << engine << hostileTexts().at(i);
    }
}

void TestCatalogProcedures::textsAreStoredVerbatim()
{
    QFETCH(Engine, engine);
    QFETCH(QString, text);
    TestDatabase &db = database(engine);
    TAdoDataSource source(db.backend());
    QVERIFY(source.Connect());
    auto s = db.session();
    // The key is "VRB-" plus the data tag, cut to 30 characters, so the rows of one engine never
    // share a key in the reused database.
    const QString key = QStringLiteral("VRB-%1").arg(QTest::currentDataTag()).left(30);
    const MDLOPERACION service(&source, kOne);

    // The same text is stored as both the name and the objective, read back from detail columns 3
    // and 19.
    QVERIFY(source.Execute(courseCall(1, 0, key, text, text)));
    const qlonglong course = courseId(*s, 1, key);
    const Row detail = service.CapaObtenDetalleDeCurso(QString::number(course)).rows.value(0);
    QCOMPARE(detail.value(3).toString(), text);
    QCOMPARE(detail.value(19).toString(), text);

    // The text is stored as both the institution's name and its contact, read back at columns 2
    // and 8.
    QVERIFY(source.Execute(institutionCall(1, 0, key, text, text)));
    const qlonglong institution = institutionId(*s, 1, key);
    const OpenQuery saved = service.consultaCatalogoDetalle(QStringLiteral("CapaCargaDetalleInstitucion"), institution);
    QVERIFY(saved);
    QCOMPARE(saved->FieldGet(2).toString(), text);
    QCOMPARE(saved->FieldGet(8).toString(), text);
    // Filters that carry the text find it as text, not as SQL.
    QVERIFY(!service.capaCatalogoInstructorReporte(text, text));
    QVERIFY(!service.capaCatalogoInstitucionReporte(text));
    QVERIFY(db.errors.errors.isEmpty());
    // capa_curso must still exist and hold rows after the text containing "DROP TABLE capa_curso"
    // was stored and used as a filter.
    QVERIFY(s->scalar(QStringLiteral("SELECT count(*) FROM capa_curso")).toInt() > 0);
}

void TestCatalogProcedures::workerAndOccupationLookups()
{
    TestDatabase &db = database(test::currentEngine());
    TAdoDataSource source(db.backend());
    QVERIFY(source.Connect());
    auto s = db.session();
    const MDLOPERACION service(&source, kOne);

    // "S" lists active workers only, while "B" lists every worker of company 1, as the row count
    // confirms.
    const QList<Row> active =
        service.consultaCatalogoData(QStringLiteral("CapaBusquedaEmpleados"), QStringLiteral("S")).rows;
    const QList<Row> all =
        service.consultaCatalogoData(QStringLiteral("CapaBusquedaEmpleados"), QStringLiteral("B")).rows;
    QCOMPARE(all.size(), s->scalar(QStringLiteral("SELECT count(*) FROM empleados WHERE empresa = 1")).toInt());
    QVERIFY(!active.isEmpty());
    QVERIFY(active.size() < all.size());
    QCOMPARE(all.first().size(), 7);
    // Column 6 carries the status, so every active row must show "S".
    for (const Row &row : active)
        QCOMPARE(row.at(6).toString(), QStringLiteral("S"));
    QCOMPARE(all.first().at(4).toLongLong(), 1);
    QVERIFY(!all.first().at(5).toString().isEmpty());
    // Somebody who left shows with status "B" in the full list only.
    const auto left = std::find_if(all.cbegin(), all.cend(), [](const Row &r) { return r.at(6).toString() == "B"; });
    QVERIFY(left != all.cend());
    QVERIFY(!active.contains(*left));

    // Occupations have two columns; passing the first key as the filter must return exactly that
    // one row.
    const QList<Row> occupations = service.consultaCatalogoData(QStringLiteral("capaPuestosSTPS"), QString()).rows;
    QVERIFY(!occupations.isEmpty());
    QCOMPARE(occupations.first().size(), 2);
    const QString firstKey = occupations.first().at(0).toString();
    QCOMPARE(service.consultaCatalogoData(QStringLiteral("capaPuestosSTPS"), firstKey).rows,
             (QList<Row>{occupations.first()}));
    QVERIFY(db.errors.errors.isEmpty());
}

QTEST_GUILESS_MAIN(TestCatalogProcedures)
#include "tst_catalogprocedures.moc"
