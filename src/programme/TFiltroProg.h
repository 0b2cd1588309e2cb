#pragma once

#include "framework/TForm.h"

namespace capa {

struct ScreenContext;

// The programme hub: one button per programme screen, each opened modally with the hub's hand-over;
// the hub stays as it was when the screen closes.
class TFiltroProg : public TForm {
    Q_OBJECT
public:
    explicit TFiltroProg(ScreenContext &context, QWidget *parent = nullptr);

private slots:
    void btnCrearClick();
    void btnConsultaClick();
    void btnEntrenamientosClick();
    void btnAnualesClick();
    void btnReprogramarClick();
    void btnAutomaticasClick();
    void btnSalirClick();

private:
    void CreateForm();
    void inDevelopment();

    ScreenContext &m_context;
};

} // namespace capa
