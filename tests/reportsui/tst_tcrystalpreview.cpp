// The preview of the reports that read the database themselves, driven the way callers drive it:
// New, cReport, Crea, AbreSubreporte, Parametro / SelectString, WMSize, Show.
#include "data/CompanyCode.h"
#include "data/TAdoDataSource.h"
#include "framework/MessageService.h"
#include "framework/ScreenContext.h"
#include "reports/PdfReadBack.h"
#include "reportsui/ReportPageView.h"
#include "reportsui/ReportPreview.h"
#include "reportsui/TCrystalPreview.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace capa;

namespace {

// Two parameters: empresa is an integer with no default, so a run without it fails (the last
// failure row). nombre defaults to empty, and the WHERE clause then drops the name test through
// :nombre = ''. The title band prints [NombreE] and [nombre], the data band prints one line per
// course, and the Areas subreport prints its own rows from a stored procedure. The first test
// expects these as four PDF lines.
const char *kCourses = R"(<report title="Cursos de la empresa">
  <parameter name="empresa" type="integer"/>
  <parameter name="nombre" type="text" default=""/>
  <query>
    SELECT clave, nombre FROM capa_curso
    WHERE empresa = :empresa AND (nombre = :nombre OR :nombre = '') ORDER BY clave
  </query>
  <band type="title" height="8"><text x="0" y="0" width="190" height="6">[NombreE] - [nombre]</text></band>
  <band type="data" height="6"><text x="0" y="0" width="190" height="5">Curso [Datos."clave"] [Datos."nombre"]</text></band>
  <subreport name="Areas" title="Areas">
    <query>exec CapaReporteCatalogoAreaTematica</query>
    <band type="data" height="6"><text x="0" y="0" width="190" height="5">Area [Datos."iddenominacion"]</text></band>
  </subreport>
</report>)";

// The application's data source over a demo database with three courses of company 1.
struct Fixture {
    // Members are built in declaration order, not in the order of this list, so messages and
    // source must stay declared above context, which keeps them by reference and by pointer.
    explicit Fixture(Engine engine)
        : db(engine), source(db.backend()), context{messages,
                                                    db.backend(),
                                                    &source,
                                                    nullptr,
                                                    [this](const QString &key) {
                                                                                    // The lookup runs at call time, so the Empresa and
                                                                                    // NombreEmpresa values inserted further down in the
                                                                                    // body are the ones seen.
                                                                                    return values.value(key); },
                                                    {}}
    {
        // Seeds three courses of company 1 through bound ? values. One name carries an apostrophe
        // and one reads as SQL, and the first test checks that the latter only ever acts as text.
        auto s = db.session();
        for (const auto &[key, name] : {std::pair{"SEG-01", "Seguridad O'Brien"},
                                        {"ADM-02", "Administración"},
                                        {"XSQ-03", "'; DELETE FROM capa_curso; --"}})
            s->exec(QStringLiteral("INSERT INTO capa_curso (empresa, clave, nombre, tothoras, costo_persona, "
                                   "capacidad, estatus) VALUES (1, ?, ?, 8, 0, 10, 'ACTIVO')"),
                    {QString::fromUtf8(key), QString::fromUtf8(name)});
        // Connect comes after seeding, and qFatal ends the whole run because no test can proceed
        // without a connection.
        if (!source.Connect())
            qFatal("no connection");
        values.insert(QStringLiteral("Empresa"), companyCode(1));
        values.insert(QStringLiteral("NombreEmpresa"), QStringLiteral("Aceros D'León"));
        // The definition goes to reportes/rptCursos.rpt under the temporary folder, which is the
        // folder rutaReporte is expected to find when that folder is the working directory.
        QDir(folder.path()).mkpath(QStringLiteral("reportes"));
        QFile file(folder.filePath(QStringLiteral("reportes/rptCursos.rpt")));
        if (!file.open(QIODevice::WriteOnly))
            qFatal("cannot write the definition");
        // The QFile closes when it leaves scope at the end of the constructor, so the definition
        // is complete before any test opens it.
        file.write(kCourses);
    }

    test::TestDatabase db;
    TAdoDataSource source;
    RecordingMessageService messages;
    QHash<QString, QVariant> values;
    ScreenContext context;
    // Removed with its contents when the fixture is destroyed, so each test starts from its own
    // freshly written definition.
    QTemporaryDir folder;
};

// Returns an empty list when there is no panel or the PDF cannot be saved, so the caller's
// comparison fails instead of crashing. Otherwise it returns every non-empty text line of every
// page, trimmed, in page order.
QStringList pdfLines(ReportPreviewPanel *panel, const QString &file)
{
    if (!panel || !panel->savePdf(file))
        return {};
    QStringList lines;
    for (const QString &page : test::pdfPages(file))
        for (const QString &line : page.split(u'\n', Qt::SkipEmptyParts))
            lines << line.trimmed();
    return lines;
}

} // namespace

class TestTCrystalPreview : public QObject {
    Q_OBJECT

private slots:
    void operationsInTheOrderCallersUseThem_data() { test::addEngineRows(); }
    void operationsInTheOrderCallersUseThem()
    {
        // A fresh fixture per engine row, so the three seeded courses are the only ones of company
        // 1.
        Fixture f(test::currentEngine());
        // A shown parent for the preview, so the checks that the preview is not modal have a
        // window to stay usable.
        QWidget opener;
        opener.show();
        // rutaReporte resolves against the working folder. The folder is switched to the temporary
        // one only for this call and restored right after, before anything else depends on it.
        const QString previous = QDir::currentPath();
        QDir::setCurrent(f.folder.path()); // "reportes" in the working folder, as the program finds it
        const QString path = TCrystalPreview::rutaReporte(QStringLiteral("RPTCURSOS.RPT"));
        QDir::setCurrent(previous);
        QCOMPARE(QFileInfo(path).absolutePath(),
                 QFileInfo(f.folder.filePath(QStringLiteral("reportes"))).absoluteFilePath());

        auto *preview = new TCrystalPreview(f.context, &opener);
        preview->cReport = path; // another letter case than the file's: found all the same
        // The steps run in the callers' order. SelectString comes after AbreSubreporte and so
        // filters the Areas rows, which is why only 1000 and 9000 reach the PDF. Parametro sets
        // the main query's values before Show runs it.
        QVERIFY(preview->Crea());
        QVERIFY(preview->AbreSubreporte(QStringLiteral("Areas")));
        QVERIFY(preview->SelectString(QStringLiteral("Datos.\"iddenominacion\" in ('1000', '9000')")));
        QVERIFY(preview->Parametro(QStringLiteral("empresa"), 1));
        // Only XSQ-03 has exactly this name, hence a row count of one. The count check below shows
        // the value was compared as data and deleted nothing.
        QVERIFY(preview->Parametro(QStringLiteral("nombre"), QStringLiteral("'; DELETE FROM capa_curso; --")));
        preview->WMSize(400, 400);
        QVERIFY(preview->Show(1));

        QVERIFY(preview->isVisible());
        QVERIFY(!preview->isModal()); // the opener stays usable
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        // WMSize(400, 400) gives the window height checked here, and the panel fills the contents
        // rect inset by 4 pixels on each side.
        QCOMPARE(preview->height(), 400);
        QCOMPARE(preview->panel()->geometry(), preview->contentsRect().marginsRemoved(QMargins(4, 4, 4, 4)));
        QCOMPARE(preview->windowTitle(), QStringLiteral("ORVE - Cursos de la empresa"));
        QCOMPARE(preview->rowCount(), 1);
        QCOMPARE(preview->panel()->view()->pageCount(), 2);
        const QStringList lines = pdfLines(preview->panel(), f.folder.filePath(QStringLiteral("vista.pdf")));
        QCOMPARE(lines, (QStringList{"Aceros D'León - '; DELETE FROM capa_curso; --",
                                     "Curso XSQ-03 '; DELETE FROM capa_curso; --", "Area 1000", "Area 9000"}));
        QCOMPARE(f.db.session()->scalar(QStringLiteral("SELECT count(*) FROM capa_curso WHERE empresa = 1")).toInt(),
                 3);
        QVERIFY(f.db.errors.errors.isEmpty());

        // Closing through the panel's btnCerrar button must hide the preview.
        QTest::mouseClick(preview->panel()->findChild<QPushButton *>(QStringLiteral("btnCerrar")), Qt::LeftButton);
        QVERIFY(!preview->isVisible());
    }

    // Each row breaks exactly one step, and message is a substring expected in the single error's
    // description.
    void aFailedStepIsReportedOnceAndNothingShows_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("subreport");
        QTest::addColumn<QString>("parameter"); // name=value
        QTest::addColumn<QString>("formula");
        QTest::addColumn<QString>("message");
        QTest::newRow("missing definition") << QStringLiteral("noExiste.rpt") << QString() << QString() << QString()
                                            << QStringLiteral("No se pudo leer la definición");
        QTest::newRow("unknown sub-report") << QStringLiteral("rptCursos.rpt") << QStringLiteral("Temas") << QString()
                                            << QString() << QStringLiteral("no tiene el subreporte \"Temas\"");
        QTest::newRow("unknown parameter") << QStringLiteral("rptCursos.rpt") << QString() << QStringLiteral("codigo=1")
                                           << QString() << QStringLiteral("no tiene el parámetro \"codigo\"");
        QTest::newRow("value of the wrong type")
            << QStringLiteral("rptCursos.rpt") << QString() << QStringLiteral("empresa=uno") << QString()
            << QStringLiteral("El parámetro empresa debe ser un número entero");
        // The formula is 23 characters long, so position 24 is just after its last character,
        // where the trailing and has nothing to its right.
        QTest::newRow("formula that does not parse")
            << QStringLiteral("rptCursos.rpt") << QString() << QStringLiteral("empresa=1")
            << QStringLiteral("Datos.clave = 'SEG' and") << QStringLiteral("Fórmula de selección, posición 24");
        QTest::newRow("formula naming a missing field")
            << QStringLiteral("rptCursos.rpt") << QString() << QStringLiteral("empresa=1")
            << QStringLiteral("Datos.precio > 0") << QStringLiteral("no tiene el campo \"precio\"");
        // There is no Parametro call at all. Since empresa has no default in the definition, Show
        // is the step that fails.
        QTest::newRow("required parameter not given")
            << QStringLiteral("rptCursos.rpt") << QString() << QString() << QString()
            << QStringLiteral("Falta el valor del parámetro "
                              "empresa");
    }
    // Every step runs even after an earlier one failed, and the return values are ignored. The
    // checks require that Show still returns false, nothing is shown, exactly one data error is
    // logged and no message box is used.
    void aFailedStepIsReportedOnceAndNothingShows()
    {
        QFETCH(QString, file);
        QFETCH(QString, subreport);
        QFETCH(QString, parameter);
        QFETCH(QString, formula);
        QFETCH(QString, message);
        Fixture f(Engine::SQLite);
        TCrystalPreview preview(f.context);
        preview.cReport = f.folder.filePath(QStringLiteral("reportes/") + file);
        preview.Crea();
        if (!subreport.isEmpty())
            preview.AbreSubreporte(subreport);
        // The value stays a QString. "1" is accepted for the integer empresa, since the formula
        // rows must fail on their formula and not on the parameter, while "uno" is refused.
        if (!parameter.isEmpty())
            preview.Parametro(parameter.section(u'=', 0, 0), parameter.section(u'=', 1));
        if (!formula.isEmpty())
            preview.SelectString(formula);
        preview.WMSize(400, 400);
        QVERIFY(!preview.Show(1));
        QVERIFY(!preview.isVisible());
        QCOMPARE(f.db.errors.errors.size(), 1);
        const DataError &error = f.db.errors.errors.first();
        QVERIFY2(error.description.contains(message), qPrintable(error.description));
        // The label carries the file name as set, without its folder; for example, the first row
        // gives Reporte noExiste.rpt.
        QCOMPARE(error.label, QStringLiteral("Reporte ") + file);
        QVERIFY(f.messages.messages.isEmpty());
    }
};

QTEST_MAIN(TestTCrystalPreview)
#include "tst_tcrystalpreview.moc"
