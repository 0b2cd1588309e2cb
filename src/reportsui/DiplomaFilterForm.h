#pragma once

#include "framework/TForm.h"

#include <QList>
#include <QString>

class QLineEdit;
class QPushButton;
class QRadioButton;

namespace capa {

class TArrayBrowse;
struct ScreenContext;

// One signing person of a diploma: the report variable its box fills and the box's label.
struct DiplomaSignature {
    QString variable; // "Firma", "Puesto1"…
    QString label;    // "Firma por la empresa"
};

// What a diploma screen prints: its caption, its definition, the signing persons' boxes in order, and
// whether the document type ("Constancia", "Certificado", "Diploma") may be chosen.
struct DiplomaScreenDescription {
    QString objectName;
    QString caption;
    QString reportFile;
    QList<DiplomaSignature> signatures;
    bool chooseType = true;
};

// The attendance diplomas: a scheduled course, its workers who attended, all of them or the chosen one,
// printed with the company set A, the document type ("Tipo") and the signing persons typed.
class DiplomaFilterForm : public TForm {
    Q_OBJECT
public:
    DiplomaFilterForm(ScreenContext &context, DiplomaScreenDescription description, QWidget *parent = nullptr);

    TArrayBrowse *brwProgramaciones, *brwEmpleados;
    QRadioButton *optTodos, *optAsistente;
    QRadioButton *optConstancia, *optCertificado, *optDiploma;
    QPushButton *btnGenerar, *btnSalir;
    // The signing persons' boxes, in the description's order.
    QList<QLineEdit *> signatureBoxes;

protected:
    void FormInitialize() override;

private slots:
    void btnGenerarClick();

private:
    void cargaEmpleados();

    ScreenContext &m_context;
    DiplomaScreenDescription m_description;
};

// "Diploma Asistencia": capaDiploma1.fr3 on the pre-printed form ("Preimpreso"), capaDiploma2.fr3 otherwise.
class TFiltroContancia : public DiplomaFilterForm {
    Q_OBJECT
public:
    TFiltroContancia(ScreenContext &context, const QString &tipo, QWidget *parent = nullptr);
};

// "Diploma" with three signatures, each with its position.
class TFiltroDiploma3Firmas : public DiplomaFilterForm {
    Q_OBJECT
public:
    explicit TFiltroDiploma3Firmas(ScreenContext &context, QWidget *parent = nullptr);
};

// "Diploma" signed by the instructor, the employer and the workers; always a "CONSTANCIA".
class TFiltroDiplomaFormato4 : public DiplomaFilterForm {
    Q_OBJECT
public:
    explicit TFiltroDiplomaFormato4(ScreenContext &context, QWidget *parent = nullptr);
};

} // namespace capa
