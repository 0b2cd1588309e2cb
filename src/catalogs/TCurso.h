#pragma once

#include "framework/TCatalogForm.h"

class QComboBox;
class QGroupBox;

namespace capa {

// The course catalog of the company: key and name, hours, cost and capacity, the STPS course type
// and thematic area, the syllabus document and the internal syllabus, score, objective and the
// yes/no flags. Options C1 (Nuevo), C2 (Guardar), C3 (Eliminar) and C4 (Imprimir).
class TCurso : public TCatalogForm {
    Q_OBJECT
public:
    explicit TCurso(ScreenContext &context, QWidget *parent = nullptr);

protected:
    void FormInitialize() override;
    ResultSet loadRecords() override;
    ResultSet detailOf(int row) override;
    bool checkRecord() override;
    bool saveRecord(bool allCompanies) override;
    bool saveHere(const QVariantHash &record) override;
    bool deleteRecord() override;
    void printCatalog() override;
    OptionPermissions optionTable() const override;

private slots:
    void btnImprimirTemarioClick();
    void btnComplementoISRClick();

private:
    QList<CatalogField> fields();
    void CargaActividades();
    qlonglong idActividad() const;
    QString courseId() const;

    QGroupBox *grpActividad;
    QComboBox *cmbActividad;
    QPushButton *btnComplementoISR, *btnImprimirTemario;
};

} // namespace capa
