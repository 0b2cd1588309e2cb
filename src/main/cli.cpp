#include "main/CliCommands.h"

#include <QGuiApplication>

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

int main(int argc, char *argv[])
{
    qInstallMessageHandler(qtMessages);
    // Reports need fonts and a paint device but never a screen: the tool runs headless everywhere.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("calvento-cli"));
    QTextStream out(stdout);
    QTextStream err(stderr);
    const int code = capa::cli::run(app.arguments().mid(1), out, err);
    out.flush();
    err.flush();
    return code;
}
