/*
 * Wraps two stored procedures of the login-attempt control: one reviews a typed user and password,
 * the other clears the attempts recorded for a user.
 */
#include "data/LoginAttempts.h"

#include "data/PasswordCodec.h"
#include "data/TAdoDataSource.h"
#include "data/TSQLQuery.h"

namespace capa {

LoginCheck reviewLoginAttempt(TAdoDataSource &dataSource, const QString &typedUser, const QString &plainPassword)
{
    // The password is sent encoded, not as typed. With no row back the check keeps its defaults
    // and found stays false; otherwise valido and bloqueo fill it.
    const TSQLQuery query(&dataSource, Call(QStringLiteral("usuariosRevisaIntentos"))
                                           .arg(typedUser)
                                           .secretArg(encodePassword(plainPassword))
                                           .arg(QStringLiteral("US")));
    LoginCheck check;
    if (query.RecCount() == 0)
        return check;
    check.found = true;
    check.validity = query.FieldGet(QStringLiteral("valido")).toInt();
    check.lock = query.FieldGet(QStringLiteral("bloqueo")).toInt();
    return check;
}

bool clearLoginAttempts(TAdoDataSource &dataSource, const QString &user)
{
    // The user name is trimmed before the call.
    return dataSource.Execute(
        Call(QStringLiteral("usuariosEliminaTemporalUsuarios")).arg(user.trimmed()).arg(QStringLiteral("CA")));
}

} // namespace capa
