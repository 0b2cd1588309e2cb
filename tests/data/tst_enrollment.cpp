/*
 * Runs the enrolment procedures and write functions against a fresh Fixture in each test slot,
 * once per engine row. The Fixture clears companies 1 and 2 from the enrolment, placement and
 * employee tables, adds one department, one job and four workers, and commits. It then adds three
 * scheduled courses through test::addScheduledCourse. Tests seed enrolments directly with enrol(),
 * call stored procedures through call(), or use the enrollWorker, enrollAllCandidates and remove
 * functions through the clsConexion. They read results back with rows() and column(). Write
 * failures land in db.errors, one labelled entry per failed write, so tests that expect success
 * check it stays empty.
 */
#include "data/CompanyCode.h"
#include "data/Enrollment.h"
#include "data/clsConexion.h"
#include "support/TestDatabase.h"
#include "support/TrainingFixture.h"

#include <QTest>

using namespace capa;
using namespace Qt::Literals::StringLiterals;

namespace {

// The write functions take the company as this code text, while the fixture's own SQL and the
// procedures are given the number 1.
const QString company = companyCode(1);

// Company 1 with three workers of its own (one who left, one not placed in any department) and one
// scheduled course; company 2 with a worker and a course of its own.
struct Fixture {
    // Members are built in declaration order (db, session, connection), which matches this list;
    // session and connection are both taken from db, so db must stay declared first.
    explicit Fixture(Engine engine) : db(engine), session(db.session()), connection(db.backend())
    {
        // The cleanup and the worker rows are committed together before any course is added, so
        // the courses are created over a settled set of workers.
        Transaction t(*session);
        // Only rows of companies 1 and 2 are removed, so whatever else the database holds is left
        // alone.
        for (const char *table : {"capa_empleadoProgramacion", "llaves", "empleados"})
            session->exec(QStringLiteral("DELETE FROM %1 WHERE empresa IN (1, 2)").arg(QLatin1String(table)));
        // The department and job are deleted and re-inserted so each run starts with exactly one
        // C1 department and one P1 job for company 1.
        session->exec(QStringLiteral("DELETE FROM centros WHERE empresa = 1 AND centro = 'C1'"));
        session->exec(QStringLiteral("DELETE FROM tabulador WHERE empresa = 1 AND ocupacion = 'P1'"));
        session->exec(QStringLiteral("INSERT INTO centros (empresa, centro, nomdepto) VALUES (1, 'C1', 'Almacén')"));
        session->exec(QStringLiteral("INSERT INTO tabulador (empresa, ocupacion, actividad) VALUES (1, 'P1', "
                                     "'Montacarguista')"));
        // Worker 10 is active and placed; worker 20 has activo 'N' and reads "Baja" among the
        // candidates; worker 30 has no llaves row, so his job and department come back null.
        worker(1, 10, QStringLiteral("Íñigo"), QStringLiteral("A"), QStringLiteral("S"), true);
        worker(1, 20, QStringLiteral("Rosa"), QStringLiteral("B"), QStringLiteral("N"), true);
        worker(1, 30, QStringLiteral("Saúl"), QStringLiteral("A"), QStringLiteral("S"), false);
        // Company 2's worker reuses code 10, so any query that ignores the company would show him
        // next to company 1's worker 10.
        worker(2, 10, QStringLiteral("Ajeno"), QStringLiteral("A"), QStringLiteral("S"), false);
        t.commit();
        // The dates, place, instructor and hours of this course are what capaInscritos repeats on
        // each printed row.
        course = test::addScheduledCourse(*session, {.company = 1,
                                                     .key = QStringLiteral("K1"),
                                                     .name = QStringLiteral("Montacargas"),
                                                     .start = QDate(2026, 5, 4),
                                                     .end = QDate(2026, 5, 5),
                                                     .place = QStringLiteral("Patio"),
                                                     .instructor = QStringLiteral("Ing. Núñez"),
                                                     .hours = 8});
        // A second course of company 1 and a course of company 2 with the same key K1; tests check
        // that their enrolments are never touched by work on `course`.
        other = test::addScheduledCourse(*session, {.company = 1, .key = QStringLiteral("K2"), .name = u"Otro"_s});
        foreign = test::addScheduledCourse(*session, {.company = 2, .key = QStringLiteral("K1"), .name = u"Ajeno"_s});
    }
    void worker(qlonglong empresa, qlonglong code, const QString &name, const QString &lastMove, const QString &active,
                bool placed)
    {
        session->exec(QStringLiteral("INSERT INTO empleados (empresa, codigo, nombre, ap_paterno, email, ultmov, "
                                     "activo) VALUES (?, ?, ?, 'Pérez', ?, ?, ?)"),
                      {empresa, code, name, QStringLiteral("w%1@x.test").arg(code), lastMove, active});
        if (placed)
            session->exec(QStringLiteral("INSERT INTO llaves (empresa, codigo, centro, ocupacion) VALUES (?, ?, "
                                         "'C1', 'P1')"),
                          {empresa, code});
    }
    // Writes an enrolment straight to the table, bypassing enrollWorker. The comment 'visto' tells
    // these seeded rows apart from rows the enrolment functions add, which rows() shows with an
    // empty last field. Grade defaults to 0.
    void enrol(qlonglong empresa, qlonglong code, qlonglong on, const QString &attendance, double grade = 0)
    {
        session->exec(QStringLiteral("INSERT INTO capa_empleadoProgramacion (empresa, codigo, idProgramacion, "
                                     "calificacion, asistencia, comentarios) VALUES (?, ?, ?, ?, ?, 'visto')"),
                      {empresa, code, on, grade, attendance});
    }
    // "company/code/attendance/grade" of every enrolment of `on`.
    QStringList rows(qlonglong on)
    {
        QStringList list;
        // Ordered by company and then code so the expected lists have a fixed order. Each entry
        // also ends with the comments, so a seeded row reads like 1/20/Si/9.5/visto.
        const ResultSet r = session->query(
            QStringLiteral("SELECT empresa, codigo, asistencia, calificacion, comentarios FROM "
                           "capa_empleadoProgramacion WHERE idProgramacion = ? ORDER BY empresa, codigo"),
            {on});
        for (const Row &row : r.rows)
            list << QStringLiteral("%1/%2/%3/%4/%5")
                        .arg(row.value(0).toLongLong())
                        .arg(row.value(1).toLongLong())
                        .arg(row.value(2).toString())
                        .arg(row.value(3).toDouble())
                        .arg(row.value(4).toString());
        return list;
    }
    // Binds the arguments to the procedure in the order given and runs it on the fixture's own
    // session.
    ResultSet call(const QString &procedure, const QVariantList &arguments)
    {
        Call c(procedure);
        for (const QVariant &a : arguments)
            c.arg(a);
        return session->run(c);
    }

    test::TestDatabase db;
    // A separate session from the one the clsConexion uses, so direct reads here see what the
    // write functions committed.
    std::unique_ptr<DbSession> session;
    clsConexion connection;
    // Ids of the three courses created in the constructor; 0 only until it finishes.
    qlonglong course = 0, other = 0, foreign = 0;
};

// Collects the text of one named column from every record, in result order; null values come back
// as a null QString, which the tests compare against QString().
QStringList column(const ResultSet &r, const QString &name)
{
    QStringList values;
    for (const RowView row : r.records())
        values << row.text(name);
    return values;
}

} // namespace

// Each test slot has a matching _data slot, and every test slot builds its own Fixture, so no
// state carries from one test to the next.
class TestEnrollment : public QObject {
    Q_OBJECT

private slots:
    // Every worker of the company is a candidate, whatever his status; one who left reads "Baja".
    void candidates_data() { test::addEngineRows(); }
    // Company 1 has three workers and all come back in code order: the one with activo 'N' reads
    // Baja, and the unplaced worker 30 has null puesto and nomdepto. No worker was given
    // ap_materno, so it is null for all three.
    void candidates()
    {
        Fixture f(test::currentEngine());
        // The procedure takes the numeric company; the column list is compared whole, so adding,
        // dropping or reordering a column fails this test.
        const ResultSet r = f.call(QStringLiteral("CapaEmpleadosParaInscripcion"), {1});
        QCOMPARE(r.columnNames(), (QStringList{u"empresa"_s, u"codigo"_s, u"nombre"_s, u"ap_paterno"_s, u"ap_materno"_s,
                                               u"puesto"_s, u"centro"_s, u"nomdepto"_s, u"estatus"_s, u"email"_s}));
        QCOMPARE(column(r, u"codigo"_s), (QStringList{u"10"_s, u"20"_s, u"30"_s}));
        QCOMPARE(column(r, u"nombre"_s), (QStringList{u"Íñigo"_s, u"Rosa"_s, u"Saúl"_s}));
        QCOMPARE(column(r, u"estatus"_s), (QStringList{u"Activo"_s, u"Baja"_s, u"Activo"_s}));
        QCOMPARE(column(r, u"puesto"_s), (QStringList{u"Montacarguista"_s, u"Montacarguista"_s, QString()}));
        QCOMPARE(column(r, u"nomdepto"_s), (QStringList{u"Almacén"_s, u"Almacén"_s, QString()}));
        QCOMPARE(column(r, u"ap_materno"_s), (QStringList{QString(), QString(), QString()}));
    }

    // The three lists of enrolled workers show only the course's, of the company.
    void enrolledLists_data() { test::addEngineRows(); }
    // Enrolments are seeded with worker 30 before worker 10, so the expected order 10, 30 shows
    // that the procedures sort by code. Worker 20's enrolment on the other course and company 2's
    // enrolment on this course must both stay out.
    void enrolledLists()
    {
        Fixture f(test::currentEngine());
        f.enrol(1, 30, f.course, u"No"_s);
        f.enrol(1, 10, f.course, u"Si"_s);
        f.enrol(1, 20, f.other, u"No"_s);
        f.enrol(2, 10, f.course, u"No"_s); // another company's worker on a course id of company 1: not listed
        const ResultSet enrolled = f.call(QStringLiteral("CapaEmpleadosInscritos"), {1, f.course});
        QCOMPARE(column(enrolled, u"codigo"_s), (QStringList{u"10"_s, u"30"_s}));
        // Worker 30 has no placement, so his departamento is null while worker 10's reads Almacén.
        QCOMPARE(column(enrolled, u"departamento"_s), (QStringList{u"Almacén"_s, QString()}));
        QCOMPARE(column(enrolled, u"email"_s), (QStringList{u"w10@x.test"_s, u"w30@x.test"_s}));
        const ResultSet calendar = f.call(QStringLiteral("capaCargaTrabajadoresInscritos"), {1, f.course});
        QCOMPARE(column(calendar, u"codigo"_s), (QStringList{u"10"_s, u"30"_s}));
        QCOMPARE(column(calendar, u"actividad"_s), (QStringList{u"Montacarguista"_s, QString()}));

        // capaInscritos returns one row per enrolled worker, and every row repeats the course's
        // name, place, instructor and id; only the first row is checked here.
        const ResultSet print = f.call(QStringLiteral("capaInscritos"), {1, f.course});
        QCOMPARE(column(print, u"nombre"_s), (QStringList{u"Íñigo"_s, u"Saúl"_s}));
        const RowView first = print.first();
        QCOMPARE(first.text(u"curso"_s), u"Montacargas"_s);
        QCOMPARE(first.text(u"lugar"_s), u"Patio"_s);
        QCOMPARE(first.text(u"instructor"_s), u"Ing. Núñez"_s);
        QCOMPARE(first.integer(u"idprogramacion"_s), f.course);
        // Company 2 does have an enrolment on this course id, but the course belongs to company 1,
        // so asking as company 2 returns nothing.
        QVERIFY(f.call(QStringLiteral("capaInscritos"), {2, f.course}).isEmpty());
    }

    // The timetable of the print: one slot, or two when the second is set ("00:00:00" is none).
    void printTimetable_data()
    {
        // The engine column is declared by hand because these rows need the extra start2 and
        // expected columns that addEngineRows does not add.
        QTest::addColumn<int>("engine");
        QTest::addColumn<QVariant>("start2");
        QTest::addColumn<QString>("expected");
        for (Engine e : test::testEngines()) {
            const QByteArray n = test::engineName(e).toUtf8();
            // "00:00:00" and a null second start both give a single slot; "15:30:00" adds a second
            // slot joined with ", ". Times print as hours and minutes only.
            QTest::newRow(n + " one slot") << int(e) << QVariant(u"00:00:00"_s) << u"08:00 a 14:00"_s;
            QTest::newRow(n + " no second") << int(e) << QVariant() << u"08:00 a 14:00"_s;
            QTest::newRow(n + " two slots") << int(e) << QVariant(u"15:30:00"_s) << u"08:00 a 14:00, 15:30 a 18:00"_s;
        }
    }
    void printTimetable()
    {
        QFETCH(int, engine);
        QFETCH(QVariant, start2);
        QFETCH(QString, expected);
        Fixture f(static_cast<Engine>(engine));
        // horafin2 is set to 18:00 in every row, so only horaini2 decides whether the second slot
        // is printed.
        f.session->exec(QStringLiteral("UPDATE capa_programacion SET horaini1 = '08:00:00', horafin1 = '14:00:00', "
                                       "horaini2 = ?, horafin2 = '18:00:00' WHERE idProgramacion = ?"),
                        {start2, f.course});
        // capaInscritos yields a row only for an enrolled worker, so without this enrolment there
        // would be no row to read the timetable from.
        f.enrol(1, 10, f.course, u"No"_s);
        QCOMPARE(f.call(QStringLiteral("capaInscritos"), {1, f.course}).first().text(u"horario"_s), expected);
    }

    // One at a time: attendance "No", grade 0, no comments; a second time is refused and changes nothing.
    void enrollOne_data() { test::addEngineRows(); }
    // Worker 20 has left, yet enrollWorker still accepts him. The new row has attendance No, grade
    // 0 and empty comments, giving 1/20/No/0/.
    void enrollOne()
    {
        Fixture f(test::currentEngine());
        QCOMPARE(enrollWorker(f.connection, company, 20, QString::number(f.course)).kind, WriteOutcome::Done);
        QCOMPARE(f.rows(f.course), QStringList{u"1/20/No/0/"_s});
        // The grade is raised to 9 so the refused second enrolment can be seen not to rewrite the
        // existing row.
        f.session->exec(QStringLiteral("UPDATE capa_empleadoProgramacion SET calificacion = 9"));
        // Blanks around the id, as the screens carry it.
        QCOMPARE(enrollWorker(f.connection, company, 20, u"   "_s + QString::number(f.course)).kind,
                 WriteOutcome::Taken);
        // The row still shows grade 9, so a Taken result writes nothing, and a Taken result is not
        // logged as an error.
        QCOMPARE(f.rows(f.course), QStringList{u"1/20/No/9/"_s});
        QVERIFY(f.db.errors.errors.isEmpty());
    }

    // What cannot be enrolled is refused as missing and nothing is stored.
    void enrollRefusesWhatIsNotThere_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<qlonglong>("worker");
        // Each row fails in a different way: worker 99 does not exist in company 1; the course id
        // belongs to company 2; the id is empty; or the id text is not a number.
        QTest::addColumn<QString>("course"); // "course", "foreign" or a text as typed
        for (Engine e : test::testEngines()) {
            const QByteArray n = test::engineName(e).toUtf8();
            QTest::newRow(n + " worker of another company") << int(e) << 99LL << u"course"_s;
            QTest::newRow(n + " course of another company") << int(e) << 10LL << u"foreign"_s;
            QTest::newRow(n + " no course") << int(e) << 10LL << QString();
            QTest::newRow(n + " not a number") << int(e) << 10LL << u"1; DELETE FROM empleados"_s;
        }
    }
    void enrollRefusesWhatIsNotThere()
    {
        QFETCH(int, engine);
        QFETCH(qlonglong, worker);
        QFETCH(QString, course);
        Fixture f(static_cast<Engine>(engine));
        // Turns the row's placeholder into a real id: the company 1 course, company 2's course, or
        // the text exactly as typed.
        const QString id = course == u"course"_s    ? QString::number(f.course)
                           : course == u"foreign"_s ? QString::number(f.foreign)
                                                    : course;
        QCOMPARE(enrollWorker(f.connection, company, worker, id).kind, WriteOutcome::Missing);
        // Enrolling everyone ignores the worker, so in the row whose course is valid the text "x"
        // stands in as an id that does not parse, keeping the expected result Missing.
        QCOMPARE(enrollAllCandidates(f.connection, company, course == u"course"_s ? u"x"_s : id).outcome.kind,
                 WriteOutcome::Missing);
        // No enrolment was stored by either call, and company 1 still has its three workers, so
        // the non-numeric text was not run as SQL.
        QCOMPARE(f.session->scalar(u"SELECT count(*) FROM capa_empleadoProgramacion"_s).toInt(), 0);
        QCOMPARE(f.session->scalar(u"SELECT count(*) FROM empleados WHERE empresa = 1"_s).toInt(), 3);
        QVERIFY(f.db.errors.errors.isEmpty());
    }

    // On a half-enrolled course only the others are added, with an empty attendance; those already on
    // it keep their attendance, grade and comments; a second run adds nobody.
    void enrollAll_data() { test::addEngineRows(); }
    // Worker 20 is already on the course with Si and 9.5, and worker 10 is on the other course
    // only. Enrolling everyone adds workers 10 and 30, so rows is 2. Worker 20's row keeps Si, 9.5
    // and visto, and new rows get an empty attendance and grade 0.
    void enrollAll()
    {
        Fixture f(test::currentEngine());
        f.enrol(1, 20, f.course, u"Si"_s, 9.5);
        f.enrol(1, 10, f.other, u"No"_s);
        const EnrollmentCount added = enrollAllCandidates(f.connection, company, QString::number(f.course));
        QVERIFY(added.ok());
        QCOMPARE(added.rows, 2);
        QCOMPARE(f.rows(f.course), (QStringList{u"1/10//0/"_s, u"1/20/Si/9.5/visto"_s, u"1/30//0/"_s}));
        QCOMPARE(f.rows(f.other), QStringList{u"1/10/No/0/visto"_s});
        // Company 2's course gets nobody, since only company 1's workers are candidates.
        QCOMPARE(f.rows(f.foreign), QStringList());
        // Every candidate is now enrolled, so a second run succeeds with 0 rows and the course
        // still holds three enrolments.
        const EnrollmentCount again = enrollAllCandidates(f.connection, company, QString::number(f.course));
        QVERIFY(again.ok());
        QCOMPARE(again.rows, 0);
        QCOMPARE(f.rows(f.course).size(), 3);
    }

    // One worker off the course (with his attendance and grade); the same worker elsewhere stays.
    void removeOne_data() { test::addEngineRows(); }
    // Worker 10 is on three courses, one of them company 2's. Removing him from `course` drops
    // only that row and leaves worker 20's row untouched.
    void removeOne()
    {
        Fixture f(test::currentEngine());
        f.enrol(1, 10, f.course, u"Si"_s, 8);
        f.enrol(1, 20, f.course, u"No"_s);
        f.enrol(1, 10, f.other, u"No"_s);
        f.enrol(2, 10, f.foreign, u"No"_s);
        QCOMPARE(removeEnrollment(f.connection, company, 10, QString::number(f.course)).kind, WriteOutcome::Done);
        QCOMPARE(f.rows(f.course), QStringList{u"1/20/No/0/visto"_s});
        QCOMPARE(f.rows(f.other).size(), 1);
        QCOMPARE(f.rows(f.foreign).size(), 1);
        // The row is gone, so a second removal is Missing. Asking company 1 to remove worker 10
        // from company 2's course is also Missing and leaves that row in place.
        QCOMPARE(removeEnrollment(f.connection, company, 10, QString::number(f.course)).kind, WriteOutcome::Missing);
        QCOMPARE(removeEnrollment(f.connection, company, 10, QString::number(f.foreign)).kind, WriteOutcome::Missing);
        QCOMPARE(f.rows(f.foreign).size(), 1);
    }

    // Everyone off the course in one go; other courses and companies keep theirs.
    void removeAll_data() { test::addEngineRows(); }
    void removeAll()
    {
        Fixture f(test::currentEngine());
        f.enrol(1, 10, f.course, u"Si"_s, 8);
        // An enrolment with an empty attendance is removed the same as one already graded.
        f.enrol(1, 20, f.course, u""_s);
        f.enrol(1, 30, f.other, u"No"_s);
        f.enrol(2, 10, f.foreign, u"No"_s);
        const EnrollmentCount removed = removeAllEnrollments(f.connection, company, QString::number(f.course));
        QVERIFY(removed.ok());
        QCOMPARE(removed.rows, 2);
        QVERIFY(f.rows(f.course).isEmpty());
        QCOMPARE(f.rows(f.other).size(), 1);
        QCOMPARE(f.rows(f.foreign).size(), 1);
        // Company 2's course cannot be cleared as company 1: 0 rows are removed and its enrolment
        // stays.
        QCOMPARE(removeAllEnrollments(f.connection, company, QString::number(f.foreign)).rows, 0);
        QCOMPARE(f.rows(f.foreign).size(), 1);
    }

    // A change the database cannot make is reported under what was being done, and answers failed():
    // the screen then says nothing of success.
    void failuresAreReported_data() { test::addEngineRows(); }
    // Dropping the enrolment table makes all four writes fail. Each returns Failed and logs
    // exactly one DataError, labelled with the action and, where there is one, the worker code.
    // The labels come in call order.
    void failuresAreReported()
    {
        Fixture f(test::currentEngine());
        f.session->exec(u"DROP TABLE capa_empleadoProgramacion"_s);
        const QString id = QString::number(f.course);
        QCOMPARE(enrollWorker(f.connection, company, 10, id).kind, WriteOutcome::Failed);
        QCOMPARE(enrollAllCandidates(f.connection, company, id).outcome.kind, WriteOutcome::Failed);
        QCOMPARE(removeEnrollment(f.connection, company, 10, id).kind, WriteOutcome::Failed);
        QCOMPARE(removeAllEnrollments(f.connection, company, id).outcome.kind, WriteOutcome::Failed);
        QStringList labels;
        for (const DataError &e : std::as_const(f.db.errors.errors))
            labels << e.label;
        QCOMPARE(labels, (QStringList{u"Inscribir al trabajador 10"_s, u"Inscribir a todos los trabajadores"_s,
                                      u"Quitar al trabajador 10"_s, u"Quitar a todos los trabajadores"_s}));
    }
};

// Runs the test object without a GUI application; the moc include is needed because the Q_OBJECT
// class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestEnrollment)
#include "tst_enrollment.moc"
