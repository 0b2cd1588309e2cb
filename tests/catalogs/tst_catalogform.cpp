#include "CatalogFixture.h"
#include "catalogs/TCurso.h"
#include "framework/StandardMenu.h"

#include <QAction>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTest>

using namespace capa;
using test::CatalogFixture;

// What every catalog screen has through the catalog base: the shared menu, the keyboard, the checks.
class TestCatalogForm : public QObject {
    Q_OBJECT

private slots:
    void sharedMenu()
    {
        CatalogFixture f(Engine::SQLite);
        auto s = f.open<TCurso>();
        auto *bar = CatalogFixture::control<QMenuBar>(s.get(), "menuPrincipal");
        QStringList menus;
        for (QAction *a : bar->actions())
            menus << a->text();
        QCOMPARE(menus, QStringList({"Archivo", "Ayuda", "?"}));
        QStringList file;
        for (QAction *a : bar->actions().at(0)->menu()->actions())
            if (!a->isSeparator())
                file << a->text();
        QCOMPARE(file, QStringList({"&Configurar Impresora", "&Salir"}));

        // The help file is looked for in the help folder; missing, the user is told where.
        CatalogFixture::control<QAction>(s.get(), "mnuManual")->trigger();
        QCOMPARE(f.messages.messages.size(), 1);
        QCOMPARE(f.messages.messages[0].kind, MessageService::Kind::Stop);
        QVERIFY(f.messages.messages[0].text.contains(StandardMenu::helpFileName()));
        QVERIFY(f.messages.messages[0].text.contains(QDir::toNativeSeparators(f.helpFolder.path())));

        f.messages.clear();
        CatalogFixture::control<QAction>(s.get(), "mnuAbout")->trigger();
        QCOMPARE(f.messages.messages.size(), 1);
        QCOMPARE(f.messages.messages[0].title, QStringLiteral("Acerca de..."));

        CatalogFixture::control<QAction>(s.get(), "mnuSalir")->trigger();
        QVERIFY(!s->isVisible());
    }

    void keyboard()
    {
        CatalogFixture f(Engine::SQLite);
        auto s = f.open<TCurso>();
        QVERIFY(QTest::qWaitForWindowActive(s.get()));
        CatalogFixture::press(s.get(), "btnNuevo");
        auto *key = CatalogFixture::control<QLineEdit>(s.get(), "txtClave");
        QCOMPARE(QApplication::focusWidget(), key);
        // Enter moves on to the next field and saves nothing.
        QTest::keyClick(key, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), CatalogFixture::control<QWidget>(s.get(), "cmbEstatus"));
        QVERIFY(f.messages.messages.isEmpty());
        QVERIFY(s->isVisible());
        // Escape closes the screen.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(!s->isVisible());
    }

    // The title ("caption -- company") is checked for every catalog in tst_catalogscreens.
    void listNamedAsTheScreenNamesIt()
    {
        CatalogFixture f(Engine::SQLite);
        auto s = f.open<TCurso>();
        QCOMPARE(s->list()->objectName(), QStringLiteral("arrayCursos"));
    }
};

QTEST_MAIN(TestCatalogForm)
#include "tst_catalogform.moc"
