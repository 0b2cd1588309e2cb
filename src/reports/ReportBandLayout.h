#pragma once

#include "reports/ReportDefinition.h"
#include "reports/ReportExpression.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QRawFont>
#include <QVarLengthArray>

#include <unordered_map>

class QPainter;

namespace capa {

// Coordinates inside the renderer are hundredths of a millimetre ("units"): fonts are sized in
// pixels of that unit, so text is measured the same whatever device it is drawn on, and the preview
// and the PDF break lines and pages alike.
constexpr double kUnitsPerMm = 100.0;

// A band with its expressions compiled against the report's symbols.
struct CompiledBand {
    struct Object {
        const ReportObject *source = nullptr;
        ReportTemplate content; // the text, or the image's path
    };
    const ReportBand *band = nullptr;
    QList<Object> objects;

    // Compiles every object; a bad expression names the band and the object.
    static std::optional<CompiledBand> compile(const ReportBand &band, const ReportSymbols &symbols,
                                               const QString &bandName, QString *error);
};

// A band evaluated for the current row: its texts broken into lines and its final height. Every line
// fits its box's width; an object below a growing text (sharing some of its width) moves down with it.
struct LaidOutBand {
    struct Text {
        const ReportObject *source = nullptr;
        QStringList lines;
        ReportFont font;   // the object's letter, smaller when it shrank to fit
        double height = 0; // units, after growth
        double shift = 0;  // units the object moved down, pushed by growing texts above it
    };
    const CompiledBand *band = nullptr;
    QList<Text> texts; // one per object, empty for non-text objects
    QStringList paths; // image paths, one per object
    double height = 0; // units
};

// Measures and draws bands; keeps the fonts and the images it loaded for the whole report.
class BandPainter {
public:
    explicit BandPainter(QString imageFolder) : m_imageFolder(std::move(imageFolder)) {}

    LaidOutBand layOut(const CompiledBand &band, const ReportValues &values);
    void draw(QPainter &painter, const LaidOutBand &band, QPointF origin);

    // A free text across the whole width (the company's top and bottom texts).
    QStringList wrap(const QString &text, const ReportFont &font, double width);
    double lineHeight(const ReportFont &font);
    // The images a report named that were left out, each with why ("no es un archivo", ...), in the
    // order they were first met.
    const QStringList &skippedImages() const { return m_skippedImages; }
    void drawLines(QPainter &painter, const QStringList &lines, const ReportFont &font, const QRectF &box,
                   Qt::Alignment align);

private:
    // The lines of a text object's value as they fit its box, in `font` (which shrinking may reduce).
    QStringList fitText(const ReportObject &o, const QString &value, ReportFont &font);
    QString elided(const QString &line, const ReportFont &font, double width);
    struct Letter {
        double advance = 0;
        quint32 glyph = 0;
    };
    // A font with what is measured of it again and again.
    struct LoadedFont {
        explicit LoadedFont(const QFont &f);
        QFont font;
        QFontMetricsF metrics;
        double lineSpacing;
        QRawFont raw;                    // invalid when the font engine gives none: lines are then shaped
        QHash<char16_t, Letter> letters; // as they are met
    };
    struct FontKeyHash {
        std::size_t operator()(const ReportFont &f) const noexcept;
    };
    struct FontKeyEqual {
        bool operator()(const ReportFont &a, const ReportFont &b) const noexcept;
    };
    LoadedFont &loaded(const ReportFont &font);
    const QFont &fontOf(const ReportFont &font);
    // The letters of a line that needs no shaping; false when it does.
    static bool letters(LoadedFont &font, QStringView text, QVarLengthArray<Letter, 64> *out);
    static double advance(LoadedFont &font, QStringView text);
    double textWidth(const QString &text, const ReportFont &font);
    struct Picture {
        QImage image; // null when the file could not be drawn: the box stays empty
        bool jpeg = false;
        QByteArray jpegFile; // a JPEG's own bytes, which a PDF keeps as they are
    };
    const Picture &image(const QString &path);

    QString m_imageFolder;
    std::unordered_map<ReportFont, LoadedFont, FontKeyHash, FontKeyEqual> m_fonts; // elements stay put
    struct WrapKey {
        QString text;
        const LoadedFont *font;
        double width;
        bool indented;
        bool operator==(const WrapKey &o) const
        {
            return font == o.font && width == o.width && indented == o.indented && text == o.text;
        }
        friend size_t qHash(const WrapKey &k, size_t seed = 0)
        {
            return qHashMulti(seed, k.text, k.font, k.width, k.indented);
        }
    };
    QHash<WrapKey, QStringList> m_wrapped; // paragraphs broken by the text layout
    QHash<QString, Picture> m_images;
    QStringList m_skippedImages;
};

// The largest image file a report reads (logos and signatures are a few hundred kilobytes).
inline constexpr qint64 maxReportImageBytes = 32 * 1024 * 1024;

} // namespace capa
