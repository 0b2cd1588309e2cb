#pragma once

#include "framework/TForm.h"

class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace capa {

class TArrayBrowse;
struct ScreenContext;

// Replicates one scheduled course onto a list of dates, all of them or none.
class TPROGRAMACIONMULTIPLE : public TForm {
    Q_OBJECT
public:
    explicit TPROGRAMACIONMULTIPLE(ScreenContext &context, QWidget *parent = nullptr);

    // The scheduled course to replicate, as the lookup hands it over (its id, course key and name).
    void eligeProgramacion(const QString &idProgramacion, const QString &clave, const QString &nombre);
    TArrayBrowse *dates() const { return arrayFechas; }
    QDateEdit *datePicker() const { return dtpFecha; }

private slots:
    void btnBuscarClick();
    void btnAgregarClick();
    void btnEliminarClick();
    void btnGenerarClick();

private:
    void CreateForm();
    QStringList listedDates() const;

    ScreenContext &m_context;
    // The date list: 'DD/MM/YYYY' shown, 'YYYYMMDD' hidden.
    QList<QVariantList> arreglo;
    QLineEdit *txtProgramacion;
    QToolButton *btnBuscar;
    QLabel *lblCurso;
    QDateEdit *dtpFecha;
    TArrayBrowse *arrayFechas;
    QPushButton *btnAgregar, *btnEliminar, *btnGenerar, *btnSalir;
};

} // namespace capa
