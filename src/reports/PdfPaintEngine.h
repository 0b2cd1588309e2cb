#pragma once

#include "reports/PdfDocument.h"
#include "reports/ReportRenderer.h"

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPen>

class QFile;

namespace capa {

// Paints into a PdfDocument. Lines, boxes, fills and images come through QPainter as usual; the report
// engine hands its lines of text straight to drawGlyphs, already measured, so they are written as runs
// of glyphs without being laid out again. Clipping and translucency are not written: reports use neither.
class PdfPaintEngine : public QPaintEngine {
public:
    explicit PdfPaintEngine(PdfDocument &document);

    // The engine behind a painter when it is this one, else nothing.
    static PdfPaintEngine *of(QPainter &painter);

    void startPage(QSizeF sizePt);

    // A run of glyphs of one font on one baseline: positions are along the baseline from `origin`
    // (user coordinates of `transform`); text(i) is what glyph i stands for.
    void drawGlyphs(const QTransform &transform, QPointF origin, const QRawFont &font, const quint32 *glyphs,
                    const QPointF *positions, int count, const std::function<QString(int)> &text, const QColor &color,
                    bool underline);
    // Shapes a line of text itself (other scripts, ligatures, letters found only in another font).
    void drawShapedText(const QTransform &transform, QPointF baseline, const QFont &font, const QString &text,
                        const QColor &color);
    // A picture in `target` (user coordinates of `transform`); a JPEG file's own bytes go in unchanged.
    void drawPicture(const QTransform &transform, const QRectF &target, const QImage &image,
                     const QByteArray &jpegFile);

    bool begin(QPaintDevice *device) override;
    bool end() override;
    void updateState(const QPaintEngineState &state) override;
    void drawRects(const QRectF *rects, int count) override;
    void drawLines(const QLineF *lines, int count) override;
    void drawPath(const QPainterPath &path) override;
    void drawPolygon(const QPointF *points, int count, PolygonDrawMode mode) override;
    void drawPixmap(const QRectF &r, const QPixmap &pixmap, const QRectF &sr) override;
    void drawImage(const QRectF &r, const QImage &image, const QRectF &sr, Qt::ImageConversionFlags flags) override;
    void drawTextItem(const QPointF &p, const QTextItem &textItem) override;
    Type type() const override { return static_cast<Type>(User + 7); }

private:
    // From user coordinates to the page's (origin at the bottom left, in points).
    QTransform pageTransform(const QTransform &user) const;
    void setFill(const QColor &color);
    void setStroke(const QPen &pen, const QTransform &transform);
    void appendPoint(QByteArray &out, QPointF p);
    // Sets the page's colours and pen for what the current brush and pen paint of `fill` and `stroke`;
    // the operator that paints a path so, or nothing when neither shows.
    QByteArray inks(bool fill, bool stroke, bool oddEven);
    void paint(const QPainterPath &path, bool fill, bool stroke, bool oddEven);

    PdfDocument &m_document;
    double m_pageHeight = 0;
    QTransform m_transform;
    QPen m_pen;
    QBrush m_brush;
    // What the page's graphics state holds already, so it is not written again.
    QColor m_fill, m_strokeColour;
    double m_lineWidth = -1;
    int m_cap = -1, m_join = -1;
    QByteArray m_dash;
};

// A page of a PdfDocument for QPainter: its size in points, 72 to the inch.
class PdfPaintDevice : public QPaintDevice {
public:
    explicit PdfPaintDevice(PdfDocument &document) : m_engine(document) {}
    ~PdfPaintDevice() override;
    QPaintEngine *paintEngine() const override { return const_cast<PdfPaintEngine *>(&m_engine); }
    PdfPaintEngine &engine() { return m_engine; }
    void setPageSize(QSizeF sizePt) { m_size = sizePt; }

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    PdfPaintEngine m_engine;
    QSizeF m_size{612, 792};
};

// Report pages into a PDF file, every page the size given when the sink was made.
class PdfPageSink : public ReportPageSink {
public:
    PdfPageSink(QIODevice &out, QSizeF pageMm);
    ~PdfPageSink() override;
    PdfDocument &document() { return m_document; }
    QPainter *beginPage(QSizeF pageMm) override;
    void endPage() override;
    bool finish(QString *error);

private:
    PdfDocument m_document;
    PdfPaintDevice m_device;
    QPainter m_painter;
    QSizeF m_pageSizePt;
};

} // namespace capa
