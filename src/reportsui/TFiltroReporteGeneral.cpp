#include "reportsui/TFiltroReporteGeneral.h"

#include "data/Config.h"
#include "data/GeneralReport.h"
#include "framework/MessageService.h"
#include "framework/ScreenContext.h"
#include "reports/WorkbookFormat.h"
#include "reports/mdlGeneraExcel.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QStandardPaths>
#include <QUrl>

namespace capa {

namespace {

bool openWithDesktop(const QString &file)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(file));
}

// The wait cursor for as long as the report is read and written, however the work ends.
struct BusyCursor {
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor &) = delete;
    BusyCursor &operator=(const BusyCursor &) = delete;
};

} // namespace

TFiltroReporteGeneral::TFiltroReporteGeneral(ScreenContext &context, QWidget *parent)
    : TReportFilterForm(context, QStringLiteral("Reporte General"), QStringLiteral("Fechas de Inicio del Curso"),
                        parent),
      m_openFile(openWithDesktop)
{
    setObjectName(QStringLiteral("TFiltroReporteGeneral"));
}

QString TFiltroReporteGeneral::outputFolder() const
{
    if (!m_outputFolder.isEmpty())
        return m_outputFolder;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QDir().mkpath(documents))
        return documents;
    return QDir::currentPath();
}

void TFiltroReporteGeneral::Genera()
{
    std::optional<TSQLQuery> query;
    {
        BusyCursor busy;
        query = obtenReporteGeneral(*context().oAdo, Empresa, desde(), hasta());
    }
    if (!query) {
        messages().stop(QStringLiteral("No existen datos a consultar"));
        return;
    }
    QString written;
    {
        BusyCursor busy;
        const ExcelColumns columns = ExcelColumns::of(*query);
        const QList<Row> rows = query->GetRows();
        query->Close();
        // One export service per report: it keeps nothing between exports, and the format is read
        // now so that a changed config.ini counts without restarting.
        mdlGeneraExcel xls(workbookFormat(Config::load(context().backend.configPath)), context().backend.errors);
        xls.setOpenHandler([&written](const QString &file) { written = file; });
        const QString file = QDir(outputFolder()).filePath(QStringLiteral("reporteGeneral.xls"));
        xls.GenFileXls(file, QStringLiteral("Reporte General"), QStringLiteral("Periodo del Reporte ") + periodoTexto(),
                       rows, columns.names, columns.types, columns.sizes);
    }
    // The service calls the open hook only for a complete workbook; a failure it has reported already.
    if (written.isEmpty())
        return;
    if (!m_openFile(written))
        messages().stop(QStringLiteral("El reporte se guardó en %1, pero no hay un programa para abrirlo.")
                            .arg(QDir::toNativeSeparators(written)));
}

} // namespace capa
