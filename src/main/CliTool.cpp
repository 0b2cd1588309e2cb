/*
 * Dispatches the tool's command line. Global options are parsed first; data commands go to runData
 * without a procedure registry, while export, report, dc3 and mail-test receive a registry filled
 * by database::registerProcedures. Input that does not parse, or an unknown command, prints the
 * combined usage and returns 2.
 */
#include "CliTool.h"

#include "CliCommands.h"
#include "CliDc3.h"
#include "CliExport.h"
#include "CliMail.h"
#include "CliReport.h"
#include "data/ProcedureRegistry.h"
#include "database/Database.h"

#include <QGuiApplication>

namespace capa::cli {

namespace {

QString usage()
{
    return dataUsage() + mailUsage() + exportUsage() + reportUsage() + dc3Usage();
}

} // namespace

// Fonts exist only when the running application is a QGuiApplication; a plain QCoreApplication
// fails this check.
bool hasFonts(const char *command, QTextStream &err)
{
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return true;
    err << "El comando " << command << " necesita la aplicación gráfica (QGuiApplication) para las fuentes.\n";
    return false;
}

int run(const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    const std::optional<Options> parsed = parseOptions(arguments);
    if (!parsed) {
        err << usage();
        return 2;
    }
    const Options &o = *parsed;
    if (o.command == QLatin1String("--help") || o.command == QLatin1String("-h")) {
        out << usage();
        return 0;
    }
    if (isDataCommand(o.command))
        return runData(o, out, err);

    // The registry is built only for the commands dispatched after this point, not for data
    // commands.
    ProcedureRegistry registry;
    database::registerProcedures(registry);
    if (o.command == QLatin1String("export"))
        return exportCommand(o.rest, o.configPath, registry, out, err);
    if (o.command == QLatin1String("report"))
        return reportCommand(o.rest, o.configPath, registry, out, err);
    if (o.command == QLatin1String("dc3"))
        return dc3Command(o.rest, o.configPath, registry, out, err);
    if (o.command == QLatin1String("mail-test"))
        return mailTest(o.configPath, registry, o.rest, out, err);
    err << "Orden desconocida: " << o.command << "\n\n" << usage();
    return 2;
}

} // namespace capa::cli
