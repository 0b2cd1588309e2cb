#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace capa {
class Dialect;
}

namespace capa::database::schema {

// The schema is described once, as data, and rendered per engine through the Dialect.
enum class Type { Identity, Integer, BigInt, Numeric, Text, Date, DateTime, Blob };

struct Column {
    QString name;
    Type type = Type::Integer;
    int length = 0; // Text: characters (0 = unbounded); Numeric: precision
    int scale = 0;  // Numeric only
    bool notNull = false;
    QString defaultValue; // an SQL literal of the schema itself ('S', 0, CURRENT_TIMESTAMP), never user input
};

struct Index {
    QStringList columns;
    bool unique = false;
};

struct Table {
    QString name;
    QList<Column> columns;
    QStringList primaryKey; // empty when the identity column is the key, or when there is none
    QList<Index> indexes;   // unique constraints are unique indexes
};

// Builders that keep the table descriptions short.
Column identity(const QString &name);
Column integer(const QString &name, bool notNull = false, const QString &defaultValue = {});
Column bigint(const QString &name, bool notNull = false);
Column numeric(const QString &name, int precision, int scale, bool notNull = false, const QString &defaultValue = {});
Column text(const QString &name, int length, bool notNull = false, const QString &defaultValue = {});
Column date(const QString &name, bool notNull = false);
Column dateTime(const QString &name, bool notNull = false, const QString &defaultValue = {});
Column blob(const QString &name);
Index unique(const QStringList &columns);
Index index(const QStringList &columns);

// The tables shared with the HR system (companies, workers, users, profiles) and this program's own.
QList<Table> securityTables();
QList<Table> trainingTables();
QList<Table> catalogTables();

// Every table of the first schema version, in creation order.
QList<Table> initialTables();

// The employer-registration prefixes of the companies with a yard (added by migration 3).
Table yardRegistrationTable();

// CREATE TABLE and CREATE INDEX statements for one table.
QStringList createStatements(const Table &table, const Dialect &dialect);
// The table's index numbered `number` (its place among the table's indexes, from 1). `ifMissing`: a
// statement that leaves an index already there (a migration that may meet one made since).
QString indexStatement(const QString &table, const Index &index, int number, bool ifMissing = false);
// What makes the engine refuse values beyond the table's declared text lengths and numeric sizes (SQLite
// keeps anything); nothing where the column types do it. Safe to run again.
QStringList limitStatements(const Table &table, const Dialect &dialect);

} // namespace capa::database::schema
