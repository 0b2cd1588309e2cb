#pragma once

#include "data/clsUsuario.h"

#include <QString>

namespace capa {

class TAdoDataSource;

// `exec usuariosRevisaIntentos` with the user as typed, the password encoded here and the system 'US':
// the validity and lock codes of the first row; `found` false (codes 0) when it yields no row or fails
// (a failure is reported by the data source).
LoginCheck reviewLoginAttempt(TAdoDataSource &dataSource, const QString &typedUser, const QString &plainPassword);

// `exec usuariosEliminaTemporalUsuarios` with the trimmed user and 'CA', after a good login. False when it
// failed (reported).
bool clearLoginAttempts(TAdoDataSource &dataSource, const QString &user);

} // namespace capa
