/*
 * Reads the top and bottom texts of one report for a company, matching the report by its name or
 * by its file and taking only the first row the ordering returns.
 */
#include "data/ReportFooterTexts.h"

#include "data/CompanyCode.h"
#include "data/TSQLQuery.h"

namespace capa {

ReportFooterTexts readReportFooterTexts(clsConexion &connection, const QString &companyCode, const QString &reportName)
{
    ReportFooterTexts texts;
    const QString name = reportName.trimmed();
    // A blank name reads as no texts without touching the database.
    if (name.isEmpty())
        return texts;
    // A row found by its name wins over one found by its file (two rows may share a file).
    Recordset rs;
    if (!rs.Open(SqlStatement(QStringLiteral("SELECT textosup, ladosup, texto, lado FROM capa_piedepagina "
                                             "WHERE empresa = ? AND (nombre = ? OR reporte = ?) "
                                             "ORDER BY CASE WHEN nombre = ? THEN 0 ELSE 1 END, nombre"),
                              {companyNumber(companyCode), name, name, name}),
                 connection) ||
        rs.Eof())
        return texts;
    const auto isRight = [&rs](const QString &side) {
        // Only "D", in any case and with blanks trimmed, means right; NULL or any other value
        // means left.
        return rs.FieldGet(side).toString().trimmed().compare(QLatin1String("D"), Qt::CaseInsensitive) == 0;
    };
    // Only the first row is read, and a NULL text reads as empty.
    texts.top = rs.FieldGet(QStringLiteral("textosup")).toString();
    texts.topRight = isRight(QStringLiteral("ladosup"));
    texts.bottom = rs.FieldGet(QStringLiteral("texto")).toString();
    texts.bottomRight = isRight(QStringLiteral("lado"));
    return texts;
}

} // namespace capa
