#include "data/DbSession.h"
#include "data/ProcedureRegistry.h"
#include "database/procedures/Procedures.h"

// The lists behind the lookup dialogs that are not a catalogue's own: workers, the national
// occupations catalogue, and the activity and unit-of-measure readings the course screens make.
namespace capa::database::procedures {

using namespace Qt::Literals::StringLiterals;

namespace {

// CapaBusquedaEmpleados empresa, estatus: code, name, paternal and maternal surnames, company
// number, company name, status ("S" active, "B" left). The filter "S" lists the active workers,
// "B" the active and those who left.
ResultSet workerLookup(DbSession &session, const ProcedureArgs &a)
{
    QString sql = u"SELECT e.codigo, e.nombre, e.ap_paterno, e.ap_materno, e.empresa, "
                  u"coalesce(m.referencia, m.nombre_empresa) AS nombreempresa, "
                  u"CASE WHEN e.activo = 'S' AND coalesce(e.ultmov, '') <> 'B' THEN 'S' ELSE 'B' END AS estatus "
                  u"FROM empleados e LEFT JOIN empresas m ON m.empresa = e.empresa WHERE e.empresa = ?"_s;
    if (a.text(1).trimmed().compare(u"B"_s, Qt::CaseInsensitive) != 0)
        sql += u" AND e.activo = 'S' AND coalesce(e.ultmov, '') <> 'B'"_s;
    return session.query(sql + u" ORDER BY e.codigo"_s, {a.integer(0)});
}

// capaPuestosSTPS empresa [, clave]: key and name of the national occupations catalogue (the same
// for every company); one entry when a key is given.
ResultSet stpsOccupations(DbSession &session, const ProcedureArgs &a)
{
    a.integer(0);
    const QString key = a.text(1).trimmed();
    if (key.isEmpty())
        return session.query(u"SELECT clave, nombre FROM capa_catalogoocupacion2016 ORDER BY clave"_s);
    return session.query(u"SELECT clave, nombre FROM capa_catalogoocupacion2016 WHERE clave = ? ORDER BY clave"_s,
                         {key});
}

const QString &activitySelect()
{
    static const QString sql = u"SELECT idactividad, clave, actividad, unidadmedida, equivalencia, valor "
                               u"FROM capa_actividadmedida WHERE empresa = ?"_s;
    return sql;
}

// capaActividadMedidaConsultaLista empresa (and capaActividadMedidaConsulta): id, key, activity,
// unit of measure, equivalence, credits.
ResultSet activityList(DbSession &session, const ProcedureArgs &a)
{
    return session.query(activitySelect() + u" ORDER BY clave"_s, {a.integer(0)});
}

// capaActividadMedidaConsultaDetalle empresa, 'id': one activity, same columns.
ResultSet activityDetail(DbSession &session, const ProcedureArgs &a)
{
    return session.query(activitySelect() + u" AND idactividad = ?"_s, {a.integer(0), a.integer(1)});
}

// capaObtenIdMedidaActualizar empresa, 'clave': the activity's id.
ResultSet activityIdByKey(DbSession &session, const ProcedureArgs &a)
{
    return session.query(u"SELECT idactividad FROM capa_actividadmedida WHERE empresa = ? AND clave = ?"_s,
                         {a.integer(0), a.text(1).trimmed()});
}

// capaObtenNombreMedidaActualizar empresa, id: the activity's name.
ResultSet activityNameById(DbSession &session, const ProcedureArgs &a)
{
    return session.query(u"SELECT actividad FROM capa_actividadmedida WHERE empresa = ? AND idactividad = ?"_s,
                         {a.integer(0), a.integer(1)});
}

} // namespace

void registerLookupProcedures(ProcedureRegistry &registry)
{
    registry.add({u"CapaBusquedaEmpleados"_s, {u"empresa"_s, u"estatus?"_s}, workerLookup});
    registry.add({u"capaPuestosSTPS"_s, {u"empresa"_s, u"clave?"_s}, stpsOccupations});
    registry.add({u"capaActividadMedidaConsultaLista"_s, {u"empresa"_s}, activityList});
    registry.add({u"capaActividadMedidaConsulta"_s, {u"empresa"_s}, activityList});
    registry.add({u"capaActividadMedidaConsultaDetalle"_s, {u"empresa"_s, u"idactividad"_s}, activityDetail});
    registry.add({u"capaObtenIdMedidaActualizar"_s, {u"empresa"_s, u"clave"_s}, activityIdByKey});
    registry.add({u"capaObtenNombreMedidaActualizar"_s, {u"empresa"_s, u"idactividad"_s}, activityNameById});
}

} // namespace capa::database::procedures
