/*
 * Drives the course scheduling screen through its widgets against a scheduling fixture, mostly
 * once per database engine, and checks what lands in the schedule table. Helpers fill a complete
 * new schedule, select a listed row with a real click and find the second-slot tick box. Each test
 * builds its own fixture, opens the screen, types into named controls, presses named buttons and
 * then reads back the fixture's recorded messages, the stored row and the list's row count. The
 * last test also checks the jumps to enrollment and attendance, and the buttons of the programme
 * hub screen.
 */
#include "framework/MaskedInputs.h"
#include "programme/CourseHeader.h"
#include "programme/TFiltroProg.h"
#include "programme/TProgramaCurso.h"
#include "support/SchedulingFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

using namespace capa;
using test::edit;
using test::SchedulingFixture;

namespace {

// Taken once at start-up and used for every date, so the schedules fall in the year the screen
// filters by when it opens, which is the current year.
const int thisYear = QDate::currentDate().year();
QString day(int month, int d)
{
    // The day/month/year form the date edits take and the refusal messages quote back, e.g. day(3,
    // 10) gives "10/03/" followed by this year.
    return QDate(thisYear, month, d).toString(QStringLiteral("dd/MM/yyyy"));
}

// A complete new scheduled course on the screen: the fixture's course, place and instructor, the
// company's default classifications, 10 to 12 March of this year, 09:00 to 13:00.
void fillNew(SchedulingFixture &f, QWidget *s)
{
    // The detail group starts disabled, so New is pressed before any field is typed.
    SchedulingFixture::press(s, "btnNueva");
    edit(s, "txtIdCurso")->setText(QString::number(f.course));
    edit(s, "txtIdLugar")->setText(f.place);
    edit(s, "txtIdInstructor")->setText(QString::number(f.instructor));
    edit(s, "dtpFechaI")->setText(day(3, 10));
    edit(s, "dtpFechaF")->setText(day(3, 12));
    edit(s, "dtpHoraI1")->setText(QStringLiteral("09:00"));
    edit(s, "dtpHoraF1")->setText(QStringLiteral("13:00"));
    // Three days of the 09:00 to 13:00 slot, four hours each, gives 12.
    edit(s, "txtHoras")->setText(QStringLiteral("12"));
    // With a capacity of 10 this gives a total cost of 150.50 × 10 = 1505.00, which later checks
    // expect.
    edit(s, "txtCosto")->setText(QStringLiteral("150.50"));
    edit(s, "txtCapacidad")->setText(QStringLiteral("10"));
    edit(s, "txtIdModalidad")->setText(QStringLiteral("1"));
    // Stored as "4" and shown, once loaded, as "Prevenir riesgos de trabajo".
    edit(s, "txtIdObjetivo")->setText(QStringLiteral("4"));
    edit(s, "txtIdNorma")->setText(QString::number(f.standard));
}

// Moves the current row and then clicks the centre of that row's cell, as a user would, so
// whatever the screen does on a click also runs.
void selectRow(TProgramaCurso *s, int row)
{
    QTableView *view = s->list()->view();
    s->list()->setCurrentRow(row);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(view->currentIndex()).center());
}

QCheckBox *slotBox(QWidget *s)
{
    return SchedulingFixture::control<QCheckBox>(s, "chkHorario2");
}

} // namespace

// Each slot that has a _data twin runs once per engine row added by addEngineRows, and its body
// reads the engine back through currentEngine; every run builds a fresh fixture, so no rows carry
// over between runs.
class TestTProgramaCurso : public QObject {
    Q_OBJECT

private slots:
    void startsWithDefaultsAndYears_data() { test::addEngineRows(); }
    void startsWithDefaultsAndYears()
    {
        SchedulingFixture f(test::currentEngine());
        auto s = f.open<TProgramaCurso>();
        auto *years = SchedulingFixture::control<QComboBox>(s.get(), "cmbYearProg");
        QCOMPARE(years->itemText(0), QStringLiteral("TODOS"));
        QCOMPARE(years->itemText(1), QStringLiteral("2000"));
        QCOMPARE(years->currentText(), QString::number(thisYear));
        QVERIFY(years->findText(QString::number(thisYear + 1)) > 0);
        QCOMPARE(SchedulingFixture::control<QComboBox>(s.get(), "cmbMes")->currentText(), QStringLiteral("TODOS"));
        QVERIFY(!SchedulingFixture::control<QGroupBox>(s.get(), "grpDetalle")->isEnabled());
        // A company with no programme gets "Presencial", the first objective and the default standard.
        QCOMPARE(edit(s.get(), "txtIdModalidad")->text(), QStringLiteral("1"));
        QCOMPARE(edit(s.get(), "txtModalidad")->text(), QStringLiteral("Presencial"));
        QCOMPARE(edit(s.get(), "txtIdObjetivo")->text(), QStringLiteral("1"));
        QCOMPARE(edit(s.get(), "txtIdNorma")->text(), QString::number(f.standard));
    }

    void savesNewThenLoadedOne_data() { test::addEngineRows(); }
    void savesNewThenLoadedOne()
    {
        SchedulingFixture f(test::currentEngine());
        auto s = f.open<TProgramaCurso>();
        fillNew(f, s.get());
        // Before any save, collected() reports id "0", the date 19000101 and an empty reason; the
        // stored reschedule date still reads empty after the save.
        QCOMPARE(s->collected().idProgramacion, QStringLiteral("0"));
        QCOMPARE(s->collected().fechaReprogramacion, QStringLiteral("19000101"));
        QCOMPARE(s->collected().motivoReprogramacion, QString());
        SchedulingFixture::press(s.get(), "btnGuardar");
        QCOMPARE(f.messages.texts(), QStringList{QStringLiteral("Programacion Guardada")});
        QCOMPARE(f.schedules(), 1);
        QCOMPARE(f.stored(QStringLiteral("idcurso")).toLongLong(), f.course);
        QCOMPARE(f.stored(QStringLiteral("idlugar")), f.place);
        // Only the first ten characters are parsed, so the check holds whether the engine returns
        // a bare date or a date with a time.
        QCOMPARE(QDate::fromString(f.stored(QStringLiteral("finicial")).left(10), Qt::ISODate), QDate(thisYear, 3, 10));
        QCOMPARE(f.stored(QStringLiteral("horafin1")), QStringLiteral("13:00:00"));
        // The second slot was never ticked, so both of its times are stored as midnight.
        QCOMPARE(f.stored(QStringLiteral("horaini2")), QStringLiteral("00:00:00"));
        // Compared as a number, so "150.5" and "150.50" from different engines both pass.
        QCOMPARE(f.stored(QStringLiteral("costopersona")).toDouble(), 150.5);
        QCOMPARE(f.stored(QStringLiteral("norma")), QStringLiteral("CFRM0250.01"));
        QCOMPARE(f.stored(QStringLiteral("objetivo")), QStringLiteral("4"));
        QVERIFY(f.stored(QStringLiteral("fechareprogramacion")).isEmpty());
        // A successful save clears the detail and lists the course.
        QVERIFY(edit(s.get(), "txtIdCurso")->text().isEmpty());
        QCOMPARE(s->list()->rowCount(), 1);

        // Loaded, it is saved under its own id.
        const QString id = f.stored(QStringLiteral("idProgramacion"));
        selectRow(s.get(), 0);
        QCOMPARE(edit(s.get(), "txtId")->text(), id);
        QCOMPARE(edit(s.get(), "txtNombreCurso")->text(), QStringLiteral("Manejo seguro de montacargas"));
        QCOMPARE(edit(s.get(), "txtNombreLugar")->text(), QStringLiteral("Aula de prácticas"));
        // Recomputed on load from the stored cost and capacity: 150.50 × 10.
        QCOMPARE(edit(s.get(), "txtCostoTotal")->text(), QStringLiteral("1505.00"));
        QCOMPARE(edit(s.get(), "txtObjetivo")->text(), QStringLiteral("Prevenir riesgos de trabajo"));
        QVERIFY(!slotBox(s.get())->isChecked());
        QCOMPARE(s->collected().idProgramacion, id);
        edit(s.get(), "txtHoras")->setText(QStringLiteral("14.5"));
        // Choosing No is what stores "N" in the stps column.
        SchedulingFixture::control<QRadioButton>(s.get(), "optNo")->setChecked(true);
        // Cleared so that only the second save's message is compared.
        f.messages.clear();
        SchedulingFixture::press(s.get(), "btnGuardar");
        QCOMPARE(f.messages.texts(), QStringList{QStringLiteral("Programacion Guardada")});
        // Still one row: saving a loaded schedule updates it under its own id instead of inserting
        // another.
        QCOMPARE(f.schedules(), 1);
        QCOMPARE(f.stored(QStringLiteral("idProgramacion")), id);
        QCOMPARE(f.stored(QStringLiteral("tothoras")).toDouble(), 14.5);
        QCOMPARE(f.stored(QStringLiteral("stps")), QStringLiteral("N"));
    }

    // A rescheduled course keeps its stored rescheduling date and reason when saved again.
    void rescheduledKeepsItsDateAndReason_data() { test::addEngineRows(); }
    void rescheduledKeepsItsDateAndReason()
    {
        SchedulingFixture f(test::currentEngine());
        const qlonglong id = f.addSchedule(1, f.course, QDate(thisYear, 5, 4), QDate(thisYear, 5, 4));
        // The reschedule fields are set straight in the table, since the screen is only expected
        // to carry them through a save.
        f.session->exec(QStringLiteral("UPDATE capa_programacion SET fechareprogramacion = ?, motivoreprogramacion = "
                                       "'Instructor enfermo', idreprogramacion = 3 WHERE idProgramacion = ?"),
                        {QDate(thisYear, 4, 20), id});
        auto s = f.open<TProgramaCurso>();
        selectRow(s.get(), 0);
        QCOMPARE(edit(s.get(), "txtIdReprogramacion")->text(), QStringLiteral("3"));
        // Collected in the compact yyyyMMdd form, e.g. 20 April gives "<year>0420".
        QCOMPARE(s->collected().fechaReprogramacion, QDate(thisYear, 4, 20).toString(QStringLiteral("yyyyMMdd")));
        QCOMPARE(s->collected().motivoReprogramacion, QStringLiteral("Instructor enfermo"));
        SchedulingFixture::press(s.get(), "btnGuardar");
        QCOMPARE(f.messages.texts(), QStringList{QStringLiteral("Programacion Guardada")});
        QCOMPARE(f.stored(QStringLiteral("motivoreprogramacion")), QStringLiteral("Instructor enfermo"));
        QCOMPARE(f.stored(QStringLiteral("idreprogramacion")), QStringLiteral("3"));
        QCOMPARE(QDate::fromString(f.stored(QStringLiteral("fechareprogramacion")).left(10), Qt::ISODate),
                 QDate(thisYear, 4, 20));
    }

    void secondSlot_data() { test::addEngineRows(); }
    void secondSlot()
    {
        SchedulingFixture f(test::currentEngine());
        auto s = f.open<TProgramaCurso>();
        fillNew(f, s.get());
        // Changed, then unticked: none is sent.
        slotBox(s.get())->click();
        edit(s.get(), "dtpHoraI2")->setText(QStringLiteral("15:00"));
        edit(s.get(), "dtpHoraF2")->setText(QStringLiteral("18:00"));
        slotBox(s.get())->click();
        QCOMPARE(s->collected().horaInicio2, QStringLiteral("00:00:00"));
        QCOMPARE(s->collected().horaFin2, QStringLiteral("00:00:00"));
        // Ticked again it starts at 09:00; a slot given is stored.
        slotBox(s.get())->click();
        QCOMPARE(edit(s.get(), "dtpHoraI2")->text(), QStringLiteral("09:00"));
        edit(s.get(), "dtpHoraI2")->setText(QStringLiteral("15:00"));
        edit(s.get(), "dtpHoraF2")->setText(QStringLiteral("18:00"));
        SchedulingFixture::press(s.get(), "btnGuardar");
        QCOMPARE(f.messages.texts(), QStringList{QStringLiteral("Programacion Guardada")});
        QCOMPARE(f.stored(QStringLiteral("horaini2")), QStringLiteral("15:00:00"));
        QCOMPARE(f.stored(QStringLiteral("horafin2")), QStringLiteral("18:00:00"));
        // Once loaded, a schedule with a second slot shows the box ticked and its end time.
        selectRow(s.get(), 0);
        QVERIFY(slotBox(s.get())->isChecked());
        QCOMPARE(edit(s.get(), "dtpHoraF2")->text(), QStringLiteral("18:00"));
    }

    // Runs on SQLite only, since it checks the screen's arithmetic and stores nothing.
    void totalCost()
    {
        SchedulingFixture f(Engine::SQLite);
        auto s = f.open<TProgramaCurso>();
        SchedulingFixture::press(s.get(), "btnNueva");
        edit(s.get(), "txtCosto")->setText(QStringLiteral("150.50"));
        edit(s.get(), "txtCapacidad")->setText(QStringLiteral("10"));
        QCOMPARE(edit(s.get(), "txtCostoTotal")->text(), QStringLiteral("1505.00"));
        edit(s.get(), "txtCapacidad")->clear();
        // An empty capacity counts as zero, so the total shows 0.00 instead of the last value.
        QCOMPARE(edit(s.get(), "txtCostoTotal")->text(), QStringLiteral("0.00"));
    }

    // Each refused with a message naming the field; nothing stored; the form keeps what was typed.
    void refusesBadInput_data()
    {
        // The engine is kept as an int and cast back to Engine in the test body.
        QTest::addColumn<int>("engine");
        QTest::addColumn<QStringList>("controls");
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QString>("message");
        for (Engine e : test::testEngines()) {
            const QByteArray n = test::engineName(e).toUtf8();
            // Each row name starts with the engine name, so the names stay unique across engines.
            const auto row = [&](const char *name, const QStringList &controls, const QStringList &values,
                                 const QString &message) {
                QTest::newRow(n + ' ' + name) << int(e) << controls << values << message;
            };
            // The dates are swapped, and the message quotes both of them as they were typed.
            row("start after end", {"dtpFechaI", "dtpFechaF"}, {day(3, 12), day(3, 10)},
                QStringLiteral("La Fecha Inicial (%1) es posterior a la Fecha Final (%2).")
                    .arg(day(3, 12), day(3, 10)));
            // Well-formed but no such day, so the check is on the calendar and not only on the
            // shape of the text.
            row("no such start date", {"dtpFechaI"}, {QStringLiteral("31/02/2026")},
                QStringLiteral("La fecha \"31/02/2026\" del campo \"Fecha Inicial\" no es válida."));
            row("slot 1 ends before it starts", {"dtpHoraI1", "dtpHoraF1"}, {"10:00", "09:30"},
                QStringLiteral("En el Horario 1 la hora final (09:30) es anterior a la hora inicial (10:00)."));
            // The empty value goes with the tick box, which the test clicks instead of typing
            // into, so the slot is on before its times are typed.
            row("slot 2 ends before it starts", {"chkHorario2", "dtpHoraI2", "dtpHoraF2"}, {"", "16:00", "15:00"},
                QStringLiteral("En el Horario 2 la hora final (15:00) es anterior a la hora inicial (16:00)."));
            row("letters in hours", {"txtHoras"}, {"doce"},
                QStringLiteral("El campo \"Horas\" sólo admite números; \"doce\" no es un número."));
            row("negative hours", {"txtHoras"}, {"-4"},
                QStringLiteral("El campo \"Horas\" no admite valores negativos."));
            // The middle character is the letter O, so the text looks numeric but does not parse.
            row("letters in cost", {"txtCosto"}, {"1O0"},
                QStringLiteral("El campo \"Costo\" sólo admite números; \"1O0\" no es un número."));
            row("negative cost", {"txtCosto"}, {"-150"},
                QStringLiteral("El campo \"Costo\" no admite valores negativos."));
            row("letters in capacity", {"txtCapacidad"}, {"diez"},
                QStringLiteral("El campo \"Capacidad\" sólo admite números; \"diez\" no es un número."));
            row("negative capacity", {"txtCapacidad"}, {"-3"},
                QStringLiteral("El campo \"Capacidad\" no admite valores negativos."));
            row("no such course", {"txtIdCurso"}, {"987654"},
                QStringLiteral("El curso 987654 no existe en el catálogo de cursos de la empresa."));
            // A key holding a quote and comment marks must be looked up as plain text and simply
            // not found.
            row("no such place", {"txtIdLugar"}, {"SALA'; --"},
                QStringLiteral("El lugar \"SALA'; --\" no existe en el catálogo de lugares de la empresa."));
            row("no such instructor", {"txtIdInstructor"}, {"99999"},
                QStringLiteral("El instructor 99999 no existe en el catálogo de instructores de la empresa."));
            row("no such standard", {"txtIdNorma"}, {"999999"},
                QStringLiteral("La norma 999999 no existe en el catálogo de normas de la S.T.P.S.; selecciónela con "
                               "el botón de búsqueda."));
            // An empty standard gets its own message instead of the not-in-catalogue one.
            row("no standard", {"txtIdNorma"}, {""},
                QStringLiteral("Debe indicar una norma de la S.T.P.S. para el curso."));
            row("no course", {"txtIdCurso"}, {""}, QStringLiteral("Debe indicar un curso para crear la programación."));
        }
    }
    void refusesBadInput()
    {
        QFETCH(int, engine);
        QFETCH(QStringList, controls);
        QFETCH(QStringList, values);
        QFETCH(QString, message);
        SchedulingFixture f(static_cast<Engine>(engine));
        auto s = f.open<TProgramaCurso>();
        fillNew(f, s.get());
        // Applied in list order, so the slot 2 row ticks the box before typing its times.
        for (int i = 0; i < controls.size(); ++i) {
            if (controls.at(i) == QLatin1String("chkHorario2"))
                slotBox(s.get())->click();
            else
                edit(s.get(), controls.at(i).toLatin1().constData())->setText(values.at(i));
        }
        SchedulingFixture::press(s.get(), "btnGuardar");
        QCOMPARE(f.messages.texts(), QStringList{message});
        // A refused save stores nothing.
        QCOMPARE(f.schedules(), 0);
        // Every typed field still holds exactly what was typed; the tick box has no text and is
        // skipped.
        for (int i = 0; i < controls.size(); ++i)
            if (controls.at(i) != QLatin1String("chkHorario2"))
                QCOMPARE(edit(s.get(), controls.at(i).toLatin1().constData())->text(), values.at(i));
        // The cost field is checked on every row: it must keep either the bad value typed or the
        // 150.50 from fillNew.
        QCOMPARE(edit(s.get(), "txtCosto")->text(), controls.contains(QStringLiteral("txtCosto"))
                                                        ? values.at(controls.indexOf(QStringLiteral("txtCosto")))
                                                        : QStringLiteral("150.50"));
    }

    // A course of another company is no course of this one; quotes in a key are stored as typed.
    void courseOfAnotherCompanyAndQuotedPlace_data() { test::addEngineRows(); }
    void courseOfAnotherCompanyAndQuotedPlace()
    {
        SchedulingFixture f(test::currentEngine());
        // A course created under company 2, so its id exists but not for company 1.
        const qlonglong foreign = f.addCourse(2, QStringLiteral("AJENO"), QStringLiteral("Curso de otra empresa"));
        // Inserted through a bound parameter, so the quote and semicolon reach the table
        // unchanged.
        f.session->exec(QStringLiteral("INSERT INTO capa_lugar (empresa, idlugar, lugar) VALUES (1, ?, 'Sala')"),
                        {QStringLiteral("O'B;--")});
        auto s = f.open<TProgramaCurso>();
        fillNew(f, s.get());
        edit(s.get(), "txtIdCurso")->setText(QString::number(foreign));
        SchedulingFixture::press(s.get(), "btnGuardar");
        QCOMPARE(
            f.messages.texts(),
            QStringList{QStringLiteral("El curso %1 no existe en el catálogo de cursos de la empresa.").arg(foreign)});
        // Neither company gains a schedule from the refused save.
        QCOMPARE(f.schedules(1) + f.schedules(2), 0);

        f.messages.clear();
        edit(s.get(), "txtIdCurso")->setText(QString::number(f.course));
        edit(s.get(), "txtIdLugar")->setText(QStringLiteral("O'B;--"));
        SchedulingFixture::press(s.get(), "btnGuardar");
        QCOMPARE(f.messages.texts(), QStringList{QStringLiteral("Programacion Guardada")});
        // The key is stored just as typed, quote and all.
        QCOMPARE(f.stored(QStringLiteral("idlugar")), QStringLiteral("O'B;--"));
    }

    void deleteTakesDependantsOfThatCourseOnly_data() { test::addEngineRows(); }
    void deleteTakesDependantsOfThatCourseOnly()
    {
        SchedulingFixture f(test::currentEngine());
        // Two schedules of the same course; the February one is listed first, as the row 0 check
        // confirms.
        const qlonglong gone = f.addSchedule(1, f.course, QDate(thisYear, 2, 1), QDate(thisYear, 2, 1));
        const qlonglong kept = f.addSchedule(1, f.course, QDate(thisYear, 6, 1), QDate(thisYear, 6, 1));
        for (qlonglong schedule : {gone, kept}) {
            // Each schedule gets two enrolments and one evaluation, so a deletion that leaked
            // across schedules would show in the kept counts.
            f.enrol(1, schedule, 1, QStringLiteral("Si"), 9);
            f.enrol(1, schedule, 2);
            f.session->exec(QStringLiteral("INSERT INTO capa_evalprogra (empresa, idprogramacion, idevaluacion) "
                                           "VALUES (1, ?, 7)"),
                            {schedule});
        }
        // Another company's rows under the same id.
        f.session->exec(QStringLiteral("INSERT INTO capa_programacion (idProgramacion, empresa, idcurso) VALUES (?, 2, "
                                       "1)"),
                        {gone + 100000});
        f.enrol(2, gone, 1);
        f.session->exec(QStringLiteral("INSERT INTO capa_evalprogra (empresa, idprogramacion, idevaluacion) VALUES "
                                       "(2, ?, 7)"),
                        {gone});
        auto s = f.open<TProgramaCurso>();
        QCOMPARE(s->list()->value(0, 0).toLongLong(), gone);
        // The confirmation is declined first: nothing may be deleted and both schedules remain.
        f.messages.answer(false);
        SchedulingFixture::press(s.get(), "btnEliminar");
        QCOMPARE(f.schedules(), 2);
        f.messages.clear();
        f.messages.answer(true);
        SchedulingFixture::press(s.get(), "btnEliminar");
        QCOMPARE(f.messages.texts(),
                 (QStringList{QStringLiteral("¿Desea Borrar el Registro?"), QStringLiteral("Datos Borrados")}));
        // The table name is formatted into the query, while company and id are bound as
        // parameters.
        const auto rows = [&](const char *table, qlonglong company, qlonglong schedule) {
            return f.count(QStringLiteral("SELECT count(*) FROM %1 WHERE empresa = ? AND idProgramacion = ?")
                               .arg(QLatin1String(table)),
                           {company, schedule});
        };
        QCOMPARE(rows("capa_programacion", 1, gone), 0);
        QCOMPARE(rows("capa_empleadoProgramacion", 1, gone), 0);
        QCOMPARE(rows("capa_evalprogra", 1, gone), 0);
        QCOMPARE(rows("capa_programacion", 1, kept), 1);
        QCOMPARE(rows("capa_empleadoProgramacion", 1, kept), 2);
        QCOMPARE(rows("capa_evalprogra", 1, kept), 1);
        // Company 2's rows under the same id survive the deletion.
        QCOMPARE(rows("capa_empleadoProgramacion", 2, gone), 1);
        QCOMPARE(rows("capa_evalprogra", 2, gone), 1);
        QCOMPARE(rows("capa_programacion", 2, gone + 100000), 1);
        // The list drops the deleted schedule at once.
        QCOMPARE(s->list()->rowCount(), 1);
    }

    // Each option code enables one action: G1 New, G2 Save, G3 Delete and G4 Print; G2 and G4 are
    // tested together.
    void permissions_data()
    {
        SchedulingFixture::addOptionColumns();
        for (Engine e : test::testEngines()) {
            const QByteArray n = test::engineName(e).toUtf8();
            QTest::newRow(n + " none") << int(e) << QStringList{} << QStringList{};
            QTest::newRow(n + " G1") << int(e) << QStringList{"G1"} << QStringList{"btnNueva"};
            QTest::newRow(n + " G2 G4") << int(e) << QStringList{"G2", "G4"}
                                        << QStringList{"btnGuardar", "btnImprimir"};
            QTest::newRow(n + " G3") << int(e) << QStringList{"G3"} << QStringList{"btnEliminar"};
            QTest::newRow(n + " all") << int(e) << QStringList{"G1", "G2", "G3", "G4"}
                                      << QStringList{"btnNueva", "btnGuardar", "btnEliminar", "btnImprimir"};
        }
    }
    void permissions()
    {
        QFETCH(int, engine);
        QFETCH(QStringList, options);
        QFETCH(QStringList, enabled);
        SchedulingFixture f(static_cast<Engine>(engine));
        // The options are granted before the screen is opened.
        f.withOptions(options);
        auto s = f.open<TProgramaCurso>();
        QCOMPARE(test::enabledButtons(s.get(), {"btnNueva", "btnGuardar", "btnEliminar", "btnImprimir"}), enabled);
    }

    void filtersByMonthAndPrints_data() { test::addEngineRows(); }
    void filtersByMonthAndPrints()
    {
        SchedulingFixture f(test::currentEngine());
        // Two schedules this year, in March and April, and one in March of last year, so each
        // filter combination gives a different count.
        f.addSchedule(1, f.course, QDate(thisYear, 3, 2), QDate(thisYear, 3, 3));
        f.addSchedule(1, f.addCourse(1, QStringLiteral("PRG-02"), QStringLiteral("Primeros auxilios")),
                      QDate(thisYear, 4, 7), QDate(thisYear, 4, 7));
        f.addSchedule(1, f.course, QDate(thisYear - 1, 3, 9), QDate(thisYear - 1, 3, 9));
        // Printing goes to a PDF file whose text is read back below.
        f.printToPdf();
        auto s = f.open<TProgramaCurso>();
        // The year filter opens on this year, which hides last year's schedule.
        QCOMPARE(s->list()->rowCount(), 2);
        SchedulingFixture::control<QComboBox>(s.get(), "cmbMes")->setCurrentText(QStringLiteral("MARZO"));
        QCOMPARE(s->list()->rowCount(), 1);
        // With all years and March chosen, both March schedules show.
        SchedulingFixture::control<QComboBox>(s.get(), "cmbYearProg")->setCurrentText(QStringLiteral("TODOS"));
        QCOMPARE(s->list()->rowCount(), 2);
        SchedulingFixture::control<QComboBox>(s.get(), "cmbMes")->setCurrentText(QStringLiteral("TODOS"));
        QCOMPARE(s->list()->rowCount(), 3);

        SchedulingFixture::press(s.get(), "btnImprimir");
        QCOMPARE(f.printout.definition, QStringLiteral("capaProgramaciones.fr3"));
        const QString text = f.printout.text();
        for (const QString &expected :
             {QStringLiteral("MINERA DEL NORTE"), QStringLiteral("PROGRAMACIÓN DE CURSOS"),
              QStringLiteral("Manejo seguro de montacargas"), QStringLiteral("Primeros auxilios"),
              QStringLiteral("Aula de"), QStringLiteral("prácticas"), QStringLiteral("Ana Prueba Ruiz"),
              QDate(thisYear, 4, 7).toString(QStringLiteral("dd/MM/yyyy")), QStringLiteral("Programaciones: 3"),
              QStringLiteral("Costo total: $9,000.00"), QStringLiteral("Página 1 de 1")})
            QVERIFY2(text.contains(expected), qPrintable(expected + QStringLiteral(" not in:\n") + text));
    }

    void jumpsAndHub_data() { test::addEngineRows(); }
    void jumpsAndHub()
    {
        SchedulingFixture f(test::currentEngine());
        f.addSchedule(1, f.course, QDate(thisYear, 3, 2), QDate(thisYear, 3, 3));
        auto s = f.open<TProgramaCurso>();
        // The enrollment group stays hidden until a schedule is selected.
        QVERIFY(SchedulingFixture::control<QGroupBox>(s.get(), "grpInscribe")->isHidden());
        selectRow(s.get(), 0);
        QVERIFY(!SchedulingFixture::control<QGroupBox>(s.get(), "grpInscribe")->isHidden());
        // Enrollment and attendance open on the selected course, with its name.
        const QString id = SchedulingFixture::control<QLineEdit>(s.get(), "txtId")->text().trimmed();
        const QString name = SchedulingFixture::control<QLineEdit>(s.get(), "txtNombreCurso")->text();
        for (const char *jump : {"btnInscribir", "btnAsistencia"}) {
            QString opened, startedOn, shownCourse;
            // The press opens a modal screen; the callback inspects it and closes it, so the press
            // returns and the loop can go on.
            SchedulingFixture::whileModal([&] { SchedulingFixture::press(s.get(), jump); },
                                          [&](QWidget *screen) {
                                              opened = screen->objectName();
                                              auto *header = screen->findChild<CourseHeader *>();
                                              // A screen without the header yields empty strings,
                                              // so the comparisons fail instead of crashing.
                                              startedOn = header ? header->programacion() : QString();
                                              shownCourse = header ? header->curso() : QString();
                                              screen->close();
                                          });
            QCOMPARE(opened, QLatin1String(qstrcmp(jump, "btnInscribir") == 0 ? "TInscripcion" : "TAsistencia"));
            QCOMPARE(startedOn, id);
            QCOMPARE(shownCourse, name);
        }
        // Nobody is enrolled yet: attendance says so as it opens.
        QCOMPARE(f.messages.texts(), QStringList{QStringLiteral("Debe inscribir trabajadores al curso.")});

        f.messages.clear();
        auto hub = f.open<TFiltroProg>();
        QCOMPARE(hub->windowTitle(), QStringLiteral("Opciones de Programación"));
        // Each hub button is expected to open the screen with the given name; the names are
        // compared as the screen reports them.
        QCOMPARE(SchedulingFixture::openFrom(hub.get(), "btnReprogramar").name, QStringLiteral("TREPROGRAMAR"));
        QCOMPARE(SchedulingFixture::openFrom(hub.get(), "btnAutomaticas").name, QStringLiteral("TPROGRAMACIONESAUT"));
        QCOMPARE(SchedulingFixture::openFrom(hub.get(), "btnAnuales").name, QStringLiteral("TPLANANUAL"));
        QCOMPARE(SchedulingFixture::openFrom(hub.get(), "btnEntrenamientos").name, QStringLiteral("TENTRENAMIENTO"));
        // Create must also pass company 1 and the fixture's own connection to the scheduling
        // screen it opens.
        const auto created = SchedulingFixture::openFrom(hub.get(), "btnCrear");
        QCOMPARE(created.name, QStringLiteral("TProgramaCurso"));
        QCOMPARE(created.company, companyCode(1));
        QCOMPARE(created.connection, &f.connection);
        QCOMPARE(SchedulingFixture::openFrom(hub.get(), "btnConsulta").name, QStringLiteral("TProgramacion"));
    }
};

// Generates main, which runs every private slot in order, each data slot once per row.
QTEST_MAIN(TestTProgramaCurso)
#include "tst_tprogramacurso.moc"
