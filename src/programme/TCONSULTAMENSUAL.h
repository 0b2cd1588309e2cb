#pragma once

#include "framework/TForm.h"

class QCalendarWidget;
class QPushButton;
class QTabWidget;

namespace capa {

class TArrayBrowse;
struct ScreenContext;

// The scheduled courses of the month the calendar shows, read only, and their printed list.
class TCONSULTAMENSUAL : public TForm {
    Q_OBJECT
public:
    explicit TCONSULTAMENSUAL(ScreenContext &context, QWidget *parent = nullptr);

    TArrayBrowse *programme() const { return arrayProgramaciones; }
    QCalendarWidget *calendar() const { return mvCalendario; }

protected:
    void FormInitialize() override;

private slots:
    void calendarChanged();
    void btnImprimirClick();

private:
    void CreateForm();
    void CargaProgramaciones();

    ScreenContext &m_context;
    QTabWidget *tabs;
    QCalendarWidget *mvCalendario;
    TArrayBrowse *arrayProgramaciones;
    QPushButton *btnImprimir, *btnSalir;
};

} // namespace capa
