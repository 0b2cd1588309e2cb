/*
 * Writes capa_tipocurso rows. It inserts a course type for one company or for every company
 * lacking its key, renames a type after checking it exists, and deletes one through two stored
 * procedures. The first procedure rejects a type that a course still uses. Each write runs inside
 * onSession. Rename and delete wrap their check and change in one Transaction, so an early return
 * commits nothing.
 */
#include "data/CourseTypeCatalog.h"

#include "data/Call.h"
#include "data/CatalogWrites.h"
#include "data/CompanyCode.h"
#include "data/DbSession.h"
#include "data/SessionRoute.h"
#include "data/clsConexion.h"

namespace capa {

namespace {

bool holdsCourseType(DbSession &session, qlonglong company, const QString &key)
{
    // True when the company holds a type with that key.
    return session
               .scalar(QStringLiteral("SELECT count(*) FROM capa_tipocurso WHERE empresa = ? AND idtipocurso = ?"),
                       {company, key}, 0)
               .toLongLong() > 0;
}

void insertType(DbSession &session, qlonglong company, const CourseTypeRecord &type)
{
    // The key and the name are stored trimmed.
    session.exec(QStringLiteral("INSERT INTO capa_tipocurso (empresa, idtipocurso, nombre) VALUES (?, ?, ?)"),
                 {company, type.clave.trimmed(), type.nombre.trimmed()});
}

QString saveLabel(const QString &key)
{
    return QStringLiteral("Guardar el tipo de curso %1").arg(key.trimmed());
}

} // namespace

bool insertCourseType(clsConexion &connection, const QString &companyCode, const CourseTypeRecord &type)
{
    return onSession(connection, saveLabel(type.clave), false, [&](DbSession &s) {
        // There is no existence check: the insert runs as given.
        insertType(s, companyNumber(companyCode), type);
        return true;
    });
}

SaveForAll insertCourseTypeForAllCompanies(clsConexion &connection, const CourseTypeRecord &type)
{
    // The key is trimmed once and shared by the check for every company.
    const QString key = type.clave.trimmed();
    return saveForCompaniesWithout(
        connection, [&key](DbSession &s, qlonglong company) { return holdsCourseType(s, company, key); },
        [&type](DbSession &s, qlonglong company) { insertType(s, company, type); });
}

bool renameCourseType(clsConexion &connection, const QString &companyCode, const QString &key, const QString &name)
{
    return onSession(connection, saveLabel(key), false, [&](DbSession &s) {
        Transaction transaction(s);
        // A type that is gone is reported with its trimmed key, and the function answers false
        // without updating.
        if (!holdsCourseType(s, companyNumber(companyCode), key.trimmed())) {
            reportDataError(backendOf(connection), saveLabel(key),
                            QStringLiteral("El tipo de curso %1 ya no existe en la empresa.").arg(key.trimmed()));
            return false;
        }
        // The name and the key are written trimmed.
        s.exec(QStringLiteral("UPDATE capa_tipocurso SET nombre = ? WHERE idtipocurso = ?"),
               {name.trimmed(), key.trimmed()});
        transaction.commit();
        return true;
    });
}

WriteOutcome deleteCourseType(clsConexion &connection, const QString &companyCode, const QString &key,
                              const QString &name)
{
    const qlonglong company = companyNumber(companyCode);
    return onSession(
        connection, QStringLiteral("Borrar el tipo de curso %1").arg(key.trimmed()), WriteOutcome::failed(),
        [&](DbSession &s) {
            Transaction transaction(s);
            // The validation procedure gets the key right-justified to 8 characters, so "AB"
            // becomes six blanks followed by "AB". Any DbError it raises is read as the type being
            // used by a course.
            try {
                // The check signals a course that uses the type by failing.
                s.run(Call(QStringLiteral("capaValidaRelacionTipoCurso"))
                          .arg(company)
                          .arg(key.trimmed().rightJustified(8, QLatin1Char(' '))));
            } catch (const DbError &) {
                // The deletion is skipped and nothing is committed.
                return WriteOutcome::inUse(QStringLiteral("capa_curso"));
            }
            // The delete procedure gets the trimmed key and name, unlike the padded key above. A
            // failure here is not caught in this lambda.
            s.run(Call(QStringLiteral("capaEliminaTipoCurso")).arg(company).arg(key.trimmed()).arg(name.trimmed()));
            transaction.commit();
            return WriteOutcome::done();
        });
}

} // namespace capa
