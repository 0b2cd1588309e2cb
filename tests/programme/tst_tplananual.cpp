// The annual plan and its calendar views over a real database: the marked days of a year and of the
// years around it, the courses of a clicked day with their own detail and status, the monthly list, multiple
// scheduling from the plan, the yearly workbook of participants and the prints, read back.
#include "data/AnnualPlan.h"
#include "framework/TArrayBrowse.h"
#include "programme/PlanYearCalendar.h"
#include "programme/TANUALDETALLEDIARIO.h"
#include "programme/TCONSULTAMENSUAL.h"
#include "programme/TPLANANUAL.h"
#include "programme/TPROGRAMACIONMULTIPLE.h"
#include "support/SchedulingFixture.h"
#include "support/WorkbookReadBack.h"

#include <QCalendarWidget>
#include <QDateEdit>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCharFormat>

using namespace capa;
using test::SchedulingFixture;

namespace {

// A shorthand for QDate that keeps the many dates below short.
QDate day(int y, int m, int d)
{
    return QDate(y, m, d);
}

// Reads the text of the named QLabel of a screen; it is used for every label comparison below.
QString label(QWidget *s, const char *name)
{
    return SchedulingFixture::control<QLabel>(s, name)->text();
}

// The days the plan shows marked, as the calendars draw them: red, with the notes as the tooltip.
QMap<QDate, QString> drawnMarks(const PlanYearCalendar *calendar)
{
    // Each of the twelve month calendars is scanned, and only dates whose background equals
    // markColor are kept, mapped to their tooltip; dates formatted any other way are ignored.
    QMap<QDate, QString> drawn;
    for (int m = 1; m <= 12; ++m) {
        const QMap<QDate, QTextCharFormat> formats = calendar->month(m)->dateTextFormat();
        for (auto it = formats.cbegin(); it != formats.cend(); ++it)
            if (it.value().background().color() == PlanYearCalendar::markColor())
                drawn.insert(it.key(), it.value().toolTip());
    }
    return drawn;
}

qlonglong firstWorker(SchedulingFixture &f)
{
    // The lowest worker code of company 1 is used so the tests do not depend on the fixture's
    // numbering.
    return f.session->scalar(QStringLiteral("SELECT min(codigo) FROM empleados WHERE empresa = 1")).toLongLong();
}

QString workerName(SchedulingFixture &f, qlonglong code)
{
    // Parts come as paternal surname, maternal surname, given name; they are trimmed, blank ones
    // are dropped and the rest joined by one space, so "Ruiz", "", "Ana" gives "Ruiz Ana" with no
    // double space.
    const ResultSet r = f.session->query(
        QStringLiteral("SELECT ap_paterno, ap_materno, nombre FROM empleados WHERE empresa = 1 AND codigo = ?"),
        {code});
    QStringList parts;
    for (const QVariant &v : r.rows.first())
        parts << v.toString().trimmed();
    parts.removeAll(QString());
    return parts.join(u' ');
}

// The tooltip of a day holding f.course: code, " - ", name.
const QString note = QStringLiteral("PRG-01 - Manejo seguro de montacargas");

} // namespace

class TestTPlanAnual : public QObject {
    Q_OBJECT

private slots:
    // The plan opens on today's year with its days marked; each year step shows that year's marks only.
    void marksTheYearAndFollowsTheYearButtons_data() { test::addEngineRows(); }
    void marksTheYearAndFollowsTheYearButtons()
    {
        SchedulingFixture f(test::currentEngine());
        // A schedule across the new year marks 31 December 2023 and 1 January 2024, each shown
        // only in its own year.
        f.addSchedule(1, f.course, day(2023, 12, 31), day(2024, 1, 1));
        f.addSchedule(1, f.course, day(2024, 5, 20), day(2024, 5, 20));
        const qlonglong other = f.addCourse(1, QStringLiteral("PRG-02"), QStringLiteral("Primeros auxilios"));
        // On 20 May both courses fall on the same day, so that day's tooltip joins the two notes
        // with a newline, f.course first.
        f.addSchedule(1, other, day(2024, 5, 20), day(2024, 5, 21));
        auto s = std::make_unique<TPLANANUAL>(*f.context);
        f.handOver(*s);
        // hoy is set before show(), so the plan opens on 2024 and on that day.
        s->hoy = day(2024, 5, 10);
        s->show();
        QCOMPARE(s->windowTitle(), QStringLiteral("Plan Anual de Programaciones"));
        QCOMPARE(label(s.get(), "lblTitulo"), QStringLiteral(" Plan Anual de Programaciones 2024"));
        // The selected day is shown as day / month / year with no zero padding.
        QCOMPARE(label(s.get(), "lblDiaSeleccionado"), QStringLiteral("10 / 5 / 2024"));
        QCOMPARE(s->dYear, 2024);
        const QMap<QDate, QString> marks2024{{day(2024, 1, 1), note},
                                             {day(2024, 5, 20), note + QStringLiteral("\nPRG-02 - Primeros auxilios")},
                                             {day(2024, 5, 21), QStringLiteral("PRG-02 - Primeros auxilios")}};
        QCOMPARE(drawnMarks(s->calendar()), marks2024);

        SchedulingFixture::press(s.get(), "btnAnterior");
        QCOMPARE(s->dYear, 2023);
        QCOMPARE(label(s.get(), "lblTitulo"), QStringLiteral(" Plan Anual de Programaciones 2023"));
        // Each month calendar is bounded to its own month of the shown year.
        QCOMPARE(s->calendar()->month(12)->minimumDate(), day(2023, 12, 1));
        QCOMPARE(drawnMarks(s->calendar()), (QMap<QDate, QString>{{day(2023, 12, 31), note}}));
        SchedulingFixture::press(s.get(), "btnSiguiente");
        // Two steps forward land on 2025, which has no marks; one step back shows the 2024 marks
        // again, so the marks are rebuilt on every step.
        SchedulingFixture::press(s.get(), "btnSiguiente");
        QCOMPARE(s->dYear, 2025);
        QVERIFY(drawnMarks(s->calendar()).isEmpty());
        SchedulingFixture::press(s.get(), "btnAnterior");
        QCOMPARE(drawnMarks(s->calendar()), marks2024);
        QVERIFY(f.messages.messages.isEmpty());
    }

    // A clicked day goes to the daily detail, which lists both of its courses, each with its own detail.
    void clickedDayShowsEachOfItsCourses_data() { test::addEngineRows(); }
    void clickedDayShowsEachOfItsCourses()
    {
        SchedulingFixture f(test::currentEngine());
        // One schedule runs 30 June to 2 July, another only 1 July, and only the first has a
        // worker enrolled.
        const qlonglong across = f.addSchedule(1, f.course, day(2024, 6, 30), day(2024, 7, 2));
        const qlonglong other = f.addCourse(1, QStringLiteral("PRG-02"), QStringLiteral("Primeros auxilios"));
        const qlonglong oneDay = f.addSchedule(1, other, day(2024, 7, 1), day(2024, 7, 1));
        f.enrol(1, across, firstWorker(f));
        auto s = std::make_unique<TPLANANUAL>(*f.context);
        f.handOver(*s);
        s->hoy = day(2024, 7, 3);
        s->show();
        // A greyed day of the next month in July's calendar is not a day of July.
        emit s->calendar()->month(7)->clicked(day(2024, 8, 1));
        QVERIFY(!s->dia.isValid());
        emit s->calendar()->month(7)->clicked(day(2024, 7, 1));
        QCOMPARE(s->dia, day(2024, 7, 1));
        QCOMPARE(label(s.get(), "lblDiaSeleccionado"), QStringLiteral("1 / 7 / 2024"));

        QStringList names, ids, statuses, enrolled;
        // In the modal detail each row is made current in turn, and the labels are read after each
        // selection, since they follow the current row.
        SchedulingFixture::whileModal([&] { SchedulingFixture::press(s.get(), "btnDetalleDiario"); },
                                      [&](QWidget *screen) {
                                          auto *detail = qobject_cast<TANUALDETALLEDIARIO *>(screen);
                                          QCOMPARE(screen->windowTitle(), QStringLiteral("Anual Detalle Diario"));
                                          for (int row = 0; row < detail->courses()->rowCount(); ++row) {
                                              detail->courses()->setCurrentRow(row);
                                              names << label(screen, "lblNombre");
                                              ids << label(screen, "lblProgramacion");
                                              statuses << label(screen, "lblEstatus");
                                              enrolled << detail->courses()->value(row, 4).toString();
                                          }
                                          screen->close();
                                      });
        QCOMPARE(names,
                 (QStringList{QStringLiteral("Manejo seguro de montacargas"), QStringLiteral("Primeros auxilios")}));
        QCOMPARE(ids, (QStringList{QString::number(across), QString::number(oneDay)}));
        // hoy is 3 July, after both end dates, so both courses read "Ya efectuado".
        QCOMPARE(statuses, (QStringList{QStringLiteral("Ya efectuado"), QStringLiteral("Ya efectuado")}));
        // Column 4 of the course list holds the number of enrolled workers.
        QCOMPARE(enrolled, (QStringList{QStringLiteral("1"), QStringLiteral("0")}));
        QVERIFY(f.messages.messages.isEmpty());
    }

    // A course from 30 June to 2 July 2024, seen from different days.
    void statusOfACourseAcrossMonths_data()
    {
        // The expected status depends on where today falls against 30 June to 2 July: before it,
        // inside it or after it.
        QTest::addColumn<int>("engine");
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QString>("status");
        for (Engine e : test::testEngines()) {
            const QByteArray n = test::engineName(e).toUtf8();
            QTest::newRow(n + " 29 June") << int(e) << day(2024, 6, 29) << QStringLiteral("Por efectuarse");
            QTest::newRow(n + " 1 July") << int(e) << day(2024, 7, 1) << QStringLiteral("Efectuandose");
            QTest::newRow(n + " 3 July") << int(e) << day(2024, 7, 3) << QStringLiteral("Ya efectuado");
        }
    }
    void statusOfACourseAcrossMonths()
    {
        QFETCH(int, engine);
        QFETCH(QDate, today);
        QFETCH(QString, status);
        SchedulingFixture f(static_cast<Engine>(engine));
        const qlonglong id = f.addSchedule(1, f.course, day(2024, 6, 30), day(2024, 7, 2));
        auto s = std::make_unique<TANUALDETALLEDIARIO>(*f.context);
        f.handOver(*s);
        // dia is inside the span, and the detail still shows the whole schedule's start and end
        // dates.
        s->dia = day(2024, 7, 1);
        s->hoy = today;
        s->show();
        QCOMPARE(s->courses()->rowCount(), 1);
        QCOMPARE(label(s.get(), "lblProgramacion"), QString::number(id));
        QCOMPARE(label(s.get(), "lblFechaInicial"), QStringLiteral("30/06/2024"));
        QCOMPARE(label(s.get(), "lblFechaFinal"), QStringLiteral("02/07/2024"));
        QCOMPARE(label(s.get(), "lblHoraInicial"), QStringLiteral("09:00"));
        QCOMPARE(label(s.get(), "lblHoraFinal"), QStringLiteral("13:00"));
        QCOMPARE(label(s.get(), "lblLugar"), QStringLiteral("Aula de prácticas"));
        QCOMPARE(label(s.get(), "lblInstructor"), QStringLiteral("Ana Prueba Ruiz"));
        QCOMPARE(label(s.get(), "lblEstatus"), status);

        // Another day through the picker: none there, and the detail is cleared.
        SchedulingFixture::control<QDateEdit>(s.get(), "dtpFecha")->setDate(day(2024, 7, 5));
        SchedulingFixture::press(s.get(), "btnConsultar");
        QCOMPARE(s->courses()->rowCount(), 0);
        QVERIFY(label(s.get(), "lblEstatus").isEmpty());
        // With no course the buttons do nothing.
        SchedulingFixture::press(s.get(), "btnVerInscritos");
        SchedulingFixture::press(s.get(), "btnProgramacion");
        QVERIFY(f.messages.messages.isEmpty());
    }

    void dayWithoutCoursesSaysSo_data() { test::addEngineRows(); }
    void dayWithoutCoursesSaysSo()
    {
        SchedulingFixture f(test::currentEngine());
        auto s = std::make_unique<TANUALDETALLEDIARIO>(*f.context);
        f.handOver(*s);
        // With no dia set, the picker starts on hoy, and opening on a date with no schedules
        // raises the message.
        s->hoy = day(2024, 2, 2); // no day clicked in the plan: today is shown
        s->show();
        QCOMPARE(SchedulingFixture::control<QDateEdit>(s.get(), "dtpFecha")->date(), day(2024, 2, 2));
        QCOMPARE(f.messages.texts(), QStringList{QStringLiteral("No se encontraron programaciones en esa fecha")});
    }

    // Multiple scheduling: its refusals, the copies on the listed dates, and a second press that asks.
    void multipleSchedulingRefusesThenCreatesThenAsks_data() { test::addEngineRows(); }
    void multipleSchedulingRefusesThenCreatesThenAsks()
    {
        SchedulingFixture f(test::currentEngine());
        const qlonglong source = f.addSchedule(1, f.course, day(2024, 3, 1), day(2024, 3, 2));
        auto s = f.open<TPROGRAMACIONMULTIPLE>();
        QCOMPARE(s->windowTitle(), QStringLiteral("Programacion Múltiple"));
        // Pressed before any source is chosen, then again after choosing one but with no dates,
        // giving the first two refusals.
        SchedulingFixture::press(s.get(), "btnGenerar");
        s->eligeProgramacion(QString::number(source), QStringLiteral("PRG-01"), QStringLiteral("Manejo"));
        QCOMPARE(test::edit(s.get(), "txtProgramacion")->text(), QString::number(source));
        SchedulingFixture::press(s.get(), "btnGenerar");
        // 15 March is added twice; the second time is refused with the third message, so the list
        // keeps two rows.
        for (const QDate &d : {day(2024, 3, 15), day(2024, 3, 22), day(2024, 3, 15)}) {
            s->datePicker()->setDate(d);
            SchedulingFixture::press(s.get(), "btnAgregar");
        }
        QCOMPARE(s->dates()->rowCount(), 2);
        QCOMPARE(s->dates()->value(1, 0).toString(), QStringLiteral("22/03/2024"));
        // Hidden column 1 holds the date as yyyyMMdd beside the shown dd/MM/yyyy.
        QCOMPARE(s->dates()->value(1, 1).toString(), QStringLiteral("20240322"));
        QVERIFY(s->dates()->isColumnHidden(1));
        QCOMPARE(f.messages.texts(), (QStringList{QStringLiteral("Debe indicar una programacion a replicar"),
                                                  QStringLiteral("Debe indicar una fecha para crear la programacion"),
                                                  QStringLiteral("La fecha 15/03/2024 ya está en la lista.")}));
        f.messages.clear();

        // Each copy keeps the source's span: the source runs 1 to 2 March, so the copies run 15 to
        // 16 and 22 to 23 March.
        SchedulingFixture::press(s.get(), "btnGenerar");
        QCOMPARE(f.messages.texts(), QStringList{QStringLiteral("Programaciones realizadas")});
        // All of company 1's schedules as "start-end" in yyyyMMdd, ordered by start and then by
        // id.
        const auto starts = [&] {
            QStringList texts;
            for (const Row &r : f.session
                                    ->query(QStringLiteral("SELECT finicial, ffinal FROM capa_programacion "
                                                           "WHERE empresa = 1 ORDER BY finicial, idProgramacion"))
                                    .rows)
                texts << r.value(0).toDate().toString(QStringLiteral("yyyyMMdd")) + u'-' +
                             r.value(1).toDate().toString(QStringLiteral("yyyyMMdd"));
            return texts;
        };
        QCOMPARE(starts(), (QStringList{QStringLiteral("20240301-20240302"), QStringLiteral("20240315-20240316"),
                                        QStringLiteral("20240322-20240323")}));

        // The list stays: a second press asks first, and "No" (the default) creates nothing.
        f.messages.clear();
        // The date list is kept after generating, so the next press asks first, naming the dates;
        // with no answer queued the reply is "No", and the count stays at 3.
        SchedulingFixture::press(s.get(), "btnGenerar");
        QCOMPARE(f.messages.messages.size(), 1);
        QCOMPARE(f.messages.messages.first().kind, MessageService::Kind::NoYes);
        QVERIFY(f.messages.messages.first().text.contains(QStringLiteral("15/03/2024, 22/03/2024")));
        QCOMPARE(f.schedules(), 3);
        // Removing a date and answering "Sí" makes one more copy, on the date left.
        s->dates()->setCurrentRow(1);
        SchedulingFixture::press(s.get(), "btnEliminar");
        QCOMPARE(s->dates()->rowCount(), 1);
        f.messages.clear();
        f.messages.answer(true);
        SchedulingFixture::press(s.get(), "btnGenerar");
        QCOMPARE(f.messages.messages.last().text, QStringLiteral("Programaciones realizadas"));
        QCOMPARE(f.schedules(), 4);
        QVERIFY(f.db.errors.errors.isEmpty());
    }

    // The plan opens multiple scheduling and shows the new copies when it closes.
    void planShowsTheCopiesMadeFromIt_data() { test::addEngineRows(); }
    void planShowsTheCopiesMadeFromIt()
    {
        SchedulingFixture f(test::currentEngine());
        const qlonglong source = f.addSchedule(1, f.course, day(2024, 3, 1), day(2024, 3, 1));
        auto s = std::make_unique<TPLANANUAL>(*f.context);
        f.handOver(*s);
        s->hoy = day(2024, 1, 15);
        s->show();
        // Before the modal only the source's day is marked.
        QCOMPARE(drawnMarks(s->calendar()).keys(), QList<QDate>{day(2024, 3, 1)});
        SchedulingFixture::whileModal([&] { SchedulingFixture::press(s.get(), "btnMultiple"); },
                                      [&](QWidget *screen) {
                                          auto *multiple = qobject_cast<TPROGRAMACIONMULTIPLE *>(screen);
                                          // The code and course name are left empty; the source id
                                          // alone is enough to generate.
                                          multiple->eligeProgramacion(QString::number(source), {}, {});
                                          multiple->datePicker()->setDate(day(2024, 9, 9));
                                          SchedulingFixture::press(screen, "btnAgregar");
                                          SchedulingFixture::press(screen, "btnGenerar");
                                          screen->close();
                                      });
        // After the modal closes, the plan's marks include the new copy's day.
        QCOMPARE(drawnMarks(s->calendar()).keys(), (QList<QDate>{day(2024, 3, 1), day(2024, 9, 9)}));
    }

    // The yearly workbook: one row per enrolled worker of the year's courses, written where the screen says.
    void yearlyWorkbookListsTheParticipants_data() { test::addEngineRows(); }
    void yearlyWorkbookListsTheParticipants()
    {
        SchedulingFixture f(test::currentEngine());
        const qlonglong worker = firstWorker(f);
        const qlonglong id = f.addSchedule(1, f.course, day(2024, 4, 8), day(2024, 4, 9));
        // The 2024 enrolment carries "Si" and 9.5; the 2023 one must not reach the 2024 workbook.
        f.enrol(1, id, worker, QStringLiteral("Si"), 9.5);
        f.enrol(1, f.addSchedule(1, f.course, day(2023, 4, 8), day(2023, 4, 8)), worker); // another year
        QTemporaryDir folder;
        QStringList opened;
        auto s = std::make_unique<TPLANANUAL>(*f.context);
        f.handOver(*s);
        s->hoy = day(2024, 1, 15);
        // The folder and the open callback are replaced, so the file is written into the temporary
        // folder and its path recorded instead of being opened.
        s->workbook.folder = folder.path();
        s->workbook.open = [&](const QString &file) {
            opened << file;
            return true;
        };
        s->show();
        SchedulingFixture::press(s.get(), "btnExcel");
        QVERIFY2(f.messages.messages.isEmpty(), qPrintable(f.messages.texts().join(u'\n')));
        const QString file = QDir(folder.path()).filePath(QStringLiteral("reporteAnual.xls"));
        QCOMPARE(opened, QStringList{file});
        const test::WorkbookReadBack book = test::readWorkbook(file);
        QVERIFY(book.ok);
        // Cells are addressed by row and column: the title is in rows 1 and 2, the headers in row
        // 5, and lastRow() of 6 shows there is one data row, so the 2023 enrolment is left out.
        QCOMPARE(book.text(1, 1), QStringLiteral("Reporte Asistentes por Curso"));
        QCOMPARE(book.text(2, 1), QStringLiteral("Año - 2024"));
        QCOMPARE(book.text(5, 1), QStringLiteral("Programacion"));
        QCOMPARE(book.text(5, 8), QStringLiteral("Trabajador"));
        QCOMPARE(book.lastRow(), 6);
        QCOMPARE(book.number(6, 1), double(id));
        QCOMPARE(book.text(6, 2), QStringLiteral("PRG-01"));
        QCOMPARE(book.text(6, 3), QStringLiteral("Manejo seguro de montacargas"));
        QCOMPARE(book.number(6, 7), double(worker));
        QCOMPARE(book.text(6, 8), workerName(f, worker));
        QCOMPARE(book.text(6, 9), QStringLiteral("Si"));
        QCOMPARE(book.number(6, 10), 9.5);

        // A year with nobody enrolled writes nothing.
        opened.clear();
        // 2025 has no enrolment, so the export stops with a message and nothing is opened.
        SchedulingFixture::press(s.get(), "btnSiguiente");
        SchedulingFixture::press(s.get(), "btnExcel");
        QCOMPARE(f.messages.texts(), QStringList{QStringLiteral("No existen datos a consultar")});
        QVERIFY(opened.isEmpty());
    }

    // The prints of the plan, the day and the month, read back from their PDFs.
    void printsReadBack_data() { test::addEngineRows(); }
    void printsReadBack()
    {
        SchedulingFixture f(test::currentEngine());
        const qlonglong worker = firstWorker(f);
        const qlonglong march = f.addSchedule(1, f.course, day(2024, 3, 4), day(2024, 3, 5));
        f.enrol(1, march, worker, QStringLiteral("Si"));
        f.addSchedule(1, f.addCourse(1, QStringLiteral("PRG-02"), QStringLiteral("Primeros auxilios")),
                      day(2024, 10, 7), day(2024, 10, 7));
        f.printToPdf();
        auto plan = std::make_unique<TPLANANUAL>(*f.context);
        f.handOver(*plan);
        plan->hoy = day(2024, 1, 15);
        plan->show();
        SchedulingFixture::press(plan.get(), "btnImprimir");
        QCOMPARE(f.printout.definition, QStringLiteral("capaProgramacionAnual.fr3"));
        // simplified() collapses the PDF's line breaks and spacing so phrases split across lines
        // still match.
        QString text = f.printout.text().simplified();
        for (const QString &expected :
             {QStringLiteral("PLAN ANUAL DE PROGRAMACIONES 2024"), QStringLiteral("MARZO"), QStringLiteral("OCTUBRE"),
              QStringLiteral("Manejo seguro de montacargas"), QStringLiteral("Primeros auxilios"),
              QStringLiteral("Programaciones del año: 2")})
            QVERIFY2(text.contains(expected), qPrintable(expected + QStringLiteral(" not in: ") + text));

        auto daily = std::make_unique<TANUALDETALLEDIARIO>(*f.context);
        f.handOver(*daily);
        // 5 March is the last day of the March schedule, so the day view selects it, and its print
        // is the enrolment list, which must contain the enrolled worker's given name.
        daily->dia = day(2024, 3, 5);
        daily->show();
        SchedulingFixture::press(daily.get(), "btnProgramacion");
        QCOMPARE(f.printout.definition, QStringLiteral("capaInscritos.fr3"));
        QVERIFY(f.printout.text().contains(f.session
                                               ->scalar(QStringLiteral("SELECT nombre FROM empleados WHERE empresa = 1 "
                                                                       "AND codigo = ?"),
                                                        {worker})
                                               .toString()
                                               .trimmed()));

        auto month = f.open<TCONSULTAMENSUAL>();
        QVERIFY(month->windowTitle().startsWith(QStringLiteral("Consulta Rapida de Programaciones -- ")));
        // Turning the month page to October reloads the list with only the October course; column
        // 8 holds the course name.
        month->calendar()->setCurrentPage(2024, 10);
        QCOMPARE(month->programme()->rowCount(), 1);
        QCOMPARE(month->programme()->value(0, 8).toString(), QStringLiteral("Primeros auxilios"));
        SchedulingFixture::press(month.get(), "btnImprimir");
        QCOMPARE(f.printout.definition, QStringLiteral("capaProgramacionesPoMes.fr3"));
        text = f.printout.text().simplified();
        QVERIFY2(text.contains(QStringLiteral("Primeros auxilios")), qPrintable(text));
        // The monthly print contains only that month's course, not the March one.
        QVERIFY2(!text.contains(QStringLiteral("Manejo seguro")), qPrintable(text));
        // A month with nothing scheduled gives the usual empty-report message.
        month->calendar()->setCurrentPage(2024, 11);
        QCOMPARE(month->programme()->rowCount(), 0);
        SchedulingFixture::press(month.get(), "btnImprimir");
        QCOMPARE(f.messages.texts(),
                 QStringList{QStringLiteral("El Reporte no puede ser generado, no se encontro información.")});
    }
};

// QTEST_MAIN supplies main(), and the moc include is needed because the test class is declared in
// this .cpp.
QTEST_MAIN(TestTPlanAnual)
#include "tst_tplananual.moc"
