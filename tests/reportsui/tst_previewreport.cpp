/*
 * Checks the report preview and the report entry points against a 130-row SQLite query and a
 * listing definition that initTestCase writes into a temporary "FReports" folder. The preview's
 * recorded pages are replayed into a second PDF, and their text is compared page by page with the
 * PDF the preview saves itself; then navigation, zoom and painting are exercised. ReportGenerator
 * is driven through recording message and error services to see which questions, refusals and
 * windows each case produces. ReportDesigner is checked for live preview, error reporting and
 * saving. The folder, database, source and query are shared by every test function.
 */
#include "data/TAdoDataSource.h"
#include "data/TSQLQuery.h"
#include "framework/MessageService.h"
#include "reports/PdfReadBack.h"
#include "reportsui/ReportDesigner.h"
#include "reportsui/ReportPageView.h"
#include "reportsui/ReportPreview.h"
#include "reportsui/ReportWindows.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPainter>
#include <QPdfWriter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace capa;

namespace {

// The data band prints both fields of each row, the summary prints the total "Suma" of "numero"
// with no decimals, and the footer numbers the sheets. At a height of 5 per data row, the 130 rows
// alone need 650, which is what spreads the listing over several pages.
const char *kListing = R"(<report title="Renglones">
  <total name="Suma" function="sum" value='Datos."numero"'/>
  <band type="title" height="10"><text x="0" y="0" width="190" height="8" size="12">[NombreE]</text></band>
  <band type="columnHeader" height="6"><text x="0" y="0" width="60" height="5" bold="true">Numero y texto</text></band>
  <band type="data" height="5">
    <text x="0" y="0" width="20" height="5">[Datos."numero"]</text>
    <text x="25" y="0" width="60" height="5">[Datos."texto"]</text>
  </band>
  <band type="summary" height="6"><text x="0" y="0" width="100" height="5">Suma: [Suma|N0]</text></band>
  <band type="pageFooter" height="5"><text x="100" y="0" width="90" height="5" align="right">Hoja [Page] de [TotalPages]</text></band>
</report>)";

// Writes what the preview holds, page by page, to a PDF so it can be read like the report's own.
QStringList previewText(const ReportPageView &view, QSizeF pageMm, const QString &file)
{
    QPdfWriter writer(file);
    writer.setPageSize(QPageSize(pageMm, QPageSize::Millimeter));
    // Zero margins keep the picture's origin at the page corner, where the preview drew it.
    writer.setPageMargins(QMarginsF());
    if (view.pageCount() > 0) // at the pictures' own resolution, so they play back unscaled
        writer.setResolution(view.pages().first().logicalDpiX());
    QPainter painter(&writer);
    for (int i = 0; i < view.pageCount(); ++i) {
        if (i > 0)
            writer.newPage();
        // The writer's resolution was taken from the first page, so a page recorded at that same
        // DPI gets a scale of 1.0. A page recorded at 96 DPI against a 192 DPI writer would be
        // drawn at 2.0.
        const double scale = writer.logicalDpiX() / double(view.pages().at(i).logicalDpiX());
        // Save and restore keep each page's scale from compounding onto the next page.
        painter.save();
        painter.scale(scale, scale);
        painter.drawPicture(0, 0, view.pages().at(i));
        painter.restore();
    }
    // The painter is ended before the file is read back, so the PDF on disk is complete.
    painter.end();
    return test::pdfPages(file);
}

// Closes the modal window that opens next, after `check` has looked at it.
void whenModalOpens(std::function<void(QWidget *)> check)
{
    // A zero-delay shot runs on the next event-loop pass. When the code under test opens a modal
    // dialog, that pass happens inside the dialog's own loop, so the check sees the dialog as the
    // active modal widget. If nothing opens, the callback waits until the caller processes events
    // and then receives null.
    QTimer::singleShot(0, [check] {
        QWidget *modal = QApplication::activeModalWidget();
        check(modal);
        // A modal widget that is not a QDialog is only checked, not closed.
        if (auto *dialog = qobject_cast<QDialog *>(modal))
            dialog->accept();
    });
}

} // namespace

class TestPreviewReport : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<test::TestDatabase>(Engine::SQLite, std::nullopt);
        m_source = std::make_unique<TAdoDataSource>(m_db->backend());
        QVERIFY(m_source->Connect());
        // The recursive CTE counts i from 1 to 130, so "numero" runs 1..130 and "texto" is
        // "Renglon " followed by the number.
        m_rows = std::make_unique<TSQLQuery>(
            m_source.get(), SqlStatement(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 "
                                                        "FROM n WHERE i < 130) SELECT i AS numero, "
                                                        "'Renglon ' || i AS texto FROM n")));
        QCOMPARE(m_rows->RecCount(), 130);
        QVERIFY(m_folder.isValid());
        // Every generator test points at this folder, and the listing is written into it as
        // renglones.fr3.
        QVERIFY(QDir(m_folder.path()).mkpath(QStringLiteral("FReports")));
        QFile file(m_folder.filePath(QStringLiteral("FReports/renglones.fr3")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(kListing);
    }

    void previewShowsTheSamePagesAsThePdf()
    {
        ReportJob job;
        job.definitionPath = m_folder.filePath(QStringLiteral("FReports/renglones.fr3"));
        // "Datos" is the name the definition's field references use, so the query's result has to
        // be registered under it.
        job.dataSets = {{QStringLiteral("Datos"), &m_rows->result()}};
        job.variables = reportVariableValues(
            {{QStringLiteral("ORVE"), QStringLiteral("NombreE"), QStringLiteral("'Aceros D'Leon'")}});
        QString error;
        const auto definition = job.readDefinition(&error);
        QVERIFY2(definition, qPrintable(error));
        const auto renderer = job.renderer(*definition, &error);
        QVERIFY2(renderer, qPrintable(error));
        RecordingMessageService messages;
        ReportPreview preview(*definition, *renderer, messages);
        preview.show();

        const QString pdf = m_folder.filePath(QStringLiteral("directo.pdf"));
        QVERIFY(preview.savePdf(pdf));
        const QStringList direct = test::pdfPages(pdf);
        // The preview must hold exactly as many pages as the PDF it saves, and at least three.
        QVERIFY(direct.size() >= 3);
        QCOMPARE(preview.view()->pageCount(), direct.size());
        const QStringList shown =
            previewText(*preview.view(), definition->pageSizeMm(), m_folder.filePath(QStringLiteral("vista.pdf")));
        QCOMPARE(shown.size(), direct.size());
        for (int i = 0; i < direct.size(); ++i)
            QCOMPARE(shown.at(i).simplified(), direct.at(i).simplified());
        // 1 + 2 + … + 130 = 130·131/2 = 8515, which the N0 format prints with a thousands
        // separator as "8,515" in the summary on the last page.
        QVERIFY(direct.last().contains(QStringLiteral("Suma: 8,515")));
        QVERIFY(direct.first().contains(QStringLiteral("Aceros D'Leon")));

        // Navigation and zoom.
        auto *label = preview.findChild<QLabel *>(QStringLiteral("lblPagina"));
        // The label counts from 1, while currentPage counts from 0. After "btnUltima" the current
        // page is the count minus one, and "btnSiguiente" is disabled there.
        QCOMPARE(label->text(), QStringLiteral("Página 1 de %1").arg(direct.size()));
        QTest::mouseClick(preview.findChild<QPushButton *>(QStringLiteral("btnSiguiente")), Qt::LeftButton);
        QCOMPARE(label->text(), QStringLiteral("Página 2 de %1").arg(direct.size()));
        QTest::mouseClick(preview.findChild<QPushButton *>(QStringLiteral("btnUltima")), Qt::LeftButton);
        QCOMPARE(preview.view()->currentPage(), direct.size() - 1);
        QVERIFY(!preview.findChild<QPushButton *>(QStringLiteral("btnSiguiente"))->isEnabled());
        const QSize before = preview.view()->pageImage(0, 1.0).size();
        // The second argument of pageImage is a zoom factor, so 2.0 doubles both sides of the
        // image.
        QCOMPARE(preview.view()->pageImage(0, 2.0).size(), before * 2);
        // A page is drawn, not blank.
        const QImage page = preview.view()->pageImage(0, 1.0);
        // Any byte below 128 means some dark pixel exists; an all-white page fails this check.
        QVERIFY(std::any_of(page.bits(), page.bits() + page.sizeInBytes(), [](uchar b) { return b < 128; }));
    }

    void generatorAsksStopsAndReportsThroughTheGui_data()
    {
        // Each row gives the definition file, whether data is passed, the Yes/No answers given to
        // questions in order, the expected return value, the messages expected in order, and the
        // object name of the modal window expected (empty when none).
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("withData");
        QTest::addColumn<QList<bool>>("answers");
        QTest::addColumn<bool>("result");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QString>("window");
        QTest::newRow("missing, answered No")
            << QStringLiteral("nuevo.fr3") << true << QList<bool>{false} << false
            << QStringList{"¿ No Existe el reporte, desea crear uno nuevo ?", "Proceso Cancelado"} << QString();
        QTest::newRow("missing, answered Yes")
            << QStringLiteral("nuevo.fr3") << true << QList<bool>{true} << true
            << QStringList{"¿ No Existe el reporte, desea crear uno nuevo ?"} << QStringLiteral("ReportDesigner");
        QTest::newRow("no data") << QStringLiteral("renglones.fr3") << false << QList<bool>{} << false
                                 << QStringList{"No paso datos a imprimir"} << QString();
        QTest::newRow("preview") << QStringLiteral("renglones.fr3") << true << QList<bool>{} << true << QStringList{}
                                 << QStringLiteral("ReportPreview");
        // The backslashes, the leading "..", and the different letter case of "Freports" and
        // "RENGLONES" must still resolve to renglones.fr3 in the report folder.
        QTest::newRow("relative Windows path") << QStringLiteral("..\\Freports\\RENGLONES.fr3") << true << QList<bool>{}
                                               << true << QStringList{} << QStringLiteral("ReportPreview");
    }

    void generatorAsksStopsAndReportsThroughTheGui()
    {
        QFETCH(QString, file);
        QFETCH(bool, withData);
        QFETCH(QList<bool>, answers);
        QFETCH(bool, result);
        QFETCH(QStringList, messages);
        QFETCH(QString, window);
        RecordingMessageService service;
        // The recording service is primed with the answers before generate asks anything.
        for (bool a : answers)
            service.answer(a);
        ReportWindows windows(service);
        RecordingErrorReporter errors;
        ReportGenerator generator(m_folder.filePath(QStringLiteral("FReports")), &windows, &errors);
        QString opened;
        // The callback is registered before generate, so it is already pending when a modal window
        // opens inside the call.
        whenModalOpens([&](QWidget *w) { opened = w ? w->objectName() : QString(); });
        QList<ReportQuery> data;
        if (withData)
            data.append({QStringLiteral("Datos"), m_rows.get()});
        const QList<ReportVariable> variables{
            {QStringLiteral("ORVE"), QStringLiteral("NombreE"), QStringLiteral("'X'")}};
        QCOMPARE(generator.generate(file, data, false, variables), result);
        QCOMPARE(service.texts(), messages);
        // With no modal window, the pending callback runs here, receives null and leaves "opened"
        // empty.
        QCoreApplication::processEvents(); // the pending close, when nothing opened
        QCOMPARE(opened, window);
        QVERIFY(errors.errors.isEmpty());
        // Even the Yes row, where the designer opens and is accepted, must leave no new definition
        // on disk.
        QVERIFY(!QFile::exists(m_folder.filePath(QStringLiteral("FReports/nuevo.fr3")))); // nothing saved
    }

    void badExpressionIsReportedAndNothingOpens()
    {
        QFile file(m_folder.filePath(QStringLiteral("FReports/roto.fr3")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The definition asks for the field "precio", which the query does not have.
        file.write(
            R"(<report><band type="data" height="5"><text x="0" y="0" width="50" height="5">[Datos."precio"]</text></band></report>)");
        file.close();
        RecordingMessageService service;
        ReportWindows windows(service);
        RecordingErrorReporter errors;
        ReportGenerator generator(m_folder.filePath(QStringLiteral("FReports")), &windows, &errors);
        const QString output = m_folder.filePath(QStringLiteral("roto"));
        QVERIFY(!generator.generatePdf(QStringLiteral("roto.fr3"), {{QStringLiteral("Datos"), m_rows.get()}}, false, {},
                                       output));
        // Exactly one error is reported, and it names the missing field.
        QCOMPARE(errors.errors.size(), 1);
        QVERIFY2(errors.errors.first().text().contains(QStringLiteral("no tiene el campo \"precio\"")),
                 qPrintable(errors.errors.first().text()));
        QVERIFY(!QFile::exists(output + QStringLiteral(".PDF")));
    }

    void pdfGoesToTheOutputNameWithItsExtensionAndNoWindow()
    {
        RecordingMessageService service;
        ReportWindows windows(service);
        RecordingErrorReporter errors;
        ReportGenerator generator(m_folder.filePath(QStringLiteral("FReports")), &windows, &errors);
        // Spaces in the output name are kept as they are; the file is expected at this name plus
        // ".PDF".
        const QString output = m_folder.filePath(QStringLiteral("ConstanciaDC3_Anverso_Perez Lopez Ana"));
        QVERIFY(generator.generatePdf(QStringLiteral("renglones.fr3"), {{QStringLiteral("Datos"), m_rows.get()}}, false,
                                      {{QStringLiteral("ORVE"), QStringLiteral("NombreE"), QStringLiteral("'Y'")}},
                                      output));
        // Nothing visible may be left on screen: generatePdf writes the file without opening a
        // preview.
        QVERIFY(QApplication::topLevelWidgets().isEmpty() ||
                std::none_of(QApplication::topLevelWidgets().begin(), QApplication::topLevelWidgets().end(),
                             [](QWidget *w) { return w->isVisible(); }));
        const QStringList pages = test::pdfPages(output + QStringLiteral(".PDF"));
        QVERIFY(pages.size() >= 3);
        QVERIFY(pages.first().contains(QStringLiteral("Renglon 1")));
        QVERIFY(service.messages.isEmpty());
    }

    void designerPreviewsLiveReportsErrorsAndSaves()
    {
        ReportJob job;
        // disenado.fr3 does not exist yet, so the designer starts from a new report.
        job.definitionPath = m_folder.filePath(QStringLiteral("FReports/disenado.fr3"));
        job.dataSets = {{QStringLiteral("Datos"), &m_rows->result()}};
        RecordingMessageService messages;
        ReportDesigner designer(job, messages);
        designer.show();
        // A new report starts as a listing of every field.
        QVERIFY(designer.editor()->toPlainText().contains(QStringLiteral("[Datos.\"texto\"]")));
        QVERIFY(designer.errorText().isEmpty());
        // The starting listing covers all 130 rows, which spill over three or more pages.
        QVERIFY(designer.view()->pageCount() >= 3);

        designer.editor()->setPlainText(QStringLiteral(
            R"(<report><band type="title" height="10"><text x="0" y="0" width="100" height="8">Hola</text></band></report>)"));
        // QTRY_ polls until the condition holds, so the preview may update after setPlainText has
        // returned.
        QTRY_COMPARE(designer.view()->pageCount(), 1);
        designer.editor()->setPlainText(QStringLiteral(
            R"(<report><band type="title" height="10"><text x="0" y="0" width="100" height="8">[Nada]</text></band></report>)"));
        QTRY_VERIFY(designer.errorText().contains(QStringLiteral("\"Nada\" no es un campo")));
        // While the text has an error, the one-page preview from the last good text stays in
        // place.
        QCOMPARE(designer.view()->pageCount(), 1); // the last good preview stays

        // save writes whatever the editor holds, including the faulty text, and the file must
        // equal it exactly as UTF-8.
        QVERIFY(designer.save());
        QFile saved(job.definitionPath);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(saved.readAll()), designer.editor()->toPlainText());
    }

private:
    // Members are destroyed in reverse order of declaration: the query goes first, then the
    // source, the database and finally the folder, so each is released before what it was built
    // on.
    QTemporaryDir m_folder;
    std::unique_ptr<test::TestDatabase> m_db;
    std::unique_ptr<TAdoDataSource> m_source;
    std::unique_ptr<TSQLQuery> m_rows;
};

QTEST_MAIN(TestPreviewReport)
#include "tst_previewreport.moc"
