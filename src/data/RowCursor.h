#pragma once

#include "data/ResultSet.h"

namespace capa {

// Walking a materialised result row by row, and reading a field by position (from 0) or name.
class RowCursor {
public:
    int RecCount() const { return static_cast<int>(m_result.rows.size()); }
    // Every row at once, each a list of the row's values in column order; empty when there are none.
    QList<Row> GetRows() const { return m_result.rows; }

    void GoTop() { m_pos = 0; }
    void MoveFirst() { GoTop(); }
    void Skip(int n = 1) { m_pos = qBound(0, m_pos + n, RecCount()); }
    void MoveNext() { Skip(1); }
    bool Eof() const { return m_pos >= RecCount(); }

    QVariant FieldGet(int column) const;
    QVariant FieldGet(const QString &name) const;
    QVariant Fields(int column) const { return FieldGet(column); }

    int FieldCount() const { return static_cast<int>(m_result.columns.size()); }
    QStringList FieldNames() const;
    QMetaType::Type FieldType(int column) const { return m_result.columns.value(column).type; }
    int FieldLen(int column) const { return m_result.columns.value(column).length; }

    void Close()
    {
        m_result = {};
        m_pos = 0;
    }
    const ResultSet &result() const { return m_result; }

protected:
    void setResult(ResultSet result)
    {
        m_result = std::move(result);
        m_pos = 0;
    }

private:
    ResultSet m_result;
    int m_pos = 0;
};

} // namespace capa
