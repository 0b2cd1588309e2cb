// Automatic scheduling on both engines: every automatic course of the company on the chosen date with the
// new hires enrolled in each, exactly those never enrolled anywhere; place "0" and instructor 0 without
// catalogues; refusals; and the whole run undone when any statement of it fails.
#include "AttendanceScreenFixture.h"
#include "data/DbSession.h"
#include "programme/TPROGRAMACIONESAUT.h"
#include "support/DatabaseContents.h"
#include "support/SchedulingFixture.h"

#include <QTest>

using namespace capa;
using namespace Qt::Literals::StringLiterals;
using test::edit;
using test::SchedulingFixture;

namespace {

// Workers 1 to 5 of company 1 are new hires, 6 has left, every other one is on an old scheduled course;
// automatic courses AUT-1 to AUT-3 (entered out of order), a manual one, and another company's automatic one.
struct AutomaticFixture : SchedulingFixture {
    explicit AutomaticFixture(Engine engine) : SchedulingFixture(engine)
    {
        const QString type = addCourseCatalogs(1).tipo;
        addCourseCatalogs(2);
        for (const QString &key : {u"AUT-3"_s, u"AUT-1"_s, u"NOA-1"_s, u"AUT-2"_s})
            typed(addCourse(1, key, u"Curso "_s + key), type, key.startsWith(u"AUT"_s));
        typed(addCourse(2, u"AUT-9"_s, u"Curso de otra empresa"_s), type, true);
        old = addSchedule(1, course, QDate(2020, 1, 6), QDate(2020, 1, 6));
        session->exec(u"INSERT INTO capa_empleadoProgramacion (empresa, codigo, idProgramacion, calificacion, "
                      u"asistencia, comentarios) SELECT empresa, codigo, ?, 0, 'Si', '' FROM empleados "
                      u"WHERE empresa = 1 AND codigo > 6"_s,
                      {old});
        session->exec(u"UPDATE empleados SET ultmov = 'A' WHERE empresa = 1 AND codigo <= 5"_s);
        session->exec(u"UPDATE empleados SET ultmov = 'B' WHERE empresa = 1 AND codigo = 6"_s);
    }
    void typed(qlonglong id, const QString &type, bool automatic)
    {
        session->exec(u"UPDATE capa_curso SET idtipocurso = ?, automatico = ? WHERE idcurso = ?"_s,
                      {type, automatic ? u"S"_s : u"N"_s, id});
    }
    // Each new scheduled course of company 1 as "key date place instructor slot stps modality objective
    // hours: enrolled workers (attendance grade comments)".
    QStringList created()
    {
        QStringList out;
        const ResultSet r = session->query(
            u"SELECT p.idProgramacion, c.clave, p.finicial, p.ffinal, p.idlugar, p.idinstructor, p.horaini1, "
            u"p.horafin1, p.horaini2, p.stps, p.modalidad, p.objetivo, p.tothoras, p.capacidad FROM capa_programacion "
            u"p "
            u"JOIN capa_curso c ON c.idcurso = p.idcurso WHERE p.empresa = 1 AND p.idProgramacion <> ? "
            u"ORDER BY p.idProgramacion"_s,
            {old});
        for (const Row &row : r.rows) {
            QStringList workers;
            for (const Row &w : session
                                    ->query(u"SELECT codigo, asistencia, calificacion, comentarios FROM "
                                            u"capa_empleadoProgramacion WHERE empresa = 1 AND idProgramacion = ? "
                                            u"ORDER BY codigo"_s,
                                            {row.value(0)})
                                    .rows)
                workers << u"%1(%2 %3 %4)"_s.arg(w.value(0).toString(), w.value(1).toString())
                               .arg(w.value(2).toDouble())
                               .arg(w.value(3).toString());
            out << u"%1 %2-%3 %4 %5 %6-%7 %8 %9 %10 %11 %12: %13"_s.arg(
                row.value(1).toString(), row.value(2).toDate().toString(u"yyyyMMdd"_s),
                row.value(3).toDate().toString(u"yyyyMMdd"_s), row.value(4).toString(), row.value(5).toString(),
                row.value(6).toString().left(8), row.value(7).toString().left(8), row.value(8).toString().left(8),
                row.value(9).toString(), row.value(10).toString(), row.value(11).toString(),
                QString::number(row.value(12).toDouble()) + u"/"_s + QString::number(row.value(13).toDouble()),
                workers.join(u' '));
        }
        return out;
    }
    qlonglong old = 0;
};

QString enrolledFive()
{
    return u"1(No 0 ) 2(No 0 ) 3(No 0 ) 4(No 0 ) 5(No 0 )"_s;
}

} // namespace

class TestTProgramacionesAut : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { qputenv("QT_QPA_PLATFORM", "offscreen"); }

    // The lists show the company's automatic courses by key and its new hires; "Programar" schedules each
    // course on the chosen date and enrolls the five new hires in every one; the list of new hires is then
    // empty, and a second run finds nobody new.
    void schedulesEveryAutomaticCourseWithTheNewHires_data() { test::addEngineRows(); }
    void schedulesEveryAutomaticCourseWithTheNewHires()
    {
        AutomaticFixture f(test::currentEngine());
        const QString place = f.session->scalar(u"SELECT min(idlugar) FROM capa_lugar WHERE empresa = 1"_s).toString();
        const QString instructor =
            f.session->scalar(u"SELECT min(idinstructor) FROM capa_instructor WHERE empresa = 1"_s).toString();
        auto s = f.open<TPROGRAMACIONESAUT>();
        QCOMPARE(s->windowTitle(), u"Programaciónes Automáticas"_s);
        QCOMPARE(test::columnValues(s->courseList(), 0), (QStringList{u"AUT-1"_s, u"AUT-2"_s, u"AUT-3"_s}));
        QCOMPARE(test::columnValues(s->courseList(), 2), QStringList(3, u"Técnico"_s));
        QCOMPARE(test::columnValues(s->hireList(), 0), (QStringList{u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s}));

        edit(s.get(), "dtpFecha")->setText(u"15/03/2024"_s);
        f.messages.answer(true);
        SchedulingFixture::press(s.get(), "btnProgramar");
        QCOMPARE(f.messages.texts().last(), u"Se crearon 3 programaciones con 15 inscripciones."_s);
        const QString common =
            u"20240315-20240315 %1 %2 09:00:00-09:00:00 00:00:00 N 1 1 0/0: "_s.arg(place, instructor);
        QCOMPARE(f.created(), (QStringList{u"AUT-1 "_s + common + enrolledFive(), u"AUT-2 "_s + common + enrolledFive(),
                                           u"AUT-3 "_s + common + enrolledFive()}));
        QCOMPARE(s->hireList()->rowCount(), 0);
        QCOMPARE(f.count(u"SELECT count(*) FROM capa_programacion WHERE empresa = 2"_s), 0);

        // Nobody is new any more: the courses are scheduled again, with nobody on them.
        f.messages.clear();
        f.messages.answer(true);
        SchedulingFixture::press(s.get(), "btnProgramar");
        QCOMPARE(f.messages.texts().last(), u"Se crearon 3 programaciones con 0 inscripciones."_s);
        QCOMPARE(f.created().size(), 6);
    }

    // Without places or instructors in the company's catalogues the course goes to place "0" and instructor 0.
    void noPlaceOrInstructorGivesZero_data() { test::addEngineRows(); }
    void noPlaceOrInstructorGivesZero()
    {
        AutomaticFixture f(test::currentEngine());
        f.session->exec(u"DELETE FROM capa_programacion WHERE empresa = 1 AND idProgramacion <> ?"_s, {f.old});
        f.session->exec(u"UPDATE capa_programacion SET idlugar = 'X', idinstructor = 0 WHERE idProgramacion = ?"_s,
                        {f.old});
        f.session->exec(u"DELETE FROM capa_lugar WHERE empresa = 1"_s);
        f.session->exec(u"DELETE FROM capa_instructor WHERE empresa = 1"_s);
        auto s = f.open<TPROGRAMACIONESAUT>();
        edit(s.get(), "dtpFecha")->setText(u"01/07/2025"_s);
        f.messages.answer(true);
        SchedulingFixture::press(s.get(), "btnProgramar");
        const QStringList created = f.created();
        QCOMPARE(created.size(), 3);
        for (const QString &line : created)
            QVERIFY2(line.contains(u" 20250701-20250701 0 0 09:00:00"_s), qPrintable(line));
    }

    // Nothing is stored when the user says no, when the company has no automatic course, or when the date
    // cannot be read; each says why.
    void refusals_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<QString>("date");
        QTest::addColumn<bool>("automatic");
        QTest::addColumn<bool>("yes");
        QTest::addColumn<QString>("message");
        for (Engine e : test::testEngines()) {
            const QByteArray n = test::engineName(e).toUtf8();
            QTest::newRow(n + " answered no") << int(e) << u"15/03/2024"_s << true << false << QString();
            QTest::newRow(n + " no automatic course")
                << int(e) << u"15/03/2024"_s << false << true << u"La empresa no tiene cursos automáticos."_s;
            QTest::newRow(n + " impossible date") << int(e) << u"31/02/2024"_s << true << true << QString();
        }
    }
    void refusals()
    {
        QFETCH(int, engine);
        QFETCH(QString, date);
        QFETCH(bool, automatic);
        QFETCH(bool, yes);
        QFETCH(QString, message);
        AutomaticFixture f(static_cast<Engine>(engine));
        if (!automatic)
            f.session->exec(u"UPDATE capa_curso SET automatico = 'N' WHERE empresa = 1"_s);
        const test::DatabaseContents before = test::databaseContents(*f.session);
        auto s = f.open<TPROGRAMACIONESAUT>();
        edit(s.get(), "dtpFecha")->setText(date);
        f.messages.answer(yes);
        SchedulingFixture::press(s.get(), "btnProgramar");
        QVERIFY(test::databaseContents(*f.session) == before);
        QCOMPARE(s->hireList()->rowCount(), 5);
        if (!message.isEmpty())
            QCOMPARE(f.messages.texts(), QStringList{message});
        else if (yes) // the date's own refusal names the field
            QVERIFY(f.messages.texts().value(0).contains(u"Fecha de programación"_s));
    }

    // A failure of any statement of the run undoes every course and enrolment before it.
    void aFailedRunStoresNothing_data() { test::addEngineRows(); }
    void aFailedRunStoresNothing()
    {
        AutomaticFixture f(test::currentEngine());
        auto s = f.open<TPROGRAMACIONESAUT>();
        edit(s.get(), "dtpFecha")->setText(u"15/03/2024"_s);
        const test::DatabaseContents before = test::databaseContents(*f.session);
        int seen = 0;
        DbSession::setStatementHook([&seen](const SqlStatement &statement) {
            // The third course's enrolments.
            if (statement.text.contains(u"INSERT INTO capa_empleadoProgramacion"_s) && ++seen == 3)
                throw DbError(u"Falla provocada."_s, u"PRUEBA"_s);
        });
        f.messages.answer(true);
        SchedulingFixture::press(s.get(), "btnProgramar");
        DbSession::setStatementHook({});
        QCOMPARE(seen, 3);
        QVERIFY2(test::databaseContents(*f.session) == before,
                 qPrintable(test::contentsDifference(before, test::databaseContents(*f.session))));
        QVERIFY(!f.messages.texts().join(u'\n').contains(u"Se crearon"_s));
        QCOMPARE(s->hireList()->rowCount(), 5);
    }
};

QTEST_MAIN(TestTProgramacionesAut)
#include "tst_tprogramacionesaut.moc"
