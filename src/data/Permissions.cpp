/*
 * Answers permission questions against the shared security tables for this program's system code.
 * userHoldsFunction asks the profile tables directly by user name. userHoldsAnyOption lists a
 * function's options with optionsOfFunction and asks the loaded clsUsuario about each one, opening
 * a data source of its own when given only a backend.
 */
#include "data/Permissions.h"

#include "data/TAdoDataSource.h"
#include "data/TSQLQuery.h"
#include "data/clsUsuario.h"

#include <algorithm>

namespace capa {

// User names compare as at login and everywhere else: without regard to case or surrounding blanks.
bool userHoldsFunction(TAdoDataSource &dataSource, const QString &user, const QString &letter)
{
    const TSQLQuery query(
        &dataSource,
        SqlStatement(QStringLiteral("SELECT count(opcion) FROM perfil_funcion "
                                    "WHERE funcion = ? "
                                    "AND idperfil IN (SELECT idperfil FROM perfil_usuarios WHERE upper(usuario) = upper(?)) "
                                    "AND idperfil IN (SELECT idperfil FROM perfiles WHERE sistema = ?)"),
                     {letter, user.trimmed(), QString::fromLatin1(capaSystemCode)}));
    // RecCount is checked first, so a query that brought back no row answers false instead of
    // reading a field that is not there.
    return query.RecCount() > 0 && query.FieldGet(0).toInt() > 0;
}

QStringList optionsOfFunction(TAdoDataSource &dataSource, const QString &letter)
{
    const TSQLQuery query(&dataSource,
                          SqlStatement(QStringLiteral("SELECT opcion FROM opciones WHERE sistema = ? AND funcion = ? "
                                                      "ORDER BY opcion"),
                                       {QString::fromLatin1(capaSystemCode), letter}));
    QStringList options;
    // Each option is trimmed before it is returned and later passed to TienePermiso.
    for (const Row &row : query.GetRows())
        options.append(row.value(0).toString().trimmed());
    return options;
}

bool userHoldsAnyOption(TAdoDataSource &dataSource, const clsUsuario &user, const QString &letter)
{
    const QString system = QString::fromLatin1(capaSystemCode);
    const QStringList options = optionsOfFunction(dataSource, letter);
    // any_of stops at the first option held: with options "A", "B" and "C" and "A" held, only one
    // TienePermiso call is made.
    return std::any_of(options.cbegin(), options.cend(),
                       [&](const QString &option) { return user.TienePermiso(system, letter, option); });
}

bool userHoldsAnyOption(const Backend &backend, const clsUsuario &user, const QString &letter)
{
    TAdoDataSource dataSource(backend);
    // When Connect fails, && skips the query and the answer is false.
    return dataSource.Connect() && userHoldsAnyOption(dataSource, user, letter);
}

} // namespace capa
