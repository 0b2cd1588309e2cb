#pragma once

#include "data/ResultSet.h"
#include "framework/TForm.h"

#include <QDate>

class QDateEdit;
class QLabel;
class QPushButton;

namespace capa {

class TArrayBrowse;
struct ScreenContext;

// The scheduled courses that run on one day, read only, with the detail and status of the selected one,
// its enrolled workers and their printed list. The opener sets `dia` (the day to show; today when it is
// not set) before the screen initialises.
class TANUALDETALLEDIARIO : public TForm {
    Q_OBJECT
public:
    explicit TANUALDETALLEDIARIO(ScreenContext &context, QWidget *parent = nullptr);

    QDate dia;
    // The day the status is reckoned on.
    QDate hoy = QDate::currentDate();

    TArrayBrowse *courses() const { return arrayProgramaciones; }

protected:
    void FormInitialize() override;

private slots:
    void btnConsultarClick();
    void ProgramacionSelect();
    void btnVerInscritosClick();
    void btnProgramacionClick();

private:
    void CreateForm();
    void CargaProgramaciones();
    void LimpiaDetalle();
    QString selectedProgramme() const;

    ScreenContext &m_context;
    ResultSet m_courses;
    QDateEdit *dtpFecha;
    TArrayBrowse *arrayProgramaciones;
    QLabel *lblProgramacion, *lblClave, *lblNombre, *lblInstructor, *lblCosto, *lblLugar, *lblHoras, *lblFechaInicial,
        *lblFechaFinal, *lblHoraInicial, *lblHoraFinal, *lblEstatus;
    QPushButton *btnConsultar, *btnVerInscritos, *btnProgramacion, *btnSalir;
};

} // namespace capa
