/*
 * Saves one catalogue record into every company that lacks it, inside a single transaction run
 * through onSession, for either a clsConexion or a TAdoDataSource. The public overloads differ
 * only in the label used for reporting and in how the check and the insert are given; all of them
 * end in saveInEveryCompany.
 */
#include "data/CatalogWrites.h"

#include "data/CompanyCode.h"
#include "data/DbSession.h"
#include "data/ResultSet.h"
#include "data/TAdoDataSource.h"
#include "data/clsConexion.h"

namespace capa {

namespace {

const QString saveForAllLabel = QStringLiteral("Guardar para todas las empresas");

// Walks the companies by number, asks `holds` for each and calls `insert` only where it answers
// false. An exception from either skips the commit and the return, so the caller gets the
// SaveForAll{} passed to onSession.
SaveForAll saveInEveryCompany(DbSession &session, const HoldsRecord &holds, const InsertRecord &insert)
{
    SaveForAll outcome;
    Transaction transaction(session);
    const ResultSet companies =
        session.query(QStringLiteral("SELECT empresa, nombre_empresa FROM empresas ORDER BY empresa"));
    for (const RowView company : companies.records()) {
        const qlonglong number = company.integer(QStringLiteral("empresa"));
        // Company 7 is named by the code "       7" in the saved and skipped lists.
        const CompanyName name{companyCode(number), company.trimmed(QStringLiteral("nombre_empresa"))};
        if (holds(session, number)) {
            outcome.skipped.append(name);
            continue;
        }
        insert(session, number);
        outcome.saved.append(name);
    }
    transaction.commit();
    // Set only once the commit has gone through.
    outcome.ok = true;
    return outcome;
}

template <typename Source>
SaveForAll saveOnSource(Source &source, const QString &label, const HoldsRecord &holds, const InsertRecord &insert)
{
    return onSession(source, label, SaveForAll{},
                     [&](DbSession &session) { return saveInEveryCompany(session, holds, insert); });
}

} // namespace

SaveForAll saveForCompaniesWithout(clsConexion &connection, const QString &label, const HoldsRecord &holds,
                                   const InsertRecord &insert)
{
    return saveOnSource(connection, label, holds, insert);
}

SaveForAll saveForCompaniesWithout(TAdoDataSource &dataSource, const QString &label, const HoldsRecord &holds,
                                   const InsertRecord &insert)
{
    return saveOnSource(dataSource, label, holds, insert);
}

SaveForAll saveForCompaniesWithout(clsConexion &connection, const HoldsRecord &holds, const InsertRecord &insert)
{
    return saveOnSource(connection, saveForAllLabel, holds, insert);
}

SaveForAll saveForCompaniesWithout(TAdoDataSource &dataSource, const QString &existsSql, const QString &value,
                                   const std::function<Command(const QString &code)> &save)
{
    return saveOnSource(
        dataSource, saveForAllLabel,
        [&](DbSession &s, qlonglong company) {
            // Binds value, then the company number, to the two placeholders of existsSql; any
            // count above zero means the company holds the record.
            return s.scalar(existsSql, {value, company}, 0).toLongLong() > 0;
        },
        [&](DbSession &s, qlonglong company) { s.run(save(companyCode(company))); });
}

} // namespace capa
