#pragma once

#include <QColor>
#include <QList>
#include <QPageLayout>
#include <QPageSize>
#include <QSizeF>
#include <QString>

#include <optional>
#include <vector>

namespace capa {

// A report definition as read from its file (the format is described in docs/report-definitions.md).
// Positions and sizes are millimetres from the band's top-left corner; font sizes are points.

struct ReportFont {
    QString family = QStringLiteral("DejaVu Sans");
    double size = 9;
    bool bold = false;
    bool italic = false;
    bool underline = false;
};

enum class ObjectKind { Text, Image, Line, Box };

struct ReportObject {
    ObjectKind kind = ObjectKind::Text;
    QString name; // for error messages: "texto 3 de la banda data" when empty
    double x = 0, y = 0, width = 0, height = 0;
    // Text: the template with [expressions]; Image: the file path template.
    QString content;
    ReportFont font;
    Qt::Alignment align = Qt::AlignLeft;
    Qt::Alignment valign = Qt::AlignTop;
    bool wrap = true;  // false: one line per paragraph, cut at the box's edge
    bool grow = false; // the object (and its band) grows to fit its wrapped text
    // The letter gets smaller, down to minSize points, until the text fits the box; what still does not
    // fit is then wrapped, grown or cut as without shrinking. A text never prints outside its box's width.
    bool shrink = false;
    double minSize = 6;
    double border = 0; // frame width in mm (Text, Box); 0: no frame. Line: the stroke width
    QColor color = Qt::black;
    QColor fill;            // invalid: no fill
    bool keepAspect = true; // Image
};

enum class BandKind { Title, PageHeader, ColumnHeader, GroupHeader, Data, GroupFooter, Summary, PageFooter };

struct ReportBand {
    BandKind kind = BandKind::Data;
    double height = 0;
    QString group; // GroupHeader/GroupFooter: the group's name
    QList<ReportObject> objects;
};

// A group breaks the data rows whenever the value of its expression changes; groups nest in the
// order they are declared (the first is the outermost).
struct ReportGroup {
    QString name;
    QString expression;
    std::optional<ReportBand> header;
    std::optional<ReportBand> footer;
    bool newPage = false; // each group starts on a new page
};

enum class TotalFunction { Count, Sum, Average, Min, Max };

// A running aggregate over the master rows, reset when its group starts (or never: report total).
struct ReportTotal {
    QString name;
    TotalFunction function = TotalFunction::Sum;
    QString expression; // empty for Count
    QString group;      // empty: the whole report
};

// A value a report that reads the database itself takes from its caller; bound into its statements
// (`:name`) and printable as a variable (`[name]`).
enum class ParameterType { Text, Integer, Number, Date, Boolean };

struct ReportParameter {
    QString name;
    ParameterType type = ParameterType::Text;
    std::optional<QString> defaultValue; // none: the caller must give a value
    QString caption;                     // how a prompt names it
};

// A statement the report runs itself (SQL or an `exec` call) and the alias its rows go under.
struct ReportSource {
    QString alias;
    QString statement;
};

struct ReportDefinition {
    QString title;
    QString footerName; // the row of capa_piedepagina whose company texts this report prints
    QPageSize::PageSizeId pageSize = QPageSize::Letter;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    double marginLeft = 10, marginTop = 10, marginRight = 10, marginBottom = 10;
    QString masterAlias = QStringLiteral("Datos");

    std::optional<ReportBand> titleBand, pageHeader, columnHeader, data, summary, pageFooter;
    QList<ReportGroup> groups;
    QList<ReportTotal> totals;

    // A report that reads the database itself: its parameters (main report only) and statements.
    QList<ReportParameter> parameters;
    QList<ReportSource> sources;
    // Sub-reports print after the main report, each from a new page, on the main report's page
    // setup and with their own statements; parameters are shared. `name` is a sub-report's name.
    QString name;
    std::vector<ReportDefinition> subreports;

    bool readsDatabase() const;
    const ReportParameter *parameter(const QString &name) const; // without regard to case
    const ReportDefinition *subreport(const QString &name) const;

    QSizeF pageSizeMm() const;
    QSizeF bodySizeMm() const;
};

// Reads a definition from its text; on failure returns nothing and says why in `error` (with the
// line and column of the XML where the reader stopped).
std::optional<ReportDefinition> parseReportDefinition(const QString &text, QString *error);

// The largest definition file read: hand-written definitions are a few kilobytes, and the layout of a
// huge one would hold the program for minutes.
inline constexpr qint64 maxDefinitionBytes = 2 * 1024 * 1024;

// Reads and parses the definition file at `path`; only a regular file no larger than
// maxDefinitionBytes is read (a FIFO or a device would block the program). On failure says why in
// `error`, naming the file.
std::optional<ReportDefinition> readReportDefinitionFile(const QString &path, QString *error);

} // namespace capa
