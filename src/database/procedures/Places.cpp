#include "data/DbSession.h"
#include "data/ProcedureRegistry.h"
#include "database/procedures/Procedures.h"

// The procedures of places.
namespace capa::database::procedures {

using namespace Qt::Literals::StringLiterals;

namespace {

// capaCatalogoLugar empresa [, 'idlugar']: the places of the company (one place when a key is given):
// key, name and how many scheduled courses of the company are given there. The catalogue report and
// the place lists read it.
ResultSet placeCatalogue(DbSession &session, const ProcedureArgs &a)
{
    QString sql = u"SELECT l.idlugar, l.lugar, "
                  u"(SELECT count(*) FROM capa_programacion p WHERE p.empresa = l.empresa "
                  u"AND p.idlugar = l.idlugar) AS programaciones "
                  u"FROM capa_lugar l WHERE l.empresa = ?"_s;
    QVariantList values{a.integer(0)};
    const QString key = a.text(1).trimmed();
    if (!key.isEmpty()) {
        sql += u" AND l.idlugar = ?"_s;
        values << key;
    }
    return session.query(sql + u" ORDER BY l.idlugar"_s, values);
}

// capaListadoBusLugares empresa: the place lookup of course scheduling, in the generic lookup's
// shape (id, key, name and two spare columns); the id is the place's key.
ResultSet placeLookup(DbSession &session, const ProcedureArgs &a)
{
    return session.query(u"SELECT idlugar AS id, idlugar AS clave, lugar AS nombre, '' AS extra1, '' AS extra2 "
                         u"FROM capa_lugar WHERE empresa = ? ORDER BY idlugar"_s,
                         {a.integer(0)});
}

} // namespace

void registerPlaceProcedures(ProcedureRegistry &registry)
{
    registry.add({u"capaCatalogoLugar"_s, {u"empresa"_s, u"idlugar?"_s}, placeCatalogue});
    registry.add({u"capaListadoBusLugares"_s, {u"empresa"_s}, placeLookup});
}

} // namespace capa::database::procedures
