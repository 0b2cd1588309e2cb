/*
 * Checks, for each method of MDLOPERACION in the case table, which stored procedure it calls, the
 * arguments it sends with their names, order and value types, and what it answers. One test
 * records the call with a procedure in a registry of its own, answering one row, no rows or a
 * failure, and compares the reduced answer and the error count with the case's shape. Another runs
 * the calls on the program's own procedures, which must not refuse them unless listed as not yet
 * written. A third keeps that list sorted and free of registered names.
 */
#include "data/MDLOPERACION.h"
#include "data/PendingProcedures.h"
#include "data/TAdoDataSource.h"
#include "support/TestDatabase.h"

#include <QTest>

#include <functional>
#include <map>

using namespace capa;
using test::TestDatabase;

namespace {

// What a method answered, reduced to what its shape promises: rows → their count, open query →
// its row count or nothing, logical → the bool, scalar → the value.
enum class Shape { Rows, Query, Write, Count, Scalar };

// One method under test: method labels the data rows, run calls it on a service and reduces its
// answer, procedure and arguments are the call the recorder must receive, and shape chooses what
// the reduced answer must be.
struct CallCase {
    const char *method;
    // Returns a QVariant so that methods answering rows, queries, bools or scalars are all
    // compared in one way.
    std::function<QVariant(const MDLOPERACION &)> run;
    QString procedure;
    QList<Argument> arguments;
    Shape shape;
};

// Rows answers reduce to their size: the recorder's one row gives 1, an empty result 0.
QVariant outcome(const ResultSet &rows)
{
    return rows.size();
}
// An open query reduces to its record count and an empty one to an invalid QVariant, so a query
// method that found nothing answers the same as one that failed, as expectedOutcome requires.
QVariant outcome(const OpenQuery &query)
{
    return query ? QVariant(query->RecCount()) : QVariant();
}
// Write and Count answers are already bools and pass as they are.
QVariant outcome(bool value)
{
    return value;
}

// The recording procedure's three behaviours and what each shape must answer to them.
enum class Reply { OneRow, NoRows, Failure };

// Traces each reply through each shape: Rows gives 1 or 0 and treats a failure as no rows; Query
// gives 1 or nothing; Write is true unless the call failed, so a write that returns no rows still
// succeeds; Count is true only when a row came back; Scalar gives the recorded value 42, or the
// int 0 for both no rows and failure.
QVariant expectedOutcome(Shape shape, Reply reply)
{
    switch (shape) {
    case Shape::Rows:
        return reply == Reply::OneRow ? 1 : 0;
    case Shape::Query:
        return reply == Reply::OneRow ? QVariant(1) : QVariant();
    case Shape::Write:
        return reply != Reply::Failure;
    case Shape::Count:
        return reply == Reply::OneRow;
    case Shape::Scalar:
        return reply == Reply::OneRow ? QVariant(qlonglong(42)) : QVariant(0);
    }
    // Reached only for a value outside the enumeration.
    return {};
}

// The company key as the service receives it, padded with blanks to eight characters; calls must
// send it trimmed and converted to the integer 7, as E and namedE hold.
const QString kCompany = QStringLiteral("       7");
// Company as the first positional argument, typed qlonglong.
const Argument E{{}, qlonglong(7)};
// The same company passed under the parameter name empresa, for the procedures that take named
// arguments.
const Argument namedE{QStringLiteral("empresa"), qlonglong(7)};
// Dates sent as QDate values; cases that take date text use strings like 20240101 instead.
const QDate d1(2024, 1, 5);
const QDate d2(2024, 12, 31);

// Positional argument: its name is empty.
Argument p(const QVariant &value)
{
    return {{}, value};
}
// Named argument, its name read as Latin-1 text.
Argument n(const char *name, const QVariant &value)
{
    return {QString::fromLatin1(name), value};
}
// Decodes as UTF-8 so literals with accents, such as Capacitación, keep their characters.
QString s(const char *text)
{
    return QString::fromUtf8(text);
}

// Wraps a method call so that the outcome overload matching its return type reduces the answer;
// the one Scalar case needs no wrapping and is given as a plain lambda.
template <typename F>
std::function<QVariant(const MDLOPERACION &)> call(F f)
{
    return [f](const MDLOPERACION &o) { return outcome(f(o)); };
}

// Every method that sends a procedure call: the name and the typed arguments, in order.
const QList<CallCase> &callCases()
{
    using M = const MDLOPERACION &;
    // Built once and kept, so the indices the data functions store stay valid in the test
    // functions. Several cases pin a conversion: blanks around the procedure name and around some
    // text values, such as instructor keys, are dropped; an empty or zero centre list sends the
    // integer 0 while 10,20 sends the text (10,20); obtenVacio and ValidaDuplicadoDravoni parse
    // their argument text with doubled quotes undone; the first argument of
    // CapaConsultaRapidaProgramacionCursos is not sent; capaActividadMedidaDetalleLista picks its
    // procedure by an exact-case match on Lista.
    static const QList<CallCase> cases{
        // Generic runners: the caller's procedure, blanks around it dropped.
        {"consultaCatalogo",
         call([](M o) { return o.consultaCatalogo(s(" capaCatalogoCurso ")); }),
         "capaCatalogoCurso",
         {E},
         Shape::Query},
        {"consultaArray",
         call([](M o) { return o.consultaArray(s("capaListadoBusCursos ")); }),
         "capaListadoBusCursos",
         {E},
         Shape::Rows},
        {"consultaCatalogoData empty key",
         call([](M o) { return o.consultaCatalogoData(s("capaListadoInstructor"), QString()); }),
         "capaListadoInstructor",
         {E},
         Shape::Rows},
        {"consultaCatalogoData missing key",
         call([](M o) { return o.consultaCatalogoData(s("capaListadoInstructor")); }),
         "capaListadoInstructor",
         {E},
         Shape::Rows},
        {"consultaCatalogoData with key",
         call([](M o) { return o.consultaCatalogoData(s("capaPuestosSTPS"), s("A1")); }),
         "capaPuestosSTPS",
         {E, p(s("A1"))},
         Shape::Rows},
        {"consultaCatalogoDetalle",
         call([](M o) { return o.consultaCatalogoDetalle(s("capaTieneInstructor "), s("       3")); }),
         "capaTieneInstructor",
         {E, p(s("       3"))},
         Shape::Query},
        {"consultaCatalogoDiploma",
         call([](M o) { return o.consultaCatalogoDiploma(s("capaDiploma1 "), 12, 345); }),
         "capaDiploma1",
         {E, p(12), p(345)},
         Shape::Query},
        {"consultaReporte",
         call([](M o) { return o.consultaReporte(12, s("capaCalificaciones")); }),
         "capaCalificaciones",
         {E, p(12)},
         Shape::Query},
        {"consultaReporteFechas",
         call([](M o) { return o.consultaReporteFechas(5, s("20240101"), s("20241231"), s("capaCostoPorCurso")); }),
         "capaCostoPorCurso",
         {E, p(5), p(s("20240101")), p(s("20241231"))},
         Shape::Query},
        {"consultaReporteCursosTomados no centres",
         call([](M o) { return o.consultaReporteCursosTomados(5, s(" CapaCursosPorTrabajadorComparativo "), {}); }),
         "CapaCursosPorTrabajadorComparativo",
         {E, p(5), p(qlonglong(0))},
         Shape::Query},
        {"consultaReporteCursosTomados centre 0",
         call([](M o) { return o.consultaReporteCursosTomados(5, s("CapaCursosTomadosPorTrabajador"), s("0")); }),
         "CapaCursosTomadosPorTrabajador",
         {E, p(5), p(qlonglong(0))},
         Shape::Query},
        {"consultaReporteCursosTomados centre list",
         call([](M o) { return o.consultaReporteCursosTomados(5, s("CapaCursosTomadosPorTrabajador"), s("10,20")); }),
         "CapaCursosTomadosPorTrabajador",
         {E, p(5), p(s("(10,20)"))},
         Shape::Query},
        {"consultaReporteCursosTomadosPorTrabajador",
         call([](M o) {
             // The single centre 10 is sent wrapped as (10), and the period goes as the date text
             // it was given.
             return o.consultaReporteCursosTomadosPorTrabajador(5, s("CapaCursosPorTrabajadorRequeridos"), s("10"),
                                                                s("20240101"), s("20240131"));
         }),
         "CapaCursosPorTrabajadorRequeridos",
         {E, p(5), p(s("(10)")), p(s("20240101")), p(s("20240131"))},
         Shape::Query},
        {"obtenVacio",
         call([](M o) { return o.obtenVacio(s("1, 'a''b'")); }),
         "capaAvanceAcumuladoVacio",
         {p(qlonglong(1)), p(s("a'b"))},
         Shape::Query},
        // Courses, activities and units of measure.
        {"CapaObtenDetalleDeCurso",
         call([](M o) { return o.CapaObtenDetalleDeCurso(s("      15")); }),
         "CapaObtenDetalleDeCurso",
         {E, p(s("      15"))},
         Shape::Rows},
        {"CapaObtenDetalleDeCursoContemario",
         call([](M o) { return o.CapaObtenDetalleDeCursoContemario(15); }),
         "CapaObtenDetalleDeCursoConTemario",
         {E, p(qlonglong(15))},
         Shape::Query},
        {"obtenCursos", call([](M o) { return o.obtenCursos(); }), "capaObtenCursos", {E}, Shape::Rows},
        {"ObtenTemarios", call([](M o) { return o.ObtenTemarios(); }), "CapaCargaTemario", {E}, Shape::Rows},
        {"ObtenTipoCursos", call([](M o) { return o.ObtenTipoCursos(); }), "CapaCargaTipoCurso", {E}, Shape::Rows},
        {"ObtenAreaTematica",
         call([](M o) { return o.ObtenAreaTematica(); }),
         "CapaObtenAreaTematica",
         {},
         Shape::Rows},
        {"reporteCatalogoAreaTematica",
         call([](M o) { return o.reporteCatalogoAreaTematica(); }),
         "CapaReporteCatalogoAreaTematica",
         {},
         Shape::Query},
        {"capaActividadMedidaConsultar",
         call([](M o) { return o.capaActividadMedidaConsultar(); }),
         "capaActividadMedidaConsulta",
         {E},
         Shape::Rows},
        {"capaActividadMedidaConsultaDetalle all",
         call([](M o) { return o.capaActividadMedidaConsultaDetalle({}); }),
         "capaActividadMedidaConsultaLista",
         {E},
         Shape::Rows},
        {"capaActividadMedidaConsultaDetalle one",
         call([](M o) { return o.capaActividadMedidaConsultaDetalle(s("3")); }),
         "capaActividadMedidaConsultaDetalle",
         {E, p(s("3"))},
         Shape::Rows},
        {"capaActividadMedidaReporte",
         call([](M o) { return o.capaActividadMedidaReporte(); }),
         "capaActividadMedidaConsultaLista",
         {E},
         Shape::Query},
        {"capaActividadMedidaInsertar",
         call([](M o) { return o.capaActividadMedidaInsertar(s("K'1"), s("Nombre"), s("Hora"), s("1.5"), s("2")); }),
         "capaActividadMedidaInsertar",
         {E, p(s("K'1")), p(s("Nombre")), p(s("Hora")), p(s("1.5")), p(s("2"))},
         Shape::Write},
        {"capaActividadMedidaActualizar",
         call([](M o) {
             // Unlike the other writes, the record id is sent before the company.
             return o.capaActividadMedidaActualizar(s("4"), s("K"), s("Nombre"), s("Hora"), s("1.5"), s("2"));
         }),
         "capaActividadMedidaActualizar",
         {p(s("4")), E, p(s("K")), p(s("Nombre")), p(s("Hora")), p(s("1.5")), p(s("2"))},
         Shape::Write},
        {"capaActividadMedidaEliminar",
         call([](M o) { return o.capaActividadMedidaEliminar(s("4")); }),
         "capaActividadMedidaEliminar",
         {E, p(s("4"))},
         Shape::Write},
        {"capaObtenIdMedidaActualizar",
         call([](M o) { return o.capaObtenIdMedidaActualizar(s("K")); }),
         "capaObtenIdMedidaActualizar",
         {E, p(s("K"))},
         Shape::Query},
        {"capaObtenNombreMedidaActualizar",
         call([](M o) { return o.capaObtenNombreMedidaActualizar(4); }),
         "capaObtenNombreMedidaActualizar",
         {E, p(qlonglong(4))},
         Shape::Query},
        {"capaActividadMedidaDetalleLista Lista",
         call([](M o) { return o.capaActividadMedidaDetalleLista(s("Lista"), s("15")); }),
         "capaActividadMedidaDetalleLista",
         {E, p(s("15"))},
         Shape::Rows},
        {"capaActividadMedidaDetalleLista other kind",
         call([](M o) { return o.capaActividadMedidaDetalleLista(s("lista"), s("9")); }),
         "capaActividadMedidaDetalleDetalle",
         {E, p(s("9"))},
         Shape::Rows},
        {"capaActividadMedidaDetalleReporte",
         call([](M o) { return o.capaActividadMedidaDetalleReporte(s("15")); }),
         "capaActividadMedidaDetalleLista",
         {E, p(s("15"))},
         Shape::Query},
        {"capaActividadMedidaDetalleInsertar",
         call([](M o) {
             // Numeric-looking values such as 1.5 stay text: the arguments go as strings, in the
             // order the method receives them, after the company.
             return o.capaActividadMedidaDetalleInsertar(s("4"), s("Nom"), s("K"), s("Act"), s("U"), s("1.5"), s("2"),
                                                         s("15"));
         }),
         "capaActividadMedidaDetalleInsertar",
         {E, p(s("4")), p(s("Nom")), p(s("K")), p(s("Act")), p(s("U")), p(s("1.5")), p(s("2")), p(s("15"))},
         Shape::Write},
        {"capaActividadMedidaDetalleActualizar",
         call([](M o) {
             // The sent order differs from the method's: the value 4 given third is sent second,
             // right after the id and ahead of the name Nom.
             return o.capaActividadMedidaDetalleActualizar(s("9"), s("Nom"), s("4"), s("K"), s("Act"), s("U"), s("1.5"),
                                                           s("2"));
         }),
         "capaActividadMedidaDetalleActualizar",
         {E, p(s("9")), p(s("4")), p(s("Nom")), p(s("K")), p(s("Act")), p(s("U")), p(s("1.5")), p(s("2"))},
         Shape::Write},
        {"capaActividadMedidaDetalleEliminar",
         call([](M o) { return o.capaActividadMedidaDetalleEliminar(s("9")); }),
         "capaActividadMedidaDetalleEliminar",
         {E, p(s("9"))},
         Shape::Write},
        {"capaComplementoCursoISR",
         call([](M o) { return o.capaComplementoCursoISR(); }),
         "capaComplementoCursoISR",
         {E},
         Shape::Query},
        // Thematic areas, internal syllabi and topics: named arguments.
        {"CapaCargaCatalogoAreas",
         call([](M o) { return o.CapaCargaCatalogoAreas(); }),
         "CapaCatalogoAreaListado",
         {namedE},
         Shape::Rows},
        {"CapaCargaCatalogoAreasReporte",
         call([](M o) { return o.CapaCargaCatalogoAreasReporte(); }),
         "CapaCatalogoAreaListado",
         {namedE},
         Shape::Query},
        {"CapaCargaCatalogoTemarioInterno",
         call([](M o) { return o.CapaCargaCatalogoTemarioInterno(); }),
         "capaTemarioInternoListado",
         {namedE},
         Shape::Rows},
        {"CapaTemarioInternoReporte",
         call([](M o) { return o.CapaTemarioInternoReporte(); }),
         "capaTemarioInternoListado",
         {namedE},
         Shape::Query},
        {"CapaCargaCatalogoTema",
         call([](M o) { return o.CapaCargaCatalogoTema(s("3")); }),
         "capaTemaListado",
         {namedE, n("idTemarioInterno", s("3"))},
         Shape::Rows},
        {"CapaTemaReporte",
         call([](M o) { return o.CapaTemaReporte(s("3")); }),
         "capaTemaReporte",
         {namedE, n("idTemarioInterno", s("3"))},
         Shape::Query},
        // Instructors and institutions (reports).
        {"capaCatalogoInstructorReporte",
         call([](M o) { return o.capaCatalogoInstructorReporte(s(" INST "), s(" Juan ")); }),
         "capaCatalogoInstructoresReporte",
         {E, p(s("INST")), p(s("Juan"))},
         Shape::Query},
        {"capaCatalogoInstitucionReporte",
         call([](M o) { return o.capaCatalogoInstitucionReporte(s("INST")); }),
         "capaCatalogoInstitucionReporte",
         {E, p(s("INST"))},
         Shape::Query},
        {"capaReporteCursosPorInstructor",
         call([](M o) { return o.capaReporteCursosPorInstructor(3, d1, d2); }),
         "capaReporteCursosPorInstructor",
         {E, p(3), p(d1), p(d2)},
         Shape::Query},
        {"capaReporteResultadosPorInstructor",
         call([](M o) { return o.capaReporteResultadosPorInstructor(3, d1, d2, s(" C1 ")); }),
         "capaReporteResultadosPorInstructor",
         {E, p(qlonglong(3)), p(d1), p(d2), p(s("C1"))},
         Shape::Query},
        {"ObtenProgramacionesDeInstructor",
         call([](M o) { return o.ObtenProgramacionesDeInstructor(3, d1, d2); }),
         "ObtenProgramacionesDeInstructor",
         {E, p(3), p(d1), p(d2)},
         Shape::Rows},
        // Positions and the employee–course relation.
        {"CargaCursosLetraG",
         call([](M o) { return o.CargaCursosLetraG(); }),
         "getCapaCursosRelacion",
         {E},
         Shape::Rows},
        {"CargaPuestos", call([](M o) { return o.CargaPuestos(); }), "getCapaPuestos", {E}, Shape::Rows},
        {"CargaPuestosRequeridos",
         call([](M o) { return o.CargaPuestosRequeridos(s("15")); }),
         "getCapaPuestosRequeridosCVN",
         {E, p(s("15"))},
         Shape::Rows},
        {"CargaCursosRequeridos",
         call([](M o) { return o.CargaCursosRequeridos(s("OP1")); }),
         "getCapaCursosRequeridosCVN",
         {E, p(s("OP1"))},
         Shape::Rows},
        {"capaTablaCursosRequeridosPorPersona",
         call([](M o) { return o.capaTablaCursosRequeridosPorPersona(100); }),
         "capaTablaCursosRequeridosPorPersona",
         {E, p(100)},
         Shape::Query},
        {"CargaEmpleadosRelacionCursoEmpleado",
         call([](M o) { return o.CargaEmpleadosRelacionCursoEmpleado(); }),
         "capaCargaListadoEmpleadosRelacionCursoEmpleado",
         {E},
         Shape::Rows},
        {"CargaCursosAsignadosAEmpleado",
         call([](M o) { return o.CargaCursosAsignadosAEmpleado(100); }),
         "capaCargaCursosAsignadosAEmpleado",
         {E, p(100)},
         Shape::Rows},
        {"CargaCursosSinAsignarAEmpleado",
         call([](M o) { return o.CargaCursosSinAsignarAEmpleado(100); }),
         "capaCargaCursosSinAsignarAEmpleado",
         {E, p(100)},
         Shape::Rows},
        {"RelacionCursoEmpleadoAsignado",
         call([](M o) { return o.RelacionCursoEmpleadoAsignado(100); }),
         "capaCargaCursosAsignadosAEmpleadoReporte",
         {E, p(100)},
         Shape::Query},
        {"RelacionCursoEmpleadoSinAsignar",
         call([](M o) { return o.RelacionCursoEmpleadoSinAsignar(100); }),
         "capaCargaCursosSinAsignarAEmpleadoReporte",
         {E, p(100)},
         Shape::Query},
        {"RelacionCursoEmpleadoReporte",
         call([](M o) { return o.RelacionCursoEmpleadoReporte(); }),
         "capaCargaRelacionCompletaEmpleadoReporte",
         {E},
         Shape::Query},
        // Programme.
        {"consultaProgramaciones",
         call([](M o) { return o.consultaProgramaciones(s("3"), s("2024")); }),
         "capaProgramaciones",
         {E, p(s("3")), p(s("2024"))},
         Shape::Rows},
        {"consultaProgramacionesQuery",
         call([](M o) { return o.consultaProgramacionesQuery(s("3"), s("2024")); }),
         "capaProgramaciones",
         {E, p(s("3")), p(s("2024"))},
         Shape::Query},
        {"cargaDetalleProgramacion",
         call([](M o) { return o.cargaDetalleProgramacion(8); }),
         "capaCargaProgramacion",
         {E, p(8)},
         Shape::Rows},
        {"cargaDetalleReProgramacion",
         call([](M o) { return o.cargaDetalleReProgramacion(8); }),
         "capacargaDetalleReProgramacion",
         {E, p(8)},
         Shape::Rows},
        {"CapaConsultaRapidaProgramacionCursos",
         call([](M o) { return o.CapaConsultaRapidaProgramacionCursos(99, 100, s("8")); }),
         "CapaConsultaRapidaProgramacionCursos",
         {E, p(100), p(s("8"))},
         Shape::Rows},
        {"ObtenProgramacionesPlan",
         call([](M o) { return o.ObtenProgramacionesPlan(2024); }),
         "capaObtenProgramacionesPlan",
         {E, p(2024)},
         Shape::Rows},
        {"ObtenProgramacionesPlanDetalleDiario",
         call([](M o) { return o.ObtenProgramacionesPlanDetalleDiario(s("20240315")); }),
         "capaObtenProgramacionesPlanDetalleDiario",
         {E, p(s("20240315"))},
         Shape::Rows},
        {"CargaProgramacionPorDia",
         call([](M o) { return o.CargaProgramacionPorDia(d1); }),
         "capaCargaProgramacionPorDia",
         {E, p(d1)},
         Shape::Rows},
        {"capaProgramacionesPoMes",
         call([](M o) { return o.capaProgramacionesPoMes(2024, 3); }),
         "capaProgramacionesPoMes",
         {E, p(2024), p(3)},
         Shape::Query},
        {"CapaExcelProgramacionAnual",
         call([](M o) { return o.CapaExcelProgramacionAnual(s("2024")); }),
         "CapaExcelProgramacionAnual",
         {E, p(s("2024"))},
         Shape::Query},
        {"reporteAnual",
         call([](M o) { return o.reporteAnual(2024); }),
         "capaProgramacionesAnuales",
         {E, p(2024)},
         Shape::Query},
        {"consultaInscritos",
         call([](M o) { return o.consultaInscritos(s("8")); }),
         "capaInscritos",
         {E, p(s("8"))},
         Shape::Query},
        {"CapaEmpleadosInscritos",
         call([](M o) { return o.CapaEmpleadosInscritos(8); }),
         "CapaEmpleadosInscritos",
         {E, p(8)},
         Shape::Rows},
        {"CapaEmpleadosParaInscripcion",
         call([](M o) { return o.CapaEmpleadosParaInscripcion(); }),
         "CapaEmpleadosParaInscripcion",
         {E},
         Shape::Rows},
        {"obtenTrabajadoresInscritos",
         call([](M o) { return o.obtenTrabajadoresInscritos(8); }),
         "capaCargaTrabajadoresInscritos",
         {E, p(8)},
         Shape::Rows},
        {"consultaAsistencia",
         call([](M o) { return o.consultaAsistencia(s("8")); }),
         "capaAsistencia",
         {E, p(s("8"))},
         Shape::Query},
        {"consultaNoAsistencia",
         call([](M o) { return o.consultaNoAsistencia(s("8")); }),
         "capaNoAsistencia",
         {E, p(s("8"))},
         Shape::Query},
        {"consultaFormatoAsistencia blank",
         call([](M o) { return o.consultaFormatoAsistencia(s("8"), s("0")); }),
         "capaAsistenciaBlanco",
         {E, p(s("8"))},
         Shape::Query},
        {"consultaFormatoAsistencia pre-filled",
         call([](M o) { return o.consultaFormatoAsistencia(s("8"), s("1")); }),
         "capaAsistenciaPreLleno",
         {E, p(s("8"))},
         Shape::Query},
        {"consultaFormatoAsistencia filled",
         call([](M o) { return o.consultaFormatoAsistencia(s("8"), s("2")); }),
         "capaAsistenciaLleno",
         {E, p(s("8"))},
         Shape::Query},
        {"CapaEmpleadosPorProgramacion",
         call([](M o) { return o.CapaEmpleadosPorProgramacion(100, s("Si")); }),
         "CapaEmpleadosPorProgramacion",
         {E, p(100), p(s("Si"))},
         Shape::Rows},
        {"consultaEvaluacionLleno",
         call([](M o) { return o.consultaEvaluacionLleno(8, 2); }),
         "capaEvaluacionLleno",
         {E, p(8), p(2)},
         Shape::Query},
        {"capaCargaConsultaTrabajadores",
         call([](M o) { return o.capaCargaConsultaTrabajadores(); }),
         "capaCargaConsultaTrabajadores",
         {E},
         Shape::Rows},
        {"MaximoNivelEstudios",
         call([](M o) { return o.MaximoNivelEstudios(100); }),
         "capaObtenMaximoNivelEstudios",
         {E, p(100)},
         Shape::Rows},
        // Management reports.
        {"obtenReporteGeneral",
         call([](M o) { return o.obtenReporteGeneral(s("20240101"), s("20241231")); }),
         "capaCursosTablaGeneral",
         {E, p(s("20240101")), p(s("20241231"))},
         Shape::Query},
        {"obtenReporteGeneralPatio",
         call([](M o) { return o.obtenReporteGeneralPatio(s("20240101"), s("20241231"), s("P1"), s("U1")); }),
         "capaCursosTablaGeneralPatio",
         {namedE, n("fInicio", s("20240101")), n("fFinal", s("20241231")), n("patio", s("P1")), n("unidad", s("U1"))},
         Shape::Query},
        {"detalleCursosPorCentroCostos",
         call([](M o) { return o.detalleCursosPorCentroCostos(s(" 10 "), d1, d2); }),
         "detalleCursosPorCentroCostos",
         {E, p(s("10")), p(d1), p(d2)},
         Shape::Query},
        {"obtenReporteXLSMatriz",
         call([](M o) { return o.obtenReporteXLSMatriz(100, s("20240101"), s("20241231"), s("L1"), s("A1")); }),
         "CapaMatrizReportePivotEncabezados",
         {n("idempresa", qlonglong(7)), n("codigo", qlonglong(100)), n("fechaDe", s("20240101")),
          n("fechaA", s("20241231")), n("linea", s("L1")), n("area", s("A1"))},
         Shape::Query},
        // STPS duplicate check.
        {"consultaListaDravoni",
         call([](M o) { return o.consultaListaDravoni(s("20240101"), s("20241231")); }),
         "capaSTPSValidaDuplicados",
         {E, p(s("20240101")), p(s("20241231"))},
         Shape::Rows},
        {"ValidaDuplicadoDravoni",
         [](M o) { return o.ValidaDuplicadoDravoni(s(" exec capaSTPSValidaDuplicadosDravoni '       1','O''Brien'")); },
         "capaSTPSValidaDuplicadosDravoni",
         {p(s("       1")), p(s("O'Brien"))},
         Shape::Scalar},
        // Settings.
        {"obtenConfiguraEmail", call([](M o) { return o.obtenConfiguraEmail(); }), "getConfiguraMail", {}, Shape::Rows},
        {"updateConfiguraEmail",
         call([](M o) {
             // Thirteen positional values and no company argument; the quote in pw'1 reaches the
             // procedure as it was typed.
             return o.updateConfiguraEmail({s("smtp"), s("a@b.mx"), s("587"), s("cc@b.mx"), s("user"), s("pw'1"),
                                            s("S"), s("LOGIN"), s("Capacitación"), s("Jefe"), s("N"), s("S"),
                                            s("rh@b.mx")});
         }),
         "updateConfiguraMail",
         {p(s("smtp")), p(s("a@b.mx")), p(s("587")), p(s("cc@b.mx")), p(s("user")), p(s("pw'1")), p(s("S")),
          p(s("LOGIN")), p(s("Capacitación")), p(s("Jefe")), p(s("N")), p(s("S")), p(s("rh@b.mx"))},
         Shape::Write},
        {"obtenFirmas", call([](M o) { return o.obtenFirmas(); }), "capaObtenFirmas", {E}, Shape::Query},
        {"guardaFirmas",
         call([](M o) { return o.guardaFirmas(s("logo.png"), s("Ana"), s("Luis"), s("Empresa"), s("Sindicato")); }),
         "capaActualizaFirmas",
         {E, p(s("logo.png")), p(s("Ana")), p(s("Luis")), p(s("Empresa")), p(s("Sindicato"))},
         Shape::Write},
        // The one existence check that is a procedure: the name first, then the company asked about.
        {"ExisteTemario",
         call([](M o) { return o.ExisteTemario(s("Temario 'A'"), s("       2")); }),
         "capaValidaNombreTemario",
         {p(s("Temario 'A'")), p(qlonglong(2))},
         Shape::Count},
    };
    // ExisteTemario, the last case, sends the name first and the company it is asked about as the
    // integer 2, not the service's company 7; consultaFormatoAsistencia chooses among three
    // procedures by the format digit 0, 1 or 2.
    return cases;
}

// Shared between the test and the registered procedure: the test sets the reply, and the procedure
// logs each call it receives.
struct Recorder {
    Reply reply = Reply::OneRow;
    // Calls in the order received; each case expects exactly one.
    QList<Call> log;
};

// Registers, under the case's procedure, one that records the call as it was sent and answers as
// the recorder says. Every parameter is optional, so an argument left out shows as a missing value.
std::shared_ptr<Recorder> registerRecorder(ProcedureRegistry &registry, const CallCase &c, Reply reply)
{
    // Held by shared pointer because the procedure's callback captures it, so the log stays
    // readable from the test whichever of the two lets go last.
    auto recorder = std::make_shared<Recorder>();
    recorder->reply = reply;
    QStringList parameters;
    // Unnamed arguments become parameters p0?, p1? and so on by position, and named ones keep
    // their name, with ? marking each optional: {E, p(A1)} registers p0? and p1?, while {namedE}
    // registers empresa?.
    for (int i = 0; i < c.arguments.size(); ++i)
        parameters << (c.arguments.at(i).name.isEmpty() ? QStringLiteral("p%1?").arg(i)
                                                        : c.arguments.at(i).name + QLatin1Char('?'));
    registry.add(Procedure(c.procedure, parameters, [recorder](DbSession &, const ProcedureArgs &a) {
        // Logged before the reply is chosen, so a failing call is still recorded and its arguments
        // checked.
        recorder->log << a.call();
        // A Failure reply throws DbError, which the data source must report exactly once.
        if (recorder->reply == Reply::Failure)
            throw DbError(QStringLiteral("falla simulada"));
        // NoRows returns this result with no columns and no rows.
        ResultSet result;
        if (recorder->reply == Reply::OneRow) {
            // OneRow answers a single LongLong column holding 42, the value the Scalar shape
            // expects and the one row the Rows and Query shapes count.
            result.columns << Column{QStringLiteral("valor"), QMetaType::LongLong, -1};
            result.rows << Row{qlonglong(42)};
        }
        return result;
    }));
    return recorder;
}

// The answers of the server that say a call was not accepted as composed: unknown procedure, too
// many arguments, one missing, an unknown name, a value of the wrong type.
const QStringList refusedCallCodes{QStringLiteral("2812"), QStringLiteral("8144"), QStringLiteral("201"),
                                   QStringLiteral("8145"), QStringLiteral("8114"), QStringLiteral("241")};

} // namespace

// Lets Reply serve as a QTest data column.
Q_DECLARE_METATYPE(Reply)

class TestMdlOperacion : public QObject {
    Q_OBJECT

private slots:
    // Runs once per engine, case and reply.
    void composesTheCallAndAnswersInItsShape_data();
    void composesTheCallAndAnswersInItsShape();
    // Runs once per engine and case.
    void realProceduresAcceptTheCall_data();
    void realProceduresAcceptTheCall();
    // Works on the not-yet-written list alone, with no test database.
    void pendingProceduresAreNotRegistered();

private:
    // Returns the shared test database for an engine, creating it on first use.
    TestDatabase &database(Engine engine);
    // Owned here for the life of the test object, so each engine's database is set up once for all
    // rows.
    std::map<Engine, std::unique_ptr<TestDatabase>> m_databases;
};

TestDatabase &TestMdlOperacion::database(Engine engine)
{
    // operator[] inserts an empty pointer on the first lookup, which the next line fills.
    auto &db = m_databases[engine];
    if (!db)
        db = std::make_unique<TestDatabase>(engine, std::nullopt);
    return *db;
}

// Each row is named engine/method/reply and carries the case by its index into callCases.
void TestMdlOperacion::composesTheCallAndAnswersInItsShape_data()
{
    QTest::addColumn<Engine>("engine");
    QTest::addColumn<int>("index");
    QTest::addColumn<Reply>("reply");
    const QList<std::pair<Reply, const char *>> replies{
        {Reply::OneRow, "one row"}, {Reply::NoRows, "no rows"}, {Reply::Failure, "failure"}};
    for (Engine engine : test::testEngines()) {
        for (int i = 0; i < callCases().size(); ++i) {
            for (const auto &[reply, label] : replies)
                QTest::addRow("%s/%s/%s", qPrintable(test::engineName(engine)), callCases().at(i).method, label)
                    << engine << i << reply;
        }
    }
}

void TestMdlOperacion::composesTheCallAndAnswersInItsShape()
{
    QFETCH(Engine, engine);
    QFETCH(int, index);
    QFETCH(Reply, reply);
    const CallCase &c = callCases().at(index);
    TestDatabase &db = database(engine);
    // The stand-ins live in a registry of their own: the real one stays as the program has it.
    ProcedureRegistry recording;
    // The recording procedure is registered under the case's procedure name with this row's reply.
    const auto recorder = registerRecorder(recording, c, reply);
    // A reference, so it shows the entries the call adds after this line.
    const QList<Call> &log = recorder->log;
    // The database is shared by all rows, so errors from earlier rows are cleared first.
    db.errors.errors.clear();
    // Same configuration and error list as the test database, but only the recording procedure in
    // its registry.
    TAdoDataSource source(Backend{db.configPath(), &recording, &db.errors});
    QVERIFY(source.Connect());
    const MDLOPERACION service(&source, kCompany);

    const QVariant answer = c.run(service);

    // Exactly one call per method, to the case's procedure.
    QCOMPARE(log.size(), 1);
    QCOMPARE(log.first().procedure, c.procedure);
    QCOMPARE(log.first().arguments.size(), c.arguments.size());
    // Names are compared as given, empty for positional arguments.
    for (int i = 0; i < c.arguments.size(); ++i) {
        QCOMPARE(log.first().arguments.at(i).name, c.arguments.at(i).name);
        const QVariant &sent = log.first().arguments.at(i).value;
        const QVariant &expected = c.arguments.at(i).value;
        // Type and value must both match: QVariant equality alone would let the int 3 pass for the
        // qlonglong 3 that capaReporteResultadosPorInstructor must send. An argument left out
        // arrives as an invalid value, which is why the message allows an invalid type name.
        QVERIFY2(sent.typeId() == expected.typeId() && sent == expected,
                 qPrintable(QStringLiteral("argument %1: sent %2 (%3), expected %4 (%5)")
                                .arg(i + 1)
                                .arg(sent.toString(), sent.typeName() ? sent.typeName() : "invalid",
                                     expected.toString(), expected.typeName())));
    }
    // The reduced answer against what expectedOutcome gives for this shape and reply.
    QCOMPARE(answer, expectedOutcome(c.shape, reply));
    // A failure is reported once by the data source; success reports nothing.
    QCOMPARE(db.errors.errors.size(), reply == Reply::Failure ? 1 : 0);
}

void TestMdlOperacion::realProceduresAcceptTheCall_data()
{
    QTest::addColumn<Engine>("engine");
    QTest::addColumn<int>("index");
    for (Engine engine : test::testEngines()) {
        for (int i = 0; i < callCases().size(); ++i)
            QTest::addRow("%s/%s", qPrintable(test::engineName(engine)), callCases().at(i).method) << engine << i;
    }
}

// Each method's call, run on the program's own procedures: the procedure exists and takes the
// arguments as composed (their number, names and types), or it is one still to be written and is
// unknown. What the procedure then says about the values (a course that does not exist) is its own
// business.
void TestMdlOperacion::realProceduresAcceptTheCall()
{
    QFETCH(Engine, engine);
    QFETCH(int, index);
    const CallCase &c = callCases().at(index);
    TestDatabase &db = database(engine);
    // True when the test database already carries a procedure under this name.
    const bool registered = db.procedures.find(c.procedure) != nullptr;
    // The not-yet-written list is matched ignoring case.
    const bool pending = notYetWritten().contains(c.procedure, Qt::CaseInsensitive);
    // Every case must name one or the other, so a misspelt procedure fails here instead of passing
    // as pending.
    QVERIFY2(registered || pending,
             qPrintable(c.procedure + QStringLiteral(" is neither registered nor listed as not yet written")));
    // Errors from earlier rows on this shared database are cleared.
    db.errors.errors.clear();
    TAdoDataSource source(db.backend());
    QVERIFY(source.Connect());
    const MDLOPERACION service(&source, kCompany);

    // The answer is not checked; only the errors the call reports matter here.
    c.run(service);

    // A pending procedure must fail as unknown, with exactly one error whose description starts as
    // shown; once it is registered it leaves this branch.
    if (pending) {
        QCOMPARE(db.errors.errors.size(), 1);
        QVERIFY2(db.errors.errors.first().description.startsWith(QStringLiteral("Could not find stored procedure")),
                 qPrintable(db.errors.errors.first().text()));
        return;
    }
    // Errors the procedure raises about the values are allowed; only a native code meaning the
    // call itself was refused fails the row.
    for (const DataError &error : std::as_const(db.errors.errors))
        QVERIFY2(!refusedCallCodes.contains(error.nativeCode), qPrintable(error.text()));
}

// The list of procedures still to be written names none the program has, so that it empties as
// they are written.
void TestMdlOperacion::pendingProceduresAreNotRegistered()
{
    // A fresh registry filled with the program's procedures, with no test database involved.
    ProcedureRegistry registry;
    database::registerProcedures(registry);
    // Any listed name that is registered fails and names the entry to take off.
    for (const QString &name : notYetWritten())
        QVERIFY2(!registry.find(name), qPrintable(name + QStringLiteral(" is registered: take it off the list")));
    // The list must already be in case-insensitive order; comparing it with a sorted copy fails on
    // any entry out of place.
    QStringList sorted = notYetWritten();
    sorted.sort(Qt::CaseInsensitive);
    QCOMPARE(notYetWritten(), sorted);
}

QTEST_GUILESS_MAIN(TestMdlOperacion)
#include "tst_mdloperacion.moc"
