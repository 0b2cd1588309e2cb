#include "data/DbSession.h"
#include "data/ProcedureRegistry.h"
#include "database/procedures/Procedures.h"

// The company's identity as the main window and the certificates print it.
namespace capa::database::procedures {

using namespace Qt::Literals::StringLiterals;

namespace {

// getCompanyInformation @empresa: legal name, tax id, employer registration; no row for an unknown company.
ResultSet companyInformation(DbSession &session, const ProcedureArgs &args)
{
    return session.query(u"SELECT nombre_empresa, COALESCE(rfc, '') AS rfc, "
                         u"COALESCE(registro_patronal, '') AS registro_patronal "
                         u"FROM empresas WHERE empresa = ?"_s,
                         {args.integer(0)});
}

} // namespace

void registerCompanyProcedures(ProcedureRegistry &registry)
{
    registry.add({u"getCompanyInformation"_s, {u"empresa"_s}, companyInformation});
}

} // namespace capa::database::procedures
