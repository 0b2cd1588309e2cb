/*
 * Tests CourseHeader on each engine: choosing a scheduled course through the TBusProgramaciones
 * lookup, being started on a course by another screen, and loading the chosen course's details
 * into its labels. Each test builds courses with schedule(), mounts the header on a TForm through
 * Carrier, and then drives choose, startOn and load. Results are read back from the header's
 * accessors and from its labels, found by object name. The lookup is answered inside whileModal,
 * whose first callback makes the call that opens the dialog while the second works the dialog.
 */
#include "catalogs/CatalogFixture.h"
#include "programme/CourseHeader.h"
#include "programme/TBusProgramaciones.h"
#include "support/TrainingFixture.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace capa;
using test::CatalogFixture;

namespace {

// A scheduled course of `company` with `enrolled` workers; answers its id.
qlonglong schedule(CatalogFixture &f, const QString &key, const QDate &start, int enrolled, qlonglong company = 1)
{
    // The course always ends the day after it starts. attendance holds `enrolled` empty strings,
    // so for example enrolled 3 gives three workers with no attendance recorded.
    test::ScheduledCourse course;
    course.company = company;
    course.key = key;
    course.name = QStringLiteral("Curso ") + key;
    course.start = start;
    course.end = start.addDays(1);
    course.place = QStringLiteral("Aula de ") + key;
    course.hours = 8;
    // Stored as 150.5 so that details can check it is shown with two decimals, "150.50".
    course.costPerPerson = 150.5;
    course.attendance = QStringList(enrolled, QString());
    return test::addScheduledCourse(*f.session, course);
}

QString label(QWidget *header, const char *name)
{
    return CatalogFixture::control<QLabel>(header, name)->text();
}

// A screen to carry the header, as enrollment, attendance and grades do.
struct Carrier {
    // The header is created with the screen as its Qt parent and is deleted with the TForm, so
    // Carrier never deletes it.
    explicit Carrier(CatalogFixture &f) : screen(f.messages)
    {
        f.handOver(screen);
        header = new CourseHeader(&screen);
    }
    TForm screen;
    CourseHeader *header;
};

} // namespace

class TestCourseHeader : public QObject {
    Q_OBJECT

private slots:
    // The lookup lists the company's courses, latest first, and hands back the chosen one with its
    // rescheduling mark; the header then locks what writes.
    void choosingThroughTheLookup_data() { test::addEngineRows(); }
    void choosingThroughTheLookup()
    {
        CatalogFixture f(test::currentEngine());
        const qlonglong older = schedule(f, QStringLiteral("OLD"), QDate(2026, 1, 10), 0);
        const qlonglong moved = schedule(f, QStringLiteral("MOV"), QDate(2026, 3, 2), 0);
        // Company 2's course is the latest of all, 1 May, yet must not appear in company 1's
        // lookup.
        schedule(f, QStringLiteral("AJENO"), QDate(2026, 5, 1), 0, 2);
        // Only MOV gets a rescheduling mark, with reason "Lluvia" and date 20 March; OLD keeps
        // none.
        f.session->exec(QStringLiteral("UPDATE capa_programacion SET idreprogramacion = 4, motivoreprogramacion = "
                                       "'Lluvia', fechareprogramacion = ? WHERE idProgramacion = ?"),
                        {QDate(2026, 3, 20), moved});

        Carrier c(f);
        QStringList listed;
        CatalogFixture::whileModal([&] { QVERIFY(c.header->choose(c.screen, *f.context)); },
                                   [&](QWidget *modal) {
                                       auto *lookup = qobject_cast<TBusProgramaciones *>(modal);
                                       QVERIFY(lookup);
                                       // Columns 1, 7 and 8 are read as the course name, the
                                       // rescheduling date and the reason, joined by '|'.
                                       for (int r = 0; r < lookup->browse()->rowCount(); ++r)
                                           listed << lookup->browse()->value(r, 1).toString() + QLatin1Char('|') +
                                                         lookup->browse()->value(r, 7).toString() + QLatin1Char('|') +
                                                         lookup->browse()->value(r, 8).toString();
                                       // Row 0 is the latest course, MOV, given the order checked
                                       // below.
                                       lookup->browse()->setCurrentRow(0);
                                       CatalogFixture::press(lookup, "btnAceptar");
                                   });
        // MOV (2 March) comes before OLD (10 January), so the lookup lists latest first; OLD's two
        // rescheduling fields are empty.
        QCOMPARE(listed, (QStringList{QStringLiteral("Curso MOV|20/03/2026|Lluvia"), QStringLiteral("Curso OLD||")}));
        QCOMPARE(c.header->programacion(), QString::number(moved));
        // The label shows the id right-justified to 10 characters with spaces.
        QCOMPARE(label(c.header, "lblProgramacion"), QString::number(moved).rightJustified(10, QLatin1Char(' ')));
        QCOMPARE(c.header->curso(), QStringLiteral("Curso MOV"));
        QVERIFY(c.header->rescheduled());
        QVERIFY(!CatalogFixture::control<QLabel>(c.header, "lblReprogramado")->isHidden());

        // Opened on a course by another screen: no mark, nothing locked.
        c.header->startOn(QString::number(older), QStringLiteral("Curso OLD"));
        QVERIFY(!c.header->rescheduled());
        QVERIFY(CatalogFixture::control<QLabel>(c.header, "lblReprogramado")->isHidden());

        // "Salir" leaves no choice.
        CatalogFixture::whileModal([&] { QVERIFY(!c.header->choose(c.screen, *f.context)); },
                                   [&](QWidget *modal) { CatalogFixture::press(modal, "btnSalir"); });
        QVERIFY(!c.header->chosen());
        QVERIFY(!c.header->rescheduled());
    }

    // The details of the chosen course, the second slot only when there is one, and the enrolled
    // workers against the capacity, marked once exceeded.
    void details_data() { test::addEngineRows(); }
    void details()
    {
        CatalogFixture f(test::currentEngine());
        const qlonglong id = schedule(f, QStringLiteral("SEG"), QDate(2026, 2, 9), 3);
        // A second slot of 00:00:00 to 00:00:00 counts as no second slot, so lblHoraI2 is hidden.
        f.session->exec(QStringLiteral("UPDATE capa_programacion SET horaini1 = '08:00:00', horafin1 = '10:00:00', "
                                       "horaini2 = '00:00:00', horafin2 = '00:00:00', capacidad = 3 "
                                       "WHERE idProgramacion = ?"),
                        {id});
        Carrier c(f);
        // The id is given right-justified to 10, as the label shows it, and load must still find
        // the course.
        c.header->startOn(QString::number(id).rightJustified(10), QStringLiteral("Curso SEG"));
        QVERIFY(c.header->load(f.connection, companyCode(f.company)));
        QCOMPARE(label(c.header, "lblClave"), QStringLiteral("SEG"));
        QCOMPARE(label(c.header, "lblLugar"), QStringLiteral("Aula de SEG"));
        QCOMPARE(label(c.header, "lblFechaI"), QStringLiteral("09/02/2026"));
        QCOMPARE(label(c.header, "lblFechaF"), QStringLiteral("10/02/2026"));
        QCOMPARE(label(c.header, "lblCosto"), QStringLiteral("150.50"));
        QCOMPARE(label(c.header, "lblHoraI1"), QStringLiteral("08:00:00"));
        QVERIFY(CatalogFixture::control<QLabel>(c.header, "lblHoraI2")->isHidden());
        // Three enrolled against a capacity of 3 is not marked: the mark needs enrolled above the
        // capacity.
        QCOMPARE(label(c.header, "lblInscritos"), QStringLiteral("Inscritos 3 / Cupo 3"));

        // Adding a real second slot and lowering the capacity to 2 shows the slot and marks 3 / 2
        // as exceeded.
        f.session->exec(QStringLiteral("UPDATE capa_programacion SET horaini2 = '16:00:00', horafin2 = '18:00:00', "
                                       "capacidad = 2 WHERE idProgramacion = ?"),
                        {id});
        QVERIFY(c.header->load(f.connection, companyCode(f.company)));
        QVERIFY(!CatalogFixture::control<QLabel>(c.header, "lblHoraI2")->isHidden());
        QCOMPARE(label(c.header, "lblHoraF2"), QStringLiteral("18:00:00"));
        QCOMPARE(label(c.header, "lblInscritos"), QStringLiteral("Inscritos 3 / Cupo 2  (cupo excedido)"));

        // Another company's course, or none: no details, the labels keep theirs.
        const qlonglong foreign = schedule(f, QStringLiteral("AJENO"), QDate(2026, 2, 9), 0, 2);
        c.header->startOn(QString::number(foreign), QStringLiteral("Curso AJENO"));
        // load returns false for a course outside the header's company. It leaves the labels as
        // they were and shows no message.
        QVERIFY(!c.header->load(f.connection, companyCode(f.company)));
        QCOMPARE(label(c.header, "lblClave"), QStringLiteral("SEG"));
        QVERIFY(f.messages.texts().isEmpty());
    }
};

QTEST_MAIN(TestCourseHeader)
#include "tst_courseheader.moc"
