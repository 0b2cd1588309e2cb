/*
 * Adds or removes one capa_EmpleadoCurso row for a company, course and employee. Each function
 * runs inside onSession with a Transaction that is committed only after the write, so every early
 * return leaves nothing committed. The existence checks run in the same transaction as the change
 * they guard.
 */
#include "data/CourseAssignment.h"

#include "data/CompanyCode.h"
#include "data/DbSession.h"
#include "data/SessionRoute.h"
#include "data/clsConexion.h"

namespace capa {

using namespace Qt::Literals::StringLiterals;

namespace {

bool exists(DbSession &s, const QString &sql, const QVariantList &values)
{
    // True when the count query returns more than zero.
    return s.scalar(sql, values, 0).toLongLong() > 0;
}

} // namespace

WriteOutcome assignCourseToEmployee(clsConexion &connection, const QString &companyCode, qlonglong idCurso,
                                    qlonglong codigo)
{
    // The company code is turned into the number that every query filters on.
    const qlonglong company = companyNumber(companyCode);
    return onSession(
        connection, u"Asignar el curso %1 al empleado %2"_s.arg(idCurso).arg(codigo), WriteOutcome::failed(),
        [&](DbSession &s) {
            Transaction transaction(s);
            // The course and the employee are both checked in the same company; either one missing
            // gives missing(), without saying which.
            if (!exists(s, u"SELECT count(*) FROM capa_curso WHERE empresa = ? AND idcurso = ?"_s, {company, idCurso}) ||
                !exists(s, u"SELECT count(*) FROM empleados WHERE empresa = ? AND codigo = ?"_s, {company, codigo}))
                return WriteOutcome::missing();
            // An existing assignment is left as it is and answered with taken(), so no duplicate
            // row is inserted.
            if (exists(s, u"SELECT count(*) FROM capa_EmpleadoCurso WHERE empresa = ? AND idcurso = ? AND codigo = ?"_s,
                       {company, idCurso, codigo}))
                return WriteOutcome::taken();
            s.exec(u"INSERT INTO capa_EmpleadoCurso (empresa, idcurso, codigo) VALUES (?, ?, ?)"_s,
                   {company, idCurso, codigo});
            transaction.commit();
            return WriteOutcome::done();
        });
}

WriteOutcome removeCourseFromEmployee(clsConexion &connection, const QString &companyCode, qlonglong idCurso,
                                      qlonglong codigo)
{
    const qlonglong company = companyNumber(companyCode);
    return onSession(connection, u"Quitar el curso %1 al empleado %2"_s.arg(idCurso).arg(codigo),
                     WriteOutcome::failed(), [&](DbSession &s) {
                         Transaction transaction(s);
                         // The same three values key both the check and the deletion, in the order
                         // of their placeholders.
                         const QVariantList key{company, idCurso, codigo};
                         if (!exists(s,
                                     u"SELECT count(*) FROM capa_EmpleadoCurso WHERE empresa = ? AND idcurso = ? "
                                     u"AND codigo = ?"_s,
                                     key))
                             return WriteOutcome::missing();
                         s.exec(u"DELETE FROM capa_EmpleadoCurso WHERE empresa = ? AND idcurso = ? AND codigo = ?"_s,
                                key);
                         transaction.commit();
                         return WriteOutcome::done();
                     });
}

} // namespace capa
