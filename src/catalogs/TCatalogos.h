#pragma once

#include "framework/TForm.h"

#include <QList>

class QPushButton;

namespace capa {

struct ScreenContext;

// The catalog hub: one button per catalog or settings screen, each opening its screen modally with
// the hub's hand-over. The buttons of the permission-controlled catalogs are enabled when the user
// holds at least one option of the catalog's function.
class TCatalogos : public TForm {
    Q_OBJECT
public:
    explicit TCatalogos(ScreenContext &context, QWidget *parent = nullptr);

    // A button of the panel and the function that enables it ('\0' for none).
    struct Entry {
        const char *name;
        QString caption;
        char function;
        void (TCatalogos::*handler)();
    };
    static const QList<Entry> &entries();

protected:
    void FormInitialize() override;

private slots:
    void btnIntitucionesClick();
    void btnInstructoresClick();
    void btnLugarClick();
    void btnTipoCursoClick();
    void btnTemariosClick();
    void btnTemarioInternoClick();
    void btnCatalogoAreasClick();
    void btnCursosClick();
    void btnEvaluacionClick();
    void btnPiePaginaClick();
    void btnCNOClick();
    void BtnBmp1Click();
    void btnConfiguracionEmailClick();
    void btnUnidadMedidaClick();
    void btnSalirClick();

private:
    void CreateForm();
    void Permisos();
    bool holdsFunction(char letter);

    ScreenContext &m_context;
    QList<QPushButton *> m_buttons; // in panel order, as entries()
};

} // namespace capa
