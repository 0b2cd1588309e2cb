// The grades screen on both engines: only attendees are graded, one worker or all at once, bad grades
// refused with nothing stored, comments kept as typed, workers who left show no grade, the
// rescheduled-course lock, permissions and the grade list read back from its PDF.
#include "AttendanceScreenFixture.h"
#include "programme/CourseHeader.h"
#include "programme/TCalificacion.h"

#include <QCheckBox>
#include <QPlainTextEdit>

using namespace capa;
using test::CatalogFixture;
using test::edit;

namespace {

// Index of the list column that displays each worker's stored grade. The tests read it with
// displayText and compare it with the detail fields, which can differ from it.
constexpr int gradeColumn = 7;

// Finds the screen's comments box by its object name. Every test that types or reads comments goes
// through this helper.
QPlainTextEdit *comments(QWidget *screen)
{
    return CatalogFixture::control<QPlainTextEdit>(screen, "txtComentarios");
}

// A course whose workers 1 and 4 attended (2 did not, 3 was never marked), worker 1 graded 70.
qlonglong gradedCourse(CatalogFixture &f)
{
    const qlonglong id = test::addAttendanceCourse(*f.session, {.attendance = {"Si", "No", "", "Si"}});
    // Only worker 1's row gets a grade and comments. Workers 2 to 4 keep 0 and no comments, which
    // is the state that `untouched` spells out.
    f.session->exec(QStringLiteral("UPDATE capa_empleadoprogramacion SET calificacion = 70, comentarios = 'Bien' "
                                   "WHERE idprogramacion = ? AND codigo = 1"),
                    {id});
    // Marks all four workers with ultmov 'A' and activo 'S' so they start alike. Individual tests
    // then change ultmov or activo for one worker to see how the screen shows him.
    f.session->exec(QStringLiteral("UPDATE empleados SET ultmov = 'A', activo = 'S' WHERE empresa = 1 AND codigo "
                                   "IN (1, 2, 3, 4)"));
    return id;
}

// gradesOf's reading of gradedCourse as created, one "code=grade|comments" entry per worker.
// refusesBadInput compares against it to prove that a refused save wrote nothing.
const QStringList untouched{"1=70|Bien", "2=0|", "3=0|", "4=0|"};

} // namespace

// Each slot with a _data twin runs once per row of its table. Each run builds its own
// CatalogFixture and course, so no row sees data left by another.
class TestTCalificacion : public QObject {
    Q_OBJECT

private slots:
    // Only the workers who attended are listed; choosing one shows his grade and comments.
    void onlyAttendeesAreGraded_data() { test::addEngineRows(); }
    void onlyAttendeesAreGraded()
    {
        CatalogFixture f(test::currentEngine());
        const qlonglong id = gradedCourse(f);
        // Worker 4 attended but is deactivated. He must still be listed, shown as "Baja" in column
        // 9 next to worker 1's "Activo", rather than dropped.
        f.session->exec(QStringLiteral("UPDATE empleados SET activo = 'N' WHERE empresa = 1 AND codigo = 4"));
        auto s = f.open<TCalificacion>();
        QCOMPARE(s->windowTitle(), QStringLiteral("Calificación de Trabajadores a Cursos"));
        test::chooseCourse(s.get(), id);
        // Choosing a course that has attendees raises no message at all.
        QVERIFY(f.messages.texts().isEmpty());
        // Column 1 holds the worker codes: 1 and 4 are the "Si" attendees, while 2 ("No") and 3
        // (never marked) are left out.
        QCOMPARE(test::columnValues(s->list(), 1), (QStringList{"1", "4"}));
        QCOMPARE(test::columnValues(s->list(), 9), (QStringList{"Activo", "Baja"}));
        // Right after choosing the course the first row is current, so the list cell and the
        // detail both show worker 1's 70.
        QCOMPARE(s->list()->displayText(0, gradeColumn).trimmed(), QStringLiteral("70"));
        QCOMPARE(edit(s.get(), "txtCalificacion")->text(), QStringLiteral("70"));
        QCOMPARE(comments(s.get())->toPlainText(), QStringLiteral("Bien"));
        // Moving to row 1 (worker 4) reloads the detail from that row's stored 0 and empty
        // comments. The detail follows the current row.
        QVERIFY(s->list()->setCurrentRow(1));
        QCOMPARE(edit(s.get(), "txtCalificacion")->text(), QStringLiteral("0"));
        QCOMPARE(comments(s.get())->toPlainText(), QString());

        // A course nobody attended lists nobody, and there is nothing to save.
        const qlonglong nobody =
            test::addAttendanceCourse(*f.session, {.key = QStringLiteral("NAD-01"), .attendance = {"No", ""}});
        // The second course is chosen on the same open screen, so its empty list replaces the
        // first course's two rows.
        test::chooseCourse(s.get(), nobody);
        QCOMPARE(s->list()->rowCount(), 0);
        CatalogFixture::press(s.get(), "btnGuardar");
        QCOMPARE(f.messages.texts(), QStringList{QStringLiteral("No existen datos para guardar.")});
    }

    // The selected worker, or every listed one with "Calificar a Todos", gets the grade and the comments
    // exactly as typed; workers not listed keep theirs. No message follows a save.
    void savesOneOrAll_data()
    {
        // The engine is carried as an int and cast back to Engine in the test body.
        QTest::addColumn<int>("engine");
        QTest::addColumn<bool>("all");
        QTest::addColumn<QString>("grade");
        QTest::addColumn<QString>("comment");
        QTest::addColumn<QStringList>("expected");
        // Quotes, a semicolon and a comment marker in one string. The expected rows require it
        // stored character for character.
        const QString quoted = QStringLiteral("Excelente 'trabajo'; DROP TABLE capa_curso; --");
        for (const Engine e : test::testEngines()) {
            const QByteArray n = test::engineName(e).toUtf8();
            // Only the selected worker 4 changes, and worker 1 keeps 70|Bien because chkTodos is
            // off.
            QTest::newRow(n + " one") << int(e) << false << QStringLiteral("95") << quoted
                                      << QStringList{"1=70|Bien", "2=0|", "3=0|", "4=95|" + quoted};
            // The grade " 80 " is stored as 80, so surrounding spaces are accepted. With chkTodos
            // on, both listed workers 1 and 4 get it, while 2 and 3 keep 0.
            QTest::newRow(n + " all") << int(e) << true << QStringLiteral(" 80 ") << QStringLiteral("Aprobado")
                                      << QStringList{"1=80|Aprobado", "2=0|", "3=0|", "4=80|Aprobado"};
            // 100 is accepted: it is the highest grade, and 101 is refused in refusesBadInput.
            // Saving empty comments to all replaces worker 1's 'Bien' with nothing.
            QTest::newRow(n + " bounds") << int(e) << true << QStringLiteral("100") << QString()
                                         << QStringList{"1=100|", "2=0|", "3=0|", "4=100|"};
            // A grade of 0 is a valid value and is saved with its comment. It is not treated as a
            // missing grade.
            QTest::newRow(n + " zero") << int(e) << false << QStringLiteral("0") << QStringLiteral("No aplica")
                                       << QStringList{"1=70|Bien", "2=0|", "3=0|", "4=0|No aplica"};
        }
    }
    void savesOneOrAll()
    {
        QFETCH(int, engine);
        QFETCH(bool, all);
        QFETCH(QString, grade);
        QFETCH(QString, comment);
        QFETCH(QStringList, expected);
        CatalogFixture f(static_cast<Engine>(engine));
        const qlonglong id = gradedCourse(f);
        auto s = f.open<TCalificacion>();
        test::chooseCourse(s.get(), id);
        // The row is chosen before typing, because choosing a row loads that worker's grade and
        // comments into the fields and would overwrite whatever was typed first.
        QVERIFY(s->list()->setCurrentRow(1));
        edit(s.get(), "txtCalificacion")->setText(grade);
        comments(s.get())->setPlainText(comment);
        CatalogFixture::control<QCheckBox>(s.get(), "chkTodos")->setChecked(all);
        CatalogFixture::press(s.get(), "btnGuardar");
        QVERIFY2(f.messages.texts().isEmpty(), qPrintable(f.messages.texts().join(u'\n')));
        // gradesOf reads the database directly, so this checks what was stored rather than what
        // the screen shows.
        QCOMPARE(test::gradesOf(*f.session, id), expected);
        // The list is read again, and the worker stays selected with what was stored.
        QCOMPARE(s->list()->currentRow(), 1);
        // The list is compared with the trimmed grade, so the row " 80 " expects "80" in the grade
        // column.
        QCOMPARE(s->list()->displayText(1, gradeColumn).trimmed(), grade.trimmed());
        QCOMPARE(comments(s.get())->toPlainText(), comment);
    }

    // A grade that is missing, not a number, negative, with decimals or above 100, and comments longer
    // than the column, are refused once with a message naming the field: nothing is stored, for one
    // worker or for all, and what was typed stays.
    void refusesBadInput_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<bool>("all");
        QTest::addColumn<QString>("grade");
        QTest::addColumn<QString>("comment");
        QTest::addColumn<QString>("message");
        for (const Engine e : test::testEngines()) {
            const QByteArray n = test::engineName(e).toUtf8();
            // Each bad value is tried with chkTodos off and on, so both the one-worker path and
            // the all-workers path must refuse it.
            for (const bool all : {false, true}) {
                const QByteArray r = n + (all ? " all" : " one");
                // A grade made only of spaces counts as missing. Its message differs from the
                // field-named messages below.
                QTest::newRow(r + " empty") << int(e) << all << QStringLiteral("  ") << QString()
                                            << QStringLiteral("Debe indicar una calificacion");
                // "8O" uses the letter O, so it looks like a number but is not one.
                QTest::newRow(r + " letters")
                    << int(e) << all << QStringLiteral("8O") << QString()
                    << QStringLiteral("El campo \"Calificación\" sólo admite números; \"8O\" no es un número.");
                QTest::newRow(r + " negative")
                    << int(e) << all << QStringLiteral("-5") << QString()
                    << QStringLiteral("El campo \"Calificación\" no admite valores negativos.");
                QTest::newRow(r + " decimals")
                    << int(e) << all << QStringLiteral("85.5") << QString()
                    << QStringLiteral("El campo \"Calificación\" sólo admite números enteros.");
                QTest::newRow(r + " above 100") << int(e) << all << QStringLiteral("101") << QString()
                                                << QStringLiteral("El campo \"Calificación\" admite como máximo 100.");
                // 251 characters is one more than the 250 the message names as the limit.
                QTest::newRow(r + " long comments")
                    << int(e) << all << QStringLiteral("90") << QString(251, u'x')
                    << QStringLiteral("El campo \"Comentarios\" admite como máximo 250 caracteres.");
            }
        }
    }
    void refusesBadInput()
    {
        QFETCH(int, engine);
        QFETCH(bool, all);
        QFETCH(QString, grade);
        QFETCH(QString, comment);
        QFETCH(QString, message);
        CatalogFixture f(static_cast<Engine>(engine));
        const qlonglong id = gradedCourse(f);
        auto s = f.open<TCalificacion>();
        test::chooseCourse(s.get(), id);
        // No row is chosen here, so the first row loaded by chooseCourse is the one the one-worker
        // rows would have saved to.
        edit(s.get(), "txtCalificacion")->setText(grade);
        comments(s.get())->setPlainText(comment);
        CatalogFixture::control<QCheckBox>(s.get(), "chkTodos")->setChecked(all);
        CatalogFixture::press(s.get(), "btnGuardar");
        // Exactly one message: the refusal is reported once, whether one worker or all of them
        // were targeted.
        QCOMPARE(f.messages.texts(), QStringList{message});
        // Comparing with `untouched` shows that even worker 1's 70|Bien survives a refused
        // save-to-all.
        QCOMPARE(test::gradesOf(*f.session, id), untouched);
        QCOMPARE(edit(s.get(), "txtCalificacion")->text(), grade);
        QCOMPARE(comments(s.get())->toPlainText(), comment);
        // The refusal also leaves the fixture's database error log empty.
        QVERIFY(f.db.errors.errors.isEmpty());
    }

    // A worker who left the company (ultmov 'B') shows 0 and no comments even with a grade stored.
    void workerWhoLeftShowsNoGrade_data() { test::addEngineRows(); }
    void workerWhoLeftShowsNoGrade()
    {
        CatalogFixture f(test::currentEngine());
        const qlonglong id = gradedCourse(f);
        // Worker 4 now has a stored grade of 90 and comments, so a blank detail for him can only
        // come from his ultmov.
        f.session->exec(QStringLiteral("UPDATE capa_empleadoprogramacion SET calificacion = 90, comentarios = 'Se fue' "
                                       "WHERE idprogramacion = ? AND codigo = 4"),
                        {id});
        f.session->exec(QStringLiteral("UPDATE empleados SET ultmov = 'B' WHERE empresa = 1 AND codigo = 4"));
        // Worker 1 gets a NULL ultmov and still shows 70 below, so NULL is not treated as having
        // left.
        f.session->exec(QStringLiteral("UPDATE empleados SET ultmov = NULL WHERE empresa = 1 AND codigo = 1"));
        auto s = f.open<TCalificacion>();
        test::chooseCourse(s.get(), id);
        QCOMPARE(edit(s.get(), "txtCalificacion")->text(), QStringLiteral("70"));
        QVERIFY(s->list()->setCurrentRow(1));
        // The list column still shows the stored 90. Only the detail fields show 0 and no comments
        // for the worker who left.
        QCOMPARE(s->list()->displayText(1, gradeColumn).trimmed(), QStringLiteral("90"));
        QCOMPARE(edit(s.get(), "txtCalificacion")->text(), QStringLiteral("0"));
        QCOMPARE(comments(s.get())->toPlainText(), QString());
    }

    // J1 gives "Guardar", J2 "Imprimir"; a rescheduled course keeps "Guardar" off whatever J1 grants.
    void permissionsAndLock_data()
    {
        // The engine, options and enabled columns come from the fixture here, as the QFETCH calls
        // in permissionsAndLock read them. The rescheduled flag is added after them.
        CatalogFixture::addOptionColumns();
        QTest::addColumn<bool>("rescheduled");
        for (const Engine e : test::testEngines()) {
            const QByteArray n = test::engineName(e).toUtf8();
            // With no option granted, only the course search button stays enabled.
            QTest::newRow(n + " none") << int(e) << QStringList{} << QStringList{"btnBuscarProgramaciones"} << false;
            QTest::newRow(n + " J1") << int(e) << QStringList{"J1"}
                                     << QStringList{"btnGuardar", "btnBuscarProgramaciones"} << false;
            QTest::newRow(n + " J2") << int(e) << QStringList{"J2"}
                                     << QStringList{"btnImprimir", "btnBuscarProgramaciones"} << false;
            // Both options plus a rescheduled course: Imprimir is kept, but Guardar stays off even
            // though J1 is granted.
            QTest::newRow(n + " both, rescheduled")
                << int(e) << QStringList{"J1", "J2"} << QStringList{"btnImprimir", "btnBuscarProgramaciones"} << true;
            QTest::newRow(n + " none, rescheduled")
                << int(e) << QStringList{} << QStringList{"btnBuscarProgramaciones"} << true;
        }
    }
    void permissionsAndLock()
    {
        QFETCH(int, engine);
        QFETCH(QStringList, options);
        QFETCH(QStringList, enabled);
        QFETCH(bool, rescheduled);
        CatalogFixture f(static_cast<Engine>(engine));
        // The grants are set before the screen is opened.
        f.withOptions(options);
        const qlonglong id = gradedCourse(f);
        // Giving the course an idreprogramacion is what header()->rescheduled() must report once
        // the course is chosen.
        if (rescheduled)
            f.session->exec(
                QStringLiteral("UPDATE capa_programacion SET idreprogramacion = 3 WHERE idprogramacion = ?"), {id});
        auto s = f.open<TCalificacion>();
        test::chooseCourse(s.get(), id);
        QCOMPARE(s->header()->rescheduled(), rescheduled);
        // enabledButtons gives the enabled names among the three in the order asked. The expected
        // lists keep that same order.
        QCOMPARE(test::enabledButtons(s.get(), {"btnGuardar", "btnImprimir", "btnBuscarProgramaciones"}), enabled);
    }

    // The grade list, rendered to PDF and read back: attendees only, grades without decimals, comments
    // as typed, the average and the course.
    void printsTheGradeList_data() { test::addEngineRows(); }
    void printsTheGradeList()
    {
        CatalogFixture f(test::currentEngine());
        // Printing is redirected to PDF before the screen opens. f.printout then holds the
        // definition used and the pages read back.
        f.printToPdf();
        auto s = f.open<TCalificacion>();
        // Printing before any course is chosen is refused with a message. The message is cleared
        // so the later check can expect none.
        CatalogFixture::press(s.get(), "btnImprimir");
        QCOMPARE(f.messages.texts(), QStringList{QStringLiteral("Debe seleccionar una programacion.")});
        f.messages.clear();

        const qlonglong id = gradedCourse(f);
        // The doubled quotes are SQL escapes, so the stored comment is Muy 'bueno'. With worker
        // 1's 70, the average becomes (70 + 90) / 2 = 80, printed as "Promedio: 80.00".
        f.session->exec(QStringLiteral("UPDATE capa_empleadoprogramacion SET calificacion = 90, comentarios = "
                                       "'Muy ''bueno''' WHERE idprogramacion = ? AND codigo = 4"),
                        {id});
        // Names W1 to W4 make each worker's presence or absence on the page easy to check.
        for (int code = 1; code <= 4; ++code)
            f.session->exec(QStringLiteral("UPDATE empleados SET nombre = ? WHERE empresa = 1 AND codigo = ?"),
                            {QStringLiteral("W%1").arg(code), code});
        test::chooseCourse(s.get(), id);
        CatalogFixture::press(s.get(), "btnImprimir");
        QVERIFY2(f.messages.texts().isEmpty(), qPrintable(f.messages.texts().join(u'\n')));
        QCOMPARE(f.printout.definition, QStringLiteral("capaCalificaciones.fr3"));
        QCOMPARE(f.printout.pages.size(), 1);
        // The PDF's font joins "fi" into one ligature; a reader sees the letters.
        const QString page = f.printout.pages.first().replace(QChar(0xFB01), QStringLiteral("fi"));
        for (const QString &e :
             {QStringLiteral("CALIFICACIONES DEL CURSO"), QStringLiteral("SEG-01"),
              QStringLiteral("Seguridad en planta"), QStringLiteral("Laura Méndez Ortiz"), QStringLiteral("W1"),
              QStringLiteral("W4"), QStringLiteral("Muy 'bueno'"), QStringLiteral("Trabajadores calificados: 2"),
              QStringLiteral("Promedio: 80.00"), QStringLiteral("Página 1 de 1")})
            QVERIFY2(page.contains(e), qPrintable(e + u'\n' + page));
        // W2 and W3 did not attend, so they must not print. "90.00" must not appear, which shows
        // grades are printed without decimals while the average keeps two.
        for (const QString &a : {QStringLiteral("W2"), QStringLiteral("W3"), QStringLiteral("90.00")})
            QVERIFY2(!page.contains(a), qPrintable(a + u'\n' + page));
        // The grade 90 must still appear as a whole word, for example not as part of a longer
        // number.
        QVERIFY(page.contains(QRegularExpression(QStringLiteral("\\b90\\b"))));
        // Whatever pdfOverprints reports for the written reporte.PDF must be empty. On failure the
        // message lists the findings.
        const QStringList overprints = test::pdfOverprints(f.printFolder.filePath(QStringLiteral("reporte.PDF")), 10);
        QVERIFY2(overprints.isEmpty(), qPrintable(overprints.join(u'\n')));
    }
};

// QTEST_MAIN generates the main that runs every slot. The .moc include is needed because the
// Q_OBJECT class lives in this .cpp file.
QTEST_MAIN(TestTCalificacion)
#include "tst_tcalificacion.moc"
