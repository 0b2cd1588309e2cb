#pragma once

#include "framework/TForm.h"

class QPushButton;

namespace capa {

class TArrayBrowse;
struct ScreenContext;

// The workers enrolled on one scheduled course, read only: what the daily calendar's detail opens.
// The opener sets `programacion` (an idProgramacion as text) before the screen initialises.
class TTrabajadoresInscritos : public TForm {
    Q_OBJECT
public:
    explicit TTrabajadoresInscritos(ScreenContext &context, QWidget *parent = nullptr);

    QString programacion;

    TArrayBrowse *list() const { return arrayTrabajadores; }

protected:
    void FormInitialize() override;

private:
    ScreenContext &m_context;
    TArrayBrowse *arrayTrabajadores;
    QPushButton *btnSalir;
};

} // namespace capa
