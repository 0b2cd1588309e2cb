/*
 * Wraps the training programme's stored procedures for schedules, enrollment, attendance,
 * evaluation and worker look-ups as one-line members of MDLOPERACION. Each member builds a call
 * with withCompany on a procedure name and appends its own arguments with arg, in the order the
 * procedure expects. It then hands the call to rows, which gives a ResultSet, or to query, which
 * gives an OpenQuery. The members keep no state of their own, and none of them has to be called
 * before another.
 */
#include "data/MDLOPERACION.h"

// Scheduling, enrollment, attendance and evaluation.
namespace capa {

using namespace Qt::Literals::StringLiterals;

// Month goes before year here, while capaProgramacionesPoMes takes year first; the arguments are
// positional, so swapping the arg calls changes what the procedure receives.
ResultSet MDLOPERACION::consultaProgramaciones(const QString &month, const QString &year) const
{
    return rows(withCompany(u"capaProgramaciones"_s).arg(month).arg(year));
}

// Same procedure and arguments as consultaProgramaciones, but returned through query as an
// OpenQuery instead of a ResultSet.
OpenQuery MDLOPERACION::consultaProgramacionesQuery(const QString &month, const QString &year) const
{
    return query(withCompany(u"capaProgramaciones"_s).arg(month).arg(year));
}

ResultSet MDLOPERACION::cargaDetalleProgramacion(const QVariant &idProgramacion) const
{
    return rows(withCompany(u"capaCargaProgramacion"_s).arg(idProgramacion));
}

ResultSet MDLOPERACION::cargaDetalleReProgramacion(const QVariant &idProgramacion) const
{
    return rows(withCompany(u"capacargaDetalleReProgramacion"_s).arg(idProgramacion));
}

// The first parameter is unnamed and is not passed on; only codigo and then programming reach the
// procedure.
ResultSet MDLOPERACION::CapaConsultaRapidaProgramacionCursos(const QVariant &, const QVariant &codigo,
                                                              const QString &programming) const
{
    return rows(withCompany(u"CapaConsultaRapidaProgramacionCursos"_s).arg(codigo).arg(programming));
}

ResultSet MDLOPERACION::ObtenProgramacionesPlan(const QVariant &year) const
{
    return rows(withCompany(u"capaObtenProgramacionesPlan"_s).arg(year));
}

// The day is turned into text with toString before it is appended, unlike CargaProgramacionPorDia,
// which passes a QDate as it is.
ResultSet MDLOPERACION::ObtenProgramacionesPlanDetalleDiario(const QVariant &day) const
{
    return rows(withCompany(u"capaObtenProgramacionesPlanDetalleDiario"_s).arg(day.toString()));
}

ResultSet MDLOPERACION::CargaProgramacionPorDia(const QDate &day) const
{
    return rows(withCompany(u"capaCargaProgramacionPorDia"_s).arg(day));
}

// Year first, then month: the reverse of consultaProgramaciones.
OpenQuery MDLOPERACION::capaProgramacionesPoMes(const QVariant &year, const QVariant &month) const
{
    return query(withCompany(u"capaProgramacionesPoMes"_s).arg(year).arg(month));
}

OpenQuery MDLOPERACION::CapaExcelProgramacionAnual(const QString &year) const
{
    return query(withCompany(u"CapaExcelProgramacionAnual"_s).arg(year));
}

OpenQuery MDLOPERACION::reporteAnual(const QVariant &year) const
{
    return query(withCompany(u"capaProgramacionesAnuales"_s).arg(year));
}

OpenQuery MDLOPERACION::consultaInscritos(const QString &idProgramacion) const
{
    return query(withCompany(u"capaInscritos"_s).arg(idProgramacion));
}

ResultSet MDLOPERACION::CapaEmpleadosInscritos(const QVariant &idProgramacion) const
{
    return rows(withCompany(u"CapaEmpleadosInscritos"_s).arg(idProgramacion));
}

// Passes no arguments of its own, only what withCompany builds.
ResultSet MDLOPERACION::CapaEmpleadosParaInscripcion() const
{
    return rows(withCompany(u"CapaEmpleadosParaInscripcion"_s));
}

ResultSet MDLOPERACION::obtenTrabajadoresInscritos(const QVariant &programming) const
{
    return rows(withCompany(u"capaCargaTrabajadoresInscritos"_s).arg(programming));
}

OpenQuery MDLOPERACION::consultaAsistencia(const QString &idProgramacion) const
{
    return query(withCompany(u"capaAsistencia"_s).arg(idProgramacion));
}

OpenQuery MDLOPERACION::consultaNoAsistencia(const QString &idProgramacion) const
{
    return query(withCompany(u"capaNoAsistencia"_s).arg(idProgramacion));
}

// kind "0", "1" and "2" pick capaAsistenciaBlanco, capaAsistenciaPreLleno and capaAsistenciaLleno.
// Any other text returns nullptr without running a query; untrimmed text such as " 1" counts as
// other text.
OpenQuery MDLOPERACION::consultaFormatoAsistencia(const QString &idProgramacion, const QString &kind) const
{
    QString procedure;
    if (kind == "0"_L1)
        procedure = u"capaAsistenciaBlanco"_s;
    else if (kind == "1"_L1)
        procedure = u"capaAsistenciaPreLleno"_s;
    else if (kind == "2"_L1)
        procedure = u"capaAsistenciaLleno"_s;
    else
        return nullptr;
    // The chosen procedure gets the same withCompany wrapping and the single idProgramacion
    // argument as the other attendance queries.
    return query(withCompany(procedure).arg(idProgramacion));
}

// codigo then attended, both positional; attended goes through as given, with no check on its
// value.
ResultSet MDLOPERACION::CapaEmpleadosPorProgramacion(const QVariant &codigo, const QString &attended) const
{
    return rows(withCompany(u"CapaEmpleadosPorProgramacion"_s).arg(codigo).arg(attended));
}

OpenQuery MDLOPERACION::consultaEvaluacionLleno(const QVariant &idProgramacion, const QVariant &idEval) const
{
    return query(withCompany(u"capaEvaluacionLleno"_s).arg(idProgramacion).arg(idEval));
}

ResultSet MDLOPERACION::capaCargaConsultaTrabajadores() const
{
    return rows(withCompany(u"capaCargaConsultaTrabajadores"_s));
}

ResultSet MDLOPERACION::MaximoNivelEstudios(const QVariant &codigo) const
{
    return rows(withCompany(u"capaObtenMaximoNivelEstudios"_s).arg(codigo));
}

} // namespace capa
