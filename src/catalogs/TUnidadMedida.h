#pragma once

#include "framework/TCatalogForm.h"

class QGroupBox;
class QLineEdit;

namespace capa {

class TNumberEdit;

// The income-tax (ISR) activities of the company with their unit of measure, equivalence and credits:
// what the course screen's "Actividad ISR" list offers and course complements copy. No options
// restrict it: the catalog hub shows its button only to the one customer that uses it.
class TUnidadMedida : public TCatalogForm {
    Q_OBJECT
public:
    explicit TUnidadMedida(ScreenContext &context, QWidget *parent = nullptr);

protected:
    QList<Row> loadList() override;
    void clearDetail() override;
    void showRecord(int row) override;
    bool checkRecord() override;
    bool saveRecord(bool allCompanies) override;
    QString savedMessage() const override { return {}; }
    bool deleteRecord() override;
    QString deletedMessage() const override { return QStringLiteral("Datos Eliminados"); }
    void printCatalog() override;
    OptionPermissions optionTable() const override;

private:
    QGroupBox *CreateDetail();
    void failed();

    QLineEdit *txtId, *txtClave, *txtActividad, *txtUnidadMedida;
    TNumberEdit *txtEquivalencia, *txtCreditos;
};

} // namespace capa
