/*
 * Holds the default list of reports that a company gets footer rows for, counts a company's rows,
 * and reseeds them. seedReportFooters deletes every row of the company and inserts one row per
 * default entry, all in one transaction. A reseed therefore discards any texts and sides the
 * company had edited. reportFooterCount reads back how many rows the company has.
 */
#include "data/ReportFooters.h"

#include "data/CompanyCode.h"
#include "data/DbSession.h"
#include "data/SessionRoute.h"
#include "data/TSQLQuery.h"
#include "data/clsConexion.h"

namespace capa {

const QList<ReportFooterSeed> &defaultReportFooters()
{
    // Built once on first use and shared from then on. Each entry's three strings are bound by
    // seedReportFooters to nombre, reporte and ubicacion, in that order. Some second strings
    // repeat under different names, rptFormatoDC3 for example, and readReportFooterTexts tells
    // such rows apart by preferring a match on the name.
    static const QList<ReportFooterSeed> reports{
        {"Asistencia", "rptAsistencia", "Asistencia"},
        {"Asistencia Pre-Lleno", "rptRegistroPre-Lleno", "Reportes/Registro Asistencia Pre-Lleno"},
        {"Avance", "rptAvance", "Reportes/Avance Detallado"},
        {"Avance Acum", "rptAvanceAcum", "Reportes/Avance"},
        {"Avance Detallado", "rptAvanceDetallado", "Reportes/Comparativo Cursos Empleado-Perfil"},
        {"Calificacion", "rptCalificacion", "Calificacion"},
        {"Calificaciones", "rptCalificaciones", "Evaluacion"},
        {"Catalgo dePreguntas de Evaluacion", "rptCatPreguntas", "Evaluacion"},
        {"Clasificacion de Preguntas de la Evaluacion", "rptTipoPreguntaEval", "Evaluacion"},
        {"Comparativo", "rptCompCursosRequeridos", "Reporte/Comparativo"},
        {"Comparativo por Centro de Costos", "rptCompCursosRequeridosxCC", "Reporte/Comparativo"},
        {"Constancia de Formacion", "rptConstanciaDC3", "Reportes/Constancia de Formación"},
        {"Costo por Curso", "rptCostoxCurso", "Reportes/Costo por Curso"},
        {"Costo por Lugar", "rptCostosxLugar", "Reportes/Costo por Lugar"},
        {"Cursos", "rptCursosGeneral", "Reportes/Cursos"},
        {"Cursos a Empleados Inactivos", "rptCursosEmpInactivos", "Reportes/Cursos a Empleados Inactivos"},
        {"Cursos Detalle", "rptCursosDetalle", "Reportes/Cursos Detalle"},
        {"Cursos Efectuados", "rptEfectuados", "Reportes/Cursos Efectuados"},
        {"Cursos Efectuandose", "rptEfectuandose", "Reportes/Cursos Efectuandose"},
        {"Cursos no tomados", "rptCursosNoTomados", "Reportes/Cursos no tomados"},
        {"Cursos por Efectuarse", "rptCursosPorEfectuarse", "Reportes/Cursos por Efectuarse"},
        {"Cursos por Tipo", "rptCursosxTipo", "Reportes/Cursos por Tipo"},
        {"Cursos por Trabajador", "rptCursosxTrab1", "Reportes/Cursos por Trabajador"},
        {"Cursos Requeridos", "rptCursosRequeridos", "H / Puestos"},
        {"Diploma Asistencia", "rptConstancia", "Reportes/Diploma de Asistencia"},
        {"Entrenamientos", "rptEntrenamientosFiltro", "Reportes/Entrenamientos"},
        {"Entrenamientos Catalogo", "rptEntrenamientos", "Entrenamientos"},
        {"Evaluacion en Blanco", "rptEvaluacionBlanco", "Reportes/Evaluación Blanco"},
        {"Evaluacion por Calificacion", "rptResultadosxAsistente", "Reportes/Evaluación por Calificación Numérica"},
        {"Evaluacion por Puntos", "rptResultadosxCalif", "Reportes/Evaluación por Puntos"},
        {"EvaluacionImp", "rptEvaluacionImp", "Evaluar Curso"},
        {"Faltas a Cursos Inscritos", "rptFAltasaCursosInscritos", "Reportes/Faltas a Cursos Inscritos"},
        {"Formato DC3", "rptFormatoDC3", "Reportes/Formato DC-3 por empleado"},
        {"Formato DC3 por programacion", "rptFormatoDC3", "Reportes/Formato DC-3 por programacion"},
        {"Formato DC4", "rptFormatoDC4", "Reportes/Formato DC-4"},
        {"Horas Hombre", "rptHorasHombre", "Reportes/Horas/Hombre Cursos"},
        {"Horas Hombre Entrenamiento", "rptHorasHombreEntrenamiento", "Reportes/Horas/Hombre Entrenamiento"},
        {"Horas por Empleado", "rptHorasxempl", "Reportes/Horas por Trabajador"},
        {"Horas por Persona", "rptHorasPersona", "Reportes/Horas/Persona"},
        {"Inscritos", "rptInscritos", "Inscritos"},
        {"Instituciones", "rptInstituciones", "Reportes/Instituciones"},
        {"Instituciones Catalogo", "rptInstitucionesCat", "Catalogo de Institucion"},
        {"Instructores Institucion", "rptInstructoresInstitucion", "Catalogo de Instructores"},
        {"Lugares Catalogo", "rptLugares", "Catalogo de Lugares"},
        {"Mensual de Capacitacion", "rptMensualdeCapacitacion", "Reportes/Reporte Mensual"},
        {"Mesual de Capacitacion Costos", "rptMensualdeCapacitacionCostos", "Reportes/Reporte Mensual Costos"},
        {"Necesidades de Curso por Codigo", "rptNecesidadesCodigo", "Reportes/Necesidades de Cursos"},
        {"Necesidades de Curso por Nombre", "rptNecesidadesNombre", "Reportes/Necesidades de Cursos"},
        {"No Asistencia", "rptNoAsistencia", "Asistencia"},
        {"No asistentes a curso", "rptNoAsistencia", "Reportes/No asistentes a curso"},
        {"Programaciones", "rptProgramacion", "Programacion"},
        {"Puestos", "rptPuestos", "Reportes/Puestos"},
        {"Puestos Requeridos", "rptPuestosRequeridos", "H / Cursos"},
        {"Registro Asistencia Blanco", "rptRegistroBlanco", "Reportes/Registro Asistencia Blanco"},
        {"Registro de Asistencia Lleno", "rptRegistroLleno", "Reportes/Registro Asistencia Lleno"},
        {"Resumen Ejecutivo", "rptResumenEjecutivo", "Reportes/Resumen Ejecutivo"},
        {"Tabla de Horas Hombre por Curso", "rptTablaTotalHrsCurso", "Reportes/Tabla de Horas Hombre por Curso"},
        {"Tabla de Horas Hombre por Mes", "rptTablaTotalHrsCurso", "Reportes/Tabla de Horas Hombre por Mes"},
        {"Temarios Catalogo", "rptTemarios", "Catalogo de Temarios"},
        {"Tipo Curso", "rptTipocurso", "Reportes/Tipos de Curso"},
    };
    return reports;
}

int reportFooterCount(clsConexion &connection, const QString &companyCode)
{
    Recordset rs;
    // A failed open and a company without rows both give 0, so the count cannot tell them apart.
    if (!rs.Open(SqlStatement(QStringLiteral("SELECT count(*) FROM capa_piedepagina WHERE empresa = ?"),
                              {companyNumber(companyCode)}),
                 connection) ||
        rs.Eof())
        return 0;
    // Only the first column of the single row is read.
    return rs.FieldGet(0).toInt();
}

bool seedReportFooters(clsConexion &connection, const QString &companyCode)
{
    // Converted once, so the delete and every insert use the same company number.
    const qlonglong company = companyNumber(companyCode);
    return onSession(connection, QStringLiteral("capa_piedepagina"), false, [&](DbSession &s) {
        Transaction transaction(s);
        // Deleting first makes the seed replace the company's rows rather than add to them, inside
        // the same transaction as the inserts below.
        s.exec(QStringLiteral("DELETE FROM capa_piedepagina WHERE empresa = ?"), {company});
        // Each new row starts with both sides "I" and both texts empty, the same as
        // ReportFooterRow's defaults.
        const QString insert = QStringLiteral(
            "INSERT INTO capa_piedepagina (empresa, nombre, reporte, ubicacion, lado, texto, ladosup, textosup) "
            "VALUES (?, ?, ?, ?, 'I', '', 'I', '')");
        for (const ReportFooterSeed &r : defaultReportFooters())
            s.exec(insert, {company, QString::fromUtf8(r.name), QString::fromUtf8(r.reportFile),
                            QString::fromUtf8(r.location)});
        // Commit is reached only after every insert has returned without throwing.
        transaction.commit();
        return true;
    });
}

} // namespace capa
