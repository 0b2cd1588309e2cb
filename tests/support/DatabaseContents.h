#pragma once

#include "data/DbSession.h"

#include <QMap>
#include <QStringList>

namespace capa::test {

// Every row of every table as text, sorted within its table: two snapshots are equal exactly when the
// database holds the same rows, whatever order the engine keeps them in.
using DatabaseContents = QMap<QString, QStringList>;

inline DatabaseContents databaseContents(DbSession &session)
{
    DatabaseContents contents;
    for (const QString &table : session.tables()) {
        QStringList rows;
        for (const Row &row : session.query(QStringLiteral("SELECT * FROM ") + table).rows) {
            QStringList cells;
            for (const QVariant &cell : row)
                cells << (cell.isNull() ? QStringLiteral("<null>") : cell.toString());
            rows << cells.join(QChar(0x1f));
        }
        rows.sort();
        contents.insert(table.toLower(), rows);
    }
    return contents;
}

// What changed from `before` to `after`, for a failure message: the tables and one row of each.
inline QString contentsDifference(const DatabaseContents &before, const DatabaseContents &after)
{
    QStringList changes;
    for (auto it = after.cbegin(); it != after.cend(); ++it) {
        const QStringList old = before.value(it.key());
        if (old == it.value())
            continue;
        QString example;
        for (const QString &row : it.value()) {
            if (!old.contains(row)) {
                example = QStringLiteral(" added ") + row.left(120);
                break;
            }
        }
        for (const QString &row : old) {
            if (example.isEmpty() && !it.value().contains(row))
                example = QStringLiteral(" lost ") + row.left(120);
        }
        changes
            << QStringLiteral("%1 (%2 -> %3 rows)%4").arg(it.key()).arg(old.size()).arg(it.value().size()).arg(example);
    }
    for (auto it = before.cbegin(); it != before.cend(); ++it) {
        if (!after.contains(it.key()))
            changes << it.key() + QStringLiteral(" dropped");
    }
    return changes.join(QStringLiteral("; "));
}

// Row counts of every table, the cheap check that nothing was added or removed.
inline QMap<QString, qlonglong> rowCounts(DbSession &session)
{
    // One statement for all tables: a round trip per table makes a server run slow.
    QStringList parts;
    const QStringList tables = session.tables();
    for (int i = 0; i < tables.size(); ++i)
        parts << QStringLiteral("SELECT %1 AS t, count(*) AS n FROM %2").arg(i).arg(tables.at(i));
    QMap<QString, qlonglong> counts;
    for (const Row &row : session.query(parts.join(QStringLiteral(" UNION ALL "))).rows)
        counts.insert(tables.at(row.value(0).toInt()).toLower(), row.value(1).toLongLong());
    return counts;
}

} // namespace capa::test
