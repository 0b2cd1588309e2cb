/*
 * Reads and writes the automatic scheduling of a company's courses through onSession, which runs
 * each piece of work on a DbSession of the connection under a label and hands back the given
 * default when that work fails. automaticCourses and newHires only list what a run would use.
 * scheduleAutomaticCourses creates one capa_programacion row per automatic course and fills
 * capa_empleadoProgramacion for each, all inside one transaction. newHires and the first enrolment
 * of a run share newHireCondition, so the list shown before a run is the set the run enrolls.
 */
#include "data/AutomaticScheduling.h"

#include "data/CompanyCode.h"
#include "data/DbSession.h"
#include "data/SessionRoute.h"
#include "data/clsConexion.h"

namespace capa {

using namespace Qt::Literals::StringLiterals;

namespace {

// Workers who have not left and are on no scheduled course of their company, as `e`. A look-up per
// worker in the enrolments' (empresa, codigo) index: NOT IN over every enrolment of the company is
// too big for the server to hash, and it then scanned them once per worker.
const QString newHireCondition =
    u"e.empresa = ? AND coalesce(e.ultmov, '') <> 'B' AND NOT EXISTS (SELECT 1 FROM capa_empleadoProgramacion ep "
    u"WHERE ep.empresa = e.empresa AND ep.codigo = e.codigo) "_s;

} // namespace

ResultSet automaticCourses(clsConexion &connection, const QString &companyCode)
{
    const qlonglong company = companyNumber(companyCode);
    return onSession(connection, u"Cursos automáticos"_s, ResultSet(), [&](DbSession &s) {
        return s.query(u"SELECT c.clave, c.nombre, t.nombre AS tipocurso, c.idcurso FROM capa_curso c "
                       u"JOIN capa_tipocurso t ON t.idtipocurso = c.idtipocurso AND t.empresa = c.empresa "
                       u"WHERE c.empresa = ? AND c.automatico = 'S' ORDER BY c.clave, c.idcurso"_s,
                       {company});
    });
}

ResultSet newHires(clsConexion &connection, const QString &companyCode)
{
    const qlonglong company = companyNumber(companyCode);
    return onSession(connection, u"Empleados con altas sin cursos programados"_s, ResultSet(), [&](DbSession &s) {
        return s.query(u"SELECT e.codigo, e.nombre, e.ap_paterno, e.ap_materno, coalesce(t.actividad, '') AS puesto, "
                       u"coalesce(c.nomdepto, '') AS departamento FROM empleados e "
                       u"LEFT JOIN llaves k ON k.empresa = e.empresa AND k.codigo = e.codigo "
                       u"LEFT JOIN centros c ON c.empresa = k.empresa AND c.centro = k.centro "
                       u"LEFT JOIN tabulador t ON t.empresa = k.empresa AND t.ocupacion = k.ocupacion "
                       u"WHERE "_s +
                           newHireCondition + u"ORDER BY e.codigo"_s,
                       {company});
    });
}

AutomaticRun scheduleAutomaticCourses(clsConexion &connection, const QString &companyCode, const QDate &date,
                                      const AutomaticProgress &progress)
{
    // Refused before the connection is touched: a date such as 31 Dec 1899 is turned away here
    // rather than by the engine.
    if (!date.isValid() || date.year() < 1900 || date.year() > 9999)
        return {AutomaticRun::Refused, u"La fecha de programación no es válida."_s};
    const qlonglong company = companyNumber(companyCode);
    // The default AutomaticRun() has kind Failed and zero counts, and it is what the caller gets
    // when the session work fails.
    return onSession(connection, u"Programaciones automáticas"_s, AutomaticRun(), [&](DbSession &s) {
        // Every insert runs inside this transaction, so returning before the commit, on refusal or
        // cancel, stores nothing.
        Transaction transaction(s);
        const ResultSet courses = s.query(
            u"SELECT c.idcurso FROM capa_curso c JOIN capa_tipocurso t ON t.idtipocurso = c.idtipocurso "
            u"AND t.empresa = c.empresa WHERE c.empresa = ? AND c.automatico = 'S' ORDER BY c.clave, c.idcurso"_s,
            {company});
        if (courses.isEmpty())
            return AutomaticRun{AutomaticRun::Refused, u"La empresa no tiene cursos automáticos."_s};
        // The catalogue's first place and instructor by key, the same on every engine.
        const QString place =
            s.scalar(u"SELECT min(idlugar) FROM capa_lugar WHERE empresa = ?"_s, {company}, QString()).toString();
        // The 0 passed here is what is stored when the company has no instructor; place becomes
        // "0" below in the same case.
        const qlonglong instructor =
            s.scalar(u"SELECT min(idinstructor) FROM capa_instructor WHERE empresa = ?"_s, {company}, 0).toLongLong();
        AutomaticRun run{AutomaticRun::Done, {}, 0, 0};
        qlonglong first = 0; // the run's first scheduled course: its enrolments are the new hires of before
        for (int i = 0; i < courses.size(); ++i) {
            // Start and end are both `date`, bound after company, course, place and instructor in
            // the order of the placeholders.
            s.exec(u"INSERT INTO capa_programacion (empresa, idcurso, idlugar, idinstructor, finicial, ffinal, "
                   u"horaini1, horafin1, horaini2, horafin2, tothoras, costopersona, capacidad, stps, norma, "
                   u"modalidad, objetivo, idreprogramacion) VALUES (?, ?, ?, ?, ?, ?, '09:00:00', '09:00:00', "
                   u"'00:00:00', '00:00:00', 0, 0, 0, 'N', '', '1', '1', 0)"_s,
                   {company, courses.record(i).integer(u"idcurso"_s), place.isEmpty() ? u"0"_s : place, instructor,
                    date, date});
            // Read right after this row's insert, so `id` names the new scheduled course that its
            // enrolments point at.
            const qlonglong id = s.lastInsertId(u"capa_programacion"_s, u"idProgramacion"_s);
            // After the first course every new hire is enrolled somewhere, so the later ones take the
            // first one's list rather than asking again.
            if (first == 0)
                s.exec(u"INSERT INTO capa_empleadoProgramacion (empresa, codigo, idProgramacion, calificacion, "
                       u"asistencia, comentarios) SELECT e.empresa, e.codigo, ?, 0, 'No', '' FROM empleados e "
                       u"WHERE "_s +
                           newHireCondition,
                       {id, company});
            else
                s.exec(u"INSERT INTO capa_empleadoProgramacion (empresa, codigo, idProgramacion, calificacion, "
                       u"asistencia, comentarios) SELECT empresa, codigo, ?, 0, 'No', '' "
                       u"FROM capa_empleadoProgramacion WHERE empresa = ? AND idProgramacion = ?"_s,
                       {id, company, first});
            if (first == 0)
                first = id;
            // Counted per course from the stored rows: with 3 automatic courses and 5 new hires,
            // enrolled ends at 15.
            run.enrolled += s.scalar(u"SELECT count(*) FROM capa_empleadoProgramacion WHERE empresa = ? "
                                     u"AND idProgramacion = ?"_s,
                                     {company, id}, 0)
                                .toInt();
            ++run.scheduled;
            // Reports i + 1 of the total, e.g. 2 of 3 after the second course; a false answer
            // returns Canceled with zero counts, and the uncommitted transaction keeps nothing.
            if (progress && !progress(i + 1, courses.size()))
                return AutomaticRun{AutomaticRun::Canceled, {}, 0, 0};
        }
        // Reached only after every course is scheduled and enrolled, so the run stores all its
        // courses or none.
        transaction.commit();
        return run;
    });
}

} // namespace capa
