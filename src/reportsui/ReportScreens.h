#pragma once

#include <QHash>
#include <QString>

#include <functional>
#include <memory>

class QWidget;

namespace capa {

class TForm;
struct FilterScreenDescription;
struct ScreenContext;

// What an item of the report hub hands the screen it opens, beside the connection and company:
// the values its description names (a type "A", a report file and selection, a kind and title, the
// cost-centre flag, the yard report's number in `seleccion`).
struct ReportScreenArgs {
    QString tipo;
    QString reporte;
    int seleccion = 0;
    QString titulo;
    bool centroCostos = false;
};

// Makes a report screen, given its values; not yet shown.
using ReportScreenFactory =
    std::function<std::unique_ptr<TForm>(ScreenContext &context, const ReportScreenArgs &args, QWidget *parent)>;

// The screens the report chooser and hub can open, by class name (without regard to case). A
// screen that is not here is not built yet: its items tell the user so.
class ReportScreenFactories {
public:
    void add(const QString &className, ReportScreenFactory make);
    bool contains(const QString &className) const;
    // Null when the screen is not registered.
    std::unique_ptr<TForm> make(const QString &className, ScreenContext &context, const ReportScreenArgs &args,
                                QWidget *parent) const;

private:
    QHash<QString, ReportScreenFactory> m_factories; // by lower-case class name
};

// A filter screen that is only its description: its filters, its call and its report.
ReportScreenFactory declaredReportScreen(const FilterScreenDescription &description);

// The report screens built so far. Each new filter screen adds its line in ReportScreens.cpp, and
// every hub item that names it starts working.
ReportScreenFactories reportScreenFactories();

} // namespace capa
