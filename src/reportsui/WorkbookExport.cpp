/*
 * Writes a query's rows as a workbook file and opens it. The folder comes from outputFolder. The
 * columns are described from the query before its rows are read and it is closed, all under a wait
 * cursor that the scope guard restores on any exit from the block. The export service reports the
 * finished file through a hook, and only then is the file opened with the target's opener or the
 * desktop default; a failure to open it offers the folder instead.
 */
#include "reportsui/WorkbookExport.h"

#include "data/Config.h"
#include "data/RowCursor.h"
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

QString WorkbookTarget::outputFolder() const
{
    // The order is: explicit folder, then the working folder if writable, then documents if it
    // exists or can be created, and finally the working folder anyway.
    if (!folder.isEmpty())
        return folder;
    const QString working = QDir::currentPath();
    if (QFileInfo(working).isWritable())
        return working;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QDir().mkpath(documents))
        return documents;
    return working;
}

bool exportListWorkbook(const ScreenContext &context, const WorkbookTarget &target, const QString &fileName,
                        const QString &title, const QString &title2, RowCursor &query)
{
    QString written;
    {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const auto restore = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
        // Read before GetRows and Close, while the query can still describe its columns.
        const ExcelColumns columns = ExcelColumns::of(query);
        const QList<Row> rows = query.GetRows();
        query.Close();
        // One export service per workbook: it keeps nothing between exports, and the format is read
        // now so that a changed config.ini counts without restarting.
        mdlGeneraExcel xls(workbookFormat(Config::load(context.backend.configPath)), context.backend.errors);
        // The hook is the only way written gets set; it stays empty when the workbook was not
        // completed.
        xls.setOpenHandler([&written](const QString &file) { written = file; });
        xls.GenFileXls(QDir(target.outputFolder()).filePath(fileName), title, title2, rows, columns.names,
                       columns.types, columns.sizes);
    }
    // The service calls the open hook only for a complete workbook; a failure it has reported already.
    if (written.isEmpty())
        return false;
    // A caller's opener replaces the desktop default, so it can also decide how the folder is
    // opened.
    const WorkbookTarget::FileOpener open = target.open ? target.open : [](const QString &file) {
        return QDesktopServices::openUrl(QUrl::fromLocalFile(file));
    };
    if (open(written))
        return true;
    const QString folder = QFileInfo(written).absolutePath();
    // If the user says no, nothing more is shown, and the result is still true because the file
    // exists.
    if (context.messages.yesNo(QStringLiteral("El reporte se guardó en %1, pero no hay un programa para abrirlo.\n"
                                              "¿Desea abrir la carpeta que lo contiene?")
                                   .arg(QDir::toNativeSeparators(written))) &&
        !open(folder))
        context.messages.stop(QStringLiteral("No se pudo abrir la carpeta %1.").arg(QDir::toNativeSeparators(folder)));
    return true;
}

} // namespace capa
