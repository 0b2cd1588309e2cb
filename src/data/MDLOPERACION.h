#pragma once

#include "data/Call.h"
#include "data/ResultSet.h"
#include "data/TSQLQuery.h"

#include <QDate>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>

namespace capa {

class TAdoDataSource;

// An open query handed to the caller, positioned on its first row; null when there were no rows.
using OpenQuery = std::unique_ptr<TSQLQuery>;

// The values of the mail settings, in the order the settings procedure takes them.
struct ConfiguraEmailValues {
    QString servidor, mail, puerto, conCopiaPara, mailUser, mailPwd, autenticacion, tipoAutenticacion, nombreMail,
        puestoMail, ssl, tsl, mailRH;
};

// The operations service (`oOperacion`): one method per read or write the screens make. Each
// composes one typed Call (or one statement with bound values), runs it on the data source and
// answers in one shape: rows (empty when none), an open query (null when none), a scalar with a
// fixed default, or true/false. Failures are reported by the data source and answer the no-row
// result. Stateless: every method reads the company code when it runs.
//
// Parameters typed QVariant are passed through as the caller gives them (a number stays a number,
// text stays text); the procedures convert them as the server would. The company code travels as
// an integer.
class MDLOPERACION {
public:
    // Both are read on every call: the application makes the service before it connects, and the
    // company code ("       7") changes when another company is chosen.
    MDLOPERACION(std::function<TAdoDataSource *()> dataSource, std::function<QString()> companyCode);
    MDLOPERACION(TAdoDataSource *dataSource, const QString &companyCode);

    // --- Generic runners: the caller names the procedure (blanks around it are not significant).
    OpenQuery consultaCatalogo(const QString &proc) const;
    ResultSet consultaArray(const QString &proc) const;
    // An empty or missing key sends only the company code.
    ResultSet consultaCatalogoData(const QString &proc, const QVariant &key = {}) const;
    OpenQuery consultaCatalogoDetalle(const QString &proc, const QVariant &key) const;
    OpenQuery consultaCatalogoDiploma(const QString &proc, const QVariant &programming, const QVariant &code) const;
    OpenQuery consultaReporte(const QVariant &idProgramacion, const QString &proc) const;
    OpenQuery consultaReporteFechas(const QVariant &id, const QString &fromDate, const QString &toDate,
                                    const QString &proc) const;
    // `centres`: "" or "0" for every centre, else a list such as "10,20".
    OpenQuery consultaReporteCursosTomados(const QVariant &idProgramacion, const QString &proc,
                                           const QString &centres) const;
    OpenQuery consultaReporteCursosTomadosPorTrabajador(const QVariant &idProgramacion, const QString &proc,
                                                        const QString &centres, const QString &fromDate,
                                                        const QString &toDate) const;
    // `arguments`: the argument list in call form ("1, 'a'"); never re-inserted into SQL.
    OpenQuery obtenVacio(const QString &arguments) const;

    // --- Courses, activities and units of measure.
    ResultSet CapaObtenDetalleDeCurso(const QString &idCurso) const;
    OpenQuery CapaObtenDetalleDeCursoContemario(qlonglong idCurso) const;
    ResultSet obtenCursos() const;
    ResultSet ObtenTemarios() const;
    ResultSet ObtenTipoCursos() const;
    ResultSet ObtenAreaTematica() const;
    OpenQuery reporteCatalogoAreaTematica() const;
    ResultSet capaActividadMedidaConsultar() const;
    // Empty id: the whole list; otherwise one activity.
    ResultSet capaActividadMedidaConsultaDetalle(const QString &id) const;
    OpenQuery capaActividadMedidaReporte() const;
    bool capaActividadMedidaInsertar(const QString &clave, const QString &nombre, const QString &unidadMedida,
                                     const QString &equivalencia, const QString &creditosVale) const;
    bool capaActividadMedidaActualizar(const QString &id, const QString &clave, const QString &nombre,
                                       const QString &unidadMedida, const QString &equivalencia,
                                       const QString &creditosVale) const;
    bool capaActividadMedidaEliminar(const QString &actividad) const;
    OpenQuery capaObtenIdMedidaActualizar(const QString &key) const;
    OpenQuery capaObtenNombreMedidaActualizar(qlonglong id) const;
    // kind "Lista": the course's complements; any other kind: one complement.
    ResultSet capaActividadMedidaDetalleLista(const QString &kind, const QString &id) const;
    OpenQuery capaActividadMedidaDetalleReporte(const QString &idCurso) const;
    bool capaActividadMedidaDetalleInsertar(const QString &idActividad, const QString &nombreDetalle,
                                            const QString &clave, const QString &nombre, const QString &unidadMedida,
                                            const QString &equivalencia, const QString &creditosVale,
                                            const QString &idCurso) const;
    bool capaActividadMedidaDetalleActualizar(const QString &idDetalle, const QString &nombreDetalle,
                                              const QString &idActividad, const QString &clave, const QString &nombre,
                                              const QString &unidadMedida, const QString &equivalencia,
                                              const QString &creditosVale) const;
    bool capaActividadMedidaDetalleEliminar(const QString &id) const;
    OpenQuery capaComplementoCursoISR() const;

    // --- Thematic areas, internal syllabi and topics.
    ResultSet CapaCargaCatalogoAreas() const;
    OpenQuery CapaCargaCatalogoAreasReporte() const;
    ResultSet CapaCargaCatalogoTemarioInterno() const;
    OpenQuery CapaTemarioInternoReporte() const;
    ResultSet CapaCargaCatalogoTema(const QString &idTemarioInterno) const;
    OpenQuery CapaTemaReporte(const QString &idTemario) const;

    // --- Instructors and institutions (reports).
    OpenQuery capaCatalogoInstructorReporte(const QString &institution, const QString &instructor) const;
    OpenQuery capaCatalogoInstitucionReporte(const QString &institution) const;
    OpenQuery capaReporteCursosPorInstructor(const QVariant &idInstructor, const QDate &from, const QDate &to) const;
    OpenQuery capaReporteResultadosPorInstructor(qlonglong instructor, const QDate &from, const QDate &to,
                                                 const QString &course) const;
    ResultSet ObtenProgramacionesDeInstructor(const QVariant &idInstructor, const QDate &from, const QDate &to) const;

    // --- Positions, required courses and the employee–course relation.
    ResultSet CargaCursosLetraG() const;
    ResultSet CargaPuestos() const;
    ResultSet CargaPuestosRequeridos(const QString &idCurso) const;
    ResultSet CargaCursosRequeridos(const QVariant &idPuesto) const;
    OpenQuery capaTablaCursosRequeridosPorPersona(const QVariant &employee) const;
    ResultSet CargaEmpleadosRelacionCursoEmpleado() const;
    ResultSet CargaCursosAsignadosAEmpleado(const QVariant &codigo) const;
    ResultSet CargaCursosSinAsignarAEmpleado(const QVariant &codigo) const;
    OpenQuery RelacionCursoEmpleadoAsignado(const QVariant &codigo) const;
    OpenQuery RelacionCursoEmpleadoSinAsignar(const QVariant &codigo) const;
    OpenQuery RelacionCursoEmpleadoReporte() const;
    // The number of relations of the worker with the course in this company; -1 when no row.
    qlonglong ExisteRelacionEmpleadoCurso(const QVariant &curso, const QVariant &codigo) const;

    // --- Programme: scheduling, enrollment, attendance, evaluation.
    // The two shapes of the month's programme (the original chose by a logical argument).
    ResultSet consultaProgramaciones(const QString &month, const QString &year) const;
    OpenQuery consultaProgramacionesQuery(const QString &month, const QString &year) const;
    ResultSet cargaDetalleProgramacion(const QVariant &idProgramacion) const;
    ResultSet cargaDetalleReProgramacion(const QVariant &idProgramacion) const;
    // `company` is not used: the current company scopes the call.
    ResultSet CapaConsultaRapidaProgramacionCursos(const QVariant &company, const QVariant &codigo,
                                                   const QString &programming) const;
    ResultSet ObtenProgramacionesPlan(const QVariant &year) const;
    ResultSet ObtenProgramacionesPlanDetalleDiario(const QVariant &day) const;
    ResultSet CargaProgramacionPorDia(const QDate &day) const;
    OpenQuery capaProgramacionesPoMes(const QVariant &year, const QVariant &month) const;
    OpenQuery CapaExcelProgramacionAnual(const QString &year) const;
    OpenQuery reporteAnual(const QVariant &year) const;
    OpenQuery consultaInscritos(const QString &idProgramacion) const;
    ResultSet CapaEmpleadosInscritos(const QVariant &idProgramacion) const;
    ResultSet CapaEmpleadosParaInscripcion() const;
    ResultSet obtenTrabajadoresInscritos(const QVariant &programming) const;
    OpenQuery consultaAsistencia(const QString &idProgramacion) const;
    OpenQuery consultaNoAsistencia(const QString &idProgramacion) const;
    // kind "0" blank, "1" pre-filled, "2" filled; any other kind runs nothing and answers null.
    OpenQuery consultaFormatoAsistencia(const QString &idProgramacion, const QString &kind) const;
    ResultSet CapaEmpleadosPorProgramacion(const QVariant &codigo, const QString &attended) const;
    OpenQuery consultaEvaluacionLleno(const QVariant &idProgramacion, const QVariant &idEval) const;
    ResultSet capaCargaConsultaTrabajadores() const;
    ResultSet MaximoNivelEstudios(const QVariant &codigo) const;

    // --- Management reports.
    OpenQuery obtenReporteGeneral(const QString &from, const QString &to) const;
    OpenQuery obtenReporteGeneralPatio(const QString &from, const QString &to, const QString &patio,
                                       const QString &unidad) const;
    OpenQuery detalleCursosPorCentroCostos(const QString &centre, const QDate &from, const QDate &to) const;
    ResultSet obtenCentros() const;
    OpenQuery obtenReporteXLSMatriz(qlonglong worker, const QString &from, const QString &to, const QString &line,
                                    const QString &area) const;

    // --- DC-3 certificates. `codigo` and `programming` 0: every worker, every STPS course of the year;
    // `attended` "S": only the workers who attended.
    OpenQuery capaFormatoDC3(const QVariant &codigo, const QVariant &year, const QVariant &programming,
                             const QString &attended) const;
    // The company's own record, as the back of the certificate prints it.
    OpenQuery consultaEmpresa() const;

    // --- STPS duplicate check.
    ResultSet consultaListaDravoni(const QString &from, const QString &to) const;
    // `statement` must be one call in `exec` form; first column of the first row, 0 when none.
    QVariant ValidaDuplicadoDravoni(const QString &statement) const;

    // --- Settings: e-mail and signatures.
    ResultSet obtenConfiguraEmail() const;
    bool updateConfiguraEmail(const ConfiguraEmailValues &values) const;
    OpenQuery obtenFirmas() const;
    bool guardaFirmas(const QString &logo, const QString &repEmpresa, const QString &repTrabajadores,
                      const QString &nombreEmpresa, const QString &nombreTrabajadores) const;

    // --- Existence and deletion checks. `company` is the code of the company asked about (the
    // current one, or each company in turn when saving for all); false when there is no row.
    bool ExisteInstructor(const QString &name, const QString &company) const;
    bool ExisteInstitucion(const QString &key, const QString &company) const;
    bool ExisteLugar(const QString &key, const QString &company) const;
    bool ExisteCatalogoArea(const QString &key, const QString &company) const;
    bool ExisteTipoCurso(const QString &key, const QString &company) const;
    bool ExisteCatalogoTemarioInterno(const QString &key, const QString &company) const;
    bool ExisteTema(const QString &key, const QString &company, const QVariant &idTemarioInterno) const;
    bool ExisteCalificacion(const QString &name, const QString &company) const;
    bool ExistePregunta(const QString &type, const QString &company) const;
    bool ExisteClasificacion(const QString &type, const QString &company) const;
    bool ExisteTemario(const QString &name, const QString &company) const;
    // Deletion allowed (true) when no programme of any company uses the instructor.
    bool ValidaEliminaInstructorProgramacion(const QVariant &idInstructor) const;
    // Deletion allowed (true) when no course of any company names the instructor.
    bool ValidaEliminaInstructorCurso(const QVariant &idInstructor) const;
    // True only when the course's skills-matrix flag is exactly "S" after trimming.
    bool ValidaMatriz(const QString &courseKey) const;

private:
    // A call whose first argument is the current company.
    Call withCompany(const QString &procedure) const;
    QVariant company() const;
    ResultSet rows(const Command &command) const;
    OpenQuery query(const Command &command) const;
    bool execute(const Command &command) const;
    // First column of the first row; invalid when there is no row.
    QVariant firstValue(const Command &command) const;
    bool countIsPositive(const Command &command) const;
    bool countIsZero(const Command &command) const;
    // One call read from `exec` text (of `procedure` when given); a refusal is reported, nothing runs.
    std::optional<Call> callFromText(const QString &text, const QString &procedure = {}) const;

    TAdoDataSource *dataSource() const { return m_dataSource ? m_dataSource() : nullptr; }

    std::function<TAdoDataSource *()> m_dataSource;
    std::function<QString()> m_companyCode;
};

} // namespace capa
