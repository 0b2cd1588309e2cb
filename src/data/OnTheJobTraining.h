#pragma once

#include "data/ResultSet.h"
#include "data/ScheduledCourses.h"
#include "data/WriteOutcome.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace capa {

class clsConexion;

// On-the-job training: one worker's individual training in one course, with its own place, instructor,
// dates and slots, outside the scheduled courses (capa_Entrenamiento); and the workers whose record of
// professional development can be printed. Every read and write is limited to the screen's company.

// One training as the screen sends it, every value as typed. Dates 'YYYYMMDD', times 'HH:MM:SS'; a second
// slot of '00:00:00' to '00:00:00' means there is none.
struct OnTheJobTrainingInput {
    QString idEntrenamiento; // empty: a new training
    QString codigo;          // the worker
    QString claveCurso;      // the company's course key
    QString lugar;           // the company's place key
    QString instructor;      // the company's instructor name
    QString fechaInicial, fechaFinal;
    QString horaInicio1, horaFin1;
    QString horaInicio2 = QStringLiteral("00:00:00"), horaFin2 = QStringLiteral("00:00:00");
    QString horas;
    QString costo;
    QString stps = QStringLiteral("S");
    QString asistio = QStringLiteral("Si");
    QString calificacion; // empty: 0
    QString comentarios;
};

// The first thing wrong with `input` that can be seen without the database, as the message the user reads
// (naming the field); empty when there is none. Both engines refuse the same input with the same words.
QString onTheJobTrainingProblem(const OnTheJobTrainingInput &input);

// Inserts (no id) or updates the company's training. The course key, place and instructor name are looked
// up in the company's own catalogues and the worker among its workers: one that is not there refuses the
// save (Refused, with the reason) and nothing is stored. Failed has been reported.
ScheduleSave saveOnTheJobTraining(clsConexion &connection, const QString &companyCode,
                                  const OnTheJobTrainingInput &input);

// Deletes the company's training `idEntrenamiento`; missing() when the company has no such training.
WriteOutcome deleteOnTheJobTraining(clsConexion &connection, const QString &companyCode,
                                    const QString &idEntrenamiento);

// The company's trainings in id order: identrenamiento, codigo, nombre (the worker's full name), clavecurso,
// curso, tipocurso, idlugar, instructor, tothoras, costopersona, stps, finicial, ffinal (dates), horaini1,
// horafin1, horaini2, horafin2, asistio, calificacion, comentarios. A training whose worker, course or
// instructor is no longer in the catalogues is still listed, with those names empty.
ResultSet onTheJobTrainings(clsConexion &connection, const QString &companyCode);

// The company's distinct place keys and instructor names, in order.
QStringList trainingPlaceKeys(clsConexion &connection, const QString &companyCode);
QStringList trainingInstructorNames(clsConexion &connection, const QString &companyCode);

// The company's courses by key: clave, nombre, capacidad, tothoras, costo_persona, stps.
ResultSet trainingCourses(clsConexion &connection, const QString &companyCode);

// The full name (name and surnames joined by single blanks) of the company's worker `code`; nullopt when
// the company has no such worker (text that is not a number names none) or on a failure (reported).
std::optional<QString> companyWorkerName(clsConexion &connection, const QString &companyCode, const QString &code);

// The workers who took part in training, each once, by code: codigo, nombre, ap_paterno, ap_materno,
// activo. Enrolled in a scheduled course, or trained on the job.
ResultSet developmentRecordWorkers(clsConexion &connection, const QString &companyCode);

} // namespace capa
