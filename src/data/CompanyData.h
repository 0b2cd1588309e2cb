#pragma once

#include "data/Call.h"

#include <QList>
#include <QString>

#include <optional>

namespace capa {

class clsConexion;
class DbSession;
class TAdoDataSource;

// What the company's documents print about it.
struct CompanyIdentity {
    QString name;
    QString taxId;                // RFC
    QString employerRegistration; // registro patronal
};

// `exec getCompanyInformation` on the data source: the first row's name, tax id and employer
// registration; nothing when the procedure yields no row or fails (a failure is reported).
std::optional<CompanyIdentity> companyInformation(TAdoDataSource &dataSource, const QString &companyCode);

// The company's short reference name when it has one (not empty), else its legal name; empty text
// when the company does not exist or cannot be read.
QString companyDisplayName(clsConexion &connection, const QString &companyCode);

// Whether the company has evaluation questions; nothing when that cannot be read (reported).
std::optional<bool> companyHasEvaluationQuestions(clsConexion &connection, const QString &companyCode);

// The clean-up run each time a company is entered, in order: the company's first certification and
// STPS 2016 catalogues, then the obsolete course standards replaced by the current one.
QList<Command> companyEntryMaintenance(const QString &companyCode);

// The company the program starts in without a choice: the base company of the group when it exists,
// else the lowest-numbered company; nothing when there are no companies. Throws DbError.
std::optional<qlonglong> defaultCompany(DbSession &session);
bool companyExists(DbSession &session, qlonglong company); // throws DbError

} // namespace capa
