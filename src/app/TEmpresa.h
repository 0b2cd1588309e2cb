#pragma once

#include "app/ChainForm.h"

class QGroupBox;
class QLineEdit;
class QPushButton;

namespace capa {

class TArrayBrowse;

// Company selection, the hub of the start-up chain: sends a user not yet known to the login, lists the
// companies the user's profile may see, and enters the chosen one in the main window.
class TEmpresa : public ChainForm {
    Q_OBJECT
public:
    explicit TEmpresa(AppContext &context, QWidget *parent = nullptr);

protected:
    void FormInitialize() override;

private slots:
    void btnAceptarClick();
    void btnSalirClick();
    void btnCambiarClick();

private:
    void CreateForm();
    bool CargaEmpresas(); // false when the list could not be read
    bool ActualizaTabla() { return true; }
    void RevisaEsquema();
    void MuestraEmpresaBase();

    TArrayBrowse *arrayEmpresa;
    QPushButton *btnAceptar;
    QPushButton *btnSalir;
    QGroupBox *oGroupBox1;
    QLineEdit *txtEmpresaBase;
    QPushButton *btnCambiar;
};

} // namespace capa
