/*
 * Drives the TInstitucion catalog screen through its named buttons and fields, once per database
 * engine the fixture offers, and checks both the messages shown and the rows left in
 * capa_institucion. Each test builds a fresh CatalogFixture, seeds rows with plain SQL where it
 * needs them, opens the screen and presses controls by object name. The fixture records every
 * message and gives the yes/no answer to confirmations, so answer() has to be set before
 * btnEliminar is pressed. The cases cover insert, update and delete, refusal of blank or duplicate
 * keys, acceptance of a key that only starts a listed one, and deletion refused while an
 * instructor points at the institution.
 */
#include "CatalogFixture.h"
#include "catalogs/TInstitucion.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QPlainTextEdit>
#include <QTest>

using namespace capa;
using test::CatalogFixture;
using test::edit;

namespace {

// Looks up a QPlainTextEdit child of s by object name; on this screen txtNombre is multi-line
// text, unlike the fields reached through edit() with setText.
QPlainTextEdit *text(QWidget *s, const char *name)
{
    return CatalogFixture::control<QPlainTextEdit>(s, name);
}

// Counts institution rows of one company; the default 1 is the company named in the success
// message, which every test here works in.
qlonglong institutions(CatalogFixture &f, qlonglong company = 1)
{
    return f.count(QStringLiteral("SELECT count(*) FROM capa_institucion WHERE empresa = ?"), {company});
}

// Message expected after every successful Guardar on this screen; it names company 1.
const QString saved = QStringLiteral("Datos guardados para la empresa 1-MINERA DEL NORTE.");

} // namespace

class TestTInstitucion : public QObject {
    Q_OBJECT

private slots:
    // Gives one data row per engine; the test body reads its engine back through currentEngine().
    void newEditAndDelete_data() { test::addEngineRows(); }
    void newEditAndDelete()
    {
        CatalogFixture f(test::currentEngine());
        auto s = f.open<TInstitucion>();
        // This screen labels its new button in the feminine, "&Nueva"; the & marks the Qt keyboard
        // mnemonic.
        QCOMPARE(CatalogFixture::control(s.get(), "btnNuevo")->text(), QStringLiteral("&Nueva"));
        // Nothing to save before "Nueva" or a chosen row.
        QVERIFY(!CatalogFixture::control(s.get(), "btnGuardar")->isEnabled());

        CatalogFixture::press(s.get(), "btnNuevo");
        // chkTodasE shows after Nueva; the instructor tests check that it stays hidden when a
        // stored record is loaded instead.
        QVERIFY(!CatalogFixture::control<QCheckBox>(s.get(), "chkTodasE")->isHidden());
        // Typing turns the key to upper case.
        QTest::keyClicks(edit(s.get(), "txtClave"), QStringLiteral("icap"));
        QCOMPARE(edit(s.get(), "txtClave")->text(), QStringLiteral("ICAP"));
        // Quotes and SQL text in the name must come back unchanged, both from the table and in the
        // field after the save.
        const QString name = QStringLiteral("Instituto 'Capacitación'; DROP TABLE capa_instructor;--");
        text(s.get(), "txtNombre")->setPlainText(name);
        edit(s.get(), "txtTelefono")->setText(QStringLiteral("844-111-2233"));
        CatalogFixture::control<QComboBox>(s.get(), "cmbEstado")->setCurrentText(QStringLiteral("JALISCO"));
        CatalogFixture::press(s.get(), "btnGuardar");
        QCOMPARE(f.messages.texts(), QStringList{saved});
        ResultSet rows = f.session->query(QStringLiteral(
            "SELECT clave, nombre, estado, telefono, fechaalta FROM capa_institucion WHERE empresa = 1"));
        QCOMPARE(rows.rows.size(), 1);
        QCOMPARE(rows.rows[0][0].toString(), QStringLiteral("ICAP"));
        QCOMPARE(rows.rows[0][1].toString(), name);
        QCOMPARE(rows.rows[0][2].toString(), QStringLiteral("JALISCO"));
        // No date is typed, so fechaalta is filled with today's date on insert.
        QCOMPARE(rows.rows[0][4].toDate(), QDate::currentDate());
        QCOMPARE(s->list()->rowCount(), 1);
        // A filled id means the screen now holds the saved row, so the next Guardar updates
        // instead of inserting.
        QVERIFY(!edit(s.get(), "txtId")->text().isEmpty());
        QCOMPARE(text(s.get(), "txtNombre")->toPlainText(), name);

        // Re-saving updates it and stamps today's date again.
        f.session->exec(QStringLiteral("UPDATE capa_institucion SET fechaalta = ?"), {QDate(2020, 1, 2)});
        // Drops the first save's message so the compare below sees only the second one.
        f.messages.clear();
        edit(s.get(), "txtCiudad")->setText(QStringLiteral("Torreón"));
        CatalogFixture::press(s.get(), "btnGuardar");
        QCOMPARE(f.messages.texts(), QStringList{saved});
        rows = f.session->query(QStringLiteral("SELECT ciudad, fechaalta FROM capa_institucion WHERE empresa = 1"));
        // Still one row: the second Guardar updated the record rather than adding one.
        QCOMPARE(rows.rows.size(), 1);
        QCOMPARE(rows.rows[0][0].toString(), QStringLiteral("Torreón"));
        QCOMPARE(rows.rows[0][1].toDate(), QDate::currentDate());

        f.messages.clear();
        // A No to the confirmation must leave the row in place; only the question is recorded.
        f.messages.answer(false);
        CatalogFixture::press(s.get(), "btnEliminar");
        QCOMPARE(f.messages.texts(), QStringList{QStringLiteral("¿Desea eliminar el registro?")});
        QCOMPARE(institutions(f), 1);
        f.messages.answer(true);
        CatalogFixture::press(s.get(), "btnEliminar");
        // last() because the confirmation question is recorded before the result message.
        QCOMPARE(f.messages.texts().last(), QStringLiteral("Registro Eliminado"));
        QCOMPARE(institutions(f), 0);
        // The deleted record's id is cleared, so a later Guardar would insert.
        QVERIFY(edit(s.get(), "txtId")->text().isEmpty());
    }

    void refusesSave_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        const QString required = QStringLiteral("Los campos marcados con * son requeridos.");
        for (Engine e : test::testEngines()) {
            const QString n = test::engineName(e);
            // A name made only of blanks and a newline counts as empty.
            QTest::addRow("%s/no name", qPrintable(n))
                << int(e) << QStringLiteral("NUEVA") << QStringLiteral(" \n ") << required;
            // A key of blanks counts as empty, the same as an empty name.
            QTest::addRow("%s/no key", qPrintable(n))
                << int(e) << QStringLiteral("  ") << QStringLiteral("Nueva") << required;
            // The list holds the key ICAP-NORTE: the same key in other case and blanks is refused.
            QTest::addRow("%s/listed key in other case", qPrintable(n))
                << int(e) << QStringLiteral(" icap-norte ") << QStringLiteral("Otra")
                << QStringLiteral("Ya existe una institucion con ese nombre, indique otro por favor.");
        }
    }
    void refusesSave()
    {
        QFETCH(int, engine);
        QFETCH(QString, key);
        QFETCH(QString, name);
        QFETCH(QString, message);
        // The engine travels through the data table as an int and is cast back here.
        CatalogFixture f(static_cast<Engine>(engine));
        // Seeded before the screen opens so that its list already holds ICAP-NORTE.
        f.session->exec(QStringLiteral("INSERT INTO capa_institucion (empresa, clave, nombre) VALUES (1, 'ICAP-NORTE', "
                                       "'Norte')"));
        auto s = f.open<TInstitucion>();
        CatalogFixture::press(s.get(), "btnNuevo");
        edit(s.get(), "txtClave")->setText(key);
        text(s.get(), "txtNombre")->setPlainText(name);
        CatalogFixture::press(s.get(), "btnGuardar");
        QCOMPARE(f.messages.texts(), QStringList{message});
        // Only the seeded row is left: each refused save wrote nothing.
        QCOMPARE(institutions(f), 1);
    }

    // Only a whole key already listed is a duplicate: the beginning of one is a key of its own.
    void acceptsTheBeginningOfAListedKey_data() { test::addEngineRows(); }
    void acceptsTheBeginningOfAListedKey()
    {
        CatalogFixture f(test::currentEngine());
        f.session->exec(QStringLiteral("INSERT INTO capa_institucion (empresa, clave, nombre) VALUES (1, 'ICAP-NORTE', "
                                       "'Norte')"));
        auto s = f.open<TInstitucion>();
        CatalogFixture::press(s.get(), "btnNuevo");
        edit(s.get(), "txtClave")->setText(QStringLiteral("ICAP"));
        text(s.get(), "txtNombre")->setPlainText(QStringLiteral("Otra"));
        CatalogFixture::press(s.get(), "btnGuardar");
        QCOMPARE(f.messages.texts(), QStringList{saved});
        // The seeded row plus the new ICAP row.
        QCOMPARE(institutions(f), 2);
    }

    void refusesDeletionWhileAnInstructorBelongs_data() { test::addEngineRows(); }
    void refusesDeletionWhileAnInstructorBelongs()
    {
        CatalogFixture f(test::currentEngine());
        f.session->exec(
            QStringLiteral("INSERT INTO capa_institucion (empresa, clave, nombre) VALUES (1, 'USADA', 'U')"));
        // Id of the seeded institution, given to the instructor below so the institution is in
        // use.
        const qlonglong id =
            f.session->lastInsertId(QStringLiteral("capa_institucion"), QStringLiteral("idinstitucion"));
        f.session->exec(
            QStringLiteral("INSERT INTO capa_instructor (empresa, nombre, idinstitucion) VALUES (1, 'ANA', ?)"), {id});
        auto s = f.open<TInstitucion>();
        // Answers Yes, so the refusal comes from the instructor check and not from a declined
        // confirmation.
        f.messages.answer(true);
        CatalogFixture::press(s.get(), "btnEliminar");
        QCOMPARE(f.messages.texts().last(),
                 QStringLiteral("No se puede eliminar la institucion porque esta asignada a un instructor."));
        // The used institution is still there.
        QCOMPARE(institutions(f), 1);
    }

};

QTEST_MAIN(TestTInstitucion)
#include "tst_tinstitucion.moc"
