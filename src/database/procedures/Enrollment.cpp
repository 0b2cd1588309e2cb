#include "data/DbSession.h"
#include "data/ProcedureRegistry.h"
#include "database/procedures/Procedures.h"
#include "database/procedures/Workers.h"

#include <algorithm>

// The procedures of enrollment: the workers who may be put on a scheduled course, those who are on it,
// and the list of enrolled workers that the print and the daily calendar read.
namespace capa::database::procedures {

using namespace Qt::Literals::StringLiterals;
using namespace capa::declare;

namespace {

const QString names = u"e.empresa, e.codigo, e.nombre, coalesce(e.ap_paterno, '') AS ap_paterno, "
                      u"coalesce(e.ap_materno, '') AS ap_materno"_s;

// The enrolments of one scheduled course, joined to their workers.
const QString enrolledOn = u"JOIN capa_empleadoProgramacion ep ON ep.empresa = e.empresa AND ep.codigo = e.codigo "
                           u"AND ep.idProgramacion = :idprogramacion "_s;

// A name as a list of people is ordered: without accents or letter case, so that "Ávila" comes
// before "Báez" on both engines (a plain ORDER BY compares bytes and puts it after "Zúñiga").
QString sortKey(const QString &name)
{
    QString key;
    for (const QChar c : name.normalized(QString::NormalizationForm_D))
        if (c.category() != QChar::Mark_NonSpacing)
            key.append(c.toCaseFolded());
    return key.trimmed();
}

// The statement of capaInscritos, its rows then put in the order of the surnames and name.
ResultSet enrolledForPrint(DbSession &session, const ProcedureArgs &a, const QString &statement)
{
    ResultSet result = runNamed(session, statement, a.byName());
    const int paterno = result.columnIndex(u"ap_paterno"_s);
    const int materno = result.columnIndex(u"ap_materno"_s);
    const int nombre = result.columnIndex(u"nombre"_s);
    const int codigo = result.columnIndex(u"codigo"_s);
    const auto key = [&](const Row &row) {
        return std::tuple(sortKey(row.value(paterno).toString()), sortKey(row.value(materno).toString()),
                          sortKey(row.value(nombre).toString()), row.value(codigo).toLongLong());
    };
    std::stable_sort(result.rows.begin(), result.rows.end(),
                     [&](const Row &x, const Row &y) { return key(x) < key(y); });
    return result;
}

} // namespace

void registerEnrollmentProcedures(ProcedureRegistry &registry)
{
    // Every worker of the company, whatever his status: the enrollment screen marks those who left
    // ("Baja") and lets them be enrolled. enrollAllCandidates (src/data/Enrollment.cpp) inserts this
    // same set.
    registry.add({u"CapaEmpleadosParaInscripcion"_s,
                  {company()},
                  {u"empresa"_s, u"codigo"_s, u"nombre"_s, u"ap_paterno"_s, u"ap_materno"_s, u"puesto"_s, u"centro"_s,
                   u"nomdepto"_s, u"estatus"_s, u"email"_s},
                  Access::Reading,
                  u"SELECT "_s + names +
                      u", coalesce(t.actividad, '') AS puesto, coalesce(k.centro, '') AS centro, "
                      u"coalesce(c.nomdepto, '') AS nomdepto, "
                      u"CASE WHEN e.activo = 'S' AND coalesce(e.ultmov, '') <> 'B' THEN 'Activo' ELSE 'Baja' END "
                      u"AS estatus, coalesce(e.email, '') AS email "_s +
                      placedWorkers + u"WHERE e.empresa = :empresa ORDER BY e.codigo"_s});

    // The workers enrolled on a scheduled course; the name (nombre) and address (email) are what the
    // notices by mail use.
    registry.add({u"CapaEmpleadosInscritos"_s,
                  {company(), integer(u"idprogramacion"_s)},
                  {u"empresa"_s, u"codigo"_s, u"nombre"_s, u"ap_paterno"_s, u"ap_materno"_s, u"puesto"_s,
                   u"departamento"_s, u"email"_s},
                  Access::Reading,
                  u"SELECT "_s + names +
                      u", coalesce(t.actividad, '') AS puesto, coalesce(c.nomdepto, '') AS departamento, "
                      u"coalesce(e.email, '') AS email "_s +
                      placedWorkers + enrolledOn + u"WHERE e.empresa = :empresa ORDER BY e.codigo"_s});

    // The read-only list of the daily calendar's detail.
    registry.add(
        {u"capaCargaTrabajadoresInscritos"_s,
         {company(), integer(u"idprogramacion"_s)},
         {u"empresa"_s, u"codigo"_s, u"nombre"_s, u"ap_paterno"_s, u"ap_materno"_s, u"departamento"_s, u"actividad"_s},
         Access::Reading,
         u"SELECT "_s + names +
             u", coalesce(c.nomdepto, '') AS departamento, coalesce(t.actividad, '') AS actividad "_s + placedWorkers +
             enrolledOn + u"WHERE e.empresa = :empresa ORDER BY e.codigo"_s});

    // The print of the enrolled workers: each row carries the scheduled course's data (key, name, dates,
    // timetable, hours, place, instructor) beside the worker's, in the order of the surnames.
    const QString printStatement =
        u"SELECT p.idProgramacion AS idprogramacion, cu.clave, cu.nombre AS curso, p.finicial, p.ffinal, "
        u"coalesce(p.horaini1, '') AS horaini1, coalesce(p.horafin1, '') AS horafin1, "
        u"coalesce(p.horaini2, '') AS horaini2, coalesce(p.horafin2, '') AS horafin2, "
        // "08:00 a 14:00", and ", 15:00 a 18:00" when there is a second slot ("00:00:00" is none).
        u"CASE WHEN coalesce(p.horaini1, '') = '' THEN '' "
        u"ELSE substr(p.horaini1, 1, 5) || ' a ' || substr(coalesce(p.horafin1, ''), 1, 5) END || "
        u"CASE WHEN coalesce(p.horaini2, '') IN ('', '00:00:00') THEN '' "
        u"ELSE ', ' || substr(p.horaini2, 1, 5) || ' a ' || substr(coalesce(p.horafin2, ''), 1, 5) END "
        u"AS horario, p.tothoras, "
        u"coalesce(l.lugar, '') AS lugar, coalesce(i.nombre, '') AS instructor, e.codigo, e.nombre, "
        u"coalesce(e.ap_paterno, '') AS ap_paterno, coalesce(e.ap_materno, '') AS ap_materno, "
        u"coalesce(t.actividad, '') AS puesto, coalesce(c.nomdepto, '') AS departamento "_s +
        placedWorkers + enrolledOn +
        u"JOIN capa_programacion p ON p.empresa = ep.empresa AND p.idProgramacion = ep.idProgramacion "
        u"JOIN capa_curso cu ON cu.idcurso = p.idcurso "
        u"LEFT JOIN capa_lugar l ON l.empresa = p.empresa AND l.idlugar = p.idlugar "
        u"LEFT JOIN capa_instructor i ON i.idinstructor = p.idinstructor "
        u"WHERE e.empresa = :empresa"_s;
    registry.add(
        {u"capaInscritos"_s,
         {company(), integer(u"idprogramacion"_s)},
         {u"idprogramacion"_s, u"clave"_s, u"curso"_s, u"finicial"_s, u"ffinal"_s, u"horaini1"_s, u"horafin1"_s,
          u"horaini2"_s, u"horafin2"_s, u"horario"_s, u"tothoras"_s, u"lugar"_s, u"instructor"_s, u"codigo"_s,
          u"nombre"_s, u"ap_paterno"_s, u"ap_materno"_s, u"puesto"_s, u"departamento"_s}},
        [printStatement](DbSession &session, const ProcedureArgs &a) {
            return enrolledForPrint(session, a, printStatement);
        });
}

} // namespace capa::database::procedures
