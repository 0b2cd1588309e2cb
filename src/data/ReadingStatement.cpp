#include "data/ReadingStatement.h"

#include "data/SharedLibrary.h"

#include <libpq-fe.h>
#include <memory>
#include <sqlite3.h>

namespace capa {

DbError readingRefusal(const QString &why)
{
    return DbError(QStringLiteral("El reporte solo puede leer datos: %1").arg(why));
}

bool isReadOnlyViolation(const DbError &error)
{
    const QString code = error.nativeCode();
    if (code == QLatin1String("25006")) // PostgreSQL: read_only_sql_transaction
        return true;
    bool number = false;
    const int sqliteCode = code.toInt(&number);
    return number && (sqliteCode & 0xff) == SQLITE_READONLY;
}

namespace reading {
QString writes()
{
    return QStringLiteral("la sentencia modifica la base de datos.");
}
QString notOneStatement()
{
    return QStringLiteral("la consulta debe ser una sola sentencia.");
}
QString returnsNoRows()
{
    return QStringLiteral("la sentencia no es una consulta que devuelva renglones.");
}
} // namespace reading

namespace {

bool isAsciiNameChar(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') || u == u'_';
}

} // namespace

QString postgresPreparedText(const QString &text)
{
    // The same reading of the text as Qt's placeholder rewriting (quotes only, no comments), so that
    // the driver finds nothing left to rewrite in the result.
    QString out;
    out.reserve(text.size() + 8);
    QChar closing;
    int count = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (!closing.isNull()) {
            if (c == closing)
                closing = QChar();
            out += c;
            continue;
        }
        if (c == u'?') {
            out += u'$' + QString::number(++count);
            continue;
        }
        if (c == u':' && (i == 0 || text.at(i - 1) != u':') && i + 1 < text.size() && isAsciiNameChar(text.at(i + 1))) {
            qsizetype end = i + 2;
            while (end < text.size() && isAsciiNameChar(text.at(end)))
                ++end;
            out += u'$' + QString::number(++count);
            i = end - 1;
            continue;
        }
        if (c == u'\'' || c == u'"' || c == u'`')
            closing = c;
        out += c;
    }
    return out;
}

bool sqliteRestIsEmpty(sqlite3 *db, const char *rest, const char *end)
{
    if (!rest || rest >= end)
        return true;
    sqlite3_stmt *next = nullptr;
    const int rc = sqlite3_prepare_v2(db, rest, int(end - rest), &next, nullptr);
    sqlite3_finalize(next);
    return rc == SQLITE_OK && !next;
}

void checkReadingStatement(sqlite3 *db, const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    const char *end = utf8.constData() + utf8.size();
    const char *tail = nullptr;
    sqlite3_stmt *raw = nullptr;
    if (sqlite3_prepare_v2(db, utf8.constData(), int(utf8.size()), &raw, &tail) != SQLITE_OK) {
        sqlite3_finalize(raw);
        throw DbError(QString::fromUtf8(sqlite3_errmsg(db)), QString::number(sqlite3_errcode(db)));
    }
    const std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> statement(raw, sqlite3_finalize);
    if (!statement)
        throw readingRefusal(reading::returnsNoRows());
    if (!sqliteRestIsEmpty(db, tail, end))
        throw readingRefusal(reading::notOneStatement());
    // In the order PostgreSQL can tell them apart, so both engines give the same reason.
    if (sqlite3_column_count(statement.get()) == 0)
        throw readingRefusal(reading::returnsNoRows());
    if (!sqlite3_stmt_readonly(statement.get()))
        throw readingRefusal(reading::writes());
}

namespace {

// libpq is opened, not linked: a SQLite user's program then never loads it and the libraries it needs.
// Here the PostgreSQL driver has loaded it already, so opening it again only finds it.
struct PqLibrary {
    decltype(&::PQprepare) prepare = nullptr;
    decltype(&::PQdescribePrepared) describePrepared = nullptr;
    decltype(&::PQresultStatus) resultStatus = nullptr;
    decltype(&::PQresultErrorField) resultErrorField = nullptr;
    decltype(&::PQerrorMessage) errorMessage = nullptr;
    decltype(&::PQnfields) nfields = nullptr;
    decltype(&::PQclear) clear = nullptr;
    QString error;
};

const PqLibrary &pq()
{
    static const PqLibrary library = [] {
        PqLibrary p;
        SharedLibrary lib("libpq.so.5");
        lib.resolve(p.prepare, "PQprepare");
        lib.resolve(p.describePrepared, "PQdescribePrepared");
        lib.resolve(p.resultStatus, "PQresultStatus");
        lib.resolve(p.resultErrorField, "PQresultErrorField");
        lib.resolve(p.errorMessage, "PQerrorMessage");
        lib.resolve(p.nfields, "PQnfields");
        lib.resolve(p.clear, "PQclear");
        p.error = lib.error();
        return p;
    }();
    return library;
}

} // namespace

void checkReadingStatement(pg_conn *conn, const QString &text)
{
    const PqLibrary &pq = capa::pq();
    if (!pq.error.isEmpty())
        throw DbError(pq.error);
    using Result = std::unique_ptr<PGresult, decltype(&PQclear)>;
    const auto failure = [conn, &pq](const PGresult *result) {
        const char *primary = result ? pq.resultErrorField(result, PG_DIAG_MESSAGE_PRIMARY) : nullptr;
        const char *state = result ? pq.resultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
        return DbError(QString::fromUtf8(primary ? primary : pq.errorMessage(conn)).trimmed(),
                       QString::fromLatin1(state));
    };
    // Parsed through the extended protocol, which takes exactly one statement; the unnamed statement
    // is ours alone, Qt's driver names each of its own.
    const QByteArray utf8 = text.toUtf8();
    const Result prepared(pq.prepare(conn, "", utf8.constData(), 0, nullptr), pq.clear);
    if (pq.resultStatus(prepared.get()) != PGRES_COMMAND_OK) {
        const PGresult *r = prepared.get();
        // A second command is refused as a syntax error that, unlike a real one, has no position.
        if (r && qstrcmp(pq.resultErrorField(r, PG_DIAG_SQLSTATE), "42601") == 0 &&
            !pq.resultErrorField(r, PG_DIAG_STATEMENT_POSITION))
            throw readingRefusal(reading::notOneStatement());
        throw failure(r);
    }
    const Result described(pq.describePrepared(conn, ""), pq.clear);
    if (pq.resultStatus(described.get()) != PGRES_COMMAND_OK)
        throw failure(described.get());
    if (pq.nfields(described.get()) == 0)
        throw readingRefusal(reading::returnsNoRows());
}

} // namespace capa
