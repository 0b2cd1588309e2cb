#pragma once

#include "app/ChainForm.h"

#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;

namespace capa {

class TAdoDataSource;

// The login: checks the user and password through the server's attempt counting, warns of an expiring
// password, and sends the user on to company selection, the password change or the database choice.
class TLogin : public ChainForm {
    Q_OBJECT
public:
    explicit TLogin(AppContext &context, QWidget *parent = nullptr);
    ~TLogin() override;

    // The longest user name and password the security tables hold.
    static constexpr int maxUserLength = 30;
    static constexpr int maxPasswordLength = 30;

protected:
    void FormInitialize() override;

private slots:
    void btnEntrarClick();
    void btnConfigurarClick();
    void btnSalirClick();

private:
    void CreateForm();
    void Conecta();
    bool UsuariosTemporalRegistro(const QString &user, const QString &password);
    void ExisteUsuario(const QString &user, const QString &password);

    std::shared_ptr<TAdoDataSource> oAdoDTS;
    QLabel *lblEmpresa;
    QPushButton *btnConfigurar;
    QLineEdit *txtUsuario;
    QLineEdit *txtPassword;
    QPushButton *btnEntrar;
    QPushButton *btnSalir;
};

} // namespace capa
