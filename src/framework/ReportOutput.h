#pragma once

#include "data/ReportVariable.h"

#include <QList>
#include <QString>

#include <memory>

namespace capa {

class MessageService;
class TSQLQuery;
struct ScreenContext;

// The company set A ("ORVE": NombreE, RegPatE, RFCE) from the application data, each value wrapped in
// single quotes as the definitions expect.
QList<ReportVariable> companyReportVariables(const ScreenContext &context);

// The one place where a screen hands an open query to report generation, under the definition
// `reportFile` (a name in FReports). A query with no rows (null) shows the empty-report message,
// titled "¡Atención!", instead (`emptyMessage` when a screen words it its own way). The query is closed
// afterwards. True when the report was shown.
bool printReport(const ScreenContext &context, const QString &reportFile, std::unique_ptr<TSQLQuery> query,
                 const QList<ReportVariable> &variables, const QString &emptyMessage = {});

// `printReport` with the company set A, as the catalogue screens print.
bool printWithCompanyData(const ScreenContext &context, const QString &reportFile, std::unique_ptr<TSQLQuery> query,
                          const QString &emptyMessage = {});
// A catalogue listing: the rows of `procedure` (the operations service's consultaCatalogo) printed under
// procedure + ".fr3" with the company set A.
bool printCatalogListing(const ScreenContext &context, const QString &procedure);

} // namespace capa
