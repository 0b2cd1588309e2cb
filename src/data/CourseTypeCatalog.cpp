#include "data/CourseTypeCatalog.h"

#include "data/CompanyCode.h"
#include "data/DbSession.h"
#include "data/ErrorReporter.h"
#include "data/clsConexion.h"

namespace capa {

namespace {

bool holdsCourseType(DbSession &session, qlonglong company, const QString &key)
{
    return session
               .scalar(QStringLiteral("SELECT count(*) FROM capa_tipocurso WHERE empresa = ? AND idtipocurso = ?"),
                       {company, key}, 0)
               .toLongLong() > 0;
}

void insertType(DbSession &session, qlonglong company, const CourseTypeRecord &type)
{
    session.exec(QStringLiteral("INSERT INTO capa_tipocurso (empresa, idtipocurso, nombre) VALUES (?, ?, ?)"),
                 {company, type.clave.trimmed(), type.nombre.trimmed()});
}

} // namespace

bool insertCourseType(clsConexion &connection, const QString &companyCode, const CourseTypeRecord &type)
{
    DbSession *session = connection.Conexion();
    if (!session)
        return false;
    try {
        insertType(*session, companyNumber(companyCode), type);
        return true;
    } catch (const DbError &e) {
        reportDbError(connection.backend(), QStringLiteral("Guardar el tipo de curso %1").arg(type.clave.trimmed()), e);
        return false;
    }
}

CatalogSaveForAll insertCourseTypeForAllCompanies(clsConexion &connection, const CourseTypeRecord &type)
{
    const QString key = type.clave.trimmed();
    return saveForCompaniesWithout(
        connection, [&key](DbSession &s, qlonglong company) { return holdsCourseType(s, company, key); },
        [&type](DbSession &s, qlonglong company) { insertType(s, company, type); });
}

bool renameCourseType(clsConexion &connection, const QString &companyCode, const QString &key, const QString &name)
{
    DbSession *session = connection.Conexion();
    if (!session)
        return false;
    const QString label = QStringLiteral("Guardar el tipo de curso %1").arg(key.trimmed());
    try {
        Transaction transaction(*session);
        if (!holdsCourseType(*session, companyNumber(companyCode), key.trimmed())) {
            reportDataError(connection.backend(), label,
                            QStringLiteral("El tipo de curso %1 ya no existe en la empresa.").arg(key.trimmed()));
            return false;
        }
        session->exec(QStringLiteral("UPDATE capa_tipocurso SET nombre = ? WHERE idtipocurso = ?"),
                      {name.trimmed(), key.trimmed()});
        transaction.commit();
        return true;
    } catch (const DbError &e) {
        reportDbError(connection.backend(), label, e);
        return false;
    }
}

CatalogDeletion deleteCourseType(clsConexion &connection, const QString &companyCode, const QString &key,
                                 const QString &name)
{
    DbSession *session = connection.Conexion();
    if (!session)
        return CatalogDeletion::Failed;
    const qlonglong company = companyNumber(companyCode);
    try {
        Transaction transaction(*session);
        try {
            // The check signals a course that uses the type by failing.
            session->run(Call(QStringLiteral("capaValidaRelacionTipoCurso"))
                             .arg(company)
                             .arg(key.trimmed().rightJustified(8, QLatin1Char(' '))));
        } catch (const DbError &) {
            return CatalogDeletion::InUse;
        }
        session->run(Call(QStringLiteral("capaEliminaTipoCurso")).arg(company).arg(key.trimmed()).arg(name.trimmed()));
        transaction.commit();
        return CatalogDeletion::Deleted;
    } catch (const DbError &e) {
        reportDbError(connection.backend(), QStringLiteral("Borrar el tipo de curso %1").arg(key.trimmed()), e);
        return CatalogDeletion::Failed;
    }
}

} // namespace capa
