/*
 * Tests subsetTrueType, which copies the asked glyphs of a TrueType font into a small font file,
 * adds the components those glyphs need, and reports the font's metrics and names. Most tests read
 * the tables of DejaVu Sans once in initTestCase, then copy and alter them and pass them in
 * through the tag-source overload; the others pass a QRawFont directly. The glyph list is passed
 * by reference because the subsetter may append components to it. Glyph i of the new font stands
 * for the list's i-th entry, and that mapping is how outlines and advances are compared after
 * reloading. readFile checks the written file's directory and checksums on its own, apart from the
 * subsetter.
 */
#include "reports/FontSubset.h"

#include <QFile>
#include <QHash>
#include <QPainterPath>
#include <QRawFont>
#include <QTest>
#include <QtEndian>

#include <algorithm>

using namespace capa;

namespace {

// This is the path used by the distribution's DejaVu package; initTestCase fails with a message
// when the file is absent.
const QString dejaVuSans = QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
// Holds lowercase and uppercase letters, digits, Spanish accented letters and punctuation,
// standing in for the text of a printed page.
const QString spanishPage =
    QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789áéíóúñÑ,.:-/");

using Tables = QHash<QByteArray, QByteArray>;
using Mutation = std::function<void(Tables &, QList<quint32> &)>;

// Reads a big-endian value at a byte offset with no bounds check, so callers must keep `at` within
// the array.
quint16 u16(const QByteArray &bytes, qsizetype at)
{
    return qFromBigEndian<quint16>(bytes.constData() + at);
}

quint32 u32(const QByteArray &bytes, qsizetype at)
{
    return qFromBigEndian<quint32>(bytes.constData() + at);
}

// Writes in place, also without a bounds check, so the array must already be long enough.
void put16(QByteArray &bytes, qsizetype at, quint16 value)
{
    qToBigEndian(value, bytes.data() + at);
}

void put32(QByteArray &bytes, qsizetype at, quint32 value)
{
    qToBigEndian(value, bytes.data() + at);
}

QByteArray be16(quint16 value)
{
    QByteArray bytes(2, '\0');
    put16(bytes, 0, value);
    return bytes;
}

// Only these tags are read. A tag the font lacks comes back as an empty array, which fontFile then
// leaves out.
Tables tablesOf(const QRawFont &font)
{
    Tables tables;
    for (const char *tag :
         {"head", "hhea", "maxp", "hmtx", "loca", "glyf", "post", "name", "OS/2", "cvt ", "fpgm", "prep", "cmap"})
        tables.insert(tag, font.fontTable(tag));
    return tables;
}

// The lambda captures a copy of the tables, so later changes do not reach the subsetter; an
// unknown tag yields an empty array.
std::function<QByteArray(const char *)> sourceOf(const Tables &tables)
{
    return [tables](const char *tag) { return tables.value(QByteArray(tag)); };
}

// A font file of the given tables, enough for FreeType (which checks no checksums): the reference a modified
// font is compared with.
QByteArray fontFile(const Tables &tables)
{
    // Empty tables are dropped and the rest are sorted, since readers look tables up in a sorted
    // directory.
    QList<QByteArray> tags = tables.keys();
    tags.removeIf([&](const QByteArray &tag) { return tables.value(tag).isEmpty(); });
    std::sort(tags.begin(), tags.end());
    // Lays out a 12-byte header, then one 16-byte record per table holding tag, checksum, offset
    // and length. The checksum and the header's search fields are left zero.
    QByteArray file(12 + 16 * tags.size(), '\0');
    put32(file, 0, 0x00010000);
    put16(file, 4, quint16(tags.size()));
    for (qsizetype i = 0; i < tags.size(); ++i) {
        const QByteArray &data = tables.value(tags[i]);
        file.replace(12 + 16 * i, 4, tags[i]);
        // Each table starts at the current end of the file, which the padding below keeps at a
        // multiple of four.
        put32(file, 12 + 16 * i + 8, quint32(file.size()));
        put32(file, 12 + 16 * i + 12, quint32(data.size()));
        file.append(data);
        while (file.size() % 4)
            file.append('\0');
    }
    return file;
}

int numGlyphs(const Tables &tables)
{
    // numGlyphs is the 16-bit value at byte 4 of maxp.
    return u16(tables.value("maxp"), 4);
}

// DejaVu Sans has a long loca.
qsizetype glyphStart(const Tables &tables, quint32 id)
{
    return u32(tables.value("loca"), 4 * id);
}

void setLoca(Tables &tables, quint32 id, quint32 offset)
{
    put32(tables["loca"], 4 * id, offset);
}

bool isComposite(const Tables &tables, quint32 id)
{
    const qsizetype start = glyphStart(tables, id);
    // A glyph is composite when it has data, meaning the next loca entry lies beyond its start,
    // and its signed contour count, the first field, is negative. An empty glyph is never
    // composite.
    return glyphStart(tables, id + 1) > start && qint16(u16(tables.value("glyf"), start)) < 0;
}

// Rewrites the first component of composite glyph `id`.
void setFirstComponent(Tables &tables, quint32 id, quint16 component)
{
    // The glyph header is 10 bytes and the first record's flags take 2 more, so the first
    // component's glyph index sits at offset 12.
    put16(tables["glyf"], glyphStart(tables, id) + 12, component);
}

quint32 glyphOf(const QRawFont &font, const QString &character)
{
    // value(0) gives glyph 0 when the character maps to nothing.
    return font.glyphIndexesForString(character).value(0);
}

QList<quint32> glyphsFor(const QRawFont &font, const QString &text)
{
    // Glyph 0 goes first, since the subsetter requires .notdef in the first place. The rest follow
    // in first-seen order, each listed once.
    QList<quint32> glyphs{0};
    for (const quint32 glyph : font.glyphIndexesForString(text)) {
        if (!glyphs.contains(glyph))
            glyphs.append(glyph);
    }
    return glyphs;
}

// Table name to its directory entry's data, after checking what a reader of the file relies on; an
// empty answer names the fault in `fault`.
Tables readFile(const QByteArray &file, QString &fault)
{
    Tables tables;
    const auto fail = [&](const QString &text) {
        fault = text;
        return Tables();
    };
    // Only the 0x00010000 version tag is accepted; any other version is reported as not TrueType.
    if (file.size() < 12 || u32(file, 0) != 0x00010000)
        return fail(QStringLiteral("not a TrueType file"));
    // The three search fields follow from the table count. With 13 tables, power is 8 and log2 is
    // 3, so searchRange must be 128, entrySelector 3 and rangeShift 13*16 - 128 = 80.
    const int count = u16(file, 4);
    int power = 1, log2 = 0;
    while (power * 2 <= count) {
        power *= 2;
        ++log2;
    }
    if (u16(file, 6) != power * 16 || u16(file, 8) != log2 || u16(file, 10) != count * 16 - power * 16)
        return fail(QStringLiteral("wrong searchRange/entrySelector/rangeShift"));
    QByteArray previous;
    for (int i = 0; i < count; ++i) {
        const QByteArray tag = file.mid(12 + 16 * i, 4);
        const quint32 offset = u32(file, 12 + 16 * i + 8), length = u32(file, 12 + 16 * i + 12);
        // Comparing each tag with the previous one rejects both unsorted and repeated tags; the
        // first tag is compared with an empty array.
        if (tag <= previous)
            return fail(QStringLiteral("directory not sorted at ") + QString::fromLatin1(tag));
        previous = tag;
        // A table must start on a four-byte boundary and fit inside the file together with its
        // padding.
        if (offset % 4 != 0 || offset + (length + 3) / 4 * 4 > quint32(file.size()))
            return fail(QStringLiteral("table misplaced: ") + QString::fromLatin1(tag));
        QByteArray data = file.mid(offset, (length + 3) / 4 * 4);
        // head's checkSumAdjustment at byte 8 is zeroed before summing, because the format leaves
        // it out of head's own checksum.
        if (tag == "head")
            put32(data, 8, 0);
        quint32 sum = 0;
        // The checksum is the wrapping sum of big-endian 32-bit words over the padded length.
        for (qsizetype at = 0; at < data.size(); at += 4)
            sum += u32(data, at);
        if (sum != u32(file, 12 + 16 * i + 4))
            return fail(QStringLiteral("wrong checksum: ") + QString::fromLatin1(tag));
        // Tables are stored without their padding, so callers see each one at its declared length.
        tables.insert(tag, file.mid(offset, length));
    }
    quint32 fileSum = 0;
    for (qsizetype at = 0; at + 4 <= file.size(); at += 4)
        fileSum += u32(file, at);
    // When checkSumAdjustment is written correctly, the words of the whole file sum to the fixed
    // value the TrueType format defines. Any other total, or a length that is not a multiple of
    // four, is refused.
    if (file.size() % 4 != 0 || fileSum != 0xB1B0AFBA)
        return fail(QStringLiteral("wrong checkSumAdjustment"));
    return tables;
}

// A name table of (platform, encoding, name id, text) records: UTF-16BE on platform 3, Latin-1 on platform 1.
QByteArray nameTable(const QList<std::tuple<int, int, int, QString>> &records)
{
    // The header holds format 0, the record count, and the offset of the string storage: the
    // 6-byte header plus 12 bytes per record.
    QByteArray head = be16(0) + be16(quint16(records.size())) + be16(quint16(6 + 12 * records.size()));
    QByteArray storage;
    for (const auto &[platform, encoding, id, text] : records) {
        QByteArray bytes;
        if (platform == 3) {
            // Each UTF-16 code unit is written big-endian; on platform 1, characters outside
            // Latin-1 are lost by toLatin1.
            for (const QChar c : text)
                bytes += be16(c.unicode());
        } else {
            bytes = text.toLatin1();
        }
        // The record fields, in order, are platform, encoding, language (always 0), name id, byte
        // length and offset into the storage.
        head += be16(quint16(platform)) + be16(quint16(encoding)) + be16(0) + be16(quint16(id)) +
                be16(quint16(bytes.size())) + be16(quint16(storage.size()));
        storage += bytes;
    }
    return head + storage;
}

} // namespace

// This declaration lets a Mutation serve as a QTest data column.
Q_DECLARE_METATYPE(Mutation)

class TestFontSubset : public QObject {
    Q_OBJECT

private:
    // The font is loaded once and shared by every test; each test copies m_tables before altering
    // it.
    QRawFont m_font;
    Tables m_tables;

private slots:
    void initTestCase()
    {
        QVERIFY2(QFile::exists(dejaVuSans), "fonts-dejavu-core is not installed");
        m_font = QRawFont(dejaVuSans, 12);
        QVERIFY(m_font.isValid());
        m_tables = tablesOf(m_font);
    }

    void keepsOutlinesAndAdvances_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<quint32>>("extraGlyphs"); // asked by id
        QTest::addColumn<bool>("hasComposites");
        QTest::newRow("plain letters") << QStringLiteral("Hola, mundo") << QList<quint32>() << false;
        QTest::newRow("accented letters") << QStringLiteral("ÁñÜáéíóúÑ") << QList<quint32>() << true;
        QTest::newRow("Spanish page") << spanishPage << QList<quint32>() << true;
        // DejaVu Sans lists fewer horizontal metrics than glyphs: the last ones share the last advance.
        QTest::newRow("glyphs past numberOfHMetrics")
            << QStringLiteral("Ab") << QList<quint32>{6237, 6238, 6245, 6252} << false;
        // Á is found only once from the text, but 'a' ends up in the list twice, once from the
        // text and once by id, so the subset must cope with a repeated glyph.
        QTest::newRow("a glyph listed twice") << QStringLiteral("ÁaÁ") << QList<quint32>{glyphOf(m_font, "a")} << true;
    }

    void keepsOutlinesAndAdvances()
    {
        QFETCH(QString, text);
        QFETCH(QList<quint32>, extraGlyphs);
        QFETCH(bool, hasComposites);
        // The list as asked is kept, because subsetTrueType may append components to `glyphs`.
        QList<quint32> glyphs = glyphsFor(m_font, text) + extraGlyphs;
        const QList<quint32> asked = glyphs;
        // hasComposites is checked against the real font first, so a row with a false premise
        // fails here rather than later.
        const bool composite =
            std::any_of(asked.begin(), asked.end(), [&](quint32 id) { return isComposite(m_tables, id); });
        QCOMPARE(composite, hasComposites);

        QString why;
        const auto subset = subsetTrueType(m_font, glyphs, &why);
        QVERIFY2(subset, qPrintable(why));
        // Asked glyphs keep their positions, and anything added comes after them.
        QCOMPARE(glyphs.mid(0, asked.size()), asked);
        if (hasComposites)
            QVERIFY(glyphs.size() > asked.size()); // the components came along
        QCOMPARE(subset->advances.size(), glyphs.size());
        // A 60 KiB bound, far below the size of the whole font, shows that unused glyphs were
        // dropped.
        QVERIFY(subset->file.size() < 60 * 1024);

        QString fault;
        const Tables written = readFile(subset->file, fault);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        const int count = int(glyphs.size());
        // Checks fields of the written font: head's loca format 1 (long offsets), plus maxp's
        // glyph count and hhea's numberOfHMetrics, both equal to the list length, so every glyph
        // gets a full 4-byte metric.
        QCOMPARE(u16(written.value("head"), 50), quint16(1));
        QCOMPARE(u16(written.value("maxp"), 4), quint16(count));
        QCOMPARE(u16(written.value("hhea"), 34), quint16(count));
        QCOMPARE(written.value("hmtx").size(), 4 * count);
        QCOMPARE(written.value("loca").size(), 4 * (count + 1));
        // loca holds count + 1 offsets, and the last one equals glyf's length.
        QCOMPARE(u32(written.value("loca"), 4 * count), quint32(written.value("glyf").size()));
        for (int i = 0; i < count; ++i) {
            const quint32 start = u32(written.value("loca"), 4 * i), end = u32(written.value("loca"), 4 * i + 4);
            QVERIFY(start % 4 == 0 && start <= end);
            // A glyph is empty in the subset exactly when it was empty in the source font.
            QCOMPARE(end == start, glyphStart(m_tables, glyphs[i] + 1) == glyphStart(m_tables, glyphs[i]));
        }
        // A version 3.0 post table carries no glyph names, hence its fixed 32 bytes; bytes 4 to 15
        // of its header are copied from the source.
        QCOMPARE(written.value("post").size(), 32);
        QCOMPARE(u32(written.value("post"), 0), quint32(0x00030000));
        QCOMPARE(written.value("post").mid(4, 12), m_tables.value("post").mid(4, 12));
        // The hinting tables are copied unchanged.
        for (const char *tag : {"cvt ", "fpgm", "prep"})
            QCOMPARE(written.value(tag), m_tables.value(tag));

        // New glyph i must draw like source glyph glyphs[i], and the advances must match at the
        // same 12 px size.
        const QRawFont reloaded = QRawFont(subset->file, 12);
        QVERIFY(reloaded.isValid());
        QList<quint32> newIds;
        for (int i = 0; i < count; ++i)
            newIds.append(quint32(i));
        for (int i = 0; i < count; ++i) {
            QVERIFY2(reloaded.pathForGlyph(i) == m_font.pathForGlyph(glyphs[i]),
                     qPrintable(QStringLiteral("outline of glyph %1 (new %2)").arg(glyphs[i]).arg(i)));
        }
        QCOMPARE(reloaded.advancesForGlyphIndexes(newIds), m_font.advancesForGlyphIndexes(glyphs));
        // At one pixel per font unit the design advances are the font's own numbers.
        const QRawFont unscaled(dejaVuSans, subset->unitsPerEm);
        const QList<QPointF> design = unscaled.advancesForGlyphIndexes(glyphs, QRawFont::UseDesignMetrics);
        for (int i = 0; i < count; ++i)
            QCOMPARE(qreal(subset->advances[i]), design[i].x());
    }

    // A composite made here, with each way of giving a component's scale, one argument size each, and a
    // component that is itself composite: the walk must find every record's end to reach the next one.
    void walksEveryKindOfComponentRecord()
    {
        // These are the flag bits of a component record used below. Each record holds 16-bit flags
        // and a glyph id, then two word or two byte arguments, then none, one, two or four 2.14
        // scale values.
        constexpr quint16 words = 0x0001, xyValues = 0x0002, scale = 0x0008, more = 0x0020, xyScale = 0x0040,
                          twoByTwo = 0x0080;
        const quint32 capitalA = glyphOf(m_font, "A"), smallN = glyphOf(m_font, "n"), aAcute = glyphOf(m_font, "Á"),
                      smallO = glyphOf(m_font, "o");
        QVERIFY(isComposite(m_tables, aAcute));
        // Each record with a scale is followed by another, so a wrong record length shows.
        QByteArray glyph = be16(0xFFFF) + be16(0) + be16(0) + be16(2000) + be16(2000);
        // The header is contour count -1 (composite) and the box 0, 0, 2000, 2000. The first
        // record uses word arguments and a 2-by-2 matrix, 4 + 4 + 8 = 16 bytes, and points at Á,
        // which is itself composite.
        glyph += be16(words | xyValues | twoByTwo | more) + be16(quint16(aAcute)) + be16(quint16(-50)) + be16(300) +
                 be16(0x4000) + be16(0x1000) + be16(0) + be16(0x4000);
        // The second record uses byte arguments and separate x and y scales, 4 + 2 + 4 = 10 bytes.
        glyph += be16(xyValues | xyScale | more) + be16(quint16(smallN)) + QByteArray("\x0a\x14", 2) + be16(0x4000) +
                 be16(0x3000);
        // The third record uses word arguments and one scale, 4 + 4 + 2 = 10 bytes. The fourth has
        // no scale and no MORE flag, so the list ends after its 6 bytes.
        glyph += be16(words | xyValues | scale | more) + be16(quint16(capitalA)) + be16(100) + be16(0) + be16(0x2000);
        glyph += be16(xyValues) + be16(quint16(smallO)) + QByteArray("\x05\x05", 2);
        // It takes the last glyph's place, at glyf's end.
        Tables tables = m_tables;
        // Only the last glyph's loca entries change, so no other glyph moves.
        const quint32 last = quint32(numGlyphs(tables) - 1);
        setLoca(tables, last, quint32(tables["glyf"].size()));
        tables["glyf"] += glyph;
        setLoca(tables, last + 1, quint32(tables["glyf"].size()));
        // Loads the altered tables as a font; it is the reference the subset's outlines are
        // compared with.
        const QRawFont reference = QRawFont(fontFile(tables), 12);
        QVERIFY(reference.isValid());
        QVERIFY(!reference.pathForGlyph(last).isEmpty());

        // Only the new glyph is asked for, so everything else must be pulled in through its
        // records.
        QList<quint32> glyphs{0, last};
        QString why;
        const auto subset = subsetTrueType(sourceOf(tables), glyphs, &why);
        QVERIFY2(subset, qPrintable(why));
        QVERIFY(glyphs.contains(capitalA) && glyphs.contains(smallN) && glyphs.contains(aAcute) &&
                glyphs.contains(smallO));
        // Glyph 0, the new glyph and the four named components make six, and Á's own components
        // push the count higher.
        QVERIFY(glyphs.size() > 6); // and Á's own components
        const QRawFont reloaded = QRawFont(subset->file, 12);
        QVERIFY(reloaded.isValid());
        // Glyph i of the subset must match glyph glyphs[i] of the reference, including every
        // component found by the walk.
        for (int i = 0; i < glyphs.size(); ++i)
            QVERIFY2(reloaded.pathForGlyph(i) == reference.pathForGlyph(glyphs[i]), qPrintable(QString::number(i)));
    }

    void readsTheFontsFacts_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("postScriptName");
        QTest::addColumn<double>("italicAngle");
        QTest::addColumn<bool>("fixedPitch");
        const QString dir = QStringLiteral("/usr/share/fonts/truetype/dejavu/");
        // Three faces from the same folder: upright, oblique and monospaced.
        QTest::newRow("sans") << dir + "DejaVuSans.ttf"
                              << "DejaVuSans" << 0.0 << false;
        QTest::newRow("oblique") << dir + "DejaVuSans-Oblique.ttf"
                                 << "DejaVuSans-Oblique" << -11.0 << false;
        QTest::newRow("mono") << dir + "DejaVuSansMono.ttf"
                              << "DejaVuSansMono" << 0.0 << true;
    }

    void readsTheFontsFacts()
    {
        QFETCH(QString, file);
        QFETCH(QString, postScriptName);
        QFETCH(double, italicAngle);
        QFETCH(bool, fixedPitch);
        const QRawFont font(file, 12);
        QVERIFY(font.isValid());
        QList<quint32> glyphs = glyphsFor(font, QStringLiteral("Hx"));
        QString why;
        const auto subset = subsetTrueType(font, glyphs, &why);
        QVERIFY2(subset, qPrintable(why));
        QCOMPARE(subset->postScriptName, postScriptName);
        // The italic angle is allowed half a degree of tolerance.
        QVERIFY(qAbs(subset->italicAngle - italicAngle) < 0.5);
        QCOMPARE(subset->fixedPitch, fixedPitch);
        // DejaVu fonts use 2048 units per em.
        QCOMPARE(subset->unitsPerEm, 2048);
        // The em box, ascent and descent as the font scales them at 12 px.
        QVERIFY(qAbs(subset->ascent * 12.0 / 2048 - font.ascent()) < 0.6);
        // The subset's descent is in font units and negative, while QRawFont's is positive, hence
        // the minus sign.
        QVERIFY(qAbs(-subset->descent * 12.0 / 2048 - font.descent()) < 0.6);
        const QRectF box = subset->boundingBox;
        // The box is in font units with y growing upward, so its top is the lowest y and must
        // reach the descent, and its bottom is the highest y and must reach the ascent.
        QVERIFY(box.left() < 0 && box.top() <= subset->descent && box.right() > 1000 && box.bottom() >= subset->ascent);
    }

    void capHeightAndNameFallbacks_data()
    {
        QTest::addColumn<Mutation>("mutation");
        QTest::addColumn<int>("capHeight"); // -1: the ascent
        QTest::addColumn<QString>("postScriptName");
        // DejaVu Sans's own OS/2 table is used unchanged, and capHeight then falls back to the
        // ascent.
        QTest::newRow("OS/2 version 1") << Mutation([](Tables &, QList<quint32> &) {}) << -1 << "DejaVuSans";
        QTest::newRow("no OS/2") << Mutation([](Tables &t, QList<quint32> &) { t.remove("OS/2"); }) << -1
                                 << "DejaVuSans";
        QTest::newRow("OS/2 version 2") << Mutation([](Tables &t, QList<quint32> &) {
            QByteArray &os2 = t["OS/2"];
            // The table is cut to 86 bytes, five 16-bit fields are appended, and the version is
            // set to 2. The second field, 1493, is the value capHeight must report.
            os2 = os2.left(86) + be16(1120) + be16(1493) + be16(0) + be16(32) + be16(2);
            put16(os2, 0, 2);
        }) << 1493 << "DejaVuSans";
        QTest::newRow("OS/2 version 2 cut short") << Mutation([](Tables &t, QList<quint32> &) {
            put16(t["OS/2"], 0, 2); // still 86 bytes long
        }) << -1 << "DejaVuSans";
        // With only Macintosh records (platform 1), the PostScript name must come from their name
        // id 6.
        QTest::newRow("Macintosh name only") << Mutation([](Tables &t, QList<quint32> &) {
            t["name"] = nameTable({{1, 0, 1, "Mac Family"}, {1, 0, 6, "MacPS-Name"}});
        }) << -1 << "MacPS-Name";
        // The Windows record wins even though it is listed after the Macintosh one.
        QTest::newRow("Windows name before Macintosh") << Mutation([](Tables &t, QList<quint32> &) {
            t["name"] = nameTable({{1, 0, 6, "MacName"}, {3, 1, 6, "WinName"}});
        }) << -1 << "WinName";
        // Without a PostScript name record, the family name is used with its spaces removed.
        QTest::newRow("family without spaces") << Mutation([](Tables &t, QList<quint32> &) {
            t["name"] = nameTable({{3, 1, 1, "Texto Oficial Sans"}});
        }) << -1 << "TextoOficialSans";
        // Five hundred records cannot fit, and id 6's offset points past the storage, yet the
        // family record is still read, giving FarAway.
        QTest::newRow("name records past the table") << Mutation([](Tables &t, QList<quint32> &) {
            QByteArray name = nameTable({{3, 1, 1, "Far Away"}, {3, 1, 6, "Gone"}});
            put16(name, 2, 500);              // more records than the table holds
            put16(name, 6 + 12 + 10, 0xFFF0); // id 6's text past the end
            t["name"] = name;
        }) << -1 << "FarAway";
        // Without a name table the PostScript name comes out empty, and the subset is still made.
        QTest::newRow("no name table") << Mutation([](Tables &t, QList<quint32> &) { t.remove("name"); }) << -1 << "";
    }

    void capHeightAndNameFallbacks()
    {
        QFETCH(Mutation, mutation);
        QFETCH(int, capHeight);
        QFETCH(QString, postScriptName);
        Tables tables = m_tables;
        QList<quint32> glyphs = glyphsFor(m_font, QStringLiteral("H"));
        // A mutation may alter both the tables and the glyph list.
        mutation(tables, glyphs);
        QString why;
        const auto subset = subsetTrueType(sourceOf(tables), glyphs, &why);
        QVERIFY2(subset, qPrintable(why));
        // In the data, -1 means the expected capHeight is the subset's ascent.
        QCOMPARE(subset->capHeight, capHeight < 0 ? subset->ascent : capHeight);
        QCOMPARE(subset->postScriptName, postScriptName);
    }

    // A font whose hmtx lists a single full metric for the glyphs from `shared` on: they all take that
    // metric's advance and keep their own left side bearings.
    void trailingGlyphsShareTheLastAdvance()
    {
        Tables tables = m_tables;
        const quint32 m = glyphOf(m_font, "m"), i = glyphOf(m_font, "i");
        // The lower id becomes the last full metric and the higher one falls in the trailing part,
        // whichever of m and i each turns out to be.
        const quint32 shared = std::min(m, i), after = std::max(m, i);
        const int glyphCount = numGlyphs(tables);
        const int fullMetrics = u16(tables.value("hhea"), 34);
        const QByteArray original = tables.value("hmtx");
        // Returns the left side bearing of any glyph in the original: from the full metric when id
        // < numberOfHMetrics, otherwise from the trailing array of 16-bit bearings.
        const auto lsbOf = [&](quint32 id) {
            return id < quint32(fullMetrics) ? u16(original, 4 * id + 2)
                                             : u16(original, 4 * fullMetrics + 2 * (id - fullMetrics));
        };
        // Keeps full metrics for ids 0 to shared and writes only bearings for every later glyph,
        // so the table's layout matches numberOfHMetrics = shared + 1.
        QByteArray hmtx = original.left(4 * (shared + 1));
        for (int id = int(shared) + 1; id < glyphCount; ++id)
            hmtx += be16(lsbOf(id));
        tables["hmtx"] = hmtx;
        put16(tables["hhea"], 34, quint16(shared + 1));

        QList<quint32> glyphs{0, shared, after};
        QString why;
        const auto subset = subsetTrueType(sourceOf(tables), glyphs, &why);
        QVERIFY2(subset, qPrintable(why));
        // Despite its name, advanceOfM is the advance of `shared`, the last full metric, whichever
        // letter that is.
        const quint16 advanceOfM = u16(original, 4 * shared);
        // The other glyph's own advance must differ, or taking the shared advance would go
        // unnoticed.
        QVERIFY(u16(original, 4 * after) != advanceOfM);
        // Glyph 0 keeps its own advance, and both letters get the shared one.
        QCOMPARE(subset->advances, (QList<quint16>{u16(original, 0), advanceOfM, advanceOfM}));
        QString fault;
        const QByteArray written = readFile(subset->file, fault).value("hmtx");
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        // In the written hmtx each glyph has a full 4-byte metric: the advances above, each with
        // the glyph's own bearing.
        QCOMPARE(written,
                 original.left(4) + be16(advanceOfM) + be16(lsbOf(shared)) + be16(advanceOfM) + be16(lsbOf(after)));
    }

    void refusesBrokenFonts_data()
    {
        QTest::addColumn<Mutation>("mutation");
        QTest::addColumn<QString>("reason"); // part of the explanation
        // These glyphs are all in the list that refusesBrokenFonts asks for, so each planted fault
        // lies on a path the subsetter reads.
        const quint32 aAcute = glyphOf(m_font, "Á"), nTilde = glyphOf(m_font, "ñ"), uDiaeresis = glyphOf(m_font, "Ü");
        const auto add = [](const char *name, const char *reason, Mutation mutation) {
            QTest::newRow(name) << mutation << QString::fromLatin1(reason);
        };
        add("no glyf", "no TrueType outlines", [](Tables &t, QList<quint32> &) { t.remove("glyf"); });
        add("no loca", "no TrueType outlines", [](Tables &t, QList<quint32> &) { t.remove("loca"); });
        add("CFF outlines", "no TrueType outlines", [](Tables &t, QList<quint32> &) {
            t.remove("glyf");
            t.remove("loca");
            t.insert("CFF ", QByteArray(64, '\1'));
        });
        // ñ's end is moved 4 bytes past glyf's size.
        add("loca past glyf's end", "loca points outside glyf",
            [=](Tables &t, QList<quint32> &) { setLoca(t, nTilde + 1, quint32(t["glyf"].size() + 4)); });
        add("glyf cut short", "loca points outside glyf",
            [](Tables &t, QList<quint32> &) { t["glyf"].truncate(t["glyf"].size() / 2); });
        // ñ's end is set 2 bytes before its start.
        add("loca going backwards", "loca points outside glyf",
            [=](Tables &t, QList<quint32> &) { setLoca(t, nTilde + 1, quint32(glyphStart(t, nTilde) - 2)); });
        // loca loses its last entry and is one short of numGlyphs + 1.
        add("loca shorter than numGlyphs", "loca", [](Tables &t, QList<quint32> &) { t["loca"].chop(4); });
        // numGlyphs is one past the highest valid id.
        add("component beyond numGlyphs", "beyond the font's",
            [=](Tables &t, QList<quint32> &) { setFirstComponent(t, aAcute, quint16(numGlyphs(t))); });
        add("composite referring to itself", "refers to itself",
            [=](Tables &t, QList<quint32> &) { setFirstComponent(t, aAcute, quint16(aAcute)); });
        // Á and Ü pointing at each other form a two-step cycle, reported with the same words as a
        // direct self-reference.
        add("composites referring to each other", "refers to itself", [=](Tables &t, QList<quint32> &) {
            setFirstComponent(t, aAcute, quint16(uDiaeresis));
            setFirstComponent(t, uDiaeresis, quint16(aAcute));
        });
        add("component records cut short", "truncated", [=](Tables &t, QList<quint32> &) {
            setLoca(t, aAcute + 1, quint32(glyphStart(t, aAcute) + 10 + 4 + 1)); // flags, id, half an argument
        });
        // Six bytes are fewer than the 10-byte glyph header.
        add("glyph shorter than its header", "truncated",
            [=](Tables &t, QList<quint32> &) { setLoca(t, nTilde + 1, quint32(glyphStart(t, nTilde) + 6)); });
        // Cut to 50 bytes, head ends just before the loca format field at byte 50.
        add("head cut short", "head", [](Tables &t, QList<quint32> &) { t["head"].truncate(50); });
        add("head with an unknown loca format", "head", [](Tables &t, QList<quint32> &) { put16(t["head"], 50, 2); });
        // unitsPerEm sits at byte 18 of head.
        add("head with zero unitsPerEm", "head", [](Tables &t, QList<quint32> &) { put16(t["head"], 18, 0); });
        add("hhea cut short", "hhea", [](Tables &t, QList<quint32> &) { t["hhea"].truncate(34); });
        add("maxp cut short", "maxp", [](Tables &t, QList<quint32> &) { t["maxp"].truncate(5); });
        add("no maxp", "maxp", [](Tables &t, QList<quint32> &) { t.remove("maxp"); });
        add("hmtx cut short", "hmtx", [](Tables &t, QList<quint32> &) { t["hmtx"].chop(2); });
        add("numberOfHMetrics zero", "numberOfHMetrics", [](Tables &t, QList<quint32> &) { put16(t["hhea"], 34, 0); });
        add("numberOfHMetrics beyond numGlyphs", "numberOfHMetrics",
            [](Tables &t, QList<quint32> &) { put16(t["hhea"], 34, quint16(numGlyphs(t) + 1)); });
        add("post cut short", "post", [](Tables &t, QList<quint32> &) { t["post"].truncate(20); });
        add("glyph beyond numGlyphs", "beyond the font's",
            [](Tables &t, QList<quint32> &g) { g.append(quint32(numGlyphs(t))); });
        // 0x10041 does not fit in a 16-bit glyph id.
        add("glyph id past 16 bits", "beyond the font's", [](Tables &, QList<quint32> &g) { g.append(0x10041); });
        // 0x10000 entries, padded with a real glyph, exceed what a 16-bit glyph count can hold.
        add("more glyphs than 16 bits count", "too many glyphs",
            [](Tables &, QList<quint32> &g) { g.resize(0x10000, g[1]); });
        // Both rows leave no .notdef in front: either glyph 1 is copied into position 0, or the
        // list is empty.
        add("first glyph not .notdef", ".notdef", [](Tables &, QList<quint32> &g) { g[0] = g[1]; });
        add("no glyphs", ".notdef", [](Tables &, QList<quint32> &g) { g.clear(); });
    }

    void refusesBrokenFonts()
    {
        QFETCH(Mutation, mutation);
        QFETCH(QString, reason);
        Tables tables = m_tables;
        // Á, ñ and Ü plus a plain letter, so each mutation hits a glyph or table the subsetter has
        // to read.
        QList<quint32> glyphs = glyphsFor(m_font, QStringLiteral("ÁñÜx"));
        mutation(tables, glyphs);
        QString why;
        // Each broken font must be refused, and the explanation must contain the row's phrase.
        QVERIFY(!subsetTrueType(sourceOf(tables), glyphs, &why));
        QVERIFY2(why.contains(reason), qPrintable(why));
    }

    // Every table cut at many lengths: each cut is refused with a reason or gives a font that loads.
    void survivesTablesCutAnywhere()
    {
        const QList<quint32> asked = glyphsFor(m_font, spanishPage);
        for (const char *tag : {"head", "hhea", "maxp", "hmtx", "loca", "glyf", "post", "name", "OS/2"}) {
            const QByteArray whole = m_tables.value(tag);
            QList<qsizetype> lengths;
            // Tries every length from 0 to 99, capped at the table's size, then 39 evenly spaced
            // fractions of the whole, then one byte short of the whole.
            for (qsizetype length = 0; length < std::min<qsizetype>(whole.size(), 100); ++length)
                lengths.append(length);
            for (qsizetype step = 1; step < 40; ++step)
                lengths.append(whole.size() * step / 40);
            lengths.append(whole.size() - 1);
            for (const qsizetype length : lengths) {
                Tables tables = m_tables;
                tables[tag] = whole.left(length);
                QList<quint32> glyphs = asked;
                QString why;
                const auto subset = subsetTrueType(sourceOf(tables), glyphs, &why);
                const QString where = QStringLiteral("%1 cut to %2").arg(QString::fromLatin1(tag)).arg(length);
                // An accepted subset must still load in QRawFont, and a refusal must come with a
                // reason.
                if (subset)
                    QVERIFY2(QRawFont(subset->file, 12).isValid(), qPrintable(where));
                else
                    QVERIFY2(!why.isEmpty(), qPrintable(where));
            }
        }
    }
};

QTEST_MAIN(TestFontSubset)
#include "tst_fontsubset.moc"
