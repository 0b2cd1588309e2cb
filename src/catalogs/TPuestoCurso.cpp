/*
 * Opens the relation screen with positions on top and the courses they require below.
 */
#include "catalogs/TPuestoCurso.h"

namespace capa {

TPuestoCurso::TPuestoCurso(ScreenContext &context, QWidget *parent) : TRelationForm(context, Owner::Position, parent)
{
}

} // namespace capa
