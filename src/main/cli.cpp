#include "CliCommands.h"

#include <QCoreApplication>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("calvento-cli"));
    QTextStream out(stdout);
    QTextStream err(stderr);
    const int code = capa::cli::run(app.arguments().mid(1), out, err);
    out.flush();
    err.flush();
    return code;
}
