#pragma once

#include "reports/ReportDefinition.h"

#include <QHash>
#include <QVariant>

#include <optional>

namespace capa {

// A parameter's value as a caller gives it (a number or date from a screen, text from the command
// line) converted to the parameter's declared type; nothing, with a readable message, when it does
// not convert. Dates are read as yyyy-MM-dd, yyyyMMdd or dd/MM/yyyy; an empty text is NULL.
std::optional<QVariant> convertParameter(const ReportParameter &parameter, const QVariant &given, QString *error);

} // namespace capa
