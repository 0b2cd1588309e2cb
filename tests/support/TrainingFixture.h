#pragma once

#include "data/DbSession.h"

#include <QDate>
#include <QStringList>

namespace capa::test {

// A scheduled course as the general report sees it; empty place or instructor leaves it unset.
struct ScheduledCourse {
    qlonglong company = 1;
    QString key;
    QString name;
    QDate start;
    QDate end;
    QString place;
    QString instructor;
    double hours = 0;
    double costPerPerson = 0;
    QStringList attendance; // one enrolled worker per entry: "Si", "No" or "" (not yet recorded)
};

// Inserts the course, its place and instructor, the schedule and the enrolments; returns the schedule id.
inline qlonglong addScheduledCourse(DbSession &s, const ScheduledCourse &c)
{
    Transaction transaction(s);
    s.exec(QStringLiteral("INSERT INTO capa_curso (empresa, clave, nombre) VALUES (?, ?, ?)"),
           {c.company, c.key, c.name});
    const qlonglong course = s.lastInsertId(QStringLiteral("capa_curso"), QStringLiteral("idcurso"));
    QVariant placeKey;
    if (!c.place.isEmpty()) {
        placeKey = c.key.left(10);
        s.exec(QStringLiteral("INSERT INTO capa_lugar (empresa, idlugar, lugar) VALUES (?, ?, ?)"),
               {c.company, placeKey, c.place});
    }
    QVariant instructor;
    if (!c.instructor.isEmpty()) {
        s.exec(QStringLiteral("INSERT INTO capa_instructor (empresa, nombre) VALUES (?, ?)"),
               {c.company, c.instructor});
        instructor = s.lastInsertId(QStringLiteral("capa_instructor"), QStringLiteral("idinstructor"));
    }
    s.exec(QStringLiteral("INSERT INTO capa_programacion (empresa, idcurso, idlugar, idinstructor, finicial, ffinal, "
                          "tothoras, costopersona) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
           {c.company, course, placeKey, instructor, c.start, c.end, c.hours, c.costPerPerson});
    const qlonglong schedule = s.lastInsertId(QStringLiteral("capa_programacion"), QStringLiteral("idProgramacion"));
    for (int i = 0; i < c.attendance.size(); ++i)
        s.exec(QStringLiteral("INSERT INTO capa_empleadoProgramacion (empresa, codigo, idProgramacion, calificacion, "
                              "asistencia, comentarios) VALUES (?, ?, ?, 0, ?, '')"),
               {c.company, i + 1, schedule, c.attendance.at(i)});
    transaction.commit();
    return schedule;
}

} // namespace capa::test
