/*
 * Moves a position over a materialised result and reads its fields; at Eof, or for an unknown
 * column name or position, a read yields an invalid value.
 */
#include "data/RowCursor.h"

#include <QStringList>

namespace capa {

QVariant RowCursor::FieldGet(int column) const
{
    if (Eof() || column < 0 || column >= FieldCount())
        return {};
    return m_result.rows.at(m_pos).value(column);
}

QVariant RowCursor::FieldGet(const QString &name) const
{
    return FieldGet(m_result.columnIndex(name));
}

QStringList RowCursor::FieldNames() const
{
    QStringList names;
    for (const Column &c : m_result.columns)
        names << c.name;
    return names;
}

} // namespace capa
