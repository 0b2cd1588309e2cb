#pragma once

#include "data/ResultSet.h"
#include "reports/WorkbookFormat.h"

#include <QStringList>

#include <functional>

namespace capa {

class ErrorReporter;
class RowCursor;

// What describes the columns of an export: names, type letters ("N" numeric, "C" text, "D" date,
// "L" logical) and sizes in characters, one each per column.
struct ExcelColumns {
    QStringList names;
    QStringList types;
    QList<int> sizes;

    // As the screens take them from an open query: FieldNames, FieldType and FieldLen.
    static ExcelColumns of(const RowCursor &query);
    static ExcelColumns of(const QList<Column> &columns);
};

struct ExcelRequest {
    QString fileName; // its extension follows the service's format
    QString title;
    QString title2;
    QString title3; // the detail line of the 15X11 listing, the third title of the matrix
    ExcelColumns columns;
};

enum class ExcelLayout {
    List,   // titles, column names, one row per result row
    Groups, // the "15X11" listing: 999999999 in the first column marks a bold group row
    Matrix, // the skills matrix, with the signature block after the data
};

// Hands over the next row; false when there are no more.
using RowSource = std::function<bool(Row &row)>;

// The export service (oXLS): a query result as a formatted single-sheet workbook in one of three
// layouts, in the format chosen at construction. It keeps nothing from one export to the next. The
// written file is not opened here: the screen opens it with the desktop (setOpenHandler), since
// this library has no windows.
class mdlGeneraExcel {
public:
    explicit mdlGeneraExcel(WorkbookFormat format = WorkbookFormat::Xls, ErrorReporter *errors = nullptr)
        : m_format(format), m_errors(errors)
    {
    }

    // Each true when the whole workbook was written; false (reported) when the file could not be
    // created or written or rows fell outside the sheet.
    bool GenFileXls(const QString &file, const QString &title, const QString &title2, const QList<Row> &rows,
                    const QStringList &names, const QStringList &types, const QList<int> &sizes);
    bool GenFileXls15x11(const QString &file, const QString &title, const QString &title2, const QList<Row> &rows,
                         const QStringList &names, const QStringList &types, const QList<int> &sizes,
                         const QString &detail);
    bool GenFileXlsMatriz(const QString &file, const QString &title, const QString &title2, const QList<Row> &rows,
                          const QStringList &names, const QStringList &types, const QList<int> &sizes,
                          const QString &title3);

    // The same from rows handed over one at a time, so a large export never holds them all.
    bool generate(ExcelLayout layout, const ExcelRequest &request, const RowSource &rows);
    bool generate(ExcelLayout layout, const ExcelRequest &request, const QList<Row> &rows);

    WorkbookFormat format() const { return m_format; }
    // The file the last export wrote, with the format's extension.
    QString lastFile() const { return m_lastFile; }
    // Called with the written file after a successful export; the screens open it with the desktop.
    void setOpenHandler(std::function<void(const QString &)> handler) { m_openHandler = std::move(handler); }

private:
    WorkbookFormat m_format;
    ErrorReporter *m_errors;
    QString m_lastFile;
    std::function<void(const QString &)> m_openHandler;
};

} // namespace capa
