/*
 * Keeps the start-up windows alive and tracks them. Each window made goes into m_windows, and its
 * own destroyed signal removes it. finished is emitted when that list becomes empty. Windows open
 * the next window before closing themselves, so the list only empties when the user leaves the
 * chain. The destructor unregisters from the context and deletes what remains.
 */
#include "app/StartupNavigator.h"

#include "app/TAConfig.h"
#include "app/TCambioPwd.h"
#include "app/TEmpresa.h"
#include "app/TInicio.h"
#include "app/TLogin.h"

namespace capa {

StartupNavigator::StartupNavigator(AppContext &context, QObject *parent) : QObject(parent), m_context(context)
{
    m_context.chain = this;
}

StartupNavigator::~StartupNavigator()
{
    // It clears the pointer only when the context still points here, so a chain registered later
    // is not unset.
    if (m_context.chain == this)
        m_context.chain = nullptr;
    // Windows still open would call back into a chain that is gone.
    const QList<QWidget *> windows = m_windows;
    m_windows.clear();
    for (QWidget *w : windows) {
        disconnect(w, nullptr, this, nullptr);
        delete w;
    }
}

template <typename Screen>
Screen *StartupNavigator::make()
{
    auto *screen = new Screen(m_context);
    // Closing a window therefore deletes it, which fires destroyed and drops it from m_windows.
    screen->setAttribute(Qt::WA_DeleteOnClose);
    m_windows.append(screen);
    // The captured pointer is only compared, never dereferenced, so using it after destruction is
    // fine.
    connect(screen, &QObject::destroyed, this, [this, screen] {
        m_windows.removeAll(screen);
        if (m_windows.isEmpty())
            emit finished();
    });
    return screen;
}

void StartupNavigator::openCompanySelection()
{
    make<TEmpresa>()->show();
}

void StartupNavigator::openLogin()
{
    make<TLogin>()->show();
}

void StartupNavigator::openPasswordChange()
{
    make<TCambioPwd>()->show();
}

void StartupNavigator::openDatabaseChoice(bool modal)
{
    TAConfig *screen = make<TAConfig>();
    // exec blocks until the dialog closes. With delete-on-close the object may already be gone
    // when exec returns, so screen is not touched afterwards.
    if (modal)
        screen->exec();
    else
        screen->show();
}

void StartupNavigator::openMainWindow()
{
    make<TInicio>()->show();
}

QList<QWidget *> StartupNavigator::openWindows() const
{
    QList<QWidget *> shown;
    for (QWidget *w : m_windows) {
        if (w->isVisible())
            shown.append(w);
    }
    return shown;
}

void StartupNavigator::closeAll()
{
    // Only visible windows are closed; a hidden window stays in m_windows, so finished waits for
    // it.
    for (QWidget *w : openWindows())
        w->close();
}

} // namespace capa
