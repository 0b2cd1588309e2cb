#include "data/DbSession.h"
#include "data/ProcedureRegistry.h"
#include "database/procedures/Procedures.h"
#include "database/seed/Catalogs.h"

// Start-up maintenance of the global STPS catalogues: each call adds what is missing and changes nothing
// else, so the main window can run them at every entry into a company.
namespace capa::database::procedures {

using namespace Qt::Literals::StringLiterals;

namespace {

// insertaPrimerCertificacionSR @empresa: the default standard the start-up clean-up writes into
// capa_programacion.norma must exist in capa_catalogonorma.
ResultSet ensureDefaultStandard(DbSession &session, const ProcedureArgs &args)
{
    args.integer(0); // the company code must still be a number, as the server would insist
    seeds::ensureDefaultStandard(session);
    return {};
}

// capaSTPSActualizaCatalogosSTPS2016 @empresa: occupations, thematic areas and the other STPS lists.
ResultSet ensureStpsCatalogs(DbSession &session, const ProcedureArgs &args)
{
    args.integer(0);
    seeds::ensureStpsCatalogs(session);
    return {};
}

} // namespace

void registerStpsCatalogProcedures(ProcedureRegistry &registry)
{
    registry.add({u"insertaPrimerCertificacionSR"_s, {u"empresa"_s}, ensureDefaultStandard});
    registry.add({u"capaSTPSActualizaCatalogosSTPS2016"_s, {u"empresa"_s}, ensureStpsCatalogs});
}

} // namespace capa::database::procedures
