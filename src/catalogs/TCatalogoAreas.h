#pragma once

#include "framework/TCatalogForm.h"

namespace capa {

// The company's areas, classifications or modules: key, name, the course type they belong to and their
// order in listings. A new area shows the id "0". No option governs its buttons.
class TCatalogoAreas : public TCatalogForm {
    Q_OBJECT
public:
    explicit TCatalogoAreas(ScreenContext &context, QWidget *parent = nullptr);

protected:
    ResultSet loadRecords() override;
    bool checkRecord() override;
    bool saveHere(const QVariantHash &record) override;
    SaveForAll saveForAll(const QVariantHash &record) override;
    QString savedMessage() const override { return {}; }
    WriteOutcome removeRecord() override;
    RefusalTexts deletionTexts() const override;
    void printCatalog() override;
    OptionPermissions optionTable() const override;
};

} // namespace capa
