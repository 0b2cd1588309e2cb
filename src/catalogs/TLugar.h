#pragma once

#include "framework/TCatalogForm.h"

class QGroupBox;
class QLineEdit;

namespace capa {

// The places of the company where courses are given: a key (what scheduled courses store) and a name.
// Options L1 and L2 together (Guardar), L3 (Eliminar), L4 (Imprimir).
class TLugar : public TCatalogForm {
    Q_OBJECT
public:
    explicit TLugar(ScreenContext &context, QWidget *parent = nullptr);

protected:
    QList<Row> loadList() override;
    void clearDetail() override;
    void showRecord(int row) override;
    bool checkRecord() override;
    bool saveRecord(bool allCompanies) override;
    QString savedMessage() const override { return {}; }
    bool deleteRecord() override;
    QString deletedMessage() const override { return QStringLiteral("Lugar Borrado"); }
    QString noRecordMessage() const override { return QStringLiteral("Debe seleccionar un lugar a eliminar."); }
    void printCatalog() override;
    OptionPermissions optionTable() const override;

private:
    QGroupBox *CreateDetail();
    void savedFor(const QString &code, const QString &name);

    QLineEdit *txtClave, *txtLugar;
    QLineEdit *txtIdLugar;   // hidden: the key of the place loaded, empty for a new one
    bool m_noPlaces = false; // the list shows only the row that says the company has none
};

} // namespace capa
