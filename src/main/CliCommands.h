#pragma once

#include <QStringList>
#include <QTextStream>

namespace capa::cli {

// The headless tool's commands over the same libraries as the program. Returns the process exit code.
int run(const QStringList &arguments, QTextStream &out, QTextStream &err);

} // namespace capa::cli
