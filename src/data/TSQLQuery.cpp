/*
 * Runs the commands of the two query objects at once: TSQLQuery on the shared data source and
 * Recordset on a screen's connection. Both store their rows through setResult.
 */
#include "data/TSQLQuery.h"

#include "data/DbSession.h"
#include "data/ErrorReporter.h"
#include "data/TAdoDataSource.h"
#include "data/clsConexion.h"

namespace capa {

TSQLQuery::TSQLQuery(TAdoDataSource *dataSource, const Command &command)
{
    // With no data source, m_ok stays false, so failed() answers true and no rows are set.
    if (!dataSource)
        return;
    setResult(dataSource->open(command, &m_ok));
}

bool Recordset::Open(const Command &command, clsConexion &connection)
{
    // Closing first means a failed Open keeps no rows from an earlier statement.
    Close();
    DbSession *session = connection.Conexion();
    // A null session means the connection could not be made, and that failure was reported there.
    if (!session)
        return false;
    try {
        setResult(session->run(command));
        return true;
    } catch (const DbError &e) {
        if (connection.backend().errors)
            connection.backend().errors->report({QStringLiteral("Error"),
                                                 QStringLiteral("ADODB.Recordset( '%1' )").arg(commandText(command)),
                                                 e.description(), e.nativeCode()});
        return false;
    }
}

} // namespace capa
