/*
 * Checks workbook exports end to end. Each test writes a workbook through mdlGeneraExcel in both
 * the .xls and .xlsx formats, then reads it back with readWorkbook. The read-back gives cells
 * keyed by one-based row and column as JSON objects with value, type and font fields, plus column
 * widths. Data functions build the rows each test runs with, stored as plain ints and cast back to
 * WorkbookFormat or Engine. One test puts a scheduled course into a test database and exports the
 * general report query the way its screen does. Others check the file name extension rule and how
 * the format is read from an INI file.
 */
#include "data/GeneralReport.h"
#include "data/TAdoDataSource.h"
#include "reports/mdlGeneraExcel.h"
#include "support/TestDatabase.h"
#include "support/TrainingFixture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include "support/WorkbookReadBack.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace capa;

namespace {

using test::readWorkbook;

// Adds a "format" column with one row per workbook format; the value is kept as an int and cast
// back to WorkbookFormat inside the test.
void addFormatRows()
{
    QTest::addColumn<int>("format");
    QTest::newRow("xls") << static_cast<int>(WorkbookFormat::Xls);
    QTest::newRow("xlsx") << static_cast<int>(WorkbookFormat::Xlsx);
}

// An absent "v" field gives an empty string, so a missing cell compares as empty text rather than
// failing here.
QString text(const QJsonObject &cell)
{
    return cell.value(QStringLiteral("v")).toString();
}

// Builds a summary such as "Arial Narrow 12 bold"; QString::arg prints a size of 12.0 as 12, and a
// non-bold cell leaves the last part empty, giving "Arial 10".
QString font(const QJsonObject &cell)
{
    return QStringLiteral("%1 %2%3")
        .arg(cell.value(QStringLiteral("font")).toString())
        .arg(cell.value(QStringLiteral("size")).toDouble())
        .arg(cell.value(QStringLiteral("bold")).toBool() ? QStringLiteral(" bold") : QString());
}

} // namespace

class TestWorkbooks : public QObject {
    Q_OBJECT

private slots:
    void listReadsBack_data() { addFormatRows(); }
    void listReadsBack();
    void generalReportFromTheDatabase_data();
    void generalReportFromTheDatabase();
    void fileNameTakesTheFormatsExtension_data();
    void fileNameTakesTheFormatsExtension();
    void formatComesFromConfig_data();
    void formatComesFromConfig();

private:
    // Every test writes under this folder, which QTemporaryDir removes with its contents when the
    // test object is destroyed; names reused across data rows, such as config.ini, overwrite the
    // earlier row's file.
    QTemporaryDir m_dir;
};

// Exports two rows that cover accented text and the euro sign, whole and fractional numbers,
// dates, booleans, a null and a long text. It then checks the layout: title in row 1, subtitle in
// row 2, rows 3 and 4 empty, headers in row 5 and data from row 6.
void TestWorkbooks::listReadsBack()
{
    QFETCH(int, format);
    const bool xlsx = format == static_cast<int>(WorkbookFormat::Xlsx);
    mdlGeneraExcel service(static_cast<WorkbookFormat>(format));
    // 300 characters is more than an .xls label keeps, so column 7 comes back different in the two
    // formats.
    const QString longText = QString(300, QLatin1Char('x'));
    const QList<Row> rows{
        {QStringLiteral("Peña Muñoz, Ángel"), 70000, 2.5, QDate(2024, 1, 1), true, QVariant(), longText},
        {QStringLiteral("Año €"), 500, -3.25, QDate(1999, 12, 31), false, 1, QString()},
    };
    QVERIFY(service.GenFileXls(m_dir.filePath(QStringLiteral("lista.xls")), QStringLiteral("Reporte General"),
                               QStringLiteral("Periodo del Reporte 01/01/2024"), rows,
                               {"Nombre", "Importe", "Tasa", "Fecha", "Activo", "Vacío", "Notas"},
                               {"C", "N", "N", "D", "L", "N", "C"}, {40, 30, 12, 10, 5, 8, 20}));
    // The name passed in ends in .xls even for the .xlsx format, so the test reads lastFile, which
    // carries the extension of the format actually written.
    QCOMPARE(service.lastFile().endsWith(xlsx ? QLatin1String(".xlsx") : QLatin1String(".xls")), true);
    const test::WorkbookReadBack wb = readWorkbook(service.lastFile());

    QCOMPARE(text(wb.cell(1, 1)), QStringLiteral("Reporte General"));
    QCOMPARE(font(wb.cell(1, 1)), QStringLiteral("Arial Narrow 12 bold"));
    QCOMPARE(font(wb.cell(2, 1)), QStringLiteral("Arial Narrow 10 bold"));
    // Rows 3 and 4 must hold no cells at all, not even blank ones.
    QVERIFY(!wb.cells.contains({3, 1}) && !wb.cells.contains({4, 1}));
    QCOMPARE(text(wb.cell(5, 6)), QStringLiteral("Vacío"));
    QCOMPARE(font(wb.cell(5, 6)), QStringLiteral("Arial Narrow 10 bold"));
    // Data rows use plain Arial 10 rather than the bold header fonts.
    QCOMPARE(font(wb.cell(6, 1)), QStringLiteral("Arial 10"));

    QCOMPARE(text(wb.cell(6, 1)), QStringLiteral("Peña Muñoz, Ángel"));
    QCOMPARE(text(wb.cell(7, 1)), QStringLiteral("Año €"));
    QCOMPARE(wb.cell(6, 2).value(QStringLiteral("v")).toDouble(), 70000.0);
    QCOMPARE(wb.cell(6, 3).value(QStringLiteral("v")).toDouble(), 2.5);
    QCOMPARE(wb.cell(7, 2).value(QStringLiteral("v")).toDouble(), 500.0);
    QCOMPARE(wb.cell(7, 3).value(QStringLiteral("v")).toDouble(), -3.25);
    for (int c : {2, 3})
        QCOMPARE(wb.cell(6, c).value(QStringLiteral("t")).toString(), QStringLiteral("number"));
    // The worksheet keeps dates as day numbers; the .xlsx shows them as dates.
    if (xlsx) {
        QCOMPARE(wb.cell(6, 4).value(QStringLiteral("t")).toString(), QStringLiteral("date"));
        QCOMPARE(text(wb.cell(6, 4)), QStringLiteral("2024-01-01"));
        QCOMPARE(text(wb.cell(7, 4)), QStringLiteral("1999-12-31"));
    } else {
        // 45292 is 1 January 2024 as a day number; 31 December 1999 is 8767 days earlier, giving
        // 36525.
        QCOMPARE(wb.cell(6, 4).value(QStringLiteral("v")).toDouble(), 45292.0);
        QCOMPARE(wb.cell(7, 4).value(QStringLiteral("v")).toDouble(), 36525.0);
    }
    QCOMPARE(wb.cell(6, 5).value(QStringLiteral("t")).toString(), QStringLiteral("bool"));
    QCOMPARE(wb.cell(6, 5).value(QStringLiteral("v")).toBool(), true);
    QCOMPARE(wb.cell(7, 5).value(QStringLiteral("v")).toBool(), false);
    // The null in row 6 must be written as a blank cell, not as zero or empty text.
    QCOMPARE(wb.cell(6, 6).value(QStringLiteral("t")).toString(), QStringLiteral("blank"));
    // An .xls label stops at 255 characters, while .xlsx keeps all 300.
    QCOMPARE(text(wb.cell(6, 7)).size(), xlsx ? 300 : 255);

    // Numeric columns are 8 wide whatever their size; the others take their size.
    const QList<double> widths{40, 8, 8, 10, 5, 8, 20};
    // Each width is expected 0.71 above the width set, so column 2, declared 30 but numeric, must
    // read 8.71; the 0.02 tolerance absorbs rounding of the stored width.
    for (int c = 1; c <= widths.size(); ++c)
        QVERIFY2(qAbs(wb.width(c) - (widths.at(c - 1) + 0.71)) < 0.02,
                 qPrintable(QStringLiteral("column %1: %2").arg(c).arg(wb.width(c))));
}

// One row per test engine and format, named like "engine/xls", so every engine is exported in both
// formats.
void TestWorkbooks::generalReportFromTheDatabase_data()
{
    QTest::addColumn<int>("engine");
    QTest::addColumn<int>("format");
    for (Engine e : test::testEngines()) {
        for (WorkbookFormat f : {WorkbookFormat::Xls, WorkbookFormat::Xlsx})
            QTest::addRow("%s/%s", qPrintable(test::engineName(e)), f == WorkbookFormat::Xls ? "xls" : "xlsx")
                << static_cast<int>(e) << static_cast<int>(f);
    }
}

void TestWorkbooks::generalReportFromTheDatabase()
{
    QFETCH(int, format);
    const bool xlsx = format == static_cast<int>(WorkbookFormat::Xlsx);
    test::TestDatabase db(test::currentEngine(), std::nullopt);
    {
        auto s = db.session();
        test::addScheduledCourse(*s, {1,
                                      "SEG-01",
                                      "Seguridad en el área de soldadura",
                                      QDate(2024, 2, 5),
                                      QDate(2024, 2, 6),
                                      "Aula Peñasco",
                                      "José Núñez",
                                      8,
                                      150.5,
                                      {"Si", "No"}});
    }
    TAdoDataSource source(db.backend());
    QVERIFY(source.Connect());
    // The key is passed exactly as "       1", with its spaces, and the period is the whole of
    // 2024, which covers the course starting on 5 February.
    const auto query = obtenReporteGeneral(source, QStringLiteral("       1"), QDate(2024, 1, 1), QDate(2024, 12, 31));
    QVERIFY(query.has_value());

    // As the general report's screen does: rows, names, types and sizes from the open query.
    const ExcelColumns columns = ExcelColumns::of(*query);
    // db.errors collects whatever the service reports; the export only counts if that list stays
    // empty.
    mdlGeneraExcel service(static_cast<WorkbookFormat>(format), &db.errors);
    QVERIFY(service.GenFileXls(m_dir.filePath(QStringLiteral("reporteGeneral.xls")), QStringLiteral("Reporte General"),
                               QStringLiteral("Periodo del Reporte "), query->GetRows(), columns.names, columns.types,
                               columns.sizes));
    QVERIFY(db.errors.errors.isEmpty());
    const test::WorkbookReadBack wb = readWorkbook(service.lastFile());
    // Header row 5 holds the query's column names, and the single course lands in data row 6.
    QCOMPARE(text(wb.cell(5, 2)), QStringLiteral("Curso"));
    QCOMPARE(text(wb.cell(6, 1)), QStringLiteral("SEG-01"));
    QCOMPARE(text(wb.cell(6, 2)), QStringLiteral("Seguridad en el área de soldadura"));
    QCOMPARE(text(wb.cell(6, 5)), QStringLiteral("Aula Peñasco"));
    QCOMPARE(text(wb.cell(6, 6)), QStringLiteral("José Núñez"));
    if (xlsx)
        QCOMPARE(text(wb.cell(6, 3)), QStringLiteral("2024-02-05"));
    else
        QCOMPARE(wb.cell(6, 3).value(QStringLiteral("v")).toDouble(), 45327.0);
    // Columns 7 to 11 must come out typed as numbers, not text, with these values in order.
    const QList<double> numbers{8, 2, 1, 150.5, 301};
    for (int i = 0; i < numbers.size(); ++i) {
        QCOMPARE(wb.cell(6, 7 + i).value(QStringLiteral("t")).toString(), QStringLiteral("number"));
        QCOMPARE(wb.cell(6, 7 + i).value(QStringLiteral("v")).toDouble(), numbers.at(i));
    }
    QVERIFY(qAbs(wb.width(2) - 250.71) < 0.02); // the course name's declared length
    QVERIFY(qAbs(wb.width(3) - 10.71) < 0.02);  // a date: dd/mm/yyyy
    QVERIFY(qAbs(wb.width(8) - 8.71) < 0.02);   // a count
}

// Each row gives an input name and the name expected for each format. The extension is matched
// without regard to case, and dots in folder names are left alone. An .xlsx name becomes .xls for
// that format, and a name with no extension gets one added.
void TestWorkbooks::fileNameTakesTheFormatsExtension_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("xls");
    QTest::addColumn<QString>("xlsx");
    QTest::newRow("report") << "reporteGeneral.xls"
                            << "reporteGeneral.xls"
                            << "reporteGeneral.xlsx";
    QTest::newRow("folder with dots") << "c:\\datos.2024\\anual.XLS"
                                      << "c:\\datos.2024\\anual.xls"
                                      << "c:\\datos.2024\\anual.xlsx";
    QTest::newRow("already xlsx") << "/tmp/a/m.xlsx"
                                  << "/tmp/a/m.xls"
                                  << "/tmp/a/m.xlsx";
    QTest::newRow("no extension") << "matriz"
                                  << "matriz.xls"
                                  << "matriz.xlsx";
}

void TestWorkbooks::fileNameTakesTheFormatsExtension()
{
    QFETCH(QString, name);
    QFETCH(QString, xls);
    QFETCH(QString, xlsx);
    QCOMPARE(workbookFileName(name, WorkbookFormat::Xls), xls);
    QCOMPARE(workbookFileName(name, WorkbookFormat::Xlsx), xlsx);
}

// The format is read from FORMATOEXCEL in the VARIABLES section. Section and key match without
// regard to case, and spaces around the equals sign are allowed. An absent key, an unknown value,
// or the key in another section all give Xls.
void TestWorkbooks::formatComesFromConfig_data()
{
    QTest::addColumn<QString>("ini");
    QTest::addColumn<int>("format");
    QTest::newRow("absent") << "[VARIABLES]\nUsuario=admin\n" << static_cast<int>(WorkbookFormat::Xls);
    QTest::newRow("xlsx") << "[variables]\nformatoexcel = xlsx\n" << static_cast<int>(WorkbookFormat::Xlsx);
    QTest::newRow("xls") << "[VARIABLES]\nFORMATOEXCEL=XLS\n" << static_cast<int>(WorkbookFormat::Xls);
    QTest::newRow("unknown stays xls") << "[VARIABLES]\nFORMATOEXCEL=csv\n" << static_cast<int>(WorkbookFormat::Xls);
    QTest::newRow("another section") << "[CONFIG]\nFORMATOEXCEL=XLSX\n" << static_cast<int>(WorkbookFormat::Xls);
}

void TestWorkbooks::formatComesFromConfig()
{
    QFETCH(QString, ini);
    QFETCH(int, format);
    const QString path = m_dir.filePath(QStringLiteral("config.ini"));
    QFile file(path);
    // Every row writes the same path; Truncate clears the previous row's content so none of its
    // keys remain.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(ini.toUtf8());
    file.close();
    QCOMPARE(static_cast<int>(workbookFormat(Config::load(path))), format);
}

// Runs with a QCoreApplication only, so these tests need no display.
QTEST_GUILESS_MAIN(TestWorkbooks)
#include "tst_workbooks.moc"
