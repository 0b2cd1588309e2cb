#include "data/DbSession.h"
#include "database/Database.h"
#include "database/Schema.h"

#include <functional>

namespace capa::database {

namespace {

struct Migration {
    int version;
    std::function<void(DbSession &)> apply;
};

void createTables(DbSession &session, const QList<schema::Table> &tables)
{
    for (const schema::Table &table : tables) {
        for (const QString &statement : schema::createStatements(table, session.dialect()))
            session.exec(statement);
    }
}

// The tables as migrations 1 to 3 left them.
QList<schema::Table> tablesOfVersion3()
{
    QList<schema::Table> tables = schema::initialTables();
    for (schema::Table &t : tables) {
        if (t.name.compare(QLatin1String("capa_actividadmedidadetalle"), Qt::CaseInsensitive) == 0)
            t.columns << schema::text(QStringLiteral("nombre"), 150); // migration 2
    }
    tables << schema::yardRegistrationTable();
    return tables;
}

// Append only: a released migration never changes, a later one corrects it. A migration that adds a
// table or a sized column adds its limitStatements too.
const QList<Migration> &migrations()
{
    static const QList<Migration> list{
        {1, [](DbSession &s) { createTables(s, schema::initialTables()); }},
        // The course complement's own name, which the complement screen lists and edits.
        {2,
         [](DbSession &s) {
             s.exec(QStringLiteral("ALTER TABLE capa_actividadmedidadetalle ADD COLUMN nombre %1")
                        .arg(s.dialect().textType(150)));
         }},
        // The registration prefixes of the yard companies, kept as data rather than in the program.
        {3,
         [](DbSession &s) {
             createTables(s, {schema::yardRegistrationTable()});
             for (const char *prefix :
                  {"L260181510", "W083016610", "C318609110", "H909960310", "B824628110", "W482199310", "M181909310",
                   "S865797510", "K323194810", "S574911810", "P252760110", "V955597910", "R114710410"})
                 s.exec(QStringLiteral("INSERT INTO capa_registropatio (prefijo) VALUES (?)"),
                        {QString::fromLatin1(prefix)});
         }},
        // Values beyond a column's declared size are refused on every engine, as the server's types do.
        {4,
         [](DbSession &s) {
             for (const schema::Table &table : tablesOfVersion3())
                 for (const QString &statement : schema::limitStatements(table, s.dialect()))
                     s.exec(statement);
         }},
        // The latest course of a company (what a new scheduling proposes) found without sorting the
        // company's whole programme. Numbered after the two indexes the table was created with.
        {5,
         [](DbSession &s) {
             s.exec(schema::indexStatement(QStringLiteral("capa_programacion"),
                                           schema::index({QStringLiteral("empresa"), QStringLiteral("idProgramacion")}),
                                           3, true));
         }},
    };
    return list;
}

bool hasVersionTable(DbSession &session)
{
    return session.hasTable(QStringLiteral("schema_version"));
}

} // namespace

int latestSchemaVersion()
{
    return migrations().constLast().version;
}

int schemaVersion(DbSession &session)
{
    if (!hasVersionTable(session))
        return 0;
    return session.scalar(QStringLiteral("SELECT max(version) FROM schema_version"), {}, 0).toInt();
}

void migrate(DbSession &session)
{
    const int current = schemaVersion(session);
    if (current > latestSchemaVersion())
        throw DbError(QStringLiteral("La base de datos tiene la versión %1 del esquema y este programa sólo conoce "
                                     "hasta la %2. Instale la versión más reciente del programa.")
                          .arg(current)
                          .arg(latestSchemaVersion()));
    for (const Migration &m : migrations()) {
        if (m.version <= current)
            continue;
        Transaction transaction(session);
        if (!hasVersionTable(session))
            session.exec(QStringLiteral("CREATE TABLE schema_version (version %1 NOT NULL PRIMARY KEY, aplicada %2)")
                             .arg(session.dialect().integerType(), session.dialect().dateTimeType()));
        m.apply(session);
        session.exec(QStringLiteral("INSERT INTO schema_version (version, aplicada) VALUES (?, CURRENT_TIMESTAMP)"),
                     {m.version});
        transaction.commit();
    }
}

} // namespace capa::database
