// Renders the course catalogue over 5,000 rows, 500 and 1,000 one-page certificates to PDF, and draws
// the same pages with ReportLab's canvas (benchmarks/report_peer.py) in the same run: for each job the
// time of both, the ratio, both files' sizes, our page count and our peak memory (VmHWM, reset before
// each job).
//   report_benchmark [listing|certificates|all] [output folder] [--prueba]
// --prueba runs small jobs, to check that both sides still work. An image that could not be drawn
// stops the run: a certificate without its logo or signature is no measure of the engine.
#include "BenchmarkSupport.h"
#include "CertificateImages.h"
#include "reports/ReportGenerator.h"

#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTextStream>

#include <cstdio>

using namespace capa;
using namespace capa::bench;

namespace {

// The rows are built in memory, with the nine columns in the order each row's values are appended.
ResultSet courseRows(int count)
{
    ResultSet rs;
    for (const char *name : {"idcurso", "clave", "nombre", "tipocurso", "areatematica", "tothoras", "costo_persona",
                             "capacidad", "estatus"})
        rs.columns.append({QString::fromLatin1(name)});
    const QStringList words{QStringLiteral("Seguridad"), QStringLiteral("industrial"),
                            QStringLiteral("para"),      QStringLiteral("supervisores"),
                            QStringLiteral("de"),        QStringLiteral("planta"),
                            QStringLiteral("y"),         QStringLiteral("almacén")};
    for (int i = 0; i < count; ++i) {
        QStringList name;
        // The word count is 3 + i % 9, from 3 to 11. Each name starts at word i % 8 and wraps
        // around the list: row 4 reads "de planta y almacén Seguridad industrial para".
        for (int w = 0; w < 3 + i % 9; ++w) // some names wrap onto a second line
            name << words.at((i + w) % words.size());
        // The key is zero-padded to five digits, so row index 41 gives "CUR-00042". Hours cycle
        // from 8 to 12 and cost from 1500 to 1799.
        rs.rows.append({i + 1, QStringLiteral("CUR-%1").arg(i + 1, 5, 10, QChar(u'0')), name.join(u' '),
                        QStringLiteral("Tipo %1").arg(i % 12), QStringLiteral("6000 Seguridad"), 8.0 + i % 5,
                        1500.0 + i % 300, 20, QStringLiteral("ACTIVO")});
    }
    return rs;
}

// The eight column names are those the certificate's [Datos."..."] fields read, one row per page.
ResultSet workerRows(int count)
{
    ResultSet rs;
    for (const char *name : {"nombre", "curp", "puesto", "curso", "horas", "inicio", "fin", "instructor"})
        rs.columns.append({QString::fromLatin1(name)});
    for (int i = 0; i < count; ++i)
        rs.rows.append({QStringLiteral("PEREZ LOPEZ JUAN %1").arg(i + 1),
                        QStringLiteral("PELJ800101HJCRPN%1").arg(i % 100, 2, 10, QChar(u'0')),
                        QStringLiteral("Operador de montacargas"),
                        QStringLiteral("Manejo seguro de montacargas y equipo de carga"), 8, QDate(2026, 3, 2),
                        QDate(2026, 3, 3), QStringLiteral("ING. MARIA GARCIA RUIZ")});
    return rs;
}

// One page per worker, in the manner of a DC-3: framed blocks, boxed CURP, three signatures.
const char *kCertificate = R"(<report title="Constancia">
  <page size="letter" margin="12"/>
  <band type="data" height="254">
    <image x="0" y="0" width="40" height="18" file="[Logo]"/>
    <text x="45" y="2" width="146" height="12" size="11" bold="true" align="center">FORMATO DC-3
CONSTANCIA DE COMPETENCIAS O DE HABILIDADES LABORALES</text>
    <box x="0" y="22" width="191.9" height="8" fill="#d9d9d9"/>
    <text x="2" y="23.5" width="180" height="5" bold="true" align="center">DATOS DEL TRABAJADOR</text>
    <box x="0" y="30" width="191.9" height="40"/>
    <text x="2" y="32" width="120" height="4" size="7">Nombre (Anotar apellido paterno, apellido materno y nombre(s))</text>
    <text x="2" y="37" width="186" height="6" size="11">[Datos."nombre"]</text>
    <text x="2" y="45" width="80" height="4" size="7">Clave Única de Registro de Población</text>
    <text x="2" y="50" width="120" height="6" size="11">[Datos."curp"]</text>
    <text x="2" y="58" width="80" height="4" size="7">Puesto</text>
    <text x="2" y="63" width="186" height="6">[Datos."puesto"]</text>
    <box x="0" y="72" width="191.9" height="8" fill="#d9d9d9"/>
    <text x="2" y="73.5" width="180" height="5" bold="true" align="center">DATOS DE LA EMPRESA</text>
    <box x="0" y="80" width="191.9" height="24"/>
    <text x="2" y="82" width="186" height="6">[NombreE]</text>
    <text x="2" y="92" width="186" height="6">R.F.C. [RFCE]</text>
    <box x="0" y="106" width="191.9" height="8" fill="#d9d9d9"/>
    <text x="2" y="107.5" width="180" height="5" bold="true" align="center">DATOS DEL PROGRAMA DE CAPACITACIÓN</text>
    <box x="0" y="114" width="191.9" height="40"/>
    <text x="2" y="116" width="186" height="10" grow="true">Nombre del curso: [Datos."curso"]</text>
    <text x="2" y="128" width="60" height="6">Duración: [Datos."horas"] horas</text>
    <text x="70" y="128" width="120" height="6">Periodo: [Datos."inicio"|D] a [Datos."fin"|D]</text>
    <text x="2" y="140" width="186" height="6">Agente capacitador: [Datos."instructor"]</text>
    <text x="0" y="160" width="191.9" height="10" size="8" align="center">Los datos se asientan en esta constancia bajo protesta de decir verdad, apercibidos de la responsabilidad en que incurre todo aquel que no se conduce con verdad.</text>
    <image x="10" y="185" width="50" height="20" file="[Firma]"/>
    <line x1="5" y1="210" x2="60" y2="210"/>
    <line x1="68" y1="210" x2="123" y2="210"/>
    <line x1="131" y1="210" x2="186" y2="210"/>
    <text x="5" y="212" width="55" height="8" size="7" align="center">Instructor o tutor
[Datos."instructor"]</text>
    <text x="68" y="212" width="55" height="8" size="7" align="center">Patrón o representante legal</text>
    <text x="131" y="212" width="55" height="8" size="7" align="center">Representante de los trabajadores</text>
  </band>
  <band type="pageFooter" height="5"><text x="120" y="0" width="71.9" height="4" size="7" align="right">[Page] de [TotalPages]</text></band>
</report>)";

// Holds the time of renderer creation plus PDF writing, the renderer's page count, the written
// file's size and the VmHWM reading taken after the job.
struct Result {
    qint64 ms = 0;
    int pages = 0;
    qint64 bytes = 0;
    qlonglong peakKb = -1;
};

Result render(const QString &definitionText, const QString &definitionPath, const ResultSet &rows,
              const QList<ReportVariable> &variables, const QString &pdf)
{
    QString error;
    // A definition that does not parse aborts the whole run with the parser's error text.
    const auto definition = parseReportDefinition(definitionText, &error);
    if (!definition)
        qFatal("%s", qPrintable(error));
    ReportJob job;
    job.definitionPath = definitionPath;
    // The data set is named "Datos" because the certificate's fields refer to it that way. The job
    // keeps a pointer to rows, which the caller keeps alive until render returns.
    job.dataSets = {{QStringLiteral("Datos"), &rows}};
    job.variables = reportVariableValues(variables);
    // The peak is reset before the clock starts, and parsing stays outside the timed span. The
    // reported memory and time therefore cover only building and writing this job.
    resetPeak();
    QElapsedTimer timer;
    timer.start();
    const auto renderer = job.renderer(*definition, &error);
    if (!renderer || !writeReportPdf(*renderer, *definition, pdf, &error))
        qFatal("%s", qPrintable(error));
    // The clock stops before the image check, so that check is never counted in the time.
    const qint64 ms = timer.elapsed();
    // Any image the renderer skipped stops the run, since a page without its logo or signature
    // would not be a like-for-like measure.
    if (!renderer->skippedImages().isEmpty())
        qFatal("images left out: %s", qPrintable(renderer->skippedImages().join(QStringLiteral("; "))));
    // The size is read from the file on disk after writing finishes.
    return {ms, renderer->pageCount(), QFileInfo(pdf).size(), statusKb("VmHWM")};
}

// Our figures beside ReportLab's for the same pages.
void print(const QString &what, const Result &ours, const QStringList &peerArguments)
{
    QString error;
    // A peer that cannot run does not stop the benchmark: our figures still print, followed by the
    // reason.
    const auto peer =
        runPeer(QStringLiteral("report_peer.py"), peerArguments, QStringLiteral("python3-reportlab"), &error);
    QString line = QStringLiteral("%1 %2 ms, %3 pages, %4 KiB PDF, peak %5 MiB")
                       .arg(what, -26)
                       .arg(ours.ms, 6)
                       .arg(ours.pages, 5)
                       .arg(ours.bytes / 1024, 6)
                       .arg(mib(ours.peakKb));
    if (!peer) {
        line += QStringLiteral(" | ReportLab could not run: ") + error;
    } else {
        // The peer reports its page count as its first extra value. A count different from ours is
        // flagged in the line with an exclamation mark.
        const int peerPages = peer->more.value(0).toInt();
        line += QStringLiteral(" | ReportLab %1 ms, %2 KiB PDF%3 | %4x faster, PDF %5x ReportLab's")
                    .arg(peer->ms, 6)
                    .arg(peer->bytes / 1024, 6)
                    .arg(peerPages == ours.pages ? QString() : QStringLiteral(" (%1 pages!)").arg(peerPages))
                    .arg(ours.ms > 0 ? double(peer->ms) / double(ours.ms) : 0.0, 0, 'f', 2)
                    .arg(peer->bytes > 0 ? double(ours.bytes) / double(peer->bytes) : 0.0, 0, 'f', 2);
    }
    std::printf("%s\n", qPrintable(line));
    // Flushing after each line lets a result show before the next, longer job starts.
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    // The offscreen platform is set only when none was chosen, so the benchmark runs without a
    // display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    // --prueba is removed first, so it may appear anywhere while the remaining arguments keep
    // their positions.
    const bool quick = args.removeAll(QStringLiteral("--prueba")) > 0;
    const QString part = args.value(0, QStringLiteral("all"));
    // The temporary folder is used only when no folder is given. It is deleted when main returns,
    // taking the PDFs with it.
    QTemporaryDir temporary;
    // Image paths are handed to the report as they are: a relative one would be read against the
    // definition's folder.
    const QString out = QDir(args.value(1, temporary.path())).absolutePath();
    // An unknown job name, or an output folder that cannot be created, prints the usage and exits
    // with status 2.
    if (!QStringList{"all", "listing", "certificates"}.contains(part) || !QDir().mkpath(out)) {
        std::fprintf(stderr, "uso: report_benchmark [listing|certificates|all] [CARPETA] [--prueba]\n");
        return 2;
    }
    const int listingRows = quick ? 500 : 5000;
    const QList<int> certificateCounts = quick ? QList<int>{50} : QList<int>{500, 1000};
    // The starting peak gives a baseline against which each job's peak can be read.
    std::printf("start: peak %s MiB\n", qPrintable(mib(statusKb("VmHWM"))));
    // Each value is an expression in single quotes, so the report receives it as a literal string.
    const QList<ReportVariable> company{
        {QStringLiteral("ORVE"), QStringLiteral("NombreE"), QStringLiteral("'Industrias del Bajío, S.A. de C.V.'")},
        {QStringLiteral("ORVE"), QStringLiteral("RegPatE"), QStringLiteral("'L2601815101'")},
        {QStringLiteral("ORVE"), QStringLiteral("RFCE"), QStringLiteral("'IBA010101AB1'")}};
    if (part == QLatin1String("all") || part == QLatin1String("listing")) {
        // The listing uses the catalogue definition from the source tree, whose folder is fixed at
        // build time.
        const QString definitionPath = QStringLiteral(CALVENTO_SOURCE_DIR "/FReports/capaCatalogoCurso.fr3");
        QFile file(definitionPath);
        if (!file.open(QIODevice::ReadOnly))
            qFatal("cannot read %s", qPrintable(definitionPath));
        const ResultSet rows = courseRows(listingRows);
        const QString pdf = out + QStringLiteral("/listado.pdf");
        // The peer receives the job name, the row count and its own output file, so both sides
        // draw the same number of rows.
        print(
            QStringLiteral("listing, %L1 rows").arg(listingRows),
            render(QString::fromUtf8(file.readAll()), definitionPath, rows, company, pdf),
            {QStringLiteral("listing"), QString::number(listingRows), out + QStringLiteral("/listado-reportlab.pdf")});
    }
    if (part == QLatin1String("all") || part == QLatin1String("certificates")) {
        // The images are written into the output folder, which is already absolute, so the paths
        // given to the report need no resolving.
        const CertificateImages images = writeCertificateImages(out);
        const QString &logoFile = images.logo;
        const QString &signatureFile = images.signature;
        QList<ReportVariable> variables = company;
        // Logo and Firma feed the [Logo] and [Firma] file attributes of the certificate's images.
        // They are quoted like the company values.
        variables << ReportVariable{{}, QStringLiteral("Logo"), u'\'' + logoFile + u'\''}
                  << ReportVariable{{}, QStringLiteral("Firma"), u'\'' + signatureFile + u'\''};
        for (const int count : certificateCounts) {
            const ResultSet rows = workerRows(count);
            // Every count writes the same two file names, so the 1,000-page files replace the
            // 500-page ones. The definition path only places the job in the output folder, since
            // the text comes from kCertificate.
            print(QStringLiteral("certificates, %L1 pages").arg(count),
                  render(QString::fromUtf8(kCertificate), out + QStringLiteral("/dc3.fr3"), rows, variables,
                         out + QStringLiteral("/constancias.pdf")),
                  {QStringLiteral("certificates"), QString::number(count),
                   out + QStringLiteral("/constancias-reportlab.pdf"), logoFile, signatureFile});
        }
    }
    return 0;
}
