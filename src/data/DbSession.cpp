#include "data/DbSession.h"

#include "data/ProcedureRegistry.h"
#include "data/ReadingStatement.h"

#include <QAtomicInteger>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlResult>

#include <sqlite3.h>

namespace capa {

namespace {

QString nextConnectionName()
{
    static QAtomicInteger<quint64> counter;
    return QStringLiteral("calvento-%1").arg(counter.fetchAndAddRelaxed(1));
}

DbError toError(const QSqlError &e)
{
    // Two workstations saving the same key at once meet here: the same words on both engines, which the
    // data layer turns into the screens' own "already exists".
    if (e.nativeErrorCode() == QLatin1String("23505") ||
        e.databaseText().contains(QLatin1String("UNIQUE constraint failed")))
        return DbError(QStringLiteral("Ya existe un registro con los mismos datos."), duplicateKeyCode);
    QString text = e.databaseText().trimmed();
    if (text.isEmpty())
        text = e.text().trimmed();
    if (text.isEmpty())
        text = QStringLiteral("Error desconocido de la base de datos.");
    return DbError(text, e.nativeErrorCode());
}

// SQLite keeps dates and decimals as text or numbers of any kind; the declared type of the column
// says what the value is, so both engines hand the same types to the layers above.
Column sqliteColumn(sqlite3_stmt *stmt, int i, Column column)
{
    const char *declared = stmt ? sqlite3_column_decltype(stmt, i) : nullptr;
    if (!declared)
        return column;
    static const QRegularExpression sized(QStringLiteral("\\(\\s*(\\d+)\\s*(?:,\\s*(\\d+)\\s*)?\\)"));
    const QString type = QString::fromUtf8(declared).trimmed().toUpper();
    const QRegularExpressionMatch m = sized.match(type);
    if (type.startsWith(QLatin1String("DATE")) && !type.startsWith(QLatin1String("DATETIME"))) {
        column.type = QMetaType::QDate;
    } else if (type.startsWith(QLatin1String("DATETIME")) || type.startsWith(QLatin1String("TIMESTAMP"))) {
        column.type = QMetaType::QDateTime;
    } else if (type.startsWith(QLatin1String("NUMERIC")) || type.startsWith(QLatin1String("DECIMAL"))) {
        column.type = m.hasMatch() && m.captured(2).toInt() == 0 ? QMetaType::LongLong : QMetaType::Double;
        if (m.hasMatch())
            column.length = m.captured(1).toInt();
    } else if (type.contains(QLatin1String("INT"))) {
        column.type = QMetaType::LongLong;
    } else if (type.contains(QLatin1String("CHAR")) || type.contains(QLatin1String("TEXT"))) {
        column.type = QMetaType::QString;
        if (m.hasMatch())
            column.length = m.captured(1).toInt();
    }
    return column;
}

// The digits of text at [from, from + count), or -1 when any is not a digit. The text is UTF-16 or, as
// SQLite hands it over, UTF-8: a date's characters are all ASCII in both.
template <typename Char>
int digitsAt(const Char *text, qsizetype from, qsizetype count)
{
    int n = 0;
    for (qsizetype i = from; i < from + count; ++i) {
        const Char c = text[i];
        if (c < Char('0') || c > Char('9'))
            return -1;
        n = n * 10 + (c - Char('0'));
    }
    return n;
}

// "yyyy-MM-dd" at the start of the text, as SQLite's own date functions write it; an invalid date when
// the text does not start so, for the general parsing to decide.
template <typename Char>
QDate isoDateAt(const Char *text, qsizetype size)
{
    if (size < 10 || text[4] != Char('-') || text[7] != Char('-'))
        return {};
    const int year = digitsAt(text, 0, 4), month = digitsAt(text, 5, 2), day = digitsAt(text, 8, 2);
    return year < 0 || month < 0 || day < 0 ? QDate() : QDate(year, month, day);
}

// "yyyy-MM-dd HH:mm:ss" exactly, the commonest stored date-time, read without the general parsing into
// `date` and `time`; false for any other text.
template <typename Char>
bool isoDateTimeParts(const Char *text, qsizetype size, QDate *date, QTime *time)
{
    if (size != 19 || (text[10] != Char(' ') && text[10] != Char('T')) || text[13] != Char(':') ||
        text[16] != Char(':'))
        return false;
    *date = isoDateAt(text, size);
    const int hour = digitsAt(text, 11, 2), minute = digitsAt(text, 14, 2), second = digitsAt(text, 17, 2);
    if (!date->isValid() || hour < 0 || minute < 0 || second < 0 || !QTime::isValid(hour, minute, second))
        return false;
    *time = QTime(hour, minute, second);
    return true;
}

// The same as a local date-time; an invalid one for any other text.
template <typename Char>
QDateTime isoDateTime(const Char *text, qsizetype size)
{
    QDate date;
    QTime time;
    return isoDateTimeParts(text, size, &date, &time) ? QDateTime(date, time) : QDateTime();
}

QVariant sqliteValue(QVariant v, QMetaType::Type type)
{
    if (!v.isValid() || v.isNull())
        return {};
    if (v.typeId() == type) // stored as declared: nothing to convert
        return v;
    switch (type) {
    case QMetaType::QDate: {
        const QString t = v.toString();
        if (const QDate d = isoDateAt(t.utf16(), t.size()); d.isValid())
            return d;
        const QDate d = QDate::fromString(t.left(10), Qt::ISODate);
        return d.isValid() ? QVariant(d) : v;
    }
    case QMetaType::QDateTime: {
        QString t = v.toString();
        if (const QDateTime dt = isoDateTime(t.utf16(), t.size()); dt.isValid())
            return dt;
        t.replace(QLatin1Char(' '), QLatin1Char('T'));
        QDateTime dt = QDateTime::fromString(t, Qt::ISODateWithMs);
        if (!dt.isValid())
            dt = QDateTime::fromString(t, Qt::ISODate);
        if (!dt.isValid()) {
            const QDate d = QDate::fromString(t.left(10), Qt::ISODate);
            if (d.isValid())
                dt = d.startOfDay();
        }
        return dt.isValid() ? QVariant(dt) : v;
    }
    case QMetaType::LongLong: {
        bool ok = false;
        const qlonglong n = v.toLongLong(&ok);
        return ok ? QVariant(n) : v;
    }
    case QMetaType::Double: {
        bool ok = false;
        const double d = v.toDouble(&ok);
        return ok ? QVariant(d) : v;
    }
    default:
        return v;
    }
}

// The driver's own connection handle, as Qt hands it over.
template <typename T>
T *nativeHandle(const QSqlDatabase &db, const char *typeName)
{
    const QVariant handle = db.driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), typeName) != 0)
        throw DbError(QStringLiteral("The database driver does not give its %1 handle.").arg(QLatin1String(typeName)));
    return *static_cast<T *const *>(handle.data());
}

// The declared type of a result column as Qt's SQLite driver reads it, before the declared type
// refines it (sqliteColumn); without one, what the first row holds.
QMetaType::Type driverColumnType(sqlite3_stmt *stmt, int i, bool hasRow)
{
    const char *declared = sqlite3_column_decltype(stmt, i);
    if (declared && *declared) {
        const QByteArray type = QByteArray(declared).toLower();
        if (type == "integer" || type == "int")
            return QMetaType::Int;
        if (type == "double" || type == "float" || type == "real" || type.startsWith("numeric"))
            return QMetaType::Double;
        if (type == "blob")
            return QMetaType::QByteArray;
        if (type == "boolean" || type == "bool")
            return QMetaType::Bool;
        return QMetaType::QString;
    }
    switch (hasRow ? sqlite3_column_type(stmt, i) : SQLITE_NULL) {
    case SQLITE_INTEGER:
        return QMetaType::Int;
    case SQLITE_FLOAT:
        return QMetaType::Double;
    case SQLITE_BLOB:
        return QMetaType::QByteArray;
    case SQLITE_TEXT:
        return QMetaType::QString;
    default:
        return QMetaType::UnknownType;
    }
}

// One value as the driver hands it over: whole numbers as 64 bits, reals as doubles, text and blobs as
// they are.
QVariant sqliteCell(sqlite3_stmt *stmt, int i)
{
    switch (sqlite3_column_type(stmt, i)) {
    case SQLITE_NULL:
        return {};
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_column_int64(stmt, i)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(stmt, i));
    case SQLITE_BLOB: {
        const char *bytes = static_cast<const char *>(sqlite3_column_blob(stmt, i));
        return QVariant(QByteArray(bytes, sqlite3_column_bytes(stmt, i)));
    }
    default: {
        const char *text = reinterpret_cast<const char *>(sqlite3_column_text(stmt, i));
        return QVariant(QString::fromUtf8(text, sqlite3_column_bytes(stmt, i)));
    }
    }
}

// A value of a column read as `type`: the commonest stored dates straight from SQLite's text, any other
// value as the driver would hand it over, then read as the column's declared type.
QVariant sqliteRowValue(sqlite3_stmt *stmt, int i, QMetaType::Type type)
{
    if ((type == QMetaType::QDate || type == QMetaType::QDateTime) && sqlite3_column_type(stmt, i) == SQLITE_TEXT) {
        const char *text = reinterpret_cast<const char *>(sqlite3_column_text(stmt, i));
        const int size = sqlite3_column_bytes(stmt, i);
        if (type == QMetaType::QDate) {
            if (const QDate date = isoDateAt(text, size); date.isValid())
                return date;
        } else if (const QDateTime moment = isoDateTime(text, size); moment.isValid()) {
            return moment;
        }
    }
    return sqliteValue(sqliteCell(stmt, i), type);
}

// The value of a column read as `type` as a cell: the kinds sqliteRowValue would hand over unchanged, or
// read straight from SQLite's text, without a QVariant; any other as that value. A date-time is its
// stored date and time, not turned into local time and back.
void sqliteRowCell(sqlite3_stmt *stmt, int i, QMetaType::Type type, Cell &cell)
{
    switch (sqlite3_column_type(stmt, i)) {
    case SQLITE_NULL:
        cell.kind = Cell::Kind::Null;
        return;
    case SQLITE_INTEGER:
        if (type == QMetaType::LongLong || type == QMetaType::Int) {
            cell.kind = Cell::Kind::Integer;
            cell.integer = sqlite3_column_int64(stmt, i);
            return;
        }
        if (type == QMetaType::Double) {
            cell.kind = Cell::Kind::Real;
            cell.real = double(sqlite3_column_int64(stmt, i));
            return;
        }
        break;
    case SQLITE_FLOAT:
        if (type == QMetaType::Double) {
            cell.kind = Cell::Kind::Real;
            cell.real = sqlite3_column_double(stmt, i);
            return;
        }
        break;
    case SQLITE_TEXT: {
        const char *text = reinterpret_cast<const char *>(sqlite3_column_text(stmt, i));
        const int size = sqlite3_column_bytes(stmt, i);
        if (type == QMetaType::QString) {
            cell.kind = Cell::Kind::Text;
            cell.text = QByteArrayView(text, size);
            return;
        }
        if (type == QMetaType::QDate) {
            cell.date = isoDateAt(text, size);
            if (cell.date.isValid()) {
                cell.kind = Cell::Kind::Date;
                return;
            }
        } else if (type == QMetaType::QDateTime && isoDateTimeParts(text, size, &cell.date, &cell.time)) {
            cell.kind = Cell::Kind::DateTime;
            return;
        }
        break;
    }
    default:
        break;
    }
    cell.kind = Cell::Kind::Other;
    cell.value = sqliteRowValue(stmt, i, type);
}

// A value bound as Qt's driver binds it, so that what is stored does not depend on the path taken.
int bindSqlite(sqlite3_stmt *stmt, int index, const QVariant &value)
{
    const auto text = [stmt, index](const QString &s) {
        return sqlite3_bind_text16(stmt, index, s.utf16(), int(s.size() * sizeof(QChar)), SQLITE_TRANSIENT);
    };
    if (!value.isValid() || value.isNull())
        return sqlite3_bind_null(stmt, index);
    switch (value.typeId()) {
    case QMetaType::QString:
        return value.toString().isNull() ? sqlite3_bind_null(stmt, index) : text(value.toString());
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        return bytes.isNull() ? sqlite3_bind_null(stmt, index)
                              : sqlite3_bind_blob(stmt, index, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
    }
    case QMetaType::QDate:
        return value.toDate().isNull() ? sqlite3_bind_null(stmt, index) : text(value.toString());
    case QMetaType::QDateTime:
        return value.toDateTime().isNull() ? sqlite3_bind_null(stmt, index)
                                           : text(value.toDateTime().toString(Qt::ISODateWithMs));
    case QMetaType::QTime:
        return value.toTime().isNull() ? sqlite3_bind_null(stmt, index)
                                       : text(value.toTime().toString(QStringLiteral("hh:mm:ss.zzz")));
    case QMetaType::Int:
    case QMetaType::Bool:
        return sqlite3_bind_int(stmt, index, value.toInt());
    case QMetaType::Double:
        return sqlite3_bind_double(stmt, index, value.toDouble());
    case QMetaType::UInt:
    case QMetaType::LongLong:
        return sqlite3_bind_int64(stmt, index, value.toLongLong());
    default:
        return text(value.toString());
    }
}

DbError sqliteError(sqlite3 *db, int code, const QString &what)
{
    return toError(
        QSqlError(what, QString::fromUtf8(sqlite3_errmsg(db)), QSqlError::StatementError, QString::number(code)));
}

// A statement run on the SQLite connection's own handle rather than through Qt's driver, which copies
// each row into a cache of its own and reads text as UTF-16 that SQLite converts first: most of the
// time of a long read. Values, column names and types, and errors come out as the driver gives them.
void runSqlite(sqlite3 *db, const SqlStatement &statement, const RowReceiver &receiver)
{
    const QByteArray utf8 = statement.text.toUtf8();
    const char *end = utf8.constData() + utf8.size();
    const char *tail = nullptr;
    sqlite3_stmt *raw = nullptr;
    const int prepared = sqlite3_prepare_v2(db, utf8.constData(), int(utf8.size()), &raw, &tail);
    const std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> owner(raw, sqlite3_finalize);
    if (prepared != SQLITE_OK)
        throw sqliteError(db, prepared, QStringLiteral("Unable to execute statement"));
    if (!raw)
        throw DbError(QStringLiteral("No query"));
    if (!sqliteRestIsEmpty(db, tail, end))
        throw DbError(QStringLiteral("Unable to execute multiple statements at a time"),
                      QString::number(SQLITE_MISUSE));
    if (sqlite3_bind_parameter_count(raw) != statement.params.size())
        throw DbError(QStringLiteral("Parameter count mismatch"));
    for (int i = 0; i < statement.params.size(); ++i) {
        if (const int rc = bindSqlite(raw, i + 1, statement.params.at(i)); rc != SQLITE_OK)
            throw sqliteError(db, rc, QStringLiteral("Unable to bind parameters"));
    }
    int rc = sqlite3_step(raw);
    const int n = sqlite3_column_count(raw);
    if (rc == SQLITE_ROW || rc == SQLITE_DONE) {
        if (n == 0) { // not a query: it has run
            while (rc == SQLITE_ROW)
                rc = sqlite3_step(raw);
            if (rc == SQLITE_DONE)
                return;
        } else {
            QList<Column> columns;
            columns.reserve(n);
            for (int i = 0; i < n; ++i) {
                const Column column{QString::fromUtf8(sqlite3_column_name(raw, i)).remove(QLatin1Char('"')),
                                    driverColumnType(raw, i, rc == SQLITE_ROW), -1};
                columns.append(sqliteColumn(raw, i, column));
            }
            receiver.columns(columns);
            if (receiver.cells) {
                QList<Cell> cells(n);
                Cell *cell = cells.data();
                while (rc == SQLITE_ROW) {
                    for (int i = 0; i < n; ++i)
                        sqliteRowCell(raw, i, columns.at(i).type, cell[i]);
                    receiver.cells(cells);
                    rc = sqlite3_step(raw);
                }
            } else {
                Row row;
                while (rc == SQLITE_ROW) {
                    row.clear();
                    row.reserve(n);
                    for (int i = 0; i < n; ++i)
                        row.append(sqliteRowValue(raw, i, columns.at(i).type));
                    receiver.row(row);
                    rc = sqlite3_step(raw);
                }
            }
        }
    }
    if (rc != SQLITE_DONE)
        throw sqliteError(db, rc, QStringLiteral("Unable to fetch row"));
}

DbSession::StatementHook &statementHook()
{
    static DbSession::StatementHook hook;
    return hook;
}

} // namespace

void DbSession::setStatementHook(StatementHook hook)
{
    statementHook() = std::move(hook);
}

struct DbSession::Private {
    QString name;
    QSqlDatabase db;
};

struct ConnectionReuse::Kept {
    ConnectionSettings settings;
    QString name;
    QSqlDatabase db;
};

namespace {

thread_local QList<ConnectionReuse::Kept> *keptConnections = nullptr;

void closeConnection(QSqlDatabase &db, const QString &name)
{
    if (db.isOpen())
        db.close();
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(name);
}

} // namespace

ConnectionReuse::ConnectionReuse() : m_kept(new QList<Kept>), m_outer(keptConnections)
{
    keptConnections = m_kept;
}

ConnectionReuse::~ConnectionReuse()
{
    keptConnections = m_outer;
    for (Kept &kept : *m_kept)
        closeConnection(kept.db, kept.name);
    delete m_kept;
}

void ConnectionReuse::keep(DbSession &session)
{
    keepOn(m_kept, session);
}

void ConnectionReuse::offer(DbSession &session)
{
    keepOn(keptConnections, session);
}

void ConnectionReuse::keepOn(QList<Kept> *kept, DbSession &session)
{
    if (!kept || !session.isOpen() || session.m_depth > 0 || session.m_failed) {
        session.close();
        return;
    }
    kept->append({session.m_settings, session.d->name, session.d->db});
    session.d->db = QSqlDatabase();
    session.d->name.clear();
}

DbSession::DbSession(ConnectionSettings settings, const ProcedureRegistry *procedures)
    : d(std::make_unique<Private>()), m_settings(std::move(settings)), m_procedures(procedures),
      m_dialect(Dialect::create(m_settings.engine))
{
}

DbSession::~DbSession()
{
    close();
}

void DbSession::open(bool create)
{
    close();
    if (keptConnections) {
        for (qsizetype i = 0; i < keptConnections->size(); ++i) {
            if (keptConnections->at(i).settings != m_settings)
                continue;
            ConnectionReuse::Kept kept = keptConnections->takeAt(i);
            d->name = kept.name;
            d->db = kept.db;
            return;
        }
    }
    d->name = nextConnectionName();
    d->db = QSqlDatabase::addDatabase(m_dialect->qtDriver(), d->name);
    if (!d->db.isValid())
        throw DbError(QStringLiteral("El controlador %1 no está instalado.").arg(m_dialect->qtDriver()));
    if (m_settings.engine == Engine::SQLite) {
        if (m_settings.sqliteFile.isEmpty())
            throw DbError(QStringLiteral("No se ha indicado la base de datos (clave BD de config.ini)."));
        const QFileInfo info(m_settings.sqliteFile);
        if (!create && !info.exists())
            throw DbError(QStringLiteral("No existe la base de datos %1.")
                              .arg(QDir::toNativeSeparators(info.absoluteFilePath())));
        if (!info.exists()) {
            // The file holds the users' password texts: its owner's only, as config.ini is. SQLite gives
            // its journal and WAL files the database file's permissions.
            QFile file(m_settings.sqliteFile);
            if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
                throw DbError(QStringLiteral("No se pudo crear la base de datos %1: %2")
                                  .arg(QDir::toNativeSeparators(info.absoluteFilePath()), file.errorString()));
        }
        d->db.setDatabaseName(m_settings.sqliteFile);
        d->db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000"));
    } else {
        d->db.setHostName(m_settings.host);
        d->db.setPort(m_settings.port);
        d->db.setDatabaseName(m_settings.database);
        d->db.setConnectOptions(QStringLiteral("connect_timeout=10"));
        if (!m_settings.trusted) {
            d->db.setUserName(m_settings.user);
            d->db.setPassword(m_settings.password);
        }
    }
    if (!d->db.open()) {
        const DbError error = toError(d->db.lastError());
        close();
        throw error;
    }
    try {
        if (m_settings.engine == Engine::SQLite) {
            // A file that is not a database opens fine; the first read tells.
            query(QStringLiteral("SELECT count(*) FROM sqlite_master"));
            query(QStringLiteral("PRAGMA journal_mode=WAL"));
        } else {
            exec(QStringLiteral("SET client_min_messages TO WARNING"));
        }
    } catch (const DbError &) {
        close();
        throw;
    }
}

bool DbSession::isOpen() const
{
    return d->db.isValid() && d->db.isOpen();
}

void DbSession::close()
{
    if (d->name.isEmpty())
        return;
    closeConnection(d->db, d->name);
    d->name.clear();
    m_depth = 0;
}

ResultSet DbSession::run(const Command &command)
{
    if (!isOpen())
        throw DbError(QStringLiteral("Connection closed"));
    if (const auto *call = std::get_if<Call>(&command))
        return runCall(*call);
    return runStatement(std::get<SqlStatement>(command));
}

void DbSession::run(const Command &command, const RowReceiver &receiver)
{
    if (!isOpen())
        throw DbError(QStringLiteral("Connection closed"));
    if (const auto *call = std::get_if<Call>(&command)) {
        const ResultSet result = runCall(*call);
        receiver.columns(result.columns);
        for (const Row &row : result.rows)
            receiver.row(row);
        return;
    }
    runStatement(std::get<SqlStatement>(command), receiver);
}

ResultSet DbSession::runStatement(const SqlStatement &statement)
{
    ResultSet result;
    runStatement(statement, {[&result](const QList<Column> &columns) { result.columns = columns; },
                             [&result](const Row &row) { result.rows.append(row); }});
    return result;
}

// Forward only, so that the engine hands the rows over as they are read (PostgreSQL in single-row mode).
// The receiver hears of columns only for a statement that returns rows.
void DbSession::runStatement(const SqlStatement &statement, const RowReceiver &receiver)
{
    if (const StatementHook &hook = statementHook()) {
        try {
            hook(statement);
        } catch (const DbError &) {
            m_failed = m_depth > 0;
            throw;
        }
    }
    if (m_settings.engine == Engine::SQLite) {
        try {
            runSqlite(nativeHandle<sqlite3>(d->db, "sqlite3*"), statement, receiver);
        } catch (const DbError &) {
            m_failed = m_depth > 0;
            throw;
        }
        return;
    }
    QSqlQuery q(d->db);
    q.setForwardOnly(true);
    bool ok = false;
    if (statement.params.isEmpty()) {
        ok = q.exec(statement.text);
    } else {
        ok = q.prepare(statement.text);
        if (ok) {
            for (int i = 0; i < statement.params.size(); ++i)
                q.bindValue(i, statement.params.at(i));
            ok = q.exec();
        }
    }
    if (!ok) {
        m_failed = m_depth > 0;
        throw toError(q.lastError());
    }
    if (!q.isSelect())
        return;
    const QSqlRecord record = q.record();
    QList<Column> columns;
    for (int i = 0; i < record.count(); ++i) {
        const QSqlField f = record.field(i);
        columns.append(Column{f.name(), static_cast<QMetaType::Type>(f.metaType().id()), f.length()});
    }
    receiver.columns(columns);
    const int n = record.count();
    Row row;
    while (q.next()) {
        row.clear();
        row.reserve(n);
        for (int i = 0; i < n; ++i) {
            QVariant v = q.value(i);
            row.append(v.isNull() ? QVariant() : std::move(v));
        }
        receiver.row(row);
    }
    if (q.lastError().isValid())
        throw toError(q.lastError());
}

ResultSet DbSession::runReading(const Command &command)
{
    if (!isOpen())
        throw DbError(QStringLiteral("Connection closed"));
    const auto *call = std::get_if<Call>(&command);
    if (call) {
        const Procedure *procedure = m_procedures ? m_procedures->find(call->procedure) : nullptr;
        if (procedure && !procedure->declaration().isReading())
            throw readingRefusal(
                QStringLiteral("el procedimiento %1 modifica la base de datos.").arg(procedure->name()));
    }
    // Undone after the savepoint, so that neither a failure nor the rollback keeps the connection
    // read-only.
    struct Writable {
        DbSession &session;
        ~Writable()
        {
            const QString sql = session.m_dialect->readWriteSql();
            if (sql.isEmpty())
                return;
            try {
                session.exec(sql);
            } catch (const DbError &) {
                session.m_failed = session.m_depth > 0;
            }
        }
    };
    Transaction transaction(*this);
    ResultSet result;
    {
        const Writable writable{*this};
        // Rolled back whatever happens: nothing a report runs is kept.
        const Savepoint savepoint(*this);
        exec(m_dialect->readOnlySql());
        try {
            result = call ? runCall(*call) : runReadingStatement(std::get<SqlStatement>(command));
        } catch (const DbError &e) {
            if (isReadOnlyViolation(e))
                throw readingRefusal(reading::writes());
            throw;
        }
    }
    transaction.commit();
    return result;
}

ResultSet DbSession::runReadingStatement(const SqlStatement &statement)
{
    if (m_settings.engine == Engine::SQLite) {
        checkReadingStatement(nativeHandle<sqlite3>(d->db, "sqlite3*"), statement.text);
        return runStatement(statement);
    }
    // With bound values the driver rewrites the placeholders before it sends the text; handed them
    // already rewritten, it sends the very text checked here.
    const SqlStatement sent =
        statement.params.isEmpty() ? statement : SqlStatement(postgresPreparedText(statement.text), statement.params);
    checkReadingStatement(nativeHandle<pg_conn>(d->db, "pg_conn*"), sent.text);
    return runStatement(sent);
}

ResultSet DbSession::runCall(const Call &call)
{
    const Procedure *procedure = m_procedures ? m_procedures->find(call.procedure) : nullptr;
    if (!procedure)
        throw DbError(QStringLiteral("Could not find stored procedure '%1'.").arg(call.procedure.trimmed()),
                      QStringLiteral("2812"));
    const ProcedureArgs args = ProcedureRegistry::bind(procedure->declaration(), call);
    Transaction transaction(*this);
    // A write for a company that does not exist would leave rows nobody sees (PostgreSQL and SQLite
    // alike accept them): refused before anything is written.
    const ProcedureDeclaration &declaration = procedure->declaration();
    if (!declaration.isReading() && declaration.parameterIndex(QStringLiteral("empresa")) >= 0 &&
        !args.isNull(QStringLiteral("empresa"))) {
        const qlonglong company = args.integer(QStringLiteral("empresa"));
        if (scalar(QStringLiteral("SELECT count(*) FROM empresas WHERE empresa = ?"), {company}, 0).toLongLong() == 0)
            throw DbError(QStringLiteral("La empresa %1 no existe.").arg(company), QStringLiteral("CAPA-EMPRESA"));
    }
    ResultSet result = procedure->body(*this, args);
    transaction.commit();
    return result;
}

QVariant DbSession::scalar(const QString &sql, const QVariantList &params, const QVariant &fallback)
{
    const ResultSet r = query(sql, params);
    if (r.rows.isEmpty() || r.rows.first().isEmpty())
        return fallback;
    return r.rows.first().first();
}

qlonglong DbSession::lastInsertId(const QString &table, const QString &idColumn)
{
    if (m_settings.engine == Engine::SQLite)
        return scalar(QStringLiteral("SELECT last_insert_rowid()")).toLongLong();
    // currval of the identity sequence is per session, so other workstations' inserts do not interfere.
    return scalar(QStringLiteral("SELECT currval(pg_get_serial_sequence(?, ?))"), {table.toLower(), idColumn.toLower()})
        .toLongLong();
}

QStringList DbSession::tables()
{
    QStringList names;
    for (const Row &r : query(m_dialect->listTablesSql()).rows)
        names << r.value(0).toString();
    return names;
}

bool DbSession::hasTable(const QString &name)
{
    return !query(m_dialect->tableExistsSql(), {name}).rows.isEmpty();
}

void DbSession::begin()
{
    if (m_depth == 0) {
        if (!isOpen())
            throw DbError(QStringLiteral("Connection closed"));
        if (!d->db.transaction())
            throw toError(d->db.lastError());
        m_failed = false;
    }
    ++m_depth;
}

void DbSession::commit()
{
    if (m_depth <= 0)
        return;
    if (--m_depth > 0)
        return;
    if (m_failed) {
        d->db.rollback();
        throw DbError(QStringLiteral("The transaction was rolled back after an earlier failure."));
    }
    if (const StatementHook &hook = statementHook()) {
        try {
            hook(SqlStatement(QStringLiteral("COMMIT")));
        } catch (const DbError &) {
            d->db.rollback();
            throw;
        }
    }
    if (!d->db.commit()) {
        const DbError error = toError(d->db.lastError());
        d->db.rollback();
        throw error;
    }
}

void DbSession::rollback()
{
    if (m_depth <= 0)
        return;
    m_failed = true;
    if (--m_depth == 0) {
        d->db.rollback();
        m_failed = false;
    }
}

} // namespace capa

namespace capa {

Savepoint::Savepoint(DbSession &session) : m_session(session), m_depth(session.m_depth)
{
    if (m_depth == 0)
        throw DbError(QStringLiteral("A savepoint needs an open transaction."));
    m_name = QStringLiteral("sp_%1").arg(++m_session.m_savepoints);
    m_session.exec(QStringLiteral("SAVEPOINT ") + m_name);
}

Savepoint::~Savepoint()
{
    if (m_done)
        return;
    try {
        // Calls that failed inside have unwound their own nesting; only this level remains.
        m_session.m_depth = m_depth;
        m_session.m_failed = false;
        m_session.exec(QStringLiteral("ROLLBACK TO SAVEPOINT ") + m_name);
        m_session.exec(QStringLiteral("RELEASE SAVEPOINT ") + m_name);
    } catch (const DbError &) {
        m_session.m_failed = true; // the transaction can no longer be trusted
    }
}

void Savepoint::release()
{
    m_session.exec(QStringLiteral("RELEASE SAVEPOINT ") + m_name);
    m_done = true;
}

} // namespace capa
