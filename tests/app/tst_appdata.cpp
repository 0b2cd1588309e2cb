/*
 * Tests the application data: makeApplicationData creates ten keys in a fixed order, with only the
 * user and the database name filled in. AddData refuses a key whose name matches an existing one
 * regardless of case and keeps the first value. setValue works only on keys that already exist and
 * warns otherwise. A held service keeps its object alive until it is replaced.
 */
#include "app/AppData.h"

#include <QRegularExpression>
#include <QTest>

using namespace capa;

class TestAppData : public QObject {
    Q_OBJECT

private slots:
    void startsWithEveryKeyInOrder_data();
    void startsWithEveryKeyInOrder();
    void aKeyIsCreatedOnce();
    void onlyCreatedKeysTakeValues();
};

void TestAppData::startsWithEveryKeyInOrder_data()
{
    QTest::addColumn<QString>("argument");
    QTest::addColumn<QVariant>("user");
    // With an argument the user key holds it; with an empty argument its value is an invalid
    // QVariant.
    QTest::newRow("user given") << QStringLiteral("admin") << QVariant(QStringLiteral("admin"));
    QTest::newRow("no user") << QString() << QVariant();
}

void TestAppData::startsWithEveryKeyInOrder()
{
    QFETCH(QString, argument);
    const AppData data = makeApplicationData(argument);
    QCOMPARE(data.keys(),
             (QStringList{"UsuarioGet", "oAdo", "Empresa", "NombreEmpresa", "RFCEmpresa", "RegistroPatronalEmpresa",
                          "cDataBase", "oOperacion", "oOperacionMatriz", "oXLS"}));
    QTEST(data.value(QStringLiteral("UsuarioGet")), "user");
    // The database name starts as fifty spaces rather than empty.
    QCOMPARE(data.text(QStringLiteral("cDataBase")), QString(50, QLatin1Char(' ')));
    for (const char *key : {"oAdo", "Empresa", "NombreEmpresa", "RFCEmpresa", "RegistroPatronalEmpresa", "oOperacion",
                            "oOperacionMatriz", "oXLS"})
        QVERIFY2(!data.value(QString::fromLatin1(key)).isValid(), key);
    QVERIFY(!data.oAdo());
    QVERIFY(!data.oOperacion());
}

void TestAppData::aKeyIsCreatedOnce()
{
    AppData data;
    QVERIFY(data.AddData(QStringLiteral("Empresa"), QStringLiteral("       1")));
    QVERIFY(data.AddData(QStringLiteral("cDataBase"), QStringLiteral("capa")));
    // Names match without regard to case, so this is the same key again.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("created twice")));
    QVERIFY(!data.AddData(QStringLiteral("EMPRESA"), QStringLiteral("       2")));
    QCOMPARE(data.keys(), (QStringList{"Empresa", "cDataBase"}));
    QCOMPARE(data.text(QStringLiteral("empresa")), QStringLiteral("       1"));
}

void TestAppData::onlyCreatedKeysTakeValues()
{
    AppData data = makeApplicationData(QString());
    QVERIFY(data.setValue(QStringLiteral("empresa"), QStringLiteral("       7")));
    QCOMPARE(data.text(QStringLiteral("Empresa")), QStringLiteral("       7"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("before AddData")));
    QVERIFY(!data.setValue(QStringLiteral("Sucursal"), 3));
    QVERIFY(!data.contains(QStringLiteral("Sucursal")));
    // The refused setValue added nothing; the ten keys from makeApplicationData remain.
    QCOMPARE(data.keys().size(), 10);

    // An opaque service stays alive while the application data holds it, and goes when replaced.
    auto service = std::make_shared<int>(42);
    const std::weak_ptr<int> watch = service;
    // Any shared type is accepted: after the local pointer is reset the data alone keeps 42 alive,
    // and setting null releases it, expires the watcher and clears the key.
    data.setOOperacion(service);
    service.reset();
    QCOMPARE(*std::static_pointer_cast<int>(data.oOperacion()), 42);
    data.setOOperacion(nullptr);
    QVERIFY(watch.expired());
    QVERIFY(!data.value(QStringLiteral("oOperacion")).isValid());
}

QTEST_MAIN(TestAppData)
#include "tst_appdata.moc"
