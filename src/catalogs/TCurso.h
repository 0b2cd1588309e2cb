#pragma once

#include "data/CourseCatalog.h"
#include "framework/TCatalogForm.h"

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QToolButton;

namespace capa {

class TNumberEdit;

// The course catalog of the company: key and name, hours, cost and capacity, the STPS course type
// and thematic area, the syllabus document and the internal syllabus, score, objective and the
// yes/no flags. Options C1 (Nuevo), C2 (Guardar), C3 (Eliminar) and C4 (Imprimir).
class TCurso : public TCatalogForm {
    Q_OBJECT
public:
    explicit TCurso(ScreenContext &context, QWidget *parent = nullptr);

protected:
    void FormInitialize() override;
    QList<Row> loadList() override;
    void clearDetail() override;
    void showRecord(int row) override;
    bool checkRecord() override;
    bool saveRecord(bool allCompanies) override;
    bool deleteRecord() override;
    void printCatalog() override;
    OptionPermissions optionTable() const override;

private slots:
    void btnImprimirTemarioClick();
    void btnComplementoISRClick();
    void btnTipoCursoClick();
    void btnAreaTematicaClick();
    void btnTemarioClick();
    void btnTemarioInternoClick();
    void CalculaCostoTotal();

private:
    void CreateForm();
    QGroupBox *CreateDetail();
    void CargaActividades();
    CourseRecord record() const;
    qlonglong idActividad() const;
    // "S" or "N" from a yes/no pair; "N" when neither is chosen.
    static QString flag(const QRadioButton *yes);
    static void setFlag(QButtonGroup *pair, QRadioButton *yes, QRadioButton *no, const QString &stored,
                        bool unknownIsYes);

    QLineEdit *txtId, *txtClave, *txtIdTemario, *txtTemario, *txtIdTipoCurso, *txtTipoCurso;
    QLineEdit *txtClaveAreaTematica, *txtAreaTematica, *txtClaveSTPS, *txtIdTemarioInterno;
    QLineEdit *txtClaveTemarioInterno, *txtNombreTemarioInterno, *txtCostoTotal;
    QPlainTextEdit *txtNombre, *txtObjetivoCurso;
    TNumberEdit *txtHoras, *txtcosto, *txtCapacidad, *txtPuntaje, *txtOrdenTipoCurso;
    QComboBox *cmbEstatus, *cmbActividad;
    QRadioButton *optSi, *optNo, *optAutSi, *optAutNo, *optMatrizSi, *optMatrizNo;
    QButtonGroup *grpStps, *grpAutomatico, *grpMatriz;
    QGroupBox *grpMatrizHabilidades, *grpActividad;
    QToolButton *btnTipoCurso, *btnAreaTematica, *btnTemario, *btnTemarioInterno;
    QPushButton *btnComplementoISR, *btnImprimirTemario;
};

} // namespace capa
