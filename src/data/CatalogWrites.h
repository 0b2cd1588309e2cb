#pragma once

#include "data/Call.h"
#include "data/SessionRoute.h"
#include "data/WriteOutcome.h"

#include <QList>
#include <QString>

#include <functional>

namespace capa {

class DbError;
class DbSession;
class TAdoDataSource;
class clsConexion;
struct Backend;

// What the catalog writes have in common: how a failure is reported and how a record is saved for
// every company at once.

using CatalogSaveForAll = SaveForAll;

// What a guarded deletion did.
enum class CatalogDeletion {
    Deleted,
    InUse,  // something still refers to the record; nothing was deleted
    Failed, // reported
};

// Inserts a record in every company for which `holds` answers false, in one transaction: each of those
// companies gets it, or on a failure (reported) none does. Both functions run on the transaction's
// session for one company number; `insert` throws DbError to undo everything.
CatalogSaveForAll saveForCompaniesWithout(DbSession &session, const Backend &backend,
                                          const std::function<bool(DbSession &, qlonglong company)> &holds,
                                          const std::function<void(DbSession &, qlonglong company)> &insert);
CatalogSaveForAll saveForCompaniesWithout(clsConexion &connection,
                                          const std::function<bool(DbSession &, qlonglong company)> &holds,
                                          const std::function<void(DbSession &, qlonglong company)> &insert);
// The same where the check is one count `existsSql` over (value, company number) and the save one
// command for a company code.
CatalogSaveForAll saveForCompaniesWithout(TAdoDataSource &dataSource, const QString &existsSql, const QString &value,
                                          const std::function<Command(const QString &code)> &save);

} // namespace capa
