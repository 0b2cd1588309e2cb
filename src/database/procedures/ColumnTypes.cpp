/*
 * Converts each value of a raw query result to the type of its declared column. shapedResult walks
 * every row by position, passes each value and its column's type to typedValue, and keeps the
 * declared columns. columnNames lists their names in order.
 */
#include "database/procedures/ColumnTypes.h"

#include <QDate>

namespace capa::database::procedures {

QVariant typedValue(const QVariant &value, QMetaType::Type type)
{
    if (!value.isValid() || value.isNull())
        return {};
    switch (type) {
    case QMetaType::Double:
        return value.toDouble();
    case QMetaType::LongLong:
        return value.toLongLong();
    case QMetaType::QDate: {
        const QDate date = value.toDate();
        // When a value does not convert to a date, its text is read and its first ten characters
        // are parsed as an ISO date, so a date followed by a time keeps only the date part. Text
        // that still does not parse gives an invalid QDate.
        return date.isValid() ? QVariant(date) : QVariant(QDate::fromString(value.toString().left(10), Qt::ISODate));
    }
    default:
        return value.toString();
    }
}

ResultSet shapedResult(const ResultSet &raw, const QList<Column> &columns)
{
    ResultSet out;
    out.columns = columns;
    out.rows.reserve(raw.rows.size());
    for (const Row &row : raw.rows) {
        Row typed;
        typed.reserve(columns.size());
        for (int i = 0; i < columns.size(); ++i)
            typed << typedValue(row.value(i), columns.at(i).type);
        out.rows << typed;
    }
    return out;
}

QStringList columnNames(const QList<Column> &columns)
{
    QStringList names;
    for (const Column &c : columns)
        names << c.name;
    return names;
}

} // namespace capa::database::procedures
