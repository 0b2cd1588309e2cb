#include "data/DbSession.h"
#include "data/ProcedureRegistry.h"
#include "database/procedures/Procedures.h"

// The course catalogue: saving a course, its detail as the course screen reads it, the lists and
// lookups of courses, course types, thematic areas and syllabus documents, the course reports, and
// the course's ISR complement lines.
namespace capa::database::procedures {

using namespace Qt::Literals::StringLiterals;

namespace {

// capaInsertaCursoCatalogo @idEmpresa, @idcurso, ...: inserts when @idcurso is 0, otherwise updates
// that course of the company. A new course whose key the company already uses is refused, so that
// saving for every company leaves each existing course as it is.
ResultSet saveCourse(DbSession &session, const ProcedureArgs &a)
{
    const qlonglong company = a.integer(0);
    const qlonglong id = a.integer(1);
    const QString key = a.text(2).trimmed();
    const QString name = a.text(3).trimmed();
    if (key.isEmpty() || name.isEmpty())
        throw DbError(u"La clave y el nombre del curso son requeridos."_s);
    const QVariantList values{key,
                              name,
                              a.number(4),
                              a.number(5),
                              a.isNull(6) ? u"ACTIVO"_s : a.text(6),
                              a.integer(7),
                              a.isNull(8) ? QVariant() : QVariant(a.integer(8)),
                              a.text(9).trimmed(),
                              a.isNull(10) ? u"S"_s : a.text(10),
                              a.isNull(11) ? u"S"_s : a.text(11),
                              a.text(12).trimmed(),
                              a.integer(13),
                              a.integer(14),
                              a.text(15),
                              a.isNull(16) ? QVariant() : QVariant(a.integer(16)),
                              a.isNull(17) ? u"N"_s : a.text(17),
                              a.text(18),
                              a.isNull(19) ? QVariant() : QVariant(a.integer(19)),
                              a.integer(20)};
    if (id == 0) {
        if (session.scalar(u"SELECT count(*) FROM capa_curso WHERE empresa = ? AND clave = ?"_s, {company, key}, 0)
                .toLongLong() > 0)
            throw DbError(u"Ya existe un curso con la clave '%1' en la empresa %2."_s.arg(key).arg(company));
        session.exec(u"INSERT INTO capa_curso (clave, nombre, tothoras, costo_persona, estatus, capacidad, idtemario, "
                     u"idtipocurso, stps, automatico, iddenominacion, numeroconsecutivo, puntos, objetivo, "
                     u"idactividad, matrizhabilidades, clavestps, idtemariointerno, ordentipocurso, empresa) "
                     u"VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
                     values + QVariantList{company});
        return {};
    }
    if (session.scalar(u"SELECT count(*) FROM capa_curso WHERE empresa = ? AND idcurso = ?"_s, {company, id}, 0)
            .toLongLong() == 0)
        throw DbError(u"El curso %1 no existe en la empresa %2."_s.arg(id).arg(company));
    session.exec(u"UPDATE capa_curso SET clave = ?, nombre = ?, tothoras = ?, costo_persona = ?, estatus = ?, "
                 u"capacidad = ?, idtemario = ?, idtipocurso = ?, stps = ?, automatico = ?, iddenominacion = ?, "
                 u"numeroconsecutivo = ?, puntos = ?, objetivo = ?, idactividad = ?, matrizhabilidades = ?, "
                 u"clavestps = ?, idtemariointerno = ?, ordentipocurso = ? WHERE empresa = ? AND idcurso = ?"_s,
                 values + QVariantList{company, id});
    return {};
}

// CapaObtenDetalleDeCurso empresa, idcurso: one row in the column order the course screen reads
// (company, id, key, name, hours, cost, status, capacity, syllabus id and name, course type id and
// name, STPS flag, total cost, required flag, thematic area key and name, ISR activity, score,
// objective, consecutive number, matrix flag, STPS key, internal syllabus id, key and name, order).
ResultSet courseDetail(DbSession &session, const ProcedureArgs &a)
{
    return session.query(
        u"SELECT c.empresa, c.idcurso, c.clave, c.nombre, c.tothoras, c.costo_persona, c.estatus, c.capacidad, "
        u"c.idtemario, t.nombre AS temario, c.idtipocurso, tc.nombre AS tipocurso, c.stps, "
        u"c.costo_persona * c.capacidad AS costototal, c.automatico, c.iddenominacion, "
        u"ar.nombre AS areatematica, c.idactividad, c.puntos, c.objetivo, c.numeroconsecutivo, "
        u"c.matrizhabilidades, c.clavestps, c.idtemariointerno, ti.clave AS clavetemariointerno, "
        u"ti.nombre AS temariointerno, c.ordentipocurso "
        u"FROM capa_curso c "
        u"LEFT JOIN capa_temario t ON t.empresa = c.empresa AND t.idtemario = c.idtemario "
        u"LEFT JOIN capa_tipocurso tc ON tc.empresa = c.empresa AND tc.idtipocurso = c.idtipocurso "
        u"LEFT JOIN capa_areatematica ar ON ar.iddenominacion = c.iddenominacion "
        u"LEFT JOIN capa_temariointerno ti ON ti.empresa = c.empresa AND ti.idtemariointerno = c.idtemariointerno "
        u"WHERE c.empresa = ? AND c.idcurso = ?"_s,
        {a.integer(0), a.integer(1)});
}

// CapaObtenDetalleDeCursoConTemario empresa, idcurso: the course with each topic of its internal
// syllabus in order (one row with empty topic columns when it has none).
ResultSet courseWithTopics(DbSession &session, const ProcedureArgs &a)
{
    return session.query(
        u"SELECT c.idcurso, c.clave, c.nombre, c.tothoras, c.objetivo, tc.nombre AS tipocurso, "
        u"ti.clave AS clavetemariointerno, ti.nombre AS temariointerno, te.orden, te.clave AS clavetema, "
        u"te.nombre AS tema, te.duracion, i.nombre AS instructor "
        u"FROM capa_curso c "
        u"LEFT JOIN capa_tipocurso tc ON tc.empresa = c.empresa AND tc.idtipocurso = c.idtipocurso "
        u"LEFT JOIN capa_temariointerno ti ON ti.empresa = c.empresa AND ti.idtemariointerno = c.idtemariointerno "
        u"LEFT JOIN capa_tema te ON te.empresa = c.empresa AND te.idtemariointerno = c.idtemariointerno "
        u"LEFT JOIN capa_instructor i ON i.empresa = te.empresa AND i.idinstructor = te.idinstructor "
        u"WHERE c.empresa = ? AND c.idcurso = ? ORDER BY te.orden, te.clave"_s,
        {a.integer(0), a.integer(1)});
}

// capaListadoBusCursos empresa: id, key, name, course type, type name, ISR activity.
ResultSet courseList(DbSession &session, const ProcedureArgs &a)
{
    return session.query(u"SELECT c.idcurso, c.clave, c.nombre, c.idtipocurso, tc.nombre AS tipocurso, c.idactividad "
                         u"FROM capa_curso c "
                         u"LEFT JOIN capa_tipocurso tc ON tc.empresa = c.empresa AND tc.idtipocurso = c.idtipocurso "
                         u"WHERE c.empresa = ? ORDER BY c.clave"_s,
                         {a.integer(0)});
}

// capaCatalogoCurso empresa: the course catalogue report.
ResultSet courseCatalogue(DbSession &session, const ProcedureArgs &a)
{
    return session.query(
        u"SELECT c.idcurso, c.clave, c.nombre, c.idtipocurso, tc.nombre AS tipocurso, c.iddenominacion, "
        u"ar.nombre AS areatematica, t.nombre AS temario, c.tothoras, c.costo_persona, c.capacidad, "
        u"c.costo_persona * c.capacidad AS costototal, c.estatus, c.stps, c.automatico, c.objetivo "
        u"FROM capa_curso c "
        u"LEFT JOIN capa_tipocurso tc ON tc.empresa = c.empresa AND tc.idtipocurso = c.idtipocurso "
        u"LEFT JOIN capa_areatematica ar ON ar.iddenominacion = c.iddenominacion "
        u"LEFT JOIN capa_temario t ON t.empresa = c.empresa AND t.idtemario = c.idtemario "
        u"WHERE c.empresa = ? ORDER BY c.clave"_s,
        {a.integer(0)});
}

// The generic lookup reads id, key and name and two further columns.

// capaListadoBusTemario empresa: syllabus documents; the key column is the id the course stores.
ResultSet syllabusLookup(DbSession &session, const ProcedureArgs &a)
{
    return session.query(u"SELECT idtemario, idtemario AS clave, nombre, descripcion, ubicacion FROM capa_temario "
                         u"WHERE empresa = ? ORDER BY nombre"_s,
                         {a.integer(0)});
}

// capaListadoBusArea empresa: the STPS thematic areas (one list for every company).
ResultSet thematicAreaLookup(DbSession &session, const ProcedureArgs &a)
{
    a.integer(0);
    return session.query(u"SELECT iddenominacion AS id, iddenominacion AS clave, nombre, '' AS extra1, '' AS extra2 "
                         u"FROM capa_areatematica ORDER BY iddenominacion"_s);
}

// capaListadoTipoCurso empresa: course types; the id is the type's key.
ResultSet courseTypeLookup(DbSession &session, const ProcedureArgs &a)
{
    return session.query(u"SELECT idtipocurso AS id, idtipocurso AS clave, nombre, '' AS extra1, '' AS extra2 "
                         u"FROM capa_tipocurso WHERE empresa = ? ORDER BY idtipocurso"_s,
                         {a.integer(0)});
}

// An equivalence or credits value as the screens send it: text, where empty means none.
QVariant optionalNumber(const ProcedureArgs &a, int i)
{
    if (a.isNull(i) || a.text(i).trimmed().isEmpty())
        return {};
    return a.number(i);
}

const QString &complementSelect()
{
    static const QString sql = u"SELECT iddetalle, nombre, idactividad, clave, actividad, unidadmedida, equivalencia, "
                               u"valor FROM capa_actividadmedidadetalle WHERE empresa = ?"_s;
    return sql;
}

// capaActividadMedidaDetalleLista empresa, idcurso: the course's complement lines (id, name,
// activity id, key and name, unit, equivalence, credits).
ResultSet complementList(DbSession &session, const ProcedureArgs &a)
{
    return session.query(complementSelect() + u" AND idcurso = ? ORDER BY iddetalle"_s, {a.integer(0), a.integer(1)});
}

// capaActividadMedidaDetalleDetalle empresa, iddetalle: one line, same columns.
ResultSet complementDetail(DbSession &session, const ProcedureArgs &a)
{
    return session.query(complementSelect() + u" AND iddetalle = ?"_s, {a.integer(0), a.integer(1)});
}

// capaActividadMedidaDetalleInsertar empresa, idactividad, 'nombre', 'clave', 'actividad', 'unidad',
// equivalencia, valor, idcurso.
ResultSet insertComplement(DbSession &session, const ProcedureArgs &a)
{
    const qlonglong company = a.integer(0);
    const qlonglong course = a.integer(8);
    if (session.scalar(u"SELECT count(*) FROM capa_curso WHERE empresa = ? AND idcurso = ?"_s, {company, course}, 0)
            .toLongLong() == 0)
        throw DbError(u"El curso %1 no existe en la empresa %2."_s.arg(course).arg(company));
    session.exec(u"INSERT INTO capa_actividadmedidadetalle (empresa, idactividad, nombre, clave, actividad, "
                 u"unidadmedida, equivalencia, valor, idcurso) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
                 {company, a.integer(1), a.text(2), a.text(3), a.text(4), a.text(5), optionalNumber(a, 6),
                  optionalNumber(a, 7), course});
    return {};
}

// capaActividadMedidaDetalleActualizar 'empresa', 'iddetalle', 'idactividad', 'nombre', 'clave',
// 'actividad', 'unidad', equivalencia, valor.
ResultSet updateComplement(DbSession &session, const ProcedureArgs &a)
{
    session.exec(u"UPDATE capa_actividadmedidadetalle SET idactividad = ?, nombre = ?, clave = ?, actividad = ?, "
                 u"unidadmedida = ?, equivalencia = ?, valor = ? WHERE empresa = ? AND iddetalle = ?"_s,
                 {a.integer(2), a.text(3), a.text(4), a.text(5), a.text(6), optionalNumber(a, 7), optionalNumber(a, 8),
                  a.integer(0), a.integer(1)});
    return {};
}

// capaActividadMedidaDetalleEliminar 'empresa', iddetalle.
ResultSet deleteComplement(DbSession &session, const ProcedureArgs &a)
{
    session.exec(u"DELETE FROM capa_actividadmedidadetalle WHERE empresa = ? AND iddetalle = ?"_s,
                 {a.integer(0), a.integer(1)});
    return {};
}

// capaComplementoCursoISR empresa: each course with its ISR activity lines.
ResultSet courseIsrComplements(DbSession &session, const ProcedureArgs &a)
{
    return session.query(u"SELECT c.idcurso, c.clave, c.nombre, d.iddetalle, d.nombre AS complemento, d.idactividad, "
                         u"d.clave AS claveactividad, "
                         u"d.actividad, d.unidadmedida, d.equivalencia, d.valor "
                         u"FROM capa_curso c JOIN capa_actividadmedidadetalle d "
                         u"ON d.empresa = c.empresa AND d.idcurso = c.idcurso "
                         u"WHERE c.empresa = ? ORDER BY c.clave, d.iddetalle"_s,
                         {a.integer(0)});
}

} // namespace

void registerCourseProcedures(ProcedureRegistry &registry)
{
    registry.add({u"capaInsertaCursoCatalogo"_s,
                  {u"idEmpresa"_s,
                   u"idcurso"_s,
                   u"clave"_s,
                   u"nombre"_s,
                   u"tothoras"_s,
                   u"costo_persona"_s,
                   u"estatus"_s,
                   u"capacidad"_s,
                   u"idtemario"_s,
                   u"idTipocurso"_s,
                   u"stps"_s,
                   u"automatico?"_s,
                   u"idDenominacion?"_s,
                   u"numeroconsecutivo?"_s,
                   u"puntos?"_s,
                   u"objetivo?"_s,
                   u"idActividad?"_s,
                   u"MatrizHabilidades?"_s,
                   u"ClaveSTPS?"_s,
                   u"idTemarioInterno?"_s,
                   u"ordenEnTipoCurso?"_s},
                  saveCourse});
    registry.add({u"CapaObtenDetalleDeCurso"_s, {u"empresa"_s, u"idcurso"_s}, courseDetail});
    registry.add({u"CapaObtenDetalleDeCursoConTemario"_s, {u"empresa"_s, u"idcurso"_s}, courseWithTopics});
    registry.add({u"capaListadoBusCursos"_s, {u"empresa"_s}, courseList});
    registry.add({u"capaCatalogoCurso"_s, {u"empresa"_s}, courseCatalogue});
    registry.add({u"capaListadoBusTemario"_s, {u"empresa"_s}, syllabusLookup});
    registry.add({u"capaListadoBusArea"_s, {u"empresa"_s}, thematicAreaLookup});
    registry.add({u"capaListadoTipoCurso"_s, {u"empresa"_s}, courseTypeLookup});
    registry.add({u"capaComplementoCursoISR"_s, {u"empresa"_s}, courseIsrComplements});
    registry.add({u"capaActividadMedidaDetalleLista"_s, {u"empresa"_s, u"idcurso"_s}, complementList});
    registry.add({u"capaActividadMedidaDetalleDetalle"_s, {u"empresa"_s, u"iddetalle"_s}, complementDetail});
    registry.add({u"capaActividadMedidaDetalleInsertar"_s,
                  {u"empresa"_s, u"idactividad"_s, u"nombre"_s, u"clave"_s, u"actividad"_s, u"unidadmedida"_s,
                   u"equivalencia"_s, u"valor"_s, u"idcurso"_s},
                  insertComplement});
    registry.add({u"capaActividadMedidaDetalleActualizar"_s,
                  {u"empresa"_s, u"iddetalle"_s, u"idactividad"_s, u"nombre"_s, u"clave"_s, u"actividad"_s,
                   u"unidadmedida"_s, u"equivalencia"_s, u"valor"_s},
                  updateComplement});
    registry.add({u"capaActividadMedidaDetalleEliminar"_s, {u"empresa"_s, u"iddetalle"_s}, deleteComplement});
}

} // namespace capa::database::procedures
