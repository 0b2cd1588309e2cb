/*
 * Keeps one high-resolution printer, made on first request, and lets the page setup dialog edit it
 * in place, so later prints see the choices.
 */
#include "framework/PrinterSetup.h"

#include <QPageSetupDialog>
#include <QPrinter>

namespace capa {

PrinterSetup::PrinterSetup() = default;

PrinterSetup::~PrinterSetup() = default;

QPrinter &PrinterSetup::printer()
{
    if (!m_printer)
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *m_printer;
}

bool PrinterSetup::configure(QWidget *parent)
{
    QPageSetupDialog dialog(&printer(), parent);
    return dialog.exec() == QDialog::Accepted;
}

} // namespace capa
