#pragma once

#include "data/ResultSet.h"

#include <QDate>
#include <QString>

namespace capa {

// A date as the users write it, "dd/MM/yyyy"; empty for an invalid date.
QString shownDate(const QDate &date);
// The rows with every date value replaced by its shown text, as the lists carry them.
QList<Row> withShownDates(QList<Row> rows);

} // namespace capa
