#pragma once

#include <QStringList>
#include <QTextStream>

#include <optional>

namespace capa::cli {

// The arguments as every command reads them: the config file (--config, or config.ini in the current
// folder), the command word and what follows it.
struct Options {
    QString configPath;
    QString command;
    QStringList rest;
};

// Nothing when there is no command word or --config has no value.
std::optional<Options> parseOptions(const QStringList &arguments);

// The commands that only reach the database (configure, create, migrate, run, update, procedures):
// they need none of the libraries that documents and mail do, so the tool starts without them.
bool isDataCommand(const QString &command);

// Runs one of those. Returns the process exit code.
int runData(const Options &options, QTextStream &out, QTextStream &err);

// What --help says of them.
QString dataUsage();

} // namespace capa::cli
