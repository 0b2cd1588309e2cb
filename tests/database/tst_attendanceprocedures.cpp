// The attendance lists, sign-in sheets and grade list of a scheduled course, on both engines: who each
// one lists, the course's data on every row and the lines per session day.
#include "data/DbSession.h"
#include "support/AttendanceFixture.h"
#include "support/TestDatabase.h"

#include <QSet>
#include <QTest>

using namespace capa;
using test::TestDatabase;

namespace {

// Every procedure in this file takes the company first and the course id second, positionally.
ResultSet call(DbSession &s, const QString &procedure, qlonglong company, qlonglong id)
{
    return s.run(Call(procedure).arg(company).arg(id));
}

// "code=value" of every row, `column` read by name.
QStringList pairs(const ResultSet &r, const QString &column)
{
    QStringList out;
    // Rows keep the procedure's order, so the expected lists in the tests also fix the row order
    // by worker code.
    for (const RowView row : r.records())
        out << row.trimmed(QStringLiteral("codigo")) + u'=' + row.text(column);
    return out;
}

// A set counts each distinct date once; an undated sheet's null fecha becomes one invalid QDate,
// so its size is 1.
QSet<QDate> datesOf(const ResultSet &r)
{
    QSet<QDate> dates;
    for (const RowView row : r.records())
        dates << row.value(QStringLiteral("fecha")).toDate();
    return dates;
}

} // namespace

class TestAttendanceProcedures : public QObject {
    Q_OBJECT

private slots:
    // Each list takes the workers its sheet is about: all, those who did not attend (or were never
    // marked), or those who attended (graded).
    void whoEachListHolds_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<QString>("procedure");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QStringList>("expected");
        for (const Engine e : test::testEngines()) {
            const QByteArray n = test::engineName(e).toUtf8();
            // With marks {"Si", "No", "", "Si"} for workers 1 to 4, the empty mark prints "Sin
            // registrar" and counts 0 in asistio. The absent list keeps workers 2 and 3, and the
            // grade list keeps only attendees 1 and 4.
            QTest::newRow(n + " list") << int(e) << QStringLiteral("capaAsistencia") << QStringLiteral("asistencia")
                                       << QStringList{"1=Si", "2=No", "3=Sin registrar", "4=Si"};
            QTest::newRow(n + " attendees counted")
                << int(e) << QStringLiteral("capaAsistencia") << QStringLiteral("asistio")
                << QStringList{"1=1", "2=0", "3=0", "4=1"};
            QTest::newRow(n + " absent") << int(e) << QStringLiteral("capaNoAsistencia") << QStringLiteral("asistencia")
                                         << QStringList{"2=No", "3=Sin registrar"};
            QTest::newRow(n + " final") << int(e) << QStringLiteral("capaAsistenciaLleno")
                                        << QStringLiteral("asistencia")
                                        << QStringList{"1=Si", "2=No", "3=Sin registrar", "4=Si"};
            // Worker 4 was never graded, so after rounding its grade reads 0 and its comments are
            // empty; only worker 1 is updated in the test.
            QTest::newRow(n + " grades") << int(e) << QStringLiteral("capaCalificaciones")
                                         << QStringLiteral("calificacion") << QStringList{"1=85", "4=0"};
            QTest::newRow(n + " grade comments") << int(e) << QStringLiteral("capaCalificaciones")
                                                 << QStringLiteral("comentarios") << QStringList{"1=Muy 'bien'", "4="};
        }
    }
    void whoEachListHolds()
    {
        QFETCH(int, engine);
        QFETCH(QString, procedure);
        QFETCH(QString, column);
        QFETCH(QStringList, expected);
        TestDatabase db(static_cast<Engine>(engine));
        auto s = db.session();
        // The marks go to workers 1 to 4 in order, as the expected code=value lists show.
        const qlonglong id = test::addAttendanceCourse(*s, {.attendance = {"Si", "No", "", "Si"}});
        // The doubled quotes store Muy 'bien' literally, which the grade comments row expects back
        // unchanged.
        s->exec(QStringLiteral("UPDATE capa_empleadoprogramacion SET calificacion = 85, comentarios = 'Muy ''bien''' "
                               "WHERE idprogramacion = ? AND codigo = 1"),
                {id});
        const ResultSet r = call(*s, procedure, 1, id);
        // Each engine must return exactly the columns the procedure declares, in the declared
        // order.
        QCOMPARE(r.columnNames(), db.procedures.find(procedure)->declaration().columns);
        QStringList got = pairs(r, column);
        // Grades are normalised by rounding their numeric text, so "85" and "85.00" both compare
        // as "85=85".
        if (column == QStringLiteral("calificacion"))
            for (QString &g : got)
                g = g.section(u'=', 0, 0) + u'=' + QString::number(qRound(g.section(u'=', 1).toDouble()));
        QCOMPARE(got, expected);
        // Every row carries the course and the worker's name and department.
        const RowView first = r.first();
        QCOMPARE(first.text(QStringLiteral("clavecurso")), QStringLiteral("SEG-01"));
        QCOMPARE(first.text(QStringLiteral("nombrecurso")), QStringLiteral("Seguridad en planta"));
        // Only the first slot is set by the fixture, so the schedule has no " y " part.
        QCOMPARE(first.text(QStringLiteral("horario")), QStringLiteral("08:00 a 12:00"));
        QCOMPARE(first.text(QStringLiteral("lugar")), QStringLiteral("Aula de capacitación"));
        QCOMPARE(first.text(QStringLiteral("instructor")), QStringLiteral("Laura Méndez Ortiz"));
        QCOMPARE(first.value(QStringLiteral("finicial")).toDate(), QDate(2026, 3, 2));
        const qlonglong code = first.integer(QStringLiteral("codigo"));
        QCOMPARE(first.text(QStringLiteral("nombre")), test::workerName(*s, code));
        QCOMPARE(first.text(QStringLiteral("departamento")), test::workerDepartment(*s, code));
        // Without this, two empty departments would make the previous comparison pass without
        // proving the join.
        QVERIFY(!first.text(QStringLiteral("departamento")).isEmpty());
    }

    // A worker whose centre and position rows are missing still prints, with those columns empty;
    // a course of another company, or one that does not exist, prints nothing.
    void workersWithoutKeysAndOtherCompanies_data() { test::addEngineRows(); }
    void workersWithoutKeysAndOtherCompanies()
    {
        TestDatabase db(test::currentEngine());
        auto s = db.session();
        const qlonglong id = test::addAttendanceCourse(*s, {.attendance = {"Si", "Si"}});
        // Deleting worker 2's llaves row leaves its department and position unresolved, while its
        // name must still print.
        s->exec(QStringLiteral("DELETE FROM llaves WHERE empresa = 1 AND codigo = 2"));
        for (const QString &procedure : {QStringLiteral("capaAsistencia"), QStringLiteral("capaCalificaciones"),
                                         QStringLiteral("capaAsistenciaPreLleno")}) {
            const ResultSet r = call(*s, procedure, 1, id);
            // The pre-filled sheet repeats each worker for every session day: 6 lines for two
            // workers means three days in the fixture's default course.
            QCOMPARE(r.size(), procedure == QStringLiteral("capaAsistenciaPreLleno") ? 6 : 2);
            // Rows run day by day, so record 1 is worker 2 on the first day.
            const RowView second = r.record(1);
            QCOMPARE(second.integer(QStringLiteral("codigo")), 2);
            QCOMPARE(second.text(QStringLiteral("nombre")), test::workerName(*s, 2));
            QCOMPARE(second.text(QStringLiteral("departamento")), QString());
            QCOMPARE(second.text(QStringLiteral("puesto")), QString());
            // Company 2 asking for company 1's course, or any company asking for an id with no
            // course, must give no rows.
            QVERIFY(call(*s, procedure, 2, id).isEmpty());
            QVERIFY(call(*s, procedure, 1, id + 100).isEmpty());
        }
    }

    // The blank sheet prints one line per expected worker (capacity or enrolled, within 15 and 100)
    // for each day of the course; the pre-filled one each enrolled worker per day. A course whose dates
    // are missing, reversed or more than 31 days apart gets one undated sheet.
    void linesPerSessionDay_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<QDate>("start");
        QTest::addColumn<QDate>("end");
        QTest::addColumn<int>("capacity");
        QTest::addColumn<int>("days");
        QTest::addColumn<int>("blankLines");
        for (const Engine e : test::testEngines()) {
            const QByteArray n = test::engineName(e).toUtf8();
            // Blank lines per day are the capacity clamped to 15..100. Capacity 20 gives 20, 0
            // falls back to the floor of 15 because only two workers are enrolled, and 500 is
            // capped at 100. The 31-day range counts both ends, giving 31 days, while 32 days or a
            // reversed range collapse to one undated day.
            QTest::newRow(n + " three days") << int(e) << QDate(2026, 3, 2) << QDate(2026, 3, 4) << 20 << 3 << 20;
            QTest::newRow(n + " one day, no capacity")
                << int(e) << QDate(2026, 3, 2) << QDate(2026, 3, 2) << 0 << 1 << 15;
            QTest::newRow(n + " huge capacity") << int(e) << QDate(2026, 3, 2) << QDate(2026, 3, 3) << 500 << 2 << 100;
            QTest::newRow(n + " 31 days") << int(e) << QDate(2026, 3, 1) << QDate(2026, 3, 31) << 20 << 31 << 20;
            QTest::newRow(n + " 32 days") << int(e) << QDate(2026, 3, 1) << QDate(2026, 4, 1) << 20 << 1 << 20;
            QTest::newRow(n + " reversed") << int(e) << QDate(2026, 3, 4) << QDate(2026, 3, 2) << 20 << 1 << 20;
            QTest::newRow(n + " no dates") << int(e) << QDate() << QDate() << 20 << 1 << 20;
        }
    }
    void linesPerSessionDay()
    {
        QFETCH(int, engine);
        QFETCH(QDate, start);
        QFETCH(QDate, end);
        QFETCH(int, capacity);
        QFETCH(int, days);
        QFETCH(int, blankLines);
        TestDatabase db(static_cast<Engine>(engine));
        auto s = db.session();
        const qlonglong id = test::addAttendanceCourse(*s, {.attendance = {"Si", ""}, .start = start, .end = end});
        // Overwrites the fixture's capacity after the course exists, so each row's value is the
        // one the sheets see.
        s->exec(QStringLiteral("UPDATE capa_programacion SET capacidad = ? WHERE idprogramacion = ?"), {capacity, id});

        const ResultSet blank = call(*s, QStringLiteral("capaAsistenciaBlanco"), 1, id);
        // For example, three days at 20 lines give 60 rows.
        QCOMPARE(blank.size(), days * blankLines);
        const ResultSet filled = call(*s, QStringLiteral("capaAsistenciaPreLleno"), 1, id);
        // Both enrolled workers print each day whether marked or not, so the count is days × 2.
        QCOMPARE(filled.size(), days * 2);
        for (const ResultSet *r : {&blank, &filled}) {
            QCOMPARE(datesOf(*r).size(), days);
            // totaldias repeats the day count on every row, and dia counts from 1, so the last
            // row's dia equals the number of days.
            QCOMPARE(r->first().integer(QStringLiteral("totaldias")), days);
            QCOMPARE(r->record(r->size() - 1).integer(QStringLiteral("dia")), days);
            // Undated means no valid start, or a multi-day range that collapsed to one day (the
            // 32-day and reversed rows). A one-day course with start equal to end stays dated.
            const bool undated = !start.isValid() || (days == 1 && start != end);
            if (undated)
                QVERIFY(r->first().isNull(QStringLiteral("fecha")));
            else
                QCOMPARE(r->record(r->size() - 1).value(QStringLiteral("fecha")).toDate(), end);
        }
        // renglon numbers the lines within a day from 1, so record blankLines - 1 is the last line
        // of the first day.
        QCOMPARE(blank.record(blankLines - 1).integer(QStringLiteral("renglon")), blankLines);
        QCOMPARE(pairs(filled, QStringLiteral("renglon")).mid(0, 2), (QStringList{"1=1", "2=2"}));
    }

    // Both slots print as one schedule; a second slot of "00:00:00" is none.
    void scheduleOfBothSlots_data() { test::addEngineRows(); }
    void scheduleOfBothSlots()
    {
        TestDatabase db(test::currentEngine());
        auto s = db.session();
        const qlonglong id = test::addAttendanceCourse(*s, {.attendance = {"Si"}});
        s->exec(QStringLiteral("UPDATE capa_programacion SET horaini2 = '14:30:00', horafin2 = '18:00:00' "
                               "WHERE idprogramacion = ?"),
                {id});
        // The slots are joined with " y " and printed without seconds.
        QCOMPARE(call(*s, QStringLiteral("capaAsistencia"), 1, id).first().text(QStringLiteral("horario")),
                 QStringLiteral("08:00 a 12:00 y 14:30 a 18:00"));
    }
};

QTEST_GUILESS_MAIN(TestAttendanceProcedures)
#include "tst_attendanceprocedures.moc"
