#pragma once

#include "reportsui/Dc3FilterForm.h"

class QPushButton;
class QRadioButton;

namespace capa {

class TArrayBrowse;

// "Formato DC-3" by scheduled course: the year's courses marked for the STPS, the workers of the chosen
// one (all enrolled, or only those who attended), and their certificates printed front and back or sent
// to each worker by mail as two PDF files.
class TFiltroDC3 : public Dc3FilterForm {
    Q_OBJECT
public:
    explicit TFiltroDC3(ScreenContext &context, QWidget *parent = nullptr);

    QRadioButton *optTodosInscritos, *optSoloAsistentes, *optTodos, *optSeleccionado;
    TArrayBrowse *brwProgramaciones, *brwEmpleados;
    QPushButton *btnCargarDatos, *btnEnviarEmail, *btnGenerarReverso, *btnGenerarAnverso, *btnSalir;

    // The worker list's columns, in order.
    enum WorkerColumn { Codigo, Nombre, Paterno, Materno, Email, Curp, Observaciones };

protected:
    void FormInitialize() override;

private slots:
    void btnCargarDatosClick();
    void btnGenerarAnversoClick();
    void btnGenerarReversoClick();
    void btnEnviarEmailClick();

private:
    void cargaProgramaciones();
    void cargaEmpleados();
    QString programacion() const; // the selected course's id as N8, "0" when there is none
    QString asistencia() const;   // "S" for "Solo asistentes"
};

} // namespace capa
