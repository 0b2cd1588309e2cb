/*
 * Cuts a TrueType font down to a chosen list of glyphs and gathers the metrics a PDF embedding
 * needs. subsetTrueType first checks the sizes of head, maxp, hhea, hmtx, loca and post against
 * one another. It then gives each listed glyph a new id, appends composite components to the
 * caller's list, and refuses component loops. Each glyph is copied with its component ids
 * rewritten, loca is written in the 4-byte format, hmtx gets a full entry per glyph, and post is
 * replaced by a version without glyph names. assemble writes the table directory and sets head's
 * checksum adjustment last, over the finished file.
 */
#include "reports/FontSubset.h"

#include <QByteArrayView>
#include <QHash>
#include <QRawFont>
#include <QtEndian>

#include <algorithm>

namespace capa {

namespace {

// Every read below is preceded by a size check; these answer 0 rather than read outside should one be missed.
bool fits(QByteArrayView bytes, qsizetype at, qsizetype length)
{
    // Compared as at <= size - length instead of at + length <= size, so a large length cannot
    // overflow the sum; with a 10-byte view, at 8 with length 2 fits, at 9 does not.
    return at >= 0 && length >= 0 && at <= bytes.size() - length;
}

quint16 u16(QByteArrayView bytes, qsizetype at)
{
    return fits(bytes, at, 2) ? qFromBigEndian<quint16>(bytes.data() + at) : 0;
}

qint16 s16(QByteArrayView bytes, qsizetype at)
{
    // Same bits read as signed: 0xFFFF becomes -1.
    return qint16(u16(bytes, at));
}

quint32 u32(QByteArrayView bytes, qsizetype at)
{
    return fits(bytes, at, 4) ? qFromBigEndian<quint32>(bytes.data() + at) : 0;
}

// Writes without a bounds check; every caller passes an offset inside a buffer whose size was
// checked earlier.
void put16(QByteArray &bytes, qsizetype at, quint16 value)
{
    qToBigEndian(value, bytes.data() + at);
}

void put32(QByteArray &bytes, qsizetype at, quint32 value)
{
    qToBigEndian(value, bytes.data() + at);
}

void append16(QByteArray &bytes, quint16 value)
{
    char raw[2];
    qToBigEndian(value, raw);
    bytes.append(raw, 2);
}

void append32(QByteArray &bytes, quint32 value)
{
    char raw[4];
    qToBigEndian(value, raw);
    bytes.append(raw, 4);
}

// Zero padding keeps the next table or glyph on a 4-byte boundary, and zeros leave a checksum
// unchanged.
void padTo4(QByteArray &bytes)
{
    while (bytes.size() % 4 != 0)
        bytes.append('\0');
}

// Sum of the big-endian 32-bit words, wrapping modulo 2^32; a tail of 1 to 3 bytes counts as a
// word padded with zeros, so bytes 01 02 03 add 0x01020300.
quint32 checksum(QByteArrayView bytes)
{
    quint32 sum = 0;
    qsizetype at = 0;
    for (; at + 4 <= bytes.size(); at += 4)
        sum += qFromBigEndian<quint32>(bytes.data() + at);
    if (at < bytes.size()) {
        char last[4] = {};
        std::copy(bytes.data() + at, bytes.data() + bytes.size(), last);
        sum += qFromBigEndian<quint32>(last);
    }
    return sum;
}

// Lets every failure be a one-line return with its reason; why may be null.
std::optional<FontSubset> refuse(QString *why, const QString &reason)
{
    if (why)
        *why = reason;
    return std::nullopt;
}

// Composite glyph record flags (the ones that decide a record's length, and the chaining one).
constexpr quint16 ArgsAreWords = 0x0001;
constexpr quint16 HaveScale = 0x0008;
constexpr quint16 MoreComponents = 0x0020;
constexpr quint16 HaveXAndYScale = 0x0040;
constexpr quint16 HaveTwoByTwo = 0x0080;

// Where each component's glyph id sits inside a glyph's data (none for an empty or simple glyph); false when
// the data is too short for its header or its component records.
bool componentIdOffsets(QByteArrayView glyph, QList<qsizetype> &offsets)
{
    offsets.clear();
    // Zero-length data is how loca marks a glyph with no outline, which is valid and has nothing
    // to rewrite.
    if (glyph.isEmpty())
        return true;
    if (glyph.size() < 10)
        return false;
    // A non-negative contour count in the first field means a simple glyph; only a negative one is
    // followed by component records.
    if (s16(glyph, 0) >= 0)
        return true;
    // Records begin after the 10-byte header: the contour count and the four bounding-box values.
    qsizetype at = 10;
    quint16 flags = 0;
    do {
        if (!fits(glyph, at, 4))
            return false;
        flags = u16(glyph, at);
        // The glyph id follows the 2-byte flags in each record.
        offsets.append(at + 2);
        // Record length: flags and id (4), two word arguments (4) or two byte arguments (2), then
        // at most one transform; with flags 0x0001 and 0x0008 that is 4 + 4 + 2 = 10 bytes.
        at += 4 + ((flags & ArgsAreWords) ? 4 : 2);
        if (flags & HaveScale)
            at += 2;
        else if (flags & HaveXAndYScale)
            at += 4;
        else if (flags & HaveTwoByTwo)
            at += 8;
        // Only the first 4 bytes were checked before reading; this catches arguments or a
        // transform that run past the data.
        if (at > glyph.size())
            return false;
    } while (flags & MoreComponents);
    return true;
}

// The string of a name record: a Windows (or Unicode) one in UTF-16BE first, else a Macintosh Roman one
// (read as Latin-1: the names wanted here are ASCII). Malformed records are skipped.
QString nameString(QByteArrayView name, quint16 nameId)
{
    // The header is format, count and the offset of the string storage, 2 bytes each.
    if (!fits(name, 0, 6))
        return {};
    const quint16 count = u16(name, 2);
    const quint16 storage = u16(name, 4);
    QString roman;
    for (int k = 0; k < count; ++k) {
        const qsizetype record = 6 + 12 * qsizetype(k);
        if (!fits(name, record, 12))
            break;
        const quint16 platform = u16(name, record);
        const quint16 encoding = u16(name, record + 2);
        const quint16 id = u16(name, record + 6);
        const quint16 length = u16(name, record + 8);
        // A record's string offset is relative to the storage area, not to the table.
        const qsizetype at = qsizetype(storage) + u16(name, record + 10);
        if (id != nameId || length == 0 || !fits(name, at, length))
            continue;
        // A UTF-16 match returns at once; a Roman one is only kept, the first found, for when none
        // turns up.
        if (platform == 3 || platform == 0) {
            QString text;
            // Each pair of bytes becomes one UTF-16 unit, so surrogate pairs pass through as they
            // are; an odd last byte is dropped.
            for (qsizetype i = 0; i + 1 < length; i += 2)
                text.append(QChar(u16(name, at + i)));
            if (!text.isEmpty())
                return text;
        } else if (platform == 1 && encoding == 0 && roman.isEmpty()) {
            roman = QString::fromLatin1(name.data() + at, length);
        }
    }
    return roman;
}

// Drops every whitespace character, e.g. "My Font Bold" gives "MyFontBold".
QString withoutSpaces(const QString &text)
{
    QString result;
    for (const QChar c : text) {
        if (!c.isSpace())
            result.append(c);
    }
    return result;
}

struct OutputTable {
    QByteArray tag;
    QByteArray data;
};

// The sfnt file: directory sorted by tag, each table 4-byte aligned with its checksum, and head's
// checkSumAdjustment making the whole file sum to the format's constant.
QByteArray assemble(QList<OutputTable> tables)
{
    // The table directory must be sorted by tag; the sort compares the raw tag bytes.
    std::sort(tables.begin(), tables.end(), [](const OutputTable &a, const OutputTable &b) { return a.tag < b.tag; });
    const auto count = quint16(tables.size());
    // power is the largest power of two not above count and log2 its exponent: for 9 tables power
    // is 8 and log2 3, so searchRange is 128 and rangeShift 9*16 - 128 = 16.
    quint16 power = 1, log2 = 0;
    while (power * 2 <= count) {
        power *= 2;
        ++log2;
    }
    QByteArray file;
    append32(file, 0x00010000);
    append16(file, count);
    append16(file, quint16(power * 16));
    append16(file, log2);
    append16(file, quint16(count * 16 - power * 16));
    // Table data begins after the 12-byte header and one 16-byte directory entry per table.
    qsizetype offset = 12 + 16 * qsizetype(count);
    qsizetype headOffset = -1;
    for (const OutputTable &table : tables) {
        file.append(table.tag);
        // The checksum of the unpadded data equals that of the padded data, as the padding is
        // zeros.
        append32(file, checksum(table.data));
        append32(file, quint32(offset));
        append32(file, quint32(table.data.size()));
        if (table.tag == "head")
            headOffset = offset;
        // Advanced by the padded length, so the recorded offsets match what padTo4 produces in the
        // second loop.
        offset += (table.data.size() + 3) / 4 * 4;
    }
    for (const OutputTable &table : tables) {
        file.append(table.data);
        padTo4(file);
    }
    if (headOffset >= 0)
        put32(file, headOffset + 8, 0xB1B0AFBA - checksum(file));
    return file;
}

// A glyph to copy: where its bytes lie in the original glyf and where its component ids lie within
// those bytes.
struct KeptGlyph {
    qsizetype start = 0, length = 0;     // in the original glyf
    QList<qsizetype> componentIdOffsets; // inside the glyph's data
};

} // namespace

// glyphs grows as components are found, so on success it lists every copied glyph by new id, and
// subset.advances follows the same order.
std::optional<FontSubset> subsetTrueType(const std::function<QByteArray(const char *tag)> &table,
                                         QList<quint32> &glyphs, QString *why)
{
    if (glyphs.isEmpty() || glyphs.first() != 0)
        return refuse(why, QStringLiteral("the glyph list must start with glyph 0 (.notdef)"));
    const QByteArray glyf = table("glyf");
    const QByteArray loca = table("loca");
    if (glyf.isEmpty() || loca.isEmpty())
        return refuse(why, QStringLiteral("the font has no TrueType outlines (no glyf/loca tables)"));
    const QByteArray head = table("head");
    const QByteArray hhea = table("hhea");
    const QByteArray maxp = table("maxp");
    const QByteArray hmtx = table("hmtx");
    const QByteArray post = table("post");
    const QByteArray os2 = table("OS/2");

    // 54 bytes reaches every head field read later (up to offset 52); the value at offset 12 must
    // match the format's fixed value.
    if (head.size() < 54 || u32(head, 12) != 0x5F0F3CF5)
        return refuse(why, QStringLiteral("malformed head table"));
    const quint16 unitsPerEm = u16(head, 18);
    const qint16 locaFormat = s16(head, 50);
    // locaFormat 0 means 2-byte loca entries holding half the offset, and 1 means 4-byte entries.
    if (unitsPerEm < 16 || unitsPerEm > 16384 || (locaFormat != 0 && locaFormat != 1))
        return refuse(why, QStringLiteral("malformed head table"));
    if (maxp.size() < 6 || u16(maxp, 4) == 0)
        return refuse(why, QStringLiteral("malformed maxp table"));
    const quint32 numGlyphs = u16(maxp, 4);
    if (hhea.size() < 36)
        return refuse(why, QStringLiteral("malformed hhea table"));
    const quint32 numberOfHMetrics = u16(hhea, 34);
    // 1 <= numberOfHMetrics <= numGlyphs keeps numGlyphs - numberOfHMetrics from wrapping and
    // keeps numberOfHMetrics - 1 a valid index below.
    if (numberOfHMetrics == 0 || numberOfHMetrics > numGlyphs)
        return refuse(why, QStringLiteral("malformed hhea table (numberOfHMetrics)"));
    // hmtx holds numberOfHMetrics 4-byte advance-and-bearing pairs, then a 2-byte bearing for each
    // remaining glyph: 10 glyphs with 8 metrics need 32 + 4 = 36 bytes.
    if (hmtx.size() < 4 * qsizetype(numberOfHMetrics) + 2 * qsizetype(numGlyphs - numberOfHMetrics))
        return refuse(why, QStringLiteral("malformed hmtx table"));
    const bool longLoca = locaFormat == 1;
    // numGlyphs + 1 entries, so the last glyph has an end offset: 10 glyphs in short format need
    // 22 bytes.
    if (loca.size() < (longLoca ? 4 : 2) * (qsizetype(numGlyphs) + 1))
        return refuse(why, QStringLiteral("malformed loca table"));
    // 32 bytes covers the fields read at 4 and 12 and the 12 bytes copied from offset 4.
    if (!post.isEmpty() && post.size() < 32)
        return refuse(why, QStringLiteral("malformed post table"));

    const auto locaEntry = [&](quint32 id) -> qsizetype {
        // Short entries store the offset halved, so 0x0010 means byte 32.
        return longLoca ? qsizetype(u32(loca, 4 * qsizetype(id))) : 2 * qsizetype(u16(loca, 2 * qsizetype(id)));
    };

    // New ids for the listed glyphs first (a glyph listed twice keeps its first id), then for components.
    // The new file counts its glyphs in 16 bits.
    if (glyphs.size() > 0xFFFF)
        return refuse(why, QStringLiteral("too many glyphs"));
    // Maps an original id to the index of its first appearance in glyphs; a repeated id still gets
    // its own kept entry and new id, but component references go to the first.
    QHash<quint32, quint16> newIds;
    for (qsizetype i = 0; i < glyphs.size(); ++i) {
        if (glyphs[i] >= numGlyphs)
            return refuse(why, QStringLiteral("glyph %1 is beyond the font's %2 glyphs").arg(glyphs[i]).arg(numGlyphs));
        if (!newIds.contains(glyphs[i]))
            newIds.insert(glyphs[i], quint16(i));
    }
    QList<KeptGlyph> kept;
    // glyphs.size() is read again each turn and components are appended inside this loop, so
    // appended glyphs are visited too and their own components added in turn, until no new one
    // appears.
    for (qsizetype i = 0; i < glyphs.size(); ++i) {
        const quint32 id = glyphs[i];
        KeptGlyph glyph;
        glyph.start = locaEntry(id);
        const qsizetype end = locaEntry(id + 1);
        // Also rejects a start after the end, which would give a negative length.
        if (glyph.start > end || end > glyf.size())
            return refuse(why, QStringLiteral("loca points outside glyf for glyph %1").arg(id));
        glyph.length = end - glyph.start;
        const QByteArrayView data = QByteArrayView(glyf).sliced(glyph.start, glyph.length);
        if (!componentIdOffsets(data, glyph.componentIdOffsets))
            return refuse(why, QStringLiteral("glyph %1 is truncated").arg(id));
        for (const qsizetype at : std::as_const(glyph.componentIdOffsets)) {
            const quint32 component = u16(data, at);
            if (component >= numGlyphs)
                return refuse(why, QStringLiteral("glyph %1 uses component %2, beyond the font's %3 glyphs")
                                       .arg(id)
                                       .arg(component)
                                       .arg(numGlyphs));
            if (!newIds.contains(component)) {
                // New ids and the glyph count must fit in 16 bits.
                if (glyphs.size() == 0xFFFF)
                    return refuse(why, QStringLiteral("too many glyphs"));
                // The new id is the index the component takes once appended.
                newIds.insert(component, quint16(glyphs.size()));
                glyphs.append(component);
            }
        }
        kept.append(glyph);
    }

    // A composite that reaches itself through its components has no outline: refuse it rather than hand a
    // reader an endless walk. Depth-first over the new ids, without recursion (the chain may be long).
    {
        // Maps the index-th component of kept glyph `glyph` to its new id, which is also its index
        // in kept.
        const auto component = [&](qsizetype glyph, qsizetype index) -> qsizetype {
            const KeptGlyph &k = kept[glyph];
            return newIds.value(u16(QByteArrayView(glyf).sliced(k.start, k.length), k.componentIdOffsets[index]));
        };
        // Unseen is not reached yet, OnPath is on the current chain, and Done has every component
        // explored.
        enum : quint8 { Unseen, OnPath, Done };
        QList<quint8> state(kept.size(), Unseen);
        QList<std::pair<qsizetype, qsizetype>> path; // glyph, next component to follow
        for (qsizetype root = 0; root < kept.size(); ++root) {
            if (state[root] != Unseen)
                continue;
            state[root] = OnPath;
            path.append({root, 0});
            while (!path.isEmpty()) {
                // Copied, not referenced: appending below may move the list's storage.
                const auto [glyph, next] = path.last();
                if (next == kept[glyph].componentIdOffsets.size()) {
                    state[glyph] = Done;
                    path.removeLast();
                    continue;
                }
                // Advanced before descending, so this glyph resumes at its following component
                // once the child is finished.
                path.last().second = next + 1;
                const qsizetype child = component(glyph, next);
                // Reaching a glyph still on the chain closes a loop: if A uses B and B uses A,
                // walking from A finds A OnPath again. Done glyphs are shared components already
                // cleared and are skipped.
                if (state[child] == OnPath)
                    return refuse(why, QStringLiteral("composite glyph %1 refers to itself").arg(glyphs[child]));
                if (state[child] == Unseen) {
                    state[child] = OnPath;
                    path.append({child, 0});
                }
            }
        }
    }

    const auto count = quint16(glyphs.size());
    FontSubset subset;
    QByteArray newGlyf, newLoca, newHmtx;
    for (qsizetype i = 0; i < kept.size(); ++i) {
        const KeptGlyph &glyph = kept[i];
        // Each glyph's start offset goes in before its data; an empty glyph adds nothing, so its
        // start equals the next one's and its length is 0.
        append32(newLoca, quint32(newGlyf.size()));
        if (glyph.length > 0) {
            QByteArray data = glyf.mid(glyph.start, glyph.length);
            for (const qsizetype at : glyph.componentIdOffsets)
                put16(data, at, newIds.value(u16(data, at)));
            newGlyf.append(data);
            padTo4(newGlyf);
        }
        const quint32 id = glyphs[i];
        // Glyphs past numberOfHMetrics share the last advance and keep only their own left side bearing.
        const quint16 advance = u16(hmtx, 4 * qsizetype(std::min(id, numberOfHMetrics - 1)));
        // With numberOfHMetrics 8, glyph 9 takes its advance from entry 7 at byte 28 and its
        // bearing from byte 32 + 2 * 1 = 34.
        const qint16 leftSideBearing =
            id < numberOfHMetrics ? s16(hmtx, 4 * qsizetype(id) + 2)
                                  : s16(hmtx, 4 * qsizetype(numberOfHMetrics) + 2 * qsizetype(id - numberOfHMetrics));
        // The new hmtx gives every glyph a full 4-byte entry, which is why hhea's numberOfHMetrics
        // becomes the glyph count.
        append16(newHmtx, advance);
        append16(newHmtx, quint16(leftSideBearing));
        subset.advances.append(advance);
    }
    // The closing entry is the end of the last glyph.
    append32(newLoca, quint32(newGlyf.size()));

    QByteArray newHead = head;
    put32(newHead, 8, 0); // checkSumAdjustment, set once the file is whole
    // indexToLocFormat 1, matching the 4-byte entries written to newLoca.
    put16(newHead, 50, 1);
    QByteArray newHhea = hhea;
    put16(newHhea, 34, count);
    QByteArray newMaxp = maxp;
    // numGlyphs in maxp; the rest of maxp is kept as it was.
    put16(newMaxp, 4, count);
    // Format 3: no glyph names, so nothing in post depends on the glyph order.
    QByteArray newPost;
    append32(newPost, 0x00030000);
    newPost.append(post.isEmpty() ? QByteArray(12, '\0') : post.mid(4, 12)); // italicAngle, underline, isFixedPitch
    newPost.append(QByteArray(16, '\0'));                                    // memory hints: unknown

    QList<OutputTable> tables{{"head", newHead}, {"hhea", newHhea}, {"maxp", newMaxp}, {"hmtx", newHmtx},
                              {"loca", newLoca}, {"glyf", newGlyf}, {"post", newPost}};
    // Glyph instructions call into these, so they go along as they are.
    for (const char *tag : {"cvt ", "fpgm", "prep"}) {
        // Each of the three is copied only when the font has it.
        const QByteArray data = table(tag);
        if (!data.isEmpty())
            tables.append({QByteArray(tag), data});
    }
    subset.file = assemble(tables);

    subset.unitsPerEm = unitsPerEm;
    // Taken from the original head, so it bounds the whole font, not only the kept glyphs.
    subset.boundingBox = QRectF(QPointF(s16(head, 36), s16(head, 38)), QPointF(s16(head, 40), s16(head, 42)));
    subset.ascent = s16(hhea, 4);
    subset.descent = s16(hhea, 6);
    // sCapHeight lies at offset 88 in OS/2 version 2 and later, which 90 bytes covers; otherwise
    // ascent stands in.
    subset.capHeight = os2.size() >= 90 && u16(os2, 0) >= 2 ? s16(os2, 88) : subset.ascent;
    if (!post.isEmpty()) {
        // A 16.16 fixed-point value: 0xFFF40000 reads as -786432 / 65536 = -12.0 degrees.
        subset.italicAngle = qint32(u32(post, 4)) / 65536.0;
        subset.fixedPitch = u32(post, 12) != 0;
    }
    const QByteArray name = table("name");
    subset.postScriptName = nameString(name, 6);
    if (subset.postScriptName.isEmpty())
        subset.postScriptName = withoutSpaces(nameString(name, 1));
    return subset;
}

std::optional<FontSubset> subsetTrueType(const QRawFont &font, QList<quint32> &glyphs, QString *why)
{
    if (!font.isValid())
        return refuse(why, QStringLiteral("the font is not valid"));
    auto subset = subsetTrueType([&font](const char *tag) { return font.fontTable(tag); }, glyphs, why);
    if (subset && subset->postScriptName.isEmpty())
        subset->postScriptName = withoutSpaces(font.familyName());
    return subset;
}

} // namespace capa
