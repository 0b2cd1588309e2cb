#pragma once

#include "data/SyllabusCatalog.h"
#include "framework/TCatalogForm.h"

class QGroupBox;
class QLineEdit;
class QToolButton;

namespace capa {

class TNumberEdit;

// The company's areas, classifications or modules: key, name, the course type they belong to and their
// order in listings. A new area shows the id "0". No option governs its buttons.
class TCatalogoAreas : public TCatalogForm {
    Q_OBJECT
public:
    explicit TCatalogoAreas(ScreenContext &context, QWidget *parent = nullptr);

protected:
    QList<Row> loadList() override;
    void clearDetail() override;
    void showRecord(int row) override;
    bool checkRecord() override;
    bool saveRecord(bool allCompanies) override;
    QString savedMessage() const override { return {}; }
    bool deleteRecord() override;
    void printCatalog() override;
    OptionPermissions optionTable() const override;

private slots:
    void btnTipoCursoClick();

private:
    QGroupBox *CreateDetail();
    AreaRecord record() const;

    QLineEdit *txtId, *txtClave, *txtNombre, *txtIdTipoCurso, *txtTipoCurso;
    TNumberEdit *txtOrden;
    QToolButton *btnTipoCurso;
};

} // namespace capa
