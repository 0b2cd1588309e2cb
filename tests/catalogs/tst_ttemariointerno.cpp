/*
 * Drives the internal syllabus screen, TTemarioInterno, through its fixture and checks the
 * database rows and messages that result. Small helpers insert syllabi, topics and instructors
 * straight into the tables, so each test starts from a known catalogue. The tests then press the
 * screen's buttons and compare its fields, its two lists and the stored rows. Most tests are
 * data-driven and run once per engine that test::testEngines() or test::addEngineRows() supplies.
 * The screen is opened after the rows are inserted, because it loads them when it opens.
 */
#include "CatalogFixture.h"
#include "catalogs/Lookups.h"
#include "catalogs/TCatalogos.h"
#include "catalogs/TTemarioInterno.h"

#include <QTest>
#include <QToolButton>

using namespace capa;
using test::CatalogFixture;
using test::edit;

namespace {

// Inserts a syllabus named "Temario " plus the key and returns its generated id, so topics and
// courses can point to it. Company defaults to 1, the company the screen works in. Passing 2 makes
// a row the screen must not show.
qlonglong addSyllabus(CatalogFixture &f, const QString &key, qlonglong company = 1)
{
    f.session->exec(QStringLiteral("INSERT INTO capa_temariointerno (empresa, clave, nombre) VALUES (?, ?, ?)"),
                    {company, key, QStringLiteral("Temario ") + key});
    return f.session->lastInsertId(QStringLiteral("capa_temariointerno"), QStringLiteral("idtemariointerno"));
}

// Inserts a topic under the given syllabus id. Order sets its place in the topic list and hours
// its duration.
void addTopic(CatalogFixture &f, qlonglong syllabus, const QString &key, const QString &name, double hours, int order,
              qlonglong company = 1)
{
    f.session->exec(QStringLiteral("INSERT INTO capa_tema (empresa, idtemariointerno, clave, nombre, duracion, orden) "
                                   "VALUES (?, ?, ?, ?, ?, ?)"),
                    {company, syllabus, key, name, hours, order});
}

qlonglong addInstructor(CatalogFixture &f, const QString &name)
{
    // Always stores the instructor in company 1 and returns the new id, which the lookup selection
    // must then reproduce.
    f.session->exec(QStringLiteral("INSERT INTO capa_instructor (empresa, nombre) VALUES (1, ?)"), {name});
    return f.session->lastInsertId(QStringLiteral("capa_instructor"), QStringLiteral("idinstructor"));
}

// The where text is pasted into the SQL unchanged, so callers build it from numbers or literals
// only. The default "1 = 1" counts every topic of every syllabus and company.
qlonglong topics(CatalogFixture &f, const QString &where = QStringLiteral("1 = 1"))
{
    return f.count(QStringLiteral("SELECT count(*) FROM capa_tema WHERE ") + where);
}

// Fills the topic fields and presses "Guardar Tema".
void saveTopic(QWidget *s, const QString &key, const QString &name, const QString &order = QStringLiteral("0"),
               const QString &hours = QStringLiteral("0"))
{
    edit(s, "txtClaveTema")->setText(key);
    edit(s, "txtNombreTema")->setText(name);
    edit(s, "txtOrden")->setText(order);
    edit(s, "txtDuracion")->setText(hours);
    CatalogFixture::press(s, "btnGuardarTema");
}

// Column 2 of the topic list holds the key. It is trimmed because the list may pad its cells.
QStringList topicKeys(const TTemarioInterno &s)
{
    QStringList keys;
    for (int row = 0; row < s.topicList()->rowCount(); ++row)
        keys << s.topicList()->value(row, 2).toString().trimmed();
    return keys;
}

// The screen shows this message whenever a topic action runs with no stored syllabus selected.
const QString noSyllabus = QStringLiteral("Debe seleccionar un temario principal.");

} // namespace

class TestTTemarioInterno : public QObject {
    Q_OBJECT

private slots:
    void syllabusWithItsTopics_data() { test::addEngineRows(); }
    void syllabusWithItsTopics()
    {
        CatalogFixture f(test::currentEngine());
        const qlonglong instructor = addInstructor(f, QStringLiteral("LAURA PEÑA"));
        auto s = f.open<TTemarioInterno>();
        // An empty catalogue opens with id 0, meaning no syllabus is stored yet.
        QCOMPARE(edit(s.get(), "txtId")->text(), QStringLiteral("0"));

        CatalogFixture::press(s.get(), "btnNuevo");
        // The key is typed in lower case key by key, and the next check proves the field turns it
        // into upper case.
        QTest::keyClicks(edit(s.get(), "txtClave"), QStringLiteral("ti-01"));
        QCOMPARE(edit(s.get(), "txtClave")->text(), QStringLiteral("TI-01"));
        // The quotes check that the name reaches the table exactly as typed and is not broken
        // inside the SQL.
        edit(s.get(), "txtNombre")->setText(QStringLiteral("Inducción 'general'"));
        CatalogFixture::press(s.get(), "btnGuardar");
        QCOMPARE(f.messages.texts(), QStringList{});
        const qlonglong syllabus =
            f.session->scalar(QStringLiteral("SELECT idtemariointerno FROM capa_temariointerno WHERE clave = 'TI-01'"))
                .toLongLong();
        QVERIFY(syllabus > 0);
        // After saving, the id field shows the generated id, and topic saves need that id.
        QCOMPARE(edit(s.get(), "txtId")->text(), QString::number(syllabus));
        QCOMPARE(f.session->scalar(QStringLiteral("SELECT nombre FROM capa_temariointerno")).toString(),
                 QStringLiteral("Inducción 'general'"));

        // A topic with an additional instructor chosen in the lookup.
        CatalogFixture::press(s.get(), "btnNuevoTema");
        // Clicking the button opens the instructor lookup modally. The second callback runs while
        // it is open and accepts its current row, which here is the only instructor.
        CatalogFixture::whileModal([&] { CatalogFixture::control<QToolButton>(s.get(), "btnInstructor")->click(); },
                                   [](QWidget *lookup) { CatalogFixture::press(lookup, "btnAceptar"); });
        QCOMPARE(edit(s.get(), "txtIdInstructor")->text(), QString::number(instructor));
        QCOMPARE(edit(s.get(), "txtInstructor")->text(), QStringLiteral("LAURA PEÑA"));
        saveTopic(s.get(), QStringLiteral("T2"), QStringLiteral("Reglamento"), QStringLiteral("2"),
                  QStringLiteral("1.5"));
        // And one without: no instructor is stored as NULL.
        CatalogFixture::press(s.get(), "btnNuevoTema");
        saveTopic(s.get(), QStringLiteral("T1"), QStringLiteral("Bienvenida"), QStringLiteral("1"),
                  QStringLiteral("0.75"));
        QCOMPARE(f.messages.texts(), QStringList{});
        ResultSet rows = f.session->query(QStringLiteral("SELECT clave, idinstructor, duracion, orden, "
                                                         "idtemariointerno FROM capa_tema ORDER BY clave"));
        QCOMPARE(rows.rows.size(), 2);
        // The rows are ordered by key, so row 0 is T1, the topic saved without an instructor.
        QVERIFY(rows.rows[0][1].isNull());
        QCOMPARE(rows.rows[0][2].toDouble(), 0.75);
        QCOMPARE(rows.rows[1][1].toLongLong(), instructor);
        QCOMPARE(rows.rows[1][2].toDouble(), 1.5);
        QCOMPARE(rows.rows[1][3].toLongLong(), 2);
        QCOMPARE(rows.rows[1][4].toLongLong(), syllabus);
        // Listed by their order, the saved one shown.
        QCOMPARE(topicKeys(*s), (QStringList{"T1", "T2"}));
        QCOMPARE(edit(s.get(), "txtClaveTema")->text(), QStringLiteral("T1"));

        // Choosing a topic and saving it updates it.
        s->topicList()->setCurrentRow(1);
        QCOMPARE(edit(s.get(), "txtClaveTema")->text(), QStringLiteral("T2"));
        QCOMPARE(edit(s.get(), "txtInstructor")->text(), QStringLiteral("LAURA PEÑA"));
        edit(s.get(), "txtNombreTema")->setText(QStringLiteral("Reglamento interior"));
        CatalogFixture::press(s.get(), "btnGuardarTema");
        // The count stays at 2 because saving a selected topic updates its row instead of
        // inserting a new one.
        QCOMPARE(topics(f), 2);
        QCOMPARE(f.session->scalar(QStringLiteral("SELECT nombre FROM capa_tema WHERE clave = 'T2'")).toString(),
                 QStringLiteral("Reglamento interior"));

        // Deleting the shown topic.
        s->topicList()->setCurrentRow(0);
        // The first confirmation is declined, so the press must leave both topics in place.
        f.messages.answer(false);
        CatalogFixture::press(s.get(), "btnEliminarTema");
        QCOMPARE(topics(f), 2);
        f.messages.answer(true);
        CatalogFixture::press(s.get(), "btnEliminarTema");
        QCOMPARE(f.messages.texts().last(), QStringLiteral("Datos Borrados"));
        QCOMPARE(topics(f, QStringLiteral("clave = 'T1'")), 0);
        QCOMPARE(topicKeys(*s), QStringList{"T2"});
        // After a deletion the topic fields are cleared, and an id of 0 marks that no topic is
        // selected.
        QCOMPARE(edit(s.get(), "txtIdTema")->text(), QStringLiteral("0"));
        QVERIFY(edit(s.get(), "txtClaveTema")->text().isEmpty());
    }

    void topicNeedsAStoredSyllabus_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<bool>("withSyllabus");
        for (Engine e : test::testEngines()) {
            const QString n = test::engineName(e);
            // Each engine gets two rows. The first has no syllabus at all. The second has a stored
            // TI1 but starts an unsaved new syllabus.
            QTest::addRow("%s/empty catalogue", qPrintable(n)) << int(e) << false;
            QTest::addRow("%s/after Nuevo", qPrintable(n)) << int(e) << true;
        }
    }
    void topicNeedsAStoredSyllabus()
    {
        QFETCH(int, engine);
        QFETCH(bool, withSyllabus);
        CatalogFixture f(static_cast<Engine>(engine));
        if (withSyllabus)
            addSyllabus(f, QStringLiteral("TI1"));
        auto s = f.open<TTemarioInterno>();
        if (withSyllabus) {
            // Typing a key for a new syllabus does not make it stored.
            CatalogFixture::press(s.get(), "btnNuevo");
            // The new key stays unsaved, so the screen has no stored syllabus to attach the topic
            // to.
            edit(s.get(), "txtClave")->setText(QStringLiteral("TI2"));
        }
        saveTopic(s.get(), QStringLiteral("T1"), QStringLiteral("Tema"));
        CatalogFixture::press(s.get(), "btnImprimirTemas");
        // The topic save and the topic print each refuse with the same message, which gives two
        // entries.
        QCOMPARE(f.messages.texts(), (QStringList{noSyllabus, noSyllabus}));
        QCOMPARE(topics(f), 0);
        // Nothing is inserted: the count stays at TI1 alone, or at zero.
        QCOMPARE(f.count(QStringLiteral("SELECT count(*) FROM capa_temariointerno")), withSyllabus ? 1 : 0);
    }

    void refusals_data()
    {
        QTest::addColumn<int>("engine");
        // The syllabus key " " is not empty here, so that row takes the syllabus path, and the
        // screen trims it down to a missing key.
        QTest::addColumn<QString>("syllabusKey"); // typed into a new syllabus; empty: work on the topic of TI1
        QTest::addColumn<QString>("topicKey");
        QTest::addColumn<QString>("hours");
        QTest::addColumn<QString>("message"); // empty: saved
        // A duplicate syllabus key and a duplicate topic key within a syllabus share this one
        // text.
        const QString sameKey = QStringLiteral("Ya fue creado un tema con esa clave.");
        for (Engine e : test::testEngines()) {
            const QString n = test::engineName(e);
            QTest::addRow("%s/syllabus without key", qPrintable(n))
                << int(e) << QStringLiteral(" ") << QString() << QString()
                << QStringLiteral("Debe indicar una clave para el temario.");
            QTest::addRow("%s/syllabus key taken", qPrintable(n))
                << int(e) << QStringLiteral("TI1") << QString() << QString() << sameKey;
            QTest::addRow("%s/topic without key", qPrintable(n))
                << int(e) << QString() << QStringLiteral("  ") << QStringLiteral("1")
                << QStringLiteral("Debe indicar una clave para el tema.");
            QTest::addRow("%s/topic key taken in the syllabus", qPrintable(n))
                << int(e) << QString() << QStringLiteral("T1") << QStringLiteral("1") << sameKey;
            // "*" means some message must appear, but its text is not compared. 12345 does not fit
            // the duration field's mask.
            QTest::addRow("%s/duration past its mask", qPrintable(n))
                << int(e) << QString() << QStringLiteral("T9") << QStringLiteral("12345") << QStringLiteral("*");
            // OTRO exists only as a topic of TI2, so topic keys are unique per syllabus and this
            // save succeeds.
            QTest::addRow("%s/key of another syllabus' topic", qPrintable(n))
                << int(e) << QString() << QStringLiteral("OTRO") << QStringLiteral("2") << QString();
        }
    }
    void refusals()
    {
        QFETCH(int, engine);
        QFETCH(QString, syllabusKey);
        QFETCH(QString, topicKey);
        QFETCH(QString, hours);
        QFETCH(QString, message);
        CatalogFixture f(static_cast<Engine>(engine));
        const qlonglong first = addSyllabus(f, QStringLiteral("TI1"));
        addTopic(f, first, QStringLiteral("T1"), QStringLiteral("Uno"), 1, 1);
        // TI2 and its topic OTRO sit beside TI1. They let the rows tell per-syllabus key checks
        // apart from global ones.
        addTopic(f, addSyllabus(f, QStringLiteral("TI2")), QStringLiteral("OTRO"), QStringLiteral("Otro"), 1, 1);
        const qlonglong syllabi = f.count(QStringLiteral("SELECT count(*) FROM capa_temariointerno"));
        const qlonglong before = topics(f);
        auto s = f.open<TTemarioInterno>();
        // The screen opens on TI1, the first syllabus by key, so new topics go under it.
        QCOMPARE(edit(s.get(), "txtClave")->text(), QStringLiteral("TI1"));
        if (!syllabusKey.isEmpty()) {
            CatalogFixture::press(s.get(), "btnNuevo");
            edit(s.get(), "txtClave")->setText(syllabusKey);
            CatalogFixture::press(s.get(), "btnGuardar");
        } else {
            CatalogFixture::press(s.get(), "btnNuevoTema");
            saveTopic(s.get(), topicKey, QStringLiteral("Nuevo"), QStringLiteral("3"), hours);
        }
        // No row of this table may add a syllabus. That includes the rows whose syllabus save is
        // refused.
        QCOMPARE(f.count(QStringLiteral("SELECT count(*) FROM capa_temariointerno")), syllabi);
        if (message.isEmpty()) {
            QCOMPARE(f.messages.texts(), QStringList{});
            QCOMPARE(topics(f), before + 1);
            // On success TI1 holds its original T1 plus the new topic.
            QCOMPARE(topics(f, QStringLiteral("idtemariointerno = %1").arg(first)), 2);
            return;
        }
        QCOMPARE(f.messages.texts().size(), 1);
        // For the "*" row only the number of messages is checked.
        if (message != QLatin1String("*"))
            QCOMPARE(f.messages.texts().first(), message);
        QCOMPARE(topics(f), before);
    }

    // A syllabus is in use while a course of its company names it; deleting it takes its topics along.
    void deletionGuardedByTheCompanysCourses_data()
    {
        QTest::addColumn<int>("engine");
        // 1 puts the course in the syllabus's own company, 2 puts it in another company, and 0
        // adds no course.
        QTest::addColumn<int>("courseCompany"); // 0: no course
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("deleted");
        const QString inUse = QStringLiteral("No puede ser eliminado por que esta asignado a un curso");
        for (Engine e : test::testEngines()) {
            const QString n = test::engineName(e);
            // Only a course of company 1 blocks the deletion. A course of company 2 naming the
            // same id does not.
            QTest::addRow("%s/course of the company", qPrintable(n)) << int(e) << 1 << inUse << false;
            QTest::addRow("%s/course of another company", qPrintable(n))
                << int(e) << 2 << QStringLiteral("Datos Borrados") << true;
            QTest::addRow("%s/no course", qPrintable(n)) << int(e) << 0 << QStringLiteral("Datos Borrados") << true;
        }
    }
    void deletionGuardedByTheCompanysCourses()
    {
        QFETCH(int, engine);
        QFETCH(int, courseCompany);
        QFETCH(QString, message);
        QFETCH(bool, deleted);
        CatalogFixture f(static_cast<Engine>(engine));
        const qlonglong id = addSyllabus(f, QStringLiteral("TI1"));
        addTopic(f, id, QStringLiteral("T1"), QStringLiteral("Uno"), 1, 1);
        addTopic(f, id, QStringLiteral("T2"), QStringLiteral("Dos"), 1, 2);
        const qlonglong kept = addSyllabus(f, QStringLiteral("TI2"));
        // TI2 also has a topic keyed T1. It must survive, which proves that deleting TI1 removes
        // topics by syllabus id, not by key.
        addTopic(f, kept, QStringLiteral("T1"), QStringLiteral("Ajeno"), 1, 1);
        if (courseCompany != 0)
            f.session->exec(QStringLiteral("INSERT INTO capa_curso (empresa, clave, nombre, idtemariointerno) "
                                           "VALUES (?, 'C1', 'C', ?)"),
                            {courseCompany, id});
        auto s = f.open<TTemarioInterno>();
        // The confirmation is answered yes in every row, so the only thing that can stop the
        // deletion is the course check.
        f.messages.answer(true);
        CatalogFixture::press(s.get(), "btnEliminar");
        QCOMPARE(f.messages.texts().last(), message);
        QCOMPARE(f.count(QStringLiteral("SELECT count(*) FROM capa_temariointerno WHERE idtemariointerno = ?"), {id}),
                 deleted ? 0 : 1);
        // When TI1 is deleted its two topics go with it. When it is kept, both remain.
        QCOMPARE(topics(f, QStringLiteral("idtemariointerno = %1").arg(id)), deleted ? 0 : 2);
        QCOMPARE(topics(f, QStringLiteral("idtemariointerno = %1").arg(kept)), 1);
    }

    void choosingAnotherSyllabusReloadsItsTopics_data() { test::addEngineRows(); }
    void choosingAnotherSyllabusReloadsItsTopics()
    {
        CatalogFixture f(test::currentEngine());
        const qlonglong a = addSyllabus(f, QStringLiteral("A"));
        addTopic(f, a, QStringLiteral("A2"), QStringLiteral("Segundo"), 2, 2);
        addTopic(f, a, QStringLiteral("A1"), QStringLiteral("Primero"), 1, 1);
        addSyllabus(f, QStringLiteral("B"));
        // Syllabus OTRA belongs to company 2 and must not appear, so the list holds only A and B.
        addTopic(f, addSyllabus(f, QStringLiteral("OTRA"), 2), QStringLiteral("X"), QStringLiteral("Otra"), 1, 1, 2);
        auto s = f.open<TTemarioInterno>();
        QCOMPARE(s->list()->rowCount(), 2);
        // A2 was inserted first but has order 2, so the list shows A1 first and loads its fields.
        QCOMPARE(topicKeys(*s), (QStringList{"A1", "A2"}));
        QCOMPARE(edit(s.get(), "txtClaveTema")->text(), QStringLiteral("A1"));
        QCOMPARE(edit(s.get(), "txtDuracion")->text().toDouble(), 1.0);
        // Row 1 is syllabus B, which has no topics, so the topic list empties and the topic fields
        // reset.
        s->list()->setCurrentRow(1);
        QCOMPARE(edit(s.get(), "txtClave")->text(), QStringLiteral("B"));
        QCOMPARE(topicKeys(*s), QStringList{});
        QCOMPARE(edit(s.get(), "txtIdTema")->text(), QStringLiteral("0"));
        QVERIFY(edit(s.get(), "txtClaveTema")->text().isEmpty());
    }

    void printsEverySyllabusOrOne_data() { test::addEngineRows(); }
    void printsEverySyllabusOrOne()
    {
        CatalogFixture f(test::currentEngine());
        // Sends printouts to PDF, and the fixture captures the report definition and the text.
        f.printToPdf();
        auto s = f.open<TTemarioInterno>();
        // With no syllabi, printing the catalogue refuses and prints nothing.
        CatalogFixture::press(s.get(), "btnImprimir");
        QCOMPARE(f.messages.texts(),
                 QStringList{QStringLiteral("El Reporte no puede ser generado, no se encontro información.")});

        const qlonglong safety = addSyllabus(f, QStringLiteral("SEG"));
        addTopic(f, safety, QStringLiteral("S1"), QStringLiteral("Equipo de protección"), 1.5, 1);
        addTopic(f, safety, QStringLiteral("S2"), QStringLiteral("Rutas de evacuación"), 2.25, 2);
        addTopic(f, addSyllabus(f, QStringLiteral("CAL")), QStringLiteral("C1"), QStringLiteral("Normas ISO"), 4, 1);
        addTopic(f, addSyllabus(f, QStringLiteral("AJENO"), 2), QStringLiteral("X1"), QStringLiteral("Tema ajeno"), 9,
                 1, 2);
        // Reopened so the screen loads the rows inserted after the first open.
        s = f.open<TTemarioInterno>();
        f.messages.clear();

        CatalogFixture::press(s.get(), "btnImprimir");
        QCOMPARE(f.printout.definition, QStringLiteral("capaCatalogoTemarioInterno.fr3"));
        QVERIFY2(f.db.errors.errors.isEmpty(), qPrintable(f.db.errors.errors.value(0).description));
        // The total duration is 1.5 + 2.25 + 4 = 7.75. It leaves out the 9 hours of company 2's
        // topic, which must not print at all.
        for (const QString &expected : {f.companyName, QStringLiteral("Temario SEG"), QStringLiteral("Temario CAL"),
                                        QStringLiteral("Rutas de evacuación"), QStringLiteral("Normas ISO"),
                                        QStringLiteral("Duración total: 7.75")})
            QVERIFY2(f.printout.text().contains(expected), qPrintable(expected));
        QVERIFY(!f.printout.text().contains(QStringLiteral("Tema ajeno")));

        // The syllabus shown (CAL, first by key) alone.
        QCOMPARE(edit(s.get(), "txtClave")->text(), QStringLiteral("CAL"));
        // Row 1 selects SEG. Its topic print counts 2 topics and 1.5 + 2.25 = 3.75 hours, without
        // CAL's topic.
        s->list()->setCurrentRow(1);
        CatalogFixture::press(s.get(), "btnImprimirTemas");
        QCOMPARE(f.printout.definition, QStringLiteral("capaCatalogoTema.fr3"));
        for (const QString &expected :
             {f.companyName, QStringLiteral("Temario SEG"), QStringLiteral("Equipo de protección"),
              QStringLiteral("Total de temas: 2"), QStringLiteral("Duración total: 3.75")})
            QVERIFY2(f.printout.text().contains(expected), qPrintable(expected));
        QVERIFY(!f.printout.text().contains(QStringLiteral("Normas ISO")));
        QCOMPARE(f.messages.texts(), QStringList{});
    }

    // The course screen's lookup of internal syllabi reads this catalogue.
    void lookupListsTheCompanysSyllabi_data() { test::addEngineRows(); }
    void lookupListsTheCompanysSyllabi()
    {
        CatalogFixture f(test::currentEngine());
        const qlonglong id = addSyllabus(f, QStringLiteral("TI1"));
        addSyllabus(f, QStringLiteral("AJENO"), 2);
        auto lookup = f.open<TBusCatalogoTemarioInterno>();
        QCOMPARE(lookup->windowTitle(), QStringLiteral("Catálogo de temarios internos"));
        // Only company 1's syllabus is listed, because AJENO belongs to company 2.
        QCOMPARE(lookup->browse()->rowCount(), 1);
        CatalogFixture::press(lookup.get(), "btnAceptar");
        // The lookup returns the id as text padded on the left with spaces to 8 characters. For
        // example, id 1 gives seven spaces followed by "1".
        QCOMPARE(lookup->vId, QString::number(id).rightJustified(8, u' '));
        QCOMPARE(lookup->vClave, QStringLiteral("TI1"));
        QCOMPARE(lookup->vNombre, QStringLiteral("Temario TI1"));

        auto cancelled = f.open<TBusCatalogoTemarioInterno>();
        CatalogFixture::press(cancelled.get(), "btnSalir");
        // Leaving with Salir returns no selection, so all three values stay empty.
        QVERIFY(cancelled->vId.isEmpty() && cancelled->vClave.isEmpty() && cancelled->vNombre.isEmpty());
    }

    void theHubOpensItForEveryUser_data() { test::addEngineRows(); }
    void theHubOpensItForEveryUser()
    {
        CatalogFixture f(test::currentEngine());
        f.withOptions({QStringLiteral("G1")});
        auto hub = f.open<TCatalogos>();
        QString opened;
        // The hub button opens the screen modally. The callback records its object name and closes
        // it so the press can return.
        CatalogFixture::whileModal([&] { CatalogFixture::press(hub.get(), "btnTemarioInterno"); },
                                   [&](QWidget *screen) {
                                       opened = screen->objectName();
                                       CatalogFixture::press(screen, "btnSalir");
                                   });
        QCOMPARE(opened, QStringLiteral("TTemarioInterno"));
    }
};

QTEST_MAIN(TestTTemarioInterno)
#include "tst_ttemariointerno.moc"
