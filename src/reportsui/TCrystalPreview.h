#pragma once

#include "framework/ScreenContext.h"
#include "framework/TForm.h"
#include "reports/DatabaseReport.h"

#include <memory>

namespace capa {

class ReportPreviewPanel;
class TAdoDataSource;

// The preview of the reports that read the database themselves: definitions with their own
// statements and parameters, under "reportes" beside the program. Callers use it in this order:
//
//   auto *preview = new TCrystalPreview(context, this);
//   preview->setAttribute(Qt::WA_DeleteOnClose);
//   preview->cReport = TCrystalPreview::rutaReporte(QStringLiteral("rptEntrenamientos.rpt"));
//   preview->Crea();
//   preview->AbreSubreporte(…);              // zero or more
//   preview->Parametro(QStringLiteral("empresa"), 1);   // zero or more, or one SelectString(formula)
//   preview->WMSize(400, 400);
//   preview->Show(1);
//
// It is not modal: the screen that opened it stays usable. The statements run on the program's own
// connection (the application's data source), so there is no logon to give. Each step answers false
// after reporting a failure in the program's error dialog; a later step then does nothing.
class TCrystalPreview : public TForm {
    Q_OBJECT
public:
    explicit TCrystalPreview(const ScreenContext &context, QWidget *owner = nullptr);
    ~TCrystalPreview() override;

    QString cText = QStringLiteral("ORVE"); // the window's caption
    QString cReport;                        // the definition's path

    // "reportes/<file>" in the working folder when it has that folder, else beside the program.
    static QString rutaReporte(const QString &file);
    // rutaReporte(file) when that file exists, else the definition shipped with the others (FReports beside
    // the program).
    static QString definitionPath(const QString &file);

    bool Crea();
    bool AbreSubreporte(const QString &name);
    // Numbers are passed as numbers, texts as texts; the value is converted to the parameter's type.
    bool Parametro(const QString &name, const QVariant &value);
    // A record-selection formula in the report's own terms (see ReportFilter), over the rows read.
    bool SelectString(const QString &formula);
    // The window's size (no smaller than its buttons need); the pages always fill it.
    void WMSize(int width, int height);
    // Runs the report and shows it; mode 0 prepares it without showing the window.
    bool Show(int mode = 1);

    ReportPreviewPanel *panel() const { return m_panel; }
    int rowCount() const { return m_report.rowCount(); }

private:
    bool fail(const QString &description);
    TAdoDataSource *dataSource();

    ScreenContext m_context; // a copy: the preview may outlive the opener's context
    DatabaseReport m_report;
    std::unique_ptr<TAdoDataSource> m_ownSource;
    ReportPreviewPanel *m_panel = nullptr;
    bool m_failed = false;
};

} // namespace capa
