#pragma once

#include "data/ResultSet.h"
#include "data/WriteOutcome.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace capa {

class clsConexion;

// The attendance and the grade of the workers enrolled on a scheduled course: what the attendance
// and grades screens read and write. `idProgramacion` is the scheduled course's id as the screens
// show it (blanks around it allowed); text that is not a number names no course.

// One enrolment as the lists carry it.
struct EnrolledWorker {
    qlonglong empresa = 0;
    qlonglong codigo = 0;
};

// The enrolled workers of the course in code order: empresa, codigo, nombre, ap_paterno, ap_materno,
// nomdepto, actividad, asistencia ("Si", "No", or empty until first recorded). Department and position
// are read through llaves / centros / tabulador with outer joins: a worker whose rows there are missing
// is still listed, with those two empty, so that his attendance can be recorded. Empty when there is
// none or on a failure (reported).
ResultSet enrolledWorkersAttendance(clsConexion &connection, const QString &companyCode, const QString &idProgramacion);

// The workers of the course whose attendance is "Si", in code order: the columns above without
// asistencia, then calificacion, comentarios and estatus ("Activo" when activo is 'S', else "Baja").
ResultSet attendeesForGrading(clsConexion &connection, const QString &companyCode, const QString &idProgramacion);

struct WorkerGrade {
    double calificacion = 0;
    QString comentarios;
};
// The stored grade and comments of worker `codigo` on the course; 0 and empty when he is not enrolled,
// when he left the company (ultmov 'B') or on a failure (reported).
WorkerGrade currentGrade(clsConexion &connection, const QString &companyCode, const QString &idProgramacion,
                         qlonglong codigo);

// Sets the attendance of `workers`, in order, to `value` ("Si" or "No") and writes the one audit entry
// of the change in bitacora (company, `when` and its time 'HH:MM:SS', 'C', 0, "Modificacion Asistencia",
// "Programacion: " and the id, `user`, system "CA"), all in one transaction: done(), or failed() with
// nothing stored (reported).
WriteOutcome recordAttendance(clsConexion &connection, const QString &companyCode, const QString &idProgramacion,
                              const QList<EnrolledWorker> &workers, const QString &value, const QString &user,
                              const QDateTime &when = QDateTime::currentDateTime());

// Stores `grade` and `comments` (as typed) for every one of `workers` in one transaction: done(), or
// failed() with nothing stored (reported).
WriteOutcome saveGrades(clsConexion &connection, const QString &companyCode, const QString &idProgramacion,
                        const QList<EnrolledWorker> &workers, int grade, const QString &comments);

// The grades the screen accepts: whole numbers from 0 to kHighestGrade.
inline constexpr int kHighestGrade = 100;

} // namespace capa
