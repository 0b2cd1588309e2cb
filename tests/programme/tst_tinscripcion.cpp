/*
 * Drives the worker enrolment screen TInscripcion through Qt Test, once per database engine row,
 * and checks single and bulk enrolment, removal with and without cancellation mail, enrolment
 * notices, locking, option-based permissions and the printed list. Each slot builds an
 * EnrollmentFixture, seeds enrolments, and opens the screen with openOn, which sets the start
 * fields before show(). Buttons are pressed by object name, and results are read back from the
 * fixture: enrolments as "worker:attendance:grade" strings, the queued message texts and kinds,
 * and the mails an SmtpSink captured. Mail tests need the sink's port saved as the mail account
 * and a WorkingFolder holding the templates, both in place before any press.
 */
#include "framework/TArrayBrowse.h"
#include "programme/TBusProgramaciones.h"
#include "programme/TInscripcion.h"
#include "reports/SmtpSink.h"
#include "support/EnrollmentFixture.h"

#include <QJsonArray>
#include <QLabel>
#include <QTableView>
#include <QTest>

using namespace capa;
using namespace Qt::Literals::StringLiterals;
using test::CatalogFixture;
using test::EnrollmentFixture;
using test::SmtpSink;

namespace {

// The screen's message texts, compared verbatim against whole QStringLists, so any change of
// wording on the screen has to be repeated here.
const QString notChosen = u"Debe seleccionar una programacion."_s;
const QString duplicate = u"El empleado ya fue asignado al curso programado."_s;
const QString askOne = u"Desea enviar mail de cancelacion al empleado."_s;
const QString askAll = u"Desea enviar los correos electronicos de cancelacion a los empleados."_s;
// Used only as the opening of the report after a bulk removal in which some cancellation mail
// could not be sent.
const QString cancellationFailed = u"Uno o varios envíos de correo de cancelacion no pudieron efecturarse."_s;

// The buttons that change enrolments or send mail; rescheduledCourseIsLocked expects all five
// disabled on a locked course and all five enabled otherwise, while btnImprimir is checked
// separately because it stays enabled.
const std::initializer_list<const char *> writingButtons{"btnInscribir", "btnInscribirTodos", "btnQuitar",
                                                         "btnQuitarTodos", "btnMail"};

// The screen opened as the scheduling screen opens it: on the fixture's course (empty: nothing chosen).
std::unique_ptr<TInscripcion> openOn(EnrollmentFixture &f, const QString &programme)
{
    // Both start fields are assigned before show(), and an empty programme also clears the course
    // name, which is how actionsNeedACourse opens the screen with nothing chosen.
    auto s = std::make_unique<TInscripcion>(*f.context);
    f.handOver(*s);
    s->IniciarConProgramacion = programme;
    s->IniciarNombreCurso = programme.isEmpty() ? QString() : u"Prevención de riesgos en máquinas"_s;
    s->show();
    return s;
}

std::unique_ptr<TInscripcion> openOnCourse(EnrollmentFixture &f)
{
    // The course id is padded on the left with spaces to width 10, so id 7 is passed as nine
    // spaces and "7"; rescheduledCourseIsLocked passes the unpadded number, so both forms reach
    // the screen.
    return openOn(f, QString::number(f.course).rightJustified(10));
}

// Selects the row of `list` whose worker code is `code`.
void select(TArrayBrowse *list, qlonglong code)
{
    // Column 1 holds the worker code as text; a failed QVERIFY here returns only from this helper,
    // but the test is already recorded as failed.
    QVERIFY(list->setCurrentRow(test::rowOf(list, 1, QString::number(code))));
}

// "Buscar Programaciones", choosing the course named `courseName` in the lookup, or leaving with "Salir"
// when it is empty.
void chooseInLookup(TInscripcion *s, const QString &courseName)
{
    // The second lambda receives the modal opened by the press and must end it by pressing one of
    // the lookup's buttons: btnSalir for an empty name, otherwise btnAceptar on the row whose
    // column 1 matches the course name.
    CatalogFixture::whileModal([&] { CatalogFixture::press(s, "btnBuscarProgramaciones"); },
                               [&](QWidget *modal) {
                                   auto *lookup = qobject_cast<TBusProgramaciones *>(modal);
                                   QVERIFY(lookup);
                                   if (courseName.isEmpty()) {
                                       CatalogFixture::press(lookup, "btnSalir");
                                       return;
                                   }
                                   lookup->browse()->setCurrentRow(test::rowOf(lookup->browse(), 1, courseName));
                                   CatalogFixture::press(lookup, "btnAceptar");
                               });
}

// The example templates the program ships, in a working folder the test makes current.
struct WorkingFolder {
    // The current path is saved before the temporary folder is made current, so the destructor can
    // put it back.
    WorkingFolder()
    {
        previous = QDir::currentPath();
        for (const QString &name : {u"FormatoMailInscritos.txt"_s, u"FormatoMailCancelaInscripcion.txt"_s})
            QFile::copy(QStringLiteral(CALVENTO_SOURCE_DIR "/data/") + name, dir.filePath(name));
        QDir::setCurrent(dir.path());
    }
    // Restored in the destructor body, which runs before the member QTemporaryDir is destroyed, so
    // the folder is no longer current when it is removed.
    ~WorkingFolder() { QDir::setCurrent(previous); }
    QTemporaryDir dir;
    QString previous;
};

QStringList recipients(const SmtpSink &sink)
{
    QStringList list;
    for (const QJsonObject &m : sink.messages())
        list << m.value("rcpt_tos"_L1).toArray().first().toString();
    return list;
}

// The colour the list paints behind the "Estatus" cell of the worker `code`.
QColor statusBackground(TArrayBrowse *list, qlonglong code)
{
    // rowOf gives the model row, while rowAt maps a visual position to a model row, so the loop
    // finds where that row is drawn even when the list shows its rows in another order.
    const int row = test::rowOf(list, 1, QString::number(code));
    int position = 0;
    while (list->rowAt(position) != row)
        ++position;
    QTableView *view = list->view();
    // Column 8 is the status column, the one whose value reads "Baja" in enrollOne.
    const QModelIndex index = view->model()->index(position, 8);
    // Scrolling first keeps the cell inside the viewport; otherwise visualRect could fall outside
    // the grabbed image.
    view->scrollTo(index);
    const QRect cell = view->visualRect(index);
    // The pixel two pixels in from the cell's top-left corner is sampled from a grab of the
    // viewport, so it is the colour actually painted, clear of the grid line.
    return view->viewport()->grab().toImage().pixelColor(cell.left() + 2, cell.top() + 2);
}

} // namespace

// Every slot has a _data partner, and the fixture in each slot is built on the engine of the
// current data row.
class TestTInscripcion : public QObject {
    Q_OBJECT

private slots:
    // One at a time, from the button or a double click: attendance "No", grade 0; a second time is refused.
    // The candidates are every worker, those who left marked red.
    void enrollOne_data() { test::addEngineRows(); }
    void enrollOne()
    {
        EnrollmentFixture f(test::currentEngine());
        auto s = openOnCourse(f);
        QCOMPARE(s->windowTitle(), u"Inscripción de Trabajadores a una Programación"_s);
        QCOMPARE(CatalogFixture::control<QLabel>(s.get(), "lblClave")->text(), u"SEG-01"_s);
        // All five fixture workers are candidates, including those who left the company.
        QCOMPARE(s->candidates()->rowCount(), 5);
        QCOMPARE(s->candidates()->value(2, 8).toString(), u"Baja"_s);
        QCOMPARE(s->candidates()->value(0, 7).toString(), u"Producción Estampado"_s);
        // The red must be exactly RGB 255, 0, 0 for worker 3; worker 2's status cell may be any
        // other colour.
        QCOMPARE(statusBackground(s->candidates(), 3), QColor(255, 0, 0));
        QVERIFY(statusBackground(s->candidates(), 2) != QColor(255, 0, 0));
        QCOMPARE(s->enrolled()->rowCount(), 0);

        select(s->candidates(), 2);
        // Enrols the selected worker 2; the accepted signal is emitted directly with worker 3's
        // model row, standing in for a double click.
        CatalogFixture::press(s.get(), "btnInscribir");
        // Those who left the company can be enrolled too.
        emit s->candidates()->accepted(test::rowOf(s->candidates(), 1, u"3"_s));
        QCOMPARE(f.enrolments(), (QStringList{u"2:No:0"_s, u"3:No:0"_s}));
        QCOMPARE(s->enrolled()->rowCount(), 2);
        QCOMPARE(s->enrolled()->value(0, 2).toString(), u"María"_s);
        // The count of enrolled workers is shown against the course's quota of 20.
        QCOMPARE(CatalogFixture::control<QLabel>(s.get(), "lblInscritos")->text(), u"Inscritos 2 / Cupo 20"_s);
        QVERIFY(f.messages.texts().isEmpty());

        // Worker 2 is still selected, so this press tries to enrol the same worker again and is
        // refused, with no database error and no change to the enrolments.
        CatalogFixture::press(s.get(), "btnInscribir");
        QCOMPARE(f.messages.texts(), QStringList{duplicate});
        QCOMPARE(f.enrolments(), (QStringList{u"2:No:0"_s, u"3:No:0"_s}));
        QVERIFY(f.db.errors.errors.isEmpty());
    }

    // On a half-enrolled course only the others are added, with an empty attendance, and nothing is said;
    // those already on it keep their attendance and grade.
    void enrollAll_data() { test::addEngineRows(); }
    void enrollAll()
    {
        EnrollmentFixture f(test::currentEngine());
        // Worker 1 carries attendance "Si" and grade 8.5; worker 4 carries "No" with grade 0.
        f.enrol(1, u"Si"_s, 8.5);
        f.enrol(4, u"No"_s);
        auto s = openOnCourse(f);
        QCOMPARE(s->enrolled()->rowCount(), 2);
        CatalogFixture::press(s.get(), "btnInscribirTodos");
        // Newly added workers get an empty attendance, hence "2::0", while workers 1 and 4 keep
        // their values; the list runs in worker order.
        QCOMPARE(f.enrolments(), (QStringList{u"1:Si:8.5"_s, u"2::0"_s, u"3::0"_s, u"4:No:0"_s, u"5::0"_s}));
        QCOMPARE(s->enrolled()->rowCount(), 5);
        QVERIFY(f.messages.texts().isEmpty());
    }

    // "Quitar" asks about the notice; "no" still takes the worker off, and no mail goes.
    void removeOneAnsweringNo_data() { test::addEngineRows(); }
    void removeOneAnsweringNo()
    {
        EnrollmentFixture f(test::currentEngine());
        // A real mail account and the templates are present, so the "no" answer is the only reason
        // no mail goes out.
        SmtpSink sink(SmtpSink::Security::Plain);
        f.saveMailAccount(sink.port());
        WorkingFolder folder;
        f.enrol(1, u"Si"_s, 9);
        f.enrol(2, u"No"_s);
        auto s = openOnCourse(f);
        select(s->enrolled(), 1);
        // Queues the reply that the next question will receive.
        f.messages.answer(false);
        CatalogFixture::press(s.get(), "btnQuitar");
        QCOMPARE(f.messages.texts(), QStringList{askOne});
        QCOMPARE(f.messages.messages.first().kind, MessageService::Kind::NoYes);
        QCOMPARE(f.enrolments(), QStringList{u"2:No:0"_s});
        QCOMPARE(s->enrolled()->rowCount(), 1);
        QVERIFY(sink.messages().isEmpty());
    }

    // "Quitar Todos" answering "no": everyone off the course, other courses untouched.
    void removeAllAnsweringNo_data() { test::addEngineRows(); }
    void removeAllAnsweringNo()
    {
        EnrollmentFixture f(test::currentEngine());
        const qlonglong other = f.addCourse(u"OTRO"_s);
        f.enrol(1, u"Si"_s, 9);
        // An empty attendance is removed too.
        f.enrol(2, u""_s);
        f.enrol(1, u"No"_s, 0, other);
        auto s = openOnCourse(f);
        f.messages.answer(false);
        CatalogFixture::press(s.get(), "btnQuitarTodos");
        QCOMPARE(f.messages.texts(), QStringList{askAll});
        QVERIFY(f.enrolments().isEmpty());
        QCOMPARE(f.enrolments(other).size(), 1);
        QCOMPARE(s->enrolled()->rowCount(), 0);
    }

    // Before a course is chosen, and after leaving the lookup with "Salir", every action refuses.
    void actionsNeedACourse_data() { test::addEngineRows(); }
    void actionsNeedACourse()
    {
        EnrollmentFixture f(test::currentEngine());
        // An empty programme opens with nothing chosen and no candidates loaded.
        auto s = openOn(f, QString());
        QCOMPARE(CatalogFixture::control<QLabel>(s.get(), "lblProgramacion")->text(), u"Programación"_s);
        QCOMPARE(s->candidates()->rowCount(), 0);
        // The messages are cleared before each press, so every button, printing included, must
        // give exactly one refusal.
        for (const char *button :
             {"btnInscribir", "btnInscribirTodos", "btnQuitar", "btnQuitarTodos", "btnMail", "btnImprimir"}) {
            f.messages.clear();
            CatalogFixture::press(s.get(), button);
            QCOMPARE(f.messages.texts(), QStringList{notChosen});
        }
        chooseInLookup(s.get(), u"Prevención de riesgos en máquinas"_s);
        QCOMPARE(s->candidates()->rowCount(), 5);
        // Leaving the lookup with "Salir" does not keep the previous course: the label and both
        // lists are emptied.
        chooseInLookup(s.get(), QString());
        QCOMPARE(CatalogFixture::control<QLabel>(s.get(), "lblProgramacion")->text(), QString());
        QCOMPARE(s->candidates()->rowCount(), 0);
        QCOMPARE(s->enrolled()->rowCount(), 0);
        f.messages.clear();
        // After that, bulk enrolment refuses again and writes nothing.
        CatalogFixture::press(s.get(), "btnInscribirTodos");
        QCOMPARE(f.messages.texts(), QStringList{notChosen});
        QVERIFY(f.enrolments().isEmpty());
    }

    // A rescheduled course chosen with "Buscar Programaciones" can only be printed; chosen by the opener
    // it is not locked.
    void rescheduledCourseIsLocked_data() { test::addEngineRows(); }
    void rescheduledCourseIsLocked()
    {
        EnrollmentFixture f(test::currentEngine());
        // The second argument makes the course rescheduled; the lookup lists it as "Curso MOV".
        const qlonglong moved = f.addCourse(u"MOV"_s, true);
        auto s = openOn(f, QString());
        chooseInLookup(s.get(), u"Curso MOV"_s);
        QVERIFY(!CatalogFixture::control<QLabel>(s.get(), "lblReprogramado")->isHidden());
        QCOMPARE(test::enabledButtons(s.get(), writingButtons), QStringList());
        QVERIFY(CatalogFixture::control(s.get(), "btnImprimir")->isEnabled());
        QCOMPARE(s->candidates()->rowCount(), 5);
        // A double click on a candidate does not get round the lock.
        emit s->candidates()->accepted(0);
        QVERIFY(f.enrolments(moved).isEmpty());

        // Choosing an ordinary course again hides the label and enables all five writing buttons.
        chooseInLookup(s.get(), u"Prevención de riesgos en máquinas"_s);
        QVERIFY(CatalogFixture::control<QLabel>(s.get(), "lblReprogramado")->isHidden());
        QCOMPARE(test::enabledButtons(s.get(), writingButtons).size(), 5);

        // The same rescheduled id, opened directly and unpadded, leaves the screen unlocked, so
        // the lock comes only from choosing in the lookup.
        auto opened = openOn(f, QString::number(moved));
        QVERIFY(CatalogFixture::control<QLabel>(opened.get(), "lblReprogramado")->isHidden());
        QCOMPARE(test::enabledButtons(opened.get(), writingButtons).size(), 5);
    }

    // H1 enrolls, H2 removes, H3 prints; choosing a course that is not rescheduled gives back no more than
    // the options allow.
    void permissions_data()
    {
        // Declares the engine, options and enabled columns that permissions fetches.
        CatalogFixture::addOptionColumns();
        for (Engine e : test::testEngines()) {
            const QByteArray n = test::engineName(e).toUtf8();
            // With no options granted, none of the gated buttons may be enabled.
            QTest::newRow(n + " none") << int(e) << QStringList() << QStringList();
            QTest::newRow(n + " H1") << int(e) << QStringList{u"H1"_s}
                                     << QStringList{u"btnInscribir"_s, u"btnInscribirTodos"_s};
            QTest::newRow(n + " H2") << int(e) << QStringList{u"H2"_s}
                                     << QStringList{u"btnQuitar"_s, u"btnQuitarTodos"_s};
            QTest::newRow(n + " H3") << int(e) << QStringList{u"H3"_s} << QStringList{u"btnImprimir"_s};
        }
    }
    void permissions()
    {
        QFETCH(int, engine);
        QFETCH(QStringList, options);
        QFETCH(QStringList, enabled);
        EnrollmentFixture f(static_cast<Engine>(engine));
        f.withOptions(options);
        // btnMail is left out because it is not tied to these options.
        const std::initializer_list<const char *> gated{"btnInscribir", "btnInscribirTodos", "btnQuitar",
                                                        "btnQuitarTodos", "btnImprimir"};
        auto s = openOnCourse(f);
        // enabledButtons lists the enabled names in the order given by gated, so the expected
        // lists follow that order.
        QCOMPARE(test::enabledButtons(s.get(), gated), enabled);
        chooseInLookup(s.get(), u"Prevención de riesgos en máquinas"_s);
        // Choosing a non-rescheduled course in the lookup re-enables buttons, but only those the
        // options allow.
        QCOMPARE(test::enabledButtons(s.get(), gated), enabled);
    }

    // The notice to every enrolled worker with an address: every placeholder replaced, accents intact; the
    // address the server refuses and the worker without one are told at the end.
    void enrollmentNotices_data() { test::addEngineRows(); }
    void enrollmentNotices()
    {
        EnrollmentFixture f(test::currentEngine());
        SmtpSink sink(SmtpSink::Security::Plain);
        f.saveMailAccount(sink.port());
        WorkingFolder folder;
        // Four workers are enrolled in the order 1, 3, 4, 2: two with accepted addresses, one
        // whose address the server refuses and one without any, so three sends are attempted.
        for (qlonglong worker : {1, 3, 4, 2})
            f.enrol(worker, u"No"_s);
        auto s = openOnCourse(f);
        CatalogFixture::press(s.get(), "btnMail");

        // Only the two accepted mails reach the sink; their order is not the enrolment order.
        QCOMPARE(recipients(sink), (QStringList{u"jose.pena@empresa.test"_s, u"maria.lopez@empresa.test"_s}));
        const QJsonObject first = sink.messages().first();
        QCOMPARE(first.value("subject"_L1).toString(), u"Usted ha sido inscrito a un curso de capacitación."_s);
        QCOMPARE(first.value("from"_L1).toString(), u"capacitacion@empresa.test"_s);
        const QString body = first.value("body"_L1).toString();
        for (const QString &expected :
             {u"MINERA DEL NORTE"_s, u"Estimado(a) José Ángel:"_s, u"\"Prevención de riesgos en máquinas\""_s,
              u"Fecha de inicio:   09/03/2026"_s, u"Fecha de término:  11/03/2026"_s, u"Hora de inicio:    08:00:00"_s,
              u"Duración:          12.00 horas"_s, u"Lugar:             AULA DE CAPACITACIÓN 1"_s,
              u"Lic. Marta Ruíz\nCoordinadora de Capacitación"_s})
            QVERIFY2(body.contains(expected), qPrintable(expected + u"\n---\n"_s + body));
        // No '<' or '>' may remain anywhere in the body.
        QVERIFY2(!body.contains(u'<') && !body.contains(u'>'), qPrintable(body));
        QVERIFY(sink.messages().at(1).value("body"_L1).toString().contains(u"Estimado(a) María:"_s));

        // A single Stop message closes the run: 2 of 3 sent, 1 worker without an address, and the
        // refused address listed with the worker's first name.
        QCOMPARE(f.messages.messages.size(), 1);
        QCOMPARE(f.messages.messages.first().kind, MessageService::Kind::Stop);
        const QString report = f.messages.texts().first();
        QVERIFY2(report.startsWith(u" Proceso terminado. \nCorreos enviados: 2 de 3.\n"
                                   u"Trabajadores sin correo electrónico: 1.\nNo se pudo enviar a:\n"
                                   u"  ana.diaz@rechazado.test (Ana):"_s),
                 qPrintable(report));
    }

    // What stops the notices before any is sent.
    void noticesNeedWorkersAndATemplate_data() { test::addEngineRows(); }
    void noticesNeedWorkersAndATemplate()
    {
        EnrollmentFixture f(test::currentEngine());
        SmtpSink sink(SmtpSink::Security::Plain);
        f.saveMailAccount(sink.port());
        // An empty folder made current means no template file can be found.
        QTemporaryDir empty;
        const QString previous = QDir::currentPath();
        QDir::setCurrent(empty.path());
        auto s = openOnCourse(f);
        // With nobody enrolled yet, the first press stops at "No existen inscritos"; then one
        // worker is enrolled directly and another through the button, so the second press stops at
        // the missing template.
        CatalogFixture::press(s.get(), "btnMail");
        f.enrol(1, u"No"_s);
        select(s->candidates(), 2);
        CatalogFixture::press(s.get(), "btnInscribir");
        CatalogFixture::press(s.get(), "btnMail");
        // The previous path is restored before any QCOMPARE, since a failing comparison would
        // return and leave the empty folder current.
        QDir::setCurrent(previous);
        QCOMPARE(f.messages.texts(),
                 (QStringList{u"No existen inscritos para enviar"_s,
                              u"Debe Crear el texto para enviar en el correo electronico, ver Configura Mail."_s}));
        QVERIFY(sink.messages().isEmpty());
    }

    // Removing with the cancellation notice: one worker, then everyone; a refused address is told, and
    // the enrolments go all the same.
    void cancellationNotices_data() { test::addEngineRows(); }
    void cancellationNotices()
    {
        EnrollmentFixture f(test::currentEngine());
        SmtpSink sink(SmtpSink::Security::Plain);
        f.saveMailAccount(sink.port());
        WorkingFolder folder;
        for (qlonglong worker : {1, 2, 3, 4})
            f.enrol(worker, u"No"_s);
        auto s = openOnCourse(f);
        select(s->enrolled(), 1);
        // Answering yes sends the cancellation only to worker 1, who had an address, and the
        // worker is still removed.
        f.messages.answer(true);
        CatalogFixture::press(s.get(), "btnQuitar");
        QCOMPARE(f.messages.texts(), QStringList{askOne});
        QCOMPARE(recipients(sink), QStringList{u"jose.pena@empresa.test"_s});
        const QJsonObject notice = sink.messages().first();
        QCOMPARE(notice.value("subject"_L1).toString(), u"Usted ha sido dado de baja de un curso de capacitación."_s);
        QVERIFY(notice.value("body"_L1).toString().contains(
            u"\"Prevención de riesgos en máquinas\", programado del\n09/03/2026 al 11/03/2026 a las 08:00:00 en "
            u"AULA DE CAPACITACIÓN 1 (duración: 12.00 horas)"_s));
        QCOMPARE(f.enrolments(), (QStringList{u"2:No:0"_s, u"3:No:0"_s, u"4:No:0"_s}));

        f.messages.clear();
        f.messages.answer(true);
        // Workers 2, 3 and 4 remain: one is mailed, one address is refused and one worker has
        // none, hence "1 de 2" and a report opening with cancellationFailed.
        CatalogFixture::press(s.get(), "btnQuitarTodos");
        QCOMPARE(recipients(sink), (QStringList{u"jose.pena@empresa.test"_s, u"maria.lopez@empresa.test"_s}));
        QCOMPARE(f.messages.texts().size(), 2);
        QCOMPARE(f.messages.texts().first(), askAll);
        const QString report = f.messages.texts().last();
        QVERIFY2(report.startsWith(cancellationFailed + u"\nCorreos enviados: 1 de 2.\n"
                                                        u"Trabajadores sin correo electrónico: 1.\n"
                                                        u"No se pudo enviar a:\n  ana.diaz@rechazado.test (Ana)"_s),
                 qPrintable(report));
        // The enrolments are gone even though one notice failed.
        QVERIFY(f.enrolments().isEmpty());
    }

    // The print of the enrolled workers: the course's data, each worker once in the order of the surnames,
    // a total, page N of M, nothing overprinted.
    void print_data() { test::addEngineRows(); }
    void print()
    {
        EnrollmentFixture f(test::currentEngine());
        for (qlonglong worker : {1, 2, 3, 4, 5})
            f.enrol(worker, u"No"_s);
        // Set before the press so the report is rendered into f.printout rather than to a printer.
        f.printToPdf();
        auto s = openOnCourse(f);
        CatalogFixture::press(s.get(), "btnImprimir");
        QCOMPARE(f.printout.definition, u"capaInscritos.fr3"_s);
        QCOMPARE(f.printout.pages.size(), 1);
        const QString text = f.printout.text();
        for (const QString &expected :
             {u"LISTA DE TRABAJADORES INSCRITOS"_s, u"SEG-01 · Prevención de riesgos en máquinas"_s,
              u"del 09/03/2026 al 11/03/2026"_s, u"08:00 a 12:00, 13:00 a 15:00"_s, u"AULA DE CAPACITACIÓN 1"_s,
              u"Ing. Sofía Treviño"_s, u"Firma"_s, u"Peña Núñez José Ángel"_s, u"O'Brien Garza Luis"_s,
              u"Total de trabajadores inscritos: 5"_s, u"Página 1 de 1"_s})
            QVERIFY2(text.contains(expected), qPrintable(expected + u"\n---\n"_s + text));
        // Díaz, López, O'Brien, Peña, Ruiz: accents do not move a name to the end.
        QList<qsizetype> at;
        // Because the positions must be ascending, first() >= 0 places every other index after it,
        // so every surname is found and in order.
        for (const QString &surname : {u"Díaz"_s, u"López"_s, u"O'Brien"_s, u"Peña"_s, u"Ruiz"_s})
            at << text.indexOf(surname);
        QVERIFY2(std::is_sorted(at.begin(), at.end()) && at.first() >= 0, qPrintable(text));
        QVERIFY(f.db.errors.errors.isEmpty());

        // Nobody enrolled: nothing to print.
        f.session->exec(u"DELETE FROM capa_empleadoProgramacion"_s);
        f.messages.clear();
        CatalogFixture::press(s.get(), "btnImprimir");
        QCOMPARE(f.messages.texts(), QStringList{u"El Reporte no puede ser generado, no se encontro información."_s});
    }
};

// QTEST_MAIN supplies main(); the moc include is needed because the test class is declared in this
// .cpp.
QTEST_MAIN(TestTInscripcion)
#include "tst_tinscripcion.moc"
