#include "data/DbSession.h"
#include "data/ProcedureRegistry.h"
#include "database/procedures/Procedures.h"

// The procedures of positions, required courses and the national occupations relation. Positions are
// the payroll's `tabulador` rows (code `ocupacion`, name `actividad`); a position's required courses
// are the rows of `capa_puestocurso`.
namespace capa::database::procedures {

using namespace Qt::Literals::StringLiterals;

namespace {

// Position codes are text: "0101" and "101" are different positions, so they are compared as text.
QString positionCode(const ProcedureArgs &a, int i)
{
    return a.text(i).trimmed();
}

// getCapaPuestos empresa: position code and name.
ResultSet positions(DbSession &session, const ProcedureArgs &a)
{
    return session.query(u"SELECT ocupacion, actividad FROM tabulador WHERE empresa = ? ORDER BY ocupacion"_s,
                         {a.integer(0)});
}

// getCapaCursosRelacion empresa: id, key and name of every course of the company.
ResultSet courses(DbSession &session, const ProcedureArgs &a)
{
    return session.query(u"SELECT idcurso, clave, nombre FROM capa_curso WHERE empresa = ? ORDER BY clave"_s,
                         {a.integer(0)});
}

// getCapaPuestosRequeridosCVN empresa, idcurso: the positions that require the course, with the
// minimum grade.
ResultSet positionsRequiringCourse(DbSession &session, const ProcedureArgs &a)
{
    return session.query(u"SELECT pc.ocupacion, t.actividad, pc.calificacion_minima FROM capa_puestocurso pc "
                         u"LEFT JOIN tabulador t ON t.empresa = pc.empresa AND t.ocupacion = pc.ocupacion "
                         u"WHERE pc.empresa = ? AND pc.idcurso = ? ORDER BY pc.ocupacion"_s,
                         {a.integer(0), a.integer(1)});
}

// getCapaCursosRequeridosCVN empresa, ocupacion: id, key and name of the courses the position requires.
ResultSet coursesRequiredByPosition(DbSession &session, const ProcedureArgs &a)
{
    return session.query(u"SELECT c.idcurso, c.clave, c.nombre FROM capa_puestocurso pc "
                         u"JOIN capa_curso c ON c.empresa = pc.empresa AND c.idcurso = pc.idcurso "
                         u"WHERE pc.empresa = ? AND pc.ocupacion = ? ORDER BY c.clave"_s,
                         {a.integer(0), positionCode(a, 1)});
}

// capaPuestoCursoEliminar empresa, idcurso, ocupacion: the position no longer requires the course.
ResultSet removeRequirement(DbSession &session, const ProcedureArgs &a)
{
    session.exec(u"DELETE FROM capa_puestocurso WHERE empresa = ? AND idcurso = ? AND ocupacion = ?"_s,
                 {a.integer(0), a.integer(1), positionCode(a, 2)});
    return {};
}

// capaRelacionPuestoCurso empresa: every requirement, course by course (report grouped by course).
ResultSet requirementsByCourse(DbSession &session, const ProcedureArgs &a)
{
    return session.query(u"SELECT c.idcurso, c.clave, c.nombre AS curso, pc.ocupacion, t.actividad AS puesto, "
                         u"pc.calificacion_minima AS calificacion FROM capa_puestocurso pc "
                         u"JOIN capa_curso c ON c.empresa = pc.empresa AND c.idcurso = pc.idcurso "
                         u"LEFT JOIN tabulador t ON t.empresa = pc.empresa AND t.ocupacion = pc.ocupacion "
                         u"WHERE pc.empresa = ? ORDER BY c.clave, c.idcurso, pc.ocupacion"_s,
                         {a.integer(0)});
}

// capaRelacionCursoPuesto empresa: every requirement, position by position (report grouped by position).
ResultSet requirementsByPosition(DbSession &session, const ProcedureArgs &a)
{
    return session.query(u"SELECT pc.ocupacion, t.actividad AS puesto, c.idcurso, c.clave, c.nombre AS curso, "
                         u"pc.calificacion_minima AS calificacion FROM capa_puestocurso pc "
                         u"JOIN capa_curso c ON c.empresa = pc.empresa AND c.idcurso = pc.idcurso "
                         u"LEFT JOIN tabulador t ON t.empresa = pc.empresa AND t.ocupacion = pc.ocupacion "
                         u"WHERE pc.empresa = ? ORDER BY pc.ocupacion, c.clave"_s,
                         {a.integer(0)});
}

// The position with the national occupation it is related to (none: empty key and name).
const QString &positionWithOccupation()
{
    static const QString sql =
        u"FROM tabulador t LEFT JOIN capa_relacionpuestos r ON r.empresa = t.empresa AND r.ocupacion = t.ocupacion "
        u"LEFT JOIN capa_catalogoocupacion2016 o ON o.idcatalogo = r.idcatalogo WHERE t.empresa = ?"_s;
    return sql;
}

// capaListadoPuestosNominaConsulta empresa: the payroll positions for the generic lookup: id (the
// code, positions have no other), code, name, and the related national occupation's key and name.
ResultSet payrollPositionLookup(DbSession &session, const ProcedureArgs &a)
{
    return session.query(u"SELECT t.ocupacion AS id, t.ocupacion AS clave, t.actividad AS nombre, "
                         u"coalesce(o.clave, '') AS clavestps, coalesce(o.nombre, '') AS ocupacionstps "_s +
                             positionWithOccupation() + u" ORDER BY t.ocupacion"_s,
                         {a.integer(0)});
}

// capaCatalogoPuestos empresa: the positions catalogue report: code, name, unionised flag, national
// occupation, active workers in the position and the number of courses it requires.
ResultSet positionCatalogue(DbSession &session, const ProcedureArgs &a)
{
    return session.query(
        u"SELECT t.ocupacion, t.actividad AS puesto, "
        u"CASE WHEN t.sindicalizado = 'S' THEN 'Sí' ELSE 'No' END AS sindicalizado, "
        u"coalesce(o.clave, '') AS clavestps, coalesce(o.nombre, '') AS ocupacionstps, "
        u"(SELECT count(*) FROM llaves l JOIN empleados e ON e.empresa = l.empresa AND e.codigo = l.codigo "
        u"WHERE l.empresa = t.empresa AND l.ocupacion = t.ocupacion AND e.activo = 'S' "
        u"AND coalesce(e.ultmov, '') <> 'B') AS trabajadores, "
        u"(SELECT count(*) FROM capa_puestocurso pc WHERE pc.empresa = t.empresa AND pc.ocupacion = t.ocupacion) "
        u"AS cursos "_s +
            positionWithOccupation() + u" ORDER BY t.ocupacion"_s,
        {a.integer(0)});
}

} // namespace

void registerPositionProcedures(ProcedureRegistry &registry)
{
    registry.add({u"getCapaPuestos"_s, {u"empresa"_s}, positions});
    registry.add({u"getCapaCursosRelacion"_s, {u"empresa"_s}, courses});
    registry.add({u"getCapaPuestosRequeridosCVN"_s, {u"empresa"_s, u"idcurso"_s}, positionsRequiringCourse});
    registry.add({u"getCapaCursosRequeridosCVN"_s, {u"empresa"_s, u"ocupacion"_s}, coursesRequiredByPosition});
    registry.add({u"capaPuestoCursoEliminar"_s, {u"empresa"_s, u"idcurso"_s, u"ocupacion"_s}, removeRequirement});
    registry.add({u"capaRelacionPuestoCurso"_s, {u"empresa"_s}, requirementsByCourse});
    registry.add({u"capaRelacionCursoPuesto"_s, {u"empresa"_s}, requirementsByPosition});
    registry.add({u"capaListadoPuestosNominaConsulta"_s, {u"empresa"_s}, payrollPositionLookup});
    registry.add({u"capaCatalogoPuestos"_s, {u"empresa"_s}, positionCatalogue});
}

} // namespace capa::database::procedures
