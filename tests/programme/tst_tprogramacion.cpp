/*
 * Exercises the quick programme lookup screen on each test database engine: a worker's courses,
 * the programme tab's month filter, printing the filtered list, and the report definition read
 * back from a PDF. Each test builds a SchedulingFixture, adds schedules dated in the current year,
 * opens the screen and checks label texts and row counts. The print test moves the process working
 * folder to a temporary one holding the report definition and moves it back before its last check.
 */
#include "framework/ReportOutput.h"
#include "programme/TProgramacion.h"
#include "reports/DatabaseReport.h"
#include "reports/ReportBook.h"
#include "reportsui/TCrystalPreview.h"
#include "support/SchedulingFixture.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTabWidget>
#include <QTest>

using namespace capa;
using test::SchedulingFixture;

namespace {

// Read once when the test binary starts, so every test in a run uses the same year.
const int thisYear = QDate::currentDate().year();

// Returns the text of the QLabel child with the given object name, found through the fixture's
// control helper.
QString label(QWidget *s, const char *name)
{
    return SchedulingFixture::control<QLabel>(s, name)->text();
}

// The first active worker of company 1 of the demo, by code.
qlonglong firstWorker(SchedulingFixture &f)
{
    return f.session->scalar(QStringLiteral("SELECT min(codigo) FROM empleados WHERE empresa = 1")).toLongLong();
}

} // namespace

class TestTProgramacion : public QObject {
    Q_OBJECT

private slots:
    // Per worker: the courses taken, and a grade that does not apply for an attended, ungraded course.
    void workerCourses_data()
    {
        // Each row gives the engine, the stored attendance and grade, and the text expected in the
        // grade label.
        QTest::addColumn<int>("engine");
        QTest::addColumn<QString>("attended");
        QTest::addColumn<double>("grade");
        QTest::addColumn<QString>("shown");
        for (Engine e : test::testEngines()) {
            const QByteArray n = test::engineName(e).toUtf8();
            // A grade of 0.0 with "Si" shows "No Aplica", 8.5 with "Si" shows "8.50", and 0.0 with
            // "No" shows "0.00", so only an attended zero grade is replaced by text.
            QTest::newRow(n + " attended, not graded")
                << int(e) << QStringLiteral("Si") << 0.0 << QStringLiteral("No Aplica");
            QTest::newRow(n + " attended, graded") << int(e) << QStringLiteral("Si") << 8.5 << QStringLiteral("8.50");
            QTest::newRow(n + " absent") << int(e) << QStringLiteral("No") << 0.0 << QStringLiteral("0.00");
        }
    }
    void workerCourses()
    {
        QFETCH(int, engine);
        QFETCH(QString, attended);
        QFETCH(double, grade);
        QFETCH(QString, shown);
        // The engine comes from this test's own data column rather than test::currentEngine,
        // because these rows define their own columns.
        SchedulingFixture f(static_cast<Engine>(engine));
        const qlonglong worker = firstWorker(f);
        const qlonglong schedule = f.addSchedule(1, f.course, QDate(thisYear, 2, 3), QDate(thisYear, 2, 4));
        f.enrol(1, schedule, worker, attended, grade);
        // The same id enrolled in another company is not this worker's course.
        f.enrol(2, schedule + 1, worker, QStringLiteral("Si"), 10);
        auto s = f.open<TProgramacion>();
        QVERIFY(s->windowTitle().startsWith(QStringLiteral("Consulta Rapida de Programaciones -- ")));
        QCOMPARE(SchedulingFixture::control<QTabWidget>(s.get(), "tabs")->currentIndex(), 0);
        // rowOf finds the row whose column 0 holds the worker's code; setCurrentRow must return
        // true, so a worker missing from the list fails here.
        QVERIFY(s->workers()->setCurrentRow(test::rowOf(s->workers(), 0, QString::number(worker))));
        QCOMPARE(label(s.get(), "lblCodigo"), QString::number(worker));
        QVERIFY(!label(s.get(), "lblNombre").isEmpty());
        // Only the company 1 enrolment counts, so there is one row even though the same code is
        // also enrolled under company 2.
        QCOMPARE(s->courses()->rowCount(), 1);
        QCOMPARE(label(s.get(), "lblCurso"), QStringLiteral("Manejo seguro de montacargas"));
        QCOMPARE(label(s.get(), "lblDuracion"), QStringLiteral("4.00"));
        QCOMPARE(label(s.get(), "lblInicio"), QDate(thisYear, 2, 3).toString(QStringLiteral("dd/MM/yyyy")));
        QCOMPARE(label(s.get(), "lblProgramacion"), QString::number(schedule));
        QCOMPARE(label(s.get(), "lblCalificacion"), shown);
        QCOMPARE(label(s.get(), "lblAsistencia"), attended);

        // A worker with no courses clears the course labels.
        const int other = test::rowOf(s->workers(), 0, QString::number(worker + 1));
        // The next code may not exist in the demo data, so this part runs only when rowOf finds
        // that worker.
        if (other >= 0) {
            s->workers()->setCurrentRow(other);
            QCOMPARE(s->courses()->rowCount(), 0);
            QVERIFY(label(s.get(), "lblCurso").isEmpty());
        }
    }

    void programmeByCalendarMonth_data() { test::addEngineRows(); }
    void programmeByCalendarMonth()
    {
        SchedulingFixture f(test::currentEngine());
        f.addSchedule(1, f.course, QDate(thisYear, 3, 2), QDate(thisYear, 3, 3));
        f.addSchedule(1, f.course, QDate(thisYear, 5, 6), QDate(thisYear, 5, 6));
        auto s = f.open<TProgramacion>();
        // Index 1 is the programme tab; with no filter both schedules are listed.
        SchedulingFixture::control<QTabWidget>(s.get(), "tabs")->setCurrentIndex(1);
        QCOMPARE(s->programme()->rowCount(), 2);
        auto *calendar = SchedulingFixture::control<QCalendarWidget>(s.get(), "mvCalendario");
        calendar->setSelectedDate(QDate(thisYear, 5, 15));
        // Checking the box keeps the month of the selected date: 15 May keeps the 6 May schedule
        // only, later date changes refilter without another click, August keeps none, and the
        // second click clears the filter and brings back both.
        SchedulingFixture::control<QCheckBox>(s.get(), "chkFiltrar")->click();
        QCOMPARE(s->programme()->rowCount(), 1);
        QCOMPARE(s->programme()->value(0, 1).toString(), QDate(thisYear, 5, 6).toString(QStringLiteral("dd/MM/yyyy")));
        calendar->setSelectedDate(QDate(thisYear, 3, 15));
        QCOMPARE(s->programme()->rowCount(), 1);
        calendar->setSelectedDate(QDate(thisYear, 8, 1));
        QCOMPARE(s->programme()->rowCount(), 0);
        SchedulingFixture::control<QCheckBox>(s.get(), "chkFiltrar")->click();
        QCOMPARE(s->programme()->rowCount(), 2);
    }

    // The printed list reads the filtered programme itself, with the grid's filters as parameters.
    void printsTheFilteredList_data() { test::addEngineRows(); }
    void printsTheFilteredList()
    {
        SchedulingFixture f(test::currentEngine());
        f.addSchedule(1, f.course, QDate(thisYear, 3, 2), QDate(thisYear, 3, 3));
        f.addSchedule(1, f.addCourse(1, QStringLiteral("PRG-02"), QStringLiteral("Primeros auxilios")),
                      QDate(thisYear, 3, 9), QDate(thisYear, 3, 9));
        f.addSchedule(1, f.course, QDate(thisYear, 6, 1), QDate(thisYear, 6, 1));
        // The program looks for self-querying definitions under "reportes" in its working folder.
        QTemporaryDir work;
        QVERIFY(QDir(work.path()).mkdir(QStringLiteral("reportes")));
        QVERIFY(QFile::copy(QStringLiteral(CALVENTO_SOURCE_DIR "/FReports/rptProgramacionFiltrada.rpt"),
                            work.filePath(QStringLiteral("reportes/rptProgramacionFiltrada.rpt"))));
        // Saved so the working folder can be restored once both previews are checked.
        const QString previous = QDir::currentPath();
        QDir::setCurrent(work.path());

        auto s = f.open<TProgramacion>();
        SchedulingFixture::control<QTabWidget>(s.get(), "tabs")->setCurrentIndex(1);
        // Selecting 1 March keeps the schedules of 2 and 9 March and drops the one of 1 June.
        SchedulingFixture::control<QCalendarWidget>(s.get(), "mvCalendario")->setSelectedDate(QDate(thisYear, 3, 1));
        SchedulingFixture::control<QCheckBox>(s.get(), "chkFiltrar")->click();
        QCOMPARE(s->programme()->rowCount(), 2);
        SchedulingFixture::press(s.get(), "btnImprimir");
        QVERIFY(s->lastPreview());
        QCOMPARE(s->lastPreview()->rowCount(), 2);
        s->lastPreview()->close();

        // A text filter of "auxilios" on column 8 leaves only the first aid schedule, and the next
        // preview has one row, so the grid's text filters reach the report as well.
        s->programme()->setFilterText(8, QStringLiteral("auxilios"));
        SchedulingFixture::press(s.get(), "btnImprimir");
        QVERIFY(s->lastPreview());
        QCOMPARE(s->lastPreview()->rowCount(), 1);
        // Printing leaves the button enabled for a further run.
        QVERIFY(SchedulingFixture::control<QPushButton>(s.get(), "btnImprimir")->isEnabled());
        s->lastPreview()->close();
        QDir::setCurrent(previous);
        // The fixture's error list must stay empty across both print runs.
        QVERIFY(f.db.errors.errors.isEmpty());
    }

    // The definition as a reader sees it: the company header, the rows the filters keep, the totals.
    void filteredListReadsBackAsPdf_data() { test::addEngineRows(); }
    void filteredListReadsBackAsPdf()
    {
        SchedulingFixture f(test::currentEngine());
        f.addSchedule(1, f.course, QDate(thisYear, 3, 2), QDate(thisYear, 3, 3));
        f.addSchedule(1, f.addCourse(1, QStringLiteral("PRG-02"), QStringLiteral("Primeros auxilios")),
                      QDate(thisYear, 3, 9), QDate(thisYear, 3, 9));
        f.addSchedule(1, f.course, QDate(thisYear, 6, 1), QDate(thisYear, 6, 1));
        // The definition is loaded straight from the source tree here, without opening the screen.
        DatabaseReport report;
        QString error;
        QVERIFY2(report.load(QStringLiteral(CALVENTO_SOURCE_DIR "/FReports/rptProgramacionFiltrada.rpt"), &error),
                 qPrintable(error));
        // Company 1, month "3", the current year and the key "prg-01" together keep one schedule:
        // the month drops the June one, and the key drops the first aid course of 9 March.
        QVERIFY(report.setParameter(QStringLiteral("empresa"), 1, &error));
        QVERIFY(report.setParameter(QStringLiteral("mes"), QStringLiteral("3"), &error));
        QVERIFY(report.setParameter(QStringLiteral("vyear"), QString::number(thisYear), &error));
        QVERIFY(report.setParameter(QStringLiteral("clave"), QStringLiteral("prg-01"), &error));
        // Runs against the fixture's data source with the company variables that fill the report
        // header.
        QVERIFY2(report.run(f.dataSource, companyReportVariables(*f.context), {}, &error), qPrintable(error));
        QCOMPARE(report.rowCount(), 1);
        ReportBook book = report.book();
        const QString pdf = f.printFolder.filePath(QStringLiteral("lista.pdf"));
        QVERIFY2(writeReportPdf(book, pdf, &error), qPrintable(error));
        // Pages are joined with a form feed so each expected text is searched across the whole
        // document.
        const QString text = test::pdfPages(pdf).join(u'\f');
        for (const QString &expected : {QStringLiteral("MINERA DEL NORTE"), QStringLiteral("LISTA DE PROGRAMACIONES"),
                                        QStringLiteral("Manejo seguro de montacargas"),
                                        QStringLiteral("Programaciones: 1"), QStringLiteral("Página 1 de 1")})
            QVERIFY2(text.contains(expected), qPrintable(expected + QStringLiteral(" not in:\n") + text));
        // The course removed by the key filter must not appear anywhere in the printed text.
        QVERIFY(!text.contains(QStringLiteral("Primeros auxilios")));
    }
};

// Generates main, which runs each test slot once per row of its _data function.
QTEST_MAIN(TestTProgramacion)
#include "tst_tprogramacion.moc"
