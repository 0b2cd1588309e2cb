/*
 * Builds the benchmark workload on top of the demo company. Courses are copied up to courseCount,
 * courses, instructors, places and active workers are read, the scheduled courses are written and
 * their ids read back, and perCourse workers are enrolled in each. One Sequence makes every random
 * choice, so the loops and draws must keep their order. Nothing is scheduled when any list is
 * empty or there are fewer workers than perCourse.
 */
#include "data/DbSession.h"
#include "database/seed/BatchInsert.h"
#include "database/seed/Catalogs.h"
#include "database/seed/Seed.h"

#include <QDate>
#include <QList>

// The large company the benchmarks measure: the first demo company's training catalogue grown to 200
// courses and five years of programme, 50,000 scheduled courses with 20 workers each (1,000,000
// enrolments), attendance and grades recorded for what ended before the cut-off. Every value comes from
// a fixed sequence, so two large databases are identical.
namespace capa::database::seeds {

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int company = 1;
constexpr int courseCount = 200;
constexpr int scheduledCount = 50000;
constexpr int perCourse = 20;
const QDate firstDay(2022, 1, 3);
const QDate deliveredBefore(2026, 12, 1);

class Sequence {
public:
    // A 48-bit linear congruential step; the result takes state bits 17 to 47 modulo n, giving
    // 0..n-1.
    int below(int n)
    {
        m_state = (m_state * 0x5DEECE66DULL + 0xB) & ((1ULL << 48) - 1);
        return static_cast<int>((m_state >> 17) % static_cast<quint64>(n));
    }

private:
    quint64 m_state = 20220103;
};

// Returns the first column of each row as an integer; by default the query is bound to the demo
// company number.
QList<qlonglong> ids(DbSession &s, const QString &sql, const QVariantList &values = {company})
{
    QList<qlonglong> out;
    for (const Row &row : s.query(sql, values).rows)
        out << row.value(0).toLongLong();
    return out;
}

// The catalogue's courses copied under new keys until there are `courseCount`, each with the
// instructors of the course it copies.
void growCourses(DbSession &s)
{
    const QList<qlonglong> originals = ids(s, u"SELECT idcurso FROM capa_curso WHERE empresa = ? ORDER BY clave"_s);
    if (originals.isEmpty())
        return;
    // With 12 originals, i = 12 copies the first course as GEN-012 with " (GRUPO 2)" appended, and
    // i = 25 copies the second as GEN-025 in group 3. With courseCount courses already present,
    // the loop adds nothing.
    for (int i = static_cast<int>(originals.size()); i < courseCount; ++i) {
        const qlonglong from = originals.at(i % originals.size());
        const int group = i / static_cast<int>(originals.size()) + 1;
        s.exec(u"INSERT INTO capa_curso (empresa, clave, nombre, idtipocurso, idtemario, idtemariointerno, tothoras, "
               u"costo_persona, capacidad, stps, iddenominacion, objetivo) SELECT empresa, ?, nombre || ?, "
               u"idtipocurso, idtemario, idtemariointerno, tothoras, costo_persona, capacidad, stps, iddenominacion, "
               u"objetivo FROM capa_curso WHERE idcurso = ?"_s,
               {u"GEN-%1"_s.arg(i, 3, 10, QLatin1Char('0')), u" (GRUPO %1)"_s.arg(group), from});
        const qlonglong id = s.lastInsertId(u"capa_curso"_s, u"idcurso"_s);
        s.exec(u"INSERT INTO capa_cursoinstructor (empresa, idcurso, idinstructor) SELECT empresa, ?, idinstructor "
               u"FROM capa_cursoinstructor WHERE idcurso = ?"_s,
               {id, from});
    }
}

struct Course {
    qlonglong id = 0;
    double hours = 0;
    double cost = 0;
    // Zero when the course has no instructor, from the NULL that min() gives over an empty join;
    // scheduling then draws one.
    qlonglong instructor = 0;
};

} // namespace

void seedLargeProgramme(DbSession &s, const std::function<void(const QString &)> &progress)
{
    const auto say = [&](const QString &step) {
        if (progress)
            progress(step);
    };
    say(u"Cursos…"_s);
    growCourses(s);
    QList<Course> courses;
    for (const Row &row : s.query(u"SELECT c.idcurso, c.tothoras, c.costo_persona, min(ci.idinstructor) "
                                  u"FROM capa_curso c LEFT JOIN capa_cursoinstructor ci ON ci.empresa = c.empresa "
                                  u"AND ci.idcurso = c.idcurso WHERE c.empresa = ? "
                                  u"GROUP BY c.idcurso, c.tothoras, c.costo_persona ORDER BY c.idcurso"_s,
                                  {company})
                              .rows)
        courses.append(
            {row.value(0).toLongLong(), row.value(1).toDouble(), row.value(2).toDouble(), row.value(3).toLongLong()});
    const QList<qlonglong> instructors =
        ids(s, u"SELECT idinstructor FROM capa_instructor WHERE empresa = ? ORDER BY idinstructor"_s);
    QStringList places;
    for (const Row &row :
         s.query(u"SELECT idlugar FROM capa_lugar WHERE empresa = ? ORDER BY idlugar"_s, {company}).rows)
        places << row.value(0).toString();
    const QList<qlonglong> workers =
        ids(s, u"SELECT codigo FROM empleados WHERE empresa = ? AND coalesce(ultmov, '') <> 'B' ORDER BY codigo"_s);
    // Fewer workers than perCourse would let the wrap-around in the enrolment loop put one worker
    // twice on a course.
    if (courses.isEmpty() || instructors.isEmpty() || places.isEmpty() || workers.size() < perCourse)
        return;

    Sequence g;
    // The inclusive day count of the programme span, 1824 days.
    const int days = static_cast<int>(firstDay.daysTo(QDate(2026, 12, 31))) + 1;
    // The highest id across all companies before inserting, so the read-back picks up only rows
    // written here.
    const qlonglong lastBefore =
        s.scalar(u"SELECT coalesce(max(idProgramacion), 0) FROM capa_programacion"_s).toLongLong();
    say(u"Programaciones (%1)…"_s.arg(scheduledCount));
    QList<QDate> starts;
    starts.reserve(scheduledCount);
    {
        BatchInsert scheduled(s, u"capa_programacion"_s,
                              {u"empresa"_s, u"idcurso"_s, u"idlugar"_s, u"idinstructor"_s, u"finicial"_s, u"ffinal"_s,
                               u"horaini1"_s, u"horafin1"_s, u"horaini2"_s, u"horafin2"_s, u"tothoras"_s,
                               u"costopersona"_s, u"capacidad"_s, u"stps"_s, u"norma"_s, u"modalidad"_s, u"objetivo"_s,
                               u"idreprogramacion"_s},
                              100);
        for (int i = 0; i < scheduledCount; ++i) {
            const Course &c = courses.at(g.below(static_cast<int>(courses.size())));
            // Starts advance evenly with i: for i = 25,000 the offset is 25,000 × 1824 / 50,000 =
            // 912 days, about 27 courses a day.
            const QDate start = firstDay.addDays(static_cast<qint64>(i) * days / scheduledCount);
            // Four hours a day: a longer course runs over several days.
            const int length = std::max(1, static_cast<int>((c.hours + 3) / 4));
            starts << start;
            scheduled.add({company, c.id, places.at(g.below(static_cast<int>(places.size()))),
                           c.instructor ? c.instructor : instructors.at(g.below(static_cast<int>(instructors.size()))),
                           start, start.addDays(length - 1), u"09:00:00"_s, u"13:00:00"_s, u"00:00:00"_s, u"00:00:00"_s,
                           c.hours, c.cost, perCourse, u"S"_s, defaultStandard(), u"1"_s, u"1"_s, 0});
        }
    }
    // Inserted in this order, so the ids come back in it.
    const QList<qlonglong> scheduledIds =
        ids(s,
            u"SELECT idProgramacion FROM capa_programacion WHERE empresa = ? AND idProgramacion > ? "
            u"ORDER BY idProgramacion"_s,
            {company, lastBefore});
    BatchInsert enrolments(
        s, u"capa_empleadoprogramacion"_s,
        {u"empresa"_s, u"codigo"_s, u"idprogramacion"_s, u"calificacion"_s, u"asistencia"_s, u"comentarios"_s}, 500);
    const int total = static_cast<int>(scheduledIds.size()) * perCourse;
    int written = 0;
    for (qsizetype i = 0; i < scheduledIds.size(); ++i) {
        // Twenty consecutive workers from a point of the list: never the same worker twice on one course.
        const int from = g.below(static_cast<int>(workers.size()));
        // Index i pairs starts with scheduledIds because both follow insertion order.
        const bool delivered = starts.at(i) < deliveredBefore;
        for (int k = 0; k < perCourse; ++k) {
            const qlonglong worker = workers.at((from + k) % workers.size());
            // Attendance on a delivered course is draws 0..91, 92 in 100, followed by a grade of
            // 70 to 100. Undelivered courses get grade 0 and empty attendance.
            const bool attended = delivered && g.below(100) < 92;
            enrolments.add({company, worker, scheduledIds.at(i), attended ? 70 + g.below(31) : 0,
                            delivered ? (attended ? u"Si"_s : u"No"_s) : QString(), QString()});
            // Reports every 100,000 enrolments, ten times for the full 1,000,000.
            if (++written % 100000 == 0)
                say(u"Inscripciones: %1 de %2"_s.arg(written).arg(total));
        }
    }
    // Writes whatever rows the batch still holds once the loop ends.
    enrolments.flush();
}

} // namespace capa::database::seeds
