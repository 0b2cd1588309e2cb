// "Enviar por email" of the DC-3 screen over a course of COUNT workers: each worker's front and back
// written to PDF from the program's definitions and mailed to him with both attached, to a local SMTP sink
// (tests/reports/smtp_sink.py, counting what arrives rather than writing it out) started for each run.
// Beside it, benchmarks/mail_peer.py draws the same two pages per worker with ReportLab's canvas and mails
// them with smtplib to a sink of its own. Prints both times, the ratio and what each sink received (every
// message must arrive with its two PDFs), then the medians of RUNS runs; on SQLite, and on PostgreSQL when
// the tests' server is named.
//
//   mail_benchmark [COUNT] [RUNS]     (default 200 workers, 3 runs)
#include "BenchmarkSupport.h"
#include "CertificateImages.h"
#include "data/Call.h"
#include "data/CompanyCode.h"
#include "data/MDLOPERACION.h"
#include "data/ReportFooterTexts.h"
#include "data/TAdoDataSource.h"
#include "data/clsConexion.h"
#include "reports/Dc3Certificates.h"
#include "reports/Dc3Mailing.h"
#include "reports/ReportGenerator.h"
#include "reports/SmtpSink.h"
#include "support/TestDatabase.h"
#include "support/TrainingFixture.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstdio>

using namespace capa;
using namespace capa::bench;
using namespace Qt::Literals::StringLiterals;

namespace {

constexpr qlonglong company = 1;
const QString mailTemplate =
    u"Estimado(a) <NombreTrabajador>:\n\nLe enviamos su constancia de competencias o de habilidades laborales "
    u"(formato DC-3), anverso y reverso, del curso que tomó con <NombreEmpresa>.\n\nAtentamente,\n"
    u"Coordinación de Capacitación\n"_s;

// No question is asked on the way to a PDF: one would mean the definitions are missing.
class NoQuestions : public ReportInteraction {
public:
    bool askYesNo(const QString &question, const QString &) override
    {
        qFatal("the report generator asked: %s", qPrintable(question));
    }
    void stop(const QString &text, const QString &) override { qFatal("%s", qPrintable(text)); }
    void showPreview(const ReportJob &, const ReportDefinition &, ReportRenderer &) override {}
    void showDesigner(const ReportJob &) override {}
};

// Company 1's workers give way to `count` enrolled in one STPS course of 2026, each with an address and a
// CURP; the company's logo and the three signatures are the benchmark's images. Returns the course.
qlonglong makeCourse(DbSession &s, int count, const CertificateImages &images)
{
    Transaction t(s);
    for (const char *table : {"capa_empleadoProgramacion", "llaves", "empleados", "capa_firmas"})
        s.exec(u"DELETE FROM %1 WHERE empresa = ?"_s.arg(QLatin1String(table)), {company});
    s.exec(u"INSERT INTO centros (empresa, centro, nomdepto) VALUES (?, 'BENCH', 'Producción')"_s, {company});
    s.exec(u"INSERT INTO tabulador (empresa, ocupacion, actividad) VALUES (?, 'BENCH', 'Operador de prensa')"_s,
           {company});
    for (int code = 1; code <= count; ++code) {
        s.exec(u"INSERT INTO empleados (empresa, codigo, nombre, ap_paterno, ap_materno, email, curp, ultmov, "
               u"activo) VALUES (?, ?, ?, 'Peña', 'Núñez', ?, ?, 'A', 'S')"_s,
               {company, code, u"José Ángel %1"_s.arg(code), u"trabajador%1@empresa.test"_s.arg(code),
                u"PENJ800101HNLXXX%1"_s.arg(code % 100, 2, 10, QChar(u'0'))});
        s.exec(u"INSERT INTO llaves (empresa, codigo, centro, ocupacion) VALUES (?, ?, 'BENCH', 'BENCH')"_s,
               {company, code});
    }
    s.exec(u"INSERT INTO capa_firmas (empresa, nombreempresa, nombretrabajadores, logo, firmaempresa, "
           u"firmatrabajadores) VALUES (?, 'Lic. Jorge Garza', 'Rosa Treviño', ?, ?, ?)"_s,
           {company, images.logo, images.signature, images.signature});
    t.commit();
    const qlonglong course = test::addScheduledCourse(s, {.company = company,
                                                          .key = u"SEG-01"_s,
                                                          .name = u"Prevención de riesgos en máquinas"_s,
                                                          .start = QDate(2026, 3, 9),
                                                          .end = QDate(2026, 3, 11),
                                                          .place = u"AULA DE CAPACITACIÓN 1"_s,
                                                          .instructor = u"Ing. Sofía Treviño"_s,
                                                          .hours = 12,
                                                          .attendance = QStringList(count, u"Si"_s)});
    s.exec(u"UPDATE capa_instructor SET imagenfirma = ? WHERE empresa = ?"_s, {images.signature, company});
    return course;
}

// The sink's account, saved as the mail settings screen saves it.
void saveMailAccount(DbSession &s, int port)
{
    Call call(u"updateConfiguraMail"_s);
    for (const QString &v :
         {u"127.0.0.1"_s, u"capacitacion@empresa.test"_s, QString::number(port), u"No"_s, QString(), QString(), u"No"_s,
          QString(), u"Lic. Marta Ruíz"_s, u"Coordinadora de Capacitación"_s, u"No"_s, u"No"_s, QString()})
        call.arg(v);
    s.run(call);
}

// Messages the sink accepted, and how many of them held exactly two PDFs.
struct Received {
    int messages = 0;
    int withTwoPdfs = 0;
};

Received received(const test::SmtpSink &sink)
{
    const QList<int> pdfs = sink.counts();
    return {int(pdfs.size()), int(pdfs.count(2))};
}

struct Run {
    qint64 pdfMs = 0;
    qint64 mailMs = 0;
    Received sink;
    int sent = 0;
    QStringList failures;
};

// RUNS runs on one engine, each line and the medians printed; false when a message went astray.
bool measure(Engine engine, int count, int runs, const CertificateImages &images)
{
    test::TestDatabase db(engine, database::SeedKind::DemoWithTraining);
    const qlonglong course = makeCourse(*db.session(), count, images);
    const Backend backend = db.backend();
    TAdoDataSource source(backend);
    if (!source.Connect())
        qFatal("cannot open the benchmark's database");
    clsConexion connection(backend);
    const QString code = companyCode(company);
    const MDLOPERACION service(&source, code);

    // The worker list as the screen fills it.
    QList<Dc3MailWorker> workers;
    const ResultSet listed = service.CapaEmpleadosPorProgramacion(course, u"N"_s);
    for (const RowView row : listed.records()) {
        const QString first = row.trimmed(u"nombre"_s);
        workers.append(
            {row.text(u"codigo"_s), row.text(u"email"_s), first,
             (first + u' ' + row.trimmed(u"ap_paterno"_s) + u' ' + row.trimmed(u"ap_materno"_s)).simplified()});
    }
    if (workers.size() != count)
        qFatal("the course lists %d workers, not %d", int(workers.size()), count);
    const QList<ReportVariable> variables =
        Dc3Variables{u"Rosa Treviño"_s, u"Lic. Jorge Garza"_s, u"Extracción de minerales"_s}.variables();
    // As the program makes its PDFs: the definitions of its reports folder, the company's footer texts.
    NoQuestions interaction;
    ReportGenerator generator(
        QStringLiteral(CALVENTO_SOURCE_DIR "/FReports"), &interaction, &db.errors,
        [&connection, code](const QString &name) { return readReportFooterTexts(connection, code, name); });
    const Dc3PdfWriter writePdf = [&generator](const QString &file, const RowCursor &data,
                                               const QList<ReportVariable> &values, const QString &outputName) {
        return generator.generatePdf(file, {{u"Datos"_s, &data}}, false, values, outputName);
    };

    QList<qint64> ours, peers;
    bool complete = true;
    for (int n = 1; n <= runs; ++n) {
        Run run;
        {
            test::SmtpSink sink(test::SmtpSink::Security::Counting);
            saveMailAccount(*db.session(), sink.port());
            QString scrambleError;
            const MailAccount account = loadMailAccount(source, backend.configPath, &scrambleError);
            QTemporaryDir folder;
            QElapsedTimer timer;
            timer.start();
            const Dc3Mails prepared =
                prepareDc3Mails(service, writePdf, folder.path(), workers, {u"2026"_s, u"%1"_s.arg(course, 8), u"N"_s},
                                variables, mailTemplate, u"MINERA DEL NORTE"_s);
            run.pdfMs = timer.restart();
            const MailBatchResult result =
                sendMailBatch(account, dc3MailSubject, prepared.mails, {}, removeAttachmentsWhenTried(prepared.mails));
            run.mailMs = timer.elapsed();
            run.sent = result.sent;
            for (const FailedMail &f : result.failed)
                run.failures << f.address + u": "_s + f.description;
            if (prepared.notWritten > 0)
                run.failures << u"%1 constancias no se escribieron"_s.arg(prepared.notWritten);
            if (!QDir(folder.path()).isEmpty())
                run.failures << u"quedaron archivos en la carpeta temporal"_s;
            if (!db.errors.errors.isEmpty())
                run.failures << u"errores: "_s + db.errors.errors.first().text();
            run.sink = received(sink);
        }
        const qint64 ms = run.pdfMs + run.mailMs;
        ours << ms;
        QString line = u"%1, corrida %2: nosotros %3 ms (PDF %4 ms, correo %5 ms), recibidos %6, con dos PDF %7"_s
                           .arg(test::engineName(engine))
                           .arg(n)
                           .arg(ms)
                           .arg(run.pdfMs)
                           .arg(run.mailMs)
                           .arg(run.sink.messages)
                           .arg(run.sink.withTwoPdfs);
        complete = complete && run.sent == count && run.sink.messages == count && run.sink.withTwoPdfs == count &&
                   run.failures.isEmpty();
        if (!run.failures.isEmpty())
            line += u" | FALLAS: "_s + run.failures.mid(0, 3).join(u"; "_s);

        test::SmtpSink peerSink(test::SmtpSink::Security::Counting);
        QString error;
        const auto peer =
            runPeer(u"mail_peer.py"_s,
                    {QString::number(count), QString::number(peerSink.port()), images.logo, images.signature},
                    u"python3-reportlab"_s, &error);
        if (!peer) {
            line += u" | el par no corrió: "_s + error;
        } else {
            const Received theirs = received(peerSink);
            peers << peer->ms;
            complete = complete && theirs.messages == count && theirs.withTwoPdfs == count;
            line += u" | ReportLab + smtplib %1 ms, recibidos %2, con dos PDF %3 | %4x"_s.arg(peer->ms)
                        .arg(theirs.messages)
                        .arg(theirs.withTwoPdfs)
                        .arg(ms > 0 ? double(peer->ms) / double(ms) : 0.0, 0, 'f', 2);
        }
        std::printf("%s\n", qPrintable(line));
        std::fflush(stdout);
    }
    const qint64 ourMedian = median(ours);
    QString summary = u"%1, mediana: nosotros %2 s"_s.arg(test::engineName(engine)).arg(ourMedian / 1000.0, 0, 'f', 2);
    if (!peers.isEmpty()) {
        const qint64 peerMedian = median(peers);
        summary += u", ReportLab + smtplib %1 s, %2x (>1: más rápidos que el par)"_s.arg(peerMedian / 1000.0, 0, 'f', 2)
                       .arg(ourMedian > 0 ? double(peerMedian) / double(ourMedian) : 0.0, 0, 'f', 2);
    }
    std::printf("%s\n", qPrintable(summary));
    std::fflush(stdout);
    return complete;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    const int count = args.value(0, u"200"_s).toInt();
    const int runs = args.value(1, u"3"_s).toInt();
    if (count < 1 || runs < 1) {
        std::fprintf(stderr, "uso: mail_benchmark [TRABAJADORES] [CORRIDAS]\n");
        return 2;
    }
    QTemporaryDir work;
    const CertificateImages images = writeCertificateImages(work.path());
    std::printf("%d certificados DC-3 por correo (anverso y reverso en PDF, un mensaje por trabajador), %d "
                "corridas\n",
                count, runs);
    bool complete = true;
    for (const Engine engine : test::testEngines())
        complete = measure(engine, count, runs, images) && complete;
    if (!complete) {
        std::fprintf(stderr, "no todos los mensajes llegaron con sus dos PDF\n");
        return 1;
    }
    return 0;
}
