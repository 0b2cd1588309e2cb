/*
 * Finds columns of a materialised result by name and reads or reshapes its rows. columnIndex is
 * the one lookup that project and RowView share, so both take names in any letter case. RowView
 * reads one cell through it and converts the cell to text or numbers. An unknown name is warned
 * about and reads as an invalid value rather than stopping the caller.
 */
#include "data/ResultSet.h"

#include <QDebug>
#include <QStringList>

namespace capa {

int ResultSet::columnIndex(const QString &name) const
{
    // Callers nearly always spell the name as the statement does, and are asked once per cell: the
    // exact comparison is the cheap first try.
    for (int i = 0; i < columns.size(); ++i) {
        if (columns.at(i).name == name)
            return i;
    }
    // When names differ only in case, the first such column wins: "Nombre" asked of (id, NOMBRE,
    // nombre2) returns 1.
    for (int i = 0; i < columns.size(); ++i) {
        if (columns.at(i).name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QStringList ResultSet::columnNames() const
{
    QStringList names;
    for (const Column &c : columns)
        names << c.name;
    return names;
}

QList<Row> ResultSet::project(const QStringList &names) const &
{
    QList<int> indexes;
    for (const QString &name : names) {
        const int i = columnIndex(name);
        // A result with no columns stays silent, and every requested column then reads as invalid.
        if (i < 0 && !columns.isEmpty())
            qWarning("Result has no column '%s' (columns: %s)", qPrintable(name), qPrintable(columnNames().join(u',')));
        indexes << i;
    }
    QList<Row> out;
    out.reserve(rows.size());
    for (const Row &row : rows) {
        Row projected;
        projected.reserve(indexes.size());
        for (int i : indexes)
            projected << (i < 0 ? QVariant() : row.value(i));
        out << projected;
    }
    return out;
}

QList<Row> ResultSet::project(const QStringList &names) &&
{
    // Names are compared position by position. Columns (id, nombre) asked as ("ID", "Nombre")
    // match, so the rows are moved out whole; any other list falls back to the copying overload.
    bool same = names.size() == columns.size();
    for (qsizetype i = 0; same && i < names.size(); ++i)
        same = columns.at(i).name.compare(names.at(i), Qt::CaseInsensitive) == 0;
    if (!same)
        return std::as_const(*this).project(names);
    return std::move(rows);
}

QVariant RowView::value(const QString &column) const
{
    const int i = m_result->columnIndex(column);
    if (i < 0) {
        qWarning("Result has no column '%s' (columns: %s)", qPrintable(column),
                 qPrintable(m_result->columnNames().join(u',')));
        return {};
    }
    // The column is checked first, so an unknown name warns even for a row out of range. An
    // out-of-range row alone reads as invalid without a warning.
    if (m_row < 0 || m_row >= m_result->rows.size())
        return {};
    return m_result->rows.at(m_row).value(i);
}

bool RowView::isNull(const QString &column) const
{
    const QVariant v = value(column);
    return !v.isValid() || v.isNull();
}

QString RowView::text(const QString &column) const
{
    const QVariant v = value(column);
    return v.isNull() ? QString() : v.toString();
}

qlonglong RowView::integer(const QString &column) const
{
    const QVariant v = value(column);
    // A Double is cut toward zero, so 3.9 gives 3. Anything else goes through its trimmed text, so
    // " 42 " gives 42.
    if (v.typeId() == QMetaType::Double)
        return static_cast<qlonglong>(v.toDouble());
    return v.toString().trimmed().toLongLong();
}

double RowView::number(const QString &column) const
{
    return value(column).toString().trimmed().toDouble();
}

} // namespace capa
