#pragma once

#include <QString>
#include <QStringList>
#include <QTextStream>

namespace capa {
class ProcedureRegistry;
}

namespace capa::cli {

// The usage lines of the report command, for the tool's help.
QString reportUsage();

// report --definicion ARCHIVO.fr3 --archivo SALIDA.pdf [--alias Datos] [--empresa N]
//        [--var [Categoria.]Nombre=Valor]... "SENTENCIA": the rows of a statement or `exec` call
// printed through a report definition to a PDF file. `args` are the words after "report".
// Needs a QGuiApplication (fonts and the PDF writer). Returns the process exit code.
int reportCommand(const QStringList &args, const QString &configPath, const ProcedureRegistry &registry,
                  QTextStream &out, QTextStream &err);

} // namespace capa::cli
