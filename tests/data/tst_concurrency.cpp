/*
 * Runs eight threads, each acting as a workstation with its own connection, data source and error
 * collector, against one PostgreSQL database seeded with demo training data. Each thread performs
 * 200 operations cycling through four kinds: saving a place for all companies, enrolling a worker
 * on a schedule, assigning a course to a worker, and applying the update scripts of a shared
 * folder. Keys are chosen so that threads collide. After all threads finish, the test checks four
 * things: no raw engine error reached any collector; every write a thread was told is done exists
 * exactly once; nothing exists that no thread was told about; and the one update script ran once.
 */
#include "data/CompanyCode.h"
#include "data/CourseAssignment.h"
#include "data/Enrollment.h"
#include "data/ErrorReporter.h"
#include "data/PlaceCatalog.h"
#include "data/TAdoDataSource.h"
#include "data/UpdateScripts.h"
#include "data/clsConexion.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QMutex>
#include <QTest>
#include <QThread>

using namespace capa;
using namespace Qt::Literals::StringLiterals;

namespace {

// The code of company 1 in the form the enrolment and assignment calls take.
const QString company = companyCode(1);
constexpr int clients = 8;
constexpr int operationsPerClient = 200;

// What one workstation saw: the writes it was told were done and every message it was shown.
struct Client {
    QSet<QString> places;      // keys saved for all companies
    QSet<QString> enrolments;  // "worker/schedule"
    QSet<QString> assignments; // "course/worker"
    QList<DataError> messages;
    // Incremented when an enrolment or assignment answers Taken.
    int refusals = 0; // "already exists" answers
};

// Messages that are the engine's own words, which a user must never see for a race between workstations.
bool isRawEngineError(const DataError &error)
{
    // A message counts as raw when it contains any of these marks, compared case-insensitively.
    static const QStringList marks{u"duplicate key"_s,
                                   u"violates"_s,
                                   u"UNIQUE constraint"_s,
                                   u"deadlock"_s,
                                   u"could not serialize"_s,
                                   u"25P02"_s,
                                   u"current transaction is aborted"_s};
    for (const QString &mark : marks) {
        if (error.description.contains(mark, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

} // namespace

class TestConcurrency : public QObject {
    Q_OBJECT

private slots:
    void eightWorkstationsAtOnce();
};

void TestConcurrency::eightWorkstationsAtOnce()
{
    // Skips unless PostgreSQL is among the engines the test run provides.
    if (!test::testEngines().contains(Engine::PostgreSQL))
        QSKIP("Needs a PostgreSQL server (CALVENTO_TEST_PG).");
    test::TestDatabase db(Engine::PostgreSQL, database::SeedKind::DemoWithTraining);
    const auto session = db.session();
    QList<qlonglong> schedules, courses, workers;
    // Picks the four newest schedules, the four lowest course ids and the ten lowest active
    // workers of company 1. The operations index into these lists by modulo.
    for (const Row &r : session
                            ->query(u"SELECT idProgramacion FROM capa_programacion WHERE empresa = 1 "
                                    u"ORDER BY idProgramacion DESC LIMIT 4"_s)
                            .rows)
        schedules << r.value(0).toLongLong();
    for (const Row &r :
         session->query(u"SELECT idcurso FROM capa_curso WHERE empresa = 1 ORDER BY idcurso LIMIT 4"_s).rows)
        courses << r.value(0).toLongLong();
    for (const Row &r : session
                            ->query(u"SELECT codigo FROM empleados WHERE empresa = 1 AND activo = 'S' ORDER BY "
                                    u"codigo LIMIT 10"_s)
                            .rows)
        workers << r.value(0).toLongLong();
    QCOMPARE(schedules.size(), 4);
    QCOMPARE(workers.size(), 10);
    // A place saved for all companies yields one row per company, so later counts are multiplied
    // by this.
    const qlonglong companies = session->scalar(u"SELECT count(*) FROM empresas"_s).toLongLong();
    // The candidates start off every one of these courses, and off every assignment to them.
    session->exec(u"DELETE FROM capa_empleadoProgramacion WHERE empresa = 1 AND idProgramacion IN (?, ?, ?, ?)"_s,
                  {schedules[0], schedules[1], schedules[2], schedules[3]});
    session->exec(u"DELETE FROM capa_EmpleadoCurso WHERE empresa = 1 AND idcurso IN (?, ?, ?, ?)"_s,
                  {courses[0], courses[1], courses[2], courses[3]});
    // The script goes into an ActualDB folder under the test database's folder. It holds one
    // statement for company 2 followed by GO.
    const QString folder = db.folder() + u"/ActualDB"_s;
    QDir().mkpath(folder);
    QFile script(folder + u"/ActualDB_concurrente.sql"_s);
    QVERIFY(script.open(QIODevice::WriteOnly));
    script.write("INSERT INTO capa_lugar (empresa, idlugar, lugar) VALUES (2, 'UNAVEZ', 'Una sola vez')\nGO\n");
    script.close();

    // One Client per thread is allocated before any thread exists. Each thread writes only
    // results[c], so no locking is needed, and all captures are by reference except c.
    QList<Client> results(clients);
    QList<QThread *> threads;
    for (int c = 0; c < clients; ++c) {
        threads << QThread::create([&, c] {
            Client &me = results[c];
            // The collector records every reported error in this thread's Client, so messages can
            // be checked after the threads finish.
            struct Collector : ErrorReporter {
                explicit Collector(Client &client) : client(client) {}
                void report(const DataError &error) override { client.messages << error; }
                Client &client;
            } collector(me);
            // Each thread shares the configuration and procedures but reports to its own
            // collector.
            const Backend backend{db.configPath(), &db.procedures, &collector};
            clsConexion connection(backend);
            TAdoDataSource source(backend);
            for (int i = 0; i < operationsPerClient; ++i) {
                // Every client walks the same keys in a different order, so that they collide.
                const int n = (i * 7 + c * 13) % 40;
                switch (i % 4) {
                case 0: {
                    // Keys run from CONC0 to CONC19. A key is recorded only when the save reports
                    // ok and a non-empty list of saved rows.
                    const QString key = u"CONC%1"_s.arg(n % 20);
                    const SaveForAll saved = insertPlaceForAllCompanies(connection, {key, u"Aula concurrente"_s});
                    if (saved.ok && !saved.saved.isEmpty())
                        me.places << key;
                    break;
                }
                case 1: {
                    const qlonglong worker = workers[n % 10], schedule = schedules[n % 4];
                    const WriteOutcome outcome = enrollWorker(connection, company, worker, QString::number(schedule));
                    // Taken means the pair already existed. It is counted as a refusal, not
                    // recorded as a write.
                    if (outcome.ok())
                        me.enrolments << u"%1/%2"_s.arg(worker).arg(schedule);
                    else if (outcome.kind == WriteOutcome::Taken)
                        ++me.refusals;
                    break;
                }
                case 2: {
                    const qlonglong course = courses[n % 4], worker = workers[(n / 4) % 10];
                    const WriteOutcome outcome = assignCourseToEmployee(connection, company, course, worker);
                    if (outcome.ok())
                        me.assignments << u"%1/%2"_s.arg(course).arg(worker);
                    else if (outcome.kind == WriteOutcome::Taken)
                        ++me.refusals;
                    break;
                }
                case 3:
                    // Connects only on the first script step of each thread, then applies the
                    // folder on every script step. The single run is checked at the end.
                    if (source.isConnected() || source.Connect())
                        UpdateScripts::apply(source, folder);
                    break;
                }
            }
        });
    }
    // All threads are created before any starts, so they begin close together. Each is waited for
    // before it is deleted.
    for (QThread *thread : threads)
        thread->start();
    for (QThread *thread : threads) {
        thread->wait();
        delete thread;
    }

    QStringList raw;
    QSet<QString> places, enrolments, assignments;
    for (const Client &client : results) {
        for (const DataError &message : client.messages) {
            if (isRawEngineError(message))
                raw << message.label + u": "_s + message.description;
        }
        places += client.places;
        enrolments += client.enrolments;
        assignments += client.assignments;
    }
    // On failure, up to five raw messages are printed.
    QVERIFY2(raw.isEmpty(), qPrintable(raw.mid(0, 5).join(u'\n')));

    // No write lost: what a workstation was told is done is in the database, once.
    for (const QString &key : places)
        QCOMPARE(session->scalar(u"SELECT count(*) FROM capa_lugar WHERE idlugar = ?"_s, {key}).toLongLong(),
                 companies);
    for (const QString &pair : enrolments) {
        const QStringList parts = pair.split(u'/');
        QCOMPARE(session
                     ->scalar(u"SELECT count(*) FROM capa_empleadoProgramacion WHERE empresa = 1 AND codigo = ? "
                              u"AND idProgramacion = ?"_s,
                              {parts[0].toLongLong(), parts[1].toLongLong()})
                     .toLongLong(),
                 1);
    }
    for (const QString &pair : assignments) {
        const QStringList parts = pair.split(u'/');
        QCOMPARE(session
                     ->scalar(u"SELECT count(*) FROM capa_EmpleadoCurso WHERE empresa = 1 AND idcurso = ? AND "
                              u"codigo = ?"_s,
                              {parts[0].toLongLong(), parts[1].toLongLong()})
                     .toLongLong(),
                 1);
    }
    // No write told it was done twice, and nothing in the database nobody was told about.
    int enrolled = 0, assigned = 0;
    for (const Client &client : results) {
        enrolled += client.enrolments.size();
        assigned += client.assignments.size();
    }
    // Each total of per-client set sizes must equal the size of their union. Any pair reported
    // done by two clients would make the total larger.
    QCOMPARE(enrolled, enrolments.size());
    QCOMPARE(assigned, assignments.size());
    // The enrolments for these schedules were deleted before the threads ran. Any row beyond the
    // reported pairs would be a write nobody was told about.
    QCOMPARE(session
                 ->scalar(u"SELECT count(*) FROM capa_empleadoProgramacion WHERE empresa = 1 AND idProgramacion IN "
                          u"(?, ?, ?, ?)"_s,
                          {schedules[0], schedules[1], schedules[2], schedules[3]})
                 .toLongLong(),
             qlonglong(enrolments.size()));
    // Each place key was reported by some client and must have one row per company.
    QCOMPARE(session->scalar(u"SELECT count(*) FROM capa_lugar WHERE idlugar LIKE 'CONC%'"_s).toLongLong(),
             qlonglong(places.size()) * companies);
    // The update script ran once, whoever ran it.
    QCOMPARE(session->scalar(u"SELECT count(*) FROM capa_lugar WHERE idlugar = 'UNAVEZ'"_s).toLongLong(), 1);
    QCOMPARE(
        session->scalar(u"SELECT count(*) FROM ActualizaDB WHERE Script = 'ActualDB_concurrente.sql'"_s).toLongLong(),
        1);
}

// QTEST_MAIN creates the application object that the threads and connections run under; the moc
// include is needed for the Q_OBJECT class in this file.
QTEST_MAIN(TestConcurrency)
#include "tst_concurrency.moc"
