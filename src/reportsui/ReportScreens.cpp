/*
 * Keeps a registry from report screen class names to factories that build those screens, and fills
 * it with the filter screens that exist. Keys are trimmed and lower-cased on every add, lookup and
 * build, so callers may spell a class name in any case. Most screens are built from only the
 * screen context and parent, while TFiltroContancia also takes the hub item's tipo.
 * declaredReportScreen wraps a screen description into a factory for the generic
 * TReportFilterForm.
 */
#include "reportsui/ReportScreens.h"

#include "framework/ScreenContext.h"
#include "reportsui/DiplomaFilterForm.h"
#include "reportsui/TFiltroDC3.h"
#include "reportsui/TFiltroDC3porEmpleado.h"
#include "reportsui/TFiltroEvalBlanco.h"
#include "reportsui/TFiltroEvaluacionInstructor.h"
#include "reportsui/TFiltroReporteGeneral.h"
#include "reportsui/TReportFilterForm.h"

namespace capa {

void ReportScreenFactories::add(const QString &className, ReportScreenFactory make)
{
    // Normalising the key the same way as contains and make do means "TFiltroDC3 " and
    // "tfiltrodc3" share one entry; QHash::insert replaces any factory already stored under that
    // key.
    m_factories.insert(className.trimmed().toLower(), std::move(make));
}

bool ReportScreenFactories::contains(const QString &className) const
{
    return m_factories.contains(className.trimmed().toLower());
}

std::unique_ptr<TForm> ReportScreenFactories::make(const QString &className, ScreenContext &context,
                                                   const ReportScreenArgs &args, QWidget *parent) const
{
    const auto found = m_factories.constFind(className.trimmed().toLower());
    // An unknown name gives null rather than throwing, so the caller can tell the user the screen
    // is not available.
    if (found == m_factories.constEnd())
        return nullptr;
    // The factory receives the caller's parent; the form comes back unshown, owned by the caller
    // through the unique_ptr.
    return (*found)(context, args, parent);
}

ReportScreenFactory declaredReportScreen(const FilterScreenDescription &description)
{
    // The description is captured by value, so the factory holds its own copy and may outlive the
    // caller's description; the hub's arguments are ignored.
    return [description](ScreenContext &context, const ReportScreenArgs &, QWidget *parent) -> std::unique_ptr<TForm> {
        return std::make_unique<TReportFilterForm>(context, description, parent);
    };
}

namespace {

// A screen that takes nothing from the hub's item but the connection and company.
template <typename Screen>
ReportScreenFactory screenWithoutArgs()
{
    return [](ScreenContext &context, const ReportScreenArgs &, QWidget *parent) -> std::unique_ptr<TForm> {
        return std::make_unique<Screen>(context, parent);
    };
}

} // namespace

ReportScreenFactories reportScreenFactories()
{
    ReportScreenFactories screens;
    screens.add(QStringLiteral("TFiltroReporteGeneral"), screenWithoutArgs<TFiltroReporteGeneral>());
    screens.add(QStringLiteral("TFiltroDC3"), screenWithoutArgs<TFiltroDC3>());
    screens.add(QStringLiteral("TFiltroDC3porEmpleado"), screenWithoutArgs<TFiltroDC3porEmpleado>());
    screens.add(QStringLiteral("TFiltroContancia"),
                [](ScreenContext &context, const ReportScreenArgs &args, QWidget *parent) -> std::unique_ptr<TForm> {
                    // This is the one registered screen that reads the hub item's values, taking
                    // only its tipo.
                    return std::make_unique<TFiltroContancia>(context, args.tipo, parent);
                });
    screens.add(QStringLiteral("TFiltroDiploma3Firmas"), screenWithoutArgs<TFiltroDiploma3Firmas>());
    screens.add(QStringLiteral("TFiltroDiplomaFormato4"), screenWithoutArgs<TFiltroDiplomaFormato4>());
    screens.add(QStringLiteral("TFiltroEvalBlanco"), screenWithoutArgs<TFiltroEvalBlanco>());
    screens.add(QStringLiteral("TFiltroEvaluacionInstructor"), screenWithoutArgs<TFiltroEvaluacionInstructor>());
    // Returned by value, so each call builds a fresh registry.
    return screens;
}

} // namespace capa
