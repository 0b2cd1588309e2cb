#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QVariant>
#include <QWidget>

class QTableView;

namespace capa {

class ArrayBrowseModel;
class ArrayBrowseFilter;
class ArrayBrowseHeader;
class ArrayBrowseView;

// One column of an array browse.
struct BrowseColumn {
    QString title;
    // "99999999": a number right-aligned in as many characters as there are nines. Empty: the value as text.
    QString picture;
    bool hidden = false; // not shown, but its values stay in the array and can be read
    int width = 0;       // pixels; 0 fits the contents
};

// The grid of every list screen: rows held in memory (each row a list of column values), column titles
// and pictures, hidden columns, a row selector, alternate rows in light green, a filter bar under the
// headers (case- and accent-insensitive, one box per column), sorting by clicking a header. Double click,
// Enter or Return accept the current row; typing while the grid has the focus goes to the filter box of
// the current column. Rows are addressed by their index in the array, whatever the filter and sort show.
class TArrayBrowse : public QWidget {
    Q_OBJECT
public:
    explicit TArrayBrowse(QWidget *parent = nullptr);
    ~TArrayBrowse() override;

    void setColumns(const QList<BrowseColumn> &columns);
    int columnCount() const;
    void setColumnHidden(int column, bool hidden);
    bool isColumnHidden(int column) const;

    // Replaces the rows, clears the filters and selects the first row. Short rows read as empty values.
    void setArray(const QList<QVariantList> &rows);
    const QList<QVariantList> &array() const;
    int rowCount() const;
    // Rows that pass the filters.
    int visibleRowCount() const;
    // The array index of the row shown at `position` (0 = top) in the current sort and filter; -1 past the end.
    int rowAt(int position) const;

    // The array index of the current row; -1 when there is none (empty, or everything filtered out).
    int currentRow() const;
    // False when the row does not exist or the filters hide it.
    bool setCurrentRow(int row);
    QVariant value(int row, int column) const;
    QVariant selectedValue(int column) const;
    // The value as the grid shows it, through the column's picture.
    QString displayText(int row, int column) const;

    void setHeaderHeight(int height);
    void setFilterBarVisible(bool visible);
    bool isFilterBarVisible() const;
    void setFilterText(int column, const QString &text);
    QString filterText(int column) const;
    void clearFilters();
    void setRowSelector(bool visible);
    // A column of -1 returns to the array's own order.
    void sortByColumn(int column, Qt::SortOrder order = Qt::AscendingOrder);

    QTableView *view() const;

    // The light green of alternate rows: colour value 14680033, blue-green-red.
    static QColor alternateRowColor();

signals:
    // Double click, Enter or Return on a row; `row` is its array index.
    void accepted(int row);
    void currentRowChanged(int row);

private:
    void selectFirstVisibleIfNone();
    void focusFilter(int column, const QString &typed);
    void onCurrentChanged();

    ArrayBrowseModel *m_model;
    ArrayBrowseFilter *m_filter;
    ArrayBrowseHeader *m_header;
    ArrayBrowseView *m_view;
    QObject *m_filterKeys; // hands the arrows and Enter of a filter box back to the grid
    int m_lastReportedRow = -2;
};

// A value through a picture: "99999999" gives the number right-aligned in eight characters.
QString applyPicture(const QVariant &value, const QString &picture);
bool isNumericPicture(const QString &picture);
// Text as the filter compares it: case-folded, accents removed ("Peña" and "PENA" match).
QString foldForSearch(const QString &text);
// A colour stored as a blue-green-red integer, as the screens' colour values are written.
QColor colorFromBgr(int value);

} // namespace capa
