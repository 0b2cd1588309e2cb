#pragma once

#include <QStringList>
#include <QVariantList>

namespace capa {
class DbSession;
}

namespace capa::database::seeds {

// Collects rows for one table and writes them as multi-row INSERTs with bound values, many rows per
// statement: a demo company of several hundred workers then costs a few dozen round trips, not thousands.
class BatchInsert {
public:
    BatchInsert(DbSession &session, QString table, QStringList columns, int rowsPerStatement = 100);
    ~BatchInsert() noexcept(false);
    BatchInsert(const BatchInsert &) = delete;
    BatchInsert &operator=(const BatchInsert &) = delete;

    void add(const QVariantList &row);
    void flush();

private:
    DbSession &m_session;
    QString m_table;
    QStringList m_columns;
    int m_rowsPerStatement;
    int m_pending = 0;
    QVariantList m_values;
};

// Inserts one row and answers the id the engine gave it (its identity column `idColumn`).
qlonglong insertReturningId(DbSession &session, const QString &table, const QString &idColumn,
                            const QStringList &columns, const QVariantList &values);

} // namespace capa::database::seeds
