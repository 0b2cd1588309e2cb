#pragma once

#include "framework/TCatalogForm.h"

namespace capa {

// The training institutions of the company (the company itself or outside providers): key, name,
// address, contact, tax id and STPS key. Options A1 (Nueva), A2 (Guardar), A3 (Eliminar), A4 (Imprimir).
class TInstitucion : public TCatalogForm {
    Q_OBJECT
public:
    explicit TInstitucion(ScreenContext &context, QWidget *parent = nullptr);

protected:
    ResultSet loadRecords() override;
    ResultSet detailOf(int row) override;
    bool saveHere(const QVariantHash &record) override;
    SaveForAll saveForAll(const QVariantHash &record) override;
    QString savedMessage() const override { return {}; }
    WriteOutcome removeRecord() override;
    RefusalTexts deletionTexts() const override;
    QString deletedMessage() const override { return QStringLiteral("Registro Eliminado"); }
    void printCatalog() override;
    OptionPermissions optionTable() const override;
};

} // namespace capa
