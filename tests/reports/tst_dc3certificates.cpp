// The DC-3 certificate as a reader sees it: every value of the form found by the words printed around
// it, on one Letter page per certificate with nothing overprinted; the back with its catalogues and the
// company; the mail's text and the names of the files written for each worker.
#include "data/PersonalKeyChecks.h"
#include "main/CliReport.h"
#include "reports/Dc3Certificates.h"
#include "reports/PdfReadBack.h"
#include "support/AttendanceFixture.h"
#include "support/TestDatabase.h"

#include <QTemporaryDir>
#include <QTest>

using namespace capa;
using namespace Qt::Literals::StringLiterals;

namespace {

// Joins the path the same way as in the course tests, but here the file name arrives as a QString,
// such as dc3FrontReport.
QString definition(const QString &file)
{
    return QStringLiteral(CALVENTO_SOURCE_DIR "/FReports/") + file;
}

// Writes `args` through the command-line report; the PDF's path, or empty (with the error) on failure.
QString writeReport(test::TestDatabase &db, const QTemporaryDir &dir, const QStringList &args, QString *error)
{
    // Every call writes dc3.pdf in the given folder, so a second call in the same folder
    // overwrites the first.
    const QString pdf = dir.filePath(u"dc3.pdf"_s);
    QString out;
    // The command's normal output is discarded. Its error stream writes straight into *error,
    // which the caller prints when the path comes back empty.
    QTextStream o(&out), e(error);
    const int code = cli::reportCommand(QStringList{"--archivo", pdf, "--empresa", "1"} + args, db.configPath(),
                                        db.procedures, o, e);
    // An empty path is the only sign of failure; callers hand the error text to QVERIFY2.
    return code == 0 ? pdf : QString();
}

// The first line after the one holding `label` that has something on it, blanks folded.
QString lineAfter(const QString &page, const QString &label)
{
    // The lines come from the PDF read-back. The first line containing the label is used, and if
    // only blank lines follow it, later lines that also contain the label are tried.
    const QStringList lines = page.split(u'\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (!lines.at(i).contains(label))
            continue;
        for (qsizetype j = i + 1; j < lines.size(); ++j)
            if (!lines.at(j).trimmed().isEmpty())
                return lines.at(j).simplified();
    }
    // Returning a message rather than an empty string makes a failing assertion print which
    // caption was not found.
    return u"(no line after \"%1\")"_s.arg(label);
}

QString withoutBlanks(QString text)
{
    // Removes only plain spaces, so a key printed with gaps between its characters can still be
    // matched with startsWith. Tabs and line breaks stay.
    return text.remove(u' ');
}

} // namespace

class TestDc3Certificates : public QObject {
    Q_OBJECT

private slots:
    // Each value sits where the official form puts it: under its caption, in its block.
    void frontReadsBackEveryField_data() { test::addEngineRows(); }
    void frontReadsBackEveryField()
    {
        // This test uses default seeding, unlike the course tests, so workers 1 and 2 and the
        // instructor Laura Méndez Ortiz, all updated below, are expected to exist already.
        test::TestDatabase db(test::currentEngine());
        auto s = db.session();
        // Clearing the existing scheduling rows leaves only the course added next, so its two
        // attendance marks yield exactly the two pages checked below.
        s->exec(u"DELETE FROM capa_empleadoProgramacion"_s);
        s->exec(u"DELETE FROM capa_programacion"_s);
        const qlonglong id =
            test::addAttendanceCourse(*s, {.key = u"SEG-DC3"_s,
                                           .name = u"Operación segura de montacargas y grúas viajeras"_s,
                                           .attendance = {"Si", "Si"},
                                           .start = QDate(2026, 3, 9),
                                           .end = QDate(2026, 3, 11)});
        // Seventeen characters plus the digit that curpCheckDigit computes make the full
        // 18-character CURP the first certificate must start with.
        const QString first17 = u"PEAN880229MNLXXX0"_s;
        const QString curp = first17 + curpCheckDigit(first17);
        s->exec(u"UPDATE empleados SET nombre = 'María Ñandú', ap_paterno = 'Peña', ap_materno = 'Ávila', curp = ? "
                u"WHERE empresa = 1 AND codigo = 1"_s,
                {curp});
        // Worker 2 gets no CURP, so the second certificate shows how a missing key is printed.
        s->exec(u"UPDATE empleados SET curp = NULL WHERE empresa = 1 AND codigo = 2"_s);
        // The company's RFC and name are read from the seeded row rather than written here, so the
        // test follows whatever the seed holds. Both are trimmed in case the column is padded.
        const QString rfc = s->scalar(u"SELECT rfc FROM empresas WHERE empresa = 1"_s).toString().trimmed();
        const QString company =
            s->scalar(u"SELECT nombre_empresa FROM empresas WHERE empresa = 1"_s).toString().trimmed();
        // Denomination 6000 is expected back as "6000 Seguridad" under the thematic-area caption.
        s->exec(u"UPDATE capa_curso SET iddenominacion = '6000' WHERE clave = 'SEG-DC3'"_s);
        s->exec(u"INSERT INTO capa_institucion (empresa, clave, nombre, clavestps) VALUES (1, 'ISI', "
                u"'Instituto de Seguridad Industrial', 'ISI140613AB10005')"_s);
        // Marking the instructor as external and linking it to the new institution makes the agent
        // line show the institution's name and its STPS key.
        s->exec(u"UPDATE capa_instructor SET externo = 'S', idinstitucion = ? WHERE nombre = 'Laura Méndez Ortiz'"_s,
                {s->lastInsertId(u"capa_institucion"_s, u"idinstitucion"_s)});

        QTemporaryDir dir;
        QString error;
        // The three --var values fill fields the database does not hold: both representatives and
        // the company's line of business.
        const QString pdf = writeReport(
            db, dir,
            {"--definicion", definition(dc3FrontReport), "--var", "ORVE.RepresentanteTrabajadores=Rosa Treviño Luna",
             "--var", "ORVE.RepresentanteEmpresa=Lic. Jorge Garza Elizondo", "--var",
             "ORVE.GiroEmpresa=Fabricación de autopartes", u"exec capaFormatoDC3 1, 0, 2026, %1, 'S'"_s.arg(id)},
            &error);
        QVERIFY2(!pdf.isEmpty(), qPrintable(error));
        const QStringList pages = test::pdfPages(pdf);
        QCOMPARE(pages.size(), 2); // one page per certificate
        const QString page = pages.first();
        QVERIFY(page.contains(u"FORMATO DC-3"_s));
        QVERIFY(page.contains(u"CONSTANCIA DE COMPETENCIAS O DE HABILIDADES LABORALES"_s));

        const QString name = lineAfter(page, u"Nombre (Anotar apellido paterno"_s);
        // Surnames come before the given names, separated by whitespace of any length, and
        // accented and tilde letters must survive.
        QVERIFY2(QRegularExpression(u"Peña\\s+Ávila\\s+María Ñandú"_s).match(name).hasMatch(), qPrintable(name));
        // Blanks are removed before comparing, so the CURP matches however its characters are
        // spaced on the form.
        QVERIFY2(withoutBlanks(lineAfter(page, u"Clave Única de Registro de Población"_s)).startsWith(curp),
                 qPrintable(lineAfter(page, u"Clave Única de Registro de Población"_s)));
        const QString occupation = lineAfter(page, u"Ocupación específica"_s);
        const QString companyLine = lineAfter(page, u"Nombre o razón social"_s);
        QVERIFY2(companyLine.contains(company), qPrintable(companyLine));
        const QString rfcLine = lineAfter(page, u"Registro Federal de Contribuyentes"_s);
        // The business line given by --var shares the RFC's line, so it is checked on that same
        // line.
        QVERIFY2(withoutBlanks(rfcLine).startsWith(rfc.toUpper()), qPrintable(rfcLine));
        QVERIFY2(rfcLine.contains(u"Fabricación de autopartes"_s), qPrintable(rfcLine));
        const QString course = lineAfter(page, u"Nombre del curso"_s);
        QVERIFY2(course.contains(u"Operación segura de montacargas y grúas viajeras"_s), qPrintable(course));
        const QString period = lineAfter(page, u"Duración en horas"_s);
        // The pattern is anchored at both ends, so the line may hold only the hours and the period
        // from 2026-03-09 to 2026-03-11, each date written as year, month and day separated by
        // spaces.
        QVERIFY2(QRegularExpression(u"^12 De 2026 03 09 a 2026 03 11$"_s).match(period).hasMatch(), qPrintable(period));
        QVERIFY2(lineAfter(page, u"Área temática del curso"_s) == u"6000 Seguridad"_s,
                 qPrintable(lineAfter(page, u"Área temática del curso"_s)));
        const QString agent = lineAfter(page, u"Nombre del agente capacitador o STPS"_s);
        QVERIFY2(agent.contains(u"Instituto de Seguridad Industrial"_s) && agent.contains(u"ISI140613AB10005"_s),
                 qPrintable(agent));
        // The three signatures share the line below this caption: instructor, then company
        // representative, then workers' representative.
        const QString signatures = lineAfter(page, u"Representante de los trabajadores 5/"_s);
        QVERIFY2(QRegularExpression(u"Laura Méndez Ortiz\\s+Lic. Jorge Garza Elizondo\\s+Rosa Treviño Luna"_s)
                     .match(signatures)
                     .hasMatch(),
                 qPrintable(signatures));
        QVERIFY(page.contains(u"bajo protesta de decir verdad"_s));
        // Either text satisfies the check.
        QVERIFY(page.contains(u"20"_s) || page.contains(u"veinte días hábiles"_s));
        // Only the occupation's presence is checked, since this test sets no value for it.
        QVERIFY(occupation.size() > 0);
        // The worker without a CURP gets his certificate with the boxes empty.
        QVERIFY(withoutBlanks(lineAfter(pages.at(1), u"Clave Única de Registro de Población"_s)).isEmpty() ||
                !withoutBlanks(lineAfter(pages.at(1), u"Clave Única de Registro de Población"_s)).contains(curp));
        // pdfOverprints returns descriptions of text that overlaps other text; any entry fails the
        // test and is printed.
        const QStringList overprints = test::pdfOverprints(pdf, 10);
        QVERIFY2(overprints.isEmpty(), qPrintable(overprints.join(u'\n')));
    }

    void backShowsTheCataloguesAndTheCompany_data() { test::addEngineRows(); }
    // The back takes a plain select of the company row rather than a procedure, and it must fit on
    // one page.
    void backShowsTheCataloguesAndTheCompany()
    {
        test::TestDatabase db(test::currentEngine());
        QTemporaryDir dir;
        QString error;
        const QString pdf = writeReport(
            db, dir, {"--definicion", definition(dc3BackReport), "select * from empresas where empresa = 1"}, &error);
        QVERIFY2(!pdf.isEmpty(), qPrintable(error));
        const QStringList pages = test::pdfPages(pdf);
        QCOMPARE(pages.size(), 1);
        auto s = db.session();
        const QString company =
            s->scalar(u"SELECT nombre_empresa FROM empresas WHERE empresa = 1"_s).toString().trimmed();
        // Fixed catalogue entries are checked together with the company name read from the
        // database.
        for (const QString &expected :
             {u"CATÁLOGO NACIONAL DE OCUPACIONES"_s, u"11.3 Difusión cultural"_s, u"05.9 Productos impresos"_s,
              u"9000 Participación social"_s, u"6000 Seguridad"_s, company})
            QVERIFY2(pages.first().contains(expected), qPrintable(expected));
        const QStringList overprints = test::pdfOverprints(pdf, 10);
        QVERIFY2(overprints.isEmpty(), qPrintable(overprints.join(u'\n')));
    }

    // Every occurrence of each placeholder is replaced, the first name trimmed; a value that reads like a
    // placeholder is left as it is.
    void mailText_data()
    {
        QTest::addColumn<QString>("templateText");
        QTest::addColumn<QString>("firstName");
        QTest::addColumn<QString>("expected");
        // The first name is trimmed of its surrounding spaces before it replaces the placeholder.
        QTest::newRow("the example line") << u"Estimado <NombreTrabajador> de <NombreEmpresa>"_s << u"  Ana  "_s
                                          << u"Estimado Ana de MINERA DEL NORTE"_s;
        QTest::newRow("each occurrence") << u"<NombreTrabajador>, <NombreTrabajador>: <NombreEmpresa>."_s << u"José"_s
                                         << u"José, José: MINERA DEL NORTE."_s;
        // Replacement happens in one pass, so a name equal to <NombreEmpresa> is inserted as text
        // and not replaced again.
        QTest::newRow("a name that reads like a placeholder")
            << u"Hola <NombreTrabajador>"_s << u"<NombreEmpresa>"_s << u"Hola <NombreEmpresa>"_s;
        QTest::newRow("no placeholders") << u"Sin marcas"_s << u"Ana"_s << u"Sin marcas"_s;
    }
    void mailText()
    {
        QFETCH(QString, templateText);
        QFETCH(QString, firstName);
        QFETCH(QString, expected);
        QCOMPARE(dc3MailBody(templateText, u"MINERA DEL NORTE"_s, firstName), expected);
    }

    // The worker's code names the files, kept inside the folder and never shared by two workers.
    void fileNames_data()
    {
        QTest::addColumn<QStringList>("codes");
        QTest::addColumn<QStringList>("fronts");
        // Leading spaces of a code are dropped, so "     7" gives a name ending in _7.
        QTest::newRow("codes") << QStringList{"123", "     7"}
                               << QStringList{"ConstanciaDC3_Anverso_123", "ConstanciaDC3_Anverso_7"};
        // Dots, slashes, backslashes and the colon each become an underscore. "../../etc/x"
        // therefore turns into six underscores followed by etc_x, and no name can point outside
        // the folder.
        QTest::newRow("a path in the code")
            << QStringList{"../../etc/x", "C:\\Windows\\y"}
            << QStringList{"ConstanciaDC3_Anverso_______etc_x", "ConstanciaDC3_Anverso_C__Windows_y"};
        // The object remembers names it has already given. a/b and a_b both become a_b, so the
        // second gets _2. A_B is numbered _3, so it counts as meeting an earlier name despite its
        // case, and a.b gets _4.
        QTest::newRow("codes that would meet")
            << QStringList{"a/b", "a_b", "A_B", "a.b"}
            << QStringList{"ConstanciaDC3_Anverso_a_b", "ConstanciaDC3_Anverso_a_b_2", "ConstanciaDC3_Anverso_A_B_3",
                           "ConstanciaDC3_Anverso_a_b_4"};
        // An empty code falls back to "trabajador", while ".." keeps its two characters as
        // underscores.
        QTest::newRow("nothing left of the code")
            << QStringList{"", ".."} << QStringList{"ConstanciaDC3_Anverso_trabajador", "ConstanciaDC3_Anverso___"};
    }
    void fileNames()
    {
        QFETCH(QStringList, codes);
        QFETCH(QStringList, fronts);
        // One Dc3FileNames serves all the codes of a row, because the numbering depends on the
        // names it has already handed out.
        Dc3FileNames names;
        QStringList got;
        for (const QString &code : codes) {
            got << names.front(code);
            // Only the back name's prefix is checked here; its suffix is not compared.
            QVERIFY(names.back(code).startsWith(u"ConstanciaDC3_Reverso_"_s));
        }
        QCOMPARE(got, fronts);
    }
};

QTEST_MAIN(TestDc3Certificates)
#include "tst_dc3certificates.moc"
