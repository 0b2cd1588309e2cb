/*
 * Prints the unanswered evaluation for one scheduled course. FormInitialize fills the list from
 * the capaTablaFiltroEvaluacionBlanco catalog. Genera adds the chosen row's id to the call built
 * from blankForm, then hands the query and the company variables to the capaEvaluacionBlanco.fr3
 * report. Accepting a row in the list also calls Genera directly.
 */
#include "reportsui/TFiltroEvalBlanco.h"

#include "data/MDLOPERACION.h"
#include "data/TSQLQuery.h"
#include "framework/MessageService.h"
#include "framework/ReportOutput.h"
#include "framework/ScreenContext.h"
#include "framework/TArrayBrowse.h"

#include <QGroupBox>
#include <QVBoxLayout>

namespace capa {

using namespace Qt::Literals::StringLiterals;

namespace {

// The form of one scheduled course, read by capaTablaReporteEvaluacionBlanco (company, course); the
// course is the list's, added by the screen.
FilterScreenDescription blankForm()
{
    FilterScreenDescription screen;
    screen.objectName = u"TFiltroEvalBlanco"_s;
    screen.caption = u"Evaluación en blanco"_s;
    screen.procedure = u"capaTablaReporteEvaluacionBlanco"_s;
    screen.companyParameter = u"empresa"_s;
    screen.reportFile = u"capaEvaluacionBlanco.fr3"_s;
    screen.companyVariables = CompanyVariables::SetA;
    return screen;
}

} // namespace

TFiltroEvalBlanco::TFiltroEvalBlanco(ScreenContext &context, QWidget *parent)
    : TReportFilterForm(context, blankForm(), parent)
{
    auto *group = new QGroupBox(u"Programaciones"_s, this);
    group->setObjectName(u"grpProgramaciones"_s);
    brwProgramaciones = new TArrayBrowse(group);
    brwProgramaciones->setObjectName(u"brwProgramaciones"_s);
    brwProgramaciones->setColumns({{u"Programación"_s, u"99999999"_s},
                                   {u"Curso"_s},
                                   {u"Nombre Curso"_s},
                                   {u"Tipo de Curso"_s},
                                   {u"Lugar"_s},
                                   {u"Fecha Inicio"_s}});
    brwProgramaciones->setMinimumSize(760, 320);
    auto *layout = new QVBoxLayout(group);
    layout->addWidget(brwProgramaciones);
    addFilterGroup(group);
    // Choosing a course in the list prints its form.
    connect(brwProgramaciones, &TArrayBrowse::accepted, this, [this] { Genera(); });
}

void TFiltroEvalBlanco::FormInitialize()
{
    QList<QVariantList> rows;
    // Without an operations object the list stays empty, and validaFiltros then refuses every
    // attempt to print.
    if (context().oOperacion) {
        const ResultSet found = context().oOperacion->consultaCatalogoData(u"capaTablaFiltroEvaluacionBlanco"_s);
        // Each row follows the constructor's column order. The id comes first because Genera reads
        // it from column 0.
        for (const RowView row : found.records())
            rows.append({row.value(u"idprogramacion"_s), row.trimmed(u"clave"_s), row.trimmed(u"nombre"_s),
                         row.trimmed(u"tipocurso"_s), row.trimmed(u"lugar"_s), row.value(u"finicial"_s)});
    }
    brwProgramaciones->setArray(rows);
}

bool TFiltroEvalBlanco::validaFiltros()
{
    // currentRow is -1 when nothing is selected, which includes an empty catalog.
    if (brwProgramaciones->currentRow() >= 0)
        return true;
    messages().stop(u"Debe seleccionar una programacion."_s);
    brwProgramaciones->setFocus();
    return false;
}

void TFiltroEvalBlanco::Genera()
{
    const int selected = brwProgramaciones->currentRow();
    // The selection is checked again here because the list's accepted signal reaches Genera
    // without passing through validaFiltros.
    if (selected < 0)
        return;
    Call call = llamada();
    // Column 0 holds idprogramacion, which is sent as a 64-bit integer under that same name.
    call.arg(u"idprogramacion"_s, brwProgramaciones->value(selected, 0).toLongLong());
    printReport(context(), description().reportFile, abreConsulta(call), variables());
}

} // namespace capa
