#pragma once

#include "data/Config.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

namespace capa {

// A column's declared size: `length` characters of text, or `precision` digits with `scale` decimals.
struct ColumnLimit {
    QString column;
    int length = 0;
    int precision = 0;
    int scale = 0;
};

// The engine-specific pieces of SQL. Everything else the program sends is portable; a new engine
// (SQL Server through ODBC is planned) adds one of these.
class Dialect {
public:
    virtual ~Dialect() = default;
    virtual Engine engine() const = 0;
    virtual QString qtDriver() const = 0;

    // Column types of the schema description.
    virtual QString identityColumn() const = 0; // an engine-generated integer primary key
    virtual QString integerType() const { return QStringLiteral("INTEGER"); }
    virtual QString bigintType() const { return QStringLiteral("BIGINT"); }
    virtual QString numericType(int precision, int scale) const;
    virtual QString textType(int length) const; // length <= 0: unbounded
    virtual QString dateType() const { return QStringLiteral("DATE"); }
    virtual QString dateTimeType() const { return QStringLiteral("TIMESTAMP"); }
    virtual QString blobType() const = 0;

    // Statement that lists the user tables, one name per row.
    virtual QString listTablesSql() const = 0;
    // Statement that answers a row when the user table its one value names exists, in any case.
    virtual QString tableExistsSql() const = 0;
    // `text` padded on the left to `width` characters, as an expression.
    virtual QString padLeft(const QString &expression, int width) const = 0;
    // Run first in a transaction: until it ends, another session running it on `table` waits (and
    // others may still read). What makes one workstation at a time do a job such as the update scripts.
    virtual QString lockTableSql(const QString &table) const = 0;
    // Run inside a savepoint: until readWriteSql() runs (when it is not empty) or the savepoint is
    // rolled back, the engine itself refuses every write on this connection.
    virtual QString readOnlySql() const = 0;
    virtual QString readWriteSql() const = 0;

    // Statements that make the engine refuse a value beyond its column's declared size, with the words
    // PostgreSQL's own types use ("value too long for type character varying(N)", "numeric field
    // overflow"); none where the column types already refuse it. Safe to run again.
    virtual QStringList columnLimitGuards(const QString &table, const QList<ColumnLimit> &limits) const
    {
        Q_UNUSED(table);
        Q_UNUSED(limits);
        return {};
    }

    static std::unique_ptr<Dialect> create(Engine engine);
};

} // namespace capa
