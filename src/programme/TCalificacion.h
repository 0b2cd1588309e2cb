#pragma once

#include "data/ResultSet.h"
#include "framework/TForm.h"

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace capa {

class CourseHeader;
class StandardMenu;
class TArrayBrowse;
class TNumberEdit;
class clsConexion;
struct ScreenContext;

// "Calificación de Trabajadores a Cursos": the grade (a whole number from 0 to 100) and comments of each
// worker who attended a scheduled course, for the selected worker or the same for all ("Calificar a
// Todos", one transaction), and the grade list. Options J1 (Guardar) and J2 (Imprimir); a rescheduled
// course is read-only.
class TCalificacion : public TForm {
    Q_OBJECT
public:
    explicit TCalificacion(ScreenContext &context, QWidget *parent = nullptr);

    CourseHeader *header() const { return m_header; }
    TArrayBrowse *list() const { return arrayTrabajadoresR; }

protected:
    void FormInitialize() override;

private slots:
    void btnBuscarProgramacionesClick();
    void btnGuardarClick();
    void btnImprimirClick();
    void btnSalirClick();
    void workerChanged(int row);

private:
    void CreateForm();
    clsConexion *connection();
    void loadAttendees();
    void updateSaveButton();
    // Empty when the grade and comments typed can be stored; otherwise what to tell the user.
    QString inputProblem() const;

    ScreenContext &m_context;
    StandardMenu *m_menu;
    CourseHeader *m_header;
    ResultSet m_rows; // what the list shows, row for row
    bool m_saveAllowed = true;

    QLabel *lblIdCurso;
    TArrayBrowse *arrayTrabajadoresR;
    TNumberEdit *txtCalificacion;
    QPlainTextEdit *txtComentarios;
    QCheckBox *chkTodos;
    QPushButton *btnBuscarProgramaciones;
    QPushButton *btnGuardar;
    QPushButton *btnImprimir;
    QPushButton *btnSalir;
};

} // namespace capa
