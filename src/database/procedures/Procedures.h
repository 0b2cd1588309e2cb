/*
 * Declares the registration function of each procedure domain and the named-statement runner those
 * domains share. Each register function adds its domain's procedures to the registry it is given.
 * The session and registry types are only forward-declared, so including this header brings in the
 * result type and QHash but not their definitions.
 */
#pragma once

#include "data/ResultSet.h"

#include <QHash>

namespace capa {
// Only references to these two types appear below, so forward declarations are enough.
class DbSession;
class ProcedureRegistry;
} // namespace capa

// One function per domain file; registerProcedures calls them all.
namespace capa::database::procedures {

// Each function adds its domain's procedures to the registry passed in and returns nothing. They
// are defined in the domain files and called in a fixed order by registerProcedures.
void registerCompanyProcedures(ProcedureRegistry &registry);
void registerSecurityProcedures(ProcedureRegistry &registry);
void registerStpsCatalogProcedures(ProcedureRegistry &registry);
void registerMailProcedures(ProcedureRegistry &registry);
void registerUserProcedures(ProcedureRegistry &registry);
void registerGeneralReportProcedures(ProcedureRegistry &registry);
void registerCourseProcedures(ProcedureRegistry &registry);
void registerInstructorProcedures(ProcedureRegistry &registry);
void registerLookupProcedures(ProcedureRegistry &registry);
void registerSignatureProcedures(ProcedureRegistry &registry);
void registerCourseTypeProcedures(ProcedureRegistry &registry);
void registerPlaceProcedures(ProcedureRegistry &registry);
void registerSyllabusProcedures(ProcedureRegistry &registry);
void registerPositionProcedures(ProcedureRegistry &registry);
void registerReportHubProcedures(ProcedureRegistry &registry);
void registerProgrammeLookupProcedures(ProcedureRegistry &registry);
void registerSchedulingProcedures(ProcedureRegistry &registry);
void registerAttendanceProcedures(ProcedureRegistry &registry);
void registerEnrollmentProcedures(ProcedureRegistry &registry);
void registerCourseAssignmentProcedures(ProcedureRegistry &registry);
void registerCertificateProcedures(ProcedureRegistry &registry);
void registerDiplomaProcedures(ProcedureRegistry &registry);
void registerAnnualPlanProcedures(ProcedureRegistry &registry);
void registerEvaluationProcedures(ProcedureRegistry &registry);

// A reading statement written with `:name` parameters, run with the values keyed by lower-case name:
// what a body with a varying WHERE runs.
ResultSet runNamed(DbSession &session, const QString &statement, const QHash<QString, QVariant> &values);

} // namespace capa::database::procedures
