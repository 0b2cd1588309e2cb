#include "data/DbSession.h"
#include "data/ProcedureRegistry.h"
#include "database/procedures/Procedures.h"

#include <QDate>

#include <algorithm>

// The attendance lists, the sign-in sheets and the grade list of a scheduled course. Every row carries
// the course's data (key, name, dates, slots, place, instructor, hours), so that each sheet can head
// every page with it, followed by the worker's own columns.
//
// Workers are read through llaves / centros / tabulador for their department and position, with outer
// joins: an enrolled worker whose centre or position rows are missing still prints (department or
// position empty) rather than vanishing from a sheet he has to sign.
namespace capa::database::procedures {

using namespace Qt::Literals::StringLiterals;
using namespace capa::declare;

namespace {

// A sheet with more session days than this is not printed one page per day: the course meets on some
// days of a long span the schedule does not say, so one undated sheet is printed instead.
constexpr int kMostSessionDays = 31;
// Lines of the blank sheet: the scheduled capacity or the enrolled workers, whichever is more, within these.
constexpr int kFewestBlankLines = 15;
constexpr int kMostBlankLines = 100;

const QStringList courseColumns{u"idprogramacion"_s, u"clavecurso"_s, u"nombrecurso"_s, u"finicial"_s, u"ffinal"_s,
                                u"horario"_s,        u"lugar"_s,      u"instructor"_s,  u"tothoras"_s};
const QStringList workerColumns{u"codigo"_s, u"nombre"_s, u"departamento"_s, u"puesto"_s};
const QStringList dayColumns{u"fecha"_s, u"dia"_s, u"totaldias"_s, u"renglon"_s};
// What each kind of sheet answers.
const QStringList listColumns =
    courseColumns + workerColumns + QStringList{u"asistencia"_s, u"asistio"_s, u"comentarios"_s};
const QStringList blankColumns = courseColumns + dayColumns;
const QStringList prefilledColumns = courseColumns + dayColumns + workerColumns + QStringList{u"curp"_s};
const QStringList gradeColumns =
    courseColumns + workerColumns + QStringList{u"calificacion"_s, u"comentarios"_s, u"estatus"_s};

// A slot as "08:00 a 12:00"; empty when it has no start ("00:00:00" is none).
QString slot(const QString &start, const QString &end)
{
    const QString from = start.trimmed().left(5);
    if (from.isEmpty() || start.trimmed() == "00:00:00"_L1)
        return {};
    return from + u" a "_s + end.trimmed().left(5);
}

struct Course {
    Row values; // in the order of courseColumns
    QDate start, end;
    qlonglong capacity = 0;
};

// The scheduled course `id` of `company`; nullopt when there is none.
std::optional<Course> courseOf(DbSession &session, qlonglong company, qlonglong id)
{
    const ResultSet r = session.query(
        u"SELECT p.idprogramacion, c.clave, c.nombre, p.finicial, p.ffinal, p.horaini1, p.horafin1, p.horaini2, "
        u"p.horafin2, l.lugar, i.nombre AS instructor, p.tothoras, p.capacidad "
        u"FROM capa_programacion p "
        u"JOIN capa_curso c ON c.idcurso = p.idcurso AND c.empresa = p.empresa "
        u"LEFT JOIN capa_lugar l ON l.empresa = p.empresa AND l.idlugar = p.idlugar "
        u"LEFT JOIN capa_instructor i ON i.empresa = p.empresa AND i.idinstructor = p.idinstructor "
        u"WHERE p.empresa = ? AND p.idprogramacion = ?"_s,
        {company, id});
    if (r.isEmpty())
        return std::nullopt;
    const RowView row = r.first();
    QStringList times{slot(row.text(u"horaini1"_s), row.text(u"horafin1"_s))};
    times << slot(row.text(u"horaini2"_s), row.text(u"horafin2"_s));
    times.removeAll(QString());
    Course course;
    course.start = row.value(u"finicial"_s).toDate();
    course.end = row.value(u"ffinal"_s).toDate();
    course.capacity = row.integer(u"capacidad"_s);
    course.values = {row.value(u"idprogramacion"_s), row.trimmed(u"clave"_s),      row.trimmed(u"nombre"_s),
                     row.value(u"finicial"_s),       row.value(u"ffinal"_s),       times.join(u" y "_s),
                     row.trimmed(u"lugar"_s),        row.trimmed(u"instructor"_s), row.value(u"tothoras"_s)};
    return course;
}

// The enrolled workers of the course in code order, with `where` added to the filter; each row with
// codigo, nombre (name and surnames), departamento, puesto and the enrolment's own columns.
ResultSet workersOf(DbSession &session, qlonglong company, qlonglong id, const QString &where = {})
{
    return session.query(
        u"SELECT e.codigo, e.nombre, e.ap_paterno, e.ap_materno, e.curp, c.nomdepto, t.actividad, ep.asistencia, "
        u"ep.calificacion, ep.comentarios, e.activo "
        u"FROM capa_empleadoprogramacion ep "
        u"JOIN empleados e ON e.empresa = ep.empresa AND e.codigo = ep.codigo "
        u"LEFT JOIN llaves ll ON ll.empresa = ep.empresa AND ll.codigo = ep.codigo "
        u"LEFT JOIN centros c ON c.empresa = ll.empresa AND c.centro = ll.centro "
        u"LEFT JOIN tabulador t ON t.empresa = ll.empresa AND t.ocupacion = ll.ocupacion "
        u"WHERE ep.empresa = ? AND ep.idprogramacion = ?"_s +
            where + u" ORDER BY e.codigo"_s,
        {company, id});
}

QString fullName(const RowView &w)
{
    QStringList parts{w.trimmed(u"nombre"_s), w.trimmed(u"ap_paterno"_s), w.trimmed(u"ap_materno"_s)};
    parts.removeAll(QString());
    return parts.join(u' ');
}

Row workerValues(const RowView &w)
{
    return {w.value(u"codigo"_s), fullName(w), w.trimmed(u"nomdepto"_s), w.trimmed(u"actividad"_s)};
}

// How the lists print a recorded attendance: "Si", "No", or "Sin registrar" while none was saved.
QString attendanceText(const RowView &w)
{
    const QString value = w.trimmed(u"asistencia"_s);
    return value.isEmpty() ? u"Sin registrar"_s : value;
}

ResultSet withColumns(const QStringList &names)
{
    ResultSet result;
    for (const QString &name : names)
        result.columns.append(Column{name});
    return result;
}

// The days a sheet is printed for: each day of the course, or one undated sheet when the dates are
// missing, reversed or further apart than kMostSessionDays.
QList<QDate> sessionDays(const Course &course)
{
    if (!course.start.isValid() || !course.end.isValid() || course.end < course.start ||
        course.start.daysTo(course.end) >= kMostSessionDays)
        return {QDate()};
    QList<QDate> days;
    for (QDate d = course.start; d <= course.end; d = d.addDays(1))
        days << d;
    return days;
}

QVariant dayValue(const QDate &day)
{
    return day.isValid() ? QVariant(day) : QVariant();
}

// A list of the course's workers chosen by `where`: course, worker, attendance as printed and a 1/0
// column the report sums to count attendees, then comments.
ResultSet attendanceList(DbSession &session, const ProcedureArgs &a, const QString &where)
{
    ResultSet result = withColumns(listColumns);
    const qlonglong company = a.integer(u"empresa"_s);
    const qlonglong id = a.integer(u"idprogramacion"_s);
    const std::optional<Course> course = courseOf(session, company, id);
    if (!course)
        return result;
    const ResultSet workers = workersOf(session, company, id, where);
    for (const RowView w : workers.records()) {
        const bool attended = w.trimmed(u"asistencia"_s) == "Si"_L1;
        result.rows << course->values + workerValues(w) +
                           Row{attendanceText(w), attended ? 1 : 0, w.trimmed(u"comentarios"_s)};
    }
    return result;
}

// capaAsistencia: every enrolled worker with his attendance.
ResultSet attendance(DbSession &session, const ProcedureArgs &a)
{
    return attendanceList(session, a, {});
}

// capaNoAsistencia: the workers who did not attend, and those whose attendance was never recorded.
ResultSet nonAttendance(DbSession &session, const ProcedureArgs &a)
{
    return attendanceList(session, a, u" AND (ep.asistencia IS NULL OR ep.asistencia <> 'Si')"_s);
}

// capaAsistenciaLleno: the final sheet, every enrolled worker with what was recorded.
ResultSet filledSheet(DbSession &session, const ProcedureArgs &a)
{
    return attendanceList(session, a, {});
}

// capaAsistenciaBlanco: the blank sign-in sheet, one numbered empty line per expected worker and day.
ResultSet blankSheet(DbSession &session, const ProcedureArgs &a)
{
    ResultSet result = withColumns(blankColumns);
    const qlonglong company = a.integer(u"empresa"_s);
    const qlonglong id = a.integer(u"idprogramacion"_s);
    const std::optional<Course> course = courseOf(session, company, id);
    if (!course)
        return result;
    const qlonglong enrolled =
        session
            .scalar(u"SELECT count(*) FROM capa_empleadoprogramacion WHERE empresa = ? AND idprogramacion = ?"_s,
                    {company, id}, 0)
            .toLongLong();
    const int lines = static_cast<int>(
        std::clamp<qlonglong>(std::max(enrolled, course->capacity), kFewestBlankLines, kMostBlankLines));
    const QList<QDate> days = sessionDays(*course);
    for (int d = 0; d < days.size(); ++d)
        for (int line = 1; line <= lines; ++line)
            result.rows << course->values + Row{dayValue(days.at(d)), d + 1, days.size(), line};
    return result;
}

// capaAsistenciaPreLleno: the sign-in sheet with the enrolled workers' names, one line per worker and day.
ResultSet prefilledSheet(DbSession &session, const ProcedureArgs &a)
{
    ResultSet result = withColumns(prefilledColumns);
    const qlonglong company = a.integer(u"empresa"_s);
    const qlonglong id = a.integer(u"idprogramacion"_s);
    const std::optional<Course> course = courseOf(session, company, id);
    if (!course)
        return result;
    const ResultSet workers = workersOf(session, company, id);
    const QList<QDate> days = sessionDays(*course);
    for (int d = 0; d < days.size(); ++d) {
        int line = 0;
        for (const RowView w : workers.records())
            result.rows << course->values + Row{dayValue(days.at(d)), d + 1, days.size(), ++line} + workerValues(w) +
                               Row{w.trimmed(u"curp"_s)};
    }
    return result;
}

// capaCalificaciones: the workers who attended with their grade, comments and status.
ResultSet gradeList(DbSession &session, const ProcedureArgs &a)
{
    ResultSet result = withColumns(gradeColumns);
    const qlonglong company = a.integer(u"empresa"_s);
    const qlonglong id = a.integer(u"idprogramacion"_s);
    const std::optional<Course> course = courseOf(session, company, id);
    if (!course)
        return result;
    const ResultSet workers = workersOf(session, company, id, u" AND ep.asistencia = 'Si'"_s);
    for (const RowView w : workers.records())
        result.rows << course->values + workerValues(w) +
                           Row{w.number(u"calificacion"_s), w.trimmed(u"comentarios"_s),
                               w.trimmed(u"activo"_s) == "S"_L1 ? u"Activo"_s : u"Baja"_s};
    return result;
}

} // namespace

void registerAttendanceProcedures(ProcedureRegistry &registry)
{
    const QList<Parameter> course{company(), integer(u"idProgramacion"_s)};
    registry.add({u"capaAsistencia"_s, course, listColumns}, attendance);
    registry.add({u"capaNoAsistencia"_s, course, listColumns}, nonAttendance);
    registry.add({u"capaAsistenciaLleno"_s, course, listColumns}, filledSheet);
    registry.add({u"capaAsistenciaBlanco"_s, course, blankColumns}, blankSheet);
    registry.add({u"capaAsistenciaPreLleno"_s, course, prefilledColumns}, prefilledSheet);
    registry.add({u"capaCalificaciones"_s, course, gradeColumns}, gradeList);
}

} // namespace capa::database::procedures
