#pragma once

#include "data/ResultSet.h"
#include "framework/PrinterSetup.h"
#include "framework/TForm.h"

#include <QPointer>

class QPushButton;

namespace capa {

class TArrayBrowse;
class TCrystalPreview;
struct ScreenContext;

// The record of professional development: the company's workers who took part in training, each once,
// and the printed record of the one chosen (worker data, schooling, courses taken, activity table).
class TREGISTRODESARROLLO : public TForm {
    Q_OBJECT
public:
    explicit TREGISTRODESARROLLO(ScreenContext &context, QWidget *parent = nullptr);

    TArrayBrowse *workers() const { return arrayEmpleados; }
    // The last print, while its window is open.
    TCrystalPreview *lastPreview() const;

protected:
    void FormInitialize() override;

private slots:
    void btnGenerarClick();
    void mnuConfigurarImpresoraClick();

private:
    void CreateForm();
    clsConexion *connection();

    ScreenContext &m_context;
    TArrayBrowse *arrayEmpleados;
    QPushButton *btnGenerar, *btnSalir;
    PrinterSetup m_printer;
    QPointer<TCrystalPreview> m_preview;
};

} // namespace capa
