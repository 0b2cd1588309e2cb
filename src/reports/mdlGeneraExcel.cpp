/*
 * Turns rows into a formatted single-sheet workbook. generate() makes a writer for the chosen
 * format, registers the layout's fonts and opens the file. It then writes column widths, titles in
 * rows 1 to 3, bordered headings in row 5 and one sheet row per data row from row 6. The three
 * GenFileXls entry points only pack their arguments into an ExcelRequest with a layout, and the
 * list overload turns the list into a RowSource. Groups turns marker rows into bold group rows
 * framed by empty rows; Matrix fixes its first four widths, puts the titles in column 2 and ends
 * with a signature block.
 */
#include "reports/mdlGeneraExcel.h"

#include "data/RowCursor.h"
#include "reports/WorkbookWriter.h"

namespace capa {

namespace {

constexpr int groupMarker = 999999999;
constexpr int allBorders = 120;
// Row 4 stays empty between the titles and the headings in row 5.
constexpr int firstDataRow = 6;

// The fonts every layout registers, in this order: 1 title, 2 headings, 3 small rows.
struct LayoutFonts {
    int title = 1;
    int heading = 2;
    int small = 3;
};

// On the fresh writer generate() makes, the three fonts come out as 1, 2 and 3; the returned
// indices are used anyway.
LayoutFonts registerFonts(WorkbookWriter &xls)
{
    const QString narrow = QStringLiteral("Arial Narrow");
    LayoutFonts fonts;
    fonts.title = xls.XlsFont(narrow, 12, true);
    fonts.heading = xls.XlsFont(narrow, 10, true);
    fonts.small = xls.XlsFont(narrow, 8);
    // Registered after the three layout fonts, so it takes index 4 and leaves theirs unchanged.
    xls.XlsFont(narrow, 8, true);
    xls.XlsFormat(QStringLiteral("0.00"));
    return fonts;
}

bool isNumericType(const QString &type)
{
    return type.startsWith(QLatin1Char('N'), Qt::CaseInsensitive);
}

// Columns are 1-based. A missing type counts as text and a missing size as 10, so three names with
// sizes {25} give widths 25, 10 and 10. Numeric columns get 8 whatever their size.
void setWidths(WorkbookWriter &xls, const ExcelColumns &columns, int fromColumn)
{
    for (int i = fromColumn; i <= columns.names.size(); ++i) {
        const QString type = columns.types.value(i - 1);
        xls._Col(i, i, isNumericType(type) ? 8 : columns.sizes.value(i - 1, 10));
    }
}

// The 15X11 listing's column names carry a sort prefix the sheet does not show.
QString groupsHeading(const QString &name)
{
    // All four prefixes are three characters long, so "100Nombre" becomes "Nombre"; names without
    // one are kept as they are.
    for (const char *prefix : {"100", "199", "200", "299"}) {
        if (name.startsWith(QLatin1String(prefix)))
            return name.mid(3);
    }
    return name;
}

void writeHeadings(WorkbookWriter &xls, const ExcelColumns &columns, int font, ExcelLayout layout)
{
    for (int i = 0; i < columns.names.size(); ++i) {
        const QString name = columns.names.at(i);
        xls.Say(5, i + 1, layout == ExcelLayout::Groups ? groupsHeading(name) : name,
                CellStyle{.font = font, .border = allBorders});
    }
}

void writeRow(WorkbookWriter &xls, int row, const Row &values, int columnCount, int font)
{
    for (int c = 0; c < columnCount; ++c)
        xls.Say(row, c + 1, values.value(c), CellStyle{.font = font});
}

// The first value must convert to that number; QVariant converts text too, so the string
// "999999999" also marks a group row.
bool isGroupRow(const Row &row)
{
    const QVariant first = row.value(0);
    bool ok = false;
    return first.isValid() && first.toDouble(&ok) == groupMarker && ok;
}

// After the matrix: two empty rows, then the quality engineer and shop-floor manager sign.
void writeSignatures(WorkbookWriter &xls, int row)
{
    const CellStyle boxed{.border = allBorders};
    const QString empty;
    // row is the first unused row, so two rows stay empty: after data ending at row 10, the
    // heading goes to 13, the date row to 14 and the signature row to 15.
    row += 2;
    xls.Say(row, 2, QStringLiteral("QE"), boxed);
    xls.Say(row, 3, QStringLiteral("ShoFloorMgr"), boxed);
    for (const QString &label : {QStringLiteral("Date/Fecha"), QStringLiteral("Signature/Firma")}) {
        ++row;
        xls.Say(row, 1, label, boxed);
        xls.Say(row, 2, empty, boxed);
        xls.Say(row, 3, empty, boxed);
    }
}

} // namespace

ExcelColumns ExcelColumns::of(const QList<Column> &columns)
{
    ExcelColumns result;
    // Only the six integer and floating-point types listed become "N"; any other type not listed
    // stays text "C" with its own length.
    for (const Column &c : columns) {
        result.names << c.name;
        QString type = QStringLiteral("C");
        int size = c.length;
        switch (c.type) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Double:
        case QMetaType::Float:
            type = QStringLiteral("N");
            break;
        case QMetaType::QDate:
            type = QStringLiteral("D");
            size = 10; // dd/mm/yyyy
            break;
        case QMetaType::QDateTime:
            type = QStringLiteral("T");
            break;
        case QMetaType::Bool:
            type = QStringLiteral("L");
            size = 5;
            break;
        default:
            break;
        }
        result.types << type;
        result.sizes << (size > 0 ? size : 10); // a text the engine gives no length gets the usual width
    }
    return result;
}

ExcelColumns ExcelColumns::of(const RowCursor &query)
{
    return of(query.result().columns);
}

bool mdlGeneraExcel::GenFileXls(const QString &file, const QString &title, const QString &title2,
                                const QList<Row> &rows, const QStringList &names, const QStringList &types,
                                const QList<int> &sizes)
{
    return generate(ExcelLayout::List, {file, title, title2, {}, {names, types, sizes}}, rows);
}

bool mdlGeneraExcel::GenFileXls15x11(const QString &file, const QString &title, const QString &title2,
                                     const QList<Row> &rows, const QStringList &names, const QStringList &types,
                                     const QList<int> &sizes, const QString &detail)
{
    return generate(ExcelLayout::Groups, {file, title, title2, detail, {names, types, sizes}}, rows);
}

bool mdlGeneraExcel::GenFileXlsMatriz(const QString &file, const QString &title, const QString &title2,
                                      const QList<Row> &rows, const QStringList &names, const QStringList &types,
                                      const QList<int> &sizes, const QString &title3)
{
    return generate(ExcelLayout::Matrix, {file, title, title2, title3, {names, types, sizes}}, rows);
}

bool mdlGeneraExcel::generate(ExcelLayout layout, const ExcelRequest &request, const QList<Row> &rows)
{
    qsizetype next = 0;
    // next lives on this frame and the lambda only runs inside the call below, so each call hands
    // over the following row until the list runs out.
    return generate(layout, request, [&rows, &next](Row &row) {
        if (next >= rows.size())
            return false;
        row = rows.at(next++);
        return true;
    });
}

bool mdlGeneraExcel::generate(ExcelLayout layout, const ExcelRequest &request, const RowSource &rows)
{
    // A writer of its own per export: fonts and formats never carry over to the next workbook.
    const std::unique_ptr<WorkbookWriter> xls = makeWorkbookWriter(m_format, m_errors);
    // Fonts and formats have to be registered before New(), which this order keeps.
    const LayoutFonts fonts = registerFonts(*xls);
    // Set before New(), so lastFile() names the intended file even when creation fails.
    m_lastFile = workbookFileName(request.fileName, m_format);
    if (!xls->New(m_lastFile, true, 0, false, true))
        return false;
    // Replaced by the name the writer actually opened, which differs when the writer chose a
    // temporary file.
    m_lastFile = xls->fileName();

    const ExcelColumns &columns = request.columns;
    // The number of names decides how many cells each row gets; values past it are not written.
    const int columnCount = static_cast<int>(columns.names.size());
    const int titleColumn = layout == ExcelLayout::Matrix ? 2 : 1;
    if (layout == ExcelLayout::Matrix) {
        // Matrix's first four columns take these widths, and only columns from 5 on follow the
        // column sizes.
        const double fixed[] = {15, 35, 15, 10};
        for (int i = 0; i < 4; ++i)
            xls->_Col(i + 1, i + 1, fixed[i]);
        setWidths(*xls, columns, 5);
    } else {
        setWidths(*xls, columns, 1);
    }
    xls->Say(1, titleColumn, request.title, CellStyle{.font = fonts.title});
    xls->Say(2, titleColumn, request.title2, CellStyle{.font = fonts.heading});
    if (layout != ExcelLayout::List)
        xls->Say(3, titleColumn, request.title3, CellStyle{.font = fonts.heading});
    writeHeadings(*xls, columns, fonts.heading, layout);

    int row = firstDataRow;
    Row values;
    while (rows(values)) {
        // For example, a plain row written at 6 leaves row at 7. A marker row then moves it to 8,
        // writes the group there and continues at 10, so rows 7 and 9 stay empty. The marker
        // itself shows as an empty first cell.
        if (layout == ExcelLayout::Groups && isGroupRow(values)) {
            ++row; // one empty row before the group and one after it
            xls->Say(row, 1, QString(), CellStyle{.font = fonts.heading});
            for (int c = 1; c < columnCount; ++c)
                xls->Say(row, c + 1, values.value(c), CellStyle{.font = fonts.heading});
            row += 2;
            continue;
        }
        // Plain rows use font 0, the default, except in Groups, which uses the small font.
        writeRow(*xls, row, values, columnCount, layout == ExcelLayout::Groups ? fonts.small : 0);
        ++row;
    }
    if (layout == ExcelLayout::Matrix)
        writeSignatures(*xls, row);

    const bool written = xls->End();
    // New() was given openAfterWriting true, so the handler runs after every successful export
    // when one is set.
    if (written && xls->openAfterWriting() && m_openHandler)
        m_openHandler(m_lastFile);
    return written;
}

} // namespace capa
