#pragma once

#include "data/Call.h"
#include "data/Config.h"

#include <QStringList>
#include <QTextStream>

namespace capa::cli {

// config.ini as every command reads it; false, with the message printed, when it is missing or unreadable.
bool loadConfig(const QString &path, Config *config, QTextStream &err);

// Whether the tool runs as a graphical application, which printing needs for its fonts; false, with the
// message printed for `command`, when it does not.
bool hasFonts(const char *command, QTextStream &err);

// The statement words of a command as one SQL text or `exec` call; false, with the tokenizer's
// message printed, when a call does not parse.
bool parseStatement(const QStringList &words, Command *command, QTextStream &err);

} // namespace capa::cli
