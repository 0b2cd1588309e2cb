// Rescheduling on both engines: a scheduled course is moved once, with its reason, and is then locked;
// the refusals of the screen and of the procedure behind it; the right that gates it.
#include "AttendanceScreenFixture.h"
#include "data/CompanyCode.h"
#include "data/CourseHeader.h"
#include "data/ScheduledCourses.h"
#include "programme/ScheduledCourseList.h"
#include "programme/TREPROGRAMAR.h"
#include "support/DatabaseContents.h"
#include "support/SchedulingFixture.h"

#include <QTest>

using namespace capa;
using namespace Qt::Literals::StringLiterals;
using test::edit;
using test::SchedulingFixture;

namespace {

// Read once when the test binary loads; every schedule date below is built in this year, so the
// fixtures always fall in the year of the run.
const int thisYear = QDate::currentDate().year();

// Finds the row whose column 0 reads the id as text and makes it current; the checks after each
// call show that the screen fills its edits from the current row. A failed QVERIFY here returns
// only from this helper, though QTest still records the test as failed.
void select(TREPROGRAMAR *s, qlonglong id)
{
    const int row = test::rowOf(s->list()->browse(), 0, QString::number(id));
    QVERIFY(row >= 0);
    QVERIFY(s->list()->browse()->setCurrentRow(row));
}

} // namespace

// Each data-driven slot builds a fresh SchedulingFixture for its engine row, so no schedule,
// message or right carries over from one row to the next.
class TestTReprogramar : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { qputenv("QT_QPA_PLATFORM", "offscreen"); }

    // The course is moved with its reason: the move is kept apart with the course's former start, the
    // course shows its rescheduling id and is locked; a second move is refused.
    void reschedulesOnceWithItsReason_data() { test::addEngineRows(); }
    void reschedulesOnceWithItsReason()
    {
        SchedulingFixture f(test::currentEngine());
        // Two schedules of the fixture's course in company 1: id is the one moved, and other is a
        // control that must still have no rescheduling id afterwards.
        const qlonglong id = f.addSchedule(1, f.course, QDate(thisYear, 3, 2), QDate(thisYear, 3, 3));
        const qlonglong other = f.addSchedule(1, f.course, QDate(thisYear, 5, 4), QDate(thisYear, 5, 4));
        auto s = f.open<TREPROGRAMAR>();
        QCOMPARE(s->windowTitle(), u"Reprogramar"_s);
        // On this screen column 15 of the list is hidden while the rescheduling-id column stays
        // visible; that column is how a moved course is told apart.
        QVERIFY(s->list()->browse()->isColumnHidden(15));
        QVERIFY(!s->list()->browse()->isColumnHidden(ScheduledCourseList::rescheduleIdColumn));
        // Both schedules are listed, so neither is filtered out before the move.
        QCOMPARE(s->list()->browse()->rowCount(), 2);
        select(s.get(), id);
        // Selecting the row fills the id edit, and the reason stays empty because the course has
        // never been moved.
        QCOMPARE(edit(s.get(), "txtIdProgramacion")->text(), QString::number(id));
        QCOMPARE(edit(s.get(), "txtMotivo")->text(), QString());

        // The new start goes in as text in dd/MM/yyyy: 6 April replaces the former start of 2
        // March.
        edit(s.get(), "dtpFechaReprogramar")->setText(QDate(thisYear, 4, 6).toString(u"dd/MM/yyyy"_s));
        // The reason holds a semicolon and double quotes, and the stored text must come back
        // exactly as typed.
        edit(s.get(), "txtMotivo")->setText(u"Instructor enfermo; el aula \"B\" no estaba lista"_s);
        SchedulingFixture::press(s.get(), "btnReprogramar");
        QCOMPARE(f.messages.texts(), QStringList{u"Reprogramación creada"_s});

        // The whole rescheduling table is read; exactly one row proves that one move was inserted.
        const ResultSet move = f.session->query(
            u"SELECT idreprogramacion, idProgramacion, fecha, fechaanterior, motivo FROM capa_reprogramacion"_s);
        QCOMPARE(move.size(), 1);
        const RowView m = move.first();
        QCOMPARE(m.integer(u"idProgramacion"_s), id);
        QCOMPARE(m.value(u"fecha"_s).toDate(), QDate(thisYear, 4, 6));
        // fechaanterior keeps the former start (2 March), not the former end (3 March).
        QCOMPARE(m.value(u"fechaanterior"_s).toDate(), QDate(thisYear, 3, 2));
        QCOMPARE(m.text(u"motivo"_s), u"Instructor enfermo; el aula \"B\" no estaba lista"_s);
        // The course row now points at the move's key, and its finicial still begins with 2 March
        // in ISO form, so the date change lives in the move record.
        QCOMPARE(f.stored(u"idreprogramacion"_s).toLongLong(), m.integer(u"idreprogramacion"_s));
        QCOMPARE(f.stored(u"finicial"_s).left(10), QDate(thisYear, 3, 2).toString(Qt::ISODate));
        // coalesce makes NULL and 0 both mean "never moved", so the control schedule counts
        // whichever way the engine stores it.
        QCOMPARE(f.count(u"SELECT count(*) FROM capa_programacion WHERE idProgramacion = ? AND "
                         u"coalesce(idreprogramacion, 0) = 0"_s,
                         {other}),
                 1);
        // The course header read through the application's own query must also show the
        // rescheduling id, not only the raw table.
        const std::optional<CourseHeaderData> header =
            scheduledCourseHeader(f.connection, companyCode(f.company), QString::number(id));
        QVERIFY(header && header->idReprogramacion != 0);

        // The reloaded list shows the move; choosing the course again shows its reason, and it cannot move twice.
        select(s.get(), id);
        // The list was reloaded after the save, so selecting again reads the new id from it.
        QCOMPARE(s->list()->selectedRescheduleId(), m.integer(u"idreprogramacion"_s));
        QCOMPARE(edit(s.get(), "txtMotivo")->text(), m.text(u"motivo"_s));
        // Cleared so that the next comparison sees only the refusal of the second press.
        f.messages.clear();
        SchedulingFixture::press(s.get(), "btnReprogramar");
        // The refusal names the course id, and the table still holds just the first move.
        QCOMPARE(f.messages.texts(), QStringList{u"La programación %1 ya fue reprogramada."_s.arg(id)});
        QCOMPARE(f.count(u"SELECT count(*) FROM capa_reprogramacion"_s), 1);
    }

    // The screen's refusals come before anything is sent; nothing is stored.
    void screenRefusals_data()
    {
        // The engine travels as an int and is cast back to Engine in the test.
        QTest::addColumn<int>("engine");
        QTest::addColumn<bool>("withCourse");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QString>("message");
        for (Engine e : test::testEngines()) {
            const QByteArray n = test::engineName(e).toUtf8();
            // With no schedule added, the list has no course to act on; the reason is not blank,
            // so the course check is the one that must fire.
            QTest::newRow(n + " no course")
                << int(e) << false << u"Cambio"_s << u"Debe indicar una programación para reprogramar."_s;
            // No row is selected explicitly, yet the expected message shows that the lone schedule
            // passes the course check; three blanks are refused as no reason at all.
            QTest::newRow(n + " no reason")
                << int(e) << true << u"   "_s << u"Debe indicar un motivo para la reprogramacion."_s;
        }
    }
    void screenRefusals()
    {
        QFETCH(int, engine);
        QFETCH(bool, withCourse);
        QFETCH(QString, reason);
        QFETCH(QString, message);
        SchedulingFixture f(static_cast<Engine>(engine));
        if (withCourse)
            f.addSchedule(1, f.course, QDate(thisYear, 3, 2), QDate(thisYear, 3, 3));
        // Snapshot taken before the screen opens and compared at the end, so any write, even one
        // undone, fails the row.
        const test::DatabaseContents before = test::databaseContents(*f.session);
        auto s = f.open<TREPROGRAMAR>();
        edit(s.get(), "txtMotivo")->setText(reason);
        SchedulingFixture::press(s.get(), "btnReprogramar");
        QCOMPARE(f.messages.texts(), QStringList{message});
        QVERIFY(test::databaseContents(*f.session) == before);
    }

    // What reaches the database is checked there too, with the same words on both engines: another
    // workstation's move since the list was read, an unknown course, an empty or too long reason.
    void procedureRefusals_data()
    {
        // course is a token that is turned into an id only after the fixture exists, because the
        // ids are known only then.
        QTest::addColumn<int>("engine");
        QTest::addColumn<QString>("course");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QString>("message");
        for (Engine e : test::testEngines()) {
            const QByteArray n = test::engineName(e).toUtf8();
            // "moved" is a schedule already moved through rescheduleCourse itself, so the refusal
            // comes from the procedure, not from the list the screen read.
            QTest::newRow(n + " moved meanwhile")
                << int(e) << u"moved"_s << u"Otra vez"_s << u"La programación %1 ya fue reprogramada."_s;
            QTest::newRow(n + " unknown")
                << int(e) << u"999999"_s << u"Cambio"_s << u"La programación 999999 no existe en la empresa."_s;
            QTest::newRow(n + " other company's")
                << int(e) << u"other"_s << u"Cambio"_s << u"La programación %1 no existe en la empresa."_s;
            // A null reason sent straight to the procedure: the screen would refuse it first, so
            // this row checks the procedure alone.
            QTest::newRow(n + " empty reason")
                << int(e) << u"free"_s << QString() << u"Debe indicar un motivo para la reprogramacion."_s;
            // One character past the 250 allowed.
            QTest::newRow(n + " 251 characters")
                << int(e) << u"free"_s << QString(251, u'x')
                << u"El motivo de la reprogramación admite como máximo 250 caracteres."_s;
        }
    }
    void procedureRefusals()
    {
        QFETCH(int, engine);
        QFETCH(QString, course);
        QFETCH(QString, reason);
        QFETCH(QString, message);
        SchedulingFixture f(static_cast<Engine>(engine));
        // free is never moved, so in the reason rows only the reason can be refused.
        const qlonglong free = f.addSchedule(1, f.course, QDate(thisYear, 3, 2), QDate(thisYear, 3, 3));
        const qlonglong moved = f.addSchedule(1, f.course, QDate(thisYear, 3, 9), QDate(thisYear, 3, 9));
        // The first move must succeed; otherwise the "moved meanwhile" row would test nothing.
        QVERIFY(rescheduleCourse(f.connection, companyCode(f.company), QString::number(moved), QDate(thisYear, 4, 1),
                                 u"Primera vez"_s)
                    .ok());
        // A schedule of company 2 with its own course; asked for with company 1's code, it must
        // read as missing.
        const qlonglong other =
            f.addSchedule(2, f.addCourse(2, u"OTR-1"_s, u"Otro"_s), QDate(thisYear, 3, 2), QDate(thisYear, 3, 2));
        // Any other token is parsed as a number; for example "999999" gives 999999, which no
        // schedule uses.
        const qlonglong id = course == u"free"_s    ? free
                             : course == u"moved"_s ? moved
                             : course == u"other"_s ? other
                                                    : course.toLongLong();
        // Taken after all setup, so only the refused call is being measured.
        const test::DatabaseContents before = test::databaseContents(*f.session);
        const ScheduleSave saved =
            rescheduleCourse(f.connection, companyCode(f.company), QString::number(id), QDate(thisYear, 5, 1), reason);
        QCOMPARE(saved.kind, ScheduleSave::Refused);
        // Messages holding %1 get the resolved id, as in "moved meanwhile"; the unknown-course
        // message already names 999999.
        QCOMPARE(saved.reason, message.contains(u"%1"_s) ? message.arg(id) : message);
        QVERIFY(test::databaseContents(*f.session) == before);
    }

    // "Reprogramar" needs the scheduling screen's save right, G2.
    void permissions_data()
    {
        // The columns are engine, options and enabled, as the test fetches them.
        SchedulingFixture::addOptionColumns();
        for (Engine e : test::testEngines()) {
            const QByteArray n = test::engineName(e).toUtf8();
            QTest::newRow(n + " none") << int(e) << QStringList{} << QStringList{};
            // G1 and G3 are other rights of the scheduling screen; neither enables the button.
            QTest::newRow(n + " G1 G3") << int(e) << QStringList{"G1", "G3"} << QStringList{};
            QTest::newRow(n + " G2") << int(e) << QStringList{"G2"} << QStringList{"btnReprogramar"};
        }
    }
    void permissions()
    {
        QFETCH(int, engine);
        QFETCH(QStringList, options);
        QFETCH(QStringList, enabled);
        SchedulingFixture f(static_cast<Engine>(engine));
        // The rights are granted before the screen is opened.
        f.withOptions(options);
        auto s = f.open<TREPROGRAMAR>();
        // Compared against the names of the listed buttons that are enabled, so the list is empty
        // when the button is disabled.
        QCOMPARE(test::enabledButtons(s.get(), {"btnReprogramar"}), enabled);
    }
};

// Builds the application and runs the private slots in declaration order, each _data slot before
// its test.
QTEST_MAIN(TestTReprogramar)
#include "tst_treprogramar.moc"
