/*
 * Implements the format-independent half of the workbook writer: argument checks, the change from
 * 1-based to 0-based positions, the choice of write call per value, and failure bookkeeping. The
 * subclass's create, write*, columnWidth and finish produce the bytes. A workbook runs New(), then
 * any _Col() and Say() calls, then End(). m_failed gathers losses from New() onwards and End()
 * folds it into its result, while m_outsideReported limits the out-of-sheet message to one per
 * workbook.
 */
#include "reports/WorkbookWriter.h"

#include "data/ErrorReporter.h"

#include <QDate>
#include <QDir>
#include <QTemporaryFile>

namespace capa {

namespace {

enum class CellKind { Number, Text, Date, Logical, Empty, Unsupported };

// Chooses which write call Say() makes; every type not listed here, QDateTime and QTime included,
// is Unsupported.
CellKind kindOf(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return CellKind::Empty;
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Double:
    case QMetaType::Float:
        return CellKind::Number;
    case QMetaType::QString:
    case QMetaType::QChar:
        return CellKind::Text;
    case QMetaType::QDate:
        return CellKind::Date;
    case QMetaType::Bool:
        return CellKind::Logical;
    default:
        return CellKind::Unsupported;
    }
}

// The type letter the error names, as the report's users know them.
QString typeLetter(const QVariant &value)
{
    // Only reached for values kindOf() rejected; any type not named here gives "O".
    switch (value.typeId()) {
    case QMetaType::QDateTime:
    case QMetaType::QTime:
        return QStringLiteral("T");
    case QMetaType::QVariantList:
    case QMetaType::QStringList:
        return QStringLiteral("A");
    case QMetaType::QVariantMap:
    case QMetaType::QVariantHash:
        return QStringLiteral("H");
    case QMetaType::QByteArray:
        return QStringLiteral("M");
    default:
        return QStringLiteral("O");
    }
}

// QTemporaryFile replaces the XXXXXX to make a unique file in the temp directory. Autoremove is
// off, so the file outlives this function and the writer can reopen it by name. An empty result
// means the file could not be created.
QString temporaryWorkbookName(const QString &extension)
{
    QTemporaryFile file(QDir::temp().filePath(QStringLiteral("capaXXXXXX") + extension));
    file.setAutoRemove(false);
    return file.open() ? file.fileName() : QString();
}

} // namespace

qint64 worksheetDaySerial(const QDate &date)
{
    // Dates before the start day give negative serials; 1 January 1900 is two days after it, so
    // its serial is 2.
    return QDate(1899, 12, 30).daysTo(date);
}

// Indices are 1-based positions in m_fonts, matched on every field: registering Arial Narrow 8
// twice returns the same number, and a third distinct font gets 3.
int WorkbookWriter::XlsFont(const QString &name, int height, bool bold, bool italic, bool underline, bool strikeOut)
{
    const XlsFontSpec font{name, height, bold, italic, underline, strikeOut};
    const qsizetype i = m_fonts.indexOf(font);
    if (i >= 0)
        return static_cast<int>(i) + 1;
    m_fonts.append(font);
    return static_cast<int>(m_fonts.size());
}

// Pictures are compared as exact strings, so "0.00" and "0.00 " become two formats.
int WorkbookWriter::XlsFormat(const QString &picture)
{
    const qsizetype i = m_formats.indexOf(picture);
    if (i >= 0)
        return static_cast<int>(i) + 1;
    m_formats.append(picture);
    return static_cast<int>(m_formats.size());
}

bool WorkbookWriter::New(const QString &fileName, bool autoRecalc, int iterations, bool protect, bool openAfterWriting)
{
    if (m_open)
        End();
    m_failed = false;
    m_outsideReported = false;
    m_openAfterWriting = openAfterWriting;
    m_fileName = fileName.isEmpty() ? temporaryWorkbookName(extension()) : fileName;
    if (m_fileName.isEmpty())
        reportFailure(QStringLiteral("New()"), QStringLiteral("No se pudo crear un archivo temporal para el libro."));
    else
        m_open = create(m_fileName, Options{autoRecalc, iterations, protect});
    if (!m_open) {
        // The registrations were for this workbook only.
        m_failed = true;
        m_fonts.clear();
        m_formats.clear();
    }
    return m_open;
}

// A first below 1 is ignored. A last below first, as with the default 0, means just the first
// column, and last is clipped to maxColumns(). So _Col(3) sets column 3 alone, and a range
// starting past the limit does nothing.
void WorkbookWriter::_Col(int first, int last, double width, bool hide)
{
    if (!m_open || first < 1)
        return;
    if (last < first)
        last = first;
    last = qMin(last, maxColumns());
    if (first > last)
        return;
    columnWidth(first - 1, last - 1, hide ? 0.0 : qBound(0.0, width, 255.0));
}

void WorkbookWriter::Say(int row, int column, const QVariant &value, const CellStyle &style)
{
    if (!m_open)
        return;
    // The function is called now and its result goes through this same method, so it meets the
    // same checks; an empty function writes a blank cell.
    if (value.metaType() == QMetaType::fromType<CellValueFunction>()) {
        const auto function = value.value<CellValueFunction>();
        Say(row, column, function ? function() : QVariant(), style);
        return;
    }
    if (row < 1 || column < 1 || row > maxRows() || column > maxColumns()) {
        // Reported once: one message says the sheet was cut, not one per lost cell.
        m_failed = true;
        if (!m_outsideReported)
            reportFailure(QStringLiteral("Say( %1, %2 )").arg(row).arg(column),
                          QStringLiteral("La hoja admite %1 renglones y %2 columnas; las celdas de fuera no se "
                                         "escribieron.")
                              .arg(maxRows())
                              .arg(maxColumns()));
        m_outsideReported = true;
        return;
    }
    const int r = row - 1;
    const int c = column - 1;
    switch (kindOf(value)) {
    case CellKind::Number:
        writeNumber(r, c, value.toDouble(), style);
        break;
    case CellKind::Text:
        writeText(r, c, value.toString(), style);
        break;
    case CellKind::Date:
        writeDate(r, c, worksheetDaySerial(value.toDate()), style);
        break;
    case CellKind::Logical:
        writeBool(r, c, value.toBool(), style);
        break;
    case CellKind::Empty:
        writeBlank(r, c, style);
        break;
    // The cell is skipped and reported, but m_failed stays as it was, so End() can still return
    // true.
    case CellKind::Unsupported:
        if (m_errors)
            m_errors->report({QStringLiteral("FileXLS"), QStringLiteral("Type: ") + typeLetter(value),
                              QStringLiteral("Data type XLS no support"), QStringLiteral("3")});
        break;
    }
}

bool WorkbookWriter::End()
{
    if (!m_open)
        return false;
    // The writer is closed before finish(), so even a failing finish leaves it ready for the next
    // New().
    m_open = false;
    const bool written = finish();
    m_fonts.clear();
    m_formats.clear();
    if (!written)
        m_failed = true;
    // A cell cut off by the sheet's limits earlier makes this false even when the file itself was
    // completed.
    return written && !m_failed;
}

void WorkbookWriter::reportFailure(const QString &operation, const QString &description)
{
    m_failed = true;
    if (m_errors)
        m_errors->report({QStringLiteral("FileXLS"), operation, description, {}});
}

} // namespace capa
