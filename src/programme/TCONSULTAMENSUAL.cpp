/*
 * Shows, read only, the scheduled courses of the month a calendar displays, and prints them.
 * CreateForm builds a single tab from monthProgrammePanel and wires the calendar, so that turning
 * its page or picking a day reloads the list through calendarChanged. FormInitialize puts the
 * company name in the title and does the first load. Loads before that point are skipped by the
 * isInitialized check. Reading and printing both go through m_context.oOperacion, and both do
 * nothing useful when it is absent.
 */
#include "programme/TCONSULTAMENSUAL.h"

#include "data/CompanyData.h"
#include "data/MDLOPERACION.h"
#include "framework/CatalogWidgets.h"
#include "framework/ReportOutput.h"
#include "framework/ScreenContext.h"
#include "framework/TArrayBrowse.h"
#include "programme/ProgrammeList.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace capa {

using namespace Qt::Literals::StringLiterals;
using namespace widgets;

TCONSULTAMENSUAL::TCONSULTAMENSUAL(ScreenContext &context, QWidget *parent)
    : TForm(context.messages, parent), m_context(context)
{
    // Builds the widgets only; data is read in FormInitialize, once the screen is initialised.
    CreateForm();
}

void TCONSULTAMENSUAL::CreateForm()
{
    setObjectName(u"TCONSULTAMENSUAL"_s);
    setWindowTitle(u"Consulta Rapida de Programaciones"_s);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    tabs = named(new QTabWidget(this), "tabs");
    auto *monthTab = new QWidget(tabs);
    // The panel owns the calendar, the print button and the list; the members keep pointers to
    // them for the slots.
    const MonthProgrammePanel month = monthProgrammePanel(monthTab);
    mvCalendario = month.calendar;
    // Weeks start on Monday in the calendar grid.
    mvCalendario->setFirstDayOfWeek(Qt::Monday);
    btnImprimir = month.print;
    arrayProgramaciones = month.list;
    tabs->addTab(monthTab, u"Programaciones Mensuales"_s);

    btnSalir = actionButton(this, "btnSalir", u"&Salir"_s);
    auto *footer = new QHBoxLayout;
    footer->addStretch();
    footer->addWidget(btnSalir);
    auto *main = new QVBoxLayout(this);
    main->addWidget(tabs, 1);
    main->addLayout(footer);

    // The list always follows the month the calendar shows, whether a day is picked or the page turned.
    connect(mvCalendario, &QCalendarWidget::selectionChanged, this, &TCONSULTAMENSUAL::calendarChanged);
    // Turning the month with the arrows changes the shown month without changing the selection, so
    // this signal is needed too.
    connect(mvCalendario, &QCalendarWidget::currentPageChanged, this, &TCONSULTAMENSUAL::calendarChanged);
    connect(btnImprimir, &QPushButton::clicked, this, &TCONSULTAMENSUAL::btnImprimirClick);
    connect(btnSalir, &QPushButton::clicked, this, &QWidget::close);
    resize(1150, 600);
}

void TCONSULTAMENSUAL::FormInitialize()
{
    // The company name comes from the backend connection, so it is added here rather than in
    // CreateForm.
    setWindowTitle(u"Consulta Rapida de Programaciones -- "_s +
                   companyDisplayName(*connectionTo(m_context.backend), Empresa));
    CargaProgramaciones();
}

void TCONSULTAMENSUAL::CargaProgramaciones()
{
    // Month and year are sent as decimal text. For example, March shown in a given year sends "3"
    // and that year's four digits. With no operations module the list is emptied.
    const ResultSet rows =
        m_context.oOperacion ? m_context.oOperacion->consultaProgramaciones(QString::number(mvCalendario->monthShown()),
                                                                            QString::number(mvCalendario->yearShown()))
                             : ResultSet();
    // programmeListRows shapes the result set into the list's columns.
    arrayProgramaciones->setArray(programmeListRows(rows));
}

void TCONSULTAMENSUAL::calendarChanged()
{
    // The calendar can signal before FormInitialize has run; loading is deferred until then.
    if (isInitialized())
        CargaProgramaciones();
}

void TCONSULTAMENSUAL::btnImprimirClick()
{
    if (!m_context.oOperacion)
        return;
    // capaProgramacionesPoMes takes the year first and the month second, the reverse of
    // consultaProgramaciones above.
    printWithCompanyData(
        m_context, u"capaProgramacionesPoMes.fr3"_s,
        m_context.oOperacion->capaProgramacionesPoMes(mvCalendario->yearShown(), mvCalendario->monthShown()));
}

} // namespace capa
