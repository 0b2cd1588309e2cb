#pragma once

#include "framework/TCatalogForm.h"

namespace capa {

// The places of the company where courses are given: a key (what scheduled courses store) and a name.
// Options L1 and L2 together (Guardar), L3 (Eliminar), L4 (Imprimir).
class TLugar : public TCatalogForm {
    Q_OBJECT
public:
    explicit TLugar(ScreenContext &context, QWidget *parent = nullptr);

protected:
    ResultSet loadRecords() override;
    ResultSet detailOf(int row) override;
    bool saveHere(const QVariantHash &record) override;
    SaveForAll saveForAll(const QVariantHash &record) override;
    QString savedMessage() const override { return {}; }
    WriteOutcome removeRecord() override;
    RefusalTexts deletionTexts() const override;
    QString deletedMessage() const override { return QStringLiteral("Lugar Borrado"); }
    QString noRecordMessage() const override { return QStringLiteral("Debe seleccionar un lugar a eliminar."); }
    void printCatalog() override;
    OptionPermissions optionTable() const override;
};

} // namespace capa
