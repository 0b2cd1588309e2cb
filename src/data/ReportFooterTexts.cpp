#include "data/ReportFooterTexts.h"

#include "data/CompanyCode.h"
#include "data/TSQLQuery.h"

namespace capa {

ReportFooterTexts readReportFooterTexts(clsConexion &connection, const QString &companyCode, const QString &reportName)
{
    ReportFooterTexts texts;
    const QString name = reportName.trimmed();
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
    texts.top = rs.FieldGet(0).toString();
    texts.topRight = rs.FieldGet(1).toString().trimmed().compare(QLatin1String("D"), Qt::CaseInsensitive) == 0;
    texts.bottom = rs.FieldGet(2).toString();
    texts.bottomRight = rs.FieldGet(3).toString().trimmed().compare(QLatin1String("D"), Qt::CaseInsensitive) == 0;
    return texts;
}

} // namespace capa
