// The on-the-job training screen on both engines: insert, update, delete with its question and the list read
// again; the required fields in their order; bad input refused with nothing stored; the second slot; the
// worker code look-up; the save and delete kept inside the company; the print read back from its PDF; and
// every demo training re-saved unchanged.
#include "AttendanceScreenFixture.h"
#include "data/OnTheJobTraining.h"
#include "database/seed/Seed.h"
#include "framework/ReportOutput.h"
#include "programme/TENTRENAMIENTO.h"
#include "reports/DatabaseReport.h"
#include "reports/ReportBook.h"
#include "reportsui/TCrystalPreview.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTableView>
#include <QToolButton>

using namespace capa;
using test::CatalogFixture;
using test::edit;

namespace {

// Company 1's catalogue for the screen: two courses, two places, two instructors; company 2 holds a course
// of the same key, a place and an instructor of its own.
struct Catalogue {
    // The ids come from lastInsertId right after each insert. They stay 0 when addCatalogue skips
    // that part of the catalogue.
    qlonglong course = 0;      // ENT-01 of company 1
    qlonglong otherCourse = 0; // ENT-01 of company 2
    qlonglong instructor = 0;  // Laura Méndez of company 1
};

// The three flags drop company 1's places, instructors or courses, which requiredFieldsInOrder
// needs. Company 2's rows are always inserted, so there is foreign data the screen must not offer.
Catalogue addCatalogue(CatalogFixture &f, bool places = true, bool instructors = true, bool courses = true)
{
    Catalogue c;
    f.addCourseCatalogs(1);
    f.addCourseCatalogs(2);
    // One statement is reused with bound values for company, key, name, hours, cost and STPS flag.
    // Type 'TC1' and capacity 10 are fixed for every course.
    const QString course = QStringLiteral("INSERT INTO capa_curso (empresa, clave, nombre, idtipocurso, tothoras, "
                                          "costo_persona, capacidad, stps) VALUES (?, ?, ?, 'TC1', ?, ?, 10, ?)");
    if (courses) {
        f.session->exec(course, {1, "ENT-01", "Manejo de montacargas", 8, 1500, "S"});
        // The id is read right after the ENT-01 insert, before the ENT-02 insert follows.
        c.course = f.session->lastInsertId(QStringLiteral("capa_curso"), QStringLiteral("idcurso"));
        // ENT-02 has 4.5 hours, cost 800 and STPS 'N'. fillNew picks it, which is why the screen
        // shows 4.50, 800.00 and optNo.
        f.session->exec(course, {1, "ENT-02", "Primeros auxilios", 4.5, 800, "N"});
    }
    // Company 2 reuses the key ENT-01 with different values. staysInTheCompany checks that a save
    // with key ENT-01 stores company 1's id.
    f.session->exec(course, {2, "ENT-01", "Montacargas de la otra empresa", 2, 10, "S"});
    c.otherCourse = f.session->lastInsertId(QStringLiteral("capa_curso"), QStringLiteral("idcurso"));
    if (places)
        f.session->exec(QStringLiteral("INSERT INTO capa_lugar (empresa, idlugar, lugar) VALUES (1, 'AULA1', 'Aula "
                                       "1'), (1, 'PLANTA', 'Planta')"));
    f.session->exec(QStringLiteral("INSERT INTO capa_lugar (empresa, idlugar, lugar) VALUES (2, 'BODEGA', 'Bodega')"));
    if (instructors) {
        f.session->exec(QStringLiteral("INSERT INTO capa_instructor (empresa, nombre) VALUES (1, 'Laura Méndez')"));
        c.instructor = f.session->lastInsertId(QStringLiteral("capa_instructor"), QStringLiteral("idinstructor"));
        f.session->exec(QStringLiteral("INSERT INTO capa_instructor (empresa, nombre) VALUES (1, 'Pedro Ruiz')"));
    }
    f.session->exec(QStringLiteral("INSERT INTO capa_instructor (empresa, nombre) VALUES (2, 'Zoe Otra')"));
    return c;
}

// Every training of the database as "empresa|codigo|idcurso|idlugar|idInstructor|finicial|ffinal|slots|
// horas|costo|stps|asistio|calificacion|comentarios", by id.
QStringList trainingsOf(DbSession &s)
{
    QStringList out;
    // Ordering by idEntrenamiento keeps the list in insert order, so two readings can be compared
    // as a whole and row 0 is the oldest training.
    const ResultSet r = s.query(QStringLiteral("SELECT * FROM capa_Entrenamiento ORDER BY idEntrenamiento"));
    for (const RowView row : r.records())
        out << QStringList{row.trimmed(QStringLiteral("empresa")),
                           row.trimmed(QStringLiteral("codigo")),
                           row.trimmed(QStringLiteral("idcurso")),
                           row.trimmed(QStringLiteral("idlugar")),
                           row.trimmed(QStringLiteral("idinstructor")),
                           row.value(QStringLiteral("finicial")).toDate().toString(Qt::ISODate),
                           row.value(QStringLiteral("ffinal")).toDate().toString(Qt::ISODate),
                           row.trimmed(QStringLiteral("horaini1")) + u'-' + row.trimmed(QStringLiteral("horafin1")) +
                               u'/' + row.trimmed(QStringLiteral("horaini2")) + u'-' +
                               row.trimmed(QStringLiteral("horafin2")),
                           QString::number(row.number(QStringLiteral("tothoras"))),
                           QString::number(row.number(QStringLiteral("costopersona"))),
                           row.trimmed(QStringLiteral("stps")),
                           row.trimmed(QStringLiteral("asistio")),
                           QString::number(row.number(QStringLiteral("calificacion"))),
                           row.text(QStringLiteral("comentarios"))}
                   .join(u'|');
    // Dates come out in ISO form and times joined as "ini1-fin1/ini2-fin2". Numbers go through
    // QString::number, so 4.50 hours reads 4.5 and a cost of 800 reads 800.
    return out;
}

QComboBox *combo(QWidget *s, const char *name)
{
    return CatalogFixture::control<QComboBox>(s, name);
}

QStringList items(QComboBox *c)
{
    // The items are kept in the combo's own order, so comparisons also check the order.
    QStringList out;
    for (int i = 0; i < c->count(); ++i)
        out << c->itemText(i);
    return out;
}

bool secondSlotShown(QWidget *s)
{
    // isHidden is used rather than isVisible because it reflects an explicit hide even while the
    // screen itself is never shown.
    return !CatalogFixture::control<QGroupBox>(s, "grpHorario2")->isHidden();
}

// "Nuevo", then a complete training of worker 1 on ENT-02 at PLANTA with Pedro Ruiz, 3 to 5 March 2026,
// 08:00 to 10:00, grade 90.
void fillNew(TENTRENAMIENTO *s)
{
    CatalogFixture::press(s, "btnNuevo");
    edit(s, "txtCodigo")->setText(QStringLiteral("1"));
    // Return in the code field runs the worker look-up that fills txtNombre, as workerCode checks.
    QTest::keyClick(edit(s, "txtCodigo"), Qt::Key_Return);
    // The course is chosen by finding the row whose column 0 holds ENT-02, not by a fixed row
    // number.
    QVERIFY(s->courses()->setCurrentRow(test::rowOf(s->courses(), 0, QStringLiteral("ENT-02"))));
    combo(s, "cmbLugar")->setCurrentText(QStringLiteral("PLANTA"));
    combo(s, "cmbInstructor")->setCurrentText(QStringLiteral("Pedro Ruiz"));
    // Dates are typed day first. 03/03/2026 is stored as 2026-03-03.
    edit(s, "dtpFechaI")->setText(QStringLiteral("03/03/2026"));
    edit(s, "dtpFechaF")->setText(QStringLiteral("05/03/2026"));
    edit(s, "dtpHoraI1")->setText(QStringLiteral("08:00"));
    edit(s, "dtpHoraF1")->setText(QStringLiteral("10:00"));
    edit(s, "txtCalificacion")->setText(QStringLiteral("90"));
}

// Clicks row `row` of the list, as the user chooses a record (also the row already current).
void showRecord(TENTRENAMIENTO *s, int row)
{
    // setCurrentRow on the row already current changes nothing, so the mouse click that follows is
    // what delivers the choice in that case.
    QVERIFY(s->list()->setCurrentRow(row));
    QTableView *view = s->list()->view();
    const QModelIndex index = view->currentIndex();
    QVERIFY(index.isValid());
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
}

void setUpReports(QTemporaryDir &work, const QString &file)
{
    // The report is copied into a reportes folder in the temporary directory. prints() then makes
    // that directory current.
    QVERIFY(QDir(work.path()).mkdir(QStringLiteral("reportes")));
    QVERIFY(QFile::copy(QStringLiteral(CALVENTO_SOURCE_DIR "/FReports/") + file,
                        work.filePath(QStringLiteral("reportes/") + file)));
}

} // namespace

class TestTEntrenamiento : public QObject {
    Q_OBJECT

private slots:
    // A training typed in is inserted, shown in the list, changed and deleted after the question; each
    // time the list is what the database holds.
    void insertUpdateDelete_data() { test::addEngineRows(); }
    void insertUpdateDelete()
    {
        CatalogFixture f(test::currentEngine());
        const Catalogue c = addCatalogue(f);
        auto s = f.open<TENTRENAMIENTO>();
        QCOMPARE(s->windowTitle(), QStringLiteral("Entrenamiento"));
        // A fresh database has no trainings, so the list starts empty.
        QCOMPARE(s->list()->rowCount(), 0);
        // Only company 1's places, instructors and courses are offered. Company 2's BODEGA, Zoe
        // Otra and its ENT-01 are absent.
        QCOMPARE(items(combo(s.get(), "cmbLugar")), (QStringList{"AULA1", "PLANTA"}));
        QCOMPARE(items(combo(s.get(), "cmbInstructor")), (QStringList{"Laura Méndez", "Pedro Ruiz"}));
        QCOMPARE(test::columnValues(s->courses(), 0), (QStringList{"ENT-01", "ENT-02"}));

        fillNew(s.get());
        QCOMPARE(edit(s.get(), "txtNombre")->text(), test::workerName(*f.session, 1));
        // The course chosen brings its hours, cost and STPS flag.
        QCOMPARE(edit(s.get(), "txtHoras")->text(), QStringLiteral("4.50"));
        QCOMPARE(edit(s.get(), "txtCosto")->text(), QStringLiteral("800.00"));
        QVERIFY(CatalogFixture::control<QRadioButton>(s.get(), "optNo")->isChecked());
        const QString quoted = QStringLiteral("Buen 'avance'; DROP TABLE capa_curso; --");
        CatalogFixture::control<QPlainTextEdit>(s.get(), "txtComentarios")->setPlainText(quoted);
        CatalogFixture::press(s.get(), "btnGuardar");
        QCOMPARE(f.messages.texts(), QStringList{QStringLiteral("Datos guardados")});
        // The ids of ENT-02 and Pedro Ruiz are looked up to build the row the save must have
        // stored.
        const qlonglong ent02 = f.session
                                    ->scalar(QStringLiteral("SELECT idcurso FROM capa_curso WHERE empresa = 1 "
                                                            "AND clave = 'ENT-02'"))
                                    .toLongLong();
        const qlonglong pedro =
            f.session->scalar(QStringLiteral("SELECT idinstructor FROM capa_instructor WHERE nombre = 'Pedro Ruiz'"))
                .toLongLong();
        // Slot 2 is stored as zeros because it was never enabled. asistio is stored as "Si"
        // although cmbAsistio was never touched.
        QCOMPARE(trainingsOf(*f.session),
                 QStringList{QStringLiteral("1|1|%1|PLANTA|%2|2026-03-03|2026-03-05|08:00:00-10:00:00/00:00:00-"
                                            "00:00:00|4.5|800|N|Si|90|%3")
                                 .arg(ent02)
                                 .arg(pedro)
                                 .arg(quoted)});
        // Saved: the detail is cleared and the list read again.
        QCOMPARE(edit(s.get(), "txtId")->text(), QString());
        QCOMPARE(s->list()->rowCount(), 1);
        QCOMPARE(s->list()->value(0, TENTRENAMIENTO::Nombre).toString(), test::workerName(*f.session, 1));
        QCOMPARE(s->list()->value(0, TENTRENAMIENTO::ClaveCurso).toString(), QStringLiteral("ENT-02"));
        // The list shows the start date day first, as it was typed.
        QCOMPARE(s->list()->value(0, TENTRENAMIENTO::FechaInicial).toString(), QStringLiteral("03/03/2026"));

        // Choosing the record fills the detail; a change is an update of the same row.
        f.messages.clear();
        showRecord(s.get(), 0);
        QCOMPARE(edit(s.get(), "txtCodigo")->text(), QStringLiteral("1"));
        QCOMPARE(combo(s.get(), "cmbInstructor")->currentText(), QStringLiteral("Pedro Ruiz"));
        QCOMPARE(s->courses()->value(s->courses()->currentRow(), 0).toString(), QStringLiteral("ENT-02"));
        QCOMPARE(edit(s.get(), "txtHoras")->text(), QStringLiteral("4.50"));
        QCOMPARE(CatalogFixture::control<QPlainTextEdit>(s.get(), "txtComentarios")->toPlainText(), quoted);
        // Three fields are changed at once: attendance, grade and instructor. The stored row below
        // must reflect every one of them.
        combo(s.get(), "cmbAsistio")->setCurrentText(QStringLiteral("No"));
        edit(s.get(), "txtCalificacion")->setText(QStringLiteral("0"));
        combo(s.get(), "cmbInstructor")->setCurrentText(QStringLiteral("Laura Méndez"));
        CatalogFixture::press(s.get(), "btnGuardar");
        QCOMPARE(f.messages.texts(), QStringList{QStringLiteral("Datos guardados")});
        const QStringList stored = trainingsOf(*f.session);
        // Still one row, so saving a chosen record updated it instead of inserting a copy.
        QCOMPARE(stored.size(), 1);
        // The instructor id sits just before the start date, so this finds Laura Méndez's id in
        // that position.
        QVERIFY2(stored.first().contains(QStringLiteral("|%1|2026-03-03").arg(c.instructor)),
                 qPrintable(stored.first()));
        QVERIFY2(stored.first().endsWith(QStringLiteral("|No|0|") + quoted), qPrintable(stored.first()));

        // Deleting asks first; "No" keeps the record.
        f.messages.clear();
        showRecord(s.get(), 0);
        // answer(false) sets the reply to the next question, so the deletion is declined.
        f.messages.answer(false);
        CatalogFixture::press(s.get(), "btnBorrar");
        QCOMPARE(f.messages.texts(), QStringList{QStringLiteral("¿Desea Borrar el Registro?")});
        QCOMPARE(trainingsOf(*f.session).size(), 1);
        f.messages.clear();
        f.messages.answer(true);
        CatalogFixture::press(s.get(), "btnBorrar");
        // The question and the confirmation arrive in that order, and the row is gone from the
        // database and the list.
        QCOMPARE(f.messages.texts(),
                 (QStringList{QStringLiteral("¿Desea Borrar el Registro?"), QStringLiteral("Datos Borrados")}));
        QVERIFY(trainingsOf(*f.session).isEmpty());
        QCOMPARE(s->list()->rowCount(), 0);
        QCOMPARE(edit(s.get(), "txtId")->text(), QString());

        // With no record in the detail there is nothing to delete.
        f.messages.clear();
        // After the delete the detail is empty, so a second delete is refused with a message.
        CatalogFixture::press(s.get(), "btnBorrar");
        QCOMPARE(f.messages.texts(), QStringList{QStringLiteral("Debe seleccionar un registro a eliminar.")});
        // Neither the declined delete nor the refused one leaves an entry in the fixture's
        // database error log.
        QVERIFY(f.db.errors.errors.isEmpty());
    }

    // The required fields are checked in order, each with its message; nothing is stored. A company with no
    // course offers the placeholder "0", one with no place or instructor only "NINGUNO".
    void requiredFieldsInOrder_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<QString>("missing");
        QTest::addColumn<QString>("message");
        for (const Engine e : test::testEngines()) {
            const QByteArray n = test::engineName(e).toUtf8();
            // Each row names the one piece left missing and the message that must name it.
            QTest::newRow(n + " worker") << int(e) << QStringLiteral("worker")
                                         << QStringLiteral("Debe un empleado para el curso.");
            // A missing course gets the general "required fields" message instead of one naming
            // the course.
            QTest::newRow(n + " course") << int(e) << QStringLiteral("course")
                                         << QStringLiteral("Los campos marcados con * son requeridos.");
            QTest::newRow(n + " place") << int(e) << QStringLiteral("place")
                                        << QStringLiteral("Debe indicar un lugar para el curso.");
            QTest::newRow(n + " instructor") << int(e) << QStringLiteral("instructor")
                                             << QStringLiteral("Debe indicar un instructor para el curso.");
        }
    }
    void requiredFieldsInOrder()
    {
        QFETCH(int, engine);
        QFETCH(QString, missing);
        QFETCH(QString, message);
        CatalogFixture f(static_cast<Engine>(engine));
        // Exactly the piece named by `missing` is left out of company 1's catalogue. The worker
        // row keeps the whole catalogue.
        addCatalogue(f, missing != u"place", missing != u"instructor", missing != u"course");
        auto s = f.open<TENTRENAMIENTO>();
        if (missing == u"course") {
            // With no course, the course list holds a single "0" row, and place or instructor
            // offer only "NINGUNO".
            QCOMPARE(test::columnValues(s->courses(), 0), QStringList{QStringLiteral("0")});
        } else if (missing == u"place") {
            QCOMPARE(items(combo(s.get(), "cmbLugar")), QStringList{QStringLiteral("NINGUNO")});
        } else if (missing == u"instructor") {
            QCOMPARE(items(combo(s.get(), "cmbInstructor")), QStringList{QStringLiteral("NINGUNO")});
        }
        CatalogFixture::press(s.get(), "btnNuevo");
        if (missing != u"worker") {
            // Every row except the worker row gets worker 2 by code, confirmed with Tab.
            edit(s.get(), "txtCodigo")->setText(QStringLiteral("2"));
            QTest::keyClick(edit(s.get(), "txtCodigo"), Qt::Key_Tab);
        }
        // Every later field missing too: the first one missing is the one named.
        if (missing == u"worker") {
            // The worker row fills course, place and instructor, leaving the empty code as the
            // gap.
            s->courses()->setCurrentRow(0);
            combo(s.get(), "cmbLugar")->setCurrentText(QStringLiteral("AULA1"));
            combo(s.get(), "cmbInstructor")->setCurrentText(QStringLiteral("Laura Méndez"));
        }
        CatalogFixture::press(s.get(), "btnGuardar");
        QCOMPARE(f.messages.texts(), QStringList{message});
        // The refusal leaves the training table empty and the database error log empty.
        QVERIFY(trainingsOf(*f.session).isEmpty());
        QVERIFY(f.db.errors.errors.isEmpty());
    }

    // What the fields cannot hold, an unknown worker and dates the wrong way round are refused once, with the
    // same words on both engines, and nothing is stored; what was typed stays.
    void refusesBadInput_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("message");
        for (const Engine e : test::testEngines()) {
            const QByteArray n = test::engineName(e).toUtf8();
            // Adds a row named "<engine> <name>" that changes one field of an otherwise complete
            // training.
            const auto row = [&](const char *name, const char *field, const QString &value, const QString &message) {
                QTest::newRow(n + ' ' + name) << int(e) << QString::fromLatin1(field) << value << message;
            };
            row("hours letters", "txtHoras", QStringLiteral("8h"),
                QStringLiteral("El campo \"Total horas\" sólo admite números; \"8h\" no es un número."));
            row("cost letters", "txtCosto", QStringLiteral("mil"),
                QStringLiteral("El campo \"Costo\" sólo admite números; \"mil\" no es un número."));
            row("grade letters", "txtCalificacion", QStringLiteral("9O"),
                QStringLiteral("El campo \"Calificación\" sólo admite números; \"9O\" no es un número."));
            row("grade above 100", "txtCalificacion", QStringLiteral("101"),
                QStringLiteral("El campo \"Calificación\" admite como máximo 100."));
            // fillNew starts on 03/03/2026, so an end of 01/03/2026 comes first and both dates are
            // quoted in the message.
            row("end before start", "dtpFechaF", QStringLiteral("01/03/2026"),
                QStringLiteral("La Fecha Inicial (03/03/2026) es posterior a la Fecha Final (01/03/2026)."));
            // fillNew starts slot 1 at 08:00, so an end of 07:00 runs backwards.
            row("slot backwards", "dtpHoraF1", QStringLiteral("07:00"),
                QStringLiteral("En el Horario 1 la hora final (07:00) es anterior a la hora inicial (08:00)."));
            // The unknown code is set without Return or Tab, so no look-up runs and only the save
            // can catch it.
            row("unknown worker", "txtCodigo", QStringLiteral("987654"),
                QStringLiteral("No existe un empleado con ese codigo."));
            row("long comments", "txtComentarios", QString(251, u'x'),
                QStringLiteral("El campo \"Comentarios\" admite como máximo 250 caracteres."));
        }
    }
    void refusesBadInput()
    {
        QFETCH(int, engine);
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(QString, message);
        CatalogFixture f(static_cast<Engine>(engine));
        addCatalogue(f);
        auto s = f.open<TENTRENAMIENTO>();
        // fillNew leaves a complete valid training, so the one field changed below is the only
        // fault.
        fillNew(s.get());
        if (field == u"txtComentarios")
            CatalogFixture::control<QPlainTextEdit>(s.get(), "txtComentarios")->setPlainText(value);
        else
            edit(s.get(), qPrintable(field))->setText(value); // typed past the masks: pasted
        CatalogFixture::press(s.get(), "btnGuardar");
        QCOMPARE(f.messages.texts(), QStringList{message});
        QVERIFY(trainingsOf(*f.session).isEmpty());
        // Line edits are checked to keep the typed value. The comments box is not read back here.
        if (field != u"txtComentarios")
            QCOMPARE(edit(s.get(), qPrintable(field))->text(), value);
        QVERIFY(f.db.errors.errors.isEmpty());
    }

    // Without "Segundo Horario" both slot-2 columns hold '00:00:00' and the record shows no second slot;
    // with it, its times are stored and shown.
    void secondSlot_data() { test::addEngineRows(); }
    void secondSlot()
    {
        CatalogFixture f(test::currentEngine());
        addCatalogue(f);
        auto s = f.open<TENTRENAMIENTO>();
        // A newly opened screen hides the second-slot group.
        QVERIFY(!secondSlotShown(s.get()));
        fillNew(s.get());
        CatalogFixture::press(s.get(), "btnGuardar");
        // The second training is the same as the first except for its second slot.
        fillNew(s.get());
        CatalogFixture::control<QCheckBox>(s.get(), "chkHorario2")->click();
        QVERIFY(secondSlotShown(s.get()));
        edit(s.get(), "dtpHoraI2")->setText(QStringLiteral("15:00"));
        edit(s.get(), "dtpHoraF2")->setText(QStringLiteral("17:30"));
        CatalogFixture::press(s.get(), "btnGuardar");
        // Two saves give two confirmations, one per training.
        QCOMPARE(f.messages.texts(), QStringList(2, QStringLiteral("Datos guardados")));
        const QStringList stored = trainingsOf(*f.session);
        QCOMPARE(stored.size(), 2);
        QVERIFY2(stored.at(0).contains(QStringLiteral("|08:00:00-10:00:00/00:00:00-00:00:00|")),
                 qPrintable(stored.at(0)));
        QVERIFY2(stored.at(1).contains(QStringLiteral("|08:00:00-10:00:00/15:00:00-17:30:00|")),
                 qPrintable(stored.at(1)));

        // Reopened, the first record is shown: no second slot; the other shows its own.
        auto again = f.open<TENTRENAMIENTO>();
        QCOMPARE(again->list()->rowCount(), 2);
        QCOMPARE(edit(again.get(), "txtId")->text(), again->list()->value(0, TENTRENAMIENTO::Id).toString().trimmed());
        QVERIFY(!secondSlotShown(again.get()));
        QVERIFY(!CatalogFixture::control<QCheckBox>(again.get(), "chkHorario2")->isChecked());
        QVERIFY(again->list()->setCurrentRow(1));
        QVERIFY(secondSlotShown(again.get()));
        QCOMPARE(edit(again.get(), "dtpHoraI2")->text(), QStringLiteral("15:00"));
        QCOMPARE(edit(again.get(), "dtpHoraF2")->text(), QStringLiteral("17:30"));
        // Going back to row 0 hides the group again, so the group follows each record.
        QVERIFY(again->list()->setCurrentRow(0));
        QVERIFY(!secondSlotShown(again.get()));
    }

    // Enter or Tab in the code field looks the worker up in the company; an unknown code says so and clears
    // the name; the look-up button fills code and full name.
    void workerCode_data() { test::addEngineRows(); }
    void workerCode()
    {
        CatalogFixture f(test::currentEngine());
        addCatalogue(f);
        auto s = f.open<TENTRENAMIENTO>();
        CatalogFixture::press(s.get(), "btnNuevo");
        QLineEdit *code = edit(s.get(), "txtCodigo");
        QLineEdit *name = edit(s.get(), "txtNombre");
        // Return looks worker 3 up and fills his name.
        code->setText(QStringLiteral("3"));
        QTest::keyClick(code, Qt::Key_Return);
        QCOMPARE(name->text(), test::workerName(*f.session, 3));
        // A code that matches no worker and a code that is not a number are both treated as
        // unknown. Tab triggers the look-up just as Return does.
        for (const QString &unknown : {QStringLiteral("987654"), QStringLiteral("12a")}) {
            code->setText(unknown);
            QTest::keyClick(code, Qt::Key_Tab);
            QCOMPARE(name->text(), QString());
        }
        // One message per unknown code, two in all.
        QCOMPARE(f.messages.texts(), QStringList(2, QStringLiteral("No existe un empleado con ese codigo.")));
        f.messages.clear();
        // An empty code clears a name that is already there, with no message.
        name->setText(QStringLiteral("x"));
        code->clear();
        QTest::keyClick(code, Qt::Key_Return);
        QCOMPARE(name->text(), QString());
        QVERIFY(f.messages.texts().isEmpty());

        // The first lambda opens the modal look-up through the button. The second picks the row
        // whose column 0 holds "4" and accepts it while the dialog is open.
        test::runWhileModal([&] { CatalogFixture::control<QToolButton>(s.get(), "btnEmpleado")->click(); },
                            [&](QWidget *modal) {
                                auto *lookup = qobject_cast<TLookupDialog *>(modal);
                                QVERIFY(lookup);
                                QVERIFY(lookup->browse()->setCurrentRow(test::rowOf(lookup->browse(), 0, "4")));
                                CatalogFixture::press(modal, "btnAceptar");
                            });
        // Accepting fills both the code and the full name.
        QCOMPARE(code->text(), QStringLiteral("4"));
        QCOMPARE(name->text(), test::workerName(*f.session, 4));
    }

    // The save looks course, place and instructor up in the screen's company only, and neither the update
    // nor the delete reaches another company's training.
    void staysInTheCompany_data() { test::addEngineRows(); }
    void staysInTheCompany()
    {
        CatalogFixture f(test::currentEngine());
        const Catalogue c = addCatalogue(f);
        // The save function is called directly, with no screen, so its company checks are tested
        // on their own.
        OnTheJobTrainingInput in;
        in.codigo = QStringLiteral("1");
        in.claveCurso = QStringLiteral("ENT-01");
        in.lugar = QStringLiteral("AULA1");
        in.instructor = QStringLiteral("Laura Méndez");
        // The input takes dates as yyyyMMdd and times with seconds, unlike the screen's typed
        // forms.
        in.fechaInicial = in.fechaFinal = QStringLiteral("20260310");
        in.horaInicio1 = QStringLiteral("09:00:00");
        in.horaFin1 = QStringLiteral("11:00:00");
        QCOMPARE(saveOnTheJobTraining(f.connection, companyCode(1), in).kind, ScheduleSave::Saved);
        // Company 1's ENT-01 id is stored, not company 2's one with the same key.
        QCOMPARE(f.session->scalar(QStringLiteral("SELECT idcurso FROM capa_Entrenamiento")).toLongLong(), c.course);
        // The ids differ, so the previous check can really tell the two courses apart.
        QVERIFY(c.course != c.otherCourse);

        // Returns the refusal reason, or "not refused" otherwise, so QCOMPARE shows what actually
        // happened.
        const auto refusal = [&](OnTheJobTrainingInput changed) {
            const ScheduleSave saved = saveOnTheJobTraining(f.connection, companyCode(1), changed);
            return saved.kind == ScheduleSave::Refused ? saved.reason : QStringLiteral("not refused");
        };
        OnTheJobTrainingInput other = in;
        // Zoe Otra exists only in company 2, so company 1's save must not find her.
        other.instructor = QStringLiteral("Zoe Otra");
        QCOMPARE(refusal(other), QStringLiteral("El instructor \"Zoe Otra\" no existe en el catálogo de la empresa."));
        other = in;
        other.lugar = QStringLiteral("BODEGA");
        QCOMPARE(refusal(other), QStringLiteral("El lugar \"BODEGA\" no existe en el catálogo de la empresa."));
        other = in;
        other.claveCurso = QStringLiteral("NO-EXISTE");
        QCOMPARE(refusal(other), QStringLiteral("El curso \"NO-EXISTE\" no existe en el catálogo de la empresa."));

        // Company 2's own training: company 1 can neither change nor delete it.
        f.session->exec(
            QStringLiteral("INSERT INTO capa_Entrenamiento (empresa, codigo, idcurso, idlugar, "
                           "idInstructor, finicial, ffinal, horaini1, horafin1, horaini2, horafin2, "
                           "tothoras, costoPersona, stps, asistio, calificacion, comentarios) VALUES (2, 1, "
                           "?, 'BODEGA', NULL, '2026-01-05', '2026-01-05', '09:00:00', '10:00:00', "
                           "'00:00:00', '00:00:00', 1, 0, 'S', 'Si', 70, 'ajeno')"),
            {c.otherCourse});
        const QString foreign = f.session
                                    ->scalar(QStringLiteral("SELECT idEntrenamiento FROM capa_Entrenamiento WHERE "
                                                            "empresa = 2"))
                                    .toString();
        const QStringList before = trainingsOf(*f.session);
        other = in;
        // A set idEntrenamiento makes the save an update of that id. For company 1, company 2's
        // training does not exist.
        other.idEntrenamiento = foreign;
        QCOMPARE(refusal(other), QStringLiteral("El entrenamiento %1 ya no existe.").arg(foreign));
        QCOMPARE(deleteOnTheJobTraining(f.connection, companyCode(1), foreign).kind, WriteOutcome::Missing);
        // The whole table is unchanged, including company 1's own training saved above.
        QCOMPARE(trainingsOf(*f.session), before);
        QVERIFY(f.db.errors.errors.isEmpty());
    }

    // "Imprimir" shows the training of the detail in the report preview; the definition read back from its
    // PDF names the worker and the course.
    void prints_data() { test::addEngineRows(); }
    void prints()
    {
        CatalogFixture f(test::currentEngine());
        addCatalogue(f);
        QTemporaryDir work;
        setUpReports(work, QStringLiteral("rptEntrenamientos.rpt"));
        // The current directory is remembered and then pointed at the copy made by setUpReports
        // for the screen's print.
        const QString previous = QDir::currentPath();
        QDir::setCurrent(work.path());
        auto s = f.open<TENTRENAMIENTO>();
        // Two trainings are saved, for worker 1 and then worker 2. Row 1 is worker 2's, the one
        // printed.
        fillNew(s.get());
        CatalogFixture::press(s.get(), "btnGuardar");
        fillNew(s.get());
        edit(s.get(), "txtCodigo")->setText(QStringLiteral("2"));
        QTest::keyClick(edit(s.get(), "txtCodigo"), Qt::Key_Return);
        CatalogFixture::press(s.get(), "btnGuardar");
        showRecord(s.get(), 1);
        CatalogFixture::press(s.get(), "btnImprimir");
        // The print opened a preview holding one row: the training in the detail.
        QVERIFY(s->lastPreview());
        QCOMPARE(s->lastPreview()->rowCount(), 1);
        QVERIFY(CatalogFixture::control(s.get(), "btnImprimir")->isEnabled());
        s->lastPreview()->close();
        // The directory is restored before the report below is loaded by an absolute path.
        QDir::setCurrent(previous);
        QVERIFY2(f.db.errors.errors.isEmpty(),
                 qPrintable(f.db.errors.errors.isEmpty() ? QString() : f.db.errors.errors.first().description));

        // The id of the training that was printed, row 1, is passed to the report's entrenamiento
        // parameter below.
        const QString id = s->list()->value(1, TENTRENAMIENTO::Id).toString().trimmed();
        DatabaseReport report;
        QString error;
        QVERIFY2(report.load(QStringLiteral(CALVENTO_SOURCE_DIR "/FReports/rptEntrenamientos.rpt"), &error),
                 qPrintable(error));
        QVERIFY(report.setParameter(QStringLiteral("empresa"), 1, &error));
        QVERIFY(report.setParameter(QStringLiteral("entrenamiento"), id.toLongLong(), &error));
        // The report is run outside the screen with the same company and training, then written to
        // PDF so its text can be read back.
        QVERIFY2(report.run(f.dataSource, companyReportVariables(*f.context), {}, &error), qPrintable(error));
        ReportBook book = report.book();
        const QString pdf = f.printFolder.filePath(QStringLiteral("entrenamiento.pdf"));
        QVERIFY2(writeReportPdf(book, pdf, &error), qPrintable(error));
        // Pages are joined by form feeds and whitespace collapsed, so text like "08:00 a 10:00"
        // matches even across line breaks.
        const QString text = test::pdfPages(pdf).join(u'\f').simplified();
        for (const QString &expected :
             {QStringLiteral("ENTRENAMIENTOS EN EL PUESTO DE TRABAJO"), test::workerName(*f.session, 2),
              QStringLiteral("Primeros auxilios"), QStringLiteral("Pedro Ruiz"), QStringLiteral("03/03/2026"),
              QStringLiteral("08:00 a 10:00"), QStringLiteral("Entrenamientos: 1")})
            QVERIFY2(text.contains(expected), qPrintable(expected + QStringLiteral(" not in:\n") + text));
        // Worker 1's training is not printed, so the report holds only the chosen training.
        QVERIFY(!text.contains(test::workerName(*f.session, 1)));
    }

    // Every demo training, chosen and saved unchanged through the screen, is stored exactly as it was.
    void demoTrainingsResaveUnchanged_data() { test::addEngineRows(); }
    void demoTrainingsResaveUnchanged()
    {
        CatalogFixture f(test::currentEngine());
        database::seeds::seedDemoTraining(*f.session);
        database::seeds::seedDemoOnTheJob(*f.session);
        const QStringList demo = trainingsOf(*f.session);
        // The demo seeds give at least five trainings to re-save.
        QVERIFY(demo.size() >= 5);
        auto s = f.open<TENTRENAMIENTO>();
        // The screen lists every seeded training.
        QCOMPARE(s->list()->rowCount(), demo.size());
        for (int row = 0; row < demo.size(); ++row) {
            f.messages.clear();
            // Each row is chosen through a click and saved as it was loaded, with nothing typed.
            showRecord(s.get(), row);
            CatalogFixture::press(s.get(), "btnGuardar");
            QCOMPARE(f.messages.texts(), QStringList{QStringLiteral("Datos guardados")});
        }
        // The whole table equals the reading taken before any save. No save changed a field or
        // added a row.
        QCOMPARE(trainingsOf(*f.session), demo);
        QVERIFY(f.db.errors.errors.isEmpty());
    }
};

// QTEST_MAIN generates the main. The .moc include is needed for the Q_OBJECT class declared in
// this .cpp file.
QTEST_MAIN(TestTEntrenamiento)
#include "tst_tentrenamiento.moc"
