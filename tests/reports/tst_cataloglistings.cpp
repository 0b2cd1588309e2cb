// The shipped listings keep every value inside its column and the page: checked on the definitions
// themselves, and on printed PDFs of the instructor and institution catalogues filled to the columns'
// limits, on both engines.
#include "main/CliReport.h"
#include "reports/PdfReadBack.h"
#include "reports/ReportDefinition.h"
#include "support/TestDatabase.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace capa;

namespace {

// The folder in the source tree holding the shipped .fr3 definitions; each test reads them from
// there, not from an installed copy.
const QString kReports = QStringLiteral(CALVENTO_SOURCE_DIR "/FReports");

// `word` repeated with blanks between, cut to exactly `length` characters: a value as long as its column.
QString fill(const QString &word, int length)
{
    // For example fill("Ciudad", 10) builds "Ciudad " and then "Ciudad Ciudad " (14 characters),
    // and the cut gives "Ciudad Ciu". The blanks give the renderer places to wrap.
    QString text;
    while (text.size() < length)
        text += word + u' ';
    return text.left(length);
}

// One unbroken word of exactly `length` characters (keys, e-mail addresses).
QString unbroken(const QString &piece, int length)
{
    // Repeats the piece once more than the whole count needed and cuts: for "SIN090311KT5" (12
    // characters) and 100, there are 9 copies, 108 characters, cut to 100. With no blank, the
    // renderer must break or shrink the word itself.
    return piece.repeated(length / piece.size() + 1).left(length);
}

// Every default is a value at its intended length; for example the e-mail is 88 characters plus
// "@ejemplo.mx", 99 in all.
struct Institution {
    QString clave = unbroken(QStringLiteral("INSTCAPREG-"), 34);
    QString nombre = fill(QStringLiteral("INSTITUCIÓN"), 250);
    QString direccion = fill(QStringLiteral("Boulevard"), 250);
    QString ciudad = fill(QStringLiteral("Ciudad"), 80);
    QString estado = fill(QStringLiteral("ESTADO"), 40);
    QString telefono = fill(QStringLiteral("8444112300"), 20);
    QString fax = fill(QStringLiteral("8444157788"), 20);
    QString contacto = fill(QStringLiteral("Contacto"), 100);
    QString email = unbroken(QStringLiteral("capacitacion.regional."), 88) + QStringLiteral("@ejemplo.mx");
    QString rfc = unbroken(QStringLiteral("SIN090311KT5"), 100);
    QString clavestps = unbroken(QStringLiteral("SIN090311KT5-"), 34);
};

struct Instructor {
    QString nombre = fill(QStringLiteral("INSTRUCTOR"), 100);
    // The RFC keeps an ordinary 13-character value, unlike the other fields.
    QString rfc = QStringLiteral("VAZP800117LM8");
    QString direccion = fill(QStringLiteral("Avenida"), 250);
    QString ciudad = fill(QStringLiteral("Municipio"), 80);
    QString estado = fill(QStringLiteral("ENTIDAD"), 40);
    QString telefono = fill(QStringLiteral("8441234567"), 30);
    QString email = unbroken(QStringLiteral("instructor.externo."), 89) + QStringLiteral("@ejemplo.mx");
    QString registro = unbroken(QStringLiteral("VAZP800117LM8-"), 40);
};

// The fixture: one institution and one instructor filled to every column's limit, and one of each with
// ordinary values, so a long row sits next to a short one.
void addRecords(DbSession &s, const Institution &n, const Instructor &i)
{
    // Both rows go to company 1, the same company passed to the report as --empresa 1.
    const QString institution = QStringLiteral(
        "INSERT INTO capa_institucion (empresa, clave, nombre, direccion, ciudad, estado, telefono, "
        "fax, contacto, email, rfc, fechaalta, clavestps) VALUES (1, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    s.exec(institution, {n.clave, n.nombre, n.direccion, n.ciudad, n.estado, n.telefono, n.fax, n.contacto, n.email,
                         n.rfc, QDate(2024, 3, 15), n.clavestps});
    // The short institution leaves fax and clavestps null, so empty cells also print beside the
    // full ones.
    s.exec(institution, {QStringLiteral("SISENOR"), QStringLiteral("SEGURIDAD DEL NORESTE"), QStringLiteral("Av. 1"),
                         QStringLiteral("Saltillo"), QStringLiteral("COAHUILA"), QStringLiteral("8441"), QString(),
                         QStringLiteral("Ing. Ríos"), QStringLiteral("c@s.mx"), QStringLiteral("SIN0903"),
                         QDate(2018, 6, 4), QString()});
    // Both instructors are tied to the long institution, so the instructor listing prints its long
    // name and key as well.
    const qlonglong id =
        s.scalar(QStringLiteral("SELECT idinstitucion FROM capa_institucion WHERE clave = ?"), {n.clave}, 0)
            .toLongLong();
    const QString instructor =
        QStringLiteral("INSERT INTO capa_instructor (empresa, nombre, rfc, direccion, idciudad, idestado, telefono, "
                       "email, fecharegistro, idinstitucion, externo, registrostps, estatus) "
                       "VALUES (1, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'A')");
    s.exec(instructor, {i.nombre, i.rfc, i.direccion, i.ciudad, i.estado, i.telefono, i.email, QDate(2019, 2, 1), id,
                        QStringLiteral("S"), i.registro});
    s.exec(instructor, {QStringLiteral("ANA PÉREZ"), QStringLiteral("PEAA800101AB1"), QStringLiteral("Calle 2"),
                        QStringLiteral("Saltillo"), QStringLiteral("COAHUILA"), QStringLiteral("8442"),
                        QStringLiteral("a@p.mx"), QDate(2020, 1, 2), id, QStringLiteral("N"), QString()});
}

// Strips whitespace the same way pdfCompactText does, so an expected value compares with text that
// wrapped over lines.
QString compact(QString text)
{
    return text.remove(QRegularExpression(QStringLiteral("\\s")));
}

// Every band of a definition and of its sub-reports.
QList<std::pair<QString, const ReportBand *>> bandsOf(const ReportDefinition &d)
{
    // Labels each band by its role, and adds the group name for group bands; sub-report bands get
    // the sub-report's name as a prefix. The recursion reaches sub-reports nested at any depth.
    QList<std::pair<QString, const ReportBand *>> bands;
    const std::pair<QString, const std::optional<ReportBand> *> fixed[] = {
        {QStringLiteral("title"), &d.titleBand},           {QStringLiteral("pageHeader"), &d.pageHeader},
        {QStringLiteral("columnHeader"), &d.columnHeader}, {QStringLiteral("data"), &d.data},
        {QStringLiteral("summary"), &d.summary},           {QStringLiteral("pageFooter"), &d.pageFooter}};
    // Absent optional bands are skipped; the stored pointers point into d and are valid only while
    // d lives.
    for (const auto &[name, band] : fixed)
        if (*band)
            bands.append({name, &**band});
    for (const ReportGroup &g : d.groups) {
        if (g.header)
            bands.append({QStringLiteral("groupHeader ") + g.name, &*g.header});
        if (g.footer)
            bands.append({QStringLiteral("groupFooter ") + g.name, &*g.footer});
    }
    for (const ReportDefinition &sub : d.subreports)
        for (const auto &band : bandsOf(sub))
            bands.append({sub.name + QStringLiteral(": ") + band.first, band.second});
    return bands;
}

} // namespace

class TestCatalogListings : public QObject {
    Q_OBJECT

private slots:
    // On paper: every object lies between the margins, and no two texts of a band share any area, so
    // texts that keep to their boxes cannot print over each other.
    void definitionsKeepTheirColumnsApartAndInsideTheMargins_data()
    {
        QTest::addColumn<QString>("file");
        // Sorted by name so the data rows come out in the same order on every run; an empty folder
        // fails rather than passing with no rows.
        const QStringList files = QDir(kReports).entryList({QStringLiteral("*.fr3")}, QDir::Files, QDir::Name);
        QVERIFY(!files.isEmpty());
        for (const QString &file : files)
            QTest::newRow(qPrintable(file)) << file;
    }
    void definitionsKeepTheirColumnsApartAndInsideTheMargins()
    {
        QFETCH(QString, file);
        QFile source(kReports + u'/' + file);
        QVERIFY(source.open(QIODevice::ReadOnly));
        QString error;
        const auto definition = parseReportDefinition(QString::fromUtf8(source.readAll()), &error);
        QVERIFY2(definition, qPrintable(error));
        // Body width in millimetres; object positions are measured from the body's left edge, so 0
        // to width is the printable span.
        const double width = definition->bodySizeMm().width();
        QStringList faults;
        for (const auto &[bandName, band] : bandsOf(*definition)) {
            QList<QRectF> texts;
            for (const ReportObject &o : band->objects) {
                // Normalized so that a box given with negative width or height is still tested by
                // its real edges.
                const QRectF box = QRectF(o.x, o.y, o.width, o.height).normalized();
                const QString what = QStringLiteral("%1: %2").arg(bandName, o.content.left(40));
                // A tolerance of 0.01 mm keeps rounding in the definitions from counting as a
                // fault.
                if (box.left() < -0.01 || box.right() > width + 0.01)
                    faults << what + QStringLiteral(" ends at %1 mm of %2").arg(box.right()).arg(width);
                // Lines, pictures and other non-text objects are checked against the margins only.
                if (o.kind != ObjectKind::Text)
                    continue;
                // Each text is compared only with earlier texts of the same band; an overlap
                // counts when both its width and height exceed 0.01 mm, so boxes that merely share
                // an edge pass.
                for (const QRectF &other : std::as_const(texts))
                    if (box.intersected(other).width() > 0.01 && box.intersected(other).height() > 0.01)
                        faults << what + QStringLiteral(" overlaps another text");
                texts << box;
            }
        }
        // All faults of the file are reported together instead of stopping at the first.
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }

    // Printed: values as long as their columns allow wrap, shrink and grow inside their columns, and
    // nothing is cut.
    void longValuesNeitherOverprintNorPassTheMargin_data()
    {
        // values are the texts that must all appear in the PDF; they include the date as printed
        // and the short neighbour record.
        QTest::addColumn<int>("engine");
        QTest::addColumn<QString>("definition");
        QTest::addColumn<QStringList>("values");
        const Institution n;
        const Instructor i;
        for (Engine e : test::testEngines()) {
            const QString name = test::engineName(e);
            // The date is expected as 01/02/2019, the printed form of the stored 1 February 2019.
            QTest::addRow("%s/instructors", qPrintable(name)) << int(e) << QStringLiteral("capaCatalogoInstructor")
                                                              << QStringList{i.nombre,
                                                                             i.rfc,
                                                                             i.direccion,
                                                                             i.ciudad,
                                                                             i.estado,
                                                                             i.telefono,
                                                                             i.email,
                                                                             i.registro,
                                                                             n.nombre,
                                                                             n.clave,
                                                                             QStringLiteral("01/02/2019"),
                                                                             QStringLiteral("ANA PÉREZ")};
            QTest::addRow("%s/institutions", qPrintable(name)) << int(e) << QStringLiteral("capaCatalogoInstitucion")
                                                               << QStringList{n.clave,
                                                                              n.nombre,
                                                                              n.direccion,
                                                                              n.ciudad,
                                                                              n.estado,
                                                                              n.telefono,
                                                                              n.fax,
                                                                              n.contacto,
                                                                              n.email,
                                                                              n.rfc,
                                                                              n.clavestps,
                                                                              QStringLiteral("15/03/2024"),
                                                                              QStringLiteral("SEGURIDAD DEL NORESTE")};
        }
    }
    void longValuesNeitherOverprintNorPassTheMargin()
    {
        QFETCH(QString, definition);
        QFETCH(QStringList, values);
        // Each row gets a fresh database on its own engine, filled with the long and short
        // records.
        test::TestDatabase db(test::currentEngine());
        addRecords(*db.session(), Institution(), Instructor());

        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("listado.pdf"));
        QString out, err;
        QTextStream outStream(&out), errStream(&err);
        // Runs the report the way the command line does: the definition file, the output PDF,
        // company 1 and the query "exec capaCatalogoInstructor 1" or its institution counterpart.
        const int code =
            cli::reportCommand({QStringLiteral("--definicion"), kReports + u'/' + definition + QStringLiteral(".fr3"),
                                QStringLiteral("--archivo"), pdf, QStringLiteral("--empresa"), QStringLiteral("1"),
                                QStringLiteral("exec %1 1").arg(definition)},
                               db.configPath(), db.procedures, outStream, errStream);
        // On failure the command's error output becomes the test message.
        QVERIFY2(code == 0, qPrintable(err));

        const QStringList faults = test::pdfOverprints(pdf, 10); // both listings keep a 10 mm right margin
        // Only the first 20 faults are shown, so a badly broken page does not flood the log.
        QVERIFY2(faults.isEmpty(), qPrintable(faults.mid(0, 20).join(u'\n')));
        const QString printed = test::pdfCompactText(pdf);
        // Each value must appear whole; a value cut inside its box loses its tail and is named in
        // the failure.
        for (const QString &value : std::as_const(values))
            QVERIFY2(printed.contains(compact(value)), qPrintable(QStringLiteral("cut: ") + value));
    }
};

// One binary per test class: QTEST_MAIN supplies main() and runs the private slots in order.
QTEST_MAIN(TestCatalogListings)
#include "tst_cataloglistings.moc"
