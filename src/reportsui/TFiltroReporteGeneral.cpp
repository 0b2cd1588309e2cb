/*
 * Exports the company's courses that start in the chosen period to a workbook. generalReport
 * declares the period, whose two ends go as dates to the procedure's fInicio and fFinal parameters
 * next to the company. Genera opens that call and writes the rows to m_target through
 * exportListWorkbook, with the period text as the subtitle.
 */
#include "reportsui/TFiltroReporteGeneral.h"

#include "data/TSQLQuery.h"
#include "framework/MessageService.h"

namespace capa {

namespace {

// The courses that start in the period, read by capaCursosTablaGeneral (company, from, to as 'YYYYMMDD').
FilterScreenDescription generalReport()
{
    FilterDescription period;
    period.kind = FilterKind::Period;
    period.name = QStringLiteral("txtDe");
    period.secondName = QStringLiteral("txtA");
    period.groupName = QStringLiteral("grpFechas");
    period.caption = QStringLiteral("Fechas de Inicio del Curso");
    // Each target maps one end of the period to a procedure parameter. For example, the From end
    // goes as a date into fInicio.
    period.targets = {{ValuePart::From, QStringLiteral("fInicio"), {}, {}, ValueFormat::Date},
                      {ValuePart::To, QStringLiteral("fFinal"), {}, {}, ValueFormat::Date}};

    FilterScreenDescription screen;
    screen.objectName = QStringLiteral("TFiltroReporteGeneral");
    screen.caption = QStringLiteral("Reporte General");
    screen.procedure = QStringLiteral("capaCursosTablaGeneral");
    screen.companyParameter = QStringLiteral("empresa");
    screen.filters = {period};
    return screen;
}

} // namespace

TFiltroReporteGeneral::TFiltroReporteGeneral(ScreenContext &context, QWidget *parent)
    : TReportFilterForm(context, generalReport(), parent)
{
}

void TFiltroReporteGeneral::Genera()
{
    const std::unique_ptr<TSQLQuery> query = abreConsulta(llamada());
    // A null query means the procedure gave no rows, so the user is told and no file is written.
    if (!query) {
        messages().stop(QStringLiteral("No existen datos a consultar"));
        return;
    }
    exportListWorkbook(context(), m_target, QStringLiteral("reporteGeneral.xls"), QStringLiteral("Reporte General"),
                       QStringLiteral("Periodo del Reporte ") + periodoTexto(), *query);
}

} // namespace capa
