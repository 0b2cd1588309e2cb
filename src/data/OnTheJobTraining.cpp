/*
 * Keeps a company's on-the-job training records. It validates the form's text fields, saves or
 * deletes one record, and reads the lists the screens need: records, place keys, instructor names,
 * courses, a worker's name, and workers with any training. A save first checks the input with
 * onTheJobTrainingProblem. Only then does it open a session through onSession and run its look-ups
 * and write inside a Transaction that is committed last. Every query filters on the company number
 * derived from the company code, so keys and names of another company never match. Form fields
 * arrive as text and are trimmed and converted here before they are bound.
 */
#include "data/OnTheJobTraining.h"

#include "data/AttendanceGrades.h"
#include "data/CompanyCode.h"
#include "data/DbSession.h"
#include "data/SessionRoute.h"
#include "data/clsConexion.h"

namespace capa {

using namespace Qt::Literals::StringLiterals;

namespace {

// The longest place key accepted, in characters after trimming; a longer key is refused before any
// look-up.
constexpr int placeKeyLength = 10;
// The upper bound on the comment length, counted on the untrimmed text.
constexpr int commentsLength = 250;

// A positive whole number, or 0 for text that is none (no row has id or code 0).
qlonglong positiveNumber(const QString &text)
{
    bool ok = false;
    // For example, " 42 " gives 42, while "-5", "0", "4.5" and "abc" all give 0.
    const qlonglong value = text.trimmed().toLongLong(&ok);
    return ok && value > 0 ? value : 0;
}

// A blank grade counts as 0: "" and "  " give "0", and " 8 " gives "8".
QString gradeText(const QString &typed)
{
    return typed.trimmed().isEmpty() ? u"0"_s : typed.trimmed();
}

// Each row's first column as trimmed text, in row order; an empty result gives an empty list.
QStringList firstColumn(const ResultSet &rows)
{
    QStringList values;
    for (const Row &row : rows.rows)
        values << row.value(0).toString().trimmed();
    return values;
}

// In saveOnTheJobTraining, every refusal is returned before any INSERT or UPDATE runs.
ScheduleSave refused(const QString &reason)
{
    return ScheduleSave{ScheduleSave::Refused, reason};
}

} // namespace

// Returns the first problem found, in this order of checks, or an empty string when the input may
// be saved. The order decides which message the user sees when several fields are wrong.
QString onTheJobTrainingProblem(const OnTheJobTrainingInput &in)
{
    // An empty id means a new record and passes; an id that is present must be a positive whole
    // number, so "0" or "x7" are refused.
    if (!in.idEntrenamiento.trimmed().isEmpty() && positiveNumber(in.idEntrenamiento) == 0)
        return u"El entrenamiento \"%1\" no es válido."_s.arg(in.idEntrenamiento.trimmed());
    if (positiveNumber(in.codigo) == 0)
        return u"No existe un empleado con ese codigo."_s;
    // Only the length is checked here; whether the place exists is checked against the database
    // when saving.
    if (in.lugar.trimmed().size() > placeKeyLength)
        return u"El lugar \"%1\" no existe en el catálogo de la empresa."_s.arg(in.lugar.trimmed());
    if (const QString problem =
            deliveryProblem(in.fechaInicial, in.fechaFinal, in.horaInicio1, in.horaFin1, in.horaInicio2, in.horaFin2);
        !problem.isEmpty())
        return problem;
    if (QString p = numberProblem(u"Total horas"_s, in.horas, 4, 2); !p.isEmpty())
        return p;
    if (QString p = numberProblem(u"Costo"_s, in.costo, 9, 2); !p.isEmpty())
        return p;
    const QString stps = in.stps.trimmed();
    // These are exact, case-sensitive matches after trimming, so "s" for S.T.P.S. or "si" for
    // Asistió are refused.
    if (stps != u"S"_s && stps != u"N"_s)
        return u"El campo \"S.T.P.S.\" sólo admite S o N."_s;
    const QString attended = in.asistio.trimmed();
    if (attended != u"Si"_s && attended != u"No"_s)
        return u"El campo \"Asistió\" sólo admite Si o No."_s;
    if (QString p = numberProblem(u"Calificación"_s, in.calificacion, 10, 0); !p.isEmpty())
        return p;
    // A blank grade passes as 0; the bound kHighestGrade is applied to the number only after
    // numberProblem has accepted its form.
    if (gradeText(in.calificacion).toLongLong() > kHighestGrade)
        return u"El campo \"Calificación\" admite como máximo %1."_s.arg(kHighestGrade);
    // The length is counted before trimming, so surrounding blanks count toward the limit.
    if (in.comentarios.size() > commentsLength)
        return u"El campo \"Comentarios\" admite como máximo %1 caracteres."_s.arg(commentsLength);
    return {};
}

ScheduleSave saveOnTheJobTraining(clsConexion &connection, const QString &companyCode, const OnTheJobTrainingInput &in)
{
    // Validation runs before a session is opened, so malformed input never reaches the database.
    if (const QString problem = onTheJobTrainingProblem(in); !problem.isEmpty())
        return refused(problem);
    // The numeric company key bound in every WHERE clause below.
    const qlonglong company = companyNumber(companyCode);
    return onSession(connection, u"Guardar el entrenamiento"_s, ScheduleSave{}, [&](DbSession &s) {
        Transaction transaction(s);
        // The look-ups stay inside the company: another company's course or instructor of the same key or
        // name must never be attached.
        const qlonglong worker = positiveNumber(in.codigo);
        // The employee is checked again in the database, with the same message as the text check
        // when the code has no row in this company.
        if (s.scalar(u"SELECT COUNT(*) FROM empleados WHERE empresa = ? AND codigo = ?"_s, {company, worker}, 0)
                .toLongLong() == 0)
            return refused(u"No existe un empleado con ese codigo."_s);
        // MIN picks the lowest id when several courses of the company share the key, and gives
        // NULL when none does; that NULL is how absence is detected.
        const QVariant course = s.scalar(u"SELECT MIN(idcurso) FROM capa_curso WHERE empresa = ? AND clave = ?"_s,
                                         {company, in.claveCurso.trimmed()});
        if (course.isNull())
            return refused(u"El curso \"%1\" no existe en el catálogo de la empresa."_s.arg(in.claveCurso.trimmed()));
        // The place is matched on its trimmed key within the company only.
        if (s.scalar(u"SELECT COUNT(*) FROM capa_lugar WHERE empresa = ? AND idlugar = ?"_s,
                     {company, in.lugar.trimmed()}, 0)
                .toLongLong() == 0)
            return refused(u"El lugar \"%1\" no existe en el catálogo de la empresa."_s.arg(in.lugar.trimmed()));
        // Two instructors of the company with one name: the first one registered.
        const QVariant instructor =
            s.scalar(u"SELECT MIN(idinstructor) FROM capa_instructor WHERE empresa = ? AND nombre = ?"_s,
                     {company, in.instructor.trimmed()});
        if (instructor.isNull())
            return refused(
                u"El instructor \"%1\" no existe en el catálogo de la empresa."_s.arg(in.instructor.trimmed()));

        // scheduleDate and scheduleTime turn the same text fields that deliveryProblem was given
        // into the values to bind.
        const QDate start = scheduleDate(in.fechaInicial);
        const QDate end = scheduleDate(in.fechaFinal);
        // Sixteen values in the column order shared by the INSERT and the UPDATE below, so a
        // change here must be mirrored in both statements. A blank hours or cost becomes 0.0, and
        // comentarios is stored untrimmed.
        const QVariantList values{worker,
                                  course.toLongLong(),
                                  in.lugar.trimmed(),
                                  instructor.toLongLong(),
                                  start,
                                  end,
                                  scheduleTime(in.horaInicio1),
                                  scheduleTime(in.horaFin1),
                                  scheduleTime(in.horaInicio2),
                                  scheduleTime(in.horaFin2),
                                  in.horas.trimmed().isEmpty() ? 0.0 : in.horas.trimmed().toDouble(),
                                  in.costo.trimmed().isEmpty() ? 0.0 : in.costo.trimmed().toDouble(),
                                  in.stps.trimmed(),
                                  in.asistio.trimmed(),
                                  gradeText(in.calificacion).toLongLong(),
                                  in.comentarios};
        const QString id = in.idEntrenamiento.trimmed();
        // No id means a new record; the company is appended as the seventeenth value, which
        // matches the last column of the INSERT.
        if (id.isEmpty()) {
            s.exec(u"INSERT INTO capa_Entrenamiento (codigo, idcurso, idlugar, idInstructor, finicial, ffinal, "
                   u"horaini1, horafin1, horaini2, horafin2, tothoras, costoPersona, stps, asistio, calificacion, "
                   u"comentarios, empresa) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
                   values + QVariantList{company});
        } else {
            // An existing record is updated only while it still exists in this company; the
            // company and the id are appended as the seventeenth and eighteenth values for the
            // WHERE clause.
            const qlonglong training = positiveNumber(id);
            if (s.scalar(u"SELECT COUNT(*) FROM capa_Entrenamiento WHERE empresa = ? AND idEntrenamiento = ?"_s,
                         {company, training}, 0)
                    .toLongLong() == 0)
                return refused(u"El entrenamiento %1 ya no existe."_s.arg(id));
            s.exec(u"UPDATE capa_Entrenamiento SET codigo = ?, idcurso = ?, idlugar = ?, idInstructor = ?, "
                   u"finicial = ?, ffinal = ?, horaini1 = ?, horafin1 = ?, horaini2 = ?, horafin2 = ?, tothoras = ?, "
                   u"costoPersona = ?, stps = ?, asistio = ?, calificacion = ?, comentarios = ? "
                   u"WHERE empresa = ? AND idEntrenamiento = ?"_s,
                   values + QVariantList{company, training});
        }
        // Committed only after the write; every earlier return leaves the transaction uncommitted.
        transaction.commit();
        return ScheduleSave{ScheduleSave::Saved, {}};
    });
}

// An id that is blank or not a positive number becomes 0, finds no row and yields missing.
WriteOutcome deleteOnTheJobTraining(clsConexion &connection, const QString &companyCode, const QString &idEntrenamiento)
{
    const QString id = idEntrenamiento.trimmed();
    return onSession(connection, u"Borrar el entrenamiento %1"_s.arg(id), WriteOutcome::failed(), [&](DbSession &s) {
        const QVariantList key{companyNumber(companyCode), positiveNumber(id)};
        Transaction transaction(s);
        // The count taken before the delete tells missing apart from done, and both steps run in
        // one transaction.
        if (s.scalar(u"SELECT COUNT(*) FROM capa_Entrenamiento WHERE empresa = ? AND idEntrenamiento = ?"_s, key, 0)
                .toLongLong() == 0)
            return WriteOutcome::missing();
        s.exec(u"DELETE FROM capa_Entrenamiento WHERE empresa = ? AND idEntrenamiento = ?"_s, key);
        transaction.commit();
        return WriteOutcome::done();
    });
}

ResultSet onTheJobTrainings(clsConexion &connection, const QString &companyCode)
{
    return onSession(connection, u"Entrenamientos de la empresa"_s, ResultSet(), [&](DbSession &s) {
        // The LEFT JOINs keep a record even when its employee, course, course type or instructor
        // row is gone, with nulls in those columns. Each join also matches on the company, so rows
        // of another company never fill them.
        return s.query(
            u"SELECT pr.idEntrenamiento AS identrenamiento, pr.codigo, e.nombre, e.ap_paterno, e.ap_materno, "
            u"c.clave AS clavecurso, c.nombre AS curso, tc.nombre AS tipocurso, pr.idlugar, i.nombre AS instructor, "
            u"pr.tothoras, pr.costoPersona AS costopersona, pr.stps, pr.finicial, pr.ffinal, pr.horaini1, "
            u"pr.horafin1, pr.horaini2, pr.horafin2, pr.asistio, pr.calificacion, pr.comentarios "
            u"FROM capa_Entrenamiento pr "
            u"LEFT JOIN empleados e ON e.empresa = pr.empresa AND e.codigo = pr.codigo "
            u"LEFT JOIN capa_curso c ON c.empresa = pr.empresa AND c.idcurso = pr.idcurso "
            u"LEFT JOIN capa_tipocurso tc ON tc.empresa = c.empresa AND tc.idtipocurso = c.idtipocurso "
            u"LEFT JOIN capa_instructor i ON i.empresa = pr.empresa AND i.idinstructor = pr.idInstructor "
            u"WHERE pr.empresa = ? ORDER BY pr.idEntrenamiento"_s,
            {companyNumber(companyCode)});
    });
}

QStringList trainingPlaceKeys(clsConexion &connection, const QString &companyCode)
{
    // Distinct place keys of the company, sorted, then trimmed by firstColumn.
    return firstColumn(onSession(connection, u"Lugares de la empresa"_s, ResultSet(), [&](DbSession &s) {
        return s.query(u"SELECT DISTINCT idlugar FROM capa_lugar WHERE empresa = ? ORDER BY idlugar"_s,
                       {companyNumber(companyCode)});
    }));
}

QStringList trainingInstructorNames(clsConexion &connection, const QString &companyCode)
{
    return firstColumn(onSession(connection, u"Instructores de la empresa"_s, ResultSet(), [&](DbSession &s) {
        // Distinct instructor names of the company; saveOnTheJobTraining matches the instructor by
        // exactly such a trimmed name.
        return s.query(u"SELECT DISTINCT nombre FROM capa_instructor WHERE empresa = ? ORDER BY nombre"_s,
                       {companyNumber(companyCode)});
    }));
}

ResultSet trainingCourses(clsConexion &connection, const QString &companyCode)
{
    // Courses sorted by clave, the key saveOnTheJobTraining uses to look a course up.
    return onSession(connection, u"Cursos de la empresa"_s, ResultSet(), [&](DbSession &s) {
        return s.query(u"SELECT clave, nombre, capacidad, tothoras, costo_persona, stps FROM capa_curso "
                       u"WHERE empresa = ? ORDER BY clave"_s,
                       {companyNumber(companyCode)});
    });
}

std::optional<QString> companyWorkerName(clsConexion &connection, const QString &companyCode, const QString &code)
{
    // A code that is not a positive number returns no name without opening a session.
    const qlonglong worker = positiveNumber(code);
    if (worker == 0)
        return std::nullopt;
    return onSession(
        connection, u"Nombre del trabajador %1"_s.arg(worker), std::optional<QString>(),
        [&](DbSession &s) -> std::optional<QString> {
            const ResultSet r = s.query(u"SELECT nombre, ap_paterno, ap_materno FROM empleados "
                                        u"WHERE empresa = ? AND codigo = ?"_s,
                                        {companyNumber(companyCode), worker});
            // No row for that code in this company gives nullopt, the same result as an invalid
            // code.
            if (r.isEmpty())
                return std::nullopt;
            const RowView w = r.first();
            // Blank parts are dropped before joining, so " A ", "" and "B" give "A B" with single
            // spaces.
            QStringList name{w.trimmed(u"nombre"_s), w.trimmed(u"ap_paterno"_s), w.trimmed(u"ap_materno"_s)};
            name.removeAll(QString());
            return name.join(u' ');
        });
}

ResultSet developmentRecordWorkers(clsConexion &connection, const QString &companyCode)
{
    return onSession(connection, u"Trabajadores con capacitación"_s, ResultSet(), [&](DbSession &s) {
        // A worker is listed once if they have at least one programme enrollment or one on-the-job
        // training in this company. activo is returned but not filtered on, so inactive workers
        // are listed too.
        return s.query(u"SELECT e.codigo, e.nombre, e.ap_paterno, e.ap_materno, e.activo FROM empleados e "
                       u"WHERE e.empresa = ? AND (EXISTS (SELECT 1 FROM capa_empleadoprogramacion pr "
                       u"WHERE pr.empresa = e.empresa AND pr.codigo = e.codigo) "
                       u"OR EXISTS (SELECT 1 FROM capa_Entrenamiento t "
                       u"WHERE t.empresa = e.empresa AND t.codigo = e.codigo)) ORDER BY e.codigo"_s,
                       {companyNumber(companyCode)});
    });
}

} // namespace capa
