/*
 * Turns a screen's report request into a preview, a designer session or a PDF file. run() resolves
 * the definition's path under the reports folder, offers to create a missing definition, collects
 * the caller's queries as data sets and flattens the variables. It then opens the designer, or
 * reads and prepares the definition and hands the renderer to the preview or to the PDF writer.
 * Failures reach the caller as a false return and, when an ErrorReporter is set, as a report.
 */
#include "reports/ReportGenerator.h"

#include "data/ErrorReporter.h"
#include "data/RowCursor.h"
#include "reports/ReportBook.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace capa {

namespace {

// Definitions are named as on the original Windows installs: any letter case, backslashes.
QString resolveIgnoringCase(const QString &path)
{
    // An exact match costs one lookup; only a miss walks the path one component at a time.
    const QString clean = QDir::cleanPath(path);
    if (QFileInfo::exists(clean))
        return clean;
    const QStringList parts = clean.split(u'/');
    // An absolute path keeps its leading slash; a relative one starts empty and is searched from
    // the current folder (".").
    QString resolved = clean.startsWith(u'/') ? QStringLiteral("/") : QString();
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString &part = parts.at(i);
        // The leading slash of an absolute path splits into an empty first part, which is skipped.
        if (part.isEmpty())
            continue;
        // Appending to "/" needs no extra separator.
        QString next = resolved.isEmpty() || resolved.endsWith(u'/') ? resolved + part : resolved + u'/' + part;
        // Each component tries its exact name first, then the first folder entry equal to it
        // ignoring case, e.g. "freports/X.FR3" becomes "FReports/x.fr3" when those are the names
        // on disk.
        if (!QFileInfo::exists(next)) {
            const QDir dir(resolved.isEmpty() ? QStringLiteral(".") : resolved);
            const QStringList entries = dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
            const auto match = std::find_if(entries.begin(), entries.end(), [&](const QString &entry) {
                return entry.compare(part, Qt::CaseInsensitive) == 0;
            });
            if (match == entries.end())
                return clean; // does not exist: callers ask whether to create it
            next = dir.filePath(*match);
        }
        resolved = next;
    }
    return resolved;
}

} // namespace

QString resolveReportPath(const QString &path)
{
    // Windows separators become '/' before cleanPath, so "..\x" segments fold like Unix ones.
    return resolveIgnoringCase(QString(path).replace(u'\\', u'/'));
}

QList<ReportVariableValue> reportVariableValues(const QList<ReportVariable> &variables)
{
    QList<ReportVariableValue> values;
    for (const ReportVariable &v : variables) {
        const QVariant value = reportVariableValue(v.value);
        values.append({v.name, value});
        // A variable with a category is listed twice with the same value: "empresa" in category
        // "Datos" gives "empresa" and "Datos.empresa".
        if (!v.category.isEmpty())
            values.append({v.category + u'.' + v.name, value});
    }
    return values;
}

std::optional<ReportDefinition> ReportJob::readDefinition(QString *error) const
{
    return readReportDefinitionFile(definitionPath, error);
}

std::unique_ptr<ReportRenderer> ReportJob::renderer(const ReportDefinition &definition, QString *error) const
{
    // completeBaseName drops only the last suffix: "..\Freports\x.fr3" looks up "x".
    const QString footerName =
        definition.footerName.isEmpty() ? QFileInfo(definitionPath).completeBaseName() : definition.footerName;
    // Without a lookup the report gets empty company texts.
    const ReportCompanyTexts texts = companyTexts ? companyTexts(footerName) : ReportCompanyTexts();
    // Relative image paths in the definition are taken from the definition's own folder.
    auto renderer = std::make_unique<ReportRenderer>(definition, dataSets, variables, texts,
                                                     QFileInfo(definitionPath).absolutePath());
    // A renderer that fails to compile is discarded here; the message is already in error.
    if (!renderer->prepare(error))
        return nullptr;
    return renderer;
}

bool writeReportPdf(ReportRenderer &renderer, const ReportDefinition &definition, const QString &file, QString *error)
{
    ReportBook book(definition, renderer);
    return writeReportPdf(book, file, error);
}

ReportGenerator::ReportGenerator(QString reportsFolder, ReportInteraction *interaction, ErrorReporter *errors,
                                 CompanyTextsLookup companyTexts)
    : m_folder(std::move(reportsFolder)), m_interaction(interaction), m_errors(errors),
      m_companyTexts(std::move(companyTexts))
{
}

QString programReportsFolder(const QString &programFolder)
{
    // An FReports folder in the current folder takes precedence over the program's.
    const QString local = QDir::current().filePath(QStringLiteral("FReports"));
    if (QDir(local).exists())
        return local;
    return QDir(programFolder).filePath(QStringLiteral("FReports"));
}

QString ReportGenerator::definitionPath(const QString &file) const
{
    // The file name may climb out of the folder ("..\Freports\x.fr3"); cleanPath inside the
    // resolver folds the "..".
    return resolveIgnoringCase(m_folder + u'/' + QString(file).replace(u'\\', u'/'));
}

bool ReportGenerator::generate(const QString &file, const QList<ReportQuery> &data, bool design,
                               const QList<ReportVariable> &variables)
{
    return run(Output::Preview, file, data, design, variables, {});
}

bool ReportGenerator::generatePdf(const QString &file, const QList<ReportQuery> &data, bool design,
                                  const QList<ReportVariable> &variables, const QString &outputName)
{
    return run(Output::Pdf, file, data, design, variables, outputName);
}

void ReportGenerator::reportError(const QString &file, const QString &description)
{
    // Without an ErrorReporter the failure shows only as the false return.
    if (m_errors)
        m_errors->report({QStringLiteral("Error"), QStringLiteral("Reporte %1").arg(file), description, {}});
}

void ReportGenerator::reportSkippedImages(const QString &file, const ReportRenderer &renderer)
{
    // Missing images are a warning, reported after a preview or PDF that otherwise succeeded.
    if (m_errors && !renderer.skippedImages().isEmpty())
        m_errors->report(
            {QStringLiteral("Advertencia"),
             QStringLiteral("Reporte %1").arg(file),
             QStringLiteral("Imágenes que no se imprimieron: ") + renderer.skippedImages().join(QStringLiteral("; ")),
             {}});
}

bool ReportGenerator::run(Output output, const QString &file, const QList<ReportQuery> &data, bool design,
                          const QList<ReportVariable> &variables, const QString &outputName)
{
    ReportJob job;
    job.definitionPath = definitionPath(file);
    job.companyTexts = m_companyTexts;
    // Declining stops with a message; accepting forces design mode so the designer starts the new
    // definition.
    if (!QFileInfo::exists(job.definitionPath)) {
        if (!m_interaction->askYesNo(QStringLiteral("¿ No Existe el reporte, desea crear uno nuevo ?"),
                                     QStringLiteral("Seleccione"))) {
            m_interaction->stop(QStringLiteral("Proceso Cancelado"), QStringLiteral("Atencion"));
            return false;
        }
        design = true;
    }
    // Entries without a query are skipped; each data set stores the address of the query's result.
    for (const ReportQuery &q : data)
        if (q.query)
            job.dataSets.append({q.alias, &q.query->result()});
    // Even the designer needs at least one data set.
    if (job.dataSets.isEmpty()) {
        m_interaction->stop(QStringLiteral("No paso datos a imprimir"), QStringLiteral("Proceso cancelado"));
        return false;
    }
    job.variables = reportVariableValues(variables);
    // Design mode returns true when the designer closes, without reading or compiling the
    // definition.
    if (design) {
        m_interaction->showDesigner(job);
        return true;
    }
    QString error;
    const auto definition = job.readDefinition(&error);
    // Reading and preparing share one message, so either failure is reported the same way.
    const auto renderer = definition ? job.renderer(*definition, &error) : nullptr;
    if (!renderer) {
        reportError(file, error);
        return false;
    }
    if (output == Output::Preview) {
        m_interaction->showPreview(job, *definition, *renderer);
        // Skipped images are known only after the preview has rendered.
        reportSkippedImages(file, *renderer);
        return true;
    }
    // The extension is appended as given: outputName "listado" writes "listado.PDF".
    if (!writeReportPdf(*renderer, *definition, outputName + QStringLiteral(".PDF"), &error)) {
        reportError(file, error);
        return false;
    }
    reportSkippedImages(file, *renderer);
    return true;
}

} // namespace capa
