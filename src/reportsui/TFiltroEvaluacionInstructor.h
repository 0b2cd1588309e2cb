#pragma once

#include "reportsui/TReportFilterForm.h"
#include "reportsui/WorkbookExport.h"

class QRadioButton;

namespace capa {

class TArrayBrowse;

// "Evaluación del Instructor": how the participants rated the courses of one instructor that start in
// the period (all of them or the one chosen), written to a workbook and opened with the desktop's program.
class TFiltroEvaluacionInstructor : public TReportFilterForm {
    Q_OBJECT
public:
    explicit TFiltroEvaluacionInstructor(ScreenContext &context, QWidget *parent = nullptr);

    TArrayBrowse *brwInstructores, *brwProgramaciones;
    QRadioButton *optTodos, *optSeleccionada;

    // Where the workbook goes and what opens it (the working folder and the desktop's program by default).
    WorkbookTarget &workbook() { return m_target; }

protected:
    void FormInitialize() override;
    bool validaFiltros() override;
    void Genera() override;

private:
    void cargaProgramaciones();

    WorkbookTarget m_target;
};

} // namespace capa
