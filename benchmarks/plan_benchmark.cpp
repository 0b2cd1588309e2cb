// The annual plan over a long programme: the marks of one year, and a walk through consecutive years as
// the year buttons make it, timed on SQLite (and PostgreSQL when the tests' server is named:
// CALVENTO_TEST_PG, CALVENTO_TEST_PG_USER, CALVENTO_TEST_PG_PASSWORD).
//
//   plan_benchmark [SCHEDULED_COURSES] [YEARS] [RUNS]     (default 40000 20 7)

#include "BenchmarkSupport.h"
#include "data/CompanyCode.h"
#include "data/MDLOPERACION.h"
#include "data/TAdoDataSource.h"
#include "support/TestDatabase.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>

#include <algorithm>
#include <functional>

using namespace capa;
using namespace Qt::Literals::StringLiterals;

namespace {

// Every row made and every plan read is for this one company, so the figures cover a single
// company's programme.
constexpr qlonglong company = 1;
constexpr int lastYear = 2026;

// The work runs synchronously between start and read, and dividing nanoseconds by 1e6 keeps
// fractions of a millisecond.
double timed(const std::function<void()> &work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return timer.nsecsElapsed() / 1e6;
}

// `courses` scheduled courses of 1 to 5 days spread evenly over the `years` years up to lastYear, of 50
// catalogue courses, in batches of bound values.
void makeProgramme(DbSession &s, int courses, int years)
{
    // All catalogue and programme inserts share one transaction, so nothing is stored until commit
    // at the end.
    Transaction t(s);
    QList<qlonglong> catalogue;
    for (int c = 0; c < 50; ++c) {
        s.exec(u"INSERT INTO capa_curso (empresa, clave, nombre) VALUES (?, ?, ?)"_s,
               {company, u"C-%1"_s.arg(c), u"Curso de operación número %1"_s.arg(c)});
        catalogue << s.lastInsertId(u"capa_curso"_s, u"idcurso"_s);
    }
    // The first day of the earliest year: with YEARS 20, first is 2007-01-01 and the range ends
    // 2026-12-31.
    const QDate first(lastYear - years + 1, 1, 1);
    const qint64 span = first.daysTo(QDate(lastYear, 12, 31));
    constexpr int batch = 200;
    for (int from = 0; from < courses; from += batch) {
        QStringList rows;
        QVariantList values;
        for (int i = from; i < std::min(courses, from + batch); ++i) {
            // The integer division spreads starts evenly over the range: with span 7304 and 40000
            // courses, course 20000 starts 3652 days after first. A COURSES of 0 skips the loop,
            // so this division is never reached.
            const QDate start = first.addDays(span * i / courses);
            rows << u"(?, ?, ?, ?)"_s;
            // Rows cycle through the 50 catalogue courses. The end is start plus i % 5 days, so a
            // course lasts 1 to 5 days inclusive.
            values << company << catalogue.at(i % 50) << start << start.addDays(i % 5);
        }
        // One statement per batch of at most 200 rows, with four bound values each. With 450
        // courses the batches are 200, 200 and 50.
        s.exec(u"INSERT INTO capa_programacion (empresa, idcurso, finicial, ffinal) VALUES "_s + rows.join(u", "_s),
               values);
    }
    t.commit();
}

void measure(Engine engine, int courses, int years, int runs, QTextStream &out)
{
    // A fresh database per engine, so one engine's rows never reach the next.
    test::TestDatabase db(engine, database::SeedKind::Fresh);
    std::unique_ptr<DbSession> s = db.session();
    makeProgramme(*s, courses, years);
    TAdoDataSource source(db.backend());
    source.Connect();
    const MDLOPERACION service(&source, companyCode(company));
    QList<double> oneYear, walk;
    int marks = 0;
    for (int run = 0; run < runs; ++run) {
        // The lambda captures by reference, so marks holds the count from the last run for the
        // printed label.
        oneYear << timed([&] { marks = service.ObtenProgramacionesPlan(lastYear).size(); });
        walk << timed([&] {
            // The walk reads five years backwards from lastYear, 2026 down to 2022.
            for (int year = lastYear; year > lastYear - 5; --year)
                service.ObtenProgramacionesPlan(year);
        });
    }
    // A negative field width pads on the right, which left-aligns the label columns.
    out << u"%1 %2 %3 %4"_s.arg(test::engineName(engine), -10)
               .arg(u"un año (%1 marcas)"_s.arg(marks), -28)
               .arg(bench::median(oneYear), 10, 'f', 1)
               .arg(u"ms"_s)
        << Qt::endl;
    out << u"%1 %2 %3 %4"_s.arg(test::engineName(engine), -10)
               .arg(u"cinco años seguidos"_s, -28)
               .arg(bench::median(walk), 10, 'f', 1)
               .arg(u"ms"_s)
        << Qt::endl;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int courses = args.value(1, u"40000"_s).toInt();
    // A non-numeric or non-positive argument converts to 0 and is raised to 1. The course count is
    // not clamped this way.
    const int years = std::max(1, args.value(2, u"20"_s).toInt());
    const int runs = std::max(1, args.value(3, u"7"_s).toInt());
    QTextStream out(stdout);
    out << "Annual plan benchmark: " << courses << " scheduled courses over " << years << " years, median of " << runs
        << " runs" << Qt::endl;
    for (Engine engine : test::testEngines())
        measure(engine, courses, years, runs, out);
    return 0;
}
