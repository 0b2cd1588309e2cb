/*
 * Gives a rendered report book page navigation, zoom, printing and PDF export in a panel, and
 * wraps that panel in a dialog. The panel's buttons drive its ReportPageView, and the view's
 * pageChanged signal refreshes the page label and the enabled state of the buttons. The panel's
 * "Cerrar" only emits closeRequested, which the dialog turns into accept.
 */
#include "reportsui/ReportPreview.h"

#include "framework/MessageService.h"
#include "reports/ReportGenerator.h"
#include "reportsui/ReportPageView.h"

#include <QComboBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>

namespace capa {

ReportPreviewPanel::ReportPreviewPanel(ReportBook book, MessageService &messages, QWidget *parent)
    : QWidget(parent), m_book(std::move(book)), m_messages(messages), m_view(new ReportPageView(this))
{
    setObjectName(QStringLiteral("ReportPreviewPanel"));
    btnPrimera = button("btnPrimera", QStringLiteral("|<"));
    btnAnterior = button("btnAnterior", QStringLiteral("<"));
    lblPagina = new QLabel(this);
    lblPagina->setObjectName(QStringLiteral("lblPagina"));
    btnSiguiente = button("btnSiguiente", QStringLiteral(">"));
    btnUltima = button("btnUltima", QStringLiteral(">|"));
    cmbZoom = new QComboBox(this);
    cmbZoom->setObjectName(QStringLiteral("cmbZoom"));
    // Each item stores its zoom factor as item data, for example 1.25 for "125 %".
    for (const int percent : {50, 75, 100, 125, 150, 200})
        cmbZoom->addItem(QStringLiteral("%1 %").arg(percent), percent / 100.0);
    // Index 2 is 100 %, matching the view's initial zoom of 1.0.
    cmbZoom->setCurrentIndex(2);
    btnImprimir = button("btnImprimir", QStringLiteral("Imprimir"));
    btnPdf = button("btnPdf", QStringLiteral("Guardar PDF"));
    btnCerrar = button("btnCerrar", QStringLiteral("Cerrar"));

    auto *bar = new QHBoxLayout;
    for (QWidget *w :
         std::initializer_list<QWidget *>{btnPrimera, btnAnterior, lblPagina, btnSiguiente, btnUltima, cmbZoom})
        bar->addWidget(w);
    bar->addStretch();
    for (QWidget *w : {btnImprimir, btnPdf, btnCerrar})
        bar->addWidget(w);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(bar);
    layout->addWidget(m_view, 1);

    // showPage clamps its argument, so these handlers need no range checks of their own.
    connect(btnPrimera, &QPushButton::clicked, this, [this] { m_view->showPage(0); });
    connect(btnAnterior, &QPushButton::clicked, this, [this] { m_view->showPage(m_view->currentPage() - 1); });
    connect(btnSiguiente, &QPushButton::clicked, this, [this] { m_view->showPage(m_view->currentPage() + 1); });
    connect(btnUltima, &QPushButton::clicked, this, [this] { m_view->showPage(m_view->pageCount() - 1); });
    connect(cmbZoom, &QComboBox::currentIndexChanged, this,
            [this] { m_view->setZoom(cmbZoom->currentData().toDouble()); });
    connect(btnImprimir, &QPushButton::clicked, this, &ReportPreviewPanel::printReport);
    connect(btnPdf, &QPushButton::clicked, this, &ReportPreviewPanel::saveAsPdf);
    connect(btnCerrar, &QPushButton::clicked, this, &ReportPreviewPanel::closeRequested);
    connect(m_view, &ReportPageView::pageChanged, this, &ReportPreviewPanel::updateControls);

    // setPages emits pageChanged, which fills the page label and sets the buttons for the first
    // page.
    if (!m_book.isEmpty())
        m_view->setPages(m_book.renderPictures(), m_book.layout().pageSizeMm());
}

QPushButton *ReportPreviewPanel::button(const char *name, const QString &text)
{
    auto *b = new QPushButton(text, this);
    b->setObjectName(QString::fromLatin1(name));
    // Without this, pressing Enter inside the dialog could trigger one of these buttons.
    b->setAutoDefault(false);
    return b;
}

QString ReportPreviewPanel::pageText() const
{
    return QStringLiteral("Página %1 de %2").arg(m_view->currentPage() + 1).arg(m_view->pageCount());
}

void ReportPreviewPanel::updateControls()
{
    lblPagina->setText(pageText());
    const int page = m_view->currentPage();
    // For example, on page 0 of 3 the first and previous buttons are disabled and the next and
    // last buttons are enabled; on a single page all four are disabled.
    btnPrimera->setEnabled(page > 0);
    btnAnterior->setEnabled(page > 0);
    btnSiguiente->setEnabled(page + 1 < m_view->pageCount());
    btnUltima->setEnabled(page + 1 < m_view->pageCount());
}

void ReportPreviewPanel::printReport()
{
    if (m_book.isEmpty())
        return;
    const ReportDefinition &layout = m_book.layout();
    QPrinter printer(QPrinter::HighResolution);
    // A full page with zero margins hands the whole sheet to the book, which lays out its own
    // margins.
    printer.setFullPage(true); // the definition's margins are the report's own
    printer.setPageLayout(QPageLayout(QPageSize(layout.pageSize), layout.orientation, QMarginsF()));
    printer.setDocName(layout.title);
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The book renders straight to the printer that the dialog configured; a cancelled dialog
    // prints nothing.
    m_book.render(printer);
}

bool ReportPreviewPanel::savePdf(const QString &file)
{
    QString error;
    // Failures are reported to the user here, and the return value lets callers test the outcome
    // as well.
    if (!writeReportPdf(m_book, file, &error)) {
        m_messages.stop(error, QStringLiteral("Atencion"));
        return false;
    }
    return true;
}

void ReportPreviewPanel::saveAsPdf()
{
    QString file =
        QFileDialog::getSaveFileName(this, QStringLiteral("Guardar PDF"), {}, QStringLiteral("Documentos PDF (*.pdf)"));
    if (file.isEmpty())
        return;
    // Adds the extension when the chosen name lacks it, in any letter case.
    if (!file.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        file += QStringLiteral(".pdf");
    savePdf(file);
}

ReportPreview::ReportPreview(const ReportDefinition &definition, ReportRenderer &renderer, MessageService &messages,
                             QWidget *parent)
    : ReportPreview(ReportBook(definition, renderer), messages, parent)
{
}

ReportPreview::ReportPreview(ReportBook book, MessageService &messages, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ReportPreview"));
    // The title is read before the book is moved into the panel; an empty book, or one with no
    // title, gives the plain "Vista previa".
    const QString title = book.isEmpty() ? QString() : book.layout().title;
    setWindowTitle(title.isEmpty() ? QStringLiteral("Vista previa") : QStringLiteral("Vista previa - %1").arg(title));
    m_panel = new ReportPreviewPanel(std::move(book), messages, this);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_panel);
    connect(m_panel, &ReportPreviewPanel::closeRequested, this, &QDialog::accept);
    resize(1000, 800);
}

} // namespace capa
