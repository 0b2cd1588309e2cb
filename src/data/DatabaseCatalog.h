#pragma once

#include "data/Config.h"

#include <QStringList>

namespace capa {

// The databases that hold this program's tables (those with `capa_lugar`), as the database-choice
// screen offers them: for SQLite the files of the configured folder, for PostgreSQL the databases
// of the server. Each name is what goes into the BD key. A server that cannot be reached or refuses
// the login throws DbError; a database this login may not open is left out.
QStringList trainingDatabases(const ConnectionSettings &server);

} // namespace capa
