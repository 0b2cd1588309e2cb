/*
 * Shared steps of the commands: loading config.ini and turning statement words into a Command,
 * each printing its own message and returning false on failure.
 */
#include "CliSupport.h"

#include "data/ExecParser.h"

namespace capa::cli {

bool loadConfig(const QString &path, Config *config, QTextStream &err)
{
    *config = Config::load(path);
    // Three checks in order: the missing file, a load error, then invalid settings; only the first
    // one found is printed.
    if (!config->exists()) {
        err << "No se encontró el archivo de configuración " << path << ".\n";
        return false;
    }
    if (!config->error().isEmpty()) {
        err << config->error() << '\n';
        return false;
    }
    if (const QString problem = config->settingsError(); !problem.isEmpty()) {
        err << problem << '\n';
        return false;
    }
    return true;
}

bool parseStatement(const QStringList &words, Command *command, QTextStream &err)
{
    // Words are joined with single spaces, so the shell's word boundaries are lost, e.g. [exec, p,
    // 1] becomes "exec p 1".
    try {
        *command = commandFromText(words.join(QLatin1Char(' ')));
        return true;
    } catch (const ExecSyntaxError &e) {
        err << e.message() << '\n';
        return false;
    }
}

} // namespace capa::cli
