#pragma once

#include <QStringList>
#include <QTextStream>

#include <functional>

class QCoreApplication;

namespace capa::cli {

// What both executables of the tool set before their application object exists: standard error
// reserved for the tool's own messages, the time zone read once, and no screen needed.
void prepareProcess();

// Runs `command` over the application's arguments on standard output and error; returns its exit code.
int runWith(QCoreApplication &app,
            const std::function<int(const QStringList &, QTextStream &, QTextStream &)> &command);

} // namespace capa::cli
