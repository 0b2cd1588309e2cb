/*
 * Validates and carries out the replication of a scheduled course onto a list of dates, and tells
 * where a course stands relative to a given day. Dates arrive as 'yyyyMMdd' text; listedDate
 * parses them, and shown turns them into the screen's date form for messages, falling back to the
 * trimmed text. scheduleOnDates checks the id and the list before touching the database, then runs
 * insertaProgramacionMultiple once per date inside one transaction. datesAlreadyScheduled is a
 * separate read-only check the caller can run first.
 */
#include "data/AnnualPlan.h"

#include "data/Call.h"
#include "data/CompanyCode.h"
#include "data/DbSession.h"
#include "data/ScheduledCourses.h"
#include "data/SessionRoute.h"
#include "data/ShownDate.h"
#include "data/clsConexion.h"

#include <QSet>

namespace capa {

using namespace Qt::Literals::StringLiterals;

namespace {

QDate listedDate(const QString &text)
{
    // The text is trimmed before parsing; anything else that is not exactly that pattern gives an
    // invalid date.
    return QDate::fromString(text.trimmed(), u"yyyyMMdd"_s);
}

QString shown(const QString &text)
{
    const QDate date = listedDate(text);
    // Text that is not a valid date is shown as typed, without its surrounding blanks.
    return date.isValid() ? shownDate(date) : text.trimmed();
}

} // namespace

QString scheduleStatus(const QDate &start, const QDate &end, const QDate &today)
{
    // The comparisons include both ends: a course ending today fails end < today and one starting
    // today fails start > today, so both fall through to "Efectuandose".
    if (!start.isValid() || !end.isValid())
        return {};
    if (end < today)
        return u"Ya efectuado"_s;
    if (start > today)
        return u"Por efectuarse"_s;
    return u"Efectuandose"_s;
}

QString multipleScheduleProblem(const QStringList &dates)
{
    if (dates.isEmpty())
        return u"Debe indicar una fecha para crear la programacion"_s;
    // Dates are compared as parsed dates, so two texts differing only in surrounding blanks count
    // as the same day; checking stops at the first problem, in list order.
    QSet<QDate> seen;
    for (const QString &text : dates) {
        const QDate date = listedDate(text);
        if (!date.isValid())
            return u"La fecha \"%1\" no es una fecha válida del calendario."_s.arg(text.trimmed());
        if (seen.contains(date))
            return u"La fecha %1 está dos veces en la lista; quite una para no crear la misma programación dos veces."_s
                .arg(shown(text));
        seen.insert(date);
    }
    return {};
}

QStringList datesAlreadyScheduled(clsConexion &connection, const QString &companyCode, const QString &idProgramacion,
                                  const QStringList &dates)
{
    return onSession(connection, u"Programaciones del curso en las fechas"_s, QStringList(), [&](DbSession &s) {
        const qlonglong company = companyNumber(companyCode);
        // The course comes from the source scheduled course; an id that names none, including
        // non-numeric text read as 0, returns an empty list.
        const QVariant course =
            s.scalar(u"SELECT idcurso FROM capa_programacion WHERE empresa = ? AND idProgramacion = ?"_s,
                     {company, idProgramacion.trimmed().toLongLong()});
        QStringList taken;
        if (!course.isValid())
            return taken;
        for (const QString &text : dates) {
            const QDate date = listedDate(text);
            // Only valid dates are counted; any existing start of that course for the company on
            // that day marks the date's original text as taken.
            if (date.isValid() &&
                s.scalar(u"SELECT count(*) FROM capa_programacion WHERE empresa = ? AND finicial = ? AND idcurso = ?"_s,
                         {company, date, course}, 0)
                        .toLongLong() > 0)
                taken << text;
        }
        return taken;
    });
}

MultipleSchedule scheduleOnDates(clsConexion &connection, const QString &companyCode, const QString &idProgramacion,
                                 const QStringList &dates)
{
    // All three refusals happen before a session opens, so a refused request stores nothing.
    if (idProgramacion.trimmed().isEmpty())
        return {MultipleSchedule::Refused, u"Debe indicar una programacion a replicar"_s, {}};
    if (const QString problem = multipleScheduleProblem(dates); !problem.isEmpty())
        return {MultipleSchedule::Refused, problem, {}};
    bool isNumber = false;
    const qlonglong source = idProgramacion.trimmed().toLongLong(&isNumber);
    if (!isNumber)
        return {MultipleSchedule::Refused, u"La programación \"%1\" no es válida."_s.arg(idProgramacion.trimmed()), {}};
    QString step = u"Crear las programaciones"_s;
    return onSession(connection, step, MultipleSchedule{}, [&](DbSession &s) {
        MultipleSchedule result{MultipleSchedule::Created, {}, {}};
        Transaction transaction(s);
        for (const QString &date : dates) {
            step = u"Crear la programación del %1"_s.arg(shown(date));
            Call call(u"insertaProgramacionMultiple"_s);
            call.arg(companyNumber(companyCode)).arg(source).arg(date.trimmed());
            try {
                const ResultSet created = s.run(call);
                // An insert that returns no row records 0 for its date, keeping one entry per date
                // in list order.
                result.created << (created.isEmpty() ? 0 : created.first().integer(u"idprogramacion"_s));
            } catch (const DbError &e) {
                // Only the procedure's own refusal code becomes a Refused result carrying its
                // description; any other error is rethrown to onSession.
                if (e.nativeCode() != scheduleRefusalCode)
                    throw;
                return MultipleSchedule{MultipleSchedule::Refused, e.description(), {}}; // rolled back
            }
        }
        // Commit is reached only after every date has been inserted.
        transaction.commit();
        return result;
    });
}

} // namespace capa
