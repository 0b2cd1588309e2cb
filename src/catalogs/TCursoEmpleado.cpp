#include "catalogs/TCursoEmpleado.h"

#include "catalogs/CatalogWidgets.h"
#include "catalogs/Lookups.h"
#include "data/CourseAssignment.h"
#include "data/MDLOPERACION.h"
#include "data/clsConexion.h"
#include "framework/MessageService.h"
#include "framework/ReportOutput.h"
#include "framework/ScreenContext.h"
#include "framework/TArrayBrowse.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace capa {

using namespace Qt::Literals::StringLiterals;
using namespace widgets;

namespace {

// Projected from the employee result set in the same order as the six grid columns built in
// CreateForm. employeeCode and employeeName read grid columns 0 and 1, so codigo and nombre must
// stay first.
const QStringList employeeNames{u"codigo"_s, u"nombre"_s, u"centro"_s, u"nomdepto"_s, u"ocupacion"_s, u"puesto"_s};
// Projected into both course tabs. The add, remove and accept handlers read column 0 (idcurso) as
// the course id and column 1 as the key, so this order must match courseColumns.
const QStringList courseNames{u"idcurso"_s, u"clave"_s, u"nombre"_s};

const QString noEmployeeToPrint = u"Seleccione un empleado para imprimir."_s;

// Both course tabs share these three columns, which line up with courseNames; each caller supplies
// only the picture of the id column.
QList<BrowseColumn> courseColumns(const QString &idPicture)
{
    return {{u"id"_s, idPicture, true}, {u"Clave Curso"_s, {}, false, 120}, {u"Nombre"_s, {}, false, 420}};
}

} // namespace

// The controls exist as soon as the object is built, but no data is loaded here; filling the grids
// is left to FormInitialize.
TCursoEmpleado::TCursoEmpleado(ScreenContext &context, QWidget *parent)
    : TForm(context.messages, parent), m_context(context)
{
    CreateForm();
}

void TCursoEmpleado::CreateForm()
{
    setObjectName(u"TCursoEmpleado"_s);
    setWindowTitle(u"Asignar Cursos a Empleado"_s);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMaximizeButtonHint);

    // Six columns, matching employeeNames one to one.
    auto *grpEmpleados = named(new QGroupBox(u"&Empleados"_s, this), "grpEmpleados");
    arrayEmpleados = choiceList(grpEmpleados, "arrayEmpleados",
                                {{u"Código"_s, u"9999999999"_s, false, 90},
                                 {u"Nombre"_s, {}, false, 300},
                                 {u"Clave C.C."_s, {}, false, 80},
                                 {u"Centro de Costos"_s, {}, false, 200},
                                 {u"Clave Puesto"_s, {}, true},
                                 {u"Puesto"_s, {}, false, 220}},
                                170);
    (new QVBoxLayout(grpEmpleados))->addWidget(arrayEmpleados);

    // txtIdCurso is hidden and holds the id that btnAgregarClick reads. The key and name fields
    // are read-only, so a course can be chosen only with the lookup button or by accepting a row
    // in the unassigned tab.
    auto *grpCurso = named(new QGroupBox(this), "grpCurso");
    txtIdCurso = readOnly(named(new QLineEdit(grpCurso), "txtIdCurso"));
    txtIdCurso->setVisible(false);
    txtClaveCurso = readOnly(named(new QLineEdit(grpCurso), "txtClaveCurso"));
    txtClaveCurso->setMaximumWidth(130);
    txtNombreCurso = readOnly(named(new QLineEdit(grpCurso), "txtNombreCurso"));
    btnBuscarCurso = lookupButton(grpCurso, "btnBuscarCurso", u"curso"_s);
    btnBuscarCurso->setText(u"..."_s);
    btnAgregar = actionButton(grpCurso, "btnAgregar", u"&Agrega Curso"_s, 110);
    auto *courseRow = new QHBoxLayout(grpCurso);
    courseRow->addWidget(caption(grpCurso, u"&Buscar curso"_s, btnBuscarCurso));
    courseRow->addWidget(btnBuscarCurso);
    courseRow->addWidget(txtClaveCurso);
    courseRow->addWidget(txtNombreCurso, 1);
    courseRow->addWidget(btnAgregar);

    // Both tab pages follow the same pattern: the list takes the stretch and the buttons stack at
    // its right. Only the assigned page has a delete button.
    tabCursos = named(new QTabWidget(this), "tabCursos");
    auto *pageAsignados = named(new QWidget(tabCursos), "tabAsignados");
    arrayCursosAsignados = choiceList(pageAsignados, "arrayCursosAsignados", courseColumns(u"999999999"_s), 170);
    btnEliminar = actionButton(pageAsignados, "btnEliminar", u"E&liminar Retación"_s, 110);
    btnImprimirAsignados = actionButton(pageAsignados, "btnImprimirAsignados", u"Imprimir\nRelación"_s, 110);
    auto *assignedButtons = new QVBoxLayout;
    assignedButtons->addWidget(btnEliminar);
    assignedButtons->addWidget(btnImprimirAsignados);
    assignedButtons->addStretch();
    auto *assignedPage = new QHBoxLayout(pageAsignados);
    assignedPage->addWidget(arrayCursosAsignados, 1);
    assignedPage->addLayout(assignedButtons);
    tabCursos->addTab(pageAsignados, u"Cursos Asignados"_s);

    auto *pageSinAsignar = named(new QWidget(tabCursos), "tabSinAsignar");
    arrayCursosSinAsignar = choiceList(pageSinAsignar, "arrayCursosSinAsignar", courseColumns(u"99999999"_s), 170);
    btnImprimirSinAsignar = actionButton(pageSinAsignar, "btnImprimirSinAsignar", u"Imprimir\nRelación"_s, 110);
    auto *otherButtons = new QVBoxLayout;
    otherButtons->addWidget(btnImprimirSinAsignar);
    otherButtons->addStretch();
    auto *otherPage = new QHBoxLayout(pageSinAsignar);
    otherPage->addWidget(arrayCursosSinAsignar, 1);
    otherPage->addLayout(otherButtons);
    tabCursos->addTab(pageSinAsignar, u"Cursos sin asignar"_s);

    btnImprimirTodos = actionButton(this, "btnImprimirTodos", u"Imprimir\nTodos"_s, 110);
    auto *grpTabla = named(new QGroupBox(u"Tabla de cursos requeridos"_s, this), "grpTabla");
    optEmpleadoSeleccionado = named(new QRadioButton(u"Empleado Seleccionado"_s, grpTabla), "optEmpleadoSeleccionado");
    optEmpleadoSeleccionado->setChecked(true);
    optTodos = named(new QRadioButton(u"Todos"_s, grpTabla), "optTodos");
    btnImprimirTabla = actionButton(grpTabla, "btnImprimirTabla", u"Imprimir &Tabla"_s, 110);
    auto *tableRow = new QHBoxLayout(grpTabla);
    tableRow->addWidget(optEmpleadoSeleccionado);
    tableRow->addWidget(optTodos);
    tableRow->addWidget(btnImprimirTabla);
    btnSalir = actionButton(this, "btnSalir", u"&Salir"_s, 110);

    auto *footer = new QHBoxLayout;
    footer->addWidget(btnImprimirTodos);
    footer->addWidget(grpTabla);
    footer->addStretch();
    footer->addWidget(btnSalir, 0, Qt::AlignBottom);

    auto *main = new QVBoxLayout(this);
    main->addWidget(grpEmpleados, 3);
    main->addWidget(grpCurso);
    main->addWidget(tabCursos, 2);
    main->addLayout(footer);
    resize(1000, 700);

    // Any change of the selected employee reloads both course tabs, so they always describe the
    // current row.
    connect(arrayEmpleados, &TArrayBrowse::currentRowChanged, this, [this] { loadCourses(); });
    // Accepting an unassigned course copies its id, trimmed key and name into the picker row, the
    // same fields the lookup fills. Focus then moves to Agrega Curso, ready to add it.
    connect(arrayCursosSinAsignar, &TArrayBrowse::accepted, this, [this](int row) {
        txtIdCurso->setText(arrayCursosSinAsignar->value(row, 0).toString());
        txtClaveCurso->setText(arrayCursosSinAsignar->value(row, 1).toString().trimmed());
        txtNombreCurso->setText(arrayCursosSinAsignar->value(row, 2).toString());
        btnAgregar->setFocus();
    });
    connect(btnBuscarCurso, &QToolButton::clicked, this, &TCursoEmpleado::btnBuscarCursoClick);
    connect(btnAgregar, &QPushButton::clicked, this, &TCursoEmpleado::btnAgregarClick);
    connect(btnEliminar, &QPushButton::clicked, this, &TCursoEmpleado::btnEliminarClick);
    connect(btnImprimirAsignados, &QPushButton::clicked, this, &TCursoEmpleado::btnImprimirAsignadosClick);
    connect(btnImprimirSinAsignar, &QPushButton::clicked, this, &TCursoEmpleado::btnImprimirSinAsignarClick);
    connect(btnImprimirTodos, &QPushButton::clicked, this, &TCursoEmpleado::btnImprimirTodosClick);
    connect(btnImprimirTabla, &QPushButton::clicked, this, &TCursoEmpleado::btnImprimirTablaClick);
    connect(btnSalir, &QPushButton::clicked, this, &QDialog::close);
}

void TCursoEmpleado::FormInitialize()
{
    // The picker row starts empty, with id 0, on every initialization.
    clearCourse();
    // Without an operations object, m_employees keeps whatever it already held.
    if (m_context.oOperacion)
        m_employees = m_context.oOperacion->CargaEmpleadosRelacionCursoEmpleado();
    // Grid signals stay blocked until this method returns, so refilling does not fire
    // currentRowChanged and loadCourses for intermediate rows; loadCourses is called once
    // explicitly instead.
    const QSignalBlocker quiet(arrayEmpleados);
    arrayEmpleados->setArray(m_employees.project(employeeNames));
    // With no employees, the course tabs are not reloaded and the user is told nothing was found.
    if (m_employees.isEmpty()) {
        messages().information(u"No se encontraron datos para cargar."_s);
        return;
    }
    loadCourses();
}

void TCursoEmpleado::clearCourse()
{
    // The id is reset to "0", which btnAgregarClick rejects as no course.
    txtIdCurso->setText(u"0"_s);
    txtClaveCurso->clear();
    txtNombreCurso->clear();
}

void TCursoEmpleado::loadCourses()
{
    const qlonglong code = employeeCode();
    // Both sets are reset first, so with no employee selected (code 0) or no operations object the
    // tabs are emptied rather than left showing the previous employee's courses.
    m_assigned = {};
    m_others = {};
    if (code != 0 && m_context.oOperacion) {
        m_assigned = m_context.oOperacion->CargaCursosAsignadosAEmpleado(code);
        m_others = m_context.oOperacion->CargaCursosSinAsignarAEmpleado(code);
    }
    arrayCursosAsignados->setArray(m_assigned.project(courseNames));
    arrayCursosSinAsignar->setArray(m_others.project(courseNames));
}

qlonglong TCursoEmpleado::employeeCode() const
{
    // An empty grid or no selection gives row -1 and so code 0, which the add, remove and print
    // handlers check before doing anything.
    const int row = arrayEmpleados->currentRow();
    return row < 0 ? 0 : arrayEmpleados->value(row, 0).toLongLong();
}

QString TCursoEmpleado::employeeName() const
{
    const int row = arrayEmpleados->currentRow();
    // Used only to name the employee in the delete confirmation.
    return row < 0 ? QString() : arrayEmpleados->value(row, 1).toString().trimmed();
}

void TCursoEmpleado::btnBuscarCursoClick()
{
    TBusCurso lookup(m_context, this);
    // The lookup is modal. A blank key after it closes counts as a cancel and leaves the picker
    // row unchanged.
    openModal(lookup);
    if (lookup.vClave.trimmed().isEmpty())
        return;
    txtIdCurso->setText(lookup.vId.trimmed());
    txtClaveCurso->setText(lookup.vClave.trimmed());
    txtNombreCurso->setText(lookup.vNombre);
}

void TCursoEmpleado::btnAgregarClick()
{
    // Both are needed: a course without an employee (or the reverse) has nothing to relate.
    const qlonglong course = txtIdCurso->text().trimmed().toLongLong();
    const qlonglong code = employeeCode();
    // course <= 0 also catches an id that is not a number, because QString::toLongLong returns 0
    // when conversion fails.
    if (course <= 0 || code == 0) {
        messages().stop(u"Debe indicar un curso y un empleado para agregar."_s);
        return;
    }
    // The write is scoped to the current company, Empresa; the outcome kind decides the follow-up.
    const WriteOutcome outcome = assignCourseToEmployee(*connectionTo(m_context.backend), Empresa, course, code);
    switch (outcome.kind) {
    // Clearing the picker and reloading moves the course from the unassigned tab to the assigned
    // one.
    case WriteOutcome::Done:
        clearCourse();
        loadCourses();
        messages().information(u"Registro guardado."_s);
        break;
    // Nothing is reloaded, and the picker keeps the course so the user can choose another.
    case WriteOutcome::Taken:
        messages().stop(u"El curso y el empleado ya fueron relacionados."_s);
        break;
    // Reloads anyway, so that a course or employee removed elsewhere disappears from the lists.
    case WriteOutcome::Missing:
        loadCourses();
        messages().stop(u"El curso o el empleado ya no existen en la empresa."_s);
        break;
    default:
        break; // reported
    }
}

void TCursoEmpleado::btnEliminarClick()
{
    const int row = arrayCursosAsignados->currentRow();
    const qlonglong code = employeeCode();
    // Needs both a row on the assigned tab and a selected employee. A "No" in the confirmation
    // below cancels without touching anything.
    if (row < 0 || code == 0) {
        messages().stop(u"Seleccione en Cursos Asignados el curso que desea eliminar."_s);
        return;
    }
    const qlonglong course = arrayCursosAsignados->value(row, 0).toLongLong();
    const QString key = arrayCursosAsignados->value(row, 1).toString().trimmed();
    if (!messages().yesNo(u"Seguro que desea eliminar el curso "_s + key + u" al empleado "_s + employeeName()))
        return;
    const WriteOutcome outcome = removeCourseFromEmployee(*connectionTo(m_context.backend), Empresa, course, code);
    // Only Failed stops here; any other outcome reloads the tabs and reports success.
    if (outcome.kind == WriteOutcome::Failed)
        return;
    loadCourses();
    messages().information(u"Relacion eliminada correctamente."_s);
}

// Returns true after showing the stop message when no employee is selected; false means the caller
// may go on.
bool TCursoEmpleado::refuseWithoutEmployee()
{
    if (employeeCode() != 0)
        return false;
    messages().stop(noEmployeeToPrint);
    return true;
}

void TCursoEmpleado::btnImprimirAsignadosClick()
{
    if (refuseWithoutEmployee() || !m_context.oOperacion)
        return;
    // The report data is the selected employee's assigned courses, fetched by code.
    printWithCompanyData(m_context, u"capaRelacionCursoEmpleadoAsignado.fr3"_s,
                         m_context.oOperacion->RelacionCursoEmpleadoAsignado(employeeCode()));
}

void TCursoEmpleado::btnImprimirSinAsignarClick()
{
    if (refuseWithoutEmployee() || !m_context.oOperacion)
        return;
    // Same as the assigned print, but with the employee's unassigned courses.
    printWithCompanyData(m_context, u"capaRelacionCursoEmpleadoSinAsignar.fr3"_s,
                         m_context.oOperacion->RelacionCursoEmpleadoSinAsignar(employeeCode()));
}

void TCursoEmpleado::btnImprimirTodosClick()
{
    if (refuseWithoutEmployee() || !m_context.oOperacion)
        return;
    // The data call takes no employee code, yet the selected-employee check above still applies.
    printWithCompanyData(m_context, u"capaCargaRelacionCompletaEmpleadoReporte.fr3"_s,
                         m_context.oOperacion->RelacionCursoEmpleadoReporte());
}

void TCursoEmpleado::btnImprimirTablaClick()
{
    const bool everyone = optTodos->isChecked();
    if ((!everyone && refuseWithoutEmployee()) || !m_context.oOperacion)
        return;
    printWithCompanyData(
        m_context, u"capaTablaCursosRequeridosPorPersona.fr3"_s,
        m_context.oOperacion->capaTablaCursosRequeridosPorPersona(everyone ? 0 : employeeCode()),
        u"El Reporte no puede ser generado, no se encontro información.  Revise que tenga el rango correcto de fechas. "_s);
}

} // namespace capa
