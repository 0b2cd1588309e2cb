/*
 * Reads a company's scheduled course in one query: the course, place, dates, time slots, capacity
 * and enrollment count. It copies the first row into a CourseHeaderData.
 */
#include "data/CourseHeader.h"

#include "data/CompanyCode.h"
#include "data/DbSession.h"
#include "data/SessionRoute.h"
#include "data/clsConexion.h"

namespace capa {

std::optional<CourseHeaderData> scheduledCourseHeader(clsConexion &connection, const QString &companyCode,
                                                      const QString &idProgramacion)
{
    // The id text is parsed before any query: " 12 " gives 12, while "" or "12a" returns nullopt
    // without touching the database.
    bool numeric = false;
    const qlonglong id = idProgramacion.trimmed().toLongLong(&numeric);
    if (!numeric)
        return std::nullopt;
    using Header = std::optional<CourseHeaderData>;
    // The empty Header given here stands for a read that failed.
    return onSession(connection, QStringLiteral("Datos de la programación %1").arg(id), Header(), [&](DbSession &s) {
        // The place is joined loosely: a course whose place is gone still shows what it has.
        const ResultSet rows = s.query(
            QStringLiteral("SELECT c.idcurso, c.clave, c.nombre, p.tothoras, p.costopersona, l.lugar, p.finicial, "
                           "p.ffinal, p.horaini1, p.horafin1, p.horaini2, p.horafin2, p.capacidad, "
                           "p.idreprogramacion, (SELECT count(*) FROM capa_empleadoProgramacion ep "
                           "WHERE ep.empresa = p.empresa AND ep.idProgramacion = p.idProgramacion) AS inscritos "
                           "FROM capa_programacion p JOIN capa_curso c ON c.idcurso = p.idcurso "
                           "LEFT JOIN capa_lugar l ON l.empresa = p.empresa AND l.idlugar = p.idlugar "
                           "WHERE p.empresa = ? AND p.idProgramacion = ?"),
            {companyNumber(companyCode), id});
        // When the company has no schedule with that id, the answer is nullopt.
        if (rows.isEmpty())
            return Header();
        // Only the first row is read.
        const RowView row = rows.record(0);
        CourseHeaderData h;
        h.idCurso = row.integer(QStringLiteral("idcurso"));
        h.clave = row.trimmed(QStringLiteral("clave"));
        h.nombre = row.trimmed(QStringLiteral("nombre"));
        h.horas = row.number(QStringLiteral("tothoras"));
        h.costoPersona = row.number(QStringLiteral("costopersona"));
        h.lugar = row.trimmed(QStringLiteral("lugar"));
        // The dates are converted from the column values with toDate.
        h.inicio = row.value(QStringLiteral("finicial")).toDate();
        h.fin = row.value(QStringLiteral("ffinal")).toDate();
        h.horaIni1 = row.trimmed(QStringLiteral("horaini1"));
        h.horaFin1 = row.trimmed(QStringLiteral("horafin1"));
        h.horaIni2 = row.trimmed(QStringLiteral("horaini2"));
        h.horaFin2 = row.trimmed(QStringLiteral("horafin2"));
        // The capacity and the enrollment count are narrowed to int.
        h.capacidad = int(row.integer(QStringLiteral("capacidad")));
        // inscritos is counted inside the query: the enrollment rows of this schedule in the same
        // company.
        h.inscritos = int(row.integer(QStringLiteral("inscritos")));
        // idreprogramacion comes from the schedule row, not from the course.
        h.idReprogramacion = row.integer(QStringLiteral("idreprogramacion"));
        return Header(h);
    });
}

} // namespace capa
