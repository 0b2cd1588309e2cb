// Writes a large export in each workbook format and prints the time and the peak memory, to show
// that the writers stream: the peak must not grow with the number of rows.
//
//   workbook_benchmark [ROWS] [FOLDER]      (default 100000 rows, the system's temporary folder)

#include "data/ErrorReporter.h"
#include "reports/mdlGeneraExcel.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

using namespace capa;

namespace {

constexpr int columnCount = 20;

// A /proc/self/status value in kB, or -1 where there is none (not Linux).
qlonglong statusKb(const char *key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly | QIODevice::Text))
        return -1;
    const QByteArray prefix = QByteArray(key) + ':';
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

QString mib(qlonglong kb)
{
    return QString::number(kb / 1024.0, 'f', 1);
}

// Resets the peak to the current size so each run is measured on its own.
void resetPeak()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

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

void measure(WorkbookFormat format, int rows, const QString &folder, QTextStream &out)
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
    const bool ok = service.generate(ExcelLayout::List, request, generatedRows(rows));
    const qint64 ms = timer.elapsed();
    const qlonglong peak = statusKb("VmHWM");
    const qint64 size = QFileInfo(service.lastFile()).size();
    out << (format == WorkbookFormat::Xlsx ? "xlsx" : "xls ") << "  " << rows << " renglones x " << columnCount
        << " columnas: " << ms << " ms, " << (ms > 0 ? rows * 1000LL / ms : 0) << " renglones/s, archivo "
        << size / 1024 << " KiB, memoria antes " << mib(before) << " MiB, pico " << mib(peak) << " MiB (+"
        << mib(peak - before) << " MiB)" << (ok ? "" : "  FALLÓ") << '\n';
    for (const DataError &e : errors.errors)
        out << "    " << e.text() << '\n';
    out.flush();
    QFile::remove(service.lastFile());
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int rows = args.size() > 1 ? args.at(1).toInt() : 100000;
    const QString folder = args.size() > 2 ? args.at(2) : QDir::tempPath();
    QTextStream out(stdout);
    // The worksheet format addresses at most 65,536 rows: five of them hold the titles and headings.
    const int xlsRows = qMin(rows, 65536 - 5);
    for (int n : {xlsRows / 10, xlsRows})
        measure(WorkbookFormat::Xls, n, folder, out);
    for (int n : {rows / 10, rows})
        measure(WorkbookFormat::Xlsx, n, folder, out);
    return 0;
}
