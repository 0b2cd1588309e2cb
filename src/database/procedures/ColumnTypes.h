#pragma once

#include "data/ResultSet.h"

namespace capa::database::procedures {

// A raw result with each value converted to its declared column's type, so both engines answer the
// same types (SQLite hands dates over as text and computed numbers as whatever they came out as).
// Values are taken by position; a missing one reads as NULL.
ResultSet shapedResult(const ResultSet &raw, const QList<Column> &columns);
QVariant typedValue(const QVariant &value, QMetaType::Type type);
QStringList columnNames(const QList<Column> &columns);

} // namespace capa::database::procedures
