/*
 * Drives the TUnidadMedida catalog screen through its widgets on each test engine and checks both
 * what the screen shows and what is stored in capa_actividadmedida. The helpers insert activity
 * rows directly, count rows per company, fill the detail fields and read them back, all by widget
 * object name. Each test builds its own CatalogFixture, so rows from one test never reach another.
 * The fixture's message recorder collects every text the screen shows and supplies the yes or no
 * answer to confirmations, so the answer must be set before pressing a button that asks. The last
 * test opens the screen from the TCatalogos hub instead of directly.
 */
#include "CatalogFixture.h"
#include "catalogs/TCatalogos.h"
#include "catalogs/TUnidadMedida.h"

#include <QTest>

using namespace capa;
using test::CatalogFixture;
using test::edit;

namespace {

// Inserts an activity straight into the table, bypassing the screen, with unit 'HORA', equivalence
// 2.5 and value 10, and returns the generated idactividad that lastInsertId reads for that table
// and column. The company defaults to 1, the company the screen works with in these tests.
qlonglong addActivity(CatalogFixture &f, const QString &key, const QString &activity, qlonglong company = 1)
{
    f.session->exec(QStringLiteral("INSERT INTO capa_actividadmedida (empresa, clave, actividad, unidadmedida, "
                                   "equivalencia, valor) VALUES (?, ?, ?, 'HORA', 2.5, 10)"),
                    {company, key, activity});
    return f.session->lastInsertId(QStringLiteral("capa_actividadmedida"), QStringLiteral("idactividad"));
}

// Counts only one company's rows, so a row seeded for company 2 can show that lists and deletes
// stay within company 1.
qlonglong activities(CatalogFixture &f, qlonglong company = 1)
{
    return f.count(QStringLiteral("SELECT count(*) FROM capa_actividadmedida WHERE empresa = ?"), {company});
}

// Uses setText rather than simulated typing. Passing an empty QString leaves that field blank,
// which the update step uses to clear a number.
void fill(QWidget *s, const QString &key, const QString &activity, const QString &unit, const QString &equivalence,
          const QString &credits)
{
    edit(s, "txtClave")->setText(key);
    edit(s, "txtActividad")->setText(activity);
    edit(s, "txtUnidadMedida")->setText(unit);
    edit(s, "txtEquivalencia")->setText(equivalence);
    edit(s, "txtCreditos")->setText(credits);
}

// The order matches the expected lists in the tests: id first, then the five editable fields.
QStringList detail(QWidget *s)
{
    QStringList values;
    for (const char *name : {"txtId", "txtClave", "txtActividad", "txtUnidadMedida", "txtEquivalencia", "txtCreditos"})
        values << edit(s, name)->text();
    return values;
}

// The generic text the screen shows when the database refuses a save or a delete. Both refusal
// tests expect it.
const QString failed = QStringLiteral("No se pudo realizar la operacion.");

} // namespace

class TestTUnidadMedida : public QObject {
    Q_OBJECT

private slots:
    void newEditAndDelete_data() { test::addEngineRows(); }
    void newEditAndDelete()
    {
        CatalogFixture f(test::currentEngine());
        // Company 2's activity must never appear. The list starts empty, and the later delete must
        // leave this row in place.
        addActivity(f, QStringLiteral("AJENA"), QStringLiteral("DE OTRA EMPRESA"), 2);
        auto s = f.open<TUnidadMedida>();
        QCOMPARE(s->list()->rowCount(), 0);

        CatalogFixture::press(s.get(), "btnNuevo");
        // keyClicks types key by key like a user, unlike fill. The field upper-cases while typing,
        // so "isr-1" reads back as "ISR-1".
        QTest::keyClicks(edit(s.get(), "txtClave"), QStringLiteral("isr-1"));
        QCOMPARE(edit(s.get(), "txtClave")->text(), QStringLiteral("ISR-1"));
        fill(s.get(), QStringLiteral("ISR-1"), QStringLiteral("curso 'externo'"), QStringLiteral("hora"),
             QStringLiteral("1.5"), QStringLiteral("2.25"));
        CatalogFixture::press(s.get(), "btnGuardar");
        // A save is not confirmed with a message: the list shows it.
        QVERIFY(f.messages.texts().isEmpty());
        // The stored row keeps the quotes in the activity and has the activity and unit
        // upper-cased, although fill passed them in lower case.
        ResultSet rows = f.session->query(QStringLiteral(
            "SELECT idactividad, clave, actividad, unidadmedida, equivalencia, valor FROM capa_actividadmedida "
            "WHERE empresa = 1"));
        QCOMPARE(rows.rows.size(), 1);
        const QString id = rows.rows[0][0].toString();
        QCOMPARE(rows.rows[0][2].toString(), QStringLiteral("CURSO 'EXTERNO'"));
        QCOMPARE(rows.rows[0][3].toString(), QStringLiteral("HORA"));
        QCOMPARE(rows.rows[0][4].toDouble(), 1.5);
        QCOMPARE(rows.rows[0][5].toDouble(), 2.25);
        QCOMPARE(s->list()->rowCount(), 1);
        // After the save the detail is read again. Equivalence shows four decimals ("1.5" becomes
        // "1.5000"), while credits show "2.25" unchanged.
        QCOMPARE(detail(s.get()),
                 (QStringList{id, QStringLiteral("ISR-1"), QStringLiteral("CURSO 'EXTERNO'"), QStringLiteral("HORA"),
                              QStringLiteral("1.5000"), QStringLiteral("2.25")}));

        // An existing activity is updated by its id, key included; an emptied number stores none.
        fill(s.get(), QStringLiteral("ISR-2"), QStringLiteral("CURSO INTERNO"), QString(), QString(),
             QStringLiteral("3"));
        CatalogFixture::press(s.get(), "btnGuardar");
        QVERIFY(f.messages.texts().isEmpty());
        rows = f.session->query(QStringLiteral("SELECT idactividad, clave, unidadmedida, equivalencia, valor FROM "
                                               "capa_actividadmedida WHERE empresa = 1"));
        QCOMPARE(rows.rows.size(), 1);
        QCOMPARE(rows.rows[0][0].toString(), id);
        QCOMPARE(rows.rows[0][1].toString(), QStringLiteral("ISR-2"));
        QVERIFY(rows.rows[0][3].isNull());
        QCOMPARE(rows.rows[0][4].toDouble(), 3.0);
        // The blank equivalence was stored as NULL, and the reloaded detail shows an empty field
        // rather than a zero.
        QCOMPARE(edit(s.get(), "txtEquivalencia")->text(), QString());

        // The first confirmation is refused and the row stays. The second is accepted, and only
        // then is the deletion message shown.
        f.messages.answer(false);
        CatalogFixture::press(s.get(), "btnEliminar");
        QCOMPARE(activities(f), 1);
        f.messages.answer(true);
        CatalogFixture::press(s.get(), "btnEliminar");
        QCOMPARE(f.messages.texts().last(), QStringLiteral("Datos Eliminados"));
        QCOMPARE(activities(f), 0);
        QCOMPARE(activities(f, 2), 1);
        // QStringList(6) is six empty strings, so every detail field, the id included, is blanked
        // after the delete.
        QCOMPARE(detail(s.get()), QStringList(6));
    }

    void refusesSave_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("activity");
        QTest::addColumn<QString>("equivalence");
        QTest::addColumn<QString>("message");
        // When this is false, the typed activity is replaced by the first listed row, "PRIMERA".
        QTest::addColumn<bool>("keepsTyping"); // false: the detail is cleared and the list read again
        const QString required = QStringLiteral("Los campos marcados con * son requeridos.");
        for (Engine e : test::testEngines()) {
            const QByteArray n = test::engineName(e).toUtf8();
            // A key of a single blank counts as missing, so the check treats blanks as empty.
            QTest::newRow(n + " no key") << int(e) << QStringLiteral(" ") << QStringLiteral("X") << QString()
                                         << required << true;
            QTest::newRow(n + " no activity")
                << int(e) << QStringLiteral("NUEVA") << QStringLiteral(" ") << QString() << required << true;
            // An equivalence that does not parse is refused by the screen itself, with a message
            // naming the field and the rejected text.
            QTest::newRow(n + " not a number")
                << int(e) << QStringLiteral("NUEVA") << QStringLiteral("X") << QStringLiteral("1.2.3")
                << QStringLiteral("El campo \"Equivalencia\" sólo admite números; \"1.2.3\" no es un número.") << true;
            // The company already has the key: the procedure refuses and the screen says so.
            QTest::newRow(n + " key of the company")
                << int(e) << QStringLiteral("USADA") << QStringLiteral("X") << QString() << failed << false;
        }
    }
    void refusesSave()
    {
        QFETCH(int, engine);
        QFETCH(QString, key);
        QFETCH(QString, activity);
        QFETCH(QString, equivalence);
        QFETCH(QString, message);
        QFETCH(bool, keepsTyping);
        CatalogFixture f(static_cast<Engine>(engine));
        // Every case starts with one activity keyed "USADA". The count staying at 1 shows that
        // nothing was written, and the duplicate-key case collides with this row.
        addActivity(f, QStringLiteral("USADA"), QStringLiteral("PRIMERA"));
        auto s = f.open<TUnidadMedida>();
        CatalogFixture::press(s.get(), "btnNuevo");
        fill(s.get(), key, activity, QString(), equivalence, QString());
        CatalogFixture::press(s.get(), "btnGuardar");
        // Exactly one message is shown per refusal. For the duplicate key that message is the
        // generic failure, not a required-field text.
        QCOMPARE(f.messages.texts(), QStringList{message});
        QCOMPARE(activities(f), 1);
        QCOMPARE(edit(s.get(), "txtActividad")->text(), keepsTyping ? activity : QStringLiteral("PRIMERA"));
    }

    void deletionRefusedWhileACourseHasTheActivity_data() { test::addEngineRows(); }
    void deletionRefusedWhileACourseHasTheActivity()
    {
        CatalogFixture f(test::currentEngine());
        // The activity is linked to a course in capa_curso, so the database-side delete refuses
        // it.
        const qlonglong id = addActivity(f, QStringLiteral("USADA"), QStringLiteral("EN UN CURSO"));
        f.session->exec(QStringLiteral("INSERT INTO capa_curso (empresa, clave, nombre, idactividad) VALUES (1, 'C-1', "
                                       "'Curso', ?)"),
                        {id});
        // No row is picked and btnNuevo is not pressed, so the delete acts on the activity the
        // screen shows after opening.
        auto s = f.open<TUnidadMedida>();
        f.messages.answer(true);
        CatalogFixture::press(s.get(), "btnEliminar");
        QCOMPARE(f.messages.texts().last(), failed);
        QVERIFY(!f.messages.texts().contains(QStringLiteral("Datos Eliminados")));
        QCOMPARE(activities(f), 1);
        // Exactly one error reaches the error log, and its description mentions the course
        // assignment. The user only sees the generic failure text.
        QCOMPARE(f.db.errors.errors.size(), 1);
        QVERIFY(f.db.errors.errors.first().description.contains(QStringLiteral("asignada a un curso")));
    }

    void nothingChosenIsNotDeleted_data() { test::addEngineRows(); }
    void nothingChosenIsNotDeleted()
    {
        CatalogFixture f(test::currentEngine());
        addActivity(f, QStringLiteral("A"), QStringLiteral("UNA"));
        auto s = f.open<TUnidadMedida>();
        // After btnNuevo the detail holds no id, so the delete stops at the selection message. The
        // recorded texts hold only that message, so no confirmation was asked.
        CatalogFixture::press(s.get(), "btnNuevo");
        CatalogFixture::press(s.get(), "btnEliminar");
        QCOMPARE(f.messages.texts(), QStringList{QStringLiteral("Debe seleccionar un registro a eliminar.")});
        QCOMPARE(activities(f), 1);
    }

    void hubOpensTheScreen()
    {
        // SQLite is enough because only the hub's buttons are exercised. RFCEmpresa is set to
        // isrCustomerTaxId before the hub opens.
        CatalogFixture f(Engine::SQLite);
        f.values.insert(QStringLiteral("RFCEmpresa"), isrCustomerTaxId);
        auto hub = f.open<TCatalogos>();
        QVERIFY(CatalogFixture::control(hub.get(), "btnUnidadMedida")->isVisible());
        // openFrom reports the name of the screen that the button opens.
        QCOMPARE(CatalogFixture::openFrom(hub.get(), "btnUnidadMedida").name, QStringLiteral("TUnidadMedida"));
    }
};

// Uses QTEST_MAIN rather than the GUI-less variant because these tests create widget screens. The
// moc include is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestTUnidadMedida)
#include "tst_tunidadmedida.moc"
