#pragma once

#include <memory>

class QPrinter;
class QWidget;

namespace capa {

// The printer the program prints on, and the dialog that sets it up (page, orientation, margins).
class PrinterSetup {
public:
    PrinterSetup();
    ~PrinterSetup();

    // True when the user accepted the dialog.
    bool configure(QWidget *parent);
    QPrinter &printer();

private:
    std::unique_ptr<QPrinter> m_printer; // made on first use: finding printers can be slow
};

} // namespace capa
