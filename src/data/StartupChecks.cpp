/*
 * Two startup probes of the configured database: one reads the company names through a recordset,
 * and the other asks a session of the connection whether a table exists.
 */
#include "data/StartupChecks.h"

#include "data/DbSession.h"
#include "data/SessionRoute.h"
#include "data/TSQLQuery.h"
#include "data/clsConexion.h"

namespace capa {

bool loginDatabaseAnswers(clsConexion &connection)
{
    Recordset rs;
    return rs.Open(SqlStatement(QStringLiteral("SELECT nombre_empresa FROM empresas")), connection);
}

std::optional<bool> evaluationHeaderTableExists(clsConexion &connection)
{
    // The empty optional passed here is the fallback answer; otherwise hasTable's result fills it.
    return onSession(
        connection, QStringLiteral("capa_evalEncabezado"), std::optional<bool>(),
        [](DbSession &s) -> std::optional<bool> { return s.hasTable(QStringLiteral("capa_evalEncabezado")); });
}

} // namespace capa
