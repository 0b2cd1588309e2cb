#pragma once

#include "reportsui/TReportFilterForm.h"
#include "reportsui/WorkbookExport.h"

#include <functional>

namespace capa {

// "Reporte General": the company's courses that start in the period, written to a workbook
// (reporteGeneral.xls, or .xlsx as config.ini says) and opened with the desktop's program.
class TFiltroReporteGeneral : public TReportFilterForm {
    Q_OBJECT
public:
    explicit TFiltroReporteGeneral(ScreenContext &context, QWidget *parent = nullptr);

    // Opens the written workbook; false when nothing could open it. The desktop's program by default.
    using FileOpener = WorkbookTarget::FileOpener;
    void setFileOpener(FileOpener opener) { m_target.open = std::move(opener); }
    // Where the workbook is written: the working folder by default, as every workbook export does; the
    // user's documents folder when the working folder cannot be written.
    void setOutputFolder(const QString &folder) { m_target.folder = folder; }
    QString outputFolder() const { return m_target.outputFolder(); }

protected:
    void Genera() override;

private:
    WorkbookTarget m_target;
};

} // namespace capa
