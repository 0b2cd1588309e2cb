#pragma once

#include <QByteArray>
#include <QColor>
#include <QHash>
#include <QImage>
#include <QList>
#include <QRawFont>
#include <QSizeF>
#include <QString>

#include <functional>
#include <memory>

class QIODevice;

namespace capa {

// A PDF file written as it is drawn: each page's content goes out when the page ends, the same image
// is stored once however many pages show it, and the fonts are embedded at the end, cut down to the
// glyphs the document used. Runs of text are written as runs (one operator per line), which is what
// keeps certificates and listings small.
class PdfDocument {
public:
    explicit PdfDocument(QIODevice &out);
    ~PdfDocument();

    void setTitle(const QString &title) { m_title = title; }
    void setCreator(const QString &creator) { m_creator = creator; }

    // Page size in points (1/72 inch); the page's coordinates have their origin at the bottom left.
    void beginPage(QSizeF sizePt);
    // The current page's content stream, for the painter to write operators into.
    QByteArray &content() { return m_content; }
    void endPage();
    // Fonts, shared resources, page tree and cross-reference table; false with why when the device
    // failed along the way (a full disk).
    bool finish(QString *error);

    int pageCount() const { return static_cast<int>(m_pages.size()); }

    // The resource name of a font face ("F1") for the content stream.
    struct Face;
    Face &face(const QRawFont &font);
    static QByteArray resourceName(const Face &face);
    // Appends the codes of `count` glyphs as a string operand, registering each glyph in the face's
    // subset; `text(i)` names the characters glyph i stands for, for copying and searching the text.
    void appendGlyphCodes(Face &face, const quint32 *glyphs, int count, const std::function<QString(int)> &text);
    // The advance of a glyph in thousandths of an em, as the font's widths say in the file.
    double glyphWidth(Face &face, quint32 glyph);

    // The resource name of an image XObject ("Im1"); a JPEG file's own bytes go in as they are.
    QByteArray image(const QImage &image, const QByteArray &jpegFile = {});

    // Numbers as PDF writes them: at most `decimals` decimals, no trailing zeros, no exponent.
    static void appendNumber(QByteArray &out, double value, int decimals = 2);

private:
    int reserveObject();
    void beginObject(int number);
    void writeStream(int number, const QByteArray &dictionary, const QByteArray &data, bool compress = true);
    void write(const QByteArray &bytes);
    void writeFonts();
    void writeFont(Face &face);

    QIODevice &m_out;
    qint64 m_offset = 0;
    bool m_failed = false;
    QList<qint64> m_objectOffsets; // by object number - 1
    int m_pagesObject = 0, m_resourcesObject = 0;
    QList<int> m_pages;
    QSizeF m_pageSize;
    QByteArray m_content;
    QString m_title, m_creator;

    std::vector<std::unique_ptr<Face>> m_faces;
    QHash<QRawFont, Face *> m_faceOfFont; // every size of a face comes to one entry
    struct ImageObject {
        int object = 0;
        QByteArray name;
    };
    QHash<qint64, ImageObject> m_images; // by the image's cache key
};

} // namespace capa
