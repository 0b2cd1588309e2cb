/*
 * Builds the enrollment tests' data on top of CatalogFixture. The constructor runs one transaction
 * that clears company 1's workers and their llaves rows, rebuilds centre 200 and position OP01,
 * and inserts the workers from workers(). After the commit it adds the scheduled course whose id
 * lands in `course`. `enrol` and `enrolments` fall back to that id when their course argument is
 * 0, so the constructor must have run first. `saveMailAccount` and `addCourse` are optional extras
 * a test calls on top.
 */
#pragma once

#include "catalogs/CatalogFixture.h"
#include "support/TrainingFixture.h"

#include <QDate>

namespace capa::test {

// Enrollment over a small company: company 1's demo workers give way to five known ones (accents in
// their names, one who left, one without an address, one whose address the local SMTP sink refuses,
// one not placed in any department), and company 2 keeps its own. One scheduled course of company 1
// with a place, an instructor, dates and two slots; nobody enrolled yet.
struct EnrollmentFixture : CatalogFixture {
    // One demo worker. An empty `centre` means addWorker writes no llaves row, so the worker ends
    // up in no department.
    struct Worker {
        qlonglong code;
        QString nombre, paterno, materno, email;
        bool left = false;
        QString centre = QStringLiteral("200");
        QString position = QStringLiteral("OP01");
    };
    static QList<Worker> workers()
    {
        // Worker 3 is the one who left and has neither a maternal surname nor an email. Worker 5
        // has empty centre and position, so it gets no llaves row.
        return {{1, QStringLiteral("José Ángel"), QStringLiteral("Peña"), QStringLiteral("Núñez"),
                 QStringLiteral("jose.pena@empresa.test")},
                {2, QStringLiteral("María"), QStringLiteral("López"), QStringLiteral("Ávila"),
                 QStringLiteral("maria.lopez@empresa.test")},
                {3, QStringLiteral("Pedro"), QStringLiteral("Ruiz"), QString(), QString(), true},
                {4, QStringLiteral("Ana"), QStringLiteral("Díaz"), QStringLiteral("Soto"),
                 QStringLiteral("ana.diaz@rechazado.test")},
                {5, QStringLiteral("Luis"), QStringLiteral("O'Brien"), QStringLiteral("Garza"),
                 QStringLiteral("luis.obrien@empresa.test"), false, QString(), QString()}};
    }

    // The mail account of a local SMTP sink on `port`, saved as the settings screen saves it.
    void saveMailAccount(int port)
    {
        // The thirteen arguments are positional and must keep this order. The port goes in as text
        // and the empty strings stand for fields left blank.
        Call call(QStringLiteral("updateConfiguraMail"));
        for (const QString &v :
             {QStringLiteral("127.0.0.1"), QStringLiteral("capacitacion@empresa.test"), QString::number(port),
              QStringLiteral("No"), QString(), QString(), QStringLiteral("No"), QString(),
              QStringLiteral("Lic. Marta Ruíz"), QStringLiteral("Coordinadora de Capacitación"), QStringLiteral("No"),
              QStringLiteral("No"), QString()})
            call.arg(v);
        session->run(call);
    }

    explicit EnrollmentFixture(Engine engine, const QString &user = QStringLiteral("admin"))
        : CatalogFixture(engine, user)
    {
        // The removals and inserts run inside this transaction and are committed together before
        // the course is added.
        Transaction t(*session);
        // Every llaves and empleados row of company 1 goes, but only centre 200 and position OP01
        // are deleted. Other centres and positions of company 1, and everything of company 2,
        // stay.
        session->exec(QStringLiteral("DELETE FROM llaves WHERE empresa = 1"));
        session->exec(QStringLiteral("DELETE FROM empleados WHERE empresa = 1"));
        session->exec(QStringLiteral("DELETE FROM centros WHERE empresa = 1 AND centro = '200'"));
        session->exec(QStringLiteral("DELETE FROM tabulador WHERE empresa = 1 AND ocupacion = 'OP01'"));
        // The centre and position are recreated so the workers' llaves rows point at a known
        // department and activity name.
        session->exec(QStringLiteral("INSERT INTO centros (empresa, centro, nomdepto) VALUES (1, '200', 'Producción "
                                     "Estampado')"));
        session->exec(QStringLiteral("INSERT INTO tabulador (empresa, ocupacion, actividad) VALUES (1, 'OP01', "
                                     "'Operador de Prensa')"));
        for (const Worker &w : workers())
            addWorker(w);
        t.commit();
        // Fields not set here keep ScheduledCourse's defaults.
        course = addScheduledCourse(*session, {.company = 1,
                                               .key = QStringLiteral("SEG-01"),
                                               .name = QStringLiteral("Prevención de riesgos en máquinas"),
                                               .start = QDate(2026, 3, 9),
                                               .end = QDate(2026, 3, 11),
                                               .place = QStringLiteral("AULA DE CAPACITACIÓN 1"),
                                               .instructor = QStringLiteral("Ing. Sofía Treviño"),
                                               .hours = 12});
        // Slots and capacity are set afterwards because they are not passed through
        // addScheduledCourse: 08:00–12:00 and 13:00–15:00, capacity 20.
        session->exec(QStringLiteral("UPDATE capa_programacion SET horaini1 = '08:00:00', horafin1 = '12:00:00', "
                                     "horaini2 = '13:00:00', horafin2 = '15:00:00', capacidad = 20 "
                                     "WHERE idProgramacion = ?"),
                      {course});
    }

    // Pass `inCompany` to place a worker in company 2 instead of the default company 1.
    void addWorker(const Worker &w, qlonglong inCompany = 1)
    {
        // An empty maternal surname or email is stored as NULL, not ''. A worker who left gets
        // ultmov 'B' and activo 'N', any other 'A' and 'S'.
        session->exec(QStringLiteral("INSERT INTO empleados (empresa, codigo, nombre, ap_paterno, ap_materno, email, "
                                     "ultmov, activo) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                      {inCompany, w.code, w.nombre, w.paterno, w.materno.isEmpty() ? QVariant() : QVariant(w.materno),
                       w.email.isEmpty() ? QVariant() : QVariant(w.email),
                       w.left ? QStringLiteral("B") : QStringLiteral("A"),
                       w.left ? QStringLiteral("N") : QStringLiteral("S")});
        if (!w.centre.isEmpty())
            session->exec(QStringLiteral("INSERT INTO llaves (empresa, codigo, centro, ocupacion) VALUES (?, ?, ?, ?)"),
                          {inCompany, w.code, w.centre, w.position});
    }

    // Another scheduled course of company 1, marked rescheduled when asked.
    qlonglong addCourse(const QString &key, bool rescheduled = false)
    {
        // A one-day course on 2026-04-06 of 4 hours, with no place or instructor given.
        const qlonglong id = addScheduledCourse(*session, {.company = 1,
                                                           .key = key,
                                                           .name = QStringLiteral("Curso ") + key,
                                                           .start = QDate(2026, 4, 6),
                                                           .end = QDate(2026, 4, 6),
                                                           .hours = 4});
        // Rescheduling sets the new date a week later, a fixed reason and reschedule id 1.
        if (rescheduled)
            session->exec(QStringLiteral("UPDATE capa_programacion SET fechareprogramacion = ?, "
                                         "motivoreprogramacion = 'Falta de instructor', idreprogramacion = 1 "
                                         "WHERE idProgramacion = ?"),
                          {QDate(2026, 4, 13), id});
        return id;
    }

    // Enrolls directly, as if done before: (worker, attendance, grade).
    void enrol(qlonglong worker, const QString &attendance, double grade = 0, qlonglong onCourse = 0)
    {
        // The row is always for company 1 with empty comments. An `onCourse` of 0 targets the
        // fixture's own course.
        session->exec(QStringLiteral("INSERT INTO capa_empleadoProgramacion (empresa, codigo, idProgramacion, "
                                     "calificacion, asistencia, comentarios) VALUES (1, ?, ?, ?, ?, '')"),
                      {worker, onCourse ? onCourse : course, grade, attendance});
    }

    // The enrolments of the course as "code:attendance:grade", in code order.
    QStringList enrolments(qlonglong onCourse = 0)
    {
        QStringList list;
        // The grade prints in shortest form and ":comentado" is added only when comments are not
        // empty. For example, worker 2 with "Si", 8.5 and no comments gives "2:Si:8.5", and with
        // comments gives "2:Si:8.5:comentado".
        const ResultSet rows = session->query(
            QStringLiteral("SELECT codigo, asistencia, calificacion, comentarios FROM capa_empleadoProgramacion "
                           "WHERE empresa = 1 AND idProgramacion = ? ORDER BY codigo"),
            {onCourse ? onCourse : course});
        for (const Row &row : rows.rows)
            list << QStringLiteral("%1:%2:%3%4")
                        .arg(row.value(0).toLongLong())
                        .arg(row.value(1).toString())
                        .arg(row.value(2).toDouble())
                        .arg(row.value(3).toString().isEmpty() ? QString() : QStringLiteral(":comentado"));
        return list;
    }

    // The id of the course made by the constructor, and the default target of enrol and
    // enrolments.
    qlonglong course = 0;
};

} // namespace capa::test
