/*
 * Shows one year of scheduled courses on a PlanYearCalendar and lets the user step through years,
 * pick a day and open related screens. muestraAnio is the single path that changes the year: it
 * stores dYear, retitles the form, resets the calendar and calls CargaMarcas, which asks
 * oOperacion for the year's programmes and marks each date with course key and name. Clicking a
 * day stores it in dia for the daily-detail screen. Printing and the Excel export both use dYear,
 * so they always follow the year on screen. Every data action returns early when the context has
 * no oOperacion.
 */
#include "programme/TPlanAnual.h"

#include "data/MDLOPERACION.h"
#include "data/TSQLQuery.h"
#include "framework/CatalogWidgets.h"
#include "framework/MessageService.h"
#include "framework/ReportOutput.h"
#include "framework/ScreenContext.h"
#include "programme/PlanYearCalendar.h"
#include "programme/TAnualDetalleDiario.h"
#include "programme/TConsultaMensual.h"
#include "programme/TProgramacionMultiple.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace capa {

using namespace Qt::Literals::StringLiterals;
using namespace widgets;

namespace {

// Builds a 14×14 square of solid colour for the legend, so the legend uses exactly the colours the
// calendar marks with.
QLabel *legendImage(QWidget *parent, const QColor &color)
{
    QPixmap image(14, 14);
    image.fill(color);
    auto *label = new QLabel(parent);
    label->setPixmap(image);
    return label;
}

} // namespace

TPlanAnual::TPlanAnual(ScreenContext &context, QWidget *parent) : TForm(context.messages, parent), m_context(context)
{
    CreateForm();
}

void TPlanAnual::CreateForm()
{
    setObjectName(u"TPlanAnual"_s);
    setWindowTitle(u"Plan Anual de Programaciones"_s);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    lblTitulo = named(new QLabel(this), "lblTitulo");
    QFont big = lblTitulo->font();
    // Scales the current point size by 1.4 instead of setting a fixed size, so the title follows
    // the platform's base font.
    big.setPointSizeF(big.pointSizeF() * 1.4);
    big.setBold(true);
    lblTitulo->setFont(big);
    btnAnterior = actionButton(this, "btnAnterior", u"< Año Anterior"_s);
    btnSiguiente = actionButton(this, "btnSiguiente", u" Siguiente Año >"_s);
    calendario = named(new PlanYearCalendar(this), "calendario");

    auto *selected = new QLabel(u"Día Seleccionado"_s, this);
    lblDiaSeleccionado = valueLabel(this, "lblDiaSeleccionado", 110);
    btnDetalleDiario = actionButton(this, "btnDetalleDiario", u"Detalle &Diario"_s);
    btnDetalleMensual = actionButton(this, "btnDetalleMensual", u"Detalle &Mensual"_s);
    btnMultiple = actionButton(this, "btnMultiple", u"Programación M&últiple"_s);
    btnImprimir = actionButton(this, "btnImprimir", u"&Imprimir"_s);
    btnExcel = actionButton(this, "btnExcel", u"Asistentes Anual  - Excel"_s);
    btnSalir = actionButton(this, "btnSalir", u"&Salir"_s);

    auto *top = new QHBoxLayout;
    top->addWidget(btnAnterior);
    top->addStretch();
    top->addWidget(lblTitulo);
    top->addStretch();
    top->addWidget(btnSiguiente);

    auto *side = new QVBoxLayout;
    side->addWidget(selected);
    side->addWidget(lblDiaSeleccionado);
    side->addSpacing(8);
    // All five action buttons are stacked in one column in this order, above the legend and Salir.
    for (QPushButton *button : {btnDetalleDiario, btnDetalleMensual, btnMultiple, btnImprimir, btnExcel})
        side->addWidget(button);
    side->addStretch();
    auto *legend = new QHBoxLayout;
    legend->addWidget(legendImage(this, PlanYearCalendar::markColor()));
    legend->addWidget(new QLabel(u"Día con Programación(es)"_s, this), 1);
    side->addLayout(legend);
    auto *legendToday = new QHBoxLayout;
    legendToday->addWidget(legendImage(this, PlanYearCalendar::todayColor()));
    legendToday->addWidget(new QLabel(u"Fecha Actual"_s, this), 1);
    side->addLayout(legendToday);
    side->addSpacing(8);
    side->addWidget(btnSalir);

    auto *body = new QHBoxLayout;
    body->addWidget(calendario, 1);
    body->addLayout(side);
    auto *main = new QVBoxLayout(this);
    main->addLayout(top);
    main->addLayout(body, 1);

    connect(calendario, &PlanYearCalendar::dayClicked, this, &TPlanAnual::diaClick);
    connect(btnAnterior, &QPushButton::clicked, this, &TPlanAnual::btnAnteriorClick);
    connect(btnSiguiente, &QPushButton::clicked, this, &TPlanAnual::btnSiguienteClick);
    connect(btnDetalleDiario, &QPushButton::clicked, this, &TPlanAnual::btnDetalleDiarioClick);
    connect(btnDetalleMensual, &QPushButton::clicked, this, &TPlanAnual::btnDetalleMensualClick);
    connect(btnMultiple, &QPushButton::clicked, this, &TPlanAnual::btnMultipleClick);
    connect(btnImprimir, &QPushButton::clicked, this, &TPlanAnual::btnImprimirClick);
    connect(btnExcel, &QPushButton::clicked, this, &TPlanAnual::btnExcelClick);
    connect(btnSalir, &QPushButton::clicked, this, &QWidget::close);
    resize(1100, 720);
}

void TPlanAnual::FormInitialize()
{
    // Uses hoy as it holds when the form initializes, since this file never assigns it. Today's
    // day is also shown as the selected day before any click.
    calendario->setToday(hoy);
    muestraDia(hoy);
    muestraAnio(hoy.year());
}

void TPlanAnual::muestraDia(const QDate &day)
{
    // Day and month are not zero-padded: the 5th of March shows as "5 / 3 / " followed by the
    // year.
    lblDiaSeleccionado->setText(u"%1 / %2 / %3"_s.arg(day.day()).arg(day.month()).arg(day.year()));
}

// Shows `year` afresh and marks its days.
void TPlanAnual::muestraAnio(int year)
{
    // dYear must be set before CargaMarcas runs, because the marks query reads it.
    dYear = year;
    lblTitulo->setText(u" Plan Anual de Programaciones "_s + QString::number(year));
    calendario->setYear(year);
    CargaMarcas();
}

void TPlanAnual::CargaMarcas()
{
    // Without oOperacion the year is still drawn, just with no marks.
    if (!m_context.oOperacion)
        return;
    const ResultSet days = m_context.oOperacion->ObtenProgramacionesPlan(dYear);
    // Each returned row adds one mark for its fecha. Two courses on the same day therefore mean
    // two addMark calls for that date.
    for (const RowView &day : days.records())
        calendario->addMark(day.value(u"fecha"_s).toDate(),
                            day.trimmed(u"clavecurso"_s) + u" - "_s + day.trimmed(u"curso"_s));
}

void TPlanAnual::diaClick(const QDate &day)
{
    // Only stores and shows the day. The daily detail is read when btnDetalleDiarioClick opens its
    // screen.
    dia = day;
    muestraDia(day);
}

void TPlanAnual::btnAnteriorClick()
{
    // Steps back one year through the same path as initialization, so title, calendar and marks
    // change together.
    muestraAnio(dYear - 1);
}

void TPlanAnual::btnSiguienteClick()
{
    muestraAnio(dYear + 1);
}

void TPlanAnual::btnDetalleDiarioClick()
{
    TAnualDetalleDiario screen(m_context, this);
    // The daily screen gets both the picked day and today before it is opened.
    screen.dia = dia;
    screen.hoy = hoy;
    openModal(screen);
}

void TPlanAnual::btnDetalleMensualClick()
{
    TConsultaMensual screen(m_context, this);
    openModal(screen);
}

void TPlanAnual::btnMultipleClick()
{
    // The screen runs modally, so the plan is refreshed only after it closes.
    TProgramacionMultiple screen(m_context, this);
    openModal(screen);
    // The copies just made show on the plan.
    muestraAnio(dYear);
}

void TPlanAnual::btnImprimirClick()
{
    if (!m_context.oOperacion)
        return;
    QList<ReportVariable> variables = companyReportVariables(m_context);
    // The year goes into the report wrapped in single quotes, as a quoted string value next to the
    // company variables.
    variables.append(ReportVariable{u"ORVE"_s, u"Year"_s, u"'%1'"_s.arg(dYear)});
    printReport(m_context, u"capaProgramacionAnual.fr3"_s, m_context.oOperacion->reporteAnual(dYear), variables);
}

void TPlanAnual::btnExcelClick()
{
    if (!m_context.oOperacion)
        return;
    // The year is passed as text. A null query and an empty one lead to different messages.
    const std::unique_ptr<TSQLQuery> query = m_context.oOperacion->CapaExcelProgramacionAnual(QString::number(dYear));
    if (!query) {
        messages().stop(u"No existen datos a consultar"_s);
        return;
    }
    // A count of zero or below stops before any workbook is written.
    if (query->RecCount() <= 0) {
        messages().stop(u"El Reporte no puede ser generado, no se encontro información."_s, u"¡Atención!"_s);
        return;
    }
    exportListWorkbook(m_context, workbook, u"reporteAnual.xls"_s, u"Reporte Asistentes por Curso"_s,
                       u"Año - "_s + QString::number(dYear), *query);
}

} // namespace capa
