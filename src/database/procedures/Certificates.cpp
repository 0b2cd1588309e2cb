#include "data/DbSession.h"
#include "data/ProcedureRegistry.h"
#include "database/procedures/Procedures.h"

#include <QDate>

// The DC-3 certificates: the workers of a scheduled course and one row per certificate, with everything
// the official form prints (worker, company, course, training agent, signatures).
namespace capa::database::procedures {

using namespace Qt::Literals::StringLiterals;
using namespace capa::declare;

namespace {

const QStringList certificateColumns{u"idprogramacion"_s,
                                     u"codigo"_s,
                                     u"nombre"_s,
                                     u"ap_paterno"_s,
                                     u"ap_materno"_s,
                                     u"curp"_s,
                                     u"ocupacion"_s,
                                     u"ocupacion_nombre"_s,
                                     u"puesto"_s,
                                     u"razon_social"_s,
                                     u"rfc_empresa"_s,
                                     u"curso"_s,
                                     u"horas"_s,
                                     u"finicial"_s,
                                     u"ffinal"_s,
                                     u"area_tematica"_s,
                                     u"area_nombre"_s,
                                     u"agente"_s,
                                     u"registro_agente"_s,
                                     u"instructor"_s,
                                     u"firma_instructor"_s,
                                     u"logo"_s,
                                     u"firma_empresa"_s,
                                     u"firma_trabajadores"_s};

// The training agent is the institution (or the instructor himself) with its STPS registration when the
// instructor is external, and the company itself when he is one of its own.
const QString certificateSelect =
    u"SELECT p.idProgramacion AS idprogramacion, e.codigo, trim(coalesce(e.nombre, '')) AS nombre, "
    u"trim(coalesce(e.ap_paterno, '')) AS ap_paterno, trim(coalesce(e.ap_materno, '')) AS ap_materno, "
    u"upper(trim(coalesce(e.curp, ''))) AS curp, coalesce(o.clave, '') AS ocupacion, "
    u"coalesce(o.nombre, '') AS ocupacion_nombre, coalesce(t.actividad, '') AS puesto, "
    u"trim(em.nombre_empresa) AS razon_social, upper(trim(coalesce(em.rfc, ''))) AS rfc_empresa, "
    u"c.nombre AS curso, p.tothoras AS horas, p.finicial, p.ffinal, "
    u"coalesce(c.iddenominacion, '') AS area_tematica, coalesce(a.nombre, '') AS area_nombre, "
    u"CASE WHEN i.externo = 'S' THEN coalesce(nullif(trim(inst.nombre), ''), i.nombre) "
    u"ELSE trim(em.nombre_empresa) END AS agente, "
    u"CASE WHEN i.externo = 'S' THEN coalesce(nullif(trim(inst.clavestps), ''), trim(coalesce(i.registrostps, ''))) "
    u"ELSE '' END AS registro_agente, "
    u"coalesce(i.nombre, '') AS instructor, coalesce(i.imagenfirma, '') AS firma_instructor, "
    u"coalesce(f.logo, '') AS logo, coalesce(f.firmaempresa, '') AS firma_empresa, "
    u"coalesce(f.firmatrabajadores, '') AS firma_trabajadores "
    u"FROM capa_empleadoProgramacion ep "
    u"JOIN capa_programacion p ON p.empresa = ep.empresa AND p.idProgramacion = ep.idProgramacion "
    u"JOIN capa_curso c ON c.empresa = p.empresa AND c.idcurso = p.idcurso "
    u"JOIN empresas em ON em.empresa = ep.empresa "
    u"JOIN empleados e ON e.empresa = ep.empresa AND e.codigo = ep.codigo "
    u"LEFT JOIN llaves k ON k.empresa = e.empresa AND k.codigo = e.codigo "
    u"LEFT JOIN tabulador t ON t.empresa = k.empresa AND t.ocupacion = k.ocupacion "
    u"LEFT JOIN capa_relacionpuestos rp ON rp.empresa = k.empresa AND rp.ocupacion = k.ocupacion "
    u"LEFT JOIN capa_catalogoocupacion2016 o ON o.idcatalogo = rp.idcatalogo "
    u"LEFT JOIN capa_areatematica a ON a.iddenominacion = c.iddenominacion "
    u"LEFT JOIN capa_instructor i ON i.empresa = p.empresa AND i.idinstructor = p.idinstructor "
    u"LEFT JOIN capa_institucion inst ON inst.empresa = i.empresa AND inst.idinstitucion = i.idinstitucion "
    u"LEFT JOIN capa_firmas f ON f.empresa = ep.empresa "
    u"WHERE ep.empresa = :empresa AND p.stps = 'S' AND p.finicial >= :desde AND p.finicial <= :hasta "
    u"AND (:codigo = 0 OR ep.codigo = :codigo) AND (:idprogramacion = 0 OR p.idProgramacion = :idprogramacion) "
    u"AND (:asistencia <> 'S' OR ep.asistencia = 'Si') "
    u"ORDER BY p.finicial, p.idProgramacion, e.codigo"_s;

// capaFormatoDC3: the certificates of the company's STPS courses that start in `anio`; `codigo` 0 for
// every worker, `idProgramacion` 0 for every course of the year, `asistencia` 'S' for attendees only.
ResultSet certificates(DbSession &session, const ProcedureArgs &args)
{
    const qlonglong year = args.integer(u"anio"_s);
    const bool validYear = year >= 1 && year <= 9999;
    QHash<QString, QVariant> values = args.byName();
    // A year no date can have gives an empty period, and so no rows.
    values.insert(u"desde"_s, validYear ? QDate(static_cast<int>(year), 1, 1) : QDate(9999, 12, 31));
    values.insert(u"hasta"_s, validYear ? QDate(static_cast<int>(year), 12, 31) : QDate(1, 1, 1));
    values.insert(u"codigo"_s, args.integer(u"codigo"_s));
    values.insert(u"idprogramacion"_s, args.integer(u"idProgramacion"_s));
    values.insert(u"asistencia"_s, args.text(u"asistencia"_s).trimmed().toUpper());
    return runNamed(session, certificateSelect, values);
}

} // namespace

void registerCertificateProcedures(ProcedureRegistry &registry)
{
    // The workers enrolled on a scheduled course ('S': only those who attended), with what the DC-3
    // screens check and mail to.
    registry.add({u"CapaEmpleadosPorProgramacion"_s,
                  {company(), integer(u"idProgramacion"_s), text(u"asistencia"_s)},
                  {u"codigo"_s, u"nombre"_s, u"ap_paterno"_s, u"ap_materno"_s, u"email"_s, u"curp"_s},
                  Access::Reading,
                  u"SELECT e.codigo, trim(coalesce(e.nombre, '')) AS nombre, trim(coalesce(e.ap_paterno, '')) AS "
                  u"ap_paterno, trim(coalesce(e.ap_materno, '')) AS ap_materno, e.email, "
                  u"trim(coalesce(e.curp, '')) AS curp FROM capa_empleadoProgramacion ep "
                  u"JOIN empleados e ON e.empresa = ep.empresa AND e.codigo = ep.codigo "
                  u"WHERE ep.empresa = :empresa AND ep.idProgramacion = :idprogramacion "
                  u"AND (:asistencia <> 'S' OR ep.asistencia = 'Si') ORDER BY e.codigo"_s});
    registry.add(
        {u"capaFormatoDC3"_s,
         {company(), integer(u"codigo"_s), integer(u"anio"_s), integer(u"idProgramacion"_s), text(u"asistencia"_s)},
         certificateColumns,
         Access::Reading},
        certificates);
}

} // namespace capa::database::procedures
