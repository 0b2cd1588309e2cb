/*
 * Checks the table browser over an in-memory array of rows: filtering by typed text that ignores
 * case and accents, the folding function behind it, sorting by header clicks, hidden columns,
 * display pictures, acceptance by mouse and keyboard, and the alternate row colour. Most cases
 * build a Browse, whose four company rows and four columns are shared by those tests, then drive
 * the grid through its API or simulated input and compare array indices in the order shown. The
 * grid reports rows by array index, so shown() and the accepted signal stay comparable whatever
 * filter or sort is active.
 */
#include "framework/TArrayBrowse.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

using namespace capa;

namespace {

// Company codes as the program carries them, names with accents and mixed case, a hidden id, and a date
// as the lists show dates.
QList<QVariantList> companies()
{
    // Each row has four cells matching the four columns set in Browse; the codes are right-aligned
    // in eight characters, as the picture renders them, so filter and sort cases work on the same
    // text the grid shows.
    return {
        {QStringLiteral("      12"), QStringLiteral("Peñoles Minería"), 9012, QStringLiteral("15/03/2023")},
        {QStringLiteral("       2"), QStringLiteral("Aceros del Norte"), 9002, QStringLiteral("02/04/2024")},
        {QStringLiteral("     100"), QStringLiteral("ÁREA Médica"), 9100, QStringLiteral("01/01/2024")},
        {QStringLiteral("       7"), QStringLiteral("penoles servicios"), 9007, QStringLiteral("28/02/2022")},
    };
}

struct Browse {
    Browse()
    {
        // The first column carries the eight-character picture whose rendering showsThroughPicture
        // checks, and the third column's true flag hides it, as hiddenColumnStillCarriesData
        // confirms.
        grid.setColumns({{QStringLiteral("Empresa"), QStringLiteral("99999999")},
                         {QStringLiteral("Nombre")},
                         {QStringLiteral("Id"), QString(), true},
                         {QStringLiteral("Alta")}});
        grid.setRowSelector(true);
        grid.setArray(companies());
        // The grid is sized and shown so the view has real geometry: header clicks and the
        // visualRect positions used by the mouse tests depend on laid-out sections and rows.
        grid.resize(500, 300);
        grid.show();
    }
    // Array indices in the order the grid shows them.
    QList<int> shown() const
    {
        QList<int> rows;
        // Positions run over visible rows only, so filtered-out rows never appear, and rowAt maps
        // each position back to its array index.
        for (int i = 0; i < grid.visibleRowCount(); ++i)
            rows << grid.rowAt(i);
        return rows;
    }
    TArrayBrowse grid;
};

} // namespace

class TestTArrayBrowse : public QObject {
    Q_OBJECT

private slots:
    void filtersIgnoringCaseAndAccents_data();
    void filtersIgnoringCaseAndAccents();
    void foldsAsTheFullUnicodeForm_data();
    void foldsAsTheFullUnicodeForm();
    void sortsByClickedHeader_data();
    void sortsByClickedHeader();
    void hiddenColumnStillCarriesData();
    void showsThroughPicture();
    void acceptsByDoubleClickAndEnter();
    void acceptsTheRowOfTheFilteredView();
    void typingGoesToTheFilterOfTheCurrentColumn();
    void homeAndEndGoToFirstAndLastRow();
    void emptyArrayHasNoCurrentRow();
    void alternateRowsAreLightGreen();
};

void TestTArrayBrowse::filtersIgnoringCaseAndAccents_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QList<int>>("rows");
    // Folding applies to both sides: the typed ñ and the stored n of row 3 both reduce to n, so
    // rows 0 and 3 match.
    QTest::newRow("accent typed, none stored") << 1 << QStringLiteral("PEÑOLES") << QList<int>{0, 3};
    QTest::newRow("no accent typed, accent stored") << 1 << QStringLiteral("area medica") << QList<int>{2};
    QTest::newRow("middle of the text") << 1 << QStringLiteral("norte") << QList<int>{1};
    // Matching is a substring search on the displayed text; "12" is inside row 0's code but not
    // inside "     100", so only row 0 remains.
    QTest::newRow("number column, shown text") << 0 << QStringLiteral("12") << QList<int>{0};
    QTest::newRow("nothing matches") << 1 << QStringLiteral("zzz") << QList<int>{};
    // A filter of blanks only leaves every row, so blank text is taken as no filter rather than
    // searched for.
    QTest::newRow("blanks only filter nothing") << 1 << QStringLiteral("   ") << QList<int>{0, 1, 2, 3};
}

void TestTArrayBrowse::filtersIgnoringCaseAndAccents()
{
    QFETCH(int, column);
    QFETCH(QString, filter);
    QFETCH(QList<int>, rows);
    Browse b;
    b.grid.setFilterText(column, filter);
    QCOMPARE(b.shown(), rows);
    // The current row follows the filter: the first row shown, or none.
    QCOMPARE(b.grid.currentRow(), rows.isEmpty() ? -1 : rows.first());
    // clearFilters must restore the full array in its original order.
    b.grid.clearFilters();
    QCOMPARE(b.shown(), (QList<int>{0, 1, 2, 3}));
}

void TestTArrayBrowse::foldsAsTheFullUnicodeForm_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("folded");
    QTest::newRow("Spanish accents and eñe") << QStringLiteral("ÁÉÍÓÚÜÑ áéíóúüñ") << QStringLiteral("aeiouun aeiouun");
    // The fold lowercases and drops combining marks only; letters such as ß, æ, ø and ł, which do
    // not decompose into a base letter and a mark, stay as they are.
    QTest::newRow("sharp s kept, as Qt folds it") << QStringLiteral("STRAßE") << QStringLiteral("straße");
    QTest::newRow("letters with no base letter") << QStringLiteral("ÆØÐÞ") << QStringLiteral("æøðþ");
    QTest::newRow("y with diaeresis") << QStringLiteral("Ÿÿ") << QStringLiteral("yy");
    // A separately stored combining tilde is removed too, so precomposed and decomposed input fold
    // alike.
    QTest::newRow("combining accent after a letter") << QStringView(u"Pen\u0303a").toString() << QStringLiteral("pena");
    QTest::newRow("beyond Latin-1") << QStringLiteral("Łódź ĞÜNEŞ") << QStringLiteral("łodz gunes");
    // Digits, signs and surrounding blanks pass through unchanged; the fold does not trim.
    QTest::newRow("digits and signs") << QStringLiteral("  7 - A/B ") << QStringLiteral("  7 - a/b ");
}

void TestTArrayBrowse::foldsAsTheFullUnicodeForm()
{
    QFETCH(QString, text);
    QFETCH(QString, folded);
    QCOMPARE(foldForSearch(text), folded);
}

void TestTArrayBrowse::sortsByClickedHeader_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("clicks");
    QTest::addColumn<QList<int>>("rows");
    // Codes are text padded with blanks; they sort by their number, not by their characters.
    QTest::newRow("code ascending") << 0 << 1 << QList<int>{1, 3, 0, 2};
    // Ascending by number the codes run 2 (row 1), 7 (row 3), 12 (row 0), 100 (row 2); a second
    // click on the same header reverses that order.
    QTest::newRow("code descending") << 0 << 2 << QList<int>{2, 0, 3, 1};
    // Spanish order: accents and case do not count, but ñ comes after n.
    QTest::newRow("name, Spanish order") << 1 << 1 << QList<int>{1, 2, 3, 0};
    // Dates shown dd/MM/yyyy sort by the date, not by the day of the month.
    QTest::newRow("date ascending") << 3 << 1 << QList<int>{3, 0, 2, 1};
    // Names ascending: Aceros (1), ÁREA (2), penoles (3), Peñoles (0), since n sorts before ñ.
    // Dates ascending: 28/02/2022 (3), 15/03/2023 (0), 01/01/2024 (2), 02/04/2024 (1); comparing
    // the strings would instead give 2, 1, 0, 3.
    QTest::newRow("date descending") << 3 << 2 << QList<int>{1, 2, 0, 3};
}

void TestTArrayBrowse::sortsByClickedHeader()
{
    QFETCH(int, column);
    QFETCH(int, clicks);
    QFETCH(QList<int>, rows);
    Browse b;
    QHeaderView *header = b.grid.view()->horizontalHeader();
    for (int i = 0; i < clicks; ++i) {
        // Each click targets the horizontal middle of the section, five pixels down in the header
        // viewport; one click sorts ascending, two sort descending.
        const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2, 5);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
    }
    QCOMPARE(b.shown(), rows);
    // Values are read by array index whatever the order.
    QCOMPARE(b.grid.value(rows.first(), 1), companies().at(rows.first()).at(1));
}

void TestTArrayBrowse::hiddenColumnStillCarriesData()
{
    Browse b;
    // The column is hidden in the view only: the model still holds it, so selectedValue and value
    // read the id from it.
    QVERIFY(b.grid.view()->isColumnHidden(2));
    // setCurrentRow takes an array index and returns true when that row exists.
    QVERIFY(b.grid.setCurrentRow(2));
    QCOMPARE(b.grid.selectedValue(2), QVariant(9100));
    QCOMPARE(b.grid.value(3, 2), QVariant(9007));
    // An array index past the end gives an invalid QVariant rather than failing.
    QCOMPARE(b.grid.value(9, 2), QVariant());
    b.grid.setColumnHidden(2, false);
    QVERIFY(!b.grid.view()->isColumnHidden(2));
}

void TestTArrayBrowse::showsThroughPicture()
{
    TArrayBrowse grid;
    grid.setColumns({{QStringLiteral("Id"), QStringLiteral("99999999")}});
    grid.setArray({{7}, {QStringLiteral(" 12 ")}, {QVariant()}});
    // An integer and a padded string both render right-aligned in the eight characters of the
    // picture: " 12 " loses its blanks and becomes six blanks then 12, and a null cell shows as
    // empty text.
    QCOMPARE(grid.displayText(0, 0), QStringLiteral("       7"));
    QCOMPARE(grid.displayText(1, 0), QStringLiteral("      12"));
    QCOMPARE(grid.displayText(2, 0), QString());
    // Picture columns also report right alignment through the model; the mask keeps other
    // alignment flags from mattering.
    QCOMPARE(grid.view()->model()->index(0, 0).data(Qt::TextAlignmentRole).toInt() & Qt::AlignRight,
             int(Qt::AlignRight));
}

void TestTArrayBrowse::acceptsByDoubleClickAndEnter()
{
    Browse b;
    QSignalSpy accepted(&b.grid, &TArrayBrowse::accepted);
    QTableView *view = b.grid.view();
    const QRect second = view->visualRect(view->model()->index(1, 1));
    // The single click first makes row 1 current; the double click then accepts it, and the signal
    // carries array index 1.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, second.center());
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, second.center());
    QCOMPARE(accepted.size(), 1);
    QCOMPARE(accepted.at(0).at(0).toInt(), 1);
    // Down moves to row 2 and Return accepts the current row, so the second emission carries 2.
    QTest::keyClick(view, Qt::Key_Down);
    QTest::keyClick(view, Qt::Key_Return);
    QCOMPARE(accepted.size(), 2);
    QCOMPARE(accepted.at(1).at(0).toInt(), 2);
}

void TestTArrayBrowse::acceptsTheRowOfTheFilteredView()
{
    Browse b;
    QSignalSpy accepted(&b.grid, &TArrayBrowse::accepted);
    b.grid.setFilterText(1, QStringLiteral("servicios"));
    QTableView *view = b.grid.view();
    // After filtering, view row 0 holds array row 3; the accepted signal and selectedValue must
    // report 3 and its code, not the view position 0.
    const QPoint first = view->visualRect(view->model()->index(0, 1)).center();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, first);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, first);
    QCOMPARE(accepted.size(), 1);
    QCOMPARE(accepted.at(0).at(0).toInt(), 3);
    QCOMPARE(b.grid.selectedValue(0).toString(), QStringLiteral("       7"));
}

void TestTArrayBrowse::typingGoesToTheFilterOfTheCurrentColumn()
{
    Browse b;
    QSignalSpy accepted(&b.grid, &TArrayBrowse::accepted);
    QTableView *view = b.grid.view();
    view->setCurrentIndex(view->model()->index(0, 1));
    // A printable key on the view starts the filter of the current column; the editor is found by
    // an object name ending in the column number.
    QTest::keyClicks(view, QStringLiteral("a"));
    auto *filter = b.grid.findChild<QLineEdit *>(QStringLiteral("filtro1"));
    QVERIFY(filter);
    QCOMPARE(filter->text(), QStringLiteral("a"));
    // Typing continues in the editor: "acer" folds to match only "Aceros del Norte", array row 1.
    QTest::keyClicks(filter, QStringLiteral("cer"));
    QCOMPARE(b.shown(), QList<int>{1});
    // Enter in the filter accepts the row it left.
    QTest::keyClick(filter, Qt::Key_Return);
    QCOMPARE(accepted.size(), 1);
    QCOMPARE(accepted.at(0).at(0).toInt(), 1);
}

void TestTArrayBrowse::homeAndEndGoToFirstAndLastRow()
{
    Browse b;
    QTableView *view = b.grid.view();
    // End and Home move to the last and first shown row; with no sort these are array rows 3 and
    // 0.
    QTest::keyClick(view, Qt::Key_End);
    QCOMPARE(b.grid.currentRow(), 3);
    QTest::keyClick(view, Qt::Key_Home);
    QCOMPARE(b.grid.currentRow(), 0);
}

void TestTArrayBrowse::emptyArrayHasNoCurrentRow()
{
    Browse b;
    QSignalSpy accepted(&b.grid, &TArrayBrowse::accepted);
    // Replacing the array with no rows leaves no current row; selectedValue gives an invalid
    // QVariant and Return emits nothing.
    b.grid.setArray({});
    QCOMPARE(b.grid.currentRow(), -1);
    QCOMPARE(b.grid.selectedValue(0), QVariant());
    QTest::keyClick(b.grid.view(), Qt::Key_Return);
    QCOMPARE(accepted.size(), 0);
}

void TestTArrayBrowse::alternateRowsAreLightGreen()
{
    // 14680033 is 0xDFFFE1: red E1, green FF, blue DF.
    QCOMPARE(TArrayBrowse::alternateRowColor(), QColor(0xE1, 0xFF, 0xDF));
    Browse b;
    // Alternating colours must be switched on in the view and the colour placed in its palette's
    // AlternateBase role.
    QVERIFY(b.grid.view()->alternatingRowColors());
    QCOMPARE(b.grid.view()->palette().color(QPalette::AlternateBase), TArrayBrowse::alternateRowColor());
}

// QTEST_MAIN supplies main with an application object, which widget tests need; the moc include
// compiles the meta-object code of the Q_OBJECT test class declared in this source file.
QTEST_MAIN(TestTArrayBrowse)
#include "tst_tarraybrowse.moc"
