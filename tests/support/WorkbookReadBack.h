/*
 * Reads a workbook back through an external Python script. readWorkbook runs the script, waits up
 * to one minute and parses its JSON. That JSON holds a cells array whose entries carry a row "r",
 * a column "c" and a value "v", plus a widths object keyed by column number. The accessors look
 * cells up by (row, column) and return an empty or zero value for absent ones.
 */
#pragma once

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QPair>
#include <QProcess>
#include <QString>

namespace capa::test {

// A workbook's first sheet as tests/reports/read_workbook.py reads it (xlrd for .xls, openpyxl for
// .xlsx): the cells by (row, column), counted from 1, and the column widths.
struct WorkbookReadBack {
    QMap<QPair<int, int>, QJsonObject> cells;
    QJsonObject widths;
    // Stays false when the script cannot finish within the minute or exits with a nonzero code.
    bool ok = false;

    QJsonObject cell(int row, int column) const { return cells.value({row, column}); }
    QString text(int row, int column) const { return cell(row, column).value(QStringLiteral("v")).toString(); }
    double number(int row, int column) const { return cell(row, column).value(QStringLiteral("v")).toDouble(); }
    // Width keys are decimal column numbers, so column 3 is looked up as "3", and a missing width
    // gives 0.
    double width(int column) const { return widths.value(QString::number(column)).toDouble(); }
    int lastRow() const
    {
        // The highest row among the stored cells, or 0 when there are none.
        int last = 0;
        for (auto it = cells.cbegin(); it != cells.cend(); ++it)
            last = qMax(last, it.key().first);
        return last;
    }
};

inline WorkbookReadBack readWorkbook(const QString &file)
{
    QProcess reader;
    reader.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral(CALVENTO_SOURCE_DIR "/tests/reports/read_workbook.py"), file});
    WorkbookReadBack result;
    if (!reader.waitForFinished(60000) || reader.exitCode() != 0) {
        qWarning("reader failed: %s", reader.readAllStandardError().constData());
        return result;
    }
    // Output that is not a JSON object parses to an empty object, which leaves no cells while ok
    // is still set.
    const QJsonObject json = QJsonDocument::fromJson(reader.readAllStandardOutput()).object();
    for (const QJsonValue &v : json.value(QStringLiteral("cells")).toArray()) {
        const QJsonObject cell = v.toObject();
        result.cells.insert({cell.value(QStringLiteral("r")).toInt(), cell.value(QStringLiteral("c")).toInt()}, cell);
    }
    result.widths = json.value(QStringLiteral("widths")).toObject();
    result.ok = true;
    return result;
}

} // namespace capa::test
