/*
 * Writes a PDF file front to back onto a device. The header and two reserved object numbers, for
 * the page tree and the shared resources, come first. Each page's content stream and page object
 * go out at endPage, and each image goes out the first time a page uses it. Object numbers are
 * reserved before their objects are written, and beginObject records each one's byte offset in
 * m_objectOffsets. That lets finish emit fonts, resources, page tree, catalogue, information
 * dictionary and cross-reference table last. Fonts stay open until finish because glyphWidth and
 * appendGlyphCodes keep adding glyphs to each face while pages are drawn.
 */
#include "reports/PdfDocument.h"

#include "reports/FontSubset.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QIODevice>
#include <QMutex>

#include <cmath>

namespace capa {

// One embedded font of the document. New glyph ids are handed out in the order glyphs are first
// met, so the content stream's two-byte codes, the width list and the subset all index by the same
// new id. glyphs and widths start with the .notdef entry at id 0.
struct PdfDocument::Face {
    QRawFont font;                 // any size of the face: the subset is cut from its tables
    int index = 0;                 // F1, F2, ...
    int object = 0;                // the Type0 font, written at the end
    QList<quint32> glyphs{0};      // original glyph id by new id; 0 stays .notdef
    QHash<quint32, quint16> newId; // original glyph id -> new id
    QList<double> widths{0};       // by new id, thousandths of an em
    QHash<quint16, QString> text;  // new id -> the characters it stands for
};

namespace {

QByteArray compressed(const QByteArray &data)
{
    // qCompress puts the length in front of a zlib stream; PDF wants the bare stream.
    const QByteArray z = qCompress(data);
    // The first four bytes of qCompress's output hold the uncompressed length, big-endian; what
    // follows is the zlib stream that FlateDecode reads.
    return z.mid(4);
}

// Four uppercase hexadecimal digits of the low 16 bits, most significant first: 0x00E9 gives 00E9.
// Used for UTF-16 code units and for glyph ids in the ToUnicode map.
void appendHex4(QByteArray &out, quint32 value)
{
    static const char digits[] = "0123456789ABCDEF";
    out += digits[(value >> 12) & 15];
    out += digits[(value >> 8) & 15];
    out += digits[(value >> 4) & 15];
    out += digits[value & 15];
}

// Text for the document's information dictionary: UTF-16 with its byte order mark, in hexadecimal, so
// no character needs escaping.
QByteArray textString(const QString &text)
{
    // Example: "Año" gives <FEFF004100F1006F>; an empty title gives <FEFF>.
    QByteArray out = "<FEFF";
    for (const QChar c : text)
        appendHex4(out, c.unicode());
    out += '>';
    return out;
}

// A PDF name from any text: only ASCII letters, digits and hyphens survive (font names come from the font file).
QByteArray pdfName(const QString &text)
{
    // Example: "Serif Bold" gives SerifBold. A name with no ASCII letter, digit or hyphen falls
    // back to Font, so the result is never empty.
    QByteArray out;
    for (const QChar c : text)
        if (c.unicode() < 128 && (c.isLetterOrNumber() || c == u'-'))
            out += static_cast<char>(c.unicode());
    return out.isEmpty() ? QByteArrayLiteral("Font") : out;
}

// The start of each JPEG frame header says how many colour components the picture has; only grey and
// RGB pictures go in as they are (CMYK ones are stored inverted by some programs).
int jpegComponents(const QByteArray &file)
{
    // Walks the marker segments after the start-of-image bytes FF D8. It returns 0 for anything it
    // cannot follow, which makes image() encode the decoded picture instead.
    const auto *p = reinterpret_cast<const uchar *>(file.constData());
    const qsizetype n = file.size();
    if (n < 4 || p[0] != 0xFF || p[1] != 0xD8)
        return 0;
    qsizetype i = 2;
    while (i + 4 <= n) {
        if (p[i] != 0xFF)
            return 0;
        const uchar marker = p[i + 1];
        // FF bytes may pad between markers; they are skipped one at a time.
        if (marker == 0xFF) {
            ++i;
            continue;
        }
        // The segment length is big-endian and counts its own two bytes but not the marker.
        const int length = (p[i + 2] << 8) | p[i + 3];
        // C0 to CF are start-of-frame markers, except C4 (Huffman tables), C8 (reserved) and CC
        // (arithmetic conditioning).
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame)
            return i + 9 < n ? p[i + 9] : 0;
        // End of image, start of scan before any frame, or a length smaller than its own two bytes
        // means no frame header can follow.
        if (marker == 0xD9 || marker == 0xDA || length < 2)
            return 0;
        i += 2 + length;
    }
    return 0;
}

} // namespace

PdfDocument::PdfDocument(QIODevice &out) : m_out(out)
{
    // %PDF-1.4 is followed by a comment line of bytes above 127, the usual sign to transfer tools
    // that the file is binary.
    write("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n");
    // Objects 1 and 2 are reserved here so every page object can name its parent and its resources
    // before either exists; finish writes both.
    m_pagesObject = reserveObject();
    m_resourcesObject = reserveObject();
}

PdfDocument::~PdfDocument() = default;

// Rounds to the scale, then writes the integer part and the fraction digits by hand, so no locale
// or exponent can enter. Example: 12.5 with 2 decimals gives scaled 1250, whole 12 and fraction
// 50. The trailing zero is stripped, width becomes 1, and the output is 12.5. Likewise 3.0 writes
// 3, and -0.004 rounds to 0 and is written without a sign.
void PdfDocument::appendNumber(QByteArray &out, double value, int decimals)
{
    static const double scales[] = {1, 10, 100, 1000, 10000};
    // Clamped so the index stays inside the scales table.
    decimals = qBound(0, decimals, 4);
    const double scale = scales[decimals];
    // Nothing on a page comes near these bounds; a degenerate transform must still write a number.
    if (!std::isfinite(value))
        value = 0;
    // The clamp keeps value * scale, at most 1e13, well inside long long.
    value = qBound(-1e9, value, 1e9);
    long long scaled = std::llround(value * scale);
    // The sign comes from the rounded value: -0.005 at two decimals rounds to -1 and writes -0.01.
    if (scaled < 0) {
        out += '-';
        scaled = -scaled;
    }
    const long long whole = scaled / static_cast<long long>(scale);
    long long fraction = scaled % static_cast<long long>(scale);
    char digits[24];
    int n = 0;
    long long w = whole;
    do {
        digits[n++] = static_cast<char>('0' + w % 10);
        w /= 10;
    } while (w);
    while (n)
        out += digits[--n];
    if (fraction) {
        int width = decimals;
        // fraction is nonzero here, so this loop ends; each stripped zero shortens the written
        // width by one.
        while (fraction % 10 == 0) {
            fraction /= 10;
            --width;
        }
        out += '.';
        char frac[8];
        // Fills from the right so leading zeros stay: 0.05 at 2 decimals has fraction 5 and width
        // 2, giving .05.
        for (int i = width - 1; i >= 0; --i) {
            frac[i] = static_cast<char>('0' + fraction % 10);
            fraction /= 10;
        }
        out.append(frac, width);
    }
}

// Object numbers start at 1: the returned number is the list's new size. Its offset stays -1 until
// beginObject records where the object starts.
int PdfDocument::reserveObject()
{
    m_objectOffsets.append(-1);
    return static_cast<int>(m_objectOffsets.size());
}

void PdfDocument::write(const QByteArray &bytes)
{
    // After the first short write nothing more reaches the device, but m_offset keeps counting, so
    // later offsets stay those the file would have had. finish reports the failure.
    if (m_failed)
        return;
    if (m_out.write(bytes) != bytes.size())
        m_failed = true;
    m_offset += bytes.size();
}

void PdfDocument::beginObject(int number)
{
    // Records the byte offset of the object header for the cross-reference table, so it must come
    // right before the object's first byte is written.
    m_objectOffsets[number - 1] = m_offset;
    write(QByteArray::number(number) + " 0 obj\n");
}

void PdfDocument::writeStream(int number, const QByteArray &dictionary, const QByteArray &data, bool compress)
{
    // /Length is the size of the bytes actually stored, after compression. Callers pass compress
    // false for data already compressed or in their own format, and name the filter in the
    // dictionary themselves.
    const QByteArray body = compress ? compressed(data) : data;
    beginObject(number);
    QByteArray head = "<<" + dictionary + " /Length " + QByteArray::number(body.size());
    if (compress)
        head += " /Filter /FlateDecode";
    write(head + ">>\nstream\n");
    write(body);
    write("\nendstream\nendobj\n");
}

void PdfDocument::beginPage(QSizeF sizePt)
{
    // Any content not closed by endPage is discarded.
    m_pageSize = sizePt;
    m_content.clear();
}

void PdfDocument::endPage()
{
    // The content stream is written first and takes the lower object number. The page object then
    // points at it and at the one shared resources object, so every page sees every font and image
    // of the document.
    const int contents = reserveObject();
    writeStream(contents, {}, m_content);
    const int page = reserveObject();
    beginObject(page);
    QByteArray dict = "<</Type /Page /Parent " + QByteArray::number(m_pagesObject) + " 0 R /MediaBox [0 0 ";
    appendNumber(dict, m_pageSize.width());
    dict += ' ';
    appendNumber(dict, m_pageSize.height());
    dict += "] /Resources " + QByteArray::number(m_resourcesObject) + " 0 R /Contents " + QByteArray::number(contents) +
            " 0 R>>\nendobj\n";
    write(dict);
    // Collected for the /Kids of the page tree that finish writes.
    m_pages.append(page);
    m_content.clear();
}

// Looks the face up in three steps. First it tries the exact QRawFont seen before, then a face
// with equal family, style name, weight and style (another pixel size), and otherwise it creates a
// new entry. Faces live in unique_ptr, so the references handed out and the hash's pointers stay
// valid as m_faces grows.
PdfDocument::Face &PdfDocument::face(const QRawFont &font)
{
    const auto known = m_faceOfFont.constFind(font);
    if (known != m_faceOfFont.constEnd())
        return **known;
    // Another size of a face already met shares its entry: the subset serves every size.
    for (const auto &f : m_faces) {
        if (f->font.familyName() == font.familyName() && f->font.styleName() == font.styleName() &&
            f->font.weight() == font.weight() && f->font.style() == font.style()) {
            m_faceOfFont.insert(font, f.get());
            return *f;
        }
    }
    auto f = std::make_unique<Face>();
    f->font = font;
    // The index gives the resource name: the first face is F1, the second F2.
    f->index = static_cast<int>(m_faces.size()) + 1;
    // The Type0 font's number is reserved now, so resources can name it; writeFont fills it at
    // finish.
    f->object = reserveObject();
    // Glyph 0 maps to new id 0, matching the .notdef entries that glyphs and widths start with.
    f->newId.insert(0, 0);
    m_faces.push_back(std::move(f));
    m_faceOfFont.insert(font, m_faces.back().get());
    return *m_faces.back();
}

QByteArray PdfDocument::resourceName(const Face &face)
{
    return "F" + QByteArray::number(face.index);
}

double PdfDocument::glyphWidth(Face &face, quint32 glyph)
{
    // The first call for a glyph also registers it, giving it the next new id and its width. So
    // measuring a glyph for layout already puts it into the embedded subset.
    const auto it = face.newId.constFind(glyph);
    if (it != face.newId.constEnd())
        return face.widths.at(*it);
    const QList<QPointF> advance = face.font.advancesForGlyphIndexes(QList<quint32>{glyph}, QRawFont::UseDesignMetrics);
    // The design-metric advance divided by the pixel size is the advance in ems, whatever size the
    // held QRawFont has.
    const double em = face.font.pixelSize() > 0 ? advance.value(0).x() / face.font.pixelSize() : 0;
    // Rounded as the file says it, so positions are worked out from what a reader will use.
    const double width = std::round(em * 10000.0) / 10.0;
    const auto id = static_cast<quint16>(face.glyphs.size());
    face.glyphs.append(glyph);
    face.widths.append(width);
    face.newId.insert(glyph, id);
    return width;
}

void PdfDocument::appendGlyphCodes(Face &face, const quint32 *glyphs, int count,
                                   const std::function<QString(int)> &text)
{
    // Two bytes per glyph in a literal string: shorter than hexadecimal, and only the string's own
    // delimiters and a carriage return (which readers would turn into a line feed) need escaping.
    m_content += '(';
    for (int i = 0; i < count; ++i) {
        // Called for its registering side effect, so newId holds the glyph's id on the next line.
        glyphWidth(face, glyphs[i]);
        const quint16 id = face.newId.value(glyphs[i]);
        // Only the first text seen for a glyph is kept; .notdef (id 0) never gets any.
        if (id && !face.text.contains(id)) {
            const QString chars = text(i);
            if (!chars.isEmpty())
                face.text.insert(id, chars);
        }
        // High byte first, as Identity-H reads two-byte codes. Example: id 0x0128 writes byte 01,
        // then a backslash and the opening parenthesis, since 0x28 is that delimiter.
        for (const uchar byte : {static_cast<uchar>(id >> 8), static_cast<uchar>(id & 0xFF)}) {
            if (byte == '(' || byte == ')' || byte == '\\')
                m_content += '\\';
            if (byte == '\r')
                m_content += "\\r";
            else
                m_content += static_cast<char>(byte);
        }
    }
    m_content += ')';
}

namespace {

// A picture as the PDF stores it without loss: its colours (grey when it has no other) and, when it has
// any transparency, an 8-bit mask of its own (a signature's soft edges stay soft); both compressed.
struct EncodedImage {
    QImage source; // to tell a picture from another with the same hash
    bool grey = true;
    QByteArray colours, alpha; // alpha empty: opaque
};

// Makes two passes over an RGBA8888 copy. The first finds whether every pixel is grey and whether
// every alpha is 255, stopping early once both are false. The second writes one byte per pixel for
// grey or three for RGB, plus alpha bytes only when some pixel is not opaque.
std::shared_ptr<const EncodedImage> encode(const QImage &picture)
{
    auto out = std::make_shared<EncodedImage>();
    out->source = picture;
    const QImage rgba = picture.convertToFormat(QImage::Format_RGBA8888);
    const int w = rgba.width(), h = rgba.height();
    bool opaque = true;
    for (int y = 0; y < h && (out->grey || opaque); ++y) {
        const uchar *line = rgba.constScanLine(y);
        for (int x = 0; x < w; ++x) {
            const uchar *p = line + 4 * x;
            out->grey = out->grey && p[0] == p[1] && p[1] == p[2];
            opaque = opaque && p[3] == 255;
        }
    }
    QByteArray colours, alpha;
    colours.reserve(qsizetype(w) * h * (out->grey ? 1 : 3));
    if (!opaque)
        alpha.reserve(qsizetype(w) * h);
    for (int y = 0; y < h; ++y) {
        const uchar *line = rgba.constScanLine(y);
        for (int x = 0; x < w; ++x) {
            const uchar *p = line + 4 * x;
            if (out->grey)
                colours += static_cast<char>(p[0]);
            else
                colours.append(reinterpret_cast<const char *>(p), 3);
            if (!opaque)
                alpha += static_cast<char>(p[3]);
        }
    }
    out->colours = compressed(colours);
    if (!opaque)
        out->alpha = compressed(alpha);
    return out;
}

// The pictures encoded lately, shared by every document of the process: a mailing writes the same logo
// and signatures into hundreds of PDFs, and compressing them is most of each one's work. Bounded, and a
// picture is only taken for another when their pixels are equal.
class EncodedImages {
public:
    std::shared_ptr<const EncodedImage> get(const QImage &picture)
    {
        // The hash is computed before taking the lock. QImage equality then settles any collision
        // between equal hashes.
        const QByteArrayView bits(reinterpret_cast<const char *>(picture.constBits()), picture.sizeInBytes());
        // Width, height and format join the hash because the same bytes can be laid out as
        // different pictures.
        const size_t key = qHashMulti(qHash(bits), picture.width(), picture.height(), int(picture.format()));
        {
            const QMutexLocker lock(&m_mutex);
            for (const auto &[k, image] : m_entries)
                if (k == key && image->source == picture)
                    return image;
        }
        // The lock is released while encoding, so other documents' lookups are not held up by
        // compression.
        auto image = encode(picture);
        const QMutexLocker lock(&m_mutex);
        m_entries.push_back({key, image});
        m_bytes += cost(*image);
        // Drops the oldest entries until the total cost is at most 48 MiB. The entry just added
        // always stays, even when it alone exceeds the bound.
        while (m_bytes > kMaxBytes && m_entries.size() > 1) {
            m_bytes -= cost(*m_entries.front().second);
            m_entries.erase(m_entries.begin());
        }
        return image;
    }

private:
    static qsizetype cost(const EncodedImage &image)
    {
        // The cost counts the kept source pixels as well as both compressed streams.
        return image.source.sizeInBytes() + image.colours.size() + image.alpha.size();
    }
    static constexpr qsizetype kMaxBytes = 48 * 1024 * 1024;
    QMutex m_mutex;
    std::vector<std::pair<size_t, std::shared_ptr<const EncodedImage>>> m_entries; // oldest first
    qsizetype m_bytes = 0;
};

EncodedImages &encodedImages()
{
    // A function-local static: built once, on first use, and shared by every PdfDocument.
    static EncodedImages images;
    return images;
}

} // namespace

QByteArray PdfDocument::image(const QImage &picture, const QByteArray &jpegFile)
{
    // One XObject per distinct QImage cache key in this document; a repeated image returns its
    // name without writing anything.
    const auto known = m_images.constFind(picture.cacheKey());
    if (known != m_images.constEnd())
        return known->name;
    ImageObject entry;
    entry.object = reserveObject();
    // Names follow insertion count: Im1, Im2, and so on.
    entry.name = "Im" + QByteArray::number(m_images.size() + 1);
    const QByteArray size = " /Width " + QByteArray::number(picture.width()) + " /Height " +
                            QByteArray::number(picture.height()) + " /BitsPerComponent 8";
    QByteArray dict = "/Type /XObject /Subtype /Image" + size;
    // A JPEG with one or three components goes in byte for byte under DCTDecode. Four-component,
    // unreadable or absent JPEG data falls back to the decoded picture.
    const int components = jpegFile.isEmpty() ? 0 : jpegComponents(jpegFile);
    if (components == 1 || components == 3) {
        dict += components == 1 ? " /ColorSpace /DeviceGray /Filter /DCTDecode"
                                : " /ColorSpace /DeviceRGB /Filter /DCTDecode";
        writeStream(entry.object, dict, jpegFile, false);
    } else {
        // The encoding comes from the process-wide cache already compressed, hence compress false
        // below with /FlateDecode named in the dictionary.
        const std::shared_ptr<const EncodedImage> encoded = encodedImages().get(picture);
        if (!encoded->alpha.isEmpty()) {
            // The soft mask is a grey image object of its own, the same size as the picture, and
            // the picture refers to it through /SMask.
            const int mask = reserveObject();
            writeStream(mask, "/Type /XObject /Subtype /Image" + size + " /ColorSpace /DeviceGray /Filter /FlateDecode",
                        encoded->alpha, false);
            dict += " /SMask " + QByteArray::number(mask) + " 0 R";
        }
        dict += encoded->grey ? " /ColorSpace /DeviceGray" : " /ColorSpace /DeviceRGB";
        writeStream(entry.object, dict + " /Filter /FlateDecode", encoded->colours, false);
    }
    m_images.insert(picture.cacheKey(), entry);
    return entry.name;
}

void PdfDocument::writeFont(Face &face)
{
    // Writes five objects for a face: the embedded TrueType subset (only when subsetTrueType
    // succeeds), the font descriptor, the CID font with its widths, the ToUnicode map, and the
    // Type0 font whose number face() reserved. Without a subset the font is named but not
    // embedded, and the descriptor falls back to fixed metrics.
    QString why;
    QList<quint32> glyphs = face.glyphs;
    const std::optional<FontSubset> subset = subsetTrueType(face.font, glyphs, &why);
    // The subset's name starts with six letters that tell it from other subsets of the same font.
    const QByteArray digest = QCryptographicHash::hash(
        QByteArray(reinterpret_cast<const char *>(face.glyphs.constData()), face.glyphs.size() * sizeof(quint32)),
        QCryptographicHash::Sha1);
    // Each letter is a digest byte modulo 26 added to A, so the same glyph list always gives the
    // same tag.
    QByteArray tag;
    for (int i = 0; i < 6; ++i)
        tag += static_cast<char>('A' + static_cast<uchar>(digest.at(i)) % 26);
    const QByteArray baseName =
        tag + '+' + pdfName(subset ? subset->postScriptName : face.font.familyName() + face.font.styleName());

    const int descendant = reserveObject(), descriptor = reserveObject(), toUnicode = reserveObject();
    int fontFile = 0;
    if (subset) {
        fontFile = reserveObject();
        // /Length1 is the uncompressed font file's size, while writeStream compresses the stored
        // bytes.
        writeStream(fontFile, "/Length1 " + QByteArray::number(subset->file.size()), subset->file);
    }

    // Converts font units to thousandths of an em. With 2048 units per em the scale is 0.48828,
    // and an ascent of 1854 becomes 905.
    const double scale = subset ? 1000.0 / subset->unitsPerEm : 1.0;
    QByteArray d = "<</Type /FontDescriptor /FontName /" + baseName + " /Flags 4 /FontBBox [";
    if (subset) {
        for (const double v : {subset->boundingBox.left(), subset->boundingBox.top(), subset->boundingBox.right(),
                               subset->boundingBox.bottom()}) {
            appendNumber(d, v * scale, 0);
            d += ' ';
        }
    } else {
        d += "0 -250 1000 1000 ";
    }
    d += "] /ItalicAngle ";
    appendNumber(d, subset ? subset->italicAngle : 0);
    d += " /Ascent ";
    appendNumber(d, subset ? subset->ascent * scale : 800, 0);
    d += " /Descent ";
    appendNumber(d, subset ? subset->descent * scale : -200, 0);
    d += " /CapHeight ";
    appendNumber(d, subset ? subset->capHeight * scale : 700, 0);
    d += " /StemV 80";
    if (fontFile)
        d += " /FontFile2 " + QByteArray::number(fontFile) + " 0 R";
    beginObject(descriptor);
    write(d + ">>\nendobj\n");

    // /W [0 [w0 w1 ...]] lists consecutive widths from CID 0, one per new id in face.widths order.
    // /CIDToGIDMap /Identity then uses each two-byte code directly as the glyph index in the
    // embedded subset.
    QByteArray c = "<</Type /Font /Subtype /CIDFontType2 /BaseFont /" + baseName +
                   " /CIDSystemInfo <</Registry (Adobe) /Ordering (Identity) /Supplement 0>> /FontDescriptor " +
                   QByteArray::number(descriptor) + " 0 R /CIDToGIDMap /Identity /W [0 [";
    for (const double w : face.widths) {
        appendNumber(c, w, 1);
        c += ' ';
    }
    c += "]]>>\nendobj\n";
    beginObject(descendant);
    write(c);

    QByteArray cmap = "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
                      "/CIDSystemInfo <</Registry (Adobe) /Ordering (UCS) /Supplement 0>> def\n"
                      "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
                      "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
    // Entries are sorted by code and written in blocks of at most 100, the limit of a beginbfchar
    // block. Example: 230 ids give blocks of 100, 100 and 30.
    QList<quint16> ids = face.text.keys();
    std::sort(ids.begin(), ids.end());
    for (qsizetype from = 0; from < ids.size(); from += 100) {
        const qsizetype n = qMin<qsizetype>(100, ids.size() - from);
        cmap += QByteArray::number(n) + " beginbfchar\n";
        for (qsizetype i = from; i < from + n; ++i) {
            cmap += '<';
            appendHex4(cmap, ids.at(i));
            cmap += "> <";
            // A glyph standing for several characters, such as a ligature, maps to all their
            // UTF-16 units in one destination string.
            for (const QChar ch : face.text.value(ids.at(i)))
                appendHex4(cmap, ch.unicode());
            cmap += ">\n";
        }
        cmap += "endbfchar\n";
    }
    cmap += "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
    writeStream(toUnicode, {}, cmap);

    // The Type0 font fills the number reserved when the face was first used, which the resources
    // dictionary names.
    beginObject(face.object);
    write("<</Type /Font /Subtype /Type0 /BaseFont /" + baseName + " /Encoding /Identity-H /DescendantFonts [" +
          QByteArray::number(descendant) + " 0 R] /ToUnicode " + QByteArray::number(toUnicode) + " 0 R>>\nendobj\n");
}

bool PdfDocument::finish(QString *error)
{
    // Fonts come first because their glyph sets are final only now. Then come the resources naming
    // every font and image, the page tree, the catalogue and the information dictionary, and last
    // the cross-reference table at the offset startxref gives.
    for (const auto &face : m_faces)
        writeFont(*face);

    QByteArray resources = "<</ProcSet [/PDF /Text /ImageB /ImageC]";
    if (!m_faces.empty()) {
        resources += " /Font <<";
        for (const auto &face : m_faces)
            resources += " /" + resourceName(*face) + ' ' + QByteArray::number(face->object) + " 0 R";
        resources += ">>";
    }
    if (!m_images.isEmpty()) {
        resources += " /XObject <<";
        for (const ImageObject &image : std::as_const(m_images))
            resources += " /" + image.name + ' ' + QByteArray::number(image.object) + " 0 R";
        resources += ">>";
    }
    beginObject(m_resourcesObject);
    write(resources + ">>\nendobj\n");

    QByteArray kids;
    for (const int page : std::as_const(m_pages))
        kids += QByteArray::number(page) + " 0 R ";
    beginObject(m_pagesObject);
    write("<</Type /Pages /Kids [" + kids + "] /Count " + QByteArray::number(m_pages.size()) + ">>\nendobj\n");

    const int catalog = reserveObject();
    beginObject(catalog);
    write("<</Type /Catalog /Pages " + QByteArray::number(m_pagesObject) + " 0 R>>\nendobj\n");
    const int info = reserveObject();
    beginObject(info);
    // Local time without a time zone, in the PDF date form D:YYYYMMDDHHmmSS.
    const QString date = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmss"));
    // The creator string fills both /Creator and /Producer; unset strings write <FEFF>.
    write("<</Title " + textString(m_title) + " /Creator " + textString(m_creator) + " /Producer " +
          textString(m_creator) + " /CreationDate (D:" + date.toLatin1() + ")>>\nendobj\n");

    const qint64 xref = m_offset;
    // Entry 0 is the free-list head the format requires. Each object's offset is written as ten
    // digits with generation 0, in the 20-byte entry the format expects. An object reserved but
    // never begun (offset -1) is listed at offset 0.
    QByteArray table = "xref\n0 " + QByteArray::number(m_objectOffsets.size() + 1) + "\n0000000000 65535 f \n";
    for (const qint64 offset : std::as_const(m_objectOffsets))
        table += QByteArray::number(qMax<qint64>(offset, 0)).rightJustified(10, '0') + " 00000 n \n";
    write(table);
    write("trailer\n<</Size " + QByteArray::number(m_objectOffsets.size() + 1) + " /Root " +
          QByteArray::number(catalog) + " 0 R /Info " + QByteArray::number(info) + " 0 R>>\nstartxref\n" +
          QByteArray::number(xref) + "\n%%EOF\n");
    // The device's own message explains the first failed write.
    if (m_failed && error)
        *error = m_out.errorString();
    return !m_failed;
}

} // namespace capa
