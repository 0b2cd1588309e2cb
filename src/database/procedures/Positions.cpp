#include "data/DbSession.h"
#include "data/ProcedureRegistry.h"
#include "database/procedures/Procedures.h"

// The procedures of positions, required courses and the national occupations relation. Positions are
// the payroll's `tabulador` rows (code `ocupacion`, name `actividad`); a position's required courses
// are the rows of `capa_puestocurso`. Position codes are text: "0101" and "101" are different
// positions, so they are compared as text, without surrounding blanks.
namespace capa::database::procedures {

using namespace Qt::Literals::StringLiterals;
using namespace capa::declare;

namespace {

// capaPuestoCursoEliminar: the position no longer requires the course.
ResultSet removeRequirement(DbSession &session, const ProcedureArgs &a)
{
    session.exec(u"DELETE FROM capa_puestocurso WHERE empresa = ? AND idcurso = ? AND ocupacion = ?"_s,
                 {a.integer(u"empresa"_s), a.integer(u"idcurso"_s), a.text(u"ocupacion"_s).trimmed()});
    return {};
}

// The position with the national occupation it is related to (none: empty key and name).
const QString positionWithOccupation =
    u"FROM tabulador t LEFT JOIN capa_relacionpuestos r ON r.empresa = t.empresa AND r.ocupacion = t.ocupacion "
    u"LEFT JOIN capa_catalogoocupacion2016 o ON o.idcatalogo = r.idcatalogo WHERE t.empresa = :empresa"_s;

} // namespace

void registerPositionProcedures(ProcedureRegistry &registry)
{
    registry.add({u"getCapaPuestos"_s,
                  {company()},
                  {u"ocupacion"_s, u"actividad"_s},
                  Access::Reading,
                  u"SELECT ocupacion, actividad FROM tabulador WHERE empresa = :empresa ORDER BY ocupacion"_s});
    registry.add({u"getCapaCursosRelacion"_s,
                  {company()},
                  {u"idcurso"_s, u"clave"_s, u"nombre"_s},
                  Access::Reading,
                  u"SELECT idcurso, clave, nombre FROM capa_curso WHERE empresa = :empresa ORDER BY clave"_s});
    // The positions that require the course, with the minimum grade.
    registry.add({u"getCapaPuestosRequeridosCVN"_s,
                  {company(), integer(u"idcurso"_s)},
                  {u"ocupacion"_s, u"actividad"_s, u"calificacion_minima"_s},
                  Access::Reading,
                  u"SELECT pc.ocupacion, t.actividad, pc.calificacion_minima FROM capa_puestocurso pc "
                  u"LEFT JOIN tabulador t ON t.empresa = pc.empresa AND t.ocupacion = pc.ocupacion "
                  u"WHERE pc.empresa = :empresa AND pc.idcurso = :idcurso ORDER BY pc.ocupacion"_s});
    // The courses the position requires.
    registry.add({u"getCapaCursosRequeridosCVN"_s,
                  {company(), text(u"ocupacion"_s)},
                  {u"idcurso"_s, u"clave"_s, u"nombre"_s},
                  Access::Reading,
                  u"SELECT c.idcurso, c.clave, c.nombre FROM capa_puestocurso pc "
                  u"JOIN capa_curso c ON c.empresa = pc.empresa AND c.idcurso = pc.idcurso "
                  u"WHERE pc.empresa = :empresa AND pc.ocupacion = trim(:ocupacion) ORDER BY c.clave"_s});
    registry.add(
        {u"capaPuestoCursoEliminar"_s, {company(), integer(u"idcurso"_s), text(u"ocupacion"_s)}, {}, Access::Writing},
        removeRequirement);
    // Every requirement, course by course (report grouped by course).
    registry.add({u"capaRelacionPuestoCurso"_s,
                  {company()},
                  {u"idcurso"_s, u"clave"_s, u"curso"_s, u"ocupacion"_s, u"puesto"_s, u"calificacion"_s},
                  Access::Reading,
                  u"SELECT c.idcurso, c.clave, c.nombre AS curso, pc.ocupacion, t.actividad AS puesto, "
                  u"pc.calificacion_minima AS calificacion FROM capa_puestocurso pc "
                  u"JOIN capa_curso c ON c.empresa = pc.empresa AND c.idcurso = pc.idcurso "
                  u"LEFT JOIN tabulador t ON t.empresa = pc.empresa AND t.ocupacion = pc.ocupacion "
                  u"WHERE pc.empresa = :empresa ORDER BY c.clave, c.idcurso, pc.ocupacion"_s});
    // Every requirement, position by position (report grouped by position).
    registry.add({u"capaRelacionCursoPuesto"_s,
                  {company()},
                  {u"ocupacion"_s, u"puesto"_s, u"idcurso"_s, u"clave"_s, u"curso"_s, u"calificacion"_s},
                  Access::Reading,
                  u"SELECT pc.ocupacion, t.actividad AS puesto, c.idcurso, c.clave, c.nombre AS curso, "
                  u"pc.calificacion_minima AS calificacion FROM capa_puestocurso pc "
                  u"JOIN capa_curso c ON c.empresa = pc.empresa AND c.idcurso = pc.idcurso "
                  u"LEFT JOIN tabulador t ON t.empresa = pc.empresa AND t.ocupacion = pc.ocupacion "
                  u"WHERE pc.empresa = :empresa ORDER BY pc.ocupacion, c.clave"_s});
    // The payroll positions for the generic lookup: id (the code, positions have no other), code,
    // name, and the related national occupation's key and name.
    registry.add({u"capaListadoPuestosNominaConsulta"_s,
                  {company()},
                  {u"id"_s, u"clave"_s, u"nombre"_s, u"clavestps"_s, u"ocupacionstps"_s},
                  Access::Reading,
                  u"SELECT t.ocupacion AS id, t.ocupacion AS clave, t.actividad AS nombre, "
                  u"coalesce(o.clave, '') AS clavestps, coalesce(o.nombre, '') AS ocupacionstps "_s +
                      positionWithOccupation + u" ORDER BY t.ocupacion"_s});
    // The positions catalogue report: code, name, unionised flag, national occupation, active workers
    // in the position and the number of courses it requires.
    registry.add(
        {u"capaCatalogoPuestos"_s,
         {company()},
         {u"ocupacion"_s, u"puesto"_s, u"sindicalizado"_s, u"clavestps"_s, u"ocupacionstps"_s, u"trabajadores"_s,
          u"cursos"_s},
         Access::Reading,
         u"SELECT t.ocupacion, t.actividad AS puesto, "
         u"CASE WHEN t.sindicalizado = 'S' THEN 'Sí' ELSE 'No' END AS sindicalizado, "
         u"coalesce(o.clave, '') AS clavestps, coalesce(o.nombre, '') AS ocupacionstps, "
         u"(SELECT count(*) FROM llaves l JOIN empleados e ON e.empresa = l.empresa AND e.codigo = l.codigo "
         u"WHERE l.empresa = t.empresa AND l.ocupacion = t.ocupacion AND e.activo = 'S' "
         u"AND coalesce(e.ultmov, '') <> 'B') AS trabajadores, "
         u"(SELECT count(*) FROM capa_puestocurso pc WHERE pc.empresa = t.empresa AND pc.ocupacion = t.ocupacion) "
         u"AS cursos "_s +
             positionWithOccupation + u" ORDER BY t.ocupacion"_s});
}

} // namespace capa::database::procedures
