#pragma once

#include "data/WriteOutcome.h"

#include <QDate>
#include <QString>

namespace capa {

class clsConexion;

// A scheduled course as the scheduling screen sends it to capaInsertaProgramacion, every value as
// text in the order of the procedure's arguments. Dates 'YYYYMMDD', times 'HH:MM:SS'; a second
// slot of '00:00:00' to '00:00:00' means there is none.
struct ScheduledCourseInput {
    QString idProgramacion = QStringLiteral("0"); // "0": a new scheduled course
    QString idCurso;
    QString idLugar;
    QString idInstructor;
    QString fechaInicial;
    QString fechaFinal;
    QString horaInicio1, horaFin1;
    QString horaInicio2 = QStringLiteral("00:00:00"), horaFin2 = QStringLiteral("00:00:00");
    QString horas;
    QString costo;
    QString capacidad;
    QString stps = QStringLiteral("S");
    QString modalidad;
    QString objetivo;
    QString norma; // the standard's clave, not its idSTPS
    QString fechaReprogramacion = QStringLiteral("19000101");
    QString motivoReprogramacion;
};

// The first thing wrong with `input` that can be seen without the database, as the message the
// user reads (naming the field); empty when there is none. The screen asks it before saving and
// capaInsertaProgramacion asks it again, so every engine refuses the same input with the same words.
QString scheduledCourseProblem(const ScheduledCourseInput &input);

// The checks of typed values that the programme's saves share, as the message the user reads; empty when
// the values are acceptable. A non-negative number of at most `integerDigits` digits and `decimals` decimals
// (empty text is 0). A delivery: both dates given and real, the first not after the last, and each of the two
// slots made of times that do not end before they start.
QString numberProblem(const QString &field, const QString &value, int integerDigits, int decimals);
QString deliveryProblem(const QString &start, const QString &end, const QString &from1, const QString &to1,
                        const QString &from2, const QString &to2);

// A date as the scheduling sends it ('YYYYMMDD'; 'YYYY-MM-DD' and 'DD/MM/YYYY' are read too); null when
// it is none of them or no real day.
QDate scheduleDate(const QString &text);
// A time of day 'HH:MM:SS' (or 'HH:MM') as 'HH:MM:SS'; empty when it is not one.
QString scheduleTime(const QString &text);

// The native code of a refusal of capaInsertaProgramacion: a DbError with it is an answer to show
// the user, not a failure to report.
inline const QString scheduleRefusalCode = QStringLiteral("CAPA-PROGRAMACION");

// What saving a scheduled course did.
struct ScheduleSave {
    enum Kind {
        Saved,
        Refused, // nothing was stored; `reason` says why, naming the field
        Failed,  // reported; nothing was stored
    };
    Kind kind = Failed;
    QString reason;
    bool ok() const { return kind == Saved; }
};

// Inserts (id "0") or updates the company's scheduled course through capaInsertaProgramacion.
ScheduleSave saveScheduledCourse(clsConexion &connection, const QString &companyCode,
                                 const ScheduledCourseInput &input);

// Records that the company's scheduled course moved to `date` for `reason` (capaInsertaReprogramacion):
// once only, which locks it for enrollment, attendance and grades. Refused, with the reason, when the
// course is unknown or already moved, or the reason is empty or too long.
ScheduleSave rescheduleCourse(clsConexion &connection, const QString &companyCode, const QString &idProgramacion,
                              const QDate &date, const QString &reason);

// The clave of the STPS standard whose idSTPS is `idStps`; empty when there is none.
QString standardKey(clsConexion &connection, const QString &idStps);

// Deletes the company's scheduled course with its enrolments (and so their attendance and grades)
// and its evaluation links, in one transaction; rows of other companies with the same id stay.
// missing() when the company has no such scheduled course.
WriteOutcome deleteScheduledCourse(clsConexion &connection, const QString &companyCode, const QString &idProgramacion);

} // namespace capa
