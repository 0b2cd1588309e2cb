#pragma once

#include "reports/ReportRenderer.h"

#include <QList>
#include <QPicture>

class QPagedPaintDevice;

namespace capa {

// The pages of one report, or of a report and its sub-reports printed one after another (each from
// a new page) on the first one's page setup: what the preview shows, prints and saves. The
// definitions and renderers stay owned by the caller and must outlive the book.
class ReportBook {
public:
    ReportBook() = default;
    ReportBook(const ReportDefinition &definition, ReportRenderer &renderer) { add(definition, renderer); }

    void add(const ReportDefinition &definition, ReportRenderer &renderer);
    bool isEmpty() const { return m_parts.isEmpty(); }
    // The first report's definition: page size and orientation, title.
    const ReportDefinition &layout() const { return *m_parts.first().definition; }

    int pageCount();
    void render(ReportPageSink &sink);
    void render(QPagedPaintDevice &device);
    QList<QPicture> renderPictures();

private:
    struct Part {
        const ReportDefinition *definition;
        ReportRenderer *renderer;
    };
    QList<Part> m_parts;
};

// Writes the book to a PDF file; false with a readable message when the file cannot be written.
bool writeReportPdf(ReportBook &book, const QString &file, QString *error);

} // namespace capa
