#pragma once

#include "data/ResultSet.h"
#include "data/ScheduledCourses.h"
#include "framework/TForm.h"
#include "programme/DeliveryFields.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace capa {

class ScheduledCourseList;
class TArrayBrowse;
class TDateInput;
class TNumberEdit;
struct ScreenContext;

// Scheduling of courses: the company's scheduled courses by month and year, and one course's
// delivery (dates, place, instructor, one or two daily slots, hours, cost, capacity and the three STPS
// classifications) to create, change, delete and print; from a stored one, enrollment and attendance.
// Options G1 (Nueva), G2 (Guardar), G3 (Eliminar), G4 (Imprimir).
class TProgramaCurso : public TForm, private DeliveryFields {
    Q_OBJECT
public:
    explicit TProgramaCurso(ScreenContext &context, QWidget *parent = nullptr);

    TArrayBrowse *list() const { return arrayProgramacion; }
    // What "Guardar" sends, as the screen collects it now.
    ScheduledCourseInput collected();

protected:
    void FormInitialize() override;

private slots:
    void btnNuevaClick();
    void btnGuardarClick();
    void btnEliminarClick();
    void btnImprimirClick();
    void btnSalirClick();
    void btnCursoClick();
    void btnLugarClick();
    void btnInstitucionClick();
    void btnNormaClick();
    void btnModalidadClick();
    void btnObjetivoClick();
    void btnInscribirClick();
    void btnAsistenciaClick();
    void chkHorario2Click();
    void filterChanged();
    void CalculaCostoTotal();

private:
    void CreateForm();
    QWidget *CreateDetail();
    void Permisos();
    void CargaPredeterminadosSTPS();
    void Limpiar();
    void CargaLista();
    void ArrayProgramacionSelect();
    void ShowSegundoHorario(bool shown);
    clsConexion *connection();

    ScreenContext &m_context;
    int m_detailRow = -1; // the list row whose course the detail shows; -1 for none

    ScheduledCourseList *lstProgramacion;
    TArrayBrowse *arrayProgramacion;
    QGroupBox *grpDetalle, *grpInscribe;
    QLineEdit *txtId, *txtIdCurso, *txtClaveCurso, *txtNombreCurso, *txtIdLugar, *txtNombreLugar, *txtIdInstructor,
        *txtNombreInstructor, *txtIdI, *txtClaveI, *txtNombreI, *txtCostoTotal, *txtIdModalidad, *txtModalidad,
        *txtIdObjetivo, *txtObjetivo, *txtIdNorma, *txtNorma, *txtMotivoReprogramacion, *txtIdReprogramacion;
    QLabel *lblClaveTemario, *lblNombreTemario, *lblArchivo, *lblUbicacion;
    TDateInput *dtpFechaReprogramacion; // the delivery's own controls come with DeliveryFields
    TNumberEdit *txtHoras, *txtCosto, *txtCapacidad;
    QRadioButton *optSi, *optNo;
    QToolButton *btnCurso, *btnLugar, *btnInstitucion, *btnNorma, *btnModalidad, *btnObjetivo;
    QPushButton *btnNueva, *btnGuardar, *btnEliminar, *btnImprimir, *btnSalir, *btnInscribir, *btnAsistencia;
};

} // namespace capa
