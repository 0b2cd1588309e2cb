/*
 * A month/year filter bar over a list of scheduled courses. Changing either combo only emits
 * filterChanged; the owner decides when to call load. load asks the operations object for the
 * courses matching monthArgument and yearArgument and fills the list. The selection accessors read
 * the list's current row: column 0 for the course id and rescheduleIdColumn for the rescheduling
 * id.
 */
#include "programme/ScheduledCourseList.h"

#include "data/MDLOPERACION.h"
#include "data/ShownDate.h"
#include "framework/CatalogWidgets.h"
#include "framework/TArrayBrowse.h"

#include <QComboBox>
#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace capa {

using namespace widgets;
using namespace Qt::Literals::StringLiterals;

namespace {

const QStringList months{u"ENERO"_s, u"FEBRERO"_s, u"MARZO"_s,      u"ABRIL"_s,   u"MAYO"_s,      u"JUNIO"_s,
                         u"JULIO"_s, u"AGOSTO"_s,  u"SEPTIEMBRE"_s, u"OCTUBRE"_s, u"NOVIEMBRE"_s, u"DICIEMBRE"_s};
const QString all = u"TODOS"_s;

// The list's columns, in the order the scheduling list has always carried them.
const QStringList listColumns{u"idprogramacion"_s, u"finicial"_s,        u"ffinal"_s,     u"horaini1"_s, u"horafin1"_s,
                              u"horaini2"_s,       u"horafin2"_s,        u"clavecurso"_s, u"curso"_s,    u"tipocurso"_s,
                              u"lugar"_s,          u"instructor"_s,      u"stps"_s,       u"norma"_s,    u"modalidad"_s,
                              u"reprogramado"_s,   u"idreprogramacion"_s};

} // namespace

ScheduledCourseList::ScheduledCourseList(bool showRescheduleId, QWidget *parent) : QWidget(parent)
{
    auto *filters = new QHBoxLayout;
    cmbMes = named(new QComboBox(this), "cmbMes");
    cmbMes->addItems(QStringList{all} + months);
    cmbYearProg = named(new QComboBox(this), "cmbYearProg");
    // The years offered reach the year after the current one, so this year can always be chosen.
    QStringList years{all};
    // The upper bound is the larger of a fixed year and the current year plus one, so the list
    // grows by itself once the current year passes the fixed bound.
    for (int year = 2000; year <= std::max(2027, QDate::currentDate().year() + 1); ++year)
        years << QString::number(year);
    cmbYearProg->addItems(years);
    filters->addWidget(caption(this, u"&Mes"_s, cmbMes));
    filters->addWidget(cmbMes);
    filters->addSpacing(16);
    filters->addWidget(caption(this, u"&Año"_s, cmbYearProg));
    filters->addWidget(cmbYearProg);
    filters->addStretch();

    arrayProgramacion = named(new TArrayBrowse(this), "arrayProgramacion");
    // Column 14 (modalidad) has no title and is hidden. The last two columns trade visibility:
    // with showRescheduleId true, Reprogramado is hidden and Id Reprogramación shown; with false,
    // the other way round.
    arrayProgramacion->setColumns({{u"Programacion"_s, u"9999999999999"_s, false, 90},
                                   {u"Fecha Inicial"_s, {}, false, 85},
                                   {u"Fecha Final"_s, {}, false, 85},
                                   {u"hora1"_s, {}, true},
                                   {u"hora2"_s, {}, true},
                                   {u"hora21"_s, {}, true},
                                   {u"hora22"_s, {}, true},
                                   {u"Clave Curso"_s, {}, false, 90},
                                   {u"Curso"_s, {}, false, 240},
                                   {u"Tipo Curso"_s, {}, true},
                                   {u"Lugar"_s, {}, false, 150},
                                   {u"Instructor"_s, {}, false, 180},
                                   {u"S.T.P.S."_s, {}, true},
                                   {u"Norma"_s, {}, true},
                                   {QString(), {}, true},
                                   {u"Reprogramado"_s, {}, showRescheduleId, 90},
                                   {u"Id Reprogramación"_s, u"99999999"_s, !showRescheduleId, 110}});
    arrayProgramacion->setRowSelector(true);
    arrayProgramacion->setMinimumHeight(180);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(filters);
    layout->addWidget(arrayProgramacion, 1);

    // Both combos feed the same signal, so the owner hears of a change in either one the same way.
    connect(cmbMes, &QComboBox::currentIndexChanged, this, &ScheduledCourseList::filterChanged);
    connect(cmbYearProg, &QComboBox::currentIndexChanged, this, &ScheduledCourseList::filterChanged);
}

void ScheduledCourseList::resetFilters()
{
    // Signals are blocked, so setting both combos emits no filterChanged and the caller chooses
    // when to load.
    const QSignalBlocker month(cmbMes), year(cmbYearProg);
    cmbMes->setCurrentIndex(0);
    cmbYearProg->setCurrentText(QString::number(QDate::currentDate().year()));
}

QString ScheduledCourseList::monthArgument() const
{
    return cmbMes->currentText() == all ? u"0"_s : QString::number(cmbMes->currentIndex());
}

QString ScheduledCourseList::yearArgument() const
{
    // Any other year is passed as the combo's text unchanged.
    return cmbYearProg->currentText() == all ? u"0"_s : cmbYearProg->currentText();
}

void ScheduledCourseList::load(const MDLOPERACION *operations)
{
    // m_loading brackets setArray, so slots fed by the list's selection signals can tell a load
    // apart from a user's choice.
    m_loading = true;
    const ResultSet rows =
        operations ? operations->consultaProgramaciones(monthArgument(), yearArgument()) : ResultSet();
    arrayProgramacion->setArray(withShownDates(rows.project(listColumns)));
    m_loading = false;
}

QString ScheduledCourseList::selectedId() const
{
    const int row = arrayProgramacion->currentRow();
    // The bounds check covers both no current row (-1) and a row past the end. The id in column 0
    // is trimmed before it is returned.
    if (row < 0 || row >= arrayProgramacion->rowCount())
        return {};
    return arrayProgramacion->value(row, 0).toString().trimmed();
}

qlonglong ScheduledCourseList::selectedRescheduleId() const
{
    const int row = arrayProgramacion->currentRow();
    if (row < 0 || row >= arrayProgramacion->rowCount())
        return 0;
    // The id column is read whether the constructor left it shown or hidden.
    return arrayProgramacion->value(row, rescheduleIdColumn).toLongLong();
}

} // namespace capa
