// calvento-cli: runs the data commands itself, over the database libraries alone, and hands every
// other command to calvento-cli-full beside it. Loading the graphical, print and workbook libraries
// those need would be most of the time of a short `run`.
#include "main/CliCommands.h"
#include "main/CliStart.h"

#include <QCoreApplication>
#include <QProcess>
#include <QStandardPaths>

namespace {

int handOver(const QStringList &arguments)
{
    const QString folder = QCoreApplication::applicationDirPath();
    const QString full = QStandardPaths::findExecutable(QStringLiteral("calvento-cli-full"), {folder});
    QTextStream err(stderr);
    if (full.isEmpty()) {
        err << "No se encontró calvento-cli-full en " << folder << ".\n";
        return 1;
    }
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    child.setInputChannelMode(QProcess::ForwardedInputChannel);
    child.start(full, arguments);
    if (!child.waitForStarted(-1)) {
        err << "No se pudo iniciar " << full << ": " << child.errorString() << '\n';
        return 1;
    }
    child.waitForFinished(-1);
    return child.exitStatus() == QProcess::NormalExit ? child.exitCode() : 1;
}

} // namespace

int main(int argc, char *argv[])
{
    capa::cli::prepareProcess();
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments().mid(1);
    const std::optional<capa::cli::Options> options = capa::cli::parseOptions(arguments);
    if (!options || !capa::cli::isDataCommand(options->command))
        return handOver(arguments);
    return capa::cli::runWith(app, [&options](const QStringList &, QTextStream &out, QTextStream &err) {
        return capa::cli::runData(*options, out, err);
    });
}
