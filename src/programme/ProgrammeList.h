#pragma once

#include "data/ResultSet.h"
#include "data/ShownDate.h"
#include "framework/TArrayBrowse.h"

class QCalendarWidget;
class QPushButton;
class QVBoxLayout;

namespace capa {

// The list of scheduled courses of the quick view and of the monthly list: what it shows of
// capaProgramaciones, four slot columns and the company hidden, dates as "dd/MM/yyyy".
QList<BrowseColumn> programmeListColumns();
QList<Row> programmeListRows(const ResultSet &programme);

// The month tab of the quick view and of the monthly list, built on `tab`: the calendar ("mvCalendario",
// Spanish) above the print button ("btnImprimir", "Imprimir Lista Programaciones") in `side`, beside the
// list ("arrayProgramaciones").
struct MonthProgrammePanel {
    QCalendarWidget *calendar;
    QPushButton *print;
    TArrayBrowse *list;
    QVBoxLayout *side;
};
MonthProgrammePanel monthProgrammePanel(QWidget *tab);

// The list's columns by position.
namespace programmeList {
enum Column { Programacion = 0, Inicio = 1, Final = 2, Curso = 7, Nombre = 8, TipoCurso = 9 };
}

} // namespace capa
