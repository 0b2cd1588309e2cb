#pragma once

#include <QString>

namespace capa {

class clsConexion;

// The person working: name, password as typed at login, and the connection the user checks run
// on. The login, the password policy and the option check build on this.
class clsUsuario {
public:
    void SetUsuario(const QString &usuario);
    QString GetUsuario() const;
    void SetPwd(const QString &pwd);
    QString GetPwd() const;

    QString vUsuario;
    QString vPwd;
    QString vDescripcion;
    QString vPerfil;
    clsConexion *CNX = nullptr; // not owned: the screen that handed it over keeps it alive
};

} // namespace capa
