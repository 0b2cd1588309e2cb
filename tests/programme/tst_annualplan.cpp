// The annual plan's readings and multiple scheduling on both engines: the days a year marks, the courses
// of one day, a course's status on a given day, and copies of a scheduled course made all or none.
#include "data/AnnualPlan.h"
#include "support/SchedulingFixture.h"

#include <QTest>

using namespace capa;
using test::SchedulingFixture;

namespace {

QDate day(int y, int m, int d)
{
    return QDate(y, m, d);
}

// Keeps the fecha of each row in the order the plan returns them. The comparison in
// marksEveryDayACourseRuns therefore also checks that the rows come in ascending date order, with
// no day repeated.
QList<QDate> markedDays(const ResultSet &plan)
{
    QList<QDate> days;
    for (const RowView &r : plan.records())
        days << r.value(QStringLiteral("fecha")).toDate();
    return days;
}

// Fails every statement that inserts a scheduled course after the first `allowed` of them.
struct FailingInsert {
    // The hook is installed through DbSession's static setter, not on one session. The object
    // therefore needs no session of its own to fail the inserts that scheduleOnDates makes.
    explicit FailingInsert(int allowed)
    {
        DbSession::setStatementHook([this, allowed](const SqlStatement &statement) {
            // Only inserts into capa_programacion raise seen, because && skips the increment for
            // any other statement. With allowed = 1, the first insert passes (seen 1) and the
            // second throws (seen 2).
            if (statement.text.startsWith(QStringLiteral("INSERT INTO capa_programacion")) && ++seen > allowed)
                throw DbError(QStringLiteral("Falla provocada."), QStringLiteral("PRUEBA"));
        });
    }
    // Resets the hook to empty when the object leaves scope. This is why
    // failureOnALaterDateStoresNothing puts it in its own block: the statements that follow run
    // without the hook.
    ~FailingInsert() { DbSession::setStatementHook({}); }
    // The lambda captures this, so the count lives in the object and the object must outlive the
    // hook; the destructor removes the hook first.
    int seen = 0;
};

// These are the columns a copy must share with its source. The dates, the rescheduling mark and
// the enrolment are checked separately, because a copy is expected to differ in them.
QString copyColumns()
{
    return QStringLiteral("idcurso, idlugar, idinstructor, horaini1, horafin1, horaini2, horafin2, tothoras, "
                          "costopersona, capacidad, stps, norma, modalidad, objetivo");
}

} // namespace

class TestAnnualPlan : public QObject {
    Q_OBJECT

private slots:
    // Every day a course runs is marked in its own year, a course across New Year in both; other
    // companies' courses never.
    void marksEveryDayACourseRuns_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<int>("year");
        QTest::addColumn<QList<QDate>>("marked");
        for (Engine e : test::testEngines()) {
            const QByteArray n = test::engineName(e).toUtf8();
            // The first schedule runs from 30 December to 2 January, so 2023 gets its last two
            // days and 2024 its first two, plus 5 March. 2025 gets only 10 January, and 2026 gets
            // nothing.
            QTest::newRow(n + " 2023") << int(e) << 2023 << QList<QDate>{day(2023, 12, 30), day(2023, 12, 31)};
            QTest::newRow(n + " 2024") << int(e) << 2024
                                       << QList<QDate>{day(2024, 1, 1), day(2024, 1, 2), day(2024, 3, 5)};
            QTest::newRow(n + " 2025") << int(e) << 2025 << QList<QDate>{day(2025, 1, 10)};
            QTest::newRow(n + " 2026") << int(e) << 2026 << QList<QDate>{};
        }
    }
    void marksEveryDayACourseRuns()
    {
        QFETCH(int, engine);
        QFETCH(int, year);
        QFETCH(QList<QDate>, marked);
        SchedulingFixture f(static_cast<Engine>(engine));
        f.addSchedule(1, f.course, day(2023, 12, 30), day(2024, 1, 2));
        f.addSchedule(1, f.course, day(2024, 3, 5), day(2024, 3, 5));
        f.addSchedule(1, f.course, day(2025, 1, 10), day(2025, 1, 10));
        // Company 2's course on 6 March is the only one with another key and name, so the loop
        // below also proves it never reaches company 1's plan.
        f.addSchedule(2, f.addCourse(2, QStringLiteral("OTRA"), QStringLiteral("Otra empresa")), day(2024, 3, 6),
                      day(2024, 3, 6));
        // Only the year is passed; leaving out company 2 is up to the service.
        const ResultSet plan = f.service->ObtenProgramacionesPlan(year);
        QCOMPARE(markedDays(plan), marked);
        for (const RowView &r : plan.records()) {
            QCOMPARE(r.trimmed(QStringLiteral("clavecurso")), QStringLiteral("PRG-01"));
            QCOMPARE(r.trimmed(QStringLiteral("curso")), QStringLiteral("Manejo seguro de montacargas"));
        }
        // No error may be logged for any year, including 2026, which has no course.
        QVERIFY(f.db.errors.errors.isEmpty());
    }

    // The day's list holds every course running on it, each with its own enrolled count.
    void dayListsEveryCourseRunningOnIt_data() { test::addEngineRows(); }
    void dayListsEveryCourseRunningOnIt()
    {
        SchedulingFixture f(test::currentEngine());
        // Runs from 30 June to 2 July, so it covers 1 July without starting on it; the two
        // enrolments below give it inscritos 2.
        const qlonglong across = f.addSchedule(1, f.course, day(2024, 6, 30), day(2024, 7, 2));
        const qlonglong other = f.addCourse(1, QStringLiteral("PRG-02"), QStringLiteral("Primeros auxilios"));
        const qlonglong oneDay = f.addSchedule(1, other, day(2024, 7, 1), day(2024, 7, 1));
        // PRG-02 on 3 July is outside the day asked for and must not be listed.
        f.addSchedule(1, other, day(2024, 7, 3), day(2024, 7, 3));
        f.enrol(1, across, 101);
        f.enrol(1, across, 102);
        const ResultSet courses = f.service->ObtenProgramacionesPlanDetalleDiario(QStringLiteral("20240701"));
        // The expected order puts the course that began on 30 June before the one-day course of 1
        // July.
        QCOMPARE(courses.size(), 2);
        QCOMPARE(courses.record(0).integer(QStringLiteral("idprogramacion")), across);
        QCOMPARE(courses.record(0).integer(QStringLiteral("inscritos")), 2);
        QCOMPARE(courses.record(1).integer(QStringLiteral("idprogramacion")), oneDay);
        QCOMPARE(courses.record(1).trimmed(QStringLiteral("clavecurso")), QStringLiteral("PRG-02"));
        QCOMPARE(courses.record(1).integer(QStringLiteral("inscritos")), 0);
        // 4 July falls after both courses and yields an empty list without logging an error.
        QVERIFY(f.service->ObtenProgramacionesPlanDetalleDiario(QStringLiteral("20240704")).isEmpty());
        // A day that is not in the calendar is refused, not read as some other day.
        QVERIFY(f.service->ObtenProgramacionesPlanDetalleDiario(QStringLiteral("20240230")).isEmpty());
        // Only the refused 30 February logs an error; the empty 4 July does not.
        QCOMPARE(f.db.errors.errors.size(), 1);
    }

    void statusOnTheDay_data()
    {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QString>("status");
        QTest::newRow("day before it starts") << day(2024, 6, 29) << QStringLiteral("Por efectuarse");
        QTest::newRow("first day") << day(2024, 6, 30) << QStringLiteral("Efectuandose");
        QTest::newRow("running") << day(2024, 7, 1) << QStringLiteral("Efectuandose");
        QTest::newRow("last day") << day(2024, 7, 2) << QStringLiteral("Efectuandose");
        QTest::newRow("day after it ends") << day(2024, 7, 3) << QStringLiteral("Ya efectuado");
    }
    void statusOnTheDay()
    {
        QFETCH(QDate, today);
        QFETCH(QString, status);
        // Both bounds count as running. A course from 30 June to 2 July is "Efectuandose" on 30
        // June and on 2 July, and only the days outside that span change the status.
        QCOMPARE(scheduleStatus(day(2024, 6, 30), day(2024, 7, 2), today), status);
    }

    // Each copy is the source moved to its date, lasting as long, with nobody enrolled.
    void copiesTheSourceOntoEachDate_data() { test::addEngineRows(); }
    void copiesTheSourceOntoEachDate()
    {
        SchedulingFixture f(test::currentEngine());
        // The source lasts three days, 1 to 3 March, so copies starting 15 and 22 March must end
        // on 17 and 24 March.
        const qlonglong source = f.addSchedule(1, f.course, day(2024, 3, 1), day(2024, 3, 3));
        // Worker 101 is enrolled on the source only; the copies must start with nobody.
        f.enrol(1, source, 101);
        // The company and the source id go in as text, and the dates as yyyyMMdd strings.
        const MultipleSchedule made = scheduleOnDates(f.connection, companyCode(1), QString::number(source),
                                                      {QStringLiteral("20240315"), QStringLiteral("20240322")});
        QVERIFY2(made.ok(), qPrintable(made.reason));
        // created holds the new ids in the order of the dates, which the loop below pairs with
        // dates.at(i).
        QCOMPARE(made.created.size(), 2);
        const QString columns = copyColumns();
        const ResultSet original = f.session->query(
            QStringLiteral("SELECT %1 FROM capa_programacion WHERE idProgramacion = ?").arg(columns), {source});
        const QList<QPair<QDate, QDate>> dates{{day(2024, 3, 15), day(2024, 3, 17)},
                                               {day(2024, 3, 22), day(2024, 3, 24)}};
        for (int i = 0; i < 2; ++i) {
            const qlonglong id = made.created.at(i);
            const ResultSet copy = f.session->query(
                QStringLiteral("SELECT %1 FROM capa_programacion WHERE empresa = 1 AND idProgramacion = ?")
                    .arg(columns),
                {id});
            // Compares whole rows, column by column, in the order copyColumns lists them.
            QCOMPARE(copy.rows, original.rows);
            const ResultSet span = f.session->query(
                QStringLiteral("SELECT finicial, ffinal, coalesce(idreprogramacion, 0) FROM capa_programacion "
                               "WHERE idProgramacion = ?"),
                {id});
            QCOMPARE(span.rows.first().value(0).toDate(), dates.at(i).first);
            QCOMPARE(span.rows.first().value(1).toDate(), dates.at(i).second);
            QCOMPARE(span.rows.first().value(2).toLongLong(), 0);
            QCOMPARE(f.count(QStringLiteral("SELECT count(*) FROM capa_empleadoProgramacion WHERE idProgramacion = ?"),
                             {id}),
                     0);
        }
        // The source plus the two copies.
        QCOMPARE(f.schedules(), 3);
    }

    // What cannot be copied is refused with its reason, and nothing is stored.
    void refusesAndStoresNothing_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<QString>("source"); // "*": the scheduled course of the fixture
        QTest::addColumn<QStringList>("dates");
        QTest::addColumn<QString>("reason");
        for (Engine e : test::testEngines()) {
            const QByteArray n = test::engineName(e).toUtf8();
            // An empty source id, not an id that does not exist.
            QTest::newRow(n + " no source") << int(e) << QString() << QStringList{QStringLiteral("20240315")}
                                            << QStringLiteral("Debe indicar una programacion a replicar");
            QTest::newRow(n + " no dates") << int(e) << QStringLiteral("*") << QStringList{}
                                           << QStringLiteral("Debe indicar una fecha para crear la programacion");
            // The repeated date is reported as dd/MM/yyyy, and nothing is stored even though its
            // first occurrence is valid.
            QTest::newRow(n + " same date twice")
                << int(e) << QStringLiteral("*")
                << QStringList{QStringLiteral("20240315"), QStringLiteral("20240322"), QStringLiteral("20240315")}
                << QStringLiteral("La fecha 15/03/2024 está dos veces en la lista; quite una para no crear la misma "
                                  "programación dos veces.");
            // The invalid date comes after a valid one. Since nothing is stored, the whole list is
            // checked before any insert.
            QTest::newRow(n + " not a day")
                << int(e) << QStringLiteral("*") << QStringList{QStringLiteral("20240315"), QStringLiteral("20240230")}
                << QStringLiteral("La fecha \"20240230\" no es una fecha válida del calendario.");
            QTest::newRow(n + " unknown source")
                << int(e) << QStringLiteral("999999") << QStringList{QStringLiteral("20240315")}
                << QStringLiteral("La programación 999999 no existe en la empresa.");
        }
    }
    void refusesAndStoresNothing()
    {
        QFETCH(int, engine);
        QFETCH(QString, source);
        QFETCH(QStringList, dates);
        QFETCH(QString, reason);
        SchedulingFixture f(static_cast<Engine>(engine));
        const qlonglong id = f.addSchedule(1, f.course, day(2024, 3, 1), day(2024, 3, 1));
        const MultipleSchedule made = scheduleOnDates(
            f.connection, companyCode(1), source == QStringLiteral("*") ? QString::number(id) : source, dates);
        // Refused, unlike Failed, logs no error, and the schedule count stays at the source's 1.
        QCOMPARE(made.kind, MultipleSchedule::Refused);
        QCOMPARE(made.reason, reason);
        QCOMPARE(f.schedules(), 1);
        QVERIFY(f.db.errors.errors.isEmpty());
    }

    // A failure at any date undoes the dates before it: all the copies or none.
    void failureOnALaterDateStoresNothing_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<int>("allowed");
        for (Engine e : test::testEngines())
            for (int allowed : {0, 1, 2})
                QTest::addRow("%s after %d", qPrintable(test::engineName(e)), allowed) << int(e) << allowed;
    }
    void failureOnALaterDateStoresNothing()
    {
        QFETCH(int, engine);
        QFETCH(int, allowed);
        SchedulingFixture f(static_cast<Engine>(engine));
        const qlonglong id = f.addSchedule(1, f.course, day(2024, 3, 1), day(2024, 3, 1));
        MultipleSchedule made;
        {
            FailingInsert fault(allowed);
            made =
                scheduleOnDates(f.connection, companyCode(1), QString::number(id),
                                {QStringLiteral("20240315"), QStringLiteral("20240322"), QStringLiteral("20240329")});
        }
        // An insert failure is Failed, not Refused, and logs exactly one error.
        QCOMPARE(made.kind, MultipleSchedule::Failed);
        QCOMPARE(f.db.errors.errors.size(), 1);
        // Even when two copies were inserted before the third failed, only the source is left, so
        // the earlier inserts were undone.
        QCOMPARE(f.schedules(), 1);
    }

    // The dates on which the course is already scheduled: the source's own, and after a first press every
    // date of the list.
    void datesTheCourseAlreadyHas_data() { test::addEngineRows(); }
    void datesTheCourseAlreadyHas()
    {
        SchedulingFixture f(test::currentEngine());
        const qlonglong id = f.addSchedule(1, f.course, day(2024, 3, 1), day(2024, 3, 1));
        // Another course on a listed date does not count.
        f.addSchedule(1, f.addCourse(1, QStringLiteral("PRG-02"), QStringLiteral("Otro")), day(2024, 3, 22),
                      day(2024, 3, 22));
        const QStringList dates{QStringLiteral("20240301"), QStringLiteral("20240315"), QStringLiteral("20240322")};
        // Only the source's own 1 March counts; 22 March holds PRG-02, which is another course.
        QCOMPARE(datesAlreadyScheduled(f.connection, companyCode(1), QString::number(id), dates),
                 QStringList{QStringLiteral("20240301")});
        // Creates the 15 and 22 March copies, after which all three listed dates are taken by this
        // course.
        QVERIFY(scheduleOnDates(f.connection, companyCode(1), QString::number(id), dates.mid(1)).ok());
        QCOMPARE(datesAlreadyScheduled(f.connection, companyCode(1), QString::number(id), dates), dates);
    }
};

QTEST_MAIN(TestAnnualPlan)
#include "tst_annualplan.moc"
