/*
 * Loads a report definition that carries its own queries, keeps one Section for the main report
 * and one per sub-report, and runs them all against a database session. Callers load first; then
 * they may select a section, set parameters and set the current section's selection formula in any
 * order, and finally run. book and rowCount reflect only what the last run prepared. Parameter
 * values are stored already converted, keyed by lower-case name, and are shared by every section,
 * while each section keeps its own filter, result sets and renderer.
 */
#include "reports/DatabaseReport.h"

#include "data/DbSession.h"
#include "data/NamedStatement.h"
#include "data/TAdoDataSource.h"
#include "reports/ReportStatement.h"

#include <QFile>
#include <QFileInfo>

namespace capa {

// Per-section state. definition points into m_definition, either the main report or one of its
// subreports, and results own the rows whose raw pointers are handed to the renderer.
struct DatabaseReport::Section {
    const ReportDefinition *definition = nullptr;
    std::optional<ReportFilter> filter;
    std::vector<std::unique_ptr<ResultSet>> results;
    std::unique_ptr<ReportRenderer> renderer;
    int masterRows = 0;

    QString label() const
    {
        // The unnamed main report gets no prefix; a sub-report named "Cursos" prefixes its
        // messages with "Subreporte Cursos: ".
        return definition->name.isEmpty() ? QString() : QStringLiteral("Subreporte %1: ").arg(definition->name);
    }
};

DatabaseReport::DatabaseReport() = default;
DatabaseReport::~DatabaseReport() = default;

// Resets every earlier state first, so a failed load leaves nothing of the previous report and
// isLoaded stays false.
bool DatabaseReport::load(const QString &path, QString *error)
{
    m_path = path;
    m_definition.reset();
    m_sections.clear();
    m_values.clear();
    m_current = 0;
    auto definition = readReportDefinitionFile(path, error);
    if (!definition)
        return false;
    if (!definition->readsDatabase()) {
        *error = QStringLiteral("La definición %1 no tiene consulta propia (<query>): sus datos los da la pantalla "
                                "que la imprime.")
                     .arg(QFileInfo(path).fileName());
        return false;
    }
    m_definition = std::make_unique<ReportDefinition>(std::move(*definition));
    // Each section points into *m_definition and its subreports, so that definition must stay in
    // place for as long as the sections exist.
    const auto addSection = [this](const ReportDefinition &d) {
        auto section = std::make_unique<Section>();
        section->definition = &d;
        m_sections.push_back(std::move(section));
    };
    addSection(*m_definition);
    for (const ReportDefinition &sub : m_definition->subreports)
        addSection(sub);
    return true;
}

bool DatabaseReport::selectSection(const QString &subreport, QString *error)
{
    // Compares the trimmed argument with each section's name without regard to case, and the first
    // match wins, so a blank argument picks a section whose name is empty.
    for (int i = 0; i < static_cast<int>(m_sections.size()); ++i) {
        const QString &name = m_sections.at(i)->definition->name;
        if (name.compare(subreport.trimmed(), Qt::CaseInsensitive) == 0) {
            m_current = i;
            return true;
        }
    }
    QStringList names;
    for (const ReportDefinition &sub : m_definition->subreports)
        names << sub.name;
    *error = QStringLiteral("El reporte no tiene el subreporte \"%1\" (subreportes: %2)")
                 .arg(subreport, names.isEmpty() ? QStringLiteral("ninguno") : names.join(QStringLiteral(", ")));
    return false;
}

QString DatabaseReport::section() const
{
    return m_sections.empty() ? QString() : m_sections.at(m_current)->definition->name;
}

// Needs a loaded report. An unknown name fails with the list of declared names, and a failed
// conversion leaves any earlier value in place; a new value replaces the old one.
bool DatabaseReport::setParameter(const QString &name, const QVariant &value, QString *error)
{
    const ReportParameter *parameter = m_definition->parameter(name.trimmed());
    if (!parameter) {
        QStringList names;
        for (const ReportParameter &p : m_definition->parameters)
            names << p.name;
        *error = QStringLiteral("El reporte no tiene el parámetro \"%1\" (parámetros: %2)")
                     .arg(name, names.isEmpty() ? QStringLiteral("ninguno") : names.join(QStringLiteral(", ")));
        return false;
    }
    const auto converted = convertParameter(*parameter, value, error);
    if (!converted)
        return false;
    m_values.insert(parameter->name.toLower(), *converted);
    return true;
}

// Needs a loaded report. A failed parse also drops the earlier filter, because the empty result
// overwrites it.
bool DatabaseReport::setSelection(const QString &formula, QString *error)
{
    Section &section = *m_sections.at(m_current);
    if (formula.trimmed().isEmpty()) {
        section.filter.reset();
        return true;
    }
    section.filter = ReportFilter::parse(formula, error);
    return section.filter.has_value();
}

// Every declared parameter needs a value. A missing one takes its converted default, which is then
// stored and reused by later runs; with no default the run fails and names the parameter. The
// parameter variables come first, then the caller's. Sections run in order, and the first failure
// stops the run.
bool DatabaseReport::run(TAdoDataSource &source, const QList<ReportVariable> &variables,
                         const CompanyTextsLookup &companyTexts, QString *error)
{
    m_variables.clear();
    for (const ReportParameter &p : m_definition->parameters) {
        if (!m_values.contains(p.name.toLower())) {
            if (!p.defaultValue) {
                *error = QStringLiteral("Falta el valor del parámetro %1 (%2).").arg(p.name, p.caption);
                return false;
            }
            const auto value = convertParameter(p, *p.defaultValue, error);
            if (!value)
                return false;
            m_values.insert(p.name.toLower(), *value);
        }
        m_variables.append({p.name, m_values.value(p.name.toLower())});
    }
    m_variables += reportVariableValues(variables);
    if (!source.session()) {
        *error = QStringLiteral("No hay conexión con la base de datos.");
        return false;
    }
    // The footer name defaults to the file's base name, so "/r/capaCursos.fr3" gives "capaCursos";
    // the company texts are looked up once and shared by all sections.
    const QString footerName =
        m_definition->footerName.isEmpty() ? QFileInfo(m_path).completeBaseName() : m_definition->footerName;
    const ReportCompanyTexts texts = companyTexts ? companyTexts(footerName) : ReportCompanyTexts();
    for (auto &section : m_sections)
        if (!runSection(*section, source, texts, error))
            return false;
    return true;
}

// Drops the section's earlier renderer and rows before running, so a failure leaves book nothing
// of this section.
bool DatabaseReport::runSection(Section &section, TAdoDataSource &source, const ReportCompanyTexts &texts,
                                QString *error)
{
    const ReportDefinition &d = *section.definition;
    section.renderer.reset();
    section.results.clear();
    QList<ReportDataSet> dataSets;
    for (const ReportSource &s : d.sources) {
        QString why;
        // Each source's statement is bound to the shared parameter values, and a binding failure
        // names the source alias.
        const auto command = bindNamedStatement(s.statement, m_values, &why);
        if (!command) {
            *error = section.label() + QStringLiteral("Consulta de %1: %2").arg(s.alias, why);
            return false;
        }
        // The rows live on the heap, owned by results, so the pointer put into dataSets stays
        // valid after the move into the vector.
        auto rows = std::make_unique<ResultSet>();
        try {
            *rows = source.session()->runReading(*command);
        } catch (const DbError &e) {
            *error = section.label() + QStringLiteral("La consulta de %1 falló: %2").arg(s.alias, e.description());
            return false;
        }
        // Only the source whose alias matches the master alias, without regard to case, is
        // filtered and counted.
        const bool master = s.alias.compare(d.masterAlias, Qt::CaseInsensitive) == 0;
        if (master && section.filter) {
            QString why;
            // The filter receives the parameter and caller variables, so a formula can name them;
            // names are checked here, not in setSelection.
            auto kept = section.filter->apply(*rows, s.alias, m_variables, &why);
            if (!kept) {
                *error = section.label() + why;
                return false;
            }
            *rows = std::move(*kept);
        }
        if (master)
            section.masterRows = static_cast<int>(rows->rows.size());
        dataSets.append({s.alias, rows.get()});
        section.results.push_back(std::move(rows));
    }
    // A formula that no master query feeds is an error rather than being ignored.
    if (section.filter && std::none_of(d.sources.begin(), d.sources.end(), [&d](const ReportSource &s) {
            return s.alias.compare(d.masterAlias, Qt::CaseInsensitive) == 0;
        })) {
        *error = section.label() + QStringLiteral("la fórmula de selección filtra el conjunto %1, que ninguna "
                                                  "consulta llena")
                                       .arg(d.masterAlias);
        return false;
    }
    // The renderer is given the folder of the definition file along with the data sets and
    // variables.
    auto renderer = std::make_unique<ReportRenderer>(d, dataSets, m_variables, texts, QFileInfo(m_path).absolutePath());
    QString why;
    if (!renderer->prepare(&why)) {
        *error = section.label() + why;
        return false;
    }
    section.renderer = std::move(renderer);
    return true;
}

// Only sections with a renderer are added, so after a failed run the book holds those prepared
// before the failure.
ReportBook DatabaseReport::book() const
{
    ReportBook book;
    for (const auto &section : m_sections)
        if (section->renderer)
            book.add(*section->definition, *section->renderer);
    return book;
}

// The master rows of the main section after its filter; 0 when nothing is loaded.
int DatabaseReport::rowCount() const
{
    return m_sections.empty() ? 0 : m_sections.front()->masterRows;
}

} // namespace capa
