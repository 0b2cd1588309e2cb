#include "main/CliCommands.h"

#include <QGuiApplication>

int main(int argc, char *argv[])
{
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
