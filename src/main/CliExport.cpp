/*
 * Implements the export command, which writes a statement's rows to a workbook. It parses the
 * words after "export" into options and a statement, resolves the layout and workbook format, runs
 * the statement through TAdoDataSource and hands the rows to mdlGeneraExcel. Bad options, an
 * unknown layout and an unknown format return 2; config.ini and statement problems return 1, and
 * all of these are found before any connection opens. An empty result is refused rather than
 * written as an empty book. Errors reported through PrintingErrorReporter turn an otherwise
 * written book into exit code 1.
 */
#include "CliExport.h"
#include "CliSupport.h"

#include "CliReporter.h"
#include "data/Backend.h"
#include "data/Config.h"
#include "data/ExecParser.h"
#include "data/TAdoDataSource.h"
#include "reports/mdlGeneraExcel.h"

#include <QDir>

namespace capa::cli {

namespace {

// The layout defaults to "lista", so a missing --diseno gives ExcelLayout::List; format stays
// empty to mean the config.ini default.
struct ExportOptions {
    QString file;
    QString format;
    QString layout = QStringLiteral("lista");
    QString title;
    QString title2;
    QString title3;
    QStringList statement;
};

// Options take the next word as their value; every other word belongs to the statement.
bool parse(const QStringList &args, ExportOptions *o, QTextStream &err)
{
    // Maps each value option to the field it fills; a repeated option overwrites its earlier
    // value, so the last one wins.
    const QHash<QString, QString *> options{
        {QStringLiteral("--archivo"), &o->file},   {QStringLiteral("--formato"), &o->format},
        {QStringLiteral("--diseno"), &o->layout},  {QStringLiteral("--titulo"), &o->title},
        {QStringLiteral("--titulo2"), &o->title2}, {QStringLiteral("--titulo3"), &o->title3},
    };
    for (qsizetype i = 0; i < args.size(); ++i) {
        // value() gives null for any word that is not an option, which sends it to the statement;
        // e.g. --titulo Ventas select 1 sets title to Ventas and statement to [select, 1].
        QString *target = options.value(args.at(i));
        if (!target) {
            o->statement << args.at(i);
            continue;
        }
        // An option given as the last word has no value to take.
        if (i + 1 >= args.size()) {
            err << "Falta el valor de " << args.at(i) << ".\n";
            return false;
        }
        *target = args.at(++i);
    }
    // Only the workbook path and the statement are required; format, layout and titles may be
    // omitted.
    if (o->file.trimmed().isEmpty()) {
        err << "Indique el archivo del libro con --archivo.\n";
        return false;
    }
    if (o->statement.isEmpty()) {
        err << "Indique la sentencia cuyos renglones se exportan.\n";
        return false;
    }
    return true;
}

// Ignores case and surrounding blanks, so " Matriz " gives Matrix; on an unknown name *layout is
// left untouched and false is returned.
bool layoutOf(const QString &name, ExcelLayout *layout)
{
    const QString n = name.trimmed().toLower();
    if (n == QLatin1String("lista"))
        *layout = ExcelLayout::List;
    else if (n == QLatin1String("15x11"))
        *layout = ExcelLayout::Groups;
    else if (n == QLatin1String("matriz"))
        *layout = ExcelLayout::Matrix;
    else
        return false;
    return true;
}

} // namespace

QString exportUsage()
{
    return QStringLiteral(
        "  export --archivo ARCHIVO [--formato xls|xlsx] [--diseno lista|15x11|matriz]\n"
        "         [--titulo T] [--titulo2 T] [--titulo3 T] \"SENTENCIA\"\n"
        "      Escribe los renglones de una sentencia SQL o llamada \"exec\" en un libro de Excel.\n"
        "      El formato por omisión es el de FORMATOEXCEL en [VARIABLES] de config.ini (xls si falta);\n"
        "      el archivo conserva su nombre y toma la extensión del formato. --titulo3 es la línea de\n"
        "      detalle del diseño 15x11 o el tercer título de la matriz.\n");
}

int exportCommand(const QStringList &args, const QString &configPath, const ProcedureRegistry &registry,
                  QTextStream &out, QTextStream &err)
{
    // Help is checked before parsing, so --help anywhere in args, even as an option's value,
    // prints usage and exits 0.
    if (args.contains(QStringLiteral("--help")) || args.contains(QStringLiteral("-h"))) {
        out << exportUsage();
        return 0;
    }
    ExportOptions o;
    if (!parse(args, &o, err))
        return 2;
    ExcelLayout layout = ExcelLayout::List;
    if (!layoutOf(o.layout, &layout)) {
        err << "Diseño desconocido: " << o.layout << " (lista, 15x11 o matriz).\n";
        return 2;
    }
    Config config;
    if (!loadConfig(configPath, &config, err))
        return 1;
    // The format starts from config.ini's setting and only a given --formato replaces it, which is
    // why config is loaded before the format is checked.
    WorkbookFormat format = workbookFormat(config);
    if (!o.format.isEmpty() && !parseWorkbookFormat(o.format, &format)) {
        err << "Formato desconocido: " << o.format << " (xls o xlsx).\n";
        return 2;
    }
    Command command;
    if (!parseStatement(o.statement, &command, err))
        return 1;

    PrintingErrorReporter reporter(err);
    // The reporter is handed to the backend so library errors are printed and counted for the
    // final exit code.
    TAdoDataSource source(Backend{configPath, &registry, &reporter});
    if (!source.Connect())
        return 1;
    bool ok = false;
    const ResultSet result = source.open(command, &ok);
    if (!ok)
        return 1;
    // An empty result stops here with 1 instead of producing a book without rows.
    if (result.isEmpty()) {
        err << "El Reporte no puede ser generado, no se encontro información.\n";
        return 1;
    }
    mdlGeneraExcel service(format, &reporter);
    // Column descriptions come from the result's columns; the three titles pass through as given,
    // empty when omitted.
    const ExcelRequest request{o.file, o.title, o.title2, o.title3, ExcelColumns::of(result.columns)};
    if (!service.generate(layout, request, result.rows))
        return 1;
    // lastFile() is printed rather than o.file because, as the usage states, the file takes the
    // format's extension.
    out << "Libro escrito: " << QDir::toNativeSeparators(service.lastFile()) << " (" << result.rows.size()
        << " renglones)\n";
    // A written book still yields 1 when any error was reported along the way.
    return reporter.count == 0 ? 0 : 1;
}

} // namespace capa::cli
