#pragma once

#include "framework/TLookupDialog.h"

namespace capa {

// The scheduled-course lookup of enrollment, attendance, grades and evaluations: the company's
// scheduled courses, latest first. After it closes: vClave (the id through "9999999999", empty after
// "Salir"), vCurso, nIdCurso, NombreCurso and vReprogramado (the rescheduling id; above 0 when the
// course was rescheduled, 0 after "Salir").
class TBusProgramaciones : public TLookupDialog {
    Q_OBJECT
public:
    explicit TBusProgramaciones(ScreenContext &context, QWidget *parent = nullptr);

    QString vCurso;
    QString nIdCurso;
    QString NombreCurso;
    qlonglong vReprogramado = 0;

protected:
    QList<Row> CargaDatos() override;
    void done(int result) override;
};

} // namespace capa
