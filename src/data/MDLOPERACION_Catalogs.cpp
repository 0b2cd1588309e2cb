/*
 * Implements the catalogue methods of the operations service. Each one names a stored procedure,
 * attaches its arguments and hands the call to a shared runner, and the runner fixes the answer's
 * shape. rows serves lists, query serves reports and single-record lookups (null when empty), and
 * execute serves inserts, updates and deletes. Most calls start from withCompany so the current
 * company goes first, while a few use a bare Call or pass the company by name. The order of the
 * arg calls alone sets the argument order each procedure receives, and several list and report
 * pairs run the same procedure in the two shapes.
 */
#include "data/MDLOPERACION.h"

// Courses, activities and units of measure, thematic areas and syllabi, instructors and
// institutions, positions and the employee–course relation.
namespace capa {

using namespace Qt::Literals::StringLiterals;

// --- Courses, activities and units of measure

ResultSet MDLOPERACION::CapaObtenDetalleDeCurso(const QString &idCurso) const
{
    return rows(withCompany(u"CapaObtenDetalleDeCurso"_s).arg(idCurso));
}

OpenQuery MDLOPERACION::CapaObtenDetalleDeCursoContemario(qlonglong idCurso) const
{
    return query(withCompany(u"CapaObtenDetalleDeCursoConTemario"_s).arg(idCurso));
}

ResultSet MDLOPERACION::obtenCursos() const
{
    return rows(withCompany(u"capaObtenCursos"_s));
}

ResultSet MDLOPERACION::ObtenTemarios() const
{
    return rows(withCompany(u"CapaCargaTemario"_s));
}

ResultSet MDLOPERACION::ObtenTipoCursos() const
{
    return rows(withCompany(u"CapaCargaTipoCurso"_s));
}

ResultSet MDLOPERACION::ObtenAreaTematica() const
{
    // Built without withCompany, so this call and the report below send no arguments at all.
    return rows(Call(u"CapaObtenAreaTematica"_s));
}

OpenQuery MDLOPERACION::reporteCatalogoAreaTematica() const
{
    return query(Call(u"CapaReporteCatalogoAreaTematica"_s));
}

ResultSet MDLOPERACION::capaActividadMedidaConsultar() const
{
    return rows(withCompany(u"capaActividadMedidaConsulta"_s));
}

ResultSet MDLOPERACION::capaActividadMedidaConsultaDetalle(const QString &id) const
{
    // Only an exactly empty id picks the list procedure, the same one the report below runs. A
    // blank such as " " goes to the detail procedure as the id.
    if (id.isEmpty())
        return rows(withCompany(u"capaActividadMedidaConsultaLista"_s));
    return rows(withCompany(u"capaActividadMedidaConsultaDetalle"_s).arg(id));
}

OpenQuery MDLOPERACION::capaActividadMedidaReporte() const
{
    return query(withCompany(u"capaActividadMedidaConsultaLista"_s));
}

bool MDLOPERACION::capaActividadMedidaInsertar(const QString &clave, const QString &nombre, const QString &unidadMedida,
                                               const QString &equivalencia, const QString &creditosVale) const
{
    // After the company the order is key, name, unit, equivalence, credits; the update below sends
    // the same five fields in that order.
    return execute(withCompany(u"capaActividadMedidaInsertar"_s)
                       .arg(clave)
                       .arg(nombre)
                       .arg(unidadMedida)
                       .arg(equivalencia)
                       .arg(creditosVale));
}

bool MDLOPERACION::capaActividadMedidaActualizar(const QString &id, const QString &clave, const QString &nombre,
                                                 const QString &unidadMedida, const QString &equivalencia,
                                                 const QString &creditosVale) const
{
    // Built by hand because the id goes before the company: the procedure receives id, company,
    // then the five fields.
    Call call(u"capaActividadMedidaActualizar"_s);
    call.arg(id).arg(company()).arg(clave).arg(nombre).arg(unidadMedida).arg(equivalencia).arg(creditosVale);
    return execute(call);
}

bool MDLOPERACION::capaActividadMedidaEliminar(const QString &actividad) const
{
    return execute(withCompany(u"capaActividadMedidaEliminar"_s).arg(actividad));
}

OpenQuery MDLOPERACION::capaObtenIdMedidaActualizar(const QString &key) const
{
    return query(withCompany(u"capaObtenIdMedidaActualizar"_s).arg(key));
}

OpenQuery MDLOPERACION::capaObtenNombreMedidaActualizar(qlonglong id) const
{
    return query(withCompany(u"capaObtenNombreMedidaActualizar"_s).arg(id));
}

ResultSet MDLOPERACION::capaActividadMedidaDetalleLista(const QString &kind, const QString &id) const
{
    // The match is exact and case-sensitive: "Lista" picks the list procedure, while "lista" or ""
    // run the detail one. Both receive the id after the company.
    const QString procedure =
        kind == "Lista"_L1 ? u"capaActividadMedidaDetalleLista"_s : u"capaActividadMedidaDetalleDetalle"_s;
    return rows(withCompany(procedure).arg(id));
}

OpenQuery MDLOPERACION::capaActividadMedidaDetalleReporte(const QString &idCurso) const
{
    // Runs the same procedure as the "Lista" kind above, in the open-query shape used for reports.
    return query(withCompany(u"capaActividadMedidaDetalleLista"_s).arg(idCurso));
}

bool MDLOPERACION::capaActividadMedidaDetalleInsertar(const QString &idActividad, const QString &nombreDetalle,
                                                      const QString &clave, const QString &nombre,
                                                      const QString &unidadMedida, const QString &equivalencia,
                                                      const QString &creditosVale, const QString &idCurso) const
{
    // The activity id and detail name come first, then the five activity fields, and the course id
    // goes last.
    return execute(withCompany(u"capaActividadMedidaDetalleInsertar"_s)
                       .arg(idActividad)
                       .arg(nombreDetalle)
                       .arg(clave)
                       .arg(nombre)
                       .arg(unidadMedida)
                       .arg(equivalencia)
                       .arg(creditosVale)
                       .arg(idCurso));
}

bool MDLOPERACION::capaActividadMedidaDetalleActualizar(const QString &idDetalle, const QString &nombreDetalle,
                                                        const QString &idActividad, const QString &clave,
                                                        const QString &nombre, const QString &unidadMedida,
                                                        const QString &equivalencia, const QString &creditosVale) const
{
    // The procedure receives the activity id before the detail name, which is not the order of
    // this method's parameters. A change here has to keep the order the procedure expects.
    return execute(withCompany(u"capaActividadMedidaDetalleActualizar"_s)
                       .arg(idDetalle)
                       .arg(idActividad)
                       .arg(nombreDetalle)
                       .arg(clave)
                       .arg(nombre)
                       .arg(unidadMedida)
                       .arg(equivalencia)
                       .arg(creditosVale));
}

bool MDLOPERACION::capaActividadMedidaDetalleEliminar(const QString &id) const
{
    return execute(withCompany(u"capaActividadMedidaDetalleEliminar"_s).arg(id));
}

OpenQuery MDLOPERACION::capaComplementoCursoISR() const
{
    return query(withCompany(u"capaComplementoCursoISR"_s));
}

// --- Thematic areas, internal syllabi and topics

ResultSet MDLOPERACION::CapaCargaCatalogoAreas() const
{
    // The company is sent as the named argument "empresa" rather than by position. The report
    // below runs the same procedure with the same arguments, as an open query.
    return rows(Call(u"CapaCatalogoAreaListado"_s).arg(u"empresa"_s, company()));
}

OpenQuery MDLOPERACION::CapaCargaCatalogoAreasReporte() const
{
    return query(Call(u"CapaCatalogoAreaListado"_s).arg(u"empresa"_s, company()));
}

ResultSet MDLOPERACION::CapaCargaCatalogoTemarioInterno() const
{
    return rows(Call(u"capaTemarioInternoListado"_s).arg(u"empresa"_s, company()));
}

OpenQuery MDLOPERACION::CapaTemarioInternoReporte() const
{
    return query(Call(u"capaTemarioInternoListado"_s).arg(u"empresa"_s, company()));
}

ResultSet MDLOPERACION::CapaCargaCatalogoTema(const QString &idTemarioInterno) const
{
    // Both arguments are passed with names, and the syllabus id stays text as the caller gives it.
    return rows(Call(u"capaTemaListado"_s).arg(u"empresa"_s, company()).arg(u"idTemarioInterno"_s, idTemarioInterno));
}

OpenQuery MDLOPERACION::CapaTemaReporte(const QString &idTemario) const
{
    // Unlike the list above, the report runs its own procedure with the same named arguments.
    return query(Call(u"capaTemaReporte"_s).arg(u"empresa"_s, company()).arg(u"idTemarioInterno"_s, idTemario));
}

// --- Instructors and institutions (reports)

OpenQuery MDLOPERACION::capaCatalogoInstructorReporte(const QString &institution, const QString &instructor) const
{
    // Both filters are trimmed so that padded text from the screens is sent without blanks. The
    // institution report below sends its argument untrimmed.
    return query(
        withCompany(u"capaCatalogoInstructoresReporte"_s).arg(institution.trimmed()).arg(instructor.trimmed()));
}

OpenQuery MDLOPERACION::capaCatalogoInstitucionReporte(const QString &institution) const
{
    return query(withCompany(u"capaCatalogoInstitucionReporte"_s).arg(institution));
}

OpenQuery MDLOPERACION::capaReporteCursosPorInstructor(const QVariant &idInstructor, const QDate &from,
                                                       const QDate &to) const
{
    // The dates are attached as QDate values, not as formatted text, so the Call decides how they
    // are bound.
    return query(withCompany(u"capaReporteCursosPorInstructor"_s).arg(idInstructor).arg(from).arg(to));
}

OpenQuery MDLOPERACION::capaReporteResultadosPorInstructor(qlonglong instructor, const QDate &from, const QDate &to,
                                                           const QString &course) const
{
    // The instructor goes as a number, and the course key, trimmed, follows the two dates.
    return query(
        withCompany(u"capaReporteResultadosPorInstructor"_s).arg(instructor).arg(from).arg(to).arg(course.trimmed()));
}

ResultSet MDLOPERACION::ObtenProgramacionesDeInstructor(const QVariant &idInstructor, const QDate &from,
                                                         const QDate &to) const
{
    return rows(withCompany(u"ObtenProgramacionesDeInstructor"_s).arg(idInstructor).arg(from).arg(to));
}

// --- Positions, required courses and the employee–course relation

ResultSet MDLOPERACION::CargaCursosLetraG() const
{
    return rows(withCompany(u"getCapaCursosRelacion"_s));
}

ResultSet MDLOPERACION::CargaPuestos() const
{
    return rows(withCompany(u"getCapaPuestos"_s));
}

ResultSet MDLOPERACION::CargaPuestosRequeridos(const QString &idCurso) const
{
    return rows(withCompany(u"getCapaPuestosRequeridosCVN"_s).arg(idCurso));
}

ResultSet MDLOPERACION::CargaCursosRequeridos(const QVariant &idPuesto) const
{
    return rows(withCompany(u"getCapaCursosRequeridosCVN"_s).arg(idPuesto));
}

OpenQuery MDLOPERACION::capaTablaCursosRequeridosPorPersona(const QVariant &employee) const
{
    return query(withCompany(u"capaTablaCursosRequeridosPorPersona"_s).arg(employee));
}

ResultSet MDLOPERACION::CargaEmpleadosRelacionCursoEmpleado() const
{
    return rows(withCompany(u"capaCargaListadoEmpleadosRelacionCursoEmpleado"_s));
}

ResultSet MDLOPERACION::CargaCursosAsignadosAEmpleado(const QVariant &codigo) const
{
    return rows(withCompany(u"capaCargaCursosAsignadosAEmpleado"_s).arg(codigo));
}

ResultSet MDLOPERACION::CargaCursosSinAsignarAEmpleado(const QVariant &codigo) const
{
    return rows(withCompany(u"capaCargaCursosSinAsignarAEmpleado"_s).arg(codigo));
}

OpenQuery MDLOPERACION::RelacionCursoEmpleadoAsignado(const QVariant &codigo) const
{
    // The report variants run their own procedures ending in "Reporte", not the list procedures
    // above, with the same worker code after the company.
    return query(withCompany(u"capaCargaCursosAsignadosAEmpleadoReporte"_s).arg(codigo));
}

OpenQuery MDLOPERACION::RelacionCursoEmpleadoSinAsignar(const QVariant &codigo) const
{
    return query(withCompany(u"capaCargaCursosSinAsignarAEmpleadoReporte"_s).arg(codigo));
}

OpenQuery MDLOPERACION::RelacionCursoEmpleadoReporte() const
{
    // Sends only the company, with no worker code.
    return query(withCompany(u"capaCargaRelacionCompletaEmpleadoReporte"_s));
}

} // namespace capa
