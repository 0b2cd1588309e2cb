#pragma once

#include "framework/TForm.h"
#include "reportsui/WorkbookExport.h"

#include <QDate>

class QLabel;
class QPushButton;

namespace capa {

class PlanYearCalendar;
struct ScreenContext;

// The year's plan: the days with scheduled courses marked on twelve month calendars; from a chosen day its
// courses, the monthly list, multiple scheduling, the year's printed programme and its workbook of
// participants.
class TPLANANUAL : public TForm {
    Q_OBJECT
public:
    explicit TPLANANUAL(ScreenContext &context, QWidget *parent = nullptr);

    int dYear = 0;
    QDate dia; // the last day clicked; null until one is
    // The day the plan starts on and marks as today.
    QDate hoy = QDate::currentDate();
    // Where the workbook is written and how it is opened (the working folder and the desktop's program).
    WorkbookTarget workbook;

    PlanYearCalendar *calendar() const { return calendario; }

protected:
    void FormInitialize() override;

private slots:
    void diaClick(const QDate &day);
    void btnAnteriorClick();
    void btnSiguienteClick();
    void btnDetalleDiarioClick();
    void btnDetalleMensualClick();
    void btnMultipleClick();
    void btnImprimirClick();
    void btnExcelClick();

private:
    void CreateForm();
    void muestraAnio(int year);
    void CargaMarcas();
    void muestraDia(const QDate &day);

    ScreenContext &m_context;
    QLabel *lblTitulo, *lblDiaSeleccionado;
    PlanYearCalendar *calendario;
    QPushButton *btnAnterior, *btnSiguiente, *btnDetalleDiario, *btnDetalleMensual, *btnMultiple, *btnImprimir,
        *btnExcel, *btnSalir;
};

} // namespace capa
