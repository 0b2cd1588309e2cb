#pragma once

#include "data/ResultSet.h"
#include "framework/TForm.h"

class QLineEdit;
class QPushButton;
class QToolButton;

namespace capa {

class TArrayBrowse;
struct ScreenContext;

// Relates each payroll position to an entry of the labour authority's national occupations catalogue,
// which the STPS files need. A position is related to one entry only. Opened from the catalog hub;
// open to every user who reaches it.
class TCNO : public TForm {
    Q_OBJECT
public:
    explicit TCNO(ScreenContext &context, QWidget *parent = nullptr);

    TArrayBrowse *relations() const { return arrayRelacion; }

protected:
    void FormInitialize() override;

private slots:
    void btnPuestoNominaClick();
    void btnBuscaPuestoClick();
    void btnRelacionarClick();
    void btnEliminarClick();
    void btnSalirClick();

private:
    void CreateForm();
    void CargaRelaciones();
    void Limpiar();
    clsConexion *connection();

    ScreenContext &m_context;
    QLineEdit *txtIdCatalogo, *txtNombreNomina, *txtIdPuesto, *txtPuesto;
    QToolButton *btnPuestoNomina, *btnBuscaPuesto;
    TArrayBrowse *arrayRelacion;
    ResultSet m_relations; // what arrayRelacion shows, row for row
    QPushButton *btnRelacionar, *btnEliminar, *btnSalir;
};

} // namespace capa
