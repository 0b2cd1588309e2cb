#pragma once

#include "catalogs/TRelationForm.h"

namespace capa {

// "Asignar puestos a un curso": choose a course, then the positions that require it.
class TCursoPuestos : public TRelationForm {
    Q_OBJECT
public:
    explicit TCursoPuestos(ScreenContext &context, QWidget *parent = nullptr);
};

} // namespace capa
