#include "data/CatalogWrites.h"

#include "data/CompanyCode.h"
#include "data/DbSession.h"
#include "data/ErrorReporter.h"
#include "data/TAdoDataSource.h"
#include "data/clsConexion.h"

namespace capa {

CatalogSaveForAll saveForCompaniesWithout(DbSession &session, const Backend &backend,
                                          const std::function<bool(DbSession &, qlonglong company)> &holds,
                                          const std::function<void(DbSession &, qlonglong company)> &insert)
{
    CatalogSaveForAll outcome;
    try {
        Transaction transaction(session);
        const ResultSet companies =
            session.query(QStringLiteral("SELECT empresa, nombre_empresa FROM empresas ORDER BY empresa"));
        for (const Row &row : companies.rows) {
            const qlonglong number = row.value(0).toLongLong();
            const CompanyName company{companyCode(number), row.value(1).toString().trimmed()};
            if (holds(session, number)) {
                outcome.skipped.append(company);
                continue;
            }
            insert(session, number);
            outcome.saved.append(company);
        }
        transaction.commit();
        outcome.ok = true;
    } catch (const DbError &e) {
        reportDbError(backend, QStringLiteral("Guardar para todas las empresas"), e);
        outcome.saved.clear();
        outcome.skipped.clear();
    }
    return outcome;
}

CatalogSaveForAll saveForCompaniesWithout(clsConexion &connection,
                                          const std::function<bool(DbSession &, qlonglong company)> &holds,
                                          const std::function<void(DbSession &, qlonglong company)> &insert)
{
    DbSession *session = connection.Conexion();
    if (!session)
        return {};
    return saveForCompaniesWithout(*session, connection.backend(), holds, insert);
}

CatalogSaveForAll saveForCompaniesWithout(TAdoDataSource &dataSource, const QString &existsSql, const QString &value,
                                          const std::function<Command(const QString &code)> &save)
{
    if (!dataSource.isConnected() && !dataSource.Connect())
        return {};
    return saveForCompaniesWithout(
        *dataSource.session(), dataSource.backend(),
        [&](DbSession &s, qlonglong company) {
            return s.scalar(existsSql, {value, company}, 0).toLongLong() > 0;
        },
        [&](DbSession &s, qlonglong company) { s.run(save(companyCode(company))); });
}

} // namespace capa
