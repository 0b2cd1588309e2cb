#include "data/DbSession.h"
#include "data/ProcedureRegistry.h"
#include "database/procedures/Procedures.h"

// The procedures of thematic areas, syllabus documents, internal syllabi and topics.
namespace capa::database::procedures {

using namespace Qt::Literals::StringLiterals;

namespace {

qlonglong count(DbSession &session, const QString &sql, const QVariantList &values)
{
    return session.scalar(sql, values, 0).toLongLong();
}

// Empty text stored as NULL, so "nothing chosen" reads the same whichever way it arrived.
QVariant textOrNull(const ProcedureArgs &a, int i)
{
    const QString value = a.text(i).trimmed();
    return value.isEmpty() ? QVariant() : QVariant(value);
}

// --- Thematic areas (capa_catalogoarea)

// An area is in use while a course of its company names the area's key as its thematic area.
const QString &areaUseCount()
{
    static const QString sql = u"SELECT count(*) FROM capa_curso c JOIN capa_catalogoarea a "
                               u"ON a.empresa = c.empresa AND a.clave = c.iddenominacion "
                               u"WHERE a.empresa = ? AND a.idarea = ?"_s;
    return sql;
}

// CapaCatalogoAreaListado @empresa: id, key, name, course type (its name, else its key), then the
// course type key and the order the screen shows beside them.
ResultSet areaList(DbSession &session, const ProcedureArgs &a)
{
    return session.query(u"SELECT a.idarea, a.clave, a.nombre, coalesce(tc.nombre, a.idtipocurso) AS tipocurso, "
                         u"a.idtipocurso, a.orden FROM capa_catalogoarea a "
                         u"LEFT JOIN capa_tipocurso tc ON tc.empresa = a.empresa AND tc.idtipocurso = a.idtipocurso "
                         u"WHERE a.empresa = ? ORDER BY coalesce(a.orden, 0), a.clave"_s,
                         {a.integer(0)});
}

// capaCatalogoAreaGuarda @empresa, @idArea, @clave, @nombre [, @idTipoCurso, @orden]: inserts when the
// id is 0, else updates that area of the company. A key is unique in its company.
ResultSet saveArea(DbSession &session, const ProcedureArgs &a)
{
    const qlonglong company = a.integer(0);
    const qlonglong id = a.integer(1);
    const QString key = a.text(2).trimmed();
    if (key.isEmpty())
        throw DbError(u"La clave del área es requerida."_s);
    if (count(session, u"SELECT count(*) FROM capa_catalogoarea WHERE empresa = ? AND clave = ? AND idarea <> ?"_s,
              {company, key, id}) > 0)
        throw DbError(u"Ya existe un área con la clave '%1' en la empresa %2."_s.arg(key).arg(company));
    const QVariantList values{key, a.text(3).trimmed(), textOrNull(a, 4),
                              a.isNull(5) ? QVariant() : QVariant(a.integer(5))};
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

// capaCatalogoAreaValidaRelacion @empresa, @idArea: how many courses of the company use the area.
ResultSet areaRelation(DbSession &session, const ProcedureArgs &a)
{
    return session.query(areaUseCount(), {a.integer(0), a.integer(1)});
}

// capaCatalogoAreaElimina @empresa, @idArea: refused while a course uses the area.
ResultSet deleteArea(DbSession &session, const ProcedureArgs &a)
{
    const QVariantList key{a.integer(0), a.integer(1)};
    if (count(session, areaUseCount(), key) > 0)
        throw DbError(u"No se puede eliminar el área porque esta asignada a un curso."_s);
    session.exec(u"DELETE FROM capa_catalogoarea WHERE empresa = ? AND idarea = ?"_s, key);
    return {};
}

// --- Syllabus documents (capa_temario)

const QString &documentSelect()
{
    static const QString sql =
        u"SELECT t.idtemario, t.nombre, coalesce(t.descripcion, '') AS descripcion, "
        u"coalesce(t.ubicacion, '') AS ubicacion, coalesce(t.carpeta, '') AS carpeta FROM capa_temario t "
        u"WHERE t.empresa = ?"_s;
    return sql;
}

// CapaCargaListadoTemarios empresa (and CapaCargaTemario): id, name, description, location, folder.
ResultSet documentList(DbSession &session, const ProcedureArgs &a)
{
    return session.query(documentSelect() + u" ORDER BY t.nombre"_s, {a.integer(0)});
}

// CapaCargaDetalleTemario empresa, idtemario: the same five columns for one document.
ResultSet documentDetail(DbSession &session, const ProcedureArgs &a)
{
    return session.query(documentSelect() + u" AND t.idtemario = ?"_s, {a.integer(0), a.integer(1)});
}

// capaCatalogoTemarios empresa: the catalogue report, with how many of the company's courses name
// each document.
ResultSet documentCatalogue(DbSession &session, const ProcedureArgs &a)
{
    return session.query(
        u"SELECT t.idtemario, t.nombre, coalesce(t.descripcion, '') AS descripcion, "
        u"coalesce(t.ubicacion, '') AS ubicacion, coalesce(t.carpeta, '') AS carpeta, "
        u"(SELECT count(*) FROM capa_curso c WHERE c.empresa = t.empresa AND c.idtemario = t.idtemario) AS cursos "
        u"FROM capa_temario t WHERE t.empresa = ? ORDER BY t.nombre"_s,
        {a.integer(0)});
}

// capaValidaNombreTemario 'nombre', empresa: how many documents of the company have the name.
ResultSet documentNameCount(DbSession &session, const ProcedureArgs &a)
{
    return session.query(u"SELECT count(*) AS temarios FROM capa_temario WHERE nombre = ? AND empresa = ?"_s,
                         {a.text(0).trimmed(), a.integer(1)});
}

constexpr int maxDocumentName = 49;

// The name of a document saved as `id` (0: new) in `company`: required, short enough, unique.
QString checkedDocumentName(DbSession &session, const ProcedureArgs &a, int nameArg, qlonglong company, qlonglong id)
{
    const QString name = a.text(nameArg).trimmed();
    if (name.isEmpty())
        throw DbError(u"El nombre del temario es requerido."_s);
    if (name.size() > maxDocumentName)
        throw DbError(u"El nombre del temario admite como máximo %1 caracteres."_s.arg(maxDocumentName));
    if (count(session, u"SELECT count(*) FROM capa_temario WHERE empresa = ? AND nombre = ? AND idtemario <> ?"_s,
              {company, name, id}) > 0)
        throw DbError(u"Ya existe un temario con el nombre '%1' en la empresa %2."_s.arg(name).arg(company));
    return name;
}

// capaInsertaTemario empresa, 'nombre', 'descripcion', 'ubicacion', 'carpeta'.
ResultSet insertDocument(DbSession &session, const ProcedureArgs &a)
{
    const qlonglong company = a.integer(0);
    const QString name = checkedDocumentName(session, a, 1, company, 0);
    session.exec(
        u"INSERT INTO capa_temario (nombre, descripcion, ubicacion, carpeta, empresa) VALUES (?, ?, ?, ?, ?)"_s,
        {name, a.text(2).trimmed(), a.text(3).trimmed(), a.text(4).trimmed(), company});
    return {};
}

// capaActualizaTemario empresa, idtemario, 'nombre', 'descripcion', 'ubicacion', 'carpeta'.
ResultSet updateDocument(DbSession &session, const ProcedureArgs &a)
{
    const qlonglong company = a.integer(0);
    const qlonglong id = a.integer(1);
    if (count(session, u"SELECT count(*) FROM capa_temario WHERE empresa = ? AND idtemario = ?"_s, {company, id}) == 0)
        throw DbError(u"El temario %1 no existe en la empresa %2."_s.arg(id).arg(company));
    const QString name = checkedDocumentName(session, a, 2, company, id);
    session.exec(u"UPDATE capa_temario SET nombre = ?, descripcion = ?, ubicacion = ?, carpeta = ? "
                 u"WHERE empresa = ? AND idtemario = ?"_s,
                 {name, a.text(3).trimmed(), a.text(4).trimmed(), a.text(5).trimmed(), company, id});
    return {};
}

// --- Internal syllabi (capa_temariointerno) and their topics (capa_tema)

// capaTemarioInternoListado @empresa: id, key, name.
ResultSet internalSyllabusList(DbSession &session, const ProcedureArgs &a)
{
    return session.query(u"SELECT idtemariointerno, clave, nombre FROM capa_temariointerno WHERE empresa = ? "
                         u"ORDER BY clave"_s,
                         {a.integer(0)});
}

// capaTemarioInternoInserta @empresa, @idTemarioInterno, @clave, @nombre (also reached as
// capaCatalogoTemarioInternoGuarda): inserts when the id is 0, else updates. A key is unique in its company.
ResultSet saveInternalSyllabus(DbSession &session, const ProcedureArgs &a)
{
    const qlonglong company = a.integer(0);
    const qlonglong id = a.integer(1);
    const QString key = a.text(2).trimmed();
    if (key.isEmpty())
        throw DbError(u"La clave del temario es requerida."_s);
    if (count(session,
              u"SELECT count(*) FROM capa_temariointerno WHERE empresa = ? AND clave = ? AND idtemariointerno <> ?"_s,
              {company, key, id}) > 0)
        throw DbError(u"Ya existe un temario interno con la clave '%1' en la empresa %2."_s.arg(key).arg(company));
    const QString name = a.text(3).trimmed();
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
    static const QString sql = u"SELECT count(*) FROM capa_curso WHERE empresa = ? AND idtemariointerno = ?"_s;
    return sql;
}

// capaCatalogoTemarioInternoRelacion @empresa, @idTemario: how many courses of the company use it.
ResultSet internalSyllabusRelation(DbSession &session, const ProcedureArgs &a)
{
    return session.query(internalSyllabusUseCount(), {a.integer(0), a.integer(1)});
}

// capaCatalogoTemarioInternoElimina @empresa, @idTemario: the syllabus with its topics, which belong
// to nothing else; refused while a course uses it.
ResultSet deleteInternalSyllabus(DbSession &session, const ProcedureArgs &a)
{
    const QVariantList key{a.integer(0), a.integer(1)};
    if (count(session, internalSyllabusUseCount(), key) > 0)
        throw DbError(u"No se puede eliminar el temario interno porque esta asignado a un curso."_s);
    session.exec(u"DELETE FROM capa_tema WHERE empresa = ? AND idtemariointerno = ?"_s, key);
    session.exec(u"DELETE FROM capa_temariointerno WHERE empresa = ? AND idtemariointerno = ?"_s, key);
    return {};
}

// capaTemaListado @empresa, @idTemarioInterno: id, syllabus id, key, name, duration, instructor id and
// name, order; in the order of the listing.
ResultSet topicList(DbSession &session, const ProcedureArgs &a)
{
    return session.query(u"SELECT te.idtema, te.idtemariointerno, te.clave, te.nombre, te.duracion, te.idinstructor, "
                         u"i.nombre AS instructor, te.orden FROM capa_tema te "
                         u"LEFT JOIN capa_instructor i ON i.empresa = te.empresa AND i.idinstructor = te.idinstructor "
                         u"WHERE te.empresa = ? AND te.idtemariointerno = ? ORDER BY coalesce(te.orden, 0), te.clave"_s,
                         {a.integer(0), a.integer(1)});
}

// capaTemaInserta @empresa, @idTema, @idTemarioInterno, @clave, @nombre, @idInstructor, @Duracion, @orden:
// inserts when the topic id is 0, else updates. The syllabus must be one of the company's; a key is
// unique in its syllabus; no instructor (empty, 0) is stored as NULL.
ResultSet saveTopic(DbSession &session, const ProcedureArgs &a)
{
    const qlonglong company = a.integer(0);
    const qlonglong id = a.integer(1);
    const qlonglong syllabus = a.integer(2);
    const QString key = a.text(3).trimmed();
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
    const bool noInstructor = a.isNull(5) || a.text(5).trimmed().isEmpty() || a.integer(5) == 0;
    QVariant instructor;
    if (!noInstructor) {
        instructor = a.integer(5);
        if (count(session, u"SELECT count(*) FROM capa_instructor WHERE empresa = ? AND idinstructor = ?"_s,
                  {company, instructor}) == 0)
            throw DbError(u"El instructor %1 no existe en la empresa %2."_s.arg(a.integer(5)).arg(company));
    }
    const QVariantList values{syllabus, key, a.text(4).trimmed(), instructor, a.number(6), a.integer(7)};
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

// capaTemaElimina @empresa, @idTemario: the argument carries the topic's id.
ResultSet deleteTopic(DbSession &session, const ProcedureArgs &a)
{
    session.exec(u"DELETE FROM capa_tema WHERE empresa = ? AND idtema = ?"_s, {a.integer(0), a.integer(1)});
    return {};
}

// capaTemaReporte @empresa, @idTemarioInterno: the topics of one syllabus, or with 0 every syllabus of
// the company with its topics (a syllabus without topics still appears, once, with empty topic columns;
// `temas` counts the real topics). Ordered by syllabus, then as the listing.
ResultSet topicReport(DbSession &session, const ProcedureArgs &a)
{
    const qlonglong syllabus = a.integer(1);
    QString sql = u"SELECT ti.idtemariointerno, ti.clave AS clavetemario, ti.nombre AS nombretemario, te.idtema, "
                  u"te.clave, te.nombre, te.duracion, te.idinstructor, i.nombre AS instructor, te.orden, "
                  u"CASE WHEN te.idtema IS NULL THEN 0 ELSE 1 END AS temas "
                  u"FROM capa_temariointerno ti "_s;
    sql += syllabus == 0 ? u"LEFT JOIN"_s : u"JOIN"_s;
    sql += u" capa_tema te ON te.empresa = ti.empresa AND te.idtemariointerno = ti.idtemariointerno "
           u"LEFT JOIN capa_instructor i ON i.empresa = te.empresa AND i.idinstructor = te.idinstructor "
           u"WHERE ti.empresa = ?"_s;
    QVariantList values{a.integer(0)};
    if (syllabus != 0) {
        sql += u" AND ti.idtemariointerno = ?"_s;
        values << syllabus;
    }
    return session.query(sql + u" ORDER BY ti.clave, ti.idtemariointerno, coalesce(te.orden, 0), te.clave"_s, values);
}

} // namespace

void registerSyllabusProcedures(ProcedureRegistry &registry)
{
    registry.add({u"CapaCatalogoAreaListado"_s, {u"empresa"_s}, areaList});
    registry.add({u"capaCatalogoAreaGuarda"_s,
                  {u"empresa"_s, u"idArea"_s, u"clave"_s, u"nombre"_s, u"idTipoCurso?"_s, u"orden?"_s},
                  saveArea});
    registry.add({u"capaCatalogoAreaValidaRelacion"_s, {u"empresa"_s, u"idArea"_s}, areaRelation});
    registry.add({u"capaCatalogoAreaElimina"_s, {u"empresa"_s, u"idArea"_s}, deleteArea});

    registry.add({u"CapaCargaListadoTemarios"_s, {u"empresa"_s}, documentList});
    registry.add({u"CapaCargaTemario"_s, {u"empresa"_s}, documentList});
    registry.add({u"CapaCargaDetalleTemario"_s, {u"empresa"_s, u"idtemario"_s}, documentDetail});
    registry.add({u"capaCatalogoTemarios"_s, {u"empresa"_s}, documentCatalogue});
    registry.add({u"capaValidaNombreTemario"_s, {u"nombre"_s, u"empresa"_s}, documentNameCount});
    registry.add({u"capaInsertaTemario"_s,
                  {u"empresa"_s, u"nombre"_s, u"descripcion"_s, u"ubicacion"_s, u"carpeta"_s},
                  insertDocument});
    registry.add({u"capaActualizaTemario"_s,
                  {u"empresa"_s, u"idtemario"_s, u"nombre"_s, u"descripcion"_s, u"ubicacion"_s, u"carpeta"_s},
                  updateDocument});

    registry.add({u"capaTemarioInternoListado"_s, {u"empresa"_s}, internalSyllabusList});
    registry.add({u"capaTemarioInternoInserta"_s,
                  {u"empresa"_s, u"idTemarioInterno"_s, u"clave"_s, u"nombre"_s},
                  saveInternalSyllabus});
    registry.add({u"capaCatalogoTemarioInternoGuarda"_s,
                  {u"empresa"_s, u"idTemario"_s, u"clave"_s, u"nombre"_s},
                  saveInternalSyllabus});
    registry.add({u"capaCatalogoTemarioInternoRelacion"_s, {u"empresa"_s, u"idTemario"_s}, internalSyllabusRelation});
    registry.add({u"capaCatalogoTemarioInternoElimina"_s, {u"empresa"_s, u"idTemario"_s}, deleteInternalSyllabus});
    registry.add({u"capaTemaListado"_s, {u"empresa"_s, u"idTemarioInterno"_s}, topicList});
    registry.add({u"capaTemaInserta"_s,
                  {u"empresa"_s, u"idTema"_s, u"idTemarioInterno"_s, u"clave"_s, u"nombre"_s, u"idInstructor?"_s,
                   u"Duracion?"_s, u"orden?"_s},
                  saveTopic});
    registry.add({u"capaTemaElimina"_s, {u"empresa"_s, u"idTemario"_s}, deleteTopic});
    registry.add({u"capaTemaReporte"_s, {u"empresa"_s, u"idTemarioInterno"_s}, topicReport});
}

} // namespace capa::database::procedures
