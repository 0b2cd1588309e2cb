/*
 * Tests the ISR complement screen for a course, running each case once per database engine:
 * adding, renaming and deleting detail lines, and refusing lines that lack a name or an activity.
 * ComplementFixture seeds one course and one activity in company 1. It opens the screen with the
 * course id, display name and activity key already assigned. It reads stored detail lines back as
 * "nombre/clave/unidadmedida" strings. pickActivity drives the modal activity lookup, so every
 * line in these tests starts from the seeded activity.
 */
#include "CatalogFixture.h"
#include "catalogs/TComplementoCurso.h"

#include <QGroupBox>
#include <QLabel>
#include <QTest>

using namespace capa;
using test::CatalogFixture;
using test::edit;

namespace {

// A course of company 1 with one ISR activity to attach to it.
struct ComplementFixture : CatalogFixture {
    // The course id is kept from lastInsertId because detail lines are filtered by idcurso, both
    // in openFor and in lines().
    explicit ComplementFixture(Engine engine) : CatalogFixture(engine)
    {
        session->exec(
            QStringLiteral("INSERT INTO capa_curso (empresa, clave, nombre) VALUES (1, 'ISR-1', 'Curso ISR')"));
        course = session->lastInsertId(QStringLiteral("capa_curso"), QStringLiteral("idcurso"));
        session->exec(QStringLiteral("INSERT INTO capa_actividadmedida (empresa, clave, actividad, unidadmedida, "
                                     "equivalencia, valor) VALUES (1, 'ACT-7', 'Capacitación técnica', 'Horas', "
                                     "1.5, 3)"));
    }
    // The course and activity fields are assigned after handOver and before show(); the test
    // expects lblCurso to carry NombreCurso as soon as the screen is shown.
    std::unique_ptr<TComplementoCurso> openFor()
    {
        auto s = std::make_unique<TComplementoCurso>(*context);
        handOver(*s);
        s->idCurso = QString::number(course);
        s->NombreCurso = QStringLiteral("ISR-1 -Curso ISR");
        s->idActividad = QStringLiteral("ACT-7");
        s->show();
        return s;
    }
    // Ordering by iddetalle gives one entry per stored row in insertion order, so a save that
    // inserted instead of updating would show up as a second entry.
    QStringList lines()
    {
        QStringList names;
        for (const Row &r : session
                                ->query(QStringLiteral("SELECT nombre, clave, unidadmedida FROM "
                                                       "capa_actividadmedidadetalle WHERE empresa = 1 AND idcurso = ? "
                                                       "ORDER BY iddetalle"),
                                        {course})
                                .rows)
            names << r[0].toString() + QLatin1Char('/') + r[1].toString() + QLatin1Char('/') + r[2].toString();
        return names;
    }
    qlonglong course = 0;
};

// The first lambda opens the lookup; the second runs against the modal lookup and presses
// btnAceptar on its current row, which the tests expect to be ACT-7.
void pickActivity(QWidget *s)
{
    CatalogFixture::whileModal([&] { CatalogFixture::control<QAbstractButton>(s, "btnActividad")->click(); },
                               [](QWidget *lookup) { CatalogFixture::press(lookup, "btnAceptar"); });
}

} // namespace

class TestTComplementoCurso : public QObject {
    Q_OBJECT

private slots:
    // One data row per engine; addEditAndDeleteLines reads the engine through
    // test::currentEngine().
    void addEditAndDeleteLines_data() { test::addEngineRows(); }
    void addEditAndDeleteLines()
    {
        ComplementFixture f(test::currentEngine());
        auto s = f.openFor();
        QCOMPARE(CatalogFixture::control<QLabel>(s.get(), "lblCurso")->text(), QStringLiteral("ISR-1 -Curso ISR"));
        // Before Nuevo the content group is disabled, so nothing can be typed into a line.
        QVERIFY(!CatalogFixture::control<QGroupBox>(s.get(), "grpContenido")->isEnabled());

        CatalogFixture::press(s.get(), "btnNuevo");
        QVERIFY(CatalogFixture::control<QGroupBox>(s.get(), "grpContenido")->isEnabled());
        pickActivity(s.get());
        QCOMPARE(edit(s.get(), "txtClave")->text(), QStringLiteral("ACT-7"));
        QCOMPARE(edit(s.get(), "txtUnidadMedida")->text(), QStringLiteral("Horas"));
        // The equivalence stored as 1.5 is shown with two decimals, "1.50".
        QCOMPARE(edit(s.get(), "txtEquivalencia")->text(), QStringLiteral("1.50"));
        edit(s.get(), "txtNombre")->setText(QStringLiteral("Módulo 'uno'"));
        CatalogFixture::press(s.get(), "btnGuardar");
        // A successful save shows no message at all.
        QCOMPARE(f.messages.texts(), QStringList());
        QCOMPARE(f.lines(), QStringList{QStringLiteral("Módulo 'uno'/ACT-7/Horas")});
        QCOMPARE(s->list()->rowCount(), 1);

        // The line shown is updated, not added again.
        edit(s.get(), "txtNombre")->setText(QStringLiteral("Módulo dos"));
        CatalogFixture::press(s.get(), "btnGuardar");
        QCOMPARE(f.lines(), QStringList{QStringLiteral("Módulo dos/ACT-7/Horas")});

        // The confirmation is answered "yes" in advance, so the messages are the question followed
        // by "Datos Eliminados".
        f.messages.answer(true);
        CatalogFixture::press(s.get(), "btnEliminar");
        QCOMPARE(f.messages.texts(),
                 QStringList({QStringLiteral("¿Desea Borrar el Registro?"), QStringLiteral("Datos Eliminados")}));
        QCOMPARE(f.lines(), QStringList());
    }

    // Two cases per engine: a typed name with no activity, or a picked activity with no name;
    // "first" is the specific message expected before the general required-fields one.
    void refusesIncompleteLine_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<bool>("withName");
        QTest::addColumn<QString>("first");
        for (Engine e : test::testEngines()) {
            QTest::addRow("%s/no-name", qPrintable(test::engineName(e)))
                << int(e) << false << QStringLiteral("Debe indicar un nombre de complemento.");
            QTest::addRow("%s/no-activity", qPrintable(test::engineName(e)))
                << int(e) << true << QStringLiteral("Debe indicar una clave de actividad.");
        }
    }
    void refusesIncompleteLine()
    {
        QFETCH(bool, withName);
        QFETCH(QString, first);
        ComplementFixture f(test::currentEngine());
        auto s = f.openFor();
        CatalogFixture::press(s.get(), "btnNuevo");
        if (withName)
            edit(s.get(), "txtNombre")->setText(QStringLiteral("Sin actividad"));
        else
            pickActivity(s.get());
        CatalogFixture::press(s.get(), "btnGuardar");
        // Both messages appear in this order and no line is stored.
        QCOMPARE(f.messages.texts(), QStringList({first, QStringLiteral("Los campos marcados con * son requeridos.")}));
        QCOMPARE(f.lines(), QStringList());
    }
};

QTEST_MAIN(TestTComplementoCurso)
#include "tst_tcomplementocurso.moc"
