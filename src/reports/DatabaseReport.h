#pragma once

#include "reports/ReportBook.h"
#include "reports/ReportFilter.h"
#include "reports/ReportGenerator.h"

#include <QHash>

#include <memory>
#include <vector>

namespace capa {

class TAdoDataSource;

// A report whose definition reads the database itself (<parameter>, <query>, <subreport>): the
// caller chooses the sub-report it talks to, gives parameter values and a record-selection formula,
// then runs it on the program's own connection and shows, prints or saves its pages.
class DatabaseReport {
public:
    DatabaseReport();
    ~DatabaseReport();
    DatabaseReport(const DatabaseReport &) = delete;
    DatabaseReport &operator=(const DatabaseReport &) = delete;

    // Reads the definition; false with a readable message (also when it has no statement of its own).
    bool load(const QString &path, QString *error);
    bool isLoaded() const { return m_definition != nullptr; }
    const ReportDefinition &definition() const { return *m_definition; }
    const QString &path() const { return m_path; }

    // What a selection formula applies to from now on: a sub-report by name, or the main report ("").
    bool selectSection(const QString &subreport, QString *error);
    QString section() const;
    // A declared parameter (without regard to case), converted to its type now.
    bool setParameter(const QString &name, const QVariant &value, QString *error);
    // The record-selection formula of the current section, replacing an earlier one; an empty
    // formula keeps every row. The syntax is checked now, the names when the report runs.
    bool setSelection(const QString &formula, QString *error);

    // Runs every section's statements with the parameter values bound, keeps the rows each
    // selection accepts and prepares the pages. The parameters are report variables too, beside
    // `variables`. False with a readable message naming the section.
    bool run(TAdoDataSource &source, const QList<ReportVariable> &variables, const CompanyTextsLookup &companyTexts,
             QString *error);

    // After run(): the pages, and the master rows the main report printed.
    ReportBook book() const;
    int rowCount() const;

private:
    struct Section;
    bool runSection(Section &section, TAdoDataSource &source, const ReportCompanyTexts &texts, QString *error);

    QString m_path;
    std::unique_ptr<ReportDefinition> m_definition;
    std::vector<std::unique_ptr<Section>> m_sections; // the main report first, then its sub-reports
    int m_current = 0;
    QHash<QString, QVariant> m_values; // by parameter name in lower case
    QList<ReportVariableValue> m_variables;
};

} // namespace capa
