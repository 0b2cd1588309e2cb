#pragma once

#include "data/ResultSet.h"
#include "framework/TForm.h"

class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QToolButton;

namespace capa {

class TArrayBrowse;
struct ScreenContext;

// "Asignar Cursos a Empleado": the standing relation of courses assigned to (required of) each
// employee, independent of any date. Choose an employee above; the two tabs below list the courses
// assigned to him and the rest of the catalogue. A course found with "..." (or taken from the second
// tab with Enter or a double click) is added with "Agrega Curso"; the assigned tab's current course is
// taken away with "Eliminar Retación". Four prints: each tab's relation, every employee's, and the
// table of courses required per person.
class TCursoEmpleado : public TForm {
    Q_OBJECT
public:
    explicit TCursoEmpleado(ScreenContext &context, QWidget *parent = nullptr);

    TArrayBrowse *employees() const { return arrayEmpleados; }
    TArrayBrowse *assignedCourses() const { return arrayCursosAsignados; }
    TArrayBrowse *otherCourses() const { return arrayCursosSinAsignar; }

protected:
    void FormInitialize() override;

private slots:
    void btnBuscarCursoClick();
    void btnAgregarClick();
    void btnEliminarClick();
    void btnImprimirAsignadosClick();
    void btnImprimirSinAsignarClick();
    void btnImprimirTodosClick();
    void btnImprimirTablaClick();

private:
    void CreateForm();
    void clearCourse();
    void loadCourses();
    // The selected employee's code; 0 when there is none.
    qlonglong employeeCode() const;
    QString employeeName() const;
    bool refuseWithoutEmployee();

    ScreenContext &m_context;
    ResultSet m_employees, m_assigned, m_others;

    TArrayBrowse *arrayEmpleados;
    QTabWidget *tabCursos;
    TArrayBrowse *arrayCursosAsignados;
    TArrayBrowse *arrayCursosSinAsignar;
    QLineEdit *txtIdCurso;
    QLineEdit *txtClaveCurso;
    QLineEdit *txtNombreCurso;
    QToolButton *btnBuscarCurso;
    QPushButton *btnAgregar;
    QPushButton *btnEliminar;
    QPushButton *btnImprimirAsignados;
    QPushButton *btnImprimirSinAsignar;
    QPushButton *btnImprimirTodos;
    QPushButton *btnImprimirTabla;
    QRadioButton *optEmpleadoSeleccionado;
    QRadioButton *optTodos;
    QPushButton *btnSalir;
};

} // namespace capa
