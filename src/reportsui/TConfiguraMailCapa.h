#pragma once

#include "framework/TForm.h"
#include "reports/MailSettings.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace capa {

class TAdoDataSource;

// The SMTP account of the whole database, and a test mail sent to the account itself.
class TConfiguraMailCapa : public TForm {
    Q_OBJECT
public:
    TConfiguraMailCapa(TAdoDataSource &dataSource, MessageService &messages, QWidget *parent = nullptr);

protected:
    void FormInitialize() override;

private slots:
    void btnGuardarClick();
    void btnEnviaPruebaClick();
    void btnSalirClick();

private:
    void CreateForm();
    void CargaConfiguracion();   // the saved settings into the working values
    void MuestraConfiguracion(); // the working values into the controls

    QLineEdit *lineEdit(const char *name, int maxLength);
    static QString siNo(const QCheckBox *box);

    TAdoDataSource &m_dataSource;
    MailSettings m_saved; // what the test send takes authentication, type and security from

    QLineEdit *txtServidor, *txtCuenta, *txtPuerto, *txtUsuario, *txtPassword, *txtNombreMail, *txtPuestoMail,
        *txtMailRH;
    QCheckBox *chkAutenticacion, *chkSSL, *chkTSL;
    QComboBox *cmbTipoAut;
    QPushButton *btnGuardar, *btnEnviaPrueba, *btnSalir;
};

} // namespace capa
