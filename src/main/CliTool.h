#pragma once

#include <QStringList>
#include <QTextStream>

namespace capa::cli {

// Every command of the tool: the data commands, and those that write documents (workbooks, reports,
// certificates) or send mail. Returns the process exit code.
int run(const QStringList &arguments, QTextStream &out, QTextStream &err);

// Whether the tool runs as a graphical application, which printing needs for its fonts; false, with the
// message printed for `command`, when it does not.
bool hasFonts(const char *command, QTextStream &err);

} // namespace capa::cli
