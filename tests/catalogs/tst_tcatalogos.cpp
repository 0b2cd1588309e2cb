/*
 * Qt Test cases for the TCatalogos hub, whose buttons are listed in TCatalogos::entries.
 * enabledButtons walks that list in its own order and collects the enabled buttons, so expected
 * lists built in the same order can be compared directly. The cases check that the user's options
 * decide which gated buttons are enabled and that some buttons stay enabled whatever the options.
 * They also check that one button is visible only for one company tax id, and that pressing each
 * button opens a modal screen.
 */
#include "CatalogFixture.h"
#include "catalogs/TCatalogos.h"

#include <QTest>

using namespace capa;
using test::CatalogFixture;

namespace {

// Names of the hub's enabled buttons, in entries() order.
QStringList enabledButtons(QWidget *hub)
{
    QStringList names;
    for (const TCatalogos::Entry &e : TCatalogos::entries())
        if (CatalogFixture::control(hub, e.name)->isEnabled())
            names << QString::fromLatin1(e.name);
    return names;
}

// Buttons enabled whatever options the user holds; with option G1 alone these are the only enabled
// ones.
const QStringList alwaysOpen{"btnTemarioInterno", "btnCatalogoAreas",      "btnPiePagina",   "btnCNO",
                             "btnFirmas",         "btnConfiguracionEmail", "btnUnidadMedida"};

} // namespace

class TestTCatalogos : public QObject {
    Q_OBJECT

private slots:
    void buttonsFollowFunctions_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QStringList>("gated");
        for (Engine e : test::testEngines()) {
            const QString n = test::engineName(e);
            // C4 enables btnCursos, and A1 with L3 enable btnIntituciones and btnLugar; G1 enables
            // none of the gated buttons.
            QTest::addRow("%s/only-C4", qPrintable(n)) << int(e) << QStringList{"C4"} << QStringList{"btnCursos"};
            QTest::addRow("%s/A-and-L", qPrintable(n))
                << int(e) << QStringList{"A1", "L3"} << QStringList{"btnIntituciones", "btnLugar"};
            QTest::addRow("%s/none", qPrintable(n)) << int(e) << QStringList{"G1"} << QStringList{};
        }
    }
    void buttonsFollowFunctions()
    {
        const Engine engine = test::currentEngine();
        QFETCH(QStringList, options);
        QFETCH(QStringList, gated);
        CatalogFixture f(engine);
        f.withOptions(options);
        auto hub = f.open<TCatalogos>();
        QStringList expected;
        for (const TCatalogos::Entry &e : TCatalogos::entries()) {
            const QString name = QString::fromLatin1(e.name);
            // The expected list keeps entries() order, matching what enabledButtons returns.
            if (gated.contains(name) || alwaysOpen.contains(name))
                expected << name;
        }
        QCOMPARE(enabledButtons(hub.get()), expected);
    }

    void functionWithoutOptionsStaysClosed_data() { test::addEngineRows(); }
    void functionWithoutOptionsStaysClosed()
    {
        const Engine engine = test::currentEngine();
        CatalogFixture f(engine);
        // Removing the CA options of function D disables btnEvaluacion, while btnCursos stays
        // enabled.
        f.session->exec(QStringLiteral("DELETE FROM opciones WHERE sistema = 'CA' AND funcion = 'D'"));
        auto hub = f.open<TCatalogos>();
        QVERIFY(!CatalogFixture::control(hub.get(), "btnEvaluacion")->isEnabled());
        QVERIFY(CatalogFixture::control(hub.get(), "btnCursos")->isEnabled());
    }

    void activityButtonOnlyForItsCustomer_data()
    {
        QTest::addColumn<QString>("taxId");
        QTest::addColumn<bool>("shown");
        // The matching tax id still shows the button with trailing spaces; one differing last
        // character hides it.
        QTest::newRow("customer") << QStringLiteral("QWR910412K27  ") << true;
        QTest::newRow("other") << QStringLiteral("QWR910412K28") << false;
    }
    void activityButtonOnlyForItsCustomer()
    {
        QFETCH(QString, taxId);
        QFETCH(bool, shown);
        CatalogFixture f(Engine::SQLite);
        f.values.insert(QStringLiteral("RFCEmpresa"), taxId);
        auto hub = f.open<TCatalogos>();
        QCOMPARE(CatalogFixture::control(hub.get(), "btnUnidadMedida")->isVisible(), shown);
    }

    // A button the user may press always answers: its screen opens, or the hub says why it does not.
    void everyButtonOpensItsScreenOrSaysWhy_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("said");
        for (const TCatalogos::Entry &e : TCatalogos::entries())
            QTest::newRow(e.name) << QString::fromLatin1(e.name) << QString();
    }
    void everyButtonOpensItsScreenOrSaysWhy()
    {
        QFETCH(QString, button);
        QFETCH(QString, said);
        CatalogFixture f(Engine::SQLite);
        auto hub = f.open<TCatalogos>();
        // Clearing the recorded messages leaves only those caused by the press.
        f.messages.clear();
        QWidget *pressed = CatalogFixture::control(hub.get(), qPrintable(button));
        QVERIFY(pressed->isEnabled());
        QString opened;
        // The modal handler records the screen's object name and closes it so whileModal can
        // return.
        CatalogFixture::whileModal([&] { CatalogFixture::press(hub.get(), qPrintable(button)); },
                                   [&](QWidget *screen) {
                                       opened = screen->objectName();
                                       screen->close();
                                   });
        if (said.isEmpty()) {
            QVERIFY2(!opened.isEmpty(), "no screen opened");
            return;
        }
        QCOMPARE(opened, QString());
        QCOMPARE(f.messages.messages.size(), 1);
        QCOMPARE(f.messages.messages.first().kind, MessageService::Kind::Information);
        QCOMPARE(f.messages.messages.first().text, said);
    }

    void coursesButtonOpensCourseScreenWithHandOver()
    {
        CatalogFixture f(Engine::SQLite);
        auto hub = f.open<TCatalogos>();
        // openFrom presses the button and reports the opened screen's name and the company it was
        // handed, company 1 in its code form.
        const CatalogFixture::Opened opened = CatalogFixture::openFrom(hub.get(), "btnCursos");
        QCOMPARE(opened.name, QStringLiteral("TCurso"));
        QCOMPARE(opened.company, companyCode(1));
    }
};

QTEST_MAIN(TestTCatalogos)
#include "tst_tcatalogos.moc"
