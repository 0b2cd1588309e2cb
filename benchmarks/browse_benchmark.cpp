// The grid of every list screen with a large list: filling it, filtering as the user types and sorting by
// a header, against a bare Qt grid (QStandardItemModel under a QSortFilterProxyModel) doing the same.
// Each figure is the median of several runs, in milliseconds.
//   browse_benchmark [ROWS] [RUNS]
#include "BenchmarkSupport.h"
#include "framework/TArrayBrowse.h"

#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTableView>

#include <algorithm>
#include <cstdio>
#include <functional>

using namespace capa;

namespace {

// Workers as the enrollment candidates list them: code padded with blanks, name, position, department,
// date of hire as the screens show it.
QList<QVariantList> candidates(int count)
{
    // Each name is built from two surnames and a first name taken at different strides of the row
    // index, so names repeat in many combinations. For example, row 7 gives last.at(7 % 11)
    // "Sánchez", last.at(1) "Hernández" and first.at(7 / 3 = 2) "Guadalupe".
    const QStringList first{QStringLiteral("José"),  QStringLiteral("María"),    QStringLiteral("Guadalupe"),
                            QStringLiteral("Juan"),  QStringLiteral("Ángel"),    QStringLiteral("Verónica"),
                            QStringLiteral("Pedro"), QStringLiteral("Patricia"), QStringLiteral("Ramón")};
    const QStringList last{QStringLiteral("García"),    QStringLiteral("Hernández"), QStringLiteral("Martínez"),
                           QStringLiteral("López"),     QStringLiteral("González"),  QStringLiteral("Peña"),
                           QStringLiteral("Rodríguez"), QStringLiteral("Sánchez"),   QStringLiteral("Ramírez"),
                           QStringLiteral("Núñez"),     QStringLiteral("Cruz")};
    const QStringList positions{QStringLiteral("OPERADOR DE PRODUCCION"), QStringLiteral("SUPERVISOR"),
                                QStringLiteral("ALMACENISTA"), QStringLiteral("TECNICO DE MANTENIMIENTO")};
    QList<QVariantList> rows;
    // Reserving all `count` rows at once means the append loop never has to grow the list.
    rows.reserve(count);
    const QDate start(2000, 1, 1);
    for (int i = 0; i < count; ++i) {
        const QString name =
            QStringLiteral("%1 %2 %3")
                .arg(last.at(i % last.size()), last.at((i / 7) % last.size()), first.at((i / 3) % first.size()));
        // The code is (i * 7919) % 100000, padded with blanks to 8 characters, so row 3 gives "
        // 23757". Departments cycle through 40 values. The hire date is 2000-01-01 plus (i * 37) %
        // 9000 days, stored as dd/MM/yyyy text rather than as a date.
        rows.append({QString::number((i * 7919) % 100000).rightJustified(8, u' '), name,
                     positions.at(i % positions.size()), QStringLiteral("DEPTO %1").arg(i % 40),
                     start.addDays((i * 37) % 9000).toString(QStringLiteral("dd/MM/yyyy"))});
    }
    return rows;
}

// Returns the wall time of `work`, plus one round of event processing, in milliseconds. The value
// is measured in nanoseconds and divided by 1e6.
double timeOnce(const std::function<void()> &work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    QCoreApplication::processEvents(); // the view lays out and paints what changed
    return timer.nsecsElapsed() / 1e6;
}

// One grid under test: how it is filled, filtered and sorted.
struct Grid {
    // Each grid under test supplies one of these three operations; a sort column of -1 means no
    // sort.
    std::function<void(const QList<QVariantList> &)> fill;
    std::function<void(int column, const QString &)> filter;
    std::function<void(int column, Qt::SortOrder)> sort;
};

// `what` is the label printed in the first column of the results; `work` performs the step on one
// grid.
struct Step {
    const char *what;
    std::function<void(Grid &)> work;
};

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // Defaults are 20000 rows and 5 runs. A non-numeric argument converts to 0, so rows can be 0,
    // but runs is raised to at least 1.
    const int count = argc > 1 ? QByteArray(argv[1]).toInt() : 20000;
    const int runs = std::max(1, argc > 2 ? QByteArray(argv[2]).toInt() : 5);
    const QList<QVariantList> rows = candidates(count);
    const QStringList titles{QStringLiteral("Código"), QStringLiteral("Nombre"), QStringLiteral("Puesto"),
                             QStringLiteral("Departamento"), QStringLiteral("Ingreso")};

    TArrayBrowse browse;
    QList<BrowseColumn> columns;
    for (const QString &title : titles)
        columns.append({title, title == QStringLiteral("Código") ? QStringLiteral("99999999") : QString()});
    browse.setColumns(columns);
    browse.resize(900, 600);
    // Both views are shown, so the processEvents call inside timeOnce also lays out and paints
    // them.
    browse.show();
    Grid ours{[&](const QList<QVariantList> &r) { browse.setArray(r); },
              [&](int column, const QString &text) { browse.setFilterText(column, text); },
              [&](int column, Qt::SortOrder order) { browse.sortByColumn(column, order); }};

    QStandardItemModel items;
    QSortFilterProxyModel proxy;
    proxy.setSourceModel(&items);
    // Filtering and sorting ignore case. A fixed-string filter matches anywhere in the cell, so
    // "g" keeps every name containing a g or G.
    proxy.setFilterCaseSensitivity(Qt::CaseInsensitive);
    proxy.setSortCaseSensitivity(Qt::CaseInsensitive);
    QTableView table;
    table.setModel(&proxy);
    table.setSortingEnabled(true);
    table.resize(900, 600);
    table.show();
    Grid peer{[&](const QList<QVariantList> &r) {
                  // clear() also drops the header labels, so they are set again before the rows
                  // are added. Each value goes into its cell as text, in a new item that the model
                  // takes.
                  items.clear();
                  items.setHorizontalHeaderLabels(titles);
                  for (const QVariantList &row : r) {
                      QList<QStandardItem *> cells;
                      for (const QVariant &value : row)
                          cells.append(new QStandardItem(value.toString()));
                      items.appendRow(cells);
                  }
              },
              [&](int column, const QString &text) {
                  // The key column is set before the string, so the filter applies to the intended
                  // column. An empty string lets every row through again.
                  proxy.setFilterKeyColumn(column);
                  proxy.setFilterFixedString(text);
              },
              [&](int column, Qt::SortOrder order) { table.sortByColumn(column, order); }};

    // The steps run in this order on the same grid within each run. The three name filters narrow
    // the list as typing does. The last two steps filter and clear a list that is already sorted
    // by date. Column 1 is Nombre, 0 is Código and 4 is Ingreso.
    const QList<Step> steps{
        {"llenar", [&](Grid &g) { g.fill(rows); }},
        {"filtrar \"g\"", [](Grid &g) { g.filter(1, QStringLiteral("g")); }},
        {"filtrar \"ga\"", [](Grid &g) { g.filter(1, QStringLiteral("ga")); }},
        {"filtrar \"gar\"", [](Grid &g) { g.filter(1, QStringLiteral("gar")); }},
        {"quitar filtro", [](Grid &g) { g.filter(1, QString()); }},
        {"ordenar por nombre", [](Grid &g) { g.sort(1, Qt::AscendingOrder); }},
        {"ordenar por nombre, descendente", [](Grid &g) { g.sort(1, Qt::DescendingOrder); }},
        {"ordenar por código", [](Grid &g) { g.sort(0, Qt::AscendingOrder); }},
        {"ordenar por ingreso", [](Grid &g) { g.sort(4, Qt::AscendingOrder); }},
        {"filtrar \"lo\" ordenado", [](Grid &g) { g.filter(1, QStringLiteral("lo")); }},
        {"quitar filtro ordenado", [](Grid &g) { g.filter(1, QString()); }},
    };

    std::printf("%d filas, mediana de %d corridas, ms\n", count, runs);
    std::printf("%-34s %10s %12s %7s\n", "paso", "Calvento", "Qt sin más", "razón");
    QList<QList<double>> ourTimes(steps.size()), peerTimes(steps.size());
    for (int run = 0; run < runs; ++run) {
        // Every run starts from a fresh fill, unsorted, as a screen opening does.
        for (Grid *grid : {&ours, &peer}) {
            // The unsort happens outside timeOnce, so its cost is not counted. The previous run
            // ended with its filter cleared, so each run also starts unfiltered.
            grid->sort(-1, Qt::AscendingOrder);
            QList<QList<double>> &times = grid == &ours ? ourTimes : peerTimes;
            for (qsizetype s = 0; s < steps.size(); ++s)
                times[s].append(timeOnce([&] { steps.at(s).work(*grid); }));
        }
    }
    for (qsizetype s = 0; s < steps.size(); ++s) {
        // The ratio is ours over the peer's: 12.0 ms against 8.0 ms prints 1.50, and any value
        // above 1 means ours took longer. It prints 0 when the peer's median is 0.
        const double a = bench::median(ourTimes.at(s)), b = bench::median(peerTimes.at(s));
        std::printf("%-34s %10.1f %12.1f %7.2f\n", steps.at(s).what, a, b, b > 0 ? a / b : 0.0);
    }
    return 0;
}
