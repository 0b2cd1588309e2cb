#pragma once

#include "reports/ReportBook.h"
#include "reports/ReportDefinition.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;

namespace capa {

class MessageService;
class ReportPageView;
class ReportRenderer;

// The preview's controls: page navigation, zoom, printing with the printer dialog, saving as PDF and
// "Cerrar" (which asks the window holding the panel to close). The book's definitions and renderers
// (and the data behind them) must outlive the panel.
class ReportPreviewPanel : public QWidget {
    Q_OBJECT
public:
    ReportPreviewPanel(ReportBook book, MessageService &messages, QWidget *parent = nullptr);

    ReportPageView *view() const { return m_view; }
    QString pageText() const; // "Página 2 de 5"
    bool savePdf(const QString &file);

signals:
    void closeRequested();

private slots:
    void printReport();
    void saveAsPdf();
    void updateControls();

private:
    QPushButton *button(const char *name, const QString &text);

    ReportBook m_book;
    MessageService &m_messages;
    ReportPageView *m_view;
    QLabel *lblPagina;
    QComboBox *cmbZoom;
    QPushButton *btnPrimera, *btnAnterior, *btnSiguiente, *btnUltima, *btnImprimir, *btnPdf, *btnCerrar;
};

// The report preview as a modal window of its own.
class ReportPreview : public QDialog {
    Q_OBJECT
public:
    ReportPreview(const ReportDefinition &definition, ReportRenderer &renderer, MessageService &messages,
                  QWidget *parent = nullptr);
    ReportPreview(ReportBook book, MessageService &messages, QWidget *parent = nullptr);

    ReportPageView *view() const { return m_panel->view(); }
    QString pageText() const { return m_panel->pageText(); }
    bool savePdf(const QString &file) { return m_panel->savePdf(file); }

private:
    ReportPreviewPanel *m_panel;
};

} // namespace capa
