#pragma once

#include "framework/TCatalogForm.h"

namespace capa {

// The income-tax (ISR) activities of the company with their unit of measure, equivalence and credits:
// what the course screen's "Actividad ISR" list offers and course complements copy. No options
// restrict it: the catalog hub shows its button only to the one customer that uses it.
class TUnidadMedida : public TCatalogForm {
    Q_OBJECT
public:
    explicit TUnidadMedida(ScreenContext &context, QWidget *parent = nullptr);

protected:
    ResultSet loadRecords() override;
    ResultSet detailOf(int row) override;
    bool saveHere(const QVariantHash &record) override;
    QString savedMessage() const override { return {}; }
    bool deleteRecord() override;
    QString deletedMessage() const override { return QStringLiteral("Datos Eliminados"); }
    void printCatalog() override;
    OptionPermissions optionTable() const override;

private:
    void failed();
    QString numberText(const char *name) const;
};

} // namespace capa
