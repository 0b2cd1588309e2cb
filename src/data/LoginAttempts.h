#pragma once

#include <QString>

namespace capa {

class TAdoDataSource;

// What the login procedure answers: validity 1 = user and password right, 0 = wrong, 2 = the user is
// deactivated; lock 1 = not locked, 5 = locked now for too many failed attempts, 9 = locked earlier.
struct LoginCheck {
    int validity = 0;
    int lock = 0;
    bool found = false; // false when the procedure returned no row
};

// `exec usuariosRevisaIntentos` with the user as typed, the password encoded here and the system 'US':
// the validity and lock codes of the first row; `found` false (codes 0) when it yields no row or fails
// (a failure is reported by the data source).
LoginCheck reviewLoginAttempt(TAdoDataSource &dataSource, const QString &typedUser, const QString &plainPassword);

// `exec usuariosEliminaTemporalUsuarios` with the trimmed user and 'CA', after a good login. False when it
// failed (reported).
bool clearLoginAttempts(TAdoDataSource &dataSource, const QString &user);

} // namespace capa
