#pragma once

#include "data/Call.h"
#include "data/Config.h"

#include <QStringList>
#include <QTextStream>

namespace capa::cli {

// config.ini as every command reads it; false, with the message printed, when it is missing or unreadable.
bool loadConfig(const QString &path, Config *config, QTextStream &err);

// The statement words of a command as one SQL text or `exec` call; false, with the tokenizer's
// message printed, when a call does not parse.
bool parseStatement(const QStringList &words, Command *command, QTextStream &err);

} // namespace capa::cli
