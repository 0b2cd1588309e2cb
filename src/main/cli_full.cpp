// calvento-cli-full: every command of the tool, documents and mail included. calvento-cli hands it
// whatever is not a data command.
#include "main/CliCommands.h"
#include "main/CliStart.h"
#include "main/CliTool.h"

#include <QGuiApplication>

int main(int argc, char *argv[])
{
    capa::cli::prepareProcess();
    const QStringList arguments = [&] {
        QStringList list;
        for (int i = 1; i < argc; ++i)
            list << QString::fromLocal8Bit(argv[i]);
        return list;
    }();
    // Data commands need no fonts: they start without the graphical application and its platform plugin.
    const std::optional<capa::cli::Options> options = capa::cli::parseOptions(arguments);
    if (options && capa::cli::isDataCommand(options->command)) {
        QCoreApplication app(argc, argv);
        return capa::cli::runWith(app, capa::cli::run);
    }
    QGuiApplication app(argc, argv);
    return capa::cli::runWith(app, capa::cli::run);
}
