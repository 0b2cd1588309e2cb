/*
 * Joins several report renderers into one sequence of pages. Each added part keeps pointers to its
 * definition and its renderer. Page counts, rendering to a sink and picture lists go through the
 * parts in the order they were added, so the first part's pages come first. The first definition
 * supplies the page setup for a paged device and the title and page size of a written PDF.
 */
#include "reports/ReportBook.h"

#include "reports/PdfPaintEngine.h"

#include <QDir>
#include <QFile>
#include <QPagedPaintDevice>

namespace capa {

void ReportBook::add(const ReportDefinition &definition, ReportRenderer &renderer)
{
    m_parts.append({&definition, &renderer});
}

int ReportBook::pageCount()
{
    int pages = 0;
    for (const Part &part : m_parts)
        pages += part.renderer->pageCount();
    return pages;
}

void ReportBook::render(ReportPageSink &sink)
{
    for (const Part &part : m_parts)
        part.renderer->render(sink);
}

void ReportBook::render(QPagedPaintDevice &device)
{
    // An empty book has no first definition for layout() to read, so nothing is set up or drawn.
    if (m_parts.isEmpty())
        return;
    device.setPageLayout(QPageLayout(QPageSize(layout().pageSize), layout().orientation, QMarginsF()));
    PagedDeviceSink sink(device);
    render(sink);
}

QList<QPicture> ReportBook::renderPictures()
{
    QList<QPicture> pages;
    for (const Part &part : m_parts)
        pages += part.renderer->renderPictures();
    return pages;
}

bool writeReportPdf(ReportBook &book, const QString &file, QString *error)
{
    QFile out(file);
    const auto failed = [&](const QString &why) {
        *error = QStringLiteral("No se pudo escribir el archivo %1: %2").arg(QDir::toNativeSeparators(file), why);
        return false;
    };
    if (!out.open(QIODevice::WriteOnly))
        return failed(out.errorString());
    // An empty book still writes a PDF, sized Letter, with no title.
    const QSizeF page =
        book.isEmpty() ? QPageSize(QPageSize::Letter).size(QPageSize::Millimeter) : book.layout().pageSizeMm();
    PdfPageSink sink(out, page);
    if (!book.isEmpty())
        sink.document().setTitle(book.layout().title);
    sink.document().setCreator(QStringLiteral("Calvento"));
    book.render(sink);
    QString why;
    // The sink's own message is preferred; without one, the file's error string explains the
    // failure.
    if (!sink.finish(&why) || !out.flush())
        return failed(why.isEmpty() ? out.errorString() : why);
    return true;
}

} // namespace capa
