#pragma once

#include "reportsui/Dc3FilterForm.h"

class QPushButton;
class QRadioButton;

namespace capa {

class TArrayBrowse;

// "Formato DC-3" by worker: the company's workers enrolled on a course of the year, and the certificates
// of every STPS course of that year they attended, for all of them or the chosen one.
class TFiltroDC3porEmpleado : public Dc3FilterForm {
    Q_OBJECT
public:
    explicit TFiltroDC3porEmpleado(ScreenContext &context, QWidget *parent = nullptr);

    QRadioButton *optTodos, *optSeleccionado;
    TArrayBrowse *brwEmpleados;
    QPushButton *btnGenerarAnverso, *btnGenerarReverso, *btnSalir;

    enum WorkerColumn { Codigo, Nombre, Paterno, Materno, Activo, Curp, Observaciones };

protected:
    void FormInitialize() override;

private slots:
    void btnGenerarAnversoClick();
    void btnGenerarReversoClick();

private:
    void cargaEmpleados();
    int m_loadedYear = -1;
};

} // namespace capa
