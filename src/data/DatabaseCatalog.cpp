/*
 * Returns the databases that hold this program's tables, identified by the `capa_lugar` marker
 * table. For SQLite it probes each readable file of the folder on a short-lived read-only
 * connection of its own. For PostgreSQL one session lists the server's connectable, non-template
 * databases, then a session per database looks for the marker in its current schema. A failing
 * listing session propagates; a failing per-database session only leaves that database out.
 */
#include "data/DatabaseCatalog.h"

#include "data/DbSession.h"

#include <QDir>
#include <QSqlDatabase>
#include <QSqlQuery>

namespace capa {

namespace {

const QString markerTable = QStringLiteral("capa_lugar");

// Opened read-only, so looking never creates or changes a file.
bool sqliteFileHasTrainingTables(const QString &path)
{
    // The counter gives each probe its own Qt connection name, so probes never share a registered
    // connection.
    static int counter = 0;
    const QString name = QStringLiteral("calvento-catalog-%1").arg(++counter);
    bool found = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (db.open()) {
            QSqlQuery q(db);
            q.prepare(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND lower(name) = ?"));
            q.addBindValue(markerTable);
            // A file that is not an SQLite database fails here and counts as not found rather than
            // throwing.
            found = q.exec() && q.next();
            q.finish();
            db.close();
        }
    }
    // Called after the block, once the database and query objects are gone, so the connection is
    // no longer in use when removed.
    QSqlDatabase::removeDatabase(name);
    return found;
}

} // namespace

QStringList trainingDatabases(const ConnectionSettings &server)
{
    QStringList names;
    if (server.engine == Engine::SQLite) {
        const QDir folder(server.sqliteFolder);
        if (!folder.exists())
            throw DbError(QStringLiteral("No existe la carpeta %1.").arg(QDir::toNativeSeparators(server.sqliteFolder)));
        // Folders are skipped, and the names come sorted without regard to case.
        for (const QFileInfo &info : folder.entryInfoList(QDir::Files | QDir::Readable, QDir::Name | QDir::IgnoreCase)) {
            if (sqliteFileHasTrainingTables(info.absoluteFilePath()))
                names << info.fileName();
        }
        return names;
    }
    ConnectionSettings admin = server;
    admin.database = QStringLiteral("postgres");
    DbSession listing(admin, nullptr);
    listing.open(); // unreachable server or refused login: the caller reports it
    const ResultSet databases = listing.query(QStringLiteral(
        "SELECT datname FROM pg_database WHERE datallowconn AND NOT datistemplate ORDER BY datname"));
    for (const Row &row : databases.rows) {
        ConnectionSettings each = server;
        each.database = row.value(0).toString();
        try {
            DbSession s(each, nullptr);
            s.open();
            // The marker must sit in the session's current schema; a copy in another schema does
            // not count.
            if (s.scalar(QStringLiteral("SELECT count(*) FROM information_schema.tables WHERE table_schema = current_schema() "
                                        "AND table_name = ?"),
                         {markerTable})
                    .toInt() > 0)
                names << each.database;
        } catch (const DbError &) {
            // No CONNECT right on a database of another application: it is simply not ours.
        }
    }
    return names;
}

} // namespace capa
