/*
 * Turns the course-scheduling procedures' arguments into checked inserts and updates of
 * capa_programacion, and into shaped result sets for the scheduling screens. saveSchedule first
 * checks the text fields through scheduledCourseProblem and then checks that each referenced entry
 * exists in its catalogue; any failure throws a DbError carrying scheduleRefusalCode before any
 * statement changes data. Readings build a query, convert the raw rows to a declared column list,
 * and then adjust some cells in C++: the slot text, shown dates and the 1900 placeholder. They
 * also filter rows in C++ where SQL has no portable form. registerSchedulingProcedures ties each
 * procedure name, its parameters and its column names to these functions.
 */
#include "data/DbSession.h"
#include "data/ProcedureRegistry.h"
#include "data/ScheduledCourses.h"
#include "data/ShownDate.h"
#include "database/procedures/ColumnTypes.h"
#include "database/procedures/Procedures.h"
#include "database/seed/Catalogs.h"

// Course scheduling: saving a scheduled course, the company's programme by month and year, one
// scheduled course's detail, the company's usual STPS classifications, the standards lookup, and the
// quick view's readings (workers, the courses of one worker, one course of one worker, the filtered list).
namespace capa::database::procedures {

using namespace Qt::Literals::StringLiterals;
using namespace capa::declare;

namespace {

// Every scheduling refusal throws here with scheduleRefusalCode attached. This sets it apart from
// DbErrors thrown without a code, such as the one in wholeNumber.
[[noreturn]] void refuse(const QString &message)
{
    throw DbError(message, scheduleRefusalCode);
}

// The value 0 is passed to scalar as the fallback. The existence checks below treat a result of 0
// as not found.
qlonglong count(DbSession &s, const QString &sql, const QVariantList &values)
{
    return s.scalar(sql, values, 0).toLongLong();
}

// Values as the columns declare them, so both engines answer the same types.
constexpr auto typed = typedValue;
// Short local names for the shared column helpers: shaped converts raw rows to a column list, and
// namesOf keeps only the names, for registration.
constexpr auto shaped = shapedResult;
constexpr auto namesOf = columnNames;

// Type tags for the column lists below. Ids and counts are LongLong, hours and money are Double,
// and dates are QDate.
constexpr auto Text = QMetaType::QString;
constexpr auto Int = QMetaType::LongLong;
constexpr auto Real = QMetaType::Double;
constexpr auto Day = QMetaType::QDate;

// --- capaInsertaProgramacion

ScheduledCourseInput inputOf(const ProcedureArgs &a)
{
    // Copies every argument as text. Ids and classification keys are trimmed here; dates, times
    // and numbers keep any blanks and are trimmed or parsed where they are used.
    ScheduledCourseInput in;
    in.idProgramacion = a.text(u"idProgramacion"_s).trimmed();
    in.idCurso = a.text(u"idcurso"_s).trimmed();
    in.idLugar = a.text(u"idlugar"_s).trimmed();
    in.idInstructor = a.text(u"idinstructor"_s).trimmed();
    in.fechaInicial = a.text(u"finicial"_s);
    in.fechaFinal = a.text(u"ffinal"_s);
    in.horaInicio1 = a.text(u"horaini1"_s);
    in.horaFin1 = a.text(u"horafin1"_s);
    in.horaInicio2 = a.text(u"horaini2"_s);
    in.horaFin2 = a.text(u"horafin2"_s);
    in.horas = a.text(u"tothoras"_s);
    in.costo = a.text(u"costopersona"_s);
    in.capacidad = a.text(u"capacidad"_s);
    in.stps = a.text(u"stps"_s);
    in.modalidad = a.text(u"modalidad"_s).trimmed();
    in.objetivo = a.text(u"objetivo"_s).trimmed();
    in.norma = a.text(u"norma"_s).trimmed();
    // Keeps the raw text; when the caller omits it, the declared default '19000101' arrives here.
    in.fechaReprogramacion = a.text(u"fechareprogramacion"_s);
    in.motivoReprogramacion = a.text(u"motivoreprogramacion"_s);
    return in;
}

// Inserts when @idProgramacion is 0, otherwise updates that scheduled course of the company. Every
// refusal names the field and stores nothing; the rescheduling id is the rescheduling screen's.
ResultSet saveSchedule(DbSession &s, const ProcedureArgs &a)
{
    // The field-level text checks run first, then the existence checks in the order written. The
    // first failure throws, so later checks never run.
    const ScheduledCourseInput in = inputOf(a);
    if (const QString problem = scheduledCourseProblem(in); !problem.isEmpty())
        refuse(problem);
    // The company is the only argument declared as an integer. The ids below are parsed from text
    // that the checks above have already seen; toLongLong yields 0 for text it cannot read.
    const qlonglong company = a.integer(u"empresa"_s);
    const qlonglong id = in.idProgramacion.toLongLong();
    const qlonglong course = in.idCurso.toLongLong();
    const qlonglong instructor = in.idInstructor.toLongLong();
    // A nonzero id must name a scheduled course of this company, so an update never reaches
    // another company's row.
    if (id != 0 && count(s, u"SELECT count(*) FROM capa_programacion WHERE empresa = ? AND idProgramacion = ?"_s,
                         {company, id}) == 0)
        refuse(u"La programación %1 no existe en la empresa; use Nueva para darla de alta."_s.arg(id));
    if (count(s, u"SELECT count(*) FROM capa_curso WHERE empresa = ? AND idcurso = ?"_s, {company, course}) == 0)
        refuse(u"El curso %1 no existe en el catálogo de cursos de la empresa."_s.arg(course));
    // Place ids are text keys, so the trimmed text is bound as it is, not converted to a number.
    if (count(s, u"SELECT count(*) FROM capa_lugar WHERE empresa = ? AND idlugar = ?"_s, {company, in.idLugar}) == 0)
        refuse(u"El lugar \"%1\" no existe en el catálogo de lugares de la empresa."_s.arg(in.idLugar));
    if (count(s, u"SELECT count(*) FROM capa_instructor WHERE empresa = ? AND idinstructor = ?"_s,
              {company, instructor}) == 0)
        refuse(u"El instructor %1 no existe en el catálogo de instructores de la empresa."_s.arg(instructor));
    // Modality and objective share the STPS catalogue table and are told apart by its catalogo
    // column. The standard has its own table, keyed by clave.
    if (count(s, u"SELECT count(*) FROM capa_catalogostps WHERE catalogo = 'MODALIDAD' AND clave = ?"_s,
              {in.modalidad}) == 0)
        refuse(u"La modalidad \"%1\" no es una modalidad de la S.T.P.S."_s.arg(in.modalidad));
    if (count(s, u"SELECT count(*) FROM capa_catalogostps WHERE catalogo = 'OBJETIVO' AND clave = ?"_s,
              {in.objetivo}) == 0)
        refuse(u"El objetivo \"%1\" no es un objetivo de la S.T.P.S."_s.arg(in.objetivo));
    if (count(s, u"SELECT count(*) FROM capa_catalogonorma WHERE clave = ?"_s, {in.norma}) == 0)
        refuse(u"La norma \"%1\" no existe en el catálogo de normas de la S.T.P.S."_s.arg(in.norma));

    // 01/01/1900 is how the screens say "never rescheduled": nothing is stored for it.
    const QDate rescheduled = scheduleDate(in.fechaReprogramacion);
    // A date that scheduleDate cannot read, or one it reads as 01/01/1900, becomes a null
    // QVariant. Any other valid date is bound as a QDate.
    const QVariant rescheduledOn =
        rescheduled.isValid() && rescheduled != QDate(1900, 1, 1) ? QVariant(rescheduled) : QVariant();
    // Values appear in the column order both statements share. Capacity is read as a double and
    // truncated, so '20.7' is stored as 20. Hours or cost that cannot be read become 0.0. The STPS
    // flag is trimmed and upper-cased.
    const QVariantList values{course,
                              in.idLugar,
                              instructor,
                              scheduleDate(in.fechaInicial),
                              scheduleDate(in.fechaFinal),
                              scheduleTime(in.horaInicio1),
                              scheduleTime(in.horaFin1),
                              scheduleTime(in.horaInicio2),
                              scheduleTime(in.horaFin2),
                              in.horas.trimmed().toDouble(),
                              in.costo.trimmed().toDouble(),
                              static_cast<qlonglong>(in.capacidad.trimmed().toDouble()),
                              in.stps.trimmed().toUpper(),
                              in.norma,
                              in.modalidad,
                              in.objetivo,
                              rescheduledOn,
                              in.motivoReprogramacion};
    // A new row gets idreprogramacion 0, meaning never moved, and the company is bound last.
    // idProgramacion is not in the column list, so the table assigns it.
    if (id == 0) {
        s.exec(u"INSERT INTO capa_programacion (idcurso, idlugar, idinstructor, finicial, ffinal, horaini1, horafin1, "
               u"horaini2, horafin2, tothoras, costopersona, capacidad, stps, norma, modalidad, objetivo, "
               u"fechareprogramacion, motivoreprogramacion, idreprogramacion, empresa) "
               u"VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?)"_s,
               values + QVariantList{company});
        return {};
    }
    // The update leaves idreprogramacion untouched, so editing a course keeps its rescheduling id.
    // The company and id are appended to match the WHERE clause.
    s.exec(u"UPDATE capa_programacion SET idcurso = ?, idlugar = ?, idinstructor = ?, finicial = ?, ffinal = ?, "
           u"horaini1 = ?, horafin1 = ?, horaini2 = ?, horafin2 = ?, tothoras = ?, costopersona = ?, capacidad = ?, "
           u"stps = ?, norma = ?, modalidad = ?, objetivo = ?, fechareprogramacion = ?, motivoreprogramacion = ? "
           u"WHERE empresa = ? AND idProgramacion = ?"_s,
           values + QVariantList{company, id});
    return {};
}

// --- capaProgramaciones and the filtered list

// The scheduling list's sixteen columns and the rescheduling id, then what the quick view and the
// printed lists show besides.
const QList<Column> &programmeColumns()
{
    // Thirty entries, matched by position to the thirty expressions of programmeSelect. The
    // select's own column names differ, so order is what links them. The last entry, horario, is
    // filled in afterwards from the slot times.
    static const QList<Column> columns{
        {u"idprogramacion"_s, Int}, {u"finicial"_s, Day},         {u"ffinal"_s, Day},
        {u"horaini1"_s, Text},      {u"horafin1"_s, Text},        {u"horaini2"_s, Text},
        {u"horafin2"_s, Text},      {u"clavecurso"_s, Text},      {u"curso"_s, Text},
        {u"tipocurso"_s, Text},     {u"lugar"_s, Text},           {u"instructor"_s, Text},
        {u"stps"_s, Text},          {u"norma"_s, Text},           {u"modalidad"_s, Text},
        {u"reprogramado"_s, Text},  {u"idreprogramacion"_s, Int}, {u"tothoras"_s, Real},
        {u"costopersona"_s, Real},  {u"capacidad"_s, Int},        {u"costototal"_s, Real},
        {u"idtemario"_s, Int},      {u"temario"_s, Text},         {u"empresa"_s, Int},
        {u"idcurso"_s, Int},        {u"idtipocurso"_s, Text},     {u"idlugar"_s, Text},
        {u"idinstructor"_s, Int},   {u"objetivo"_s, Text},        {u"horario"_s, Text},
    };
    return columns;
}

// costototal is cost per person times capacity, with each null read as 0; for example, 350.0 × 20
// gives 7000.0. reprogramado is 'SI' only when the rescheduling id is above 0. The left joins keep
// a scheduled course whose course, type, syllabus, place or instructor row is missing, with nulls
// in those columns. The trailing WHERE takes the company as its first positional value.
const QString programmeSelect =
    u"SELECT p.idProgramacion, p.finicial, p.ffinal, p.horaini1, p.horafin1, p.horaini2, p.horafin2, "
    u"c.clave, c.nombre, tc.nombre, l.lugar, i.nombre, p.stps, p.norma, p.modalidad, "
    u"CASE WHEN coalesce(p.idreprogramacion, 0) > 0 THEN 'SI' ELSE 'NO' END, coalesce(p.idreprogramacion, 0), "
    u"coalesce(p.tothoras, 0), coalesce(p.costopersona, 0), coalesce(p.capacidad, 0), "
    u"coalesce(p.costopersona, 0) * coalesce(p.capacidad, 0), c.idtemario, t.nombre, p.empresa, p.idcurso, "
    u"c.idtipocurso, p.idlugar, p.idinstructor, p.objetivo, '' "
    u"FROM capa_programacion p "
    u"LEFT JOIN capa_curso c ON c.empresa = p.empresa AND c.idcurso = p.idcurso "
    u"LEFT JOIN capa_tipocurso tc ON tc.empresa = c.empresa AND tc.idtipocurso = c.idtipocurso "
    u"LEFT JOIN capa_temario t ON t.empresa = c.empresa AND t.idtemario = c.idtemario "
    u"LEFT JOIN capa_lugar l ON l.empresa = p.empresa AND l.idlugar = p.idlugar "
    u"LEFT JOIN capa_instructor i ON i.empresa = p.empresa AND i.idinstructor = p.idinstructor "
    u"WHERE p.empresa = ?"_s;

// Reads an optional whole number from text. Blank gives 0, '7' gives 7, and '7a' throws a DbError
// that names the field by its display word, not its parameter name.
int wholeNumber(const ProcedureArgs &a, const QString &name, const QString &field)
{
    bool ok = false;
    const QString t = a.text(name).trimmed();
    const int value = t.isEmpty() ? 0 : t.toInt(&ok);
    if (!t.isEmpty() && !ok)
        throw DbError(u"El %1 \"%2\" no es válido."_s.arg(field, t));
    return value;
}

// The company's scheduled courses that start in month `month` (1..12, 0 for all) of year `year`
// (0 for all), by start date.
ResultSet programme(DbSession &s, qlonglong company, int month, int year)
{
    QString sql = programmeSelect;
    QVariantList values{company};
    // A year of 0 or less adds no date range in SQL. Month 2 of a leap year runs from the 1st to
    // the 29th, because the range ends one day before the next month begins. A month outside 1..12
    // with a year covers that whole year.
    if (year > 0) {
        const QDate from = month >= 1 && month <= 12 ? QDate(year, month, 1) : QDate(year, 1, 1);
        const QDate to = month >= 1 && month <= 12 ? from.addMonths(1).addDays(-1) : QDate(year, 12, 31);
        sql += u" AND p.finicial >= ? AND p.finicial <= ?"_s;
        values << from << to;
    }
    // Ordering by start date and then by id keeps courses that start on the same day in a stable
    // order.
    ResultSet rows = shaped(s.query(sql + u" ORDER BY p.finicial, p.idProgramacion"_s, values), programmeColumns());
    // The daily slots as people write them ("09:00-13:00 y 15:00-17:00"), for the lists and prints.
    const int slotColumn = rows.columnIndex(u"horario"_s);
    // For example, 09:00:00, 13:00:00, 15:00:00 and 17:00:00 give '09:00-13:00 y 15:00-17:00'. A
    // second start that is empty or 00:00:00 leaves only the first slot. When there is no first
    // slot either, the lone '-' becomes an empty string.
    for (Row &row : rows.rows) {
        const auto hhmm = [&](const char *column) {
            // Each call looks up the column index by name and keeps the first five characters of
            // the time, its hours and minutes.
            return row.value(rows.columnIndex(QString::fromLatin1(column))).toString().left(5);
        };
        QString text = hhmm("horaini1") + u'-' + hhmm("horafin1");
        const QString second = row.value(rows.columnIndex(u"horaini2"_s)).toString();
        if (!second.isEmpty() && second != u"00:00:00"_s)
            text += u" y "_s + hhmm("horaini2") + u'-' + hhmm("horafin2");
        row[slotColumn] = text == u"-"_s ? QString() : text;
    }
    // This applies only when a month is given without a year. With a year, the SQL range has
    // already limited the month, and month 0 keeps every row.
    if (year <= 0 && month >= 1 && month <= 12) {
        // Month of any year: no portable month() in SQL, so the rows are kept here.
        const int start = rows.columnIndex(u"finicial"_s);
        QList<Row> kept;
        for (const Row &row : rows.rows)
            if (row.value(start).toDate().month() == month)
                kept << row;
        rows.rows = kept;
    }
    return rows;
}

// This procedure reads the year from `year`, while the filtered list reads it from `vyear`. Both
// default to '0' and are parsed by wholeNumber.
ResultSet programmeByMonth(DbSession &s, const ProcedureArgs &a)
{
    return programme(s, a.integer(u"empresa"_s), wholeNumber(a, u"mes"_s, u"mes"_s),
                     wholeNumber(a, u"year"_s, u"año"_s));
}

// An empty filter matches anything. Otherwise the cell's text must contain it, ignoring case, so
// 'ind' matches 'Inducción'.
bool containsFolded(const QVariant &value, const QString &wanted)
{
    return wanted.isEmpty() || value.toString().contains(wanted, Qt::CaseInsensitive);
}

// capaProgramacionFiltrada: the quick view's printed list: the programme of the month and year, kept to
// the grid's filters (a scheduled course, texts contained in its course key, name and type; "-" or
// empty for any type; dates on or after the start and on or before the end, 01/01/1985 for none).
ResultSet filteredProgramme(DbSession &s, const ProcedureArgs &a)
{
    // Starts from the same month-and-year programme, slot text included, and then drops rows here
    // in C++ filter by filter.
    ResultSet rows =
        programme(s, a.integer(u"empresa"_s), wholeNumber(a, u"mes"_s, u"mes"_s), wholeNumber(a, u"vyear"_s, u"año"_s));
    const qlonglong id = a.integer(u"programacion"_s);
    const QString key = a.text(u"clave"_s).trimmed();
    const QString name = a.text(u"nombre"_s).trimmed();
    QString type = a.text(u"tipocurso"_s).trimmed();
    // '-' is the declared default for the type, so it is handled like an empty filter.
    if (type == u"-"_s)
        type.clear();
    // An invalid date or this placeholder turns the matching bound off.
    const QDate none(1985, 1, 1);
    const QDate from = a.date(u"FInicio"_s);
    const QDate to = a.date(u"FFinal"_s);
    const int idColumn = rows.columnIndex(u"idprogramacion"_s);
    QList<Row> kept;
    for (const Row &row : rows.rows) {
        const QDate start = row.value(rows.columnIndex(u"finicial"_s)).toDate();
        const QDate end = row.value(rows.columnIndex(u"ffinal"_s)).toDate();
        // programacion 0, the declared default, keeps every scheduled course; any other value
        // keeps only that one.
        if (id != 0 && row.value(idColumn).toLongLong() != id)
            continue;
        if (!containsFolded(row.value(rows.columnIndex(u"clavecurso"_s)), key) ||
            !containsFolded(row.value(rows.columnIndex(u"curso"_s)), name) ||
            !containsFolded(row.value(rows.columnIndex(u"tipocurso"_s)), type))
            continue;
        // The lower bound tests the course's start and the upper bound tests its end, so with both
        // bounds set a course must lie wholly inside the range.
        if (from.isValid() && from != none && start < from)
            continue;
        if (to.isValid() && to != none && end > to)
            continue;
        kept << row;
    }
    rows.rows = kept;
    return rows;
}

// --- capaCargaProgramacion

const QList<Column> &detailColumns()
{
    // Thirty-five entries, matched by position to the select in scheduleDetail. The two course
    // dates are declared as text because their cells are replaced with the shown form.
    static const QList<Column> columns{
        {u"clavecurso"_s, Text},
        {u"curso"_s, Text},
        {u"idlugar"_s, Text},
        {u"lugar"_s, Text},
        {u"finicial"_s, Text}, // 'DD/MM/YYYY'
        {u"ffinal"_s, Text},
        {u"idinstructor"_s, Int},
        {u"instructor"_s, Text},
        {u"horaini1"_s, Text},
        {u"horafin1"_s, Text},
        {u"horaini2"_s, Text},
        {u"horafin2"_s, Text},
        {u"costopersona"_s, Real},
        {u"capacidad"_s, Int},
        {u"tothoras"_s, Real},
        {u"stps"_s, Text},
        {u"idmodalidad"_s, Text},
        {u"modalidad"_s, Text},
        {u"idobjetivo"_s, Text},
        {u"objetivo"_s, Text},
        {u"idnorma"_s, Int}, // the standard's idSTPS
        {u"norma"_s, Text},
        {u"idtemario"_s, Int},
        {u"temario"_s, Text},
        {u"archivotemario"_s, Text},
        {u"costototal"_s, Real},
        {u"idcurso"_s, Int},
        {u"idinstitucion"_s, Int},
        {u"claveinstitucion"_s, Text},
        {u"institucion"_s, Text},
        {u"sinuso"_s, Text},
        {u"carpetatemario"_s, Text},
        {u"fechareprogramacion"_s, Day}, // 01/01/1900 when never rescheduled
        {u"motivoreprogramacion"_s, Text},
        {u"idreprogramacion"_s, Int},
    };
    return columns;
}

ResultSet scheduleDetail(DbSession &s, const ProcedureArgs &a)
{
    // The left joins keep the detail even when the course, syllabus, place, instructor,
    // institution or a catalogue entry is missing. The institution is reached through the
    // instructor, not through the course.
    const ResultSet raw = s.query(
        u"SELECT c.clave, c.nombre, p.idlugar, l.lugar, p.finicial, p.ffinal, p.idinstructor, i.nombre, "
        u"p.horaini1, p.horafin1, p.horaini2, p.horafin2, p.costopersona, p.capacidad, p.tothoras, p.stps, "
        u"p.modalidad, mo.nombre, p.objetivo, ob.nombre, n.idSTPS, n.nombre, c.idtemario, t.nombre, t.ubicacion, "
        u"coalesce(p.costopersona, 0) * coalesce(p.capacidad, 0), p.idcurso, ins.idinstitucion, ins.clave, "
        u"ins.nombre, '', t.carpeta, p.fechareprogramacion, p.motivoreprogramacion, "
        u"coalesce(p.idreprogramacion, 0) "
        u"FROM capa_programacion p "
        u"LEFT JOIN capa_curso c ON c.empresa = p.empresa AND c.idcurso = p.idcurso "
        u"LEFT JOIN capa_temario t ON t.empresa = c.empresa AND t.idtemario = c.idtemario "
        u"LEFT JOIN capa_lugar l ON l.empresa = p.empresa AND l.idlugar = p.idlugar "
        u"LEFT JOIN capa_instructor i ON i.empresa = p.empresa AND i.idinstructor = p.idinstructor "
        u"LEFT JOIN capa_institucion ins ON ins.empresa = i.empresa AND ins.idinstitucion = i.idinstitucion "
        u"LEFT JOIN capa_catalogostps mo ON mo.catalogo = 'MODALIDAD' AND mo.clave = p.modalidad "
        u"LEFT JOIN capa_catalogostps ob ON ob.catalogo = 'OBJETIVO' AND ob.clave = p.objetivo "
        u"LEFT JOIN capa_catalogonorma n ON n.clave = p.norma "
        u"WHERE p.empresa = ? AND p.idProgramacion = ?"_s,
        {a.integer(u"empresa"_s), a.integer(u"idProgramacion"_s)});
    ResultSet detail = shaped(raw, detailColumns());
    for (int r = 0; r < detail.size(); ++r) {
        Row &row = detail.rows[r];
        // Each date is read from the raw row at the same index, typed as a date and then written
        // as shown text. This depends on the raw select and detailColumns staying aligned.
        for (const char *column : {"finicial", "ffinal"}) {
            const int i = detail.columnIndex(QString::fromLatin1(column));
            row[i] = shownDate(typed(raw.rows.at(r).value(i), Day).toDate());
        }
        const int rescheduled = detail.columnIndex(u"fechareprogramacion"_s);
        // A null rescheduling date comes back as 01/01/1900, the screens' sign of never
        // rescheduled. This reverses what saveSchedule does when storing.
        if (!row.value(rescheduled).toDate().isValid())
            row[rescheduled] = QDate(1900, 1, 1);
    }
    return detail;
}

// --- Rescheduling

// Records, once, that the company's scheduled course moved to @fecha for @motivo: the move is kept in
// capa_reprogramacion and its id, date and reason on the course, which lock it for enrollment,
// attendance and grades; the course keeps its own dates. A second time, an unknown course, an
// impossible date or an empty reason is refused and nothing is stored.
ResultSet reschedule(DbSession &s, const ProcedureArgs &a)
{
    const qlonglong company = a.integer(u"empresa"_s);
    const qlonglong id = a.integer(u"idProgramacion"_s);
    const QDate to = a.date(u"fecha"_s);
    const QString reason = a.text(u"motivo"_s).trimmed();
    // The checks run in this order: a valid date, a non-empty reason, a trimmed reason of at most
    // 250 characters, then that the course exists and has not been moved. Each refusal throws
    // before the insert.
    if (!to.isValid())
        refuse(u"Debe indicar la fecha para reprogramar."_s);
    if (reason.isEmpty())
        refuse(u"Debe indicar un motivo para la reprogramacion."_s);
    if (reason.size() > 250)
        refuse(u"El motivo de la reprogramación admite como máximo 250 caracteres."_s);
    // finicial is read here to be kept as the move's previous date; the course's own dates stay as
    // they are.
    const ResultSet current = s.query(u"SELECT finicial, coalesce(idreprogramacion, 0) FROM capa_programacion "
                                      u"WHERE empresa = ? AND idProgramacion = ?"_s,
                                      {company, id});
    if (current.isEmpty())
        refuse(u"La programación %1 no existe en la empresa."_s.arg(id));
    if (current.rows.first().value(1).toLongLong() != 0)
        refuse(u"La programación %1 ya fue reprogramada."_s.arg(id));
    s.exec(u"INSERT INTO capa_reprogramacion (empresa, idProgramacion, fecha, fechaanterior, motivo) "
           u"VALUES (?, ?, ?, ?, ?)"_s,
           {company, id, to, typed(current.rows.first().value(0), QMetaType::QDate), reason});
    // The new move's id, read back from the session, becomes the course's idreprogramacion. The
    // read-back below compares against it.
    const qlonglong move = s.lastInsertId(u"capa_reprogramacion"_s, u"idreprogramacion"_s);
    // The guard coalesce(idreprogramacion, 0) = 0 makes this update change nothing when the course
    // was already moved, and the read-back below detects that case.
    s.exec(u"UPDATE capa_programacion SET idreprogramacion = ?, fechareprogramacion = ?, motivoreprogramacion = ? "
           u"WHERE empresa = ? AND idProgramacion = ? AND coalesce(idreprogramacion, 0) = 0"_s,
           {move, to, reason, company, id});
    // Another workstation may have moved it since the check: then the update found nothing to change.
    if (s.scalar(u"SELECT idreprogramacion FROM capa_programacion WHERE empresa = ? AND idProgramacion = ?"_s,
                 {company, id}, 0)
            .toLongLong() != move)
        refuse(u"La programación %1 ya fue reprogramada."_s.arg(id));
    return {};
}

// --- capaObtenPredeterminadosSTPS

// The company keeps no classifications of its own, so its usual ones are those of its latest
// scheduled course that has them; a company with none gets "Presencial", the first objective and the
// default standard, as automatic scheduling uses.
ResultSet stpsDefaults(DbSession &s, const ProcedureArgs &a)
{
    // Returns no row when the chosen modality, objective or standard is missing from its
    // catalogue, because all three joins are inner.
    const QList<Column> columns{{u"idmodalidad"_s, Text}, {u"modalidad"_s, Text}, {u"idobjetivo"_s, Text},
                                {u"objetivo"_s, Text},    {u"idnorma"_s, Int},    {u"norma"_s, Text}};
    // Only courses whose modality and objective are set and whose standard is in the standards
    // catalogue count. The latest one is the one with the highest idProgramacion, not the latest
    // date.
    const ResultSet latest =
        s.query(u"SELECT p.modalidad, p.objetivo, p.norma FROM capa_programacion p "
                u"JOIN capa_catalogonorma n ON n.clave = p.norma "
                u"WHERE p.empresa = ? AND coalesce(p.modalidad, '') <> '' AND coalesce(p.objetivo, '') <> '' "
                u"ORDER BY p.idProgramacion DESC LIMIT 1"_s,
                {a.integer(u"empresa"_s)});
    // These fallbacks apply when the company has no such course: key '1' for both modality and
    // objective, and the seeded default standard.
    QString modality = u"1"_s, objective = u"1"_s, standard = seeds::defaultStandard();
    if (!latest.isEmpty()) {
        // Stored keys are trimmed before the lookup, so padding in the row cannot break the
        // equality match.
        modality = latest.rows.first().value(0).toString().trimmed();
        objective = latest.rows.first().value(1).toString().trimmed();
        standard = latest.rows.first().value(2).toString().trimmed();
    }
    const ResultSet raw = s.query(u"SELECT mo.clave, mo.nombre, ob.clave, ob.nombre, n.idSTPS, n.nombre "
                                  u"FROM capa_catalogonorma n "
                                  u"JOIN capa_catalogostps mo ON mo.catalogo = 'MODALIDAD' AND mo.clave = ? "
                                  u"JOIN capa_catalogostps ob ON ob.catalogo = 'OBJETIVO' AND ob.clave = ? "
                                  u"WHERE n.clave = ?"_s,
                                  {modality, objective, standard});
    return shaped(raw, columns);
}

// --- The quick view

ResultSet courseOfWorker(DbSession &s, const ProcedureArgs &a)
{
    // Returns one row for each enrolment of this worker in this scheduled course. Grade and
    // attendance come from the enrolment row and the rest from the course.
    const QList<Column> columns{{u"curso"_s, Text},         {u"tipocurso"_s, Text}, {u"tothoras"_s, Real},
                                {u"finicial"_s, Day},       {u"ffinal"_s, Day},     {u"calificacion"_s, Real},
                                {u"idprogramacion"_s, Int}, {u"asistencia"_s, Text}};
    return shaped(s.query(u"SELECT c.nombre, tc.nombre, p.tothoras, p.finicial, p.ffinal, e.calificacion, "
                          u"p.idProgramacion, e.asistencia "
                          u"FROM capa_empleadoProgramacion e "
                          u"JOIN capa_programacion p ON p.empresa = e.empresa AND p.idProgramacion = e.idProgramacion "
                          u"LEFT JOIN capa_curso c ON c.empresa = p.empresa AND c.idcurso = p.idcurso "
                          u"LEFT JOIN capa_tipocurso tc ON tc.empresa = c.empresa AND tc.idtipocurso = c.idtipocurso "
                          u"WHERE e.empresa = ? AND e.codigo = ? AND e.idProgramacion = ?"_s,
                          {a.integer(u"empresa"_s), a.integer(u"codigo"_s), a.integer(u"idProgramacion"_s)}),
                  columns);
}

// Lists every scheduled course the worker is enrolled in, newest start first. The inner join drops
// enrolments whose scheduled course row is gone, while the left joins keep rows whose course or
// type is missing.
ResultSet coursesOfWorker(DbSession &s, const ProcedureArgs &a)
{
    const QList<Column> columns{{u"idprogramacion"_s, Int}, {u"finicial"_s, Day},    {u"ffinal"_s, Day},
                                {u"idcurso"_s, Int},        {u"idlugar"_s, Text},    {u"idinstructor"_s, Int},
                                {u"clavecurso"_s, Text},    {u"curso"_s, Text},      {u"tothoras"_s, Real},
                                {u"calificacion"_s, Real},  {u"asistencia"_s, Text}, {u"tipocurso"_s, Text}};
    return shaped(s.query(u"SELECT p.idProgramacion, p.finicial, p.ffinal, p.idcurso, p.idlugar, p.idinstructor, "
                          u"c.clave, c.nombre, p.tothoras, e.calificacion, e.asistencia, tc.nombre "
                          u"FROM capa_empleadoProgramacion e "
                          u"JOIN capa_programacion p ON p.empresa = e.empresa AND p.idProgramacion = e.idProgramacion "
                          u"LEFT JOIN capa_curso c ON c.empresa = p.empresa AND c.idcurso = p.idcurso "
                          u"LEFT JOIN capa_tipocurso tc ON tc.empresa = c.empresa AND tc.idtipocurso = c.idtipocurso "
                          u"WHERE e.empresa = ? AND e.codigo = ? ORDER BY p.finicial DESC, p.idProgramacion DESC"_s,
                          {a.integer(u"empresa"_s), a.integer(u"codigo"_s)}),
                  columns);
}

} // namespace

// Each entry pairs a name, its parameters (company() first in every one here) and its column names
// with either a body function or a statement with :name parameters and an access mode.
void registerSchedulingProcedures(ProcedureRegistry &registry)
{
    // Every value but the company arrives as text and is checked here, so a wrong one is refused
    // with a message naming its field rather than a conversion error.
    registry.add({u"capaInsertaProgramacion"_s,
                  {company(),
                   text(u"idProgramacion"_s),
                   text(u"idcurso"_s),
                   text(u"idlugar"_s),
                   text(u"idinstructor"_s),
                   text(u"finicial"_s),
                   text(u"ffinal"_s),
                   text(u"horaini1"_s),
                   text(u"horafin1"_s),
                   text(u"horaini2"_s),
                   text(u"horafin2"_s),
                   text(u"tothoras"_s),
                   text(u"costopersona"_s),
                   text(u"capacidad"_s),
                   text(u"stps"_s),
                   text(u"modalidad"_s),
                   text(u"objetivo"_s),
                   text(u"norma"_s),
                   optional(text(u"fechareprogramacion"_s), u"19000101"_s),
                   optional(text(u"motivoreprogramacion"_s), QString())},
                  {},
                  Access::Writing},
                 saveSchedule);
    // The column names come from programmeColumns, so the declared names and the shaped rows stay
    // in agreement.
    registry.add({u"capaProgramaciones"_s,
                  {company(), optional(text(u"mes"_s), u"0"_s), optional(text(u"year"_s), u"0"_s)},
                  namesOf(programmeColumns())},
                 programmeByMonth);
    // Every filter has a default that turns it off: month and year '0', programacion 0, empty
    // texts, '-' for the type, and no dates.
    registry.add({u"capaProgramacionFiltrada"_s,
                  {company(), optional(text(u"mes"_s), u"0"_s), optional(text(u"vyear"_s), u"0"_s),
                   optional(integer(u"programacion"_s), 0), optional(text(u"clave"_s), QString()),
                   optional(text(u"nombre"_s), QString()), optional(text(u"tipocurso"_s), u"-"_s),
                   optional(date(u"FInicio"_s)), optional(date(u"FFinal"_s))},
                  namesOf(programmeColumns())},
                 filteredProgramme);
    registry.add({u"capaCargaProgramacion"_s, {company(), integer(u"idProgramacion"_s)}, namesOf(detailColumns())},
                 scheduleDetail);
    // The course's move, if any: its date (none when never moved), reason and rescheduling id (0).
    registry.add({u"capacargaDetalleReProgramacion"_s,
                  {company(), integer(u"idProgramacion"_s)},
                  {u"idprogramacion"_s, u"fechareprogramacion"_s, u"motivoreprogramacion"_s, u"idreprogramacion"_s},
                  Access::Reading,
                  u"SELECT idProgramacion AS idprogramacion, fechareprogramacion, "
                  u"coalesce(motivoreprogramacion, '') AS motivoreprogramacion, "
                  u"coalesce(idreprogramacion, 0) AS idreprogramacion FROM capa_programacion "
                  u"WHERE empresa = :empresa AND idProgramacion = :idProgramacion"_s});
    // fecha is declared as a date, and the body still refuses one that is not valid.
    registry.add({u"capaInsertaReprogramacion"_s,
                  {company(), integer(u"idProgramacion"_s), date(u"fecha"_s), text(u"motivo"_s)},
                  {},
                  Access::Writing},
                 reschedule);
    registry.add({u"capaObtenPredeterminadosSTPS"_s,
                  {company()},
                  {u"idmodalidad"_s, u"modalidad"_s, u"idobjetivo"_s, u"objetivo"_s, u"idnorma"_s, u"norma"_s}},
                 stpsDefaults);
    // The standards lookup, in the generic lookup's shape; the id is the idSTPS the screen keeps.
    registry.add({u"capaListadoBusNorma"_s,
                  {company()},
                  {u"id"_s, u"clave"_s, u"nombre"_s, u"extra1"_s, u"extra2"_s},
                  Access::Reading,
                  u"SELECT idSTPS AS id, clave, nombre, '' AS extra1, '' AS extra2 FROM capa_catalogonorma "
                  u"ORDER BY clave"_s});
    // Every worker of the company, those who left too ("S" active, "B" left).
    registry.add({u"capaCargaConsultaTrabajadores"_s,
                  {company()},
                  {u"codigo"_s, u"nombre"_s, u"ap_paterno"_s, u"ap_materno"_s, u"centro"_s, u"departamento"_s,
                   u"puesto"_s, u"estatus"_s},
                  Access::Reading,
                  u"SELECT e.codigo, e.nombre, e.ap_paterno, e.ap_materno, k.centro, d.nomdepto AS departamento, "
                  u"t.actividad AS puesto, "
                  u"CASE WHEN e.activo = 'S' AND coalesce(e.ultmov, '') <> 'B' THEN 'S' ELSE 'B' END AS estatus "
                  u"FROM empleados e "
                  u"LEFT JOIN llaves k ON k.empresa = e.empresa AND k.codigo = e.codigo "
                  u"LEFT JOIN centros d ON d.empresa = k.empresa AND d.centro = k.centro "
                  u"LEFT JOIN tabulador t ON t.empresa = k.empresa AND t.ocupacion = k.ocupacion "
                  u"WHERE e.empresa = :empresa ORDER BY e.codigo"_s});
    // This column list repeats the one in coursesOfWorker by hand, so the two must keep the same
    // names in the same order.
    registry.add({u"capaCursosPorTrabajadorConsultaRapida"_s,
                  {company(), integer(u"codigo"_s)},
                  {u"idprogramacion"_s, u"finicial"_s, u"ffinal"_s, u"idcurso"_s, u"idlugar"_s, u"idinstructor"_s,
                   u"clavecurso"_s, u"curso"_s, u"tothoras"_s, u"calificacion"_s, u"asistencia"_s, u"tipocurso"_s}},
                 coursesOfWorker);
    // This column list repeats the one in courseOfWorker by hand, so the two must keep the same
    // names in the same order.
    registry.add({u"CapaConsultaRapidaProgramacionCursos"_s,
                  {company(), integer(u"codigo"_s), integer(u"idProgramacion"_s)},
                  {u"curso"_s, u"tipocurso"_s, u"tothoras"_s, u"finicial"_s, u"ffinal"_s, u"calificacion"_s,
                   u"idprogramacion"_s, u"asistencia"_s}},
                 courseOfWorker);
}

} // namespace capa::database::procedures
