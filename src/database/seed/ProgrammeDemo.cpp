#include "data/DbSession.h"
#include "database/seed/BatchInsert.h"
#include "database/seed/Catalogs.h"
#include "database/seed/Seed.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QTime>

#include <algorithm>

// Two years of training programme for the first demo company, on top of its starting catalogue: the
// courses scheduled month by month through 2025 and 2026, the workers whose positions require them
// enrolled, attendance and grades recorded for what had ended by the cut-off, a few courses moved to
// another date, and the standing course assignments of some workers. Every value comes from a fixed
// sequence, so two demo databases are identical, and every row is one the screens accept when re-saved.
namespace capa::database::seeds {

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int company = 1;
// Courses that ended before this day were delivered: attendance and grades are recorded. Later ones
// only have their enrollments, as a training office has them before the course is given.
const QDate deliveredBefore(2026, 12, 1);

// A small deterministic sequence (the classic 48-bit linear congruential generator).
class Sequence {
public:
    int below(int n)
    {
        m_state = (m_state * 0x5DEECE66DULL + 0xB) & ((1ULL << 48) - 1);
        return static_cast<int>((m_state >> 17) % static_cast<quint64>(n));
    }
    bool percent(int p) { return below(100) < p; }

private:
    quint64 m_state = 20250101;
};

struct CatalogueCourse {
    qlonglong id = 0;
    QString key;
    QString type;
    double hours = 0;
    double cost = 0;
    int capacity = 0;
    qlonglong instructor = 0;
    bool outsideInstructor = false;
};

struct Worker {
    qlonglong code = 0;
    QString position;
};

QList<CatalogueCourse> catalogue(DbSession &session)
{
    const ResultSet rows = session.query(
        u"SELECT c.idcurso, c.clave, c.idtipocurso, c.tothoras, c.costo_persona, c.capacidad, "
        u"min(ci.idinstructor) AS idinstructor FROM capa_curso c "
        u"JOIN capa_cursoinstructor ci ON ci.empresa = c.empresa AND ci.idcurso = c.idcurso "
        u"WHERE c.empresa = ? GROUP BY c.idcurso, c.clave, c.idtipocurso, c.tothoras, c.costo_persona, c.capacidad "
        u"ORDER BY c.clave"_s,
        {company});
    const ResultSet outside =
        session.query(u"SELECT idinstructor FROM capa_instructor WHERE empresa = ? AND externo = 'S'"_s, {company});
    QList<qlonglong> outsideIds;
    for (const RowView row : outside.records())
        outsideIds << row.integer(u"idinstructor"_s);
    QList<CatalogueCourse> courses;
    for (const RowView row : rows.records()) {
        CatalogueCourse c;
        c.id = row.integer(u"idcurso"_s);
        c.key = row.trimmed(u"clave"_s);
        c.type = row.trimmed(u"idtipocurso"_s);
        c.hours = row.number(u"tothoras"_s);
        c.cost = row.number(u"costo_persona"_s);
        c.capacity = static_cast<int>(row.integer(u"capacidad"_s));
        c.instructor = row.integer(u"idinstructor"_s);
        c.outsideInstructor = outsideIds.contains(c.instructor);
        courses << c;
    }
    return courses;
}

QList<Worker> activeWorkers(DbSession &session)
{
    const ResultSet rows = session.query(u"SELECT e.codigo, l.ocupacion FROM empleados e "
                                         u"JOIN llaves l ON l.empresa = e.empresa AND l.codigo = e.codigo "
                                         u"WHERE e.empresa = ? AND e.activo = 'S' ORDER BY e.codigo"_s,
                                         {company});
    QList<Worker> workers;
    for (const RowView row : rows.records())
        workers << Worker{row.integer(u"codigo"_s), row.trimmed(u"ocupacion"_s)};
    return workers;
}

// The positions that require each course.
QHash<qlonglong, QStringList> requiringPositions(DbSession &session)
{
    QHash<qlonglong, QStringList> positions;
    const ResultSet rows = session.query(
        u"SELECT idcurso, ocupacion FROM capa_puestocurso WHERE empresa = ? ORDER BY idcurso, ocupacion"_s, {company});
    for (const RowView row : rows.records())
        positions[row.integer(u"idcurso"_s)] << row.trimmed(u"ocupacion"_s);
    return positions;
}

QString placeFor(const CatalogueCourse &course, int run)
{
    if (course.outsideInstructor && run % 3 == 2)
        return u"EXT"_s;
    if (course.type == u"SEG"_s || course.type == u"TEC"_s)
        return run % 2 == 0 ? u"PLANTA"_s : u"AULA1"_s;
    if (course.type == u"DH"_s)
        return run % 2 == 0 ? u"SALAJ"_s : u"AULA2"_s;
    return run % 2 == 0 ? u"AULA1"_s : u"AULA2"_s;
}

// The STPS objective a course of this type pursues.
QString objectiveFor(const QString &type)
{
    if (type == u"SEG"_s)
        return u"4"_s;
    if (type == u"CAL"_s || type == u"PRO"_s)
        return u"5"_s;
    return u"1"_s;
}

// The first weekday on or after `day`.
QDate weekday(QDate day)
{
    while (day.dayOfWeek() > 5)
        day = day.addDays(1);
    return day;
}

struct Schedule {
    QDate start, end;
    QString start1, end1, start2, end2;
};

// Up to eight hours a day, morning and afternoon; longer courses take consecutive weekdays from a Monday.
Schedule scheduleFor(const CatalogueCourse &course, QDate around)
{
    Schedule s;
    const int days = std::max(1, static_cast<int>((course.hours + 7.99) / 8));
    s.start = days > 1 ? around.addDays(1 - around.dayOfWeek()) : weekday(around);
    if (days > 1 && s.start < QDate(around.year(), around.month(), 1))
        s.start = s.start.addDays(7);
    s.end = s.start.addDays(days - 1);
    const double perDay = std::min(8.0, course.hours / days);
    if (perDay <= 4) {
        s.start1 = u"08:00:00"_s;
        s.end1 = QTime(8, 0).addSecs(static_cast<int>(perDay * 3600)).toString(u"HH:mm:ss"_s);
        s.start2 = s.end2 = u"00:00:00"_s;
    } else {
        s.start1 = u"08:00:00"_s;
        s.end1 = u"12:00:00"_s;
        s.start2 = u"13:00:00"_s;
        s.end2 = QTime(13, 0).addSecs(static_cast<int>((perDay - 4) * 3600)).toString(u"HH:mm:ss"_s);
    }
    return s;
}

const QStringList &comments()
{
    static const QStringList texts{u"Excelente participación en la práctica."_s,
                                   u"Requiere reforzar la parte práctica."_s, u"Llegó tarde el primer día."_s,
                                   u"Apoyó al instructor en la demostración."_s};
    return texts;
}

class ProgrammeWriter {
public:
    ProgrammeWriter(DbSession &session, QList<Worker> workers, QHash<qlonglong, QStringList> positions)
        : m_session(session), m_workers(std::move(workers)), m_positions(std::move(positions)),
          m_enrollments(
              session, u"capa_empleadoprogramacion"_s,
              {u"empresa"_s, u"codigo"_s, u"idprogramacion"_s, u"calificacion"_s, u"asistencia"_s, u"comentarios"_s})
    {
    }

    qlonglong schedule(const CatalogueCourse &course, const Schedule &s, int run)
    {
        return insertReturningId(m_session, u"capa_programacion"_s, u"idprogramacion"_s,
                                 {u"empresa"_s, u"idcurso"_s, u"idlugar"_s, u"idinstructor"_s, u"finicial"_s,
                                  u"ffinal"_s, u"horaini1"_s, u"horafin1"_s, u"horaini2"_s, u"horafin2"_s,
                                  u"tothoras"_s, u"costopersona"_s, u"capacidad"_s, u"stps"_s, u"norma"_s,
                                  u"modalidad"_s, u"objetivo"_s, u"idreprogramacion"_s},
                                 {company, course.id, placeFor(course, run), course.instructor, s.start, s.end,
                                  s.start1, s.end1, s.start2, s.end2, course.hours, course.cost, course.capacity,
                                  u"S"_s, defaultStandard(), u"1"_s, objectiveFor(course.type), 0});
    }

    // The workers for one delivery of the course: first those whose position requires it, taken in
    // turn so that each delivery reaches other people; some courses end up over their capacity.
    QList<qlonglong> participants(const CatalogueCourse &course, Sequence &g)
    {
        const QStringList positions = m_positions.value(course.id);
        QList<qlonglong> pool;
        for (const Worker &w : m_workers) {
            if (positions.contains(w.position))
                pool << w.code;
        }
        if (pool.size() < course.capacity) {
            for (const Worker &w : m_workers) {
                if (!positions.contains(w.position) && pool.size() < course.capacity * 3)
                    pool << w.code;
            }
        }
        int wanted = course.capacity - g.below(4);
        if (g.percent(12))
            wanted = course.capacity + 1 + g.below(3);
        wanted = std::clamp(wanted, 1, static_cast<int>(pool.size()));
        int &cursor = m_cursor[course.id];
        QList<qlonglong> chosen;
        for (int i = 0; i < wanted; ++i)
            chosen << pool.at((cursor + i) % pool.size());
        cursor = (cursor + wanted) % pool.size();
        std::sort(chosen.begin(), chosen.end());
        chosen.erase(std::unique(chosen.begin(), chosen.end()), chosen.end());
        return chosen;
    }

    void enroll(qlonglong scheduled, const QList<qlonglong> &workers, bool delivered, Sequence &g)
    {
        for (qlonglong code : workers) {
            if (!delivered) {
                m_enrollments.add({company, code, scheduled, 0, QString(), QString()});
                continue;
            }
            const bool attended = g.percent(92);
            const int grade = attended ? 70 + g.below(31) : 0;
            const QString comment = attended && g.percent(8) ? comments().at(g.below(comments().size())) : QString();
            m_enrollments.add({company, code, scheduled, grade, attended ? u"Si"_s : u"No"_s, comment});
        }
    }

    // Records that the course was moved to `to` for `reason`; its enrollments stay with it, never attended.
    void reschedule(qlonglong scheduled, QDate from, QDate to, const QString &reason)
    {
        const qlonglong id =
            insertReturningId(m_session, u"capa_reprogramacion"_s, u"idreprogramacion"_s,
                              {u"empresa"_s, u"idprogramacion"_s, u"fecha"_s, u"fechaanterior"_s, u"motivo"_s},
                              {company, scheduled, to, from, reason});
        m_session.exec(u"UPDATE capa_programacion SET idreprogramacion = ?, fechareprogramacion = ?, "
                       u"motivoreprogramacion = ? WHERE empresa = ? AND idprogramacion = ?"_s,
                       {id, to, reason, company, scheduled});
    }

    void flush() { m_enrollments.flush(); }

private:
    DbSession &m_session;
    QList<Worker> m_workers;
    QHash<qlonglong, QStringList> m_positions;
    QHash<qlonglong, int> m_cursor;
    BatchInsert m_enrollments;
};

// The standing assignments (capa_EmpleadoCurso): the courses each of the first workers' positions
// require, so the assignment screen and its reports open on real content.
void assignCourses(DbSession &session, const QList<Worker> &workers, const QHash<qlonglong, QStringList> &positions)
{
    BatchInsert assigned(session, u"capa_empleadocurso"_s, {u"empresa"_s, u"idcurso"_s, u"codigo"_s});
    int assignedWorkers = 0;
    for (const Worker &w : workers) {
        bool any = false;
        for (auto it = positions.cbegin(); it != positions.cend(); ++it) {
            if (it.value().contains(w.position)) {
                assigned.add({company, it.key(), w.code});
                any = true;
            }
        }
        if (any && ++assignedWorkers == 60)
            break;
    }
}

} // namespace

void seedDemoProgramme(DbSession &session)
{
    const QList<CatalogueCourse> courses = catalogue(session);
    const QList<Worker> workers = activeWorkers(session);
    const QHash<qlonglong, QStringList> positions = requiringPositions(session);
    if (courses.isEmpty() || workers.isEmpty())
        return;

    struct Move {
        int month; // months since January 2025
        int slot;  // which of that month's courses
        int weeks; // how far it moved
        QString reason;
    };
    const QList<Move> moves{
        {2, 1, 2, u"El instructor externo canceló por enfermedad."_s},
        {9, 0, 1, u"Paro programado de la línea de estampado por auditoría del cliente."_s},
        {17, 2, 3, u"El aula no estuvo disponible por mantenimiento."_s},
        {22, 1, 2, u"Cierre de producción de fin de año."_s},
    };

    Sequence g;
    ProgrammeWriter writer(session, workers, positions);
    QHash<qlonglong, int> runs;
    int next = 0;
    for (int month = 0; month < 24; ++month) {
        const QDate first(2025 + month / 12, month % 12 + 1, 1);
        const int perMonth = month % 12 == 11 ? 3 : 4;
        for (int slot = 0; slot < perMonth; ++slot) {
            const CatalogueCourse &course = courses.at(next++ % courses.size());
            const int run = runs[course.id]++;
            const Schedule s = scheduleFor(course, first.addDays(2 + slot * 7 + g.below(3)));
            const qlonglong scheduled = writer.schedule(course, s, run);
            const QList<qlonglong> people = writer.participants(course, g);
            const auto move = std::find_if(moves.cbegin(), moves.cend(),
                                           [&](const Move &m) { return m.month == month && m.slot == slot; });
            if (move == moves.cend()) {
                writer.enroll(scheduled, people, s.end < deliveredBefore, g);
                continue;
            }
            // The course did not take place on its date: it keeps its enrollments, unattended, and a new
            // delivery on the later date carries the same people.
            const Schedule later = scheduleFor(course, s.start.addDays(7 * move->weeks));
            writer.reschedule(scheduled, s.start, later.start, move->reason);
            writer.enroll(scheduled, people, false, g);
            const qlonglong replacement = writer.schedule(course, later, run);
            writer.enroll(replacement, people, later.end < deliveredBefore, g);
        }
    }
    writer.flush();
    assignCourses(session, workers, positions);
}

} // namespace capa::database::seeds
