#include "reportsui/ReportScreens.h"

#include "framework/ScreenContext.h"
#include "reportsui/DiplomaFilterForm.h"
#include "reportsui/TFiltroDC3.h"
#include "reportsui/TFiltroDC3porEmpleado.h"
#include "reportsui/TFiltroReporteGeneral.h"
#include "reportsui/TReportFilterForm.h"

namespace capa {

void ReportScreenFactories::add(const QString &className, ReportScreenFactory make)
{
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
    if (found == m_factories.constEnd())
        return nullptr;
    return (*found)(context, args, parent);
}

ReportScreenFactory declaredReportScreen(const FilterScreenDescription &description)
{
    return [description](ScreenContext &context, const ReportScreenArgs &, QWidget *parent) -> std::unique_ptr<TForm> {
        return std::make_unique<TReportFilterForm>(context, description, parent);
    };
}

ReportScreenFactories reportScreenFactories()
{
    ReportScreenFactories screens;
    screens.add(QStringLiteral("TFiltroReporteGeneral"),
                [](ScreenContext &context, const ReportScreenArgs &, QWidget *parent) -> std::unique_ptr<TForm> {
                    return std::make_unique<TFiltroReporteGeneral>(context, parent);
                });
    screens.add(QStringLiteral("TFiltroDC3"),
                [](ScreenContext &context, const ReportScreenArgs &, QWidget *parent) -> std::unique_ptr<TForm> {
                    return std::make_unique<TFiltroDC3>(context, parent);
                });
    screens.add(QStringLiteral("TFiltroDC3porEmpleado"),
                [](ScreenContext &context, const ReportScreenArgs &, QWidget *parent) -> std::unique_ptr<TForm> {
                    return std::make_unique<TFiltroDC3porEmpleado>(context, parent);
                });
    screens.add(QStringLiteral("TFiltroContancia"),
                [](ScreenContext &context, const ReportScreenArgs &args, QWidget *parent) -> std::unique_ptr<TForm> {
                    return std::make_unique<TFiltroContancia>(context, args.tipo, parent);
                });
    screens.add(QStringLiteral("TFiltroDiploma3Firmas"),
                [](ScreenContext &context, const ReportScreenArgs &, QWidget *parent) -> std::unique_ptr<TForm> {
                    return std::make_unique<TFiltroDiploma3Firmas>(context, parent);
                });
    screens.add(QStringLiteral("TFiltroDiplomaFormato4"),
                [](ScreenContext &context, const ReportScreenArgs &, QWidget *parent) -> std::unique_ptr<TForm> {
                    return std::make_unique<TFiltroDiplomaFormato4>(context, parent);
                });
    return screens;
}

} // namespace capa
