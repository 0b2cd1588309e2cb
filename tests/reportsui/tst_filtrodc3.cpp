// The two DC-3 screens over a small company: what they list, the messages of an empty list, attendees
// only, the certificates they print, the keys they point out, and the mailing of each worker's own
// certificate to the local SMTP sink.
#include "data/PersonalKeyChecks.h"
#include "reports/SmtpSink.h"
#include "reportsui/TFiltroDC3.h"
#include "reportsui/TFiltroDC3porEmpleado.h"
#include "support/EnrollmentFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QLabel>
#include <QProgressDialog>
#include <QRadioButton>
#include <QTimer>

using namespace capa;
using namespace Qt::Literals::StringLiterals;
using test::EnrollmentFixture;
using test::SmtpSink;

namespace {

// Shared by the "front" cases of emptyListsSayWhy for both screens and compared as a whole text.
const QString noWorkers = u"No existen empleados para generar el reporte."_s;

// Company 1 with only the fixture's course, in 2026, workers 1 (attended), 2 (did not), 3 (attended, no
// address) and 123 (attended) enrolled.
struct Dc3Fixture : EnrollmentFixture {
    explicit Dc3Fixture(Engine engine) : EnrollmentFixture(engine)
    {
        // Company 1's enrolments are removed first, then every schedule except course, so the
        // enrolments below are the only ones the screens can see.
        session->exec(u"DELETE FROM capa_empleadoProgramacion WHERE empresa = 1"_s);
        session->exec(u"DELETE FROM capa_programacion WHERE empresa = 1 AND idProgramacion <> ?"_s, {course});
        // Worker 123 gives a code wider than one digit, which is what the by-worker list's padded
        // "     123" form tests.
        addWorker({123, u"Rubén"_s, u"Garza"_s, u"Ortiz"_s, u"ruben.garza@empresa.test"_s});
        // The second argument is the attendance flag: "Si" for workers who attended and "No" for
        // worker 2, who did not. The attendees-only option filters on it.
        enrol(1, u"Si"_s);
        enrol(2, u"No"_s);
        enrol(3, u"Si"_s);
        enrol(123, u"Si"_s);
        // Printing goes to a PDF that is read back into printout for every test built on this
        // fixture.
        printToPdf();
    }
    // The codes in column 0 in row order, trimmed of padding so they compare with plain numbers.
    static QStringList codes(const TArrayBrowse *list)
    {
        QStringList out;
        for (int row = 0; row < list->rowCount(); ++row)
            out << list->value(row, 0).toString().trimmed();
        return out;
    }
};

// setText does not emit editingFinished, so the signal is emitted by hand; the by-worker screen
// reloads its list on it without any button.
void chooseYear(Dc3FilterForm *screen, const QString &year)
{
    screen->txtAnio->setText(year);
    emit screen->txtAnio->editingFinished();
}

// A working folder made current for the test, holding the mail template when asked.
struct WorkingFolder {
    // The template is written under dc3MailTemplate before the folder is made current. Its body
    // uses <NombreTrabajador> twice and <NombreEmpresa> once, so the mail test can see every
    // placeholder replaced.
    explicit WorkingFolder(bool withTemplate)
    {
        // The current directory belongs to the whole process, so the previous one is saved and
        // restored; otherwise it would carry over into later tests.
        previous = QDir::currentPath();
        if (withTemplate) {
            QFile file(dir.filePath(dc3MailTemplate));
            file.open(QIODevice::WriteOnly);
            file.write(
                u"Estimado <NombreTrabajador>, de <NombreEmpresa>: su constancia. <NombreTrabajador>.\n"_s.toUtf8());
        }
        // The screen looks for the mail template in the current directory;
        // mailWithoutTemplateSaysSo relies on a folder without it.
        QDir::setCurrent(dir.path());
    }
    // The destructor body runs before the members are destroyed, so the path is restored before
    // dir deletes the folder.
    ~WorkingFolder() { QDir::setCurrent(previous); }
    QTemporaryDir dir;
    QString previous;
};

// "Todos" ready to be mailed from TFiltroDC3: workers 1, 2 and 3 of the course (3 has no address), a local
// SMTP sink and the template in the working folder; `written` lists the PDFs the screen writes.
struct Dc3MailRun {
    // folder(true) writes the template, and worker 123's enrolment is dropped so the run covers
    // exactly workers 1, 2 and 3, with 3 lacking an address.
    explicit Dc3MailRun(Dc3Fixture &f) : folder(true)
    {
        f.session->exec(u"DELETE FROM capa_empleadoProgramacion WHERE empresa = 1 AND codigo = 123"_s);
        // The mail account points at the sink's port, so every message goes to the local sink.
        f.saveMailAccount(sink.port());
        // Every PDF the screen asks for goes through a ReportGenerator over the FReports
        // definitions, and each output name with ".PDF" appended is recorded in written.
        f.context->reportPdf = [this, &f](const QString &file, const RowCursor &data,
                                          const QList<ReportVariable> &variables, const QString &outputName) {
            ReportWindows windows(f.messages);
            ReportGenerator generator(QStringLiteral(CALVENTO_SOURCE_DIR "/FReports"), &windows, &f.db.errors);
            // The name is recorded before generation, so even a file that fails to generate is
            // listed and later checked for absence.
            written << outputName + u".PDF"_s;
            return generator.generatePdf(file, {{u"Datos"_s, &data}}, false, variables, outputName);
        };
        screen = f.open<TFiltroDC3>();
        // Year 2026 and "Cargar Datos" load the fixture course and its three workers, ready for
        // btnEnviarEmail.
        chooseYear(screen.get(), u"2026"_s);
        EnrollmentFixture::press(screen.get(), "btnCargarDatos");
    }
    SmtpSink sink{SmtpSink::Security::Plain};
    WorkingFolder folder;
    QStringList written;
    // Members are destroyed in reverse order, so the screen goes before folder and sink.
    std::unique_ptr<TFiltroDC3> screen;
};

} // namespace

class TestFiltroDC3 : public QObject {
    Q_OBJECT

private slots:
    // The year's STPS courses, the workers of the chosen one, and attendees only once "Cargar Datos"
    // reloads with that option; the representatives and the line of business come prefilled.
    void listsTheCourseAndItsWorkers_data() { test::addEngineRows(); }
    void listsTheCourseAndItsWorkers()
    {
        Dc3Fixture f(test::currentEngine());
        // Signatures are replaced with one known row so the prefilled representative fields can be
        // compared exactly.
        f.session->exec(u"DELETE FROM capa_firmas WHERE empresa = 1"_s);
        f.session->exec(u"INSERT INTO capa_firmas (empresa, nombreempresa, nombretrabajadores) VALUES (1, "
                        u"'Lic. Jorge Garza', 'Rosa Treviño')"_s);
        // The line of business is stored with spaces around it; the screen shows it trimmed.
        f.session->exec(u"UPDATE empresas SET actividad_empresa = ' Minería ' WHERE empresa = 1"_s);
        // A second course of the year marked stps = 'N', which must not be listed.
        const qlonglong other = f.addCourse(u"NO-STPS"_s);
        f.session->exec(u"UPDATE capa_programacion SET stps = 'N' WHERE idProgramacion = ?"_s, {other});
        auto screen = f.open<TFiltroDC3>();
        QCOMPARE(screen->windowTitle(), u"Formato DC-3"_s);
        // The year field starts on the current year; 2026 is typed in because the fixture course
        // is in that year.
        QCOMPARE(screen->txtAnio->text(), QString::number(QDate::currentDate().year()));
        chooseYear(screen.get(), u"2026"_s);
        EnrollmentFixture::press(screen.get(), "btnCargarDatos");
        QCOMPARE(Dc3Fixture::codes(screen->brwProgramaciones), QStringList{QString::number(f.course)});
        QCOMPARE(screen->brwProgramaciones->value(0, 1).toString(), u"Prevención de riesgos en máquinas"_s);
        QCOMPARE(screen->brwProgramaciones->value(0, 2).toString(), u"09 mar 2026"_s);
        // Without the attendees option all four enrolled workers are listed, including worker 2,
        // who did not attend.
        QCOMPARE(Dc3Fixture::codes(screen->brwEmpleados), (QStringList{"1", "2", "3", "123"}));
        QCOMPARE(screen->txtRepresentanteEmpresa->text(), u"Lic. Jorge Garza"_s);
        QCOMPARE(screen->txtRepresentanteTrabajadores->text(), u"Rosa Treviño"_s);
        QCOMPARE(screen->txtGiroEmpresa->text(), u"Minería"_s);

        screen->optSoloAsistentes->setChecked(true);
        QCOMPARE(Dc3Fixture::codes(screen->brwEmpleados), (QStringList{"1", "2", "3", "123"})); // not by itself
        EnrollmentFixture::press(screen.get(), "btnCargarDatos");
        // After reloading, worker 2, enrolled with "No", is dropped.
        QCOMPARE(Dc3Fixture::codes(screen->brwEmpleados), (QStringList{"1", "3", "123"}));
        QVERIFY(f.messages.messages.isEmpty());
    }

    // "Generar Anverso" prints the chosen worker's certificate alone (his code sent as "     123"), or
    // every worker's, attendees only when so chosen, with the three variables as typed.
    void printsTheCertificatesOfTheSelection_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<bool>("attendeesOnly");
        QTest::addColumn<bool>("selectedOnly");
        // Surnames of workers 1, 2, 3 and 123 in that order, one page per certificate; the
        // attendees case leaves out López, who is worker 2.
        QTest::addColumn<QStringList>("surnames"); // one page each, in order
        for (const Engine e : test::testEngines()) {
            const QByteArray n = test::engineName(e).toUtf8();
            QTest::newRow(n + " everybody enrolled")
                << int(e) << false << false << QStringList{"Peña", "López", "Ruiz", "Garza"};
            QTest::newRow(n + " attendees") << int(e) << true << false << QStringList{"Peña", "Ruiz", "Garza"};
            QTest::newRow(n + " the selected worker") << int(e) << false << true << QStringList{"Garza"};
        }
    }
    void printsTheCertificatesOfTheSelection()
    {
        QFETCH(int, engine);
        QFETCH(bool, attendeesOnly);
        QFETCH(bool, selectedOnly);
        QFETCH(QStringList, surnames);
        Dc3Fixture f(static_cast<Engine>(engine));
        auto screen = f.open<TFiltroDC3>();
        chooseYear(screen.get(), u"2026"_s);
        // The attendance option is set before loading, because only "Cargar Datos" applies it.
        screen->optSoloAsistentes->setChecked(attendeesOnly);
        EnrollmentFixture::press(screen.get(), "btnCargarDatos");
        // Worker 123 is made current in every case; with optSeleccionado set, only his certificate
        // is printed.
        screen->optSeleccionado->setChecked(selectedOnly);
        QVERIFY(screen->brwEmpleados->setCurrentRow(test::rowOf(screen->brwEmpleados, 0, u"123"_s)));
        screen->txtRepresentanteTrabajadores->setText(u"Rosa Treviño"_s);
        screen->txtRepresentanteEmpresa->setText(u"Lic. Jorge Elizondo"_s);
        screen->txtGiroEmpresa->setText(u"Extracción de minerales"_s);
        EnrollmentFixture::press(screen.get(), "btnGenerarAnverso");
        QCOMPARE(f.messages.texts(), QStringList{});
        QCOMPARE(f.printout.definition, u"capaFormatoDC3.fr3"_s);
        QCOMPARE(f.printout.pages.size(), surnames.size());
        for (int i = 0; i < surnames.size(); ++i)
            QVERIFY2(f.printout.pages.at(i).contains(surnames.at(i)), qPrintable(surnames.at(i)));
        QStringList variables;
        for (const ReportVariable &v : f.printout.variables)
            variables << v.category + u'.' + v.name + u'=' + v.value;
        // Each typed value reaches the report quoted in single quotes.
        QCOMPARE(variables, (QStringList{"ORVE.RepresentanteTrabajadores='Rosa Treviño'",
                                         "ORVE.RepresentanteEmpresa='Lic. Jorge Elizondo'",
                                         "ORVE.GiroEmpresa='Extracción de minerales'"}));

        // The back prints one page whatever the selection, carrying its fixed catalog text.
        EnrollmentFixture::press(screen.get(), "btnGenerarReverso");
        QCOMPARE(f.printout.definition, u"capaFormatoDC3Reverso.fr3"_s);
        QCOMPARE(f.printout.pages.size(), 1);
        QVERIFY(f.printout.text().contains(u"CATÁLOGO NACIONAL DE OCUPACIONES"_s));
    }

    // A year without courses for the STPS leaves both lists empty, and each button says so.
    void emptyListsSayWhy_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<bool>("byWorker");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("message");
        for (const Engine e : test::testEngines()) {
            const QByteArray n = test::engineName(e).toUtf8();
            QTest::newRow(n + " front by course") << int(e) << false << u"btnGenerarAnverso"_s << noWorkers;
            QTest::newRow(n + " mail by course")
                << int(e) << false << u"btnEnviarEmail"_s << u"No existen inscritos para enviar"_s;
            QTest::newRow(n + " front by worker") << int(e) << true << u"btnGenerarAnverso"_s << noWorkers;
        }
    }
    void emptyListsSayWhy()
    {
        QFETCH(int, engine);
        QFETCH(bool, byWorker);
        QFETCH(QString, button);
        QFETCH(QString, message);
        Dc3Fixture f(static_cast<Engine>(engine));
        // The template is present, so the mail case fails on the empty list and not on a missing
        // template.
        WorkingFolder folder(true);
        // Held through the shared base Dc3FilterForm, so a single press call covers both screens.
        std::unique_ptr<Dc3FilterForm> screen;
        if (byWorker) {
            auto dc3 = f.open<TFiltroDC3porEmpleado>();
            // 2024 has no courses for this fixture; its only course is in 2026.
            chooseYear(dc3.get(), u"2024"_s);
            QCOMPARE(dc3->brwEmpleados->rowCount(), 0);
            screen = std::move(dc3);
        } else {
            auto dc3 = f.open<TFiltroDC3>();
            chooseYear(dc3.get(), u"2024"_s);
            EnrollmentFixture::press(dc3.get(), "btnCargarDatos");
            QCOMPARE(dc3->brwProgramaciones->rowCount(), 0);
            QCOMPARE(dc3->brwEmpleados->rowCount(), 0);
            screen = std::move(dc3);
        }
        // Messages raised while loading are cleared, so only the button's own message is compared.
        f.messages.clear();
        EnrollmentFixture::press(screen.get(), button.toLatin1().constData());
        QCOMPARE(f.messages.texts(), QStringList{message});
        // An empty definition means no report was printed.
        QVERIFY(f.printout.definition.isEmpty());
    }

    // By worker: the company's workers enrolled in the year, code as N8, active as "Si"/"No"; the front
    // holds every STPS course of the year the chosen worker attended.
    void byWorker_data() { test::addEngineRows(); }
    void byWorker()
    {
        Dc3Fixture f(test::currentEngine());
        auto screen = f.open<TFiltroDC3porEmpleado>();
        chooseYear(screen.get(), u"2026"_s);
        const TArrayBrowse *list = screen->brwEmpleados;
        QCOMPARE(Dc3Fixture::codes(list), (QStringList{"1", "2", "3", "123"}));
        // Row 3 is worker 123. The Codigo column pads the code to eight characters ("     123" is
        // five spaces and three digits), which codes() trims away.
        QCOMPARE(list->value(3, TFiltroDC3porEmpleado::Codigo).toString(), u"     123"_s);
        QCOMPARE(list->value(2, TFiltroDC3porEmpleado::Activo).toString(), u"No"_s); // Pedro left
        QCOMPARE(list->value(0, TFiltroDC3porEmpleado::Activo).toString(), u"Si"_s);
        // The radio button's label carries a trailing space.
        QCOMPARE(screen->optTodos->text(), u"Todos "_s);

        // A second course in the year, in which worker 2 attended.
        const qlonglong second = f.addCourse(u"SEG-02"_s);
        f.enrol(2, u"Si"_s, 0, second);
        screen->optSeleccionado->setChecked(true);
        // Row 1 is worker 2, so the front holds only the course he attended: one page, for SEG-02.
        QVERIFY(screen->brwEmpleados->setCurrentRow(1)); // María: absent from the first, attended the second
        EnrollmentFixture::press(screen.get(), "btnGenerarAnverso");
        QCOMPARE(f.printout.pages.size(), 1);
        QVERIFY(f.printout.text().contains(u"Curso SEG-02"_s));
        EnrollmentFixture::press(screen.get(), "btnGenerarReverso");
        QCOMPARE(f.printout.definition, u"capaFormatoDC3Reverso.fr3"_s);
        // By worker, the back is printed without variables.
        QVERIFY(f.printout.variables.isEmpty());
    }

    // The worker lists point out a missing or malformed CURP and the screen a malformed company RFC;
    // the certificates still print.
    void pointsOutKeysThatAreNotWellFormed_data() { test::addEngineRows(); }
    void pointsOutKeysThatAreNotWellFormed()
    {
        Dc3Fixture f(test::currentEngine());
        const QString first17 = u"PEAJ880229HNLXXX0"_s;
        // curpCheckDigit supplies the 18th character, so good is well formed.
        const QString good = first17 + curpCheckDigit(first17);
        QString wrongCheck = good;
        // Index 17 is the check digit; swapping 0 and 1 keeps it a digit but makes it wrong, so
        // only the check fails.
        wrongCheck[17] = good.at(17) == u'0' ? u'1' : u'0';
        f.session->exec(u"UPDATE empleados SET curp = ? WHERE empresa = 1 AND codigo = 1"_s, {good});
        f.session->exec(u"UPDATE empleados SET curp = ? WHERE empresa = 1 AND codigo = 2"_s, {wrongCheck});
        // A ten-character CURP, too short to be well formed.
        f.session->exec(u"UPDATE empleados SET curp = 'PEAJ880229' WHERE empresa = 1 AND codigo = 3"_s);
        f.values.insert(u"RFCEmpresa"_s, u"MIN-0305159"_s);
        auto byCourse = f.open<TFiltroDC3>();
        chooseYear(byCourse.get(), u"2026"_s);
        EnrollmentFixture::press(byCourse.get(), "btnCargarDatos");
        QStringList remarks;
        for (int row = 0; row < byCourse->brwEmpleados->rowCount(); ++row)
            remarks << byCourse->brwEmpleados->value(row, TFiltroDC3::Observaciones).toString();
        // Rows are workers 1, 2, 3 and 123: the good CURP leaves the remark empty, the wrong check
        // digit and the short CURP are both "mal formada", and 123 has none at all.
        QCOMPARE(remarks, (QStringList{"", "CURP mal formada", "CURP mal formada", "Sin CURP"}));
        QVERIFY(!byCourse->lblAvisoRFC->isHidden());
        // The warning quotes the company RFC it rejected.
        QVERIFY(byCourse->lblAvisoRFC->text().contains(u"MIN-0305159"_s));

        auto byWorker = f.open<TFiltroDC3porEmpleado>();
        chooseYear(byWorker.get(), u"2026"_s);
        QCOMPARE(byWorker->brwEmpleados->value(0, TFiltroDC3porEmpleado::Observaciones).toString(), QString());
        QCOMPARE(byWorker->brwEmpleados->value(3, TFiltroDC3porEmpleado::Observaciones).toString(), u"Sin CURP"_s);
        EnrollmentFixture::press(byWorker.get(), "btnGenerarAnverso");
        QCOMPARE(f.printout.pages.size(), 3); // attendees 1, 3 and 123: printing is not refused

        const QString rfc17 = u"MIN030515AB"_s;
        // With its check digit appended, the RFC is accepted and a newly opened screen keeps the
        // warning hidden, without needing "Cargar Datos".
        f.values.insert(u"RFCEmpresa"_s, rfc17 + rfcCheckDigit(rfc17));
        auto wellFormed = f.open<TFiltroDC3>();
        QVERIFY(wellFormed->lblAvisoRFC->isHidden());
    }

    // "Todos" to three workers, one without an address: two mails, each with that worker's own front and
    // back, the placeholders replaced; the PDFs are gone afterwards, and nothing is left in the working folder.
    void mailsEachWorkerHisOwnCertificate_data() { test::addEngineRows(); }
    void mailsEachWorkerHisOwnCertificate()
    {
        Dc3Fixture f(test::currentEngine());
        Dc3MailRun run(f);
        const auto &screen = run.screen;
        SmtpSink &sink = run.sink;
        const QStringList &written = run.written;
        QCOMPARE(Dc3Fixture::codes(screen->brwEmpleados), (QStringList{"1", "2", "3"}));
        EnrollmentFixture::press(screen.get(), "btnEnviarEmail");

        const QList<QJsonObject> mails = sink.messages();
        // Worker 3 has no address, so only two of the three workers are mailed.
        QCOMPARE(mails.size(), 2);
        const QStringList addresses{u"jose.pena@empresa.test"_s, u"maria.lopez@empresa.test"_s};
        const QStringList names{u"José Ángel"_s, u"María"_s};
        const QStringList surnames{u"Peña"_s, u"López"_s};
        const QStringList codes{u"1"_s, u"2"_s};
        // Mails arrive in worker order, 1 then 2.
        for (int i = 0; i < 2; ++i) {
            const QJsonObject mail = mails.at(i);
            QCOMPARE(mail.value("rcpt_tos"_L1).toArray().first().toString(), addresses.at(i));
            QCOMPARE(mail.value("subject"_L1).toString(), u"Constancia DC3"_s);
            QCOMPARE(mail.value("body"_L1).toString().trimmed(),
                     u"Estimado %1, de MINERA DEL NORTE: su constancia. %1."_s.arg(names.at(i)));
            const QJsonArray attachments = mail.value("attachments"_L1).toArray();
            QCOMPARE(attachments.size(), 2);
            QCOMPARE(attachments.at(0).toObject().value("filename"_L1).toString(),
                     u"ConstanciaDC3_Anverso_%1.PDF"_s.arg(codes.at(i)));
            QCOMPARE(attachments.at(1).toObject().value("filename"_L1).toString(),
                     u"ConstanciaDC3_Reverso_%1.PDF"_s.arg(codes.at(i)));
            // The front attached is this worker's certificate alone.
            QTemporaryDir read;
            const QString front = read.filePath(u"anverso.pdf"_s);
            QFile file(front);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(sink.attachment(attachments.at(0).toObject()));
            file.close();
            const QStringList pages = test::pdfPages(front);
            QCOMPARE(pages.size(), 1);
            QVERIFY(pages.first().contains(surnames.at(i)));
            // 1 - i is the index of the other mailed worker.
            QVERIFY(!pages.first().contains(surnames.at(1 - i)));
        }
        // Three PDFs: one front per mailed worker and a single back shared by both mails.
        QCOMPARE(written.size(), 3); // each worker's front, and the back once (copied for each)
        for (const QString &file : written) {
            QVERIFY2(!QFileInfo::exists(file), qPrintable(file));
            // Both the PDFs and the folders that held them are removed after mailing.
            QVERIFY2(!QFileInfo::exists(QFileInfo(file).absolutePath()), qPrintable(file));
        }
        // The working folder ends up holding only the template.
        QCOMPARE(QDir(run.folder.dir.path()).entryList(QDir::Files), QStringList{dc3MailTemplate});
        const QStringList said = f.messages.texts();
        QCOMPARE(said.size(), 1);
        QVERIFY2(said.first().startsWith(u" Proceso terminado.\nCorreos enviados: 2 de 2."_s),
                 qPrintable(said.first()));
        QVERIFY2(said.first().contains(u"Trabajadores sin correo electrónico: 1."_s), qPrintable(said.first()));
    }

    // "Cancelar" while the PDFs are being written: nothing is mailed, no PDF stays behind, and the user
    // is told how many were not sent.
    void cancellingThePreparationSendsNothing_data() { test::addEngineRows(); }
    void cancellingThePreparationSendsNothing()
    {
        Dc3Fixture f(test::currentEngine());
        Dc3MailRun run(f);
        const auto &screen = run.screen;
        SmtpSink &sink = run.sink;
        const QStringList &written = run.written;
        // Pressed once the first worker's PDFs are written.
        QTimer::singleShot(0, screen.get(), [&] {
            QTimer *press = new QTimer(screen.get());
            connect(press, &QTimer::timeout, screen.get(), [&, press] {
                auto *dialog = screen->findChild<QProgressDialog *>(u"dlgPreparaConstancias"_s);
                // A value of 1 or more means the first worker's PDFs are already written, so
                // cancelling happens part way through the preparation.
                if (dialog && dialog->value() >= 1) {
                    dialog->cancel();
                    press->stop();
                }
            });
            press->start(0);
        });
        EnrollmentFixture::press(screen.get(), "btnEnviarEmail");
        QCOMPARE(sink.messages().size(), 0);
        // At least one PDF was written before the cancel, and every one of them has been deleted.
        QVERIFY(!written.isEmpty());
        for (const QString &file : written)
            QVERIFY2(!QFileInfo::exists(file), qPrintable(file));
        const QStringList said = f.messages.texts();
        QCOMPARE(said.size(), 1);
        QVERIFY2(said.first().contains(u"Correos enviados: 0 de 2."_s), qPrintable(said.first()));
        // Both workers with an address are reported as not sent.
        QVERIFY2(said.first().contains(u"Envío cancelado: 2 correos no se enviaron."_s), qPrintable(said.first()));
    }

    // Without the template nothing is read or sent, and the user is told where to write it.
    void mailWithoutTemplateSaysSo_data() { test::addEngineRows(); }
    void mailWithoutTemplateSaysSo()
    {
        Dc3Fixture f(test::currentEngine());
        // The folder has no template, so the mail button must stop before reading or sending
        // anything.
        WorkingFolder folder(false);
        auto screen = f.open<TFiltroDC3>();
        chooseYear(screen.get(), u"2026"_s);
        EnrollmentFixture::press(screen.get(), "btnCargarDatos");
        // Messages raised while loading are cleared, so only the missing-template text is
        // compared.
        f.messages.clear();
        EnrollmentFixture::press(screen.get(), "btnEnviarEmail");
        QCOMPARE(f.messages.texts(),
                 QStringList{u"Debe Crear el texto para enviar en el correo electronico, ver Configura Mail."_s});
    }
};

QTEST_MAIN(TestFiltroDC3)
#include "tst_filtrodc3.moc"
