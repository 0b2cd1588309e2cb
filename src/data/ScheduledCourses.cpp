/*
 * Checks the values the scheduling screen types and runs the scheduling procedures.
 * scheduledCourseProblem applies the checks in a fixed order and hands the dates, times and
 * numbers to deliveryProblem and numberProblem; those read dates and times through scheduleDate
 * and scheduleTime. Saves go through scheduleCall, which turns the procedure's own refusals into
 * Refused, while onSession reports any other database failure and answers Failed. Deleting checks
 * that the course exists, then removes it with its dependent rows in one transaction.
 */
#include "data/ScheduledCourses.h"

#include "data/Call.h"
#include "data/CompanyCode.h"
#include "data/DbSession.h"
#include "data/SessionRoute.h"
#include "data/clsConexion.h"

#include <QRegularExpression>
#include <QTime>

#include <cmath>

namespace capa {

using namespace Qt::Literals::StringLiterals;

// A non-negative number of at most `integerDigits` digits and `decimals` decimals; the message
// names `field`. Empty text is 0.
QString numberProblem(const QString &field, const QString &value, int integerDigits, int decimals)
{
    const QString t = value.trimmed();
    if (t.isEmpty())
        return {};
    // Accepts an optional minus, then digits with an optional fraction, or a bare fraction: "12",
    // "12.", "12.5" and ".5" match, while "1e3" and "1,5" do not.
    static const QRegularExpression number(u"^-?(\\d+(\\.\\d*)?|\\.\\d+)$"_s);
    if (!number.match(t).hasMatch())
        return u"El campo \"%1\" sólo admite números; \"%2\" no es un número."_s.arg(field, t);
    // A minus gets through only on zero, so "-0" and "-0.00" pass as 0.
    if (t.startsWith(u'-') && t.toDouble() != 0)
        return u"El campo \"%1\" no admite valores negativos."_s.arg(field);
    const qsizetype point = t.indexOf(u'.');
    // Every digit after the point counts, trailing zeros included: "12.50" counts 2 and "5."
    // counts 0.
    const qsizetype typed = point < 0 ? 0 : t.size() - point - 1;
    if (typed > decimals)
        return decimals == 0 ? u"El campo \"%1\" sólo admite números enteros."_s.arg(field)
                             : u"El campo \"%1\" admite como máximo %2 decimales."_s.arg(field).arg(decimals);
    // This is the largest value those digits allow: 4 digits with 0 decimals give 10^4 - 1 = 9999,
    // and 10 digits with 2 decimals give 9999999999.99.
    const double maximum = std::pow(10.0, integerDigits) - std::pow(10.0, -decimals);
    if (t.toDouble() > maximum)
        return u"El campo \"%1\" admite como máximo %2."_s.arg(field, QString::number(maximum, 'f', decimals));
    return {};
}

namespace {

QString dateProblem(const QString &field, const QString &value)
{
    if (value.trimmed().isEmpty())
        return u"Debe indicar la fecha del campo \"%1\"."_s.arg(field);
    if (!scheduleDate(value).isValid())
        return u"La fecha \"%2\" del campo \"%1\" no es válida."_s.arg(field, value.trimmed());
    return {};
}

QString slotProblem(int slot, const QString &start, const QString &end)
{
    const QString startField = u"Hora Inicial del Horario %1"_s.arg(slot);
    const QString endField = u"Hora Final del Horario %1"_s.arg(slot);
    // Each time is checked before the two are compared, so an unreadable time is reported under
    // its own field name.
    for (const auto &[field, value] : {std::pair{startField, start}, std::pair{endField, end}}) {
        if (scheduleTime(value).isEmpty())
            return u"La hora \"%2\" del campo \"%1\" no es válida; escríbala como HH:MM, de 00:00 a 23:59."_s.arg(
                field, value.trimmed());
    }
    // scheduleTime returns fixed-width "HH:mm:ss", so plain text comparison orders the times, with
    // "09:30" becoming "09:30:00". Equal times pass, which is how the default empty second slot of
    // 00:00:00 to 00:00:00 gets through.
    if (scheduleTime(end) < scheduleTime(start))
        return u"En el Horario %1 la hora final (%2) es anterior a la hora inicial (%3)."_s.arg(slot).arg(
            scheduleTime(end).left(5), scheduleTime(start).left(5));
    return {};
}

} // namespace

QString deliveryProblem(const QString &start, const QString &end, const QString &from1, const QString &to1,
                        const QString &from2, const QString &to2)
{
    for (const auto &[field, value] : {std::pair{u"Fecha Inicial"_s, start}, std::pair{u"Fecha Final"_s, end}}) {
        if (const QString problem = dateProblem(field, value); !problem.isEmpty())
            return problem;
    }
    const QDate first = scheduleDate(start);
    const QDate last = scheduleDate(end);
    if (first > last)
        return u"La Fecha Inicial (%1) es posterior a la Fecha Final (%2)."_s.arg(first.toString(u"dd/MM/yyyy"_s),
                                                                                  last.toString(u"dd/MM/yyyy"_s));
    if (const QString problem = slotProblem(1, from1, to1); !problem.isEmpty())
        return problem;
    return slotProblem(2, from2, to2);
}

QDate scheduleDate(const QString &text)
{
    const QString t = text.trimmed();
    // Formats are tried in turn and the first valid reading wins. Text that fits a format but
    // names no real day fails all three and gives a null date.
    for (const QString &format : {u"yyyyMMdd"_s, u"yyyy-MM-dd"_s, u"dd/MM/yyyy"_s}) {
        const QDate date = QDate::fromString(t, format);
        if (date.isValid())
            return date;
    }
    return {};
}

QString scheduleTime(const QString &text)
{
    const QString t = text.trimmed();
    for (const QString &format : {u"HH:mm:ss"_s, u"HH:mm"_s}) {
        const QTime time = QTime::fromString(t, format);
        if (time.isValid())
            return time.toString(u"HH:mm:ss"_s);
    }
    return {};
}

QString scheduledCourseProblem(const ScheduledCourseInput &in)
{
    // The order the screen checks in: what is missing first, as the screen always said it.
    if (in.idCurso.trimmed().isEmpty())
        return u"Debe indicar un curso para crear la programación."_s;
    if (in.idInstructor.trimmed().isEmpty())
        return u"Debe indicar un instructor para el curso."_s;
    if (in.idLugar.trimmed().isEmpty())
        return u"Debe indicar un lugar para impartir el curso."_s;
    if (in.modalidad.trimmed().isEmpty())
        return u"Debe indicar una modalidad de la S.T.P.S. para el curso."_s;
    if (in.objetivo.trimmed().isEmpty())
        return u"Debe indicar un objetivo de la S.T.P.S. para el curso."_s;
    if (in.norma.trimmed().isEmpty())
        return u"Debe indicar una norma de la S.T.P.S. para el curso."_s;

    bool ok = false;
    // "0" passes here and stands for a new scheduled course; a negative or non-numeric id is
    // refused.
    if (in.idProgramacion.trimmed().toLongLong(&ok) < 0 || !ok)
        return u"La programación \"%1\" no es válida."_s.arg(in.idProgramacion.trimmed());
    // Unlike the scheduled course's id, the course and instructor ids must be above zero.
    if (in.idCurso.trimmed().toLongLong(&ok) <= 0 || !ok)
        return u"El curso \"%1\" no es válido; selecciónelo con el botón de búsqueda."_s.arg(in.idCurso.trimmed());
    if (in.idInstructor.trimmed().toLongLong(&ok) <= 0 || !ok)
        return u"El instructor \"%1\" no es válido; selecciónelo con el botón de búsqueda."_s.arg(
            in.idInstructor.trimmed());

    if (const QString problem =
            deliveryProblem(in.fechaInicial, in.fechaFinal, in.horaInicio1, in.horaFin1, in.horaInicio2, in.horaFin2);
        !problem.isEmpty())
        return problem;

    // Horas takes up to 10 digits and 2 decimals, Costo 8 and 2, and Capacidad a whole number of
    // at most 4 digits (9999).
    if (QString p = numberProblem(u"Horas"_s, in.horas, 10, 2); !p.isEmpty())
        return p;
    if (QString p = numberProblem(u"Costo"_s, in.costo, 8, 2); !p.isEmpty())
        return p;
    if (QString p = numberProblem(u"Capacidad"_s, in.capacidad, 4, 0); !p.isEmpty())
        return p;

    // The value is upper-cased first, so a lower-case "s" or "n" is accepted.
    const QString stps = in.stps.trimmed().toUpper();
    if (stps != u"S"_s && stps != u"N"_s)
        return u"El campo \"Aplica para reportes S.T.P.S.\" sólo admite S o N."_s;
    // Lengths are measured on trimmed text, so padding spaces do not count against the limit.
    if (in.modalidad.trimmed().size() > 10)
        return u"La modalidad \"%1\" no es una modalidad de la S.T.P.S."_s.arg(in.modalidad.trimmed());
    if (in.objetivo.trimmed().size() > 10)
        return u"El objetivo \"%1\" no es un objetivo de la S.T.P.S."_s.arg(in.objetivo.trimmed());
    if (in.norma.trimmed().size() > 30)
        return u"La norma \"%1\" no existe en el catálogo de normas de la S.T.P.S."_s.arg(in.norma.trimmed());
    // The reprogramming date is optional; the default "19000101" reads as a valid date and passes.
    if (!in.fechaReprogramacion.trimmed().isEmpty() && !scheduleDate(in.fechaReprogramacion).isValid())
        return u"La fecha \"%1\" del campo \"Fecha de Reprogramación\" no es válida."_s.arg(
            in.fechaReprogramacion.trimmed());
    // Unlike the other fields, the reason's length counts untrimmed text, spaces included.
    if (in.motivoReprogramacion.size() > 250)
        return u"El campo \"Motivo de Reprogramación\" admite como máximo 250 caracteres."_s;
    return {};
}

namespace {

// Runs a scheduling call; its refusals are answers for the user, anything else a reported failure.
ScheduleSave scheduleCall(clsConexion &connection, const QString &label, const Call &call)
{
    // The ScheduleSave{} fallback has kind Failed; that is the answer when the session cannot be
    // opened or onSession reports a failure.
    return onSession(connection, label, ScheduleSave{}, [&](DbSession &s) {
        try {
            s.run(call);
        } catch (const DbError &e) {
            // Any other DbError is rethrown to onSession, which reports it under `label`. The
            // result is not a WriteOutcome, so no duplicate-key mapping applies.
            if (e.nativeCode() != scheduleRefusalCode)
                throw;
            return ScheduleSave{ScheduleSave::Refused, e.description()};
        }
        return ScheduleSave{ScheduleSave::Saved, {}};
    });
}

} // namespace

ScheduleSave saveScheduledCourse(clsConexion &connection, const QString &companyCode, const ScheduledCourseInput &in)
{
    Call call(u"capaInsertaProgramacion"_s);
    // Arguments follow the procedure's order. The ids are trimmed, while the other values go as
    // the screen typed them.
    call.arg(companyNumber(companyCode))
        .arg(in.idProgramacion.trimmed())
        .arg(in.idCurso.trimmed())
        .arg(in.idLugar)
        .arg(in.idInstructor.trimmed())
        .arg(in.fechaInicial)
        .arg(in.fechaFinal)
        .arg(in.horaInicio1)
        .arg(in.horaFin1)
        .arg(in.horaInicio2)
        .arg(in.horaFin2)
        .arg(in.horas)
        .arg(in.costo)
        .arg(in.capacidad)
        .arg(in.stps)
        .arg(in.modalidad)
        .arg(in.objetivo)
        .arg(in.norma)
        .arg(in.fechaReprogramacion)
        .arg(in.motivoReprogramacion);
    return scheduleCall(connection, u"Guardar la programación"_s, call);
}

ScheduleSave rescheduleCourse(clsConexion &connection, const QString &companyCode, const QString &idProgramacion,
                              const QDate &date, const QString &reason)
{
    bool ok = false;
    const qlonglong id = idProgramacion.trimmed().toLongLong(&ok);
    // A non-numeric id is refused here, without opening a session.
    if (!ok)
        return {ScheduleSave::Refused, u"Debe indicar una programación para reprogramar."_s};
    Call call(u"capaInsertaReprogramacion"_s);
    // The date is sent as 'YYYYMMDD', the form the scheduled course's other dates take.
    call.arg(companyNumber(companyCode)).arg(id).arg(date.toString(u"yyyyMMdd"_s)).arg(reason);
    return scheduleCall(connection, u"Reprogramar la programación %1"_s.arg(id), call);
}

QString standardKey(clsConexion &connection, const QString &idStps)
{
    bool ok = false;
    const qlonglong id = idStps.trimmed().toLongLong(&ok);
    // A non-numeric id answers empty without a query. An unknown idSTPS also answers empty,
    // through scalar's fallback, and so does a database failure, through onSession's.
    if (!ok)
        return {};
    return onSession(connection, u"Clave de la norma S.T.P.S."_s, QString(), [&](DbSession &s) {
        return s.scalar(u"SELECT clave FROM capa_catalogonorma WHERE idSTPS = ?"_s, {id}, QString()).toString();
    });
}

WriteOutcome deleteScheduledCourse(clsConexion &connection, const QString &companyCode, const QString &idProgramacion)
{
    const qlonglong company = companyNumber(companyCode);
    bool ok = false;
    const qlonglong id = idProgramacion.trimmed().toLongLong(&ok);
    // An id that is not a number answers missing() without opening a session.
    if (!ok)
        return WriteOutcome::missing();
    return onSession(connection, u"Borrar la programación %1"_s.arg(id), WriteOutcome::failed(), [&](DbSession &s) {
        Transaction transaction(s);
        // The existence check runs inside the transaction, so missing() returns before any delete
        // and before commit.
        if (s.scalar(u"SELECT count(*) FROM capa_programacion WHERE empresa = ? AND idProgramacion = ?"_s,
                     {company, id}, 0)
                .toLongLong() == 0)
            return WriteOutcome::missing();
        // Enrolments carry their attendance and grades; then the evaluation links; the course last.
        for (const QString &table : {u"capa_empleadoProgramacion"_s, u"capa_evalprogra"_s, u"capa_programacion"_s})
            s.exec(u"DELETE FROM %1 WHERE idProgramacion = ? AND empresa = ?"_s.arg(table), {id, company});
        // The commit comes only after all three deletes; if one throws, onSession reports it and
        // answers failed().
        transaction.commit();
        return WriteOutcome::done();
    });
}

} // namespace capa
