#pragma once

#include "framework/TForm.h"

class QProgressBar;
class QPushButton;

namespace capa {

class TArrayBrowse;
class TDateInput;
class clsConexion;
struct ScreenContext;

// "Programaciónes Automáticas": every course marked automatic scheduled on one date, with the company's
// new hires (workers who have not left and were never enrolled on any scheduled course) enrolled in
// each; the whole run is one transaction, with progress, and can be stopped before it is stored.
class TPROGRAMACIONESAUT : public TForm {
    Q_OBJECT
public:
    explicit TPROGRAMACIONESAUT(ScreenContext &context, QWidget *parent = nullptr);

    TArrayBrowse *courseList() const { return arrayCursos; }
    TArrayBrowse *hireList() const { return arrayEmpleados; }

protected:
    void FormInitialize() override;

private slots:
    void btnProgramarClick();
    void btnSalirClick();

private:
    void CreateForm();
    clsConexion *connection();
    void loadCourses();
    void loadNewHires();

    ScreenContext &m_context;
    TDateInput *dtpFecha;
    TArrayBrowse *arrayCursos, *arrayEmpleados;
    QProgressBar *prgAvance;
    QPushButton *btnProgramar, *btnSalir;
};

} // namespace capa
