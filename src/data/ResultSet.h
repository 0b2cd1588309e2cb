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

// A whole result, materialised. SQL NULL arrives as an invalid QVariant.
struct ResultSet {
    QList<Column> columns;
    QList<Row> rows;

    bool isEmpty() const { return rows.isEmpty(); }
    int columnIndex(const QString &name) const; // case-insensitive, -1 when absent
};

} // namespace capa
