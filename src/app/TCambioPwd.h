#pragma once

#include "app/ChainForm.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace capa {

// The password change under the policy of the security tables: the current password, a new one that
// passes the length, reuse and digit rules, and its confirmation.
class TCambioPwd : public ChainForm {
    Q_OBJECT
public:
    explicit TCambioPwd(AppContext &context, QWidget *parent = nullptr);

    QString vUsuario;

protected:
    void FormInitialize() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void btnCambiarClick();
    void btnSalirClick();

private:
    void CreateForm();
    QLineEdit *passwordField(const char *name, const QString &toolTip);
    void txtAnteriorLostFocus();
    void txtNuevoLostFocus();
    void txtConfirmarLostFocus();
    bool ValidaPassworD(const QString &password);

    QLabel *lblUsuario;
    QLineEdit *txtAnterior;
    QLineEdit *txtNuevo;
    QLineEdit *txtConfirmar;
    QPushButton *btnCambiar;
    QPushButton *btnSalir;
};

} // namespace capa
