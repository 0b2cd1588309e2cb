#pragma once

#include "data/DbError.h"

#include <QString>

struct sqlite3;
struct pg_conn;

namespace capa {

// What a report's statement or call was refused for, in the user's words and the same on every
// engine: "El reporte solo puede leer datos: <why>".
DbError readingRefusal(const QString &why);
// A failure the engine gave because the connection was read-only at the time (a write attempted).
bool isReadOnlyViolation(const DbError &error);

namespace reading {
QString writes();
QString notOneStatement();
QString returnsNoRows();
} // namespace reading

// The text Qt's PostgreSQL driver prepares for a statement with bound values: `?` and `:name`
// outside '…', "…" and `…` numbered $1, $2… in order. Handing the driver this text instead leaves it
// nothing to rewrite, so the text checked is the text that runs.
QString postgresPreparedText(const QString &text);

// Asks the engine itself, without running anything, whether `text` is one statement that returns
// rows (and on SQLite whether it only reads; PostgreSQL says so when it runs, read-only). Throws
// DbError: a refusal, or the engine's own message when the text does not compile.
void checkReadingStatement(sqlite3 *db, const QString &text);
// Whether the text after a prepared SQLite statement ([rest, end)) holds only blanks and comments,
// which compile to nothing: anything else is a second statement, or one that does not compile.
bool sqliteRestIsEmpty(sqlite3 *db, const char *rest, const char *end);
void checkReadingStatement(pg_conn *conn, const QString &text);

} // namespace capa
