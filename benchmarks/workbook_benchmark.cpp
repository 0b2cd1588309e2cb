// Writes a large export in each workbook format and prints the time and the peak memory, to show
// that the writers stream: the peak must not grow with the number of rows. The .xlsx is measured
// against XlsxWriter (python3-xlsxwriter, constant-memory mode) writing the same cells.
//
//   workbook_benchmark [all|xlsx|xls|peer] [ROWS] [FOLDER]
//
// One job per run, or all of them (the default); 100000 rows and the system's temporary folder by
// default. Times are the medians of a few runs.

#include "BenchmarkSupport.h"
#include "data/ErrorReporter.h"
#include "reports/mdlGeneraExcel.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <algorithm>
#include <optional>

using namespace capa;
using namespace capa::bench;

namespace {

constexpr int columnCount = 20;
constexpr int runs = 3;

ExcelColumns benchmarkColumns()
{
    ExcelColumns columns;
    const QStringList types{"N", "C", "C", "D", "N", "N", "C", "N", "D", "L"};
    for (int c = 0; c < columnCount; ++c) {
        columns.names << QStringLiteral("Columna %1").arg(c + 1);
        columns.types << types.at(c % types.size());
        columns.sizes << 20;
    }
    return columns;
}

// Rows made as they are asked for, as a query's rows would arrive, so only the writer's memory counts.
RowSource generatedRows(int count)
{
    return [count, next = 0](Row &row) mutable {
        if (next >= count)
            return false;
        row.clear();
        row.reserve(columnCount);
        for (int c = 0; c < columnCount; ++c) {
            switch (c % 10) {
            case 0:
                row << next + 1;
                break;
            case 1:
                row << QStringLiteral("Trabajador %1 Peña Muñoz").arg(next);
                break;
            case 2:
                row << QStringLiteral("Capacitación en seguridad e higiene, módulo %1").arg(c);
                break;
            case 3:
            case 8:
                row << QDate(2024, 1, 1).addDays(next % 366);
                break;
            case 4:
                row << (next % 70000) * 1.5;
                break;
            case 5:
                row << 70000 + next;
                break;
            case 6:
                row << QStringLiteral("CC-%1").arg(next % 97);
                break;
            case 7:
                row << next % 500;
                break;
            default:
                row << (next % 2 == 0);
            }
        }
        ++next;
        return true;
    };
}

struct Measure {
    qint64 ms = 0;
    qint64 bytes = 0;
    qlonglong peakKb = -1;   // the process's peak during the run
    qlonglong growthKb = -1; // the peak over what the process held before it
    bool ok = true;
};

// Median time of `runs` runs; the memory and size of the last.
template <typename Run>
std::optional<Measure> medianOf(Run run)
{
    QList<qint64> times;
    std::optional<Measure> last;
    for (int i = 0; i < runs; ++i) {
        last = run();
        if (!last)
            return std::nullopt;
        times << last->ms;
    }
    last->ms = bench::median(times);
    return last;
}

Measure writeOnce(WorkbookFormat format, int rows, const QString &folder, QTextStream &out)
{
    RecordingErrorReporter errors;
    mdlGeneraExcel service(format, &errors);
    const ExcelRequest request{QDir(folder).filePath(QStringLiteral("benchmark.xls")),
                               QStringLiteral("Benchmark"),
                               QStringLiteral("Renglones generados"),
                               {},
                               benchmarkColumns()};
    resetPeak();
    const qlonglong before = statusKb("VmRSS");
    QElapsedTimer timer;
    timer.start();
    Measure m;
    m.ok = service.generate(ExcelLayout::List, request, generatedRows(rows));
    m.ms = timer.elapsed();
    m.peakKb = statusKb("VmHWM");
    m.growthKb = m.peakKb - before;
    m.bytes = QFileInfo(service.lastFile()).size();
    for (const DataError &e : errors.errors)
        out << "    " << e.text() << '\n';
    QFile::remove(service.lastFile());
    return m;
}

QString describe(const Measure &m, int rows)
{
    return QStringLiteral("%1 renglones x %2 columnas: %3 ms, %4 renglones/s, archivo %5 KiB, pico %6 MiB (+%7 MiB)%8")
        .arg(rows)
        .arg(columnCount)
        .arg(m.ms)
        .arg(m.ms > 0 ? rows * 1000LL / m.ms : 0)
        .arg(m.bytes / 1024)
        .arg(mib(m.peakKb))
        .arg(mib(m.growthKb))
        .arg(m.ok ? QString() : QStringLiteral("  FALLÓ"));
}

std::optional<Measure> ours(WorkbookFormat format, int rows, const QString &folder, QTextStream &out)
{
    const std::optional<Measure> m = medianOf([&] { return std::optional(writeOnce(format, rows, folder, out)); });
    out << (format == WorkbookFormat::Xlsx ? "xlsx  " : "xls   ") << describe(*m, rows) << '\n';
    out.flush();
    return m;
}

// One XlsxWriter run through the script beside this benchmark; nothing when it cannot run.
std::optional<Measure> peerOnce(int rows, const QString &folder, QTextStream &out)
{
    const QString file = QDir(folder).filePath(QStringLiteral("benchmark-peer.xlsx"));
    QString error;
    const auto figures = runPeer(QStringLiteral("workbook_peer.py"), {QString::number(rows), file},
                                 QStringLiteral("python3-xlsxwriter"), &error);
    QFile::remove(file);
    if (!figures) {
        out << "peer  XlsxWriter no se pudo medir: " << error << '\n';
        return std::nullopt;
    }
    Measure m;
    m.ms = figures->ms;
    m.peakKb = figures->peakKb;
    m.bytes = figures->bytes;
    return m;
}

std::optional<Measure> peer(int rows, const QString &folder, QTextStream &out)
{
    std::optional<Measure> m = medianOf([&] { return peerOnce(rows, folder, out); });
    if (m)
        out << "peer  XlsxWriter (constant_memory) " << rows << " renglones x " << columnCount << " columnas: " << m->ms
            << " ms, archivo " << m->bytes / 1024 << " KiB, pico del proceso " << mib(m->peakKb) << " MiB\n";
    out.flush();
    return m;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    QString job = QStringLiteral("all");
    if (!args.isEmpty() && !args.first().isEmpty() && !args.first().at(0).isDigit())
        job = args.takeFirst();
    const int rows = args.size() > 0 ? args.at(0).toInt() : 100000;
    const QString folder = args.size() > 1 ? args.at(1) : QDir::tempPath();
    QTextStream out(stdout);
    if (!QStringList{"all", "xlsx", "xls", "peer"}.contains(job) || rows <= 0) {
        out << "uso: workbook_benchmark [all|xlsx|xls|peer] [RENGLONES] [CARPETA]\n";
        return 2;
    }
    out << "mediana de " << runs << " corridas\n";
    if (job == "all" || job == "xls") {
        // The worksheet format addresses at most 65,536 rows: five of them hold the titles and headings.
        const int xlsRows = qMin(rows, 65536 - 5);
        if (job == "all")
            ours(WorkbookFormat::Xls, xlsRows / 10, folder, out);
        ours(WorkbookFormat::Xls, xlsRows, folder, out);
    }
    std::optional<Measure> xlsx;
    if (job == "all" || job == "xlsx") {
        if (job == "all")
            ours(WorkbookFormat::Xlsx, rows / 10, folder, out);
        xlsx = ours(WorkbookFormat::Xlsx, rows, folder, out);
    }
    std::optional<Measure> other;
    if (job == "all" || job == "peer")
        other = peer(rows, folder, out);
    if (xlsx && other && xlsx->ms > 0)
        out << "xlsx  " << QString::number(double(other->ms) / double(xlsx->ms), 'f', 2)
            << " veces más rápido que XlsxWriter\n";
    return 0;
}
