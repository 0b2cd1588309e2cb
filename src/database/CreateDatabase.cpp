/*
 * Builds a database only when it holds no tables: a session opens it, a non-empty one is refused
 * with a message, and otherwise migrate and then seed run and are committed. Any DbError becomes
 * the failure text, which names the database through describe. On failure, a SQLite file that did
 * not exist beforehand is deleted with its journal files; an existing or refused file is kept.
 */
#include "data/DbSession.h"
#include "data/ProcedureRegistry.h"
#include "database/Database.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace capa::database {

namespace {

QString describe(const ConnectionSettings &settings)
{
    if (settings.engine == Engine::SQLite)
        return QDir::toNativeSeparators(QFileInfo(settings.sqliteFile).absoluteFilePath());
    return QStringLiteral("%1 en %2").arg(settings.database, settings.host);
}

void removeSqliteFiles(const QString &file)
{
    // The journal files go with the database; none of them is worth keeping half made.
    for (const QString &suffix :
         {QString(), QStringLiteral("-wal"), QStringLiteral("-shm"), QStringLiteral("-journal")})
        QFile::remove(file + suffix);
}

} // namespace

bool createDatabase(const ConnectionSettings &settings, SeedKind kind, const ProcedureRegistry &registry,
                    QString *error, const SeedProgress &progress)
{
    const bool sqlite = settings.engine == Engine::SQLite;
    // Recorded before the session opens, because afterwards the attempt itself may have left a
    // file.
    const bool fileExisted = sqlite && QFileInfo::exists(settings.sqliteFile);
    QString failure;
    bool refused = false;
    {
        DbSession session(settings, &registry);
        try {
            session.open(true);
            if (!session.tables().isEmpty()) {
                refused = true;
                failure = QStringLiteral("La base de datos %1 ya contiene tablas; no se creó de nuevo.")
                              .arg(describe(settings));
            } else {
                // One transaction around both: a server database is left empty, not half made.
                Transaction transaction(session);
                migrate(session);
                seed(session, kind, progress);
                transaction.commit();
            }
        } catch (const DbError &e) {
            failure =
                QStringLiteral("No se pudo crear la base de datos %1: %2").arg(describe(settings), e.description());
        }
        // Closing inside the block ends the session before any file removal below.
        session.close();
    }
    if (failure.isEmpty())
        return true;
    if (sqlite && !fileExisted && !refused)
        removeSqliteFiles(settings.sqliteFile);
    if (error)
        *error = failure;
    return false;
}

} // namespace capa::database
