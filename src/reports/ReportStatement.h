#pragma once

#include "data/Call.h"
#include "reports/ReportDefinition.h"

#include <QHash>
#include <QVariant>

#include <optional>

namespace capa {

// A parameter's value as a caller gives it (a number or date from a screen, text from the command
// line) converted to the parameter's declared type; nothing, with a readable message, when it does
// not convert. Dates are read as yyyy-MM-dd, yyyyMMdd or dd/MM/yyyy; an empty text is NULL.
std::optional<QVariant> convertParameter(const ReportParameter &parameter, const QVariant &given, QString *error);

// A definition's statement as a command to run: `:name` marks a parameter, whose value is bound
// (a `?` of the statement, an argument of an `exec` call) and never becomes part of the text.
// `values` are keyed by the parameter's name in lower case. Only what reads is accepted: one
// SELECT or WITH statement, or one `exec` call.
std::optional<Command> bindReportStatement(const QString &statement, const QHash<QString, QVariant> &values,
                                           QString *error);

} // namespace capa
