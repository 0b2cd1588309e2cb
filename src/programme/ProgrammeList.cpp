/*
 * Builds the scheduled-course list shared by two screens: its eighteen columns, the rows that fill
 * them, and the month tab that holds the list beside a calendar and a print button.
 */
#include "programme/ProgrammeList.h"

#include "framework/CatalogWidgets.h"

#include <QCalendarWidget>
#include <QDate>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace capa {

using namespace Qt::Literals::StringLiterals;

// There are eighteen columns. Their order must match the fields projected in programmeListRows and
// the positions in programmeList::Column; for example, Curso is at index 7 in all three.
QList<BrowseColumn> programmeListColumns()
{
    return {{u"Programacion"_s, u"99999999"_s, false, 80},
            {u"Inicio"_s, {}, false, 85},
            {u"Final"_s, {}, false, 85},
            {u"hora1"_s, {}, true},
            {u"hora2"_s, {}, true},
            {u"hora21"_s, {}, true},
            {u"hora22"_s, {}, true},
            {u"Curso"_s, {}, false, 90},
            {u"Nombre"_s, {}, false, 220},
            {u"Tipo Curso"_s, {}, false, 120},
            {u"Lugar"_s, {}, false, 120},
            {u"Instructor"_s, {}, false, 150},
            {u"Horas"_s, {}, false, 60},
            {u"Costo"_s, {}, false, 80},
            {u"Capacidad"_s, {}, false, 70},
            {u"Temario"_s, u"99999999"_s, false, 70},
            {u"Nombre Temario"_s, {}, false, 160},
            {u"Empresa"_s, {}, true}};
}

// The widgets end up owned by tab through the layouts. The struct hands back raw pointers, and
// `side` is returned so a caller can reach the side column.
MonthProgrammePanel monthProgrammePanel(QWidget *tab)
{
    MonthProgrammePanel panel{};
    panel.calendar = widgets::named(new QCalendarWidget(tab), "mvCalendario");
    panel.calendar->setLocale(QLocale(QLocale::Spanish, QLocale::Mexico));
    panel.print = widgets::actionButton(tab, "btnImprimir", u"&Imprimir Lista Programaciones"_s);
    panel.list = widgets::named(new TArrayBrowse(tab), "arrayProgramaciones");
    panel.list->setColumns(programmeListColumns());
    panel.side = new QVBoxLayout;
    panel.side->addWidget(panel.calendar);
    panel.side->addWidget(panel.print);
    panel.side->addStretch();
    auto *layout = new QHBoxLayout(tab);
    layout->addLayout(panel.side);
    // The list takes the remaining width (stretch 1), while the side column keeps its natural
    // size.
    layout->addWidget(panel.list, 1);
    return panel;
}

// Fields are projected in the same order as programmeListColumns, so each value lands under its
// title. withShownDates then turns the dates into their shown form.
QList<Row> programmeListRows(const ResultSet &programme)
{
    return withShownDates(programme.project(
        {u"idprogramacion"_s, u"finicial"_s, u"ffinal"_s, u"horaini1"_s, u"horafin1"_s, u"horaini2"_s, u"horafin2"_s,
         u"clavecurso"_s, u"curso"_s, u"tipocurso"_s, u"lugar"_s, u"instructor"_s, u"tothoras"_s, u"costopersona"_s,
         u"capacidad"_s, u"idtemario"_s, u"temario"_s, u"empresa"_s}));
}

} // namespace capa
