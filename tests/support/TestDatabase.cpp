/*
 * Lets each suite run on SQLite, and also on PostgreSQL when an environment variable names a
 * server. addEngineRows turns that list into QtTest data rows, and currentEngine reads the current
 * row back. TestDatabase writes a config.ini in its temporary folder that points to a fresh
 * database. It then opens a session, migrates and optionally seeds the database, and later
 * sessions reuse the same settings. For PostgreSQL, a randomly named database is created over an
 * admin connection and dropped by the destructor.
 */
#include "support/TestDatabase.h"

#include <QRandomGenerator>

namespace capa::test {

namespace {

std::optional<ConnectionSettings> pgServer()
{
    const QString server = qEnvironmentVariable("CALVENTO_TEST_PG");
    if (server.isEmpty())
        return std::nullopt;
    ConnectionSettings s;
    s.engine = Engine::PostgreSQL;
    // For example, "db.local:5433" gives host db.local and port 5433, and "db.local" gives port
    // 5432. ":5433" has its colon at index 0, so the whole text becomes the host.
    const qsizetype colon = server.lastIndexOf(QLatin1Char(':'));
    s.host = colon > 0 ? server.left(colon) : server;
    s.port = colon > 0 ? server.mid(colon + 1).toInt() : 5432;
    s.user = qEnvironmentVariable("CALVENTO_TEST_PG_USER", QStringLiteral("calvento"));
    s.password = qEnvironmentVariable("CALVENTO_TEST_PG_PASSWORD");
    // The maintenance database is the one the admin connections open to create and drop the
    // per-test databases.
    s.database = QStringLiteral("postgres");
    return s;
}

} // namespace

QList<Engine> testEngines()
{
    QList<Engine> engines{Engine::SQLite};
    // Without a server PostgreSQL is skipped silently, unless the require variable equals "1", in
    // which case the run stops.
    if (pgServer())
        engines << Engine::PostgreSQL;
    else if (qEnvironmentVariable("CALVENTO_REQUIRE_PG") == QLatin1String("1"))
        qFatal("CALVENTO_REQUIRE_PG=1 but CALVENTO_TEST_PG names no server");
    return engines;
}

QString engineName(Engine engine)
{
    return engine == Engine::PostgreSQL ? QStringLiteral("postgresql") : QStringLiteral("sqlite");
}

void addEngineRows()
{
    QTest::addColumn<int>("engine");
    for (Engine e : testEngines())
        QTest::newRow(qPrintable(engineName(e))) << static_cast<int>(e);
}

Engine currentEngine()
{
    // Reads the int that addEngineRows stored and casts it back, so it works only inside a test
    // function fed by addEngineRows.
    return static_cast<Engine>(*static_cast<int *>(QTest::qData("engine", qMetaTypeId<int>())));
}

TestDatabase::TestDatabase(Engine engine, std::optional<database::SeedKind> seed, bool migrate)
{
    database::registerProcedures(procedures);
    Config config = Config::load(configPath());
    config.setValue(QStringLiteral("CONFIG"), QStringLiteral("ENGINE"), engine == Engine::PostgreSQL ? QStringLiteral("POSTGRESQL") : QStringLiteral("SQLITE"));
    config.setValue(QStringLiteral("CONFIG"), QStringLiteral("AUTOWIN"), QStringLiteral(".F."));
    if (engine == Engine::PostgreSQL) {
        const auto server = pgServer();
        if (!server)
            qFatal("no PostgreSQL server for the tests");
        // A fixed prefix plus a random number below 10^12 keeps the name a plain lower-case
        // identifier and makes clashes between concurrent runs unlikely.
        m_pgDatabase = QStringLiteral("calvento_t%1").arg(QRandomGenerator::global()->generate64() % 1000000000000ULL);
        {
            // The inner block closes the admin connection as soon as the database exists.
            DbSession admin(*server, nullptr);
            admin.open();
            admin.exec(QStringLiteral("CREATE DATABASE ") + m_pgDatabase); // generated name, not input
        }
        m_settings = *server;
        m_settings.database = m_pgDatabase;
        config.setValue(QStringLiteral("CONFIG"), QStringLiteral("SERVER"), QStringLiteral("%1:%2").arg(m_settings.host).arg(m_settings.port));
        config.setValue(QStringLiteral("CONFIG"), QStringLiteral("BD"), m_pgDatabase);
        config.setValue(QStringLiteral("CONFIG"), QStringLiteral("ID"), m_settings.user);
        config.setValue(QStringLiteral("CONFIG"), QStringLiteral("PWD"), m_settings.password);
    } else {
        m_settings.engine = Engine::SQLite;
        m_settings.database = QStringLiteral("capa");
        m_settings.sqliteFile = m_dir.filePath(QStringLiteral("capa.db"));
        config.setValue(QStringLiteral("CONFIG"), QStringLiteral("SERVER"), QString());
        config.setValue(QStringLiteral("CONFIG"), QStringLiteral("BD"), QStringLiteral("capa"));
    }
    // backend() reads this file, so a failed save stops the run.
    if (!config.save())
        qFatal("cannot write the test config.ini");
    DbSession s(m_settings, &procedures);
    s.open(true);
    // With migrate false the database stays empty and any seed is ignored.
    if (migrate) {
        database::migrate(s);
        if (seed)
            database::seed(s, *seed);
    }
}

TestDatabase::~TestDatabase()
{
    // An empty name means SQLite, and its file goes away with the temporary folder.
    if (m_pgDatabase.isEmpty())
        return;
    try {
        auto server = pgServer();
        DbSession admin(*server, nullptr);
        admin.open();
        // FORCE also ends connections that are still open, such as sessions a test kept.
        admin.exec(QStringLiteral("DROP DATABASE IF EXISTS ") + m_pgDatabase + QStringLiteral(" WITH (FORCE)"));
    } catch (const DbError &e) {
        // Failures are only logged, so the destructor does not throw.
        qWarning("could not drop %s: %s", qPrintable(m_pgDatabase), qPrintable(e.description()));
    }
}

QString TestDatabase::configPath() const
{
    return m_dir.filePath(QStringLiteral("config.ini"));
}

std::unique_ptr<DbSession> TestDatabase::session()
{
    // Each call opens a separate connection, which the caller owns.
    auto s = std::make_unique<DbSession>(m_settings, &procedures);
    s->open();
    return s;
}

} // namespace capa::test
