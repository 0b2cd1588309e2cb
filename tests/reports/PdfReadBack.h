#pragma once

#include <QFileInfo>
#include <QList>
#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

namespace capa::test {

// A PDF as a reader sees it: pdftotext -layout, one entry per page.
inline QStringList pdfPages(const QString &file)
{
    QProcess reader;
    reader.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
    if (!reader.waitForFinished(60000) || reader.exitCode() != 0)
        return {};
    QStringList pages = QString::fromUtf8(reader.readAllStandardOutput()).split(u'\f');
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

struct PdfImage {
    QString type; // "image", "smask" (8-bit alpha), "mask" (on/off alpha)...
    int bitsPerComponent = 0;
    QString encoding; // "image" (lossless), "jpeg"...
};

// The images as pdfimages -list describes them, in drawing order; `listed` says whether the tool ran.
inline QList<PdfImage> pdfImages(const QString &file, bool *listed = nullptr)
{
    QProcess lister;
    lister.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), file});
    const bool ran = lister.waitForFinished(60000) && lister.exitCode() == 0;
    if (listed)
        *listed = ran;
    if (!ran)
        return {};
    QList<PdfImage> images;
    const QStringList lines = QString::fromUtf8(lister.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    for (const QString &line : lines.mid(2)) {
        // page num type width height color comp bpc enc ...
        const QStringList f = line.simplified().split(u' ');
        if (f.size() > 8)
            images.append({f.at(2), f.at(7).toInt(), f.at(8)});
    }
    return images;
}

// How many images the PDF draws; -1 when it could not be listed.
inline int pdfImageCount(const QString &file)
{
    bool listed = false;
    const qsizetype count = pdfImages(file, &listed).size();
    return listed ? static_cast<int>(count) : -1;
}

// Writes each image of the PDF as it is stored (pdfimages -png) into `folder`; their files in drawing order.
inline QStringList pdfExtractedImages(const QString &file, const QString &folder)
{
    QProcess extractor;
    const QString prefix = folder + QStringLiteral("/extraida");
    extractor.start(QStringLiteral("pdfimages"), {QStringLiteral("-png"), file, prefix});
    if (!extractor.waitForFinished(60000) || extractor.exitCode() != 0)
        return {};
    QStringList images;
    for (int i = 0;; ++i) {
        const QString image = QStringLiteral("%1-%2.png").arg(prefix).arg(i, 3, 10, QChar(u'0'));
        if (!QFileInfo::exists(image))
            return images;
        images.append(image);
    }
}

// The text in drawing order (pdftotext -raw), every blank removed: a value wrapped over several lines of
// its box reads back as one piece.
inline QString pdfCompactText(const QString &file)
{
    QProcess reader;
    reader.start(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), file, QStringLiteral("-")});
    if (!reader.waitForFinished(60000) || reader.exitCode() != 0)
        return {};
    return QString::fromUtf8(reader.readAllStandardOutput()).remove(QRegularExpression(QStringLiteral("\\s")));
}

struct PdfWord {
    int page = 0;
    QRectF box; // points from the page's top-left corner
    QString text;
};

// Every word with its box, as pdftotext -bbox reads it; `pageWidth` gets the first page's width in points.
inline QList<PdfWord> pdfWords(const QString &file, double *pageWidth = nullptr)
{
    QProcess reader;
    reader.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), file, QStringLiteral("-")});
    if (!reader.waitForFinished(60000) || reader.exitCode() != 0)
        return {};
    static const QRegularExpression tag(QStringLiteral(
        R"re(<page width="([\d.]+)"|<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    QList<PdfWord> words;
    int page = 0;
    for (const QRegularExpressionMatch &m : tag.globalMatch(QString::fromUtf8(reader.readAllStandardOutput()))) {
        if (!m.captured(1).isEmpty()) {
            if (++page == 1 && pageWidth)
                *pageWidth = m.captured(1).toDouble();
            continue;
        }
        const QPointF topLeft(m.captured(2).toDouble(), m.captured(3).toDouble());
        const QPointF bottomRight(m.captured(4).toDouble(), m.captured(5).toDouble());
        words.append({page, QRectF(topLeft, bottomRight), m.captured(6)});
    }
    return words;
}

// What a reader would see as overprinting: two words whose boxes cross, or a word past the right margin
// (`rightMarginMm` from the page's right edge). Empty when the pages are clean.
inline QStringList pdfOverprints(const QString &file, double rightMarginMm)
{
    double pageWidth = 0;
    const QList<PdfWord> words = pdfWords(file, &pageWidth);
    if (words.isEmpty())
        return {QStringLiteral("no words in %1").arg(file)};
    constexpr double slack = 0.2; // points: rounding of the boxes pdftotext prints
    const double limit = pageWidth - rightMarginMm * 72 / 25.4 + slack;
    QStringList faults;
    for (qsizetype i = 0; i < words.size(); ++i) {
        const PdfWord &a = words.at(i);
        if (a.box.right() > limit)
            faults << QStringLiteral("page %1: \"%2\" ends at %3 pt, past the margin at %4 pt")
                          .arg(a.page)
                          .arg(a.text)
                          .arg(a.box.right())
                          .arg(limit);
        for (qsizetype j = i + 1; j < words.size(); ++j) {
            const PdfWord &b = words.at(j);
            if (a.page == b.page && a.box.adjusted(slack, slack, -slack, -slack).intersects(b.box))
                faults << QStringLiteral("page %1: \"%2\" and \"%3\" overlap").arg(a.page).arg(a.text, b.text);
        }
    }
    return faults;
}

} // namespace capa::test
