#pragma once

#include "reports/ReportDefinition.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;

namespace capa {

class MessageService;
class ReportPageView;
class ReportRenderer;

// The report preview: page navigation, zoom, printing with the printer dialog and saving as PDF.
// The renderer (and the data behind it) must outlive the window.
class ReportPreview : public QDialog {
    Q_OBJECT
public:
    ReportPreview(const ReportDefinition &definition, ReportRenderer &renderer, MessageService &messages,
                  QWidget *parent = nullptr);

    ReportPageView *view() const { return m_view; }
    QString pageText() const; // "Página 2 de 5"
    bool savePdf(const QString &file);

private slots:
    void printReport();
    void saveAsPdf();
    void updateControls();

private:
    QPushButton *button(const char *name, const QString &text);

    const ReportDefinition &m_definition;
    ReportRenderer &m_renderer;
    MessageService &m_messages;
    ReportPageView *m_view;
    QLabel *lblPagina;
    QComboBox *cmbZoom;
    QPushButton *btnPrimera, *btnAnterior, *btnSiguiente, *btnUltima, *btnImprimir, *btnPdf, *btnCerrar;
};

} // namespace capa
