#include "database/procedures/Procedures.h"

#include "data/ProcedureRegistry.h"
#include "database/Database.h"

namespace capa::database {

void registerProcedures(ProcedureRegistry &registry)
{
    procedures::registerCompanyProcedures(registry);
    procedures::registerSecurityProcedures(registry);
    procedures::registerStpsCatalogProcedures(registry);
    procedures::registerMailProcedures(registry);
    procedures::registerUserProcedures(registry);
    procedures::registerGeneralReportProcedures(registry);
    procedures::registerCourseProcedures(registry);
    procedures::registerInstructorProcedures(registry);
    procedures::registerLookupProcedures(registry);
    procedures::registerSignatureProcedures(registry);
}

} // namespace capa::database
