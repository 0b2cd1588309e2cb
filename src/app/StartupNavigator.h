#pragma once

#include "app/AppContext.h"

#include <QList>
#include <QObject>

class QWidget;

namespace capa {

// Opens the windows of the start-up chain, each non-modal and deleted when it closes, so that with
// the window that hands over closing itself exactly one of them is open at a time. Says when the last
// one has gone, which ends the program.
class StartupNavigator : public QObject, public StartupChain {
    Q_OBJECT
public:
    // Becomes the context's chain for as long as it lives.
    explicit StartupNavigator(AppContext &context, QObject *parent = nullptr);
    ~StartupNavigator() override;

    // The first window: company selection, which sends a user not yet known to the login.
    void start() { openCompanySelection(); }

    void openCompanySelection() override;
    void openLogin() override;
    void openPasswordChange() override;
    void openDatabaseChoice(bool modal) override;
    void openMainWindow() override;

    // The windows of the chain on screen now, in the order they were opened.
    QList<QWidget *> openWindows() const;
    void closeAll();

signals:
    void finished(); // the last window of the chain has gone

private:
    template <typename Screen>
    Screen *make();

    AppContext &m_context;
    QList<QWidget *> m_windows; // every window made and not yet destroyed, shown or not
};

} // namespace capa
