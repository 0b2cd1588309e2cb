/*
 * Builds a handful of on-the-job training rows for company 1 and batch-inserts them into
 * capa_Entrenamiento. It reads the company's courses, each with its lowest-numbered instructor,
 * and its active workers. Each fixed Training entry picks one course and one worker by position in
 * those ordered lists. The entry supplies place, dates, time slots, attendance, grade and comment,
 * while hours, cost, instructor and STPS flag come from the chosen course.
 */
#include "data/DbSession.h"
#include "database/seed/BatchInsert.h"
#include "database/seed/Seed.h"

#include <QDate>
#include <QList>

// A few on-the-job trainings of the first demo company: workers coached at their post by the company's
// instructors, some over two daily slots, some not attended. Values are ones the training screen accepts,
// so re-saving any of them unchanged stores the same row.
namespace capa::database::seeds {

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int company = 1;

// Course and worker are positions in the ordered result sets, not database ids, so the entries fit
// any catalogue size.
struct Training {
    int course; // index into the company's courses by key
    int worker; // index into its active workers by code
    QString place;
    QDate start, end;
    QString from1, to1, from2, to2;
    QString attended;
    int grade;
    QString comments;
};

} // namespace

void seedDemoOnTheJob(DbSession &session)
{
    // The inner join drops courses that have no instructor, and MIN keeps a single instructor per
    // course. Ordering by clave makes index 0 the course with the lowest key.
    const ResultSet courses = session.query(
        u"SELECT c.idcurso, c.tothoras, c.costo_persona, c.stps, MIN(ci.idinstructor) AS idinstructor "
        u"FROM capa_curso c JOIN capa_cursoinstructor ci ON ci.empresa = c.empresa AND ci.idcurso = c.idcurso "
        u"WHERE c.empresa = ? GROUP BY c.idcurso, c.clave, c.tothoras, c.costo_persona, c.stps ORDER BY c.clave"_s,
        {company});
    const ResultSet workers =
        session.query(u"SELECT codigo FROM empleados WHERE empresa = ? AND activo = 'S' ORDER BY codigo"_s, {company});
    // Also keeps the modulo below from dividing by zero.
    if (courses.isEmpty() || workers.isEmpty())
        return;

    // Marks a second time slot as unused, as in entries that train in one block a day.
    const QString none = u"00:00:00"_s;
    // Entries whose index passes the list length wrap around. For example, worker index 30 with 25
    // active workers becomes 30 % 25 = 5, the sixth worker by code.
    const QList<Training> trainings{
        {0, 3, u"PLANTA"_s, QDate(2025, 2, 10), QDate(2025, 2, 12), u"07:00:00"_s, u"09:00:00"_s, none, none, u"Si"_s,
         95, u"Acompañado por su supervisor en la línea de estampado."_s},
        {1, 8, u"AULA1"_s, QDate(2025, 5, 19), QDate(2025, 5, 20), u"09:00:00"_s, u"13:00:00"_s, u"15:00:00"_s,
         u"17:00:00"_s, u"Si"_s, 88, u"Práctica con el equipo del área."_s},
        {2, 15, u"PLANTA"_s, QDate(2025, 9, 1), QDate(2025, 9, 1), u"14:00:00"_s, u"18:00:00"_s, none, none, u"No"_s, 0,
         u"No se presentó: reprogramar con el jefe de turno."_s},
        {3, 3, u"AULA2"_s, QDate(2026, 1, 26), QDate(2026, 1, 28), u"08:00:00"_s, u"10:00:00"_s, none, none, u"Si"_s,
         100, QString()},
        {4, 22, u"EXT"_s, QDate(2026, 4, 13), QDate(2026, 4, 14), u"09:00:00"_s, u"12:00:00"_s, u"13:00:00"_s,
         u"15:00:00"_s, u"Si"_s, 79, u"Entrenamiento en las instalaciones del proveedor."_s},
        {5, 30, u"SALAJ"_s, QDate(2026, 8, 3), QDate(2026, 8, 3), u"10:00:00"_s, u"14:00:00"_s, none, none, u"Si"_s, 91,
         u"Coaching individual de liderazgo."_s},
    };
    BatchInsert rows(session, u"capa_Entrenamiento"_s,
                     {u"empresa"_s, u"codigo"_s, u"idcurso"_s, u"idlugar"_s, u"idInstructor"_s, u"finicial"_s,
                      u"ffinal"_s, u"horaini1"_s, u"horafin1"_s, u"horaini2"_s, u"horafin2"_s, u"tothoras"_s,
                      u"costoPersona"_s, u"stps"_s, u"asistio"_s, u"calificacion"_s, u"comentarios"_s});
    for (const Training &t : trainings) {
        const RowView course = courses.record(t.course % courses.size());
        const qlonglong worker = workers.record(t.worker % workers.size()).integer(u"codigo"_s);
        // Every STPS value except a trimmed "N" is stored as "S", including blank or null ones.
        rows.add({company, worker, course.integer(u"idcurso"_s), t.place, course.integer(u"idinstructor"_s), t.start,
                  t.end, t.from1, t.to1, t.from2, t.to2, course.number(u"tothoras"_s),
                  course.number(u"costo_persona"_s), course.trimmed(u"stps"_s) == u"N"_s ? u"N"_s : u"S"_s, t.attended,
                  t.grade, t.comments});
    }
}

} // namespace capa::database::seeds
