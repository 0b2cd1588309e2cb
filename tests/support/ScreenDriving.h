#pragma once

#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace capa::test {

// Driving real screens from a test: find a control by name, press a button, act on a modal window.

// The child `name` of `screen`; a missing one stops the test run (the screen lost a control).
template <typename T = QPushButton>
T *findControl(QWidget *screen, const char *name)
{
    T *w = screen ? screen->findChild<T *>(QString::fromLatin1(name)) : nullptr;
    if (!w)
        qFatal("no control %s", name);
    return w;
}

inline void pressButton(QWidget *screen, const char *button)
{
    findControl(screen, button)->click();
}

// Runs `act` on the modal window that `open` brings up, from inside its event loop.
inline void runWhileModal(const std::function<void()> &open, const std::function<void(QWidget *)> &act)
{
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            poll.stop();
            act(modal);
        }
    });
    poll.start();
    open();
    poll.stop();
}

} // namespace capa::test
