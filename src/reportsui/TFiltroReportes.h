#pragma once

#include "framework/TForm.h"
#include "reportsui/ReportScreens.h"

class QPushButton;

namespace capa {

struct ScreenContext;

// The report chooser of the main window: the report hub, the STPS files and "Salir".
class TFiltroReportes : public TForm {
    Q_OBJECT
public:
    explicit TFiltroReportes(ScreenContext &context, QWidget *parent = nullptr);

    // The screens the chooser and its hub open; the ones built so far by default.
    void setScreens(ReportScreenFactories screens) { m_screens = std::move(screens); }

private slots:
    void btnReportesClick();
    void btnSTPSClick();
    void btnSalirClick();

private:
    QPushButton *boton(const char *name, const QString &caption, const QIcon &icon);

    ScreenContext &m_context;
    ReportScreenFactories m_screens = reportScreenFactories();
};

} // namespace capa
