#pragma once

#include "framework/TForm.h"
#include "reports/Dc3Certificates.h"

#include <QVariant>

class QGroupBox;
class QLabel;
class QLineEdit;

namespace capa {

class TArrayBrowse;
class clsConexion;
struct ScreenContext;

// What the two DC-3 screens share: the year, the representatives and the company's line of business the
// certificate prints (prefilled from the signatures record and the company, editable), the printing of
// the front and back sides, and the check of the keys the form shows (the workers' CURP, the company's
// RFC). A key that is not well formed is pointed out; the certificate still prints what is stored.
class Dc3FilterForm : public TForm {
    Q_OBJECT
public:
    Dc3FilterForm(ScreenContext &context, const QString &objectName, QWidget *parent = nullptr);

    QLineEdit *txtRepresentanteTrabajadores, *txtRepresentanteEmpresa, *txtGiroEmpresa, *txtAnio;
    QLabel *lblAvisoRFC; // hidden while the company's RFC is well formed

    // The worker list's remark for a CURP: "" when well formed, "Sin CURP", "CURP mal formada".
    static QString curpRemark(const QString &curp);
    // A number right-aligned in eight characters, as the filters are sent ("     123").
    static QString n8(const QVariant &number);

protected:
    ScreenContext &context() const { return m_context; }
    clsConexion *connection();
    // The year typed; 0 when it is not a year.
    int anio() const;
    Dc3Variables dc3Variables() const;
    // The text boxes and the year, in a group for the screen's layout.
    QGroupBox *variablesGroup();
    // Prefills the boxes and checks the company's RFC.
    void cargaDatosEmpresa();
    // The front side of the certificates of `worker` ("0": all) in `programming` ("0": all of the year).
    void generaAnverso(const QString &worker, const QString &programming, const QString &attendance);
    // The same for the worker list, whose first column is the code: every worker, or the chosen one when
    // `chosenOnly`; with nobody to print, says so instead.
    void generaAnversoDeLista(const TArrayBrowse *workers, bool chosenOnly, const QString &programming,
                              const QString &attendance);
    void generaReverso(bool withVariables);

private:
    ScreenContext &m_context;
};

} // namespace capa
