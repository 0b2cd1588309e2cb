/*
 * A QPaintEngine that turns QPainter calls into PDF operators, appended to the current page's
 * content stream of a PdfDocument. Every drawing call maps Qt's y-down coordinates to the page's
 * y-up ones through pageTransform. The engine remembers the last fill colour, stroke colour, line
 * width, cap, join and dash it wrote, so repeated state is not written again, and startPage clears
 * that memory for each new stream. Text is shaped with QTextLayout and written glyph by glyph,
 * with the characters each glyph stands for. PdfPaintDevice gives painters 72-dpi metrics, and
 * PdfPageSink ties a document, a device and one painter kept open across pages.
 */
#include "reports/PdfPaintEngine.h"

#include <QGlyphRun>
#include <QPainterPath>
#include <QTextLayout>
#include <QVarLengthArray>

#include <climits>
#include <cmath>

namespace capa {

namespace {

// About 2.8346: a width of 210 mm is 595.28 points.
constexpr double kPointsPerMm = 72.0 / 25.4;
// A private engine type, so of() can tell this engine from Qt's own.
constexpr auto kPdfEngineType = static_cast<QPaintEngine::Type>(QPaintEngine::User + 7);

// Alpha is ignored. Equal components use the one-number grey operators, so QColor(128,128,128)
// writes 0.502 g; other colours write three numbers and rg, or RG for stroking.
void appendColour(QByteArray &out, const QColor &c, bool stroke)
{
    const QColor rgb = c.toRgb();
    if (rgb.red() == rgb.green() && rgb.green() == rgb.blue()) {
        PdfDocument::appendNumber(out, rgb.redF(), 3);
        out += stroke ? " G\n" : " g\n";
        return;
    }
    for (const float v : {rgb.redF(), rgb.greenF(), rgb.blueF()}) {
        PdfDocument::appendNumber(out, v, 3);
        out += ' ';
    }
    out += stroke ? "RG\n" : "rg\n";
}

bool visible(const QColor &c)
{
    return c.isValid() && c.alpha() > 0;
}

// Which characters each glyph of a shaped run stands for. Shaping keeps the order of a left-to-right
// line: a glyph that is its character's own is that character; any other (a ligature, a joined form)
// takes the characters up to the one the next glyph is.
QStringList glyphTexts(const QRawFont &font, const QList<quint32> &glyphs, const QString &text, qsizetype &cursor)
{
    // Returns the glyph the font gives the character at `at` on its own, and that character's
    // length: two UTF-16 units for a surrogate pair. It returns 0 when the font cannot map the
    // character.
    const auto glyphOf = [&](qsizetype at, qsizetype *length) -> quint32 {
        *length = (at + 1 < text.size() && text.at(at).isHighSurrogate()) ? 2 : 1;
        quint32 glyph[2] = {0, 0};
        int count = 2;
        if (!font.glyphIndexesForChars(text.constData() + at, static_cast<int>(*length), glyph, &count))
            return 0;
        return glyph[0];
    };
    QStringList out;
    out.reserve(glyphs.size());
    for (qsizetype g = 0; g < glyphs.size(); ++g) {
        // Glyphs left over after the text is used up get no text, so appendGlyphCodes records none
        // for them.
        if (cursor >= text.size()) {
            out.append(QString());
            continue;
        }
        qsizetype length = 1;
        if (glyphOf(cursor, &length) == glyphs.at(g)) {
            out.append(text.mid(cursor, length));
            cursor += length;
            continue;
        }
        // Example: "fin" shaped as an fi ligature and n. The ligature glyph is not f's own, so the
        // end moves past f and i until it reaches n, whose glyph is the next one, and the ligature
        // takes "fi".
        qsizetype end = cursor + length;
        if (g + 1 < glyphs.size()) {
            while (end < text.size()) {
                qsizetype l = 1;
                if (glyphOf(end, &l) == glyphs.at(g + 1))
                    break;
                end += l;
            }
        } else {
            // The last glyph of a run that is not its character's own takes every remaining
            // character of the text.
            end = text.size();
        }
        out.append(text.mid(cursor, end - cursor));
        cursor = end;
    }
    return out;
}

} // namespace

// AllFeatures tells QPainter this engine handles every capability itself, so calls reach it as
// they are rather than emulated.
PdfPaintEngine::PdfPaintEngine(PdfDocument &document) : QPaintEngine(AllFeatures), m_document(document)
{
}

// Lets drawing code reach the PDF-only calls, drawGlyphs and drawPicture with JPEG bytes, when
// painting into this engine; returns null for any other engine.
PdfPaintEngine *PdfPaintEngine::of(QPainter &painter)
{
    QPaintEngine *engine = painter.paintEngine();
    return engine && engine->type() == kPdfEngineType ? static_cast<PdfPaintEngine *>(engine) : nullptr;
}

void PdfPaintEngine::startPage(QSizeF sizePt)
{
    // Invalid colours and -1 widths, caps and joins match nothing, so the first use on the new
    // page writes every state afresh. This is needed because each content stream starts from the
    // default graphics state.
    m_pageHeight = sizePt.height();
    m_fill = QColor();
    m_strokeColour = QColor();
    m_lineWidth = -1;
    m_cap = m_join = -1;
    m_dash.clear();
}

bool PdfPaintEngine::begin(QPaintDevice *)
{
    // No setup is needed here: PdfPageSink manages the document and its pages.
    return true;
}

bool PdfPaintEngine::end()
{
    return true;
}

void PdfPaintEngine::updateState(const QPaintEngineState &state)
{
    // Only transform, pen and brush are tracked; other state changes leave the output unchanged.
    const DirtyFlags flags = state.state();
    if (flags & DirtyTransform)
        m_transform = state.transform();
    if (flags & DirtyPen)
        m_pen = state.pen();
    if (flags & DirtyBrush)
        m_brush = state.brush();
}

QTransform PdfPaintEngine::pageTransform(const QTransform &user) const
{
    // Appends a flip about the page's bottom, so after the user transform (x, y) maps to (x,
    // pageHeight - y). Example on an 842-point page: (0, 0), Qt's top left, becomes (0, 842).
    return user * QTransform(1, 0, 0, -1, 0, m_pageHeight);
}

void PdfPaintEngine::appendPoint(QByteArray &out, QPointF p)
{
    PdfDocument::appendNumber(out, p.x());
    out += ' ';
    PdfDocument::appendNumber(out, p.y());
    out += ' ';
}

void PdfPaintEngine::setFill(const QColor &color)
{
    // Compares only the RGB value, so a change of alpha alone writes nothing.
    if (color.rgb() == m_fill.rgb() && m_fill.isValid())
        return;
    m_fill = color;
    appendColour(m_document.content(), color, false);
}

void PdfPaintEngine::setStroke(const QPen &pen, const QTransform &transform)
{
    QByteArray &out = m_document.content();
    if (!m_strokeColour.isValid() || pen.color().rgb() != m_strokeColour.rgb()) {
        m_strokeColour = pen.color();
        appendColour(out, pen.color(), true);
    }
    // Line widths scale with the square root of the transform's area factor, and abs removes the
    // page flip's -1. Example: a user scale of 2 gives a determinant of 4 and a factor of 2, so a
    // 0.5 pen strokes 1 point. Cosmetic pens keep their width.
    const double scale = pen.isCosmetic() ? 1.0 : std::sqrt(std::abs(pageTransform(transform).determinant()));
    const double width = pen.widthF() * scale;
    if (width != m_lineWidth) {
        m_lineWidth = width;
        PdfDocument::appendNumber(out, width, 3);
        out += " w\n";
    }
    // Qt's flat cap and any other style fall to butt cap 0; likewise unlisted joins fall to miter
    // 0.
    const int cap = pen.capStyle() == Qt::RoundCap ? 1 : pen.capStyle() == Qt::SquareCap ? 2 : 0;
    if (cap != m_cap) {
        m_cap = cap;
        out += QByteArray::number(cap) + " J\n";
    }
    const int join = pen.joinStyle() == Qt::RoundJoin ? 1 : pen.joinStyle() == Qt::BevelJoin ? 2 : 0;
    if (join != m_join) {
        m_join = join;
        out += QByteArray::number(join) + " j\n";
    }
    QByteArray dash = "[";
    if (pen.style() != Qt::SolidLine) {
        // Qt dash patterns are given in pen widths; a hairline of width 0 still uses 1 point per
        // unit.
        const double unit = qMax(width, 1.0);
        for (const qreal d : pen.dashPattern()) {
            PdfDocument::appendNumber(dash, d * unit);
            dash += ' ';
        }
    }
    dash += "] 0 d\n";
    // A solid pattern is the content stream's default, so it is written only once a dash has been
    // set on this page.
    if (dash != m_dash && !(m_dash.isEmpty() && dash == "[] 0 d\n")) {
        m_dash = dash;
        out += dash;
    }
}

QByteArray PdfPaintEngine::inks(bool fill, bool stroke, bool oddEven)
{
    // Decides the painting operator and first writes the colours and stroke state it needs, since
    // PDF allows no colour operators between a path's construction and its painting. It returns
    // empty when nothing would show, and callers then write no path at all.
    fill = fill && m_brush.style() != Qt::NoBrush && visible(m_brush.color());
    stroke = stroke && m_pen.style() != Qt::NoPen && visible(m_pen.color());
    if (fill)
        setFill(m_brush.color());
    if (stroke)
        setStroke(m_pen, m_transform);
    if (fill)
        return stroke ? (oddEven ? "B*\n" : "B\n") : (oddEven ? "f*\n" : "f\n");
    return stroke ? "S\n" : QByteArray();
}

void PdfPaintEngine::paint(const QPainterPath &path, bool fill, bool stroke, bool oddEven)
{
    // Nothing is written for an empty path, not even colours.
    if (path.isEmpty())
        return;
    const QByteArray painting = inks(fill, stroke, oddEven);
    if (painting.isEmpty())
        return;
    QByteArray &out = m_document.content();
    // Points are mapped to page space one by one, so the PDF current transform is never changed
    // here.
    const QTransform t = pageTransform(m_transform);
    QPointF start;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        switch (e.type) {
        case QPainterPath::MoveToElement:
            start = e;
            appendPoint(out, t.map(QPointF(e)));
            out += "m\n";
            break;
        case QPainterPath::LineToElement:
            appendPoint(out, t.map(QPointF(e)));
            out += "l\n";
            // A line back to the subpath's start closes it with h, so the corner is joined instead
            // of showing two open ends.
            if (QPointF(e) == start && i > 0)
                out += "h\n";
            break;
        case QPainterPath::CurveToElement:
            // A curve element is followed by two data elements, the second control point and the
            // end point, and all three go into one c. A curve truncated at the path's end is
            // dropped.
            if (i + 2 < path.elementCount()) {
                appendPoint(out, t.map(QPointF(e)));
                appendPoint(out, t.map(QPointF(path.elementAt(i + 1))));
                appendPoint(out, t.map(QPointF(path.elementAt(i + 2))));
                out += "c\n";
                i += 2;
            }
            break;
        case QPainterPath::CurveToDataElement:
            break;
        }
    }
    out += painting;
}

void PdfPaintEngine::drawRects(const QRectF *rects, int count)
{
    const QTransform t = pageTransform(m_transform);
    // Rotation or shear turns a rectangle into a general quadrilateral, which re cannot express.
    if (t.type() > QTransform::TxScale) {
        for (int i = 0; i < count; ++i) {
            QPainterPath path;
            path.addRect(rects[i]);
            paint(path, true, true, false);
        }
        return;
    }
    const QByteArray painting = inks(true, true, false);
    if (painting.isEmpty())
        return;
    QByteArray &out = m_document.content();
    for (int i = 0; i < count; ++i) {
        // After the flip, normalizing makes topLeft the corner with the least page y, the lower
        // left that re wants; each rectangle gets its own painting operator.
        const QRectF r = t.mapRect(rects[i]).normalized();
        appendPoint(out, r.topLeft());
        appendPoint(out, QPointF(r.width(), r.height()));
        out += "re " + painting;
    }
}

void PdfPaintEngine::drawLines(const QLineF *lines, int count)
{
    // Lines are only stroked, never filled, whatever the brush.
    QPainterPath path;
    for (int i = 0; i < count; ++i) {
        path.moveTo(lines[i].p1());
        path.lineTo(lines[i].p2());
    }
    paint(path, false, true, false);
}

void PdfPaintEngine::drawPath(const QPainterPath &path)
{
    paint(path, true, true, path.fillRule() == Qt::OddEvenFill);
}

void PdfPaintEngine::drawPolygon(const QPointF *points, int count, PolygonDrawMode mode)
{
    // Polyline mode leaves the path open and unfilled; the other modes close it and fill with the
    // brush by the odd-even or winding rule.
    if (count < 2)
        return;
    QPainterPath path(points[0]);
    for (int i = 1; i < count; ++i)
        path.lineTo(points[i]);
    if (mode != PolylineMode)
        path.closeSubpath();
    paint(path, mode != PolylineMode, true, mode == OddEvenMode);
}

void PdfPaintEngine::drawPixmap(const QRectF &r, const QPixmap &pixmap, const QRectF &sr)
{
    drawImage(r, pixmap.toImage(), sr, Qt::AutoColor);
}

void PdfPaintEngine::drawImage(const QRectF &r, const QImage &image, const QRectF &sr, Qt::ImageConversionFlags)
{
    const QRect whole = image.rect();
    // The whole image, or a null source rectangle, passes the image as it is, keeping its cache
    // key so the document stores it once; a part is first copied into a new image.
    if (sr.toAlignedRect() == whole || sr.isNull())
        drawPicture(m_transform, r, image, {});
    else
        drawPicture(m_transform, r, image.copy(sr.toAlignedRect()), {});
}

void PdfPaintEngine::drawPicture(const QTransform &transform, const QRectF &target, const QImage &image,
                                 const QByteArray &jpegFile)
{
    // Draws under the given transform, not necessarily the painter's, so text-like callers can
    // place pictures themselves.
    if (image.isNull() || target.isEmpty())
        return;
    const QByteArray name = m_document.image(image, jpegFile);
    const QTransform t = pageTransform(transform);
    // The image fills the unit square, its first row at the top: map that square onto the target.
    const QPointF origin = t.map(target.bottomLeft());
    const QPointF across = t.map(target.bottomRight()) - origin;
    const QPointF up = t.map(target.topLeft()) - origin;
    QByteArray &out = m_document.content();
    out += "q ";
    for (const double v : {across.x(), across.y(), up.x(), up.y(), origin.x(), origin.y()}) {
        PdfDocument::appendNumber(out, v, 3);
        out += ' ';
    }
    out += "cm /" + name + " Do Q\n";
}

void PdfPaintEngine::drawGlyphs(const QTransform &transform, QPointF origin, const QRawFont &font,
                                const quint32 *glyphs, const QPointF *positions, int count,
                                const std::function<QString(int)> &text, const QColor &color, bool underline)
{
    // Positions are in the transform's user space, relative to origin; invisible colours and
    // sizeless fonts write nothing.
    if (count <= 0 || !visible(color) || font.pixelSize() <= 0)
        return;
    PdfDocument::Face &face = m_document.face(font);
    const QByteArray fontName = PdfDocument::resourceName(face);
    const double size = font.pixelSize();
    const QTransform t = pageTransform(transform);
    // The transform is upright when it only scales and translates, with a positive x scale equal
    // to the negated y scale, as any unrotated, unmirrored, uniformly scaled user transform gives.
    // Then Tf carries the size and Td the position; otherwise the size is 1 and Tm carries the
    // whole transform.
    const bool upright = t.type() <= QTransform::TxScale && t.m11() > 0 && qFuzzyCompare(t.m11(), -t.m22());
    setFill(color);
    QByteArray &out = m_document.content();
    // A run is written in pieces of one height (marks raised above their letters start a piece);
    // inside a piece the font's own widths place the glyphs, and a small correction is written only
    // where the line's measured positions differ from them.
    for (int start = 0; start < count;) {
        int end = start + 1;
        // Glyphs with the same y as the first one form a piece; the next different y starts a new
        // BT and ET.
        while (end < count && positions[end].y() == positions[start].y())
            ++end;
        const QPointF at = t.map(origin + positions[start]);
        out += "BT /" + fontName + ' ';
        if (upright) {
            PdfDocument::appendNumber(out, size * t.m11(), 3);
            out += " Tf ";
            appendPoint(out, at);
            out += "Td ";
        } else {
            out += "1 Tf ";
            // Text space has y up while Qt's glyph coordinates have y down, hence the negated
            // second row.
            for (const double v : {t.m11() * size, t.m12() * size, -t.m21() * size, -t.m22() * size}) {
                PdfDocument::appendNumber(out, v, 4);
                out += ' ';
            }
            appendPoint(out, at);
            out += "Tm ";
        }
        QVarLengthArray<std::pair<int, long long>, 8> corrections; // before glyph i, thousandths of an em
        // pen tracks where a reader will place the next glyph from the widths written so far, in
        // user units from the piece's start.
        double pen = 0;
        for (int i = start; i < end; ++i) {
            if (i > start) {
                const double wanted = positions[i].x() - positions[start].x();
                // A TJ number moves the next glyph left by number/1000 of the size. Example at
                // size 12: the widths put a glyph at 10.2 but the layout wants 10.0, so 0.2 × 1000
                // / 12 rounds to 17, written before it. pen then becomes 9.996, so rounding errors
                // do not pile up.
                const long long correction = std::llround((pen - wanted) * 1000.0 / size);
                if (correction != 0) {
                    corrections.append({i, correction});
                    pen -= correction * size / 1000.0;
                }
            }
            pen += m_document.glyphWidth(face, glyphs[i]) * size / 1000.0;
        }
        if (corrections.isEmpty()) {
            // Without corrections, one string and Tj suffice.
            m_document.appendGlyphCodes(face, glyphs + start, end - start, [&](int i) { return text(start + i); });
            out += " Tj ET\n";
        } else {
            out += '[';
            int from = start;
            for (const auto &[before, correction] : corrections) {
                // Each correction number goes between the glyph strings it separates; the text
                // callback is shifted to each string's first glyph.
                m_document.appendGlyphCodes(face, glyphs + from, before - from, [&](int i) { return text(from + i); });
                out += QByteArray::number(correction);
                from = before;
            }
            m_document.appendGlyphCodes(face, glyphs + from, end - from, [&](int i) { return text(from + i); });
            out += "] TJ ET\n";
        }
        start = end;
    }
    if (underline) {
        // The bar runs from the first glyph to the end of the last glyph's advance. It is at least
        // size/20 thick and centred on the font's underline position below the origin.
        const double last = positions[count - 1].x() + m_document.glyphWidth(face, glyphs[count - 1]) * size / 1000.0;
        const double thickness = qMax(font.lineThickness(), size / 20.0);
        QPainterPath bar;
        bar.addRect(QRectF(origin.x() + positions[0].x(), origin.y() + font.underlinePosition() - thickness / 2,
                           last - positions[0].x(), thickness));
        // paint uses the engine's brush and transform, so both are swapped for the text's colour
        // and transform and restored afterwards.
        const QBrush brush = std::exchange(m_brush, QBrush(color));
        const QTransform user = std::exchange(m_transform, transform);
        paint(bar, true, false, false);
        m_brush = brush;
        m_transform = user;
    }
}

void PdfPaintEngine::drawShapedText(const QTransform &transform, QPointF baseline, const QFont &font,
                                    const QString &text, const QColor &color)
{
    if (text.isEmpty())
        return;
    QTextLayout layout(text, font, paintDevice()); // a size in points is this page's points
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    if (!line.isValid())
        return;
    // Glyph run positions are relative to the line's top, with the baseline at ascent, so the
    // origin is the baseline point raised by the ascent.
    const QPointF origin = baseline - QPointF(0, line.ascent());
    // One cursor runs through the text across all runs, so each run's glyphs take the characters
    // after the previous run's.
    qsizetype cursor = 0;
    for (const QGlyphRun &run : layout.glyphRuns()) {
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        // Runs whose glyph and position lists differ in length are skipped.
        if (glyphs.isEmpty() || glyphs.size() != positions.size())
            continue;
        const QStringList texts = glyphTexts(run.rawFont(), glyphs, text, cursor);
        drawGlyphs(
            transform, origin, run.rawFont(), glyphs.constData(), positions.constData(),
            static_cast<int>(glyphs.size()), [&](int i) { return texts.value(i); }, color, run.underline());
    }
}

void PdfPaintEngine::drawTextItem(const QPointF &p, const QTextItem &textItem)
{
    // Text drawn through QPainter takes the pen's colour.
    drawShapedText(m_transform, p, textItem.font(), textItem.text(), m_pen.color());
}

PdfPaintDevice::~PdfPaintDevice() = default;

int PdfPaintDevice::metric(PaintDeviceMetric metric) const
{
    // At 72 dots per inch one device unit is one point, so painters work in page points. Sizes
    // round to whole units: 595.28 points report as 595, and as 210 mm.
    switch (metric) {
    case PdmWidth:
        return qRound(m_size.width());
    case PdmHeight:
        return qRound(m_size.height());
    case PdmWidthMM:
        return qRound(m_size.width() / kPointsPerMm);
    case PdmHeightMM:
        return qRound(m_size.height() / kPointsPerMm);
    case PdmNumColors:
        return INT_MAX;
    case PdmDepth:
        return 32;
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY:
        return 72;
    case PdmDevicePixelRatio:
        return 1;
    case PdmDevicePixelRatioScaled:
        return qRound(devicePixelRatioFScale());
    default:
        return 0;
    }
}

// The page size is converted once: 210 by 297 mm gives 595.28 by 841.89 points.
PdfPageSink::PdfPageSink(QIODevice &out, QSizeF pageMm)
    : m_document(out), m_device(m_document), m_pageSizePt(pageMm * kPointsPerMm)
{
    m_device.setPageSize(m_pageSizePt);
}

PdfPageSink::~PdfPageSink()
{
    if (m_painter.isActive())
        m_painter.end();
}

QPainter *PdfPageSink::beginPage(QSizeF)
{
    // The argument is ignored, so every page has the sink's size. The engine's remembered state is
    // reset for each new content stream, while the painter is begun on the first page only and
    // stays active across pages.
    m_document.beginPage(m_pageSizePt);
    m_device.engine().startPage(m_pageSizePt);
    if (!m_painter.isActive())
        m_painter.begin(&m_device);
    return &m_painter;
}

void PdfPageSink::endPage()
{
    m_document.endPage();
}

bool PdfPageSink::finish(QString *error)
{
    // The painter is ended before the closing objects are written.
    if (m_painter.isActive())
        m_painter.end();
    if (m_document.pageCount() == 0) { // a reader refuses a document without pages
        m_document.beginPage(m_pageSizePt);
        m_document.endPage();
    }
    return m_document.finish(error);
}

} // namespace capa
