#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace capa {

class clsConexion;

// A company as the selection lists show it: its number and its reference name when that is not blank,
// else its legal name.
struct CompanyChoice {
    qlonglong number = 0;
    QString name;
    bool operator==(const CompanyChoice &) const = default;
};

// The companies a user's profile lets them enter, and why the list is what it is: the selection
// screen shows a different message for each status.
struct ProfileCompanies {
    enum Status {
        Listed,      // `companies` holds at least one company
        NoProfile,   // the user has no profile of this program's system
        NoneAllowed, // the profile's list is NULL or names no company number: nothing may be entered
        NoneExist,   // the profile names companies, but none of them exists (or there are no companies)
        Failed,      // the connection or a query failed (reported)
    };
    Status status = Failed;
    QList<CompanyChoice> companies; // ordered by number; empty unless Listed
};

// The first profile (lowest id) of `user` in this program's system, 'CA'. Its `empresas` text, trimmed
// and without its enclosing first and last characters, is a comma-separated list of company numbers;
// an empty list means every company. Entries that are not whole numbers are ignored: they grant nothing.
ProfileCompanies companiesOfUserProfile(clsConexion &connection, const QString &user);

// Every company, ordered by number, for the base-company dialog; nothing when the query failed (reported).
std::optional<QList<CompanyChoice>> allCompanies(clsConexion &connection);

// The group's base company; nothing when none is set, the one set no longer exists, or the query
// failed (reported).
std::optional<CompanyChoice> baseCompany(clsConexion &connection);

// Makes `company` the group's base company: updates the single row, or creates it when the table has
// none. False (reported) when the company does not exist or the change failed; nothing is changed then.
bool setBaseCompany(clsConexion &connection, qlonglong company);

} // namespace capa
