/*
 * Registers three read-only procedures that lead to printing diplomas: the company's scheduled
 * courses, the workers marked as attending one, and one diploma row per attending worker. Each is
 * SQL with result column names and no handler, and the schedule id picked from the first list is
 * the one the other two take. Attendance means capa_empleadoProgramacion.asistencia equal to 'Si',
 * so a worker with any other value gets neither an entry in the attendee list nor a diploma.
 */
#include "data/DbSession.h"
#include "data/ProcedureRegistry.h"
#include "database/procedures/Procedures.h"
#include "database/procedures/Workers.h"

// The attendance diplomas: the company's scheduled courses, the workers who attended one, and one row per
// diploma with what it prints.
namespace capa::database::procedures {

using namespace Qt::Literals::StringLiterals;
using namespace capa::declare;

// The diploma query splices the workerFullName expression into its SQL text. Its inner joins drop
// an attendance whose schedule, course, worker or company row is missing, while place, instructor
// and logo fall back to empty text through LEFT JOIN and coalesce. A nonzero codigo such as 1234
// gives only that worker's row, and none if that worker did not attend.
void registerDiplomaProcedures(ProcedureRegistry &registry)
{
    // The company's scheduled courses, the latest first.
    registry.add({u"capaCargaProgramacionDiploma"_s,
                  {company()},
                  {u"idprogramacion"_s, u"nombre"_s, u"finicial"_s},
                  Access::Reading,
                  u"SELECT p.idProgramacion AS idprogramacion, c.nombre, p.finicial FROM capa_programacion p "
                  u"JOIN capa_curso c ON c.empresa = p.empresa AND c.idcurso = p.idcurso WHERE p.empresa = :empresa "
                  u"ORDER BY p.finicial DESC, p.idProgramacion DESC"_s});
    // The workers who attended the course, by code.
    registry.add({u"capaCargaProgramacionAsistentes"_s,
                  {company(), integer(u"idProgramacion"_s)},
                  {u"codigo"_s, u"nombre"_s, u"ap_paterno"_s, u"ap_materno"_s},
                  Access::Reading,
                  u"SELECT e.codigo, trim(coalesce(e.nombre, '')) AS nombre, trim(coalesce(e.ap_paterno, '')) AS "
                  u"ap_paterno, trim(coalesce(e.ap_materno, '')) AS ap_materno FROM capa_empleadoProgramacion ep "
                  u"JOIN empleados e ON e.empresa = ep.empresa AND e.codigo = ep.codigo WHERE ep.empresa = :empresa "
                  u"AND ep.idProgramacion = :idprogramacion AND ep.asistencia = 'Si' ORDER BY e.codigo"_s});
    // One diploma per worker who attended the course (`codigo` 0: all of them).
    registry.add({u"capaDiploma1"_s,
                  {company(), integer(u"idProgramacion"_s), integer(u"codigo"_s)},
                  {u"idprogramacion"_s, u"codigo"_s, u"trabajador"_s, u"curso"_s, u"horas"_s, u"finicial"_s,
                   u"ffinal"_s, u"lugar"_s, u"instructor"_s, u"empresa"_s, u"logo"_s},
                  Access::Reading,
                  u"SELECT p.idProgramacion AS idprogramacion, e.codigo, "_s + workerFullName +
                      u" AS trabajador, c.nombre AS curso, p.tothoras AS horas, p.finicial, p.ffinal, "
                      u"coalesce(l.lugar, '') AS lugar, coalesce(i.nombre, '') AS instructor, "
                      u"trim(em.nombre_empresa) AS empresa, coalesce(f.logo, '') AS logo "
                      u"FROM capa_empleadoProgramacion ep "
                      u"JOIN capa_programacion p ON p.empresa = ep.empresa AND p.idProgramacion = ep.idProgramacion "
                      u"JOIN capa_curso c ON c.empresa = p.empresa AND c.idcurso = p.idcurso "
                      u"JOIN empleados e ON e.empresa = ep.empresa AND e.codigo = ep.codigo "
                      u"JOIN empresas em ON em.empresa = ep.empresa "
                      u"LEFT JOIN capa_lugar l ON l.empresa = p.empresa AND l.idlugar = p.idlugar "
                      u"LEFT JOIN capa_instructor i ON i.empresa = p.empresa AND i.idinstructor = p.idinstructor "
                      u"LEFT JOIN capa_firmas f ON f.empresa = ep.empresa "
                      u"WHERE ep.empresa = :empresa AND ep.idProgramacion = :idprogramacion AND ep.asistencia = 'Si' "
                      u"AND (:codigo = 0 OR ep.codigo = :codigo) ORDER BY e.codigo"_s});
}

} // namespace capa::database::procedures
