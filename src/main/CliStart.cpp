#include "CliStart.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace capa::cli {

namespace {

// Standard error is the tool's own: Qt's notes about the machine (no session runtime folder, font
// fallbacks) would read as failures to a script. Critical and fatal ones still reach it, and
// CALVENTO_QT_MESSAGES=1 shows them all.
void qtMessages(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    static const bool everything = qEnvironmentVariableIntValue("CALVENTO_QT_MESSAGES") != 0;
    if (!everything && type != QtCriticalMsg && type != QtFatalMsg)
        return;
    QTextStream(stderr) << qFormatLogMessage(type, context, text) << '\n';
}

} // namespace

void prepareProcess()
{
    qInstallMessageHandler(qtMessages);
    // Without TZ the C library looks at /etc/localtime again for every local date-time it converts (a
    // file-system call per value printed); naming that same file keeps the zone and reads it once.
    if (qEnvironmentVariableIsEmpty("TZ") && QFileInfo::exists(QStringLiteral("/etc/localtime")))
        qputenv("TZ", ":/etc/localtime");
    // Reports need fonts and a paint device but never a screen: the tool runs headless everywhere.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

int runWith(QCoreApplication &app, const std::function<int(const QStringList &, QTextStream &, QTextStream &)> &command)
{
    QCoreApplication::setApplicationName(QStringLiteral("calvento-cli"));
    QTextStream out(stdout);
    QTextStream err(stderr);
    const int code = command(app.arguments().mid(1), out, err);
    out.flush();
    err.flush();
    return code;
}

} // namespace capa::cli
