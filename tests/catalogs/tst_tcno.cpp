// The relation of payroll positions to the national occupations catalogue, its lookups, and the
// positions catalogue report, on both engines.
#include "CatalogFixture.h"
#include "catalogs/TCNO.h"
#include "catalogs/TCatalogos.h"
#include "data/TSQLQuery.h"
#include "framework/TArrayBrowse.h"
#include "framework/TLookupDialog.h"

#include <QAbstractButton>
#include <QTest>

using namespace capa;
using test::CatalogFixture;
using test::edit;
using test::rowOf;

namespace {

// Clicks the named button through QAbstractButton::click, which emits clicked as a user press
// would.
void click(QWidget *s, const char *name)
{
    CatalogFixture::control<QAbstractButton>(s, name)->click();
}

// Opens a lookup with `button` and accepts the row whose `column` holds `value`.
void pick(QWidget *screen, const char *button, int column, const QString &value)
{
    // found stays false if the modal is not a TLookupDialog or no row matches.
    bool found = false;
    CatalogFixture::whileModal([&] { click(screen, button); },
                               [&](QWidget *modal) {
                                   auto *lookup = qobject_cast<TLookupDialog *>(modal);
                                   found = lookup &&
                                           lookup->browse()->setCurrentRow(rowOf(lookup->browse(), column, value));
                                   // Without a match the lookup is left through btnSalir so the
                                   // modal loop ends, and QVERIFY2 then fails naming the value.
                                   CatalogFixture::press(modal, found ? "btnAceptar" : "btnSalir");
                               });
    QVERIFY2(found, qPrintable(value));
}

// Counts company 1's relations: all of them, or only those of one payroll position code.
qlonglong relations(CatalogFixture &f, const QString &position = {})
{
    if (position.isEmpty())
        return f.count(QStringLiteral("SELECT count(*) FROM capa_relacionpuestos WHERE empresa = 1"));
    return f.count(QStringLiteral("SELECT count(*) FROM capa_relacionpuestos WHERE empresa = 1 AND ocupacion = ?"),
                   {position});
}

// Catalogue key related to a company 1 payroll position, found through the relation's idcatalogo.
QString relatedKey(CatalogFixture &f, const QString &position)
{
    return f.session
        ->scalar(QStringLiteral("SELECT o.clave FROM capa_relacionpuestos r JOIN capa_catalogoocupacion2016 o ON "
                                "o.idcatalogo = r.idcatalogo WHERE r.empresa = 1 AND r.ocupacion = ?"),
                 {position})
        .toString();
}

// The four relation fields in a fixed order: payroll position code, payroll name, catalogue key
// and catalogue name. The cases compare them as one list.
QStringList fields(QWidget *s)
{
    QStringList values;
    for (const char *name : {"txtIdCatalogo", "txtNombreNomina", "txtIdPuesto", "txtPuesto"})
        values << edit(s, name)->text();
    return values;
}

// Types the relation instead of using the lookups and leaves txtNombreNomina empty. That is why
// the refused cases expect an empty second field.
void relateByHand(QWidget *s, const QString &position, const QString &key, const QString &name)
{
    edit(s, "txtIdCatalogo")->setText(position);
    edit(s, "txtIdPuesto")->setText(key);
    edit(s, "txtPuesto")->setText(name);
    click(s, "btnRelacionar");
}

const QString saved = QStringLiteral("Relación Guardada.");

} // namespace

class TestTCNO : public QObject {
    Q_OBJECT

private slots:
    void relatesThroughTheLookupsRefusesASecondAndDeletes_data() { test::addEngineRows(); }
    void relatesThroughTheLookupsRefusesASecondAndDeletes()
    {
        CatalogFixture f(test::currentEngine());
        auto s = f.open<TCNO>();
        QCOMPARE(s->windowTitle(), QStringLiteral("Relación Catalogo Nacional de Ocupaciones"));
        // The fixture carries demo relations for company 1, so the counts are checked relative to
        // this number.
        const qlonglong demo = relations(f);
        QCOMPARE(s->relations()->rowCount(), demo);

        // Payroll positions are matched in lookup column 1, catalogue entries by their key in
        // column 0.
        pick(s.get(), "btnPuestoNomina", 1, QStringLiteral("PR01"));
        pick(s.get(), "btnBuscaPuesto", 0, QStringLiteral("04.6"));
        QCOMPARE(fields(s.get()), (QStringList{"PR01", QStringLiteral("Supervisor de Producción"), "04.6",
                                               QStringLiteral("Procesos industriales")}));
        click(s.get(), "btnRelacionar");
        QCOMPARE(f.messages.texts(), QStringList{saved});
        QCOMPARE(relatedKey(f, QStringLiteral("PR01")), QStringLiteral("04.6"));
        // A saved relation clears all four fields and adds one row to the list.
        QCOMPARE(fields(s.get()), (QStringList{"", "", "", ""}));
        QCOMPARE(s->relations()->rowCount(), demo + 1);
        const int row = rowOf(s->relations(), 0, QStringLiteral("PR01"));
        QVERIFY(row >= 0);
        // The list shows the catalogue name upper-cased.
        QCOMPARE(s->relations()->value(row, 3).toString(), QStringLiteral("PROCESOS INDUSTRIALES"));

        // One catalogue entry per payroll position.
        f.messages.clear();
        // Relating PR01 again, even to another key, is refused and keeps the first relation to
        // 04.6.
        pick(s.get(), "btnPuestoNomina", 1, QStringLiteral("PR01"));
        pick(s.get(), "btnBuscaPuesto", 0, QStringLiteral("05.2"));
        click(s.get(), "btnRelacionar");
        QCOMPARE(f.messages.texts(), QStringList{QStringLiteral("Ese puesto ya esta relacionado.")});
        QCOMPARE(relations(f, QStringLiteral("PR01")), 1);
        QCOMPARE(relatedKey(f, QStringLiteral("PR01")), QStringLiteral("04.6"));

        f.messages.clear();
        // Deleting acts on the row selected in the list, and the count returns to the demo figure.
        QVERIFY(s->relations()->setCurrentRow(rowOf(s->relations(), 0, QStringLiteral("PR01"))));
        click(s.get(), "btnEliminar");
        QCOMPARE(f.messages.texts(), QStringList{QStringLiteral("Relación Eliminada.")});
        QCOMPARE(relations(f, QStringLiteral("PR01")), 0);
        QCOMPARE(relations(f), demo);
        QCOMPARE(s->relations()->rowCount(), demo);
        // No database error was logged during the whole flow.
        QVERIFY(f.db.errors.errors.isEmpty());
    }

    void refusesToRelate_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<QString>("position");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        const QString missing =
            QStringLiteral("Debe seleccionar una ocupacion de la nomina y una del catalogo nacional de ocupaciones");
        const QString notFound = QStringLiteral("No existe en el Catálogo Nacional de Ocupaciones un puesto con la "
                                                "clave %1 y ese nombre; selecciónelo con el botón de búsqueda.");
        for (Engine e : test::testEngines()) {
            const QByteArray n = test::engineName(e).toUtf8();
            // A position or key made only of spaces counts as missing.
            QTest::newRow(n + "/no payroll position") << int(e) << QStringLiteral("  ") << QStringLiteral("04.6")
                                                      << QStringLiteral("Procesos industriales") << missing;
            QTest::newRow(n + "/no catalogue key") << int(e) << QStringLiteral("PR01") << QStringLiteral(" ")
                                                   << QStringLiteral("Procesos industriales") << missing;
            // Key and name typed by hand must name one entry of the catalogue.
            QTest::newRow(n + "/name of another key")
                << int(e) << QStringLiteral("PR01") << QStringLiteral("04.6") << QStringLiteral("Mecánica")
                << notFound.arg(QStringLiteral("04.6"));
            QTest::newRow(n + "/key not in the catalogue")
                << int(e) << QStringLiteral("PR01") << QStringLiteral("99.9") << QStringLiteral("Mecánica")
                << notFound.arg(QStringLiteral("99.9"));
            // Quotes in the key and name are taken literally: no entry matches, and the key is
            // echoed back in the message.
            QTest::newRow(n + "/quotes in the key")
                << int(e) << QStringLiteral("PR01") << QStringLiteral("0' OR '1'") << QStringLiteral("x' OR '1'='1")
                << notFound.arg(QStringLiteral("0' OR '1'"));
        }
    }
    void refusesToRelate()
    {
        QFETCH(int, engine);
        QFETCH(QString, position);
        QFETCH(QString, key);
        QFETCH(QString, name);
        QFETCH(QString, message);
        CatalogFixture f(static_cast<Engine>(engine));
        const qlonglong before = relations(f);
        auto s = f.open<TCNO>();
        relateByHand(s.get(), position, key, name);
        QCOMPARE(f.messages.texts(), QStringList{message});
        QCOMPARE(relations(f), before);
        QCOMPARE(fields(s.get()), (QStringList{position, QString(), key, name})); // left for the user to put right
        // A refused relation is checked by the screen, not by the database, so nothing reaches the
        // error log.
        QVERIFY(f.db.errors.errors.isEmpty());
    }

    // The engine refuses the insertion: its error is shown, nothing is confirmed or stored.
    void rejectedInsertionIsReportedAndChangesNothing_data() { test::addEngineRows(); }
    void rejectedInsertionIsReportedAndChangesNothing()
    {
        const Engine engine = test::currentEngine();
        CatalogFixture f(engine);
        // SQLite aborts the insert directly from a trigger, while PostgreSQL needs a plpgsql
        // function for its trigger to call. Both raise the same text, which the test looks for in
        // the error log.
        if (engine == Engine::SQLite) {
            f.session->exec(QStringLiteral("CREATE TRIGGER rechaza BEFORE INSERT ON capa_relacionpuestos "
                                           "BEGIN SELECT RAISE(ABORT, 'rechazado por la prueba'); END"));
        } else {
            f.session->exec(QStringLiteral("CREATE FUNCTION rechaza() RETURNS trigger LANGUAGE plpgsql AS $$ "
                                           "BEGIN RAISE EXCEPTION 'rechazado por la prueba'; END $$"));
            f.session->exec(QStringLiteral("CREATE TRIGGER rechaza BEFORE INSERT ON capa_relacionpuestos "
                                           "FOR EACH ROW EXECUTE FUNCTION rechaza()"));
        }
        const qlonglong before = relations(f);
        auto s = f.open<TCNO>();
        relateByHand(s.get(), QStringLiteral("PR01"), QStringLiteral("04.6"), QStringLiteral("Procesos industriales"));
        // No confirmation appears: the engine's error goes to the fixture's error list, the list
        // is unchanged and the typed position stays in its field.
        QCOMPARE(f.messages.texts(), QStringList{});
        QCOMPARE(f.db.errors.errors.size(), 1);
        QVERIFY(f.db.errors.errors.first().text().contains(QStringLiteral("rechazado por la prueba")));
        QCOMPARE(relations(f), before);
        QCOMPARE(s->relations()->rowCount(), before);
        QCOMPARE(edit(s.get(), "txtIdCatalogo")->text(), QStringLiteral("PR01"));
    }

    void listShowsTheCompanysRelations_data() { test::addEngineRows(); }
    void listShowsTheCompanysRelations()
    {
        CatalogFixture f(test::currentEngine());
        // Accented letters are in capitals too, on SQLite as well; a code keeps its leading zero.
        f.session->exec(QStringLiteral("INSERT INTO tabulador (empresa, ocupacion, actividad) VALUES (1, '0305', "
                                       "'Jefe de Establo')"));
        // Relates the new position 0305 to catalogue key 01.2 through that entry's idcatalogo.
        f.session->exec(QStringLiteral("INSERT INTO capa_relacionpuestos (empresa, idcatalogo, ocupacion) SELECT 1, "
                                       "idcatalogo, '0305' FROM capa_catalogoocupacion2016 WHERE clave = '01.2'"));
        auto s = f.open<TCNO>();
        const TArrayBrowse *list = s->relations();
        QCOMPARE(list->rowCount(), relations(f)); // company 12's relations are not among them
        const int row = rowOf(list, 0, QStringLiteral("0305"));
        QVERIFY(row >= 0);
        QCOMPARE(list->value(row, 1).toString(), QStringLiteral("Jefe de Establo"));
        QCOMPARE(list->value(row, 2).toString(), QStringLiteral("01.2"));
        QCOMPARE(list->value(row, 3).toString(), QStringLiteral("GANADERÍA"));
        // Column 0 displays the code exactly as stored, leading zero included.
        QCOMPARE(list->displayText(row, 0), QStringLiteral("0305"));
        // Column 4 is displayed eight characters wide, while its value equals the entry's
        // idcatalogo.
        QCOMPARE(list->displayText(row, 4).size(), 8);
        QCOMPARE(list->value(row, 4).toLongLong(),
                 f.session
                     ->scalar(QStringLiteral("SELECT idcatalogo FROM capa_catalogoocupacion2016 WHERE clave = "
                                             "'01.2'"))
                     .toLongLong());
    }

    void deletingFromAnEmptyListIsRefused_data() { test::addEngineRows(); }
    void deletingFromAnEmptyListIsRefused()
    {
        CatalogFixture f(test::currentEngine());
        // Only company 1's relations are removed, so the list starts empty.
        f.session->exec(QStringLiteral("DELETE FROM capa_relacionpuestos WHERE empresa = 1"));
        auto s = f.open<TCNO>();
        click(s.get(), "btnEliminar");
        QCOMPARE(f.messages.texts(), QStringList{QStringLiteral("Debe seleccionar algo para eliminar")});
        // Company 12's six relations remain, showing that the refused delete touched nothing.
        QCOMPARE(f.count(QStringLiteral("SELECT count(*) FROM capa_relacionpuestos")), 6); // company 12's
    }

    void hubOpensTheRelationForEveryUser_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<QStringList>("options");
        for (Engine e : test::testEngines()) {
            // The "*" row keeps the fixture's own options; the other row replaces them with none.
            QTest::addRow("%s/admin", qPrintable(test::engineName(e))) << int(e) << QStringList{QStringLiteral("*")};
            QTest::addRow("%s/no options", qPrintable(test::engineName(e))) << int(e) << QStringList{};
        }
    }
    void hubOpensTheRelationForEveryUser()
    {
        QFETCH(int, engine);
        QFETCH(QStringList, options);
        CatalogFixture f(static_cast<Engine>(engine));
        if (options != QStringList{QStringLiteral("*")})
            f.withOptions(options);
        auto hub = f.open<TCatalogos>();
        QVERIFY(CatalogFixture::control(hub.get(), "btnCNO")->isEnabled());
        QString opened, company;
        int rows = -1;
        CatalogFixture::whileModal([&] { CatalogFixture::press(hub.get(), "btnCNO"); },
                                   [&](QWidget *screen) {
                                       opened = screen->objectName();
                                       // Empresa is the company the hub handed to the opened
                                       // screen.
                                       company = qobject_cast<TForm *>(screen)->Empresa;
                                       if (auto *cno = qobject_cast<TCNO *>(screen))
                                           rows = cno->relations()->rowCount();
                                       screen->close();
                                   });
        QCOMPARE(opened, QStringLiteral("TCNO"));
        QCOMPARE(company, companyCode(1));
        // The opened screen lists exactly company 1's relations.
        QCOMPARE(rows, relations(f));
    }

    // The positions catalogue the report hub prints: positions, their national occupation, active
    // workers and required courses, with the company data.
    void positionCatalogueReport_data() { test::addEngineRows(); }
    void positionCatalogueReport()
    {
        CatalogFixture f(test::currentEngine());
        // The packing operator requires four courses; a course of company 1 does not count.
        for (const QString &key : {"BPM", "SEG", "EPP", "MTO"})
            f.session->exec(QStringLiteral("INSERT INTO capa_curso (empresa, clave, nombre) VALUES (12, ?, ?)"),
                            {key, key});
        f.session->exec(QStringLiteral("INSERT INTO capa_curso (empresa, clave, nombre) VALUES (1, 'BPM', 'BPM')"));
        // Each course is linked to position 0201 under its own company, so company 12's 0201 gets
        // four courses and company 1's BPM stays apart.
        f.session->exec(QStringLiteral("INSERT INTO capa_puestocurso (empresa, ocupacion, idcurso) SELECT empresa, "
                                       "'0201', idcurso FROM capa_curso"));
        // The report query runs for company 12, its code padded to eight characters, and returns
        // seven positions.
        TSQLQuery query(&f.dataSource, Call(QStringLiteral("capaCatalogoPuestos")).arg(QStringLiteral("      12")));
        QCOMPARE(query.RecCount(), 7);
        // Three report variables carry the company's name, registration and tax id, quoted; the
        // page must show them.
        QVERIFY(
            f.printPdf(QStringLiteral("capaCatalogoPuestos.fr3"), query,
                       {{QStringLiteral("ORVE"), QStringLiteral("NombreE"), QStringLiteral("'Alimentos La Huasteca'")},
                        {QStringLiteral("ORVE"), QStringLiteral("RegPatE"), QStringLiteral("'E6010293102'")},
                        {QStringLiteral("ORVE"), QStringLiteral("RFCE"), QStringLiteral("'ALH990211XX1'")}}));
        QVERIFY2(f.db.errors.errors.isEmpty(), qPrintable(f.db.errors.errors.value(0).text()));
        // The whole catalogue fits on one printed page.
        const QStringList pages = f.printout.pages;
        QCOMPARE(pages.size(), 1);
        const QString page = pages.first();
        const qlonglong active =
            f.count(QStringLiteral("SELECT count(*) FROM empleados WHERE empresa = 12 AND activo = 'S'"));
        for (const QString &shown :
             {QStringLiteral("Alimentos La Huasteca"), QStringLiteral("E6010293102"), QStringLiteral("ALH990211XX1"),
              QStringLiteral("CATÁLOGO DE PUESTOS"), QStringLiteral("Gerente de Planta"),
              QStringLiteral("Operador de Envasadora"), QStringLiteral("Alimentos y bebidas"), QStringLiteral("04.1"),
              QStringLiteral("Mecánica"), QStringLiteral("Total de puestos: 7"),
              QStringLiteral("Trabajadores activos: %1").arg(active), QStringLiteral("Página 1 de 1")})
            QVERIFY2(page.contains(shown), qPrintable(shown + QStringLiteral("\n") + page));
        // The packing operator's line: its code first, its four courses last.
        bool found = false;
        // found keeps the result of the last line that names the packing operator.
        for (const QString &line : page.split(QLatin1Char('\n')))
            if (line.contains(QStringLiteral("Operador de Envasadora")))
                found =
                    line.trimmed().startsWith(QStringLiteral("0201")) && line.trimmed().endsWith(QStringLiteral("4"));
        QVERIFY2(found, qPrintable(page));
    }
};

QTEST_MAIN(TestTCNO)
#include "tst_tcno.moc"
