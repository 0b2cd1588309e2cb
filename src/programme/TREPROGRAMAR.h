#pragma once

#include "framework/TForm.h"

class QLineEdit;
class QPushButton;

namespace capa {

class ScheduledCourseList;
class TDateInput;
class clsConexion;
struct ScreenContext;

// "Reprogramar": records, once per scheduled course, that it moved to another date and why; a moved
// course stays listed with its rescheduling id and is locked for enrollment, attendance and grades.
// "Reprogramar" needs option G2, the scheduling screen's save.
class TREPROGRAMAR : public TForm {
    Q_OBJECT
public:
    explicit TREPROGRAMAR(ScreenContext &context, QWidget *parent = nullptr);

    ScheduledCourseList *list() const { return lstProgramacion; }

protected:
    void FormInitialize() override;

private slots:
    void btnReprogramarClick();
    void btnSalirClick();
    void programacionChanged();

private:
    void CreateForm();
    void Limpiar();
    void CargaLista();
    clsConexion *connection();

    ScreenContext &m_context;
    ScheduledCourseList *lstProgramacion;
    QLineEdit *txtIdProgramacion, *txtMotivo;
    TDateInput *dtpFechaReprogramar, *dtpFechaReprogramacion;
    QPushButton *btnReprogramar, *btnSalir;
};

} // namespace capa
