#pragma once

#include "framework/TCatalogForm.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QToolButton;

namespace capa {

// The income-tax (ISR) complement lines of one course: a name and an activity with its unit of
// measure, equivalence and credits, copied from the activity catalog through its lookup.
class TComplementoCurso : public TCatalogForm {
    Q_OBJECT
public:
    explicit TComplementoCurso(ScreenContext &context, QWidget *parent = nullptr);

    // Set by the opener before showing.
    QString idCurso;
    QString NombreCurso; // course key, " -" and course name
    QString idActividad; // the activity key the course screen shows

protected:
    void FormInitialize() override;
    QList<Row> loadList() override;
    void clearDetail() override;
    void showRecord(int row) override;
    void newRecord() override;
    bool checkRecord() override;
    bool saveRecord(bool allCompanies) override;
    QString savedMessage() const override { return {}; }
    bool deleteRecord() override;
    QString deletedMessage() const override { return QStringLiteral("Datos Eliminados"); }
    void printCatalog() override;
    OptionPermissions optionTable() const override { return OptionPermissions(QList<OptionRule>{}); }

private slots:
    void btnActividadClick();

private:
    QGroupBox *CreateDetail();

    QLabel *lblIdCurso, *lblCurso, *lblActividad;
    QGroupBox *grpContenido;
    QLineEdit *txtId, *txtNombre, *txtIdActividad, *txtClave, *txtActividad, *txtUnidadMedida, *txtEquivalencia,
        *txtCreditos;
    QToolButton *btnActividad;
};

} // namespace capa
