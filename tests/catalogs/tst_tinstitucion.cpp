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

QPlainTextEdit *text(QWidget *s, const char *name)
{
    return CatalogFixture::control<QPlainTextEdit>(s, name);
}

QStringList enabledButtons(QWidget *s)
{
    return test::enabledButtons(s, {"btnNuevo", "btnGuardar", "btnEliminar", "btnImprimir"});
}

qlonglong institutions(CatalogFixture &f, qlonglong company = 1)
{
    return f.count(QStringLiteral("SELECT count(*) FROM capa_institucion WHERE empresa = ?"), {company});
}

const QString saved = QStringLiteral("Datos guardados para la empresa 1-MINERA DEL NORTE.");

} // namespace

class TestTInstitucion : public QObject {
    Q_OBJECT

private slots:
    void newEditAndDelete_data() { test::addEngineRows(); }
    void newEditAndDelete()
    {
        CatalogFixture f(test::currentEngine());
        auto s = f.open<TInstitucion>();
        QCOMPARE(CatalogFixture::control(s.get(), "btnNuevo")->text(), QStringLiteral("&Nueva"));

        CatalogFixture::press(s.get(), "btnNuevo");
        QVERIFY(!CatalogFixture::control<QCheckBox>(s.get(), "chkTodasE")->isHidden());
        // Typing turns the key to upper case.
        QTest::keyClicks(edit(s.get(), "txtClave"), QStringLiteral("icap"));
        QCOMPARE(edit(s.get(), "txtClave")->text(), QStringLiteral("ICAP"));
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
        QCOMPARE(rows.rows[0][4].toDate(), QDate::currentDate());
        QCOMPARE(s->list()->rowCount(), 1);
        QVERIFY(!edit(s.get(), "txtId")->text().isEmpty());
        QCOMPARE(text(s.get(), "txtNombre")->toPlainText(), name);

        // Re-saving updates it and stamps today's date again.
        f.session->exec(QStringLiteral("UPDATE capa_institucion SET fechaalta = ?"), {QDate(2020, 1, 2)});
        f.messages.clear();
        edit(s.get(), "txtCiudad")->setText(QStringLiteral("Torreón"));
        CatalogFixture::press(s.get(), "btnGuardar");
        QCOMPARE(f.messages.texts(), QStringList{saved});
        rows = f.session->query(QStringLiteral("SELECT ciudad, fechaalta FROM capa_institucion WHERE empresa = 1"));
        QCOMPARE(rows.rows.size(), 1);
        QCOMPARE(rows.rows[0][0].toString(), QStringLiteral("Torreón"));
        QCOMPARE(rows.rows[0][1].toDate(), QDate::currentDate());

        f.messages.clear();
        f.messages.answer(false);
        CatalogFixture::press(s.get(), "btnEliminar");
        QCOMPARE(institutions(f), 1);
        f.messages.answer(true);
        CatalogFixture::press(s.get(), "btnEliminar");
        QCOMPARE(f.messages.texts().last(), QStringLiteral("Registro Eliminado"));
        QCOMPARE(institutions(f), 0);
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
            QTest::addRow("%s/no name", qPrintable(n))
                << int(e) << QStringLiteral("NUEVA") << QStringLiteral(" \n ") << required;
            QTest::addRow("%s/no key", qPrintable(n))
                << int(e) << QStringLiteral("  ") << QStringLiteral("Nueva") << required;
            // The list holds the key ICAP-NORTE: a new key that begins it is refused.
            QTest::addRow("%s/prefix of a listed key", qPrintable(n))
                << int(e) << QStringLiteral("ICAP") << QStringLiteral("Otra")
                << QStringLiteral("Ya existe una institucion con ese nombre, indique otro por favor.");
        }
    }
    void refusesSave()
    {
        QFETCH(int, engine);
        QFETCH(QString, key);
        QFETCH(QString, name);
        QFETCH(QString, message);
        CatalogFixture f(static_cast<Engine>(engine));
        f.session->exec(QStringLiteral("INSERT INTO capa_institucion (empresa, clave, nombre) VALUES (1, 'ICAP-NORTE', "
                                       "'Norte')"));
        auto s = f.open<TInstitucion>();
        CatalogFixture::press(s.get(), "btnNuevo");
        edit(s.get(), "txtClave")->setText(key);
        text(s.get(), "txtNombre")->setPlainText(name);
        CatalogFixture::press(s.get(), "btnGuardar");
        QCOMPARE(f.messages.texts(), QStringList{message});
        QCOMPARE(institutions(f), 1);
    }

    void refusesDeletionWhileAnInstructorBelongs_data() { test::addEngineRows(); }
    void refusesDeletionWhileAnInstructorBelongs()
    {
        CatalogFixture f(test::currentEngine());
        f.session->exec(
            QStringLiteral("INSERT INTO capa_institucion (empresa, clave, nombre) VALUES (1, 'USADA', 'U')"));
        const qlonglong id =
            f.session->lastInsertId(QStringLiteral("capa_institucion"), QStringLiteral("idinstitucion"));
        f.session->exec(
            QStringLiteral("INSERT INTO capa_instructor (empresa, nombre, idinstitucion) VALUES (1, 'ANA', ?)"), {id});
        auto s = f.open<TInstitucion>();
        f.messages.answer(true);
        CatalogFixture::press(s.get(), "btnEliminar");
        QCOMPARE(f.messages.texts().last(),
                 QStringLiteral("No se puede eliminar la institucion porque esta asignada a un instructor."));
        QCOMPARE(institutions(f), 1);
    }

    void permissionsPerOption_data()
    {
        CatalogFixture::addOptionColumns();
        for (Engine e : test::testEngines()) {
            const QString n = test::engineName(e);
            QTest::addRow("%s/none", qPrintable(n)) << int(e) << QStringList{} << QStringList{};
            QTest::addRow("%s/A1", qPrintable(n)) << int(e) << QStringList{"A1"} << QStringList{"btnNuevo"};
            QTest::addRow("%s/A2", qPrintable(n)) << int(e) << QStringList{"A2"} << QStringList{"btnGuardar"};
            QTest::addRow("%s/A3", qPrintable(n)) << int(e) << QStringList{"A3"} << QStringList{"btnEliminar"};
            QTest::addRow("%s/A4", qPrintable(n)) << int(e) << QStringList{"A4"} << QStringList{"btnImprimir"};
            QTest::addRow("%s/B1-B4", qPrintable(n)) << int(e) << QStringList{"B1", "B2", "B3", "B4"} << QStringList{};
        }
    }
    void permissionsPerOption()
    {
        QFETCH(int, engine);
        QFETCH(QStringList, options);
        QFETCH(QStringList, enabled);
        CatalogFixture f(static_cast<Engine>(engine));
        f.session->exec(QStringLiteral("INSERT INTO capa_institucion (empresa, clave, nombre) VALUES (1, 'K', 'N')"));
        f.withOptions(options);
        auto s = f.open<TInstitucion>();
        QCOMPARE(enabledButtons(s.get()), enabled);
    }

    void savesForEveryCompanyWithoutTheKey_data() { test::addEngineRows(); }
    void savesForEveryCompanyWithoutTheKey()
    {
        CatalogFixture f(test::currentEngine());
        f.session->exec(QStringLiteral("INSERT INTO capa_institucion (empresa, clave, nombre) VALUES (2, 'COMUN', "
                                       "'Propia')"));
        auto s = f.open<TInstitucion>();
        CatalogFixture::press(s.get(), "btnNuevo");
        edit(s.get(), "txtClave")->setText(QStringLiteral("COMUN"));
        text(s.get(), "txtNombre")->setPlainText(QStringLiteral("Compartida"));
        CatalogFixture::control<QCheckBox>(s.get(), "chkTodasE")->setChecked(true);
        CatalogFixture::press(s.get(), "btnGuardar");
        const qlonglong companies = f.count(QStringLiteral("SELECT count(*) FROM empresas"));
        QCOMPARE(f.count(QStringLiteral("SELECT count(*) FROM capa_institucion WHERE clave = 'COMUN'")), companies);
        QCOMPARE(f.session->scalar(QStringLiteral("SELECT nombre FROM capa_institucion WHERE empresa = 2")).toString(),
                 QStringLiteral("Propia"));
        QCOMPARE(f.messages.texts().size(), companies - 1);
    }

    void printsTheCatalogue_data() { test::addEngineRows(); }
    void printsTheCatalogue()
    {
        CatalogFixture f(test::currentEngine());
        QString printed;
        f.context->report = [&](const QString &file, const RowCursor &, const QList<ReportVariable> &) {
            printed = file;
            return true;
        };
        auto s = f.open<TInstitucion>();
        CatalogFixture::press(s.get(), "btnImprimir");
        QCOMPARE(f.messages.texts(),
                 QStringList{QStringLiteral("El Reporte no puede ser generado, no se encontro información.")});
        f.session->exec(QStringLiteral("INSERT INTO capa_institucion (empresa, clave, nombre) VALUES (1, 'K', 'N')"));
        CatalogFixture::press(s.get(), "btnImprimir");
        QCOMPARE(printed, QStringLiteral("capaCatalogoInstitucion.fr3"));
    }
};

QTEST_MAIN(TestTInstitucion)
#include "tst_tinstitucion.moc"
