#pragma once

#include <QString>
#include <QStringList>
#include <QTextStream>

namespace capa {
class ProcedureRegistry;
}

namespace capa::cli {

QString mailUsage();

// `mail-test [--to DIRECCION]`: sends the test mail with the saved mail settings to the account
// itself or to DIRECCION, and prints the result or the reason it was not sent. Returns the exit code:
// 0 sent, 1 not sent (or no settings or no database), 2 bad arguments.
int mailTest(const QString &configPath, const ProcedureRegistry &registry, const QStringList &args, QTextStream &out,
             QTextStream &err);

} // namespace capa::cli
