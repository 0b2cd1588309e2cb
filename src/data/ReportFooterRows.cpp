/*
 * Reads and writes a company's rows of capa_piedepagina for the footers screen.
 * companyReportFooters lists the rows through a Recordset. Both save functions go through
 * inTransaction, which hands storeFooter a session inside one transaction and commits only after
 * the work returns. For each company, storeFooter decides between updating the existing row and
 * inserting a new one.
 */
#include "data/ReportFooterRows.h"

#include "data/CompanyCode.h"
#include "data/DbSession.h"
#include "data/SessionRoute.h"
#include "data/TSQLQuery.h"
#include "data/clsConexion.h"

namespace capa {

namespace {

// Updates the company's row of the report, or inserts it when there is none.
void storeFooter(DbSession &session, qlonglong company, const ReportFooterRow &row)
{
    // Existence is decided by counting rows with this company and report name before anything is
    // written.
    const QVariant exists = session.scalar(
        QStringLiteral("SELECT count(*) FROM capa_piedepagina WHERE empresa = ? AND nombre = ?"), {company, row.name});
    if (exists.toInt() > 0) {
        // An existing row keeps its file and location; only the texts and sides change.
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

// Runs `work` in one transaction on the connection; false when it could not connect or failed (reported).
template <typename Work>
bool inTransaction(clsConexion &connection, Work work)
{
    return onSession(connection, QStringLiteral("capa_piedepagina"), false, [&](DbSession &s) {
        // The commit is reached only when the work returns without throwing.
        Transaction transaction(s);
        work(s);
        transaction.commit();
        return true;
    });
}

} // namespace

QList<ReportFooterRow> companyReportFooters(clsConexion &connection, const QString &companyCode)
{
    QList<ReportFooterRow> rows;
    Recordset rs;
    // COALESCE makes a NULL side read as "I"; ordering by lower(nombre) and then nombre keeps
    // names that differ only in case in a fixed order.
    if (!rs.Open(SqlStatement(QStringLiteral("SELECT nombre, reporte, ubicacion, texto, COALESCE(lado, 'I') AS lado, "
                                             "textosup, COALESCE(ladosup, 'I') AS ladosup "
                                             "FROM capa_piedepagina WHERE empresa = ? ORDER BY lower(nombre), nombre"),
                              {companyNumber(companyCode)}),
                 connection))
        return rows;
    // Only reached when the open succeeded; a failed open has already returned the empty list.
    for (const RowView r : rs.result().records())
        rows.append({r.text(QStringLiteral("nombre")), r.text(QStringLiteral("reporte")),
                     r.text(QStringLiteral("ubicacion")), r.text(QStringLiteral("texto")),
                     r.text(QStringLiteral("lado")), r.text(QStringLiteral("textosup")),
                     r.text(QStringLiteral("ladosup"))});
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
        // The company list is read inside the same transaction as the writes that follow.
        const ResultSet companies = session.query(QStringLiteral("SELECT empresa FROM empresas ORDER BY empresa"));
        for (const RowView company : companies.records()) {
            const qlonglong number = company.integer(QStringLiteral("empresa"));
            storeFooter(session, number, row);
            // Codes are appended in company-number order; on failure this partial list is
            // discarded below.
            saved.append(companyCode(number));
        }
    });
    if (!ok)
        return std::nullopt;
    return saved;
}

} // namespace capa
