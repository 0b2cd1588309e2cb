#include "data/GeneralReport.h"

namespace capa {

std::optional<TSQLQuery> obtenReporteGeneral(TAdoDataSource &dataSource, const QString &companyCode, const QDate &from,
                                             const QDate &to)
{
    // The procedure takes the company and both dates as texts, the dates as 'YYYYMMDD'.
    const QString format = QStringLiteral("yyyyMMdd");
    TSQLQuery query(&dataSource, Call(QStringLiteral("capaCursosTablaGeneral"))
                                     .arg(companyCode)
                                     .arg(from.toString(format))
                                     .arg(to.toString(format)));
    if (query.failed() || query.RecCount() == 0)
        return std::nullopt;
    return query;
}

} // namespace capa
