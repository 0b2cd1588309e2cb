#pragma once

#include "data/Call.h"
#include "data/SessionRoute.h"
#include "data/WriteOutcome.h"

#include <QString>

#include <functional>

namespace capa {

class DbSession;
class TAdoDataSource;
class clsConexion;

// How a record is saved for every company at once: the one save-for-all of the catalogs.

// Whether company `company` (its number) already holds the record, and the insertion of the record
// there; both run on the one transaction's session, and `insert` throws DbError to undo everything.
using HoldsRecord = std::function<bool(DbSession &, qlonglong company)>;
using InsertRecord = std::function<void(DbSession &, qlonglong company)>;

// Inserts the record in every company for which `holds` answers false, in one transaction: each of those
// companies gets it, or on a failure (reported under `label`) none does. `label` is read when a failure is
// reported, so `insert` may name the statement it runs there.
SaveForAll saveForCompaniesWithout(clsConexion &connection, const QString &label, const HoldsRecord &holds,
                                   const InsertRecord &insert);
SaveForAll saveForCompaniesWithout(TAdoDataSource &dataSource, const QString &label, const HoldsRecord &holds,
                                   const InsertRecord &insert);
// The same reported as "Guardar para todas las empresas".
SaveForAll saveForCompaniesWithout(clsConexion &connection, const HoldsRecord &holds, const InsertRecord &insert);
// The same where the check is one count `existsSql` over (value, company number) and the save one
// command for a company code.
SaveForAll saveForCompaniesWithout(TAdoDataSource &dataSource, const QString &existsSql, const QString &value,
                                   const std::function<Command(const QString &code)> &save);

} // namespace capa
