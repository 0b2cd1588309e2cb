// The attendance diploma screens over a small company: the course's attendees, which definition each
// screen prints, the document type and signing persons it hands over, one page per worker, and the
// message when there is nothing to print.
#include "reportsui/DiplomaFilterForm.h"
#include "support/EnrollmentFixture.h"

#include <QLineEdit>
#include <QRadioButton>

using namespace capa;
using namespace Qt::Literals::StringLiterals;
using test::EnrollmentFixture;

namespace {

// The fixture's course with workers 1 and 2 who attended and 4 who did not.
struct DiplomaFixture : EnrollmentFixture {
    // Clears company 1's enrolments and every course except the fixture's own, so exactly three
    // enrolments remain.
    explicit DiplomaFixture(Engine engine) : EnrollmentFixture(engine)
    {
        session->exec(u"DELETE FROM capa_empleadoProgramacion WHERE empresa = 1"_s);
        // The placeholder is bound to course, which keeps only that course.
        session->exec(u"DELETE FROM capa_programacion WHERE empresa = 1 AND idProgramacion <> ?"_s, {course});
        enrol(1, u"Si"_s);
        enrol(2, u"Si"_s);
        enrol(4, u"No"_s);
        printToPdf();
    }
};

// Normal and Preimpreso share TFiltroContancia and differ only by the screen string; any name
// other than the three-signature screen falls through to format 4; handOver runs before show.
std::unique_ptr<DiplomaFilterForm> openScreen(DiplomaFixture &f, const QString &screen)
{
    std::unique_ptr<DiplomaFilterForm> form;
    if (screen == u"Normal"_s || screen == u"Preimpreso"_s)
        form = std::make_unique<TFiltroContancia>(*f.context, screen);
    else if (screen == u"TFiltroDiploma3Firmas"_s)
        form = std::make_unique<TFiltroDiploma3Firmas>(*f.context);
    else
        form = std::make_unique<TFiltroDiplomaFormato4>(*f.context);
    f.handOver(*form);
    form->show();
    return form;
}

// Yields entries such as "Tipo='DIPLOMA'", because values already carry their quotes.
QStringList variableTexts(const QList<ReportVariable> &variables)
{
    QStringList out;
    for (const ReportVariable &v : variables)
        out << v.name + u'=' + v.value;
    return out;
}

} // namespace

class TestDiplomas : public QObject {
    Q_OBJECT

private slots:
    void printsEachScreensDiploma_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<QString>("screen");
        QTest::addColumn<bool>("chooseDiploma");
        QTest::addColumn<QString>("definition");
        // Each engine gets one row per screen; chooseDiploma is the optDiploma state set before
        // printing.
        QTest::addColumn<QStringList>("variables"); // after the company set
        for (const Engine e : test::testEngines()) {
            const QByteArray n = test::engineName(e).toUtf8();
            QTest::newRow(n + " normal") << int(e) << u"Normal"_s << false << u"capaDiploma2.fr3"_s
                                         << QStringList{"Tipo='CONSTANCIA'", "Firma='Firma A'", "Puesto='Firma B'"};
            QTest::newRow(n + " pre-printed, as a diploma")
                << int(e) << u"Preimpreso"_s << true << u"capaDiploma1.fr3"_s
                << QStringList{"Tipo='DIPLOMA'", "Firma='Firma A'", "Puesto='Firma B'"};
            QTest::newRow(n + " three signatures")
                << int(e) << u"TFiltroDiploma3Firmas"_s << false << u"CapaDiploma3.fr3"_s
                << QStringList{"Tipo='CONSTANCIA'", "Firma1='Firma A'", "Puesto1='Firma B'", "Firma2='Firma C'",
                               "Puesto2='Firma D'", "Firma3='Firma E'", "Puesto3='Firma F'"};
            // The fourth format hides the type: it is always a "CONSTANCIA", whatever was chosen before.
            QTest::newRow(n + " format 4") << int(e) << u"TFiltroDiplomaFormato4"_s << true << u"capaDiploma4.fr3"_s
                                           << QStringList{"Tipo='CONSTANCIA'", "Capacitador='Firma A'",
                                                          "PorEmpresa='Firma B'", "PorTrabajadores='Firma C'"};
        }
    }
    void printsEachScreensDiploma()
    {
        QFETCH(int, engine);
        QFETCH(QString, screen);
        QFETCH(bool, chooseDiploma);
        QFETCH(QString, definition);
        QFETCH(QStringList, variables);
        DiplomaFixture f(static_cast<Engine>(engine));
        auto form = openScreen(f, screen);
        QCOMPARE(EnrollmentFixture::control<TArrayBrowse>(form.get(), "brwEmpleados")->rowCount(), 2); // attendees
        form->optDiploma->setChecked(chooseDiploma);
        // Boxes are filled in order, so the box at i = 2 gets 'A' + 2, which is "Firma C"; the
        // expected variables map to boxes by position.
        for (int i = 0; i < form->signatureBoxes.size(); ++i)
            form->signatureBoxes.at(i)->setText(u"Firma "_s + QChar(u'A' + i));
        EnrollmentFixture::press(form.get(), "btnGenerar");
        QCOMPARE(f.messages.texts(), QStringList{});
        QCOMPARE(f.printout.definition, definition);
        // mid(3) skips the three variables set from the company, of which the first is NombreE.
        QCOMPARE(variableTexts(f.printout.variables).mid(3), variables);
        QCOMPARE(variableTexts(f.printout.variables).first(), u"NombreE='MINERA DEL NORTE'"_s);
        // One page is printed per attendee, workers 1 and 2; worker 4 did not attend.
        QCOMPARE(f.printout.pages.size(), 2);
        QVERIFY(f.printout.pages.at(0).contains(u"José Ángel Peña Núñez"_s));
        QVERIFY(f.printout.pages.at(1).contains(u"María López Ávila"_s));
        QVERIFY(f.printout.pages.at(1).contains(u"Prevención de riesgos en máquinas"_s));
        QVERIFY(f.printout.pages.at(1).contains(u"Firma A"_s));

        // With a single attendee chosen and row 1 selected, only that worker's page is printed.
        form->optAsistente->setChecked(true);
        QVERIFY(form->brwEmpleados->setCurrentRow(1));
        EnrollmentFixture::press(form.get(), "btnGenerar");
        QCOMPARE(f.printout.pages.size(), 1);
        QVERIFY(f.printout.pages.first().contains(u"María López Ávila"_s));
    }

    // A course nobody attended prints nothing and says so.
    void nothingToPrint_data() { test::addEngineRows(); }
    void nothingToPrint()
    {
        DiplomaFixture f(test::currentEngine());
        // With nobody attending, the browse is empty and the report must not open.
        f.session->exec(u"UPDATE capa_empleadoProgramacion SET asistencia = 'No'"_s);
        auto form = openScreen(f, u"Normal"_s);
        QCOMPARE(form->brwEmpleados->rowCount(), 0);
        EnrollmentFixture::press(form.get(), "btnGenerar");
        // The warning is the only message, and it carries its own title.
        QCOMPARE(f.messages.texts(), QStringList{u"El Reporte no puede ser generado, no se encontro información."_s});
        QCOMPARE(f.messages.messages.first().title, u"¡Atención!"_s);
        // No definition was printed, so no report was generated.
        QVERIFY(f.printout.definition.isEmpty());
    }
};

QTEST_MAIN(TestDiplomas)
#include "tst_diplomas.moc"
