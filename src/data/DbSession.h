#pragma once

#include "data/Call.h"
#include "data/Config.h"
#include "data/DbError.h"
#include "data/Dialect.h"
#include "data/ResultSet.h"

#include <QByteArrayView>
#include <QDate>
#include <QTime>
#include <QVariant>

#include <functional>
#include <memory>

namespace capa {

class ProcedureRegistry;

// One value of a row as it is read, for a receiver that writes the values out rather than keeps them:
// the common kinds come without a QVariant, and text as the engine's own UTF-8, valid until the next
// row. `value` holds any other kind, as the row would have held it.
struct Cell {
    enum class Kind : quint8 { Null, Integer, Real, Text, Date, DateTime, Other };
    Kind kind = Kind::Null;
    qint64 integer = 0;
    double real = 0;
    QByteArrayView text;
    QDate date;
    QTime time; // of a DateTime, with `date`
    QVariant value;
};

// What a command hands over as it is read: its columns once, then each row in turn. With `cells` set,
// an engine that can hand a row over as cells does so instead of calling `row` (SQLite); `row` serves
// the others.
struct RowReceiver {
    std::function<void(const QList<Column> &columns)> columns;
    std::function<void(const Row &row)> row;
    std::function<void(const QList<Cell> &cells)> cells = {};
};

// One connection to the database. Statements run with bound values; calls go to the procedure
// registry and each runs in one transaction. Failures throw DbError.
class DbSession;

// Hands a connection from one session to the next on the same thread: the start checks the schema and
// then logs in on one connection, instead of connecting, and reading the schema, twice. A kept
// connection is taken by the next session opened with the same settings while this lives; whatever is
// still kept when it ends is closed.
class ConnectionReuse {
public:
    ConnectionReuse();
    ~ConnectionReuse();
    ConnectionReuse(const ConnectionReuse &) = delete;
    ConnectionReuse &operator=(const ConnectionReuse &) = delete;

    // Leaves `session` closed; its connection is kept only when no transaction is open on it.
    void keep(DbSession &session);
    // The same, onto the hand-over in progress on this thread if there is one; otherwise just closes it.
    static void offer(DbSession &session);

    struct Kept;

private:
    static void keepOn(QList<Kept> *kept, DbSession &session);

    QList<Kept> *m_kept;
    QList<Kept> *m_outer;
};

class DbSession {
public:
    DbSession(ConnectionSettings settings, const ProcedureRegistry *procedures);
    ~DbSession();
    DbSession(const DbSession &) = delete;
    DbSession &operator=(const DbSession &) = delete;

    // A SQLite file that does not exist is an error unless `create` is set.
    void open(bool create = false); // throws DbError
    bool isOpen() const;
    void close();

    ResultSet run(const Command &command);
    // The same, handing the result over as it is read rather than holding it: a statement's rows one
    // at a time (memory stays flat however many there are), a call's once the call has run. Failures
    // throw DbError, possibly after some rows were handed over.
    void run(const Command &command, const RowReceiver &receiver);
    // What a report definition or the command line asks a report to print, which may only read: a
    // call reaches only a procedure declared reading; a statement must be one statement that returns
    // rows. Either runs while the engine itself refuses to write on this connection, and afterwards
    // the connection writes again. A refusal throws DbError "El reporte solo puede leer datos: …".
    ResultSet runReading(const Command &command);
    ResultSet query(const QString &sql, const QVariantList &params = {}) { return run(SqlStatement(sql, params)); }
    void exec(const QString &sql, const QVariantList &params = {}) { run(SqlStatement(sql, params)); }
    // First column of the first row, or `fallback` when there is no row.
    QVariant scalar(const QString &sql, const QVariantList &params = {}, const QVariant &fallback = {});
    // The id the engine gave the row just inserted into `table` (its identity column `idColumn`).
    qlonglong lastInsertId(const QString &table, const QString &idColumn);

    const Dialect &dialect() const { return *m_dialect; }
    const ConnectionSettings &settings() const { return m_settings; }
    const ProcedureRegistry *procedures() const { return m_procedures; }
    QStringList tables();
    bool hasTable(const QString &name); // in any case, as tables() would hold it

    // For tests that fail an operation part-way or look at what it runs: called with every statement
    // before it runs, on every session of the process; a DbError it throws fails that statement as the
    // engine would.
    using StatementHook = std::function<void(const SqlStatement &statement)>;
    static void setStatementHook(StatementHook hook);

    void begin();
    void commit();
    void rollback();
    bool inTransaction() const { return m_depth > 0; }

private:
    friend class Savepoint;
    friend class ConnectionReuse;
    ResultSet runStatement(const SqlStatement &statement);
    void runStatement(const SqlStatement &statement, const RowReceiver &receiver);
    ResultSet runCall(const Call &call);
    ResultSet runReadingStatement(const SqlStatement &statement);

    struct Private;
    std::unique_ptr<Private> d;
    ConnectionSettings m_settings;
    const ProcedureRegistry *m_procedures;
    std::unique_ptr<Dialect> m_dialect;
    int m_depth = 0;
    bool m_failed = false;
    int m_savepoints = 0;
};

// Inside a transaction: undoes just the work since it was set unless released, and lets the
// transaction go on (a failed statement inside it no longer dooms the whole transaction).
class Savepoint {
public:
    explicit Savepoint(DbSession &session);
    ~Savepoint();
    void release();
    Savepoint(const Savepoint &) = delete;
    Savepoint &operator=(const Savepoint &) = delete;

private:
    DbSession &m_session;
    QString m_name;
    int m_depth;
    bool m_done = false;
};

// All or nothing: rolls back unless commit() was called. Nests: only the outermost one commits.
class Transaction {
public:
    explicit Transaction(DbSession &session) : m_session(session) { m_session.begin(); }
    ~Transaction()
    {
        if (!m_done)
            m_session.rollback();
    }
    void commit()
    {
        m_session.commit();
        m_done = true;
    }
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

private:
    DbSession &m_session;
    bool m_done = false;
};

} // namespace capa
