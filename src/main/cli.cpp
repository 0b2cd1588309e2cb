#include "main/CliCommands.h"

#include <QFileInfo>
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

// The command word: the first argument that is not --config or its value.
QByteArray commandOf(int argc, char *argv[])
{
    for (int i = 1; i < argc; ++i) {
        if (qstrcmp(argv[i], "--config") == 0)
            ++i;
        else
            return argv[i];
    }
    return {};
}

// Commands that only reach the database need no fonts: they start without the graphical application
// and its platform plugin, which is most of what a short `run` would otherwise wait for.
bool needsFonts(const QByteArray &command)
{
    static const QByteArrayList dataOnly{"run", "configure", "create", "migrate", "update", "procedures"};
    return !dataOnly.contains(command);
}

int runWith(QCoreApplication &app)
{
    QCoreApplication::setApplicationName(QStringLiteral("calvento-cli"));
    QTextStream out(stdout);
    QTextStream err(stderr);
    const int code = capa::cli::run(app.arguments().mid(1), out, err);
    out.flush();
    err.flush();
    return code;
}

} // namespace

int main(int argc, char *argv[])
{
    qInstallMessageHandler(qtMessages);
    // Without TZ the C library looks at /etc/localtime again for every local date-time it converts (a
    // file-system call per value printed); naming that same file keeps the zone and reads it once.
    if (qEnvironmentVariableIsEmpty("TZ") && QFileInfo::exists(QStringLiteral("/etc/localtime")))
        qputenv("TZ", ":/etc/localtime");
    // Reports need fonts and a paint device but never a screen: the tool runs headless everywhere.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (!needsFonts(commandOf(argc, argv))) {
        QCoreApplication app(argc, argv);
        return runWith(app);
    }
    QGuiApplication app(argc, argv);
    return runWith(app);
}
