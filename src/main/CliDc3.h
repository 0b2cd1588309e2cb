#pragma once

#include <QString>
#include <QStringList>
#include <QTextStream>

namespace capa {
class ProcedureRegistry;
}

namespace capa::cli {

// The usage lines of the dc3 command, for the tool's help.
QString dc3Usage();

// dc3 --empresa N --anio AAAA [--programacion ID] [--trabajador CODIGO] [--solo-asistentes]
//     [--representante-trabajadores T] [--representante-empresa T] [--giro T] (--archivo F.pdf | --carpeta DIR):
// the fronts of the year's DC-3 certificates in one PDF, or each worker's front and back in a folder.
// Needs a QGuiApplication. Returns the process exit code.
int dc3Command(const QStringList &args, const QString &configPath, const ProcedureRegistry &registry, QTextStream &out,
               QTextStream &err);

// The definition a report names: the file as given when it exists, otherwise a bare name ("x.fr3")
// looked up in the program's report folder (FReports in the current folder, else beside the program),
// in any letter case.
QString reportDefinitionPath(const QString &name);

} // namespace capa::cli
