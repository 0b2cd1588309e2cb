/*
 * Writes the workbook as .xlsx through libxlsxwriter, and overrides the zip library's entry point
 * for new archive members to cap the deflate level. create checks that the file can be written,
 * then opens a constant-memory workbook with one sheet. Each cell writer first checks through
 * accept that rows only ascend, converts the value and passes it with a format from format();
 * check reports the first library error. Formats are built once per distinct style and cached by a
 * packed key, and finish closes the workbook, which writes the file, and drops the cache.
 */
#include "reports/TFileXLSX.h"

#include <QDir>
#include <QFile>

#include <dlfcn.h>
#include <xlsxwriter.h>
#include <xlsxwriter/third_party/zip.h>

// libxlsxwriter packs every part at the zip library's default deflate level, which took almost half
// of writing a large sheet. This definition is found before the zip library's own (the executable's
// symbols come first) and passes the same call on at a fast level: the sheet's repetitive XML still
// shrinks to about an eighth, the file grows by about a quarter and is written a quarter faster.
// Levels asked below it (0, stored) stay as asked.
extern "C" int zipOpenNewFileInZip4_64(zipFile file, const char *filename, const zip_fileinfo *zipfi,
                                       const void *extrafield_local, uInt size_extrafield_local,
                                       const void *extrafield_global, uInt size_extrafield_global, const char *comment,
                                       int method, int level, int raw, int windowBits, int memLevel, int strategy,
                                       const char *password, uLong crcForCrypting, uLong versionMadeBy, uLong flagBase,
                                       int zip64)
{
    using Open = decltype(&zipOpenNewFileInZip4_64);
    // Resolved once, on the first call, to the next definition in symbol lookup order, which is
    // the zip library's own.
    static const auto next = reinterpret_cast<Open>(dlsym(RTLD_NEXT, "zipOpenNewFileInZip4_64"));
    if (!next)
        return ZIP_INTERNALERROR;
    constexpr int fastLevel = 3;
    // Only deflated members change: the default level (-1) and levels 4 to 9 become 3, while
    // levels 0 to 3 and stored members keep theirs.
    if (method == Z_DEFLATED && (level == Z_DEFAULT_COMPRESSION || level > fastLevel))
        level = fastLevel;
    return next(file, filename, zipfi, extrafield_local, size_extrafield_local, extrafield_global,
                size_extrafield_global, comment, method, level, raw, windowBits, memLevel, strategy, password,
                crcForCrypting, versionMadeBy, flagBase, zip64);
}

namespace capa {

namespace {

constexpr qsizetype maxTextLength = 32767; // what one cell of the format holds

// Maps the style's alignment codes 1 to 4 to left, centre, right and fill; any other value gives
// LXW_ALIGN_NONE, which format() leaves unset.
uint8_t alignment(int value)
{
    switch (value) {
    case 1:
        return LXW_ALIGN_LEFT;
    case 2:
        return LXW_ALIGN_CENTER;
    case 3:
        return LXW_ALIGN_RIGHT;
    case 4:
        return LXW_ALIGN_FILL;
    default:
        return LXW_ALIGN_NONE;
    }
}

} // namespace

TFileXLSX::~TFileXLSX()
{
    if (isOpen())
        End();
}

bool TFileXLSX::create(const QString &fileName, const Options &options)
{
    // The library writes the file only when the workbook is closed: make sure now that it can be.
    QFile probe(fileName);
    // Truncating here also empties any earlier file of that name, and a bad folder or missing
    // permission fails now instead of at finish.
    if (!probe.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        reportFailure(QStringLiteral("New( '%1' )").arg(fileName),
                      QStringLiteral("No se pudo crear el archivo: %1").arg(probe.errorString()));
        return false;
    }
    probe.close();
    // The byte strings handed to the library below live in members, so they remain valid until
    // finish.
    m_path = QFile::encodeName(fileName);
    m_tmpdir = QFile::encodeName(QDir::tempPath());
    m_formatCache.clear();
    m_lastFormat = nullptr;
    m_lastRow = -1;
    m_cellErrorReported = false;
    lxw_workbook_options lxwOptions{};
    lxwOptions.constant_memory = LXW_TRUE;
    lxwOptions.tmpdir = m_tmpdir.data();
    lxwOptions.use_zip64 = LXW_TRUE;
    m_workbook = workbook_new_opt(m_path.constData(), &lxwOptions);
    m_sheet = m_workbook ? workbook_add_worksheet(m_workbook, nullptr) : nullptr;
    if (!m_sheet) {
        reportFailure(QStringLiteral("New( '%1' )").arg(fileName), QStringLiteral("No se pudo iniciar el libro."));
        if (m_workbook)
            workbook_close(m_workbook);
        m_workbook = nullptr;
        return false;
    }
    if (options.protect)
        worksheet_protect(m_sheet, nullptr, nullptr);
    return true;
}

void TFileXLSX::columnWidth(int first, int last, double width)
{
    check(worksheet_set_column(m_sheet, static_cast<lxw_col_t>(first), static_cast<lxw_col_t>(last), width, nullptr),
          -1, first);
}

void TFileXLSX::writeNumber(int row, int column, double value, const CellStyle &style)
{
    if (!accept(row))
        return;
    check(worksheet_write_number(m_sheet, row, static_cast<lxw_col_t>(column), value, format(style)), row, column);
}

void TFileXLSX::writeText(int row, int column, const QString &value, const CellStyle &style)
{
    if (!accept(row))
        return;
    // One buffer for every cell: no allocation per text.
    const QStringView text = QStringView(value).left(maxTextLength);
    // A UTF-16 unit never needs more than three UTF-8 bytes, plus one byte for the terminating
    // NUL: a 10-unit text reserves 31 bytes. The text was first cut to 32,767 UTF-16 units.
    m_utf8.resize(text.size() * 3 + 1);
    char *end = m_encoder.appendToBuffer(m_utf8.data(), text);
    *end = '\0';
    check(worksheet_write_string(m_sheet, row, static_cast<lxw_col_t>(column), m_utf8.constData(), format(style)), row,
          column);
}

void TFileXLSX::writeDate(int row, int column, qint64 serial, const CellStyle &style)
{
    if (!accept(row))
        return;
    // The date flag selects a separate cached format with the dd/mm/yyyy number format, whatever
    // the style's own.
    check(worksheet_write_number(m_sheet, row, static_cast<lxw_col_t>(column), static_cast<double>(serial),
                                 format(style, true)),
          row, column);
}

void TFileXLSX::writeBool(int row, int column, bool value, const CellStyle &style)
{
    if (!accept(row))
        return;
    check(worksheet_write_boolean(m_sheet, row, static_cast<lxw_col_t>(column), value ? 1 : 0, format(style)), row,
          column);
}

void TFileXLSX::writeBlank(int row, int column, const CellStyle &style)
{
    if (!accept(row))
        return;
    check(worksheet_write_blank(m_sheet, row, static_cast<lxw_col_t>(column), format(style)), row, column);
}

bool TFileXLSX::finish()
{
    const lxw_error error = workbook_close(m_workbook);
    // Closing frees the workbook, so its pointers and every cached format are cleared whether or
    // not the close succeeded.
    m_workbook = nullptr;
    m_sheet = nullptr;
    m_formatCache.clear();
    m_lastFormat = nullptr;
    if (error != LXW_NO_ERROR) {
        reportFailure(QStringLiteral("End( '%1' )").arg(QFile::decodeName(m_path)),
                      QStringLiteral("No se pudo escribir el archivo: %1").arg(QString::fromUtf8(lxw_strerror(error))));
        return false;
    }
    return true;
}

lxw_format *TFileXLSX::format(const CellStyle &style, bool date)
{
    const int font = cellFont(style.font);
    // Format numbers outside 1..formats().size() fall back to 0, meaning no number format.
    const int numberFormat = style.format > 0 && style.format <= formats().size() ? style.format : 0;
    // Packs every attribute that picks the format into one key: the font in the low bits, the
    // number format from bit 2, the border from bit 19 and the alignment from bit 24. The shading,
    // hidden, locked and date flags take bits 28 to 31. Font 1, format 2, border 0x08 and
    // alignment 3 give 0x3080009.
    const quint64 key = quint64(font) | quint64(numberFormat) << 2 | quint64(style.border & 0x78) << 16 |
                        quint64(style.alignment & 0x07) << 24 | quint64(style.shaded) << 28 |
                        quint64(style.hidden) << 29 | quint64(style.locked) << 30 | quint64(date) << 31;
    // Consecutive cells usually share a style, so the last key is compared before the hash is
    // searched.
    if (m_lastFormat && key == m_lastFormatKey)
        return m_lastFormat;
    if (lxw_format *cached = m_formatCache.value(key)) {
        m_lastFormatKey = key;
        return m_lastFormat = cached;
    }
    lxw_format *f = workbook_add_format(m_workbook);
    // The registered font, or a default XlsFontSpec when the index is 0 or out of range, sets the
    // name, the size and the four face flags.
    const XlsFontSpec face = font > 0 && font <= fonts().size() ? fonts().at(font - 1) : XlsFontSpec{};
    format_set_font_name(f, face.name.toUtf8().constData());
    format_set_font_size(f, face.height);
    if (face.bold)
        format_set_bold(f);
    if (face.italic)
        format_set_italic(f);
    if (face.underline)
        format_set_underline(f, LXW_UNDERLINE_SINGLE);
    if (face.strikeOut)
        format_set_font_strikeout(f);
    if (style.border & 0x08)
        format_set_left(f, LXW_BORDER_THIN);
    if (style.border & 0x10)
        format_set_right(f, LXW_BORDER_THIN);
    if (style.border & 0x20)
        format_set_top(f, LXW_BORDER_THIN);
    if (style.border & 0x40)
        format_set_bottom(f, LXW_BORDER_THIN);
    if (const uint8_t a = alignment(style.alignment))
        format_set_align(f, a);
    if (style.shaded)
        format_set_pattern(f, LXW_PATTERN_GRAY_125);
    if (style.hidden)
        format_set_hidden(f);
    if (date)
        format_set_num_format(f, "dd/mm/yyyy");
    else if (numberFormat > 0)
        format_set_num_format(f, formats().at(numberFormat - 1).toUtf8().constData());
    m_formatCache.insert(key, f);
    m_lastFormatKey = key;
    return m_lastFormat = f;
}

bool TFileXLSX::accept(int row)
{
    // Constant-memory mode has already written the rows above the current one.
    if (row >= m_lastRow) {
        m_lastRow = row;
        return true;
    }
    if (!m_cellErrorReported)
        reportFailure(
            QStringLiteral("Say( %1 )").arg(row + 1),
            QStringLiteral("Los renglones se escriben en orden; el renglón %1 ya estaba escrito.").arg(row + 1));
    m_cellErrorReported = true;
    return false;
}

void TFileXLSX::check(int error, int row, int column)
{
    if (error == LXW_NO_ERROR || m_cellErrorReported)
        return;
    m_cellErrorReported = true;
    reportFailure(QStringLiteral("Say( %1, %2 )").arg(row + 1).arg(column + 1),
                  QString::fromUtf8(lxw_strerror(static_cast<lxw_error>(error))));
}

} // namespace capa
