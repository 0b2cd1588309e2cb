/*
 * Registers read-only procedures about standing course assignments: the active employees, the
 * courses one employee has or lacks in capa_EmpleadoCurso, report forms of those lists headed with
 * his data, every assignment of the company, and the per-person table of required courses. Each
 * registration gives a name, parameters, output column names, Access::Reading and an SQL text
 * built here. The texts share pieces: employeeColumns for the heading, assigned for the membership
 * test, and workerFullName and placedWorkers from Workers.h, each text adding its own JOIN and
 * WHERE clauses right after placedWorkers.
 */
#include "data/ProcedureRegistry.h"
#include "database/procedures/Procedures.h"
#include "database/procedures/Workers.h"

// The procedures of the standing course assignments (capa_EmpleadoCurso): which courses are required
// of each employee, whatever the dates, and the table of what each person is required and has taken.
namespace capa::database::procedures {

using namespace Qt::Literals::StringLiterals;
using namespace capa::declare;

namespace {

// The employee's data as every assignment report heads it.
const QString employeeColumns = u"e.codigo, "_s + workerFullName +
                                u" AS empleado, coalesce(k.centro, '') AS centro, "
                                u"coalesce(c.nomdepto, '') AS nomdepto, coalesce(t.actividad, '') AS puesto"_s;

// These are the five names employeeColumns yields, in the same order. The report and
// required-table column lists begin with them, so a change to one must be matched in the other.
const QStringList employeeColumnNames{u"codigo"_s, u"empleado"_s, u"centro"_s, u"nomdepto"_s, u"puesto"_s};

// True when employee :codigo has a standing assignment to course cu. The enclosing query must
// alias capa_curso as cu and bind :codigo. With NOT in front it selects the unassigned courses, so
// an employee with no assignments gets every company course.
const QString assigned = u"EXISTS (SELECT 1 FROM capa_EmpleadoCurso a WHERE a.empresa = cu.empresa "
                         u"AND a.idcurso = cu.idcurso AND a.codigo = :codigo)"_s;

// The company's courses that are (or are not) assigned to the employee, with the employee's data.
QString coursesOfEmployee(const QString &condition)
{
    // Gives one row per company course meeting `condition`, each repeating the employee's heading.
    // An unknown :codigo matches no employee row, so even the unassigned form returns nothing.
    return u"SELECT "_s + employeeColumns + u", cu.idcurso, cu.clave, cu.nombre AS curso "_s + placedWorkers +
           u"JOIN capa_curso cu ON cu.empresa = e.empresa "
           u"WHERE e.empresa = :empresa AND e.codigo = :codigo AND "_s +
           condition + u" ORDER BY cu.clave, cu.idcurso"_s;
}

// Each employee's required courses, by his position (capa_puestocurso) and by standing assignment,
// one row per course, with the last time he attended it and the grade he got then.
const QString requiredPerPerson =
    u"WITH required AS ("
    u" SELECT k.empresa, k.codigo, pc.idcurso, 1 AS por_puesto, 0 AS asignado, pc.calificacion_minima AS minima "
    u" FROM llaves k JOIN capa_puestocurso pc ON pc.empresa = k.empresa AND pc.ocupacion = k.ocupacion "
    u" WHERE k.empresa = :empresa"
    u" UNION ALL"
    u" SELECT a.empresa, a.codigo, a.idcurso, 0, 1, 0 FROM capa_EmpleadoCurso a WHERE a.empresa = :empresa),"
    u" per_course AS ("
    u" SELECT empresa, codigo, idcurso, max(por_puesto) AS por_puesto, max(asignado) AS asignado,"
    u" max(minima) AS minima FROM required GROUP BY empresa, codigo, idcurso),"
    u" taken AS ("
    u" SELECT ep.empresa, ep.codigo, p.idcurso, max(p.ffinal) AS ultima FROM capa_empleadoProgramacion ep"
    u" JOIN capa_programacion p ON p.empresa = ep.empresa AND p.idProgramacion = ep.idProgramacion"
    u" WHERE ep.empresa = :empresa AND ep.asistencia = 'Si' GROUP BY ep.empresa, ep.codigo, p.idcurso)"
    u" SELECT "_s +
    employeeColumns +
    u", cu.clave, cu.nombre AS curso,"
    u" CASE WHEN r.por_puesto = 1 AND r.asignado = 1 THEN 'Puesto y asignación'"
    u" WHEN r.por_puesto = 1 THEN 'Puesto' ELSE 'Asignación' END AS origen,"
    u" r.minima AS calificacion_minima, tk.ultima AS ultima_fecha,"
    u" (SELECT max(ep.calificacion) FROM capa_empleadoProgramacion ep JOIN capa_programacion p"
    u" ON p.empresa = ep.empresa AND p.idProgramacion = ep.idProgramacion WHERE ep.empresa = r.empresa"
    u" AND ep.codigo = r.codigo AND p.idcurso = r.idcurso AND p.ffinal = tk.ultima AND ep.asistencia = 'Si')"
    u" AS calificacion,"
    u" CASE WHEN tk.ultima IS NULL THEN 'Pendiente' ELSE 'Tomado' END AS estado "_s +
    placedWorkers +
    u"JOIN per_course r ON r.empresa = e.empresa AND r.codigo = e.codigo "
    u"JOIN capa_curso cu ON cu.empresa = r.empresa AND cu.idcurso = r.idcurso "
    u"LEFT JOIN taken tk ON tk.empresa = r.empresa AND tk.codigo = r.codigo AND tk.idcurso = r.idcurso "
    u"WHERE e.empresa = :empresa AND e.activo = 'S' AND (:codigo = 0 OR e.codigo = :codigo) "
    u"ORDER BY e.codigo, cu.clave"_s;

} // namespace

// In the last procedure's table, a position requirement and a standing assignment of the same
// course merge into one row. For example, a course his position requires with minimum 80 that is
// also assigned gives por_puesto 1, asignado 1, minima max(80, 0) = 80 and origen 'Puesto y
// asignación'. The grade is the best one among attended sessions ending on the latest attended
// ffinal. estado stays 'Pendiente' until he has attended the course.
void registerCourseAssignmentProcedures(ProcedureRegistry &registry)
{
    // The company's active employees, by code.
    registry.add({u"capaCargaListadoEmpleadosRelacionCursoEmpleado"_s,
                  {company()},
                  {u"codigo"_s, u"nombre"_s, u"centro"_s, u"nomdepto"_s, u"ocupacion"_s, u"puesto"_s},
                  Access::Reading,
                  u"SELECT e.codigo, "_s + workerFullName +
                      u" AS nombre, coalesce(k.centro, '') AS centro, coalesce(c.nomdepto, '') AS nomdepto, "
                      u"coalesce(k.ocupacion, '') AS ocupacion, coalesce(t.actividad, '') AS puesto "_s +
                      placedWorkers + u"WHERE e.empresa = :empresa AND e.activo = 'S' ORDER BY e.codigo"_s});
    // These are course rows only, without the employee's data; :codigo reaches the SQL only
    // through assigned.
    registry.add({u"capaCargaCursosAsignadosAEmpleado"_s,
                  {company(), integer(u"codigo"_s)},
                  {u"idcurso"_s, u"clave"_s, u"nombre"_s},
                  Access::Reading,
                  u"SELECT cu.idcurso, cu.clave, cu.nombre FROM capa_curso cu WHERE cu.empresa = :empresa AND "_s +
                      assigned + u" ORDER BY cu.clave, cu.idcurso"_s});
    // This is the complement of the previous list: for a given :codigo, each company course
    // appears in exactly one of the two.
    registry.add({u"capaCargaCursosSinAsignarAEmpleado"_s,
                  {company(), integer(u"codigo"_s)},
                  {u"idcurso"_s, u"clave"_s, u"nombre"_s},
                  Access::Reading,
                  u"SELECT cu.idcurso, cu.clave, cu.nombre FROM capa_curso cu WHERE cu.empresa = :empresa AND NOT "_s +
                      assigned + u" ORDER BY cu.clave, cu.idcurso"_s});
    // Both report procedures below use these columns: the employee's heading followed by the
    // course id, key and name, in the order of the select list coursesOfEmployee builds.
    const QStringList reportColumns = employeeColumnNames + QStringList{u"idcurso"_s, u"clave"_s, u"curso"_s};
    registry.add({u"capaCargaCursosAsignadosAEmpleadoReporte"_s,
                  {company(), integer(u"codigo"_s)},
                  reportColumns,
                  Access::Reading,
                  coursesOfEmployee(assigned)});
    // Like the report above, but for unassigned courses, which are taken from capa_curso; neither
    // report filters on e.activo.
    registry.add({u"capaCargaCursosSinAsignarAEmpleadoReporte"_s,
                  {company(), integer(u"codigo"_s)},
                  reportColumns,
                  Access::Reading,
                  coursesOfEmployee(u"NOT "_s + assigned)});
    // Every assignment of the company, employee by employee.
    registry.add({u"capaCargaRelacionCompletaEmpleadoReporte"_s,
                  {company()},
                  reportColumns,
                  Access::Reading,
                  u"SELECT "_s + employeeColumns + u", cu.idcurso, cu.clave, cu.nombre AS curso "_s + placedWorkers +
                      u"JOIN capa_EmpleadoCurso a ON a.empresa = e.empresa AND a.codigo = e.codigo "
                      u"JOIN capa_curso cu ON cu.empresa = a.empresa AND cu.idcurso = a.idcurso "
                      u"WHERE e.empresa = :empresa ORDER BY e.codigo, cu.clave"_s});
    // `codigo` 0: every active employee.
    registry.add({u"capaTablaCursosRequeridosPorPersona"_s,
                  {company(), integer(u"codigo"_s)},
                  employeeColumnNames + QStringList{u"clave"_s, u"curso"_s, u"origen"_s, u"calificacion_minima"_s,
                                                    u"ultima_fecha"_s, u"calificacion"_s, u"estado"_s},
                  Access::Reading,
                  requiredPerPerson});
}

} // namespace capa::database::procedures
