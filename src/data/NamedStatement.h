#pragma once

#include "data/Call.h"

#include <QHash>
#include <QVariant>

#include <optional>

namespace capa {

// A statement written with named parameters (`:name`) as a command to run: each value is bound (a `?`
// of the statement, an argument of an `exec` call) and never becomes part of the text. `values` are
// keyed by the parameter's name in lower case. Only what reads is accepted: one SELECT or WITH
// statement, or one `exec` call. Nothing, with a readable message, otherwise.
std::optional<Command> bindNamedStatement(const QString &statement, const QHash<QString, QVariant> &values,
                                          QString *error);

} // namespace capa
