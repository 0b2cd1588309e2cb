#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QWidget;

namespace capa {

class TForm;
struct ScreenContext;

// The screens that can be opened by their class name (screen pictures, scripted checks). Each new
// screen adds one line to the table in ScreenRegistry.cpp.
struct ScreenEntry {
    QString className;
    std::function<std::unique_ptr<TForm>(ScreenContext &, QWidget *)> make;
};
const QList<ScreenEntry> &screenRegistry();
QStringList screenClassNames();
// The screen named `className` (without regard to case), not yet initialised; null when unknown.
std::unique_ptr<TForm> makeScreen(const QString &className, ScreenContext &context, QWidget *parent = nullptr);

} // namespace capa
