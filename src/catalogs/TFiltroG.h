#pragma once

#include "framework/TForm.h"

class QPushButton;

namespace capa {

struct ScreenContext;

// The chooser behind the main window's positions / courses / employees button: which relation to edit.
// Each choice opens its screen modally with the connection and the company.
class TFiltroG : public TForm {
    Q_OBJECT
public:
    explicit TFiltroG(ScreenContext &context, QWidget *parent = nullptr);

private slots:
    void btnPuestosCursoClick();
    void btnCursosPuestoClick();
    void btnCursosEmpleadosClick();
    void btnSalirClick();

private:
    void CreateForm();

    ScreenContext &m_context;
    QPushButton *btnPuestosCurso, *btnCursosPuesto, *btnCursosEmpleados, *btnSalir;
};

} // namespace capa
