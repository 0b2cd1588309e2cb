#include "data/ProcedureRegistry.h"
#include "database/procedures/Procedures.h"

// Permissions of the shared security tables.
namespace capa::database::procedures {

using namespace Qt::Literals::StringLiterals;
using namespace capa::declare;

void registerSecurityProcedures(ProcedureRegistry &registry)
{
    // One row when one of the user's profiles of that system grants the option, none otherwise. Names
    // compare without regard to case or surrounding blanks, as the HR system's server compares them.
    registry.add({u"capaValidaPermisosUsuario"_s,
                  {text(u"sistema"_s), text(u"funcion"_s), text(u"opcion"_s), text(u"usuario"_s)},
                  {u"opcion"_s},
                  Access::Reading,
                  u"SELECT pf.opcion FROM perfil_usuarios pu, perfiles p, perfil_funcion pf "
                  u"WHERE upper(pu.usuario) = upper(trim(:usuario)) AND p.idperfil = pu.idperfil "
                  u"AND upper(p.sistema) = upper(trim(:sistema)) AND pf.idperfil = p.idperfil "
                  u"AND upper(pf.funcion) = upper(trim(:funcion)) AND upper(pf.opcion) = upper(trim(:opcion))"_s});
}

} // namespace capa::database::procedures
