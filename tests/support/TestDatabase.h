#pragma once

#include "data/Backend.h"
#include "data/Config.h"
#include "data/DbSession.h"
#include "data/ErrorReporter.h"
#include "data/ProcedureRegistry.h"
#include "database/Database.h"

#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <optional>

namespace capa::test {

// The engines the suites run on: SQLite always; PostgreSQL when CALVENTO_TEST_PG names a server
// ("host:port", user and password in CALVENTO_TEST_PG_USER / CALVENTO_TEST_PG_PASSWORD). With
// CALVENTO_REQUIRE_PG=1 a missing server fails the run instead of skipping that engine.
QList<Engine> testEngines();
QString engineName(Engine engine);

// Adds the column "engine" and one row per engine to a data-driven QtTest function.
void addEngineRows();
// The engine of the current data row.
Engine currentEngine();

// A throw-away database with its own config.ini in a temporary folder: a SQLite file, or a new
// PostgreSQL database dropped at the end. Migrated, and seeded when a kind is given.
class TestDatabase {
public:
    explicit TestDatabase(Engine engine, std::optional<database::SeedKind> seed = database::SeedKind::Demo,
                          bool migrate = true);
    ~TestDatabase();

    const ConnectionSettings &settings() const { return m_settings; }
    QString configPath() const;
    QString folder() const { return m_dir.path(); }
    Backend backend() { return {configPath(), &procedures, &errors}; }
    std::unique_ptr<DbSession> session(); // a new, open connection

    ProcedureRegistry procedures;
    RecordingErrorReporter errors;

private:
    QTemporaryDir m_dir;
    ConnectionSettings m_settings;
    QString m_pgDatabase;
};

} // namespace capa::test
