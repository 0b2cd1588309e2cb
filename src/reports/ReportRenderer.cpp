/*
 * Lays a report definition out on pages. prepare() compiles every band, group key and total
 * against the job's data sets, variables and totals and picks the master data set the data band
 * walks; nothing renders before it succeeds. Each render runs a Pass twice: once with no sink to
 * count pages, then with a sink that gets one QPainter per page, so the drawing pass knows the
 * total page count. A Pass walks the master's rows, closing and opening groups as their keys
 * change, accumulates totals, and starts a new page when a band would overrun the space above the
 * page footer and bottom company text. Sinks choose the target: a paged device or a list of
 * QPictures.
 */
#include "reports/ReportRenderer.h"

#include <QPagedPaintDevice>
#include <QPainter>

#include <limits>

namespace capa {

namespace {

// One fixed font measures and draws company texts, so both passes compute the same heights.
const ReportFont kCompanyTextFont{QStringLiteral("DejaVu Sans"), 8, false, true, false};

class PictureSink : public ReportPageSink {
public:
    // Each page records into its own QPicture; endPage ends the painter before the next page
    // begins it again.
    QPainter *beginPage(QSizeF) override
    {
        pages.append(QPicture());
        m_painter.begin(&pages.last());
        return &m_painter;
    }
    void endPage() override { m_painter.end(); }
    QList<QPicture> pages;

private:
    QPainter m_painter;
};

// A running total; Count counts rows, the others read numbers and skip empty values.
struct Accumulator {
    // rows counts every row added and values only those read as numbers, so Count includes empty
    // rows while Average divides by numeric ones.
    qlonglong rows = 0, values = 0;
    // The extremes let the first number replace both; they are returned only when values is above
    // zero.
    double sum = 0, min = std::numeric_limits<double>::max(), max = std::numeric_limits<double>::lowest();

    void add(const QVariant &v)
    {
        ++rows;
        if (!v.isValid() || v.isNull())
            return;
        bool ok = false;
        // Conversion goes through text, so a number stored as text still counts; a non-numeric
        // value counts as a row only.
        const double d = v.toString().toDouble(&ok);
        if (!ok)
            return;
        ++values;
        sum += d;
        min = qMin(min, d);
        max = qMax(max, d);
    }
    QVariant value(TotalFunction f) const
    {
        switch (f) {
        case TotalFunction::Count:
            return rows;
        case TotalFunction::Sum:
            return sum;
        case TotalFunction::Average:
            // Values 10, empty, 20 give Count 3, Sum 30, Average 15, Min 10, Max 20.
            return values ? sum / values : 0.0;
        case TotalFunction::Min:
            return values ? min : QVariant();
        case TotalFunction::Max:
            return values ? max : QVariant();
        }
        return {};
    }
};

} // namespace

PagedDeviceSink::PagedDeviceSink(QPagedPaintDevice &device) : m_device(device), m_painter(std::make_unique<QPainter>())
{
}

PagedDeviceSink::~PagedDeviceSink()
{
    // One painter session spans every page of a paged device, so it ends only here.
    if (m_painter->isActive())
        m_painter->end();
}

// The first page begins the painter on the device; later pages ask the device for a new page
// inside the same session.
QPainter *PagedDeviceSink::beginPage(QSizeF)
{
    if (!m_painter->isActive())
        m_painter->begin(&m_device);
    else
        m_device.newPage();
    return m_painter.get();
}

// Per-group lists follow definition.groups by index and per-total lists follow definition.totals;
// Count totals hold no input.
struct ReportRenderer::Compiled {
    std::optional<CompiledBand> title, pageHeader, columnHeader, data, summary, pageFooter;
    QList<std::optional<CompiledBand>> groupHeaders, groupFooters;
    QList<ReportOperand> groupKeys;
    QList<std::optional<ReportOperand>> totalInputs;
    QList<int> totalGroup; // -1: report total
    int master = -1;       // data set of the data band, -1 without one
};

// One run over the rows: counting pages (no sink) or drawing them.
class ReportRenderer::Pass : public ReportValues {
public:
    Pass(ReportRenderer &r, ReportPageSink *sink, int totalPages)
        : m_r(r), m_c(*r.m_compiled), m_sink(sink), m_totalPages(totalPages),
          m_body(r.m_definition.bodySizeMm() * kUnitsPerMm), m_totals(r.m_definition.totals.size())
    {
        // Only the master's row advances, so fields of any other data set read its first row.
        m_rowOf.fill(0, r.m_dataSets.size());
    }

    // Order of a run: first page, every master row, summary, then the last page's footer; returns
    // the number of pages.
    int run()
    {
        startPage();
        if (m_c.data && m_c.master >= 0)
            runRows();
        if (m_c.summary)
            place(*m_c.summary);
        endPage();
        return m_page;
    }

    QVariant field(int dataSet, int column) const override
    {
        const ResultSet *rows = m_r.m_dataSets.at(dataSet).rows;
        const int row = m_rowOf.at(dataSet);
        // An empty data set or a missing result reads as empty values.
        if (!rows || row < 0 || row >= rows->rows.size())
            return {};
        return rows->rows.at(row).value(column);
    }
    QVariant variable(int index) const override { return m_r.m_variables.at(index).value; }
    QVariant total(int index) const override
    {
        return m_totals.at(index).value(m_r.m_definition.totals.at(index).function);
    }
    int page() const override { return m_page; }
    int totalPages() const override { return m_totalPages; }
    int line() const override { return m_line; }

private:
    void runRows()
    {
        const ResultSet &rows = *m_r.m_dataSets.at(m_c.master).rows;
        const int groups = static_cast<int>(m_c.groupKeys.size());
        QVariantList keys(groups);
        for (int row = 0; row < rows.rows.size(); ++row) {
            m_rowOf[m_c.master] = row;
            // changed becomes the outermost group whose key differs from the previous row; 0 on
            // the first row opens every group, and groups means none changed. With groups A and B,
            // keys (1,x) then (1,y) give 1: B's footer closes, B's header opens, A stays.
            int changed = row == 0 ? 0 : groups;
            for (int g = 0; g < groups; ++g) {
                const QVariant key = m_c.groupKeys.at(g).value(*this);
                if (changed == groups && key != keys.at(g))
                    changed = g;
                keys[g] = key;
            }
            if (row > 0 && changed < groups) {
                m_rowOf[m_c.master] = row - 1; // footers show the last row of their group
                closeGroups(changed);
                m_rowOf[m_c.master] = row;
            }
            for (int g = changed; g < groups; ++g)
                openGroup(g, row > 0);
            m_line = row + 1;
            // Totals are fed after groups open, so a restarted group total includes this row, and
            // before the data band, which therefore shows the running value.
            for (qsizetype t = 0; t < m_totals.size(); ++t)
                m_totals[t].add(m_c.totalInputs.at(t) ? m_c.totalInputs.at(t)->value(*this) : QVariant());
            place(*m_c.data);
        }
        // Without rows no group was opened, so no footer prints.
        if (!rows.rows.isEmpty())
            closeGroups(0);
    }

    void closeGroups(int from)
    {
        // Footers close innermost first, down to the group that changed.
        for (int g = static_cast<int>(m_c.groupKeys.size()) - 1; g >= from; --g)
            if (m_c.groupFooters.at(g))
                place(*m_c.groupFooters.at(g));
    }

    void openGroup(int g, bool afterRows)
    {
        // Only totals bound to this group restart; report totals (-1) never do.
        for (qsizetype t = 0; t < m_totals.size(); ++t)
            if (m_c.totalGroup.at(t) == g)
                m_totals[t] = Accumulator();
        // A group asking for a new page gets one only after earlier rows and when the page already
        // has body content, so no blank page appears.
        if (afterRows && m_r.m_definition.groups.at(g).newPage && m_y > m_firstBodyY) {
            endPage();
            startPage();
        }
        if (!m_c.groupHeaders.at(g))
            return;
        // A header never ends a page alone: it goes over with its group's first row.
        const LaidOutBand header = m_r.m_painter.layOut(*m_c.groupHeaders.at(g), *this);
        // The data band is measured with the current row, the one printed right after the header.
        const double firstRow = m_r.m_painter.layOut(*m_c.data, *this).height;
        if (m_y + header.height + firstRow > m_bottom && m_y > m_firstBodyY) {
            endPage();
            startPage();
            // Laid out again because page values changed with the new page.
            draw(m_r.m_painter.layOut(*m_c.groupHeaders.at(g), *this));
            return;
        }
        draw(header);
    }

    // Puts a band at the current position, on a new page when it does not fit; a band taller than
    // an empty page is drawn anyway (and cut), so the report always ends.
    void place(const CompiledBand &band)
    {
        const LaidOutBand laid = m_r.m_painter.layOut(band, *this);
        if (m_y + laid.height > m_bottom && m_y > m_firstBodyY) {
            endPage();
            startPage();
            const LaidOutBand again = m_r.m_painter.layOut(band, *this); // [Page] may have changed
            draw(again);
            return;
        }
        draw(laid);
    }

    void draw(const LaidOutBand &laid)
    {
        // The counting pass has no painter; only m_y advances, so both passes break pages at the
        // same rows.
        if (m_painter)
            m_r.m_painter.draw(*m_painter, laid, QPointF(0, m_y));
        m_y += laid.height;
    }

    double companyText(const QString &text, bool right, bool atBottom)
    {
        if (text.trimmed().isEmpty())
            return 0;
        BandPainter &bp = m_r.m_painter;
        const QStringList lines = bp.wrap(text.trimmed(), kCompanyTextFont, m_body.width());
        // One extra millimetre separates the text from the bands.
        const double height = lines.size() * bp.lineHeight(kCompanyTextFont) + kUnitsPerMm;
        if (m_painter) {
            // The box reaches one millimetre below the body, so the text's last line ends exactly
            // at the body's bottom.
            const double top = atBottom ? m_body.height() - height + kUnitsPerMm : m_y;
            bp.drawLines(*m_painter, lines, kCompanyTextFont, QRectF(0, top, m_body.width(), height),
                         (right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop);
        }
        return height;
    }

    double footerHeight()
    {
        // Measured once per Pass (-1 means not yet) and reused for every page.
        if (m_footerHeight < 0) {
            // Clearing the painter makes companyText and layOut measure without drawing; it is
            // restored afterwards.
            QPainter *painter = std::exchange(m_painter, nullptr); // measure only
            m_footerHeight = companyText(m_r.m_companyTexts.bottom, false, true);
            if (m_c.pageFooter)
                m_footerHeight += m_r.m_painter.layOut(*m_c.pageFooter, *this).height;
            m_painter = painter;
        }
        return m_footerHeight;
    }

    void startPage()
    {
        ++m_page;
        m_y = 0;
        if (m_sink) {
            const ReportDefinition &d = m_r.m_definition;
            m_painter = m_sink->beginPage(d.pageSizeMm());
            m_painter->resetTransform();
            // Layout works in kUnitsPerMm units per millimetre; dividing logical DPI by 25.4 mm
            // per inch converts them to device pixels on each axis.
            const double scale = m_painter->device()->logicalDpiX() / 25.4 / kUnitsPerMm;
            m_painter->scale(scale, m_painter->device()->logicalDpiY() / 25.4 / kUnitsPerMm);
            // The origin moves to the top-left margin, so bands draw at (0, m_y) in body
            // coordinates.
            m_painter->translate(d.marginLeft * kUnitsPerMm, d.marginTop * kUnitsPerMm);
            m_painter->setRenderHint(QPainter::Antialiasing);
        }
        // The body ends above the page footer and the bottom company text.
        m_bottom = m_body.height() - footerHeight();
        m_y += companyText(m_r.m_companyTexts.top, m_r.m_companyTexts.topRight, false);
        if (m_page == 1 && m_c.title)
            draw(m_r.m_painter.layOut(*m_c.title, *this));
        if (m_c.pageHeader)
            draw(m_r.m_painter.layOut(*m_c.pageHeader, *this));
        if (m_c.columnHeader)
            draw(m_r.m_painter.layOut(*m_c.columnHeader, *this));
        // Marks an empty page: place and openGroup never break a page while m_y is still here.
        m_firstBodyY = m_y;
    }

    void endPage()
    {
        if (m_c.pageFooter) {
            const LaidOutBand footer = m_r.m_painter.layOut(*m_c.pageFooter, *this);
            // The page footer sits at the bottom limit wherever the body ended.
            m_y = m_bottom;
            draw(footer);
        }
        companyText(m_r.m_companyTexts.bottom, m_r.m_companyTexts.bottomRight, true);
        if (m_sink) {
            m_sink->endPage();
            // Nothing can draw between pages until the next startPage.
            m_painter = nullptr;
        }
    }

    ReportRenderer &m_r;
    const Compiled &m_c;
    ReportPageSink *m_sink;
    QPainter *m_painter = nullptr;
    int m_totalPages;
    QSizeF m_body;
    QList<Accumulator> m_totals;
    QList<int> m_rowOf;
    int m_page = 0;
    int m_line = 0;
    double m_y = 0, m_bottom = 0, m_firstBodyY = 0, m_footerHeight = -1;
};

ReportRenderer::ReportRenderer(const ReportDefinition &definition, QList<ReportDataSet> dataSets,
                               QList<ReportVariableValue> variables, ReportCompanyTexts companyTexts,
                               QString imageFolder)
    : m_definition(definition), m_dataSets(std::move(dataSets)), m_variables(std::move(variables)),
      m_companyTexts(std::move(companyTexts)), m_painter(std::move(imageFolder))
{
}

ReportRenderer::~ReportRenderer() = default;

bool ReportRenderer::prepare(QString *error)
{
    // The symbols give compiled expressions the indices they later read through the Pass's field,
    // variable and total.
    ReportSymbols symbols;
    symbols.dataSets = m_dataSets;
    for (const ReportVariableValue &v : m_variables)
        symbols.variables << v.name;
    for (const ReportTotal &t : m_definition.totals)
        symbols.totals << t.name;

    auto c = std::make_unique<Compiled>();
    QString why;
    const auto band = [&](const std::optional<ReportBand> &source, std::optional<CompiledBand> &target,
                          const QString &name) {
        if (source)
            target = CompiledBand::compile(*source, symbols, name, &why);
        // An absent band counts as compiled; only a failed compile stops the chain, leaving its
        // message in why.
        return !source || target.has_value();
    };
    bool ok = band(m_definition.titleBand, c->title, QStringLiteral("title")) &&
              band(m_definition.pageHeader, c->pageHeader, QStringLiteral("pageHeader")) &&
              band(m_definition.columnHeader, c->columnHeader, QStringLiteral("columnHeader")) &&
              band(m_definition.data, c->data, QStringLiteral("data")) &&
              band(m_definition.summary, c->summary, QStringLiteral("summary")) &&
              band(m_definition.pageFooter, c->pageFooter, QStringLiteral("pageFooter"));
    for (const ReportGroup &g : m_definition.groups) {
        if (!ok)
            break;
        // Empty slots are appended first so the band lists stay index-parallel with the groups
        // even when a band is absent.
        c->groupHeaders.append(std::optional<CompiledBand>());
        c->groupFooters.append(std::optional<CompiledBand>());
        ok = band(g.header, c->groupHeaders.last(), QStringLiteral("groupHeader %1").arg(g.name)) &&
             band(g.footer, c->groupFooters.last(), QStringLiteral("groupFooter %1").arg(g.name));
        // The key compiles only after both bands did; its failure message gets the group's name.
        const auto key = ok ? compileOperand(g.expression, symbols, &why) : std::nullopt;
        if (ok && !key)
            why = QStringLiteral("Grupo %1: %2").arg(g.name, why);
        ok = ok && key;
        if (key)
            c->groupKeys.append(*key);
    }
    for (const ReportTotal &t : m_definition.totals) {
        if (!ok)
            break;
        std::optional<ReportOperand> input;
        if (t.function != TotalFunction::Count) {
            input = compileOperand(t.expression, symbols, &why);
            if (!input) {
                why = QStringLiteral("Total %1: %2").arg(t.name, why);
                ok = false;
            }
        }
        c->totalInputs.append(input);
        int group = -1;
        // The last group matching by name ignoring case wins; no match leaves -1, a report total.
        for (qsizetype g = 0; g < m_definition.groups.size(); ++g)
            if (m_definition.groups.at(g).name.compare(t.group, Qt::CaseInsensitive) == 0)
                group = static_cast<int>(g);
        c->totalGroup.append(group);
    }
    if (ok && m_definition.data) {
        for (qsizetype i = 0; i < m_dataSets.size(); ++i)
            if (m_dataSets.at(i).alias.compare(m_definition.masterAlias, Qt::CaseInsensitive) == 0)
                c->master = static_cast<int>(i);
        // A data band needs its aliased data set with a result; a missing one fails the whole
        // report.
        if (c->master < 0 || !m_dataSets.at(c->master).rows) {
            why = QStringLiteral("la banda data recorre el conjunto \"%1\", que no se pasó al reporte")
                      .arg(m_definition.masterAlias);
            ok = false;
        }
    }
    if (!ok) {
        if (error)
            *error = why;
        return false;
    }
    m_compiled = std::move(c);
    // A fresh compile invalidates any earlier page count.
    m_pageCount = -1;
    return true;
}

int ReportRenderer::pageCount()
{
    Q_ASSERT(m_compiled);
    if (m_pageCount < 0)
        m_pageCount = Pass(*this, nullptr, 0).run();
    return m_pageCount;
}

void ReportRenderer::render(ReportPageSink &sink)
{
    // The count runs first so the drawing pass knows the total.
    const int total = pageCount();
    Pass(*this, &sink, total).run();
}

void ReportRenderer::render(QPagedPaintDevice &device)
{
    // Device margins stay zero because each Pass translates by the definition's margins itself.
    device.setPageLayout(QPageLayout(QPageSize(m_definition.pageSize), m_definition.orientation, QMarginsF()));
    PagedDeviceSink sink(device);
    render(sink);
}

QList<QPicture> ReportRenderer::renderPictures()
{
    PictureSink sink;
    render(sink);
    return sink.pages;
}

} // namespace capa
