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
    f.session->exec(QStringLiteral("INSERT INTO capa_tipocurso (empresa, idtipocurso, nombre) VALUES (?, ?, ?)"),
                    {company, key, name});
}

void addCourse(CatalogFixture &f, qlonglong company, const QString &key, const QString &type)
{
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

QStringList enabledButtons(QWidget *s)
{
    return test::enabledButtons(s, {"btnNuevo", "btnGuardaTC", "btnEliminarTC", "btnImprimirTC"});
}

const QString saved = QStringLiteral("Datos guardados para la empresa 1-MINERA DEL NORTE.");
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
        QCOMPARE(s->list()->rowCount(), 0);

        CatalogFixture::press(s.get(), "btnNuevo");
        QVERIFY(!CatalogFixture::control<QCheckBox>(s.get(), "chkTodasE")->isHidden());
        QTest::keyClicks(edit(s.get(), "txtClave"), QStringLiteral("tec"));
        QCOMPARE(edit(s.get(), "txtClave")->text(), QStringLiteral("TEC"));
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
        QCOMPARE(typeName(f, 2, QStringLiteral("TEC")), QStringLiteral("TÉCNICO AVANZADO"));
        QCOMPARE(typeName(f, 2, QStringLiteral("OTRO")), QStringLiteral("AJENO"));
        QCOMPARE(types(f, 1), 1);

        f.messages.clear();
        f.messages.answer(false);
        CatalogFixture::press(s.get(), "btnEliminarTC");
        QCOMPARE(types(f, 1), 1);
        f.messages.answer(true);
        CatalogFixture::press(s.get(), "btnEliminarTC");
        QCOMPARE(f.messages.texts().last(), QStringLiteral("Datos Borrados"));
        QCOMPARE(types(f, 1), 0);
        QCOMPARE(types(f, 2), 2);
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
            QTest::newRow(n + " no key") << int(e) << QStringLiteral("  ") << QStringLiteral("X") << false << required;
            QTest::newRow(n + " no name")
                << int(e) << QStringLiteral("NUEVO") << QStringLiteral(" ") << false << required;
            QTest::newRow(n + " key of the company")
                << int(e) << QStringLiteral("TEC") << QStringLiteral("X") << false << held;
            // The list holds TECNICO: a new key that begins it is refused.
            QTest::newRow(n + " beginning of a listed key")
                << int(e) << QStringLiteral("TECN") << QStringLiteral("X") << false << prefix;
            QTest::newRow(n + " beginning of a listed key, every company")
                << int(e) << QStringLiteral("TE") << QStringLiteral("X") << true << prefix;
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
        QCOMPARE(f.count(QStringLiteral("SELECT count(*) FROM capa_tipocurso")), 2);
        // What was typed stays, to be put right.
        QCOMPARE(edit(s.get(), "txtClave")->text(), key);
    }

    void savesForEveryCompanyWithoutTheKey_data() { test::addEngineRows(); }
    void savesForEveryCompanyWithoutTheKey()
    {
        CatalogFixture f(test::currentEngine());
        addType(f, 2, QStringLiteral("COMUN"), QStringLiteral("PROPIO"));
        auto s = f.open<TTipoCurso>();
        CatalogFixture::press(s.get(), "btnNuevo");
        edit(s.get(), "txtClave")->setText(QStringLiteral("COMUN"));
        edit(s.get(), "txtNombre")->setText(QStringLiteral("COMPARTIDO"));
        CatalogFixture::control<QCheckBox>(s.get(), "chkTodasE")->setChecked(true);
        CatalogFixture::press(s.get(), "btnGuardaTC");

        QStringList expected;
        const auto companies = f.companies();
        for (const auto &[company, name] : companies)
            if (company != 2)
                expected << CatalogFixture::savedIn(company, name);
        QCOMPARE(f.messages.texts(), expected);
        QCOMPARE(f.count(QStringLiteral("SELECT count(*) FROM capa_tipocurso WHERE idtipocurso = 'COMUN'")),
                 companies.size());
        QCOMPARE(typeName(f, 2, QStringLiteral("COMUN")), QStringLiteral("PROPIO"));
        QCOMPARE(typeName(f, 1, QStringLiteral("COMUN")), QStringLiteral("COMPARTIDO"));
        QCOMPARE(s->list()->rowCount(), 1);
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
            QTest::newRow(n + " used by a course")
                << int(e) << 1LL << false << QStringLiteral("No puede ser eliminado por que esta asignado a un curso")
                << 1LL;
            QTest::newRow(n + " used in another company only")
                << int(e) << 2LL << false << QStringLiteral("Datos Borrados") << 0LL;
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
        for (qlonglong company : {1, 2})
            addType(f, company, QStringLiteral("TEC"), QStringLiteral("TÉCNICO"));
        if (courseCompany)
            addCourse(f, courseCompany, QStringLiteral("C-1"), QStringLiteral("TEC"));
        auto s = f.open<TTipoCurso>();
        if (nothingChosen)
            CatalogFixture::press(s.get(), "btnNuevo");
        f.messages.answer(true);
        CatalogFixture::press(s.get(), "btnEliminarTC");
        QCOMPARE(f.messages.texts().last(), message);
        QCOMPARE(types(f, 1), remaining);
        QCOMPARE(types(f, 2), 1);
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
        f.session->exec(QStringLiteral("DELETE FROM capa_tipocurso WHERE empresa = 1"));
        edit(s.get(), "txtNombre")->setText(QStringLiteral("OTRO NOMBRE"));
        CatalogFixture::press(s.get(), "btnGuardaTC");
        QVERIFY(f.messages.texts().isEmpty());
        QCOMPARE(f.db.errors.errors.size(), 1);
        QCOMPARE(typeName(f, 2, QStringLiteral("TEC")), QStringLiteral("TÉCNICO"));
    }

    void permissionsPerOption_data()
    {
        CatalogFixture::addOptionColumns();
        for (Engine e : test::testEngines()) {
            const QByteArray n = test::engineName(e).toUtf8();
            QTest::newRow(n + " none") << int(e) << QStringList{} << QStringList{"btnNuevo"};
            QTest::newRow(n + " S1 without S2") << int(e) << QStringList{"S1"} << QStringList{"btnNuevo"};
            QTest::newRow(n + " S2 without S1")
                << int(e) << QStringList{"S2", "S3"} << QStringList{"btnNuevo", "btnEliminarTC"};
            QTest::newRow(n + " S1 and S2")
                << int(e) << QStringList{"S1", "S2"} << QStringList{"btnNuevo", "btnGuardaTC"};
            QTest::newRow(n + " S4") << int(e) << QStringList{"S4"} << QStringList{"btnNuevo", "btnImprimirTC"};
            QTest::newRow(n + " options of places")
                << int(e) << QStringList{"L1", "L2", "L3", "L4"} << QStringList{"btnNuevo"};
        }
    }
    void permissionsPerOption()
    {
        QFETCH(int, engine);
        QFETCH(QStringList, options);
        QFETCH(QStringList, enabled);
        CatalogFixture f(static_cast<Engine>(engine));
        addType(f, 1, QStringLiteral("A"), QStringLiteral("UNO"));
        addType(f, 1, QStringLiteral("B"), QStringLiteral("DOS"));
        f.withOptions(options);
        auto s = f.open<TTipoCurso>();
        QCOMPARE(enabledButtons(s.get()), enabled);
        // Neither a new record nor another row changes what the options allow.
        CatalogFixture::press(s.get(), "btnNuevo");
        QCOMPARE(enabledButtons(s.get()), enabled);
        QVERIFY(s->list()->setCurrentRow(1));
        QCOMPARE(edit(s.get(), "txtClave")->text(), QStringLiteral("B"));
        QCOMPARE(enabledButtons(s.get()), enabled);
    }

    void printsTheCatalogueToPdf_data() { test::addEngineRows(); }
    void printsTheCatalogueToPdf()
    {
        CatalogFixture f(test::currentEngine());
        f.values.insert(QStringLiteral("RegistroPatronalEmpresa"), QStringLiteral("Y5412345109"));
        QVERIFY(f.setFooterText(QStringLiteral("Tipo Curso"), CatalogFixture::FooterPlace::Bottom,
                                QStringLiteral("Revisado por la Comision Mixta")));
        f.printToPdf(CatalogFixture::FooterTexts::Company);
        auto s = f.open<TTipoCurso>();
        CatalogFixture::press(s.get(), "btnImprimirTC");
        QCOMPARE(f.messages.messages.size(), 1);
        QCOMPARE(f.messages.messages.first().text,
                 QStringLiteral("El Reporte no puede ser generado, no se encontro información."));
        QCOMPARE(f.messages.messages.first().title, QStringLiteral("¡Atención!"));
        QVERIFY(f.printout.definition.isEmpty());

        addType(f, 1, QStringLiteral("TEC"), QStringLiteral("TÉCNICO 'BÁSICO'"));
        addType(f, 1, QStringLiteral("ADM"), QStringLiteral("ADMINISTRATIVO"));
        addType(f, 2, QStringLiteral("AJENO"), QStringLiteral("DE OTRA EMPRESA"));
        addCourse(f, 1, QStringLiteral("C-1"), QStringLiteral("TEC"));
        addCourse(f, 1, QStringLiteral("C-2"), QStringLiteral("TEC"));
        f.messages.clear();
        CatalogFixture::press(s.get(), "btnImprimirTC");
        QVERIFY2(f.db.errors.errors.isEmpty(), qPrintable(f.db.errors.errors.value(0).description));
        QCOMPARE(f.printout.definition, QStringLiteral("capaCatalogoTipoCurso.fr3"));
        QCOMPARE(f.printout.pages.size(), 1);
        const QString page = f.printout.pages.first();
        for (const QString &expected :
             {f.companyName, QStringLiteral("Y5412345109"), QStringLiteral("MIN030515924"),
              QStringLiteral("CATÁLOGO DE TIPOS DE CURSO / COMPETENCIAS"), QStringLiteral("TÉCNICO 'BÁSICO'"),
              QStringLiteral("ADMINISTRATIVO"), QStringLiteral("Total de tipos de curso: 2"),
              QStringLiteral("Cursos: 2"), QStringLiteral("Página 1 de 1"),
              QStringLiteral("Revisado por la Comision Mixta")})
            QVERIFY2(page.contains(expected), qPrintable(expected + QStringLiteral("\n") + page));
        QVERIFY(!page.contains(QStringLiteral("AJENO")));
        // Keys in order, each with its name and its number of courses on the same line.
        const qsizetype adm = page.indexOf(QStringLiteral("ADM "));
        const qsizetype tec = page.indexOf(QStringLiteral("TEC "));
        QVERIFY(adm >= 0 && tec > adm);
        const QString tecLine = page.mid(tec, page.indexOf(u'\n', tec) - tec);
        QVERIFY2(tecLine.contains(QStringLiteral("TÉCNICO")) && tecLine.trimmed().endsWith(QStringLiteral("2")),
                 qPrintable(tecLine));
    }

    void hubOpensTheScreen()
    {
        CatalogFixture f(Engine::SQLite);
        auto hub = f.open<TCatalogos>();
        const CatalogFixture::Opened opened = CatalogFixture::openFrom(hub.get(), "btnTipoCurso");
        QCOMPARE(opened.name, QStringLiteral("TTipoCurso"));
        QCOMPARE(opened.company, companyCode(1));
    }
};

QTEST_MAIN(TestTTipoCurso)
#include "tst_ttipocurso.moc"
