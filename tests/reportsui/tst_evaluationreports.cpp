// The two report screens fed by the evaluation questionnaires, on both engines: the blank form printed
// for a scheduled course (read back from the PDF) and its list of courses; the results by instructor
// written to a workbook from the demo evaluations (read back with xlrd), the instructor's courses in
// the period, and the refusals.
#include "catalogs/CatalogFixture.h"
#include "data/TSQLQuery.h"
#include "reportsui/TFiltroEvalBlanco.h"
#include "reportsui/TFiltroEvaluacionInstructor.h"
#include "support/EvaluationFixture.h"
#include "support/TrainingFixture.h"
#include "support/WorkbookReadBack.h"

#include <QDir>
#include <QRadioButton>

using namespace capa;
using test::CatalogFixture;
using namespace Qt::Literals::StringLiterals;

namespace {

const QString noInstructor = u"Debe indicar un instructor a buscar"_s;
const QString noData = u"No existen datos a consultar"_s;

// Reads one list row as plain strings so it can be compared with a QStringList: dates become
// "yyyy-MM-dd" whatever format the screen shows them in, and every other value is trimmed, so
// padded codes compare as bare digits.
QStringList rowValues(const TArrayBrowse *list, int row)
{
    QStringList out;
    for (int c = 0; c < list->columnCount(); ++c) {
        const QVariant v = list->value(row, c);
        out << (v.typeId() == QMetaType::QDate ? v.toDate().toString(u"yyyy-MM-dd"_s) : v.toString().trimmed());
    }
    return out;
}

// The results screen over the demo company with its two captured evaluations, writing into its own
// folder and recording what it would open.
struct ResultsFixture : CatalogFixture {
    // Seeds the demo company with its training data as "admin", then looks up the course of
    // company 1 that has captured evaluations; course, instructor and start are what every results
    // test filters on.
    explicit ResultsFixture(Engine engine) : CatalogFixture(engine, u"admin"_s, database::SeedKind::DemoWithTraining)
    {
        const ResultSet evaluated = session->query(
            u"SELECT DISTINCT p.idprogramacion, p.idinstructor, p.finicial FROM capa_evalprogra ep "
            u"JOIN capa_programacion p ON p.empresa = ep.empresa AND p.idprogramacion = ep.idprogramacion "
            u"WHERE ep.empresa = 1"_s);
        // The tests below rely on exactly one evaluated course. With none or several, the chosen
        // instructor and period would not single out the expected rows, so the run stops here and
        // the later comparisons never fail for an unclear reason.
        if (evaluated.rows.size() != 1)
            qFatal("the demo evaluates one course");
        // The column indexes follow the SELECT: 0 is idprogramacion, 1 is idinstructor and 2 is
        // finicial.
        course = evaluated.rows.first().value(0).toLongLong();
        instructor = evaluated.rows.first().value(1).toLongLong();
        start = evaluated.rows.first().value(2).toDate();
    }
    // Must run before period or chooseInstructor, which both dereference screen; tests may change
    // the database between the constructor and this call.
    void openScreen()
    {
        screen = std::make_unique<TFiltroEvaluacionInstructor>(*context);
        handOver(*screen);
        // The workbook goes into the fixture's temporary folder, so written() lists exactly the
        // files of this run and nothing else.
        screen->workbook().folder = folder.path();
        // Instead of opening the file, the hook records the path in opened and reports success, so
        // a test can check which file the screen would have shown.
        screen->workbook().open = [this](const QString &file) {
            opened << file;
            return true;
        };
        screen->show();
    }
    // Types both dates as dd/MM/yyyy; for example, a start of 2026-05-04 with one day either side
    // becomes "03/05/2026" and "05/05/2026".
    void period(const QDate &from, const QDate &to)
    {
        test::edit(screen.get(), "txtDe")->setText(from.toString(u"dd/MM/yyyy"_s));
        test::edit(screen.get(), "txtA")->setText(to.toString(u"dd/MM/yyyy"_s));
    }
    // Matches column 0 against the id written as text and returns what setCurrentRow returns, so
    // an id missing from the list shows up as a failed QVERIFY in the caller.
    bool chooseInstructor(qlonglong id)
    {
        return screen->brwInstructores->setCurrentRow(test::rowOf(screen->brwInstructores, 0, QString::number(id)));
    }
    // Only file names are listed, not directories; an empty list means the screen wrote nothing.
    QStringList written() const { return QDir(folder.path()).entryList(QDir::Files); }

    // These stay 0 until the constructor reads them; a NULL idinstructor would also read as 0
    // through toLongLong.
    qlonglong course = 0, instructor = 0;
    QDate start;
    // QTemporaryDir removes the folder and its contents when the fixture is destroyed.
    QTemporaryDir folder;
    QStringList opened;
    // Created in openScreen rather than in the constructor, so refusesWithoutInstructorOrData can
    // add a course before the screen loads its lists.
    std::unique_ptr<TFiltroEvaluacionInstructor> screen;
};

} // namespace

class TestEvaluationReports : public QObject {
    Q_OBJECT

private slots:
    // The list offers the company's scheduled courses with their key, name, type, place and start.
    void blankFormListsTheCourses_data() { test::addEngineRows(); }
    void blankFormListsTheCourses()
    {
        CatalogFixture f(test::currentEngine());
        const CatalogFixture::CourseRefs refs = f.addCourseCatalogs();
        const qlonglong course = test::addScheduledCourse(*f.session, {.company = 1,
                                                                       .key = u"EVA-01"_s,
                                                                       .name = u"Manejo defensivo"_s,
                                                                       .start = QDate(2026, 5, 4),
                                                                       .end = QDate(2026, 5, 6),
                                                                       .place = u"Sala Álamo"_s});
        // The type is set directly in capa_curso after the course is created; the list's fourth
        // column then shows that type's name, expected as "Técnico".
        f.session->exec(u"UPDATE capa_curso SET idtipocurso = ? WHERE empresa = 1 AND clave = 'EVA-01'"_s, {refs.tipo});
        // A company 2 course with the same start date, to show that the list filters by company
        // and not only by date.
        const qlonglong other = test::addScheduledCourse(
            *f.session, {.company = 2, .key = u"OTR-01"_s, .name = u"Otra empresa"_s, .start = QDate(2026, 5, 4)});
        auto s = f.open<TFiltroEvalBlanco>();
        QCOMPARE(s->windowTitle(), u"Evaluación en blanco"_s);
        // The row is found by the course id in column 0 instead of being assumed, because the
        // catalog fixture may hold other scheduled courses.
        const int row = test::rowOf(s->brwProgramaciones, 0, QString::number(course));
        QVERIFY(row >= 0);
        QCOMPARE(rowValues(s->brwProgramaciones, row),
                 (QStringList{QString::number(course), u"EVA-01"_s, u"Manejo defensivo"_s, u"Técnico"_s,
                              u"Sala Álamo"_s, u"2026-05-04"_s}));
        // rowOf gives -1 when nothing matches, so the other company's course must not be listed at
        // all.
        QCOMPARE(test::rowOf(s->brwProgramaciones, 0, QString::number(other)), -1);
        QVERIFY(f.messages.texts().isEmpty());
    }

    // The blank form of the chosen course: the company's header, the course data, every question under
    // its element in order, one empty box per rating (the ratings as columns in their order), the footer.
    void printsTheBlankFormOfTheChosenCourse_data() { test::addEngineRows(); }
    void printsTheBlankFormOfTheChosenCourse()
    {
        CatalogFixture f(test::currentEngine());
        test::addQuestionnaire(*f.session);
        // Company 1's header and footer texts, which must both appear on the printed page.
        f.session->exec(u"INSERT INTO capa_evalencabezado (empresa, encabezado, pie) VALUES (1, 'Marque una "
                        u"casilla por pregunta', 'Entregue el formato al instructor')"_s);
        const qlonglong course = test::addScheduledCourse(*f.session, {.company = 1,
                                                                       .key = u"EVA-01"_s,
                                                                       .name = u"Manejo defensivo"_s,
                                                                       .start = QDate(2026, 5, 4),
                                                                       .end = QDate(2026, 5, 6),
                                                                       .place = u"Sala Álamo"_s,
                                                                       .instructor = u"Laura Méndez Ortiz"_s});
        f.printToPdf();
        auto s = f.open<TFiltroEvalBlanco>();
        // The course has to be the current row before btnGenerar is pressed, because the form is
        // printed only for the chosen course.
        QVERIFY(s->brwProgramaciones->setCurrentRow(test::rowOf(s->brwProgramaciones, 0, QString::number(course))));
        CatalogFixture::press(s.get(), "btnGenerar");

        QVERIFY2(f.messages.texts().isEmpty(), qPrintable(f.messages.texts().join(u'\n')));
        // value(0) gives a default error when the list is empty, so the failure text can be built
        // even when the check passes.
        QVERIFY2(f.db.errors.errors.isEmpty(), qPrintable(f.db.errors.errors.value(0).text()));
        QCOMPARE(f.printout.definition, u"capaEvaluacionBlanco.fr3"_s);
        QStringList names;
        for (const ReportVariable &v : f.printout.variables)
            names << v.category + u'.' + v.name;
        // The variables are compared in the order the screen passes them, each written as
        // category.name.
        QCOMPARE(names, (QStringList{u"ORVE.NombreE"_s, u"ORVE.RegPatE"_s, u"ORVE.RFCE"_s}));
        QCOMPARE(f.printout.pages.size(), 1);
        // The ligature character U+FB01 in the extracted text is turned back into "fi", and
        // simplified() collapses line breaks and runs of spaces, so phrases split across lines
        // still match.
        const QString page = f.printout.text().replace(QChar(0xFB01), u"fi"_s).simplified();
        for (const QString &expected :
             {u"Marque una casilla por pregunta"_s, u"EVA-01 Manejo defensivo"_s, u"Instructor: Laura Méndez Ortiz"_s,
              u"Lugar: Sala Álamo"_s, u"Del 04/05/2026 al 06/05/2026"_s, u"Referente a: Curso"_s,
              u"1. ¿Se cumplió el objetivo?"_s, u"2. ¿El material fue útil?"_s, u"Referente a: Instructor"_s,
              u"1. ¿Dominaba el tema?"_s, u"Entregue el formato al instructor"_s})
            QVERIFY2(page.contains(expected), qPrintable(expected + u"\n"_s + page));
        // The scale as columns in its order, though "Excelente" was stored last; no answer is printed.
        const qsizetype excelente = page.indexOf(u"Excelente"_s), bueno = page.indexOf(u"Bueno"_s),
                        malo = page.indexOf(u"Malo"_s);
        // If any header is missing its index is -1, which fails either the first clause or one of
        // the orderings.
        QVERIFY2(excelente >= 0 && excelente < bueno && bueno < malo, qPrintable(page));
        // The rating appears once, only as a column header, which shows that no answer text was
        // printed against a question.
        QCOMPARE(page.count(u"Excelente"_s), 1);
        // Three questions, three ratings: nine boxes, none ticked.
        QCOMPARE(page.count(QChar(0x2610)), 9);
        // U+2611 and U+2612 are the checked and crossed ballot boxes; only the empty box U+2610
        // may appear.
        QVERIFY(!page.contains(QChar(0x2611)) && !page.contains(QChar(0x2612)));
        QVERIFY2(page.indexOf(u"¿Se cumplió el objetivo?"_s) < page.indexOf(u"¿El material fue útil?"_s),
                 qPrintable(page));
    }

    // The demo's two evaluations, counted by question and rating, for all of the instructor's courses
    // in the period or the one chosen.
    void writesTheInstructorsResults_data()
    {
        // A custom table instead of addEngineRows, so each engine runs twice: once for all courses
        // and once with chosenCourse set.
        QTest::addColumn<int>("engine");
        QTest::addColumn<bool>("chosenCourse");
        for (const Engine e : test::testEngines()) {
            const QByteArray n = test::engineName(e).toUtf8();
            QTest::newRow(n + " all courses") << int(e) << false;
            QTest::newRow(n + " the chosen course") << int(e) << true;
        }
    }
    void writesTheInstructorsResults()
    {
        QFETCH(bool, chosenCourse);
        ResultsFixture f(test::currentEngine());
        QVERIFY(f.instructor != 0);
        f.openScreen();
        // A three-day window around the course's start, so that course starts inside the period
        // whatever date the demo gives it.
        f.period(f.start.addDays(-1), f.start.addDays(1));
        QVERIFY(f.chooseInstructor(f.instructor));
        // The instructor's courses starting in the period.
        QCOMPARE(test::rowOf(f.screen->brwProgramaciones, 0, QString::number(f.course)), 0);
        if (chosenCourse) {
            // Both cases expect the same rows, since the instructor has only this one evaluated
            // course in the period.
            f.screen->optSeleccionada->setChecked(true);
            QVERIFY(f.screen->brwProgramaciones->setCurrentRow(0));
        }
        CatalogFixture::press(f.screen.get(), "btnGenerar");

        QVERIFY2(f.messages.texts().isEmpty(), qPrintable(f.messages.texts().join(u'\n')));
        QVERIFY2(f.db.errors.errors.isEmpty(), qPrintable(f.db.errors.errors.value(0).text()));
        // The screen uses a fixed file name inside the chosen folder; the folder must hold that
        // file alone, and opened must hold its full path.
        const QString file = QDir(f.folder.path()).filePath(u"capaReporteResultadosPorInstructor.xls"_s);
        QCOMPARE(f.written(), QStringList{u"capaReporteResultadosPorInstructor.xls"_s});
        QCOMPARE(f.opened, QStringList{file});
        const test::WorkbookReadBack book = test::readWorkbook(file);
        QVERIFY(book.ok);
        QCOMPARE(book.text(1, 1), u"Reporte Evaluacion de Instructores"_s);
        QCOMPARE(book.text(2, 1), QString());
        // The title is in the first cell with a blank line under it, the "pregunta" header is in
        // row 5, and data starts at row 6.
        QCOMPARE(book.text(5, 8), u"pregunta"_s);
        QStringList rows;
        for (int r = 6; r <= book.lastRow(); ++r) {
            QCOMPARE(book.number(r, 1), double(f.course));
            // Each row is reduced to question|rating|count from columns 8, 9 and 11;
            // QString::number prints the count 2.0 as "2".
            rows << book.text(r, 8) + u'|' + book.text(r, 9) + u'|' + QString::number(book.number(r, 11));
        }
        // Two evaluations, so each question's counts add up to 2: for example, "¿El material
        // didáctico fue adecuado?" was rated Bueno both times and has a single row of 2. An answer
        // without a rating is counted under an empty rating rather than dropped.
        QCOMPARE(rows, (QStringList{u"¿El contenido del curso cubrió sus expectativas?|Excelente|1"_s,
                                    u"¿El contenido del curso cubrió sus expectativas?|Bueno|1"_s,
                                    u"¿El material didáctico fue adecuado?|Bueno|2"_s,
                                    u"¿Podrá aplicar lo aprendido en su puesto de trabajo?|Excelente|1"_s,
                                    u"¿Podrá aplicar lo aprendido en su puesto de trabajo?|Regular|1"_s,
                                    u"¿El instructor dominaba el tema?|Excelente|2"_s,
                                    u"¿El instructor resolvió sus dudas con claridad?||1"_s,
                                    u"¿El instructor resolvió sus dudas con claridad?|Bueno|1"_s,
                                    u"¿Las instalaciones fueron cómodas y adecuadas para el curso?|Excelente|1"_s,
                                    u"¿Las instalaciones fueron cómodas y adecuadas para el curso?|Bueno|1"_s}));
    }

    // Nothing is written without an instructor or without evaluations in the period; both engines say
    // the same.
    void refusesWithoutInstructorOrData_data()
    {
        // situation selects which precondition is broken, and message is the one text the screen
        // must show.
        QTest::addColumn<int>("engine");
        QTest::addColumn<QString>("situation");
        QTest::addColumn<QString>("message");
        for (const Engine e : test::testEngines()) {
            const QByteArray n = test::engineName(e).toUtf8();
            QTest::newRow(n + " no instructor") << int(e) << u"no instructor"_s << noInstructor;
            QTest::newRow(n + " period without courses") << int(e) << u"other period"_s << noData;
            QTest::newRow(n + " instructor without evaluations") << int(e) << u"other instructor"_s << noData;
        }
    }
    void refusesWithoutInstructorOrData()
    {
        QFETCH(QString, situation);
        QFETCH(QString, message);
        ResultsFixture f(test::currentEngine());
        // Only for this case: a course for a new instructor starting on the same date, so it falls
        // inside the same period. It is added before openScreen so the screen's lists include it.
        if (situation == u"other instructor"_s)
            test::addScheduledCourse(*f.session, {.company = 1,
                                                  .key = u"SIN-EV"_s,
                                                  .name = u"Curso sin evaluar"_s,
                                                  .start = f.start,
                                                  .end = f.start,
                                                  .instructor = u"Instructor Sin Evaluaciones"_s});
        f.openScreen();
        f.period(f.start.addDays(-1), f.start.addDays(1));
        // Emptying the instructor list leaves no current instructor when Generar is pressed.
        if (situation == u"no instructor"_s) {
            // A company without instructors leaves nobody to choose.
            f.screen->brwInstructores->setArray({});
        } else if (situation == u"other period"_s) {
            QVERIFY(f.chooseInstructor(f.instructor));
            // Moving the period back 30 years after the instructor is chosen empties his course
            // list, as the next check confirms.
            f.period(f.start.addYears(-30), f.start.addYears(-29));
            QCOMPARE(f.screen->brwProgramaciones->rowCount(), 0);
        } else {
            // The id is looked up by name because addScheduledCourse returns only the course id.
            const qlonglong other =
                f.session
                    ->scalar(u"SELECT idinstructor FROM capa_instructor WHERE empresa = 1 AND nombre = ?"_s,
                             {u"Instructor Sin Evaluaciones"_s})
                    .toLongLong();
            QVERIFY(f.chooseInstructor(other));
            // Its course is offered, but nobody evaluated it.
            QCOMPARE(f.screen->brwProgramaciones->rowCount(), 1);
        }
        CatalogFixture::press(f.screen.get(), "btnGenerar");
        // Exactly one message, with the expected text and of kind Stop.
        QCOMPARE(f.messages.texts(), QStringList{message});
        QCOMPARE(f.messages.messages.first().kind, MessageService::Kind::Stop);
        // The refusal comes before anything is written or opened.
        QVERIFY(f.written().isEmpty());
        QVERIFY(f.opened.isEmpty());
    }
};

// QTEST_MAIN provides main(); the .moc include is needed because the Q_OBJECT class is declared in
// this .cpp.
QTEST_MAIN(TestEvaluationReports)
#include "tst_evaluationreports.moc"
