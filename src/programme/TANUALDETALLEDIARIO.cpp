/*
 * A read-only view of the scheduled courses running on one day. FormInitialize puts the opener's
 * day, or today, into the date editor and loads. CargaProgramaciones asks the operations object
 * for that day's courses, keeps them in m_courses and refreshes the detail panel through
 * ProgramacionSelect. The selected course's id is read back from m_courses by the list's current
 * row. That id drives the detail query, the enrolled-workers screen and the printed enrolled list.
 */
#include "programme/TANUALDETALLEDIARIO.h"

#include "data/AnnualPlan.h"
#include "data/MDLOPERACION.h"
#include "framework/CatalogWidgets.h"
#include "framework/MessageService.h"
#include "framework/ReportOutput.h"
#include "framework/ScreenContext.h"
#include "framework/TArrayBrowse.h"
#include "programme/ProgrammeList.h"
#include "programme/TTrabajadoresInscritos.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace capa {

using namespace Qt::Literals::StringLiterals;
using namespace widgets;

TANUALDETALLEDIARIO::TANUALDETALLEDIARIO(ScreenContext &context, QWidget *parent)
    : TForm(context.messages, parent), m_context(context)
{
    // All widgets exist once the constructor returns. Loading waits for FormInitialize, so the
    // opener can set `dia` and `hoy` first.
    CreateForm();
}

void TANUALDETALLEDIARIO::CreateForm()
{
    setObjectName(u"TANUALDETALLEDIARIO"_s);
    setWindowTitle(u"Anual Detalle Diario"_s);
    // CustomizeWindowHint drops the default decorations, leaving only a title bar and a close
    // button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    dtpFecha = named(new QDateEdit(this), "dtpFecha");
    dtpFecha->setCalendarPopup(true);
    dtpFecha->setDisplayFormat(u"dd/MM/yyyy"_s);
    btnConsultar = actionButton(this, "btnConsultar", u"&Consultar"_s);
    arrayProgramaciones = choiceList(this, "arrayProgramaciones",
                                     {{u"Prog."_s, u"99999999"_s, false, 70},
                                      {u"Fecha"_s, {}, false, 85},
                                      {u"Clave Curso"_s, {}, false, 100},
                                      {u"Nombre Curso"_s, {}, false, 260},
                                      {u"Inscritos"_s, {}, false, 70}},
                                     160);

    auto *detail = named(new QGroupBox(u"Detalle de la Programación"_s, this), "grpDetalle");
    lblProgramacion = valueLabel(detail, "lblProgramacion", 120);
    lblClave = valueLabel(detail, "lblClave", 120);
    lblNombre = valueLabel(detail, "lblNombre", 260);
    lblInstructor = valueLabel(detail, "lblInstructor", 260);
    lblCosto = valueLabel(detail, "lblCosto", 120);
    lblLugar = valueLabel(detail, "lblLugar", 260);
    lblHoras = valueLabel(detail, "lblHoras", 120);
    lblFechaInicial = valueLabel(detail, "lblFechaInicial", 120);
    lblFechaFinal = valueLabel(detail, "lblFechaFinal", 120);
    lblHoraInicial = valueLabel(detail, "lblHoraInicial", 120);
    lblHoraFinal = valueLabel(detail, "lblHoraFinal", 120);
    lblEstatus = valueLabel(detail, "lblEstatus", 120);
    auto *form = new QFormLayout(detail);
    form->addRow(u"Programación:"_s, lblProgramacion);
    form->addRow(u"Clave:"_s, lblClave);
    form->addRow(u"Curso:"_s, lblNombre);
    form->addRow(u"Instructor:"_s, lblInstructor);
    form->addRow(u"Costo:"_s, lblCosto);
    form->addRow(u"Lugar:"_s, lblLugar);
    form->addRow(u"Horas:"_s, lblHoras);
    form->addRow(u"Fecha Inicial:"_s, lblFechaInicial);
    form->addRow(u"Fecha Final:"_s, lblFechaFinal);
    form->addRow(u"Hora Inicial:"_s, lblHoraInicial);
    form->addRow(u"Hora Final:"_s, lblHoraFinal);
    form->addRow(u"Estatus:"_s, lblEstatus);

    btnVerInscritos = actionButton(this, "btnVerInscritos", u"&Ver Inscritos"_s);
    btnProgramacion = actionButton(this, "btnProgramacion", u"&Programacion"_s);
    btnSalir = actionButton(this, "btnSalir", u"&Salir"_s);

    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(u"Fecha:"_s, this));
    top->addWidget(dtpFecha);
    top->addWidget(btnConsultar);
    top->addStretch();
    auto *body = new QHBoxLayout;
    body->addWidget(arrayProgramaciones, 1);
    body->addWidget(detail);
    auto *footer = new QHBoxLayout;
    footer->addWidget(btnVerInscritos);
    footer->addWidget(btnProgramacion);
    footer->addStretch();
    footer->addWidget(btnSalir);
    auto *main = new QVBoxLayout(this);
    main->addLayout(top);
    main->addLayout(body, 1);
    main->addLayout(footer);

    connect(btnConsultar, &QPushButton::clicked, this, &TANUALDETALLEDIARIO::btnConsultarClick);
    // Every change of the current row rebuilds the detail panel.
    connect(arrayProgramaciones, &TArrayBrowse::currentRowChanged, this, &TANUALDETALLEDIARIO::ProgramacionSelect);
    connect(btnVerInscritos, &QPushButton::clicked, this, &TANUALDETALLEDIARIO::btnVerInscritosClick);
    connect(btnProgramacion, &QPushButton::clicked, this, &TANUALDETALLEDIARIO::btnProgramacionClick);
    connect(btnSalir, &QPushButton::clicked, this, &QWidget::close);
    resize(980, 520);
}

void TANUALDETALLEDIARIO::FormInitialize()
{
    // No day chosen yet in the plan: the day shown is today.
    dtpFecha->setDate(dia.isValid() ? dia : hoy);
    CargaProgramaciones();
    // The "no courses" message appears only on opening; Consultar reloads without it.
    if (m_courses.isEmpty())
        messages().information(u"No se encontraron programaciones en esa fecha"_s);
}

void TANUALDETALLEDIARIO::CargaProgramaciones()
{
    // The day goes to the query as yyyyMMdd, so 5 March of a year is sent as that year followed by
    // "0305". Without an operations object, the list is emptied.
    m_courses =
        m_context.oOperacion
            ? m_context.oOperacion->ObtenProgramacionesPlanDetalleDiario(dtpFecha->date().toString(u"yyyyMMdd"_s))
            : ResultSet();
    // Only five fields are shown, but m_courses keeps the full result for selectedProgramme to
    // read.
    arrayProgramaciones->setArray(withShownDates(
        m_courses.project({u"idprogramacion"_s, u"finicial"_s, u"clavecurso"_s, u"curso"_s, u"inscritos"_s})));
    // The detail is refreshed directly, so it always follows the reload, whatever the list
    // signals.
    ProgramacionSelect();
}

void TANUALDETALLEDIARIO::btnConsultarClick()
{
    CargaProgramaciones();
}

void TANUALDETALLEDIARIO::LimpiaDetalle()
{
    for (QLabel *l : {lblProgramacion, lblClave, lblNombre, lblInstructor, lblCosto, lblLugar, lblHoras,
                      lblFechaInicial, lblFechaFinal, lblHoraInicial, lblHoraFinal, lblEstatus})
        l->clear();
}

QString TANUALDETALLEDIARIO::selectedProgramme() const
{
    const int row = arrayProgramaciones->currentRow();
    // The list rows are projected from m_courses in the same order, so list row i is record i. No
    // selection (-1) or a row past the end yields an empty id.
    if (row < 0 || row >= m_courses.size())
        return {};
    return QString::number(m_courses.record(row).integer(u"idprogramacion"_s));
}

void TANUALDETALLEDIARIO::ProgramacionSelect()
{
    // The panel is cleared first. A course with no detail, or no selection at all, therefore
    // leaves it blank rather than showing the previous course.
    LimpiaDetalle();
    const QString id = selectedProgramme();
    if (id.isEmpty() || !m_context.oOperacion)
        return;
    const ResultSet detail = m_context.oOperacion->cargaDetalleProgramacion(id.toLongLong());
    if (detail.isEmpty())
        return;
    const RowView d = detail.first();
    // The detail gives dates as dd/MM/yyyy text. They are parsed only to reckon the status against
    // `hoy`; the labels show the text as it came. Text that does not parse gives an invalid QDate.
    const QDate start = QDate::fromString(d.trimmed(u"finicial"_s), u"dd/MM/yyyy"_s);
    const QDate end = QDate::fromString(d.trimmed(u"ffinal"_s), u"dd/MM/yyyy"_s);
    lblProgramacion->setText(id);
    lblClave->setText(d.trimmed(u"clavecurso"_s));
    lblNombre->setText(d.trimmed(u"curso"_s));
    lblInstructor->setText(d.trimmed(u"instructor"_s));
    // Amounts are shown with two decimals: 1500 becomes "1500.00".
    lblCosto->setText(QString::number(d.number(u"costopersona"_s), 'f', 2));
    lblLugar->setText(d.trimmed(u"lugar"_s));
    lblHoras->setText(QString::number(d.number(u"tothoras"_s), 'f', 2));
    lblFechaInicial->setText(d.trimmed(u"finicial"_s));
    lblFechaFinal->setText(d.trimmed(u"ffinal"_s));
    // Only the first slot's times are shown, cut to hours and minutes: "08:30:00" becomes "08:30".
    lblHoraInicial->setText(d.trimmed(u"horaini1"_s).left(5));
    lblHoraFinal->setText(d.trimmed(u"horafin1"_s).left(5));
    lblEstatus->setText(scheduleStatus(start, end, hoy));
}

void TANUALDETALLEDIARIO::btnVerInscritosClick()
{
    const QString id = selectedProgramme();
    if (id.isEmpty())
        return;
    TTrabajadoresInscritos screen(m_context, this);
    // The id is passed through the same picture as the list's Prog. column.
    screen.programacion = applyPicture(id.toLongLong(), u"99999999"_s);
    openModal(screen);
}

void TANUALDETALLEDIARIO::btnProgramacionClick()
{
    const QString id = selectedProgramme();
    if (id.isEmpty() || !m_context.oOperacion)
        return;
    // Prints the selected course's enrolled workers with the company's data. Nothing happens
    // without a selection or an operations object.
    printWithCompanyData(m_context, u"capaInscritos.fr3"_s, m_context.oOperacion->consultaInscritos(id));
}

} // namespace capa
