/*
 * Hands a screen's query to the report generator held by the screen context, adding the company
 * variables. A stop message is shown instead when there are no rows or no generator. The catalogue
 * listing goes through the company-data wrapper to the shared printReport.
 */
#include "framework/ReportOutput.h"

#include "data/MDLOPERACION.h"
#include "data/TSQLQuery.h"
#include "framework/MessageService.h"
#include "framework/ScreenContext.h"

namespace capa {

namespace {

QString quoted(const QString &value)
{
    // For example, ABC becomes 'ABC', and an empty value becomes ''.
    return QLatin1Char('\'') + value + QLatin1Char('\'');
}

} // namespace

QList<ReportVariable> companyReportVariables(const ScreenContext &context)
{
    const QString category = QStringLiteral("ORVE");
    // Each value is read from the application data at the moment of printing; a missing key gives
    // ''.
    return {{category, QStringLiteral("NombreE"), quoted(context.appText(QStringLiteral("NombreEmpresa")))},
            {category, QStringLiteral("RegPatE"), quoted(context.appText(QStringLiteral("RegistroPatronalEmpresa")))},
            {category, QStringLiteral("RFCE"), quoted(context.appText(QStringLiteral("RFCEmpresa")))}};
}

bool printReport(const ScreenContext &context, const QString &reportFile, std::unique_ptr<TSQLQuery> query,
                 const QList<ReportVariable> &variables, const QString &emptyMessage)
{
    // A null query and a query with no rows get the same message. The query is released when the
    // pointer leaves scope.
    if (!query || query->RecCount() <= 0) {
        context.messages.stop(emptyMessage.isEmpty()
                                  ? QStringLiteral("El Reporte no puede ser generado, no se encontro información.")
                                  : emptyMessage,
                              QStringLiteral("¡Atención!"));
        return false;
    }
    bool shown = false;
    // With no generator set, the message names the report file and the result stays false.
    if (context.report)
        shown = context.report(reportFile, *query, variables);
    else
        context.messages.stop(QStringLiteral("No hay un generador de reportes disponible para %1.").arg(reportFile));
    // The query is closed whether or not the report was shown.
    query->Close();
    return shown;
}

bool printWithCompanyData(const ScreenContext &context, const QString &reportFile, std::unique_ptr<TSQLQuery> query,
                          const QString &emptyMessage)
{
    return printReport(context, reportFile, std::move(query), companyReportVariables(context), emptyMessage);
}

bool printCatalogListing(const ScreenContext &context, const QString &procedure)
{
    // Without an operations service nothing is shown and the answer is false.
    if (!context.oOperacion)
        return false;
    // For example, procedure "Cursos" prints under "Cursos.fr3".
    return printWithCompanyData(context, procedure + QStringLiteral(".fr3"),
                                context.oOperacion->consultaCatalogo(procedure));
}

} // namespace capa
