#pragma once

#include "app/AppContext.h"
#include "framework/TForm.h"

class QPushButton;

namespace capa {

class TArrayBrowse;

// The base company of the group, chosen from every company; the opener reads vEmpresa and vNombre
// (empty text when nothing was chosen).
class TBusEmpresa : public TForm {
    Q_OBJECT
public:
    explicit TBusEmpresa(AppContext &context, QWidget *parent = nullptr);

    // The number as this dialog shows it: right-aligned in nine characters.
    static QString codeText(qlonglong number);

    QString vEmpresa;
    QString vNombre;

protected:
    void FormInitialize() override;

private slots:
    void btnAceptarClick();
    void btnSalirClick();

private:
    void CreateForm();
    void CargaEmpresas();
    void reject() override; // Escape: as "Salir"
    clsConexion *connection();

    AppContext &m_context;
    TArrayBrowse *arrayEmpresas;
    QPushButton *btnAceptar;
    QPushButton *btnSalir;
};

} // namespace capa
