/*
 * Reads and writes the evaluation catalogs of a company: the elements to evaluate, the ratings,
 * the questions, and the form's header and footer. It also looks up a scheduled course for
 * evaluation and stores a captured evaluation. Every function runs its work through onSession with
 * a label and a fallback value (an empty ResultSet, failed(), nullopt or 0). Single-company writes
 * run inside guardedWrite, so a refusal such as taken(), missing() or inUse() rolls back; the
 * for-all variants hand an existence test and an insert to saveForCompaniesWithout. saveEvaluation
 * locks capa_evaluacion before it numbers an evaluation, and it writes through stored procedure
 * calls.
 */
#include "data/Evaluations.h"

#include "data/CatalogWrites.h"
#include "data/CompanyCode.h"
#include "data/DbSession.h"
#include "data/SessionRoute.h"
#include "data/clsConexion.h"

namespace capa {

using namespace Qt::Literals::StringLiterals;

namespace {

// True when the statement answers at least one row; the statements passed here select only the
// constant 1.
bool exists(DbSession &s, const QString &sql, const QVariantList &values)
{
    return !s.query(sql, values).isEmpty();
}

// Whether another record of the company than `id` carries `name` in `column` of `table`.
bool nameTaken(DbSession &s, const QString &table, const QString &idColumn, const QString &column, const QString &name,
               qlonglong company, qlonglong id)
{
    // Table and column names are spliced into the text while the values are bound. Leaving out the
    // record's own `id` lets an existing record be saved again under its unchanged name.
    return exists(s, u"SELECT 1 FROM %1 WHERE empresa = ? AND %2 = ? AND %3 <> ?"_s.arg(table, column, idColumn),
                  {company, name, id});
}

bool elementExists(DbSession &s, qlonglong company, qlonglong id)
{
    return exists(s, u"SELECT 1 FROM capa_evaltipopregunta WHERE empresa = ? AND idtipo = ?"_s, {company, id});
}

// Only empresa and tipo are given; idtipo is not supplied here, so its value comes from the table.
void insertElement(DbSession &s, qlonglong company, const QString &tipo)
{
    s.exec(u"INSERT INTO capa_evaltipopregunta (empresa, tipo) VALUES (?, ?)"_s, {company, tipo});
}

void insertRating(DbSession &s, qlonglong company, const EvaluationRating &r)
{
    s.exec(u"INSERT INTO capa_evalcalificacion (empresa, nombre, imagen, valor, orden) VALUES (?, ?, ?, ?, ?)"_s,
           {company, r.nombre, r.imagen, r.valor, r.orden});
}

// Runs `work` in one transaction on the connection's session, committed only when it answers done(): a
// refusal leaves the database as it was.
template <typename Work>
WriteOutcome guardedWrite(clsConexion &connection, const QString &label, Work &&work)
{
    // On any outcome other than done(), the Transaction is left uncommitted, so its destructor
    // rolls back whatever `work` wrote before it refused.
    return onSession(connection, label, WriteOutcome::failed(), [&](DbSession &s) {
        Transaction transaction(s);
        const WriteOutcome outcome = work(s);
        if (outcome.ok())
            transaction.commit();
        return outcome;
    });
}

} // namespace

ResultSet evaluationElements(clsConexion &connection, const QString &companyCode)
{
    return onSession(connection, u"Elementos a evaluar"_s, ResultSet(), [&](DbSession &s) {
        return s.query(u"SELECT idtipo, tipo FROM capa_evaltipopregunta WHERE empresa = ? ORDER BY idtipo"_s,
                       {companyNumber(companyCode)});
    });
}

// Ordered by `orden`, with idcalificacion breaking ties so that equal orders list in a fixed
// sequence.
ResultSet evaluationRatings(clsConexion &connection, const QString &companyCode)
{
    return onSession(connection, u"Calificaciones de la evaluación"_s, ResultSet(), [&](DbSession &s) {
        return s.query(u"SELECT idcalificacion, orden, nombre, imagen, valor FROM capa_evalcalificacion "
                       u"WHERE empresa = ? ORDER BY orden, idcalificacion"_s,
                       {companyNumber(companyCode)});
    });
}

ResultSet evaluationQuestions(clsConexion &connection, const QString &companyCode, qlonglong idTipo)
{
    return onSession(connection, u"Preguntas de la evaluación"_s, ResultSet(), [&](DbSession &s) {
        return s.query(u"SELECT idpregunta, orden, texto FROM capa_evalpregunta WHERE empresa = ? AND idtipo = ? "
                       u"ORDER BY orden, idpregunta"_s,
                       {companyNumber(companyCode), idTipo});
    });
}

WriteOutcome saveEvaluationElement(clsConexion &connection, const QString &companyCode, const EvaluationElement &e)
{
    const qlonglong company = companyNumber(companyCode);
    return guardedWrite(connection, u"Guardar el elemento a evaluar"_s, [&](DbSession &s) {
        // The name check runs before both the insert and the update, so a duplicate name answers
        // taken() without writing anything.
        if (nameTaken(s, u"capa_evaltipopregunta"_s, u"idtipo"_s, u"tipo"_s, e.tipo, company, e.id))
            return WriteOutcome::taken();
        // An id of 0 marks a new element. Any other id must already belong to the company, or the
        // save answers missing().
        if (e.id == 0) {
            insertElement(s, company, e.tipo);
        } else {
            if (!elementExists(s, company, e.id))
                return WriteOutcome::missing();
            s.exec(u"UPDATE capa_evaltipopregunta SET tipo = ? WHERE idtipo = ? AND empresa = ?"_s,
                   {e.tipo, e.id, company});
        }
        return WriteOutcome::done();
    });
}

SaveForAll saveEvaluationElementForAll(clsConexion &connection, const QString &tipo)
{
    // For each company, the first lambda tells whether it already holds an element named `tipo`,
    // and the second inserts the element where it does not.
    return saveForCompaniesWithout(
        connection,
        [&](DbSession &s, qlonglong company) {
            return exists(s, u"SELECT 1 FROM capa_evaltipopregunta WHERE empresa = ? AND tipo = ?"_s, {company, tipo});
        },
        [&](DbSession &s, qlonglong company) { insertElement(s, company, tipo); });
}

WriteOutcome deleteEvaluationElement(clsConexion &connection, const QString &companyCode, qlonglong id)
{
    const qlonglong company = companyNumber(companyCode);
    return guardedWrite(connection, u"Eliminar el elemento a evaluar"_s, [&](DbSession &s) {
        // An element still referred to by questions is kept, and inUse() names the table that
        // holds them. An id that matches no element reaches the DELETE and still answers done().
        if (exists(s, u"SELECT 1 FROM capa_evalpregunta WHERE empresa = ? AND idtipo = ?"_s, {company, id}))
            return WriteOutcome::inUse(u"capa_EvalPregunta"_s);
        s.exec(u"DELETE FROM capa_evaltipopregunta WHERE empresa = ? AND idtipo = ?"_s, {company, id});
        return WriteOutcome::done();
    });
}

WriteOutcome saveEvaluationRating(clsConexion &connection, const QString &companyCode, const EvaluationRating &r)
{
    const qlonglong company = companyNumber(companyCode);
    return guardedWrite(connection, u"Guardar la calificación"_s, [&](DbSession &s) {
        // The same order as for elements: the duplicate name is checked first, then a rating with
        // id 0 is inserted, or an existing rating is updated.
        if (nameTaken(s, u"capa_evalcalificacion"_s, u"idcalificacion"_s, u"nombre"_s, r.nombre, company, r.id))
            return WriteOutcome::taken();
        if (r.id == 0) {
            insertRating(s, company, r);
        } else {
            if (!exists(s, u"SELECT 1 FROM capa_evalcalificacion WHERE empresa = ? AND idcalificacion = ?"_s,
                        {company, r.id}))
                return WriteOutcome::missing();
            s.exec(u"UPDATE capa_evalcalificacion SET nombre = ?, imagen = ?, valor = ?, orden = ? "
                   u"WHERE idcalificacion = ? AND empresa = ?"_s,
                   {r.nombre, r.imagen, r.valor, r.orden, r.id, company});
        }
        return WriteOutcome::done();
    });
}

SaveForAll saveEvaluationRatingForAll(clsConexion &connection, const EvaluationRating &r)
{
    return saveForCompaniesWithout(
        connection,
        [&](DbSession &s, qlonglong company) {
            // Companies are matched on the rating's name only; its value, image and order are not
            // compared.
            return exists(s, u"SELECT 1 FROM capa_evalcalificacion WHERE empresa = ? AND nombre = ?"_s,
                          {company, r.nombre});
        },
        [&](DbSession &s, qlonglong company) { insertRating(s, company, r); });
}

WriteOutcome deleteEvaluationRating(clsConexion &connection, const QString &companyCode, qlonglong id)
{
    const qlonglong company = companyNumber(companyCode);
    return guardedWrite(connection, u"Eliminar la calificación"_s, [&](DbSession &s) {
        // Rating 0 is "none chosen", never a stored rating: deleting it matches nothing.
        if (id != 0 && exists(s, u"SELECT 1 FROM capa_evaluacion WHERE idcalificacion = ?"_s, {id}))
            return WriteOutcome::inUse(u"capa_Evaluacion"_s);
        // The last rating of a scale whose evaluations were captured: their printed form needs it.
        const qlonglong others =
            s.scalar(u"SELECT count(*) FROM capa_evalcalificacion WHERE empresa = ? AND idcalificacion <> ?"_s,
                     {company, id}, 0)
                .toLongLong();
        // The three checks together mean no other rating is left in the company, the company has
        // captured evaluations in capa_evalprogra, and `id` really is one of its ratings. For
        // example, a company whose only rating is 5 and that has evaluations cannot delete 5. With
        // an unknown id, the third check lets the DELETE run, and it matches nothing.
        if (others == 0 && exists(s, u"SELECT 1 FROM capa_evalprogra WHERE empresa = ?"_s, {company}) &&
            exists(s, u"SELECT 1 FROM capa_evalcalificacion WHERE empresa = ? AND idcalificacion = ?"_s, {company, id}))
            return WriteOutcome::inUse(u"capa_evalprogra"_s);
        s.exec(u"DELETE FROM capa_evalcalificacion WHERE empresa = ? AND idcalificacion = ?"_s, {company, id});
        return WriteOutcome::done();
    });
}

WriteOutcome saveEvaluationQuestion(clsConexion &connection, const QString &companyCode, const EvaluationQuestion &q)
{
    const qlonglong company = companyNumber(companyCode);
    return guardedWrite(connection, u"Guardar la pregunta"_s, [&](DbSession &s) {
        // The element is checked for both insert and update, and the UPDATE also writes idtipo, so
        // a question can be moved to another element of the company.
        if (!elementExists(s, company, q.idTipo))
            return WriteOutcome::missing();
        if (q.id == 0) {
            s.exec(u"INSERT INTO capa_evalpregunta (empresa, idtipo, texto, orden) VALUES (?, ?, ?, ?)"_s,
                   {company, q.idTipo, q.texto, q.orden});
        } else {
            if (!exists(s, u"SELECT 1 FROM capa_evalpregunta WHERE empresa = ? AND idpregunta = ?"_s, {company, q.id}))
                return WriteOutcome::missing();
            s.exec(
                u"UPDATE capa_evalpregunta SET idtipo = ?, texto = ?, orden = ? WHERE idpregunta = ? AND empresa = ?"_s,
                {q.idTipo, q.texto, q.orden, q.id, company});
        }
        return WriteOutcome::done();
    });
}

WriteOutcome deleteEvaluationQuestion(clsConexion &connection, const QString &companyCode, qlonglong id)
{
    const qlonglong company = companyNumber(companyCode);
    return guardedWrite(connection, u"Eliminar la pregunta"_s, [&](DbSession &s) {
        // A question with captured answers in capa_evaluacion is kept, and the call answers
        // inUse().
        if (exists(s, u"SELECT 1 FROM capa_evaluacion WHERE idpregunta = ?"_s, {id}))
            return WriteOutcome::inUse(u"capa_Evaluacion"_s);
        s.exec(u"DELETE FROM capa_evalpregunta WHERE empresa = ? AND idpregunta = ?"_s, {company, id});
        return WriteOutcome::done();
    });
}

EvaluationFormText evaluationFormText(clsConexion &connection, const QString &companyCode)
{
    return onSession(connection, u"Encabezado y pie de la evaluación"_s, EvaluationFormText(), [&](DbSession &s) {
        const ResultSet r = s.query(u"SELECT encabezado, pie FROM capa_evalencabezado WHERE empresa = ?"_s,
                                    {companyNumber(companyCode)});
        // Without a row for the company the form text is empty; when there is more than one row,
        // only the first is read.
        if (r.isEmpty())
            return EvaluationFormText();
        return EvaluationFormText{r.first().text(u"encabezado"_s), r.first().text(u"pie"_s)};
    });
}

SaveForAll saveEvaluationFormText(clsConexion &connection, const QString &companyCode, const EvaluationFormText &text,
                                  bool allCompanies)
{
    return onSession(connection, u"Guardar el encabezado y pie de página"_s, SaveForAll(), [&](DbSession &s) {
        Transaction transaction(s);
        // With `allCompanies` every company is written, otherwise only the one given. An unknown
        // code yields no rows and no writes, and still answers ok with an empty `saved`.
        const ResultSet companies = allCompanies
                                        ? s.query(u"SELECT empresa, nombre_empresa FROM empresas ORDER BY empresa"_s)
                                        : s.query(u"SELECT empresa, nombre_empresa FROM empresas WHERE empresa = ?"_s,
                                                  {companyNumber(companyCode)});
        SaveForAll outcome;
        for (const RowView company : companies.records()) {
            const qlonglong number = company.integer(u"empresa"_s);
            // A company without a row gets a blank one first, so the single UPDATE below serves
            // both new rows and existing ones.
            if (!exists(s, u"SELECT 1 FROM capa_evalencabezado WHERE empresa = ?"_s, {number}))
                s.exec(u"INSERT INTO capa_evalencabezado (empresa, encabezado, pie) VALUES (?, '', '')"_s, {number});
            s.exec(u"UPDATE capa_evalencabezado SET encabezado = ?, pie = ? WHERE empresa = ?"_s,
                   {text.encabezado, text.pie, number});
            // Each company written is reported by its code and its trimmed name, in company order.
            outcome.saved.append({capa::companyCode(number), company.trimmed(u"nombre_empresa"_s)});
        }
        transaction.commit();
        // ok is set only once every company has been written and the transaction committed.
        outcome.ok = true;
        return outcome;
    });
}

ResultSet evaluationGridQuestions(clsConexion &connection, const QString &companyCode)
{
    return onSession(connection, u"Preguntas de la evaluación"_s, ResultSet(), [&](DbSession &s) {
        // Each question comes with the name of its element, grouped by element and then listed in
        // question order.
        return s.query(u"SELECT c.idpregunta, t.tipo, c.texto FROM capa_evalpregunta c "
                       u"JOIN capa_evaltipopregunta t ON t.empresa = c.empresa AND t.idtipo = c.idtipo "
                       u"WHERE c.empresa = ? ORDER BY t.idtipo, c.orden, c.idpregunta"_s,
                       {companyNumber(companyCode)});
    });
}

std::optional<EvaluationCourse> evaluationCourse(clsConexion &connection, const QString &companyCode,
                                                 const QString &idProgramacion)
{
    const qlonglong company = companyNumber(companyCode);
    // toLongLong runs without a check: text that is not a number gives 0, which is then looked up
    // as it is.
    const qlonglong id = idProgramacion.trimmed().toLongLong();
    return onSession(connection, u"Programación %1"_s.arg(id), std::optional<EvaluationCourse>(), [&](DbSession &s) {
        // Outer joins: a course whose place or instructor row is missing is still evaluated.
        const ResultSet r =
            s.query(u"SELECT c.clave, c.nombre, l.lugar, p.finicial, p.ffinal, i.nombre AS instructor "
                    u"FROM capa_programacion p "
                    u"JOIN capa_curso c ON c.empresa = p.empresa AND c.idcurso = p.idcurso "
                    u"LEFT JOIN capa_lugar l ON l.empresa = p.empresa AND l.idlugar = p.idlugar "
                    u"LEFT JOIN capa_instructor i ON i.empresa = p.empresa AND i.idinstructor = p.idinstructor "
                    u"WHERE p.empresa = ? AND p.idprogramacion = ?"_s,
                    {company, id});
        // The course is joined with an inner join, so a schedule whose course row is absent
        // answers nullopt, and so does an unknown id.
        if (r.isEmpty())
            return std::optional<EvaluationCourse>();
        const RowView row = r.first();
        EvaluationCourse course;
        course.clave = row.trimmed(u"clave"_s);
        course.nombre = row.trimmed(u"nombre"_s);
        course.lugar = row.trimmed(u"lugar"_s);
        course.instructor = row.trimmed(u"instructor"_s);
        course.inicio = row.value(u"finicial"_s).toDate();
        course.fin = row.value(u"ffinal"_s).toDate();
        // The attendees are the course's enrollment rows; evaluaciones counts the capa_evalprogra
        // rows that have a non-null idevaluacion.
        course.asistentes =
            s.scalar(u"SELECT count(*) FROM capa_empleadoprogramacion WHERE empresa = ? AND idprogramacion = ?"_s,
                     {company, id}, 0)
                .toLongLong();
        course.evaluaciones =
            s.scalar(u"SELECT count(idevaluacion) FROM capa_evalprogra WHERE empresa = ? AND idprogramacion = ?"_s,
                     {company, id}, 0)
                .toLongLong();
        return std::optional<EvaluationCourse>(course);
    });
}

qlonglong saveEvaluation(clsConexion &connection, const QString &companyCode, const QString &idProgramacion,
                         const QList<EvaluationAnswer> &answers)
{
    const qlonglong company = companyNumber(companyCode);
    const qlonglong course = idProgramacion.trimmed().toLongLong();
    return onSession(
        connection, u"Guardar la evaluación de la programación %1"_s.arg(course), qlonglong(0), [&](DbSession &s) {
            Transaction transaction(s);
            // One workstation at a time numbers an evaluation: the lock lasts until commit.
            s.exec(s.dialect().lockTableSql(u"capa_evaluacion"_s));
            // The new number is one above the highest in either table. MAX over an empty table is
            // NULL, and COALESCE turns the combined NULL into 0. For example, maxima of 7 and 9
            // give 10, and two empty tables give 1.
            const qlonglong number = s.scalar(u"SELECT COALESCE(MAX(n), 0) + 1 FROM ("
                                              u"SELECT MAX(idevaluacion) AS n FROM capa_evaluacion UNION ALL "
                                              u"SELECT MAX(idevaluacion) FROM capa_evalprogra) AS numbers"_s,
                                              {}, 1)
                                         .toLongLong();
            // Each answer is one procedure call with the shared number, its rating and its
            // question. The link to the company and course is written last, and only once; an
            // empty answer list still writes that link.
            for (const EvaluationAnswer &answer : answers)
                s.run(Call(u"capaInsertaEvaluacion"_s).arg(number).arg(answer.idCalificacion).arg(answer.idPregunta));
            s.run(Call(u"capaInsertaEvalProgra"_s).arg(company).arg(number).arg(course));
            transaction.commit();
            return number;
        });
}

} // namespace capa
