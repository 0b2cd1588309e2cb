#pragma once

#include "data/ReportFooterTexts.h"
#include "reports/ReportBandLayout.h"
#include "reports/ReportDefinition.h"
#include "reports/ReportExpression.h"

#include <QPicture>

class QPagedPaintDevice;
class QPainter;

namespace capa {

// The company's texts of capa_piedepagina, printed at the top and bottom of every page.
using ReportCompanyTexts = ReportFooterTexts;

struct ReportVariableValue {
    QString name;
    QVariant value;
};

// Where pages go: a paged device, or one picture per page for the preview.
class ReportPageSink {
public:
    virtual ~ReportPageSink() = default;
    // The painter for the next page; the renderer sets its own transform on it.
    virtual QPainter *beginPage(QSizeF pageMm) = 0;
    virtual void endPage() = 0;
};

// Pages onto a paged device (printer, PDF writer), one after another; several reports may draw
// into one sink in turn. The painter ends when the sink goes.
class PagedDeviceSink : public ReportPageSink {
public:
    explicit PagedDeviceSink(QPagedPaintDevice &device);
    ~PagedDeviceSink() override;
    QPainter *beginPage(QSizeF pageMm) override;
    void endPage() override {}

private:
    QPagedPaintDevice &m_device;
    std::unique_ptr<QPainter> m_painter;
};

// Lays the report out in two passes (the first only counts pages, for "page N of M") and streams
// the master rows: nothing is kept per page, so memory does not grow with the page count.
class ReportRenderer {
public:
    ReportRenderer(const ReportDefinition &definition, QList<ReportDataSet> dataSets,
                   QList<ReportVariableValue> variables, ReportCompanyTexts companyTexts = {},
                   QString imageFolder = {});
    ~ReportRenderer();

    // Compiles every expression; false with a readable message on the first bad one.
    bool prepare(QString *error);
    int pageCount();
    // Draws every page; prepare() must have succeeded.
    void render(ReportPageSink &sink);
    // Convenience forms of render().
    void render(QPagedPaintDevice &device);
    QList<QPicture> renderPictures();
    // The images named by the data that could not be drawn, each with why; known once rendered.
    const QStringList &skippedImages() const { return m_painter.skippedImages(); }

private:
    class Pass;
    struct Compiled;

    const ReportDefinition &m_definition;
    QList<ReportDataSet> m_dataSets;
    QList<ReportVariableValue> m_variables;
    ReportCompanyTexts m_companyTexts;
    BandPainter m_painter;
    std::unique_ptr<Compiled> m_compiled;
    int m_pageCount = -1;
};

} // namespace capa
