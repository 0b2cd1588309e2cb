/*
 * Turns declarative table descriptions into SQL for a given Dialect. The small constructors fill a
 * Column's name, type, size, scale, nullability and default. createStatements emits a CREATE TABLE
 * followed by one CREATE INDEX per declared index. limitStatements passes the sizes of text and
 * numeric columns to the dialect's guards. Engine-specific type names come only from the Dialect.
 */
#include "database/Schema.h"

#include "data/Dialect.h"

namespace capa::database::schema {

Column identity(const QString &name)
{
    return {name, Type::Identity, 0, 0, true, {}};
}

Column integer(const QString &name, bool notNull, const QString &defaultValue)
{
    return {name, Type::Integer, 0, 0, notNull, defaultValue};
}

Column bigint(const QString &name, bool notNull)
{
    return {name, Type::BigInt, 0, 0, notNull, {}};
}

Column numeric(const QString &name, int precision, int scale, bool notNull, const QString &defaultValue)
{
    // The precision is kept in the length field; columnType and limitStatements read it back from
    // there.
    return {name, Type::Numeric, precision, scale, notNull, defaultValue};
}

Column text(const QString &name, int length, bool notNull, const QString &defaultValue)
{
    return {name, Type::Text, length, 0, notNull, defaultValue};
}

Column date(const QString &name, bool notNull)
{
    return {name, Type::Date, 0, 0, notNull, {}};
}

Column dateTime(const QString &name, bool notNull, const QString &defaultValue)
{
    return {name, Type::DateTime, 0, 0, notNull, defaultValue};
}

Column blob(const QString &name)
{
    // Blob columns are always nullable and have no default.
    return {name, Type::Blob, 0, 0, false, {}};
}

Index unique(const QStringList &columns)
{
    return {columns, true};
}

Index index(const QStringList &columns)
{
    return {columns, false};
}

QList<Table> initialTables()
{
    return securityTables() + trainingTables() + catalogTables();
}

namespace {

QString columnType(const Column &c, const Dialect &dialect)
{
    switch (c.type) {
    case Type::Identity:
        return dialect.identityColumn();
    case Type::Integer:
        return dialect.integerType();
    case Type::BigInt:
        return dialect.bigintType();
    case Type::Numeric:
        return dialect.numericType(c.length, c.scale);
    case Type::Text:
        return dialect.textType(c.length);
    case Type::Date:
        return dialect.dateType();
    case Type::DateTime:
        return dialect.dateTimeType();
    case Type::Blob:
        return dialect.blobType();
    }
    return {};
}

QString columnDefinition(const Column &c, const Dialect &dialect)
{
    QString sql = c.name + QLatin1Char(' ') + columnType(c, dialect);
    if (c.type == Type::Identity)
        return sql; // the dialect's identity already says NOT NULL PRIMARY KEY
    if (c.notNull)
        sql += QStringLiteral(" NOT NULL");
    // The default is pasted in as SQL text, so a text default must carry its own quotes, e.g.
    // "'A'".
    if (!c.defaultValue.isEmpty())
        sql += QStringLiteral(" DEFAULT ") + c.defaultValue;
    return sql;
}

} // namespace

QStringList createStatements(const Table &table, const Dialect &dialect)
{
    QStringList parts;
    for (const Column &c : table.columns)
        parts << columnDefinition(c, dialect);
    if (!table.primaryKey.isEmpty())
        parts << QStringLiteral("PRIMARY KEY (%1)").arg(table.primaryKey.join(QStringLiteral(", ")));
    QStringList statements{
        QStringLiteral("CREATE TABLE %1 (\n  %2\n)").arg(table.name, parts.join(QStringLiteral(",\n  ")))};
    // Indexes are numbered from 1 in declaration order, so reordering them renames them. An index
    // added later by a migration continues the count, as migration 5 does with 3.
    int n = 0;
    for (const Index &ix : table.indexes)
        statements << indexStatement(table.name, ix, ++n);
    return statements;
}

// Example: index({"empresa","idProgramacion"}), number 3 and ifMissing on capa_programacion give
// CREATE INDEX IF NOT EXISTS capa_programacion_ix3 ON capa_programacion (empresa, idProgramacion).
// The first arg call fills %1 to %4, then the number fills %5 and the columns fill %6.
QString indexStatement(const QString &table, const Index &index, int number, bool ifMissing)
{
    // Index names are global in both engines: the table name and a number keep them unique and short.
    return QStringLiteral("CREATE %1INDEX %2%3_%4%5 ON %3 (%6)")
        .arg(index.unique ? QStringLiteral("UNIQUE ") : QString(),
             ifMissing ? QStringLiteral("IF NOT EXISTS ") : QString(), table.toLower(),
             index.unique ? QStringLiteral("uq") : QStringLiteral("ix"))
        .arg(number)
        .arg(index.columns.join(QStringLiteral(", ")));
}

QStringList limitStatements(const Table &table, const Dialect &dialect)
{
    QList<ColumnLimit> limits;
    for (const Column &c : table.columns) {
        // Columns without a positive size get no guard. A text limit carries its length in the
        // second field; a numeric one carries its precision and scale in the last two.
        if (c.type == Type::Text && c.length > 0)
            limits << ColumnLimit{c.name, c.length, 0, 0};
        else if (c.type == Type::Numeric && c.length > 0)
            limits << ColumnLimit{c.name, 0, c.length, c.scale};
    }
    return dialect.columnLimitGuards(table.name, limits);
}

} // namespace capa::database::schema
