#include "data/DbSession.h"
#include "data/ProcedureRegistry.h"
#include "data/ScheduledCourses.h"
#include "database/procedures/ColumnTypes.h"
#include "database/procedures/Procedures.h"

#include <QDate>

#include <algorithm>

// The annual plan and the calendar views: the days of a year that have scheduled courses, the
// courses of one day, the year's printed programme and its workbook of participants, the month's
// printed list, and the copy of a scheduled course onto another date.
namespace capa::database::procedures {

using namespace Qt::Literals::StringLiterals;
using namespace capa::declare;

namespace {

constexpr auto Text = QMetaType::QString;
constexpr auto Int = QMetaType::LongLong;
constexpr auto Real = QMetaType::Double;
constexpr auto Day = QMetaType::QDate;

[[noreturn]] void refuse(const QString &message)
{
    throw DbError(message, scheduleRefusalCode);
}

struct Year {
    QDate first, last;
};

Year yearOf(const ProcedureArgs &a)
{
    const qlonglong year = a.integer(u"year"_s);
    if (year < 1 || year > 9999)
        refuse(u"El año %1 no es válido."_s.arg(year));
    return {QDate(static_cast<int>(year), 1, 1), QDate(static_cast<int>(year), 12, 31)};
}

// --- capaObtenProgramacionesPlan

const QList<Column> &planColumns()
{
    static const QList<Column> columns{{u"idprogramacion"_s, Int}, {u"fecha"_s, Day},  {u"finicial"_s, Day},
                                       {u"clavecurso"_s, Text},    {u"curso"_s, Text}, {u"ffinal"_s, Day}};
    return columns;
}

// One row per day of the year on which a scheduled course of the company runs (from its start to its
// end date, both included), so that every such day is marked; by day, then by scheduled course.
ResultSet planDays(DbSession &s, const ProcedureArgs &a)
{
    const Year year = yearOf(a);
    const ResultSet courses =
        shapedResult(s.query(u"SELECT p.idProgramacion, p.finicial, p.finicial, c.clave, c.nombre, p.ffinal "
                             u"FROM capa_programacion p "
                             u"LEFT JOIN capa_curso c ON c.empresa = p.empresa AND c.idcurso = p.idcurso "
                             u"WHERE p.empresa = ? AND p.finicial <= ? AND p.ffinal >= ? "
                             u"ORDER BY p.finicial, p.idProgramacion"_s,
                             {a.integer(u"empresa"_s), year.last, year.first}),
                     planColumns());
    ResultSet days;
    days.columns = planColumns();
    for (const Row &course : courses.rows) {
        const QDate start = qMax(course.value(2).toDate(), year.first);
        const QDate end = qMin(course.value(5).toDate(), year.last);
        for (QDate day = start; day.isValid() && day <= end; day = day.addDays(1)) {
            Row row = course;
            row[1] = day;
            days.rows << row;
        }
    }
    std::stable_sort(days.rows.begin(), days.rows.end(),
                     [](const Row &x, const Row &y) { return x.value(1).toDate() < y.value(1).toDate(); });
    return days;
}

// --- capaObtenProgramacionesPlanDetalleDiario

const QList<Column> &dayColumns()
{
    static const QList<Column> columns{{u"idprogramacion"_s, Int}, {u"finicial"_s, Day},  {u"clavecurso"_s, Text},
                                       {u"curso"_s, Text},         {u"inscritos"_s, Int}, {u"ffinal"_s, Day}};
    return columns;
}

// The company's scheduled courses that run on the day, with how many workers each has enrolled.
ResultSet coursesOfDay(DbSession &s, const ProcedureArgs &a)
{
    const QDate day = a.date(u"dia"_s);
    if (!day.isValid()) // no day given: no course runs on it
        return shapedResult({}, dayColumns());
    return shapedResult(s.query(u"SELECT p.idProgramacion, p.finicial, c.clave, c.nombre, "
                                u"(SELECT count(*) FROM capa_empleadoProgramacion e "
                                u"WHERE e.empresa = p.empresa AND e.idProgramacion = p.idProgramacion), p.ffinal "
                                u"FROM capa_programacion p "
                                u"LEFT JOIN capa_curso c ON c.empresa = p.empresa AND c.idcurso = p.idcurso "
                                u"WHERE p.empresa = ? AND p.finicial <= ? AND p.ffinal >= ? "
                                u"ORDER BY p.finicial, p.idProgramacion"_s,
                                {a.integer(u"empresa"_s), day, day}),
                        dayColumns());
}

// --- capaProgramacionesAnuales

const QList<Column> &yearColumns()
{
    static const QList<Column> columns{
        {u"idprogramacion"_s, Int}, {u"finicial"_s, Day},    {u"ffinal"_s, Day},        {u"mes"_s, Int},
        {u"nombremes"_s, Text},     {u"clavecurso"_s, Text}, {u"curso"_s, Text},        {u"tipocurso"_s, Text},
        {u"lugar"_s, Text},         {u"instructor"_s, Text}, {u"tothoras"_s, Real},     {u"capacidad"_s, Int},
        {u"inscritos"_s, Int},      {u"asistentes"_s, Int},  {u"costopersona"_s, Real}, {u"costototal"_s, Real},
    };
    return columns;
}

QString monthName(int month)
{
    static const QStringList names{u"Enero"_s,      u"Febrero"_s, u"Marzo"_s,     u"Abril"_s,
                                   u"Mayo"_s,       u"Junio"_s,   u"Julio"_s,     u"Agosto"_s,
                                   u"Septiembre"_s, u"Octubre"_s, u"Noviembre"_s, u"Diciembre"_s};
    return month >= 1 && month <= 12 ? names.at(month - 1) : QString();
}

// The company's scheduled courses that start in the year, by start date, with the month they start in
// (the print groups by it), their enrolled and attending workers and the cost of those enrolled.
ResultSet yearProgramme(DbSession &s, const ProcedureArgs &a)
{
    const Year year = yearOf(a);
    ResultSet rows = shapedResult(
        s.query(u"SELECT p.idProgramacion, p.finicial, p.ffinal, 0, '', c.clave, c.nombre, tc.nombre, l.lugar, "
                u"i.nombre, coalesce(p.tothoras, 0), coalesce(p.capacidad, 0), "
                u"(SELECT count(*) FROM capa_empleadoProgramacion e "
                u"WHERE e.empresa = p.empresa AND e.idProgramacion = p.idProgramacion), "
                u"(SELECT count(*) FROM capa_empleadoProgramacion e WHERE e.empresa = p.empresa "
                u"AND e.idProgramacion = p.idProgramacion AND upper(trim(e.asistencia)) = 'SI'), "
                u"coalesce(p.costopersona, 0), 0 "
                u"FROM capa_programacion p "
                u"LEFT JOIN capa_curso c ON c.empresa = p.empresa AND c.idcurso = p.idcurso "
                u"LEFT JOIN capa_tipocurso tc ON tc.empresa = c.empresa AND tc.idtipocurso = c.idtipocurso "
                u"LEFT JOIN capa_lugar l ON l.empresa = p.empresa AND l.idlugar = p.idlugar "
                u"LEFT JOIN capa_instructor i ON i.empresa = p.empresa AND i.idinstructor = p.idinstructor "
                u"WHERE p.empresa = ? AND p.finicial >= ? AND p.finicial <= ? "
                u"ORDER BY p.finicial, p.idProgramacion"_s,
                {a.integer(u"empresa"_s), year.first, year.last}),
        yearColumns());
    const int start = rows.columnIndex(u"finicial"_s), month = rows.columnIndex(u"mes"_s),
              name = rows.columnIndex(u"nombremes"_s), enrolled = rows.columnIndex(u"inscritos"_s),
              cost = rows.columnIndex(u"costopersona"_s), total = rows.columnIndex(u"costototal"_s);
    for (Row &row : rows.rows) {
        const int m = row.value(start).toDate().month();
        row[month] = static_cast<qlonglong>(m);
        row[name] = monthName(m);
        row[total] = row.value(cost).toDouble() * row.value(enrolled).toLongLong();
    }
    return rows;
}

// --- CapaExcelProgramacionAnual

const QList<Column> &participantColumns()
{
    // Lengths are the workbook's column widths in characters.
    static const QList<Column> columns{
        {u"Programacion"_s, Int, 12}, {u"Clave"_s, Text, 15},      {u"Curso"_s, Text, 45},
        {u"FechaInicial"_s, Day, 12}, {u"FechaFinal"_s, Day, 12},  {u"Horas"_s, Real, 8},
        {u"Codigo"_s, Int, 10},       {u"Trabajador"_s, Text, 45}, {u"Asistencia"_s, Text, 10},
        {u"Calificacion"_s, Real, 8},
    };
    return columns;
}

// One row per worker enrolled in a scheduled course of the company that starts in the year, by
// start date, scheduled course and worker code.
ResultSet yearParticipants(DbSession &s, const ProcedureArgs &a)
{
    const Year year = yearOf(a);
    ResultSet rows = shapedResult(
        s.query(u"SELECT p.idProgramacion, c.clave, c.nombre, p.finicial, p.ffinal, p.tothoras, e.codigo, '', "
                u"e.asistencia, e.calificacion, w.ap_paterno, w.ap_materno, w.nombre "
                u"FROM capa_programacion p "
                u"JOIN capa_empleadoProgramacion e ON e.empresa = p.empresa AND e.idProgramacion = p.idProgramacion "
                u"LEFT JOIN capa_curso c ON c.empresa = p.empresa AND c.idcurso = p.idcurso "
                u"LEFT JOIN empleados w ON w.empresa = e.empresa AND w.codigo = e.codigo "
                u"WHERE p.empresa = ? AND p.finicial >= ? AND p.finicial <= ? "
                u"ORDER BY p.finicial, p.idProgramacion, e.codigo"_s,
                {a.integer(u"empresa"_s), year.first, year.last}),
        participantColumns() + QList<Column>{{u"paterno"_s, Text}, {u"materno"_s, Text}, {u"nombre"_s, Text}});
    // The worker's name as the lists write it: surnames, then given names.
    const int worker = rows.columnIndex(u"Trabajador"_s);
    const int key = rows.columnIndex(u"Clave"_s), attended = rows.columnIndex(u"Asistencia"_s);
    const int names = static_cast<int>(participantColumns().size());
    for (Row &row : rows.rows) {
        QStringList parts;
        for (int i = names; i < row.size(); ++i)
            parts << row.value(i).toString().trimmed();
        parts.removeAll(QString());
        row[worker] = parts.join(u' ');
        row[key] = row.value(key).toString().trimmed();
        row[attended] = row.value(attended).toString().trimmed();
        row.resize(names);
    }
    rows.columns = participantColumns();
    return rows;
}

// --- capaProgramacionesPoMes

// The month's programme as the scheduling list reads it (the same columns), for the monthly print.
ResultSet monthProgramme(DbSession &s, const ProcedureArgs &a)
{
    const qlonglong month = a.integer(u"mes"_s);
    if (month < 0 || month > 12)
        refuse(u"El mes %1 no es válido."_s.arg(month));
    Call call(u"capaProgramaciones"_s);
    call.arg(a.integer(u"empresa"_s)).arg(QString::number(month)).arg(QString::number(a.integer(u"year"_s)));
    return s.run(call);
}

// --- insertaProgramacionMultiple

// A copy of the company's scheduled course starting on the given date: the same course, place,
// instructor, slots, hours, cost, capacity, STPS flag, modality, objective and standard, lasting as many
// days as the source (its end date moves by as many days as its start). Nobody is enrolled in it, it
// has no evaluations and it is not rescheduled. Answers the new idProgramacion.
ResultSet copySchedule(DbSession &s, const ProcedureArgs &a)
{
    const qlonglong company = a.integer(u"empresa"_s);
    const qlonglong source = a.integer(u"idProgramacion"_s);
    const QString dateText = a.text(u"fecha"_s).trimmed();
    const QDate start = QDate::fromString(dateText, u"yyyyMMdd"_s);
    if (!start.isValid())
        refuse(u"La fecha \"%1\" no es una fecha válida del calendario."_s.arg(dateText));
    const ResultSet found =
        s.query(u"SELECT idcurso, idlugar, idinstructor, finicial, ffinal, horaini1, horafin1, horaini2, horafin2, "
                u"tothoras, costopersona, capacidad, stps, norma, modalidad, objetivo "
                u"FROM capa_programacion WHERE empresa = ? AND idProgramacion = ?"_s,
                {company, source});
    if (found.isEmpty())
        refuse(u"La programación %1 no existe en la empresa."_s.arg(source));
    Row row = found.rows.first();
    const QDate from = typedValue(row.value(3), Day).toDate();
    const QDate to = typedValue(row.value(4), Day).toDate();
    const qint64 length = from.isValid() && to.isValid() && to > from ? from.daysTo(to) : 0;
    row[3] = start;
    row[4] = start.addDays(length);
    s.exec(u"INSERT INTO capa_programacion (idcurso, idlugar, idinstructor, finicial, ffinal, horaini1, horafin1, "
           u"horaini2, horafin2, tothoras, costopersona, capacidad, stps, norma, modalidad, objetivo, "
           u"idreprogramacion, empresa) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?)"_s,
           row + QVariantList{company});
    ResultSet created;
    created.columns = {{u"idprogramacion"_s, Int}};
    created.rows << Row{s.lastInsertId(u"capa_programacion"_s, u"idProgramacion"_s)};
    return created;
}

} // namespace

void registerAnnualPlanProcedures(ProcedureRegistry &registry)
{
    registry.add({u"capaObtenProgramacionesPlan"_s, {company(), integer(u"year"_s)}, columnNames(planColumns())},
                 planDays);
    registry.add(
        {u"capaObtenProgramacionesPlanDetalleDiario"_s, {company(), date(u"dia"_s)}, columnNames(dayColumns())},
        coursesOfDay);
    registry.add({u"capaProgramacionesAnuales"_s, {company(), integer(u"year"_s)}, columnNames(yearColumns())},
                 yearProgramme);
    registry.add({u"CapaExcelProgramacionAnual"_s, {company(), integer(u"year"_s)}, columnNames(participantColumns())},
                 yearParticipants);
    // Same columns as the scheduling list, which must be registered first.
    const Procedure *list = registry.find(u"capaProgramaciones"_s);
    registry.add({u"capaProgramacionesPoMes"_s,
                  {company(), integer(u"year"_s), integer(u"mes"_s)},
                  list ? list->declaration().columns : QStringList()},
                 monthProgramme);
    registry.add({u"insertaProgramacionMultiple"_s,
                  {company(), integer(u"idProgramacion"_s), text(u"fecha"_s)},
                  {u"idprogramacion"_s},
                  Access::Writing},
                 copySchedule);
}

} // namespace capa::database::procedures
