#include "data/DbSession.h"
#include "data/ProcedureRegistry.h"
#include "database/procedures/Procedures.h"

// The procedures of the report hub's direct runs, and the hub's yard test.
namespace capa::database::procedures {

using namespace Qt::Literals::StringLiterals;

namespace {

// CapaReporteCatalogoAreaTematica: the STPS thematic areas (one catalogue for every company), by key.
ResultSet thematicAreaCatalogue(DbSession &session, const ProcedureArgs &)
{
    return session.query(u"SELECT iddenominacion, nombre FROM capa_areatematica ORDER BY iddenominacion"_s);
}

// CapaValidaPavena 'registro': one row with the number of yard prefixes the first ten characters of
// the employer registration match exactly (0 or 1).
ResultSet yardRegistration(DbSession &session, const ProcedureArgs &a)
{
    return session.query(u"SELECT count(*) AS coincidencias FROM capa_registropatio WHERE prefijo = ?"_s,
                         {a.text(0).left(10)});
}

} // namespace

void registerReportHubProcedures(ProcedureRegistry &registry)
{
    registry.add({u"CapaReporteCatalogoAreaTematica"_s, {}, thematicAreaCatalogue});
    registry.add({u"CapaValidaPavena"_s, {u"registro"_s}, yardRegistration});
}

} // namespace capa::database::procedures
