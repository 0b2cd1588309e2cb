/*
 * Tests the course catalog screen TCurso, running most cases once per database engine. They cover
 * saving new and existing courses and deletion with its confirmation. They also cover validation
 * of required and numeric fields, text holding quotes and SQL stored as typed, and deletion
 * refused while a course is referenced. Further cases cover buttons enabled by option codes,
 * saving to every company, loading stored flags, the Nuevo reset, ISR controls shown by the
 * company tax id, printing with no data, and the course-type lookup. Each test builds its own
 * CatalogFixture, usually adds the reference catalogs through addCourseCatalogs, and then opens
 * the screen. fill types a valid course, courses() reads stored rows back, and enabledButtons
 * reports which of the five action buttons are enabled.
 */
#include "CatalogFixture.h"
#include "catalogs/TCurso.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>

using namespace capa;
using test::CatalogFixture;
using test::edit;

namespace {

using Refs = CatalogFixture::CourseRefs;

// Types a complete course into the detail; the catalog fields as their lookups would leave them.
void fill(QWidget *s, const Refs &refs, const QString &key, const QString &name)
{
    // The catalog ids go straight into their text fields, as a lookup would leave them. Cost
    // 150.25 and capacity 20 give the total 150.25 × 20 = 3005.00 checked after saving.
    edit(s, "txtClave")->setText(key);
    CatalogFixture::control<QPlainTextEdit>(s, "txtNombre")->setPlainText(name);
    edit(s, "txtHoras")->setText(QStringLiteral("12.5"));
    edit(s, "txtcosto")->setText(QStringLiteral("150.25"));
    edit(s, "txtCapacidad")->setText(QStringLiteral("20"));
    // The temario ids are numbers from the fixture, while the course type and thematic area are
    // string keys.
    edit(s, "txtIdTemario")->setText(QString::number(refs.temario));
    edit(s, "txtTemario")->setText(QStringLiteral("Temario base"));
    edit(s, "txtIdTipoCurso")->setText(refs.tipo);
    edit(s, "txtTipoCurso")->setText(QStringLiteral("Técnico"));
    edit(s, "txtClaveAreaTematica")->setText(refs.area);
    edit(s, "txtIdTemarioInterno")->setText(QString::number(refs.temarioInterno));
    edit(s, "txtClaveTemarioInterno")->setText(QStringLiteral("TI1"));
}

// One value per column selected in courses(), in the same order.
struct StoredCourse {
    QString clave, nombre, objetivo, claveStps, stps, matriz;
    double horas = 0, costo = 0;
    qlonglong capacidad = 0;
};

// Rows come ordered by idcurso for the given company, which defaults to 1; the text columns are
// read as strings, tothoras and costo_persona as doubles, and capacidad as an integer.
QList<StoredCourse> courses(CatalogFixture &f, qlonglong company = 1)
{
    QList<StoredCourse> list;
    const ResultSet rs = f.session->query(
        QStringLiteral("SELECT clave, nombre, objetivo, clavestps, stps, matrizhabilidades, tothoras, costo_persona, "
                       "capacidad FROM capa_curso WHERE empresa = ? ORDER BY idcurso"),
        {company});
    for (const Row &r : rs.rows)
        list.append({r[0].toString(), r[1].toString(), r[2].toString(), r[3].toString(), r[4].toString(),
                     r[5].toString(), r[6].toDouble(), r[7].toDouble(), r[8].toLongLong()});
    return list;
}

QStringList enabledButtons(QWidget *s)
{
    // The expected lists in buttonsFollowOptions name the enabled buttons in this same order.
    return test::enabledButtons(s, {"btnNuevo", "btnGuardar", "btnEliminar", "btnImprimir", "btnImprimirTemario"});
}

} // namespace

class TestTCurso : public QObject {
    Q_OBJECT

private slots:
    void newEditAndDelete_data() { test::addEngineRows(); }
    void newEditAndDelete()
    {
        const Engine engine = test::currentEngine();
        CatalogFixture f(engine);
        const Refs refs = f.addCourseCatalogs();
        auto s = f.open<TCurso>();

        CatalogFixture::press(s.get(), "btnNuevo");
        // The "all companies" checkbox is shown only while the course is new; after the save it is
        // hidden.
        QVERIFY(!CatalogFixture::control<QCheckBox>(s.get(), "chkTodasE")->isHidden());
        fill(s.get(), refs, QStringLiteral("SEG-01"), QStringLiteral("Seguridad industrial"));
        CatalogFixture::press(s.get(), "btnGuardar");
        // A save gives one message naming the company, here 1-MINERA DEL NORTE, and then a general
        // "Datos guardados".
        QCOMPARE(f.messages.texts(), QStringList({QStringLiteral("Datos guardados para la empresa 1-MINERA DEL NORTE."),
                                                  QStringLiteral("Datos guardados")}));
        QList<StoredCourse> stored = courses(f);
        QCOMPARE(stored.size(), 1);
        QCOMPARE(stored[0].horas, 12.5);
        QCOMPARE(stored[0].costo, 150.25);
        QCOMPARE(stored[0].capacidad, 20);
        // The list was read again and shows the stored course, which is no longer new.
        QCOMPARE(s->list()->rowCount(), 1);
        // After the save the list is read again and txtId holds the new id, so the next Guardar
        // updates this course instead of inserting another.
        QVERIFY(!edit(s.get(), "txtId")->text().isEmpty());
        // 150.25 × 20 = 3005.00, shown with two decimals.
        QCOMPARE(edit(s.get(), "txtCostoTotal")->text(), QStringLiteral("3005.00"));
        QVERIFY(CatalogFixture::control<QCheckBox>(s.get(), "chkTodasE")->isHidden());

        // With an id, Guardar updates that course.
        f.messages.clear();
        CatalogFixture::control<QPlainTextEdit>(s.get(), "txtNombre")->setPlainText(QStringLiteral("Seguridad II"));
        CatalogFixture::press(s.get(), "btnGuardar");
        stored = courses(f);
        QCOMPARE(stored.size(), 1);
        QCOMPARE(stored[0].nombre, QStringLiteral("Seguridad II"));

        // Deleting asks first; "No" leaves the course.
        f.messages.clear();
        // Answering "No" gives only the question, and the course stays stored.
        f.messages.answer(false);
        CatalogFixture::press(s.get(), "btnEliminar");
        QCOMPARE(f.messages.texts(), QStringList{QStringLiteral("¿Desea Borrar el Registro?")});
        QCOMPARE(courses(f).size(), 1);
        f.messages.answer(true);
        CatalogFixture::press(s.get(), "btnEliminar");
        QCOMPARE(f.messages.texts().last(), QStringLiteral("Datos Borrados"));
        QCOMPARE(courses(f).size(), 0);
        QCOMPARE(s->list()->rowCount(), 0);
        QVERIFY(edit(s.get(), "txtId")->text().isEmpty());
    }

    // Each case blanks one field with spaces only, which must count as empty. Clave and name give
    // the general required-fields message; the catalog references each have their own message.
    void refusesIncompleteCourse_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<QString>("emptied");
        QTest::addColumn<QString>("message");
        const QList<QPair<QString, QString>> cases{
            {QStringLiteral("txtClave"), QStringLiteral("Los campos marcados con * son requeridos.")},
            {QStringLiteral("txtNombre"), QStringLiteral("Los campos marcados con * son requeridos.")},
            {QStringLiteral("txtIdTemario"), QStringLiteral("Debe crear un temario para el curso.")},
            {QStringLiteral("txtIdTipoCurso"), QStringLiteral("Debe crear un tipo de curso.")},
            {QStringLiteral("txtClaveTemarioInterno"),
             QStringLiteral("Debe indicar un temario interno para el curso.")},
            {QStringLiteral("txtClaveAreaTematica"), QStringLiteral("Debe indicar un área temática para el curso.")},
        };
        for (Engine e : test::testEngines())
            for (const auto &[field, message] : cases)
                QTest::addRow("%s/%s", qPrintable(test::engineName(e)), qPrintable(field))
                    << int(e) << field << message;
    }
    void refusesIncompleteCourse()
    {
        const Engine engine = test::currentEngine();
        QFETCH(QString, emptied);
        QFETCH(QString, message);
        CatalogFixture f(engine);
        const Refs refs = f.addCourseCatalogs();
        auto s = f.open<TCurso>();
        CatalogFixture::press(s.get(), "btnNuevo");
        fill(s.get(), refs, QStringLiteral("K1"), QStringLiteral("Curso"));
        // txtNombre is a QPlainTextEdit, so it is found with findChild; the other fields are line
        // edits.
        if (auto *plain = s->findChild<QPlainTextEdit *>(emptied))
            plain->setPlainText(QStringLiteral("   "));
        else
            edit(s.get(), qPrintable(emptied))->setText(QStringLiteral("  "));
        CatalogFixture::press(s.get(), "btnGuardar");
        QCOMPARE(f.messages.texts(), QStringList{message});
        QCOMPARE(courses(f).size(), 0);
        // The screen stays as it was: what was typed is still there.
        QCOMPARE(emptied == QLatin1String("txtClave") ? QString() : edit(s.get(), "txtClave")->text(),
                 emptied == QLatin1String("txtClave") ? QString() : QStringLiteral("K1"));
    }

    // The cases cover non-numbers, negatives, values above the maximum (99999999.99 for hours,
    // 9999 for capacity), more than two decimals, and decimals in the integer capacity field.
    // Exponent notation such as "1e9" counts as not a number. Each case expects exactly one
    // message.
    void refusesBadNumbers_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        const QList<std::tuple<const char *, const char *, const char *>> cases{
            {"txtHoras", "diez", "El campo \"Horas\" sólo admite números; \"diez\" no es un número."},
            {"txtHoras", "-4", "El campo \"Horas\" no admite valores negativos."},
            {"txtHoras", "123456789", "El campo \"Horas\" admite como máximo 99999999.99."},
            {"txtHoras", "1.234", "El campo \"Horas\" admite como máximo 2 decimales."},
            {"txtcosto", "1e9", "El campo \"Costo\" sólo admite números; \"1e9\" no es un número."},
            {"txtcosto", "-0.5", "El campo \"Costo\" no admite valores negativos."},
            {"txtCapacidad", "10000", "El campo \"Capacidad\" admite como máximo 9999."},
            {"txtCapacidad", "12.5", "El campo \"Capacidad\" sólo admite números enteros."},
            {"txtCapacidad", "'; DROP TABLE capa_curso;--",
             "El campo \"Capacidad\" sólo admite números; \"'; DROP "
             "TABLE capa_curso;--\" no es un número."},
            {"txtPuntaje", "x1", "El campo \"Puntaje\" sólo admite números; \"x1\" no es un número."},
        };
        for (Engine e : test::testEngines())
            for (const auto &[field, typed, message] : cases)
                QTest::addRow("%s/%s=%s", qPrintable(test::engineName(e)), field, typed)
                    << int(e) << QString::fromLatin1(field) << QString::fromUtf8(typed) << QString::fromUtf8(message);
    }
    void refusesBadNumbers()
    {
        const Engine engine = test::currentEngine();
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        CatalogFixture f(engine);
        const Refs refs = f.addCourseCatalogs();
        auto s = f.open<TCurso>();
        CatalogFixture::press(s.get(), "btnNuevo");
        fill(s.get(), refs, QStringLiteral("K1"), QStringLiteral("Curso"));
        edit(s.get(), qPrintable(field))->setText(typed);
        CatalogFixture::press(s.get(), "btnGuardar");
        QCOMPARE(f.messages.texts(), QStringList{message});
        QCOMPARE(courses(f).size(), 0);
        // Besides the message, focus is left on the rejected field.
        QCOMPARE(s->focusWidget(), edit(s.get(), qPrintable(field)));
    }

    void storesQuotesAndSqlVerbatim_data() { test::addEngineRows(); }
    // The key, name, objective and STPS key contain apostrophes, double quotes, semicolons,
    // comment markers and a backslash. They must read back character for character, and the single
    // stored row shows that no other statement ran.
    void storesQuotesAndSqlVerbatim()
    {
        const Engine engine = test::currentEngine();
        CatalogFixture f(engine);
        const Refs refs = f.addCourseCatalogs();
        auto s = f.open<TCurso>();
        const QString key = QStringLiteral("O'K'; DROP TABLE capa_curso;--");
        const QString name = QStringLiteral("Robert'); DELETE FROM capa_curso WHERE '1'='1");
        const QString objective = QStringLiteral("Usar \"comillas\" y 'apóstrofos' \\ sin miedo");
        const QString stpsKey = QStringLiteral("' OR 1=1 --");
        CatalogFixture::press(s.get(), "btnNuevo");
        fill(s.get(), refs, key, name);
        CatalogFixture::control<QPlainTextEdit>(s.get(), "txtObjetivoCurso")->setPlainText(objective);
        edit(s.get(), "txtClaveSTPS")->setText(stpsKey);
        CatalogFixture::press(s.get(), "btnGuardar");
        const QList<StoredCourse> stored = courses(f);
        QCOMPARE(stored.size(), 1);
        QCOMPARE(stored[0].clave, key);
        QCOMPARE(stored[0].nombre, name);
        QCOMPARE(stored[0].objetivo, objective);
        QCOMPARE(stored[0].claveStps, stpsKey);
        // And it reads back into the screen as typed.
        QCOMPARE(edit(s.get(), "txtClave")->text(), key);
    }

    // A reference blocks deletion only within the same company: scheduling the course in company 2
    // still lets company 1 delete it.
    void refusesDeletionOfUsedCourse_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<QString>("use");
        QTest::addColumn<qlonglong>("inCompany");
        QTest::addColumn<QString>("message");
        for (Engine e : test::testEngines()) {
            const QString n = test::engineName(e);
            QTest::addRow("%s/scheduled", qPrintable(n))
                << int(e) << QStringLiteral("programacion") << 1LL
                << QStringLiteral("No puede eliminar el curso porque esta asignado a una programación.");
            QTest::addRow("%s/position", qPrintable(n))
                << int(e) << QStringLiteral("puesto") << 1LL
                << QStringLiteral("No puede eliminar el curso porque tiene relacion Puesto-Curso.");
            QTest::addRow("%s/scheduled-elsewhere", qPrintable(n))
                << int(e) << QStringLiteral("programacion") << 2LL << QStringLiteral("Datos Borrados");
        }
    }
    void refusesDeletionOfUsedCourse()
    {
        const Engine engine = test::currentEngine();
        QFETCH(QString, use);
        QFETCH(qlonglong, inCompany);
        QFETCH(QString, message);
        CatalogFixture f(engine);
        const Refs refs = f.addCourseCatalogs();
        auto s = f.open<TCurso>();
        CatalogFixture::press(s.get(), "btnNuevo");
        fill(s.get(), refs, QStringLiteral("K1"), QStringLiteral("Curso"));
        CatalogFixture::press(s.get(), "btnGuardar");
        // After the save the screen shows the stored course, so txtId gives the id to reference.
        const qlonglong id = edit(s.get(), "txtId")->text().toLongLong();
        if (use == QLatin1String("programacion"))
            f.session->exec(QStringLiteral("INSERT INTO capa_programacion (empresa, idcurso) VALUES (?, ?)"),
                            {inCompany, id});
        else
            f.session->exec(
                QStringLiteral("INSERT INTO capa_puestocurso (empresa, ocupacion, idcurso) VALUES (?, 'OP1', ?)"),
                {inCompany, id});
        f.messages.clear();
        CatalogFixture::press(s.get(), "btnEliminar");
        QCOMPARE(f.messages.texts(), QStringList({QStringLiteral("¿Desea Borrar el Registro?"), message}));
        // The course is gone only in the case whose expected message is "Datos Borrados".
        QCOMPARE(courses(f).size(), message == QLatin1String("Datos Borrados") ? 0 : 1);
    }

    void deletingNeedsAChosenCourse_data() { test::addEngineRows(); }
    // With no course chosen, deleting shows one message and asks no question.
    void deletingNeedsAChosenCourse()
    {
        const Engine engine = test::currentEngine();
        CatalogFixture f(engine);
        auto s = f.open<TCurso>();
        CatalogFixture::press(s.get(), "btnEliminar");
        QCOMPARE(f.messages.texts(), QStringList{QStringLiteral("Debe seleccionar un registro a eliminar.")});
    }

    // C4 enables both print buttons, C1 and C2 enable Nuevo and Guardar, C3 enables Eliminar, and
    // codes of another function (L1, L4) enable none.
    void buttonsFollowOptions_data()
    {
        CatalogFixture::addOptionColumns();
        for (Engine e : test::testEngines()) {
            const QString n = test::engineName(e);
            QTest::addRow("%s/C4", qPrintable(n))
                << int(e) << QStringList{"C4"} << QStringList{"btnImprimir", "btnImprimirTemario"};
            QTest::addRow("%s/C1C2", qPrintable(n))
                << int(e) << QStringList{"C1", "C2"} << QStringList{"btnNuevo", "btnGuardar"};
            QTest::addRow("%s/C3", qPrintable(n)) << int(e) << QStringList{"C3"} << QStringList{"btnEliminar"};
            QTest::addRow("%s/other-function", qPrintable(n)) << int(e) << QStringList{"L1", "L4"} << QStringList{};
        }
    }
    void buttonsFollowOptions()
    {
        const Engine engine = test::currentEngine();
        QFETCH(QStringList, options);
        QFETCH(QStringList, enabled);
        CatalogFixture f(engine);
        f.withOptions(options);
        auto s = f.open<TCurso>();
        QCOMPARE(enabledButtons(s.get()), enabled);
    }

    void savesForEveryCompany_data() { test::addEngineRows(); }
    // Company 12 already has a course keyed ALL-1, so saving for every company leaves its "Propio"
    // course alone and reports it. That gives four messages: saved for 1, saved for 2, the notice
    // for 12, and the final "Datos guardados".
    void savesForEveryCompany()
    {
        const Engine engine = test::currentEngine();
        CatalogFixture f(engine);
        const Refs refs = f.addCourseCatalogs();
        // Company 12 already has a course with the key: it keeps its own.
        f.session->exec(
            QStringLiteral("INSERT INTO capa_curso (empresa, clave, nombre) VALUES (12, 'ALL-1', 'Propio')"));
        auto s = f.open<TCurso>();
        CatalogFixture::press(s.get(), "btnNuevo");
        fill(s.get(), refs, QStringLiteral("ALL-1"), QStringLiteral("Inducción"));
        CatalogFixture::control<QCheckBox>(s.get(), "chkTodasE")->setChecked(true);
        CatalogFixture::press(s.get(), "btnGuardar");

        QCOMPARE(courses(f, 1).size(), 1);
        QCOMPARE(courses(f, 2).size(), 1);
        QCOMPARE(courses(f, 2)[0].nombre, QStringLiteral("Inducción"));
        QCOMPARE(courses(f, 12).size(), 1);
        QCOMPARE(courses(f, 12)[0].nombre, QStringLiteral("Propio"));
        const QStringList texts = f.messages.texts();
        QCOMPARE(texts.size(), 4);
        QVERIFY(texts[0].startsWith(QStringLiteral("Datos guardados para la empresa 1-")));
        QVERIFY(texts[1].startsWith(QStringLiteral("Datos guardados para la empresa 2-")));
        QVERIFY(texts[2].startsWith(QStringLiteral("La empresa 12-")));
        QCOMPARE(texts[3], QStringLiteral("Datos guardados"));

        // A stored course is saved for this company only.
        QVERIFY(CatalogFixture::control<QCheckBox>(s.get(), "chkTodasE")->isHidden());
        f.messages.clear();
        CatalogFixture::control<QPlainTextEdit>(s.get(), "txtNombre")->setPlainText(QStringLiteral("Cambio"));
        CatalogFixture::press(s.get(), "btnGuardar");
        QCOMPARE(courses(f, 1)[0].nombre, QStringLiteral("Cambio"));
        QCOMPARE(courses(f, 2)[0].nombre, QStringLiteral("Inducción"));
    }

    void loadsStoredFlags_data() { test::addEngineRows(); }
    // The stored flags are stps 'X', automatico 'N', matrizhabilidades 'X' and puntos NULL. The
    // screen shows optSi and optAutNo checked, neither matrix option checked, and a score of "0".
    // Saving again writes the matrix flag as "N" and stps as "S".
    void loadsStoredFlags()
    {
        const Engine engine = test::currentEngine();
        CatalogFixture f(engine);
        const Refs refs = f.addCourseCatalogs();
        f.session->exec(QStringLiteral("INSERT INTO capa_curso (empresa, clave, nombre, stps, automatico, "
                                       "matrizhabilidades, puntos, idtipocurso) VALUES (1, 'F1', 'Flags', 'X', 'N', "
                                       "'X', NULL, ?)"),
                        {refs.tipo});
        auto s = f.open<TCurso>();
        QVERIFY(CatalogFixture::control<QRadioButton>(s.get(), "optSi")->isChecked());
        QVERIFY(CatalogFixture::control<QRadioButton>(s.get(), "optAutNo")->isChecked());
        QVERIFY(!CatalogFixture::control<QRadioButton>(s.get(), "optMatrizSi")->isChecked());
        QVERIFY(!CatalogFixture::control<QRadioButton>(s.get(), "optMatrizNo")->isChecked());
        QCOMPARE(edit(s.get(), "txtPuntaje")->text(), QStringLiteral("0"));
        // Saved again, the unknown matrix flag becomes "N".
        fill(s.get(), refs, QStringLiteral("F1"), QStringLiteral("Flags"));
        CatalogFixture::press(s.get(), "btnGuardar");
        QCOMPARE(courses(f)[0].matriz, QStringLiteral("N"));
        QCOMPARE(courses(f)[0].stps, QStringLiteral("S"));
    }

    // "Nuevo" empties the course but keeps the flags as shown, and the total cost follows the emptied amounts.
    void newKeepsTheFlagsAndRecomputesTheTotal_data() { test::addEngineRows(); }
    // The seeded course costs 12.5 for 4 people, a total of 50.00. Nuevo clears the id and key and
    // brings the total to 0.00, but leaves the radio buttons as they were; typing 3 and 7 then
    // gives 3 × 7 = 21.00.
    void newKeepsTheFlagsAndRecomputesTheTotal()
    {
        CatalogFixture f(test::currentEngine());
        const Refs refs = f.addCourseCatalogs();
        f.session->exec(QStringLiteral("INSERT INTO capa_curso (empresa, clave, nombre, stps, automatico, "
                                       "costo_persona, capacidad, idtipocurso) VALUES (1, 'K1', 'Costeado', 'N', 'N', "
                                       "12.5, 4, ?)"),
                        {refs.tipo});
        auto s = f.open<TCurso>();
        QCOMPARE(edit(s.get(), "txtCostoTotal")->text(), QStringLiteral("50.00"));
        QVERIFY(CatalogFixture::control<QRadioButton>(s.get(), "optNo")->isChecked());
        QVERIFY(CatalogFixture::control<QRadioButton>(s.get(), "optAutNo")->isChecked());

        CatalogFixture::press(s.get(), "btnNuevo");
        QVERIFY(edit(s.get(), "txtId")->text().isEmpty());
        QVERIFY(edit(s.get(), "txtClave")->text().isEmpty());
        QCOMPARE(edit(s.get(), "txtCostoTotal")->text(), QStringLiteral("0.00"));
        QVERIFY(CatalogFixture::control<QRadioButton>(s.get(), "optNo")->isChecked());
        QVERIFY(CatalogFixture::control<QRadioButton>(s.get(), "optAutNo")->isChecked());
        // Typing an amount works the total out again.
        edit(s.get(), "txtcosto")->setText(QStringLiteral("3"));
        edit(s.get(), "txtCapacidad")->setText(QStringLiteral("7"));
        QCOMPARE(edit(s.get(), "txtCostoTotal")->text(), QStringLiteral("21.00"));
    }

    // The tax id in the "customer" case is padded with spaces, and the ISR controls must still be
    // shown; any other tax id hides them.
    void isrControlsFollowTaxId_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<QString>("taxId");
        QTest::addColumn<bool>("shown");
        for (Engine e : test::testEngines()) {
            QTest::addRow("%s/customer", qPrintable(test::engineName(e)))
                << int(e) << QStringLiteral(" QWR910412K27 ") << true;
            QTest::addRow("%s/other", qPrintable(test::engineName(e)))
                << int(e) << QStringLiteral("MIN030515924") << false;
        }
    }
    void isrControlsFollowTaxId()
    {
        const Engine engine = test::currentEngine();
        QFETCH(QString, taxId);
        QFETCH(bool, shown);
        CatalogFixture f(engine);
        // The value is set before open() so the screen has it when it is built.
        f.values.insert(QStringLiteral("RFCEmpresa"), taxId);
        auto s = f.open<TCurso>();
        QCOMPARE(CatalogFixture::control<QGroupBox>(s.get(), "grpActividad")->isVisible(), shown);
        QCOMPARE(CatalogFixture::control(s.get(), "btnComplementoISR")->isVisible(), shown);
    }

    void printsOrSaysThereIsNothing_data() { test::addEngineRows(); }
    // With no courses, printing gives one "¡Atención!" message, and printing a temario asks for a
    // course to be chosen first.
    void printsOrSaysThereIsNothing()
    {
        const Engine engine = test::currentEngine();
        CatalogFixture f(engine);
        auto s = f.open<TCurso>();
        CatalogFixture::press(s.get(), "btnImprimir");
        QCOMPARE(f.messages.messages.size(), 1);
        QCOMPARE(f.messages.messages[0].title, QStringLiteral("¡Atención!"));
        QCOMPARE(f.messages.messages[0].text,
                 QStringLiteral("El Reporte no puede ser generado, no se encontro información."));
        f.messages.clear();
        CatalogFixture::press(s.get(), "btnImprimirTemario");
        QCOMPARE(f.messages.texts(), QStringList{QStringLiteral("Debe seleccionar un curso")});
    }

    void courseTypeLookupFillsFromFilteredRow_data() { test::addEngineRows(); }
    // The filter "zapa" in column 2 of the lookup's browse must match "Zapatería", so btnAceptar
    // takes that filtered row and not the first one. Leaving the lookup through btnSalir then
    // empties the course-type id.
    void courseTypeLookupFillsFromFilteredRow()
    {
        const Engine engine = test::currentEngine();
        CatalogFixture f(engine);
        f.addCourseCatalogs();
        f.session->exec(QStringLiteral("INSERT INTO capa_tipocurso (empresa, idtipocurso, nombre) VALUES (1, 'ZZ9', "
                                       "'Zapatería')"));
        auto s = f.open<TCurso>();
        CatalogFixture::whileModal([&] { CatalogFixture::control<QAbstractButton>(s.get(), "btnTipoCurso")->click(); },
                                   [](QWidget *lookup) {
                                       auto *browse = lookup->findChild<TArrayBrowse *>(QStringLiteral("arreglo"));
                                       browse->setFilterText(2, QStringLiteral("zapa"));
                                       CatalogFixture::press(lookup, "btnAceptar");
                                   });
        QCOMPARE(edit(s.get(), "txtIdTipoCurso")->text(), QStringLiteral("ZZ9"));
        QCOMPARE(edit(s.get(), "txtTipoCurso")->text(), QStringLiteral("Zapatería"));
        // A cancelled lookup leaves the fields empty.
        CatalogFixture::whileModal([&] { CatalogFixture::control<QAbstractButton>(s.get(), "btnTipoCurso")->click(); },
                                   [](QWidget *lookup) { CatalogFixture::press(lookup, "btnSalir"); });
        QCOMPARE(edit(s.get(), "txtIdTipoCurso")->text(), QString());
    }

    // Runs on SQLite only. keyClicks sends real key events, so the field refuses the letter as it
    // is typed. The text becomes 12.5, and 12.5 × 3 = 37.50.
    void costTotalFollowsTyping()
    {
        test::CatalogFixture f(Engine::SQLite);
        auto s = f.open<TCurso>();
        QLineEdit *cost = edit(s.get(), "txtcosto");
        QLineEdit *capacity = edit(s.get(), "txtCapacidad");
        cost->clear();
        capacity->clear();
        QTest::keyClicks(cost, QStringLiteral("12a.5")); // the letter is refused as it is typed
        QTest::keyClicks(capacity, QStringLiteral("3"));
        QCOMPARE(cost->text(), QStringLiteral("12.5"));
        QCOMPARE(edit(s.get(), "txtCostoTotal")->text(), QStringLiteral("37.50"));
    }
};

QTEST_MAIN(TestTCurso)
#include "tst_tcurso.moc"
