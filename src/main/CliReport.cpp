/*
 * Implements the report command in two modes, chosen by whether statement words remain after the
 * options. With a statement, its rows are read and printed through the named definition. Without
 * one, the definition must load as a DatabaseReport carrying its own query, and --param and
 * --seleccion configure it. In both modes the definition is loaded and checked before connecting,
 * --empresa adds company variables and footer texts, and the result is written as a PDF. Option
 * errors return 2, later failures return 1, and errors reported by the libraries turn a written
 * PDF into 1.
 */
#include "CliReport.h"

#include "CliDc3.h"
#include "CliReporter.h"
#include "CliSupport.h"
#include "CliTool.h"
#include "data/Backend.h"
#include "data/CompanyCode.h"
#include "data/CompanyData.h"
#include "data/Config.h"
#include "data/ExecParser.h"
#include "data/ReportFooterTexts.h"
#include "data/TAdoDataSource.h"
#include "data/clsConexion.h"
#include "reports/DatabaseReport.h"
#include "reports/ReportGenerator.h"

#include <QDir>
#include <QFileInfo>

namespace capa::cli {

namespace {

// The alias defaults to Datos and is the name the statement's rows receive in the definition.
struct ReportOptions {
    QString definition;
    QString file;
    QString alias = QStringLiteral("Datos");
    QString company;
    QList<ReportVariable> variables;
    QStringList statement;
    // For a definition with its own statement: parameter values, and the selection formulas each for
    // the sub-report named before it (the main report when none was).
    QList<QPair<QString, QString>> parameters;
    QList<QPair<QString, QString>> selections; // {sub-report, formula}
};

// "Nombre=Valor" of --param; the value stays text until the parameter's type converts it.
bool parseParameter(const QString &text, QList<QPair<QString, QString>> *parameters)
{
    // equals <= 0 rejects both a missing '=' and an empty name such as "=5"; the value after '='
    // is kept untrimmed and may be empty.
    const qsizetype equals = text.indexOf(u'=');
    if (equals <= 0)
        return false;
    parameters->append({text.left(equals).trimmed(), text.mid(equals + 1)});
    return true;
}

// "[Categoria.]Nombre=Valor": the value is always text (a registration like 0012 keeps its zeros).
bool parseVariable(const QString &text, QList<ReportVariable> *variables)
{
    const qsizetype equals = text.indexOf(u'=');
    if (equals <= 0)
        return false;
    const QString key = text.left(equals).trimmed();
    const qsizetype dot = key.indexOf(u'.');
    // The quotes make the value a text literal: Clave=0012 gives no category, name Clave and value
    // '0012', while ORVE.RFCE=X gives category ORVE.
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
    // These options may repeat and accumulate instead of overwriting each other.
    const QStringList listOptions{QStringLiteral("--var"), QStringLiteral("--param"), QStringLiteral("--subreporte"),
                                  QStringLiteral("--seleccion")};
    // Persists across words, so each --seleccion applies to the latest --subreporte, or to the
    // main report (empty name) before any.
    QString subreport;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &word = args.at(i);
        QString *target = options.value(word);
        if (!target && !listOptions.contains(word)) {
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
        } else if (word == QLatin1String("--subreporte")) {
            subreport = value;
        } else if (word == QLatin1String("--seleccion")) {
            o->selections.append({subreport, value});
        } else if (word == QLatin1String("--param")) {
            if (!parseParameter(value, &o->parameters)) {
                err << "El parámetro debe escribirse Nombre=Valor: " << value << '\n';
                return false;
            }
        } else if (!parseVariable(value, &o->variables)) {
            err << "La variable debe escribirse Nombre=Valor o Categoria.Nombre=Valor: " << value << '\n';
            return false;
        }
    }
    // The definition and the output path are required in both modes; whether a statement is needed
    // is decided by the caller.
    if (o->definition.trimmed().isEmpty() || o->file.trimmed().isEmpty()) {
        err << "Indique la definición con --definicion y el PDF con --archivo.\n";
        return false;
    }
    return true;
}

// A definition with its own statement: its parameters from --param, its selection formulas, run on
// the database config.ini names.
int ownStatementReport(const ReportOptions &o, DatabaseReport &report, TAdoDataSource &source,
                       const QList<ReportVariable> &variables, const CompanyTextsLookup &texts,
                       PrintingErrorReporter &reporter, QTextStream &out, QTextStream &err)
{
    QString error;
    bool ok = true;
    // The && short-circuits, so after the first failure no further parameter, selection or run is
    // attempted and error keeps the first message.
    for (const auto &[name, value] : o.parameters)
        ok = ok && report.setParameter(name, value, &error);
    for (const auto &[subreport, formula] : o.selections)
        ok = ok && report.selectSection(subreport, &error) && report.setSelection(formula, &error);
    ok = ok && report.run(source, variables, texts, &error);
    // The book is taken even after a failure; the || skips writeReportPdf when ok is false.
    ReportBook book = report.book();
    if (!ok || !writeReportPdf(book, o.file, &error)) {
        err << "Reporte " << QDir::toNativeSeparators(o.definition) << ": " << error << '\n';
        return 1;
    }
    out << "Reporte escrito: " << QDir::toNativeSeparators(o.file) << " (" << book.pageCount() << " páginas, "
        << report.rowCount() << " renglones)\n";
    return reporter.count == 0 ? 0 : 1;
}

// Company set A from the company's data, for definitions that print it; --var values win.
QList<ReportVariable> companyVariables(TAdoDataSource &source, const QString &code)
{
    // Without company data no variables are added and the report goes on without them.
    const auto company = companyInformation(source, code);
    if (!company)
        return {};
    const auto quoted = [](const QString &v) { return u'\'' + v + u'\''; };
    // Values are quoted as text literals, as parseVariable does.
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
        "      y sus textos de pie de página; --var agrega o reemplaza variables (siempre texto).\n"
        "      Un nombre sin carpeta (capaCatalogoCurso.fr3) que no está en la carpeta actual se\n"
        "      busca en la carpeta de reportes del programa, como lo hacen las pantallas.\n"
        "  report --definicion REPORTE.rpt --archivo SALIDA.pdf [--empresa N] [--param Nombre=Valor]...\n"
        "         [[--subreporte NOMBRE] --seleccion FORMULA]...\n"
        "      Sin sentencia, la definición lee la base de datos con su propia consulta; --param da\n"
        "      el valor de cada parámetro y --seleccion filtra los renglones del reporte (o del\n"
        "      subreporte nombrado antes) con una fórmula como Datos.\"estatus\" = 'ACTIVO'.\n");
}

int reportCommand(const QStringList &args, const QString &configPath, const ProcedureRegistry &registry,
                  QTextStream &out, QTextStream &err)
{
    if (args.contains(QStringLiteral("--help")) || args.contains(QStringLiteral("-h"))) {
        out << reportUsage();
        return 0;
    }
    // Fonts are checked first because no report can render without a QGuiApplication.
    if (!hasFonts("report", err))
        return 1;
    ReportOptions o;
    if (!parse(args, &o, err))
        return 2;
    // Without a statement the definition must bring its own.
    DatabaseReport ownStatement;
    // The definition is loaded now so that one without its own query fails with 2 before
    // config.ini is read.
    if (o.statement.isEmpty()) {
        QString error;
        if (!ownStatement.load(reportDefinitionPath(o.definition), &error)) {
            err << "Indique la sentencia cuyos renglones se imprimen, o una definición con consulta propia.\n"
                << error << '\n';
            return 2;
        }
    } else if (!o.parameters.isEmpty() || !o.selections.isEmpty()) {
        err << "--param y --seleccion son para las definiciones con consulta propia, sin sentencia.\n";
        return 2;
    }
    Config config;
    if (!loadConfig(configPath, &config, err))
        return 1;
    Command command;
    if (!o.statement.isEmpty() && !parseStatement(o.statement, &command, err))
        return 1;
    // The definition is read and checked before anything reaches the database.
    ReportJob job;
    job.definitionPath = reportDefinitionPath(o.definition);
    std::optional<ReportDefinition> definition;
    // Only the statement mode reads a ReportDefinition here; the other mode already loaded its
    // DatabaseReport.
    if (!o.statement.isEmpty()) {
        QString error;
        definition = job.readDefinition(&error);
        if (!definition) {
            err << "Reporte " << QDir::toNativeSeparators(o.definition) << ": " << error << '\n';
            return 1;
        }
    }

    PrintingErrorReporter reporter(err);
    const Backend backend{configPath, &registry, &reporter};
    TAdoDataSource source(backend);
    if (!source.Connect())
        return 1;

    QList<ReportVariable> variables;
    CompanyTextsLookup companyTexts;
    // Declared outside the if because the footer lambda captures it by reference and is called
    // later, while rendering.
    clsConexion connection(backend);
    if (!o.company.isEmpty()) {
        // The code is computed once and used by both the company data lookup and the footer text
        // lookup.
        const QString code = companyCode(companyNumber(o.company));
        variables = companyVariables(source, code);
        companyTexts = [&connection, code](const QString &name) {
            return readReportFooterTexts(connection, code, name);
        };
    }
    if (o.statement.isEmpty()) {
        // A later variable of the same name replaces an earlier one: the renderer reads the first.
        QList<ReportVariable> ordered = o.variables + variables;
        return ownStatementReport(o, ownStatement, source, ordered, companyTexts, reporter, out, err);
    }

    bool ok = false;
    const ResultSet rows = source.openReading(command, &ok);
    if (!ok)
        return 1;
    // rows is held by address; it lives until this function returns, after rendering is done.
    job.dataSets.append({o.alias, &rows});
    job.companyTexts = companyTexts;
    // Company variables come first and --var values last; e.g. company NombreE 'A' and --var
    // NombreE=B give [A, B], which is reversed to [B, A].
    job.variables = reportVariableValues(variables + o.variables);
    // A later variable of the same name replaces an earlier one: the renderer reads the last.
    std::reverse(job.variables.begin(), job.variables.end());

    QString error;
    // A null renderer means the definition could not be prepared with these data sets, and error
    // says why.
    const auto renderer = job.renderer(*definition, &error);
    if (!renderer || !writeReportPdf(*renderer, *definition, o.file, &error)) {
        err << "Reporte " << QDir::toNativeSeparators(o.definition) << ": " << error << '\n';
        return 1;
    }
    out << "Reporte escrito: " << QDir::toNativeSeparators(o.file) << " (" << renderer->pageCount() << " páginas, "
        << rows.rows.size() << " renglones)\n";
    // A written PDF still yields 1 when any error was reported.
    return reporter.count == 0 ? 0 : 1;
}

} // namespace capa::cli
