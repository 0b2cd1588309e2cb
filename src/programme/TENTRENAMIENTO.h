#pragma once

#include "data/OnTheJobTraining.h"
#include "data/ResultSet.h"
#include "framework/TForm.h"
#include "programme/DeliveryFields.h"

#include <QPointer>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace capa {

class TArrayBrowse;
class TCrystalPreview;
class TNumberEdit;
struct ScreenContext;

// On-the-job training: the company's individual trainings (one worker, one course, with its own place,
// instructor, dates, slots, hours, cost, attendance and grade) above the detail of one, to create, change,
// delete and print.
class TENTRENAMIENTO : public TForm, private DeliveryFields {
    Q_OBJECT
public:
    explicit TENTRENAMIENTO(ScreenContext &context, QWidget *parent = nullptr);

    TArrayBrowse *list() const { return arrayProgramacion; }
    TArrayBrowse *courses() const { return arrayCursos; }
    // What "Guardar Curso" sends, as the screen collects it now.
    OnTheJobTrainingInput collected() const;
    // The last print, while its window is open.
    TCrystalPreview *lastPreview() const;

    // The list's columns, in the order the list carries them.
    enum Column {
        Id = 0,
        Codigo,
        Nombre,
        ClaveCurso,
        Curso,
        TipoCurso,
        Lugar,
        Instructor,
        Horas,
        Costo,
        Capacidad,
        Stps,
        FechaInicial,
        FechaFinal,
        HoraInicial1,
        HoraFinal1,
        HoraInicial2,
        HoraFinal2,
        Asistio,
        Calificacion,
        Comentarios,
        Inicio,
        Final
    };

protected:
    void FormInitialize() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void arrayProgramacionSelect();
    void arrayCursosSelect();
    void txtCodigoLookup();
    void btnEmpleadoClick();
    void chkHorario2Click();
    void btnNuevoClick();
    void btnGuardarClick();
    void btnBorrarClick();
    void btnImprimirClick();

private:
    void CreateForm();
    QWidget *CreateDetail(QWidget *parent);
    void Limpiar();
    void CargaLista();
    void CargaCombos();
    void CargaCursos();
    void ShowSegundoHorario(bool shown);
    clsConexion *connection();

    ScreenContext &m_context;
    bool m_filling = false; // the detail is being filled from a record: the course list keeps its hands off

    TArrayBrowse *arrayProgramacion, *arrayCursos;
    QGroupBox *grpDetalle; // the delivery's own controls come with DeliveryFields
    QLineEdit *txtId, *txtCodigo, *txtNombre;
    QToolButton *btnEmpleado;
    QComboBox *cmbLugar, *cmbInstructor, *cmbAsistio;
    TNumberEdit *txtHoras, *txtCosto, *txtCalificacion;
    QRadioButton *optSi, *optNo;
    QPlainTextEdit *txtComentarios;
    QPushButton *btnNuevo, *btnGuardar, *btnBorrar, *btnImprimir, *btnSalir;
    QPointer<TCrystalPreview> m_preview;
};

} // namespace capa
