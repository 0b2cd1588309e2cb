#pragma once

#include "app/AppContext.h"
#include "app/AppData.h"
#include "app/StartupNavigator.h"
#include "data/Config.h"
#include "framework/MessageErrorReporter.h"
#include "framework/MessageService.h"
#include "support/ScreenDriving.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

namespace capa::test {

// The start-up chain over a throw-away database: the windows the navigator opens, the messages they
// show (data-layer failures included) and a clock the test sets.
struct ChainFixture {
    explicit ChainFixture(Engine engine, const QString &user = {},
                          std::optional<database::SeedKind> seed = database::SeedKind::Demo)
        : db(engine, seed), app(makeApplicationData(user)),
          shown(messages), context{app,
                                   Backend{db.configPath(), &db.procedures, &shown},
                                   messages,
                                   nullptr,
                                   programFolder.path(),
                                   [this] { return now; }},
          navigator(context)
    {
    }

    // Lets closed windows go, as the event loop would.
    void settle()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The class names of the windows of the chain on screen, in the order opened.
    QStringList windows()
    {
        settle();
        QStringList names;
        for (QWidget *w : navigator.openWindows())
            names << QString::fromLatin1(w->metaObject()->className()).section(QStringLiteral("::"), -1);
        return names;
    }
    template <typename Screen>
    Screen *window()
    {
        settle();
        const QList<QWidget *> open = navigator.openWindows();
        return open.size() == 1 ? qobject_cast<Screen *>(open.first()) : nullptr;
    }
    template <typename T = QPushButton>
    static T *control(QWidget *screen, const char *name)
    {
        return findControl<T>(screen, name);
    }
    static void type(QWidget *screen, const char *field, const QString &text)
    {
        control<QLineEdit>(screen, field)->setText(text);
    }
    static void press(QWidget *screen, const char *button) { pressButton(screen, button); }

    QString config(const QString &section, const QString &key) const
    {
        return Config::load(db.configPath()).value(section, key);
    }
    void setConfig(const QString &section, const QString &key, const QString &value)
    {
        Config c = Config::load(db.configPath());
        c.setValue(section, key, value);
        if (!c.save())
            qFatal("cannot write config.ini");
    }

    // Runs `act` on the modal window that `open` brings up, from inside its event loop.
    static void whileModal(const std::function<void()> &open, const std::function<void(QWidget *)> &act)
    {
        runWhileModal(open, act);
    }

    QTemporaryDir programFolder;
    TestDatabase db;
    AppData app;
    RecordingMessageService messages;
    MessageErrorReporter shown;
    QDateTime now{QDate(2026, 6, 15), QTime(10, 0)};
    AppContext context;
    StartupNavigator navigator;
};

} // namespace capa::test
