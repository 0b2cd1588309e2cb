#include "data/DbSession.h"
#include "data/ProcedureRegistry.h"
#include "database/procedures/Procedures.h"

// The procedures of places.
namespace capa::database::procedures {

using namespace Qt::Literals::StringLiterals;
using namespace capa::declare;

namespace {

// capaCatalogoLugar: the places of the company (one place when a key is given): key, name and how
// many scheduled courses of the company are given there. The catalogue report and the place lists read it.
ResultSet placeCatalogue(DbSession &session, const ProcedureArgs &a)
{
    QString sql = u"SELECT l.idlugar, l.lugar, "
                  u"(SELECT count(*) FROM capa_programacion p WHERE p.empresa = l.empresa "
                  u"AND p.idlugar = l.idlugar) AS programaciones "
                  u"FROM capa_lugar l WHERE l.empresa = ?"_s;
    QVariantList values{a.integer(u"empresa"_s)};
    const QString key = a.text(u"idlugar"_s).trimmed();
    if (!key.isEmpty()) {
        sql += u" AND l.idlugar = ?"_s;
        values << key;
    }
    return session.query(sql + u" ORDER BY l.idlugar"_s, values);
}

} // namespace

void registerPlaceProcedures(ProcedureRegistry &registry)
{
    registry.add({u"capaCatalogoLugar"_s,
                  {company(), optional(text(u"idlugar"_s))},
                  {u"idlugar"_s, u"lugar"_s, u"programaciones"_s}},
                 placeCatalogue);
    // The place lookup of course scheduling, in the generic lookup's shape (id, key, name and two
    // spare columns); the id is the place's key.
    registry.add({u"capaListadoBusLugares"_s,
                  {company()},
                  {u"id"_s, u"clave"_s, u"nombre"_s, u"extra1"_s, u"extra2"_s},
                  Access::Reading,
                  u"SELECT idlugar AS id, idlugar AS clave, lugar AS nombre, '' AS extra1, '' AS extra2 "
                  u"FROM capa_lugar WHERE empresa = :empresa ORDER BY idlugar"_s});
}

} // namespace capa::database::procedures
