#pragma once

#include "data/ReportFooterRows.h"
#include "framework/TForm.h"

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace capa {

struct ScreenContext;
class TArrayBrowse;

// The company's report footers: a top and a bottom text per report, each printed on the left or on
// the right, saved for the current company or for every company.
class TPiePagina : public TForm {
    Q_OBJECT
public:
    explicit TPiePagina(ScreenContext &context, QWidget *parent = nullptr);

protected:
    void FormInitialize() override;

private slots:
    void Detalle(int row);
    void btnGuardarClick();
    void btnSalirClick();

private:
    void CreateForm();
    void CargaLista();
    // Reselects the report by name after a reload; the first row when it is gone.
    void SeleccionaReporte(const QString &name);
    ReportFooterRow rowFromDetail() const;

    ScreenContext &m_context;
    QList<ReportFooterRow> m_rows; // the list's rows, by array index

    TArrayBrowse *arrayPie;
    QLabel *lblReporte;
    QCheckBox *chkTodasE;
    QPlainTextEdit *txtSuperior, *txtPiePagina;
    QRadioButton *optIzquierdaSup, *optDerechaSup, *optIzquierda, *optDerecha;
    QPushButton *btnGuardar, *btnSalir;
};

} // namespace capa
