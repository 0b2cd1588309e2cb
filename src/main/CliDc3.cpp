/*
 * Implements the `dc3` command, which writes DC-3 certificates of a company's courses for a year
 * as PDF. parse checks the options into Dc3Options. dc3Command then connects, reads defaults for
 * the representatives and line of business from the database, lets given options override them,
 * and runs the front query. With --archivo every front goes into one PDF; with --carpeta each
 * worker gets a front of their own rows and a back made from the company data, both written by
 * writePdf. Errors and warnings pass through a counting reporter, and any reported message makes
 * the exit code 1.
 */
#include "CliDc3.h"

#include "CliReporter.h"
#include "CliSupport.h"
#include "CliTool.h"
#include "data/Backend.h"
#include "data/Certificates.h"
#include "data/CompanyCode.h"
#include "data/MDLOPERACION.h"
#include "data/ReportFooterTexts.h"
#include "data/TAdoDataSource.h"
#include "data/clsConexion.h"
#include "reports/Dc3Certificates.h"
#include "reports/Dc3Mailing.h"
#include "reports/ReportGenerator.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <optional>

namespace capa::cli {

using namespace Qt::Literals::StringLiterals;

namespace {

struct Dc3Options {
    // Programming and worker default to "0", which is passed to the query when no option narrows
    // it.
    QString company, year, programming = u"0"_s, worker = u"0"_s, file, folder;
    bool attendeesOnly = false;
    // Set only when the option appears, even with empty text; an absent option keeps the database
    // default.
    std::optional<QString> workersRepresentative, employerRepresentative, lineOfBusiness;
};

bool parse(const QStringList &args, Dc3Options *o, QTextStream &err)
{
    const QHash<QString, QString *> texts{
        {u"--empresa"_s, &o->company},   {u"--anio"_s, &o->year},    {u"--programacion"_s, &o->programming},
        {u"--trabajador"_s, &o->worker}, {u"--archivo"_s, &o->file}, {u"--carpeta"_s, &o->folder}};
    const QHash<QString, std::optional<QString> *> prefilled{
        {u"--representante-trabajadores"_s, &o->workersRepresentative},
        {u"--representante-empresa"_s, &o->employerRepresentative},
        {u"--giro"_s, &o->lineOfBusiness}};
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &word = args.at(i);
        if (word == u"--solo-asistentes"_s) {
            o->attendeesOnly = true;
            continue;
        }
        // Every word other than --solo-asistentes must be a known option followed by its value.
        if (!texts.contains(word) && !prefilled.contains(word)) {
            err << "Opción desconocida: " << word << '\n';
            return false;
        }
        if (i + 1 >= args.size()) {
            err << "Falta el valor de " << word << ".\n";
            return false;
        }
        // A repeated option keeps its last value.
        if (texts.contains(word))
            *texts.value(word) = args.at(++i);
        else
            *prefilled.value(word) = args.at(++i);
    }
    bool ok = false;
    const int year = o->year.toInt(&ok);
    // The year must be a whole number from 1 to 9999, and the company must not be blank.
    if (o->company.trimmed().isEmpty() || !ok || year < 1 || year > 9999) {
        err << "Indique la empresa con --empresa y el año (cuatro cifras) con --anio.\n";
        return false;
    }
    for (const QString *number : {&o->company, &o->programming, &o->worker}) {
        bool whole = false;
        // Parsed only as a test: " 12 " passes once trimmed, while "12a" fails.
        number->trimmed().toLongLong(&whole);
        if (!whole) {
            err << "No es un número: " << *number << '\n';
            return false;
        }
    }
    // Both empty or both given are refused, so exactly one output must be chosen.
    if (o->file.isEmpty() == o->folder.isEmpty()) {
        err << "Indique --archivo (un PDF con todos los anversos) o --carpeta (anverso y reverso de cada "
               "trabajador), no ambos.\n";
        return false;
    }
    return true;
}

// Writes `rows` through the definition `name` to `file`; false with the reason printed.
bool writePdf(const QString &name, const ResultSet &rows, const QList<ReportVariable> &variables,
              const CompanyTextsLookup &texts, const QString &file, PrintingErrorReporter &reporter, QTextStream &err)
{
    ReportJob job;
    job.definitionPath = reportDefinitionPath(name);
    job.dataSets.append({u"Datos"_s, &rows});
    job.variables = reportVariableValues(variables);
    job.companyTexts = texts;
    QString error;
    // A missing definition skips the renderer, and the error text from whichever step failed is
    // printed.
    const auto definition = job.readDefinition(&error);
    const auto renderer = definition ? job.renderer(*definition, &error) : nullptr;
    if (!renderer || !writeReportPdf(*renderer, *definition, file, &error)) {
        err << "Reporte " << name << ": " << error << '\n';
        return false;
    }
    // Skipped images do not fail the PDF, but they are reported, and that later makes the command
    // exit 1.
    if (!renderer->skippedImages().isEmpty())
        reporter.report({u"Advertencia"_s,
                         u"Reporte %1"_s.arg(name),
                         u"Imágenes que no se imprimieron: "_s + renderer->skippedImages().join(u"; "_s),
                         {}});
    return true;
}

} // namespace

QString reportDefinitionPath(const QString &name)
{
    const QFileInfo given(name);
    // A name that exists from the current folder, or holds a path separator, is taken as a path. A
    // bare name is looked up in the reports folder beside the executable.
    if (given.exists() || name.contains(u'/') || name.contains(u'\\'))
        return resolveReportPath(given.absoluteFilePath());
    return resolveReportPath(QDir(programReportsFolder(QCoreApplication::applicationDirPath())).filePath(name));
}

QString dc3Usage()
{
    return QStringLiteral(
        "  dc3 --empresa N --anio AAAA [--programacion ID] [--trabajador CODIGO] [--solo-asistentes]\n"
        "      [--representante-trabajadores T] [--representante-empresa T] [--giro T]\n"
        "      (--archivo SALIDA.pdf | --carpeta CARPETA)\n"
        "      Constancias DC-3 de los cursos STPS del año: con --archivo, los anversos en un solo PDF;\n"
        "      con --carpeta, un PDF de anverso y otro de reverso por trabajador, nombrados con su\n"
        "      código (ConstanciaDC3_Anverso_123.pdf). Sin --programacion, todos los cursos del año;\n"
        "      sin --trabajador, todos los trabajadores. Los representantes y el giro se toman del\n"
        "      registro de firmas y de la empresa, como los propone la pantalla, salvo que se indiquen.\n");
}

int dc3Command(const QStringList &args, const QString &configPath, const ProcedureRegistry &registry, QTextStream &out,
               QTextStream &err)
{
    // Help is answered before fonts, options or the database are checked.
    if (args.contains(u"--help"_s) || args.contains(u"-h"_s)) {
        out << dc3Usage();
        return 0;
    }
    if (!hasFonts("dc3", err))
        return 1;
    Dc3Options o;
    if (!parse(args, &o, err))
        return 2;
    Config config;
    if (!loadConfig(configPath, &config, err))
        return 1;
    PrintingErrorReporter reporter(err);
    const Backend backend{configPath, &registry, &reporter};
    TAdoDataSource source(backend);
    if (!source.Connect())
        return 1;
    clsConexion connection(backend);
    const qlonglong company = companyNumber(o.company);
    const QString code = companyCode(company);

    // The same reads as the screens, through the operations service: the signatures record and the company's
    // line of business give the defaults.
    const MDLOPERACION service(&source, code);
    Dc3Variables variables;
    const ResultSet signatures = service.consultaCatalogoData(u"capaObtenFirmas"_s);
    if (!signatures.isEmpty()) {
        variables.representanteEmpresa = signatures.first().trimmed(u"nombreempresa"_s);
        variables.representanteTrabajadores = signatures.first().trimmed(u"nombretrabajadores"_s);
    }
    variables.giroEmpresa = companyLineOfBusiness(connection, code);
    // Given options override the database values, even when they are empty.
    variables.representanteEmpresa = o.employerRepresentative.value_or(variables.representanteEmpresa);
    variables.representanteTrabajadores = o.workersRepresentative.value_or(variables.representanteTrabajadores);
    variables.giroEmpresa = o.lineOfBusiness.value_or(variables.giroEmpresa);

    const OpenQuery frontQuery = service.capaFormatoDC3(o.worker.trimmed(), o.year.trimmed(), o.programming.trimmed(),
                                                        o.attendeesOnly ? u"S"_s : u"N"_s);
    // Any error reported while querying stops here, before the empty-result check.
    if (reporter.count > 0)
        return 1;
    if (!frontQuery) {
        err << "No hay constancias DC-3 con esos datos.\n";
        return 1;
    }
    const ResultSet &fronts = frontQuery->result();
    const CompanyTextsLookup texts = [&connection, code](const QString &name) {
        return readReportFooterTexts(connection, code, name);
    };
    if (!o.file.isEmpty()) {
        if (!writePdf(dc3FrontReport, fronts, variables.variables(), texts, o.file, reporter, err))
            return 1;
        out << "Constancias escritas: " << QDir::toNativeSeparators(o.file) << " (" << fronts.size() << ")\n";
        // Also returns 1 when writePdf reported skipped images.
        return reporter.count == 0 ? 0 : 1;
    }

    // Back pages use the company data, which is the same for every worker.
    const OpenQuery backQuery = service.consultaEmpresa();
    if (!backQuery)
        return 1;
    const ResultSet &back = backQuery->result();
    if (!QDir().mkpath(o.folder)) {
        err << "No se pudo crear la carpeta " << QDir::toNativeSeparators(o.folder) << '\n';
        return 1;
    }
    Dc3FileNames names;
    QList<qlonglong> workers;
    const int column = fronts.columnIndex(u"codigo"_s);
    // Collects the distinct worker codes in the order they first appear; each gets one pair of
    // files.
    for (const Row &row : fronts.rows)
        if (!workers.contains(row.value(column).toLongLong()))
            workers << row.value(column).toLongLong();
    for (const qlonglong worker : workers) {
        const QString workerCode = QString::number(worker);
        const QString front = QDir(o.folder).filePath(names.front(workerCode) + u".pdf"_s);
        const QString reverse = QDir(o.folder).filePath(names.back(workerCode) + u".pdf"_s);
        // Stops at the first file that cannot be written; files already written stay in the
        // folder.
        if (!writePdf(dc3FrontReport, dc3RowsOf(fronts, worker), variables.variables(), texts, front, reporter, err) ||
            !writePdf(dc3BackReport, back, variables.variables(), texts, reverse, reporter, err))
            return 1;
    }
    out << "Constancias escritas en " << QDir::toNativeSeparators(o.folder) << ": " << workers.size()
        << " trabajadores, " << fronts.size() << " constancias\n";
    return reporter.count == 0 ? 0 : 1;
}

} // namespace capa::cli
