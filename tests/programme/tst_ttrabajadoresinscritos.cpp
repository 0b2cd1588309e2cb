/*
 * Checks the enrolled-workers screen from start to close. An EnrollmentFixture enrols workers into
 * its course and one worker into another course. The screen is built on the fixture's context and
 * handed over to it. It gets the course id through its public programacion field before show() and
 * lists that course's workers with their department and position. Pressing Salir must hide it
 * without raising any message.
 */
#include "framework/TArrayBrowse.h"
#include "programme/TTrabajadoresInscritos.h"
#include "support/EnrollmentFixture.h"

#include <QTest>

using namespace capa;
using namespace Qt::Literals::StringLiterals;
using test::EnrollmentFixture;

class TestTTrabajadoresInscritos : public QObject {
    Q_OBJECT

private slots:
    // The course's enrolled workers with department and position; those of other courses are not listed.
    void listsTheCourse_data() { test::addEngineRows(); }
    void listsTheCourse()
    {
        EnrollmentFixture f(test::currentEngine());
        // Worker 5 and then worker 2 join the fixture's course with different second arguments;
        // the third worker joins a separate course added as OTRO and must not be listed.
        f.enrol(5, u"No"_s);
        f.enrol(2, u""_s);
        f.enrol(1, u"Si"_s, 0, f.addCourse(u"OTRO"_s));
        auto s = std::make_unique<TTrabajadoresInscritos>(*f.context);
        f.handOver(*s);
        // The id arrives with leading blanks, and the screen must still find the course.
        s->programacion = u"  "_s + QString::number(f.course);
        s->show();
        QCOMPARE(s->windowTitle(), u"Trabajadores Inscritos"_s);
        const TArrayBrowse *list = s->list();
        QCOMPARE(list->rowCount(), 2);
        // Row 0 is worker 2 even though worker 5 was enrolled first, so the list is sorted by that
        // number; it is shown right-aligned in nine characters, eight blanks then 2.
        QCOMPARE(list->displayText(0, 1), u"        2"_s);
        QCOMPARE(list->value(0, 2).toString(), u"María"_s);
        QCOMPARE(list->value(0, 5).toString(), u"Producción Estampado"_s);
        QCOMPARE(list->value(0, 6).toString(), u"Operador de Prensa"_s);
        // The apostrophe in the surname survives the query, and a worker without a department
        // shows an empty string.
        QCOMPARE(list->value(1, 3).toString(), u"O'Brien"_s);
        QCOMPARE(list->value(1, 5).toString(), QString());
        test::pressButton(s.get(), "btnSalir");
        QVERIFY(!s->isVisible());
        // Neither loading nor closing the screen may raise a message.
        QVERIFY(f.messages.messages.isEmpty());
    }
};

QTEST_MAIN(TestTTrabajadoresInscritos)
#include "tst_ttrabajadoresinscritos.moc"
