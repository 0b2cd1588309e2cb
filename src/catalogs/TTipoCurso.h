#pragma once

#include "framework/TCatalogForm.h"

class QGroupBox;
class QLineEdit;

namespace capa {

// The course types of the company (the labour authority's classification of a course): a key and a
// name. Options S1 and S2 together (Guardar), S3 (Eliminar), S4 (Imprimir).
class TTipoCurso : public TCatalogForm {
    Q_OBJECT
public:
    explicit TTipoCurso(ScreenContext &context, QWidget *parent = nullptr);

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

private:
    QGroupBox *CreateDetail();
    bool savingForAllCompanies() const;

    QLineEdit *txtId, *txtClave, *txtNombre;
};

} // namespace capa
