/*
 * Buffers rows for one table and sends them as one INSERT carrying a placeholder tuple per pending
 * row, with all values bound in order. A write happens when the pending count reaches the
 * per-statement limit, on an explicit flush, or when the object is destroyed. A separate helper
 * inserts a single row and reads back the id the engine assigned.
 */
#include "database/seed/BatchInsert.h"

#include "data/DbSession.h"

#include <exception>

namespace capa::database::seeds {

BatchInsert::BatchInsert(DbSession &session, QString table, QStringList columns, int rowsPerStatement)
    : m_session(session), m_table(std::move(table)), m_columns(std::move(columns)), m_rowsPerStatement(rowsPerStatement)
{
}

// The flush is skipped while an exception propagates, because a second throw from a destructor
// during unwinding ends the program.
BatchInsert::~BatchInsert() noexcept(false)
{
    // Rows still pending are written unless we are already unwinding from a failure.
    if (std::uncaught_exceptions() == 0)
        flush();
}

void BatchInsert::add(const QVariantList &row)
{
    Q_ASSERT(row.size() == m_columns.size());
    // Values are kept in one flat list, so each row must give them in the same order as m_columns.
    m_values += row;
    if (++m_pending >= m_rowsPerStatement)
        flush();
}

void BatchInsert::flush()
{
    if (m_pending == 0)
        return;
    // Three pending rows of two columns give "(?,?), (?,?), (?,?)" with six bound values.
    const QString tuple =
        QLatin1Char('(') + QStringList(m_columns.size(), QStringLiteral("?")).join(QLatin1Char(',')) + QLatin1Char(')');
    const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES %3")
                            .arg(m_table, m_columns.join(QStringLiteral(", ")),
                                 QStringList(m_pending, tuple).join(QStringLiteral(", ")));
    // The buffer and counter are reset before exec, so a failing statement drops its rows and the
    // destructor does not send them again.
    const QVariantList values = std::exchange(m_values, {});
    m_pending = 0;
    m_session.exec(sql, values);
}

qlonglong insertReturningId(DbSession &session, const QString &table, const QString &idColumn,
                            const QStringList &columns, const QVariantList &values)
{
    const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                            .arg(table, columns.join(QStringLiteral(", ")),
                                 QStringList(columns.size(), QStringLiteral("?")).join(QStringLiteral(", ")));
    session.exec(sql, values);
    return session.lastInsertId(table, idColumn);
}

} // namespace capa::database::seeds
