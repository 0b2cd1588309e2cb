/*
 * Tests the course type screen, TTipoCurso, whose type key is stored in the idtipocurso column and
 * may be shared by several companies. Helpers insert types and courses straight into the tables
 * and count or read them back per company. The tests then save, rename, refuse, delete and print
 * through the screen's buttons, per engine, and check the messages and the rows left in each
 * company. The fixture works in company 1, and company 2 rows check what the screen must leave
 * alone.
 */
#include "CatalogFixture.h"
#include "catalogs/TCatalogos.h"
#include "catalogs/TTipoCurso.h"

#include <QCheckBox>
#include <QTest>

using namespace capa;
using test::CatalogFixture;
using test::edit;

namespace {

void addType(CatalogFixture &f, qlonglong company, const QString &key, const QString &name)
{
    // The key goes into idtipocurso, so it is the type's identity, and courses refer to that same
    // column.
    f.session->exec(QStringLiteral("INSERT INTO capa_tipocurso (empresa, idtipocurso, nombre) VALUES (?, ?, ?)"),
                    {company, key, name});
}

void addCourse(CatalogFixture &f, qlonglong company, const QString &key, const QString &type)
{
    // The course names its type by key, which the deletion check reads.
    f.session->exec(QStringLiteral("INSERT INTO capa_curso (empresa, clave, nombre, idtipocurso) VALUES (?, ?, ?, ?)"),
                    {company, key, QStringLiteral("Curso ") + key, type});
}

qlonglong types(CatalogFixture &f, qlonglong company)
{
    return f.count(QStringLiteral("SELECT count(*) FROM capa_tipocurso WHERE empresa = ?"), {company});
}

QString typeName(CatalogFixture &f, qlonglong company, const QString &key)
{
    return f.session
        ->scalar(QStringLiteral("SELECT nombre FROM capa_tipocurso WHERE empresa = ? AND idtipocurso = ?"),
                 {company, key})
        .toString();
}

// This text assumes the fixture's company is 1 with that name. The later test builds the text with
// savedIn instead.
const QString saved = QStringLiteral("Datos guardados para la empresa 1-MINERA DEL NORTE.");
// Both a blank key and a blank name give this one text.
const QString required = QStringLiteral("Los campos marcados con * son requeridos.");

} // namespace

class TestTTipoCurso : public QObject {
    Q_OBJECT

private slots:
    void newRenameAndDelete_data() { test::addEngineRows(); }
    void newRenameAndDelete()
    {
        CatalogFixture f(test::currentEngine());
        addType(f, 2, QStringLiteral("TEC"), QStringLiteral("TÉCNICO"));
        addType(f, 2, QStringLiteral("OTRO"), QStringLiteral("AJENO"));
        auto s = f.open<TTipoCurso>();
        // Both stored types belong to company 2, so company 1's list starts empty.
        QCOMPARE(s->list()->rowCount(), 0);

        CatalogFixture::press(s.get(), "btnNuevo");
        // The all-companies check box is visible while a new type is being entered.
        QVERIFY(!CatalogFixture::control<QCheckBox>(s.get(), "chkTodasE")->isHidden());
        QTest::keyClicks(edit(s.get(), "txtClave"), QStringLiteral("tec"));
        QCOMPARE(edit(s.get(), "txtClave")->text(), QStringLiteral("TEC"));
        // The name holds quotes, a semicolon and dashes. It must be stored in upper case but
        // otherwise unchanged.
        edit(s.get(), "txtNombre")->setText(QStringLiteral("técnico 'básico'; --"));
        CatalogFixture::press(s.get(), "btnGuardaTC");
        QCOMPARE(f.messages.texts(), QStringList{saved});
        QCOMPARE(typeName(f, 1, QStringLiteral("TEC")), QStringLiteral("TÉCNICO 'BÁSICO'; --"));
        QCOMPARE(s->list()->rowCount(), 1);
        QCOMPARE(edit(s.get(), "txtNombre")->text(), QStringLiteral("TÉCNICO 'BÁSICO'; --"));
        // A stored type keeps its key: courses refer to it.
        QVERIFY(edit(s.get(), "txtClave")->isReadOnly());

        // The new name reaches every company that shares the key, and nothing else.
        f.messages.clear();
        edit(s.get(), "txtNombre")->setText(QStringLiteral("TÉCNICO AVANZADO"));
        CatalogFixture::press(s.get(), "btnGuardaTC");
        QCOMPARE(f.messages.texts(), QStringList{saved});
        QCOMPARE(typeName(f, 1, QStringLiteral("TEC")), QStringLiteral("TÉCNICO AVANZADO"));
        // Company 2 already had TEC, so renaming company 1's TEC renames it too, while OTRO keeps
        // its name.
        QCOMPARE(typeName(f, 2, QStringLiteral("TEC")), QStringLiteral("TÉCNICO AVANZADO"));
        QCOMPARE(typeName(f, 2, QStringLiteral("OTRO")), QStringLiteral("AJENO"));
        // Company 1 still has one type, so the rename updated the row instead of inserting one.
        QCOMPARE(types(f, 1), 1);

        f.messages.clear();
        // The first confirmation is declined, so the type must still be there.
        f.messages.answer(false);
        CatalogFixture::press(s.get(), "btnEliminarTC");
        QCOMPARE(types(f, 1), 1);
        f.messages.answer(true);
        CatalogFixture::press(s.get(), "btnEliminarTC");
        QCOMPARE(f.messages.texts().last(), QStringLiteral("Datos Borrados"));
        QCOMPARE(types(f, 1), 0);
        // Deletion only removes company 1's row. Company 2 keeps both its types.
        QCOMPARE(types(f, 2), 2);
        // After the deletion the key is editable and empty, ready for a new type.
        QVERIFY(!edit(s.get(), "txtClave")->isReadOnly());
        QVERIFY(edit(s.get(), "txtClave")->text().isEmpty());
    }

    void refusesSave_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("allCompanies");
        QTest::addColumn<QString>("message");
        const QString held = QStringLiteral("Ya fue creado un tipo de curso con esa clave.");
        const QString prefix = QStringLiteral("Ya existe un tipo de curso con ese nombre, indique otro por favor.");
        for (Engine e : test::testEngines()) {
            const QByteArray n = test::engineName(e).toUtf8();
            // The key "  " is trimmed to nothing and is refused as a required field.
            QTest::newRow(n + " no key") << int(e) << QStringLiteral("  ") << QStringLiteral("X") << false << required;
            QTest::newRow(n + " no name")
                << int(e) << QStringLiteral("NUEVO") << QStringLiteral(" ") << false << required;
            QTest::newRow(n + " key of the company")
                << int(e) << QStringLiteral("TEC") << QStringLiteral("X") << false << held;
            // The list holds TECNICO: the same key in other case and blanks is refused.
            QTest::newRow(n + " listed key in other case")
                << int(e) << QStringLiteral(" tecnico ") << QStringLiteral("X") << false << held;
            // With the all-companies box checked, the same listed keys give the other refusal text
            // instead.
            QTest::newRow(n + " listed key in other case, every company")
                << int(e) << QStringLiteral(" tecnico ") << QStringLiteral("X") << true << prefix;
            QTest::newRow(n + " key of the company, every company")
                << int(e) << QStringLiteral("TEC") << QStringLiteral("X") << true << prefix;
        }
    }
    void refusesSave()
    {
        QFETCH(int, engine);
        QFETCH(QString, key);
        QFETCH(QString, name);
        QFETCH(bool, allCompanies);
        QFETCH(QString, message);
        CatalogFixture f(static_cast<Engine>(engine));
        addType(f, 1, QStringLiteral("TEC"), QStringLiteral("TÉCNICO"));
        addType(f, 1, QStringLiteral("TECNICO"), QStringLiteral("TÉCNICO LARGO"));
        auto s = f.open<TTipoCurso>();
        CatalogFixture::press(s.get(), "btnNuevo");
        edit(s.get(), "txtClave")->setText(key);
        edit(s.get(), "txtNombre")->setText(name);
        CatalogFixture::control<QCheckBox>(s.get(), "chkTodasE")->setChecked(allCompanies);
        CatalogFixture::press(s.get(), "btnGuardaTC");
        QCOMPARE(f.messages.texts(), QStringList{message});
        // Every row is refused, so only the two seeded types remain.
        QCOMPARE(f.count(QStringLiteral("SELECT count(*) FROM capa_tipocurso")), 2);
        // What was typed stays, to be put right.
        QCOMPARE(edit(s.get(), "txtClave")->text(), key);
    }

    // Only a whole key already listed is a duplicate: the beginning of one (TE of TEC) is a key of its own.
    void acceptsTheBeginningOfAListedKey_data() { test::addEngineRows(); }
    void acceptsTheBeginningOfAListedKey()
    {
        CatalogFixture f(test::currentEngine());
        addType(f, 1, QStringLiteral("TEC"), QStringLiteral("TÉCNICO"));
        auto s = f.open<TTipoCurso>();
        CatalogFixture::press(s.get(), "btnNuevo");
        // TE is only the start of the listed key TEC, so it must be accepted as a new key.
        edit(s.get(), "txtClave")->setText(QStringLiteral("TE"));
        edit(s.get(), "txtNombre")->setText(QStringLiteral("TEÓRICO"));
        CatalogFixture::press(s.get(), "btnGuardaTC");
        QCOMPARE(f.messages.texts(), QStringList{CatalogFixture::savedIn(f.company, f.companyName)});
        QCOMPARE(f.count(QStringLiteral("SELECT count(*) FROM capa_tipocurso WHERE empresa = 1")), 2);
    }

    void deletion_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<qlonglong>("courseCompany"); // whose course has the type TEC; 0: none
        QTest::addColumn<bool>("nothingChosen");
        QTest::addColumn<QString>("message");
        QTest::addColumn<qlonglong>("remaining");
        for (Engine e : test::testEngines()) {
            const QByteArray n = test::engineName(e).toUtf8();
            // A course of company 1 using TEC blocks the deletion and leaves the row.
            QTest::newRow(n + " used by a course")
                << int(e) << 1LL << false << QStringLiteral("No puede ser eliminado por que esta asignado a un curso")
                << 1LL;
            // A course of company 2 using TEC does not stop company 1's row from being deleted.
            QTest::newRow(n + " used in another company only")
                << int(e) << 2LL << false << QStringLiteral("Datos Borrados") << 0LL;
            // Pressing Nuevo clears the selection, so deleting has nothing to act on.
            QTest::newRow(n + " nothing chosen")
                << int(e) << 0LL << true << QStringLiteral("Debe seleccionar un registro a eliminar.") << 1LL;
        }
    }
    void deletion()
    {
        QFETCH(int, engine);
        QFETCH(qlonglong, courseCompany);
        QFETCH(bool, nothingChosen);
        QFETCH(QString, message);
        QFETCH(qlonglong, remaining);
        CatalogFixture f(static_cast<Engine>(engine));
        // TEC exists in both companies, so each row can check that company 2's copy always
        // survives.
        for (qlonglong company : {1, 2})
            addType(f, company, QStringLiteral("TEC"), QStringLiteral("TÉCNICO"));
        if (courseCompany)
            addCourse(f, courseCompany, QStringLiteral("C-1"), QStringLiteral("TEC"));
        auto s = f.open<TTipoCurso>();
        if (nothingChosen)
            CatalogFixture::press(s.get(), "btnNuevo");
        // The confirmation is answered yes, so only the course check or the missing selection can
        // stop the deletion.
        f.messages.answer(true);
        CatalogFixture::press(s.get(), "btnEliminarTC");
        QCOMPARE(f.messages.texts().last(), message);
        QCOMPARE(types(f, 1), remaining);
        QCOMPARE(types(f, 2), 1);
        // None of the cases may leave a database error behind.
        QVERIFY(f.db.errors.errors.isEmpty());
    }

    // Another workstation removed the type after it was listed: the rename is reported, not confirmed.
    void renameOfARemovedTypeIsNotConfirmed_data() { test::addEngineRows(); }
    void renameOfARemovedTypeIsNotConfirmed()
    {
        CatalogFixture f(test::currentEngine());
        addType(f, 1, QStringLiteral("TEC"), QStringLiteral("TÉCNICO"));
        addType(f, 2, QStringLiteral("TEC"), QStringLiteral("TÉCNICO"));
        auto s = f.open<TTipoCurso>();
        QCOMPARE(edit(s.get(), "txtClave")->text(), QStringLiteral("TEC"));
        // Removed behind the screen's back, while the screen still shows TEC.
        f.session->exec(QStringLiteral("DELETE FROM capa_tipocurso WHERE empresa = 1"));
        edit(s.get(), "txtNombre")->setText(QStringLiteral("OTRO NOMBRE"));
        CatalogFixture::press(s.get(), "btnGuardaTC");
        // The rename shows no confirmation. Instead the fixture records exactly one database
        // error.
        QVERIFY(f.messages.texts().isEmpty());
        QCOMPARE(f.db.errors.errors.size(), 1);
        // Company 2's copy also keeps its old name, so the failed rename changes nothing.
        QCOMPARE(typeName(f, 2, QStringLiteral("TEC")), QStringLiteral("TÉCNICO"));
    }

    // What every catalogue's print shares is checked in tst_catalogscreens; the course types' listing
    // also gives each type's number of courses, in key order, and takes the footer at the bottom.
    void printsEachTypesCoursesInKeyOrder_data() { test::addEngineRows(); }
    void printsEachTypesCoursesInKeyOrder()
    {
        CatalogFixture f(test::currentEngine());
        // The footer text is put at the bottom of the "Tipo Curso" report. The call returns
        // whether this succeeded, and the test fails if it did not.
        QVERIFY(f.setFooterText(QStringLiteral("Tipo Curso"), CatalogFixture::FooterPlace::Bottom,
                                QStringLiteral("Revisado por la Comision Mixta")));
        f.printToPdf(CatalogFixture::FooterTexts::Company);
        addType(f, 1, QStringLiteral("TEC"), QStringLiteral("TÉCNICO 'BÁSICO'"));
        addType(f, 1, QStringLiteral("ADM"), QStringLiteral("ADMINISTRATIVO"));
        addCourse(f, 1, QStringLiteral("C-1"), QStringLiteral("TEC"));
        addCourse(f, 1, QStringLiteral("C-2"), QStringLiteral("TEC"));
        auto s = f.open<TTipoCurso>();
        CatalogFixture::press(s.get(), "btnImprimirTC");
        QVERIFY2(f.db.errors.errors.isEmpty(), qPrintable(f.db.errors.errors.value(0).description));
        QCOMPARE(f.printout.definition, QStringLiteral("capaCatalogoTipoCurso.fr3"));
        // Two types and their footer must fit on one page.
        QCOMPARE(f.printout.pages.size(), 1);
        const QString page = f.printout.pages.first();
        for (const QString &expected : {QStringLiteral("Cursos: 2"), QStringLiteral("Revisado por la Comision Mixta")})
            QVERIFY2(page.contains(expected), qPrintable(expected + QStringLiteral("\n") + page));
        // Keys in order, each with its name and its number of courses on the same line.
        const qsizetype adm = page.indexOf(QStringLiteral("ADM "));
        const qsizetype tec = page.indexOf(QStringLiteral("TEC "));
        QVERIFY(adm >= 0 && tec > adm);
        // Takes TEC's line, from its key up to the next line break.
        const QString tecLine = page.mid(tec, page.indexOf(u'\n', tec) - tec);
        // The line must end with TEC's course count, which is 2 because both courses use TEC.
        QVERIFY2(tecLine.contains(QStringLiteral("TÉCNICO")) && tecLine.trimmed().endsWith(QStringLiteral("2")),
                 qPrintable(tecLine));
    }

    void hubOpensTheScreen()
    {
        // Runs only on SQLite because it has no data rows.
        CatalogFixture f(Engine::SQLite);
        auto hub = f.open<TCatalogos>();
        const CatalogFixture::Opened opened = CatalogFixture::openFrom(hub.get(), "btnTipoCurso");
        QCOMPARE(opened.name, QStringLiteral("TTipoCurso"));
        // The screen must open for company 1, the fixture's company.
        QCOMPARE(opened.company, companyCode(1));
    }
};

QTEST_MAIN(TestTTipoCurso)
#include "tst_ttipocurso.moc"
