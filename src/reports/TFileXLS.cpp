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

QByteArray fontRecord(const XlsFontSpec &font)
{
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
    bytes.reserve(qMin<qsizetype>(text.size(), maxBytes));
    for (char32_t c : text.toUcs4()) {
        if (bytes.size() >= maxBytes)
            break;
        bytes.append(windows1252(c));
    }
    return bytes;
}

bool TFileXLS::create(const QString &fileName, const Options &options)
{
    m_file.setFileName(fileName);
    m_buffer.clear();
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
    const auto units = static_cast<quint16>(width <= 0 ? 0 : std::lround((width + 0.72) * 256));
    record(ColWidth, u8(first) + u8(last) + u16(units));
}

void TFileXLS::writeNumber(int row, int column, double value, const CellStyle &style)
{
    // Whole numbers that fit in 16 bits take the short record; anything else keeps its full value.
    if (value >= 0 && value <= 65535 && std::floor(value) == value)
        cell(Integer, row, column, style, u16(static_cast<quint16>(value)));
    else
        cell(Number, row, column, style, f64(value));
}

void TFileXLS::writeText(int row, int column, const QString &value, const CellStyle &style)
{
    const QByteArray text = toWindows1252(value);
    cell(Label, row, column, style, u8(static_cast<int>(text.size())) + text);
}

void TFileXLS::writeDate(int row, int column, qint64 serial, const CellStyle &style)
{
    CellStyle general = style;
    general.format = 0;
    writeNumber(row, column, static_cast<double>(serial), general);
}

void TFileXLS::writeBool(int row, int column, bool value, const CellStyle &style)
{
    cell(BoolErr, row, column, style, u8(value ? 1 : 0) + u8(0));
}

void TFileXLS::writeBlank(int row, int column, const CellStyle &style)
{
    cell(Blank, row, column, style, {});
}

bool TFileXLS::finish()
{
    record(HorizontalPageBreaks, u16(0)); // no page breaks are ever set
    record(VerticalPageBreaks, u16(0));
    record(Protect, u16(m_protect ? 1 : 0));
    record(Eof, {});
    flush();
    m_file.close();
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
    if (m_buffer.size() >= flushAt)
        flush();
}

void TFileXLS::cell(quint16 type, int row, int column, const CellStyle &style, const QByteArray &value)
{
    const int attr1 = (style.hidden ? 0x80 : 0) | (style.locked ? 0x40 : 0);
    const int attr2 = (cellFont(style.font) << 6) | (style.format & 0x3F);
    const int attr3 = (style.shaded ? 0x80 : 0) | (style.border & 0x78) | (style.alignment & 0x07);
    record(type, u16(static_cast<quint16>(row)) + u16(static_cast<quint16>(column)) + u8(attr1) + u8(attr2) +
                     u8(attr3) + value);
}

void TFileXLS::flush()
{
    if (m_buffer.isEmpty())
        return;
    if (!m_writeFailed && m_file.write(m_buffer) != m_buffer.size())
        m_writeFailed = true;
    m_buffer.clear();
}

} // namespace capa
