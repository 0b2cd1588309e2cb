/*
 * Holds the helper that runs a statement written with named parameters, and the single entry point
 * that fills a procedure registry from every domain file. runNamed hands the statement and its
 * values to the binder and runs the bound command on the given session. registerProcedures calls
 * each domain's register function, one after another, on the same registry.
 */
#include "database/procedures/Procedures.h"

#include "data/DbSession.h"
#include "data/NamedStatement.h"
#include "data/ProcedureRegistry.h"
#include "database/Database.h"

namespace capa::database {

ResultSet procedures::runNamed(DbSession &session, const QString &statement, const QHash<QString, QVariant> &values)
{
    QString error;
    // The binder explains a failure through the error string. An empty optional means nothing was
    // run, and that message becomes the text of the thrown DbError.
    const std::optional<Command> command = bindNamedStatement(statement, values, &error);
    if (!command)
        throw DbError(error);
    return session.run(*command);
}

// The calls run in the order written, so each domain's procedures are added after those of the
// domains above it; only the annual plan relies on this.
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
    procedures::registerProgrammeLookupProcedures(registry);
    procedures::registerSchedulingProcedures(registry);
    procedures::registerAttendanceProcedures(registry);
    procedures::registerEnrollmentProcedures(registry);
    procedures::registerCourseAssignmentProcedures(registry);
    procedures::registerCertificateProcedures(registry);
    procedures::registerDiplomaProcedures(registry);
    procedures::registerAnnualPlanProcedures(registry); // after scheduling: it reuses its list's columns
    procedures::registerEvaluationProcedures(registry);
}

} // namespace capa::database
