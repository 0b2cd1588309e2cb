#include "data/DbSession.h"
#include "data/ProcedureRegistry.h"
#include "database/procedures/Procedures.h"
#include "database/seed/Catalogs.h"

// Start-up maintenance of the global STPS catalogues: each call adds what is missing and changes nothing
// else, so the main window can run them at every entry into a company.
namespace capa::database::procedures {

using namespace Qt::Literals::StringLiterals;
using namespace capa::declare;

namespace {

// insertaPrimerCertificacionSR: the default standard the start-up clean-up writes into
// capa_programacion.norma must exist in capa_catalogonorma. The company code only has to be a number.
ResultSet ensureDefaultStandard(DbSession &session, const ProcedureArgs &)
{
    seeds::ensureDefaultStandard(session);
    return {};
}

// capaSTPSActualizaCatalogosSTPS2016: occupations, thematic areas and the other STPS lists.
ResultSet ensureStpsCatalogs(DbSession &session, const ProcedureArgs &)
{
    seeds::ensureStpsCatalogs(session);
    return {};
}

} // namespace

void registerStpsCatalogProcedures(ProcedureRegistry &registry)
{
    registry.add({u"insertaPrimerCertificacionSR"_s, {company()}, {}, Access::Writing}, ensureDefaultStandard);
    registry.add({u"capaSTPSActualizaCatalogosSTPS2016"_s, {company()}, {}, Access::Writing}, ensureStpsCatalogs);
}

} // namespace capa::database::procedures
