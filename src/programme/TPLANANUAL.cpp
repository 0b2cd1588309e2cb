/*
 * Shows one year of scheduled courses on a PlanYearCalendar and opens the related screens from it.
 * dYear is the single year state: muestraAnio sets it, retitles the form, resets the calendar and
 * marks it again from ObtenProgramacionesPlan. The print and the workbook also query by dYear. dia
 * holds the last clicked day and is handed, with hoy, to the daily detail screen; the monthly and
 * multiple screens get only the context. hoy must be set before FormInitialize, which starts the
 * plan on its year.
 */
#include "programme/TPLANANUAL.h"

#include "data/MDLOPERACION.h"
#include "data/TSQLQuery.h"
#include "framework/CatalogWidgets.h"
#include "framework/MessageService.h"
#include "framework/ReportOutput.h"
#include "framework/ScreenContext.h"
#include "programme/PlanYearCalendar.h"
#include "programme/TANUALDETALLEDIARIO.h"
#include "programme/TCONSULTAMENSUAL.h"
#include "programme/TPROGRAMACIONMULTIPLE.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace capa {

using namespace Qt::Literals::StringLiterals;
using namespace widgets;

namespace {

// A 14 by 14 square filled with the colour, used as a legend swatch next to its caption.
QLabel *legendImage(QWidget *parent, const QColor &color)
{
    QPixmap image(14, 14);
    image.fill(color);
    auto *label = new QLabel(parent);
    label->setPixmap(image);
    return label;
}

} // namespace

TPLANANUAL::TPLANANUAL(ScreenContext &context, QWidget *parent) : TForm(context.messages, parent), m_context(context)
{
    CreateForm();
}

void TPLANANUAL::CreateForm()
{
    setObjectName(u"TPLANANUAL"_s);
    setWindowTitle(u"Plan Anual de Programaciones"_s);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    lblTitulo = named(new QLabel(this), "lblTitulo");
    QFont big = lblTitulo->font();
    // The title uses 1.4 times the default point size, in bold.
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

    connect(calendario, &PlanYearCalendar::dayClicked, this, &TPLANANUAL::diaClick);
    connect(btnAnterior, &QPushButton::clicked, this, &TPLANANUAL::btnAnteriorClick);
    connect(btnSiguiente, &QPushButton::clicked, this, &TPLANANUAL::btnSiguienteClick);
    connect(btnDetalleDiario, &QPushButton::clicked, this, &TPLANANUAL::btnDetalleDiarioClick);
    connect(btnDetalleMensual, &QPushButton::clicked, this, &TPLANANUAL::btnDetalleMensualClick);
    connect(btnMultiple, &QPushButton::clicked, this, &TPLANANUAL::btnMultipleClick);
    connect(btnImprimir, &QPushButton::clicked, this, &TPLANANUAL::btnImprimirClick);
    connect(btnExcel, &QPushButton::clicked, this, &TPLANANUAL::btnExcelClick);
    connect(btnSalir, &QPushButton::clicked, this, &QWidget::close);
    resize(1100, 720);
}

void TPLANANUAL::FormInitialize()
{
    // The label shows hoy, but dia is not set, so it stays null until the user clicks a day.
    calendario->setToday(hoy);
    muestraDia(hoy);
    muestraAnio(hoy.year());
}

void TPLANANUAL::muestraDia(const QDate &day)
{
    // Numbers are not zero-padded, so the fifth day of the third month reads "5 / 3 / " followed
    // by the year.
    lblDiaSeleccionado->setText(u"%1 / %2 / %3"_s.arg(day.day()).arg(day.month()).arg(day.year()));
}

// Shows `year` afresh and marks its days.
void TPLANANUAL::muestraAnio(int year)
{
    // dYear is set before CargaMarcas, which queries by it.
    dYear = year;
    lblTitulo->setText(u" Plan Anual de Programaciones "_s + QString::number(year));
    calendario->setYear(year);
    CargaMarcas();
}

void TPLANANUAL::CargaMarcas()
{
    if (!m_context.oOperacion)
        return;
    const ResultSet days = m_context.oOperacion->ObtenProgramacionesPlan(dYear);
    // Each returned row adds one mark on its fecha with the text "clavecurso - curso", so a day
    // with several courses gets several addMark calls.
    for (const RowView &day : days.records())
        calendario->addMark(day.value(u"fecha"_s).toDate(),
                            day.trimmed(u"clavecurso"_s) + u" - "_s + day.trimmed(u"curso"_s));
}

void TPLANANUAL::diaClick(const QDate &day)
{
    dia = day;
    muestraDia(day);
}

void TPLANANUAL::btnAnteriorClick()
{
    // A full reload of the previous year: new title, a reset calendar and fresh marks.
    muestraAnio(dYear - 1);
}

void TPLANANUAL::btnSiguienteClick()
{
    muestraAnio(dYear + 1);
}

void TPLANANUAL::btnDetalleDiarioClick()
{
    TANUALDETALLEDIARIO screen(m_context, this);
    // The daily screen receives the clicked day and today's date before it opens.
    screen.dia = dia;
    screen.hoy = hoy;
    openModal(screen);
}

void TPLANANUAL::btnDetalleMensualClick()
{
    // The monthly list opens with the context only; no day or year is handed over.
    TCONSULTAMENSUAL screen(m_context, this);
    openModal(screen);
}

void TPLANANUAL::btnMultipleClick()
{
    TPROGRAMACIONMULTIPLE screen(m_context, this);
    openModal(screen);
    // The copies just made show on the plan.
    muestraAnio(dYear);
}

void TPLANANUAL::btnImprimirClick()
{
    if (!m_context.oOperacion)
        return;
    QList<ReportVariable> variables = companyReportVariables(m_context);
    // The year goes in quoted, so the report receives it as a string value, alongside the company
    // variables.
    variables.append(ReportVariable{u"ORVE"_s, u"Year"_s, u"'%1'"_s.arg(dYear)});
    printReport(m_context, u"capaProgramacionAnual.fr3"_s, m_context.oOperacion->reporteAnual(dYear), variables);
}

void TPLANANUAL::btnExcelClick()
{
    if (!m_context.oOperacion)
        return;
    // The year is passed as text here, unlike the integer given to reporteAnual.
    const std::unique_ptr<TSQLQuery> query = m_context.oOperacion->CapaExcelProgramacionAnual(QString::number(dYear));
    // A null query and an empty result give different messages; only a query with rows reaches the
    // export.
    if (!query) {
        messages().stop(u"No existen datos a consultar"_s);
        return;
    }
    if (query->RecCount() <= 0) {
        messages().stop(u"El Reporte no puede ser generado, no se encontro información."_s, u"¡Atención!"_s);
        return;
    }
    // The workbook is written to the workbook target under a fixed file name, titled with the
    // year.
    exportListWorkbook(m_context, workbook, u"reporteAnual.xls"_s, u"Reporte Asistentes por Curso"_s,
                       u"Año - "_s + QString::number(dYear), *query);
}

} // namespace capa
