/*
 * Chooses between the two workbook writers: it reads the format from the configuration, gives a
 * file name the matching extension and creates the writer. Any format other than Xlsx yields the
 * .xls writer.
 */
#include "reports/WorkbookFormat.h"

#include "data/Config.h"
#include "reports/TFileXLS.h"
#include "reports/TFileXLSX.h"

namespace capa {

bool parseWorkbookFormat(const QString &text, WorkbookFormat *format)
{
    const QString t = text.trimmed();
    if (t.compare(QLatin1String("xls"), Qt::CaseInsensitive) == 0)
        *format = WorkbookFormat::Xls;
    else if (t.compare(QLatin1String("xlsx"), Qt::CaseInsensitive) == 0)
        *format = WorkbookFormat::Xlsx;
    else
        return false;
    return true;
}

WorkbookFormat workbookFormat(const Config &config)
{
    WorkbookFormat format = WorkbookFormat::Xls;
    // An absent or unrecognized setting leaves the Xls default, because parseWorkbookFormat writes
    // *format only on a match.
    parseWorkbookFormat(config.value(QStringLiteral("VARIABLES"), QStringLiteral("FORMATOEXCEL")), &format);
    return format;
}

QString workbookFileName(const QString &fileName, WorkbookFormat format)
{
    if (fileName.isEmpty())
        return {};
    // Both separators count: the names come from Windows screens as well as from scripts.
    const qsizetype slash = qMax(fileName.lastIndexOf(QLatin1Char('/')), fileName.lastIndexOf(QLatin1Char('\\')));
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    // A dot counts as an extension only if at least one character lies between it and the last
    // separator: ".xls" becomes ".xls.xlsx".
    const QString stem = dot > slash + 1 ? fileName.left(dot) : fileName;
    return stem + (format == WorkbookFormat::Xlsx ? QStringLiteral(".xlsx") : QStringLiteral(".xls"));
}

std::unique_ptr<WorkbookWriter> makeWorkbookWriter(WorkbookFormat format, ErrorReporter *errors)
{
    if (format == WorkbookFormat::Xlsx)
        return std::make_unique<TFileXLSX>(errors);
    return std::make_unique<TFileXLS>(errors);
}

} // namespace capa
