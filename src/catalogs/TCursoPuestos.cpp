/*
 * Builds the course-to-positions relation screen by handing Owner::Course to TRelationForm.
 */
#include "catalogs/TCursoPuestos.h"

namespace capa {

TCursoPuestos::TCursoPuestos(ScreenContext &context, QWidget *parent) : TRelationForm(context, Owner::Course, parent)
{
}

} // namespace capa
