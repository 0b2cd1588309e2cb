#pragma once

#include "data/Config.h"

#include <QString>

#include <functional>

namespace capa {
class DbSession;
class ProcedureRegistry;
} // namespace capa

namespace capa::database {

enum class SeedKind {
    Demo,  // three companies, workers, users of every profile, the STPS catalogs
    Fresh, // the catalogs and a single administrator who must change the password at first login
    // Demo plus a starting training catalogue in the first company (courses, types, places,
    // instructors, syllabi, required courses): what the program's demonstration database holds.
    DemoWithTraining,
    // DemoWithTraining with the first company grown to 20,000 workers, 200 courses and five years of
    // programme (50,000 scheduled courses, 1,000,000 enrolments): the large company benchmarks measure.
    Large,
};

// Hears each step of a long seed ("Inscripciones: 100000 de 1000000").
using SeedProgress = std::function<void(const QString &step)>;

// Every procedure written in C++, registered for `exec` calls.
void registerProcedures(ProcedureRegistry &registry);

// The schema version this build expects, and the one the database has (0 when empty).
int latestSchemaVersion();
int schemaVersion(DbSession &session);

// Applies the pending migrations, each in one transaction. Throws DbError.
void migrate(DbSession &session);

// Fills a freshly migrated database, in one transaction. Throws DbError.
void seed(DbSession &session, SeedKind kind, const SeedProgress &progress = {});

// Creates (a SQLite file) or fills (an empty PostgreSQL database) a database ready to use:
// migrations, then the seed. Refuses a database that already holds tables. False with `error` set on failure.
bool createDatabase(const ConnectionSettings &settings, SeedKind kind, const ProcedureRegistry &registry,
                    QString *error, const SeedProgress &progress = {});

} // namespace capa::database
