// The evaluation catalogues screen on both engines: what it starts with, elements and ratings saved
// here or for every company lacking the name (one message per company), rating names unique per
// company, the question checks, the deletion refusals, the header and footer, options D2 to D4 and
// the three catalogue prints read back from their PDFs.
#include "catalogs/CatalogFixture.h"
#include "catalogs/TEVALUACION.h"
#include "data/Evaluations.h"
#include "programme/AttendanceScreenFixture.h"
#include "support/EvaluationFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QPlainTextEdit>

using namespace capa;
using test::CatalogFixture;
using test::edit;
using namespace Qt::Literals::StringLiterals;

namespace {

// Looks up the element selector "cmbTipo" through the fixture on every call, so the helpers below
// always see the screen's current widget.
QComboBox *combo(QWidget *s)
{
    return CatalogFixture::control<QComboBox>(s, "cmbTipo");
}

// Reads the item texts in index order, so a comparison against a list also checks the order in
// which the screen filled the combo.
QStringList comboItems(QWidget *s)
{
    QStringList out;
    for (int i = 0; i < combo(s)->count(); ++i)
        out << combo(s)->itemText(i);
    return out;
}

QPlainTextEdit *text(QWidget *s, const char *name)
{
    return CatalogFixture::control<QPlainTextEdit>(s, name);
}

// Selects by visible text; when the name is absent, findText gives -1 and Qt's setCurrentIndex(-1)
// leaves no item chosen.
void chooseElement(QWidget *s, const QString &name)
{
    combo(s)->setCurrentIndex(combo(s)->findText(name));
}

// Every company's confirmation, in order, for the companies not in `skipped`.
QStringList savedInCompaniesBut(CatalogFixture &f, const QList<qlonglong> &skipped)
{
    // Follows the order of f.companies() and matches `skipped` by company number, so the expected
    // confirmations line up with the order in which the screen reports them.
    QStringList out;
    for (const auto &[number, name] : f.companies())
        if (!skipped.contains(number))
            out << CatalogFixture::savedIn(number, name);
    return out;
}

// One evaluation of a course of company 1 answering the first question with "Bueno".
void captureOne(CatalogFixture &f, const test::Questionnaire &q)
{
    // A course of company 1 with one attendance of "Si"; the evaluation stored on it puts rating
    // "Bueno", questions[0] and that question's element into use, which the deletion and print
    // tests rely on.
    const qlonglong course = test::addAttendanceCourse(*f.session, {.attendance = {"Si"}});
    QVERIFY(saveEvaluation(f.connection, companyCode(1), QString::number(course), {{q.questions[0], q.bueno}}) > 0);
}

} // namespace

// Each `_data` slot gives its test one row per engine, and each test builds its own CatalogFixture
// for that engine, so no database state carries from one row to the next.
class TestTEvaluacion : public QObject {
    Q_OBJECT

private slots:
    // An empty company shows the placeholder row "0" in elements and ratings, no questions and only
    // "NINGUNA"; a company with a questionnaire shows its first element and first rating (by order).
    // The three detail groups start disabled.
    void startsBrowsing_data() { test::addEngineRows(); }
    void startsBrowsing()
    {
        CatalogFixture f(test::currentEngine());
        {
            // The screen is opened in an inner block so it closes before the questionnaire is
            // added; the second open at the next step reads the new rows from scratch.
            auto s = f.open<TEVALUACION>();
            QCOMPARE(s->windowTitle(), u"Evaluación a Curso -- MINERA DEL NORTE"_s);
            // Column 0 of an empty catalogue holds only the placeholder "0", not an empty list.
            QCOMPARE(test::columnValues(s->elements(), 0), QStringList{u"0"_s});
            QCOMPARE(test::columnValues(s->ratings(), 0), QStringList{u"0"_s});
            QCOMPARE(s->questions()->rowCount(), 0);
            QCOMPARE(comboItems(s.get()), QStringList{u"NINGUNA"_s});
        }
        test::addQuestionnaire(*f.session);
        auto s = f.open<TEVALUACION>();
        // The elements come first and "NINGUNA" last, yet the current choice stays "NINGUNA" while
        // the element detail shows "Curso": the detail follows the first element row, not the
        // combo.
        QCOMPARE(comboItems(s.get()), (QStringList{u"Curso"_s, u"Instructor"_s, u"NINGUNA"_s}));
        QCOMPARE(combo(s.get())->currentText(), u"NINGUNA"_s);
        QCOMPARE(edit(s.get(), "txtTipo")->text(), u"Curso"_s);
        QCOMPARE(edit(s.get(), "txtNombreC")->text(), u"Excelente"_s);
        // Column 2 holds the rating names in their stored order, which is why "Excelente" comes
        // first even though "Bueno" would sort before it alphabetically.
        QCOMPARE(test::columnValues(s->ratings(), 2), (QStringList{u"Excelente"_s, u"Bueno"_s, u"Malo"_s}));
        for (const char *group : {"grpTipo", "grpCalificacion", "grpPregunta"})
            QVERIFY(!CatalogFixture::control<QGroupBox>(s.get(), group)->isEnabled());
        // Choosing an element lists its questions in order, with the detail still disabled.
        chooseElement(s.get(), u"Curso"_s);
        // Only the two questions of "Curso" are listed; the questionnaire's third question belongs
        // to "Instructor", as the printed totals below show.
        QCOMPARE(test::columnValues(s->questions(), 2),
                 (QStringList{u"¿Se cumplió el objetivo?"_s, u"¿El material fue útil?"_s}));
        QVERIFY(!CatalogFixture::control<QGroupBox>(s.get(), "grpPregunta")->isEnabled());
        QVERIFY(f.messages.texts().isEmpty());
    }

    // A new element or rating is saved here, or with "Guardar para todas las empresas" in every company
    // that has none of that name, one confirmation per company created, then "Datos guardados".
    void savesHereOrForAll_data()
    {
        // Four rows per engine: each catalogue is saved once for this company only and once for
        // all companies.
        QTest::addColumn<int>("engine");
        QTest::addColumn<QString>("catalogue");
        QTest::addColumn<bool>("all");
        for (const Engine e : test::testEngines()) {
            const QByteArray n = test::engineName(e).toUtf8();
            for (const char *catalogue : {"elemento", "calificacion"}) {
                QTest::newRow(n + " " + catalogue + " here") << int(e) << QString::fromLatin1(catalogue) << false;
                QTest::newRow(n + " " + catalogue + " all") << int(e) << QString::fromLatin1(catalogue) << true;
            }
        }
    }
    void savesHereOrForAll()
    {
        QFETCH(int, engine);
        QFETCH(QString, catalogue);
        QFETCH(bool, all);
        CatalogFixture f(static_cast<Engine>(engine));
        test::addQuestionnaire(*f.session, 2); // company 2 already has "Curso" and "Bueno"
        const bool element = catalogue == "elemento"_L1;
        // Both names already exist in company 2, so saving "for all" must skip that company rather
        // than duplicate the name there.
        const QString name = element ? u"Curso"_s : u"Bueno"_s;
        auto s = f.open<TEVALUACION>();
        // Pressing New is what shows the "all companies" box; the box is checked as visible before
        // it is used.
        CatalogFixture::press(s.get(), element ? "btnNuevoT" : "btnNuevaC");
        QCheckBox *box = CatalogFixture::control<QCheckBox>(s.get(), element ? "chkTodasT" : "chkTodasC");
        QVERIFY(box->isVisible());
        box->setChecked(all);
        if (element) {
            edit(s.get(), "txtTipo")->setText(name);
        } else {
            // A rating needs an order, a name and a value; the value 8.5 is read back from company
            // 1's record further down.
            edit(s.get(), "txtOrdenC")->setText(u"2"_s);
            edit(s.get(), "txtNombreC")->setText(name);
            edit(s.get(), "txtValorC")->setText(u"8.5"_s);
        }
        CatalogFixture::press(s.get(), element ? "btnGuardarT" : "btnGuardarC");
        // With `all`, each company except 2 gets its own confirmation; otherwise only company 1
        // does. "Datos guardados" closes the list in both cases.
        const QStringList confirmations =
            all ? savedInCompaniesBut(f, {2}) : QStringList{CatalogFixture::savedIn(1, f.companyName)};
        QCOMPARE(f.messages.texts(), confirmations + QStringList{u"Datos guardados"_s});
        const QString table = element ? u"capa_evaltipopregunta"_s : u"capa_evalcalificacion"_s;
        const QString column = element ? u"tipo"_s : u"nombre"_s;
        // With `all`, every company ends up with exactly one row of the name: the ones just
        // created plus company 2's own. Saving here gives 2 rows: company 1's new one and company
        // 2's existing one.
        QCOMPARE(f.count(u"SELECT count(*) FROM %1 WHERE %2 = ?"_s.arg(table, column), {name}),
                 all ? qlonglong(f.companies().size()) : 2);
        TArrayBrowse *list = element ? s->elements() : s->ratings();
        // The list shows only company 1's rows, so the new record is its only entry; names sit in
        // column 1 for elements and column 2 for ratings.
        QCOMPARE(test::columnValues(list, element ? 1 : 2), QStringList{name});
        if (!element)
            QCOMPARE(f.session->scalar(u"SELECT valor FROM capa_evalcalificacion WHERE empresa = 1"_s).toDouble(), 8.5);
        // A chosen row hides the box again: it edits this company's record only.
        QVERIFY(list->setCurrentRow(0));
        QVERIFY(!box->isVisible());
    }

    // A rating named like another of the company is refused, new or renamed; re-saving one unchanged
    // is accepted.
    void ratingNamesAreUnique_data() { test::addEngineRows(); }
    void ratingNamesAreUnique()
    {
        CatalogFixture f(test::currentEngine());
        test::addQuestionnaire(*f.session);
        auto s = f.open<TEVALUACION>();
        const QString refused = u"Ya existe una calificación con ese nombre, indique otro por favor."_s;
        // A new rating named like the existing "Bueno" must be refused before anything is written.
        CatalogFixture::press(s.get(), "btnNuevaC");
        edit(s.get(), "txtNombreC")->setText(u"Bueno"_s);
        CatalogFixture::press(s.get(), "btnGuardarC");
        QCOMPARE(f.messages.texts(), QStringList{refused});
        f.messages.clear();
        QVERIFY(s->ratings()->setCurrentRow(2)); // Malo
        // Renaming "Malo" to "Excelente" collides with another record of the company and is
        // refused in the same way.
        edit(s.get(), "txtNombreC")->setText(u"Excelente"_s);
        CatalogFixture::press(s.get(), "btnGuardarC");
        QCOMPARE(f.messages.texts(), QStringList{refused});
        f.messages.clear();
        // Re-saving "Bueno" under its own name is accepted, so the uniqueness check has to leave
        // the record being edited out of the comparison.
        QVERIFY(s->ratings()->setCurrentRow(1)); // Bueno, unchanged
        CatalogFixture::press(s.get(), "btnGuardarC");
        QCOMPARE(f.messages.texts(), (QStringList{CatalogFixture::savedIn(1, f.companyName), u"Datos guardados"_s}));
        // The company still has 3 ratings and "Malo" is still there, so neither refused save
        // changed any row.
        QCOMPARE(f.count(u"SELECT count(*) FROM capa_evalcalificacion WHERE empresa = 1"_s), 3);
        QCOMPARE(f.count(u"SELECT count(*) FROM capa_evalcalificacion WHERE nombre = 'Malo'"_s), 1);
    }

    // The question's checks, in order, each with nothing stored; a question saved with quotes keeps them.
    void questionChecks_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<QString>("element");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("order");
        QTest::addColumn<QStringList>("said");
        // Single quotes and a SQL comment marker check that the question text is stored exactly as
        // typed.
        const QString quoted = u"¿Le fue 'útil'? ';--"_s;
        for (const Engine e : test::testEngines()) {
            const QByteArray n = test::engineName(e).toUtf8();
            // "NINGUNA" leaves no element chosen, so the first check fails even though the text
            // and order are valid.
            QTest::newRow(n + " no element") << int(e) << u"NINGUNA"_s << u"¿Algo?"_s << u"3"_s
                                             << QStringList{u"Debe indicar un tipo de pregunta."_s};
            // A text of spaces only counts as no question.
            QTest::newRow(n + " no text")
                << int(e) << u"Curso"_s << u"  "_s << u"3"_s << QStringList{u"Debe escribir una pregunta."_s};
            QTest::newRow(n + " no order") << int(e) << u"Curso"_s << u"¿Algo?"_s << QString()
                                           << QStringList{u"Debe indicar en que orden aparecera la pregunta."_s};
            QTest::newRow(n + " order not a number")
                << int(e) << u"Curso"_s << u"¿Algo?"_s << u"x"_s
                << QStringList{u"El campo \"Orden\" sólo admite números; \"x\" no es un número."_s};
            // One character over kEvaluationQuestionLength; the message gives the limit as 500.
            QTest::newRow(n + " too long")
                << int(e) << u"Curso"_s << QString(kEvaluationQuestionLength + 1, u'p') << u"3"_s
                << QStringList{u"El campo \"Pregunta\" admite como máximo 500 caracteres."_s};
            // This is the only row that stores anything; its confirmation names company 1
            // explicitly.
            QTest::newRow(n + " quoted") << int(e) << u"Curso"_s << quoted << u"3"_s
                                         << QStringList{CatalogFixture::savedIn(1, u"MINERA DEL NORTE"_s),
                                                        u"Datos guardados"_s};
        }
    }
    void questionChecks()
    {
        QFETCH(int, engine);
        QFETCH(QString, element);
        QFETCH(QString, question);
        QFETCH(QString, order);
        QFETCH(QStringList, said);
        CatalogFixture f(static_cast<Engine>(engine));
        test::addQuestionnaire(*f.session);
        auto s = f.open<TEVALUACION>();
        chooseElement(s.get(), element);
        // The button names "bntNuevaP" and "btnGuardaP" are the screen's own object names and must
        // be used exactly as spelled.
        CatalogFixture::press(s.get(), "bntNuevaP");
        text(s.get(), "txtPregunta")->setPlainText(question);
        edit(s.get(), "txtOrdenP")->setText(order);
        CatalogFixture::press(s.get(), "btnGuardaP");
        QCOMPARE(f.messages.texts(), said);
        // Whether a row is expected is derived from the last message, so each failing row must
        // also leave the table without that text.
        const bool stored = said.last() == u"Datos guardados"_s;
        // The text is bound as a parameter, so the quotes in the quoted case need no escaping in
        // the check itself.
        QCOMPARE(f.count(u"SELECT count(*) FROM capa_evalpregunta WHERE texto = ?"_s, {question}), stored ? 1 : 0);
        if (stored)
            QCOMPARE(test::columnValues(s->questions(), 2).last(), question);
    }

    // What may not be deleted says why and stays; what may, goes with its message.
    void deletionRefusals_data() { test::addEngineRows(); }
    void deletionRefusals()
    {
        CatalogFixture f(test::currentEngine());
        const test::Questionnaire q = test::addQuestionnaire(*f.session);
        // From here on, "Bueno", "Curso" and questions[0] are each in use by the stored
        // evaluation.
        captureOne(f, q);
        auto s = f.open<TEVALUACION>();
        // No element chosen: no questions listed.
        CatalogFixture::press(s.get(), "btnBorraP");
        QCOMPARE(f.messages.texts(), QStringList{u"No existe nada que borrar."_s});

        f.messages.clear();
        // rowOf finds a row by the value in a given column: 2 holds rating names, 1 holds element
        // names, and 0 holds question ids.
        QVERIFY(s->ratings()->setCurrentRow(test::rowOf(s->ratings(), 2, u"Bueno"_s)));
        CatalogFixture::press(s.get(), "btnEliminarC");
        QVERIFY(s->elements()->setCurrentRow(test::rowOf(s->elements(), 1, u"Curso"_s)));
        CatalogFixture::press(s.get(), "btnBorrarT");
        chooseElement(s.get(), u"Curso"_s);
        QVERIFY(s->questions()->setCurrentRow(test::rowOf(s->questions(), 0, QString::number(q.questions[0]))));
        CatalogFixture::press(s.get(), "btnBorraP");
        // One refusal per press, in the order pressed: rating, element, question.
        QCOMPARE(f.messages.texts(),
                 (QStringList{u"No puede eliminar la calificacion porque esta asignada a una evaluacion"_s,
                              u"No puede eliminar el tipo de pregunta porque esta asignado a una evaluacion"_s,
                              u"No puede eliminar la pregunta porque esta asignada a una evaluacion"_s}));
        // The counts are unchanged, so each refusal left its row in place.
        QCOMPARE(f.count(u"SELECT count(*) FROM capa_evalcalificacion"_s), 3);
        QCOMPARE(f.count(u"SELECT count(*) FROM capa_evalpregunta"_s), 3);

        f.messages.clear();
        // questions[1] and "Malo" are not used by any evaluation, so both deletions go through.
        QVERIFY(s->questions()->setCurrentRow(test::rowOf(s->questions(), 0, QString::number(q.questions[1]))));
        CatalogFixture::press(s.get(), "btnBorraP");
        QVERIFY(s->ratings()->setCurrentRow(test::rowOf(s->ratings(), 2, u"Malo"_s)));
        CatalogFixture::press(s.get(), "btnEliminarC");
        QCOMPARE(f.messages.texts(), (QStringList{u"Pregunta Eliminada"_s, u"Calificacion Eliminada"_s}));
        // "Curso" keeps only the question the evaluation uses.
        QCOMPARE(test::columnValues(s->questions(), 0), QStringList{QString::number(q.questions[0])});
        QCOMPARE(test::columnValues(s->ratings(), 2), (QStringList{u"Excelente"_s, u"Bueno"_s}));
        // The refusals come from checks made before deleting, not from database errors, since none
        // were recorded.
        QVERIFY(f.db.errors.errors.isEmpty());
    }

    // The header and footer are stored for this company, or created and stored in every company.
    void savesHeaderAndFooter_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<bool>("all");
        for (const Engine e : test::testEngines()) {
            QTest::newRow(qPrintable(test::engineName(e) + u" here"_s)) << int(e) << false;
            QTest::newRow(qPrintable(test::engineName(e) + u" all"_s)) << int(e) << true;
        }
    }
    void savesHeaderAndFooter()
    {
        QFETCH(int, engine);
        QFETCH(bool, all);
        CatalogFixture f(static_cast<Engine>(engine));
        auto s = f.open<TEVALUACION>();
        // One character over kEvaluationFormTextLength; the message gives the limit as 200.
        text(s.get(), "txtEncabezado")->setPlainText(QString(kEvaluationFormTextLength + 1, u'e'));
        CatalogFixture::press(s.get(), "btnGuardarF");
        QCOMPARE(f.messages.texts(), QStringList{u"El campo \"Encabezado\" admite como máximo 200 caracteres."_s});
        f.messages.clear();
        // The quotes in the header check quoting; the count query below doubles them to match the
        // stored text.
        text(s.get(), "txtEncabezado")->setPlainText(u"Conteste con 'sinceridad'"_s);
        text(s.get(), "txtPie")->setPlainText(u"Gracias"_s);
        CatalogFixture::control<QCheckBox>(s.get(), "chkTodasF")->setChecked(all);
        CatalogFixture::press(s.get(), "btnGuardarF");
        // No company has a header yet, so with `all` every company gets one, with one message each
        // and no closing "Datos guardados".
        const int companies = all ? int(f.companies().size()) : 1;
        // QStringList(n, value) builds n copies of the same message.
        QCOMPARE(f.messages.texts(), QStringList(companies, u"Encabezado y pie de página guardados."_s));
        QCOMPARE(f.count(u"SELECT count(*) FROM capa_evalencabezado WHERE encabezado = 'Conteste con ''sinceridad''' "
                         u"AND pie = 'Gracias'"_s),
                 companies);
    }

    // Options D2, D3 and D4 each open one catalogue's buttons.
    void optionsOpenTheirCatalogue_data()
    {
        // Adds the columns read below as `options` and `enabled`.
        CatalogFixture::addOptionColumns();
        const QStringList elements{u"btnNuevoT"_s, u"btnGuardarT"_s, u"btnBorrarT"_s, u"btnImpTipos"_s};
        const QStringList ratings{u"btnNuevaC"_s, u"btnGuardarC"_s, u"btnEliminarC"_s, u"btnImpCalificaciones"_s};
        const QStringList questions{u"bntNuevaP"_s, u"btnGuardaP"_s, u"btnBorraP"_s, u"btnImpPreguntas"_s};
        for (const Engine e : test::testEngines()) {
            const QByteArray n = test::engineName(e).toUtf8();
            // With no option granted, none of the twelve buttons is enabled.
            QTest::newRow(n + " none") << int(e) << QStringList() << QStringList();
            QTest::newRow(n + " D2") << int(e) << QStringList{u"D2"_s} << elements;
            QTest::newRow(n + " D3") << int(e) << QStringList{u"D3"_s} << ratings;
            QTest::newRow(n + " D4") << int(e) << QStringList{u"D4"_s} << questions;
            // The expected list follows the same order as the names passed to enabledButtons, so
            // granting all three options expects all twelve in that order.
            QTest::newRow(n + " all") << int(e) << QStringList{u"D2"_s, u"D3"_s, u"D4"_s}
                                      << elements + ratings + questions;
        }
    }
    void optionsOpenTheirCatalogue()
    {
        QFETCH(int, engine);
        QFETCH(QStringList, options);
        CatalogFixture f(static_cast<Engine>(engine));
        f.withOptions(options);
        auto s = f.open<TEVALUACION>();
        // QTEST compares the enabled buttons, taken from this list in its order, with the row's
        // `enabled` column.
        QTEST(test::enabledButtons(s.get(), {"btnNuevoT", "btnGuardarT", "btnBorrarT", "btnImpTipos", "btnNuevaC",
                                             "btnGuardarC", "btnEliminarC", "btnImpCalificaciones", "bntNuevaP",
                                             "btnGuardaP", "btnBorraP", "btnImpPreguntas"}),
              "enabled");
    }

    // Each catalogue prints its own listing; an empty one says there is nothing to print.
    void printsCatalogues_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("definition");
        QTest::addColumn<QStringList>("expected");
        for (const Engine e : test::testEngines()) {
            const QByteArray n = test::engineName(e).toUtf8();
            QTest::newRow(n + " questions") << int(e) << u"btnImpPreguntas"_s << u"capaCatalogoPreguntas.fr3"_s
                                            << QStringList{u"CATÁLOGO DE PREGUNTAS DE LA EVALUACIÓN"_s,
                                                           u"Elemento: Curso"_s,
                                                           u"1 ¿Se cumplió el objetivo?"_s,
                                                           u"2 ¿El material fue útil?"_s,
                                                           u"Elemento: Instructor"_s,
                                                           u"Total de preguntas: 3"_s};
            // Each line reads order, name, value with two decimals and a last figure, which is 1
            // only for "Bueno", the rating the captured evaluation uses.
            QTest::newRow(n + " ratings") << int(e) << u"btnImpCalificaciones"_s << u"capaCatalogoCalificaciones.fr3"_s
                                          << QStringList{u"1 Excelente 10.00 0"_s, u"2 Bueno 8.00 1"_s,
                                                         u"3 Malo 4.00 0"_s, u"Total de calificaciones: 3"_s};
            // The figures match the question counts: two questions for "Curso", one for
            // "Instructor".
            QTest::newRow(n + " elements") << int(e) << u"btnImpTipos"_s << u"capaCatalogoCategoriaDePreguntas.fr3"_s
                                           << QStringList{u"Curso 2"_s, u"Instructor 1"_s, u"Total de elementos: 2"_s};
        }
    }
    void printsCatalogues()
    {
        QFETCH(int, engine);
        QFETCH(QString, button);
        QFETCH(QString, definition);
        QFETCH(QStringList, expected);
        CatalogFixture f(static_cast<Engine>(engine));
        // Prints are written to a PDF whose definition name and text the fixture keeps in
        // f.printout.
        f.printToPdf();
        {
            // First, a fresh company with no catalogue data: the print refuses, and no definition
            // is ever chosen.
            auto empty = f.open<TEVALUACION>();
            CatalogFixture::press(empty.get(), qPrintable(button));
            QCOMPARE(f.messages.texts(),
                     QStringList{u"El Reporte no puede ser generado, no se encontro información."_s});
            QVERIFY(f.printout.definition.isEmpty());
        }
        f.messages.clear();
        // Next, a questionnaire and one captured evaluation give every listing rows.
        captureOne(f, test::addQuestionnaire(*f.session));
        auto s = f.open<TEVALUACION>();
        CatalogFixture::press(s.get(), qPrintable(button));
        QVERIFY(f.messages.texts().isEmpty());
        QCOMPARE(f.printout.definition, definition);
        // PDF text can come back with the U+FB01 "fi" ligature and broken spacing; replacing the
        // ligature and simplifying the whitespace lets the expected lines match as plain
        // substrings.
        const QString page = f.printout.text().replace(QChar(0xFB01), u"fi"_s).simplified();
        for (const QString &line : expected)
            QVERIFY2(page.contains(line), qPrintable(line + u"\n"_s + page));
    }
};

// QTEST_MAIN builds the application and runs the private slots; the moc include is needed because
// the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TestTEvaluacion)
#include "tst_tevaluacion.moc"
