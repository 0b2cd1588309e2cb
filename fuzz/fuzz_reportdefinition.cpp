// The report-definition loader (the XML of FReports/*.fr3).
#include "FuzzCommon.h"
#include "reports/ReportDefinition.h"

using namespace capa;

// Each input is read as UTF-8 definition text, with malformed bytes becoming replacement
// characters. A refusal must always come with a message, and an accepted definition must find by
// name every parameter and sub-report it lists.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QString error;
    const auto definition = parseReportDefinition(fuzz::textOf(data, size), &error);
    if (!definition) {
        fuzz::require(!error.isEmpty(), "a refused definition says nothing");
        return 0;
    }
    (void)definition->pageSizeMm();
    (void)definition->bodySizeMm();
    (void)definition->readsDatabase();
    // Only a non-null result is checked, so this holds even when two entries share a name.
    for (const ReportParameter &parameter : definition->parameters)
        fuzz::require(definition->parameter(parameter.name) != nullptr, "a declared parameter is not found");
    for (const ReportDefinition &sub : definition->subreports)
        fuzz::require(definition->subreport(sub.name) != nullptr, "a declared sub-report is not found");
    return 0;
}
