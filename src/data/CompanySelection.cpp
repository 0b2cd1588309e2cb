/*
 * Builds the company lists a user may pick from and reads or sets the group's base company. A
 * profile's empresas text goes through filterFrom into either every company or a list of numbers,
 * and companiesStatement turns that into a bound IN query. choiceFrom names each company by its
 * trimmed reference, or by its legal name when the reference is blank. companiesOfUserProfile
 * tells apart a failed read, no profile, an empty allowance and no matching company, so callers
 * can word each case.
 */
#include "data/CompanySelection.h"

#include "data/DbSession.h"
#include "data/Permissions.h"
#include "data/SessionRoute.h"
#include "data/TSQLQuery.h"
#include "data/clsConexion.h"

namespace capa {

namespace {

const QString companyColumns = QStringLiteral("SELECT empresa, nombre_empresa, referencia FROM empresas");

CompanyChoice choiceFrom(const RowView &company)
{
    const QString reference = company.trimmed(QStringLiteral("referencia"));
    return {company.integer(QStringLiteral("empresa")),
            reference.isEmpty() ? company.trimmed(QStringLiteral("nombre_empresa")) : reference};
}

QList<CompanyChoice> choicesFrom(const Recordset &rs)
{
    QList<CompanyChoice> list;
    for (const RowView company : rs.result().records())
        list.append(choiceFrom(company));
    return list;
}

// What a profile's `empresas` text allows. The text is data typed by an administrator: it is read
// as numbers here and only ever reaches SQL as bound values.
struct CompanyFilter {
    // Set when the list's text is empty between its enclosing characters; `numbers` is then
    // unused.
    bool everyCompany = false;
    QList<qlonglong> numbers;
};

CompanyFilter filterFrom(const QVariant &stored)
{
    if (!stored.isValid() || stored.isNull())
        return {}; // no list at all: nothing, rather than everything
    const QString text = stored.toString().trimmed();
    // Drops the first and last characters as the list's enclosing pair: "(1, 7,x,7)" gives "1,
    // 7,x,7", and a text of two characters or fewer gives empty.
    const QString inner = text.size() > 2 ? text.mid(1, text.size() - 2).trimmed() : QString();
    if (inner.isEmpty())
        return {true, {}};
    CompanyFilter filter;
    for (const QString &item : inner.split(QLatin1Char(','))) {
        bool ok = false;
        const qlonglong number = item.trimmed().toLongLong(&ok);
        // Items that are not numbers are skipped and repeats are kept once, so the example above
        // yields 1 and 7.
        if (ok && !filter.numbers.contains(number))
            filter.numbers.append(number);
    }
    return filter;
}

SqlStatement companiesStatement(const CompanyFilter &filter)
{
    if (filter.everyCompany)
        return SqlStatement(companyColumns + QStringLiteral(" ORDER BY empresa"));
    QStringList marks;
    QVariantList values;
    // One placeholder per number: 1 and 7 give "WHERE empresa IN (?,?)" with both values bound. An
    // empty allowance returns before this is called, so the list is never empty here.
    for (qlonglong number : filter.numbers) {
        marks.append(QStringLiteral("?"));
        values.append(number);
    }
    return SqlStatement(companyColumns + QStringLiteral(" WHERE empresa IN (") + marks.join(QLatin1Char(',')) +
                            QStringLiteral(") ORDER BY empresa"),
                        values);
}

} // namespace

ProfileCompanies companiesOfUserProfile(clsConexion &connection, const QString &user)
{
    Recordset profiles;
    // The user name is trimmed and matched case-insensitively; the system code is compared against
    // the upper-cased column.
    if (!profiles.Open(SqlStatement(QStringLiteral("SELECT p.empresas FROM usuarios u, perfiles p, perfil_usuarios pu "
                                                   "WHERE pu.usuario = u.usuario AND pu.idperfil = p.idperfil "
                                                   "AND upper(u.usuario) = upper(?) AND upper(p.sistema) = ? "
                                                   "ORDER BY p.idperfil"),
                                    {user.trimmed(), QString::fromLatin1(capaSystemCode)}),
                       connection))
        return {ProfileCompanies::Failed, {}};
    if (profiles.Eof())
        return {ProfileCompanies::NoProfile, {}};
    // When the user has several profiles for this system, only the first by idperfil is read.
    const CompanyFilter filter = filterFrom(profiles.FieldGet(QStringLiteral("empresas")));
    if (!filter.everyCompany && filter.numbers.isEmpty())
        return {ProfileCompanies::NoneAllowed, {}};

    Recordset companies;
    if (!companies.Open(companiesStatement(filter), connection))
        return {ProfileCompanies::Failed, {}};
    if (companies.Eof())
        return {ProfileCompanies::NoneExist, {}};
    return {ProfileCompanies::Listed, choicesFrom(companies)};
}

std::optional<QList<CompanyChoice>> allCompanies(clsConexion &connection)
{
    Recordset companies;
    if (!companies.Open(SqlStatement(companyColumns + QStringLiteral(" ORDER BY empresa")), connection))
        return std::nullopt;
    return choicesFrom(companies);
}

std::optional<CompanyChoice> baseCompany(clsConexion &connection)
{
    Recordset base;
    if (!base.Open(SqlStatement(QStringLiteral("SELECT e.empresa, e.nombre_empresa, e.referencia "
                                               "FROM capa_empresaBase b, empresas e WHERE e.empresa = b.empresa "
                                               "ORDER BY e.empresa")),
                   connection) ||
        base.Eof())
        return std::nullopt;
    // With several base rows, the lowest company number wins.
    return choiceFrom(base.result().first());
}

// The table is meant to hold one row; a database where it was never filled gets it now, since an
// update of nothing would silently lose the choice.
bool setBaseCompany(clsConexion &connection, qlonglong company)
{
    return onSession(connection, QStringLiteral("Empresa base %1").arg(company), false, [&](DbSession &s) {
        Transaction transaction(s);
        // Throwing DbError abandons the transaction, and setBaseCompany then returns the default
        // false.
        if (!s.scalar(QStringLiteral("SELECT empresa FROM empresas WHERE empresa = ?"), {company}).isValid())
            throw DbError(QStringLiteral("La empresa %1 no existe.").arg(company));
        // The UPDATE has no condition, so every row of capa_empresaBase gets the new company.
        if (s.scalar(QStringLiteral("SELECT count(*) FROM capa_empresaBase")).toLongLong() == 0)
            s.exec(QStringLiteral("INSERT INTO capa_empresaBase (empresa) VALUES (?)"), {company});
        else
            s.exec(QStringLiteral("UPDATE capa_empresaBase SET empresa = ?"), {company});
        transaction.commit();
        return true;
    });
}

} // namespace capa
