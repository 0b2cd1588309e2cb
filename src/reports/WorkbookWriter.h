#pragma once

#include <QList>
#include <QMetaType>
#include <QString>
#include <QVariant>

#include <functional>

namespace capa {

class ErrorReporter;

// A cell value computed when it is written: Say() calls it and writes what it returns.
using CellValueFunction = std::function<QVariant()>;

// One font of a workbook; height in points.
struct XlsFontSpec {
    QString name = QStringLiteral("Arial");
    int height = 10;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    bool operator==(const XlsFontSpec &) const = default;
};

// How one cell is drawn. `font` 0 is the default font, 1 to 3 those registered (higher ones draw with
// 3); `format` 0 is "General"; `border` and `alignment` are the worksheet's cell-attribute bits
// (border 120 = all four sides; alignment 1 left, 2 centre, 3 right).
struct CellStyle {
    bool hidden = false;
    bool locked = false;
    int font = 0;
    int format = 0;
    bool shaded = false;
    int border = 0;
    int alignment = 0;
};

// A single-worksheet workbook written cell by cell, in ascending rows, straight to its file: nothing
// of the sheet is kept in memory. Fonts and formats are registered before New() and belong to that
// workbook only; End() forgets them. Rows and columns count from 1. Failures (a file that cannot be
// created or written, a value of a type no cell can hold, a cell past the sheet's limits) go to the
// error reporter; after an unsupported value the cell is skipped and writing goes on.
class WorkbookWriter {
public:
    explicit WorkbookWriter(ErrorReporter *errors) : m_errors(errors) {}
    virtual ~WorkbookWriter() = default;
    WorkbookWriter(const WorkbookWriter &) = delete;
    WorkbookWriter &operator=(const WorkbookWriter &) = delete;

    // The font's index from 1; an equal font registered before keeps its index.
    int XlsFont(const QString &name = QStringLiteral("Arial"), int height = 10, bool bold = false, bool italic = false,
                bool underline = false, bool strikeOut = false);
    // The number format's index from 1 (0 is "General"); a picture registered before keeps its index.
    int XlsFormat(const QString &picture = QStringLiteral("0"));

    // Creates or truncates the file (a temporary one when `fileName` is empty) and starts the workbook.
    // False, reported, when the file cannot be created.
    bool New(const QString &fileName = {}, bool autoRecalc = true, int iterations = 0, bool protect = false,
             bool openAfterWriting = true);
    // Width in characters of columns first..last (last 0: just first); hidden gives width 0.
    void _Col(int first, int last = 0, double width = 10.71, bool hide = false);
    // Writes a number, text, date, logical or empty value (an invalid or null QVariant).
    void Say(int row, int column, const QVariant &value, const CellStyle &style = {});
    // Finishes and closes the file. True when the whole workbook reached the disk. Opening the file
    // afterwards is the caller's business (see openAfterWriting()): this library has no desktop.
    bool End();

    QString fileName() const { return m_fileName; }
    bool isOpen() const { return m_open; }
    bool openAfterWriting() const { return m_openAfterWriting; }
    // Whether something was lost since New(): the file failed, or cells fell outside the sheet.
    bool failed() const { return m_failed; }

    virtual QString extension() const = 0; // ".xls", ".xlsx"

protected:
    struct Options {
        bool autoRecalc = true;
        int iterations = 0;
        bool protect = false;
    };
    virtual bool create(const QString &fileName, const Options &options) = 0;
    virtual void columnWidth(int first, int last, double width) = 0; // 0-based columns
    // 0-based row and column, already within maxRows()/maxColumns().
    virtual void writeNumber(int row, int column, double value, const CellStyle &style) = 0;
    virtual void writeText(int row, int column, const QString &value, const CellStyle &style) = 0;
    virtual void writeDate(int row, int column, qint64 serial, const CellStyle &style) = 0;
    virtual void writeBool(int row, int column, bool value, const CellStyle &style) = 0;
    virtual void writeBlank(int row, int column, const CellStyle &style) = 0;
    virtual bool finish() = 0; // writes what ends the workbook and closes the file
    virtual int maxRows() const = 0;
    virtual int maxColumns() const = 0;

    const QList<XlsFontSpec> &fonts() const { return m_fonts; }
    const QStringList &formats() const { return m_formats; }
    // The font a cell may address: 0 to 3.
    static int cellFont(int font) { return qBound(0, font, 3); }
    void reportFailure(const QString &operation, const QString &description);

private:
    ErrorReporter *m_errors;
    QList<XlsFontSpec> m_fonts;
    QStringList m_formats;
    QString m_fileName;
    bool m_open = false;
    bool m_openAfterWriting = true;
    bool m_failed = false;
    bool m_outsideReported = false;
};

// Days from 30 December 1899, as worksheets count dates.
qint64 worksheetDaySerial(const QDate &date);

} // namespace capa

Q_DECLARE_METATYPE(capa::CellValueFunction)
