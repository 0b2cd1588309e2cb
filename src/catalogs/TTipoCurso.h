#pragma once

#include "framework/TCatalogForm.h"

namespace capa {

// The course types of the company (the labour authority's classification of a course): a key and a
// name. Options S1 and S2 together (Guardar), S3 (Eliminar), S4 (Imprimir).
class TTipoCurso : public TCatalogForm {
    Q_OBJECT
public:
    explicit TTipoCurso(ScreenContext &context, QWidget *parent = nullptr);

protected:
    ResultSet loadRecords() override;
    void clearDetail() override;
    void showRecord(int row) override;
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
