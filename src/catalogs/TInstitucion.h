#pragma once

#include "data/InstructorCatalog.h"
#include "framework/TCatalogForm.h"

class QComboBox;
class QDateEdit;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;

namespace capa {

// The training institutions of the company (the company itself or outside providers): key, name,
// address, contact, tax id and STPS key. Options A1 (Nueva), A2 (Guardar), A3 (Eliminar), A4 (Imprimir).
class TInstitucion : public TCatalogForm {
    Q_OBJECT
public:
    explicit TInstitucion(ScreenContext &context, QWidget *parent = nullptr);

protected:
    QList<Row> loadList() override;
    void clearDetail() override;
    void showRecord(int row) override;
    bool checkRecord() override;
    bool saveRecord(bool allCompanies) override;
    QString savedMessage() const override { return {}; }
    bool deleteRecord() override;
    QString deletedMessage() const override { return QStringLiteral("Registro Eliminado"); }
    void printCatalog() override;
    OptionPermissions optionTable() const override;

private:
    QGroupBox *CreateDetail();
    InstitutionRecord record() const;

    QLineEdit *txtId, *txtClave, *txtCiudad, *txtTelefono, *txtFax, *txtContacto, *txtEmail, *txtRFC;
    QLineEdit *txtClaveSTPS;
    QPlainTextEdit *txtNombre, *txtDireccion;
    QComboBox *cmbEstado;
    QDateEdit *dtpFechaAlta;
};

} // namespace capa
