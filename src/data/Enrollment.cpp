/*
 * Enrollment writes for capa_empleadoProgramacion. Each function first turns the company code and
 * the course text into numbers, then does its work through onSession on the connection's session,
 * inside one Transaction. Checks come first, and an early return skips commit(), so the
 * Transaction's destructor rolls back and nothing is written; only the success path commits and
 * answers done(). The look-ups are count(*) scalars with 0 as the fallback, so a company, worker
 * or course that matches nothing reads as absent.
 */
#include "data/Enrollment.h"

#include "data/CompanyCode.h"
#include "data/DbSession.h"
#include "data/SessionRoute.h"
#include "data/clsConexion.h"

namespace capa {

using namespace Qt::Literals::StringLiterals;

namespace {

// The scheduled course as a number; 0 when the text is not one (no course has id 0).
qlonglong scheduleId(const QString &idProgramacion)
{
    // Blanks are trimmed first, so " 12 " gives 12. Text that is not a whole number ("12a", ""),
    // zero, and negative values ("-3") all give 0, which then matches no course in the look-ups
    // below.
    bool ok = false;
    const qlonglong id = idProgramacion.trimmed().toLongLong(&ok);
    return ok && id > 0 ? id : 0;
}

// Each of these helpers counts the matching rows within the company, and any count above 0 means
// present, so duplicate rows still answer true.
bool holdsSchedule(DbSession &s, qlonglong company, qlonglong schedule)
{
    return s.scalar(u"SELECT count(*) FROM capa_programacion WHERE empresa = ? AND idProgramacion = ?"_s,
                    {company, schedule}, 0)
               .toLongLong() > 0;
}

bool holdsWorker(DbSession &s, qlonglong company, qlonglong worker)
{
    return s.scalar(u"SELECT count(*) FROM empleados WHERE empresa = ? AND codigo = ?"_s, {company, worker}, 0)
               .toLongLong() > 0;
}

bool isEnrolled(DbSession &s, qlonglong company, qlonglong worker, qlonglong schedule)
{
    return s.scalar(u"SELECT count(*) FROM capa_empleadoProgramacion WHERE empresa = ? AND codigo = ? "
                    u"AND idProgramacion = ?"_s,
                    {company, worker, schedule}, 0)
               .toLongLong() > 0;
}

// The number of rows the course has in the company; the bulk functions use it to measure their
// change.
int enrolledCount(DbSession &s, qlonglong company, qlonglong schedule)
{
    return s
        .scalar(u"SELECT count(*) FROM capa_empleadoProgramacion WHERE empresa = ? AND idProgramacion = ?"_s,
                {company, schedule}, 0)
        .toInt();
}

} // namespace

WriteOutcome enrollWorker(clsConexion &connection, const QString &companyCode, qlonglong worker,
                          const QString &idProgramacion)
{
    const qlonglong company = companyNumber(companyCode);
    const qlonglong schedule = scheduleId(idProgramacion);
    return onSession(connection, u"Inscribir al trabajador %1"_s.arg(worker), WriteOutcome::failed(),
                     [&](DbSession &s) {
                         Transaction transaction(s);
                         // The course is checked first, then the worker. With either absent, the
                         // function answers missing() before it looks for a duplicate, and the
                         // transaction rolls back untouched.
                         if (!holdsSchedule(s, company, schedule) || !holdsWorker(s, company, worker))
                             return WriteOutcome::missing();
                         // A second row for the same worker and course is refused as taken()
                         // rather than inserted.
                         if (isEnrolled(s, company, worker, schedule))
                             return WriteOutcome::taken();
                         s.exec(u"INSERT INTO capa_empleadoProgramacion (empresa, codigo, idProgramacion, "
                                u"calificacion, asistencia, comentarios) VALUES (?, ?, ?, 0, 'No', '')"_s,
                                {company, worker, schedule});
                         transaction.commit();
                         return WriteOutcome::done();
                     });
}

EnrollmentCount enrollAllCandidates(clsConexion &connection, const QString &companyCode, const QString &idProgramacion)
{
    const qlonglong company = companyNumber(companyCode);
    const qlonglong schedule = scheduleId(idProgramacion);
    return onSession(connection, u"Inscribir a todos los trabajadores"_s, EnrollmentCount(), [&](DbSession &s) {
        Transaction transaction(s);
        if (!holdsSchedule(s, company, schedule))
            return EnrollmentCount{WriteOutcome::missing(), 0};
        // Counted inside the same transaction as the insert, so the difference taken below is what
        // this insert added. For example, 3 enrolled before and 10 workers in the company leave 10
        // after, which answers 7.
        const int before = enrolledCount(s, company, schedule);
        // The candidates are every worker of the company (CapaEmpleadosParaInscripcion); the ones
        // already on the course are left as they are, with their attendance and grade. NOT IN over the
        // course's codes (never NULL) is planned as one hashed look-up on PostgreSQL whatever its
        // statistics say; an anti-join planned on the statistics of a table just filled ran a nested scan.
        s.exec(u"INSERT INTO capa_empleadoProgramacion (empresa, codigo, idProgramacion, calificacion, asistencia, "
               u"comentarios) SELECT e.empresa, e.codigo, ?, 0, '', '' FROM empleados e WHERE e.empresa = ? "
               u"AND e.codigo NOT IN (SELECT ep.codigo FROM capa_empleadoProgramacion ep WHERE ep.empresa = ? "
               u"AND ep.idProgramacion = ?)"_s,
               {schedule, company, company, schedule});
        const int after = enrolledCount(s, company, schedule);
        transaction.commit();
        return EnrollmentCount{WriteOutcome::done(), after - before};
    });
}

WriteOutcome removeEnrollment(clsConexion &connection, const QString &companyCode, qlonglong worker,
                              const QString &idProgramacion)
{
    const qlonglong company = companyNumber(companyCode);
    const qlonglong schedule = scheduleId(idProgramacion);
    return onSession(connection, u"Quitar al trabajador %1"_s.arg(worker), WriteOutcome::failed(), [&](DbSession &s) {
        Transaction transaction(s);
        // Checked first so that a worker who is not on the course answers missing() instead of
        // running a DELETE that matches nothing.
        if (!isEnrolled(s, company, worker, schedule))
            return WriteOutcome::missing();
        s.exec(u"DELETE FROM capa_empleadoProgramacion WHERE codigo = ? AND empresa = ? "
               u"AND idProgramacion = ?"_s,
               {worker, company, schedule});
        transaction.commit();
        return WriteOutcome::done();
    });
}

EnrollmentCount removeAllEnrollments(clsConexion &connection, const QString &companyCode, const QString &idProgramacion)
{
    const qlonglong company = companyNumber(companyCode);
    const qlonglong schedule = scheduleId(idProgramacion);
    return onSession(connection, u"Quitar a todos los trabajadores"_s, EnrollmentCount(), [&](DbSession &s) {
        Transaction transaction(s);
        // The count taken before the DELETE is the number removed. A course that is not there
        // counts 0 and still answers done().
        const int before = enrolledCount(s, company, schedule);
        s.exec(u"DELETE FROM capa_empleadoProgramacion WHERE empresa = ? AND idProgramacion = ?"_s,
               {company, schedule});
        transaction.commit();
        return EnrollmentCount{WriteOutcome::done(), before};
    });
}

} // namespace capa
