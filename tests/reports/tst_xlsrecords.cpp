/*
 * Checks the bytes of .xls files written by TFileXLS, directly and through mdlGeneraExcel. Each
 * file is split into records: a little-endian 16-bit type, a 16-bit length, and that many data
 * bytes. Cell records, types 1 to 5, carry a zero-based row and column, three attribute bytes and
 * a payload, which helper functions cut apart, while le16 and le64 build the expected payloads.
 * Font records are read into FontRecord values so whole font tables compare in one QCOMPARE. Other
 * tests cover error reporting for unsupported values, cells beyond the sheet, uncreatable files
 * and .xlsx rows out of order, plus writing to a writer-chosen name.
 */
#include "data/ErrorReporter.h"
#include "reports/TFileXLS.h"
#include "reports/TFileXLSX.h"
#include "reports/mdlGeneraExcel.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <cstring>

using namespace capa;

namespace {

// One record as read from the file: its type and the bytes after the four header bytes; mid clips
// the data when the file ends before the declared length.
struct Record {
    quint16 type = 0;
    QByteArray data;
};

// Walks the file record by record: it reads type and length from the four header bytes, takes that
// many data bytes and jumps past them. A file that cannot be opened gives an empty list. The walk
// stops when fewer than four bytes remain, and it warns unless the last record ends exactly at the
// file's end.
QList<Record> records(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    QList<Record> list;
    qsizetype at = 0;
    while (at + 4 <= bytes.size()) {
        const auto type = qFromLittleEndian<quint16>(bytes.constData() + at);
        const auto length = qFromLittleEndian<quint16>(bytes.constData() + at + 2);
        list.append({type, bytes.mid(at + 4, length)});
        at += 4 + length;
    }
    if (at != bytes.size())
        qWarning("trailing bytes after the last record");
    return list;
}

// Keeps the records of one type in file order.
QList<Record> ofType(const QList<Record> &all, quint16 type)
{
    QList<Record> list;
    for (const Record &r : all) {
        if (r.type == type)
            list << r;
    }
    return list;
}

// The data rows below expect type 1 for a blank, 2 for a two-byte whole number, 3 for an
// eight-byte number, 4 for text and 5 for a boolean.
bool isCell(quint16 type)
{
    return type >= 0x0001 && type <= 0x0005;
}

QList<Record> cells(const QList<Record> &all)
{
    QList<Record> list;
    for (const Record &r : all) {
        if (isCell(r.type))
            list << r;
    }
    return list;
}

// The row is stored zero-based, so Say(3, 2, …) is expected at row 2; callers add 1 to compare
// with one-based positions.
int cellRow(const Record &r)
{
    return qFromLittleEndian<quint16>(r.data.constData());
}

int cellColumn(const Record &r)
{
    return qFromLittleEndian<quint16>(r.data.constData() + 2);
}

// Bytes 4 to 6 of a cell. The tests show byte 0 holding hidden and locked, byte 1 the font in its
// top two bits and the format in its low bits, and byte 2 the borders, shading and alignment.
QByteArray attributes(const Record &r)
{
    return r.data.mid(4, 3);
}

// From byte 7 on: for text, a length byte then the characters; for numbers, the two or eight value
// bytes.
QByteArray payload(const Record &r)
{
    return r.data.mid(7);
}

// Writes v as two little-endian bytes, so 1252 becomes e4 04.
QByteArray le16(quint16 v)
{
    QByteArray b(2, '\0');
    qToLittleEndian(v, b.data());
    return b;
}

// memcpy copies the double's bit pattern into an integer without type punning, and the integer is
// then written little-endian as eight bytes.
QByteArray le64(double v)
{
    quint64 bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    QByteArray b(8, '\0');
    qToLittleEndian(bits, b.data());
    return b;
}

// Font records: height, attribute byte, name.
struct FontRecord {
    // Height in twentieths of a point: 10 point is 200, 12 point is 240.
    int twips;
    int attributes;
    QString name;
    // The defaulted comparison covers all three fields, so whole lists of fonts compare with
    // QCOMPARE.
    bool operator==(const FontRecord &) const = default;
};

// Reads the height from bytes 0 and 1, the attribute byte at 2, the name length at byte 4 and that
// many Latin-1 name bytes from byte 5; byte 3 is not read.
QList<FontRecord> fontRecords(const QList<Record> &all)
{
    QList<FontRecord> list;
    for (const Record &r : ofType(all, 0x0031))
        list << FontRecord{qFromLittleEndian<quint16>(r.data.constData()), static_cast<quint8>(r.data.at(2)),
                           QString::fromLatin1(r.data.mid(5, static_cast<quint8>(r.data.at(4))))};
    return list;
}

// QTest calls this overload to print FontRecord values when a QCOMPARE fails and frees the result
// with delete[], hence the qstrdup copy.
char *toString(const FontRecord &f)
{
    return qstrdup(QStringLiteral("%1 %2 attr %3").arg(f.name).arg(f.twips).arg(f.attributes).toUtf8());
}

// The Arial 10 entry each font table in these tests starts with and pads with: 200 twips, no
// attributes.
const FontRecord arial10{200, 0, QStringLiteral("Arial")};

} // namespace

class TestXlsRecords : public QObject {
    Q_OBJECT

private slots:
    // Runs before every test function, so a temporary folder that could not be made fails each
    // test at once.
    void init() { QVERIFY(m_dir.isValid()); }
    void headerAndTrailer();
    void cellRecordByValue_data();
    void cellRecordByValue();
    void attributeBytes_data();
    void attributeBytes();
    void columnWidths_data();
    void columnWidths();
    void unsupportedValueIsReportedAndSkipped();
    void fontsAreDeduplicatedAndNotCarriedOver();
    void groupRowsOfThe15x11Listing();
    void matrixSignatureBlock();
    void serviceExportsShareNoFonts();
    void uncreatableFileIsReported_data();
    void uncreatableFileIsReported();
    void noNameWritesATemporaryWorkbook_data();
    void noNameWritesATemporaryWorkbook();
    void cellsOutsideTheSheetAreReported();
    void xlsxRowsOutOfOrderAreReported();

private:
    QString path(const QString &name) const { return m_dir.filePath(name); }
    QTemporaryDir m_dir;
};

// Registers two fonts and one number format before New, writes an empty workbook and checks the
// whole record sequence, then the data of chosen records by position. Adding, dropping or
// reordering any record breaks this test.
void TestXlsRecords::headerAndTrailer()
{
    RecordingErrorReporter errors;
    TFileXLS xls(&errors);
    // Registered fonts are numbered from 1. The 12 point bold font gives 240 twips with attribute
    // 1; the Verdana call with its three extra flags set gives 180 twips with attribute 14.
    QCOMPARE(xls.XlsFont(QStringLiteral("Arial Narrow"), 12, true), 1);
    QCOMPARE(xls.XlsFont(QStringLiteral("Verdana"), 9, false, true, true, true), 2);
    // Registered formats are also numbered from 1, since General is written ahead of them.
    QCOMPARE(xls.XlsFormat(QStringLiteral("0.00")), 1);
    QVERIFY(xls.New(path(QStringLiteral("h.xls")), true, 0, true));
    QVERIFY(xls.End());
    QVERIFY(errors.errors.isEmpty());

    const QList<Record> all = records(path(QStringLiteral("h.xls")));
    QList<quint16> types;
    for (const Record &r : all)
        types << r.type;
    const QList<quint16> expected{0x0009, 0x0042, 0x000D, 0x000C, 0x000F, 0x0011, 0x0010, 0x000E,
                                  0x0022, 0x0025, 0x0031, 0x0031, 0x0031, 0x0031, 0x0040, 0x001F,
                                  0x001E, 0x001E, 0x001B, 0x001A, 0x0012, 0x000A};
    QCOMPARE(types, expected);
    QCOMPARE(all.at(0).data, QByteArray::fromHex("05001000"));
    QCOMPARE(all.at(1).data, le16(1252)); // Windows-1252 text
    QCOMPARE(all.at(2).data, le16(1));    // automatic recalculation
    QCOMPARE(all.at(3).data, le16(1));    // no iteration count: 1
    QCOMPARE(all.at(5).data, le16(0));
    QCOMPARE(all.at(6).data, le64(0.001));
    QCOMPARE(all.at(9).data, le16(33023));
    // Arial 10 first, then the two registered fonts, then Arial 10 again to make four.
    QCOMPARE(fontRecords(all),
             (QList<FontRecord>{
                 arial10, {240, 1, QStringLiteral("Arial Narrow")}, {180, 14, QStringLiteral("Verdana")}, arial10}));
    // A format string is written as a length byte followed by its text, 7 for General.
    QCOMPARE(all.at(16).data, QByteArray("\x07General"));
    QCOMPARE(all.at(17).data, QByteArray("\x04"
                                         "0.00"));
    QCOMPARE(all.at(18).data, le16(0)); // no page breaks
    QCOMPARE(all.at(20).data, le16(1)); // protected
    QVERIFY(all.last().data.isEmpty());
}

// Each row gives a value, the cell type expected and its payload. Whole numbers from 0 to 65535,
// whether int, qlonglong or double, are type 2 with two bytes. Any other number, including -1 and
// 65536, is type 3 with an eight-byte double. Dates are day numbers under the same rule, so 1
// January 2200, day 109575, needs type 3.
void TestXlsRecords::cellRecordByValue_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<int>("type");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("70000 is a NUMBER") << QVariant(70000) << 3 << le64(70000);
    QTest::newRow("500 is an INTEGER") << QVariant(500LL) << 2 << le16(500);
    QTest::newRow("2.5 is a NUMBER") << QVariant(2.5) << 3 << le64(2.5);
    QTest::newRow("65535 still fits") << QVariant(65535.0) << 2 << le16(65535);
    QTest::newRow("65536 no longer fits") << QVariant(65536) << 3 << le64(65536);
    QTest::newRow("negative whole number") << QVariant(-1) << 3 << le64(-1);
    QTest::newRow("zero") << QVariant(0.0) << 2 << le16(0);
    QTest::newRow("1 January 2024") << QVariant(QDate(2024, 1, 1)) << 2 << le16(45292);
    QTest::newRow("a date past 2079 keeps its day count") << QVariant(QDate(2200, 1, 1)) << 3 << le64(109575);
    QTest::newRow("true") << QVariant(true) << 5 << QByteArray::fromHex("0100");
    QTest::newRow("false") << QVariant(false) << 5 << QByteArray::fromHex("0000");
    QTest::newRow("null") << QVariant() << 1 << QByteArray();
    // Text is a length byte and Windows-1252 bytes, so an empty string is a single zero byte.
    QTest::newRow("empty text") << QVariant(QString()) << 4 << QByteArray(1, '\0');
    // Fifteen characters give the length byte 0f; in Windows-1252, ñ is f1, € is 80 and é is e9.
    QTest::newRow("accents, eñe and euro in Windows-1252")
        << QVariant(QStringLiteral("Año Niño € José")) << 4 << QByteArray::fromHex("0f41f16f204e69f16f2080204a6f73e9");
    // Characters outside Windows-1252 become ?, and the emoji's surrogate pair counts as one
    // character, so the text is four bytes.
    QTest::newRow("characters outside Windows-1252")
        << QVariant(QStringLiteral("日本 😀")) << 4 << QByteArray::fromHex("043f3f203f");
    // Cut to 255 characters, with ff as its length byte.
    QTest::newRow("a long text is cut to 255 bytes")
        << QVariant(QString(300, QLatin1Char('a'))) << 4 << (QByteArray(1, '\xff') + QByteArray(255, 'a'));
    // The 254 letters plus one ? for the emoji reach 255, so the final b is dropped.
    QTest::newRow("a character outside the basic plane is one byte of the 255")
        << QVariant(QString(254, QLatin1Char('a')) + QStringLiteral("😀b")) << 4
        << (QByteArray(1, '\xff') + QByteArray(254, 'a') + '?');
    // The unpaired surrogate becomes one ?, followed by a, for a length of 2.
    QTest::newRow("a lone surrogate is one unknown character")
        << QVariant(QString(QChar(0xD83D)) + QLatin1Char('a')) << 4 << QByteArray::fromHex("023f61");
    // The function is called when the cell is written, and its result 7 fits a type 2 record.
    QTest::newRow("a computed value is written as its result")
        << QVariant::fromValue(CellValueFunction([] { return QVariant(7); })) << 2 << le16(7);
}

// Writes one value and checks that it is the only cell, at zero-based row 2 and column 1, with all
// attribute bytes zero.
void TestXlsRecords::cellRecordByValue()
{
    QFETCH(QVariant, value);
    QFETCH(int, type);
    QFETCH(QByteArray, bytes);
    RecordingErrorReporter errors;
    TFileXLS xls(&errors);
    QVERIFY(xls.New(path(QStringLiteral("v.xls"))));
    xls.Say(3, 2, value);
    QVERIFY(xls.End());
    QVERIFY(errors.errors.isEmpty());
    const QList<Record> written = cells(records(path(QStringLiteral("v.xls"))));
    QCOMPARE(written.size(), 1);
    QCOMPARE(written.first().type, type);
    QCOMPARE(cellRow(written.first()), 2);
    QCOMPARE(cellColumn(written.first()), 1);
    QCOMPARE(attributes(written.first()), QByteArray(3, '\0'));
    QCOMPARE(payload(written.first()).toHex(), bytes.toHex());
}

// Setting hidden and locked gives c0 in byte 0. Font 1 with format 1 gives 41 in byte 1, and font
// 2 alone gives 80. Font 5 comes out as 3, c0, since only two bits hold it. Borders of 120 are 78
// in byte 2, and shading plus alignment 3 raise it to fb.
void TestXlsRecords::attributeBytes_data()
{
    QTest::addColumn<int>("font");
    QTest::addColumn<int>("format");
    QTest::addColumn<bool>("hidden");
    QTest::addColumn<bool>("locked");
    QTest::addColumn<bool>("shaded");
    QTest::addColumn<int>("border");
    QTest::addColumn<int>("alignment");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("defaults") << 0 << 0 << false << false << false << 0 << 0 << QByteArray::fromHex("000000");
    QTest::newRow("hidden and locked") << 0 << 0 << true << true << false << 0 << 0 << QByteArray::fromHex("c00000");
    QTest::newRow("font 1 with format 1")
        << 1 << 1 << false << false << false << 0 << 0 << QByteArray::fromHex("004100");
    QTest::newRow("font 2") << 2 << 0 << false << false << false << 0 << 0 << QByteArray::fromHex("008000");
    QTest::newRow("font 5 draws with 3") << 5 << 0 << false << false << false << 0 << 0
                                         << QByteArray::fromHex("00c000");
    QTest::newRow("all borders") << 0 << 0 << false << false << false << 120 << 0 << QByteArray::fromHex("000078");
    QTest::newRow("shaded, bordered, right")
        << 0 << 0 << false << false << true << 120 << 3 << QByteArray::fromHex("0000fb");
}

void TestXlsRecords::attributeBytes()
{
    QFETCH(int, font);
    QFETCH(int, format);
    QFETCH(bool, hidden);
    QFETCH(bool, locked);
    QFETCH(bool, shaded);
    QFETCH(int, border);
    QFETCH(int, alignment);
    QFETCH(QByteArray, bytes);
    TFileXLS xls(nullptr);
    // Registers a format so that the format index 1 used by one data row refers to a written
    // format.
    xls.XlsFormat(QStringLiteral("0.00"));
    QVERIFY(xls.New(path(QStringLiteral("a.xls"))));
    xls.Say(1, 1, QStringLiteral("x"), CellStyle{hidden, locked, font, format, shaded, border, alignment});
    QVERIFY(xls.End());
    const QList<Record> written = cells(records(path(QStringLiteral("a.xls"))));
    QCOMPARE(written.size(), 1);
    QCOMPARE(attributes(written.first()).toHex(), bytes.toHex());
}

// A width record holds the first and last zero-based columns as one byte each, then the width; a
// last of 0 means the first column alone. The expected widths equal width times 256 plus 184,
// rounded: 8 gives 2232, 30 gives 7864, 10.71 gives 2926. A hidden column gets width 0.
void TestXlsRecords::columnWidths_data()
{
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    QTest::addColumn<double>("width");
    QTest::addColumn<bool>("hide");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("a numeric column: 8") << 1 << 0 << 8.0 << false << (QByteArray::fromHex("0000") + le16(2232));
    QTest::newRow("the default 10.71") << 3 << 0 << 10.71 << false << (QByteArray::fromHex("0202") + le16(2926));
    QTest::newRow("a range") << 2 << 4 << 30.0 << false << (QByteArray::fromHex("0103") + le16(7864));
    QTest::newRow("hidden") << 5 << 0 << 30.0 << true << (QByteArray::fromHex("0404") + le16(0));
}

void TestXlsRecords::columnWidths()
{
    QFETCH(int, first);
    QFETCH(int, last);
    QFETCH(double, width);
    QFETCH(bool, hide);
    QFETCH(QByteArray, bytes);
    TFileXLS xls(nullptr);
    QVERIFY(xls.New(path(QStringLiteral("w.xls"))));
    xls._Col(first, last, width, hide);
    QVERIFY(xls.End());
    const QList<Record> widths = ofType(records(path(QStringLiteral("w.xls"))), 0x0024);
    QCOMPARE(widths.size(), 1);
    QCOMPARE(widths.first().data.toHex(), bytes.toHex());
}

// A QDateTime is not a supported cell value. It must be reported once with these texts and
// skipped, while the integer in the next column is still written.
void TestXlsRecords::unsupportedValueIsReportedAndSkipped()
{
    RecordingErrorReporter errors;
    TFileXLS xls(&errors);
    QVERIFY(xls.New(path(QStringLiteral("u.xls"))));
    xls.Say(1, 1, QDateTime(QDate(2024, 1, 1), QTime(8, 0)));
    xls.Say(1, 2, 42);
    QVERIFY(xls.End());
    QCOMPARE(errors.errors.size(), 1);
    const DataError &e = errors.errors.first();
    QCOMPARE(e.title, QStringLiteral("FileXLS"));
    QCOMPARE(e.description, QStringLiteral("Data type XLS no support"));
    QCOMPARE(e.label, QStringLiteral("Type: T"));
    QCOMPARE(e.nativeCode, QStringLiteral("3"));
    const QList<Record> written = cells(records(path(QStringLiteral("u.xls"))));
    QCOMPARE(written.size(), 1);
    QCOMPARE(cellColumn(written.first()), 1);
    QCOMPARE(payload(written.first()), le16(42));
}

// The same font registered twice gets the same index, and changing only bold gives a new one;
// formats are matched the same way. After End the next workbook numbers its fonts from 1 again and
// writes only the General format.
void TestXlsRecords::fontsAreDeduplicatedAndNotCarriedOver()
{
    TFileXLS xls(nullptr);
    const int gothic = xls.XlsFont(QStringLiteral("Century Gothic"), 10, true);
    QCOMPARE(xls.XlsFont(QStringLiteral("Century Gothic"), 10, true), gothic);
    QVERIFY(xls.XlsFont(QStringLiteral("Century Gothic"), 10, false) != gothic);
    QCOMPARE(xls.XlsFormat(QStringLiteral("0.00")), xls.XlsFormat(QStringLiteral("0.00")));
    QVERIFY(xls.New(path(QStringLiteral("first.xls"))));
    QVERIFY(xls.End());
    QCOMPARE(
        fontRecords(records(path(QStringLiteral("first.xls")))),
        (QList<FontRecord>{
            arial10, {200, 1, QStringLiteral("Century Gothic")}, {200, 0, QStringLiteral("Century Gothic")}, arial10}));

    // The same writer for the next workbook starts with no registrations.
    QCOMPARE(xls.XlsFont(QStringLiteral("Verdana"), 8), 1);
    QVERIFY(xls.New(path(QStringLiteral("second.xls"))));
    QVERIFY(xls.End());
    const QList<Record> second = records(path(QStringLiteral("second.xls")));
    // With one registered font, two Arial 10 entries pad the table to four.
    QCOMPARE(fontRecords(second), (QList<FontRecord>{arial10, {160, 0, QStringLiteral("Verdana")}, arial10, arial10}));
    QCOMPARE(ofType(second, 0x001E).size(), 1); // only "General"
}

// Exports three rows through the 15x11 listing, with the second expected as a group row. Cells are
// gathered by one-based row. Rows 1 to 3 come before the headers in row 5, and the data rows 6, 8
// and 10 are each followed by an empty row.
void TestXlsRecords::groupRowsOfThe15x11Listing()
{
    mdlGeneraExcel service;
    const QList<Row> rows{
        {1, QStringLiteral("Ana")}, {999999999, QStringLiteral("Planta")}, {3, QStringLiteral("Luis")}};
    QVERIFY(service.GenFileXls15x11(path(QStringLiteral("g.xls")), QStringLiteral("REPORTE DE NOMINA 15X11"), {}, rows,
                                    {QStringLiteral("100Codigo"), QStringLiteral("Nombre")},
                                    {QStringLiteral("N"), QStringLiteral("C")}, {8, 30}, QStringLiteral("Detalle")));
    QMap<int, QList<Record>> byRow;
    for (const Record &r : cells(records(path(QStringLiteral("g.xls")))))
        byRow[cellRow(r) + 1] << r;
    QCOMPARE(byRow.keys(), (QList<int>{1, 2, 3, 5, 6, 8, 10}));
    // The header is written as Codigo, without the 100 in front of the given name.
    QCOMPARE(payload(byRow[5].at(0)), QByteArray("\x06"
                                                 "Codigo"));
    // Ordinary rows in font 3, the group row with an empty first cell and the rest in font 2.
    QCOMPARE(attributes(byRow[6].at(1)).toHex(), QByteArray("00c000"));
    // The group row's first cell is an empty text record, not a blank one.
    QCOMPARE(byRow[8].at(0).type, 4);
    QCOMPARE(payload(byRow[8].at(0)), QByteArray(1, '\0'));
    QCOMPARE(payload(byRow[8].at(1)), QByteArray("\x06Planta"));
    QCOMPARE(attributes(byRow[8].at(1)).toHex(), QByteArray("008000"));
    QCOMPARE(payload(byRow[10].at(1)), QByteArray("\x04Luis"));
    QCOMPARE(attributes(byRow[10].at(1)).toHex(), QByteArray("00c000"));
}

// Exports one matrix row with every size given as 50. By the width rule above, the expected widths
// are 15, 35, 15, 10 and 8 characters, so the given sizes do not set them. The test also checks
// the title and area lines and the signature block written after the data.
void TestXlsRecords::matrixSignatureBlock()
{
    mdlGeneraExcel service;
    const QList<Row> rows{{QStringLiteral("A1"), QStringLiteral("Ana"), QStringLiteral("L1"), 2, 50}};
    QVERIFY(service.GenFileXlsMatriz(path(QStringLiteral("m.xls")), QStringLiteral("Reporte Matriz de Habilidades"),
                                     QStringLiteral("Periodo"), rows, {"Codigo", "Nombre", "Linea", "Nivel", "Op1"},
                                     {"C", "C", "C", "N", "N"}, {50, 50, 50, 50, 50}, QStringLiteral("Área: X")));
    const QList<Record> all = records(path(QStringLiteral("m.xls")));
    QList<int> widths;
    for (const Record &r : ofType(all, 0x0024))
        widths << qFromLittleEndian<quint16>(r.data.constData() + 2);
    QCOMPARE(widths, (QList<int>{4024, 9144, 4024, 2744, 2232}));
    QMap<int, QMap<int, QByteArray>> text; // row → column → label bytes
    QMap<int, QMap<int, QByteArray>> attrs;
    for (const Record &r : cells(all)) {
        // Text cells keep their characters without the length byte; any other cell is recorded as
        // "#", so only its position is compared.
        text[cellRow(r) + 1][cellColumn(r) + 1] = r.type == 4 ? payload(r).mid(1) : QByteArray("#");
        attrs[cellRow(r) + 1][cellColumn(r) + 1] = attributes(r);
    }
    // Row 1 holds only the title, in column 2.
    QCOMPARE(text[1].keys(), QList<int>{2});
    // Á is c1 in Windows-1252.
    QCOMPARE(text[3][2], QByteArray("\xc1rea: X"));
    // Rows 4, 7 and 8 hold no cells; the single data row is 6 and the signature block fills rows 9
    // to 11.
    QCOMPARE(text.keys(), (QList<int>{1, 2, 3, 5, 6, 9, 10, 11}));
    QCOMPARE(text[9], (QMap<int, QByteArray>{{2, "QE"}, {3, "ShoFloorMgr"}}));
    QCOMPARE(text[10], (QMap<int, QByteArray>{{1, "Date/Fecha"}, {2, ""}, {3, ""}}));
    QCOMPARE(text[11], (QMap<int, QByteArray>{{1, "Signature/Firma"}, {2, ""}, {3, ""}}));
    // Every cell of the signature block carries all borders, 78, as in the "all borders" row of
    // attributeBytes.
    for (int row : {9, 10, 11}) {
        for (const QByteArray &a : attrs[row])
            QCOMPARE(a.toHex(), QByteArray("000078"));
    }
}

// Two exports from one service must write identical font tables, so nothing registered for the
// first carries into the second.
void TestXlsRecords::serviceExportsShareNoFonts()
{
    mdlGeneraExcel service;
    const QList<Row> rows{{1, QStringLiteral("x")}};
    QList<QList<FontRecord>> fonts;
    for (const QString &name : {QStringLiteral("one.xls"), QStringLiteral("two.xls")}) {
        QVERIFY(service.GenFileXls(path(name), QStringLiteral("Reporte General"), QStringLiteral("Periodo"), rows,
                                   {"N", "C"}, {"N", "C"}, {30, 30}));
        fonts << fontRecords(records(path(name)));
    }
    // Arial 10, then Arial Narrow at 12 bold, 10 bold and 8 plain.
    const QList<FontRecord> expected{arial10,
                                     {240, 1, QStringLiteral("Arial Narrow")},
                                     {200, 1, QStringLiteral("Arial Narrow")},
                                     {160, 0, QStringLiteral("Arial Narrow")}};
    QCOMPARE(fonts.at(0), expected);
    QCOMPARE(fonts.at(1), expected);
}

void TestXlsRecords::uncreatableFileIsReported_data()
{
    QTest::addColumn<bool>("xlsx");
    QTest::newRow("xls") << false;
    QTest::newRow("xlsx") << true;
}

// A target under folders that do not exist makes GenFileXls fail. The open handler must not run,
// one error must name the path, and nothing may exist at lastFile. A second call with a writable
// name then opens exactly that file.
void TestXlsRecords::uncreatableFileIsReported()
{
    QFETCH(bool, xlsx);
    RecordingErrorReporter errors;
    mdlGeneraExcel service(xlsx ? WorkbookFormat::Xlsx : WorkbookFormat::Xls, &errors);
    QStringList opened;
    service.setOpenHandler([&opened](const QString &file) { opened << file; });
    const QString target = path(QStringLiteral("no/such/folder/r.xls"));
    QVERIFY(!service.GenFileXls(target, QStringLiteral("T"), {}, {{1}}, {"N"}, {"N"}, {8}));
    QVERIFY(opened.isEmpty());
    QCOMPARE(errors.errors.size(), 1);
    QVERIFY2(errors.errors.first().label.contains(QStringLiteral("no/such/folder/r.xls")),
             qPrintable(errors.errors.first().text()));
    QVERIFY(!QFile::exists(service.lastFile()));

    // A file that can be written is opened for the user afterwards.
    QVERIFY(service.GenFileXls(path(QStringLiteral("ok.xls")), QStringLiteral("T"), {}, {{1}}, {"N"}, {"N"}, {8}));
    QCOMPARE(opened, QStringList{service.lastFile()});
    // lastFile carries the extension of the format written, even though the name passed ended in
    // .xls.
    QCOMPARE(service.lastFile(), path(xlsx ? QStringLiteral("ok.xlsx") : QStringLiteral("ok.xls")));
}

void TestXlsRecords::noNameWritesATemporaryWorkbook_data()
{
    uncreatableFileIsReported_data();
}

// New without a name lets the writer choose the file, which fileName gives after End; it must have
// the format's extension and some content, and the test deletes it.
void TestXlsRecords::noNameWritesATemporaryWorkbook()
{
    QFETCH(bool, xlsx);
    std::unique_ptr<WorkbookWriter> writer =
        makeWorkbookWriter(xlsx ? WorkbookFormat::Xlsx : WorkbookFormat::Xls, nullptr);
    QVERIFY(writer->New());
    writer->Say(1, 1, 1);
    QVERIFY(writer->End());
    const QString file = writer->fileName();
    QVERIFY(file.endsWith(xlsx ? QLatin1String(".xlsx") : QLatin1String(".xls")));
    QVERIFY(QFileInfo(file).size() > 0);
    QVERIFY(QFile::remove(file));
}

// Zero-based row 65535 and column 255 are the last cell written; the three calls past it are
// dropped. End then returns false, and the loss is reported only once.
void TestXlsRecords::cellsOutsideTheSheetAreReported()
{
    RecordingErrorReporter errors;
    TFileXLS xls(&errors);
    QVERIFY(xls.New(path(QStringLiteral("big.xls"))));
    xls.Say(65536, 256, 1);
    xls.Say(65537, 1, 1);
    xls.Say(65538, 1, 1);
    xls.Say(1, 257, 1);
    QVERIFY(!xls.End());
    QCOMPARE(errors.errors.size(), 1); // once, not once per lost cell
    const QList<Record> written = cells(records(path(QStringLiteral("big.xls"))));
    QCOMPARE(written.size(), 1);
    QCOMPARE(cellRow(written.first()), 65535);
    QCOMPARE(cellColumn(written.first()), 255);
}

// In .xlsx, rows must arrive in rising order: row 4 after row 5 makes End fail with one error,
// while rising columns within row 5 pass.
void TestXlsRecords::xlsxRowsOutOfOrderAreReported()
{
    RecordingErrorReporter errors;
    TFileXLSX xlsx(&errors);
    QVERIFY(xlsx.New(path(QStringLiteral("order.xlsx"))));
    xlsx.Say(5, 1, 1);
    xlsx.Say(5, 2, 2);
    xlsx.Say(4, 1, 3);
    QVERIFY(!xlsx.End());
    QCOMPARE(errors.errors.size(), 1);
}

// Runs with a QCoreApplication only, so these tests need no display.
QTEST_GUILESS_MAIN(TestXlsRecords)
#include "tst_xlsrecords.moc"
