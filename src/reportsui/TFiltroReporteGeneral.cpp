#include "reportsui/TFiltroReporteGeneral.h"

#include "data/Config.h"
#include "data/TSQLQuery.h"
#include "framework/MessageService.h"
#include "framework/ScreenContext.h"
#include "reports/WorkbookFormat.h"
#include "reports/mdlGeneraExcel.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QUrl>

namespace capa {

namespace {

bool openWithDesktop(const QString &file)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(file));
}

// The courses that start in the period, read by capaCursosTablaGeneral (company, from, to as 'YYYYMMDD').
FilterScreenDescription generalReport()
{
    FilterDescription period;
    period.kind = FilterKind::Period;
    period.name = QStringLiteral("txtDe");
    period.secondName = QStringLiteral("txtA");
    period.groupName = QStringLiteral("grpFechas");
    period.caption = QStringLiteral("Fechas de Inicio del Curso");
    period.targets = {{ValuePart::From, QStringLiteral("fInicio"), {}, {}, ValueFormat::Date},
                      {ValuePart::To, QStringLiteral("fFinal"), {}, {}, ValueFormat::Date}};

    FilterScreenDescription screen;
    screen.objectName = QStringLiteral("TFiltroReporteGeneral");
    screen.caption = QStringLiteral("Reporte General");
    screen.procedure = QStringLiteral("capaCursosTablaGeneral");
    screen.companyParameter = QStringLiteral("empresa");
    screen.filters = {period};
    return screen;
}

} // namespace

TFiltroReporteGeneral::TFiltroReporteGeneral(ScreenContext &context, QWidget *parent)
    : TReportFilterForm(context, generalReport(), parent), m_openFile(openWithDesktop)
{
}

QString TFiltroReporteGeneral::outputFolder() const
{
    if (!m_outputFolder.isEmpty())
        return m_outputFolder;
    const QString working = QDir::currentPath();
    if (QFileInfo(working).isWritable())
        return working;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QDir().mkpath(documents))
        return documents;
    return working;
}

void TFiltroReporteGeneral::Genera()
{
    const std::unique_ptr<TSQLQuery> query = abreConsulta(llamada());
    if (!query) {
        messages().stop(QStringLiteral("No existen datos a consultar"));
        return;
    }
    QString written;
    {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const auto restore = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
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
    if (m_openFile(written))
        return;
    const QString folder = QFileInfo(written).absolutePath();
    if (messages().yesNo(QStringLiteral("El reporte se guardó en %1, pero no hay un programa para abrirlo.\n"
                                        "¿Desea abrir la carpeta que lo contiene?")
                             .arg(QDir::toNativeSeparators(written))) &&
        !m_openFile(folder))
        messages().stop(QStringLiteral("No se pudo abrir la carpeta %1.").arg(QDir::toNativeSeparators(folder)));
}

} // namespace capa
