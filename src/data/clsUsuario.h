#pragma once

#include "data/Backend.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <memory>

namespace capa {

class clsConexion;
class TAdoDataSource;

// The time the password rules read. Tests pass their own; the program uses the system clock.
using Clock = std::function<QDateTime()>;
Clock systemClock();

// The person working: name, password as typed, and the password policy of the shared security
// tables. Every query runs on a connection of its own made from `backend`, as each check needs, except
// the option checks: a screen asks several as it opens, so they share one connection kept while the
// user is.
class clsUsuario {
public:
    clsUsuario() = default;
    explicit clsUsuario(Backend backend, Clock clock = systemClock());

    void setBackend(Backend backend)
    {
        m_backend = std::move(backend);
        m_permissions.reset();
    }
    void setClock(Clock clock) { m_clock = std::move(clock); }

    void SetUsuario(const QString &usuario);
    QString GetUsuario() const;
    void SetPwd(const QString &pwd);
    QString GetPwd() const;

    // Days from today to the stored expiry (negative when past); 0 when the user has no row.
    int Expira() const;
    // Days of warning before expiry; 0 without a policy row or value.
    int DiasAntes() const;
    // Days a new password is valid.
    int Vigencia() const;
    bool ValidaPwdActual(const QString &password) const;
    bool ValidaLongPwd() const;
    bool ValidaNumPwd() const;
    // True when GetPwd() is one of the user's recent passwords (the policy's rotation count).
    bool ValidaRotacionPWD() const;
    // Stores GetPwd() encoded, valid for Vigencia() days from now, and records it in the history:
    // one transaction. False (reported) on failure.
    bool CambiarPwd();
    // The option check: whether the user holds `opcion` of function `funcion` in a profile of `sistema`.
    bool TienePermiso(const QString &sistema, const QString &funcion, const QString &opcion) const;

    QString vUsuario;
    QString vPwd;
    QString vDescripcion;
    QString vPerfil;
    clsConexion *CNX = nullptr; // not owned: the screen that handed it over keeps it alive

private:
    Backend m_backend;
    Clock m_clock = systemClock();
    // The option checks' connection, opened by the first; shared by copies of this user.
    mutable std::shared_ptr<TAdoDataSource> m_permissions;
};

} // namespace capa
