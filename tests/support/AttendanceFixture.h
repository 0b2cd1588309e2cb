#pragma once

#include "support/TrainingFixture.h"

#include <QDate>
#include <QStringList>

namespace capa::test {

// A scheduled course of demo company `company` for the attendance and grade tests: from `start` to `end`,
// 08:00 to 12:00 (no second slot), 12 hours, capacity 20, at a place and with an instructor; workers 1, 2…
// of the demo enrolled with the attendance given for each ("Si", "No" or "" as "Inscribir Todos" leaves it).
struct AttendanceCourse {
    QString key = QStringLiteral("SEG-01");
    QString name = QStringLiteral("Seguridad en planta");
    QStringList attendance;
    QDate start = QDate(2026, 3, 2);
    QDate end = QDate(2026, 3, 4);
    qlonglong company = 1;
};

inline qlonglong addAttendanceCourse(DbSession &s, const AttendanceCourse &c)
{
    ScheduledCourse course;
    course.company = c.company;
    course.key = c.key;
    course.name = c.name;
    course.start = c.start;
    course.end = c.end;
    course.place = QStringLiteral("Aula de capacitación");
    course.instructor = QStringLiteral("Laura Méndez Ortiz");
    course.hours = 12;
    course.attendance = c.attendance;
    const qlonglong id = addScheduledCourse(s, course);
    s.exec(QStringLiteral("UPDATE capa_programacion SET horaini1 = '08:00:00', horafin1 = '12:00:00', "
                          "horaini2 = '00:00:00', horafin2 = '00:00:00', capacidad = 20 WHERE idprogramacion = ?"),
           {id});
    return id;
}

// The enrolments of the course in code order as "code=attendance".
inline QStringList attendanceOf(DbSession &s, qlonglong id)
{
    QStringList out;
    const ResultSet r = s.query(QStringLiteral("SELECT codigo, asistencia FROM capa_empleadoprogramacion "
                                               "WHERE idprogramacion = ? ORDER BY codigo"),
                                {id});
    for (const RowView row : r.records())
        out << row.trimmed(QStringLiteral("codigo")) + u'=' + row.text(QStringLiteral("asistencia"));
    return out;
}

// The enrolments of the course in code order as "code=grade|comments", the grade as a whole number.
inline QStringList gradesOf(DbSession &s, qlonglong id)
{
    QStringList out;
    const ResultSet r = s.query(QStringLiteral("SELECT codigo, calificacion, comentarios FROM "
                                               "capa_empleadoprogramacion WHERE idprogramacion = ? ORDER BY codigo"),
                                {id});
    for (const RowView row : r.records())
        out << QStringLiteral("%1=%2|%3")
                   .arg(row.trimmed(QStringLiteral("codigo")))
                   .arg(qRound64(row.number(QStringLiteral("calificacion"))))
                   .arg(row.text(QStringLiteral("comentarios")));
    return out;
}

// A demo worker's name as the lists show it (name, surnames).
inline QString workerName(DbSession &s, qlonglong code, qlonglong company = 1)
{
    const ResultSet r =
        s.query(QStringLiteral("SELECT nombre, ap_paterno, ap_materno FROM empleados WHERE empresa = ? AND codigo = ?"),
                {company, code});
    QStringList parts{r.first().trimmed(QStringLiteral("nombre")), r.first().trimmed(QStringLiteral("ap_paterno")),
                      r.first().trimmed(QStringLiteral("ap_materno"))};
    parts.removeAll(QString());
    return parts.join(u' ');
}

// The department of a demo worker through llaves and centros.
inline QString workerDepartment(DbSession &s, qlonglong code, qlonglong company = 1)
{
    return s
        .scalar(QStringLiteral("SELECT c.nomdepto FROM llaves l JOIN centros c ON c.empresa = l.empresa AND "
                               "c.centro = l.centro WHERE l.empresa = ? AND l.codigo = ?"),
                {company, code})
        .toString()
        .trimmed();
}

} // namespace capa::test
