#include "data/ReportFooterRows.h"

#include "data/CompanyCode.h"
#include "data/DbSession.h"
#include "data/ErrorReporter.h"
#include "data/TSQLQuery.h"
#include "data/clsConexion.h"

namespace capa {

namespace {

// Updates the company's row of the report, or inserts it when there is none.
void storeFooter(DbSession &session, qlonglong company, const ReportFooterRow &row)
{
    const QVariant exists = session.scalar(
        QStringLiteral("SELECT count(*) FROM capa_piedepagina WHERE empresa = ? AND nombre = ?"), {company, row.name});
    if (exists.toInt() > 0) {
        session.exec(QStringLiteral("UPDATE capa_piedepagina SET texto = ?, lado = ?, textosup = ?, ladosup = ? "
                                    "WHERE empresa = ? AND nombre = ?"),
                     {row.bottomText, row.bottomSide, row.topText, row.topSide, company, row.name});
        return;
    }
    session.exec(
        QStringLiteral("INSERT INTO capa_piedepagina (empresa, nombre, reporte, ubicacion, lado, texto, "
                       "ladosup, textosup) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
        {company, row.name, row.reportFile, row.location, row.bottomSide, row.bottomText, row.topSide, row.topText});
}

void reportFailure(clsConexion &connection, const DbError &e)
{
    if (ErrorReporter *errors = connection.backend().errors)
        errors->report({QStringLiteral("Error"), QStringLiteral("capa_piedepagina"), e.description(), e.nativeCode()});
}

// Runs `work` in one transaction on the connection; false when it could not connect or failed.
template <typename Work>
bool inTransaction(clsConexion &connection, Work work)
{
    DbSession *session = connection.Conexion();
    if (!session)
        return false; // the connection reported why
    try {
        Transaction transaction(*session);
        work(*session);
        transaction.commit();
        return true;
    } catch (const DbError &e) {
        reportFailure(connection, e);
        return false;
    }
}

} // namespace

QList<ReportFooterRow> companyReportFooters(clsConexion &connection, const QString &companyCode)
{
    QList<ReportFooterRow> rows;
    Recordset rs;
    if (!rs.Open(SqlStatement(QStringLiteral("SELECT COALESCE(nombre, ''), COALESCE(reporte, ''), "
                                             "COALESCE(ubicacion, ''), COALESCE(texto, ''), COALESCE(lado, 'I'), "
                                             "COALESCE(textosup, ''), COALESCE(ladosup, 'I') "
                                             "FROM capa_piedepagina WHERE empresa = ? ORDER BY lower(nombre), nombre"),
                              {companyNumber(companyCode)}),
                 connection))
        return rows;
    for (; !rs.Eof(); rs.MoveNext())
        rows.append({rs.FieldGet(0).toString(), rs.FieldGet(1).toString(), rs.FieldGet(2).toString(),
                     rs.FieldGet(3).toString(), rs.FieldGet(4).toString(), rs.FieldGet(5).toString(),
                     rs.FieldGet(6).toString()});
    return rows;
}

bool saveReportFooter(clsConexion &connection, const QString &companyCode, const ReportFooterRow &row)
{
    return inTransaction(connection,
                         [&](DbSession &session) { storeFooter(session, companyNumber(companyCode), row); });
}

std::optional<QStringList> saveReportFooterForAllCompanies(clsConexion &connection, const ReportFooterRow &row)
{
    QStringList saved;
    const bool ok = inTransaction(connection, [&](DbSession &session) {
        const ResultSet companies = session.query(QStringLiteral("SELECT empresa FROM empresas ORDER BY empresa"));
        for (const Row &company : companies.rows) {
            storeFooter(session, company.value(0).toLongLong(), row);
            saved.append(companyCode(company.value(0).toLongLong()));
        }
    });
    if (!ok)
        return std::nullopt;
    return saved;
}

} // namespace capa
