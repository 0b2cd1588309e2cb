#pragma once

#include "data/WriteOutcome.h"

#include <QString>

namespace capa {

class clsConexion;

// Enrollment puts workers on a scheduled course: one capa_empleadoProgramacion row per worker and
// course, which later carries the attendance, grade and comments. `idProgramacion` is the scheduled
// course as the screens carry it (digits, blanks around them allowed).

// How many rows a bulk enrollment change touched. On missing() (no such scheduled course in the
// company) or failed() (reported) nothing changed.
struct EnrollmentCount {
    WriteOutcome outcome = WriteOutcome::failed();
    int rows = 0;
    bool ok() const { return outcome.ok(); }
};

// Puts the worker on the course with grade 0, attendance "No" and no comments. taken() when he is
// already on it; missing() when the company holds no such scheduled course or worker.
WriteOutcome enrollWorker(clsConexion &connection, const QString &companyCode, qlonglong worker,
                          const QString &idProgramacion);

// Puts every candidate (every worker of the company, as CapaEmpleadosParaInscripcion lists them) who
// is not on the course yet on it, with grade 0 and an empty attendance (not yet recorded): one
// INSERT … SELECT in one transaction. Answers how many were added.
EnrollmentCount enrollAllCandidates(clsConexion &connection, const QString &companyCode, const QString &idProgramacion);

// Takes the worker off the course, with his attendance and grade. missing() when he was not on it.
WriteOutcome removeEnrollment(clsConexion &connection, const QString &companyCode, qlonglong worker,
                              const QString &idProgramacion);

// Takes every worker off the course, in one transaction; answers how many were removed.
EnrollmentCount removeAllEnrollments(clsConexion &connection, const QString &companyCode,
                                     const QString &idProgramacion);

} // namespace capa
