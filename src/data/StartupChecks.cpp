#include "data/StartupChecks.h"

#include "data/DbSession.h"
#include "data/ErrorReporter.h"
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
    DbSession *session = connection.Valida();
    if (!session)
        return std::nullopt;
    try {
        const QStringList tables = session->tables();
        return tables.contains(QStringLiteral("capa_evalEncabezado"), Qt::CaseInsensitive);
    } catch (const DbError &e) {
        if (connection.backend().errors)
            connection.backend().errors->report(
                {QStringLiteral("Error"), QStringLiteral("capa_evalEncabezado"), e.description(), e.nativeCode()});
        return std::nullopt;
    }
}

} // namespace capa
