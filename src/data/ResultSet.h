#pragma once

#include <QList>
#include <QMetaType>
#include <QString>
#include <QVariant>

namespace capa {

using Row = QVariantList;

// One column of a result: what the workbook export reads to choose cell types and widths.
struct Column {
    QString name;
    QMetaType::Type type = QMetaType::QString;
    int length = -1; // declared length, -1 when the engine does not say
};

struct ResultSet;

// One row of a result read by column name (case-insensitive), as the procedure declares its columns.
// A name the result does not have reads as NULL and is a programming error (warned once per read).
class RowView {
public:
    RowView(const ResultSet &result, int row) : m_result(&result), m_row(row) {}

    QVariant value(const QString &column) const;
    bool isNull(const QString &column) const;
    // NULL reads as empty text; the value is not trimmed.
    QString text(const QString &column) const;
    // Trimmed text: keys and codes stored in fixed-width columns.
    QString trimmed(const QString &column) const { return text(column).trimmed(); }
    qlonglong integer(const QString &column) const;
    double number(const QString &column) const;

private:
    const ResultSet *m_result;
    int m_row;
};

// A whole result, materialised. SQL NULL arrives as an invalid QVariant.
struct ResultSet {
    QList<Column> columns;
    QList<Row> rows;

    bool isEmpty() const { return rows.isEmpty(); }
    int size() const { return static_cast<int>(rows.size()); }
    int columnIndex(const QString &name) const; // case-insensitive, -1 when absent
    QStringList columnNames() const;

    RowView record(int row) const { return RowView(*this, row); }
    RowView first() const { return RowView(*this, 0); }

    // Walks the rows as records: `for (const RowView &r : result.records())`.
    struct Records {
        const ResultSet *set;
        struct iterator {
            const ResultSet *set;
            int row;
            RowView operator*() const { return RowView(*set, row); }
            iterator &operator++()
            {
                ++row;
                return *this;
            }
            bool operator!=(const iterator &other) const { return row != other.row; }
        };
        iterator begin() const { return {set, 0}; }
        iterator end() const { return {set, set->size()}; }
    };
    Records records() const { return {this}; }

    // The named columns of every row, in the order given: what a list screen shows.
    QList<Row> project(const QStringList &names) const &;
    // The same from a result no longer needed: when it holds exactly those columns in that order, its
    // rows are handed over as they are, not copied value by value.
    QList<Row> project(const QStringList &names) &&;
};

} // namespace capa
