#include "reports/ReportBandLayout.h"

#include "reports/PdfPaintEngine.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QImageReader>
#include <QPaintEngine>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace capa {

namespace {

constexpr double kPointInMm = 25.4 / 72.0;

double units(double mm)
{
    return mm * kUnitsPerMm;
}

constexpr double kShrinkStep = 0.5; // points
constexpr qsizetype kWrapsKept = 4096;
constexpr double kTolerance = 0.5; // units: what font metrics may round

QRectF boxOf(const ReportObject &o)
{
    return {units(o.x), units(o.y), units(o.width), units(o.height)};
}

// The area an object covers, in units; a line's ends may come in any order.
QRectF spanOf(const ReportObject &o)
{
    return boxOf(o).normalized();
}

} // namespace

std::optional<CompiledBand> CompiledBand::compile(const ReportBand &band, const ReportSymbols &symbols,
                                                  const QString &bandName, QString *error)
{
    CompiledBand compiled;
    compiled.band = &band;
    for (qsizetype i = 0; i < band.objects.size(); ++i) {
        const ReportObject &o = band.objects.at(i);
        QString why;
        const auto content = ReportTemplate::compile(o.content, symbols, &why);
        if (!content) {
            const QString object = o.name.isEmpty() ? QStringLiteral("objeto %1").arg(i + 1) : o.name;
            *error = QStringLiteral("Banda %1, %2: %3").arg(bandName, object, why);
            return std::nullopt;
        }
        compiled.objects.append({&o, *content});
    }
    return compiled;
}

std::size_t BandPainter::FontKeyHash::operator()(const ReportFont &f) const noexcept
{
    return qHashMulti(0, f.family, f.size, f.bold, f.italic, f.underline);
}

bool BandPainter::FontKeyEqual::operator()(const ReportFont &a, const ReportFont &b) const noexcept
{
    return a.family == b.family && a.size == b.size && a.bold == b.bold && a.italic == b.italic &&
           a.underline == b.underline;
}

BandPainter::LoadedFont::LoadedFont(const QFont &f)
    : font(f), metrics(f), lineSpacing(metrics.lineSpacing()), raw(QRawFont::fromFont(f))
{
}

BandPainter::LoadedFont &BandPainter::loaded(const ReportFont &f)
{
    auto it = m_fonts.find(f);
    if (it == m_fonts.end()) {
        QFont font(f.family);
        font.setPixelSize(qMax(1, qRound(units(f.size * kPointInMm))));
        font.setBold(f.bold);
        font.setItalic(f.italic);
        font.setUnderline(f.underline);
        font.setHintingPreference(QFont::PreferNoHinting);
        font.setKerning(false);
        it = m_fonts.emplace(f, LoadedFont(font)).first;
    }
    return it->second;
}

const QFont &BandPainter::fontOf(const ReportFont &font)
{
    return loaded(font).font;
}

double BandPainter::lineHeight(const ReportFont &font)
{
    return loaded(font).lineSpacing;
}

// Without kerning, a line of Latin letters is its letters' glyphs side by side, which is far cheaper
// to measure and draw than to shape. What shaping changes is shaped: the ligatures ff, fi and fl, the
// soft hyphen, controls, and other scripts (marks, pairs of surrogates, joining letters).
bool BandPainter::letters(LoadedFont &font, QStringView text, QVarLengthArray<Letter, 64> *out)
{
    char16_t previous = 0;
    for (const QChar c : text) {
        const char16_t code = c.unicode();
        if (code >= 0x250 || code < 0x20 || code == 0xad ||
            (previous == u'f' && (code == u'f' || code == u'i' || code == u'l')))
            return false;
        previous = code;
        auto it = font.letters.find(code);
        if (it == font.letters.end()) {
            Letter letter;
            letter.advance = font.metrics.horizontalAdvance(c);
            int count = 1;
            if (!font.raw.glyphIndexesForChars(&c, 1, &letter.glyph, &count) || count != 1)
                letter.glyph = 0;
            it = font.letters.insert(code, letter);
        }
        if (it->glyph == 0 && code != u' ')
            return false; // not in this font: shaping finds it in another
        out->append(*it);
    }
    return true;
}

double BandPainter::advance(LoadedFont &font, QStringView text)
{
    QVarLengthArray<Letter, 64> run;
    if (!letters(font, text, &run))
        return font.metrics.horizontalAdvance(text.toString());
    double sum = 0;
    for (const Letter &letter : run)
        sum += letter.advance;
    return sum;
}

double BandPainter::textWidth(const QString &text, const ReportFont &font)
{
    return advance(loaded(font), text);
}

QStringList BandPainter::wrap(const QString &text, const ReportFont &font, double width)
{
    QStringList lines;
    LoadedFont &f = loaded(font);
    const auto paragraphs = QStringView(text).split(u'\n');
    // Blanks that open a paragraph after a line break are the text's own indentation (sub-items of a
    // list); at the very start of a value they are padding, as are blanks where a line was broken.
    const auto untrailed = [](QStringView line) {
        while (!line.isEmpty() && line.last().isSpace())
            line.chop(1);
        return line.toString();
    };
    bool first = true;
    for (QStringView paragraph : paragraphs) {
        const bool indented = !std::exchange(first, false);
        if (paragraph.endsWith(u'\r'))
            paragraph.chop(1);
        if (paragraph.isEmpty() || width <= 0) {
            lines << paragraph.toString();
            continue;
        }
        // Most values fit their box: only what does not is broken by the text layout.
        // (The layout does not count spaces at a line's end, but does count them at its start.)
        QStringView inked = paragraph;
        while (!inked.isEmpty() && inked.last().isSpace())
            inked.chop(1);
        if (advance(f, inked) < width - kTolerance / 10) {
            lines << (indented ? inked.toString() : inked.trimmed().toString());
            continue;
        }
        const QString whole = paragraph.toString();
        // Each value is broken twice, when the pages are counted and when they are drawn; the last few
        // thousand breaks are kept (a bound, so memory does not grow with the report).
        const WrapKey key{whole, &f, width, indented};
        if (const auto cached = m_wrapped.constFind(key); cached != m_wrapped.constEnd()) {
            lines << *cached;
            continue;
        }
        if (m_wrapped.size() >= kWrapsKept)
            m_wrapped.clear();
        QStringList broken;
        QTextLayout layout(whole, f.font);
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            const QString piece = whole.mid(line.textStart(), line.textLength());
            broken << (indented && broken.isEmpty() ? untrailed(piece) : piece.trimmed());
        }
        layout.endLayout();
        lines << broken;
        m_wrapped.insert(key, broken);
    }
    return lines;
}

QString BandPainter::elided(const QString &line, const ReportFont &font, double width)
{
    LoadedFont &f = loaded(font);
    if (advance(f, line) <= width)
        return line;
    return f.metrics.elidedText(line, Qt::ElideRight, width);
}

QStringList BandPainter::fitText(const ReportObject &o, const QString &value, ReportFont &font)
{
    const double inner = units(o.width) - 2 * units(o.border);
    const double room = units(o.height) - 2 * units(o.border);
    const auto linesIn = [&](const ReportFont &f) {
        return o.wrap ? wrap(value, f, inner)
                      : QString(value).replace(QLatin1String("\r\n"), QLatin1String("\n")).split(u'\n');
    };
    const auto fits = [&](const QStringList &lines, const ReportFont &f) {
        if (lines.size() * lineHeight(f) > room + kTolerance)
            return false;
        return o.wrap || std::all_of(lines.begin(), lines.end(),
                                     [&](const QString &line) { return textWidth(line, f) <= inner + kTolerance; });
    };
    QStringList lines = linesIn(font);
    while (o.shrink && !fits(lines, font) && font.size - kShrinkStep >= o.minSize - 1e-9) {
        font.size -= kShrinkStep;
        lines = linesIn(font);
    }
    // Nothing prints past the box: an unwrapped line is cut at its edge, and when lines are cut at its
    // foot the last one shown says so.
    if (!o.wrap)
        for (QString &line : lines)
            line = elided(line, font, inner);
    if (!o.grow) {
        const int shown = qMax(1, static_cast<int>(std::floor((room + kTolerance) / lineHeight(font))));
        if (lines.size() > shown) {
            lines.resize(shown);
            if (!lines.last().endsWith(QChar(0x2026)))
                lines.last() = elided(lines.last() + QChar(0x2026), font, inner);
        }
    }
    return lines;
}

LaidOutBand BandPainter::layOut(const CompiledBand &band, const ReportValues &values)
{
    LaidOutBand out;
    out.band = &band;
    out.height = units(band.band->height);
    for (const CompiledBand::Object &object : band.objects) {
        const ReportObject &o = *object.source;
        LaidOutBand::Text text;
        text.source = &o;
        text.font = o.font;
        text.height = units(o.height);
        QString path;
        if (o.kind == ObjectKind::Text) {
            text.lines = fitText(o, object.content.evaluate(values), text.font);
            if (o.grow) {
                const double needed = text.lines.size() * lineHeight(text.font) + 2 * units(o.border);
                text.height = qMax(text.height, needed);
            }
        } else if (o.kind == ObjectKind::Image) {
            path = object.content.evaluate(values).trimmed();
        }
        out.texts.append(text);
        out.paths.append(path);
    }

    // A growing text pushes down what lies under it within its width (the address under a wrapped name),
    // and what that pushes carries on down: objects are taken from the top of the band.
    QList<qsizetype> order(out.texts.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) {
        return spanOf(*out.texts.at(a).source).top() < spanOf(*out.texts.at(b).source).top();
    });
    for (qsizetype j : order) {
        const QRectF below = spanOf(*out.texts.at(j).source);
        for (qsizetype i : order) {
            const LaidOutBand::Text &above = out.texts.at(i);
            const QRectF span = spanOf(*above.source);
            const double growth = above.source->kind == ObjectKind::Text ? above.height - span.height() : 0;
            const double pushed = above.shift + growth;
            if (i != j && pushed > 0 && span.bottom() <= below.top() + kTolerance && span.left() < below.right() &&
                below.left() < span.right())
                out.texts[j].shift = qMax(out.texts.at(j).shift, pushed);
        }
    }
    for (const LaidOutBand::Text &text : std::as_const(out.texts))
        if (text.source->kind == ObjectKind::Text || text.shift > 0)
            out.height = qMax(out.height, spanOf(*text.source).top() + text.shift +
                                              qMax(text.height, spanOf(*text.source).height()));
    return out;
}

void BandPainter::drawLines(QPainter &painter, const QStringList &lines, const ReportFont &font, const QRectF &box,
                            Qt::Alignment align)
{
    LoadedFont &f = loaded(font);
    const double step = f.lineSpacing;
    painter.setFont(f.font);
    // Glyph runs go to a PDF writer as they are; a picture (the preview's pages) records only text.
    PdfPaintEngine *pdf = PdfPaintEngine::of(painter);
    const bool glyphRuns = pdf || (painter.paintEngine() && painter.paintEngine()->type() == QPaintEngine::Pdf);
    const int fitting = qMax(1, static_cast<int>(std::floor((box.height() + 0.5) / step)));
    const int count = qMin(static_cast<int>(lines.size()), fitting);
    double top = box.top();
    if (align & Qt::AlignVCenter)
        top += (box.height() - count * step) / 2;
    else if (align & Qt::AlignBottom)
        top += box.height() - count * step;
    for (int i = 0; i < count; ++i) {
        const QString &line = lines.at(i);
        const double width = advance(f, line);
        double x = box.left();
        if (align & Qt::AlignHCenter)
            x += (box.width() - width) / 2;
        else if (align & Qt::AlignRight)
            x += box.width() - width;
        const QPointF baseline(x, top + i * step + f.metrics.ascent());
        QVarLengthArray<Letter, 64> run;
        if (!glyphRuns || !f.raw.isValid() || !letters(f, line, &run)) {
            if (pdf)
                pdf->drawShapedText(painter.combinedTransform(), baseline, f.font, line, painter.pen().color());
            else
                painter.drawText(baseline, line);
            continue;
        }
        QList<quint32> glyphs;
        QList<QPointF> positions;
        glyphs.reserve(run.size());
        positions.reserve(run.size());
        double pen = 0;
        for (const Letter &letter : run) {
            glyphs.append(letter.glyph);
            positions.append(QPointF(pen, 0));
            pen += letter.advance;
        }
        if (pdf) {
            pdf->drawGlyphs(
                painter.combinedTransform(), baseline, f.raw, glyphs.constData(), positions.constData(),
                static_cast<int>(glyphs.size()), [&](int i) { return QString(line.at(i)); }, painter.pen().color(),
                font.underline);
            continue;
        }
        QGlyphRun glyphRun;
        glyphRun.setRawFont(f.raw);
        glyphRun.setGlyphIndexes(glyphs);
        glyphRun.setPositions(positions);
        glyphRun.setUnderline(font.underline);
        painter.drawGlyphRun(baseline, glyphRun);
    }
}

const BandPainter::Picture &BandPainter::image(const QString &path)
{
    auto it = m_images.find(path);
    if (it == m_images.end()) {
        // No path (a company without a logo, an instructor without a signature) is an empty box, not the
        // definition's folder taken for a picture.
        if (path.trimmed().isEmpty())
            return *m_images.insert(path, Picture());
        const QString file = QFileInfo(path).isRelative() ? QDir(m_imageFolder).filePath(path) : path;
        // Paths come from data: only a regular file of sane size is opened (a FIFO or a device would
        // block the report forever); anything else prints as an empty box and is named, a file that is
        // gone too (a signature moved away), so the warning says which one to put back.
        const QFileInfo info(file);
        Picture picture;
        QString why;
        if (!info.exists()) {
            why = QStringLiteral("no existe");
        } else if (!info.isFile()) {
            why = QStringLiteral("no es un archivo");
        } else if (info.size() > maxReportImageBytes) {
            why = QStringLiteral("mide más de %1 MB").arg(maxReportImageBytes / (1024 * 1024));
        } else {
            QImageReader reader(file);
            picture.jpeg = reader.format() == "jpeg";
            if (!reader.read(&picture.image)) {
                why = QStringLiteral("no es una imagen legible");
            } else if (picture.jpeg) {
                QFile bytes(file);
                if (bytes.open(QIODevice::ReadOnly))
                    picture.jpegFile = bytes.readAll();
            }
        }
        if (!why.isEmpty())
            m_skippedImages << QStringLiteral("%1 (%2)").arg(file, why);
        it = m_images.insert(path, picture);
    }
    return *it;
}

void BandPainter::draw(QPainter &painter, const LaidOutBand &band, QPointF origin)
{
    painter.save();
    painter.translate(origin);
    for (qsizetype i = 0; i < band.texts.size(); ++i) {
        const LaidOutBand::Text &text = band.texts.at(i);
        const ReportObject &o = *text.source;
        QRectF box = boxOf(o).translated(0, text.shift);
        box.setHeight(text.height);
        QPen pen(o.color, units(o.border));
        switch (o.kind) {
        case ObjectKind::Line:
            pen.setCapStyle(Qt::FlatCap);
            painter.setPen(pen);
            painter.drawLine(QPointF(units(o.x), units(o.y) + text.shift),
                             QPointF(units(o.x + o.width), units(o.y + o.height) + text.shift));
            break;
        case ObjectKind::Box:
        case ObjectKind::Text:
            if (o.fill.isValid())
                painter.fillRect(box, o.fill);
            if (o.border > 0) {
                painter.setPen(pen);
                painter.setBrush(Qt::NoBrush);
                painter.drawRect(box);
            }
            if (o.kind == ObjectKind::Text) {
                painter.setPen(o.color);
                const double inset = units(o.border);
                drawLines(painter, text.lines, text.font, box.adjusted(inset, 0, -inset, 0), o.align | o.valign);
            }
            break;
        case ObjectKind::Image: {
            const QString &path = band.paths.at(i);
            if (path.isEmpty())
                break;
            const Picture &loaded = image(path);
            const QImage &picture = loaded.image;
            if (picture.isNull())
                break;
            QRectF target = box;
            if (o.keepAspect) {
                const QSizeF fitted = QSizeF(picture.size()).scaled(box.size(), Qt::KeepAspectRatio);
                target = QRectF(box.topLeft(), fitted);
                target.moveCenter(box.center());
            }
            // Our PDF writer keeps every image lossless, and a JPEG file's own bytes. Qt's (a printer
            // writing to a file) re-encodes every image as JPEG unless told otherwise, which smears a
            // logo's sharp edges and a signature's strokes: there too only a JPEG file stays JPEG.
            if (PdfPaintEngine *pdf = PdfPaintEngine::of(painter)) {
                pdf->drawPicture(painter.combinedTransform(), target, picture, loaded.jpegFile);
                break;
            }
            painter.setRenderHint(QPainter::LosslessImageRendering, !loaded.jpeg);
            painter.drawImage(target, picture);
            break;
        }
        }
    }
    painter.restore();
}

} // namespace capa
