#pragma once

#include "data/InstructorCatalog.h"
#include "framework/TCatalogForm.h"

class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QToolButton;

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
    QList<Row> loadList() override;
    void clearDetail() override;
    void showRecord(int row) override;
    bool checkRecord() override;
    bool saveRecord(bool allCompanies) override;
    QString savedMessage() const override { return {}; }
    bool deleteRecord() override;
    void printCatalog() override;
    OptionPermissions optionTable() const override;

private slots:
    void btnInstitucionClick();
    void btnFirmaClick();
    void showSignature();

private:
    QGroupBox *CreateDetail();
    InstructorRecord record() const;

    QLineEdit *txtId, *txtNombre, *txtRFC, *txtDireccion, *txtCiudad, *txtTelefono, *txtEmail;
    QLineEdit *txtIdInstitucion, *txtInstitucion, *txtRegistroSTPS, *txtFirmaInstructor;
    QComboBox *cmbEstado, *cmbEstatus;
    QDateEdit *dtpRegistro;
    QRadioButton *optInterno, *optExterno;
    QToolButton *btnInstitucion, *btnFirma;
    QLabel *imgFirma;
};

} // namespace capa
