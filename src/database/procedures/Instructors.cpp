#include "data/DbSession.h"
#include "data/ProcedureRegistry.h"
#include "database/procedures/Procedures.h"

// Instructors and the training institutions they belong to: lists, details, lookups, reports, and
// the institution's save and guarded deletion.
namespace capa::database::procedures {

using namespace Qt::Literals::StringLiterals;

namespace {

// Dates travel to the screens as the text YYYYMMDD.
void datesAsText(ResultSet &result, int column)
{
    for (Row &row : result.rows) {
        const QVariant value = row.value(column);
        if (value.isValid() && !value.isNull())
            row[column] = value.toDate().toString(u"yyyyMMdd"_s);
    }
    if (column < result.columns.size())
        result.columns[column].type = QMetaType::QString;
}

// capaListadoInstructor empresa [, idinstructor]: id, name, city, state, external flag, institution
// id and name; one instructor when an id is given.
ResultSet instructorList(DbSession &session, const ProcedureArgs &a)
{
    QString sql = u"SELECT i.idinstructor, i.nombre, i.idciudad, i.idestado, i.externo, i.idinstitucion, "
                  u"n.nombre AS institucion FROM capa_instructor i "
                  u"LEFT JOIN capa_institucion n ON n.empresa = i.empresa AND n.idinstitucion = i.idinstitucion "
                  u"WHERE i.empresa = ?"_s;
    QVariantList values{a.integer(0)};
    if (!a.isNull(1) && !a.text(1).trimmed().isEmpty()) {
        sql += u" AND i.idinstructor = ?"_s;
        values << a.integer(1);
    }
    return session.query(sql + u" ORDER BY i.nombre"_s, values);
}

// capaDetalleInstructor empresa, idinstructor: id, name, tax id, address, city, state, telephone,
// e-mail, registration date, institution id and name, external flag, STPS registration, date added,
// status, signature image path.
ResultSet instructorDetail(DbSession &session, const ProcedureArgs &a)
{
    return session.query(
        u"SELECT i.idinstructor, i.nombre, i.rfc, i.direccion, i.idciudad, i.idestado, i.telefono, i.email, "
        u"i.fecharegistro, i.idinstitucion, n.nombre AS institucion, i.externo, i.registrostps, i.fechaalta, "
        u"i.estatus, i.imagenfirma FROM capa_instructor i "
        u"LEFT JOIN capa_institucion n ON n.empresa = i.empresa AND n.idinstitucion = i.idinstitucion "
        u"WHERE i.empresa = ? AND i.idinstructor = ?"_s,
        {a.integer(0), a.integer(1)});
}

// capaListadoBusInstructor empresa: id, name, institution id, key and name.
ResultSet instructorLookup(DbSession &session, const ProcedureArgs &a)
{
    return session.query(u"SELECT i.idinstructor, i.nombre, i.idinstitucion, n.clave AS claveinstitucion, "
                         u"n.nombre AS institucion FROM capa_instructor i "
                         u"LEFT JOIN capa_institucion n ON n.empresa = i.empresa AND n.idinstitucion = i.idinstitucion "
                         u"WHERE i.empresa = ? ORDER BY i.nombre"_s,
                         {a.integer(0)});
}

const QString &instructorReportSelect()
{
    static const QString sql =
        u"SELECT i.idinstructor, i.nombre, i.rfc, i.direccion, i.idciudad, i.idestado, i.telefono, i.email, "
        u"i.fecharegistro, i.externo, i.registrostps, i.estatus, i.idinstitucion, n.clave AS claveinstitucion, "
        u"n.nombre AS institucion FROM capa_instructor i "
        u"LEFT JOIN capa_institucion n ON n.empresa = i.empresa AND n.idinstitucion = i.idinstitucion "
        u"WHERE i.empresa = ?"_s;
    return sql;
}

// capaCatalogoInstructor empresa: the instructor catalogue report.
ResultSet instructorCatalogue(DbSession &session, const ProcedureArgs &a)
{
    return session.query(instructorReportSelect() + u" ORDER BY i.nombre"_s, {a.integer(0)});
}

// capaCatalogoInstructoresReporte empresa, 'institution', 'instructor': the report filtered by the
// institution (its key or id) and by a part of the instructor's name; an empty filter takes all.
ResultSet instructorReport(DbSession &session, const ProcedureArgs &a)
{
    QString sql = instructorReportSelect();
    QVariantList values{a.integer(0)};
    const QString institution = a.text(1).trimmed();
    if (!institution.isEmpty()) {
        sql += u" AND (n.clave = ? OR i.idinstitucion = ?)"_s;
        values << institution << institution.toLongLong(); // a key that is no number matches no id
    }
    const QString instructor = a.text(2).trimmed();
    if (!instructor.isEmpty()) {
        sql += u" AND upper(i.nombre) LIKE ?"_s;
        values << u"%"_s + instructor.toUpper() + u"%"_s;
    }
    return session.query(sql + u" ORDER BY n.nombre, i.nombre"_s, values);
}

// capaTieneInstructor empresa, idinstitucion: how many instructors of the company belong to it.
ResultSet institutionInstructorCount(DbSession &session, const ProcedureArgs &a)
{
    return session.query(
        u"SELECT count(*) AS instructores FROM capa_instructor WHERE empresa = ? AND idinstitucion = ?"_s,
        {a.integer(0), a.integer(1)});
}

// CapaCargaListadoInstituciones empresa: id, key, name, city, state, date added (YYYYMMDD), STPS key.
ResultSet institutionList(DbSession &session, const ProcedureArgs &a)
{
    ResultSet result = session.query(u"SELECT idinstitucion, clave, nombre, ciudad, estado, fechaalta, clavestps "
                                     u"FROM capa_institucion WHERE empresa = ? ORDER BY clave"_s,
                                     {a.integer(0)});
    datesAsText(result, 5);
    return result;
}

// CapaCargaDetalleInstitucion empresa, idinstitucion: the thirteen fields in the save's order.
ResultSet institutionDetail(DbSession &session, const ProcedureArgs &a)
{
    // Text fields the screen fills arrive as empty text rather than NULL.
    ResultSet result = session.query(
        u"SELECT idinstitucion, clave, coalesce(nombre, '') AS nombre, coalesce(direccion, '') AS direccion, "
        u"coalesce(ciudad, '') AS ciudad, coalesce(estado, '') AS estado, coalesce(telefono, '') AS telefono, "
        u"coalesce(fax, '') AS fax, coalesce(contacto, '') AS contacto, coalesce(email, '') AS email, "
        u"coalesce(rfc, '') AS rfc, fechaalta, coalesce(clavestps, '') AS clavestps FROM capa_institucion "
        u"WHERE empresa = ? AND idinstitucion = ?"_s,
        {a.integer(0), a.integer(1)});
    datesAsText(result, 11);
    return result;
}

// capaListadoBusInstituciones empresa: id, key, name.
ResultSet institutionLookup(DbSession &session, const ProcedureArgs &a)
{
    return session.query(
        u"SELECT idinstitucion, clave, nombre FROM capa_institucion WHERE empresa = ? ORDER BY clave"_s,
        {a.integer(0)});
}

const QString &institutionReportSelect()
{
    static const QString sql = u"SELECT idinstitucion, clave, nombre, direccion, ciudad, estado, telefono, fax, "
                               u"contacto, email, rfc, fechaalta, clavestps FROM capa_institucion WHERE empresa = ?"_s;
    return sql;
}

// capaCatalogoInstitucion empresa: the institution catalogue report.
ResultSet institutionCatalogue(DbSession &session, const ProcedureArgs &a)
{
    return session.query(institutionReportSelect() + u" ORDER BY clave"_s, {a.integer(0)});
}

// capaCatalogoInstitucionReporte empresa, 'institution': one institution by key, or all for ''.
ResultSet institutionReport(DbSession &session, const ProcedureArgs &a)
{
    const QString key = a.text(1).trimmed();
    if (key.isEmpty())
        return institutionCatalogue(session, a);
    return session.query(institutionReportSelect() + u" AND clave = ? ORDER BY clave"_s, {a.integer(0), key});
}

// capaInsertaInstitucion empresa, id, 'clave', 'nombre', 'direccion', 'ciudad', 'estado', 'telefono',
// 'fax', 'contacto', 'email', 'rfc', 'fechaalta', 'clavestps': inserts when the id is 0, else updates.
// A new institution whose key the company already uses is refused.
ResultSet saveInstitution(DbSession &session, const ProcedureArgs &a)
{
    const qlonglong company = a.integer(0);
    const qlonglong id = a.integer(1);
    const QString key = a.text(2).trimmed();
    if (key.isEmpty())
        throw DbError(u"La clave de la institución es requerida."_s);
    QVariantList values{key};
    for (int i = 3; i <= 11; ++i)
        values << a.text(i);
    values << (a.isNull(12) ? QVariant() : QVariant(a.date(12))) << a.text(13);
    if (id == 0) {
        if (session
                .scalar(u"SELECT count(*) FROM capa_institucion WHERE empresa = ? AND clave = ?"_s, {company, key}, 0)
                .toLongLong() > 0)
            throw DbError(u"Ya existe una institución con la clave '%1' en la empresa %2."_s.arg(key).arg(company));
        session.exec(
            u"INSERT INTO capa_institucion (clave, nombre, direccion, ciudad, estado, telefono, fax, contacto, "
            u"email, rfc, fechaalta, clavestps, empresa) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
            values + QVariantList{company});
        return {};
    }
    if (session
            .scalar(u"SELECT count(*) FROM capa_institucion WHERE empresa = ? AND idinstitucion = ?"_s, {company, id},
                    0)
            .toLongLong() == 0)
        throw DbError(u"La institución %1 no existe en la empresa %2."_s.arg(id).arg(company));
    session.exec(u"UPDATE capa_institucion SET clave = ?, nombre = ?, direccion = ?, ciudad = ?, estado = ?, "
                 u"telefono = ?, fax = ?, contacto = ?, email = ?, rfc = ?, fechaalta = ?, clavestps = ? "
                 u"WHERE empresa = ? AND idinstitucion = ?"_s,
                 values + QVariantList{company, id});
    return {};
}

// capaEliminaInstitucion empresa, id: refused while an instructor of the company belongs to it, so
// that no instructor is left pointing at a missing institution.
ResultSet deleteInstitution(DbSession &session, const ProcedureArgs &a)
{
    const QVariantList key{a.integer(0), a.integer(1)};
    if (session.scalar(u"SELECT count(*) FROM capa_instructor WHERE empresa = ? AND idinstitucion = ?"_s, key, 0)
            .toLongLong() > 0)
        throw DbError(u"No se puede eliminar la institución porque esta asignada a un instructor."_s);
    session.exec(u"DELETE FROM capa_institucion WHERE empresa = ? AND idinstitucion = ?"_s, key);
    return {};
}

} // namespace

void registerInstructorProcedures(ProcedureRegistry &registry)
{
    registry.add({u"capaListadoInstructor"_s, {u"empresa"_s, u"idinstructor?"_s}, instructorList});
    registry.add({u"capaDetalleInstructor"_s, {u"empresa"_s, u"idinstructor"_s}, instructorDetail});
    registry.add({u"capaListadoBusInstructor"_s, {u"empresa"_s}, instructorLookup});
    registry.add({u"capaCatalogoInstructor"_s, {u"empresa"_s}, instructorCatalogue});
    registry.add(
        {u"capaCatalogoInstructoresReporte"_s, {u"empresa"_s, u"institucion"_s, u"instructor"_s}, instructorReport});
    registry.add({u"capaTieneInstructor"_s, {u"empresa"_s, u"idinstitucion"_s}, institutionInstructorCount});
    registry.add({u"CapaCargaListadoInstituciones"_s, {u"empresa"_s}, institutionList});
    registry.add({u"CapaCargaDetalleInstitucion"_s, {u"empresa"_s, u"idinstitucion"_s}, institutionDetail});
    registry.add({u"capaListadoBusInstituciones"_s, {u"empresa"_s}, institutionLookup});
    registry.add({u"capaCatalogoInstitucion"_s, {u"empresa"_s}, institutionCatalogue});
    registry.add({u"capaCatalogoInstitucionReporte"_s, {u"empresa"_s, u"institucion"_s}, institutionReport});
    registry.add({u"capaInsertaInstitucion"_s,
                  {u"empresa"_s, u"id"_s, u"clave"_s, u"nombre"_s, u"direccion"_s, u"ciudad"_s, u"estado"_s,
                   u"telefono"_s, u"fax"_s, u"contacto"_s, u"email"_s, u"rfc"_s, u"fechaalta"_s, u"clavestps"_s},
                  saveInstitution});
    registry.add({u"capaEliminaInstitucion"_s, {u"empresa"_s, u"id"_s}, deleteInstitution});
}

} // namespace capa::database::procedures
