/*
 * A grid over an in-memory list of rows. A table model holds the rows and column settings, a proxy
 * filters per column on folded text and sorts numbers and dates by value, a header carries one
 * filter box per column, and a view routes Enter, Home/End and typed characters. TArrayBrowse
 * wires these together and always reports rows as source (array) positions, mapping through the
 * proxy. Folded texts and sort keys are cached in the model and dropped on each reset, so data
 * changes must go through setColumns or setArray. Current-row changes are reported once per
 * distinct row.
 */
#include "framework/TArrayBrowse.h"

#include <QAbstractTableModel>
#include <QCollator>
#include <QCoreApplication>
#include <QDate>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QVBoxLayout>

#include <functional>

namespace capa {

// Only all-nines pictures change the text: an integer is rewritten without leading zeros and
// right-aligned to the picture's width, so 7 or "007" with "9999" gives "   7". A text that is not
// an integer, such as "4.5", is only padded, and a text longer than the picture is not cut. Other
// pictures, including "#" ones, show the value's plain text.
QString applyPicture(const QVariant &value, const QString &picture)
{
    // Null and invalid values show as empty text.
    if (!value.isValid() || value.isNull())
        return {};
    if (!isNumericPicture(picture))
        return value.toString();
    const QString text = value.toString().trimmed();
    bool isNumber = false;
    const qlonglong number = text.toLongLong(&isNumber);
    return (isNumber ? QString::number(number) : text).rightJustified(picture.size(), QLatin1Char(' '));
}

bool isNumericPicture(const QString &picture)
{
    // An empty picture is not numeric.
    return !picture.isEmpty() && std::all_of(picture.begin(), picture.end(), [](QChar c) { return c == u'9'; });
}

namespace {

QString foldSlowly(const QString &text)
{
    // Form D splits an accented letter into base letter plus combining mark, so dropping the
    // non-spacing marks turns "á" into "a"; case folding then makes "Ñ" into "n".
    const QString decomposed = text.normalized(QString::NormalizationForm_D);
    QString folded;
    folded.reserve(decomposed.size());
    for (const QChar c : decomposed) {
        if (c.category() != QChar::Mark_NonSpacing)
            folded.append(c);
    }
    return folded.toCaseFolded();
}

// Latin-1 holds no combining marks, so each of its characters folds on its own: a table of the 256
// folds serves every text in it (all Spanish names) without normalising the whole string.
const QStringList &latin1Folds()
{
    // The table is built on the first call only; later calls return the same table.
    static const QStringList folds = [] {
        QStringList table;
        table.reserve(256);
        for (char16_t c = 0; c < 256; ++c)
            table.append(foldSlowly(QString(QChar(c))));
        return table;
    }();
    return folds;
}

} // namespace

QString foldForSearch(const QString &text)
{
    const QStringList &folds = latin1Folds();
    QString folded;
    folded.reserve(text.size());
    for (const QChar c : text) {
        // The table covers only code points up to 0xFF. Any other character sends the whole text,
        // from its start, through full normalisation, and the partial result is dropped.
        if (c.unicode() > 0xFF)
            return foldSlowly(text);
        // The fold is looked up by code point, so "É" becomes "e" without normalising.
        folded.append(folds.at(c.unicode()));
    }
    return folded;
}

QColor colorFromBgr(int value)
{
    // The integer holds red in its low byte and blue in its third: 0x0000FF gives pure red and
    // 0xFF0000 pure blue.
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

QColor TArrayBrowse::alternateRowColor()
{
    // Used as the view's AlternateBase colour in the constructor.
    return colorFromBgr(14680033);
}

// The rows and columns as the grid reads them; Qt::UserRole gives the raw value.
class ArrayBrowseModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    QList<BrowseColumn> columns;
    QList<QVariantList> rows;

    // A null pointer keeps the current columns or rows, so setColumns and setArray each replace
    // one half. Both caches are dropped either way, because the cached texts depend on pictures
    // and rows alike.
    void reset(const QList<BrowseColumn> *newColumns, const QList<QVariantList> *newRows)
    {
        beginResetModel();
        if (newColumns)
            columns = *newColumns;
        if (newRows)
            rows = *newRows;
        m_folded.clear();
        m_sortKeys.clear();
        endResetModel();
    }

    // The filter's form of a cell. A column is folded whole the first time it is filtered: filtering
    // runs on every keystroke, and the other columns are not needed for it.
    const QString &folded(int row, int column) const
    {
        // The outer list grows on demand; an empty entry means the column has not been folded yet.
        if (column >= m_folded.size())
            m_folded.resize(column + 1);
        QStringList &cells = m_folded[column];
        // With no rows the entry stays empty, but then no row is ever asked for.
        if (cells.isEmpty() && !rows.isEmpty()) {
            cells.reserve(rows.size());
            for (int r = 0; r < rows.size(); ++r)
                cells.append(foldForSearch(text(r, column)));
        }
        // row is a source row and must be below rows.size().
        return cells.at(row);
    }

    // How a cell sorts: as a number when its text is one (codes padded with blanks), as a date when it is
    // a date or written dd/MM/yyyy as the lists show dates, else by its shown text in Spanish order.
    struct SortKey {
        bool isNumber = false;
        bool isTime = false;
        double number = 0;
        qint64 time = 0;
    };
    struct ColumnKeys {
        QList<SortKey> keys;
        QList<QCollatorSortKey> texts; // only when some cell is neither a number nor a date
    };

    // Worked out once per column and list: a sort compares each row many times.
    const ColumnKeys &sortKeys(int column, const QCollator &collator) const
    {
        if (column >= m_sortKeys.size())
            m_sortKeys.resize(column + 1);
        ColumnKeys &keyed = m_sortKeys[column];
        // A key count equal to the row count marks the column as done. reset() clears the cache,
        // so a column keyed for an older array of the same length cannot survive.
        if (keyed.keys.size() == rows.size())
            return keyed;
        keyed.keys.resize(rows.size());
        bool allKeyed = true;
        for (int r = 0; r < rows.size(); ++r) {
            SortKey &key = keyed.keys[r];
            const QVariant value = raw(r, column);
            // Dates and date-times become milliseconds on a Julian-day scale so the two compare
            // with each other: Julian day 2451545 keys as 2451545 × 86400000.
            if (value.typeId() == QMetaType::QDate) {
                key.isTime = true;
                key.time = value.toDate().toJulianDay() * msPerDay;
            } else if (value.typeId() == QMetaType::QDateTime) {
                key.isTime = true;
                // Epoch milliseconds are shifted by the Julian day of the Unix epoch so they line
                // up with the date keys.
                key.time = value.toDateTime().toMSecsSinceEpoch() + unixEpochJulianDay * msPerDay;
            } else {
                const QString text = value.toString().trimmed();
                // A trimmed text such as "12" or "12.5" keys as a number; anything else leaves
                // isNumber false.
                key.number = text.toDouble(&key.isNumber);
                // Only text shaped exactly dd/MM/yyyy is tried as a date; an impossible day of
                // that shape leaves isTime false.
                if (!key.isNumber && text.size() == 10 && text.at(2) == u'/' && text.at(5) == u'/') {
                    const QDate date = QDate::fromString(text, QStringLiteral("dd/MM/yyyy"));
                    key.isTime = date.isValid();
                    key.time = date.toJulianDay() * msPerDay;
                }
            }
            // When every cell got a number or a date, text keys are skipped. Otherwise a text key
            // is made for every row.
            allKeyed = allKeyed && (key.isNumber || key.isTime);
        }
        if (!allKeyed) {
            keyed.texts.reserve(rows.size());
            for (int r = 0; r < rows.size(); ++r)
                keyed.texts.append(collator.sortKey(text(r, column)));
        }
        return keyed;
    }

    QVariant raw(int row, int column) const
    {
        // Out-of-range rows, including -1 from currentRow() with nothing current, give an invalid
        // value. QList::value treats a column past the row's end the same way.
        if (row < 0 || row >= rows.size() || column < 0)
            return {};
        return rows.at(row).value(column);
    }
    // The displayed form: the raw value passed through the column's picture; a column past the
    // defined ones gets the default picture.
    QString text(int row, int column) const { return applyPicture(raw(row, column), columns.value(column).picture); }

    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : int(rows.size()); }
    int columnCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : int(columns.size());
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        switch (role) {
        case Qt::DisplayRole:
            return text(index.row(), index.column());
        case Qt::UserRole:
            return raw(index.row(), index.column());
        case Qt::TextAlignmentRole:
            // Numeric-picture columns align right to match the padding that applyPicture adds.
            return isNumericPicture(columns.value(index.column()).picture) ? int(Qt::AlignRight | Qt::AlignVCenter)
                                                                           : int(Qt::AlignLeft | Qt::AlignVCenter);
        default:
            return {};
        }
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (role != Qt::DisplayRole)
            return {};
        // The row selector carries no numbers: it only marks the current row.
        return orientation == Qt::Horizontal ? QVariant(columns.value(section).title) : QVariant(QString());
    }

private:
    static constexpr qint64 msPerDay = 86400000;
    static constexpr qint64 unixEpochJulianDay = 2440588;

    mutable QList<QStringList> m_folded;  // per column; empty until the column is first filtered
    mutable QList<ColumnKeys> m_sortKeys; // per column; empty until the column is first sorted
};

// Per-column filters over the folded display text, and a sort that compares numbers as numbers.
class ArrayBrowseFilter : public QSortFilterProxyModel {
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

    void setFilter(int column, const QString &text)
    {
        if (column >= m_filters.size())
            m_filters.resize(column + 1);
        // The filter is stored trimmed and folded, so matching ignores accents and case. A folded
        // text equal to the stored one, such as one with only spaces added, skips the refilter.
        const QString folded = foldForSearch(text.trimmed());
        if (m_filters.at(column) == folded)
            return;
        m_filters[column] = folded;
        refilter();
    }
    void clearFilters()
    {
        // This also drops the column slots, so filterAcceptsRow loops over none.
        m_filters.clear();
        refilter();
    }

private:
    // One layout change for the whole list: invalidateFilter() tells the view of every run of rows
    // that comes or goes, and on a long list that costs more than the filtering itself.
    void refilter() { invalidate(); }

public:
protected:
    // A row must contain every non-empty column filter as a substring. With filters "jo" and "mex"
    // on two columns, only rows whose folded cells contain both stay.
    bool filterAcceptsRow(int sourceRow, const QModelIndex &) const override
    {
        // The static_cast relies on the source model being the ArrayBrowseModel set in
        // TArrayBrowse's constructor.
        const auto *model = static_cast<const ArrayBrowseModel *>(sourceModel());
        for (int c = 0; c < m_filters.size(); ++c) {
            if (!m_filters.at(c).isEmpty() && !model->folded(sourceRow, c).contains(m_filters.at(c)))
                return false;
        }
        return true;
    }
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override
    {
        const auto *model = static_cast<const ArrayBrowseModel *>(sourceModel());
        // Both indexes are source indexes in the same column; the column's keys are built on the
        // first comparison and reused after.
        const ArrayBrowseModel::ColumnKeys &column = model->sortKeys(left.column(), m_collator);
        const ArrayBrowseModel::SortKey &a = column.keys.at(left.row());
        const ArrayBrowseModel::SortKey &b = column.keys.at(right.row());
        // A number compares with a number and a date with a date; other pairs compare by Spanish
        // collation of the shown text.
        if (a.isNumber && b.isNumber)
            return a.number < b.number;
        if (a.isTime && b.isTime)
            return a.time < b.time;
        return column.texts.at(left.row()).compare(column.texts.at(right.row())) < 0;
    }

private:
    QStringList m_filters;
    // Numeric mode sorts "A2" before "A10", and case is ignored.
    QCollator m_collator = [] {
        QCollator c(QLocale(QLocale::Spanish, QLocale::Mexico));
        c.setCaseSensitivity(Qt::CaseInsensitive);
        c.setNumericMode(true);
        return c;
    }();
};

// The column headers with the filter boxes beneath them, kept aligned with the sections.
class ArrayBrowseHeader : public QHeaderView {
public:
    explicit ArrayBrowseHeader(QWidget *parent) : QHeaderView(Qt::Horizontal, parent)
    {
        setSectionsClickable(true);
        setSortIndicatorShown(true);
        setHighlightSections(false);
        // Each of these signals moves sections, so the filter boxes are placed again to stay under
        // their columns.
        connect(this, &QHeaderView::sectionResized, this, &ArrayBrowseHeader::placeEditors);
        connect(this, &QHeaderView::sectionMoved, this, &ArrayBrowseHeader::placeEditors);
        connect(this, &QHeaderView::geometriesChanged, this, &ArrayBrowseHeader::placeEditors);
    }

    QList<QLineEdit *> editors;
    int titleHeight = 0;
    bool filterVisible = true;

    // The height of the filter row is the first box's size hint, or 0 when the bar is hidden or
    // there are no columns, which leaves only the titles.
    int editorHeight() const { return filterVisible && !editors.isEmpty() ? editors.first()->sizeHint().height() : 0; }
    QSize sizeHint() const override
    {
        QSize size = QHeaderView::sizeHint();
        // A titleHeight of 0 keeps Qt's own title height.
        if (titleHeight > 0)
            size.setHeight(titleHeight);
        size.rheight() += editorHeight();
        return size;
    }
    void placeEditors()
    {
        const int h = editorHeight();
        for (int i = 0; i < editors.size(); ++i) {
            QLineEdit *edit = editors.at(i);
            // Boxes of hidden columns, and all boxes when the bar is off, are hidden. Shown ones
            // fill the bottom h pixels at the section's viewport position, so horizontal scrolling
            // must place them again.
            const bool shown = filterVisible && !isSectionHidden(i);
            if (shown)
                edit->setGeometry(sectionViewportPosition(i), height() - h, sectionSize(i), h);
            edit->setVisible(shown);
        }
    }

protected:
    void updateGeometries() override
    {
        // The bottom margin reserves the filter row so titles are drawn only above it. The boxes
        // are placed after the base class has laid out the sections.
        setViewportMargins(0, 0, 0, editorHeight());
        QHeaderView::updateGeometries();
        placeEditors();
    }
};

// The table: whole rows, keys for accepting, first and last row, and typing into the filter bar.
class ArrayBrowseView : public QTableView {
public:
    using QTableView::QTableView;

    std::function<void()> accept;
    std::function<void(int column, const QString &typed)> typeToFilter;

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        // Keypad and Shift are masked out, so keypad Home/End and shifted letters still count as
        // unmodified.
        const Qt::KeyboardModifiers mods = event->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
        switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Taken here so the dialog's default button does not act as well.
            if (currentIndex().isValid() && accept)
                accept();
            event->accept();
            return;
        case Qt::Key_Home:
        case Qt::Key_End:
            // With Ctrl or Alt held, Home and End go to the base class instead.
            if (mods == Qt::NoModifier && model()->rowCount() > 0) {
                // Rows here are positions in the filtered, sorted view.
                const int row = event->key() == Qt::Key_Home ? 0 : model()->rowCount() - 1;
                const int column = currentIndex().isValid() ? currentIndex().column() : firstVisibleColumn();
                setCurrentIndex(model()->index(row, column));
                event->accept();
                return;
            }
            break;
        default:
            break;
        }
        const QString text = event->text();
        // Any other printable, unmodified character, space included, starts a filter in the
        // current column.
        if (mods == Qt::NoModifier && !text.isEmpty() && text.at(0).isPrint() && typeToFilter) {
            typeToFilter(currentIndex().isValid() ? currentIndex().column() : firstVisibleColumn(), text);
            event->accept();
            return;
        }
        QTableView::keyPressEvent(event);
    }

private:
    int firstVisibleColumn() const
    {
        for (int c = 0; c < model()->columnCount(); ++c) {
            if (!isColumnHidden(c))
                return c;
        }
        // With every column hidden it still answers 0.
        return 0;
    }
};

namespace {

// A filter box hands the arrows and Enter back to the grid, so the keyboard never gets stuck in it.
class FilterKeys : public QObject {
public:
    FilterKeys(QTableView *view, std::function<void()> accept, QObject *parent)
        : QObject(parent), m_view(view), m_accept(std::move(accept))
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return QObject::eventFilter(watched, event);
        auto *key = static_cast<QKeyEvent *>(event);
        switch (key->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            // Focus moves to the grid before the key is forwarded, so later keys go straight to
            // it.
            m_view->setFocus();
            // sendEvent delivers at once; returning true keeps the box from also handling the key.
            QCoreApplication::sendEvent(m_view, event);
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Enter is swallowed even when no row is current.
            if (m_view->currentIndex().isValid())
                m_accept();
            return true;
        default:
            return QObject::eventFilter(watched, event);
        }
    }

private:
    QTableView *m_view;
    std::function<void()> m_accept;
};

} // namespace

TArrayBrowse::TArrayBrowse(QWidget *parent)
    : QWidget(parent), m_model(new ArrayBrowseModel(this)), m_filter(new ArrayBrowseFilter(this))
{
    m_filter->setSourceModel(m_model);
    m_filter->setSortRole(Qt::UserRole);

    m_view = new ArrayBrowseView(this);
    // The header is parented to the view. It must exist before setColumns adds the filter boxes
    // into it.
    m_header = new ArrayBrowseHeader(m_view);
    m_view->setHorizontalHeader(m_header);
    m_view->setModel(m_filter);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->setTabKeyNavigation(false);
    m_view->setWordWrap(false);
    m_view->setAlternatingRowColors(true);
    QPalette palette = m_view->palette();
    palette.setColor(QPalette::AlternateBase, alternateRowColor());
    m_view->setPalette(palette);
    m_view->setSortingEnabled(true);
    // Column -1 keeps the source order; clicking a header sorts by that column.
    m_view->sortByColumn(-1, Qt::AscendingOrder); // the array's own order until a header is clicked
    m_header->setStretchLastSection(true);
    m_header->setResizeContentsPrecision(200); // long lists: measure a sample, not every row
    QHeaderView *selector = m_view->verticalHeader();
    // Rows take the smallest height the vertical header allows.
    selector->setDefaultSectionSize(selector->minimumSectionSize());
    selector->setSectionResizeMode(QHeaderView::Fixed);
    // The row selector is a narrow fixed strip, hidden until setRowSelector(true).
    selector->setFixedWidth(14);
    selector->setVisible(false);

    // currentRow() is a source row, so listeners of accepted can index array() directly.
    m_view->accept = [this] {
        if (currentRow() >= 0)
            emit accepted(currentRow());
    };
    m_view->typeToFilter = [this](int column, const QString &typed) { focusFilter(column, typed); };
    // FilterKeys shares the grid's accept function, so Enter in a box and in the grid both emit
    // accepted. It must be made before setColumns installs it on the boxes.
    m_filterKeys = new FilterKeys(m_view, m_view->accept, this);
    // A double-click gives a proxy index, which is mapped to its source row.
    connect(m_view, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &index) {
        if (index.isValid())
            emit accepted(m_filter->mapToSource(index).row());
    });
    // Both a new current index and a layout change after a sort or refilter run onCurrentChanged,
    // which reports only a change of source row.
    connect(m_view->selectionModel(), &QItemSelectionModel::currentChanged, this, &TArrayBrowse::onCurrentChanged);
    // Scrolling moves the sections inside the viewport, so the boxes follow.
    connect(m_view->horizontalScrollBar(), &QScrollBar::valueChanged, m_header, &ArrayBrowseHeader::placeEditors);
    connect(m_filter, &QAbstractItemModel::layoutChanged, this, &TArrayBrowse::onCurrentChanged);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    // Focus given to the widget goes to the grid.
    setFocusProxy(m_view);
}

TArrayBrowse::~TArrayBrowse() = default;

void TArrayBrowse::setColumns(const QList<BrowseColumn> &columns)
{
    // Replaces the columns, keeps the rows and drops the caches.
    m_model->reset(&columns, nullptr);
    // Old boxes are deleted and one new box is made per column; each lambda captures its own
    // column index c.
    qDeleteAll(m_header->editors);
    m_header->editors.clear();
    for (int c = 0; c < columns.size(); ++c) {
        auto *edit = new QLineEdit(m_header);
        edit->setObjectName(QStringLiteral("filtro%1").arg(c));
        edit->setPlaceholderText(QStringLiteral("Filtrar"));
        edit->setToolTip(QStringLiteral("Escriba para filtrar por %1.").arg(columns.at(c).title));
        edit->installEventFilter(m_filterKeys);
        connect(edit, &QLineEdit::textChanged, this, [this, c, edit](const QString &text) {
            // The clear button shows only over text; its icon is loaded when first needed, which keeps
            // the icon and image plugins out of the program's start.
            if (!text.isEmpty() && !edit->isClearButtonEnabled())
                edit->setClearButtonEnabled(true);
            m_filter->setFilter(c, text);
            // A filter may remove the current row; if none remains current, the first visible row
            // is selected.
            selectFirstVisibleIfNone();
        });
        m_header->editors.append(edit);
        m_view->setColumnHidden(c, columns.at(c).hidden);
        if (columns.at(c).width > 0)
            m_view->setColumnWidth(c, columns.at(c).width);
    }
    // updateGeometry makes the layout ask sizeHint again, which now counts the filter row.
    m_header->updateGeometry();
    m_header->placeEditors();
}

int TArrayBrowse::columnCount() const
{
    return int(m_model->columns.size());
}

void TArrayBrowse::setColumnHidden(int column, bool hidden)
{
    // Out-of-range columns are ignored.
    if (column < 0 || column >= columnCount())
        return;
    // The flag is kept in the model too, so setArray does not size a hidden column.
    m_model->columns[column].hidden = hidden;
    m_view->setColumnHidden(column, hidden);
    m_header->placeEditors();
}

bool TArrayBrowse::isColumnHidden(int column) const
{
    return m_view->isColumnHidden(column);
}

void TArrayBrowse::setArray(const QList<QVariantList> &rows)
{
    // Boxes are cleared with signals blocked so that each clear does not refilter the old rows;
    // clearFilters below refilters once.
    for (QLineEdit *edit : std::as_const(m_header->editors)) {
        const QSignalBlocker block(edit);
        edit->clear();
    }
    m_filter->clearFilters();
    // The model is reset only after the filters are cleared, and the reset empties both caches.
    m_model->reset(nullptr, &rows);
    for (int c = 0; c < columnCount(); ++c) {
        // Columns without a set width are sized to their contents, except hidden ones and the
        // last, which stretches.
        if (m_model->columns.at(c).width <= 0 && !m_model->columns.at(c).hidden && c + 1 < columnCount())
            m_view->resizeColumnToContents(c);
    }
    // -2 matches no row, not even -1 for none, so the new array always brings one report, even
    // when the row number is unchanged.
    m_lastReportedRow = -2;
    selectFirstVisibleIfNone();
    onCurrentChanged();
}

const QList<QVariantList> &TArrayBrowse::array() const
{
    return m_model->rows;
}

int TArrayBrowse::rowCount() const
{
    return int(m_model->rows.size());
}

// The rows left after filtering.
int TArrayBrowse::visibleRowCount() const
{
    return m_filter->rowCount();
}

// position is a place in the filtered, sorted view, and the answer is its source row or -1. With
// only source rows 4 and 7 left in that order, rowAt(1) is 7.
int TArrayBrowse::rowAt(int position) const
{
    if (position < 0 || position >= m_filter->rowCount())
        return -1;
    // Column 0 is used only for the mapping; every column of a view row maps to the same source
    // row.
    return m_filter->mapToSource(m_filter->index(position, 0)).row();
}

int TArrayBrowse::currentRow() const
{
    const QModelIndex index = m_view->currentIndex();
    // The answer is -1 when nothing is current.
    return index.isValid() ? m_filter->mapToSource(index).row() : -1;
}

bool TArrayBrowse::setCurrentRow(int row)
{
    // row is a source row; one hidden by a filter maps to an invalid index and gives false.
    if (row < 0 || row >= rowCount())
        return false;
    // The current column is kept so the cursor does not jump sideways.
    const int column = m_view->currentIndex().isValid() ? m_view->currentIndex().column() : 0;
    const QModelIndex index = m_filter->mapFromSource(m_model->index(row, column));
    if (!index.isValid())
        return false;
    m_view->setCurrentIndex(index);
    m_view->scrollTo(index);
    return true;
}

QVariant TArrayBrowse::value(int row, int column) const
{
    return m_model->raw(row, column);
}

QVariant TArrayBrowse::selectedValue(int column) const
{
    // With nothing current, currentRow() is -1 and raw() answers an invalid value.
    return value(currentRow(), column);
}

QString TArrayBrowse::displayText(int row, int column) const
{
    return m_model->text(row, column);
}

void TArrayBrowse::setHeaderHeight(int height)
{
    // A height of 0 goes back to Qt's own title height.
    m_header->titleHeight = height;
    m_header->updateGeometry();
    m_header->placeEditors();
}

void TArrayBrowse::setFilterBarVisible(bool visible)
{
    m_header->filterVisible = visible;
    // Hiding the bar also clears every filter, so no hidden filter keeps rows out.
    if (!visible)
        clearFilters();
    m_header->updateGeometry();
    m_header->placeEditors();
}

bool TArrayBrowse::isFilterBarVisible() const
{
    return m_header->filterVisible;
}

void TArrayBrowse::setFilterText(int column, const QString &text)
{
    // Setting the text goes through textChanged, so it filters just as typing does; out-of-range
    // columns are ignored.
    if (column >= 0 && column < m_header->editors.size())
        m_header->editors.at(column)->setText(text);
}

QString TArrayBrowse::filterText(int column) const
{
    return column >= 0 && column < m_header->editors.size() ? m_header->editors.at(column)->text() : QString();
}

void TArrayBrowse::clearFilters()
{
    // Each clear emits textChanged, so each non-empty box refilters once.
    for (QLineEdit *edit : std::as_const(m_header->editors))
        edit->clear();
}

void TArrayBrowse::setRowSelector(bool visible)
{
    m_view->verticalHeader()->setVisible(visible);
}

void TArrayBrowse::sortByColumn(int column, Qt::SortOrder order)
{
    // For column -1 the proxy is also sorted by -1 directly, which puts it back in the array's
    // order.
    m_view->sortByColumn(column, order);
    if (column < 0)
        m_filter->sort(-1);
}

QTableView *TArrayBrowse::view() const
{
    return m_view;
}

void TArrayBrowse::selectFirstVisibleIfNone()
{
    // An existing current index is left alone, and with no visible rows only the change is
    // reported, which may be -1.
    if (m_view->currentIndex().isValid() || m_filter->rowCount() == 0) {
        onCurrentChanged();
        return;
    }
    int column = 0;
    // Hidden columns are skipped, but the search stops at the last one, so a grid with every
    // column hidden still uses its last column.
    while (column < columnCount() - 1 && m_view->isColumnHidden(column))
        ++column;
    // setCurrentIndex fires currentChanged, which reports the row.
    m_view->setCurrentIndex(m_filter->index(0, column));
}

void TArrayBrowse::focusFilter(int column, const QString &typed)
{
    // Without the filter bar, typing jumps to the first row that starts with what was typed.
    if (!m_header->filterVisible) {
        m_view->keyboardSearch(typed);
        return;
    }
    if (column < 0 || column >= m_header->editors.size())
        return;
    QLineEdit *edit = m_header->editors.at(column);
    // The box takes focus and the typed character goes in at its cursor, which fires textChanged
    // and so the filter.
    edit->setFocus();
    edit->insert(typed);
}

void TArrayBrowse::onCurrentChanged()
{
    const int row = currentRow();
    // Only a change of source row is reported, so a sort that keeps the same row current emits
    // nothing.
    if (row == m_lastReportedRow)
        return;
    m_lastReportedRow = row;
    emit currentRowChanged(row);
}

} // namespace capa
