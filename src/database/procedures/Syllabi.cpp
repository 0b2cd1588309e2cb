#include "data/DbSession.h"
#include "data/ProcedureRegistry.h"
#include "database/procedures/Procedures.h"

// The procedures of thematic areas, syllabus documents, internal syllabi and topics.
namespace capa::database::procedures {

using namespace Qt::Literals::StringLiterals;
using namespace capa::declare;

namespace {

qlonglong count(DbSession &session, const QString &sql, const QVariantList &values)
{
    return session.scalar(sql, values, 0).toLongLong();
}

// Empty text stored as NULL, so "nothing chosen" reads the same whichever way it arrived.
QVariant textOrNull(const ProcedureArgs &a, const QString &name)
{
    const QString value = a.text(name).trimmed();
    return value.isEmpty() ? QVariant() : QVariant(value);
}

// --- Thematic areas (capa_catalogoarea)

// An area is in use while a course of its company names the area's key as its thematic area.
const QString &areaUseCount()
{
    static const QString sql = u"SELECT count(*) AS cursos FROM capa_curso c JOIN capa_catalogoarea a "
                               u"ON a.empresa = c.empresa AND a.clave = c.iddenominacion "
                               u"WHERE a.empresa = :empresa AND a.idarea = :idarea"_s;
    return sql;
}

// The count a statement with :name parameters answers for the call.
qlonglong namedCount(DbSession &session, const QString &namedSql, const ProcedureArgs &a)
{
    return ProcedureRegistry::runStatement(session, {u"count"_s, {}, {}, Access::Reading, namedSql}, a)
        .rows.value(0)
        .value(0)
        .toLongLong();
}

// capaCatalogoAreaGuarda: inserts when the id is 0, else updates that area of the company. A key is
// unique in its company.
ResultSet saveArea(DbSession &session, const ProcedureArgs &a)
{
    const qlonglong company = a.integer(u"empresa"_s);
    const qlonglong id = a.integer(u"idArea"_s);
    const QString key = a.text(u"clave"_s).trimmed();
    if (key.isEmpty())
        throw DbError(u"La clave del área es requerida."_s);
    if (count(session, u"SELECT count(*) FROM capa_catalogoarea WHERE empresa = ? AND clave = ? AND idarea <> ?"_s,
              {company, key, id}) > 0)
        throw DbError(u"Ya existe un área con la clave '%1' en la empresa %2."_s.arg(key).arg(company));
    const QVariantList values{key, a.text(u"nombre"_s).trimmed(), textOrNull(a, u"idTipoCurso"_s), a.value(u"orden"_s)};
    if (id == 0) {
        session.exec(u"INSERT INTO capa_catalogoarea (clave, nombre, idtipocurso, orden, empresa) "
                     u"VALUES (?, ?, ?, ?, ?)"_s,
                     values + QVariantList{company});
        return {};
    }
    if (count(session, u"SELECT count(*) FROM capa_catalogoarea WHERE empresa = ? AND idarea = ?"_s, {company, id}) ==
        0)
        throw DbError(u"El área %1 no existe en la empresa %2."_s.arg(id).arg(company));
    session.exec(u"UPDATE capa_catalogoarea SET clave = ?, nombre = ?, idtipocurso = ?, orden = ? "
                 u"WHERE empresa = ? AND idarea = ?"_s,
                 values + QVariantList{company, id});
    return {};
}

// capaCatalogoAreaElimina: refused while a course uses the area.
ResultSet deleteArea(DbSession &session, const ProcedureArgs &a)
{
    const QVariantList key{a.integer(u"empresa"_s), a.integer(u"idArea"_s)};
    if (namedCount(session, areaUseCount(), a) > 0)
        throw DbError(u"No se puede eliminar el área porque esta asignada a un curso."_s);
    session.exec(u"DELETE FROM capa_catalogoarea WHERE empresa = ? AND idarea = ?"_s, key);
    return {};
}

// --- Syllabus documents (capa_temario)

constexpr int maxDocumentName = 49;

// The name of a document saved as `id` (0: new) in `company`: required, short enough, unique.
QString checkedDocumentName(DbSession &session, const ProcedureArgs &a, qlonglong company, qlonglong id)
{
    const QString name = a.text(u"nombre"_s).trimmed();
    if (name.isEmpty())
        throw DbError(u"El nombre del temario es requerido."_s);
    if (name.size() > maxDocumentName)
        throw DbError(u"El nombre del temario admite como máximo %1 caracteres."_s.arg(maxDocumentName));
    if (count(session, u"SELECT count(*) FROM capa_temario WHERE empresa = ? AND nombre = ? AND idtemario <> ?"_s,
              {company, name, id}) > 0)
        throw DbError(u"Ya existe un temario con el nombre '%1' en la empresa %2."_s.arg(name).arg(company));
    return name;
}

QVariantList documentFields(const ProcedureArgs &a)
{
    return {a.text(u"descripcion"_s).trimmed(), a.text(u"ubicacion"_s).trimmed(), a.text(u"carpeta"_s).trimmed()};
}

// capaInsertaTemario: a new document of the company.
ResultSet insertDocument(DbSession &session, const ProcedureArgs &a)
{
    const qlonglong company = a.integer(u"empresa"_s);
    const QString name = checkedDocumentName(session, a, company, 0);
    session.exec(
        u"INSERT INTO capa_temario (nombre, descripcion, ubicacion, carpeta, empresa) VALUES (?, ?, ?, ?, ?)"_s,
        QVariantList{name} + documentFields(a) + QVariantList{company});
    return {};
}

// capaActualizaTemario: the company's document takes the values.
ResultSet updateDocument(DbSession &session, const ProcedureArgs &a)
{
    const qlonglong company = a.integer(u"empresa"_s);
    const qlonglong id = a.integer(u"idtemario"_s);
    if (count(session, u"SELECT count(*) FROM capa_temario WHERE empresa = ? AND idtemario = ?"_s, {company, id}) == 0)
        throw DbError(u"El temario %1 no existe en la empresa %2."_s.arg(id).arg(company));
    const QString name = checkedDocumentName(session, a, company, id);
    session.exec(u"UPDATE capa_temario SET nombre = ?, descripcion = ?, ubicacion = ?, carpeta = ? "
                 u"WHERE empresa = ? AND idtemario = ?"_s,
                 QVariantList{name} + documentFields(a) + QVariantList{company, id});
    return {};
}

// --- Internal syllabi (capa_temariointerno) and their topics (capa_tema)

// capaTemarioInternoInserta (also reached as capaCatalogoTemarioInternoGuarda, whose id parameter is
// named idTemario): inserts when the id is 0, else updates. A key is unique in its company.
ResultSet saveInternalSyllabus(DbSession &session, const ProcedureArgs &a, const QString &idParameter)
{
    const qlonglong company = a.integer(u"empresa"_s);
    const qlonglong id = a.integer(idParameter);
    const QString key = a.text(u"clave"_s).trimmed();
    if (key.isEmpty())
        throw DbError(u"La clave del temario es requerida."_s);
    if (count(session,
              u"SELECT count(*) FROM capa_temariointerno WHERE empresa = ? AND clave = ? AND idtemariointerno <> ?"_s,
              {company, key, id}) > 0)
        throw DbError(u"Ya existe un temario interno con la clave '%1' en la empresa %2."_s.arg(key).arg(company));
    const QString name = a.text(u"nombre"_s).trimmed();
    if (id == 0) {
        session.exec(u"INSERT INTO capa_temariointerno (clave, nombre, empresa) VALUES (?, ?, ?)"_s,
                     {key, name, company});
        return {};
    }
    if (count(session, u"SELECT count(*) FROM capa_temariointerno WHERE empresa = ? AND idtemariointerno = ?"_s,
              {company, id}) == 0)
        throw DbError(u"El temario interno %1 no existe en la empresa %2."_s.arg(id).arg(company));
    session.exec(u"UPDATE capa_temariointerno SET clave = ?, nombre = ? WHERE empresa = ? AND idtemariointerno = ?"_s,
                 {key, name, company, id});
    return {};
}

const QString &internalSyllabusUseCount()
{
    static const QString sql =
        u"SELECT count(*) AS cursos FROM capa_curso WHERE empresa = :empresa AND idtemariointerno = :idtemario"_s;
    return sql;
}

// capaCatalogoTemarioInternoElimina: the syllabus with its topics, which belong to nothing else;
// refused while a course uses it.
ResultSet deleteInternalSyllabus(DbSession &session, const ProcedureArgs &a)
{
    const QVariantList key{a.integer(u"empresa"_s), a.integer(u"idTemario"_s)};
    if (namedCount(session, internalSyllabusUseCount(), a) > 0)
        throw DbError(u"No se puede eliminar el temario interno porque esta asignado a un curso."_s);
    session.exec(u"DELETE FROM capa_tema WHERE empresa = ? AND idtemariointerno = ?"_s, key);
    session.exec(u"DELETE FROM capa_temariointerno WHERE empresa = ? AND idtemariointerno = ?"_s, key);
    return {};
}

// capaTemaInserta: inserts when the topic id is 0, else updates. The syllabus must be one of the company's; a key is
// unique in its syllabus; no instructor (empty, 0) is stored as NULL.
ResultSet saveTopic(DbSession &session, const ProcedureArgs &a)
{
    const qlonglong company = a.integer(u"empresa"_s);
    const qlonglong id = a.integer(u"idTema"_s);
    const qlonglong syllabus = a.integer(u"idTemarioInterno"_s);
    const QString key = a.text(u"clave"_s).trimmed();
    if (key.isEmpty())
        throw DbError(u"La clave del tema es requerida."_s);
    if (count(session, u"SELECT count(*) FROM capa_temariointerno WHERE empresa = ? AND idtemariointerno = ?"_s,
              {company, syllabus}) == 0)
        throw DbError(u"El temario interno %1 no existe en la empresa %2."_s.arg(syllabus).arg(company));
    if (count(session,
              u"SELECT count(*) FROM capa_tema WHERE empresa = ? AND idtemariointerno = ? AND clave = ? "
              u"AND idtema <> ?"_s,
              {company, syllabus, key, id}) > 0)
        throw DbError(u"Ya existe un tema con la clave '%1' en el temario."_s.arg(key));
    const QString instructorId = u"idInstructor"_s;
    const bool noInstructor =
        a.isNull(instructorId) || a.text(instructorId).trimmed().isEmpty() || a.integer(instructorId) == 0;
    QVariant instructor;
    if (!noInstructor) {
        instructor = a.integer(instructorId);
        if (count(session, u"SELECT count(*) FROM capa_instructor WHERE empresa = ? AND idinstructor = ?"_s,
                  {company, instructor}) == 0)
            throw DbError(u"El instructor %1 no existe en la empresa %2."_s.arg(instructor.toLongLong()).arg(company));
    }
    const QVariantList values{
        syllabus, key, a.text(u"nombre"_s).trimmed(), instructor, a.number(u"Duracion"_s), a.integer(u"orden"_s)};
    if (id == 0) {
        session.exec(u"INSERT INTO capa_tema (idtemariointerno, clave, nombre, idinstructor, duracion, orden, empresa) "
                     u"VALUES (?, ?, ?, ?, ?, ?, ?)"_s,
                     values + QVariantList{company});
        return {};
    }
    if (count(session, u"SELECT count(*) FROM capa_tema WHERE empresa = ? AND idtema = ?"_s, {company, id}) == 0)
        throw DbError(u"El tema %1 no existe en la empresa %2."_s.arg(id).arg(company));
    session.exec(u"UPDATE capa_tema SET idtemariointerno = ?, clave = ?, nombre = ?, idinstructor = ?, duracion = ?, "
                 u"orden = ? WHERE empresa = ? AND idtema = ?"_s,
                 values + QVariantList{company, id});
    return {};
}

// capaTemaElimina: the argument @idTemario carries the topic's id.
ResultSet deleteTopic(DbSession &session, const ProcedureArgs &a)
{
    session.exec(u"DELETE FROM capa_tema WHERE empresa = ? AND idtema = ?"_s,
                 {a.integer(u"empresa"_s), a.integer(u"idTemario"_s)});
    return {};
}

// capaTemaReporte: the topics of one syllabus, or with 0 every syllabus of
// the company with its topics (a syllabus without topics still appears, once, with empty topic columns;
// `temas` counts the real topics). Ordered by syllabus, then as the listing.
ResultSet topicReport(DbSession &session, const ProcedureArgs &a)
{
    const qlonglong syllabus = a.integer(u"idTemarioInterno"_s);
    QString sql = u"SELECT ti.idtemariointerno, ti.clave AS clavetemario, ti.nombre AS nombretemario, te.idtema, "
                  u"te.clave, te.nombre, te.duracion, te.idinstructor, i.nombre AS instructor, te.orden, "
                  u"CASE WHEN te.idtema IS NULL THEN 0 ELSE 1 END AS temas "
                  u"FROM capa_temariointerno ti "_s;
    sql += syllabus == 0 ? u"LEFT JOIN"_s : u"JOIN"_s;
    sql += u" capa_tema te ON te.empresa = ti.empresa AND te.idtemariointerno = ti.idtemariointerno "
           u"LEFT JOIN capa_instructor i ON i.empresa = te.empresa AND i.idinstructor = te.idinstructor "
           u"WHERE ti.empresa = ?"_s;
    QVariantList values{a.integer(u"empresa"_s)};
    if (syllabus != 0) {
        sql += u" AND ti.idtemariointerno = ?"_s;
        values << syllabus;
    }
    return session.query(sql + u" ORDER BY ti.clave, ti.idtemariointerno, coalesce(te.orden, 0), te.clave"_s, values);
}

} // namespace

void registerSyllabusProcedures(ProcedureRegistry &registry)
{
    // --- Thematic areas: id, key, name, course type (its name, else its key), then the course type
    // key and the order the screen shows beside them.
    registry.add({u"CapaCatalogoAreaListado"_s,
                  {company()},
                  {u"idarea"_s, u"clave"_s, u"nombre"_s, u"tipocurso"_s, u"idtipocurso"_s, u"orden"_s},
                  Access::Reading,
                  u"SELECT a.idarea, a.clave, a.nombre, coalesce(tc.nombre, a.idtipocurso) AS tipocurso, "
                  u"a.idtipocurso, a.orden FROM capa_catalogoarea a "
                  u"LEFT JOIN capa_tipocurso tc ON tc.empresa = a.empresa AND tc.idtipocurso = a.idtipocurso "
                  u"WHERE a.empresa = :empresa ORDER BY coalesce(a.orden, 0), a.clave"_s});
    registry.add({u"capaCatalogoAreaGuarda"_s,
                  {company(), integer(u"idArea"_s), text(u"clave"_s), text(u"nombre"_s),
                   optional(text(u"idTipoCurso"_s)), optional(integer(u"orden"_s))},
                  {},
                  Access::Writing},
                 saveArea);
    // How many courses of the company use the area.
    registry.add({u"capaCatalogoAreaValidaRelacion"_s,
                  {company(), integer(u"idArea"_s)},
                  {u"cursos"_s},
                  Access::Reading,
                  areaUseCount()});
    registry.add({u"capaCatalogoAreaElimina"_s, {company(), integer(u"idArea"_s)}, {}, Access::Writing}, deleteArea);

    // --- Syllabus documents: id, name, description, location, folder.
    const QStringList documentColumns{u"idtemario"_s, u"nombre"_s, u"descripcion"_s, u"ubicacion"_s, u"carpeta"_s};
    const QString documentSelect =
        u"SELECT t.idtemario, t.nombre, coalesce(t.descripcion, '') AS descripcion, "
        u"coalesce(t.ubicacion, '') AS ubicacion, coalesce(t.carpeta, '') AS carpeta FROM capa_temario t "
        u"WHERE t.empresa = :empresa"_s;
    for (const QString &name : {u"CapaCargaListadoTemarios"_s, u"CapaCargaTemario"_s})
        registry.add({name, {company()}, documentColumns, Access::Reading, documentSelect + u" ORDER BY t.nombre"_s});
    registry.add({u"CapaCargaDetalleTemario"_s,
                  {company(), integer(u"idtemario"_s)},
                  documentColumns,
                  Access::Reading,
                  documentSelect + u" AND t.idtemario = :idtemario"_s});
    // The catalogue report, with how many of the company's courses name each document.
    registry.add(
        {u"capaCatalogoTemarios"_s,
         {company()},
         documentColumns + QStringList{u"cursos"_s},
         Access::Reading,
         u"SELECT t.idtemario, t.nombre, coalesce(t.descripcion, '') AS descripcion, "
         u"coalesce(t.ubicacion, '') AS ubicacion, coalesce(t.carpeta, '') AS carpeta, "
         u"(SELECT count(*) FROM capa_curso c WHERE c.empresa = t.empresa AND c.idtemario = t.idtemario) AS cursos "
         u"FROM capa_temario t WHERE t.empresa = :empresa ORDER BY t.nombre"_s});
    // How many documents of the company have the name.
    registry.add(
        {u"capaValidaNombreTemario"_s,
         {text(u"nombre"_s), company()},
         {u"temarios"_s},
         Access::Reading,
         u"SELECT count(*) AS temarios FROM capa_temario WHERE nombre = trim(:nombre) AND empresa = :empresa"_s});
    const QList<Parameter> document{text(u"nombre"_s), text(u"descripcion"_s), text(u"ubicacion"_s),
                                    text(u"carpeta"_s)};
    registry.add({u"capaInsertaTemario"_s, QList<Parameter>{company()} + document, {}, Access::Writing},
                 insertDocument);
    registry.add({u"capaActualizaTemario"_s,
                  QList<Parameter>{company(), integer(u"idtemario"_s)} + document,
                  {},
                  Access::Writing},
                 updateDocument);

    // --- Internal syllabi and their topics.
    registry.add({u"capaTemarioInternoListado"_s,
                  {company()},
                  {u"idtemariointerno"_s, u"clave"_s, u"nombre"_s},
                  Access::Reading,
                  u"SELECT idtemariointerno, clave, nombre FROM capa_temariointerno WHERE empresa = :empresa "
                  u"ORDER BY clave"_s});
    for (const QString &id : {u"idTemarioInterno"_s, u"idTemario"_s}) {
        registry.add({id == u"idTemario"_s ? u"capaCatalogoTemarioInternoGuarda"_s : u"capaTemarioInternoInserta"_s,
                      {company(), integer(id), text(u"clave"_s), text(u"nombre"_s)},
                      {},
                      Access::Writing},
                     [id](DbSession &session, const ProcedureArgs &a) { return saveInternalSyllabus(session, a, id); });
    }
    // How many courses of the company use the syllabus.
    registry.add({u"capaCatalogoTemarioInternoRelacion"_s,
                  {company(), integer(u"idTemario"_s)},
                  {u"cursos"_s},
                  Access::Reading,
                  internalSyllabusUseCount()});
    registry.add({u"capaCatalogoTemarioInternoElimina"_s, {company(), integer(u"idTemario"_s)}, {}, Access::Writing},
                 deleteInternalSyllabus);
    // id, syllabus id, key, name, duration, instructor id and name, order; in the order of the listing.
    registry.add({u"capaTemaListado"_s,
                  {company(), integer(u"idTemarioInterno"_s)},
                  {u"idtema"_s, u"idtemariointerno"_s, u"clave"_s, u"nombre"_s, u"duracion"_s, u"idinstructor"_s,
                   u"instructor"_s, u"orden"_s},
                  Access::Reading,
                  u"SELECT te.idtema, te.idtemariointerno, te.clave, te.nombre, te.duracion, te.idinstructor, "
                  u"i.nombre AS instructor, te.orden FROM capa_tema te "
                  u"LEFT JOIN capa_instructor i ON i.empresa = te.empresa AND i.idinstructor = te.idinstructor "
                  u"WHERE te.empresa = :empresa AND te.idtemariointerno = :idtemariointerno "
                  u"ORDER BY coalesce(te.orden, 0), te.clave"_s});
    // No instructor may come as NULL, empty or 0; the duration and the order default to 0.
    registry.add({u"capaTemaInserta"_s,
                  {company(), integer(u"idTema"_s), integer(u"idTemarioInterno"_s), text(u"clave"_s), text(u"nombre"_s),
                   optional(text(u"idInstructor"_s)), optional(number(u"Duracion"_s)), optional(integer(u"orden"_s))},
                  {},
                  Access::Writing},
                 saveTopic);
    registry.add({u"capaTemaElimina"_s, {company(), integer(u"idTemario"_s)}, {}, Access::Writing}, deleteTopic);
    registry.add({u"capaTemaReporte"_s,
                  {company(), integer(u"idTemarioInterno"_s)},
                  {u"idtemariointerno"_s, u"clavetemario"_s, u"nombretemario"_s, u"idtema"_s, u"clave"_s, u"nombre"_s,
                   u"duracion"_s, u"idinstructor"_s, u"instructor"_s, u"orden"_s, u"temas"_s}},
                 topicReport);
}

} // namespace capa::database::procedures
