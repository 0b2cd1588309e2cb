#pragma once

#include "catalogs/TRelationForm.h"

namespace capa {

// "Asignar Cursos a un Puesto": choose a position, then the courses it requires.
class TPuestoCurso : public TRelationForm {
    Q_OBJECT
public:
    explicit TPuestoCurso(ScreenContext &context, QWidget *parent = nullptr);
};

} // namespace capa
