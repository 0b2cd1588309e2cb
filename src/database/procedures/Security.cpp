#include "data/DbSession.h"
#include "data/ProcedureRegistry.h"
#include "database/procedures/Procedures.h"

// Permissions of the shared security tables.
namespace capa::database::procedures {

using namespace Qt::Literals::StringLiterals;

namespace {

// capaValidaPermisosUsuario @sistema, @funcion, @opcion, @usuario: one row when one of the user's profiles
// of that system grants the option, none otherwise. Names compare without regard to case or surrounding
// blanks, as the HR system's server compares them.
ResultSet validateUserPermission(DbSession &session, const ProcedureArgs &args)
{
    return session.query(u"SELECT pf.opcion FROM perfil_usuarios pu, perfiles p, perfil_funcion pf "
                         u"WHERE upper(pu.usuario) = ? AND p.idperfil = pu.idperfil AND upper(p.sistema) = ? "
                         u"AND pf.idperfil = p.idperfil AND upper(pf.funcion) = ? AND upper(pf.opcion) = ?"_s,
                         {args.text(3).trimmed().toUpper(), args.text(0).trimmed().toUpper(),
                          args.text(1).trimmed().toUpper(), args.text(2).trimmed().toUpper()});
}

} // namespace

void registerSecurityProcedures(ProcedureRegistry &registry)
{
    registry.add({u"capaValidaPermisosUsuario"_s,
                  {u"sistema"_s, u"funcion"_s, u"opcion"_s, u"usuario"_s},
                  validateUserPermission});
}

} // namespace capa::database::procedures
