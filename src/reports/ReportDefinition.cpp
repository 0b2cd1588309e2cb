/*
 * Turns a report definition's XML text into a ReportDefinition and answers simple questions about
 * the result. DefinitionReader walks the elements in document order with a single
 * QXmlStreamReader, and each read method consumes its own element and adds to the definition being
 * built. fail keeps only the first message and raises a reader error, so every loop stops at its
 * next read. Checks that need the whole document (groups and totals) run after the walk, and then
 * the main report's page setup is copied onto each sub-report. readReportDefinitionFile checks the
 * file before passing its UTF-8 text to the same parser.
 */
#include "reports/ReportDefinition.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <cmath>

namespace capa {

QSizeF ReportDefinition::pageSizeMm() const
{
    const QSizeF size = QPageSize(pageSize).size(QPageSize::Millimeter);
    // Page sizes are given in portrait, so landscape swaps the sides: Letter's 215.9 × 279.4 mm
    // becomes 279.4 × 215.9.
    return orientation == QPageLayout::Landscape ? size.transposed() : size;
}

bool ReportDefinition::readsDatabase() const
{
    // A query of its own, or any sub-report (each of which must have a query), means the report
    // runs statements.
    return !sources.isEmpty() || !subreports.empty();
}

const ReportParameter *ReportDefinition::parameter(const QString &parameterName) const
{
    // Returns the first match regardless of case; readParameter refuses a name that matches an
    // earlier one, so a parsed definition has at most one match.
    for (const ReportParameter &p : parameters)
        if (p.name.compare(parameterName, Qt::CaseInsensitive) == 0)
            return &p;
    return nullptr;
}

const ReportDefinition *ReportDefinition::subreport(const QString &subreportName) const
{
    // Only the requested name is trimmed here; stored sub-report names were already trimmed when
    // they were read.
    for (const ReportDefinition &s : subreports)
        if (s.name.compare(subreportName.trimmed(), Qt::CaseInsensitive) == 0)
            return &s;
    return nullptr;
}

QSizeF ReportDefinition::bodySizeMm() const
{
    const QSizeF page = pageSizeMm();
    // The margins are subtracted with no floor; readPage refuses a body under 20 mm either way, so
    // a parsed definition keeps both sides positive.
    return {page.width() - marginLeft - marginRight, page.height() - marginTop - marginBottom};
}

namespace {

// Reads one element at a time; the first problem found stops the parse with its position.
class DefinitionReader {
    // Nothing on a page measures more than a few metres; larger values are mistakes or attacks.
    static constexpr int maxMeasure = 10000;

public:
    explicit DefinitionReader(const QString &text) : m_xml(text) {}

    std::optional<ReportDefinition> read(QString *error)
    {
        ReportDefinition definition;
        if (m_xml.readNextStartElement()) {
            if (m_xml.name() != QLatin1String("report"))
                fail(QStringLiteral("el elemento raíz debe ser <report>"));
            else
                readReport(definition);
        } else {
            fail(QStringLiteral("la definición está vacía"));
        }
        // Malformed XML, such as an unclosed tag, ends readNextStartElement without calling fail,
        // so the reader's own message is taken here, but only when no message of ours came first.
        if (m_error.isEmpty() && m_xml.hasError())
            m_error = m_xml.errorString();
        if (m_error.isEmpty())
            checkGroups(definition);
        // Group checks run on each sub-report only until one fails, while the page setup is copied
        // whether or not parsing failed.
        for (ReportDefinition &sub : definition.subreports) {
            if (m_error.isEmpty())
                checkGroups(sub);
            // One page setup for the whole document, wherever <page> was written.
            sub.pageSize = definition.pageSize;
            sub.orientation = definition.orientation;
            sub.marginLeft = definition.marginLeft;
            sub.marginTop = definition.marginTop;
            sub.marginRight = definition.marginRight;
            sub.marginBottom = definition.marginBottom;
        }
        // The line and column are where the reader stood when it stopped.
        if (!m_error.isEmpty()) {
            if (error)
                *error = QStringLiteral("Línea %1, columna %2: %3")
                             .arg(m_xml.lineNumber())
                             .arg(m_xml.columnNumber())
                             .arg(m_error);
            return std::nullopt;
        }
        return definition;
    }

private:
    void fail(const QString &message)
    {
        // A later failure, such as a second bad attribute on the same element, leaves the first
        // message in place.
        if (m_error.isEmpty())
            m_error = message;
        // Raising the reader's error makes readNextStartElement return false from then on, which
        // ends every loop that is still reading.
        m_xml.raiseError(message);
    }

    QString attr(const char *name, const QString &fallback = {}) const
    {
        const QXmlStreamAttributes a = m_xml.attributes();
        // An attribute that is present but empty gives an empty string, not the fallback; the
        // number, flag, color and choice readers then treat empty as absent.
        return a.hasAttribute(QLatin1String(name)) ? a.value(QLatin1String(name)).toString() : fallback;
    }

    // A measure in millimetres (or points for letter sizes): a finite number within a few metres.
    double number(const char *name, double fallback = 0)
    {
        const QString text = attr(name);
        // For example, width="12.5" gives 12.5, width="abc" or width="20000" fails and returns the
        // fallback, and width="" quietly returns the fallback.
        if (text.isEmpty())
            return fallback;
        bool ok = false;
        const double value = text.toDouble(&ok);
        if (!ok || !std::isfinite(value) || std::abs(value) > maxMeasure) {
            fail(QStringLiteral("el atributo %1 de <%2> debe ser un número entre -%3 y %3: \"%4\"")
                     .arg(QLatin1String(name), m_xml.name().toString())
                     .arg(maxMeasure)
                     .arg(text));
            return fallback;
        }
        return value;
    }

    // A position, size, margin or thickness: never below zero.
    double measure(const char *name, double fallback = 0)
    {
        const double value = number(name, fallback);
        // number lets values down to -10000 through; measure refuses them here, so left="-5"
        // fails.
        if (value < 0) {
            fail(QStringLiteral("el atributo %1 de <%2> no puede ser negativo: \"%3\"")
                     .arg(QLatin1String(name), m_xml.name().toString(), attr(name)));
            return fallback;
        }
        return value;
    }

    bool flag(const char *name, bool fallback)
    {
        // The text is lower-cased first, so "True", "SI" and "No" are accepted; any other word
        // fails.
        const QString text = attr(name).toLower();
        if (text.isEmpty())
            return fallback;
        if (text == QLatin1String("true") || text == QLatin1String("1") || text == QLatin1String("si"))
            return true;
        if (text == QLatin1String("false") || text == QLatin1String("0") || text == QLatin1String("no"))
            return false;
        fail(QStringLiteral("el atributo %1 debe ser true o false: \"%2\"").arg(QLatin1String(name), text));
        return fallback;
    }

    QColor color(const char *name, const QColor &fallback)
    {
        const QString text = attr(name);
        if (text.isEmpty())
            return fallback;
        // An invalid colour is still returned after the failure, but the recorded error makes read
        // return nothing, so the definition is dropped.
        const QColor c = QColor::fromString(text);
        if (!c.isValid())
            fail(QStringLiteral("color no válido en %1: \"%2\"").arg(QLatin1String(name), text));
        return c;
    }

    template <typename T>
    T choice(const char *name, const QHash<QString, T> &options, T fallback)
    {
        // Every option table has lower-case keys, so comparing the lower-cased text makes values
        // case-insensitive. The message sorts the accepted words because QHash order is
        // unspecified.
        const QString text = attr(name).toLower();
        if (text.isEmpty())
            return fallback;
        if (!options.contains(text)) {
            QStringList keys = options.keys();
            keys.sort();
            fail(QStringLiteral("valor no válido de %1: \"%2\" (%3)")
                     .arg(QLatin1String(name), text, keys.join(QLatin1String(", "))));
            return fallback;
        }
        return options.value(text);
    }

    // The main report (`main`) or one of its sub-reports, which take neither a page setup, nor
    // parameters, nor sub-reports of their own.
    void readReport(ReportDefinition &d, ReportDefinition *main = nullptr)
    {
        d.title = attr("title");
        d.footerName = attr("footer");
        // Without dataset the alias stays "Datos". It is read before the loop because readSource
        // uses it as the default alias for each query.
        d.masterAlias = attr("dataset", d.masterAlias);
        while (m_error.isEmpty() && m_xml.readNextStartElement()) {
            const auto name = m_xml.name();
            // When main is given the report is a sub-report, and any page, parameter or subreport
            // element in it fails.
            const bool mainOnly = name == QLatin1String("page") || name == QLatin1String("parameter") ||
                                  name == QLatin1String("subreport");
            if (main && mainOnly)
                fail(QStringLiteral("<%1> va en el reporte principal, no en el subreporte %2")
                         .arg(name.toString(), d.name));
            else if (name == QLatin1String("page"))
                readPage(d);
            else if (name == QLatin1String("parameter"))
                readParameter(d);
            else if (name == QLatin1String("query"))
                readSource(d);
            else if (name == QLatin1String("subreport"))
                readSubreport(d);
            else if (name == QLatin1String("group"))
                readGroup(d);
            else if (name == QLatin1String("total"))
                readTotal(d);
            else if (name == QLatin1String("band"))
                readBand(d);
            else
                fail(QStringLiteral("elemento desconocido <%1>").arg(name.toString()));
        }
    }

    void readPage(ReportDefinition &d)
    {
        static const QHash<QString, QPageSize::PageSizeId> sizes{
            {QStringLiteral("letter"), QPageSize::Letter}, {QStringLiteral("carta"), QPageSize::Letter},
            {QStringLiteral("legal"), QPageSize::Legal},   {QStringLiteral("oficio"), QPageSize::Legal},
            {QStringLiteral("a4"), QPageSize::A4},         {QStringLiteral("a5"), QPageSize::A5}};
        static const QHash<QString, QPageLayout::Orientation> orientations{
            {QStringLiteral("portrait"), QPageLayout::Portrait},
            {QStringLiteral("vertical"), QPageLayout::Portrait},
            {QStringLiteral("landscape"), QPageLayout::Landscape},
            {QStringLiteral("horizontal"), QPageLayout::Landscape}};
        d.pageSize = choice("size", sizes, d.pageSize);
        d.orientation = choice("orientation", orientations, d.orientation);
        // margin sets all four sides and left, top, right and bottom each override their own; with
        // none of them given, every margin is 10 mm.
        const double margin = measure("margin", 10);
        d.marginLeft = measure("left", margin);
        d.marginTop = measure("top", margin);
        d.marginRight = measure("right", margin);
        d.marginBottom = measure("bottom", margin);
        const QSizeF body = d.bodySizeMm();
        // Example: Letter portrait with margin="100" leaves 215.9 − 200 = 15.9 mm of width, which
        // is below the 20 mm floor, so the page is refused.
        if (body.width() < 20 || body.height() < 20)
            fail(QStringLiteral("los márgenes no dejan espacio en la página"));
        // <page> has no children that are read; skipping consumes its end tag so the caller's loop
        // resumes at the next sibling.
        m_xml.skipCurrentElement();
    }

    void readParameter(ReportDefinition &d)
    {
        static const QHash<QString, ParameterType> types{
            {QStringLiteral("text"), ParameterType::Text},       {QStringLiteral("texto"), ParameterType::Text},
            {QStringLiteral("integer"), ParameterType::Integer}, {QStringLiteral("entero"), ParameterType::Integer},
            {QStringLiteral("number"), ParameterType::Number},   {QStringLiteral("numero"), ParameterType::Number},
            {QStringLiteral("date"), ParameterType::Date},       {QStringLiteral("fecha"), ParameterType::Date},
            {QStringLiteral("boolean"), ParameterType::Boolean}, {QStringLiteral("logico"), ParameterType::Boolean}};
        ReportParameter p;
        p.name = attr("name");
        p.type = choice("type", types, ParameterType::Text);
        // Without caption, a prompt shows the parameter's name.
        p.caption = attr("caption", p.name);
        // A default="" attribute still sets an empty default value, which differs from having no
        // default, where the caller must supply one.
        if (m_xml.attributes().hasAttribute(QLatin1String("default")))
            p.defaultValue = attr("default");
        static const QRegularExpression identifier(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
        if (!identifier.match(p.name).hasMatch())
            fail(QStringLiteral("un parámetro necesita un name de letras, dígitos y _: \"%1\"").arg(p.name));
        else if (d.parameter(p.name))
            fail(QStringLiteral("parámetro repetido: %1").arg(p.name));
        d.parameters.append(p);
        m_xml.skipCurrentElement();
    }

    void readSource(ReportDefinition &d)
    {
        ReportSource source;
        // Without dataset, the query's rows go under the report's master alias.
        source.alias = attr("dataset", d.masterAlias);
        // The statement is the element's text, trimmed; a child element inside <query> is an
        // error.
        source.statement = m_xml.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement).trimmed();
        if (source.statement.isEmpty())
            fail(QStringLiteral("<query> necesita la sentencia"));
        // Two queries that fill the same alias, compared without regard to case, are refused.
        for (const ReportSource &other : d.sources)
            if (other.alias.compare(source.alias, Qt::CaseInsensitive) == 0)
                fail(QStringLiteral("dos consultas llenan el conjunto \"%1\"").arg(source.alias));
        d.sources.append(source);
    }

    void readSubreport(ReportDefinition &d)
    {
        ReportDefinition sub;
        // The name is trimmed before the empty and duplicate checks, so " Ventas " and "ventas"
        // collide.
        sub.name = attr("name").trimmed();
        if (sub.name.isEmpty()) {
            fail(QStringLiteral("un subreporte necesita name"));
            return;
        }
        if (d.subreport(sub.name)) {
            fail(QStringLiteral("subreporte repetido: %1").arg(sub.name));
            return;
        }
        // Passing the parent marks the nested read as a sub-report, which refuses <subreport> and
        // so limits nesting to one level.
        readReport(sub, &d);
        // Skipped once parsing has failed, because then the query may be missing only because
        // reading stopped early.
        if (m_error.isEmpty() && sub.sources.isEmpty())
            fail(QStringLiteral("el subreporte %1 necesita su <query>").arg(sub.name));
        d.subreports.push_back(std::move(sub));
    }

    void readGroup(ReportDefinition &d)
    {
        ReportGroup g;
        g.name = attr("name");
        g.expression = attr("expression");
        g.newPage = flag("newPage", false);
        if (g.name.isEmpty() || g.expression.isEmpty())
            fail(QStringLiteral("un grupo necesita name y expression"));
        // Groups are kept in document order, which sets their nesting, and a group must be
        // declared before its header or footer band, since place looks it up as soon as the band
        // is read.
        d.groups.append(g);
        m_xml.skipCurrentElement();
    }

    void readTotal(ReportDefinition &d)
    {
        static const QHash<QString, TotalFunction> functions{
            {QStringLiteral("count"), TotalFunction::Count}, {QStringLiteral("sum"), TotalFunction::Sum},
            {QStringLiteral("avg"), TotalFunction::Average}, {QStringLiteral("average"), TotalFunction::Average},
            {QStringLiteral("min"), TotalFunction::Min},     {QStringLiteral("max"), TotalFunction::Max}};
        ReportTotal t;
        t.name = attr("name");
        // Without function, the total is a sum; only count may leave out value. A named group is
        // checked later in checkGroups, after every group has been read.
        t.function = choice("function", functions, TotalFunction::Sum);
        t.expression = attr("value");
        t.group = attr("group");
        if (t.name.isEmpty())
            fail(QStringLiteral("un total necesita name"));
        else if (t.function != TotalFunction::Count && t.expression.isEmpty())
            fail(QStringLiteral("el total %1 necesita value").arg(t.name));
        d.totals.append(t);
        m_xml.skipCurrentElement();
    }

    void readBand(ReportDefinition &d)
    {
        static const QHash<QString, BandKind> kinds{{QStringLiteral("title"), BandKind::Title},
                                                    {QStringLiteral("pageheader"), BandKind::PageHeader},
                                                    {QStringLiteral("columnheader"), BandKind::ColumnHeader},
                                                    {QStringLiteral("groupheader"), BandKind::GroupHeader},
                                                    {QStringLiteral("data"), BandKind::Data},
                                                    {QStringLiteral("groupfooter"), BandKind::GroupFooter},
                                                    {QStringLiteral("summary"), BandKind::Summary},
                                                    {QStringLiteral("pagefooter"), BandKind::PageFooter}};
        ReportBand band;
        // type is required even though choice has a fallback; the Data fallback is used only when
        // this failure already stands.
        if (attr("type").isEmpty())
            fail(QStringLiteral("una banda necesita type"));
        band.kind = choice("type", kinds, BandKind::Data);
        band.height = measure("height", 0);
        band.group = attr("group");
        // readNextStartElement returns false at </band>, so each child element is read as an
        // object until the band ends.
        while (m_error.isEmpty() && m_xml.readNextStartElement())
            readObject(band);
        place(d, std::move(band));
    }

    void place(ReportDefinition &d, ReportBand band)
    {
        // Nothing is placed after a failure, so a real error is never followed by a "banda
        // repetida" check against a half-read definition.
        if (!m_error.isEmpty())
            return;
        std::optional<ReportBand> *slot = nullptr;
        switch (band.kind) {
        case BandKind::Title:
            slot = &d.titleBand;
            break;
        case BandKind::PageHeader:
            slot = &d.pageHeader;
            break;
        case BandKind::ColumnHeader:
            slot = &d.columnHeader;
            break;
        case BandKind::Data:
            slot = &d.data;
            break;
        case BandKind::Summary:
            slot = &d.summary;
            break;
        case BandKind::PageFooter:
            slot = &d.pageFooter;
            break;
        case BandKind::GroupHeader:
        case BandKind::GroupFooter:
            // The group is matched by name regardless of case; a band that names no group declared
            // so far fails.
            for (ReportGroup &g : d.groups)
                if (g.name.compare(band.group, Qt::CaseInsensitive) == 0)
                    slot = band.kind == BandKind::GroupHeader ? &g.header : &g.footer;
            if (!slot) {
                fail(QStringLiteral("la banda de grupo nombra un grupo no declarado: \"%1\"").arg(band.group));
                return;
            }
            break;
        }
        // Each band kind, and each group's header and footer, may appear only once.
        if (slot->has_value())
            fail(QStringLiteral("banda repetida"));
        else
            *slot = std::move(band);
    }

    void readObject(ReportBand &band)
    {
        static const QHash<QString, ObjectKind> kinds{{QStringLiteral("text"), ObjectKind::Text},
                                                      {QStringLiteral("image"), ObjectKind::Image},
                                                      {QStringLiteral("line"), ObjectKind::Line},
                                                      {QStringLiteral("box"), ObjectKind::Box}};
        const QString element = m_xml.name().toString();
        if (!kinds.contains(element)) {
            fail(QStringLiteral("objeto desconocido <%1>").arg(element));
            return;
        }
        ReportObject o;
        o.kind = kinds.value(element);
        o.name = attr("name");
        o.color = color("color", Qt::black);
        o.fill = color("fill", QColor());
        // A line is stored as a start point plus a signed extent: x1="60" x2="10" gives x=60 and
        // width=−50, and leaving out x2 or y2 gives zero extent on that axis. The stroke defaults
        // to 0.3 mm.
        if (o.kind == ObjectKind::Line) {
            o.x = measure("x1");
            o.y = measure("y1");
            o.width = measure("x2", o.x) - o.x;
            o.height = measure("y2", o.y) - o.y;
            o.border = measure("width", 0.3);
        } else {
            o.x = measure("x");
            o.y = measure("y");
            o.width = measure("width");
            o.height = measure("height");
            // Only a box gets a 0.3 mm frame by default; text and image objects have none.
            o.border = measure("border", o.kind == ObjectKind::Box ? 0.3 : 0);
            // Lines are exempt from this check, since a horizontal line has zero height.
            if (o.width <= 0 || o.height <= 0)
                fail(QStringLiteral("<%1> necesita width y height positivos").arg(element));
        }
        if (o.kind == ObjectKind::Text)
            readTextAttributes(o);
        if (o.kind == ObjectKind::Image) {
            o.content = attr("file");
            o.keepAspect = flag("keepAspect", true);
        }
        // The attributes must be read first because readElementText moves past the start element.
        // It also consumes the end tag, as skipCurrentElement does for the other kinds.
        if (o.kind == ObjectKind::Text)
            o.content = m_xml.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
        else
            m_xml.skipCurrentElement();
        band.objects.append(o);
    }

    void readTextAttributes(ReportObject &o)
    {
        static const QHash<QString, Qt::Alignment> horizontal{{QStringLiteral("left"), Qt::AlignLeft},
                                                              {QStringLiteral("center"), Qt::AlignHCenter},
                                                              {QStringLiteral("right"), Qt::AlignRight},
                                                              {QStringLiteral("justify"), Qt::AlignJustify}};
        static const QHash<QString, Qt::Alignment> vertical{{QStringLiteral("top"), Qt::AlignTop},
                                                            {QStringLiteral("center"), Qt::AlignVCenter},
                                                            {QStringLiteral("bottom"), Qt::AlignBottom}};
        // Attributes that are not given keep ReportFont's defaults for family and size, and false
        // for bold, italic and underline.
        o.font.family = attr("font", o.font.family);
        o.font.size = measure("size", o.font.size);
        o.font.bold = flag("bold", false);
        o.font.italic = flag("italic", false);
        o.font.underline = flag("underline", false);
        o.align = choice("align", horizontal, Qt::Alignment(Qt::AlignLeft));
        o.valign = choice("valign", vertical, Qt::Alignment(Qt::AlignTop));
        o.wrap = flag("wrap", true);
        o.grow = flag("grow", false);
        o.shrink = flag("shrink", false);
        o.minSize = measure("minSize", o.minSize);
        // measure accepts zero, so size="0" or minSize="0" is refused here.
        if (o.font.size <= 0 || o.minSize <= 0)
            fail(QStringLiteral("tamaño de letra no válido"));
    }

    void checkGroups(const ReportDefinition &d)
    {
        // Groups break the data rows, so a report that declares groups must have a data band.
        if (!d.groups.isEmpty() && !d.data)
            fail(QStringLiteral("hay grupos pero no banda data"));
        for (const ReportTotal &t : d.totals) {
            // A total with no group covers the whole report; a named group must match a declared
            // one, regardless of case.
            const bool known = t.group.isEmpty() || std::any_of(d.groups.begin(), d.groups.end(), [&](auto &g) {
                                   return g.name.compare(t.group, Qt::CaseInsensitive) == 0;
                               });
            if (!known)
                fail(QStringLiteral("el total %1 nombra un grupo no declarado: \"%2\"").arg(t.name, t.group));
        }
    }

    QXmlStreamReader m_xml;
    QString m_error;
};

} // namespace

std::optional<ReportDefinition> parseReportDefinition(const QString &text, QString *error)
{
    // Each call uses a new reader, so no error or position carries over from one parse to the
    // next.
    return DefinitionReader(text).read(error);
}

std::optional<ReportDefinition> readReportDefinitionFile(const QString &path, QString *error)
{
    const QFileInfo info(path);
    const auto refuse = [&](const QString &why) -> std::optional<ReportDefinition> {
        *error = QStringLiteral("No se pudo leer la definición %1: %2").arg(path, why);
        return std::nullopt;
    };
    if (!info.exists())
        return refuse(QStringLiteral("no existe."));
    if (!info.isFile())
        return refuse(QStringLiteral("no es un archivo."));
    // The size is checked before the file is opened, so an oversized definition is refused without
    // being read.
    if (info.size() > maxDefinitionBytes)
        return refuse(
            QStringLiteral("mide %1 bytes, más de los %2 que se admiten.").arg(info.size()).arg(maxDefinitionBytes));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return refuse(file.errorString());
    // Read no further than the limit even if the file grew since it was measured.
    const QByteArray bytes = file.read(maxDefinitionBytes + 1);
    // Reading one byte past the limit is how growth is detected: if 2 097 153 bytes come back, the
    // file is over the 2 097 152-byte limit.
    if (bytes.size() > maxDefinitionBytes)
        return refuse(QStringLiteral("es mayor de %1 bytes.").arg(maxDefinitionBytes));
    // The bytes are decoded as UTF-8 and parsed, and any parse error goes to error without naming
    // the file.
    return parseReportDefinition(QString::fromUtf8(bytes), error);
}

} // namespace capa
