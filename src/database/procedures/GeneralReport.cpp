#include "data/DbSession.h"
#include "data/ProcedureRegistry.h"
#include "database/procedures/ColumnTypes.h"
#include "database/procedures/Procedures.h"

// The general training report: every course scheduled in a period with its attendance and cost.
namespace capa::database::procedures {

using namespace Qt::Literals::StringLiterals;
using namespace capa::declare;

namespace {

// The report's columns, the same on every engine whatever each one says about computed values.
const QList<Column> &generalReportColumns()
{
    static const QList<Column> columns{
        {u"Clave"_s, QMetaType::QString, 30},       {u"Curso"_s, QMetaType::QString, 250},
        {u"FechaInicial"_s, QMetaType::QDate, -1},  {u"FechaFinal"_s, QMetaType::QDate, -1},
        {u"Lugar"_s, QMetaType::QString, 100},      {u"Instructor"_s, QMetaType::QString, 100},
        {u"Horas"_s, QMetaType::Double, 12},        {u"Inscritos"_s, QMetaType::LongLong, -1},
        {u"Asistentes"_s, QMetaType::LongLong, -1}, {u"CostoPersona"_s, QMetaType::Double, 14},
        {u"CostoTotal"_s, QMetaType::Double, 14},
    };
    return columns;
}

// capaCursosTablaGeneral: the courses that start in
// the period, by start date; enrolled and attending ("Si") workers, and the total cost as the cost
// per person times those enrolled, since places are paid when booked.
ResultSet generalReport(DbSession &session, const ProcedureArgs &args)
{
    const ResultSet rows =
        session.query(u"SELECT c.clave, c.nombre, p.finicial, p.ffinal, l.lugar, i.nombre, p.tothoras, "
                      u"(SELECT count(*) FROM capa_empleadoProgramacion e "
                      u"WHERE e.empresa = p.empresa AND e.idProgramacion = p.idProgramacion), "
                      u"(SELECT count(*) FROM capa_empleadoProgramacion e WHERE e.empresa = p.empresa "
                      u"AND e.idProgramacion = p.idProgramacion AND upper(trim(e.asistencia)) = 'SI'), "
                      u"p.costopersona "
                      u"FROM capa_programacion p "
                      u"LEFT JOIN capa_curso c ON c.empresa = p.empresa AND c.idcurso = p.idcurso "
                      u"LEFT JOIN capa_lugar l ON l.empresa = p.empresa AND l.idlugar = p.idlugar "
                      u"LEFT JOIN capa_instructor i ON i.empresa = p.empresa AND i.idinstructor = p.idinstructor "
                      u"WHERE p.empresa = ? AND p.finicial >= ? AND p.finicial <= ? "
                      u"ORDER BY p.finicial, c.clave, p.idProgramacion"_s,
                      {args.integer(u"empresa"_s), args.date(u"fInicio"_s), args.date(u"fFinal"_s)});
    ResultSet report;
    report.columns = generalReportColumns();
    report.rows.reserve(rows.rows.size());
    const int total = static_cast<int>(report.columns.size()) - 1;
    for (const Row &row : rows.rows) {
        Row out;
        for (int i = 0; i < total; ++i)
            out << typedValue(row.value(i), report.columns.at(i).type);
        const QVariant cost = out.at(total - 1);
        out << (cost.isValid() ? QVariant(cost.toDouble() * out.at(total - 3).toLongLong()) : QVariant());
        report.rows << out;
    }
    return report;
}

} // namespace

void registerGeneralReportProcedures(ProcedureRegistry &registry)
{
    registry.add({u"capaCursosTablaGeneral"_s,
                  {company(), date(u"fInicio"_s), date(u"fFinal"_s)},
                  columnNames(generalReportColumns())},
                 generalReport);
}

} // namespace capa::database::procedures
