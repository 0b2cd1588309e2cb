#include "data/ProcedureRegistry.h"
#include "database/procedures/Procedures.h"

// The company's identity as the main window and the certificates print it.
namespace capa::database::procedures {

using namespace Qt::Literals::StringLiterals;
using namespace capa::declare;

void registerCompanyProcedures(ProcedureRegistry &registry)
{
    // Legal name, tax id, employer registration; no row for an unknown company.
    registry.add(
        {u"getCompanyInformation"_s,
         {company()},
         {u"nombre_empresa"_s, u"rfc"_s, u"registro_patronal"_s},
         Access::Reading,
         u"SELECT nombre_empresa, COALESCE(rfc, '') AS rfc, COALESCE(registro_patronal, '') AS registro_patronal "
         u"FROM empresas WHERE empresa = :empresa"_s});
}

} // namespace capa::database::procedures
