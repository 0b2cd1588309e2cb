/*
 * Writes a BIFF2 worksheet as a stream of records, each a little-endian type, a length and its
 * data. create opens the file and writes the fixed header records, fonts and number formats. The
 * cell writers then append one record per cell, and finish writes the closing records, flushes and
 * reports any write failure. Every record goes into m_buffer, which is written out whenever it
 * reaches flushAt bytes, so memory stays bounded however many cells are written.
 */
#include "reports/TFileXLS.h"

#include <QtEndian>

#include <cmath>
#include <cstring>

namespace capa {

namespace {

constexpr qsizetype flushAt = 64 * 1024;

enum Record : quint16 {
    Blank = 0x0001,
    Integer = 0x0002,
    Number = 0x0003,
    Label = 0x0004,
    BoolErr = 0x0005,
    Bof = 0x0009,
    Eof = 0x000A,
    CalcCount = 0x000C,
    CalcMode = 0x000D,
    Precision = 0x000E,
    RefMode = 0x000F,
    Delta = 0x0010,
    Iteration = 0x0011,
    Protect = 0x0012,
    VerticalPageBreaks = 0x001A,
    HorizontalPageBreaks = 0x001B,
    Format = 0x001E,
    FormatCount = 0x001F,
    Date1904 = 0x0022,
    ColWidth = 0x0024,
    DefaultRowHeight = 0x0025,
    Font = 0x0031,
    Backup = 0x0040,
    CodePage = 0x0042,
};

QByteArray u16(quint16 v)
{
    QByteArray b(2, Qt::Uninitialized);
    qToLittleEndian(v, b.data());
    return b;
}

QByteArray f64(double v)
{
    quint64 bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    QByteArray b(8, Qt::Uninitialized);
    qToLittleEndian(bits, b.data());
    return b;
}

QByteArray u8(int v)
{
    return QByteArray(1, static_cast<char>(v & 0xFF));
}

// Windows-1252 in 0x80..0x9F; the other code points below 0x100 are the same as Unicode.
constexpr char16_t cp1252High[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                     0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                     0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                     0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Code points below 0x80 and from 0xA0 to 0xFF map to the same byte; the rest are searched in
// cp1252High, whose zero entries are skipped so they never match, and anything not found becomes
// '?'.
char windows1252(char32_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<char>(c);
    for (int i = 0; i < 32; ++i) {
        if (cp1252High[i] != 0 && cp1252High[i] == c)
            return static_cast<char>(0x80 + i);
    }
    return '?';
}

// Appends the Windows-1252 bytes of `text`, at most `maxBytes`, and returns how many. A surrogate
// pair is one character outside the code page: one "?".
qsizetype appendWindows1252(QByteArray &out, QStringView text, qsizetype maxBytes)
{
    const qsizetype start = out.size();
    // Each UTF-16 unit yields at most one byte, so min(size, maxBytes) bytes are enough; the
    // buffer is shrunk afterwards to what was written, since a surrogate pair takes two units but
    // one byte.
    const qsizetype count = qMin(text.size(), maxBytes);
    out.resize(start + count);
    char *to = out.data() + start;
    qsizetype written = 0;
    const char16_t *from = text.utf16();
    const char16_t *end = from + text.size();
    while (from != end && written < maxBytes) {
        const char16_t c = *from++;
        // The low half of a pair is skipped; the high half then falls through to windows1252,
        // which has no mapping for it and returns '?'.
        if (QChar::isHighSurrogate(c) && from != end && QChar::isLowSurrogate(*from))
            ++from;
        to[written++] = c < 0x80 ? static_cast<char>(c) : windows1252(c);
    }
    out.resize(start + written);
    return written;
}

QByteArray fontRecord(const XlsFontSpec &font)
{
    // Bit 0 is bold, 1 italic, 2 underline and 3 strike-out. The height is multiplied by 20 and
    // clamped to 0..65535: height 10 gives 200.
    const int attributes =
        (font.bold ? 1 : 0) | (font.italic ? 2 : 0) | (font.underline ? 4 : 0) | (font.strikeOut ? 8 : 0);
    const QByteArray name = TFileXLS::toWindows1252(font.name);
    return u16(static_cast<quint16>(qBound(0, font.height * 20, 0xFFFF))) + u8(attributes) + u8(0) +
           u8(static_cast<int>(name.size())) + name;
}

QByteArray formatRecord(const QString &picture)
{
    const QByteArray text = TFileXLS::toWindows1252(picture);
    return u8(static_cast<int>(text.size())) + text;
}

} // namespace

TFileXLS::~TFileXLS()
{
    if (isOpen())
        End();
}

QByteArray TFileXLS::toWindows1252(const QString &text, int maxBytes)
{
    QByteArray bytes;
    appendWindows1252(bytes, text, qMax(0, maxBytes));
    return bytes;
}

bool TFileXLS::create(const QString &fileName, const Options &options)
{
    m_file.setFileName(fileName);
    m_buffer.clear();
    m_buffer.reserve(flushAt + 1024); // a cell never outgrows it, so resizing never reallocates
    m_writeFailed = false;
    m_protect = options.protect;
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        reportFailure(QStringLiteral("New( '%1' )").arg(fileName),
                      QStringLiteral("No se pudo crear el archivo: %1").arg(m_file.errorString()));
        return false;
    }
    record(Bof, QByteArray::fromHex("05001000"));
    // Without it readers guess the text's code page; some (Python's xlrd, pandas) refuse any accent.
    record(CodePage, u16(1252));
    record(CalcMode, u16(options.autoRecalc ? 1 : 0));
    // An iteration count of 0 still writes a count of 1, and the Iteration record below is then 0.
    record(CalcCount, u16(static_cast<quint16>(options.iterations == 0 ? 1 : options.iterations)));
    record(RefMode, u16(1));
    record(Iteration, u16(options.iterations != 0 ? 1 : 0));
    record(Delta, f64(0.001));
    record(Precision, u16(1));
    record(Date1904, u16(0));
    record(DefaultRowHeight, u16(33023));
    // Four font slots: the default, then those registered; an unused slot repeats the default.
    for (int i = 0; i < 4; ++i)
        record(Font, fontRecord(i > 0 && i <= fonts().size() ? fonts().at(i - 1) : XlsFontSpec{}));
    record(Backup, u16(0));
    record(FormatCount, u16(1));
    record(Format, formatRecord(QStringLiteral("General")));
    for (const QString &picture : formats())
        record(Format, formatRecord(picture));
    return true;
}

void TFileXLS::columnWidth(int first, int last, double width)
{
    // Width is offset by 0.72, scaled by 256 and rounded: width 10 gives lround(10.72 * 256) =
    // 2744, and zero or negative widths give 0. first and last keep only their low byte.
    const auto units = static_cast<quint16>(width <= 0 ? 0 : std::lround((width + 0.72) * 256));
    record(ColWidth, u8(first) + u8(last) + u16(units));
}

void TFileXLS::writeNumber(int row, int column, double value, const CellStyle &style)
{
    // Whole numbers that fit in 16 bits take the short record; anything else keeps its full value.
    if (value >= 0 && value <= 65535 && std::floor(value) == value) {
        // For example, 42 writes an Integer record with two value bytes; 42.5, -1 and 70000 fall
        // to the eight-byte Number record.
        char *at = cell(Integer, row, column, style, 2);
        qToLittleEndian(static_cast<quint16>(value), at);
    } else {
        quint64 bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        qToLittleEndian(bits, cell(Number, row, column, style, 8));
    }
    flushIfFull();
}

void TFileXLS::writeText(int row, int column, const QString &value, const CellStyle &style)
{
    // The length byte is filled in once the text is converted.
    char *length = cell(Label, row, column, style, 1);
    const qsizetype lengthAt = length - m_buffer.constData();
    const qsizetype written = appendWindows1252(m_buffer, value, 255);
    m_buffer[lengthAt] = static_cast<char>(written);
    // Patches the record length written by cell, which lies nine bytes before the length byte. It
    // counts 7 attribute bytes, the length byte and the text, so "Año" gives 11.
    qToLittleEndian(static_cast<quint16>(7 + 1 + written), m_buffer.data() + lengthAt - 7 - 2);
    flushIfFull();
}

void TFileXLS::writeDate(int row, int column, qint64 serial, const CellStyle &style)
{
    CellStyle general = style;
    // Format 0 is the General format written first in create, so the serial is written with it
    // whatever format the style named.
    general.format = 0;
    writeNumber(row, column, static_cast<double>(serial), general);
}

void TFileXLS::writeBool(int row, int column, bool value, const CellStyle &style)
{
    char *at = cell(BoolErr, row, column, style, 2);
    at[0] = value ? 1 : 0;
    at[1] = 0;
    flushIfFull();
}

void TFileXLS::writeBlank(int row, int column, const CellStyle &style)
{
    cell(Blank, row, column, style, 0);
    flushIfFull();
}

bool TFileXLS::finish()
{
    record(HorizontalPageBreaks, u16(0)); // no page breaks are ever set
    record(VerticalPageBreaks, u16(0));
    record(Protect, u16(m_protect ? 1 : 0));
    record(Eof, {});
    flush();
    m_file.close();
    // close can leave an error even when every write returned its full size, so the file's error
    // state is checked too.
    if (!m_writeFailed && m_file.error() != QFileDevice::NoError)
        m_writeFailed = true;
    if (m_writeFailed)
        reportFailure(QStringLiteral("End( '%1' )").arg(m_file.fileName()),
                      QStringLiteral("No se pudo escribir el archivo: %1").arg(m_file.errorString()));
    return !m_writeFailed;
}

void TFileXLS::record(quint16 type, const QByteArray &data)
{
    m_buffer += u16(type);
    m_buffer += u16(static_cast<quint16>(data.size()));
    m_buffer += data;
    flushIfFull();
}

char *TFileXLS::cell(quint16 type, int row, int column, const CellStyle &style, int valueSize)
{
    // Header (type, length), row, column, three attribute bytes, then `valueSize` bytes for the caller.
    const qsizetype at = m_buffer.size();
    m_buffer.resize(at + 4 + 7 + valueSize);
    char *p = m_buffer.data() + at;
    qToLittleEndian(type, p);
    qToLittleEndian(static_cast<quint16>(7 + valueSize), p + 2);
    qToLittleEndian(static_cast<quint16>(row), p + 4);
    qToLittleEndian(static_cast<quint16>(column), p + 6);
    p[8] = static_cast<char>((style.hidden ? 0x80 : 0) | (style.locked ? 0x40 : 0));
    // The font index sits in the top two bits and the format in the low six: font 2 with format 3
    // gives (2 << 6) | 3 = 131. Larger values lose their high bits.
    p[9] = static_cast<char>(((cellFont(style.font) << 6) | (style.format & 0x3F)) & 0xFF);
    p[10] = static_cast<char>((style.shaded ? 0x80 : 0) | (style.border & 0x78) | (style.alignment & 0x07));
    return p + 11;
}

void TFileXLS::flushIfFull()
{
    if (m_buffer.size() >= flushAt)
        flush();
}

void TFileXLS::flush()
{
    if (m_buffer.isEmpty())
        return;
    // After the first failed write, later chunks are dropped rather than written. The buffer is
    // still emptied, so memory stays bounded and finish reports the failure.
    if (!m_writeFailed && m_file.write(m_buffer) != m_buffer.size())
        m_writeFailed = true;
    m_buffer.resize(0); // keeps the capacity for the next chunk
}

} // namespace capa
