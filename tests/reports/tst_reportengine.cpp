/*
 * Tests the report engine on its own, with no database. A definition text is parsed, a ReportJob
 * joins it to named result sets, variables and company texts, the job's renderer lays out the
 * pages, and writeReportPdf stores them. Most tests go through renderToPdf, which stops at the
 * first failing step and keeps the error, then read the PDF back through the test helpers and the
 * tools pdffonts, pdfimages and pdfinfo. The job holds each data set by pointer, so every result
 * set must outlive the renderer built from it.
 */
#include "reports/PdfReadBack.h"
#include "reports/ReportGenerator.h"

#include <QDate>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h> // mkfifo: the tests run on Linux

using namespace capa;

namespace {

// Courses of three types, ordered by type: enough rows for several Letter pages.
ResultSet courses()
{
    // The hours and start columns are typed as double and date, the values that the listing's N2
    // and D formats print.
    ResultSet rs;
    rs.columns = {{QStringLiteral("tipo")},
                  {QStringLiteral("clave")},
                  {QStringLiteral("nombre")},
                  {QStringLiteral("horas"), QMetaType::Double},
                  {QStringLiteral("inicio"), QMetaType::QDate}};
    // Gives 40 + 35 + 15 = 90 rows, already sorted by type, so each type forms one unbroken run of
    // rows.
    const QList<QPair<QString, int>> types{
        {QStringLiteral("ADMINISTRACION"), 40}, {QStringLiteral("SEGURIDAD"), 35}, {QStringLiteral("TECNOLOGIA"), 15}};
    // n counts across all types, so keys run from C-001 to C-090 and start dates fall one day
    // apart from 1 January 2026. Hours cycle 1.5, 2.5, 3.5, 4.5 with n % 4: ADMINISTRACION (n
    // 0–39) sums 10 × 12 = 120, SEGURIDAD (40–74) 8 × 12 + 7.5 = 103.5, TECNOLOGIA (75–89) 4.5 +
    // 36 + 4 = 44.5. The mean over all 90 rows is 268 / 90 ≈ 2.98.
    int n = 0;
    for (const auto &[type, count] : types)
        for (int i = 0; i < count; ++i, ++n)
            rs.rows.append({type, QStringLiteral("C-%1").arg(n + 1, 3, 10, QChar(u'0')),
                            QStringLiteral("Curso %1").arg(n + 1), double(n % 4 + 1) + 0.5,
                            QDate(2026, 1, 1).addDays(n)});
    // One name far longer than its column: the row must grow instead of cutting or overlapping.
    rs.rows[5][2] = QStringLiteral("Curso con un nombre muy largo que no cabe en una sola linea de la columna "
                                   "y debe continuar en los renglones siguientes hasta la palabra FINALCURSO");
    return rs;
}

// A listing that declares named totals and then prints them in bands: per type an hour sum and a
// course count, and over the whole report a count and an average. The title prints once, page and
// column headers print on each page, a group header and footer frame each type, and the name text
// in the data band grows to fit.
const char *kListing = R"(<report title="Cursos">
  <page size="letter" orientation="portrait" margin="12"/>
  <group name="tipo" expression='Datos."tipo"'/>
  <total name="HorasTipo" function="sum" value='Datos."horas"' group="tipo"/>
  <total name="CursosTipo" function="count" group="tipo"/>
  <total name="Cursos" function="count"/>
  <total name="Promedio" function="avg" value='Datos."horas"'/>
  <band type="title" height="12">
    <text x="0" y="0" width="190" height="6" size="12" bold="true">[NombreE]</text>
    <text x="0" y="6" width="190" height="5">RFC [ORVE.RFCE]</text>
  </band>
  <band type="pageHeader" height="6">
    <text x="120" y="0" width="70" height="5" align="right">Pagina [Page] de [TotalPages]</text>
  </band>
  <band type="columnHeader" height="6">
    <text x="0" y="0" width="30" height="5" bold="true">Clave del curso</text>
    <text x="35" y="0" width="90" height="5" bold="true">Nombre</text>
  </band>
  <band type="groupHeader" group="tipo" height="6">
    <text x="0" y="0" width="190" height="5" bold="true">Tipo: [Datos."tipo"]</text>
  </band>
  <band type="data" height="5">
    <text x="0" y="0" width="30" height="5">[Datos."clave"]</text>
    <text x="35" y="0" width="60" height="5" grow="true">[Datos."nombre"]</text>
    <text x="100" y="0" width="25" height="5" align="right">[Datos."horas"|N2]</text>
    <text x="130" y="0" width="30" height="5">[Datos."inicio"|D]</text>
  </band>
  <band type="groupFooter" group="tipo" height="6">
    <text x="0" y="0" width="190" height="5">Total [Datos."tipo"]: [CursosTipo] cursos, [HorasTipo|N2] horas</text>
  </band>
  <band type="summary" height="6">
    <text x="0" y="0" width="190" height="5">Total general: [Cursos] cursos, promedio [Promedio|N2]</text>
  </band>
</report>)";

// What one render leaves behind: each page's read-back text, the page count the renderer laid out,
// the first error, the output path and the messages for images that were not drawn.
struct Rendered {
    QStringList pages;
    int pageCount = 0;
    QString error;
    QString file;
    QStringList skippedImages;
};

// Parses the definition, builds a job, renders and writes, returning early with the error at the
// first failure. On failure the pages stay empty, which the bad-definition checks rely on.
Rendered renderToPdf(const QString &definitionText, const ResultSet &rows, const QList<ReportVariable> &variables,
                     const QString &folder, ReportCompanyTexts texts = {}, const QString &file = {})
{
    Rendered out;
    const auto definition = parseReportDefinition(definitionText, &out.error);
    if (!definition)
        return out;
    ReportJob job;
    // Image names without a folder are found beside the definition, so the test folder is given as
    // the definition's location.
    job.definitionPath = folder + QStringLiteral("/prueba.fr3");
    // The job keeps a pointer to rows, so the caller's result set must outlive the renderer.
    job.dataSets = {{QStringLiteral("Datos"), &rows}};
    job.variables = reportVariableValues(variables);
    // The same company texts are returned whatever string the job passes in.
    job.companyTexts = [texts](const QString &) { return texts; };
    const auto renderer = job.renderer(*definition, &out.error);
    // An explicit path lets a test write to a device such as /dev/full.
    out.file = file.isEmpty() ? folder + QStringLiteral("/salida.pdf") : file;
    if (!renderer || !writeReportPdf(*renderer, *definition, out.file, &out.error))
        return out;
    // These are read only after a successful write, so on failure the page count stays 0 and the
    // list of skipped images stays empty.
    out.pageCount = renderer->pageCount();
    out.skippedImages = renderer->skippedImages();
    out.pages = test::pdfPages(out.file);
    return out;
}

// Variable values are expressions. Each quoted string keeps its inner quote, which is why the
// listing reads O'Brien back whole. The title prints NombreE bare and RFCE under its ORVE
// category.
const QList<ReportVariable> kCompany{
    {QStringLiteral("ORVE"), QStringLiteral("NombreE"), QStringLiteral("'Comercial O'Brien, S.A. de C.V.'")},
    {QStringLiteral("ORVE"), QStringLiteral("RFCE"), QStringLiteral("'COB010101AB1'")}};

// Evaluates one template against fixed values: one row, one variable, page 2 of 7.
class FixedValues : public ReportValues {
public:
    // The same value answers every field and every variable, whatever indices are asked for, and
    // every total is null.
    QVariant fieldValue;
    QVariant variableValue;
    QVariant field(int, int) const override { return fieldValue; }
    QVariant variable(int) const override { return variableValue; }
    QVariant total(int) const override { return {}; }
    // Fixed at page 2 of 7, which the escaped-bracket row reads back as [2/7].
    int page() const override { return 2; }
    int totalPages() const override { return 7; }
    int line() const override { return 1; }
};

} // namespace

class TestReportEngine : public QObject {
    Q_OBJECT

private slots:
    void listingRepeatsHeadersNumbersPagesAndTotalsGroups()
    {
        QTemporaryDir dir;
        const ResultSet rows = courses();
        const Rendered r = renderToPdf(QString::fromUtf8(kListing), rows, kCompany, dir.path());
        QVERIFY2(r.error.isEmpty(), qPrintable(r.error));
        // 90 rows of at least 5 mm make 450 mm, against about 255 mm of usable height on a Letter
        // page (279.4 − 2 × 12), so at least three pages are needed.
        QVERIFY(r.pageCount >= 3);
        // The read-back file must have as many pages as the renderer laid out, so [TotalPages]
        // agrees with the file.
        QCOMPARE(r.pages.size(), r.pageCount);
        const QString all = r.pages.join(u'\n');
        for (int i = 0; i < r.pages.size(); ++i) {
            // Each page shows its own number with the final count and repeats the column header.
            QVERIFY2(r.pages.at(i).contains(QStringLiteral("Pagina %1 de %2").arg(i + 1).arg(r.pageCount)),
                     qPrintable(r.pages.at(i).left(400)));
            QVERIFY(r.pages.at(i).contains(QStringLiteral("Clave del curso")));
        }
        QVERIFY(r.pages.first().contains(QStringLiteral("Comercial O'Brien, S.A. de C.V.")));
        QVERIFY(r.pages.first().contains(QStringLiteral("RFC COB010101AB1")));
        QCOMPARE(all.count(QStringLiteral("Comercial O'Brien")), 1); // the title prints once
        // Word boundaries stop a key from being counted inside a longer token. Each of the 90 keys
        // must appear exactly once, so no row is lost or repeated across page breaks.
        for (int n = 1; n <= rows.rows.size(); ++n)
            QCOMPARE(all.count(QRegularExpression(QStringLiteral("\\bC-%1\\b").arg(n, 3, 10, QChar(u'0')))), 1);
        // These totals match the sums worked out in courses().
        QVERIFY(all.contains(QStringLiteral("Total ADMINISTRACION: 40 cursos, 120.00 horas")));
        QVERIFY(all.contains(QStringLiteral("Total SEGURIDAD: 35 cursos, 103.50 horas")));
        QVERIFY(all.contains(QStringLiteral("Total TECNOLOGIA: 15 cursos, 44.50 horas")));
        QVERIFY(all.contains(QStringLiteral("Total general: 90 cursos, promedio 2.98")));
        // The D format prints day/month/year, and the first start date is 1 January 2026.
        QVERIFY(all.contains(QStringLiteral("01/01/2026")));
        // The long name is printed whole, and the next row starts below its last line.
        const QStringList lines = all.split(u'\n');
        // Returns the index of the first line containing the text, or lines.size() when no line
        // does.
        const auto lineOf = [&](const QString &text) {
            return std::find_if(lines.begin(), lines.end(), [&](const QString &l) { return l.contains(text); }) -
                   lines.begin();
        };
        QVERIFY(lineOf(QStringLiteral("FINALCURSO")) < lines.size());
        // C-007 is the row after the long name (row index 5 holds C-006), so it must start below
        // the line that ends the long name.
        QVERIFY(lineOf(QStringLiteral("C-007")) > lineOf(QStringLiteral("FINALCURSO")));
    }

    void groupHeadersAndFootersFrameEachGroup()
    {
        QTemporaryDir dir;
        const Rendered r = renderToPdf(QString::fromUtf8(kListing), courses(), kCompany, dir.path());
        const QString all = r.pages.join(u'\n');
        for (const QString type : {QStringLiteral("ADMINISTRACION"), QStringLiteral("SEGURIDAD")}) {
            // Each group's header must come before its footer in the joined text.
            const qsizetype header = all.indexOf(QStringLiteral("Tipo: ") + type);
            const qsizetype footer = all.indexOf(QStringLiteral("Total ") + type);
            QVERIFY(header >= 0 && footer > header);
        }
        // ADMINISTRACION's footer must fall between its last key, C-040, and SEGURIDAD's first,
        // C-041.
        QVERIFY(all.indexOf(QStringLiteral("Total ADMINISTRACION")) < all.indexOf(QStringLiteral("C-041")));
        QVERIFY(all.indexOf(QStringLiteral("C-040")) < all.indexOf(QStringLiteral("Total ADMINISTRACION")));
    }

    void companyTextsPrintOnEveryPageOnTheirSide()
    {
        QTemporaryDir dir;
        // The top text prints on the right and the bottom text on the left, following the order
        // top, top-right flag, bottom, bottom-right flag.
        ReportCompanyTexts texts{QStringLiteral("Documento controlado"), true,
                                 QStringLiteral("Uso interno de Recursos Humanos"), false};
        const Rendered r = renderToPdf(QString::fromUtf8(kListing), courses(), kCompany, dir.path(), texts);
        QVERIFY(r.pageCount >= 3);
        // Every page carries both texts, not only the first, and the top text's line comes before
        // the bottom text's.
        for (const QString &page : r.pages) {
            const QStringList lines = page.split(u'\n');
            const auto top = std::find_if(lines.begin(), lines.end(),
                                          [](const QString &l) { return l.contains(QStringLiteral("Documento")); });
            const auto bottom = std::find_if(
                lines.begin(), lines.end(), [](const QString &l) { return l.contains(QStringLiteral("Uso interno")); });
            QVERIFY(top != lines.end() && bottom != lines.end());
            QVERIFY2(top->indexOf(QStringLiteral("Documento")) > 40, qPrintable(*top)); // right side
            QVERIFY2(bottom->indexOf(QStringLiteral("Uso interno")) < 10, qPrintable(*bottom));
            QVERIFY(top < bottom);
        }
    }

    // Each row is a fragment the test wraps in <report>, with part of the error it must produce.
    // Messages name the band or element and the value at fault.
    void badDefinitionsGiveReadableErrors_data()
    {
        QTest::addColumn<QString>("band");
        QTest::addColumn<QString>("message");
        QTest::newRow("unknown field")
            << QString::fromUtf8(
                   R"(<band type="data" height="5"><text x="0" y="0" width="20" height="5">[Datos."noexiste"]</text></band>)")
            << QString::fromUtf8("no tiene el campo \"noexiste\"");
        QTest::newRow("unknown alias")
            << QString::fromUtf8(
                   R"(<band type="data" height="5"><text x="0" y="0" width="20" height="5">[Datos1."clave"]</text></band>)")
            << QString::fromUtf8("no hay conjunto de datos con el alias \"Datos1\"");
        // The message names the band and the text's name attribute, so the author can find the
        // element.
        QTest::newRow("unknown variable")
            << QString::fromUtf8(
                   R"(<band type="title" height="5"><text name="Empresa" x="0" y="0" width="20" height="5">[Empresa]</text></band>)")
            << QString::fromUtf8("Banda title, Empresa: \"Empresa\" no es un campo");
        QTest::newRow("unclosed bracket")
            << QString::fromUtf8(
                   R"(<band type="data" height="5"><text x="0" y="0" width="20" height="5">[Datos."clave"</text></band>)")
            << QString::fromUtf8("falta el corchete de cierre");
        QTest::newRow("unknown format")
            << QString::fromUtf8(
                   R"(<band type="data" height="5"><text x="0" y="0" width="20" height="5">[Datos."horas"|X9]</text></band>)")
            << QString::fromUtf8("formato desconocido \"X9\"");
        // The text element is never closed, so XML parsing fails and the message gives the line.
        QTest::newRow("bad xml")
            << QString::fromUtf8(
                   R"(<band type="data" height="5"><text x="0" y="0" width="20" height="5">[Datos."clave"]</band>)")
            << QString::fromUtf8("Línea");
        QTest::newRow("unknown band") << QString::fromUtf8(R"(<band type="detalle" height="5"/>)")
                                      << QString::fromUtf8("valor no válido de type: \"detalle\"");
        QTest::newRow("undeclared group") << QString::fromUtf8(R"(<band type="groupFooter" group="zona" height="5"/>)")
                                          << QString::fromUtf8("grupo no declarado: \"zona\"");
        QTest::newRow("total over unknown field")
            << QString::fromUtf8(R"(<total name="T" function="sum" value='Datos."peso"'/>)")
            << QString::fromUtf8("Total T: el conjunto de datos \"Datos\" no tiene el campo \"peso\"");
        QTest::newRow("text without size")
            << QString::fromUtf8(R"(<band type="data" height="5"><text x="0" y="0">hola</text></band>)")
            << QString::fromUtf8("necesita width y height positivos");
        // A minSize of 0 would let shrinking reach a zero letter size, so the definition is
        // refused before any layout.
        QTest::newRow("shrinking to nothing")
            << QString::fromUtf8(
                   R"(<band type="data" height="5"><text x="0" y="0" width="20" height="5" shrink="true" minSize="0">hola</text></band>)")
            << QString::fromUtf8("tamaño de letra no válido");
        // Geometry that would hang or exhaust the layout is refused, naming the element.
        QTest::newRow("letter size not a number")
            << QString::fromUtf8(
                   R"(<band type="data" height="5"><text x="0" y="0" width="20" height="5" size="nan">a</text></band>)")
            << QString::fromUtf8("el atributo size de <text> debe ser un número");
        QTest::newRow("infinite margin") << QString::fromUtf8(R"(<page size="letter" margin="inf"/>)")
                                         << QString::fromUtf8("el atributo margin de <page>");
        QTest::newRow("negative band height")
            << QString::fromUtf8(R"(<band type="data" height="-5"/>)")
            << QString::fromUtf8("el atributo height de <band> no puede ser negativo");
        QTest::newRow("negative position")
            << QString::fromUtf8(R"(<band type="data" height="5"><box x="-3" y="0" width="20" height="5"/></band>)")
            << QString::fromUtf8("el atributo x de <box> no puede ser negativo");
        // A width of 1e9 is outside the accepted range of -10000 to 10000.
        QTest::newRow("a kilometre wide")
            << QString::fromUtf8(R"(<band type="data" height="5"><box x="0" y="0" width="1e9" height="5"/></band>)")
            << QString::fromUtf8("el atributo width de <box> debe ser un número entre -10000 y 10000");
    }

    // Only a regular file of sane size is read as a definition: a FIFO would block, a huge one would
    // hold the program for minutes.
    void definitionFilesAreRegularAndOfSaneSize()
    {
        // The file starts with <report> and resize pads it to one byte past maxDefinitionBytes, so
        // it fails on size and never on content.
        QTemporaryDir dir;
        const QString big = dir.filePath(QStringLiteral("grande.fr3"));
        QFile file(big);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("<report>");
        QVERIFY(file.resize(maxDefinitionBytes + 1));
        file.close();
        const QString fifo = dir.filePath(QStringLiteral("tuberia.fr3"));
        // Opening a FIFO for reading blocks until a writer appears, so the reader must refuse it
        // by its file type without opening it to read.
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        // Each path comes with the reason its message must give: too large, a FIFO, a folder, and
        // a missing file.
        const QList<std::pair<QString, QString>> cases{
            {big, QStringLiteral("más de los")},
            {fifo, QStringLiteral("no es un archivo")},
            {dir.path(), QStringLiteral("no es un archivo")},
            {dir.filePath(QStringLiteral("no.fr3")), QStringLiteral("no existe")}};
        for (const auto &[path, why] : cases) {
            QString error;
            QVERIFY(!readReportDefinitionFile(path, &error));
            // Every message also names the path, so the user knows which file to fix.
            QVERIFY2(error.contains(path) && error.contains(why), qPrintable(error));
        }
    }

    // Renders against the course rows, so the fragments' fields and alias are otherwise valid, and
    // nothing may be drawn.
    void badDefinitionsGiveReadableErrors()
    {
        QFETCH(QString, band);
        QFETCH(QString, message);
        QTemporaryDir dir;
        const Rendered r = renderToPdf(QStringLiteral("<report>") + band + QStringLiteral("</report>"), courses(),
                                       kCompany, dir.path());
        QVERIFY2(r.error.contains(message), qPrintable(r.error));
        QVERIFY(r.pages.isEmpty());
    }

    // file is the image element's file attribute: a name beside the definition, an absolute path
    // or a variable in brackets. images is the number of images the PDF must hold.
    void imagesDrawFromFilesAndWhatCannotBeDrawnIsNamed_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("images");
        QTest::addColumn<QString>("why"); // empty: nothing named
        QTest::newRow("logo beside the definition") << QString::fromUtf8("logo.png") << 1 << QString();
        // Firma evaluates to the path of the saved logo.
        QTest::newRow("signature named by a variable") << QString::fromUtf8("[Firma]") << 1 << QString();
        QTest::newRow("missing file") << QString::fromUtf8("no-existe.png") << 0 << QString::fromUtf8("no existe");
        // FirmaBorrada points to a file that is never created, and the message must name it, space
        // included.
        QTest::newRow("signature file gone")
            << QString::fromUtf8("[FirmaBorrada]") << 0 << QString::fromUtf8("no existe");
        // A company without a logo: nothing to name.
        QTest::newRow("empty variable") << QString::fromUtf8("[Vacia]") << 0 << QString();
        // Paths come from data: a FIFO or a device would block the report forever.
        QTest::newRow("fifo") << QString::fromUtf8("tuberia.png") << 0 << QString::fromUtf8("no es un archivo");
        // /dev/zero is a device with no end, refused by its type like the FIFO.
        QTest::newRow("device") << QString::fromUtf8("/dev/zero") << 0 << QString::fromUtf8("no es un archivo");
        // "." resolves to the definition's own folder, which is not a file.
        QTest::newRow("folder") << QString::fromUtf8(".") << 0 << QString::fromUtf8("no es un archivo");
        // enorme.png is one byte past maxReportImageBytes.
        QTest::newRow("huge file") << QString::fromUtf8("enorme.png") << 0 << QString::fromUtf8("mide más de");
        // texto.png exists and is small but holds text, so decoding it fails.
        QTest::newRow("not an image") << QString::fromUtf8("texto.png") << 0
                                      << QString::fromUtf8("no es una imagen legible");
    }

    void imagesDrawFromFilesAndWhatCannotBeDrawnIsNamed()
    {
        QFETCH(QString, file);
        QFETCH(int, images);
        QFETCH(QString, why);
        QTemporaryDir dir;
        QImage logo(60, 30, QImage::Format_RGB32);
        logo.fill(Qt::darkBlue);
        // Every row builds every file in its own temporary folder, so whichever file a row names
        // is there.
        QVERIFY(logo.save(dir.filePath(QStringLiteral("logo.png"))));
        QCOMPARE(::mkfifo(QFile::encodeName(dir.filePath(QStringLiteral("tuberia.png"))).constData(), 0600), 0);
        QFile huge(dir.filePath(QStringLiteral("enorme.png")));
        // resize makes the file large without writing any content.
        QVERIFY(huge.open(QIODevice::WriteOnly) && huge.resize(maxReportImageBytes + 1));
        huge.close();
        QFile text(dir.filePath(QStringLiteral("texto.png")));
        QVERIFY(text.open(QIODevice::WriteOnly) && text.write("no soy una imagen") > 0);
        text.close();
        // One title band holds the image and a text, and the text must print even when the image
        // is skipped.
        const QString definition = QStringLiteral(R"(<report><band type="title" height="30">
            <image x="0" y="0" width="40" height="20" file="%1"/>
            <text x="50" y="0" width="60" height="6">Constancia</text></band></report>)")
                                       .arg(file);
        // Variables without a category whose values are quoted path strings, or an empty string
        // for Vacia.
        const QList<ReportVariable> variables{
            {{}, QStringLiteral("Firma"), u'\'' + dir.filePath(QStringLiteral("logo.png")) + u'\''},
            {{}, QStringLiteral("FirmaBorrada"), u'\'' + dir.filePath(QStringLiteral("firma instructor.png")) + u'\''},
            {{}, QStringLiteral("Vacia"), QStringLiteral("''")}};
        // No rows are needed: the title band prints once over an empty result set.
        const Rendered r = renderToPdf(definition, ResultSet(), variables, dir.path());
        QVERIFY2(r.error.isEmpty(), qPrintable(r.error));
        QCOMPARE(r.pages.size(), 1);
        QVERIFY(r.pages.first().contains(QStringLiteral("Constancia")));
        QCOMPARE(test::pdfImageCount(r.file), images);
        // What could not be drawn is named with its path and why, so the warning says which file to fix.
        if (why.isEmpty()) {
            QCOMPARE(r.skippedImages, QStringList());
        } else {
            QCOMPARE(r.skippedImages.size(), 1);
            QVERIFY2(r.skippedImages.first().contains(why), qPrintable(r.skippedImages.first()));
            // For variable rows the message must name the file the variable points to, and
            // FirmaBorrada is the only one of them expected to fail.
            const QString named = file.startsWith(u'[') ? QStringLiteral("firma instructor.png") : file;
            QVERIFY2(r.skippedImages.first().contains(named), qPrintable(r.skippedImages.first()));
        }
    }

    // A PNG goes into the PDF pixel for pixel, its transparency as an 8-bit soft mask; a JPEG file
    // stays JPEG.
    void imagesKeepTheirPixelsAndTransparency_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("encoding");
        QTest::addColumn<QString>("mask"); // the mask pdfimages lists after the image; empty: none
        // A plain PNG stores one image, the PNG with graded alpha adds its soft mask, and the JPEG
        // keeps its jpeg encoding.
        QTest::newRow("opaque PNG logo") << QString::fromUtf8("logo.png") << QString::fromUtf8("image") << QString();
        QTest::newRow("PNG signature with graded alpha")
            << QString::fromUtf8("firma.png") << QString::fromUtf8("image") << QString::fromUtf8("smask");
        QTest::newRow("JPEG photo") << QString::fromUtf8("foto.jpg") << QString::fromUtf8("jpeg") << QString();
    }

    void imagesKeepTheirPixelsAndTransparency()
    {
        QFETCH(QString, file);
        QFETCH(QString, encoding);
        QFETCH(QString, mask);
        QTemporaryDir dir;
        // Stripes of pure colours, which JPEG would smear, and a stroke whose alpha runs through every step.
        const QRgb colours[] = {qRgb(255, 0, 0), qRgb(0, 160, 0), qRgb(0, 0, 255), qRgb(255, 255, 255)};
        QImage logo(48, 24, QImage::Format_RGB32);
        QImage signature(48, 24, QImage::Format_ARGB32);
        for (int y = 0; y < logo.height(); ++y)
            for (int x = 0; x < logo.width(); ++x) {
                // Draws stripes three pixels wide that shift by one colour every four rows, so
                // each pure colour sits next to the others.
                logo.setPixel(x, y, colours[(x / 3 + y / 4) % 4]);
                // Alpha is (x × 5 + y × 3) % 256 and wraps past 255; for example, pixel (47, 23)
                // gives 304 % 256 = 48.
                signature.setPixel(x, y, qRgba(20, 30, 120, (x * 5 + y * 3) % 256));
            }
        QVERIFY(logo.save(dir.filePath(QStringLiteral("logo.png"))));
        QVERIFY(signature.save(dir.filePath(QStringLiteral("firma.png"))));
        // The JPEG holds the same stripes at quality 90. Only its encoding is checked, since JPEG
        // changes pixels.
        QVERIFY(logo.save(dir.filePath(QStringLiteral("foto.jpg")), "JPEG", 90));
        const QString definition = QStringLiteral(R"(<report><band type="title" height="30">
            <image x="0" y="0" width="40" height="20" file="%1"/></band></report>)")
                                       .arg(file);
        const Rendered r = renderToPdf(definition, ResultSet(), {}, dir.path());
        QVERIFY2(r.error.isEmpty(), qPrintable(r.error));
        QCOMPARE(r.skippedImages, QStringList());

        const QList<test::PdfImage> images = test::pdfImages(r.file);
        // With a mask, pdfimages lists two entries: the image, then its mask.
        QCOMPARE(images.size(), mask.isEmpty() ? 1 : 2);
        QCOMPARE(images.at(0).type, QStringLiteral("image"));
        QCOMPARE(images.at(0).encoding, encoding);
        if (!mask.isEmpty()) {
            QCOMPARE(images.at(1).type, mask);
            QCOMPARE(images.at(1).bitsPerComponent, 8);
        }
        // Pixels are compared only for images stored without JPEG.
        if (encoding != QLatin1String("image"))
            return;
        // Only logo.png and firma.png reach this point.
        const QImage &source = file == QLatin1String("logo.png") ? logo : signature;
        QList<QImage> stored;
        // Extracted files come in listed order, so the first is the colour image and the second
        // the mask.
        for (const QString &extracted : test::pdfExtractedImages(r.file, dir.path()))
            stored.append(QImage(extracted));
        QCOMPARE(stored.size(), images.size());
        QCOMPARE(stored.at(0).size(), source.size());
        for (int y = 0; y < source.height(); ++y)
            for (int x = 0; x < source.width(); ++x) {
                const QRgb want = source.pixel(x, y);
                const QRgb colour = stored.at(0).pixel(x, y);
                // Colour channels must match exactly. Alpha is not in the colour image but in the
                // mask, whose grey level must equal it.
                QVERIFY2(qRed(colour) == qRed(want) && qGreen(colour) == qGreen(want) && qBlue(colour) == qBlue(want),
                         qPrintable(QStringLiteral("colour at %1,%2: %3 instead of %4")
                                        .arg(x)
                                        .arg(y)
                                        .arg(colour, 8, 16)
                                        .arg(want, 8, 16)));
                if (!mask.isEmpty())
                    QVERIFY2(qGray(stored.at(1).pixel(x, y)) == qAlpha(want),
                             qPrintable(QStringLiteral("alpha at %1,%2: %3 instead of %4")
                                            .arg(x)
                                            .arg(y)
                                            .arg(qGray(stored.at(1).pixel(x, y)))
                                            .arg(qAlpha(want))));
            }
    }

    // Each row gives a template, the field value, the variable's expression text and the exact
    // output. N2 groups thousands with two decimals, C2 puts the minus before the dollar sign, F1
    // rounds 2.26 to 2.3, and N0 turns the text '1500' into 1,500.
    void valuesPrintInTheirFormat_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QVariant>("field");
        QTest::addColumn<QString>("variable");
        QTest::addColumn<QString>("expected");
        const QVariant none;
        QTest::newRow("grouped number") << QString::fromUtf8("[Datos.\"x\"|N2]") << QVariant(1234567.891)
                                        << QString::fromUtf8("") << QString::fromUtf8("1,234,567.89");
        QTest::newRow("money") << QString::fromUtf8("[Datos.\"x\"|C2]") << QVariant(-1500.5) << QString::fromUtf8("")
                               << QString::fromUtf8("-$1,500.50");
        QTest::newRow("plain number") << QString::fromUtf8("[Datos.\"x\"|F1]") << QVariant(2.26)
                                      << QString::fromUtf8("") << QString::fromUtf8("2.3");
        QTest::newRow("number from text")
            << QString::fromUtf8("[V|N0]") << none << QString::fromUtf8("'1500'") << QString::fromUtf8("1,500");
        // D on its own prints day/month/year; after "D:" comes a pattern with quoted literals and
        // the Spanish month name.
        QTest::newRow("date field") << QString::fromUtf8("[Datos.\"x\"|D]") << QVariant(QDate(2026, 3, 5))
                                    << QString::fromUtf8("") << QString::fromUtf8("05/03/2026");
        QTest::newRow("date variable YYYYMMDD")
            << QString::fromUtf8("[V|D:d 'de' MMMM 'de' yyyy]") << none << QString::fromUtf8("'20260305'")
            << QString::fromUtf8("5 de marzo de 2026");
        // A null value prints nothing, so the angle brackets end up together.
        QTest::newRow("null field") << QString::fromUtf8("<[Datos.\"x\"|N2]>") << none << QString::fromUtf8("")
                                    << QString::fromUtf8("<>");
        QTest::newRow("quote inside a value")
            << QString::fromUtf8("[V|upper]") << none << QString::fromUtf8("'Comercial O'Brien'")
            << QString::fromUtf8("COMERCIAL O'BRIEN");
        // Brackets inside a value are printed, not evaluated again.
        QTest::newRow("brackets in a value are not expressions")
            << QString::fromUtf8("[V]") << none << QString::fromUtf8("'[Datos.\"x\"]'")
            << QString::fromUtf8("[Datos.\"x\"]");
        // "[[" prints one "[", then [Page] gives 2, "/" prints as is, [TotalPages] gives 7, and
        // the lone "]" prints as itself: [2/7].
        QTest::newRow("escaped bracket and page") << QString::fromUtf8("[[[Page]/[TotalPages]]") << none
                                                  << QString::fromUtf8("") << QString::fromUtf8("[2/7]");
        // An unquoted number is also a valid variable expression.
        QTest::newRow("bare number variable")
            << QString::fromUtf8("[V]") << none << QString::fromUtf8("12") << QString::fromUtf8("12");
    }

    void valuesPrintInTheirFormat()
    {
        QFETCH(QString, text);
        QFETCH(QVariant, field);
        QFETCH(QString, variable);
        QFETCH(QString, expected);
        ResultSet rows;
        rows.columns = {{QStringLiteral("x")}};
        // A symbol table with data set Datos holding column x and one variable V; compile resolves
        // every name in the template against it.
        ReportSymbols symbols{{{QStringLiteral("Datos"), &rows}}, {QStringLiteral("V")}, {}};
        QString error;
        const auto compiled = ReportTemplate::compile(text, symbols, &error);
        QVERIFY2(compiled, qPrintable(error));
        FixedValues values;
        values.fieldValue = field;
        // reportVariableValue turns the expression text into the value that FixedValues hands out.
        values.variableValue = reportVariableValue(variable);
        QCOMPARE(compiled->evaluate(values), expected);
    }

    void severalDataSetsByAlias()
    {
        // The master is "Datos1"; "Datos" only heads the report, read at its first row.
        ResultSet header;
        header.columns = {{QStringLiteral("programa")}};
        // Two header rows, of which only the first may ever be read.
        header.rows = {{QStringLiteral("Programa anual 2026")}, {QStringLiteral("otro")}};
        const ResultSet rows = courses();
        const auto definition = parseReportDefinition(QStringLiteral(R"(<report dataset="Datos1">
            <band type="title" height="8"><text x="0" y="0" width="100" height="6">[Datos."programa"]</text></band>
            <band type="data" height="5"><text x="0" y="0" width="100" height="5">[Datos1."clave"] [Datos."programa"]</text></band>
            </report>)"),
                                                      nullptr);
        QVERIFY(definition);
        QTemporaryDir dir;
        ReportJob job;
        job.definitionPath = dir.filePath(QStringLiteral("avance.fr3"));
        // Data sets are given by alias, and the definition's dataset attribute makes Datos1 the
        // one the data band runs over.
        job.dataSets = {{QStringLiteral("Datos"), &header}, {QStringLiteral("Datos1"), &rows}};
        QString error;
        const auto renderer = job.renderer(*definition, &error);
        QVERIFY2(renderer, qPrintable(error));
        const QString pdf = dir.filePath(QStringLiteral("avance.pdf"));
        QVERIFY(writeReportPdf(*renderer, *definition, pdf, &error));
        const QString all = test::pdfPages(pdf).join(u'\n');
        // The last course is printed next to the header's first row.
        QVERIFY(all.contains(QStringLiteral("C-090 Programa anual 2026")));
        QVERIFY(!all.contains(QStringLiteral("otro")));

        // Without the master data set there is nothing to run over: said, not drawn.
        job.dataSets.removeLast();
        QVERIFY(!job.renderer(*definition, &error));
        QVERIFY2(error.contains(QStringLiteral("\"Datos1\"")), qPrintable(error));
        // An output that cannot be written is said too.
        const auto again = ReportJob{
            job.definitionPath,
            {{QStringLiteral("Datos1"), &rows}, {QStringLiteral("Datos"), &header}},
            {},
            {}}.renderer(*definition, &error);
        QVERIFY(again);
        // The folder no/existe does not exist, so writing fails with a message and writes no file.
        QVERIFY(!writeReportPdf(*again, *definition, dir.filePath(QStringLiteral("no/existe/x.pdf")), &error));
        QVERIFY2(error.contains(QStringLiteral("No se pudo escribir")), qPrintable(error));
    }

    // However long a value, a text prints inside its box: no word crosses another or passes the right
    // margin. Each row names what the box does with the value, and what must be read back.
    void textsStayInsideTheirBoxes_data()
    {
        QTest::addColumn<QString>("attributes");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("readBack"); // in the text without blanks (pdftotext -raw)
        const QString email = QStringLiteral("coordinacion.capacitacion.regional.noreste@institutotecnologico-"
                                             "ejemplo.edu.mx");
        const QString name = QStringLiteral("INSTITUTO TECNOLÓGICO Y DE ESTUDIOS SUPERIORES DE LA REGIÓN NORESTE "
                                            "PARA LA CAPACITACIÓN INDUSTRIAL FINALNOMBRE");
        // A line that may not wrap is cut and ends in an ellipsis, and a wrapping text that runs
        // out of height does the same on its last line.
        QTest::newRow("unwrapped line cut says so") << QStringLiteral(R"(wrap="false")") << name << QStringLiteral("…");
        QTest::newRow("wrapped lines cut at the foot say so") << QString() << name << QStringLiteral("…");
        // The compact read-back has no blanks, so the expected name drops its spaces.
        QTest::newRow("growing name prints whole")
            << QStringLiteral(R"(grow="true")") << name << QString(name).remove(u' ');
        // An address with no spaces must still break inside its box and read back whole.
        QTest::newRow("one long word breaks anywhere") << QStringLiteral(R"(grow="true")") << email << email;
        // Shrinking lowers the letter size until the code fits on its one line.
        QTest::newRow("shrinking code stays whole")
            << QStringLiteral(R"(shrink="true")") << QStringLiteral("VAZP800117LM8") << QStringLiteral("VAZP800117LM8");
        QTest::newRow("shrink then grow") << QStringLiteral(R"(shrink="true" grow="true")") << email << email;
    }
    void textsStayInsideTheirBoxes()
    {
        QFETCH(QString, attributes);
        QFETCH(QString, value);
        QFETCH(QString, readBack);
        // The value under test sits between two columns, with a second line under it and a right-hand
        // column that ends on the right margin; three rows, so the next row is its neighbour below.
        const QString definition = QStringLiteral(R"(<report><page size="letter" margin="10"/>
            <band type="data" height="9">
              <text x="0" y="0.5" width="20" height="4" size="8" %1>[Datos."valor"]</text>
              <text x="21" y="0.5" width="22" height="4" size="8" %1>[Datos."valor"]</text>
              <text x="21" y="4.5" width="22" height="4" size="7">segundo renglón</text>
              <text x="44" y="0.5" width="151.9" height="4" size="8" align="right" %1>[Datos."valor"]</text>
            </band></report>)")
                                       .arg(attributes);
        ResultSet rows;
        rows.columns = {{QStringLiteral("valor")}};
        // Two long values and one short one, so each long row has a neighbour below.
        rows.rows = {{value}, {value}, {QStringLiteral("corto")}};
        QTemporaryDir dir;
        const Rendered r = renderToPdf(definition, rows, {}, dir.path());
        QVERIFY2(r.error.isEmpty(), qPrintable(r.error));
        // No printed word may overlap another or cross the margin.
        const QStringList faults = test::pdfOverprints(r.file, 10);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
        QVERIFY2(test::pdfCompactText(r.file).contains(readBack), qPrintable(test::pdfCompactText(r.file)));
        // The second line prints once per row, three times in all, so growing text must not cover
        // it.
        QCOMPARE(test::pdfCompactText(r.file).count(QStringLiteral("segundorenglón")), 3);
    }

    void shrinkingStopsAtItsSmallestSize_data()
    {
        QTest::addColumn<QString>("attributes");
        QTest::addColumn<bool>("whole");
        // By default the size may drop to 6 pt, while a minSize of 7.5 pt stops above the size
        // this code needs.
        QTest::newRow("down to 6 pt by default") << QStringLiteral(R"(shrink="true")") << true;
        QTest::newRow("not below minSize") << QStringLiteral(R"(shrink="true" minSize="7.5")") << false;
        QTest::newRow("without shrink") << QString() << false;
    }
    void shrinkingStopsAtItsSmallestSize()
    {
        QFETCH(QString, attributes);
        QFETCH(bool, whole);
        // 13 capitals and digits at 8 pt need about 25 mm; the box has 20.
        const QString definition = QStringLiteral(R"(<report><band type="title" height="6">
              <text x="0" y="0" width="20" height="4" size="8" %1>VAZP800117LM8</text></band></report>)")
                                       .arg(attributes);
        QTemporaryDir dir;
        const Rendered r = renderToPdf(definition, ResultSet(), {}, dir.path());
        QVERIFY2(r.error.isEmpty(), qPrintable(r.error));
        // Fitting 25 mm into 20 mm needs about 8 × 20 / 25 = 6.4 pt. The 6 pt default allows that,
        // minSize 7.5 refuses it, and without shrink the code is cut.
        QCOMPARE(test::pdfCompactText(r.file).contains(QStringLiteral("VAZP800117LM8")), whole);
        // In every case nothing prints outside the box or over other text.
        QVERIFY(test::pdfOverprints(r.file, 10).isEmpty());
    }

    // Whatever the letters, a reader copies back what was printed, from fonts embedded in the file.
    // The ASCII row alone uses over 92 glyphs, so the glyphs' codes include those a PDF string must
    // escape: "(", ")", "\\" and a carriage return.
    void textReadsBackAsPrinted_data()
    {
        QTest::addColumn<QString>("value");
        QString ascii;
        // Characters 0x21 to 0x7E, 94 glyphs in all, not counting the space.
        for (char16_t c = 0x21; c < 0x7f; ++c)
            ascii += QChar(c);
        QTest::newRow("every printable ASCII character") << ascii;
        QTest::newRow("Spanish letters and signs")
            << QStringLiteral("Ñandú García-O'Brien «café» ¿qué? ¡sí! Último ÁÉÍÓÚÜ ñáéíóúü");
        // fi and fl are drawn as ligatures but must still read back as separate letters.
        QTest::newRow("ligatures are shaped") << QStringLiteral("oficina afluencia flujo efímero");
        QTest::newRow("other scripts") << QStringLiteral("Ωμέγα Кириллица");
    }
    void textReadsBackAsPrinted()
    {
        QFETCH(QString, value);
        // The value prints twice, once plain and growing and once bold and underlined at 8 pt, so
        // the fonts of both faces are checked.
        const QString definition = QStringLiteral(R"(<report><band type="data" height="12">
            <text x="0" y="0" width="190" height="5" grow="true">[Datos."valor"]</text>
            <text x="0" y="6" width="190" height="5" size="8" bold="true" underline="true">[Datos."valor"]</text>
            </band></report>)");
        ResultSet rows;
        rows.columns = {{QStringLiteral("valor")}};
        rows.rows = {{value}};
        QTemporaryDir dir;
        const Rendered r = renderToPdf(definition, rows, {}, dir.path());
        QVERIFY2(r.error.isEmpty(), qPrintable(r.error));
        const QString compact = QString(value).remove(u' ');
        // Blanks are removed from both sides, so the compact value must appear exactly twice.
        QCOMPARE(test::pdfCompactText(r.file).count(compact), 2);

        QProcess fonts;
        // pdffonts lists fonts after two header lines. Each font line must read yes for embedded,
        // subset and Unicode map, then an object number with generation 0.
        fonts.start(QStringLiteral("pdffonts"), {r.file});
        QVERIFY(fonts.waitForFinished() && fonts.exitCode() == 0);
        const QStringList lines = QString::fromUtf8(fonts.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
        QVERIFY(lines.size() > 2);
        for (const QString &line : lines.mid(2)) // name type encoding emb sub uni object
            QVERIFY2(line.contains(QRegularExpression(QStringLiteral(R"(\byes\s+yes\s+yes\s+\d+\s+0\s*$)"))),
                     qPrintable(line));
    }

    // A list's sub-items keep the indentation they were written with; blanks that pad the start of a
    // value (a company code "       7") do not push it off its place.
    void paragraphsKeepTheirIndentationButNotTheValuesPadding()
    {
        const QString definition = QStringLiteral(R"(<report><band type="data" height="20">
            <text x="0" y="0" width="90" height="18" grow="true">[Datos."valor"]</text></band></report>)");
        ResultSet rows;
        rows.columns = {{QStringLiteral("valor")}};
        // A padded company code, two top-level items and an indented sub-item, one per line.
        rows.rows = {{QStringLiteral("       7\n01 Cultivo\n   01.1 Agricultura\n02 Extracción")}};
        QTemporaryDir dir;
        const Rendered r = renderToPdf(definition, rows, {}, dir.path());
        QVERIFY2(r.error.isEmpty(), qPrintable(r.error));
        QHash<QString, double> left;
        // Records each word's left edge under its text; the words here are all different, so none
        // is overwritten.
        for (const test::PdfWord &word : test::pdfWords(r.file))
            left.insert(word.text, word.box.left());
        QVERIFY2(left.contains(QStringLiteral("7")) && left.contains(QStringLiteral("01.1")),
                 qPrintable(r.pages.join(u'|')));
        // The padded 7 starts at the same place as the unindented items.
        QCOMPARE(qRound(left.value(QStringLiteral("7"))), qRound(left.value(QStringLiteral("01"))));
        QCOMPARE(qRound(left.value(QStringLiteral("02"))), qRound(left.value(QStringLiteral("01"))));
        // The written indentation keeps 01.1 more than 4 units to the right of 01.
        QVERIFY2(left.value(QStringLiteral("01.1")) > left.value(QStringLiteral("01")) + 4,
                 qPrintable(QString::number(left.value(QStringLiteral("01.1")) - left.value(QStringLiteral("01")))));
    }

    // A logo on every page is stored once and drawn from there.
    void anImageOnEveryPageIsStoredOnce()
    {
        QTemporaryDir dir;
        QImage logo(40, 20, QImage::Format_RGB32);
        logo.fill(qRgb(10, 80, 160));
        QVERIFY(logo.save(dir.filePath(QStringLiteral("logo.png"))));
        // A 100 mm data band fits about two rows on a Letter page, so six rows give at least three
        // pages, each with the logo in its header.
        const QString definition = QStringLiteral(R"(<report><band type="pageHeader" height="22">
            <image x="0" y="0" width="40" height="20" file="logo.png"/></band>
            <band type="data" height="100"><text x="0" y="0" width="50" height="5">[Datos."valor"]</text></band>
            </report>)");
        ResultSet rows;
        rows.columns = {{QStringLiteral("valor")}};
        for (int i = 0; i < 6; ++i)
            rows.rows.append({QString::number(i)});
        const Rendered r = renderToPdf(definition, rows, {}, dir.path());
        QVERIFY2(r.error.isEmpty(), qPrintable(r.error));
        QVERIFY(r.pageCount >= 3);
        QProcess lister;
        lister.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), r.file});
        QVERIFY(lister.waitForFinished() && lister.exitCode() == 0);
        QSet<QString> objects;
        const QStringList lines = QString::fromUtf8(lister.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
        // Column 10 of each pdfimages line is the object number, as the column layout in the
        // trailing comment shows.
        for (const QString &line : lines.mid(2))
            objects.insert(
                line.simplified().split(u' ').value(10)); // page num type w h color comp bpc enc interp object
        // The image is drawn once per page, and every drawing uses the same stored object.
        QCOMPARE(lines.size() - 2, r.pageCount);
        QCOMPARE(objects.size(), 1);
    }

    // A file that cannot be written to the end (a full disk) is a failure, not a report said to be saved.
    void aFileThatCannotBeWrittenIsAFailure()
    {
        // Every write to /dev/full fails for lack of space; systems without that device skip the
        // test.
        if (!QFileInfo::exists(QStringLiteral("/dev/full")))
            QSKIP("this system has no full device to write to");
        QTemporaryDir dir;
        const Rendered r =
            renderToPdf(QString::fromUtf8(kListing), courses(), kCompany, dir.path(), {}, QStringLiteral("/dev/full"));
        // The error must say the file could not be written and name it.
        QVERIFY2(r.error.startsWith(QStringLiteral("No se pudo escribir el archivo /dev/full")), qPrintable(r.error));
    }

    void landscapePagesAreWiderThanTall()
    {
        QTemporaryDir dir;
        // Text at x = 250 mm fits only on a landscape Legal page, 355.6 mm wide, not on the 215.9
        // mm of a portrait one.
        const QString definition =
            QStringLiteral(R"(<report><page size="legal" orientation="landscape"/><band type="title" height="10">
              <text x="250" y="0" width="80" height="6">Extremo derecho</text></band></report>)");
        const Rendered r = renderToPdf(definition, ResultSet(), {}, dir.path());
        QVERIFY2(r.error.isEmpty(), qPrintable(r.error));
        QProcess info;
        info.start(QStringLiteral("pdfinfo"), {r.file});
        QVERIFY(info.waitForFinished());
        const QString out = QString::fromUtf8(info.readAllStandardOutput());
        // pdfinfo reports points: 14 × 72 = 1008 wide and 8.5 × 72 = 612 tall.
        QVERIFY2(out.contains(QRegularExpression(QStringLiteral("Page size:\\s+1008 x 612"))), qPrintable(out));
        QVERIFY(r.pages.first().contains(QStringLiteral("Extremo derecho")));
    }
};

// Runs every private slot of the engine tests, each test fed by its _data slot.
QTEST_MAIN(TestReportEngine)
#include "tst_reportengine.moc"
