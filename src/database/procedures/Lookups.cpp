#include "data/DbSession.h"
#include "data/ProcedureRegistry.h"
#include "database/procedures/Procedures.h"

// The lists behind the lookup dialogs that are not a catalogue's own: workers, the national
// occupations catalogue, and the activity and unit-of-measure readings the course screens make.
namespace capa::database::procedures {

using namespace Qt::Literals::StringLiterals;
using namespace capa::declare;

namespace {

// CapaBusquedaEmpleados: the filter "S" lists the active workers, "B" the active and those who left.
ResultSet workerLookup(DbSession &session, const ProcedureArgs &a)
{
    QString sql = u"SELECT e.codigo, e.nombre, e.ap_paterno, e.ap_materno, e.empresa, "
                  u"coalesce(m.referencia, m.nombre_empresa) AS nombreempresa, "
                  u"CASE WHEN e.activo = 'S' AND coalesce(e.ultmov, '') <> 'B' THEN 'S' ELSE 'B' END AS estatus "
                  u"FROM empleados e LEFT JOIN empresas m ON m.empresa = e.empresa WHERE e.empresa = ?"_s;
    if (a.text(u"estatus"_s).trimmed().compare(u"B"_s, Qt::CaseInsensitive) != 0)
        sql += u" AND e.activo = 'S' AND coalesce(e.ultmov, '') <> 'B'"_s;
    return session.query(sql + u" ORDER BY e.codigo"_s, {a.integer(u"empresa"_s)});
}

// capaPuestosSTPS: the whole catalogue (the same for every company), or one entry when a key is given.
ResultSet stpsOccupations(DbSession &session, const ProcedureArgs &a)
{
    const QString key = a.text(u"clave"_s).trimmed();
    if (key.isEmpty())
        return session.query(u"SELECT clave, nombre FROM capa_catalogoocupacion2016 ORDER BY clave"_s);
    return session.query(u"SELECT clave, nombre FROM capa_catalogoocupacion2016 WHERE clave = ? ORDER BY clave"_s,
                         {key});
}

} // namespace

void registerLookupProcedures(ProcedureRegistry &registry)
{
    // Code, name, paternal and maternal surnames, company number, company name, status ("S" active,
    // "B" left).
    registry.add(
        {u"CapaBusquedaEmpleados"_s,
         {company(), optional(text(u"estatus"_s))},
         {u"codigo"_s, u"nombre"_s, u"ap_paterno"_s, u"ap_materno"_s, u"empresa"_s, u"nombreempresa"_s, u"estatus"_s}},
        workerLookup);
    registry.add({u"capaPuestosSTPS"_s, {company(), optional(text(u"clave"_s))}, {u"clave"_s, u"nombre"_s}},
                 stpsOccupations);

    // Activities: id, key, activity, unit of measure, equivalence, credits.
    const QStringList activityColumns{u"idactividad"_s,  u"clave"_s,        u"actividad"_s,
                                      u"unidadmedida"_s, u"equivalencia"_s, u"valor"_s};
    const QString activitySelect = u"SELECT idactividad, clave, actividad, unidadmedida, equivalencia, valor "
                                   u"FROM capa_actividadmedida WHERE empresa = :empresa"_s;
    for (const QString &name : {u"capaActividadMedidaConsultaLista"_s, u"capaActividadMedidaConsulta"_s})
        registry.add({name, {company()}, activityColumns, Access::Reading, activitySelect + u" ORDER BY clave"_s});
    registry.add({u"capaActividadMedidaConsultaDetalle"_s,
                  {company(), integer(u"idactividad"_s)},
                  activityColumns,
                  Access::Reading,
                  activitySelect + u" AND idactividad = :idactividad"_s});
    registry.add({u"capaObtenIdMedidaActualizar"_s,
                  {company(), text(u"clave"_s)},
                  {u"idactividad"_s},
                  Access::Reading,
                  u"SELECT idactividad FROM capa_actividadmedida WHERE empresa = :empresa AND clave = trim(:clave)"_s});
    registry.add({u"capaObtenNombreMedidaActualizar"_s,
                  {company(), integer(u"idactividad"_s)},
                  {u"actividad"_s},
                  Access::Reading,
                  u"SELECT actividad FROM capa_actividadmedida "
                  u"WHERE empresa = :empresa AND idactividad = :idactividad"_s});
}

} // namespace capa::database::procedures
