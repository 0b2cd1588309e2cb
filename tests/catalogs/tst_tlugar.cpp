/*
 * Exercises the TLugar places screen through CatalogFixture on each test database engine. Helpers
 * write places and scheduled courses straight into capa_lugar and capa_programacion, and read
 * company rows back in key order. Each test opens the screen, fills its named line edits, presses
 * its named buttons, then checks the messages the fixture captured and the rows left in the
 * database. Several tests also seed company 2, so the checks prove that saving, renaming and
 * deleting touch only company 1's rows. Confirmations are answered ahead of the press through
 * f.messages.answer, and printing is sent to f.printout before the screen opens.
 */
#include "CatalogFixture.h"
#include "catalogs/TCatalogos.h"
#include "catalogs/TLugar.h"

#include <QCheckBox>
#include <QTest>

using namespace capa;
using test::CatalogFixture;
using test::edit;

namespace {

// Writes a place row directly, without the screen, so a test can seed places of any company,
// including ones the screen must leave alone.
void addPlace(CatalogFixture &f, qlonglong company, const QString &key, const QString &name)
{
    f.session->exec(QStringLiteral("INSERT INTO capa_lugar (empresa, idlugar, lugar) VALUES (?, ?, ?)"),
                    {company, key, name});
}

// Adds a scheduled course at the given place key, with the course id fixed at 1; repeated calls
// add more rows, which the print test relies on to reach a count of three.
void schedule(CatalogFixture &f, qlonglong company, const QString &place)
{
    f.session->exec(QStringLiteral("INSERT INTO capa_programacion (empresa, idcurso, idlugar) VALUES (?, 1, ?)"),
                    {company, place});
}

// The company's places as "KEY=NAME", in key order.
QStringList places(CatalogFixture &f, qlonglong company = 1)
{
    QStringList list;
    // Ordering by key makes comparisons independent of insertion order: AUL sorts before AULA1 in
    // acceptsTheBeginningOfAListedKey.
    const ResultSet rows = f.session->query(
        QStringLiteral("SELECT idlugar, lugar FROM capa_lugar WHERE empresa = ? ORDER BY idlugar"), {company});
    for (const Row &row : rows.rows)
        list << row.value(0).toString() + QLatin1Char('=') + row.value(1).toString();
    return list;
}

// Confirmation expected after any successful save for company 1, with the company name the fixture
// seeds.
const QString saved = QStringLiteral("Datos guardados para la empresa 1-MINERA DEL NORTE.");
// Refusal expected when a new key, or a new key for the loaded place, is already listed for the
// company.
const QString duplicate = QStringLiteral("Ya existe ese lugar, indique otro por favor.");

} // namespace

class TestTLugar : public QObject {
    Q_OBJECT

private slots:
    // One row per test engine; test::currentEngine reads it back in the test body.
    void newEditAndDelete_data() { test::addEngineRows(); }
    void newEditAndDelete()
    {
        CatalogFixture f(test::currentEngine());
        // Company 2's AULA1 shows that the same key is still free for company 1, and later checks
        // prove edits and deletes leave it alone.
        addPlace(f, 2, QStringLiteral("AULA1"), QStringLiteral("AJENA"));
        auto s = f.open<TLugar>();

        CatalogFixture::press(s.get(), "btnNuevo");
        // The every-company checkbox is offered only while adding; after the save it is hidden
        // again.
        QVERIFY(!CatalogFixture::control<QCheckBox>(s.get(), "chkTodasE")->isHidden());
        // Real keystrokes rather than setText, so the key field's uppercasing is exercised: aula1
        // shows as AULA1.
        QTest::keyClicks(edit(s.get(), "txtClave"), QStringLiteral("aula1"));
        QCOMPARE(edit(s.get(), "txtClave")->text(), QStringLiteral("AULA1"));
        // The name holds quotes, a semicolon and SQL words; after saving it must come back
        // verbatim but uppercased, and the table must still hold exactly that one row.
        edit(s.get(), "txtLugar")->setText(QStringLiteral("sala 'a'; delete from capa_lugar; --"));
        CatalogFixture::press(s.get(), "btnGuardarLugar");
        QCOMPARE(f.messages.texts(), QStringList{saved});
        QCOMPARE(places(f), QStringList{QStringLiteral("AULA1=SALA 'A'; DELETE FROM CAPA_LUGAR; --")});
        // The list reloads with the new place and the screen keeps it loaded, so the next save
        // edits this place instead of adding another.
        QCOMPARE(s->list()->rowCount(), 1);
        QCOMPARE(edit(s.get(), "txtLugar")->text(), QStringLiteral("SALA 'A'; DELETE FROM CAPA_LUGAR; --"));
        QVERIFY(CatalogFixture::control<QCheckBox>(s.get(), "chkTodasE")->isHidden());

        // Key and name of the loaded place both change, in that place only.
        f.messages.clear();
        edit(s.get(), "txtClave")->setText(QStringLiteral("AULA2"));
        edit(s.get(), "txtLugar")->setText(QStringLiteral("SALA B"));
        CatalogFixture::press(s.get(), "btnGuardarLugar");
        QCOMPARE(f.messages.texts(), QStringList{saved});
        QCOMPARE(places(f), QStringList{QStringLiteral("AULA2=SALA B")});
        QCOMPARE(places(f, 2), QStringList{QStringLiteral("AULA1=AJENA")});
        // The key field keeps AULA2, so the renamed place stays the loaded one for the deletes
        // below.
        QCOMPARE(edit(s.get(), "txtClave")->text(), QStringLiteral("AULA2"));

        f.messages.clear();
        // A declined confirmation must leave the place in the table; the second press, answered
        // yes, then deletes it.
        f.messages.answer(false);
        CatalogFixture::press(s.get(), "btnBorraLugar");
        QCOMPARE(places(f).size(), 1);
        f.messages.answer(true);
        CatalogFixture::press(s.get(), "btnBorraLugar");
        QCOMPARE(f.messages.texts().last(), QStringLiteral("Lugar Borrado"));
        QVERIFY(places(f).isEmpty());
        // Company 2's place with the same former key is never touched by the deletion.
        QCOMPARE(places(f, 2).size(), 1);
    }

    // A company without places lists one row that says so; it is no place to change.
    void companyWithoutPlaces_data() { test::addEngineRows(); }
    void companyWithoutPlaces()
    {
        CatalogFixture f(test::currentEngine());
        // Company 2's place has key 0, the same key as the placeholder, yet the placeholder shows
        // NO EXISTE and a later new key 0 saves, so other companies' rows do not feed the list or
        // the duplicate check.
        addPlace(f, 2, QStringLiteral("0"), QStringLiteral("DE OTRA EMPRESA"));
        auto s = f.open<TLugar>();
        QCOMPARE(s->list()->rowCount(), 1);
        QCOMPARE(s->list()->value(0, 0).toString(), QStringLiteral("0"));
        QCOMPARE(s->list()->value(0, 1).toString(), QStringLiteral("NO EXISTE"));
        // Loading the placeholder puts 0 in the key field but leaves the name empty instead of
        // copying NO EXISTE.
        QCOMPARE(edit(s.get(), "txtClave")->text(), QStringLiteral("0"));
        QCOMPARE(edit(s.get(), "txtLugar")->text(), QString());

        edit(s.get(), "txtLugar")->setText(QStringLiteral("SALA"));
        // Saving while the placeholder is loaded is refused with a pointer to Nuevo, and no row is
        // written.
        CatalogFixture::press(s.get(), "btnGuardarLugar");
        QCOMPARE(f.messages.texts(),
                 QStringList{QStringLiteral("El lugar 0 no existe; use Nuevo para darlo de alta.")});
        f.messages.clear();
        f.messages.answer(true);
        // Even with yes pre-answered, the placeholder counts as nothing chosen: the delete reports
        // that and removes no row in either company.
        CatalogFixture::press(s.get(), "btnBorraLugar");
        QCOMPARE(f.messages.texts().last(), QStringLiteral("Debe seleccionar un lugar a eliminar."));
        QVERIFY(places(f).isEmpty());
        QCOMPARE(places(f, 2).size(), 1);

        // "Nuevo" then adds the first place; the placeholder's "0" is no key to clash with.
        f.messages.clear();
        CatalogFixture::press(s.get(), "btnNuevo");
        edit(s.get(), "txtClave")->setText(QStringLiteral("0"));
        edit(s.get(), "txtLugar")->setText(QStringLiteral("PLANTA"));
        CatalogFixture::press(s.get(), "btnGuardarLugar");
        QCOMPARE(f.messages.texts(), QStringList{saved});
        QCOMPARE(places(f), QStringList{QStringLiteral("0=PLANTA")});
    }

    // Each row is a new place the screen must reject, for every engine; blanks and lower case are
    // dealt with before the duplicate check, so " aula1 " clashes with AULA1, and the
    // every-company option does not skip the check.
    void refusesNewPlace_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("allCompanies");
        QTest::addColumn<QString>("message");
        const QString required = QStringLiteral("Los campos marcados con * son requeridos.");
        for (Engine e : test::testEngines()) {
            const QByteArray n = test::engineName(e).toUtf8();
            // A key of a single blank counts as missing, as does a name of two blanks.
            QTest::newRow(n + " no key") << int(e) << QStringLiteral(" ") << QStringLiteral("SALA") << false
                                         << required;
            QTest::newRow(n + " no name")
                << int(e) << QStringLiteral("SALA") << QStringLiteral("  ") << false << required;
            QTest::newRow(n + " listed key in other case, with blanks")
                << int(e) << QStringLiteral(" aula1 ") << QStringLiteral("SALA") << false << duplicate;
            QTest::newRow(n + " listed key")
                << int(e) << QStringLiteral("AULA1") << QStringLiteral("SALA") << false << duplicate;
            QTest::newRow(n + " listed key, every company")
                << int(e) << QStringLiteral("AULA1") << QStringLiteral("SALA") << true << duplicate;
        }
    }
    // Whatever the reason for refusal, the table keeps only the seeded AULA1, and the name field
    // keeps what was typed.
    void refusesNewPlace()
    {
        QFETCH(int, engine);
        QFETCH(QString, key);
        QFETCH(QString, name);
        QFETCH(bool, allCompanies);
        QFETCH(QString, message);
        CatalogFixture f(static_cast<Engine>(engine));
        addPlace(f, 1, QStringLiteral("AULA1"), QStringLiteral("AULA"));
        auto s = f.open<TLugar>();
        CatalogFixture::press(s.get(), "btnNuevo");
        edit(s.get(), "txtClave")->setText(key);
        edit(s.get(), "txtLugar")->setText(name);
        // Set before saving, so the every-company row goes through the same checks.
        CatalogFixture::control<QCheckBox>(s.get(), "chkTodasE")->setChecked(allCompanies);
        CatalogFixture::press(s.get(), "btnGuardarLugar");
        QCOMPARE(f.messages.texts(), QStringList{message});
        QCOMPARE(f.count(QStringLiteral("SELECT count(*) FROM capa_lugar")), 1);
        QCOMPARE(edit(s.get(), "txtLugar")->text(), name);
    }

    // Scheduled courses refer to a place by its key: the key changes only while none of the company does.
    // Only a whole key already listed is a duplicate: the beginning of one is a key of its own.
    void acceptsTheBeginningOfAListedKey_data() { test::addEngineRows(); }
    void acceptsTheBeginningOfAListedKey()
    {
        CatalogFixture f(test::currentEngine());
        addPlace(f, 1, QStringLiteral("AULA1"), QStringLiteral("AULA"));
        auto s = f.open<TLugar>();
        CatalogFixture::press(s.get(), "btnNuevo");
        edit(s.get(), "txtClave")->setText(QStringLiteral("AUL"));
        edit(s.get(), "txtLugar")->setText(QStringLiteral("SALA"));
        CatalogFixture::press(s.get(), "btnGuardarLugar");
        // savedIn builds the same confirmation from the fixture's company number and name.
        QCOMPARE(f.messages.texts(), QStringList{CatalogFixture::savedIn(f.company, f.companyName)});
        QCOMPARE(places(f), (QStringList{QStringLiteral("AUL=SALA"), QStringLiteral("AULA1=AULA")}));
    }

    // Each row renames company 1's loaded AULA1 to newKey while a course is scheduled at AULA1 in
    // company 1, in company 2, or nowhere (0). Only a schedule in company 1 blocks a real key
    // change. A key already listed is refused. Keeping the same key lets the name change even
    // while the place is scheduled.
    void keyChange_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<qlonglong>("scheduledIn"); // the company with a scheduled course at AULA1; 0: none
        QTest::addColumn<QString>("newKey");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("after");
        // Company 1's places as they stand when the save is refused.
        const QStringList unchanged{QStringLiteral("AULA1=AULA"), QStringLiteral("SALA=SALA")};
        for (Engine e : test::testEngines()) {
            const QByteArray n = test::engineName(e).toUtf8();
            QTest::newRow(n + " scheduled here")
                << int(e) << 1LL << QStringLiteral("AULA9")
                << QStringLiteral("No se puede cambiar la clave del lugar porque ha sido asignado a una programación.")
                << unchanged;
            QTest::newRow(n + " key of another place")
                << int(e) << 0LL << QStringLiteral("SALA") << duplicate << unchanged;
            QTest::newRow(n + " scheduled in another company")
                << int(e) << 2LL << QStringLiteral("AULA9") << saved
                << QStringList{QStringLiteral("AULA9=AULA NUEVA"), QStringLiteral("SALA=SALA")};
            QTest::newRow(n + " same key while scheduled")
                << int(e) << 1LL << QStringLiteral("AULA1") << saved
                << QStringList{QStringLiteral("AULA1=AULA NUEVA"), QStringLiteral("SALA=SALA")};
        }
    }
    void keyChange()
    {
        QFETCH(int, engine);
        QFETCH(qlonglong, scheduledIn);
        QFETCH(QString, newKey);
        QFETCH(QString, message);
        QFETCH(QStringList, after);
        CatalogFixture f(static_cast<Engine>(engine));
        addPlace(f, 1, QStringLiteral("AULA1"), QStringLiteral("AULA"));
        addPlace(f, 1, QStringLiteral("SALA"), QStringLiteral("SALA"));
        addPlace(f, 2, QStringLiteral("AULA1"), QStringLiteral("AJENA"));
        // scheduledIn 0 leaves capa_programacion empty, which the final count checks.
        if (scheduledIn)
            schedule(f, scheduledIn, QStringLiteral("AULA1"));
        auto s = f.open<TLugar>();
        // Checked first: AULA1 sorts before SALA, and the rows below edit whichever place the
        // screen loaded on opening.
        QCOMPARE(edit(s.get(), "txtClave")->text(), QStringLiteral("AULA1"));
        edit(s.get(), "txtClave")->setText(newKey);
        edit(s.get(), "txtLugar")->setText(QStringLiteral("AULA NUEVA"));
        CatalogFixture::press(s.get(), "btnGuardarLugar");
        QCOMPARE(f.messages.texts(), QStringList{message});
        QCOMPARE(places(f), after);
        QCOMPARE(places(f, 2), QStringList{QStringLiteral("AULA1=AJENA")});
        // The schedule row keeps key AULA1 in every case, so an allowed rename of company 1's
        // place never rewrites company 2's schedule.
        QCOMPARE(f.count(QStringLiteral("SELECT count(*) FROM capa_programacion WHERE idlugar = 'AULA1'")),
                 scheduledIn ? 1 : 0);
    }

    // A schedule always exists: in company 1 when scheduledIn is 1, otherwise in company 2. The
    // rows show that only a schedule of company 1 blocks the delete, and that nothing chosen is
    // reported when no place is loaded.
    void deletion_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<qlonglong>("scheduledIn");
        QTest::addColumn<bool>("nothingChosen");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("remaining");
        for (Engine e : test::testEngines()) {
            const QByteArray n = test::engineName(e).toUtf8();
            QTest::newRow(n + " scheduled")
                << int(e) << 1LL << false
                << QStringLiteral("El lugar no puede ser eliminado porque ha sido asignado a una programación.") << 1;
            QTest::newRow(n + " scheduled in another company")
                << int(e) << 2LL << false << QStringLiteral("Lugar Borrado") << 0;
            QTest::newRow(n + " nothing chosen")
                << int(e) << 0LL << true << QStringLiteral("Debe seleccionar un lugar a eliminar.") << 1;
        }
    }
    void deletion()
    {
        QFETCH(int, engine);
        QFETCH(qlonglong, scheduledIn);
        QFETCH(bool, nothingChosen);
        QFETCH(QString, message);
        QFETCH(int, remaining);
        CatalogFixture f(static_cast<Engine>(engine));
        for (qlonglong company : {1, 2})
            addPlace(f, company, QStringLiteral("AULA1"), QStringLiteral("AULA"));
        // scheduledIn 0 still schedules AULA1 in company 2, so the nothing-chosen row has a
        // schedule elsewhere too.
        schedule(f, scheduledIn ? scheduledIn : 2, QStringLiteral("AULA1"));
        auto s = f.open<TLugar>();
        // After Nuevo no place is loaded, so the delete has nothing chosen.
        if (nothingChosen)
            CatalogFixture::press(s.get(), "btnNuevo");
        f.messages.answer(true);
        CatalogFixture::press(s.get(), "btnBorraLugar");
        QCOMPARE(f.messages.texts().last(), message);
        QCOMPARE(places(f).size(), remaining);
        // Company 2's AULA1 survives in every row, even when company 1's is deleted.
        QCOMPARE(places(f, 2).size(), 1);
    }

    // The place deleted is the one loaded, whatever the key field holds by then.
    void deletesTheLoadedPlace_data() { test::addEngineRows(); }
    void deletesTheLoadedPlace()
    {
        CatalogFixture f(test::currentEngine());
        addPlace(f, 1, QStringLiteral("AULA1"), QStringLiteral("AULA"));
        addPlace(f, 1, QStringLiteral("SALA"), QStringLiteral("SALA"));
        auto s = f.open<TLugar>();
        QCOMPARE(edit(s.get(), "txtClave")->text(), QStringLiteral("AULA1"));
        // Typing another listed key does not redirect the delete: AULA1, loaded on opening, goes
        // and SALA stays.
        edit(s.get(), "txtClave")->setText(QStringLiteral("SALA"));
        f.messages.answer(true);
        CatalogFixture::press(s.get(), "btnBorraLugar");
        QCOMPARE(places(f), QStringList{QStringLiteral("SALA=SALA")});
    }

    // What every catalogue's print shares is checked in tst_catalogscreens; the places' listing also
    // counts the scheduled courses given at each place.
    void printsHowOftenEachPlaceIsScheduled_data() { test::addEngineRows(); }
    void printsHowOftenEachPlaceIsScheduled()
    {
        CatalogFixture f(test::currentEngine());
        // Diverts printing into f.printout so the rendered pages can be inspected; called before
        // the screen opens.
        f.printToPdf();
        addPlace(f, 1, QStringLiteral("AULA1"), QStringLiteral("AULA 'MAGNA'"));
        addPlace(f, 1, QStringLiteral("PATIO"), QStringLiteral("PATIO DE MANIOBRAS"));
        // Three schedules at AULA1 and none at PATIO, so the page must show a count of 3.
        schedule(f, 1, QStringLiteral("AULA1"));
        schedule(f, 1, QStringLiteral("AULA1"));
        schedule(f, 1, QStringLiteral("AULA1"));
        auto s = f.open<TLugar>();
        CatalogFixture::press(s.get(), "btnImprimirL");
        // Any database error in the report queries fails the test, showing the first error's
        // description.
        QVERIFY2(f.db.errors.errors.isEmpty(), qPrintable(f.db.errors.errors.value(0).description));
        // Report definition the screen asks the printer to render.
        QCOMPARE(f.printout.definition, QStringLiteral("capaCatalogoLugar.fr3"));
        QCOMPARE(f.printout.pages.size(), 1);
        const QString page = f.printout.pages.first();
        QVERIFY2(page.contains(QStringLiteral("Programaciones: 3")), qPrintable(page));
    }

    // Runs on SQLite only: pressing the hub's btnLugar must open TLugar for company 1's code.
    void hubOpensTheScreen()
    {
        CatalogFixture f(Engine::SQLite);
        auto hub = f.open<TCatalogos>();
        const CatalogFixture::Opened opened = CatalogFixture::openFrom(hub.get(), "btnLugar");
        QCOMPARE(opened.name, QStringLiteral("TLugar"));
        QCOMPARE(opened.company, companyCode(1));
    }
};

QTEST_MAIN(TestTLugar)
#include "tst_tlugar.moc"
