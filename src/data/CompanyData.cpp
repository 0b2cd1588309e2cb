/*
 * Reads and prepares company-level data: the identity printed on documents, the display name,
 * whether the company has evaluation questions, the default company at start-up and whether a
 * number exists. The connection functions read through TSQLQuery or Recordset, while
 * defaultCompany and companyExists take a DbSession that is already open. companyEntryMaintenance
 * only builds the commands and leaves running them to the caller.
 */
#include "data/CompanyData.h"

#include "data/CompanyCode.h"
#include "data/DbSession.h"
#include "data/TSQLQuery.h"

namespace capa {

std::optional<CompanyIdentity> companyInformation(TAdoDataSource &dataSource, const QString &companyCode)
{
    TSQLQuery query(&dataSource, Call(QStringLiteral("getCompanyInformation")).arg(companyNumber(companyCode)));
    // No row means no identity; otherwise the fields of the first row are read.
    if (query.RecCount() == 0)
        return std::nullopt;
    return CompanyIdentity{query.FieldGet(QStringLiteral("nombre_empresa")).toString(),
                           query.FieldGet(QStringLiteral("rfc")).toString(),
                           query.FieldGet(QStringLiteral("registro_patronal")).toString()};
}

QString companyDisplayName(clsConexion &connection, const QString &companyCode)
{
    // A blank reference counts as none: the caption would otherwise end in nothing.
    Recordset rs;
    // nullif turns a blank reference into NULL, so coalesce falls back to nombre_empresa; a failed
    // open or no row gives empty text.
    if (!rs.Open(SqlStatement(QStringLiteral("SELECT coalesce(nullif(trim(referencia), ''), nombre_empresa) "
                                             "FROM empresas WHERE empresa = ?"),
                              {companyNumber(companyCode)}),
                 connection) ||
        rs.Eof())
        return {};
    return rs.FieldGet(0).toString().trimmed();
}

std::optional<bool> companyHasEvaluationQuestions(clsConexion &connection, const QString &companyCode)
{
    Recordset rs;
    if (!rs.Open(SqlStatement(QStringLiteral("SELECT idPregunta FROM capa_evalpregunta WHERE empresa = ?"),
                              {companyNumber(companyCode)}),
                 connection))
        return std::nullopt;
    // Any row at all means true; the ids read are not used.
    return !rs.Eof();
}

QList<Command> companyEntryMaintenance(const QString &companyCode)
{
    const qlonglong company = companyNumber(companyCode);
    // The three UPDATEs have no company condition, so they touch every company's scheduled
    // courses, not only this one's.
    return {
        Call(QStringLiteral("insertaPrimerCertificacionSR")).arg(company),
        Call(QStringLiteral("capaSTPSActualizaCatalogosSTPS2016")).arg(company),
        SqlStatement(
            QStringLiteral("UPDATE capa_programacion SET norma = 'CFRM0250.01' WHERE substr(norma, 1, 3) = 'NOM'")),
        SqlStatement(QStringLiteral("UPDATE capa_programacion SET norma = 'CFRM0250.01' WHERE norma IS NULL")),
        SqlStatement(QStringLiteral("UPDATE capa_programacion SET norma = 'CFRM0250.01' WHERE norma = 'NIL'")),
    };
}

std::optional<qlonglong> defaultCompany(DbSession &session)
{
    // The join ignores a base row whose company no longer exists, and that case falls through to
    // the lowest company number below.
    const QVariant base = session.scalar(QStringLiteral("SELECT b.empresa FROM capa_empresaBase b, empresas e "
                                                        "WHERE e.empresa = b.empresa ORDER BY b.empresa"));
    if (base.isValid())
        return base.toLongLong();
    const QVariant first = session.scalar(QStringLiteral("SELECT min(empresa) FROM empresas"));
    if (first.isValid())
        return first.toLongLong();
    return std::nullopt;
}

bool companyExists(DbSession &session, qlonglong company)
{
    return session.scalar(QStringLiteral("SELECT count(*) FROM empresas WHERE empresa = ?"), {company}).toInt() > 0;
}

} // namespace capa
