// "Asignar Cursos a Empleado": the standing courses of each employee, their two lists, the refusals,
// and the four prints read back from PDF, on both engines.
#include "CatalogFixture.h"
#include "catalogs/TCursoEmpleado.h"
#include "framework/TArrayBrowse.h"

#include <QRadioButton>
#include <QTest>

using namespace capa;
using test::CatalogFixture;
using test::rowOf;

namespace {

qlonglong addCourse(CatalogFixture &f, const QString &key, const QString &name, qlonglong company = 1)
{
    f.session->exec(QStringLiteral("INSERT INTO capa_curso (empresa, clave, nombre) VALUES (?, ?, ?)"),
                    {company, key, name});
    return f.session->lastInsertId(QStringLiteral("capa_curso"), QStringLiteral("idcurso"));
}

// The first two active employees of company 1, by code, and the first one's position.
struct People {
    qlonglong first = 0, second = 0;
    QString position;
};

People people(CatalogFixture &f)
{
    const ResultSet rows = f.session->query(
        QStringLiteral("SELECT e.codigo, l.ocupacion FROM empleados e JOIN llaves l ON l.empresa = e.empresa AND "
                       "l.codigo = e.codigo WHERE e.empresa = 1 AND e.activo = 'S' ORDER BY e.codigo"));
    return {rows.rows.at(0).at(0).toLongLong(), rows.rows.at(1).at(0).toLongLong(),
            rows.rows.at(0).at(1).toString().trimmed()};
}

QStringList keys(const TArrayBrowse *list)
{
    QStringList shown;
    for (int row = 0; row < list->rowCount(); ++row)
        shown << list->value(row, 1).toString().trimmed();
    return shown;
}

qlonglong assignments(CatalogFixture &f, qlonglong course, qlonglong code)
{
    return f.count(QStringLiteral("SELECT count(*) FROM capa_EmpleadoCurso WHERE empresa = 1 AND idcurso = ? AND "
                                  "codigo = ?"),
                   {course, code});
}

// Takes the course of the "Cursos sin asignar" row with `key`, as Enter or a double click there does.
void takeCourse(TCursoEmpleado &screen, const QString &key)
{
    const int row = rowOf(screen.otherCourses(), 1, key);
    QVERIFY2(row >= 0, qPrintable(key));
    emit screen.otherCourses()->accepted(row);
}

} // namespace

class TestTCursoEmpleado : public QObject {
    Q_OBJECT

private slots:
    void assignsAndRemovesACourse_data() { test::addEngineRows(); }
    void assignsAndRemovesACourse()
    {
        CatalogFixture f(test::currentEngine());
        const qlonglong seg = addCourse(f, QStringLiteral("SEG-01"), QStringLiteral("Seguridad en prensas"));
        addCourse(f, QStringLiteral("CAL-02"), QStringLiteral("Control estadístico"));
        addCourse(f, QStringLiteral("OTRA"), QStringLiteral("De otra empresa"), 2);
        const People p = people(f);
        // The same code in another company is another person.
        f.session->exec(QStringLiteral("INSERT INTO capa_EmpleadoCurso (empresa, idcurso, codigo) VALUES (2, ?, ?)"),
                        {seg, p.second});

        auto screen = f.open<TCursoEmpleado>();
        QCOMPARE(screen->windowTitle(), QStringLiteral("Asignar Cursos a Empleado"));
        QCOMPARE(screen->employees()->value(screen->employees()->currentRow(), 0).toLongLong(), p.first);
        QVERIFY(screen->employees()->setCurrentRow(rowOf(screen->employees(), 0, QString::number(p.second))));
        QCOMPARE(keys(screen->assignedCourses()), QStringList());
        QCOMPARE(keys(screen->otherCourses()), (QStringList{QStringLiteral("CAL-02"), QStringLiteral("SEG-01")}));

        takeCourse(*screen, QStringLiteral("SEG-01"));
        QCOMPARE(test::edit(screen.get(), "txtClaveCurso")->text(), QStringLiteral("SEG-01"));
        CatalogFixture::press(screen.get(), "btnAgregar");
        QCOMPARE(f.messages.texts(), QStringList{QStringLiteral("Registro guardado.")});
        QCOMPARE(assignments(f, seg, p.second), 1);
        QCOMPARE(keys(screen->assignedCourses()), QStringList{QStringLiteral("SEG-01")});
        QCOMPARE(keys(screen->otherCourses()), QStringList{QStringLiteral("CAL-02")});
        QCOMPARE(test::edit(screen.get(), "txtIdCurso")->text(), QStringLiteral("0"));
        QVERIFY(test::edit(screen.get(), "txtClaveCurso")->text().isEmpty());

        // Another employee's lists are his own.
        QVERIFY(screen->employees()->setCurrentRow(rowOf(screen->employees(), 0, QString::number(p.first))));
        QCOMPARE(keys(screen->assignedCourses()), QStringList());
        QCOMPARE(screen->otherCourses()->rowCount(), 2);
        QVERIFY(screen->employees()->setCurrentRow(rowOf(screen->employees(), 0, QString::number(p.second))));

        // "No" keeps it; "Sí" takes it away, after naming course and employee.
        f.messages.clear();
        QVERIFY(screen->assignedCourses()->setCurrentRow(0));
        f.messages.answer(false);
        CatalogFixture::press(screen.get(), "btnEliminar");
        QCOMPARE(f.messages.messages.size(), 1);
        const QString name = screen->employees()->value(screen->employees()->currentRow(), 1).toString().trimmed();
        QCOMPARE(f.messages.texts().first(),
                 QStringLiteral("Seguro que desea eliminar el curso SEG-01 al empleado ") + name);
        QCOMPARE(assignments(f, seg, p.second), 1);
        f.messages.clear();
        f.messages.answer(true);
        CatalogFixture::press(screen.get(), "btnEliminar");
        QCOMPARE(f.messages.texts().last(), QStringLiteral("Relacion eliminada correctamente."));
        QCOMPARE(assignments(f, seg, p.second), 0);
        QCOMPARE(screen->assignedCourses()->rowCount(), 0);
        QCOMPARE(f.count(QStringLiteral("SELECT count(*) FROM capa_EmpleadoCurso WHERE empresa = 2")), 1);
        QVERIFY(f.db.errors.errors.isEmpty());
    }

    // A second workstation assigned the same course meanwhile: refused, stored once.
    void assignedElsewhereIsRefused_data() { test::addEngineRows(); }
    void assignedElsewhereIsRefused()
    {
        CatalogFixture f(test::currentEngine());
        const qlonglong seg = addCourse(f, QStringLiteral("SEG-01"), QStringLiteral("Seguridad en prensas"));
        const People p = people(f);
        auto screen = f.open<TCursoEmpleado>();
        takeCourse(*screen, QStringLiteral("SEG-01"));
        f.session->exec(QStringLiteral("INSERT INTO capa_EmpleadoCurso (empresa, idcurso, codigo) VALUES (1, ?, ?)"),
                        {seg, p.first});
        CatalogFixture::press(screen.get(), "btnAgregar");
        QCOMPARE(f.messages.texts(), QStringList{QStringLiteral("El curso y el empleado ya fueron relacionados.")});
        QCOMPARE(assignments(f, seg, p.first), 1);
    }

    void refusals_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<bool>("withEmployees");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QStringList>("said");
        const QString noCourse = QStringLiteral("Debe indicar un curso y un empleado para agregar.");
        const QString noEmployee = QStringLiteral("Seleccione un empleado para imprimir.");
        for (Engine e : test::testEngines()) {
            const QString n = test::engineName(e);
            QTest::addRow("%s/add without course", qPrintable(n))
                << int(e) << true << QStringLiteral("btnAgregar") << QStringList{noCourse};
            QTest::addRow("%s/remove without assigned course", qPrintable(n))
                << int(e) << true << QStringLiteral("btnEliminar")
                << QStringList{QStringLiteral("Seleccione en Cursos Asignados el curso que desea eliminar.")};
            QTest::addRow("%s/add without employees", qPrintable(n))
                << int(e) << false << QStringLiteral("btnAgregar") << QStringList{noCourse};
            for (const char *print : {"btnImprimirAsignados", "btnImprimirSinAsignar", "btnImprimirTodos",
                                      "btnImprimirTabla"})
                QTest::addRow("%s/%s without employees", qPrintable(n), print)
                    << int(e) << false << QString::fromLatin1(print) << QStringList{noEmployee};
        }
    }
    void refusals()
    {
        QFETCH(int, engine);
        QFETCH(bool, withEmployees);
        QFETCH(QString, button);
        QFETCH(QStringList, said);
        CatalogFixture f(static_cast<Engine>(engine));
        addCourse(f, QStringLiteral("SEG-01"), QStringLiteral("Seguridad en prensas"));
        if (!withEmployees)
            f.session->exec(QStringLiteral("UPDATE empleados SET activo = 'N', ultmov = 'B' WHERE empresa = 1"));
        bool printed = false;
        f.context->report = [&](const QString &, const RowCursor &, const QList<ReportVariable> &) {
            printed = true;
            return true;
        };
        auto screen = f.open<TCursoEmpleado>();
        const QStringList opening = withEmployees ? QStringList()
                                                  : QStringList{QStringLiteral("No se encontraron datos para cargar.")};
        QCOMPARE(f.messages.texts(), opening);
        f.messages.clear();
        CatalogFixture::press(screen.get(), qPrintable(button));
        QCOMPARE(f.messages.texts(), said);
        QVERIFY(!printed);
        QCOMPARE(f.count(QStringLiteral("SELECT count(*) FROM capa_EmpleadoCurso")), 0);
    }

    void printsToPdf_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("everyone");
        QTest::addColumn<QString>("definition");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QStringList>("absent");
        const QString seg = QStringLiteral("Seguridad en prensas");
        const QString cal = QStringLiteral("Control estadístico");
        const QString excel = QStringLiteral("Excel intermedio");
        for (Engine e : test::testEngines()) {
            const QString n = test::engineName(e);
            QTest::addRow("%s/assigned", qPrintable(n))
                << int(e) << QStringLiteral("btnImprimirAsignados") << false
                << QStringLiteral("capaRelacionCursoEmpleadoAsignado.fr3")
                << QStringList{QStringLiteral("CURSOS ASIGNADOS AL EMPLEADO"), seg,
                               QStringLiteral("Total de cursos asignados: 1")}
                << QStringList{cal, excel};
            QTest::addRow("%s/not assigned", qPrintable(n))
                << int(e) << QStringLiteral("btnImprimirSinAsignar") << false
                << QStringLiteral("capaRelacionCursoEmpleadoSinAsignar.fr3")
                << QStringList{QStringLiteral("CURSOS SIN ASIGNAR AL EMPLEADO"), cal, excel,
                               QStringLiteral("Total de cursos sin asignar: 2")}
                << QStringList{seg};
            QTest::addRow("%s/every employee", qPrintable(n))
                << int(e) << QStringLiteral("btnImprimirTodos") << false
                << QStringLiteral("capaCargaRelacionCompletaEmpleadoReporte.fr3")
                << QStringList{QStringLiteral("RELACIÓN DE CURSOS ASIGNADOS A EMPLEADOS"), seg, excel,
                               QStringLiteral("Cursos asignados al empleado: 1"),
                               QStringLiteral("Total de cursos asignados: 2")}
                << QStringList{cal};
            // The first employee: SEG-01 assigned and attended (grade 95), CAL-02 required by his position
            // and never taken.
            QTest::addRow("%s/table of the employee", qPrintable(n))
                << int(e) << QStringLiteral("btnImprimirTabla") << false
                << QStringLiteral("capaTablaCursosRequeridosPorPersona.fr3")
                << QStringList{QStringLiteral("TABLA DE CURSOS REQUERIDOS POR PERSONA"), seg, cal,
                               QStringLiteral("Asignación"), QStringLiteral("Puesto"), QStringLiteral("Tomado"),
                               QStringLiteral("Pendiente"), QStringLiteral("15/03/2026"), QStringLiteral("95"),
                               QStringLiteral("Cursos requeridos a la persona: 2")}
                << QStringList{excel};
            QTest::addRow("%s/table of everyone", qPrintable(n))
                << int(e) << QStringLiteral("btnImprimirTabla") << true
                << QStringLiteral("capaTablaCursosRequeridosPorPersona.fr3")
                << QStringList{seg, cal, excel, QStringLiteral("Cursos requeridos a la persona: 1")}
                << QStringList{};
        }
    }
    void printsToPdf()
    {
        QFETCH(int, engine);
        QFETCH(QString, button);
        QFETCH(bool, everyone);
        QFETCH(QString, definition);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, absent);
        CatalogFixture f(static_cast<Engine>(engine));
        f.values.insert(QStringLiteral("RegistroPatronalEmpresa"), QStringLiteral("Y5412345109"));
        const qlonglong seg = addCourse(f, QStringLiteral("SEG-01"), QStringLiteral("Seguridad en prensas"));
        const qlonglong cal = addCourse(f, QStringLiteral("CAL-02"), QStringLiteral("Control estadístico"));
        const qlonglong excel = addCourse(f, QStringLiteral("DH-02"), QStringLiteral("Excel intermedio"));
        const People p = people(f);
        const QString assign = QStringLiteral("INSERT INTO capa_EmpleadoCurso (empresa, idcurso, codigo) VALUES (1, ?, ?)");
        f.session->exec(assign, {seg, p.first});
        f.session->exec(assign, {excel, p.second});
        f.session->exec(QStringLiteral("INSERT INTO capa_puestocurso (empresa, ocupacion, idcurso, calificacion_minima) "
                                       "VALUES (1, ?, ?, 80)"),
                        {p.position, cal});
        f.session->exec(QStringLiteral("INSERT INTO capa_programacion (empresa, idcurso, finicial, ffinal) "
                                       "VALUES (1, ?, ?, ?)"),
                        {seg, QDate(2026, 3, 14), QDate(2026, 3, 15)});
        const qlonglong scheduled =
            f.session->lastInsertId(QStringLiteral("capa_programacion"), QStringLiteral("idprogramacion"));
        f.session->exec(QStringLiteral("INSERT INTO capa_empleadoprogramacion (empresa, codigo, idprogramacion, "
                                       "calificacion, asistencia, comentarios) VALUES (1, ?, ?, 95, 'Si', '')"),
                        {p.first, scheduled});
        f.printToPdf();
        auto screen = f.open<TCursoEmpleado>();
        if (everyone)
            CatalogFixture::control<QRadioButton>(screen.get(), "optTodos")->setChecked(true);
        CatalogFixture::press(screen.get(), qPrintable(button));
        QVERIFY2(f.db.errors.errors.isEmpty(), qPrintable(f.db.errors.errors.value(0).text()));
        QCOMPARE(f.printout.definition, definition);
        QCOMPARE(f.printout.variables.size(), 3);
        const QString text = f.printout.text();
        for (const QString &s : shown + QStringList{f.companyName, QStringLiteral("Y5412345109")})
            QVERIFY2(text.contains(s), qPrintable(s + QStringLiteral("\n") + text));
        for (const QString &s : absent)
            QVERIFY2(!text.contains(s), qPrintable(s + QStringLiteral("\n") + text));
    }

    // Nobody has a required course: the table's own message.
    void emptyTableHasItsOwnMessage_data() { test::addEngineRows(); }
    void emptyTableHasItsOwnMessage()
    {
        CatalogFixture f(test::currentEngine());
        addCourse(f, QStringLiteral("SEG-01"), QStringLiteral("Seguridad en prensas"));
        f.printToPdf();
        auto screen = f.open<TCursoEmpleado>();
        CatalogFixture::control<QRadioButton>(screen.get(), "optTodos")->setChecked(true);
        CatalogFixture::press(screen.get(), "btnImprimirTabla");
        QCOMPARE(f.messages.texts(), QStringList{QStringLiteral("El Reporte no puede ser generado, no se encontro "
                                                                "información.  Revise que tenga el rango correcto "
                                                                "de fechas. ")});
        QVERIFY(f.printout.definition.isEmpty());
    }
};

QTEST_MAIN(TestTCursoEmpleado)
#include "tst_tcursoempleado.moc"
