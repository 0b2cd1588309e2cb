#include "reports/ReportBook.h"

#include <QDir>
#include <QFile>
#include <QPagedPaintDevice>
#include <QPdfWriter>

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
    {
        QFile probe(file); // QPdfWriter says nothing when it cannot write
        if (!probe.open(QIODevice::WriteOnly)) {
            *error = QStringLiteral("No se pudo escribir el archivo %1: %2")
                         .arg(QDir::toNativeSeparators(file), probe.errorString());
            return false;
        }
    }
    QPdfWriter writer(file);
    writer.setResolution(600);
    if (!book.isEmpty())
        writer.setTitle(book.layout().title);
    writer.setCreator(QStringLiteral("Calvento"));
    book.render(writer);
    return true;
}

} // namespace capa
