#pragma once

#include <QString>
#include <QStringList>
#include <QTextStream>

namespace capa {
class ProcedureRegistry;
}

namespace capa::cli {

// The usage lines of the export command, for the tool's help.
QString exportUsage();

// export [--formato xls|xlsx] [--diseno lista|15x11|matriz] --archivo RUTA [--titulo T] [--titulo2 T]
//        [--titulo3 T] "SENTENCIA": the rows of a statement or `exec` call as a workbook. `args` are the
// words after "export". Returns the process exit code.
int exportCommand(const QStringList &args, const QString &configPath, const ProcedureRegistry &registry,
                  QTextStream &out, QTextStream &err);

} // namespace capa::cli
