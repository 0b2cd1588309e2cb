// The report hub's data: the yard registration prefixes kept in the database (and the migration that
// adds them to an existing database) and the STPS thematic-area listing, on both engines.
#include "data/TAdoDataSource.h"
#include "data/YardCompany.h"
#include "database/Database.h"
#include "support/TestDatabase.h"

#include <QTest>

using namespace capa;

namespace {

// Each of the thirteen entries is ten characters long, and the list is not kept in sorted order,
// so every comparison goes through sorted() against the ordered query below.
const QStringList yardPrefixes{"L260181510", "W083016610", "C318609110", "H909960310", "B824628110",
                               "W482199310", "M181909310", "S865797510", "K323194810", "S574911810",
                               "P252760110", "V955597910", "R114710410"};

// Reads every stored prefix ordered by prefijo, so the result lines up with sorted(yardPrefixes)
// whatever order the rows were inserted in.
QStringList prefixesIn(DbSession &s)
{
    QStringList list;
    for (const Row &row : s.query(QStringLiteral("SELECT prefijo FROM capa_registropatio ORDER BY prefijo")).rows)
        list << row.value(0).toString();
    return list;
}

// Takes the list by value, so sorting never reorders the shared constant.
QStringList sorted(QStringList list)
{
    list.sort();
    return list;
}

} // namespace

class TestYardCompany : public QObject {
    Q_OBJECT

private slots:
    // Adds one row per engine and seed kind, so the demo seeding and the fresh seeding must each
    // write the same list on every engine.
    void everyNewDatabaseHoldsTheThirteenPrefixes_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<int>("kind");
        for (const Engine e : test::testEngines()) {
            const QByteArray name = test::engineName(e).toUtf8();
            QTest::newRow(name + " demo") << int(e) << int(database::SeedKind::Demo);
            QTest::newRow(name + " fresh") << int(e) << int(database::SeedKind::Fresh);
        }
    }
    void everyNewDatabaseHoldsTheThirteenPrefixes()
    {
        QFETCH(int, engine);
        QFETCH(int, kind);
        // The data columns hold plain ints, so they are cast back to Engine and SeedKind here.
        test::TestDatabase db(static_cast<Engine>(engine), static_cast<database::SeedKind>(kind));
        auto s = db.session();
        QCOMPARE(prefixesIn(*s), sorted(yardPrefixes));
    }

    // A database made before the prefixes were data gets the table and the list when it migrates.
    void migratingAnOlderDatabaseAddsThePrefixes_data() { test::addEngineRows(); }
    void migratingAnOlderDatabaseAddsThePrefixes()
    {
        test::TestDatabase db(test::currentEngine());
        auto s = db.session();
        // Dropping the table and every version row from 3 up leaves the database recorded at
        // version 2, which the next comparison checks before migrate() is asked to bring it up
        // again.
        s->exec(QStringLiteral("DROP TABLE capa_registropatio"));
        s->exec(QStringLiteral("DELETE FROM schema_version WHERE version >= 3"));
        QCOMPARE(database::schemaVersion(*s), 2);
        database::migrate(*s);
        // migrate() must both reach the latest version and recreate and refill the table; checking
        // only the version would pass with an empty table.
        QCOMPARE(database::schemaVersion(*s), database::latestSchemaVersion());
        QCOMPARE(prefixesIn(*s), sorted(yardPrefixes));
    }

    void yardCompaniesAreThoseWhoseRegistrationStartsWithAPrefix_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<QString>("registration");
        QTest::addColumn<bool>("yard");
        for (const Engine e : test::testEngines()) {
            const QByteArray n = test::engineName(e).toUtf8();
            // Matching is a case-sensitive prefix test on the raw text. "L2601815119" differs from
            // "L260181510" in its tenth character, "l..." differs in case, " L..." is not trimmed,
            // and nine characters are shorter than every prefix. The quote row also differs at the
            // tenth character, so only a value comparison gives false here without an error.
            QTest::newRow(n + " prefix and check digit") << int(e) << QStringLiteral("L2601815109") << true;
            QTest::newRow(n + " exactly the prefix") << int(e) << QStringLiteral("R114710410") << true;
            QTest::newRow(n + " last prefix, long") << int(e) << QStringLiteral("R114710410-99 X") << true;
            QTest::newRow(n + " one digit off") << int(e) << QStringLiteral("L2601815119") << false;
            QTest::newRow(n + " lower case") << int(e) << QStringLiteral("l2601815109") << false;
            QTest::newRow(n + " leading blank") << int(e) << QStringLiteral(" L260181510") << false;
            QTest::newRow(n + " nine characters") << int(e) << QStringLiteral("L26018151") << false;
            QTest::newRow(n + " empty") << int(e) << QString() << false;
            QTest::newRow(n + " quote and SQL") << int(e) << QStringLiteral("L26018151' OR '1'='1") << false;
        }
    }
    void yardCompaniesAreThoseWhoseRegistrationStartsWithAPrefix()
    {
        QFETCH(int, engine);
        QFETCH(QString, registration);
        QFETCH(bool, yard);
        test::TestDatabase db(static_cast<Engine>(engine));
        TAdoDataSource source(db.backend());
        QVERIFY(source.Connect());
        // Comparing with an engaged optional fails both on a wrong answer and on no answer.
        QCOMPARE(isYardCompany(source, registration), std::optional<bool>(yard));
        // No row may log an error, the quote row included.
        QVERIFY(db.errors.errors.isEmpty());
    }

    // Not data-driven, so it runs once, on SQLite only.
    void yardTestSaysNothingWhenTheDatabaseCannotAnswer()
    {
        test::TestDatabase db(Engine::SQLite);
        // With the table gone the lookup cannot be answered; isYardCompany must return an empty
        // optional, not false, and log exactly one error.
        db.session()->exec(QStringLiteral("DROP TABLE capa_registropatio"));
        TAdoDataSource source(db.backend());
        QVERIFY(source.Connect());
        QCOMPARE(isYardCompany(source, QStringLiteral("L2601815109")), std::optional<bool>());
        QCOMPARE(db.errors.errors.size(), 1);
    }

    void thematicAreaListingHasTheNineStpsAreasInKeyOrder_data() { test::addEngineRows(); }
    void thematicAreaListingHasTheNineStpsAreasInKeyOrder()
    {
        // Uses the fresh seed, so the listing is checked against the catalogue that seeding alone
        // writes.
        test::TestDatabase db(test::currentEngine(), database::SeedKind::Fresh);
        const ResultSet rows = db.session()->run(Call(QStringLiteral("CapaReporteCatalogoAreaTematica")));
        QCOMPARE(rows.columnIndex(QStringLiteral("iddenominacion")), 0);
        QCOMPARE(rows.columnIndex(QStringLiteral("nombre")), 1);
        QStringList keys;
        for (const Row &row : rows.rows)
            keys << row.value(0).toString();
        // Keys are read as text and must be exactly the nine thousands from 1000 to 9000, in
        // ascending order; row 5 is therefore key 6000.
        QCOMPARE(keys, (QStringList{"1000", "2000", "3000", "4000", "5000", "6000", "7000", "8000", "9000"}));
        QCOMPARE(rows.rows.at(5).value(1).toString(), QStringLiteral("Seguridad"));
    }
};

QTEST_MAIN(TestYardCompany)
#include "tst_yardcompany.moc"
