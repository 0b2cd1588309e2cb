#pragma once

#include "framework/TCatalogForm.h"

class QLabel;

namespace capa {

// The company's instructors: name, tax id, address, contact, registration date, the institution they
// belong to, internal or external, STPS registration, status and the picture of their signature (its
// path is stored, not the picture). Options B1 (Nuevo), B2 (Guardar), B3 (Eliminar), B4 (Imprimir).
class TInstructores : public TCatalogForm {
    Q_OBJECT
public:
    explicit TInstructores(ScreenContext &context, QWidget *parent = nullptr);

    // Takes `path` as the signature picture when it names a picture that can be read; otherwise says
    // why and keeps the previous one.
    bool useSignatureFile(const QString &path);

protected:
    ResultSet loadRecords() override;
    ResultSet detailOf(int row) override;
    void showFields(const RowView &record) override;
    bool saveHere(const QVariantHash &record) override;
    SaveForAll saveForAll(const QVariantHash &record) override;
    QString savedMessage() const override { return {}; }
    WriteOutcome removeRecord() override;
    RefusalTexts deletionTexts() const override;
    void printCatalog() override;
    OptionPermissions optionTable() const override;

private slots:
    void showSignature();

private:
    void chooseSignature();

    QLabel *imgFirma;
};

} // namespace capa
