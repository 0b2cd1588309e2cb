#pragma once
#include <QByteArray>
#include <QList>
#include <QRectF>
#include <QString>

#include <functional>
#include <optional>

class QRawFont;

namespace capa {

// A TrueType font cut down to the glyphs a document drew, for embedding in a PDF.
struct FontSubset {
    QByteArray file;         // the font program: a valid TrueType file
    QList<quint16> advances; // advance width of each new glyph id, in font units
    int unitsPerEm = 1000;
    QRectF boundingBox;                         // head's xMin, yMin, xMax, yMax (font units; y up)
    int ascent = 0, descent = 0, capHeight = 0; // font units (descent negative); capHeight from OS/2 v2+, else ascent
    double italicAngle = 0;                     // from post
    bool fixedPitch = false;                    // from post
    QString postScriptName; // name table id 6 (platform 3 UTF-16BE, else platform 1 Roman); else family without spaces
};

// `glyphs` lists the original glyph ids by new id: new id i is glyphs[i]; glyphs[0] must be 0 (.notdef).
// Composite glyphs' components not listed yet are appended to `glyphs` (so they get new ids too) and every
// component reference inside the copied glyph data is rewritten to the new id. Returns nothing, with a
// reason in *why, for a font without TrueType outlines (no 'glyf'/'loca', e.g. CFF) or with malformed
// tables (every offset and length is checked against the table sizes: a broken font must never crash
// or read out of bounds).
std::optional<FontSubset> subsetTrueType(const QRawFont &font, QList<quint32> &glyphs, QString *why);

// The same over any source of tables (tag as four characters, e.g. "glyf"; empty when absent); the
// QRawFont form calls this with QRawFont::fontTable. Lets tests feed broken tables.
std::optional<FontSubset> subsetTrueType(const std::function<QByteArray(const char *tag)> &table,
                                         QList<quint32> &glyphs, QString *why);

} // namespace capa
