#include "data/ShownDate.h"

namespace capa {

QString shownDate(const QDate &date)
{
    int year = 0, month = 0, day = 0;
    date.getDate(&year, &month, &day);
    if (!date.isValid())
        return {};
    if (year < 1 || year > 9999)
        return date.toString(QStringLiteral("dd/MM/yyyy"));
    // Lists show tens of thousands of dates: the digits are written directly rather than through a
    // format string, which is several times slower.
    QString text(10, Qt::Uninitialized);
    QChar *c = text.data();
    const auto two = [](QChar *at, int value) {
        at[0] = QChar(u'0' + value / 10);
        at[1] = QChar(u'0' + value % 10);
    };
    two(c, day);
    c[2] = u'/';
    two(c + 3, month);
    c[5] = u'/';
    two(c + 6, year / 100);
    two(c + 8, year % 100);
    return text;
}

QList<Row> withShownDates(QList<Row> rows)
{
    for (Row &row : rows)
        for (QVariant &value : row)
            if (value.metaType().id() == QMetaType::QDate)
                value = shownDate(value.toDate());
    return rows;
}

} // namespace capa
