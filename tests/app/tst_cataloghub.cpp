/*
 * Checks that clicking the main window's catalogs button opens a modal catalog hub. The hub must
 * carry the company and the admin user handed over by the window, and its courses button must be
 * enabled. A repeating timer looks at the active modal widget from inside the nested event loop
 * that the click starts. It records what it finds and closes the hub, so the click returns and the
 * comparisons can run.
 */
#include "app/AppContext.h"
#include "app/AppData.h"
#include "app/TInicio.h"
#include "data/CompanyCode.h"
#include "framework/MessageService.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace capa;

// The main window's catalogs button opens the catalog hub modally with the window's hand-over.
class TestCatalogHub : public QObject {
    Q_OBJECT

private slots:
    void opensTheHubWithTheHandOver_data() { test::addEngineRows(); }
    void opensTheHubWithTheHandOver()
    {
        test::TestDatabase db(test::currentEngine());
        AppData app = makeApplicationData(QStringLiteral("admin"));
        app.setValue(QStringLiteral("Empresa"), companyCode(1));
        RecordingMessageService messages;
        QTemporaryDir scripts;
        AppContext context{app, db.backend(), messages};
        TInicio window(context);
        // Points the window at an empty temporary folder for its update scripts.
        window.setUpdateScriptFolder(scripts.path());
        window.show();

        QString opened, company;
        bool hasUser = false, coursesOpen = false;
        QTimer poll;
        poll.setInterval(10);
        connect(&poll, &QTimer::timeout, [&] {
            auto *hub = qobject_cast<TForm *>(QApplication::activeModalWidget());
            if (!hub)
                return;
            // Stopped before closing, so a later tick cannot overwrite the values already
            // recorded.
            poll.stop();
            opened = hub->objectName();
            company = hub->Empresa;
            hasUser = hub->objUsuario && hub->objUsuario->GetUsuario() == QLatin1String("admin");
            coursesOpen = hub->findChild<QPushButton *>(QStringLiteral("btnCursos"))->isEnabled();
            hub->close();
        });
        poll.start();
        // The click only returns once the modal hub closes, so without the poll closing it the
        // test would wait here.
        window.findChild<QPushButton *>(QStringLiteral("btnH"))->click();
        QCOMPARE(opened, QStringLiteral("TCatalogos"));
        QCOMPARE(company, companyCode(1));
        QVERIFY(hasUser);
        QVERIFY(coursesOpen);
    }
};

QTEST_MAIN(TestCatalogHub)
#include "tst_cataloghub.moc"
