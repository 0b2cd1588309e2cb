// The attendance screen on both engines: recording one worker or all with exactly one audit entry,
// workers never marked, courses without workers, the rescheduled-course lock, permissions and the six
// prints read back from their PDFs.
#include "AttendanceScreenFixture.h"
#include "programme/CourseHeader.h"
#include "programme/TAsistencia.h"

#include <QCheckBox>
#include <QComboBox>

using namespace capa;
using test::CatalogFixture;

namespace {

const QString saved = QStringLiteral("Datos Guardados");
const QString chooseFirst = QStringLiteral("Debe seleccionar una programacion.");
const QString noWorkers = QStringLiteral("Debe inscribir trabajadores al curso.");
// The list column holding "Asistió", the value each save updates.
constexpr int attendedColumn = 7;

// The screen opened on `id` as the scheduling screen opens it.
std::unique_ptr<TAsistencia> openOn(CatalogFixture &f, qlonglong id)
{
    // The screen is started on the course rather than through the lookup, so
    // rescheduledCourseIsReadOnly can check that no lock applies this way.
    auto screen = std::make_unique<TAsistencia>(*f.context);
    f.handOver(*screen);
    screen->IniciarConProgramacion = QString::number(id);
    screen->IniciarNombreCurso = QStringLiteral("Seguridad en planta");
    screen->show();
    return screen;
}

} // namespace

class TestTAsistencia : public QObject {
    Q_OBJECT

private slots:
    // One worker or all get the combo's value; every save writes exactly one audit entry with the
    // documented values, says "Datos Guardados" and shows what was stored.
    void recordsOneOrAll_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<bool>("all");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QStringList>("expected");
        for (const Engine e : test::testEngines()) {
            const QByteArray n = test::engineName(e).toUtf8();
            // The course's three workers start as empty, No and Si, and row 1 (worker 2) is
            // selected. A single save changes only worker 2, while "all" overwrites every worker,
            // the empty one included.
            QTest::newRow(n + " one Si") << int(e) << false << QStringLiteral("Si")
                                         << QStringList{"1=", "2=Si", "3=Si"};
            QTest::newRow(n + " one No") << int(e) << false << QStringLiteral("No")
                                         << QStringList{"1=", "2=No", "3=Si"};
            QTest::newRow(n + " all No") << int(e) << true << QStringLiteral("No")
                                         << QStringList{"1=No", "2=No", "3=No"};
            QTest::newRow(n + " all Si") << int(e) << true << QStringLiteral("Si")
                                         << QStringList{"1=Si", "2=Si", "3=Si"};
        }
    }
    void recordsOneOrAll()
    {
        QFETCH(int, engine);
        QFETCH(bool, all);
        QFETCH(QString, value);
        QFETCH(QStringList, expected);
        CatalogFixture f(static_cast<Engine>(engine));
        const qlonglong id = test::addAttendanceCourse(*f.session, {.attendance = {"", "No", "Si"}});
        auto s = openOn(f, id);
        QCOMPARE(s->list()->rowCount(), 3);
        QVERIFY(s->list()->setCurrentRow(1));
        CatalogFixture::control<QComboBox>(s.get(), "cmbAsistio")->setCurrentText(value);
        CatalogFixture::control<QCheckBox>(s.get(), "chkTodos")->setChecked(all);
        // One second of slack on each side, because the audit time may be truncated to whole
        // seconds.
        const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
        CatalogFixture::press(s.get(), "btnGuardar");

        QCOMPARE(f.messages.texts(), QStringList{saved});
        QCOMPARE(test::attendanceOf(*f.session, id), expected);
        QStringList shown;
        // Strips the "code=" prefix from each expected entry, giving what the list must show in
        // the same row order.
        for (const QString &e : expected)
            shown << e.section(u'=', 1);
        QCOMPARE(test::columnValues(s->list(), attendedColumn), shown);
        const QList<test::AuditEntry> audit = test::attendanceAudit(*f.session);
        QCOMPARE(audit.size(), 1);
        // %1 is the course id; referencia, equipo and observaciones stay empty, the user is admin
        // and the system CA.
        QCOMPARE(audit.first().values,
                 QStringLiteral("1|C|0|Modificacion Asistencia|Programacion: %1||admin|||CA").arg(id));
        QVERIFY2(audit.first().fecha >= before && audit.first().fecha <= QDateTime::currentDateTime().addSecs(1),
                 qPrintable(audit.first().fecha.toString(Qt::ISODate)));
        QVERIFY(QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d$")).match(audit.first().hora).hasMatch());
        // The text time and the stored date-time must agree to the minute.
        QCOMPARE(audit.first().hora.left(5), audit.first().fecha.toString(QStringLiteral("HH:mm")));

        // A second save is a second entry, whatever the number of rows.
        CatalogFixture::press(s.get(), "btnGuardar");
        QCOMPARE(test::attendanceAudit(*f.session).size(), 2);
    }

    // Workers enrolled with "Inscribir Todos" show an empty "Asistió"; department and position come
    // through the worker's centre and position, and a worker without them is still listed.
    void listOfEnrolledWorkers_data() { test::addEngineRows(); }
    void listOfEnrolledWorkers()
    {
        CatalogFixture f(test::currentEngine());
        const qlonglong id = test::addAttendanceCourse(*f.session, {.attendance = {"", "Si", "No"}});
        // Removes worker 3's llaves row, through which department and position are reached; worker
        // 3 must still be listed, with an empty department.
        f.session->exec(QStringLiteral("DELETE FROM llaves WHERE empresa = 1 AND codigo = 3"));
        auto s = openOn(f, id);
        QVERIFY(f.messages.texts().isEmpty());
        QCOMPARE(test::columnValues(s->list(), attendedColumn), (QStringList{"", "Si", "No"}));
        // The worker code is shown right-aligned in eight characters.
        QCOMPARE(s->list()->displayText(0, 1), QStringLiteral("       1"));
        QCOMPARE(s->list()->value(0, 5).toString().trimmed(), test::workerDepartment(*f.session, 1));
        QCOMPARE(s->list()->value(2, 5).toString(), QString());
        // The header holds the id without padding.
        QCOMPARE(s->header()->programacion(), QString::number(id));

        // The worker without a centre is recorded like the others.
        CatalogFixture::control<QCheckBox>(s.get(), "chkTodos")->setChecked(true);
        CatalogFixture::press(s.get(), "btnGuardar");
        // Worker 3, left without department and position, is saved like the others.
        QCOMPARE(test::attendanceOf(*f.session, id), (QStringList{"1=Si", "2=Si", "3=Si"}));
    }

    // A course without workers says so and leaves nothing of the course shown before to save under it;
    // leaving the lookup leaves no course at all.
    void courseWithoutWorkers_data() { test::addEngineRows(); }
    void courseWithoutWorkers()
    {
        CatalogFixture f(test::currentEngine());
        const qlonglong full = test::addAttendanceCourse(*f.session, {.attendance = {"Si", "Si"}});
        const qlonglong empty = test::addAttendanceCourse(*f.session, {.key = QStringLiteral("VAC-01")});
        auto s = openOn(f, full);
        QCOMPARE(s->list()->rowCount(), 2);

        test::chooseCourse(s.get(), empty);
        // The header takes the course without workers, but the list is emptied instead of keeping
        // the previous course's rows.
        QCOMPARE(f.messages.texts(), QStringList{noWorkers});
        QCOMPARE(s->header()->programacion(), QString::number(empty));
        QCOMPARE(s->list()->rowCount(), 0);
        f.messages.clear();
        CatalogFixture::control<QCheckBox>(s.get(), "chkTodos")->setChecked(true);
        CatalogFixture::control<QComboBox>(s.get(), "cmbAsistio")->setCurrentText(QStringLiteral("No"));
        // Saving with "all" and No does nothing: it shows no message and writes no audit entry,
        // and the previous course's rows stay Si.
        CatalogFixture::press(s.get(), "btnGuardar");
        QVERIFY(f.messages.texts().isEmpty());
        QVERIFY(test::attendanceAudit(*f.session).isEmpty());
        QCOMPARE(test::attendanceOf(*f.session, full), (QStringList{"1=Si", "2=Si"}));

        test::chooseCourse(s.get(), full);
        QCOMPARE(s->list()->rowCount(), 2);
        // Choosing with id 0 leaves the lookup with "Salir". This empties the list and drops the
        // course, so save and print both answer chooseFirst.
        test::chooseCourse(s.get(), 0);
        QCOMPARE(s->list()->rowCount(), 0);
        f.messages.clear();
        CatalogFixture::press(s.get(), "btnGuardar");
        CatalogFixture::press(s.get(), "btnImprimirLista");
        QCOMPARE(f.messages.texts(), (QStringList{chooseFirst, chooseFirst}));
        QVERIFY(test::attendanceAudit(*f.session).isEmpty());
    }

    // Before any choice nothing is saved or printed.
    void nothingChosen_data() { test::addEngineRows(); }
    void nothingChosen()
    {
        CatalogFixture f(test::currentEngine());
        auto s = f.open<TAsistencia>();
        QCOMPARE(s->windowTitle(), QStringLiteral("Registro de Asistencia"));
        QCOMPARE(CatalogFixture::control<QCheckBox>(s.get(), "chkTodos")->toolTip(),
                 QStringLiteral("Pondrá la asistencia indicada a todos los empleados."));
        QCOMPARE(CatalogFixture::control<QComboBox>(s.get(), "cmbAsistio")->currentText(), QStringLiteral("Si"));
        // Messages are cleared before each press, so each of the seven buttons must show
        // chooseFirst exactly once.
        for (const char *button : {"btnGuardar", "btnImprimirLista", "btnImprimirNoAsistentes", "btnFormatoBlanco",
                                   "btnFormatoPreLleno", "btnFormatoFinal", "btnImprimirListaRH"}) {
            f.messages.clear();
            CatalogFixture::press(s.get(), button);
            QCOMPARE(f.messages.texts(), QStringList{chooseFirst});
        }
    }

    // A rescheduled course chosen with the lookup is read-only; prints stay. Opened from scheduling on
    // it, the screen applies no lock.
    void rescheduledCourseIsReadOnly_data() { test::addEngineRows(); }
    void rescheduledCourseIsReadOnly()
    {
        CatalogFixture f(test::currentEngine());
        const qlonglong moved = test::addAttendanceCourse(*f.session, {.attendance = {"Si"}});
        const qlonglong kept =
            test::addAttendanceCourse(*f.session, {.key = QStringLiteral("OTR-01"), .attendance = {"Si"}});
        // A non-null idreprogramacion is enough to mark the course as rescheduled.
        f.session->exec(QStringLiteral("UPDATE capa_programacion SET idreprogramacion = 1 WHERE idprogramacion = ?"),
                        {moved});
        auto opened = openOn(f, moved);
        // Opened on the course from outside, saving stays enabled despite the mark.
        QVERIFY(CatalogFixture::control(opened.get(), "btnGuardar")->isEnabled());

        auto s = f.open<TAsistencia>();
        test::chooseCourse(s.get(), moved);
        QVERIFY(s->header()->rescheduled());
        // Chosen through the lookup, the same course locks saving while the prints stay enabled.
        QVERIFY(!CatalogFixture::control(s.get(), "btnGuardar")->isEnabled());
        QVERIFY(CatalogFixture::control(s.get(), "btnImprimirLista")->isEnabled());
        QVERIFY(CatalogFixture::control(s.get(), "btnFormatoBlanco")->isEnabled());
        test::chooseCourse(s.get(), kept);
        // Choosing an unmarked course lifts the lock again.
        QVERIFY(CatalogFixture::control(s.get(), "btnGuardar")->isEnabled());
    }

    // I1 gives "Guardar", I2 the "Lista" print; the other prints need no option. The lock never gives
    // back what the permissions took.
    void permissions_data()
    {
        // Adds the engine, options and enabled columns that permissions fetches.
        CatalogFixture::addOptionColumns();
        const QStringList others{"btnImprimirNoAsistentes", "btnFormatoBlanco", "btnFormatoPreLleno", "btnFormatoFinal",
                                 "btnImprimirListaRH"};
        for (const Engine e : test::testEngines()) {
            const QByteArray n = test::engineName(e).toUtf8();
            QTest::newRow(n + " none") << int(e) << QStringList{} << others;
            // Each enabled list puts the buttons in the order in which permissions passes them, so
            // the comparison is order-sensitive.
            QTest::newRow(n + " I1") << int(e) << QStringList{"I1"} << QStringList{"btnGuardar"} + others;
            QTest::newRow(n + " I2") << int(e) << QStringList{"I2"} << QStringList{"btnImprimirLista"} + others;
            QTest::newRow(n + " both") << int(e) << QStringList{"I1", "I2"}
                                       << QStringList{"btnGuardar", "btnImprimirLista"} + others;
        }
    }
    void permissions()
    {
        QFETCH(int, engine);
        QFETCH(QStringList, options);
        QFETCH(QStringList, enabled);
        CatalogFixture f(static_cast<Engine>(engine));
        f.withOptions(options);
        const qlonglong id = test::addAttendanceCourse(*f.session, {.attendance = {"Si"}});
        auto s = f.open<TAsistencia>();
        test::chooseCourse(s.get(), id);
        // The course is chosen through the lookup, as the lock would be, so the lock and the
        // options apply together.
        const auto buttons = {"btnGuardar",         "btnImprimirLista", "btnImprimirNoAsistentes", "btnFormatoBlanco",
                              "btnFormatoPreLleno", "btnFormatoFinal",  "btnImprimirListaRH"};
        QCOMPARE(test::enabledButtons(s.get(), buttons), enabled);
    }

    // A save whose audit entry cannot be written stores nothing and confirms nothing.
    void auditFailureUndoesTheSave_data() { test::addEngineRows(); }
    void auditFailureUndoesTheSave()
    {
        CatalogFixture f(test::currentEngine());
        const qlonglong id = test::addAttendanceCourse(*f.session, {.attendance = {"", "Si"}});
        auto s = openOn(f, id);
        // Dropping bitacora makes the audit write fail after the attendance has been changed in
        // the same save.
        f.session->exec(QStringLiteral("DROP TABLE bitacora"));
        CatalogFixture::control<QCheckBox>(s.get(), "chkTodos")->setChecked(true);
        CatalogFixture::control<QComboBox>(s.get(), "cmbAsistio")->setCurrentText(QStringLiteral("No"));
        CatalogFixture::press(s.get(), "btnGuardar");
        QVERIFY(!f.messages.texts().contains(saved));
        QVERIFY(!f.db.errors.errors.isEmpty());
        // The database keeps the old values, and the list below is not refreshed with the values
        // that were never stored.
        QCOMPARE(test::attendanceOf(*f.session, id), (QStringList{"1=", "2=Si"}));
        QCOMPARE(test::columnValues(s->list(), attendedColumn), (QStringList{"", "Si"}));
    }

    // Each print, rendered to PDF from its definition and read back: the course on every page, the
    // workers it is about, page N of M, and nothing printed over anything else.
    void prints_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<QByteArray>("button");
        QTest::addColumn<QString>("definition");
        QTest::addColumn<int>("pages");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QStringList>("absent");
        for (const Engine e : test::testEngines()) {
            const QByteArray n = test::engineName(e).toUtf8();
            // W1 attended, W2 did not and W3 has no record, so the list prints "Sin registrar" for
            // W3 and counts one attendee.
            QTest::newRow(n + " list")
                << int(e) << QByteArray("btnImprimirLista") << QStringLiteral("capaAsistencia.fr3") << 1
                << QStringList{"LISTA DE ASISTENCIA",       "W1",           "W2", "W3", "Sin registrar",
                               "Trabajadores inscritos: 3", "Asistieron: 1"}
                << QStringList{};
            // Both No and an empty record count as not attending, giving 2 and leaving W1 out.
            QTest::newRow(n + " absent") << int(e) << QByteArray("btnImprimirNoAsistentes")
                                         << QStringLiteral("capaNoAsistencia.fr3") << 1
                                         << QStringList{"TRABAJADORES QUE NO ASISTIERON", "W2", "W3",
                                                        "Trabajadores sin asistencia: 2"}
                                         << QStringList{"W1"};
            // One page per session day, 2 to 4 March 2026, with blank rows instead of worker
            // names.
            QTest::newRow(n + " blank") << int(e) << QByteArray("btnFormatoBlanco")
                                        << QStringLiteral("capaAsistenciaBlanco.fr3") << 3
                                        << QStringList{"FORMATO DE ASISTENCIA",
                                                       "Sesión 1 de 3",
                                                       "Sesión 3 de 3",
                                                       "lunes 2 de marzo de 2026",
                                                       "miércoles 4 de marzo de 2026",
                                                       "Firma"}
                                        << QStringList{"W1", "W2"};
            // The same three session pages, with the enrolled workers filled in.
            QTest::newRow(n + " pre-filled")
                << int(e) << QByteArray("btnFormatoPreLleno") << QStringLiteral("capaAsistenciaPreLleno.fr3") << 3
                << QStringList{"FORMATO DE ASISTENCIA",     "Sesión 2 de 3", "W1", "W3",
                               "martes 3 de marzo de 2026", "Firma"}
                << QStringList{};
            QTest::newRow(n + " final") << int(e) << QByteArray("btnFormatoFinal")
                                        << QStringLiteral("capaAsistenciaLleno.fr3") << 1
                                        << QStringList{"REGISTRO FINAL DE ASISTENCIA", "W1", "W3",
                                                       "Firma del trabajador", "Asistieron: 1"}
                                        << QStringList{};
            QTest::newRow(n + " HR list")
                << int(e) << QByteArray("btnImprimirListaRH") << QStringLiteral("capaAsistenciaBlancoRH.fr3") << 3
                << QStringList{"RECURSOS HUMANOS", "CURP", "Entrada", "Salida", "W2", "Sesión 3 de 3"} << QStringList{};
        }
    }
    void prints()
    {
        QFETCH(int, engine);
        QFETCH(QByteArray, button);
        QFETCH(QString, definition);
        QFETCH(int, pages);
        QFETCH(QStringList, expected);
        QFETCH(QStringList, absent);
        CatalogFixture f(static_cast<Engine>(engine));
        f.printToPdf();
        const qlonglong id = test::addAttendanceCourse(*f.session, {.attendance = {"Si", "No", ""}});
        // Workers with names the pages can be searched for.
        for (int code = 1; code <= 3; ++code)
            f.session->exec(QStringLiteral("UPDATE empleados SET nombre = ?, ap_paterno = 'Prueba', ap_materno = "
                                           "'Lista' WHERE empresa = 1 AND codigo = ?"),
                            {QStringLiteral("W%1").arg(code), code});
        auto s = openOn(f, id);
        CatalogFixture::press(s.get(), button.constData());
        QVERIFY2(f.db.errors.errors.isEmpty(), qPrintable(f.db.errors.errors.value(0).description));
        QVERIFY2(f.messages.texts().isEmpty(), qPrintable(f.messages.texts().join(u'\n')));
        QCOMPARE(f.printout.definition, definition);
        QCOMPARE(f.printout.variables.size(), 3);
        QCOMPARE(f.printout.pages.size(), pages);
        // Every page must repeat the course header data and its own "Página N de M".
        for (int page = 0; page < pages; ++page) {
            const QString text = f.printout.pages.at(page);
            for (const QString &course :
                 {QStringLiteral("SEG-01"), QStringLiteral("Seguridad en planta"), QStringLiteral("Laura Méndez Ortiz"),
                  QStringLiteral("Aula de capacitación"), QStringLiteral("08:00 a 12:00"),
                  QStringLiteral("MINERA DEL NORTE"), QStringLiteral("Página %1 de %2").arg(page + 1).arg(pages)})
                QVERIFY2(text.contains(course), qPrintable(course + u'\n' + text));
        }
        const QString all = f.printout.text();
        for (const QString &e : expected)
            QVERIFY2(all.contains(e), qPrintable(e + u'\n' + all));
        for (const QString &a : absent)
            QVERIFY2(!all.contains(a), qPrintable(a + u'\n' + all));
        // Lists any text drawn over other text in the rendered PDF, so a failure prints the
        // overlaps it found.
        const QStringList overprints = test::pdfOverprints(f.printFolder.filePath(QStringLiteral("reporte.PDF")), 10);
        QVERIFY2(overprints.isEmpty(), qPrintable(overprints.join(u'\n')));
    }

    // A course with nothing to print says so.
    void emptyPrint_data() { test::addEngineRows(); }
    void emptyPrint()
    {
        CatalogFixture f(test::currentEngine());
        f.printToPdf();
        const qlonglong id = test::addAttendanceCourse(*f.session, {.attendance = {"Si"}});
        auto s = openOn(f, id);
        // The only worker attended, so the non-attendance print has no rows to show.
        CatalogFixture::press(s.get(), "btnImprimirNoAsistentes");
        QCOMPARE(f.messages.texts(),
                 QStringList{QStringLiteral("El Reporte no puede ser generado, no se encontro información.")});
        QCOMPARE(f.messages.messages.first().title, QStringLiteral("¡Atención!"));
        // No definition was rendered, so no PDF was produced.
        QVERIFY(f.printout.definition.isEmpty());
    }
};

QTEST_MAIN(TestTAsistencia)
#include "tst_tasistencia.moc"
