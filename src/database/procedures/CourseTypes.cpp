#include "data/DbSession.h"
#include "data/ProcedureRegistry.h"
#include "database/procedures/Procedures.h"

// The procedures of course types and income-tax activities.
namespace capa::database::procedures {

using namespace Qt::Literals::StringLiterals;
using namespace capa::declare;

namespace {

qlonglong coursesOfType(DbSession &session, qlonglong company, const QString &key)
{
    return session.scalar(u"SELECT count(*) FROM capa_curso WHERE empresa = ? AND idtipocurso = ?"_s, {company, key}, 0)
        .toLongLong();
}

void refuseWhileUsed(DbSession &session, qlonglong company, const QString &key)
{
    if (coursesOfType(session, company, key) > 0)
        throw DbError(u"El tipo de curso %1 está asignado a un curso de la empresa %2."_s.arg(key).arg(company));
}

// capaValidaRelacionTipoCurso: fails while a course of the company has the type (the key may come
// right-aligned); answers nothing otherwise.
ResultSet validateCourseTypeUse(DbSession &session, const ProcedureArgs &a)
{
    refuseWhileUsed(session, a.integer(u"empresa"_s), a.text(u"idtipocurso"_s).trimmed());
    return {};
}

// capaEliminaTipoCurso: deletes the company's type. Refused while a course uses it, so no course is
// left with a type that does not exist. The name is informative.
ResultSet deleteCourseType(DbSession &session, const ProcedureArgs &a)
{
    const qlonglong company = a.integer(u"empresa"_s);
    const QString key = a.text(u"idtipocurso"_s).trimmed();
    refuseWhileUsed(session, company, key);
    if (session
            .scalar(u"SELECT count(*) FROM capa_tipocurso WHERE empresa = ? AND idtipocurso = ?"_s, {company, key}, 0)
            .toLongLong() == 0)
        throw DbError(u"El tipo de curso %1 no existe en la empresa %2."_s.arg(key).arg(company));
    session.exec(u"DELETE FROM capa_tipocurso WHERE empresa = ? AND idtipocurso = ?"_s, {company, key});
    return {};
}

// An equivalence or credits value as the screen sends it: text, where empty means none. Anything
// that is not a number fails the call.
QVariant optionalNumber(const ProcedureArgs &a, const QString &name)
{
    if (a.isNull(name) || a.text(name).trimmed().isEmpty())
        return {};
    return a.number(name);
}

// The activity's values in the column order of the insert and the update: key, activity, unit,
// equivalence, credits. Key and activity are required.
QVariantList activityValues(const ProcedureArgs &a)
{
    const QString key = a.text(u"clave"_s).trimmed();
    const QString activity = a.text(u"actividad"_s).trimmed();
    if (key.isEmpty() || activity.isEmpty())
        throw DbError(u"La clave y la actividad son requeridas."_s);
    return {key, activity, a.text(u"unidadmedida"_s).trimmed(), optionalNumber(a, u"equivalencia"_s),
            optionalNumber(a, u"valor"_s)};
}

void refuseTakenKey(DbSession &session, qlonglong company, const QString &key, qlonglong exceptId)
{
    if (session
            .scalar(u"SELECT count(*) FROM capa_actividadmedida WHERE empresa = ? AND clave = ? AND idactividad <> ?"_s,
                    {company, key, exceptId}, 0)
            .toLongLong() > 0)
        throw DbError(u"Ya existe una actividad con la clave '%1' en la empresa %2."_s.arg(key).arg(company));
}

// capaActividadMedidaInsertar: a new activity of the company.
ResultSet insertActivity(DbSession &session, const ProcedureArgs &a)
{
    const qlonglong company = a.integer(u"empresa"_s);
    const QVariantList values = activityValues(a);
    refuseTakenKey(session, company, values.first().toString(), 0);
    session.exec(u"INSERT INTO capa_actividadmedida (clave, actividad, unidadmedida, equivalencia, valor, empresa) "
                 u"VALUES (?, ?, ?, ?, ?, ?)"_s,
                 values + QVariantList{company});
    return {};
}

// capaActividadMedidaActualizar: the company's activity takes the values.
ResultSet updateActivity(DbSession &session, const ProcedureArgs &a)
{
    const qlonglong id = a.integer(u"idactividad"_s);
    const qlonglong company = a.integer(u"empresa"_s);
    const QVariantList values = activityValues(a);
    if (session
            .scalar(u"SELECT count(*) FROM capa_actividadmedida WHERE empresa = ? AND idactividad = ?"_s, {company, id},
                    0)
            .toLongLong() == 0)
        throw DbError(u"La actividad %1 no existe en la empresa %2."_s.arg(id).arg(company));
    refuseTakenKey(session, company, values.first().toString(), id);
    session.exec(u"UPDATE capa_actividadmedida SET clave = ?, actividad = ?, unidadmedida = ?, equivalencia = ?, "
                 u"valor = ? WHERE empresa = ? AND idactividad = ?"_s,
                 values + QVariantList{company, id});
    return {};
}

// capaActividadMedidaEliminar: refused while a course of the company has the activity, so no course
// is left pointing at a missing one (course complements keep their own copy).
ResultSet deleteActivity(DbSession &session, const ProcedureArgs &a)
{
    const qlonglong company = a.integer(u"empresa"_s);
    const qlonglong id = a.integer(u"idactividad"_s);
    const QVariantList key{company, id};
    if (session.scalar(u"SELECT count(*) FROM capa_curso WHERE empresa = ? AND idactividad = ?"_s, key, 0)
            .toLongLong() > 0)
        throw DbError(u"La actividad está asignada a un curso y no puede ser eliminada."_s);
    if (session.scalar(u"SELECT count(*) FROM capa_actividadmedida WHERE empresa = ? AND idactividad = ?"_s, key, 0)
            .toLongLong() == 0)
        throw DbError(u"La actividad %1 no existe en la empresa %2."_s.arg(id).arg(company));
    session.exec(u"DELETE FROM capa_actividadmedida WHERE empresa = ? AND idactividad = ?"_s, key);
    return {};
}

} // namespace

void registerCourseTypeProcedures(ProcedureRegistry &registry)
{
    registry.add({u"capaValidaRelacionTipoCurso"_s, {company(), text(u"idtipocurso"_s)}}, validateCourseTypeUse);
    registry.add({u"capaEliminaTipoCurso"_s,
                  {company(), text(u"idtipocurso"_s), optional(text(u"nombre"_s))},
                  {},
                  Access::Writing},
                 deleteCourseType);
    // The catalogue report: key, name and how many courses of the company have the type.
    registry.add({u"capaCatalogoTipoCurso"_s,
                  {company()},
                  {u"idtipocurso"_s, u"nombre"_s, u"cursos"_s},
                  Access::Reading,
                  u"SELECT t.idtipocurso, t.nombre, "
                  u"(SELECT count(*) FROM capa_curso c WHERE c.empresa = t.empresa "
                  u"AND c.idtipocurso = t.idtipocurso) AS cursos "
                  u"FROM capa_tipocurso t WHERE t.empresa = :empresa ORDER BY t.idtipocurso"_s});
    // Equivalence and credits arrive as text, where empty means none.
    const QList<Parameter> activity{text(u"clave"_s), text(u"actividad"_s), text(u"unidadmedida"_s),
                                    text(u"equivalencia"_s), text(u"valor"_s)};
    registry.add({u"capaActividadMedidaInsertar"_s, QList<Parameter>{company()} + activity, {}, Access::Writing},
                 insertActivity);
    registry.add({u"capaActividadMedidaActualizar"_s,
                  QList<Parameter>{integer(u"idactividad"_s), company()} + activity,
                  {},
                  Access::Writing},
                 updateActivity);
    registry.add({u"capaActividadMedidaEliminar"_s, {company(), integer(u"idactividad"_s)}, {}, Access::Writing},
                 deleteActivity);
}

} // namespace capa::database::procedures
