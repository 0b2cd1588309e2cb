/*
 * Loads a report definition, applies subreport sections, parameters or a selection formula, runs
 * it against a data source and shows the resulting pages in an embedded preview panel. The steps
 * share m_failed: Crea clears it, fail sets it, and once it is set, later steps return false
 * without acting. Show uses the application's connected data source when there is one, else opens
 * its own and keeps it. The panel is rebuilt on each Show and deleted before m_report, because its
 * book refers to the report's pages.
 */
#include "reportsui/TCrystalPreview.h"

#include "data/ErrorReporter.h"
#include "data/ReportFooterTexts.h"
#include "data/TAdoDataSource.h"
#include "data/clsConexion.h"
#include "framework/MessageService.h"
#include "framework/ReportOutput.h"
#include "reportsui/ReportPreview.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QVBoxLayout>

namespace capa {

TCrystalPreview::TCrystalPreview(const ScreenContext &context, QWidget *owner)
    : TForm(context.messages, owner), m_context(context)
{
    setObjectName(QStringLiteral("TCrystalPreview"));
    setWindowTitle(cText);
    // Adds minimize and maximize buttons, which dialog windows lack by default.
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    resize(1000, 800);
}

TCrystalPreview::~TCrystalPreview()
{
    delete m_panel; // before the report its pages point into
}

QString TCrystalPreview::rutaReporte(const QString &file)
{
    const QString local = QDir::current().filePath(QStringLiteral("reportes"));
    const QString folder = QFileInfo(local).isDir()
                               ? local
                               : QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("reportes"));
    // Backslashes become slashes, so a name such as "sub\rpt.rpt" still resolves on any platform.
    return QDir(folder).filePath(QString(file).replace(u'\\', u'/'));
}

QString TCrystalPreview::definitionPath(const QString &file)
{
    const QString reports = rutaReporte(file);
    if (QFileInfo::exists(reports))
        return reports;
    // The FReports path is returned whether or not it exists; the load step reports a missing
    // file.
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("FReports/") + file);
}

bool TCrystalPreview::fail(const QString &description)
{
    m_failed = true;
    const QString label = QStringLiteral("Reporte %1").arg(QFileInfo(cReport).fileName());
    // Failures go to the error reporter when the backend has one, else to a stop message;
    // returning false lets callers write "return fail(...)" or "ok || fail(...)".
    if (m_context.backend.errors)
        m_context.backend.errors->report({QStringLiteral("Error"), label, description, {}});
    else
        messages().stop(description, label);
    return false;
}

bool TCrystalPreview::Crea()
{
    // Clearing the flag lets a preview that failed be loaded again.
    m_failed = false;
    QString error;
    if (!m_report.load(resolveReportPath(cReport), &error))
        return fail(error);
    return true;
}

bool TCrystalPreview::AbreSubreporte(const QString &name)
{
    if (m_failed || !m_report.isLoaded())
        return false;
    QString error;
    // The || calls fail only when selecting the section failed, and fail's false becomes the
    // result.
    return m_report.selectSection(name, &error) || fail(error);
}

bool TCrystalPreview::Parametro(const QString &name, const QVariant &value)
{
    if (m_failed || !m_report.isLoaded())
        return false;
    QString error;
    return m_report.setParameter(name, value, &error) || fail(error);
}

bool TCrystalPreview::SelectString(const QString &formula)
{
    if (m_failed || !m_report.isLoaded())
        return false;
    QString error;
    return m_report.setSelection(formula, &error) || fail(error);
}

void TCrystalPreview::WMSize(int width, int height)
{
    // The pages fill the window through its layout; the window keeps room for the preview's buttons.
    resize(QSize(width, height).expandedTo(minimumSizeHint()));
}

TAdoDataSource *TCrystalPreview::dataSource()
{
    if (m_context.oAdo && m_context.oAdo->isConnected())
        return m_context.oAdo;
    if (!m_ownSource) {
        m_ownSource = std::make_unique<TAdoDataSource>(m_context.backend);
        // A failed connection is dropped, so the next Show tries to connect again.
        if (!m_ownSource->Connect()) { // the data source has reported why
            m_ownSource.reset();
            return nullptr;
        }
    }
    return m_ownSource.get();
}

bool TCrystalPreview::Show(int mode)
{
    if (m_failed || !m_report.isLoaded())
        return false;
    TAdoDataSource *source = dataSource();
    if (!source) {
        // No message here: the data source has already reported why it could not connect.
        m_failed = true;
        return false;
    }
    // Without an explicit Empresa, the application's "Empresa" text is used.
    const QString company = Empresa.isEmpty() ? m_context.appText(QStringLiteral("Empresa")) : Empresa;
    const Backend backend = m_context.backend;
    // The lookup captures copies of backend and company and opens its own connection per call; a
    // blank company returns empty texts without querying.
    const CompanyTextsLookup texts = [backend, company](const QString &name) {
        if (company.trimmed().isEmpty())
            return ReportCompanyTexts();
        clsConexion connection(backend);
        return readReportFooterTexts(connection, company, name);
    };
    // The old pages are removed before running, so a failed run leaves no stale preview.
    delete m_panel;
    m_panel = nullptr;
    QString error;
    if (!m_report.run(*source, companyReportVariables(m_context), texts, &error))
        return fail(error);
    m_panel = new ReportPreviewPanel(m_report.book(), messages(), this);
    layout()->addWidget(m_panel);
    // The panel's Cerrar closes this window.
    connect(m_panel, &ReportPreviewPanel::closeRequested, this, &QWidget::close);
    const QString title = m_report.definition().title;
    // A report titled "Entrenamientos" gives "ORVE - Entrenamientos"; an empty title leaves just
    // cText.
    setWindowTitle(title.isEmpty() ? cText : QStringLiteral("%1 - %2").arg(cText, title));
    if (mode != 0)
        show();
    return true;
}

} // namespace capa
