/*
 * Connects the onSession template to the two kinds of data source by opening their session,
 * finding their backend and reporting failures through it.
 */
#include "data/SessionRoute.h"

#include "data/ErrorReporter.h"
#include "data/TAdoDataSource.h"
#include "data/clsConexion.h"

namespace capa {

void reportDataError(const Backend &backend, const QString &label, const QString &description,
                     const QString &nativeCode)
{
    // With no error reporter on the backend, the failure is dropped without a message.
    if (backend.errors)
        backend.errors->report({QStringLiteral("Error"), label, description, nativeCode});
}

void reportDbError(const Backend &backend, const QString &label, const DbError &error)
{
    reportDataError(backend, label, error.description(), error.nativeCode());
}

DbSession *openedSession(clsConexion &connection)
{
    return connection.Conexion();
}

DbSession *openedSession(TAdoDataSource &dataSource)
{
    // The data source connects on first use; a failed Connect gives null, so onSession answers its
    // fallback.
    if (!dataSource.isConnected() && !dataSource.Connect())
        return nullptr;
    return dataSource.session();
}

const Backend &backendOf(clsConexion &connection)
{
    return connection.backend();
}

const Backend &backendOf(TAdoDataSource &dataSource)
{
    return dataSource.backend();
}

} // namespace capa
