/*
 * Drives the general-report filter screen through its widgets, one engine at a time, and checks
 * what it writes, what it opens and what it tells the user. A Screen fixture connects a data
 * source and builds a recording message service and a screen context. It then builds the form for
 * company 1, with a temporary output folder and a file opener that records paths instead of
 * launching them. Each test seeds courses with addQuarterCourses, sometimes sets the workbook
 * format in the config, types a period, and generates by click or Enter. It then inspects recorded
 * messages, database errors, the override cursor, the folder's files and the workbook read back
 * cell by cell.
 */
#include "data/CompanyCode.h"
#include "data/Config.h"
#include "data/TAdoDataSource.h"
#include "framework/MessageService.h"
#include "framework/ScreenContext.h"
#include "reportsui/TFiltroReporteGeneral.h"
#include "support/TestDatabase.h"
#include "support/TrainingFixture.h"
#include "support/WorkbookReadBack.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace capa;
using test::ScheduledCourse;

namespace {

// The single Stop message expected when the chosen period holds no course of the screen's company.
const QString noData = QStringLiteral("No existen datos a consultar");

// The general report's filter screen of company 1 over the test database. It writes into its own
// folder and records what it would open instead of opening it.
struct Screen {
    // Members are built in declaration order, so source and messages already exist when context
    // takes their addresses. The context's operations slot is left null because this screen is
    // given none.
    explicit Screen(test::TestDatabase &db)
        : source(db.backend()), context{messages, db.backend(), &source, nullptr, {}, {}}
    {
        // A failed connection aborts the whole run through qFatal, before any form exists.
        if (!source.Connect())
            qFatal("no connection to the test database");
        form = std::make_unique<TFiltroReporteGeneral>(context);
        form->Empresa = companyCode(1);
        form->setOutputFolder(folder.path());
        // The lambda records each requested path and answers with openerWorks, so a test can act
        // as a machine with no program for the file by clearing that flag. It captures this, so it
        // is valid only while the Screen lives.
        form->setFileOpener([this](const QString &file) {
            opened << file;
            return openerWorks;
        });
        form->show(); // Enter reaches "Generar" only on a shown screen, as the user sees it
    }
    // Looks the edit up by object name with no check, so a wrong name yields a null pointer at the
    // caller.
    QLineEdit *box(const char *name) const { return form->findChild<QLineEdit *>(QString::fromLatin1(name)); }
    void period(const QString &from, const QString &to) const
    {
        box("txtDe")->setText(from);
        box("txtA")->setText(to);
    }
    void generate() const
    {
        QTest::mouseClick(form->findChild<QPushButton *>(QStringLiteral("btnGenerar")), Qt::LeftButton);
    }
    // Lists only regular files, so an empty list means the form exported nothing into the folder.
    QStringList writtenFiles() const { return QDir(folder.path()).entryList(QDir::Files); }

    TAdoDataSource source;
    RecordingMessageService messages;
    ScreenContext context;
    // Removed with its contents when the Screen is destroyed, so every row starts with an empty
    // output folder.
    QTemporaryDir folder;
    QStringList opened;
    bool openerWorks = true;
    // Declared last, so it is destroyed first, before the context, messages and source it was
    // given.
    std::unique_ptr<TFiltroReporteGeneral> form;
};

// Writes FORMATOEXCEL under VARIABLES in the database's config file. The tests expect "XLS" to
// yield reporteGeneral.xls and "XLSX" to yield reporteGeneral.xlsx. A failed save aborts the run.
void setWorkbookFormat(test::TestDatabase &db, const QString &format)
{
    Config config = Config::load(db.configPath());
    config.setValue(QStringLiteral("VARIABLES"), QStringLiteral("FORMATOEXCEL"), format);
    if (!config.save())
        qFatal("cannot write config.ini");
}

// Two courses of company 1 inside the first quarter of 2024, one just after it, one of company 2.
void addQuarterCourses(test::TestDatabase &db)
{
    auto s = db.session();
    // The fields are: company, key, name, start, end, place, instructor, hours, cost per person
    // and attendance list. The read-back below counts each list entry as one enrolled person and
    // each "Si" as one attendee, so this course gives 3 enrolled and 2 attendees.
    test::addScheduledCourse(*s, {1,
                                  "SEG-01",
                                  "Seguridad en el área de soldadura",
                                  QDate(2024, 1, 1),
                                  QDate(2024, 1, 3),
                                  "Aula Peñasco",
                                  "José Núñez",
                                  8,
                                  150.5,
                                  {"Si", "No", "Si"}});
    // Starts on the last day of the period, so it checks that the end date is inclusive. It has no
    // place, instructor, cost or attendance.
    test::addScheduledCourse(
        *s, {1, "PRI-02", "Primeros auxilios", QDate(2024, 3, 31), QDate(2024, 3, 31), {}, {}, 4, 0, {}});
    // Starts the day after the period ends, so it must be left out.
    test::addScheduledCourse(
        *s, {1, "DES-99", "Después del periodo", QDate(2024, 4, 1), QDate(2024, 4, 1), "Aula 2", "Y", 1, 1, {"Si"}});
    // Lies inside the period but belongs to company 2, so it must never appear in company 1's
    // report.
    test::addScheduledCourse(
        *s, {2, "OTR-01", "Otra empresa", QDate(2024, 2, 1), QDate(2024, 2, 1), "Aula 3", "Z", 1, 1, {"Si"}});
}

} // namespace

class TestFiltroReporteGeneral : public QObject {
    Q_OBJECT

private slots:
    void writesAndOpensTheCoursesOfThePeriod_data();
    void writesAndOpensTheCoursesOfThePeriod();
    // One row per test engine. The test body reads the engine through currentEngine rather than
    // QFETCH.
    void periodWithoutCoursesWritesNothing_data() { test::addEngineRows(); }
    void periodWithoutCoursesWritesNothing();
    void refusedPeriodWritesNothing_data();
    void refusedPeriodWritesNothing();
    void workbookThatCannotBeWrittenIsNotOpened();
    void workbookWithNoProgramToOpenItSaysWhereItIs();
    void escapeLeavesTheScreen();
    void showsThePeriodAndCallsTheGeneralReport();
};

// Crosses every test engine with both workbook formats. Each row carries the format written to the
// config and the file name that format must produce.
void TestFiltroReporteGeneral::writesAndOpensTheCoursesOfThePeriod_data()
{
    QTest::addColumn<int>("engine");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("fileName");
    for (Engine e : test::testEngines()) {
        const QString name = test::engineName(e);
        QTest::newRow(qPrintable(name + " xls")) << static_cast<int>(e) << "XLS"
                                                 << "reporteGeneral.xls";
        QTest::newRow(qPrintable(name + " xlsx")) << static_cast<int>(e) << "XLSX"
                                                  << "reporteGeneral.xlsx";
    }
}

void TestFiltroReporteGeneral::writesAndOpensTheCoursesOfThePeriod()
{
    QFETCH(QString, format);
    QFETCH(QString, fileName);
    test::TestDatabase db(test::currentEngine(), std::nullopt);
    addQuarterCourses(db);
    setWorkbookFormat(db, format);
    Screen screen(db);
    screen.period(QStringLiteral("01/01/2024"), QStringLiteral("31/03/2024"));

    // Enter in the last date generates, as the button would.
    QTest::keyClick(screen.box("txtA"), Qt::Key_Return);

    // The failure text joins every recorded message, so an unexpected dialog shows what it said.
    QVERIFY2(screen.messages.messages.isEmpty(), qPrintable(screen.messages.texts().join('\n')));
    QVERIFY2(db.errors.errors.isEmpty(), qPrintable(db.errors.errors.value(0).text()));
    // A wait cursor set during the export must be restored once the export ends.
    QCOMPARE(QApplication::overrideCursor(), nullptr);
    const QString file = QDir(screen.folder.path()).filePath(fileName);
    // Exactly one file, named by the configured format; a second file or a wrong extension fails
    // here.
    QCOMPARE(screen.writtenFiles(), QStringList{fileName});
    // The opener gets the full path of that file, once.
    QCOMPARE(screen.opened, QStringList{file});

    const test::WorkbookReadBack book = test::readWorkbook(file);
    QVERIFY(book.ok);
    // The layout is a title in row 1, the period in row 2, headings in row 5 and data from row 6.
    // A last row of 7 therefore means exactly two courses.
    QCOMPARE(book.text(1, 1), QStringLiteral("Reporte General"));
    QCOMPARE(book.text(2, 1), QStringLiteral("Periodo del Reporte 01/01/2024 al 31/03/2024"));
    const QStringList headings{"Clave", "Curso",     "FechaInicial", "FechaFinal",   "Lugar",     "Instructor",
                               "Horas", "Inscritos", "Asistentes",   "CostoPersona", "CostoTotal"};
    for (int c = 0; c < headings.size(); ++c)
        QCOMPARE(book.text(5, c + 1), headings.at(c));
    // Only company 1's courses starting in the period, in date order.
    QCOMPARE(book.lastRow(), 7);
    QCOMPARE(book.text(6, 1), QStringLiteral("SEG-01"));
    QCOMPARE(book.text(6, 2), QStringLiteral("Seguridad en el área de soldadura"));
    QCOMPARE(book.text(6, 5), QStringLiteral("Aula Peñasco"));
    QCOMPARE(book.text(6, 6), QStringLiteral("José Núñez"));
    // Enrolled is 3 (three list entries) and attendees is 2 (two "Si"). The total cost is 150.5
    // per person times 3 enrolled, which is 451.5.
    QCOMPARE(book.number(6, 8), 3.0);
    QCOMPARE(book.number(6, 9), 2.0);
    QCOMPARE(book.number(6, 11), 451.5);
    // PRI-02 comes second because its start date is later than SEG-01's.
    QCOMPARE(book.text(7, 1), QStringLiteral("PRI-02"));
}

// Only company 2's course falls in this month, so company 1 gets the Stop message. Nothing is
// written or opened, and the cursor is restored.
void TestFiltroReporteGeneral::periodWithoutCoursesWritesNothing()
{
    test::TestDatabase db(test::currentEngine(), std::nullopt);
    addQuarterCourses(db);
    Screen screen(db);
    // Company 2's course lies in this period: it must not count for company 1.
    screen.period(QStringLiteral("01/02/2024"), QStringLiteral("29/02/2024"));
    screen.generate();

    QCOMPARE(screen.messages.texts(), QStringList{noData});
    QCOMPARE(screen.messages.messages.first().kind, MessageService::Kind::Stop);
    QVERIFY(db.errors.errors.isEmpty());
    QCOMPARE(QApplication::overrideCursor(), nullptr);
    QVERIFY(screen.writtenFiles().isEmpty());
    QVERIFY(screen.opened.isEmpty());
}

// Each row gives the typed period, the one Stop message expected, and the field that must hold
// focus afterwards so the user can correct it. The rows cover reversed bounds, a day the month
// lacks, day 0 with month 13, a blank field, and a year outside the accepted range.
void TestFiltroReporteGeneral::refusedPeriodWritesNothing_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focused");
    QTest::newRow("De after A") << "01/04/2024"
                                << "01/01/2024"
                                << "La fecha \"De\" no puede ser posterior a la fecha \"A\"."
                                << "txtDe";
    QTest::newRow("impossible De")
        << "31/02/2024"
        << "31/03/2024"
        << "La fecha \"31/02/2024\" del campo \"De\" no es válida; escríbala como DD/MM/AAAA."
        << "txtDe";
    QTest::newRow("impossible A") << "01/01/2024"
                                  << "00/13/2024"
                                  << "La fecha \"00/13/2024\" del campo \"A\" no es válida; escríbala como DD/MM/AAAA."
                                  << "txtA";
    QTest::newRow("blank A") << "01/01/2024"
                             << ""
                             << "Debe indicar la fecha del campo \"A\"."
                             << "txtA";
    QTest::newRow("mistyped year") << "01/01/0024"
                                   << "31/03/2024"
                                   << "La fecha del campo \"De\" debe estar entre el 01/01/1900 y el 31/12/2099."
                                   << "txtDe";
}

void TestFiltroReporteGeneral::refusedPeriodWritesNothing()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, message);
    QFETCH(QString, focused);
    // Courses a careless check would export: every refused period overlaps them.
    test::TestDatabase db(Engine::SQLite, std::nullopt);
    addQuarterCourses(db);
    Screen screen(db);
    screen.period(from, to);
    screen.generate();

    QCOMPARE(screen.messages.texts(), QStringList{message});
    QCOMPARE(screen.messages.messages.first().kind, MessageService::Kind::Stop);
    // Focus must land on the field that was refused.
    QCOMPARE(screen.form->focusWidget(), screen.box(qPrintable(focused)));
    QVERIFY(screen.writtenFiles().isEmpty());
    QVERIFY(screen.opened.isEmpty());
    // A refused period keeps the screen open.
    QVERIFY(screen.form->isVisible());
}

void TestFiltroReporteGeneral::workbookThatCannotBeWrittenIsNotOpened()
{
    test::TestDatabase db(Engine::SQLite, std::nullopt);
    addQuarterCourses(db);
    Screen screen(db);
    // Points the output at a subfolder that was never created, so writing the workbook fails.
    screen.form->setOutputFolder(screen.folder.filePath(QStringLiteral("no existe")));
    screen.period(QStringLiteral("01/01/2024"), QStringLiteral("31/03/2024"));
    screen.generate();

    // The failure is logged through the database error list rather than shown as a screen message.
    // The opener must not be called for a file that does not exist.
    QVERIFY(!db.errors.errors.isEmpty()); // the export service says why
    QVERIFY(screen.opened.isEmpty());
    QVERIFY(screen.messages.messages.isEmpty());
    QCOMPARE(QApplication::overrideCursor(), nullptr);
}

void TestFiltroReporteGeneral::workbookWithNoProgramToOpenItSaysWhereItIs()
{
    test::TestDatabase db(Engine::SQLite, std::nullopt);
    addQuarterCourses(db);
    Screen screen(db);
    // Every open request now fails, covering both the workbook and, later, its folder.
    screen.openerWorks = false;
    // Written where the program works, unless told otherwise.
    QCOMPARE(TFiltroReporteGeneral(screen.context).outputFolder(), QDir::currentPath());
    screen.period(QStringLiteral("01/01/2024"), QStringLiteral("31/03/2024"));
    // Queues a yes for the question offering to open the folder.
    screen.messages.answer(true);
    screen.generate();

    // The messages show native separators, while the recorded opener paths are compared in Qt's
    // form below.
    const QString file = QDir::toNativeSeparators(QDir(screen.folder.path()).filePath("reporteGeneral.xls"));
    QCOMPARE(screen.messages.texts(),
             QStringList({QStringLiteral("El reporte se guardó en %1, pero no hay un programa para abrirlo.\n"
                                         "¿Desea abrir la carpeta que lo contiene?")
                              .arg(file),
                          QStringLiteral("No se pudo abrir la carpeta %1.")
                              .arg(QDir::toNativeSeparators(screen.folder.path()))}));
    // The workbook first, then its folder.
    QCOMPARE(screen.opened, (QStringList{QDir::fromNativeSeparators(file), QDir(screen.folder.path()).absolutePath()}));
    // The workbook stays on disk even though nothing could open it.
    QVERIFY(QFile::exists(file));
}

void TestFiltroReporteGeneral::escapeLeavesTheScreen()
{
    test::TestDatabase db(Engine::SQLite, std::nullopt);
    addQuarterCourses(db);
    Screen screen(db);
    screen.period(QStringLiteral("01/01/2024"), QStringLiteral("31/03/2024"));
    // Escape rejects the dialog from either date field. The screen hides with Rejected as its
    // result and exports nothing.
    QTest::keyClick(screen.box("txtDe"), Qt::Key_Escape);

    QVERIFY(!screen.form->isVisible());
    QCOMPARE(screen.form->result(), int(QDialog::Rejected));
    QVERIFY(screen.writtenFiles().isEmpty());
}

// Checks the screen's fixed layout: object name, title, the labelled date group with mnemonics,
// the default period, initial focus and tab order. It then checks the procedure call built from a
// typed period.
void TestFiltroReporteGeneral::showsThePeriodAndCallsTheGeneralReport()
{
    test::TestDatabase db(Engine::SQLite, std::nullopt);
    Screen screen(db);
    QCOMPARE(screen.form->objectName(), QStringLiteral("TFiltroReporteGeneral"));
    QCOMPARE(screen.form->windowTitle(), QStringLiteral("Reporte General"));
    const auto *group = screen.form->findChild<QGroupBox *>(QStringLiteral("grpFechas"));
    QVERIFY(group);
    QCOMPARE(group->title(), QStringLiteral("Fechas de Inicio del Curso"));
    const auto *rows = qobject_cast<QFormLayout *>(group->layout());
    QVERIFY(rows);
    QCOMPARE(qobject_cast<QLabel *>(rows->labelForField(screen.box("txtDe")))->text(), QStringLiteral("&De"));
    QCOMPARE(qobject_cast<QLabel *>(rows->labelForField(screen.box("txtA")))->text(), QStringLiteral("&A"));
    // The month so far when it opens, the cursor on "De", and Tab through the dates to the buttons.
    const QDate today = QDate::currentDate();
    QCOMPARE(screen.form->desde(), QDate(today.year(), today.month(), 1));
    QCOMPARE(screen.form->hasta(), today);
    QCOMPARE(screen.form->focusWidget(), screen.box("txtDe"));
    QStringList order;
    // Walks the focus chain from txtDe and keeps only tab-focusable widgets, so labels and the
    // group box are skipped, until four names are collected.
    for (QWidget *w = screen.box("txtDe"); order.size() < 4; w = w->nextInFocusChain())
        if (w->focusPolicy() & Qt::TabFocus)
            order << w->objectName();
    QCOMPARE(order, (QStringList{"txtDe", "txtA", "btnGenerar", "btnSalir"}));

    screen.period(QStringLiteral("01/01/2024"), QStringLiteral("31/03/2024"));
    // The company code is right-aligned in eight characters, and the dates are written as
    // yyyyMMdd.
    QCOMPARE(
        screen.form->llamada().toText(),
        QStringLiteral("exec capaCursosTablaGeneral @empresa='       1', @fInicio='20240101', @fFinal='20240331'"));
    // This report passes no extra variables beyond the call's arguments.
    QVERIFY(screen.form->variables().isEmpty());
}

// QTEST_MAIN creates the QApplication that widgets need. The moc include supplies the Q_OBJECT
// code for the class defined in this .cpp.
QTEST_MAIN(TestFiltroReporteGeneral)
#include "tst_filtroreportegeneral.moc"
