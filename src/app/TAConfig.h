#pragma once

#include "app/ChainForm.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace capa {

class TArrayBrowse;

// The database choice: where the databases are (for SQLite the folder of the files, for PostgreSQL the
// server), the credentials, and the database to work in, among those that hold the training tables.
class TAConfig : public ChainForm {
    Q_OBJECT
public:
    explicit TAConfig(AppContext &context, QWidget *parent = nullptr);

protected:
    void FormInitialize() override;

private slots:
    void btnbuscarClick();
    void chkAutentificacionClick(bool checked);
    void btnEmpresaClick();
    void btnSalirClick();

private:
    void CreateForm();
    void Carga();

    QLineEdit *txtServidor;
    QLineEdit *txtUsuario;
    QLineEdit *txtPassword;
    QCheckBox *chkAutentificacion;
    QPushButton *btnbuscar;
    TArrayBrowse *arrayEmpresas;
    QPushButton *btnEmpresa;
    QPushButton *btnSalir;
};

} // namespace capa
