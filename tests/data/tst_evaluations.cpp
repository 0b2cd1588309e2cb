// The evaluation data functions and procedures on both engines: a filled questionnaire stored whole
// under a fresh number or not at all, what the procedures refuse, the deletion guards, rating and
// element names unique per company, the save for every company, texts stored as typed or refused
// alike, and the demo questionnaire re-saved unchanged.
#include "data/CompanyCode.h"
#include "data/Evaluations.h"
#include "data/clsConexion.h"
#include "support/AttendanceFixture.h"
#include "support/EvaluationFixture.h"
#include "support/TestDatabase.h"

#include <QSet>
#include <QTest>
#include <QThread>

using namespace capa;
using namespace Qt::Literals::StringLiterals;

namespace {

// The write and read functions take this company code text; raw SQL in the tests uses the number
// 1.
const QString company = companyCode(1);

struct Fixture {
    // The Demo seed is the default; demoResavesUnchanged asks for the seed with training data
    // instead.
    explicit Fixture(Engine engine, database::SeedKind seed = database::SeedKind::Demo)
        : db(engine, seed), session(db.session()), connection(db.backend())
    {
    }
    // Reads the single value of a count query as a number, with the given values bound to its
    // placeholders.
    qlonglong count(const QString &sql, const QVariantList &values = {})
    {
        return session->scalar(sql, values, 0).toLongLong();
    }
    test::TestDatabase db;
    std::unique_ptr<DbSession> session;
    clsConexion connection;
};

// Fails the `target`-th statement run by any session from now on.
struct InjectedFault {
    // The hook is static on DbSession, so it counts statements from every session, including the
    // one saveEvaluation opens through the clsConexion. Throwing DbError makes the target-th
    // statement fail as a database error would.
    explicit InjectedFault(int target)
    {
        DbSession::setStatementHook([this, target](const SqlStatement &) {
            if (++seen == target)
                throw DbError(u"Falla provocada en la sentencia %1."_s.arg(target), u"PRUEBA"_s);
        });
    }
    // Clearing the hook on destruction means the fault must live in a narrower scope than the
    // checks that follow, or their own count queries would be counted and could be failed.
    ~InjectedFault() { DbSession::setStatementHook({}); }
    // After the call, seen below target means the target-th statement never came: the save ran out
    // of statements before the fault could fire.
    int seen = 0;
};

// Pads the id on the left with blanks to ten characters, so 42 becomes eight blanks and "42"; the
// evaluation functions are always fed the id in this padded form.
QString courseText(qlonglong id)
{
    return QString::number(id).rightJustified(10, u' ');
}

} // namespace

class TestEvaluations : public QObject {
    Q_OBJECT

private slots:
    // Each evaluation gets the next number over every company, its answers are stored as given (a
    // question left without a rating as 0) and it is linked to its course.
    void storesWholeEvaluations_data() { test::addEngineRows(); }
    // Evaluation numbers are shared by every company. With 7 already the highest, the next two
    // saves get 8 and 9. A question given rating 0 is stored with 0 rather than left out.
    void storesWholeEvaluations()
    {
        Fixture f(test::currentEngine());
        const test::Questionnaire q = test::addQuestionnaire(*f.session);
        const qlonglong course = test::addAttendanceCourse(*f.session, {.attendance = {"Si", "Si"}});
        // Another company's evaluation already holds number 7.
        f.session->exec(u"INSERT INTO capa_evaluacion (idevaluacion, idpregunta, idcalificacion) VALUES (7, 0, 0)"_s);

        const QList<EvaluationAnswer> answers{{q.questions[0], q.bueno}, {q.questions[1], 0}, {q.questions[2], q.malo}};
        QCOMPARE(saveEvaluation(f.connection, company, courseText(course), answers), 8);
        QCOMPARE(saveEvaluation(f.connection, company, courseText(course), {{q.questions[0], q.excelente}}), 9);
        QCOMPARE(test::answersOf(*f.session, 8),
                 test::answerList({{q.questions[0], q.bueno}, {q.questions[1], 0}, {q.questions[2], q.malo}}));
        // Both evaluations are linked to the course in capa_evalprogra under company 1.
        QCOMPARE(f.count(u"SELECT count(*) FROM capa_evalprogra WHERE empresa = 1 AND idprogramacion = ? "
                         u"AND idevaluacion IN (8, 9)"_s,
                         {course}),
                 2);
        // The course shown for evaluation counts two attendees, matching the two "Si" attendances,
        // and the two evaluations just saved.
        const std::optional<EvaluationCourse> shown = evaluationCourse(f.connection, company, courseText(course));
        QVERIFY(shown);
        QCOMPARE(shown->nombre, u"Seguridad en planta"_s);
        QCOMPARE(shown->instructor, u"Laura Méndez Ortiz"_s);
        QCOMPARE(shown->inicio, QDate(2026, 3, 2));
        QCOMPARE(shown->asistentes, 2);
        QCOMPARE(shown->evaluaciones, 2);
        QVERIFY(f.db.errors.errors.isEmpty());
    }

    // A failure at any statement of the save leaves nothing stored and is reported; the save that
    // finally runs clean stores everything.
    void failureStoresNothing_data() { test::addEngineRows(); }
    // Fails statement 1, then 2, and so on until the save runs without hitting the fault. Each
    // failed attempt must return 0, leave both tables empty and report exactly one error. The
    // clean save then gets number 1, because no failed attempt kept a number.
    void failureStoresNothing()
    {
        Fixture f(test::currentEngine());
        const test::Questionnaire q = test::addQuestionnaire(*f.session);
        const qlonglong course = test::addAttendanceCourse(*f.session, {.attendance = {"Si"}});
        const QList<EvaluationAnswer> answers{{q.questions[0], q.bueno}, {q.questions[1], q.malo}, {q.questions[2], 0}};
        for (int target = 1;; ++target) {
            // Bounds the loop in case the save keeps failing at every target.
            QVERIFY2(target < 100, "the save never ran clean");
            qlonglong number = 0;
            {
                InjectedFault fault(target);
                number = saveEvaluation(f.connection, company, courseText(course), answers);
                if (fault.seen < target) { // every statement ran: the save is complete
                    QCOMPARE(number, 1);
                    break;
                }
            }
            QCOMPARE(number, 0);
            QCOMPARE(f.count(u"SELECT count(*) FROM capa_evaluacion"_s), 0);
            QCOMPARE(f.count(u"SELECT count(*) FROM capa_evalprogra"_s), 0);
            QCOMPARE(f.db.errors.errors.size(), 1);
            // Errors are cleared so each attempt is checked for its own single report.
            f.db.errors.errors.clear();
        }
        // The complete save stores one answer row per question, three in all including the unrated
        // one, and one course link.
        QCOMPARE(f.count(u"SELECT count(*) FROM capa_evaluacion WHERE idevaluacion = 1"_s), 3);
        QCOMPARE(f.count(u"SELECT count(*) FROM capa_evalprogra WHERE idevaluacion = 1"_s), 1);
    }

    // Workstations saving at the same moment each get a number of their own, with all their answers
    // under it.
    void workstationsGetTheirOwnNumbers()
    {
        // Runs only when PostgreSQL is among the test engines, since the check needs a server
        // shared by several connections.
        if (!test::testEngines().contains(Engine::PostgreSQL))
            QSKIP("Needs a PostgreSQL server (CALVENTO_TEST_PG).");
        Fixture f(Engine::PostgreSQL);
        const test::Questionnaire q = test::addQuestionnaire(*f.session);
        const qlonglong course = test::addAttendanceCourse(*f.session, {.attendance = {"Si"}});
        constexpr int workstations = 4;
        constexpr int evaluationsEach = 15;
        // Each thread appends only to its own inner list, so the lists need no lock; the outer
        // list is sized before any thread starts.
        QList<QList<qlonglong>> numbers(workstations);
        QList<QThread *> threads;
        for (int w = 0; w < workstations; ++w) {
            threads << QThread::create([&, w] {
                // A clsConexion per thread over the same backend, like separate workstations.
                clsConexion connection(f.db.backend());
                for (int i = 0; i < evaluationsEach; ++i)
                    numbers[w] << saveEvaluation(
                        connection, company, courseText(course),
                        {{q.questions[0], q.scale().at(w % 3)}, {q.questions[1], 0}, {q.questions[2], q.malo}});
            });
        }
        for (QThread *thread : threads)
            thread->start();
        // Every thread is waited for before it is deleted and before the results are read, since
        // the lambdas capture the fixture and lists by reference.
        for (QThread *thread : threads) {
            thread->wait();
            delete thread;
        }
        QSet<qlonglong> distinct;
        for (const QList<qlonglong> &mine : numbers)
            for (const qlonglong n : mine) {
                QVERIFY(n > 0);
                distinct << n;
                QCOMPARE(test::answersOf(*f.session, n).size(), 3);
            }
        // 4 workstations times 15 saves gives 60 numbers. All must be positive and distinct, each
        // with its 3 answers, and each linked once to the course.
        QCOMPARE(distinct.size(), workstations * evaluationsEach);
        QCOMPARE(f.count(u"SELECT count(DISTINCT idevaluacion) FROM capa_evalprogra"_s),
                 workstations * evaluationsEach);
        QVERIFY(f.db.errors.errors.isEmpty());
    }

    // The results of an instructor's courses in a period: how often each rating was chosen per question,
    // for one course or all; answers without a rating count under an empty rating.
    void resultsByInstructor_data() { test::addEngineRows(); }
    // Two saves rate question 0 Bueno and one leaves it unrated with 0. Results group these as one
    // empty rating with 1 answer and Bueno with 2, empty first.
    void resultsByInstructor()
    {
        Fixture f(test::currentEngine());
        const test::Questionnaire q = test::addQuestionnaire(*f.session);
        const qlonglong course = test::addAttendanceCourse(*f.session, {.attendance = {"Si", "Si"}});
        // The instructor is read from the course the attendance fixture created.
        const qlonglong instructor =
            f.session->scalar(u"SELECT idinstructor FROM capa_programacion WHERE idprogramacion = ?"_s, {course})
                .toLongLong();
        for (const qlonglong rating : {q.bueno, q.bueno, qlonglong(0)})
            QVERIFY(saveEvaluation(f.connection, company, courseText(course), {{q.questions[0], rating}}) > 0);
        // Calls the report procedure for company 1 and this instructor, from a given date to the
        // end of 2026, and renders each row as question|rating|count. `which` is a course id as
        // text, or "0" for all of the instructor's courses.
        const auto results = [&](const QDate &from, const QString &which) {
            QStringList out;
            const ResultSet r = f.session->run(Call(u"capaReporteResultadosPorInstructor"_s)
                                                   .arg(company)
                                                   .arg(instructor)
                                                   .arg(from)
                                                   .arg(QDate(2026, 12, 31))
                                                   .arg(which));
            for (const RowView row : r.records())
                out << u"%1|%2|%3"_s.arg(row.text(u"pregunta"_s), row.text(u"calificacion"_s))
                           .arg(row.integer(u"respuestas"_s));
            return out;
        };
        const QStringList both{u"¿Se cumplió el objetivo?||1"_s, u"¿Se cumplió el objetivo?|Bueno|2"_s};
        QCOMPARE(results(QDate(2026, 1, 1), u"0"_s), both);
        QCOMPARE(results(QDate(2026, 1, 1), QString::number(course)), both);
        // An id other than the course's gives no rows.
        QCOMPARE(results(QDate(2026, 1, 1), QString::number(course + 1)), QStringList());
        // The course starts on 2026-03-02, so a period starting a day later leaves it out and the
        // report is empty.
        QCOMPARE(results(QDate(2026, 3, 3), u"0"_s), QStringList());
    }

    // What the two writing procedures refuse, with nothing stored.
    void proceduresRefuse_data()
    {
        QTest::addColumn<int>("engine");
        // `call` names which refused call to build, and `message` is a piece of the error text the
        // procedure must return.
        QTest::addColumn<QString>("call");
        QTest::addColumn<QString>("message");
        for (const Engine e : test::testEngines()) {
            const QByteArray n = test::engineName(e).toUtf8();
            QTest::newRow(n + " answered twice") << int(e) << u"twice"_s << u"ya fue contestada"_s;
            QTest::newRow(n + " no such question") << int(e) << u"question"_s << u"La pregunta 999 no existe."_s;
            QTest::newRow(n + " other company's rating") << int(e) << u"rating"_s << u"no pertenece"_s;
            QTest::newRow(n + " other company's course") << int(e) << u"course"_s << u"no existe"_s;
            QTest::newRow(n + " link without answers") << int(e) << u"empty"_s << u"no tiene respuestas"_s;
        }
    }
    void proceduresRefuse()
    {
        QFETCH(int, engine);
        QFETCH(QString, call);
        QFETCH(QString, message);
        Fixture f(static_cast<Engine>(engine));
        const test::Questionnaire q = test::addQuestionnaire(*f.session);
        const test::Questionnaire other = test::addQuestionnaire(*f.session, 2);
        const qlonglong course = test::addAttendanceCourse(*f.session, {.attendance = {"Si"}});
        const qlonglong elsewhere = test::addAttendanceCourse(*f.session, {.key = u"OTR-01"_s, .company = 2});
        // Evaluation 5 gets a valid answer to question 0 first; the "twice" row repeats that
        // question. capaInsertaEvaluacion takes evaluation, rating and question, in that order.
        f.session->run(Call(u"capaInsertaEvaluacion"_s).arg(5).arg(q.bueno).arg(q.questions[0]));
        // Counted after the valid answer, so the check below shows that the refused call added
        // nothing.
        const qlonglong before = f.count(u"SELECT count(*) FROM capa_evaluacion"_s);
        Call refused(u"capaInsertaEvaluacion"_s);
        if (call == "twice"_L1)
            refused.arg(5).arg(q.malo).arg(q.questions[0]);
        else if (call == "question"_L1)
            refused.arg(5).arg(q.malo).arg(999);
        else if (call == "rating"_L1)
            refused.arg(5).arg(other.malo).arg(q.questions[1]);
        else if (call == "course"_L1)
            refused = Call(u"capaInsertaEvalProgra"_s).arg(company).arg(5).arg(elsewhere);
        else
            refused = Call(u"capaInsertaEvalProgra"_s).arg(company).arg(6).arg(course);
        try {
            f.session->run(refused);
            QFAIL("the call was accepted");
        } catch (const DbError &e) {
            // The check passes when the description contains the row's text, and prints the full
            // description when it fails.
            QVERIFY2(e.description().contains(message), qPrintable(e.description()));
        }
        QCOMPARE(f.count(u"SELECT count(*) FROM capa_evaluacion"_s), before);
        // No refused call, nor the setup, left a link between an evaluation and a course.
        QCOMPARE(f.count(u"SELECT count(*) FROM capa_evalprogra"_s), 0);
    }

    // A rating, element or question in use is not deleted; neither is the last rating of a company with
    // captured evaluations. Deleting id 0 (the empty list's placeholder) matches nothing and succeeds.
    void deletionGuards_data() { test::addEngineRows(); }
    // After a save that answers questions 0 and 1, the Bueno rating and question 0 are in use by
    // answers. The instructor element is in use by its questions.
    void deletionGuards()
    {
        Fixture f(test::currentEngine());
        const test::Questionnaire q = test::addQuestionnaire(*f.session);
        const qlonglong course = test::addAttendanceCourse(*f.session, {.attendance = {"Si"}});
        QVERIFY(saveEvaluation(f.connection, company, courseText(course),
                               {{q.questions[0], q.bueno}, {q.questions[1], 0}}) > 0);

        QCOMPARE(deleteEvaluationRating(f.connection, company, q.bueno).usedBy, u"capa_Evaluacion"_s);
        QCOMPARE(deleteEvaluationQuestion(f.connection, company, q.questions[0]).usedBy, u"capa_Evaluacion"_s);
        QCOMPARE(deleteEvaluationElement(f.connection, company, q.instructor).usedBy, u"capa_EvalPregunta"_s);
        // The unanswered question and the unchosen ratings go; the scale's last rating stays.
        QVERIFY(deleteEvaluationQuestion(f.connection, company, q.questions[2]).ok());
        // Once question 2 is deleted the instructor element is accepted for deletion, so question
        // 2 was its only question.
        QVERIFY(deleteEvaluationElement(f.connection, company, q.instructor).ok());
        QVERIFY(deleteEvaluationRating(f.connection, company, q.excelente).ok());
        QVERIFY(deleteEvaluationRating(f.connection, company, q.malo).ok());
        // With its answers removed Bueno is used by no answer, but it is the company's last rating
        // and the company still has an evaluation linked to a course. It is refused as InUse by
        // capa_evalprogra, and one rating remains.
        f.session->exec(u"DELETE FROM capa_evaluacion WHERE idcalificacion = ?"_s, {q.bueno});
        const WriteOutcome last = deleteEvaluationRating(f.connection, company, q.bueno);
        QCOMPARE(last.kind, WriteOutcome::InUse);
        QCOMPARE(last.usedBy, u"capa_evalprogra"_s);
        QCOMPARE(f.count(u"SELECT count(*) FROM capa_evalcalificacion WHERE empresa = 1"_s), 1);

        // The three delete functions share one signature, so they can be looped over; id 0 matches
        // no record and still succeeds.
        for (const auto &remove : {deleteEvaluationRating, deleteEvaluationQuestion, deleteEvaluationElement})
            QVERIFY(remove(f.connection, company, 0).ok());
        QVERIFY(f.db.errors.errors.isEmpty());
    }

    // Rating and element names are unique within a company: another record's name is refused, a
    // record keeps its own, and another company may use the name.
    void namesUniquePerCompany_data() { test::addEngineRows(); }
    void namesUniquePerCompany()
    {
        Fixture f(test::currentEngine());
        const test::Questionnaire q = test::addQuestionnaire(*f.session);
        // A rating is {id, name, image, value, order}, with id 0 for a new record. A new Bueno, or
        // renaming Malo to Bueno, is Taken; Bueno saved under its own id goes through, and its
        // value becomes 8.5.
        QCOMPARE(saveEvaluationRating(f.connection, company, {0, u"Bueno"_s, {}, 7, 4}).kind, WriteOutcome::Taken);
        QCOMPARE(saveEvaluationRating(f.connection, company, {q.malo, u"Bueno"_s, {}, 4, 3}).kind, WriteOutcome::Taken);
        QVERIFY(saveEvaluationRating(f.connection, company, {q.bueno, u"Bueno"_s, {}, 8.5, 2}).ok());
        // Company 2 has no rating named Bueno here, so the same name is accepted there, making two
        // Bueno records in all.
        QVERIFY(saveEvaluationRating(f.connection, companyCode(2), {0, u"Bueno"_s, {}, 8, 1}).ok());
        QCOMPARE(saveEvaluationElement(f.connection, company, {0, u"Instructor"_s}).kind, WriteOutcome::Taken);
        QVERIFY(saveEvaluationElement(f.connection, company, {q.curso, u"Curso"_s}).ok());
        // An element is {id, name}: an id that does not exist is Missing. A question is {id,
        // element, text, order}: element 9999 does not exist, so it is Missing too.
        QCOMPARE(saveEvaluationElement(f.connection, company, {9999, u"Lugar"_s}).kind, WriteOutcome::Missing);
        QCOMPARE(saveEvaluationQuestion(f.connection, company, {0, 9999, u"¿Huérfana?"_s, 1}).kind,
                 WriteOutcome::Missing);
        QCOMPARE(f.count(u"SELECT count(*) FROM capa_evalcalificacion WHERE nombre = 'Bueno'"_s), 2);
        QCOMPARE(f.session->scalar(u"SELECT valor FROM capa_evalcalificacion WHERE idcalificacion = ?"_s, {q.bueno})
                     .toDouble(),
                 8.5);
    }

    // Saving for every company creates the record only where no record of that name exists, in one go.
    void savesForCompaniesWithout_data() { test::addEngineRows(); }
    void savesForCompaniesWithout()
    {
        Fixture f(test::currentEngine());
        // Only company 2 is given a questionnaire, and with it a rating named Bueno, so it is the
        // one company skipped.
        test::addQuestionnaire(*f.session, 2);
        const SaveForAll ratings = saveEvaluationRatingForAll(f.connection, {0, u"Bueno"_s, {}, 8, 2});
        QVERIFY(ratings.ok);
        QStringList saved;
        // Saved codes are trimmed before comparing with the empresa column read as text; every
        // company other than 2 must appear, in code order.
        for (const CompanyName &c : ratings.saved)
            saved << c.code.trimmed();
        QStringList others;
        for (const Row &row :
             f.session->query(u"SELECT empresa FROM empresas WHERE empresa <> 2 ORDER BY empresa"_s).rows)
            others << row.value(0).toString();
        // Every company other than 2 plus company 2 itself: after the save each company holds
        // exactly one Bueno.
        const qlonglong companies = others.size() + 1;
        QCOMPARE(saved, others);
        QCOMPARE(ratings.skipped.size(), 1);
        QCOMPARE(ratings.skipped.first().code, companyCode(2));
        QCOMPARE(f.count(u"SELECT count(*) FROM capa_evalcalificacion WHERE nombre = 'Bueno'"_s), companies);
        // No company has an element named Lugar, so it is saved for every company.
        const SaveForAll elements = saveEvaluationElementForAll(f.connection, u"Lugar"_s);
        QCOMPARE(elements.saved.size(), companies);
        QCOMPARE(f.count(u"SELECT count(*) FROM capa_evaltipopregunta WHERE tipo = 'Lugar'"_s), companies);

        // Passing true stores the header and footer for every company; false stores it for the
        // given company only, leaving company 2 with Arriba.
        const SaveForAll texts = saveEvaluationFormText(f.connection, company, {u"Arriba"_s, u"Abajo"_s}, true);
        QCOMPARE(texts.saved.size(), companies);
        QCOMPARE(evaluationFormText(f.connection, companyCode(others.last().toLongLong())).pie, u"Abajo"_s);
        QVERIFY(saveEvaluationFormText(f.connection, company, {u"Solo 'aquí'"_s, {}}, false).ok);
        QCOMPARE(evaluationFormText(f.connection, company).encabezado, u"Solo 'aquí'"_s);
        QCOMPARE(evaluationFormText(f.connection, companyCode(2)).encabezado, u"Arriba"_s);
    }

    // Quotes are stored as typed; text longer than its column is refused the same on both engines,
    // with nothing stored.
    void textsStoredOrRefused_data() { test::addEngineRows(); }
    void textsStoredOrRefused()
    {
        Fixture f(test::currentEngine());
        const test::Questionnaire q = test::addQuestionnaire(*f.session);
        // Quotes and SQL comment markers in the text come back unchanged, so the text is bound as
        // a value, not pasted into SQL.
        const QString quoted = u"¿Le fue 'útil'? -- '; DROP TABLE capa_evalpregunta; --"_s;
        QVERIFY(saveEvaluationQuestion(f.connection, company, {0, q.curso, quoted, 3}).ok());
        QCOMPARE(f.session->scalar(u"SELECT texto FROM capa_evalpregunta WHERE orden = 3"_s).toString(), quoted);
        // A question exactly kEvaluationQuestionLength long is accepted; one character more fails.
        const QString longest(kEvaluationQuestionLength, u'x');
        QVERIFY(saveEvaluationQuestion(f.connection, company, {0, q.curso, longest, 4}).ok());

        QCOMPARE(saveEvaluationQuestion(f.connection, company, {0, q.curso, longest + u'x', 5}).kind,
                 WriteOutcome::Failed);
        // The rating name and form text one past their limits fail too, giving three logged errors
        // in all. No question with order 5 and no header row exist afterwards.
        QVERIFY(!saveEvaluationRating(f.connection, company, {0, QString(kEvaluationRatingLength + 1, u'r'), {}, 1, 9})
                     .ok());
        QVERIFY(
            !saveEvaluationFormText(f.connection, company, {QString(kEvaluationFormTextLength + 1, u'e'), {}}, false)
                 .ok);
        QCOMPARE(f.db.errors.errors.size(), 3);
        QCOMPARE(f.count(u"SELECT count(*) FROM capa_evalpregunta WHERE orden = 5"_s), 0);
        QCOMPARE(f.count(u"SELECT count(*) FROM capa_evalencabezado"_s), 0);
    }

    // The demo questionnaire: every record re-saved unchanged is accepted, and its two evaluations
    // print with their answers.
    void demoResavesUnchanged_data() { test::addEngineRows(); }
    void demoResavesUnchanged()
    {
        // This seed brings a full questionnaire and two evaluations captured against training
        // courses.
        Fixture f(test::currentEngine(), database::SeedKind::DemoWithTraining);
        const ResultSet elements = evaluationElements(f.connection, company);
        QCOMPARE(elements.size(), 3);
        for (const RowView e : elements.records()) {
            // Each element is saved again under its own id and name, which must not be taken as a
            // clash with itself; the same holds for each of its questions below.
            QVERIFY(saveEvaluationElement(f.connection, company, {e.integer(u"idtipo"_s), e.text(u"tipo"_s)}).ok());
            const ResultSet questions = evaluationQuestions(f.connection, company, e.integer(u"idtipo"_s));
            QVERIFY(!questions.isEmpty());
            for (const RowView r : questions.records())
                QVERIFY(saveEvaluationQuestion(f.connection, company,
                                               {r.integer(u"idpregunta"_s), e.integer(u"idtipo"_s), r.text(u"texto"_s),
                                                r.integer(u"orden"_s)})
                            .ok());
        }
        const ResultSet ratings = evaluationRatings(f.connection, company);
        // Rating names are trimmed before comparing, and the list starts with Excelente.
        QCOMPARE(ratings.first().trimmed(u"nombre"_s), u"Excelente"_s);
        for (const RowView r : ratings.records())
            QVERIFY(saveEvaluationRating(f.connection, company,
                                         {r.integer(u"idcalificacion"_s), r.text(u"nombre"_s), r.text(u"imagen"_s),
                                          r.value(u"valor"_s), r.integer(u"orden"_s)})
                        .ok());
        const EvaluationFormText text = evaluationFormText(f.connection, company);
        QVERIFY(!text.encabezado.isEmpty());
        // The form text read back is saved for company 1 only and must be accepted unchanged.
        QVERIFY(saveEvaluationFormText(f.connection, company, text, false).ok);

        const ResultSet links =
            f.session->query(u"SELECT idprogramacion, idevaluacion FROM capa_evalprogra ORDER BY idevaluacion"_s);
        QCOMPARE(links.size(), 2);
        // Prints the second evaluation by company, course and evaluation number. Its six rows
        // begin with the Curso element.
        const ResultSet filled = f.session->run(
            Call(u"capaEvaluacionLleno"_s).arg(company).arg(links.rows[1].value(0)).arg(links.rows[1].value(1)));
        QCOMPARE(filled.size(), 6);
        QCOMPARE(filled.first().trimmed(u"tipo"_s), u"Curso"_s);
        QVERIFY(f.db.errors.errors.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestEvaluations)
#include "tst_evaluations.moc"
