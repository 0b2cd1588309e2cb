/*
 * Checks that the main window's reports button opens the report chooser modally with the
 * connection and company but no user. The chooser's reports button must then open the hub. A
 * polling timer handles each newly active modal form once and records its name. The chooser's
 * button is clicked on a later event-loop turn. When the hub appears, both modals are closed in
 * nesting order so that each blocking open returns.
 */
#include "app/AppContext.h"
#include "app/AppData.h"
#include "app/TInicio.h"
#include "data/CompanyCode.h"
#include "framework/MessageService.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace capa;

// The main window's reports button opens the report chooser modally, handing over the connection
// and the company (not the user), and the chooser reaches the hub.
class TestReportChooser : public QObject {
    Q_OBJECT

private slots:
    void opensTheChooserWithConnectionAndCompany_data() { test::addEngineRows(); }
    void opensTheChooserWithConnectionAndCompany()
    {
        test::TestDatabase db(test::currentEngine());
        AppData app = makeApplicationData(QStringLiteral("admin"));
        app.setValue(QStringLiteral("Empresa"), companyCode(1));
        RecordingMessageService messages;
        QTemporaryDir scripts;
        AppContext context{app, db.backend(), messages};
        TInicio window(context);
        window.setUpdateScriptFolder(scripts.path());
        window.show();

        QStringList opened;
        QPointer<QWidget> chooser;
        QString company;
        // user starts true, so finding it false proves the chooser was actually inspected.
        bool connection = false, user = true;
        QTimer poll;
        poll.setInterval(10);
        connect(&poll, &QTimer::timeout, [&] {
            auto *screen = qobject_cast<TForm *>(QApplication::activeModalWidget());
            // Skipping forms already seen keeps the chooser from being handled again while its hub
            // is not yet showing.
            if (!screen || opened.contains(screen->objectName()))
                return;
            opened << screen->objectName();
            if (screen->objectName() == QLatin1String("TFiltroReportes")) {
                chooser = screen;
                company = screen->Empresa;
                connection = screen->CNX != nullptr;
                user = screen->objUsuario != nullptr;
                // Later, so this poll is free to see the hub the click opens.
                QTimer::singleShot(0, screen->findChild<QPushButton *>(QStringLiteral("btnReportes")),
                                   &QPushButton::click);
            } else {
                poll.stop();
                screen->close(); // the hub, then the chooser
                // Queued, so the chooser closes only after the hub's close has been handled.
                QTimer::singleShot(0, chooser, &QWidget::close);
            }
        });
        poll.start();
        window.findChild<QPushButton *>(QStringLiteral("btnF"))->click();
        QCOMPARE(opened, (QStringList{"TFiltroReportes", "TReportes"}));
        QCOMPARE(company, companyCode(1));
        QVERIFY(connection);
        QVERIFY(!user);
        QVERIFY(messages.messages.isEmpty());
    }
};

QTEST_MAIN(TestReportChooser)
#include "tst_reportchooser.moc"
