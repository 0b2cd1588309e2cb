/*
 * Tests trainingDatabases, which lists the databases reachable through a ConnectionSettings that
 * hold the training tables, and skips the rest. test::TestDatabase builds each database. The
 * SQLite case fills one folder with a migrated file, an empty database and a text file. The
 * PostgreSQL case is skipped when no test server is configured. An unreachable server must make
 * the call throw DbError rather than return an empty list.
 */
#include "data/DatabaseCatalog.h"
#include "support/TestDatabase.h"

#include <QFile>
#include <QTest>

using namespace capa;

class TestDatabaseCatalog : public QObject {
    Q_OBJECT

private slots:
    void sqliteListsOnlyFilesWithTrainingTables();
    void postgresqlListsOnlyDatabasesWithTrainingTables();
    void unreachableServerThrows();
};

void TestDatabaseCatalog::sqliteListsOnlyFilesWithTrainingTables()
{
    test::TestDatabase training(Engine::SQLite, std::nullopt);  // capa.db, migrated
    // The third argument false leaves this database without the training tables.
    test::TestDatabase other(Engine::SQLite, std::nullopt, false); // an empty database elsewhere
    const QString folder = training.folder();
    QVERIFY(QFile::copy(other.settings().sqliteFile, folder + QStringLiteral("/vacia.db")));
    QFile garbage(folder + QStringLiteral("/notas.txt"));
    QVERIFY(garbage.open(QIODevice::WriteOnly));
    garbage.write("no soy una base de datos");
    garbage.close();

    ConnectionSettings s = training.settings();
    // Points the listing at the folder now holding capa.db, vacia.db and notas.txt; only capa.db
    // must be listed.
    s.sqliteFolder = folder;
    QCOMPARE(trainingDatabases(s), QStringList{"capa.db"});
    // Inspecting a file that is no database must leave its bytes untouched.
    QFile check(folder + QStringLiteral("/notas.txt"));
    QVERIFY(check.open(QIODevice::ReadOnly));
    QCOMPARE(check.readAll(), QByteArray("no soy una base de datos"));
}

void TestDatabaseCatalog::postgresqlListsOnlyDatabasesWithTrainingTables()
{
    if (!test::testEngines().contains(Engine::PostgreSQL))
        QSKIP("no PostgreSQL server for the tests");
    test::TestDatabase training(Engine::PostgreSQL, std::nullopt);
    test::TestDatabase empty(Engine::PostgreSQL, std::nullopt, false);
    const QStringList names = trainingDatabases(training.settings());
    QVERIFY(names.contains(training.settings().database));
    QVERIFY(!names.contains(empty.settings().database));
    // The server's default database holds no training tables and must not be listed.
    QVERIFY(!names.contains(QStringLiteral("postgres")));
}

void TestDatabaseCatalog::unreachableServerThrows()
{
    ConnectionSettings s;
    s.engine = Engine::PostgreSQL;
    s.host = QStringLiteral("127.0.0.1");
    // Nothing is expected to listen on port 1, so the connection fails.
    s.port = 1;
    s.user = QStringLiteral("calvento");
    QVERIFY_THROWS_EXCEPTION(DbError, trainingDatabases(s));
}

QTEST_GUILESS_MAIN(TestDatabaseCatalog)
#include "tst_databasecatalog.moc"
