/*
 * Lets the user pick an instructor and a period of course start dates, lists that instructor's
 * scheduled courses in the period, and exports the participants' ratings of all of them or of the
 * chosen one. The course list reloads whenever the instructor row or either date box changes.
 * FormInitialize fills the instructors with signals blocked and then loads the courses once.
 * Genera asks the operations object for the results and writes them to a workbook at m_target
 * through exportListWorkbook.
 */
#include "reportsui/TFiltroEvaluacionInstructor.h"

#include "data/MDLOPERACION.h"
#include "data/TSQLQuery.h"
#include "framework/CatalogWidgets.h"
#include "framework/MessageService.h"
#include "framework/ScreenContext.h"
#include "framework/TArrayBrowse.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace capa {

using namespace Qt::Literals::StringLiterals;

namespace {

// Only the period is a declared filter: the instructor and the course come from the screen's lists and
// the results come from the service, not from a call of the screen.
FilterScreenDescription instructorResults()
{
    FilterDescription period;
    period.kind = FilterKind::Period;
    period.name = u"txtDe"_s;
    period.secondName = u"txtA"_s;
    period.groupName = u"grpFechas"_s;
    period.caption = u"Fechas de Inicio del Curso"_s;

    FilterScreenDescription screen;
    screen.objectName = u"TFiltroEvaluacionInstructor"_s;
    screen.caption = u"Evaluación del Instructor"_s;
    screen.filters = {period};
    return screen;
}

// Moves a list that already exists into a new titled group with a vertical layout; the constructor
// relies on that layout being a QVBoxLayout.
QGroupBox *listGroup(QWidget *parent, const QString &name, const QString &caption, TArrayBrowse *list)
{
    auto *group = new QGroupBox(caption, parent);
    group->setObjectName(name);
    list->setParent(group);
    list->setMinimumSize(560, 160);
    auto *layout = new QVBoxLayout(group);
    layout->addWidget(list);
    return group;
}

} // namespace

TFiltroEvaluacionInstructor::TFiltroEvaluacionInstructor(ScreenContext &context, QWidget *parent)
    : TReportFilterForm(context, instructorResults(), parent)
{
    brwInstructores = new TArrayBrowse(this);
    brwInstructores->setObjectName(u"brwInstructores"_s);
    brwInstructores->setColumns({{u"Clave"_s, u"99999999"_s}, {u"Nombre"_s}});
    addFilterGroup(listGroup(this, u"grpInstructores"_s, u"Instructores"_s, brwInstructores));

    brwProgramaciones = new TArrayBrowse(this);
    brwProgramaciones->setObjectName(u"brwProgramaciones"_s);
    brwProgramaciones->setColumns(
        {{u"Programación"_s, u"99999999"_s}, {u"Curso"_s}, {u"Nombre Curso"_s}, {u"Fecha Inicio"_s}, {u"Fecha Fin"_s}});
    QGroupBox *courses = listGroup(this, u"grpProgramaciones"_s, u"Programaciones"_s, brwProgramaciones);
    optTodos = widgets::option(courses, "optTodos", u"Todos"_s);
    optSeleccionada = widgets::option(courses, "optSeleccionada", u"Seleccionada"_s);
    optTodos->setChecked(true);
    auto *choice = new QHBoxLayout;
    choice->addWidget(optTodos);
    choice->addWidget(optSeleccionada);
    choice->addStretch();
    static_cast<QVBoxLayout *>(courses->layout())->insertLayout(0, choice);
    addFilterGroup(courses);

    // The courses follow the instructor and the period.
    connect(brwInstructores, &TArrayBrowse::currentRowChanged, this, [this] { cargaProgramaciones(); });
    // The date boxes are found by the names declared in the period filter. If a name is not found,
    // that box is skipped and its edits do not refresh the courses.
    for (const char *date : {"txtDe", "txtA"})
        if (auto *box = findChild<QLineEdit *>(QString::fromLatin1(date)))
            connect(box, &QLineEdit::textChanged, this, [this] { cargaProgramaciones(); });
}

void TFiltroEvaluacionInstructor::FormInitialize()
{
    QList<QVariantList> rows;
    if (context().oOperacion) {
        const ResultSet found = context().oOperacion->consultaCatalogoData(u"capaListadoBusInstructor"_s);
        for (const RowView row : found.records())
            rows.append({row.value(u"idinstructor"_s), row.trimmed(u"nombre"_s)});
    }
    // Blocked so that filling the list does not reload the courses through currentRowChanged; the
    // explicit call below loads them a single time.
    const QSignalBlocker quiet(brwInstructores);
    brwInstructores->setArray(rows);
    cargaProgramaciones();
}

void TFiltroEvaluacionInstructor::cargaProgramaciones()
{
    QList<QVariantList> rows;
    const int instructor = brwInstructores->currentRow();
    // A date being typed is not a period yet.
    if (instructor >= 0 && context().oOperacion && desde().isValid() && hasta().isValid()) {
        const ResultSet found = context().oOperacion->ObtenProgramacionesDeInstructor(
            brwInstructores->value(instructor, 0), desde(), hasta());
        for (const RowView row : found.records())
            rows.append({row.value(u"idprogramacion"_s), row.trimmed(u"clave"_s), row.trimmed(u"nombre"_s),
                         row.value(u"finicial"_s), row.value(u"ffinal"_s)});
    }
    // With no instructor, no operations object or an unfinished date, the list is cleared, so an
    // earlier instructor's courses never stay beside a new choice.
    brwProgramaciones->setArray(rows);
}

bool TFiltroEvaluacionInstructor::validaFiltros()
{
    if (brwInstructores->currentRow() < 0) {
        messages().stop(u"Debe indicar un instructor a buscar"_s);
        brwInstructores->setFocus();
        return false;
    }
    if (optSeleccionada->isChecked() && brwProgramaciones->currentRow() < 0) {
        messages().stop(u"Debe seleccionar una programacion."_s);
        brwProgramaciones->setFocus();
        return false;
    }
    return true;
}

void TFiltroEvaluacionInstructor::Genera()
{
    if (!context().oOperacion)
        return;
    const QString course =
        optSeleccionada->isChecked() ? brwProgramaciones->selectedValue(0).toString().trimmed() : u"0"_s;
    OpenQuery results = context().oOperacion->capaReporteResultadosPorInstructor(
        brwInstructores->selectedValue(0).toLongLong(), desde(), hasta(), course);
    // A null result means there is nothing to export, so no workbook is written.
    if (!results) {
        messages().stop(u"No existen datos a consultar"_s);
        return;
    }
    // The subtitle is left empty, unlike the general report, which puts its period there.
    exportListWorkbook(context(), m_target, u"capaReporteResultadosPorInstructor.xls"_s,
                       u"Reporte Evaluacion de Instructores"_s, QString(), *results);
}

} // namespace capa
