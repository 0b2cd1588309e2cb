// The record of professional development on both engines: the workers who took part in training listed
// once each, the refusal with nobody to print, the printer menu, and the record printed for the chosen
// worker, read back from its PDF: his data and schooling, every course he took and the activity table.
#include "AttendanceScreenFixture.h"
#include "framework/ReportOutput.h"
#include "programme/TREGISTRODESARROLLO.h"
#include "reports/DatabaseReport.h"
#include "reports/ReportBook.h"
#include "reportsui/TCrystalPreview.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>

using namespace capa;
using test::CatalogFixture;

namespace {

// Workers 1 and 2 enrolled in SEG-01 (1 attended), worker 1 also in SEG-02 (attended), worker 3 trained only
// on the job, and worker 1 on the job too; worker 2 has left. Answers SEG-01's course id.
qlonglong addTraining(CatalogFixture &f)
{
    const qlonglong first = test::addAttendanceCourse(*f.session, {.attendance = {"Si", "No"}});
    test::addAttendanceCourse(*f.session, {.key = QStringLiteral("SEG-02"),
                                           .name = QStringLiteral("Uso de extintores"),
                                           .attendance = {"Si"},
                                           .start = QDate(2026, 5, 4),
                                           .end = QDate(2026, 5, 4)});
    const qlonglong course =
        f.session->scalar(QStringLiteral("SELECT idcurso FROM capa_programacion WHERE idprogramacion = ?"), {first})
            .toLongLong();
    f.session->exec(QStringLiteral("INSERT INTO capa_curso (empresa, clave, nombre, tothoras) "
                                   "VALUES (1, 'OJT-01', 'Operación de prensa hidráulica', 6)"));
    const qlonglong press = f.session->lastInsertId(QStringLiteral("capa_curso"), QStringLiteral("idcurso"));
    for (const int worker : {1, 3})
        f.session->exec(
            QStringLiteral("INSERT INTO capa_Entrenamiento (empresa, codigo, idcurso, idlugar, "
                           "idInstructor, finicial, ffinal, horaini1, horafin1, horaini2, horafin2, "
                           "tothoras, costoPersona, stps, asistio, calificacion, comentarios) VALUES (1, ?, "
                           "?, 'PLANTA', NULL, '2026-07-06', '2026-07-07', '07:00:00', '10:00:00', "
                           "'00:00:00', '00:00:00', 6, 0, 'S', 'Si', 85, '')"),
            {worker, press});
    f.session->exec(QStringLiteral("UPDATE empleados SET activo = CASE WHEN codigo = 2 THEN 'N' ELSE 'S' END, "
                                   "nivel_estudios = 5, documento_probatorio = 1, institucion_publica = 'S' "
                                   "WHERE empresa = 1 AND codigo IN (1, 2, 3)"));
    f.session->exec(QStringLiteral("INSERT INTO capa_actividadmedidadetalle (empresa, idcurso, idactividad, clave, "
                                   "actividad, unidadmedida, equivalencia, valor) VALUES (1, ?, 1, 'ACT1', "
                                   "'Curso presencial acreditado', 'Hora', 1, 12)"),
                    {course});
    return course;
}

} // namespace

class TestTRegistroDesarrollo : public QObject {
    Q_OBJECT

private slots:
    // Each worker who took part in training is listed once, however many courses he took, by code; "Activo"
    // reads "Si" or "No". The menu offers the printer set-up and leaving.
    void listsEachWorkerOnce_data() { test::addEngineRows(); }
    void listsEachWorkerOnce()
    {
        CatalogFixture f(test::currentEngine());
        addTraining(f);
        auto s = f.open<TREGISTRODESARROLLO>();
        QCOMPARE(s->windowTitle(), QStringLiteral("Record of Professional Development"));
        QCOMPARE(test::columnValues(s->workers(), 0), (QStringList{"1", "2", "3"}));
        QCOMPARE(test::columnValues(s->workers(), 4), (QStringList{"Si", "No", "Si"}));
        QCOMPARE(s->workers()->value(0, 1).toString().trimmed(),
                 f.session->scalar(QStringLiteral("SELECT nombre FROM empleados WHERE empresa = 1 AND codigo = 1"))
                     .toString()
                     .trimmed());
        auto *menu = CatalogFixture::control<QMenu>(s.get(), "mnuImpresora");
        QStringList actions;
        for (const QAction *a : menu->actions())
            actions << (a->isSeparator() ? QStringLiteral("-") : a->text());
        QCOMPARE(actions, (QStringList{"&Configurar Impresora", "-", "&Salir"}));
    }

    // With nobody trained there is nothing to print.
    void refusesWithoutWorkers_data() { test::addEngineRows(); }
    void refusesWithoutWorkers()
    {
        CatalogFixture f(test::currentEngine());
        auto s = f.open<TREGISTRODESARROLLO>();
        QCOMPARE(s->workers()->rowCount(), 0);
        CatalogFixture::press(s.get(), "btnGenerar");
        QCOMPARE(f.messages.texts(), QStringList{QStringLiteral("No existen empleados para generar el reporte.")});
        QVERIFY(!s->lastPreview());
    }

    // "Generar " previews the chosen worker's record; read back from its PDF it holds his data and schooling,
    // each course he took (scheduled and on the job) with dates, hours and grades, the hours he earned and,
    // on its own page, the activity table.
    void printsTheRecord_data() { test::addEngineRows(); }
    void printsTheRecord()
    {
        CatalogFixture f(test::currentEngine());
        addTraining(f);
        QTemporaryDir work;
        QVERIFY(QDir(work.path()).mkdir(QStringLiteral("reportes")));
        QVERIFY(QFile::copy(QStringLiteral(CALVENTO_SOURCE_DIR "/FReports/rptCapaCertificacionSR.rpt"),
                            work.filePath(QStringLiteral("reportes/rptCapaCertificacionSR.rpt"))));
        const QString previous = QDir::currentPath();
        QDir::setCurrent(work.path());
        auto s = f.open<TREGISTRODESARROLLO>();
        QVERIFY(s->workers()->setCurrentRow(0));
        CatalogFixture::press(s.get(), "btnGenerar");
        QVERIFY(s->lastPreview());
        QCOMPARE(s->lastPreview()->rowCount(), 3);
        s->lastPreview()->close();
        QVERIFY(s->workers()->setCurrentRow(2));
        CatalogFixture::press(s.get(), "btnGenerar");
        QVERIFY(s->lastPreview());
        QCOMPARE(s->lastPreview()->rowCount(), 1);
        s->lastPreview()->close();
        QDir::setCurrent(previous);
        QVERIFY2(f.db.errors.errors.isEmpty(),
                 qPrintable(f.db.errors.errors.isEmpty() ? QString() : f.db.errors.errors.first().description));
        QVERIFY(f.messages.texts().isEmpty());

        DatabaseReport report;
        QString error;
        QVERIFY2(report.load(QStringLiteral(CALVENTO_SOURCE_DIR "/FReports/rptCapaCertificacionSR.rpt"), &error),
                 qPrintable(error));
        QVERIFY(report.setParameter(QStringLiteral("empresa"), 1, &error));
        QVERIFY(report.setParameter(QStringLiteral("codigo"), 1, &error));
        QVERIFY2(report.run(f.dataSource, companyReportVariables(*f.context), {}, &error), qPrintable(error));
        ReportBook book = report.book();
        const QString pdf = f.printFolder.filePath(QStringLiteral("registro.pdf"));
        QVERIFY2(writeReportPdf(book, pdf, &error), qPrintable(error));
        const QStringList pages = test::pdfPages(pdf);
        QCOMPARE(pages.size(), 2);
        const QString record = pages.first().simplified();
        for (const QString &expected :
             {QStringLiteral("MINERA DEL NORTE"), QStringLiteral("REGISTRO DE DESARROLLO PROFESIONAL"),
              test::workerName(*f.session, 1), QStringLiteral("Licenciatura"), QStringLiteral("Título"),
              QStringLiteral("Pública"), QStringLiteral("Seguridad en planta"), QStringLiteral("02/03/2026"),
              QStringLiteral("Uso de extintores"), QStringLiteral("Operación de prensa hidráulica"),
              QStringLiteral("En el puesto"), QStringLiteral("85.0"), QStringLiteral("Cursos: 3"),
              QStringLiteral("Horas acreditadas: 30.00")})
            QVERIFY2(record.contains(expected), qPrintable(expected + QStringLiteral(" not in:\n") + record));
        const QString activities = pages.at(1).simplified();
        for (const QString &expected :
             {QStringLiteral("TABLA DE ACTIVIDADES"), QStringLiteral("Curso presencial acreditado"),
              QStringLiteral("Uso de extintores"), test::workerName(*f.session, 1)})
            QVERIFY2(activities.contains(expected), qPrintable(expected + QStringLiteral(" not in:\n") + activities));
        // Another worker's courses are not his.
        QVERIFY(!record.contains(test::workerName(*f.session, 3)));
    }
};

QTEST_MAIN(TestTRegistroDesarrollo)
#include "tst_tregistrodesarrollo.moc"
