// Enrollment of a large company: "Inscribir Todos", the two lists of the enrollment screen and automatic
// scheduling of 50 courses with 2,000 new hires, timed on
// SQLite (and PostgreSQL when the tests' server is named: CALVENTO_TEST_PG, CALVENTO_TEST_PG_USER,
// CALVENTO_TEST_PG_PASSWORD). Beside the SQLite figures, a peer: the same INSERT … SELECT typed into
// the sqlite3 shell on a copy of the database file, timed by the shell itself.
//
//   enrollment_benchmark [WORKERS] [ENROLLED_BEFORE] [RUNS]     (default 20000 15000 7)

#include "BenchmarkSupport.h"
#include "data/AutomaticScheduling.h"
#include "data/CompanyCode.h"
#include "data/Enrollment.h"
#include "data/MDLOPERACION.h"
#include "data/TAdoDataSource.h"
#include "data/clsConexion.h"
#include "support/TestDatabase.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <functional>

using namespace capa;
using namespace Qt::Literals::StringLiterals;

namespace {

// Every row the benchmark writes, and every statement it runs, belongs to this one company.
constexpr qlonglong company = 1;

// One line of the final table: the operation and engine as labels, each run's time, and the
// sqlite3 shell's median when there is one.
struct Figures {
    QString operation;
    QString engine;
    QList<double> runs; // milliseconds
    double peer = -1;   // the sqlite3 shell's median, -1 when there is none

    double median() const { return bench::median(runs); }
};

// Wall time of `work` in milliseconds, measured in nanoseconds; no event processing is included.
double timed(const std::function<void()> &work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return timer.nsecsElapsed() / 1e6;
}

// `workers` active workers, each placed in one of 20 departments and 50 positions, and one scheduled
// course; rows go in batches of bound values.
void makeCompany(DbSession &s, int workers)
{
    Transaction t(s);
    // The company's earlier rows are removed first, so the counts checked later depend only on
    // what this function inserts.
    for (const char *table : {"capa_empleadoProgramacion", "llaves", "empleados", "centros", "tabulador"})
        s.exec(u"DELETE FROM %1 WHERE empresa = ?"_s.arg(QLatin1String(table)), {company});
    // This gives 20 departments C0..C19 and 50 positions P0..P49. Worker codes map onto them by
    // remainder, so code 57 gets C17 and P7.
    for (int c = 0; c < 20; ++c)
        s.exec(u"INSERT INTO centros (empresa, centro, nomdepto) VALUES (?, ?, ?)"_s,
               {company, u"C%1"_s.arg(c), u"Departamento número %1"_s.arg(c)});
    for (int p = 0; p < 50; ++p)
        s.exec(u"INSERT INTO tabulador (empresa, ocupacion, actividad) VALUES (?, ?, ?)"_s,
               {company, u"P%1"_s.arg(p), u"Puesto de operación %1"_s.arg(p)});
    // Each batch becomes one multi-row INSERT per table, binding 6 values per worker and 4 per
    // key. With 20000 workers the batches are 1–400, …, 19601–20000; with 1000 workers they are
    // 1–400, 401–800 and 801–1000, the last one cut short by `min`.
    constexpr int batch = 400;
    for (int first = 1; first <= workers; first += batch) {
        const int last = std::min(workers, first + batch - 1);
        QStringList people, keys;
        QVariantList personValues, keyValues;
        for (int code = first; code <= last; ++code) {
            people << u"(?, ?, ?, ?, ?, ?, 'A', 'S')"_s;
            personValues << company << code << u"José Ángel %1"_s.arg(code) << u"Peña"_s << u"Núñez"_s
                         << u"trabajador%1@empresa.test"_s.arg(code);
            keys << u"(?, ?, ?, ?)"_s;
            keyValues << company << code << u"C%1"_s.arg(code % 20) << u"P%1"_s.arg(code % 50);
        }
        s.exec(u"INSERT INTO empleados (empresa, codigo, nombre, ap_paterno, ap_materno, email, ultmov, activo) "
               u"VALUES "_s +
                   people.join(u", "_s),
               personValues);
        s.exec(u"INSERT INTO llaves (empresa, codigo, centro, ocupacion) VALUES "_s + keys.join(u", "_s), keyValues);
    }
    t.commit();
}

qlonglong addCourse(DbSession &s)
{
    s.exec(u"INSERT INTO capa_curso (empresa, clave, nombre) VALUES (?, 'BENCH', 'Curso de prueba')"_s, {company});
    const qlonglong course = s.lastInsertId(u"capa_curso"_s, u"idcurso"_s);
    s.exec(u"INSERT INTO capa_programacion (empresa, idcurso, finicial, ffinal) VALUES (?, ?, ?, ?)"_s,
           {company, course, QDate(2026, 3, 9), QDate(2026, 3, 11)});
    // The returned value is the schedule's id (idProgramacion), not the course's; every later
    // query filters on it.
    return s.lastInsertId(u"capa_programacion"_s, u"idProgramacion"_s);
}

// The course holds exactly the workers 1..enrolled, as "Inscribir" one by one would have left them.
void resetEnrolments(DbSession &s, qlonglong schedule, int enrolled)
{
    Transaction t(s);
    s.exec(u"DELETE FROM capa_empleadoProgramacion WHERE empresa = ? AND idProgramacion = ?"_s, {company, schedule});
    // With `enrolled` at 0 this leaves the schedule empty. Otherwise it holds codes 1..enrolled,
    // each with grade 0 and attendance 'No'.
    s.exec(u"INSERT INTO capa_empleadoProgramacion (empresa, codigo, idProgramacion, calificacion, asistencia, "
           u"comentarios) SELECT empresa, codigo, ?, 0, 'No', '' FROM empleados WHERE empresa = ? AND codigo <= ?"_s,
           {schedule, company, enrolled});
    t.commit();
}

int enrolledCount(DbSession &s, qlonglong schedule)
{
    return s
        .scalar(u"SELECT count(*) FROM capa_empleadoProgramacion WHERE empresa = ? AND idProgramacion = ?"_s,
                {company, schedule})
        .toInt();
}

// `script` typed into the sqlite3 shell on a copy of the file, between ".timer on" and ".timer off"
// lines of its own; the sum of the shell's "real" times (its start-up is not counted). The output must
// hold `expected`. -1 when the shell is not there.
double sqliteShell(DbSession &s, const QString &databaseFile, const QString &script, const QString &expected,
                   const QString &folder)
{
    // The database runs in WAL mode: what is committed is in the main file only after a checkpoint.
    s.query(u"PRAGMA wal_checkpoint(TRUNCATE)"_s);
    // Any old copy is removed first because QFile::copy does not overwrite an existing file. The
    // shell works on the copy, so its inserts never reach the benchmark's database.
    const QString copy = folder + u"/peer.db"_s;
    QFile::remove(copy);
    if (!QFile::copy(databaseFile, copy))
        return -1;
    QProcess shell;
    // "sqlite3" is looked up on the PATH; if it does not start within 10 s, the peer is skipped
    // with -1.
    shell.start(u"sqlite3"_s, {copy});
    if (!shell.waitForStarted(10000))
        return -1;
    shell.write(script.toUtf8());
    shell.closeWriteChannel();
    // The result of the two-minute wait is not used. The check on `expected` below is what stops
    // the benchmark when the shell's answer is missing.
    shell.waitForFinished(120000);
    const QString output = QString::fromUtf8(shell.readAllStandardOutput());
    if (!output.contains(expected))
        qFatal("the sqlite3 shell did not answer %s: %s", qPrintable(expected), qPrintable(output));
    double total = 0;
    // Each "Run Time: real" value is in seconds and is converted to milliseconds before summing,
    // so lines of 0.120 and 0.004 give 124 ms.
    static const QRegularExpression real(u"Run Time: real ([0-9.]+)"_s);
    auto matches = real.globalMatch(output);
    bool any = false;
    while (matches.hasNext()) {
        total += matches.next().captured(1).toDouble() * 1000;
        any = true;
    }
    return any ? total : -1;
}

// The same INSERT … SELECT as "Inscribir Todos" in the sqlite3 shell.
double sqliteShellInsert(DbSession &s, const QString &databaseFile, qlonglong schedule, int expected,
                         const QString &folder)
{
    const QString script =
        u".timer on\nBEGIN;\n"
        u"INSERT INTO capa_empleadoProgramacion (empresa, codigo, idProgramacion, calificacion, asistencia, "
        u"comentarios) SELECT e.empresa, e.codigo, %1, 0, '', '' FROM empleados e WHERE e.empresa = %2 "
        u"AND e.codigo NOT IN (SELECT ep.codigo FROM capa_empleadoProgramacion ep WHERE ep.empresa = %2 "
        u"AND ep.idProgramacion = %1);\n.timer off\nSELECT 'filas=' || changes();\n"
        u".timer on\nCOMMIT;\n.quit\n"_s.arg(schedule)
            .arg(company); // numbers made here, not input
    // The trailing newline keeps a count from matching as a prefix of a longer one: "filas=5000\n"
    // is not found in "filas=50000\n".
    return sqliteShell(s, databaseFile, script, u"filas=%1\n"_s.arg(expected), folder);
}

// Automatic scheduling's statements in the sqlite3 shell: each automatic course scheduled, the new hires
// enrolled in the first and the first one's list copied to the others, in one transaction.
double sqliteShellAutomatic(DbSession &s, const QString &databaseFile, const QList<qlonglong> &courses, int expected,
                            const QString &folder)
{
    // `primero` keeps the first new schedule's id for the statements after it. It is a TEMP table,
    // so it goes away when the shell session ends.
    QString script = u".timer on\nBEGIN;\nCREATE TEMP TABLE primero (id INTEGER);\n"_s;
    for (qsizetype i = 0; i < courses.size(); ++i) {
        script += u"INSERT INTO capa_programacion (empresa, idcurso, idlugar, idinstructor, finicial, ffinal, "
                  u"horaini1, horafin1, horaini2, horafin2, tothoras, costopersona, capacidad, stps, norma, "
                  u"modalidad, objetivo, idreprogramacion) VALUES (%1, %2, '0', 0, '2027-01-11', '2027-01-11', "
                  u"'09:00:00', '09:00:00', '00:00:00', '00:00:00', 0, 0, 0, 'N', '', '1', '1', 0);\n"_s.arg(company)
                      .arg(courses.at(i));
        // Only the first schedule's enrolment selects the new hires: workers whose ultmov is not
        // 'B' and who are in none of the company's schedules. Each later schedule copies that list
        // into the newest schedule, max(idProgramacion).
        if (i == 0)
            script += u"INSERT INTO primero SELECT last_insert_rowid();\n"
                      u"INSERT INTO capa_empleadoProgramacion (empresa, codigo, idProgramacion, calificacion, "
                      u"asistencia, comentarios) SELECT e.empresa, e.codigo, (SELECT id FROM primero), 0, 'No', '' "
                      u"FROM empleados e WHERE e.empresa = %1 AND coalesce(e.ultmov, '') <> 'B' AND e.codigo NOT IN "
                      u"(SELECT ep.codigo FROM capa_empleadoProgramacion ep WHERE ep.empresa = %1);\n"_s.arg(company);
        else
            script += u"INSERT INTO capa_empleadoProgramacion (empresa, codigo, idProgramacion, calificacion, "
                      u"asistencia, comentarios) SELECT empresa, codigo, (SELECT max(idProgramacion) FROM "
                      u"capa_programacion), 0, 'No', '' FROM capa_empleadoProgramacion WHERE empresa = %1 AND "
                      u"idProgramacion = (SELECT id FROM primero);\n"_s.arg(company);
    }
    // COMMIT is the last timed statement. The count covers every schedule from the first new one
    // on, and must equal 50 × hires; with 2000 hires that is 100000.
    script += u"COMMIT;\n.timer off\nSELECT 'filas=' || count(*) FROM capa_empleadoProgramacion WHERE "
              u"idProgramacion >= (SELECT id FROM primero);\n.quit\n"_s;
    return sqliteShell(s, databaseFile, script, u"filas=%1\n"_s.arg(expected), folder);
}

// `count` automatic courses of the company, with the course type the automatic list joins.
QList<qlonglong> addAutomaticCourses(DbSession &s, int count)
{
    Transaction t(s);
    // The 'AUT' course type is added once. The course keys are zero-padded to three digits,
    // AUT-000 to AUT-049 for 50 courses.
    s.exec(u"INSERT INTO capa_tipocurso (empresa, idtipocurso, nombre) VALUES (?, 'AUT', 'Inducción')"_s, {company});
    QList<qlonglong> ids;
    for (int i = 0; i < count; ++i) {
        s.exec(u"INSERT INTO capa_curso (empresa, clave, nombre, idtipocurso, automatico) VALUES (?, ?, ?, 'AUT', "
               u"'S')"_s,
               {company, u"AUT-%1"_s.arg(i, 3, 10, QLatin1Char('0')), u"Inducción número %1"_s.arg(i)});
        // These are course ids (idcurso), not schedule ids; the shell script uses them when it
        // schedules each course.
        ids << s.lastInsertId(u"capa_curso"_s, u"idcurso"_s);
    }
    t.commit();
    return ids;
}

// Before each run of automatic scheduling: no scheduled course but `schedule`, which holds the workers
// 1..enrolled, so the others are the new hires.
void resetAutomatic(DbSession &s, qlonglong schedule, int enrolled)
{
    Transaction t(s);
    // This removes every schedule made by the previous run's automatic scheduling, together with
    // its enrolments. The shell only changed its copy, so only our own runs leave such rows here.
    s.exec(u"DELETE FROM capa_empleadoProgramacion WHERE empresa = ? AND idProgramacion <> ?"_s, {company, schedule});
    s.exec(u"DELETE FROM capa_programacion WHERE empresa = ? AND idProgramacion <> ?"_s, {company, schedule});
    t.commit();
    resetEnrolments(s, schedule, enrolled);
}

QList<Figures> measure(Engine engine, int workers, int enrolledBefore, int runs, QTextStream &out)
{
    // Each engine gets a freshly seeded database, so the engines' figures start from the same
    // data.
    test::TestDatabase db(engine, database::SeedKind::Fresh);
    std::unique_ptr<DbSession> s = db.session();
    out << "  " << test::engineName(engine) << ": making " << workers << " workers…" << Qt::endl;
    makeCompany(*s, workers);
    const qlonglong schedule = addCourse(*s);
    // enrollAllCandidates and scheduleAutomaticCourses use `connection`; the list queries go
    // through `service` on `source`. All of them share the backend of the same database.
    clsConexion connection(db.backend());
    TAdoDataSource source(db.backend());
    source.Connect();
    const MDLOPERACION service(&source, companyCode(company));
    const QString id = QString::number(schedule);
    const QString name = test::engineName(engine);
    QTemporaryDir peerFolder;

    // With the defaults, the first case adds 20000 − 15000 = 5000 workers, and the second fills an
    // empty schedule with all 20000.
    Figures half{u"Inscribir Todos (%1 sin inscribir)"_s.arg(workers - enrolledBefore), name, {}, -1};
    Figures all{u"Inscribir Todos (%1, curso vacío)"_s.arg(workers), name, {}, -1};
    Figures candidates{u"Lista de candidatos (%1 filas)"_s.arg(workers), name, {}, -1};
    Figures enrolled{u"Lista de inscritos (%1 filas)"_s.arg(workers), name, {}, -1};
    QList<double> peerHalf, peerAll;
    struct Case {
        Figures *figures;
        int before;
        QList<double> *peer;
    };
    for (int run = 0; run < runs; ++run) {
        // The shell runs before our call, right after the reset. It copies the database file, so
        // the copy holds the reset state rather than the fully enrolled one.
        for (const Case &c : {Case{&half, enrolledBefore, &peerHalf}, Case{&all, 0, &peerAll}}) {
            Figures *figures = c.figures;
            const int before = c.before;
            resetEnrolments(*s, schedule, before);
            if (engine == Engine::SQLite) {
                const double p =
                    sqliteShellInsert(*s, db.settings().sqliteFile, schedule, workers - before, peerFolder.path());
                if (p >= 0)
                    c.peer->append(p);
            }
            EnrollmentCount added;
            figures->runs << timed([&] { added = enrollAllCandidates(connection, companyCode(company), id); });
            // Each run must report success, must add exactly the missing workers, and must leave
            // all `workers` in the schedule; otherwise the benchmark stops.
            if (!added.ok() || added.rows != workers - before || enrolledCount(*s, schedule) != workers)
                qFatal("Inscribir Todos added %d rows", added.rows);
        }
        // After the loop's last case the schedule holds every worker, so both lists are expected
        // to return `workers` rows.
        int rows = 0;
        candidates.runs << timed([&] { rows = service.CapaEmpleadosParaInscripcion().size(); });
        if (rows != workers)
            qFatal("the candidate list has %d rows", rows);
        enrolled.runs << timed([&] { rows = service.CapaEmpleadosInscritos(schedule).size(); });
        if (rows != workers)
            qFatal("the enrolled list has %d rows", rows);
    }

    // Automatic scheduling: 50 automatic courses on one date, each with the company's new hires.
    const int hires = std::min(2000, workers);
    // The automatic courses are added once, outside the runs; each run resets only the schedules
    // and enrolments.
    const QList<qlonglong> automatic = addAutomaticCourses(*s, 50);
    Figures scheduled{u"Programaciones automáticas (50 cursos, %1 altas)"_s.arg(hires), name, {}, -1};
    QList<double> peerAutomatic;
    for (int run = 0; run < runs; ++run) {
        resetAutomatic(*s, schedule, workers - hires);
        if (engine == Engine::SQLite) {
            const double p =
                sqliteShellAutomatic(*s, db.settings().sqliteFile, automatic, 50 * hires, peerFolder.path());
            if (p >= 0)
                peerAutomatic.append(p);
        }
        AutomaticRun result;
        scheduled.runs << timed(
            [&] { result = scheduleAutomaticCourses(connection, companyCode(company), QDate(2027, 1, 11)); });
        // Each run must schedule all 50 courses and enrol every new hire in each of them.
        if (!result.ok() || result.scheduled != 50 || result.enrolled != 50 * hires)
            qFatal("automatic scheduling made %d courses and %d enrolments", result.scheduled, result.enrolled);
    }

    // Returns -1 when there are no shell times (not SQLite, or no shell); otherwise it builds a
    // throwaway Figures so that its median can be reused.
    const auto medianOf = [](QList<double> values) {
        return values.isEmpty() ? -1.0 : Figures{{}, {}, values, -1}.median();
    };
    half.peer = medianOf(peerHalf);
    all.peer = medianOf(peerAll);
    scheduled.peer = medianOf(peerAutomatic);
    // The order here is the order of the table's lines for this engine.
    return {half, all, candidates, enrolled, scheduled};
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    // A non-numeric argument converts to 0; only the run count is raised to at least 1.
    const int workers = args.value(1, u"20000"_s).toInt();
    const int enrolledBefore = args.value(2, u"15000"_s).toInt();
    const int runs = std::max(1, args.value(3, u"7"_s).toInt());
    QTextStream out(stdout);
    out << "Enrollment benchmark: " << workers << " workers, " << enrolledBefore << " enrolled before, median of "
        << runs << " runs" << Qt::endl;

    QList<Figures> all;
    // Each engine that test::testEngines returns adds its five lines, in that engine order.
    for (Engine engine : test::testEngines())
        all << measure(engine, workers, enrolledBefore, runs, out);

    // Negative field widths left-align the text columns, and positive widths right-align the
    // numbers.
    out << Qt::endl
        << u"%1 %2 %3 %4 %5 %6 %7"_s.arg(u"operación"_s, -52)
               .arg(u"motor"_s, -10)
               .arg(u"mediana ms"_s, 11)
               .arg(u"mín ms"_s, 9)
               .arg(u"máx ms"_s, 9)
               .arg(u"sqlite3 ms"_s, 11)
               .arg(u"razón"_s, 7)
        << Qt::endl;
    for (const Figures &f : all) {
        // Every Figures holds one time per run and `runs` is at least 1, so the min and max are
        // never taken from an empty list.
        const auto [low, high] = std::minmax_element(f.runs.begin(), f.runs.end());
        // The ratio is our median over the shell's: 30.0 against 20.0 prints 1.50. When there is
        // no shell figure, a dash is printed in its place.
        out << u"%1 %2 %3 %4 %5 %6 %7"_s.arg(f.operation, -52)
                   .arg(f.engine, -10)
                   .arg(f.median(), 11, 'f', 1)
                   .arg(*low, 9, 'f', 1)
                   .arg(*high, 9, 'f', 1)
                   .arg(f.peer >= 0 ? QString::number(f.peer, 'f', 1) : u"—"_s, 11)
                   .arg(f.peer > 0 ? QString::number(f.median() / f.peer, 'f', 2) : u"—"_s, 7)
            << Qt::endl;
    }
    return 0;
}
