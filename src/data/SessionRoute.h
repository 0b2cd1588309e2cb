#pragma once

#include "data/Backend.h"
#include "data/DbError.h"
#include "data/DbSession.h"
#include "data/WriteOutcome.h"

#include <QString>

#include <type_traits>
#include <utility>

namespace capa {

class TAdoDataSource;
class clsConexion;

// Reports a failed statement under `label` (what was being done), without the statement's values.
void reportDbError(const Backend &backend, const QString &label, const DbError &error);
void reportDataError(const Backend &backend, const QString &label, const QString &description,
                     const QString &nativeCode = {});

// The open session of a screen's connection or of the application's data source; null when it could not
// be opened (already reported).
DbSession *openedSession(clsConexion &connection);
DbSession *openedSession(TAdoDataSource &dataSource);
const Backend &backendOf(clsConexion &connection);
const Backend &backendOf(TAdoDataSource &dataSource);

// The one route from a data function to the database: runs `work` on the source's session and answers
// what it answers. When the session cannot be opened, or `work` throws DbError (undoing any Transaction
// it opened), the failure is reported under `label` and `fallback` is the answer. `label` is read only
// then, so work that goes through several steps may name the one it is on in the string it refers to.
template <typename Source, typename Result, typename Work>
Result onSession(Source &source, const QString &label, Result fallback, Work &&work)
{
    DbSession *session = openedSession(source);
    if (!session)
        return fallback;
    try {
        return std::forward<Work>(work)(*session);
    } catch (const DbError &e) {
        // Another workstation saved the same key between the check and the write: the screen's own
        // refusal, not a failure.
        if constexpr (std::is_same_v<Result, WriteOutcome>) {
            if (e.isDuplicateKey())
                return WriteOutcome::taken();
        }
        reportDbError(backendOf(source), label, e);
        return fallback;
    }
}

} // namespace capa
