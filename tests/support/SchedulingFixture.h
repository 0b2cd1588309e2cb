/*
 * Sets up scheduling tests on top of the catalog fixture. The constructor empties the enrolment,
 * evaluation-link and schedule tables, then inserts one course, one place and one instructor for
 * the fixture's company and looks up the standard id by its key. The helpers insert more courses,
 * instructors, schedules and enrolments through the same session and return the new ids, while
 * schedules and stored read back what a screen wrote. addSchedule always uses the constructor's
 * place and instructor, so it needs the constructor to have run first.
 */
#pragma once

#include "catalogs/CatalogFixture.h"

#include <QDate>

namespace capa::test {

// The scheduling screens over a demo database whose programme starts empty, with one course, place
// and instructor of the company to schedule and the default STPS standard.
struct SchedulingFixture : CatalogFixture {
    explicit SchedulingFixture(Engine engine, const QString &user = QStringLiteral("admin"))
        : CatalogFixture(engine, user)
    {
        // Empties the enrolments first and the schedules last, so each test starts with no
        // scheduled course while the seeded catalogues stay.
        for (const char *table : {"capa_empleadoProgramacion", "capa_evalprogra", "capa_programacion"})
            session->exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
        course = addCourse(company, QStringLiteral("PRG-01"), QStringLiteral("Manejo seguro de montacargas"));
        session->exec(QStringLiteral("INSERT INTO capa_lugar (empresa, idlugar, lugar) VALUES (?, 'AULA-P', "
                                     "'Aula de prácticas')"),
                      {company});
        // Must equal the literal key inserted just above, because addSchedule stores this text as
        // idlugar.
        place = QStringLiteral("AULA-P");
        instructor = addInstructor(company, QStringLiteral("Ana Prueba Ruiz"));
        // Id of the seeded standard whose key CFRM0250.01 is also written as text into the norma
        // column by addSchedule.
        standard = session->scalar(QStringLiteral("SELECT idSTPS FROM capa_catalogonorma WHERE clave = 'CFRM0250.01'"))
                       .toLongLong();
    }

    qlonglong addCourse(qlonglong forCompany, const QString &key, const QString &name)
    {
        // Every course added here has 8 total hours, a cost of 100 per person and a capacity of
        // 10.
        session->exec(QStringLiteral("INSERT INTO capa_curso (empresa, clave, nombre, tothoras, costo_persona, "
                                     "capacidad) VALUES (?, ?, ?, 8, 100, 10)"),
                      {forCompany, key, name});
        return session->lastInsertId(QStringLiteral("capa_curso"), QStringLiteral("idcurso"));
    }
    qlonglong addInstructor(qlonglong forCompany, const QString &name)
    {
        session->exec(QStringLiteral("INSERT INTO capa_instructor (empresa, nombre) VALUES (?, ?)"),
                      {forCompany, name});
        return session->lastInsertId(QStringLiteral("capa_instructor"), QStringLiteral("idinstructor"));
    }
    // A scheduled course stored directly, as another screen or the demo would have left it.
    qlonglong addSchedule(qlonglong forCompany, qlonglong courseId, const QDate &start, const QDate &end)
    {
        // The row gets one 09:00 to 13:00 block, a second block of zeros, 4 hours, a cost of 250
        // and a capacity of 12. It always takes the fixture's place and instructor, even for
        // another company.
        session->exec(
            QStringLiteral("INSERT INTO capa_programacion (empresa, idcurso, idlugar, idinstructor, finicial, "
                           "ffinal, horaini1, horafin1, horaini2, horafin2, tothoras, costopersona, "
                           "capacidad, stps, norma, modalidad, objetivo, idreprogramacion) VALUES (?, ?, ?, "
                           "?, ?, ?, '09:00:00', '13:00:00', '00:00:00', '00:00:00', 4, 250, 12, 'S', "
                           "'CFRM0250.01', '1', '4', 0)"),
            {forCompany, courseId, place, instructor, start, end});
        return session->lastInsertId(QStringLiteral("capa_programacion"), QStringLiteral("idProgramacion"));
    }
    void enrol(qlonglong forCompany, qlonglong schedule, qlonglong worker, const QString &attended = {},
               double grade = 0)
    {
        // The worker goes into codigo, the grade into calificacion and the attendance into
        // asistencia. By default attendance is empty text and the grade is 0.
        session->exec(QStringLiteral("INSERT INTO capa_empleadoProgramacion (empresa, codigo, idProgramacion, "
                                     "calificacion, asistencia, comentarios) VALUES (?, ?, ?, ?, ?, '')"),
                      {forCompany, worker, schedule, grade, attended});
    }
    // Counts the schedules of one company, by default company 1.
    qlonglong schedules(qlonglong forCompany = 1)
    {
        return count(QStringLiteral("SELECT count(*) FROM capa_programacion WHERE empresa = ?"), {forCompany});
    }
    // One stored column of the company's only (or first) scheduled course, as text.
    QString stored(const QString &column, qlonglong forCompany = 1)
    {
        // The column name is pasted into the SQL text, so it must be an actual column of
        // capa_programacion.
        return session
            ->scalar(QStringLiteral("SELECT %1 FROM capa_programacion WHERE empresa = ? ORDER BY idProgramacion")
                         .arg(column),
                     {forCompany})
            .toString();
    }

    // These four fields are filled by the constructor and used as defaults by the helpers.
    qlonglong course = 0;
    QString place;
    qlonglong instructor = 0;
    qlonglong standard = 0;
};

} // namespace capa::test
