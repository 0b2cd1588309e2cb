#include "CliReport.h"
#include "CliSupport.h"

#include "CliReporter.h"
#include "data/Backend.h"
#include "data/CompanyCode.h"
#include "data/CompanyData.h"
#include "data/Config.h"
#include "data/ExecParser.h"
#include "data/ReportFooterTexts.h"
#include "data/TAdoDataSource.h"
#include "data/clsConexion.h"
#include "reports/ReportGenerator.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>

namespace capa::cli {

namespace {

struct ReportOptions {
    QString definition;
    QString file;
    QString alias = QStringLiteral("Datos");
    QString company;
    QList<ReportVariable> variables;
    QStringList statement;
};

// "[Categoria.]Nombre=Valor": the value is always text (a registration like 0012 keeps its zeros).
bool parseVariable(const QString &text, QList<ReportVariable> *variables)
{
    const qsizetype equals = text.indexOf(u'=');
    if (equals <= 0)
        return false;
    const QString key = text.left(equals).trimmed();
    const qsizetype dot = key.indexOf(u'.');
    const QString value = u'\'' + text.mid(equals + 1) + u'\'';
    if (dot > 0)
        variables->append({key.left(dot), key.mid(dot + 1), value});
    else
        variables->append({QString(), key, value});
    return true;
}

bool parse(const QStringList &args, ReportOptions *o, QTextStream &err)
{
    const QHash<QString, QString *> options{{QStringLiteral("--definicion"), &o->definition},
                                            {QStringLiteral("--archivo"), &o->file},
                                            {QStringLiteral("--alias"), &o->alias},
                                            {QStringLiteral("--empresa"), &o->company}};
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &word = args.at(i);
        QString *target = options.value(word);
        if (!target && word != QLatin1String("--var")) {
            o->statement << word;
            continue;
        }
        if (i + 1 >= args.size()) {
            err << "Falta el valor de " << word << ".\n";
            return false;
        }
        const QString value = args.at(++i);
        if (target) {
            *target = value;
        } else if (!parseVariable(value, &o->variables)) {
            err << "La variable debe escribirse Nombre=Valor o Categoria.Nombre=Valor: " << value << '\n';
            return false;
        }
    }
    if (o->definition.trimmed().isEmpty() || o->file.trimmed().isEmpty()) {
        err << "Indique la definición con --definicion y el PDF con --archivo.\n";
        return false;
    }
    if (o->statement.isEmpty()) {
        err << "Indique la sentencia cuyos renglones se imprimen.\n";
        return false;
    }
    return true;
}

// Company set A from the company's data, for definitions that print it; --var values win.
QList<ReportVariable> companyVariables(TAdoDataSource &source, const QString &code)
{
    const auto company = companyInformation(source, code);
    if (!company)
        return {};
    const auto quoted = [](const QString &v) { return u'\'' + v + u'\''; };
    return {{QStringLiteral("ORVE"), QStringLiteral("NombreE"), quoted(company->name)},
            {QStringLiteral("ORVE"), QStringLiteral("RegPatE"), quoted(company->employerRegistration)},
            {QStringLiteral("ORVE"), QStringLiteral("RFCE"), quoted(company->taxId)}};
}

} // namespace

QString reportUsage()
{
    return QStringLiteral(
        "  report --definicion ARCHIVO.fr3 --archivo SALIDA.pdf [--alias Datos] [--empresa N]\n"
        "         [--var [Categoria.]Nombre=Valor]... \"SENTENCIA\"\n"
        "      Imprime los renglones de una sentencia SQL o llamada \"exec\" con una definición de\n"
        "      reporte, directo a un PDF. Con --empresa agrega NombreE, RegPatE y RFCE de la empresa\n"
        "      y sus textos de pie de página; --var agrega o reemplaza variables (siempre texto).\n");
}

int reportCommand(const QStringList &args, const QString &configPath, const ProcedureRegistry &registry,
                  QTextStream &out, QTextStream &err)
{
    if (args.contains(QStringLiteral("--help")) || args.contains(QStringLiteral("-h"))) {
        out << reportUsage();
        return 0;
    }
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        err << "El comando report necesita la aplicación gráfica (QGuiApplication) para las fuentes.\n";
        return 1;
    }
    ReportOptions o;
    if (!parse(args, &o, err))
        return 2;
    Config config;
    if (!loadConfig(configPath, &config, err))
        return 1;
    Command command;
    if (!parseStatement(o.statement, &command, err))
        return 1;

    PrintingErrorReporter reporter(err);
    const Backend backend{configPath, &registry, &reporter};
    TAdoDataSource source(backend);
    if (!source.Connect())
        return 1;
    bool ok = false;
    const ResultSet rows = source.open(command, &ok);
    if (!ok)
        return 1;

    ReportJob job;
    job.definitionPath = QFileInfo(o.definition).absoluteFilePath();
    job.dataSets.append({o.alias, &rows});
    QList<ReportVariable> variables;
    clsConexion connection(backend);
    if (!o.company.isEmpty()) {
        const QString code = companyCode(companyNumber(o.company));
        variables = companyVariables(source, code);
        job.companyTexts = [&connection, code](const QString &name) {
            return readReportFooterTexts(connection, code, name);
        };
    }
    job.variables = reportVariableValues(variables + o.variables);
    // A later variable of the same name replaces an earlier one: the renderer reads the last.
    std::reverse(job.variables.begin(), job.variables.end());

    QString error;
    const auto definition = job.readDefinition(&error);
    const auto renderer = definition ? job.renderer(*definition, &error) : nullptr;
    if (!renderer || !writeReportPdf(*renderer, *definition, o.file, &error)) {
        err << "Reporte " << QDir::toNativeSeparators(o.definition) << ": " << error << '\n';
        return 1;
    }
    out << "Reporte escrito: " << QDir::toNativeSeparators(o.file) << " (" << renderer->pageCount() << " páginas, "
        << rows.rows.size() << " renglones)\n";
    return reporter.count == 0 ? 0 : 1;
}

} // namespace capa::cli
