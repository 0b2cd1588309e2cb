/*
 * Qt Test cases for the areas catalogue screen TCatalogoAreas, run against the fixture database on
 * each engine. The local helpers insert areas and courses straight through the session and count a
 * company's areas. Each case seeds rows, opens the screen with f.open and drives its widgets by
 * object name. It then checks both the stored rows and the texts the fixture's message service
 * recorded. Together the cases pin down saving (upper-casing, the blank and duplicate checks, the
 * all-companies option), deleting (the confirmation and the guard against areas in use), and what
 * the screen shows afterwards.
 */
#include "CatalogFixture.h"
#include "catalogs/TCatalogoAreas.h"

#include <QCheckBox>
#include <QTest>
#include <QToolButton>

using namespace capa;
using test::CatalogFixture;
using test::edit;

namespace {

// Inserts an area and returns its generated idarea. An empty name defaults to "AREA " plus the
// key, so key PROD is stored as "AREA PROD".
qlonglong addArea(CatalogFixture &f, const QString &key, qlonglong company = 1, const QString &name = {})
{
    f.session->exec(QStringLiteral("INSERT INTO capa_catalogoarea (empresa, clave, nombre) VALUES (?, ?, ?)"),
                    {company, key, name.isEmpty() ? QStringLiteral("AREA ") + key : name});
    return f.session->lastInsertId(QStringLiteral("capa_catalogoarea"), QStringLiteral("idarea"));
}

// A course of `company` whose thematic area key is `areaKey`.
void addCourseWithArea(CatalogFixture &f, const QString &areaKey, qlonglong company)
{
    // The course's iddenominacion holds the area key; that link is what marks an area as in use.
    // Key A7 gives course CUR-A7 named "Curso A7".
    f.session->exec(
        QStringLiteral("INSERT INTO capa_curso (empresa, clave, nombre, iddenominacion) VALUES (?, ?, ?, ?)"),
        {company, QStringLiteral("CUR-") + areaKey, QStringLiteral("Curso ") + areaKey, areaKey});
}

// Counts the areas of one company, company 1 by default.
qlonglong areas(CatalogFixture &f, qlonglong company = 1)
{
    return f.count(QStringLiteral("SELECT count(*) FROM capa_catalogoarea WHERE empresa = ?"), {company});
}

} // namespace

class TestTCatalogoAreas : public QObject {
    Q_OBJECT

private slots:
    void newEditAndDelete_data() { test::addEngineRows(); }
    void newEditAndDelete()
    {
        CatalogFixture f(test::currentEngine());
        // A single course type gives the lookup behind btnTipoCurso exactly one row to accept.
        f.session->exec(QStringLiteral("INSERT INTO capa_tipocurso (empresa, idtipocurso, nombre) VALUES (1, 'TC1', "
                                       "'Técnico')"));
        auto s = f.open<TCatalogoAreas>();
        // Company 1 has no areas yet, so the list is empty and txtId shows "0" for no record.
        QCOMPARE(s->list()->rowCount(), 0);
        QCOMPARE(edit(s.get(), "txtId")->text(), QStringLiteral("0"));

        CatalogFixture::press(s.get(), "btnNuevo");
        // New mode shows the checkbox for saving the area to every company.
        QVERIFY(!CatalogFixture::control<QCheckBox>(s.get(), "chkTodasE")->isHidden());
        QTest::keyClicks(edit(s.get(), "txtClave"), QStringLiteral("ma01"));
        // A name with quotes and a semicolon checks that it is stored literally.
        QTest::keyClicks(edit(s.get(), "txtNombre"), QStringLiteral("mantenimiento 'mecanico'; drop table x"));
        // whileModal clicks the button and answers the lookup it opens by accepting its only row,
        // TC1, which lands in txtIdTipoCurso.
        CatalogFixture::whileModal([&] { CatalogFixture::control<QToolButton>(s.get(), "btnTipoCurso")->click(); },
                                   [](QWidget *lookup) { CatalogFixture::press(lookup, "btnAceptar"); });
        QCOMPARE(edit(s.get(), "txtIdTipoCurso")->text(), QStringLiteral("TC1"));
        edit(s.get(), "txtOrden")->setText(QStringLiteral("3"));
        CatalogFixture::press(s.get(), "btnGuardar");
        // A single save is not confirmed.
        QCOMPARE(f.messages.texts(), QStringList{});
        // Exactly one row was stored, with key and name upper-cased, the chosen course type and
        // the order typed.
        ResultSet rows = f.session->query(
            QStringLiteral("SELECT clave, nombre, idtipocurso, orden FROM capa_catalogoarea WHERE empresa = 1"));
        QCOMPARE(rows.rows.size(), 1);
        QCOMPARE(rows.rows[0][0].toString(), QStringLiteral("MA01"));
        QCOMPARE(rows.rows[0][1].toString(), QStringLiteral("MANTENIMIENTO 'MECANICO'; DROP TABLE X"));
        QCOMPARE(rows.rows[0][2].toString(), QStringLiteral("TC1"));
        QCOMPARE(rows.rows[0][3].toLongLong(), 3);
        QCOMPARE(s->list()->rowCount(), 1);
        // The list shows the course type by its name from capa_tipocurso, not by its key.
        QCOMPARE(s->list()->value(0, 3).toString(), QStringLiteral("Técnico"));
        // After saving, the screen shows the new record: a non-zero id, the course type's name and
        // the order.
        QVERIFY(edit(s.get(), "txtId")->text() != QStringLiteral("0"));
        QCOMPARE(edit(s.get(), "txtTipoCurso")->text(), QStringLiteral("Técnico"));
        // Order is compared as a number, so the check holds however the field formats it.
        QCOMPARE(edit(s.get(), "txtOrden")->text().toDouble(), 3.0);

        // Saving the shown area updates it, course type and order included.
        edit(s.get(), "txtNombre")->setText(QStringLiteral("MANTENIMIENTO"));
        edit(s.get(), "txtOrden")->setText(QStringLiteral("7"));
        CatalogFixture::press(s.get(), "btnGuardar");
        // Still a single row, so the second save updated the record instead of inserting another.
        rows = f.session->query(QStringLiteral("SELECT nombre, idtipocurso, orden FROM capa_catalogoarea"));
        QCOMPARE(rows.rows.size(), 1);
        QCOMPARE(rows.rows[0][0].toString(), QStringLiteral("MANTENIMIENTO"));
        QCOMPARE(rows.rows[0][1].toString(), QStringLiteral("TC1"));
        QCOMPARE(rows.rows[0][2].toLongLong(), 7);

        // Declining the confirmation keeps the area. Answering yes then deletes it, reports "Datos
        // Borrados" and resets txtId to "0".
        f.messages.answer(false);
        CatalogFixture::press(s.get(), "btnEliminar");
        QCOMPARE(areas(f), 1);
        f.messages.answer(true);
        CatalogFixture::press(s.get(), "btnEliminar");
        QCOMPARE(f.messages.texts().last(), QStringLiteral("Datos Borrados"));
        QCOMPARE(areas(f), 0);
        QCOMPARE(edit(s.get(), "txtId")->text(), QStringLiteral("0"));
    }

    void refusesSave_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("message");
        for (Engine e : test::testEngines()) {
            const QString n = test::engineName(e);
            // A key of spaces only counts as missing.
            QTest::addRow("%s/no key", qPrintable(n))
                << int(e) << QStringLiteral("   ") << QStringLiteral("Debe indicar clave y nombre de área.");
            // PROD clashes with the area the test adds for company 1.
            QTest::addRow("%s/key taken", qPrintable(n))
                << int(e) << QStringLiteral("PROD")
                << QStringLiteral("Ya fue creado un área en el catálogo con esa clave.");
        }
    }
    void refusesSave()
    {
        QFETCH(int, engine);
        QFETCH(QString, key);
        QFETCH(QString, message);
        CatalogFixture f(static_cast<Engine>(engine));
        // PROD is seeded for company 1, the company the screen works on.
        addArea(f, QStringLiteral("PROD"));
        auto s = f.open<TCatalogoAreas>();
        CatalogFixture::press(s.get(), "btnNuevo");
        edit(s.get(), "txtClave")->setText(key);
        edit(s.get(), "txtNombre")->setText(QStringLiteral("OTRA"));
        CatalogFixture::press(s.get(), "btnGuardar");
        QCOMPARE(f.messages.texts(), QStringList{message});
        // Neither refusal stored anything named OTRA.
        QCOMPARE(f.count(QStringLiteral("SELECT count(*) FROM capa_catalogoarea WHERE nombre = 'OTRA'")), 0);
        // What was typed stays, so it can be put right.
        QCOMPARE(edit(s.get(), "txtClave")->text(), key);
    }

    // An area is in use while a course of its company names the area's key.
    void deletionGuardedByTheCompanysCourses_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<int>("courseCompany"); // 0: no course
        QTest::addColumn<QString>("message");
        QTest::addColumn<qlonglong>("left");
        const QString inUse = QStringLiteral("No puede ser eliminado por que esta asignado a un curso");
        for (Engine e : test::testEngines()) {
            const QString n = test::engineName(e);
            // Only a course of the same company blocks deletion. A course of company 2 naming the
            // same key does not, and neither does having no course.
            QTest::addRow("%s/course of the company", qPrintable(n)) << int(e) << 1 << inUse << qlonglong(1);
            QTest::addRow("%s/course of another company", qPrintable(n))
                << int(e) << 2 << QStringLiteral("Datos Borrados") << qlonglong(0);
            QTest::addRow("%s/no course", qPrintable(n))
                << int(e) << 0 << QStringLiteral("Datos Borrados") << qlonglong(0);
        }
    }
    void deletionGuardedByTheCompanysCourses()
    {
        QFETCH(int, engine);
        QFETCH(int, courseCompany);
        QFETCH(QString, message);
        QFETCH(qlonglong, left);
        CatalogFixture f(static_cast<Engine>(engine));
        // A7 is the only area of company 1, so it is the record the screen opens on and the one
        // Delete acts on.
        addArea(f, QStringLiteral("A7"));
        if (courseCompany != 0)
            addCourseWithArea(f, QStringLiteral("A7"), courseCompany);
        auto s = f.open<TCatalogoAreas>();
        // The confirmation is answered yes, so the outcome depends only on the course check.
        f.messages.answer(true);
        CatalogFixture::press(s.get(), "btnEliminar");
        // The last message is either the in-use refusal or the deletion notice, and the count
        // shows whether the area survived.
        QCOMPARE(f.messages.texts().last(), message);
        QCOMPARE(areas(f), left);
    }

    void deleteWithNothingShownAsksNothing_data() { test::addEngineRows(); }
    void deleteWithNothingShownAsksNothing()
    {
        CatalogFixture f(test::currentEngine());
        auto s = f.open<TCatalogoAreas>();
        // With no area shown, Delete stops with a single Stop message and asks for no
        // confirmation.
        CatalogFixture::press(s.get(), "btnEliminar");
        QCOMPARE(f.messages.messages.size(), 1);
        QCOMPARE(f.messages.messages[0].kind, MessageService::Kind::Stop);
        QCOMPARE(f.messages.messages[0].text, QStringLiteral("Debe seleccionar un registro a eliminar."));
    }

    void savesForEveryCompanyWithoutTheKey_data() { test::addEngineRows(); }
    void savesForEveryCompanyWithoutTheKey()
    {
        CatalogFixture f(test::currentEngine());
        // Company 2 already has a COMUN area named PROPIA; saving for every company must leave it
        // alone.
        addArea(f, QStringLiteral("COMUN"), 2, QStringLiteral("PROPIA"));
        auto s = f.open<TCatalogoAreas>();
        CatalogFixture::press(s.get(), "btnNuevo");
        edit(s.get(), "txtClave")->setText(QStringLiteral("COMUN"));
        edit(s.get(), "txtNombre")->setText(QStringLiteral("COMPARTIDA"));
        edit(s.get(), "txtOrden")->setText(QStringLiteral("4"));
        CatalogFixture::control<QCheckBox>(s.get(), "chkTodasE")->setChecked(true);
        CatalogFixture::press(s.get(), "btnGuardar");
        const qlonglong companies = f.count(QStringLiteral("SELECT count(*) FROM empresas"));
        // One COMUN per company results: company 2's own row plus a new one for each of the other
        // companies.
        QCOMPARE(f.count(QStringLiteral("SELECT count(*) FROM capa_catalogoarea WHERE clave = 'COMUN'")), companies);
        // Only the new rows carry order 4, so there are companies - 1 of them.
        QCOMPARE(f.count(QStringLiteral("SELECT count(*) FROM capa_catalogoarea WHERE clave = 'COMUN' AND orden = 4")),
                 companies - 1);
        QCOMPARE(f.session->scalar(QStringLiteral("SELECT nombre FROM capa_catalogoarea WHERE empresa = 2")).toString(),
                 QStringLiteral("PROPIA"));
        // The save reports one message per company it saved to. Each message names the company
        // number and its trimmed name, as in "Datos guardados para la empresa 1-" plus that name
        // and a period. No message names company 2.
        const QStringList said = f.messages.texts();
        QCOMPARE(said.size(), companies - 1);
        QVERIFY(said.contains(QStringLiteral("Datos guardados para la empresa 1-") +
                              f.session
                                  ->scalar(QStringLiteral("SELECT nombre_empresa FROM empresas "
                                                          "WHERE empresa = 1"))
                                  .toString()
                                  .trimmed() +
                              QStringLiteral(".")));
        QVERIFY(!said.join(u'\n').contains(QStringLiteral("empresa 2-")));
    }

};

QTEST_MAIN(TestTCatalogoAreas)
#include "tst_tcatalogoareas.moc"
