#pragma once

#include <QString>

namespace capa {

// A report variable as screens pass it: category ("ORVE", "Lunivex"), name and value. The value is
// a quoted literal ('texto', dates as 'YYYYMMDD') or a bare number; reports never evaluate it.
struct ReportVariable {
    QString category;
    QString name;
    QString value;
};

} // namespace capa
