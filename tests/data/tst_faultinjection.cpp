/*
 * Runs each data operation that writes several statements once for every statement position,
 * injecting a DbError at statement N for N = 1, 2, … until an attempt hits no fault. A faulted
 * attempt must catch the error and report failure. It must also leave the database contents as
 * they were before the attempt, apart from tables listed in the operation's mayKeep. The first
 * attempt with no fault must report success and change something. All operations run in order on
 * one Fixture per engine, so each starts from the state the previous successful ones left.
 */
#include "data/AttendanceGrades.h"
#include "data/AutomaticScheduling.h"
#include "data/CompanyCode.h"
#include "data/CourseCatalog.h"
#include "data/Enrollment.h"
#include "data/PlaceCatalog.h"
#include "data/PositionCatalog.h"
#include "data/ScheduledCourses.h"
#include "data/TAdoDataSource.h"
#include "data/UpdateScripts.h"
#include "data/clsConexion.h"
#include "support/DatabaseContents.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <functional>

using namespace capa;
using namespace Qt::Literals::StringLiterals;

namespace {

// The company-1 code, in the string form that every operation below receives.
const QString company = companyCode(1);

struct Fixture {
    // One seeded database per engine. The session, connection and dataSource are all built on its
    // backend, and the test reads through the session what the operations write through the other
    // two.
    explicit Fixture(Engine engine)
        : db(engine, database::SeedKind::DemoWithTraining), session(db.session()), connection(db.backend()),
          dataSource(db.backend())
    {
    }
    qlonglong scalar(const QString &sql) { return session->scalar(sql).toLongLong(); }
    // Returns the (empresa, codigo) pairs enrolled in one scheduled course, ordered by codigo. The
    // attendance and grade operations use these lists as their workers.
    QList<EnrolledWorker> enrolled(qlonglong schedule)
    {
        QList<EnrolledWorker> workers;
        for (const Row &r : session
                                ->query(u"SELECT empresa, codigo FROM capa_empleadoProgramacion WHERE "
                                        u"idProgramacion = ? ORDER BY codigo"_s,
                                        {schedule})
                                .rows)
            workers.append({r.value(0).toLongLong(), r.value(1).toLongLong()});
        return workers;
    }

    test::TestDatabase db;
    std::unique_ptr<DbSession> session;
    clsConexion connection;
    TAdoDataSource dataSource;
};

// One operation that writes several statements, and the tables whose rows it may keep when a part of it
// fails by design (an update script is registered even when one of its batches was refused).
struct Operation {
    QString name;
    std::function<bool(Fixture &)> run; // true when it reports success
    // Tables whose contents are replaced by the before snapshot before comparing, so changes to
    // them are allowed.
    QStringList mayKeep;
    // Optional; it runs before the before snapshot is taken, so whatever it clears is part of the
    // baseline.
    std::function<void(Fixture &)> reset; // before each attempt, when a failed attempt leaves a mark
};

// Fails the `target`-th statement run by any session from now on.
struct InjectedFault {
    explicit InjectedFault(int target)
    {
        // The hook is shared by every session and replaces any earlier one. It captures this, so
        // the object must stay in place until the destructor clears the hook.
        DbSession::setStatementHook([this, target](const SqlStatement &statement) {
            // seen counts every statement, so only the target-th one throws; later statements pass
            // because seen is already past target.
            if (++seen == target) {
                // An empty failed after the run means the operation had fewer than target
                // statements, so it ran whole.
                failed = statement.text;
                throw DbError(u"Falla provocada en la sentencia %1."_s.arg(target), u"PRUEBA"_s);
            }
        });
    }
    // Clearing the hook keeps the snapshot queries made after the block from being counted or
    // failed.
    ~InjectedFault() { DbSession::setStatementHook({}); }
    int seen = 0;
    QString failed;
};

} // namespace

class TestFaultInjection : public QObject {
    Q_OBJECT

private slots:
    void nothingOfAFailedOperationRemains_data() { test::addEngineRows(); }
    void nothingOfAFailedOperationRemains();
};

void TestFaultInjection::nothingOfAFailedOperationRemains()
{
    // The engine comes from the current data row that addEngineRows added.
    Fixture f(test::currentEngine());
    // Demo scheduled courses of company 1 with enrolments, each used by one operation.
    const ResultSet courses = f.session->query(
        u"SELECT idProgramacion FROM capa_empleadoProgramacion WHERE empresa = 1 GROUP BY idProgramacion "
        u"HAVING count(*) >= 3 ORDER BY idProgramacion"_s);
    // Four distinct schedules, each with at least three enrolments, give the delete, empty,
    // attendance and grade operations a schedule each.
    QVERIFY(courses.rows.size() >= 4);
    const qlonglong deleted = courses.rows.at(0).value(0).toLongLong();
    const qlonglong emptied = courses.rows.at(1).value(0).toLongLong();
    const qlonglong attended = courses.rows.at(2).value(0).toLongLong();
    const qlonglong graded = courses.rows.at(3).value(0).toLongLong();
    // The worker lists are read before any operation runs, while the enrolments are still the
    // seeded ones.
    const QList<EnrolledWorker> attendedWorkers = f.enrolled(attended), gradedWorkers = f.enrolled(graded);
    // The script folder lives in the test database's folder. The file below holds two inserts
    // ended by one GO, which forms one batch of two statements.
    const QString script = f.db.folder() + u"/ActualDB"_s;
    QDir().mkpath(script);
    {
        QFile file(script + u"/ActualDB_inyeccion.sql"_s);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("INSERT INTO capa_lugar (empresa, idlugar, lugar) VALUES (1, 'SCR1', 'Uno');\n"
                   "INSERT INTO capa_lugar (empresa, idlugar, lugar) VALUES (1, 'SCR2', 'Dos')\nGO\n");
    }
    // These are the first three (occupation, course) pairs not yet linked as required courses. The
    // operation later counts 3 additions as success.
    QList<PositionCourse> requirements;
    for (const Row &r : f.session
                            ->query(u"SELECT t.ocupacion, c.idcurso FROM tabulador t, capa_curso c WHERE t.empresa = 1 "
                                    u"AND c.empresa = 1 AND NOT EXISTS (SELECT 1 FROM capa_puestocurso p WHERE "
                                    u"p.empresa = 1 AND p.ocupacion = t.ocupacion AND p.idcurso = c.idcurso) "
                                    u"ORDER BY t.ocupacion, c.idcurso"_s)
                            .rows.mid(0, 3))
        requirements.append({r.value(0).toString(), r.value(1).toLongLong()});
    QCOMPARE(requirements.size(), 3);
    // The newest scheduled course of company 1 that is not itself a rescheduling is the one moved.
    const qlonglong moved = f.scalar(u"SELECT max(idProgramacion) FROM capa_programacion WHERE empresa = 1 "
                                     u"AND coalesce(idreprogramacion, 0) = 0"_s);

    // Order matters: "every candidate enrolled" follows "every enrolment removed" on the same
    // schedule, so it starts from an empty list.
    const QList<Operation> operations{
        {u"deleting a scheduled course with its enrolments"_s,
         [&](Fixture &x) { return deleteScheduledCourse(x.connection, company, QString::number(deleted)).ok(); }},
        {u"a place saved for all companies"_s,
         [](Fixture &x) {
             return insertPlaceForAllCompanies(x.connection, {u"INY01"_s, u"Aula inyectada"_s}).ok;
         }},
        {u"a course saved for all companies"_s,
         [](Fixture &x) {
             CourseRecord course;
             course.clave = u"INY-C"_s;
             course.nombre = u"Curso inyectado"_s;
             course.tothoras = 4;
             return saveCourseForAllCompanies(x.dataSource, course).ok;
         }},
        {u"every enrolment removed"_s,
         [&](Fixture &x) { return removeAllEnrollments(x.connection, company, QString::number(emptied)).ok(); }},
        {u"every candidate enrolled"_s,
         [&](Fixture &x) { return enrollAllCandidates(x.connection, company, QString::number(emptied)).ok(); }},
        {u"attendance of every enrolled worker with its audit entry"_s,
         [&](Fixture &x) {
             return recordAttendance(x.connection, company, QString::number(attended), attendedWorkers, u"No"_s,
                                     u"admin"_s)
                 .ok();
         }},
        {u"grades of every attendee"_s,
         [&](Fixture &x) {
             return saveGrades(x.connection, company, QString::number(graded), gradedWorkers, 77, u"inyección"_s).ok();
         }},
        {u"required courses of positions"_s,
         [&](Fixture &x) { return addRequiredCourses(x.connection, company, requirements, 80) == 3; }},
        {u"automatic scheduling with the new hires"_s,
         [](Fixture &x) { return scheduleAutomaticCourses(x.connection, company, QDate(2027, 1, 11)).ok(); }},
        {u"a scheduled course rescheduled"_s,
         [&](Fixture &x) {
             return rescheduleCourse(x.connection, company, QString::number(moved), QDate(2027, 2, 1), u"Inyección"_s)
                 .ok();
         }},
        {u"an update script of two statements in one batch"_s,
         [&](Fixture &x) {
             // A faulted batch still registers the script, so actualizadb may keep a row. The
             // reset empties ActualizaDB before each attempt so every attempt starts without that
             // row.
             const UpdateScripts::Outcome outcome = UpdateScripts::apply(x.dataSource, script);
             // Success here means no batch failed and exactly one script ran.
             return outcome.failedBatches == 0 && outcome.ran.size() == 1;
         },
         {u"actualizadb"_s},
         [](Fixture &x) { x.session->exec(u"DELETE FROM ActualizaDB"_s); }},
    };

    for (const Operation &operation : operations) {
        bool succeeded = false;
        // Targets run from 1 up to 499, stopping at the first attempt that passes every statement.
        for (int target = 1; target < 500 && !succeeded; ++target) {
            if (operation.reset)
                operation.reset(f);
            const test::DatabaseContents before = test::databaseContents(*f.session);
            QString failedStatement;
            {
                // The fault exists only inside this block, so the before and after snapshots are
                // neither counted nor failed.
                const InjectedFault fault(target);
                try {
                    succeeded = operation.run(f);
                } catch (const DbError &e) {
                    // An operation must catch its own DbError; one that escapes fails the test and
                    // names the statement.
                    QFAIL(qPrintable(u"%1: statement %2 (%3) failed and the failure escaped: %4"_s.arg(
                        operation.name, QString::number(target), fault.failed.left(80), e.description())));
                }
                failedStatement = fault.failed;
            }
            // Once the fault comes after the operation's last statement, the operation has run whole.
            if (failedStatement.isEmpty()) {
                QVERIFY2(succeeded, qPrintable(operation.name + u": failed with no fault"_s));
                // A clean run must change something, so an operation that silently does nothing
                // cannot pass.
                QVERIFY2(test::databaseContents(*f.session) != before,
                         qPrintable(operation.name + u": changed nothing"_s));
                break;
            }
            // A faulted attempt must never report success.
            QVERIFY2(!succeeded, qPrintable(u"%1: reported success with statement %2 failed (%3)"_s.arg(operation.name)
                                                .arg(target)
                                                .arg(failedStatement.left(80))));
            test::DatabaseContents after = test::databaseContents(*f.session);
            test::DatabaseContents expected = before;
            // Each table in mayKeep is overwritten with its before contents, so only the other
            // tables are compared.
            for (const QString &table : operation.mayKeep)
                after.insert(table, expected.value(table));
            QVERIFY2(after == expected,
                     qPrintable(u"%1: statement %2 failed (%3), left behind: %4"_s.arg(operation.name)
                                    .arg(target)
                                    .arg(failedStatement.left(80), test::contentsDifference(expected, after))));
        }
        // This fails if every one of the 499 attempts hit a fault.
        QVERIFY2(succeeded, qPrintable(operation.name + u": never succeeded"_s));
    }
}

QTEST_MAIN(TestFaultInjection)
#include "tst_faultinjection.moc"
