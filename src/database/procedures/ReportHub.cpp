#include "data/ProcedureRegistry.h"
#include "database/procedures/Procedures.h"

// The procedures of the report hub's direct runs, and the hub's yard test.
namespace capa::database::procedures {

using namespace Qt::Literals::StringLiterals;
using namespace capa::declare;

void registerReportHubProcedures(ProcedureRegistry &registry)
{
    // The STPS thematic areas (one catalogue for every company), by key.
    registry.add({u"CapaReporteCatalogoAreaTematica"_s,
                  {},
                  {u"iddenominacion"_s, u"nombre"_s},
                  Access::Reading,
                  u"SELECT iddenominacion, nombre FROM capa_areatematica ORDER BY iddenominacion"_s});
    // One row with the number of yard prefixes the first ten characters of the employer registration
    // match exactly (0 or 1).
    registry.add(
        {u"CapaValidaPavena"_s,
         {text(u"registro"_s)},
         {u"coincidencias"_s},
         Access::Reading,
         u"SELECT count(*) AS coincidencias FROM capa_registropatio WHERE prefijo = substr(:registro, 1, 10)"_s});
}

} // namespace capa::database::procedures
