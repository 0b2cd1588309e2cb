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
    procedures::registerCourseTypeProcedures(registry);
    procedures::registerPlaceProcedures(registry);
    procedures::registerSyllabusProcedures(registry);
    procedures::registerPositionProcedures(registry);
    procedures::registerReportHubProcedures(registry);
}

} // namespace capa::database
