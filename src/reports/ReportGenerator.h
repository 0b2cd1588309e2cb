#pragma once

#include "data/ReportVariable.h"
#include "reports/ReportRenderer.h"

#include <functional>
#include <memory>

namespace capa {

class ErrorReporter;
class RowCursor;

// One open query handed to a report under the alias its definition reads it by.
struct ReportQuery {
    QString alias;
    const RowCursor *query = nullptr;
};

// Reads the company texts of a report by the name its definition gives (or its file's base name).
using CompanyTextsLookup = std::function<ReportCompanyTexts(const QString &reportName)>;

// Everything one report needs: where its definition is, its data and variables. The data stay
// owned by the caller and must outlive the job.
struct ReportJob {
    QString definitionPath;
    QList<ReportDataSet> dataSets;
    QList<ReportVariableValue> variables;
    CompanyTextsLookup companyTexts;

    // Parses a definition's text and checks every expression against this job's data; the
    // renderer is ready to draw, or null with a readable message.
    std::unique_ptr<ReportRenderer> renderer(const ReportDefinition &definition, QString *error) const;
    std::optional<ReportDefinition> readDefinition(QString *error) const;
};

// Writes the report to a PDF file; false with a readable message when the file cannot be written.
bool writeReportPdf(ReportRenderer &renderer, const ReportDefinition &definition, const QString &file, QString *error);

// What the report generator asks of its user; the GUI answers through the message service and
// shows its own preview and designer, the engine library stays free of widgets.
class ReportInteraction {
public:
    virtual ~ReportInteraction() = default;
    virtual bool askYesNo(const QString &question, const QString &title) = 0;
    virtual void stop(const QString &text, const QString &title) = 0;
    // Both return when their window is closed.
    virtual void showPreview(const ReportJob &job, const ReportDefinition &definition, ReportRenderer &renderer) = 0;
    virtual void showDesigner(const ReportJob &job) = 0;
};

// Produces the reports of the screens: preview (or designer), or a PDF file with no window.
class ReportGenerator {
public:
    ReportGenerator(QString reportsFolder, ReportInteraction *interaction, ErrorReporter *errors,
                    CompanyTextsLookup companyTexts = {});

    // Shows the report in the preview, or the designer when `design` is set or the definition
    // does not exist and the user asks for a new one. False when cancelled or it failed (reported).
    bool generate(const QString &file, const QList<ReportQuery> &data, bool design,
                  const QList<ReportVariable> &variables);
    // Writes `outputName` + ".PDF"; the designer still opens when `design` is set.
    bool generatePdf(const QString &file, const QList<ReportQuery> &data, bool design,
                     const QList<ReportVariable> &variables, const QString &outputName);

    // The definition's path: the name is appended to the reports folder as callers write it
    // ("..\Freports\x.fr3" included), backslashes and letter case of folders notwithstanding.
    QString definitionPath(const QString &file) const;

private:
    enum class Output { Preview, Pdf };
    bool run(Output output, const QString &file, const QList<ReportQuery> &data, bool design,
             const QList<ReportVariable> &variables, const QString &outputName);
    void reportError(const QString &file, const QString &description);
    void reportSkippedImages(const QString &file, const ReportRenderer &renderer);

    QString m_folder;
    ReportInteraction *m_interaction;
    ErrorReporter *m_errors;
    CompanyTextsLookup m_companyTexts;
};

// Where the program's definitions are: FReports in the current folder (where config.ini lives), so an
// office can keep its own edited definitions, else FReports beside the program in `programFolder`.
QString programReportsFolder(const QString &programFolder);

// A definition's path as callers write it, found in any letter case of its folders and file (the
// original Windows installs named them freely); the path unchanged when nothing matches.
QString resolveReportPath(const QString &path);

// The variable list a report sees: values unquoted, names usable alone or as "Categoria.Nombre".
QList<ReportVariableValue> reportVariableValues(const QList<ReportVariable> &variables);

} // namespace capa
