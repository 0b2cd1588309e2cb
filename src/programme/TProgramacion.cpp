/*
 * Builds and runs a read-only lookup of scheduled courses on two tabs. On the first tab, choosing
 * a worker fills the worker labels and loads that worker's courses into m_courses and arrayCursos.
 * CursoSelect then fetches one detail record for the chosen course. m_workers and m_courses hold
 * their rows in the same order as their browses, so rows are found by index. The second tab lists
 * scheduled courses, either unfiltered or for the calendar's month, and printing sends that list's
 * current column filters to a report preview.
 */
#include "programme/TProgramacion.h"

#include "data/CompanyCode.h"
#include "data/CompanyData.h"
#include "data/MDLOPERACION.h"
#include "data/ShownDate.h"
#include "data/clsConexion.h"
#include "framework/CatalogWidgets.h"
#include "framework/MessageService.h"
#include "framework/ScreenContext.h"
#include "framework/TArrayBrowse.h"
#include "programme/ProgrammeList.h"
#include "reportsui/TCrystalPreview.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace capa {

using namespace Qt::Literals::StringLiterals;
using namespace widgets;
using namespace programmeList;

namespace {

// Report definition opened by btnImprimirClick, resolved through TCrystalPreview::definitionPath.
const QString filteredList = u"rptProgramacionFiltrada.rpt"_s;

} // namespace

TProgramacion::TProgramacion(ScreenContext &context, QWidget *parent)
    : TForm(context.messages, parent), m_context(context)
{
    CreateForm();
}

void TProgramacion::CreateForm()
{
    setObjectName(u"TProgramacion"_s);
    setWindowTitle(u"Consulta Rapida de Programaciones"_s);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // Tab order matters: tabChanged treats index 1 as the month tab, so adding a tab before it
    // changes which tab reloads the list.
    tabs = named(new QTabWidget(this), "tabs");

    // --- Workers
    auto *workersTab = new QWidget(tabs);
    // Column order matches the projection of m_workers in FormInitialize, with the worker code in
    // column 0.
    arrayTrabajadores = named(new TArrayBrowse(workersTab), "arrayTrabajadores");
    arrayTrabajadores->setColumns({{u"Empleado"_s, u"99999999"_s, false, 80},
                                   {u"Nombre"_s, {}, false, 140},
                                   {u"Paterno"_s, {}, false, 120},
                                   {u"Materno"_s, {}, false, 120},
                                   {u"Centro"_s, {}, false, 80},
                                   {u"Departamento"_s, {}, false, 160},
                                   {u"Puesto"_s, {}, false, 160},
                                   {u"Estatus"_s, {}, false, 60}});
    arrayTrabajadores->setRowSelector(true);
    auto *worker = named(new QGroupBox(u"Trabajador"_s, workersTab), "grpTrabajador");
    lblCodigo = valueLabel(worker, "lblCodigo", 160);
    lblNombre = valueLabel(worker, "lblNombre", 160);
    lblClaveDepto = valueLabel(worker, "lblClaveDepto", 160);
    lblDepto = valueLabel(worker, "lblDepto", 160);
    lblPuesto = valueLabel(worker, "lblPuesto", 160);
    lblEstatus = valueLabel(worker, "lblEstatus", 160);
    auto *workerForm = new QFormLayout(worker);
    workerForm->addRow(u"Código:"_s, lblCodigo);
    workerForm->addRow(u"Nombre:"_s, lblNombre);
    workerForm->addRow(u"Departamento:"_s, lblClaveDepto);
    // An empty caption puts the department name under its key without a second caption.
    workerForm->addRow(QString(), lblDepto);
    workerForm->addRow(u"Puesto:"_s, lblPuesto);
    workerForm->addRow(u"Estatus:"_s, lblEstatus);

    // Columns whose third field is true are hidden but still carry each course's ids and values;
    // the order matches the projection in TrabajadorSelect.
    arrayCursos = named(new TArrayBrowse(workersTab), "arrayCursos");
    arrayCursos->setColumns({{u"Programación"_s, u"999999999"_s, false, 90},
                             {u"Fecha Inicial"_s, {}, false, 85},
                             {u"Fecha Final"_s, {}, false, 85},
                             {u"Id Curso"_s, {}, true},
                             {u"Lugar"_s, {}, true},
                             {u"Instructor"_s, {}, true},
                             {u"Curso"_s, {}, false, 90},
                             {u"Nombre"_s, {}, false, 240},
                             {u"Horas"_s, {}, true},
                             {u"Calificación"_s, {}, true},
                             {u"Asistencia"_s, {}, true},
                             {u"Tipo Curso"_s, {}, true}});
    arrayCursos->setRowSelector(true);
    auto *course = named(new QGroupBox(u"Curso"_s, workersTab), "grpCurso");
    lblCurso = valueLabel(course, "lblCurso", 160);
    lblTipoCurso = valueLabel(course, "lblTipoCurso", 160);
    lblDuracion = valueLabel(course, "lblDuracion", 160);
    lblInicio = valueLabel(course, "lblInicio", 160);
    lblFin = valueLabel(course, "lblFin", 160);
    lblCalificacion = valueLabel(course, "lblCalificacion", 160);
    lblProgramacion = valueLabel(course, "lblProgramacion", 160);
    lblAsistencia = valueLabel(course, "lblAsistencia", 160);
    auto *courseForm = new QFormLayout(course);
    courseForm->addRow(u"Curso:"_s, lblCurso);
    courseForm->addRow(u"Tipo de curso:"_s, lblTipoCurso);
    courseForm->addRow(u"Duración (horas):"_s, lblDuracion);
    courseForm->addRow(u"Inicio:"_s, lblInicio);
    courseForm->addRow(u"Fin:"_s, lblFin);
    courseForm->addRow(u"Calificación:"_s, lblCalificacion);
    courseForm->addRow(u"Programación:"_s, lblProgramacion);
    courseForm->addRow(u"Asistencia:"_s, lblAsistencia);

    auto *workersLayout = new QGridLayout(workersTab);
    workersLayout->addWidget(arrayTrabajadores, 0, 0);
    workersLayout->addWidget(worker, 0, 1);
    workersLayout->addWidget(arrayCursos, 1, 0);
    workersLayout->addWidget(course, 1, 1);
    workersLayout->setColumnStretch(0, 1);
    tabs->addTab(workersTab, u"Consulta de Trabajadores"_s);

    // --- Programme by calendar month
    auto *monthTab = new QWidget(tabs);
    // Only the panel's calendar, print button and list are kept as members; its side layout is
    // used once, just below.
    const MonthProgrammePanel month = monthProgrammePanel(monthTab);
    calendario = month.calendar;
    btnImprimir = month.print;
    arrayProgramaciones = month.list;
    chkFiltrar = named(new QCheckBox(u"Filtrar Mes del calendario"_s, monthTab), "chkFiltrar");
    // Index 1 puts the checkbox after the first item of the panel's side layout.
    month.side->insertWidget(1, chkFiltrar);
    tabs->addTab(monthTab, u"Filtro de Programaciones por Mes Calendario"_s);

    btnSalir = named(new QPushButton(u"&Salir"_s, this), "btnSalir");
    btnSalir->setAutoDefault(false);
    auto *footer = new QHBoxLayout;
    footer->addStretch();
    footer->addWidget(btnSalir);
    auto *main = new QVBoxLayout(this);
    main->addWidget(tabs, 1);
    main->addLayout(footer);

    connect(arrayTrabajadores, &TArrayBrowse::currentRowChanged, this, &TProgramacion::TrabajadorSelect);
    connect(arrayCursos, &TArrayBrowse::currentRowChanged, this, &TProgramacion::CursoSelect);
    connect(tabs, &QTabWidget::currentChanged, this, &TProgramacion::tabChanged);
    connect(chkFiltrar, &QCheckBox::clicked, this, &TProgramacion::chkFiltrarClick);
    // Both calendar signals go to calendarChanged, which reloads from the selected date only while
    // the filter is checked.
    connect(calendario, &QCalendarWidget::selectionChanged, this, &TProgramacion::calendarChanged);
    connect(calendario, &QCalendarWidget::currentPageChanged, this, &TProgramacion::calendarChanged);
    connect(btnImprimir, &QPushButton::clicked, this, &TProgramacion::btnImprimirClick);
    connect(btnSalir, &QPushButton::clicked, this, &QWidget::close);
    resize(1150, 760);
}

clsConexion *TProgramacion::connection()
{
    return connectionTo(m_context.backend);
}

void TProgramacion::FormInitialize()
{
    setWindowTitle(u"Consulta Rapida de Programaciones -- "_s + companyDisplayName(*connection(), Empresa));
    // Without an operation object the workers list stays empty instead of failing; m_workers keeps
    // all its columns while the browse shows eight of them.
    m_workers = m_context.oOperacion ? m_context.oOperacion->capaCargaConsultaTrabajadores() : ResultSet();
    arrayTrabajadores->setArray(m_workers.project({u"codigo"_s, u"nombre"_s, u"ap_paterno"_s, u"ap_materno"_s,
                                                   u"centro"_s, u"departamento"_s, u"puesto"_s, u"estatus"_s}));
    // Fills the labels and courses for whatever row the browse has current after setArray, or
    // clears the course side if there is none.
    TrabajadorSelect();
    // Loads the unfiltered list and makes current each row whose Programacion text matches; if
    // several rows match, the last one stays current.
    const QString chosen = programacion.trimmed();
    if (!chosen.isEmpty() && chosen != u"0"_s) {
        CargaProgramaciones(false);
        for (int row = 0; row < arrayProgramaciones->rowCount(); ++row)
            if (arrayProgramaciones->value(row, Programacion).toString().trimmed() == chosen)
                arrayProgramaciones->setCurrentRow(row);
    }
    // Showing the second tab later reloads its list through tabChanged, using the checkbox's state
    // at that time.
    tabs->setCurrentIndex(0);
}

void TProgramacion::LimpiaTrabajador()
{
    for (QLabel *l : {lblCodigo, lblNombre, lblClaveDepto, lblDepto, lblPuesto, lblEstatus})
        l->clear();
}

void TProgramacion::LimpiaCurso()
{
    for (QLabel *l :
         {lblCurso, lblTipoCurso, lblDuracion, lblInicio, lblFin, lblCalificacion, lblProgramacion, lblAsistencia})
        l->clear();
}

void TProgramacion::TrabajadorSelect()
{
    // Labels are cleared first, so an out-of-range row or a missing field leaves nothing stale
    // from the previous worker.
    LimpiaTrabajador();
    const int row = arrayTrabajadores->currentRow();
    // The bound is checked against m_workers because rows are read from the result set by the
    // browse's index.
    if (row < 0 || row >= m_workers.size()) {
        m_courses = {};
        arrayCursos->setArray({});
        LimpiaCurso();
        return;
    }
    const RowView w = m_workers.record(row);
    lblCodigo->setText(w.trimmed(u"codigo"_s));
    QStringList name{w.trimmed(u"nombre"_s), w.trimmed(u"ap_paterno"_s), w.trimmed(u"ap_materno"_s)};
    // Empty name parts are dropped so none leaves a double space: "Ana", "", "Ruiz" joins to "Ana
    // Ruiz".
    name.removeAll(QString());
    lblNombre->setText(name.join(u' '));
    lblClaveDepto->setText(w.trimmed(u"centro"_s));
    lblDepto->setText(w.trimmed(u"departamento"_s));
    lblPuesto->setText(w.trimmed(u"puesto"_s));
    // Only "S" shows as active; any other value, including empty, shows "Baja".
    lblEstatus->setText(w.trimmed(u"estatus"_s) == u"S"_s ? u"Activo"_s : u"Baja"_s);
    m_courses = m_context.oOperacion ? m_context.oOperacion->consultaCatalogoData(
                                           u"capaCursosPorTrabajadorConsultaRapida "_s, w.integer(u"codigo"_s))
                                     : ResultSet();
    // Dates pass through withShownDates before reaching the browse, while m_courses keeps the
    // values as they were loaded.
    arrayCursos->setArray(withShownDates(m_courses.project(
        {u"idprogramacion"_s, u"finicial"_s, u"ffinal"_s, u"idcurso"_s, u"idlugar"_s, u"idinstructor"_s,
         u"clavecurso"_s, u"curso"_s, u"tothoras"_s, u"calificacion"_s, u"asistencia"_s, u"tipocurso"_s})));
    // Refreshes the course detail for whichever course row is current in the new list.
    CursoSelect();
}

void TProgramacion::CursoSelect()
{
    LimpiaCurso();
    const int worker = arrayTrabajadores->currentRow();
    const int row = arrayCursos->currentRow();
    // A worker row, an in-range course row and an operation object are all required; otherwise the
    // labels stay cleared.
    if (worker < 0 || row < 0 || row >= m_courses.size() || !m_context.oOperacion)
        return;
    // The detail is fetched per company, worker code and programme id, with the id passed as text.
    const ResultSet detail = m_context.oOperacion->CapaConsultaRapidaProgramacionCursos(
        companyNumber(Empresa), m_workers.record(worker).integer(u"codigo"_s),
        QString::number(m_courses.record(row).integer(u"idprogramacion"_s)));
    if (detail.isEmpty())
        return;
    const RowView d = detail.first();
    lblCurso->setText(d.trimmed(u"curso"_s));
    lblTipoCurso->setText(d.trimmed(u"tipocurso"_s));
    // Hours show with two decimals, e.g. 8 becomes "8.00".
    lblDuracion->setText(QString::number(d.number(u"tothoras"_s), 'f', 2));
    lblInicio->setText(shownDate(d.value(u"finicial"_s).toDate()));
    lblFin->setText(shownDate(d.value(u"ffinal"_s).toDate()));
    // An attended course with no grade was not graded: the grade does not apply.
    const QString grade = QString::number(d.number(u"calificacion"_s), 'f', 2);
    // Example: asistencia "Si" with a grade of 0 shows "No Aplica", while "No" with a grade of 0
    // shows "0.00".
    lblCalificacion->setText(d.trimmed(u"asistencia"_s) == u"Si"_s && grade == u"0.00"_s ? u"No Aplica"_s : grade);
    // Formatted with the same picture as the worker code column, then trimmed.
    lblProgramacion->setText(applyPicture(d.value(u"idprogramacion"_s), u"99999999"_s).trimmed());
    lblAsistencia->setText(d.trimmed(u"asistencia"_s));
}

void TProgramacion::CargaProgramaciones(bool byCalendar)
{
    // When the list is not filtered by calendar, month and year go out as "0", the same values the
    // print sends in that case.
    QString month = u"0"_s, year = u"0"_s;
    if (byCalendar) {
        month = QString::number(calendario->selectedDate().month());
        year = QString::number(calendario->selectedDate().year());
    }
    const ResultSet rows =
        m_context.oOperacion ? m_context.oOperacion->consultaProgramaciones(month, year) : ResultSet();
    arrayProgramaciones->setArray(programmeListRows(rows));
}

void TProgramacion::tabChanged(int index)
{
    // The list reloads each time the month tab is shown, so it reflects the checkbox's current
    // state.
    if (index == 1)
        CargaProgramaciones(chkFiltrar->isChecked());
}

void TProgramacion::chkFiltrarClick()
{
    CargaProgramaciones(chkFiltrar->isChecked());
}

void TProgramacion::calendarChanged()
{
    // Calendar moves are ignored while unfiltered, so the full list is not reloaded for nothing.
    if (chkFiltrar->isChecked())
        CargaProgramaciones(true);
}

QString TProgramacion::filterOf(int column) const
{
    // Trimmed, so a filter of only spaces counts as empty in the print parameters.
    return arrayProgramaciones->filterText(column).trimmed();
}

void TProgramacion::btnImprimirClick()
{
    // The button stays disabled while the preview is built, and it is enabled again on both the
    // failure path and the success path.
    btnImprimir->setEnabled(false);
    const bool byCalendar = chkFiltrar->isChecked();
    // Sent when a date filter is empty or cannot be parsed as dd/MM/yyyy; an impossible date such
    // as "31/02/2024" is invalid and also sends it.
    const QDate none(1985, 1, 1);
    const auto dateFilter = [&](int column) {
        const QDate date = QDate::fromString(filterOf(column), u"dd/MM/yyyy"_s);
        return date.isValid() ? date : none;
    };
    bool isNumber = false;
    // A filter that is not a whole number, such as "12a", sends 0 as the programme.
    const qlonglong id = filterOf(Programacion).toLongLong(&isNumber);
    const QString type = filterOf(TipoCurso);

    auto *preview = new TCrystalPreview(m_context, this);
    // The preview deletes itself when closed, and m_preview then reads as null.
    preview->setAttribute(Qt::WA_DeleteOnClose);
    preview->Empresa = Empresa;
    preview->cReport = TCrystalPreview::definitionPath(filteredList);
    // The preview was never shown, so it is deleted here and no parameters are set.
    if (!preview->Crea()) { // reported
        delete preview;
        btnImprimir->setEnabled(true);
        return;
    }
    {
        preview->Parametro(u"empresa"_s, companyNumber(Empresa));
        preview->Parametro(u"mes"_s, byCalendar ? QString::number(calendario->selectedDate().month()) : u"0"_s);
        preview->Parametro(u"vyear"_s, byCalendar ? QString::number(calendario->selectedDate().year()) : u"0"_s);
        preview->Parametro(u"programacion"_s, isNumber ? id : 0);
        preview->Parametro(u"clave"_s, filterOf(Curso));
        preview->Parametro(u"nombre"_s, filterOf(Nombre));
        // An empty course-type filter is sent as "-".
        preview->Parametro(u"tipocurso"_s, type.isEmpty() ? u"-"_s : type);
        preview->Parametro(u"FInicio"_s, dateFilter(Inicio));
        preview->Parametro(u"FFinal"_s, dateFilter(Final));
        preview->WMSize(400, 400);
        preview->Show(1);
    }
    // Only the latest preview is tracked; earlier previews stay open on their own.
    m_preview = preview;
    btnImprimir->setEnabled(true);
}

TCrystalPreview *TProgramacion::lastPreview() const
{
    return m_preview;
}

} // namespace capa
