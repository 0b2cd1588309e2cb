#include "data/Permissions.h"

#include "data/TSQLQuery.h"

namespace capa {

bool userHoldsFunction(TAdoDataSource &dataSource, const QString &user, const QString &letter)
{
    const TSQLQuery query(
        &dataSource,
        SqlStatement(QStringLiteral("SELECT count(opcion) FROM perfil_funcion "
                                    "WHERE funcion = ? "
                                    "AND idperfil IN (SELECT idperfil FROM perfil_usuarios WHERE usuario = ?) "
                                    "AND idperfil IN (SELECT idperfil FROM perfiles WHERE sistema = ?)"),
                     {letter, user, QString::fromLatin1(capaSystemCode)}));
    return query.RecCount() > 0 && query.FieldGet(0).toInt() > 0;
}

} // namespace capa
