#pragma once

#include "data/TSQLQuery.h"

#include <QDate>
#include <QString>

#include <optional>

namespace capa {

class TAdoDataSource;

// The general training report of the company for the courses starting from `from` to `to`
// (capaCursosTablaGeneral): the open query, or nothing when there are no rows or the call failed
// (a failure is reported by the data source).
std::optional<TSQLQuery> obtenReporteGeneral(TAdoDataSource &dataSource, const QString &companyCode, const QDate &from,
                                             const QDate &to);

} // namespace capa
