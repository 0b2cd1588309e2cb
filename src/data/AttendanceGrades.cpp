/*
 * Reads and writes the attendance and grades of workers enrolled on a scheduled course, each call
 * running inside onSession with a fallback value: an empty set, an empty grade or failed(). The
 * two list queries are assembled from workerColumns, their own extra columns and workersFrom,
 * whose WHERE clause binds the company number and then the course id. The two writes wrap their
 * statements in a Transaction and commit only after all of them have run. Ids are trimmed and read
 * as numbers by courseId before being bound.
 */
#include "data/AttendanceGrades.h"

#include "data/CompanyCode.h"
#include "data/DbSession.h"
#include "data/SessionRoute.h"
#include "data/clsConexion.h"

namespace capa {

using namespace Qt::Literals::StringLiterals;

namespace {

// The enrolled workers of a scheduled course with department and position; outer joins keep a worker
// whose centre or position rows are missing.
const QString workersFrom =
    u"FROM empleados e "
    u"JOIN capa_empleadoprogramacion ep ON ep.empresa = e.empresa AND ep.codigo = e.codigo "
    u"JOIN capa_programacion p ON p.empresa = ep.empresa AND p.idprogramacion = ep.idprogramacion "
    u"LEFT JOIN llaves ll ON ll.empresa = e.empresa AND ll.codigo = e.codigo "
    u"LEFT JOIN centros c ON c.empresa = ll.empresa AND c.centro = ll.centro "
    u"LEFT JOIN tabulador t ON t.empresa = ll.empresa AND t.ocupacion = ll.ocupacion "
    u"WHERE p.empresa = ? AND p.idprogramacion = ? "_s;

// It ends with ", " so each caller must append at least one column before workersFrom.
const QString workerColumns = u"SELECT e.empresa, e.codigo, e.nombre, e.ap_paterno, e.ap_materno, "
                              u"c.nomdepto, t.actividad, "_s;

qlonglong courseId(const QString &idProgramacion)
{
    // Surrounding blanks are allowed: " 42 " gives 42, while "4a" gives 0.
    return idProgramacion.trimmed().toLongLong(); // 0, which no course has, when it is not a number
}

} // namespace

ResultSet enrolledWorkersAttendance(clsConexion &connection, const QString &companyCode, const QString &idProgramacion)
{
    return onSession(connection, u"Trabajadores inscritos en la programación %1"_s.arg(idProgramacion.trimmed()),
                     ResultSet(), [&](DbSession &s) {
                         // ORDER BY can be appended directly because workersFrom ends with a
                         // space.
                         return s.query(workerColumns + u"ep.asistencia "_s + workersFrom + u"ORDER BY e.codigo"_s,
                                        {companyNumber(companyCode), courseId(idProgramacion)});
                     });
}

ResultSet attendeesForGrading(clsConexion &connection, const QString &companyCode, const QString &idProgramacion)
{
    return onSession(connection, u"Asistentes de la programación %1"_s.arg(idProgramacion.trimmed()), ResultSet(),
                     [&](DbSession &s) {
                         // The added condition begins with AND, continuing the WHERE clause of
                         // workersFrom; the bound values stay in the same order.
                         return s.query(workerColumns +
                                            u"ep.calificacion, ep.comentarios, "
                                            u"CASE e.activo WHEN 'S' THEN 'Activo' ELSE 'Baja' END AS estatus "_s +
                                            workersFrom + u"AND ep.asistencia = 'Si' ORDER BY e.codigo"_s,
                                        {companyNumber(companyCode), courseId(idProgramacion)});
                     });
}

WorkerGrade currentGrade(clsConexion &connection, const QString &companyCode, const QString &idProgramacion,
                         qlonglong codigo)
{
    return onSession(connection, u"Calificación del trabajador %1"_s.arg(codigo), WorkerGrade(), [&](DbSession &s) {
        // A worker whose ultmov is NULL has not left: only 'B' hides the grade.
        const ResultSet r = s.query(u"SELECT ep.calificacion, ep.comentarios FROM capa_empleadoprogramacion ep "
                                    u"JOIN empleados e ON e.empresa = ep.empresa AND e.codigo = ep.codigo "
                                    u"WHERE ep.empresa = ? AND ep.idprogramacion = ? AND ep.codigo = ? "
                                    u"AND COALESCE(e.ultmov, '') <> 'B'"_s,
                                    {companyNumber(companyCode), courseId(idProgramacion), codigo});
        // No row means the worker is not enrolled or has left, so the default grade of 0 with
        // empty comments is returned.
        if (r.isEmpty())
            return WorkerGrade();
        // The grade is read as a number and the comments as text from the single expected row.
        return WorkerGrade{r.first().number(u"calificacion"_s), r.first().text(u"comentarios"_s)};
    });
}

WriteOutcome recordAttendance(clsConexion &connection, const QString &companyCode, const QString &idProgramacion,
                              const QList<EnrolledWorker> &workers, const QString &value, const QString &user,
                              const QDateTime &when)
{
    const QString id = idProgramacion.trimmed();
    return onSession(
        connection, u"Guardar la asistencia de la programación %1"_s.arg(id), WriteOutcome::failed(),
        [&](DbSession &s) {
            Transaction transaction(s);
            // Each worker is matched by his own empresa and codigo, not by companyCode; the course
            // id is the same for all.
            for (const EnrolledWorker &w : workers)
                s.exec(u"UPDATE capa_empleadoprogramacion SET asistencia = ? "
                       u"WHERE idprogramacion = ? AND empresa = ? AND codigo = ?"_s,
                       {value, courseId(id), w.empresa, w.codigo});
            // One audit row is written whatever the number of workers, including none: the date
            // column gets the full moment and hora gets its 'HH:mm:ss' text.
            s.exec(u"INSERT INTO bitacora (empresa, fecha, hora, movimiento, folio, accion, detalle, "
                   u"referencia, usuario, equipo, observaciones, sistema) "
                   u"VALUES (?, ?, ?, 'C', 0, 'Modificacion Asistencia', ?, '', ?, '', '', 'CA')"_s,
                   {companyNumber(companyCode), when, when.toString(u"HH:mm:ss"_s), u"Programacion: "_s + id, user});
            // The commit follows the audit insert, so the attendance changes and their log entry
            // are kept together.
            transaction.commit();
            return WriteOutcome::done();
        });
}

WriteOutcome saveGrades(clsConexion &connection, const QString &companyCode, const QString &idProgramacion,
                        const QList<EnrolledWorker> &workers, int grade, const QString &comments)
{
    const QString id = idProgramacion.trimmed();
    return onSession(connection, u"Guardar las calificaciones de la programación %1"_s.arg(id), WriteOutcome::failed(),
                     [&](DbSession &s) {
                         Transaction transaction(s);
                         // Every worker receives the same grade and comments; an empty list
                         // commits with nothing changed.
                         for (const EnrolledWorker &w : workers)
                             s.exec(u"UPDATE capa_empleadoprogramacion SET calificacion = ?, comentarios = ? "
                                    u"WHERE idprogramacion = ? AND empresa = ? AND codigo = ?"_s,
                                    {grade, comments, courseId(id), w.empresa, w.codigo});
                         transaction.commit();
                         return WriteOutcome::done();
                     });
}

} // namespace capa
