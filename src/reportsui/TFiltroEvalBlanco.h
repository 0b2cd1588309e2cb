#pragma once

#include "reportsui/TReportFilterForm.h"

namespace capa {

class TArrayBrowse;

// "Evaluación en blanco": the questionnaire of the company, unanswered, for the scheduled course chosen
// in the list, to print and hand to the participants.
class TFiltroEvalBlanco : public TReportFilterForm {
    Q_OBJECT
public:
    explicit TFiltroEvalBlanco(ScreenContext &context, QWidget *parent = nullptr);

    TArrayBrowse *brwProgramaciones;

protected:
    void FormInitialize() override;
    bool validaFiltros() override;
    void Genera() override;
};

} // namespace capa
