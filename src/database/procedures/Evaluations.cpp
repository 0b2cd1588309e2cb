/*
 * Registers the evaluation procedures: two writing handlers and a set of reading statements with
 * named parameters. insertAnswer and insertLink each run existence checks and throw DbError before
 * any insert, so a refused call writes nothing. The answers of an evaluation must be stored before
 * the evaluation is linked to a scheduled course, because insertLink refuses an evaluation with no
 * answers. The results by instructor are built with positional parameters and an optional course
 * filter. The blank form's statement and columns are generated from blankFormRatings, so the two
 * stay in step.
 */
#include "data/DbSession.h"
#include "data/ProcedureRegistry.h"
#include "database/procedures/Procedures.h"

// The evaluation questionnaires: storing a filled questionnaire, the catalogue listings, the printed
// filled form and the results by instructor.
namespace capa::database::procedures {

using namespace Qt::Literals::StringLiterals;
using namespace capa::declare;

namespace {

// True when the query returns at least one row. Every caller selects the constant 1, so only
// whether a row exists matters.
bool exists(DbSession &s, const QString &sql, const QVariantList &values)
{
    return !s.query(sql, values).isEmpty();
}

// capaInsertaEvaluacion: one answer of evaluation `idevaluacion`. A question answers once per
// evaluation; the rating (0: none chosen) must belong to the question's company.
ResultSet insertAnswer(DbSession &session, const ProcedureArgs &a)
{
    // The three arguments are read by name, so their order in the declaration does not matter
    // here.
    const qlonglong evaluation = a.integer(u"idevaluacion"_s);
    const qlonglong rating = a.integer(u"idcalificacion"_s);
    const qlonglong question = a.integer(u"idpregunta"_s);
    // This check comes first because the rating check below joins through the question's company.
    // For a question that does not exist, that check would find no row and report a misleading
    // mismatch of companies.
    if (!exists(session, u"SELECT 1 FROM capa_evalpregunta WHERE idpregunta = ?"_s, {question}))
        throw DbError(u"La pregunta %1 no existe."_s.arg(question));
    // A rating of 0 skips the check and is inserted as is. Otherwise the rating's company must
    // equal the question's company. For example, a question of company 1 with a rating of company
    // 2 joins to no row and is refused.
    if (rating != 0 &&
        !exists(session,
                u"SELECT 1 FROM capa_evalcalificacion c JOIN capa_evalpregunta p ON p.empresa = c.empresa "
                u"WHERE c.idcalificacion = ? AND p.idpregunta = ?"_s,
                {rating, question}))
        throw DbError(u"La calificación %1 no pertenece a la empresa de la pregunta %2."_s.arg(rating).arg(question));
    // Only this refusal carries duplicateKeyCode, which sets a repeated answer apart from the
    // missing question and foreign rating errors above.
    if (exists(session, u"SELECT 1 FROM capa_evaluacion WHERE idevaluacion = ? AND idpregunta = ?"_s,
               {evaluation, question}))
        throw DbError(u"La pregunta %1 ya fue contestada en la evaluación %2."_s.arg(question).arg(evaluation),
                      duplicateKeyCode);
    // The values follow the column list (evaluation, question, rating), not the declaration's
    // order (idevaluacion, idcalificacion, idpregunta).
    session.exec(u"INSERT INTO capa_evaluacion (idevaluacion, idpregunta, idcalificacion) VALUES (?, ?, ?)"_s,
                 {evaluation, question, rating});
    // A writing procedure returns an empty result set.
    return {};
}

// capaInsertaEvalProgra: links evaluation `idevaluacion`, once its answers are stored, to a scheduled
// course of the company.
ResultSet insertLink(DbSession &session, const ProcedureArgs &a)
{
    const qlonglong company = a.integer(u"empresa"_s);
    const qlonglong evaluation = a.integer(u"idevaluacion"_s);
    // The scheduled course must exist within the given company, so a course number of another
    // company is refused.
    const qlonglong course = a.integer(u"idprogramacion"_s);
    if (!exists(session, u"SELECT 1 FROM capa_programacion WHERE empresa = ? AND idprogramacion = ?"_s,
                {company, course}))
        throw DbError(u"La programación %1 no existe."_s.arg(course));
    // This check requires at least one answer stored through capaInsertaEvaluacion before the link
    // can be made.
    if (!exists(session, u"SELECT 1 FROM capa_evaluacion WHERE idevaluacion = ?"_s, {evaluation}))
        throw DbError(u"La evaluación %1 no tiene respuestas."_s.arg(evaluation));
    // The check does not filter by company, so an evaluation links to at most one scheduled course
    // overall.
    if (exists(session, u"SELECT 1 FROM capa_evalprogra WHERE idevaluacion = ?"_s, {evaluation}))
        throw DbError(u"La evaluación %1 ya pertenece a una programación."_s.arg(evaluation), duplicateKeyCode);
    session.exec(u"INSERT INTO capa_evalprogra (empresa, idprogramacion, idevaluacion) VALUES (?, ?, ?)"_s,
                 {company, course, evaluation});
    return {};
}

// These names follow the order of the select list in resultsByInstructor, one for each selected
// expression.
const QStringList resultColumns{u"idprogramacion"_s, u"clave"_s, u"curso"_s,     u"finicial"_s,
                                u"ffinal"_s,         u"tipo"_s,  u"orden"_s,     u"pregunta"_s,
                                u"calificacion"_s,   u"valor"_s, u"respuestas"_s};

// capaReporteResultadosPorInstructor: how often each rating was chosen for each question of the
// evaluations of the instructor's courses starting in the period; one course when `idprogramacion` is
// a course number, every course when it is empty or 0. Answers without a rating count under an empty one.
ResultSet resultsByInstructor(DbSession &session, const ProcedureArgs &a)
{
    // The period filters on the start date only, inclusive at both ends. The LEFT JOIN keeps
    // answers whose rating matches no row; their rating columns are NULL and they group together.
    QString sql = u"SELECT p.idprogramacion, c.clave, c.nombre AS curso, p.finicial, p.ffinal, t.tipo, q.orden, "
                  u"q.texto AS pregunta, COALESCE(k.nombre, '') AS calificacion, k.valor, count(*) AS respuestas "
                  u"FROM capa_programacion p "
                  u"JOIN capa_curso c ON c.empresa = p.empresa AND c.idcurso = p.idcurso "
                  u"JOIN capa_evalprogra ep ON ep.empresa = p.empresa AND ep.idprogramacion = p.idprogramacion "
                  u"JOIN capa_evaluacion e ON e.idevaluacion = ep.idevaluacion "
                  u"JOIN capa_evalpregunta q ON q.idpregunta = e.idpregunta "
                  u"JOIN capa_evaltipopregunta t ON t.empresa = q.empresa AND t.idtipo = q.idtipo "
                  u"LEFT JOIN capa_evalcalificacion k ON k.idcalificacion = e.idcalificacion "
                  u"WHERE p.empresa = ? AND p.idinstructor = ? AND p.finicial >= ? AND p.finicial <= ?"_s;
    // The values follow the four ? placeholders in order: company, instructor, from, to.
    QVariantList values{a.integer(u"empresa"_s), a.integer(u"idinstructor"_s), a.date(u"desde"_s), a.date(u"hasta"_s)};
    // The course arrives as text. toLongLong gives 0 for empty or non-numeric text, so "" or "abc"
    // selects every course, while " 42 " trims to 42 and selects course 42.
    const qlonglong course = a.text(u"idprogramacion"_s).trimmed().toLongLong();
    if (course != 0) {
        // The condition is appended before GROUP BY is added, so it belongs to the WHERE clause.
        // Its value is added after the four others, which matches its placeholder position.
        sql += u" AND p.idprogramacion = ?"_s;
        values << course;
    }
    // The grouping includes the ids (t.idtipo, q.idpregunta, k.idcalificacion), so two questions
    // or ratings with the same text stay on separate rows. k.orden is grouped so that the ordering
    // can use it. COALESCE sorts the group with no rating as if its order and id were 0. count(*)
    // is the number of answers per course, question and rating.
    sql += u" GROUP BY p.idprogramacion, c.clave, c.nombre, p.finicial, p.ffinal, t.idtipo, t.tipo, q.orden, "
           u"q.idpregunta, q.texto, k.orden, k.idcalificacion, k.nombre, k.valor "
           u"ORDER BY p.idprogramacion, t.idtipo, q.orden, q.idpregunta, COALESCE(k.orden, 0), "
           u"COALESCE(k.idcalificacion, 0)"_s;
    return session.query(sql, values);
}

// How many ratings the blank form prints as columns; a longer scale prints its first ones.
constexpr int blankFormRatings = 6;

// capaTablaReporteEvaluacionBlanco: every question of the company under its element, in their order,
// with the scheduled course, the form's header and footer and, for each of the first ratings of the
// scale (orden, then id), its name and the empty box to tick ("" past the end of the scale).
QString blankFormStatement()
{
    // Each pass n adds a name column, a box column and a LEFT JOIN alias k<n> for the rating at
    // zero-based position n - 1 of the company's scale.
    QString ratings, boxes, joins;
    for (int n = 1; n <= blankFormRatings; ++n) {
        ratings += u", k%1.nombre AS calificacion%1"_s.arg(n);
        // The box shows only when the k<n> join found a rating. For a scale of four, k5 and k6
        // find none, so casilla5 and casilla6 are '' and calificacion5 and calificacion6 are NULL.
        boxes += u", CASE WHEN k%1.idcalificacion IS NULL THEN '' ELSE '\u2610' END AS casilla%1"_s.arg(n);
        // %1 becomes n and %2 becomes n - 1, so k1 uses OFFSET 0 (the first rating by orden, then
        // id) and k6 uses OFFSET 5.
        joins += u" LEFT JOIN capa_evalcalificacion k%1 ON k%1.idcalificacion = (SELECT k.idcalificacion "
                 u"FROM capa_evalcalificacion k WHERE k.empresa = p.empresa ORDER BY k.orden, k.idcalificacion "
                 u"LIMIT 1 OFFSET %2)"_s.arg(n)
                     .arg(n - 1);
    }
    // Questions join on the company alone, so the course yields one row per question of its
    // company. A company with no questions, or a course outside the given company, yields no rows.
    return u"SELECT p.idprogramacion, c.clave, c.nombre AS curso, l.lugar, i.nombre AS instructor, p.finicial, "
           u"p.ffinal, COALESCE(h.encabezado, '') AS encabezado, COALESCE(h.pie, '') AS pie, t.idtipo, t.tipo, "
           u"q.orden, q.texto AS pregunta"_s +
           ratings + boxes +
           u" FROM capa_programacion p "
           u"JOIN capa_curso c ON c.empresa = p.empresa AND c.idcurso = p.idcurso "
           u"LEFT JOIN capa_lugar l ON l.empresa = p.empresa AND l.idlugar = p.idlugar "
           u"LEFT JOIN capa_instructor i ON i.empresa = p.empresa AND i.idinstructor = p.idinstructor "
           u"LEFT JOIN capa_evalencabezado h ON h.empresa = p.empresa "
           u"JOIN capa_evalpregunta q ON q.empresa = p.empresa "
           u"JOIN capa_evaltipopregunta t ON t.empresa = q.empresa AND t.idtipo = q.idtipo"_s +
           joins +
           u" WHERE p.empresa = :empresa AND p.idprogramacion = :idprogramacion "
           u"ORDER BY t.idtipo, q.orden, q.idpregunta"_s;
}

QStringList blankFormColumns()
{
    // These names match the statement's select list in order: thirteen fixed columns, then the
    // names, then the boxes, just as ratings and boxes are appended in blankFormStatement.
    QStringList columns{u"idprogramacion"_s, u"clave"_s,  u"curso"_s,      u"lugar"_s, u"instructor"_s,
                        u"finicial"_s,       u"ffinal"_s, u"encabezado"_s, u"pie"_s,   u"idtipo"_s,
                        u"tipo"_s,           u"orden"_s,  u"pregunta"_s};
    // The outer loop runs over the name first, giving calificacion1 to calificacion6 and then
    // casilla1 to casilla6. That adds twelve columns for a total of 25.
    for (const QString &name : {u"calificacion"_s, u"casilla"_s})
        for (int n = 1; n <= blankFormRatings; ++n)
            columns << name + QString::number(n);
    return columns;
}

} // namespace

void registerEvaluationProcedures(ProcedureRegistry &registry)
{
    // This declaration has an empty column list and no statement. The handler passed with it runs
    // in place of a statement.
    registry.add({u"capaInsertaEvaluacion"_s,
                  {integer(u"idevaluacion"_s), integer(u"idcalificacion"_s), integer(u"idpregunta"_s)},
                  {},
                  Access::Writing},
                 insertAnswer);
    // The company is declared here because insertLink checks the course against it and stores it
    // in the link row.
    registry.add({u"capaInsertaEvalProgra"_s,
                  {company(), integer(u"idevaluacion"_s), integer(u"idprogramacion"_s)},
                  {},
                  Access::Writing},
                 insertLink);
    // The filled form: the course, the company's header and footer, and each answered question under its
    // element with the rating chosen (empty when none was).
    registry.add({u"capaEvaluacionLleno"_s,
                  {company(), integer(u"idprogramacion"_s), integer(u"idevaluacion"_s)},
                  {u"idevaluacion"_s, u"idprogramacion"_s, u"clave"_s, u"curso"_s, u"lugar"_s, u"instructor"_s,
                   u"finicial"_s, u"ffinal"_s, u"encabezado"_s, u"pie"_s, u"idtipo"_s, u"tipo"_s, u"orden"_s,
                   u"pregunta"_s, u"calificacion"_s, u"valor"_s},
                  Access::Reading,
                  u"SELECT ep.idevaluacion, p.idprogramacion, c.clave, c.nombre AS curso, l.lugar, "
                  u"i.nombre AS instructor, p.finicial, p.ffinal, COALESCE(h.encabezado, '') AS encabezado, "
                  u"COALESCE(h.pie, '') AS pie, t.idtipo, t.tipo, q.orden, q.texto AS pregunta, "
                  u"COALESCE(k.nombre, '') AS calificacion, k.valor "
                  u"FROM capa_evalprogra ep "
                  u"JOIN capa_programacion p ON p.empresa = ep.empresa AND p.idprogramacion = ep.idprogramacion "
                  u"JOIN capa_curso c ON c.empresa = p.empresa AND c.idcurso = p.idcurso "
                  u"LEFT JOIN capa_lugar l ON l.empresa = p.empresa AND l.idlugar = p.idlugar "
                  u"LEFT JOIN capa_instructor i ON i.empresa = p.empresa AND i.idinstructor = p.idinstructor "
                  u"LEFT JOIN capa_evalencabezado h ON h.empresa = ep.empresa "
                  u"JOIN capa_evaluacion e ON e.idevaluacion = ep.idevaluacion "
                  u"JOIN capa_evalpregunta q ON q.idpregunta = e.idpregunta "
                  u"JOIN capa_evaltipopregunta t ON t.empresa = q.empresa AND t.idtipo = q.idtipo "
                  u"LEFT JOIN capa_evalcalificacion k ON k.idcalificacion = e.idcalificacion "
                  u"WHERE ep.empresa = :empresa AND ep.idprogramacion = :idprogramacion "
                  u"AND ep.idevaluacion = :idevaluacion ORDER BY t.idtipo, q.orden, q.idpregunta"_s});
    // The questions are listed in the same order the forms print them: by element, then orden,
    // then id.
    registry.add({u"capaCatalogoPreguntas"_s,
                  {company()},
                  {u"idtipo"_s, u"tipo"_s, u"idpregunta"_s, u"orden"_s, u"texto"_s},
                  Access::Reading,
                  u"SELECT t.idtipo, t.tipo, q.idpregunta, q.orden, q.texto FROM capa_evalpregunta q "
                  u"JOIN capa_evaltipopregunta t ON t.empresa = q.empresa AND t.idtipo = q.idtipo "
                  u"WHERE q.empresa = :empresa ORDER BY t.idtipo, q.orden, q.idpregunta"_s});
    // respuestas counts the stored answers that chose each rating.
    registry.add({u"capaCatalogoCalificaciones"_s,
                  {company()},
                  {u"idcalificacion"_s, u"orden"_s, u"nombre"_s, u"valor"_s, u"respuestas"_s},
                  Access::Reading,
                  u"SELECT k.idcalificacion, k.orden, k.nombre, k.valor, "
                  u"(SELECT count(*) FROM capa_evaluacion e WHERE e.idcalificacion = k.idcalificacion) AS respuestas "
                  u"FROM capa_evalcalificacion k WHERE k.empresa = :empresa ORDER BY k.orden, k.idcalificacion"_s});
    // preguntas counts the element's questions within the same company.
    registry.add({u"capaCatalogoCategoriaDePreguntas"_s,
                  {company()},
                  {u"idtipo"_s, u"tipo"_s, u"preguntas"_s},
                  Access::Reading,
                  u"SELECT t.idtipo, t.tipo, (SELECT count(*) FROM capa_evalpregunta q WHERE q.empresa = t.empresa "
                  u"AND q.idtipo = t.idtipo) AS preguntas "
                  u"FROM capa_evaltipopregunta t WHERE t.empresa = :empresa ORDER BY t.idtipo"_s});
    // The scheduled courses a blank form can be printed for, the latest first.
    registry.add({u"capaTablaFiltroEvaluacionBlanco"_s,
                  {company()},
                  {u"idprogramacion"_s, u"clave"_s, u"nombre"_s, u"tipocurso"_s, u"lugar"_s, u"finicial"_s},
                  Access::Reading,
                  u"SELECT p.idprogramacion, c.clave, c.nombre, tc.nombre AS tipocurso, l.lugar, p.finicial "
                  u"FROM capa_programacion p "
                  u"JOIN capa_curso c ON c.empresa = p.empresa AND c.idcurso = p.idcurso "
                  u"LEFT JOIN capa_tipocurso tc ON tc.empresa = c.empresa AND tc.idtipocurso = c.idtipocurso "
                  u"LEFT JOIN capa_lugar l ON l.empresa = p.empresa AND l.idlugar = p.idlugar "
                  u"WHERE p.empresa = :empresa ORDER BY p.finicial DESC, p.idprogramacion DESC"_s});
    // The statement and its columns are both generated once, at registration, from
    // blankFormRatings.
    registry.add({u"capaTablaReporteEvaluacionBlanco"_s,
                  {company(), integer(u"idprogramacion"_s)},
                  blankFormColumns(),
                  Access::Reading,
                  blankFormStatement()});
    // The instructor's courses starting in the period, as the results by instructor choose them.
    registry.add({u"ObtenProgramacionesDeInstructor"_s,
                  {company(), integer(u"idinstructor"_s), date(u"desde"_s), date(u"hasta"_s)},
                  {u"idprogramacion"_s, u"clave"_s, u"nombre"_s, u"finicial"_s, u"ffinal"_s},
                  Access::Reading,
                  u"SELECT p.idprogramacion, c.clave, c.nombre, p.finicial, p.ffinal FROM capa_programacion p "
                  u"JOIN capa_curso c ON c.empresa = p.empresa AND c.idcurso = p.idcurso "
                  u"WHERE p.empresa = :empresa AND p.idinstructor = :idinstructor AND p.finicial >= :desde "
                  u"AND p.finicial <= :hasta ORDER BY p.finicial, p.idprogramacion"_s});
    // The course is declared as optional text defaulting to "0", so an absent or empty value
    // reaches resultsByInstructor as text that it reads as 0, meaning every course.
    registry.add({u"capaReporteResultadosPorInstructor"_s,
                  {company(), integer(u"idinstructor"_s), date(u"desde"_s), date(u"hasta"_s),
                   optional(text(u"idprogramacion"_s), u"0"_s)},
                  resultColumns},
                 resultsByInstructor);
}

} // namespace capa::database::procedures
