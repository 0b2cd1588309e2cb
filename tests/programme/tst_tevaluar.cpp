// The evaluation capture on both engines: the grid (elements heading their first question, one column
// per rating in scale order, the first rating chosen after start, "Limpiar Valores" and each save),
// choosing and clearing a rating with clicks, the course shown with its two counts, a save storing
// exactly what the grid shows (no rating as 0), the refusals, option K1 and the printed form.
#include "AttendanceScreenFixture.h"
#include "data/DbSession.h"
#include "programme/TEVALUAR.h"
#include "support/EvaluationFixture.h"

#include <QAbstractItemModel>
#include <QLabel>
#include <QTableView>

using namespace capa;
using test::CatalogFixture;
using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int firstRating = 3;

QString label(QWidget *screen, const char *name)
{
    return CatalogFixture::control<QLabel>(screen, name)->text();
}

QStringList headers(TArrayBrowse *grid)
{
    QStringList out;
    for (int c = 1; c < grid->columnCount(); ++c)
        out << grid->view()->model()->headerData(c, Qt::Horizontal).toString();
    return out;
}

// Which rating column each row has chosen, as the header's caption ("-" when none).
QStringList chosen(TEVALUAR *s)
{
    QStringList out;
    const QStringList captions = headers(s->grid());
    for (int row = 0; row < s->grid()->rowCount(); ++row) {
        QString choice = u"-"_s;
        for (int c = firstRating; c < s->grid()->columnCount(); ++c)
            if (s->grid()->value(row, c).toString() == TEVALUAR::chosenMark())
                choice = captions.at(c - 1);
        out << choice;
    }
    return out;
}

void click(TEVALUAR *s, int row, int column)
{
    QTableView *view = s->grid()->view();
    const QModelIndex index = view->model()->index(row, column);
    view->scrollTo(index);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
}

struct Setup {
    test::Questionnaire q;
    qlonglong course = 0;
};

Setup prepare(CatalogFixture &f)
{
    Setup s;
    s.q = test::addQuestionnaire(*f.session);
    s.course = test::addAttendanceCourse(*f.session, {.attendance = {"Si", "No", ""}});
    return s;
}

} // namespace

class TestTEvaluar : public QObject {
    Q_OBJECT

private slots:
    // The grid: the question id hidden, the element on its first question only, the questions by element
    // and order, the ratings by their order, and the first rating chosen on every question.
    void gridShowsTheQuestionnaire_data() { test::addEngineRows(); }
    void gridShowsTheQuestionnaire()
    {
        CatalogFixture f(test::currentEngine());
        const Setup setup = prepare(f);
        // A question whose element is gone is not offered.
        f.session->exec(u"INSERT INTO capa_evalpregunta (empresa, idtipo, texto, orden) VALUES (1, 9999, "
                        u"'¿Huérfana?', 1)"_s);
        auto s = f.open<TEVALUAR>();
        QCOMPARE(s->windowTitle(), u"Captura de las Evaluaciones al Curso -- MINERA DEL NORTE"_s);
        QVERIFY(s->grid()->isColumnHidden(0));
        QCOMPARE(headers(s->grid()),
                 (QStringList{u"Referente a:"_s, u"Pregunta"_s, u"Excelente"_s, u"Bueno"_s, u"Malo"_s}));
        QCOMPARE(test::columnValues(s->grid(), 0),
                 (QStringList{QString::number(setup.q.questions[0]), QString::number(setup.q.questions[1]),
                              QString::number(setup.q.questions[2])}));
        QCOMPARE(test::columnValues(s->grid(), 1), (QStringList{u"Curso"_s, QString(), u"Instructor"_s}));
        QCOMPARE(test::columnValues(s->grid(), 2),
                 (QStringList{u"¿Se cumplió el objetivo?"_s, u"¿El material fue útil?"_s, u"¿Dominaba el tema?"_s}));
        QCOMPARE(chosen(s.get()), (QStringList{u"Excelente"_s, u"Excelente"_s, u"Excelente"_s}));
        QCOMPARE(s->ratingOfColumn(4), setup.q.bueno);
        QCOMPARE(label(s.get(), "lblProgramacion"), u"Programación"_s);
        QVERIFY(f.messages.texts().isEmpty());
    }

    // A click chooses that rating alone; clicking the chosen one leaves the question without a rating;
    // a click outside the ratings changes nothing; "Limpiar Valores" goes back to the first rating.
    void clicksToggleOneRating()
    {
        CatalogFixture f(Engine::SQLite);
        prepare(f);
        auto s = f.open<TEVALUAR>();
        click(s.get(), 0, 4);
        click(s.get(), 1, 3);
        click(s.get(), 2, 5);
        click(s.get(), 2, 2);
        QCOMPARE(chosen(s.get()), (QStringList{u"Bueno"_s, u"-"_s, u"Malo"_s}));
        QCOMPARE(s->grid()->currentRow(), 2);
        CatalogFixture::press(s.get(), "btnLimpiar");
        QCOMPARE(chosen(s.get()), (QStringList{u"Excelente"_s, u"Excelente"_s, u"Excelente"_s}));
        QVERIFY(f.messages.texts().isEmpty());
    }

    // The saved evaluation holds what the grid showed (the question left without a rating as 0), the
    // course's count goes up, and the grid is reset. Answering "No" stores nothing.
    void savesWhatTheGridShows_data() { test::addEngineRows(); }
    void savesWhatTheGridShows()
    {
        CatalogFixture f(test::currentEngine());
        const Setup setup = prepare(f);
        auto s = f.open<TEVALUAR>();
        test::chooseCourse(s.get(), setup.course);
        QCOMPARE(label(s.get(), "lblNombreCurso"), u"Seguridad en planta"_s);
        QCOMPARE(label(s.get(), "lblLugar"), u"Aula de capacitación"_s);
        QCOMPARE(label(s.get(), "lblInstructor"), u"Laura Méndez Ortiz"_s);
        QCOMPARE(label(s.get(), "lblFechaI"), u"02/03/2026"_s);
        QCOMPARE(label(s.get(), "lblFechaF"), u"04/03/2026"_s);
        QCOMPARE(label(s.get(), "lblAsistentes"), u"       3"_s);
        QCOMPARE(label(s.get(), "lblEvaluaciones"), u"       0"_s);

        click(s.get(), 0, 4);
        click(s.get(), 1, 3);
        f.messages.answer(false); // keep it unsaved
        CatalogFixture::press(s.get(), "btnGuardar");
        QCOMPARE(f.count(u"SELECT count(*) FROM capa_evaluacion"_s), 0);
        QCOMPARE(chosen(s.get()), (QStringList{u"Bueno"_s, u"-"_s, u"Excelente"_s}));

        f.messages.clear();
        f.messages.answer(true);  // save
        f.messages.answer(false); // no print
        CatalogFixture::press(s.get(), "btnGuardar");
        QCOMPARE(f.messages.texts(), (QStringList{u"¿Desea guardar la evaluacion?"_s, u"Evaluación Guardada"_s,
                                                  u"¿Desea imprimir la evaluacion?"_s}));
        QCOMPARE(test::answersOf(*f.session, 1), test::answerList({{setup.q.questions[0], setup.q.bueno},
                                                                   {setup.q.questions[1], 0},
                                                                   {setup.q.questions[2], setup.q.excelente}}));
        QCOMPARE(f.count(u"SELECT count(*) FROM capa_evalprogra WHERE empresa = 1 AND idprogramacion = ? AND "
                         u"idevaluacion = 1"_s,
                         {setup.course}),
                 1);
        QCOMPARE(label(s.get(), "lblEvaluaciones"), u"       1"_s);
        QCOMPARE(chosen(s.get()), (QStringList{u"Excelente"_s, u"Excelente"_s, u"Excelente"_s}));

        // The next one takes the next number.
        f.messages.answer(true);
        f.messages.answer(false);
        CatalogFixture::press(s.get(), "btnGuardar");
        QCOMPARE(test::answersOf(*f.session, 2).size(), 3);
        QCOMPARE(label(s.get(), "lblEvaluaciones"), u"       2"_s);
        QVERIFY(f.db.errors.errors.isEmpty());
    }

    // Without a course chosen nothing is asked or stored.
    void needsACourse()
    {
        CatalogFixture f(Engine::SQLite);
        const Setup setup = prepare(f);
        auto s = f.open<TEVALUAR>();
        CatalogFixture::press(s.get(), "btnGuardar");
        QCOMPARE(f.messages.texts(), QStringList{u"Debe indicar una programación. Presione el boton 'BUSCAR'"_s});
        // Leaving the lookup with "Salir" chooses nothing either.
        test::chooseCourse(s.get(), 0);
        f.messages.clear();
        CatalogFixture::press(s.get(), "btnGuardar");
        QCOMPARE(f.messages.texts(), QStringList{u"Debe indicar una programación. Presione el boton 'BUSCAR'"_s});
        QCOMPARE(f.count(u"SELECT count(*) FROM capa_evaluacion"_s), 0);
        Q_UNUSED(setup);
    }

    // A company without questions is told so and the screen closes.
    void closesWithoutQuestions()
    {
        CatalogFixture f(Engine::SQLite);
        auto s = f.open<TEVALUAR>();
        QCOMPARE(f.messages.texts(), QStringList{u"No existen preguntas en el catalogo."_s});
        QTRY_VERIFY(!s->isVisible());
    }

    // "Guardar Evaluación" needs option K1.
    void saveNeedsK1_data()
    {
        CatalogFixture::addOptionColumns();
        for (const Engine e : test::testEngines()) {
            const QByteArray n = test::engineName(e).toUtf8();
            QTest::newRow(n + " none") << int(e) << QStringList() << QStringList();
            QTest::newRow(n + " K1") << int(e) << QStringList{u"K1"_s} << QStringList{u"btnGuardar"_s};
            QTest::newRow(n + " others") << int(e) << QStringList{u"J1"_s, u"D4"_s} << QStringList();
        }
    }
    void saveNeedsK1()
    {
        QFETCH(int, engine);
        QFETCH(QStringList, options);
        CatalogFixture f(static_cast<Engine>(engine));
        prepare(f);
        f.withOptions(options);
        auto s = f.open<TEVALUAR>();
        QTEST(test::enabledButtons(s.get(), {"btnGuardar"}), "enabled");
        QVERIFY(CatalogFixture::control(s.get(), "btnLimpiar")->isEnabled());
    }

    // The filled form printed after saving: the course, the header and footer, each question under its
    // element with the rating chosen.
    void printsTheFilledForm_data() { test::addEngineRows(); }
    void printsTheFilledForm()
    {
        CatalogFixture f(test::currentEngine());
        const Setup setup = prepare(f);
        f.session->exec(u"INSERT INTO capa_evalencabezado (empresa, encabezado, pie) VALUES (1, 'Conteste con "
                        u"sinceridad', 'Gracias por participar')"_s);
        f.printToPdf();
        auto s = f.open<TEVALUAR>();
        test::chooseCourse(s.get(), setup.course);
        click(s.get(), 0, 5);
        click(s.get(), 2, 3);
        f.messages.answer(true);
        f.messages.answer(true);
        CatalogFixture::press(s.get(), "btnGuardar");
        QCOMPARE(f.printout.definition, u"capaEvaluacionLleno.fr3"_s);
        QCOMPARE(f.printout.pages.size(), 1);
        const QString page = f.printout.text().replace(QChar(0xFB01), u"fi"_s).simplified();
        for (const QString &expected :
             {u"EVALUACIÓN DEL CURSO"_s, u"Evaluación No. 1"_s, u"SEG-01 Seguridad en planta"_s,
              u"Instructor: Laura Méndez Ortiz"_s, u"Conteste con sinceridad"_s, u"Gracias por participar"_s,
              u"Referente a: Curso"_s, u"1. ¿Se cumplió el objetivo? Malo"_s, u"Referente a: Instructor"_s})
            QVERIFY2(page.contains(expected), qPrintable(expected + u"\n"_s + page));
        QVERIFY2(page.contains(u"2. ¿El material fue útil? Excelente"_s), qPrintable(page));
        // The question left without a rating prints without one.
        QVERIFY2(page.contains(u"1. ¿Dominaba el tema?"_s) && !page.contains(u"¿Dominaba el tema? Excelente"_s),
                 qPrintable(page));
        QCOMPARE(chosen(s.get()), (QStringList{u"Excelente"_s, u"Excelente"_s, u"Excelente"_s}));
    }
};

QTEST_MAIN(TestTEvaluar)
#include "tst_tevaluar.moc"
