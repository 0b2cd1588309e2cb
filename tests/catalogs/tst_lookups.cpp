/*
 * Qt Test cases for the catalogue lookup dialogs, each run against a fresh CatalogFixture
 * database. Every case builds its dialog through the local shown helper. That helper hands the
 * fixture's company over, lets the case set inputs such as the query name, and shows the dialog
 * without entering a modal loop. The case then drives the browse grid or the dialog's buttons and
 * checks the values the dialog exposes afterwards. Those values keep their defaults (vId "0",
 * empty key and name) unless a row is actually accepted.
 */
#include "CatalogFixture.h"
#include "catalogs/Lookups.h"

#include <QRadioButton>
#include <QTest>

using namespace capa;
using test::CatalogFixture;

namespace {

// Opens a lookup over the fixture's company the way an opener does, without the modal loop.
template <typename Lookup>
std::unique_ptr<Lookup> shown(CatalogFixture &f, const std::function<void(Lookup &)> &inputs = {})
{
    // The order follows an opener: hand over the company, apply the caller's inputs, then show.
    // Rows are already loaded when this returns, because the cases read rowCount straight away.
    auto lookup = std::make_unique<Lookup>(*f.context);
    f.handOver(*lookup);
    if (inputs)
        inputs(*lookup);
    lookup->show();
    return lookup;
}

} // namespace

class TestLookups : public QObject {
    Q_OBJECT

private slots:
    // addEngineRows supplies the per-engine rows, and the body picks its engine with
    // test::currentEngine.
    void returnsRowSelectedInFilteredView_data() { test::addEngineRows(); }
    void returnsRowSelectedInFilteredView()
    {
        const Engine engine = test::currentEngine();
        CatalogFixture f(engine);
        // Four course types of company 1, of which only Calderas (C3) and Calidad (C4) contain
        // "cal", so the filter below leaves exactly two rows.
        for (const auto &[key, name] :
             QList<QPair<QString, QString>>{{"A1", "Álgebra"}, {"B2", "Bombeo"}, {"C3", "Calderas"}, {"C4", "Calidad"}})
            f.session->exec(
                QStringLiteral("INSERT INTO capa_tipocurso (empresa, idtipocurso, nombre) VALUES (1, ?, ?)"),
                {key, name});
        auto lookup = shown<TBusqueda>(f, [](TBusqueda &l) {
            l.Query = QStringLiteral("capaListadoTipoCurso");
            l.mostrarColumna = true;
        });
        // All four rows are listed, and mostrarColumna keeps column 0 visible.
        QCOMPARE(lookup->browse()->rowCount(), 4);
        QVERIFY(!lookup->browse()->isColumnHidden(0));
        // Filtered to the two "cal…" rows, sorted by name descending, then the second row of the view.
        lookup->browse()->setFilterText(2, QStringLiteral("CAL"));
        // Descending by name puts Calidad (C4) first and Calderas (C3) second, so the second row
        // in view order is C3.
        lookup->browse()->sortByColumn(2, Qt::DescendingOrder);
        QVERIFY(lookup->browse()->setCurrentRow(lookup->browse()->rowAt(1)));
        CatalogFixture::press(lookup.get(), "btnAceptar");
        QCOMPARE(lookup->result(), QDialog::Accepted);
        // The accepted values come from the row chosen in the sorted, filtered view, not from
        // position 1 of the unfiltered list, which would be B2.
        QCOMPARE(lookup->vClave, QStringLiteral("C3"));
        QCOMPARE(lookup->vNombre, QStringLiteral("Calderas"));
        // The key C3 comes back padded on the left to eight characters.
        QCOMPARE(lookup->vId, QStringLiteral("      C3")); // the Id column through its picture
    }

    // Both ways to cancel, the exit button and the Escape key, are covered on each engine.
    void cancelledValues_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<bool>("escape");
        for (Engine e : test::testEngines()) {
            QTest::addRow("%s/salir", qPrintable(test::engineName(e))) << int(e) << false;
            QTest::addRow("%s/escape", qPrintable(test::engineName(e))) << int(e) << true;
        }
    }
    void cancelledValues()
    {
        const Engine engine = test::currentEngine();
        QFETCH(bool, escape);
        CatalogFixture f(engine);
        // Key and name are stored with surrounding spaces so the trimming checked below is
        // visible.
        f.session->exec(
            QStringLiteral("INSERT INTO capa_curso (empresa, clave, nombre) VALUES (1, ' K1 ', ' Curso uno ')"));
        auto lookup = shown<TBusCurso>(f);
        // Rows read through the recordset come as trimmed text.
        QCOMPARE(lookup->browse()->value(0, 0).toString(), QStringLiteral("K1"));
        QCOMPARE(lookup->browse()->value(0, 1).toString(), QStringLiteral("Curso uno"));
        if (escape)
            QTest::keyClick(lookup.get(), Qt::Key_Escape);
        else
            CatalogFixture::press(lookup.get(), "btnSalir");
        // Either way the dialog is rejected, and the values stay at their defaults even though a
        // row was current.
        QCOMPARE(lookup->result(), QDialog::Rejected);
        QCOMPARE(lookup->vId, QStringLiteral("0"));
        QCOMPARE(lookup->vClave, QString());
        QCOMPARE(lookup->vNombre, QString());
    }

    void fixedCatalogueByType_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("firstName");
        QTest::newRow("modalities") << QStringLiteral("Objetivos") << 3 << QStringLiteral("Presencial");
        QTest::newRow("objectives") << QStringLiteral("Modalidad") << 5
                                    << QStringLiteral("Actualizar y perfeccionar conocimientos y habilidades");
        // An empty Tipo lists the same five rows, with the same first name, as "Modalidad".
        QTest::newRow("empty type") << QString() << 5
                                    << QStringLiteral("Actualizar y perfeccionar conocimientos y habilidades");
    }
    void fixedCatalogueByType()
    {
        QFETCH(QString, tipo);
        QFETCH(int, rows);
        QFETCH(QString, firstName);
        CatalogFixture f(Engine::SQLite);
        auto lookup = shown<TBusquedaFija>(f, [&](TBusquedaFija &l) { l.Tipo = tipo; });
        QCOMPARE(lookup->browse()->rowCount(), rows);
        // Nothing is selected by hand, so accepting takes the first row, whose key is "1".
        CatalogFixture::press(lookup.get(), "btnAceptar");
        QCOMPARE(lookup->vClave, QStringLiteral("1"));
        QCOMPARE(lookup->vNombre, firstName);
    }

    void acceptWithNothingToTakeLeavesNothingChosen()
    {
        CatalogFixture f(Engine::SQLite);
        auto lookup = shown<TBusCurso>(f);
        QCOMPARE(lookup->browse()->rowCount(), 0);
        // With no course rows, accepting leaves the same defaults as cancelling.
        CatalogFixture::press(lookup.get(), "btnAceptar");
        QCOMPARE(lookup->vId, QStringLiteral("0"));
        QCOMPARE(lookup->vClave, QString());
    }

    void costCentresOfTheCompany_data() { test::addEngineRows(); }
    void costCentresOfTheCompany()
    {
        const Engine engine = test::currentEngine();
        CatalogFixture f(engine);
        // Emptying centros first makes company 1's single row the only expected match; company 2's
        // row must not be listed.
        f.session->exec(QStringLiteral("DELETE FROM centros"));
        f.session->exec(QStringLiteral("INSERT INTO centros (empresa, centro, nomdepto) VALUES (1, 'C10', "
                                       "' Mantenimiento '), (2, 'C20', 'Otra empresa')"));
        auto lookup = shown<TBusCentroCostos>(f);
        QCOMPARE(lookup->browse()->rowCount(), 1);
        CatalogFixture::press(lookup.get(), "btnAceptar");
        // This lookup returns its results by name through value(); the name comes back trimmed and
        // vCodigoE holds the company number.
        QCOMPARE(lookup->value(QStringLiteral("vCodigo")), QStringLiteral("C10"));
        QCOMPARE(lookup->value(QStringLiteral("vNombre")), QStringLiteral("Mantenimiento"));
        QCOMPARE(lookup->value(QStringLiteral("vCodigoE")), QStringLiteral("1"));
    }

    void workersByStatus_data() { test::addEngineRows(); }
    void workersByStatus()
    {
        const Engine engine = test::currentEngine();
        CatalogFixture f(engine);
        // The lookup starts on active workers, and the fixture must hold some.
        auto lookup = shown<TBusEmpleados>(f);
        const int active = lookup->browse()->rowCount();
        QVERIFY(active > 0);
        // Choosing active plus dropped workers widens the list, so the count can only stay or
        // grow.
        CatalogFixture::control<QRadioButton>(lookup.get(), "optActivosBajas")->setChecked(true);
        QVERIFY(lookup->browse()->rowCount() >= active);
        // Accepting without a selection takes the first row, which must carry a code and a status.
        CatalogFixture::press(lookup.get(), "btnAceptar");
        QVERIFY(!lookup->value(QStringLiteral("vCodigo")).isEmpty());
        QVERIFY(!lookup->value(QStringLiteral("vEstatus")).isEmpty());
    }
};

QTEST_MAIN(TestLookups)
#include "tst_lookups.moc"
