/*
 * Registers the instructor and institution procedures. Plain listings and details are SQL
 * statements with named parameters, filtered by company. The handlers build their SQL from a
 * shared base select and append optional filters before the ORDER BY. The two institution loads
 * run their declared statement through ProcedureRegistry::runStatement and then pass the result to
 * datesAsText, which turns one date column into text. saveInstitution either inserts or updates
 * with one value list whose order serves both statements, and deleteInstitution checks for
 * instructors before deleting.
 */
#include "data/DbSession.h"
#include "data/ProcedureRegistry.h"
#include "database/procedures/Procedures.h"

// Instructors and the training institutions they belong to: lists, details, lookups, reports, and
// the institution's save and guarded deletion.
namespace capa::database::procedures {

using namespace Qt::Literals::StringLiterals;
using namespace capa::declare;

namespace {

// Dates travel to the screens as the text YYYYMMDD.
ResultSet datesAsText(ResultSet result, int column)
{
    // Null and invalid values are left untouched; every other value in the column is converted, on
    // each row.
    for (Row &row : result.rows) {
        const QVariant value = row.value(column);
        if (value.isValid() && !value.isNull())
            row[column] = value.toDate().toString(u"yyyyMMdd"_s);
    }
    // The declared type of the column becomes text to match the converted values. An index past
    // the column list leaves the columns alone.
    if (column < result.columns.size())
        result.columns[column].type = QMetaType::QString;
    return result;
}

// capaListadoInstructor: one instructor when an id is given, else all of the company.
ResultSet instructorList(DbSession &session, const ProcedureArgs &a)
{
    QString sql = u"SELECT i.idinstructor, i.nombre, i.idciudad, i.idestado, i.externo, i.idinstitucion, "
                  u"n.nombre AS institucion FROM capa_instructor i "
                  u"LEFT JOIN capa_institucion n ON n.empresa = i.empresa AND n.idinstitucion = i.idinstitucion "
                  u"WHERE i.empresa = ?"_s;
    QVariantList values{a.integer(u"empresa"_s)};
    // The filter applies only when the value is present and not blank. An empty or all-space id
    // lists every instructor of the company.
    if (!a.isNull(u"idinstructor"_s) && !a.text(u"idinstructor"_s).trimmed().isEmpty()) {
        sql += u" AND i.idinstructor = ?"_s;
        values << a.integer(u"idinstructor"_s);
    }
    // The sort is appended after any filter, so the condition stays inside the WHERE clause.
    return session.query(sql + u" ORDER BY i.nombre"_s, values);
}

const QString &instructorReportSelect()
{
    // The select is built once and has no ORDER BY, so each caller appends its filters and then
    // its own order.
    static const QString sql =
        u"SELECT i.idinstructor, i.nombre, i.rfc, i.direccion, i.idciudad, i.idestado, i.telefono, i.email, "
        u"i.fecharegistro, i.externo, i.registrostps, i.estatus, i.idinstitucion, n.clave AS claveinstitucion, "
        u"n.nombre AS institucion FROM capa_instructor i "
        u"LEFT JOIN capa_institucion n ON n.empresa = i.empresa AND n.idinstitucion = i.idinstitucion "
        u"WHERE i.empresa = :empresa"_s;
    return sql;
}

// capaCatalogoInstructoresReporte: the report filtered by the institution (its key or id) and by a
// part of the instructor's name; an empty filter takes all.
ResultSet instructorReport(DbSession &session, const ProcedureArgs &a)
{
    QString sql = instructorReportSelect();
    QHash<QString, QVariant> values{{u"empresa"_s, a.integer(u"empresa"_s)}};
    const QString institution = a.text(u"institucion"_s).trimmed();
    if (!institution.isEmpty()) {
        // One text value is tried both as the institution's key and as its numeric id.
        sql += u" AND (n.clave = :clave OR i.idinstitucion = :id)"_s;
        values.insert(u"clave"_s, institution);
        values.insert(u"id"_s, institution.toLongLong()); // a key that is no number matches no id
    }
    const QString instructor = a.text(u"instructor"_s).trimmed();
    if (!instructor.isEmpty()) {
        // Both sides are uppercased, so the match ignores letter case and finds the text anywhere
        // in the name. For example, "lop" becomes the pattern "%LOP%".
        sql += u" AND upper(i.nombre) LIKE :nombre"_s;
        values.insert(u"nombre"_s, u"%"_s + instructor.toUpper() + u"%"_s);
    }
    // The named values are bound by name, so the hash holds only the parameters that the appended
    // filters use.
    return runNamed(session, sql + u" ORDER BY n.nombre, i.nombre"_s, values);
}

const QString &institutionReportSelect()
{
    static const QString sql = u"SELECT idinstitucion, clave, nombre, direccion, ciudad, estado, telefono, fax, "
                               u"contacto, email, rfc, fechaalta, clavestps FROM capa_institucion "
                               u"WHERE empresa = :empresa"_s;
    return sql;
}

// capaCatalogoInstitucionReporte: one institution by key, or all for ''.
ResultSet institutionReport(DbSession &session, const ProcedureArgs &a)
{
    const QString key = a.text(u"institucion"_s).trimmed();
    // With no key, all the arguments go to the statement by name, and only :empresa is used.
    if (key.isEmpty())
        return runNamed(session, institutionReportSelect() + u" ORDER BY clave"_s, a.byName());
    // With a key, the map names exactly the two parameters of the statement.
    return runNamed(session, institutionReportSelect() + u" AND clave = :clave ORDER BY clave"_s,
                    {{u"empresa"_s, a.integer(u"empresa"_s)}, {u"clave"_s, key}});
}

// capaInsertaInstitucion: inserts when the id is 0, else updates. A new institution whose key the
// company already uses is refused.
ResultSet saveInstitution(DbSession &session, const ProcedureArgs &a)
{
    const qlonglong company = a.integer(u"empresa"_s);
    const qlonglong id = a.integer(u"id"_s);
    const QString key = a.text(u"clave"_s).trimmed();
    // The key is required both for a new institution and for an update.
    if (key.isEmpty())
        throw DbError(u"La clave de la institución es requerida."_s);
    // The values list holds the key, the nine text fields, fechaalta and clavestps, twelve in all.
    // This order matches both the INSERT column list and the UPDATE SET list, and each statement
    // appends its own trailing values.
    QVariantList values{key};
    for (const QString &field : {u"nombre"_s, u"direccion"_s, u"ciudad"_s, u"estado"_s, u"telefono"_s, u"fax"_s,
                                 u"contacto"_s, u"email"_s, u"rfc"_s})
        values << a.text(field);
    // fechaalta is taken as its raw value rather than as text.
    values << a.value(u"fechaalta"_s) << a.text(u"clavestps"_s);
    if (id == 0) {
        // The duplicate-key check runs only on the insert path.
        if (session
                .scalar(u"SELECT count(*) FROM capa_institucion WHERE empresa = ? AND clave = ?"_s, {company, key}, 0)
                .toLongLong() > 0)
            throw DbError(u"Ya existe una institución con la clave '%1' en la empresa %2."_s.arg(key).arg(company));
        // The company is appended as the thirteenth value, for the last column of the INSERT.
        session.exec(
            u"INSERT INTO capa_institucion (clave, nombre, direccion, ciudad, estado, telefono, fax, contacto, "
            u"email, rfc, fechaalta, clavestps, empresa) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
            values + QVariantList{company});
        return {};
    }
    // An update of an id that does not exist in the company is refused with an error, so it does
    // not pass silently as a change of no rows.
    if (session
            .scalar(u"SELECT count(*) FROM capa_institucion WHERE empresa = ? AND idinstitucion = ?"_s, {company, id},
                    0)
            .toLongLong() == 0)
        throw DbError(u"La institución %1 no existe en la empresa %2."_s.arg(id).arg(company));
    // The company and id are appended last, to fill the WHERE placeholders after the twelve SET
    // values.
    session.exec(u"UPDATE capa_institucion SET clave = ?, nombre = ?, direccion = ?, ciudad = ?, estado = ?, "
                 u"telefono = ?, fax = ?, contacto = ?, email = ?, rfc = ?, fechaalta = ?, clavestps = ? "
                 u"WHERE empresa = ? AND idinstitucion = ?"_s,
                 values + QVariantList{company, id});
    return {};
}

// capaEliminaInstitucion: refused while an instructor of the company belongs to it, so that no
// instructor is left pointing at a missing institution.
ResultSet deleteInstitution(DbSession &session, const ProcedureArgs &a)
{
    // The same company and id pair binds both the instructor count and the DELETE.
    const QVariantList key{a.integer(u"empresa"_s), a.integer(u"id"_s)};
    // The deletion is refused when one or more instructors of the company still belong to the
    // institution.
    if (session.scalar(u"SELECT count(*) FROM capa_instructor WHERE empresa = ? AND idinstitucion = ?"_s, key, 0)
            .toLongLong() > 0)
        throw DbError(u"No se puede eliminar la institución porque esta asignada a un instructor."_s);
    session.exec(u"DELETE FROM capa_institucion WHERE empresa = ? AND idinstitucion = ?"_s, key);
    return {};
}

} // namespace

void registerInstructorProcedures(ProcedureRegistry &registry)
{
    // id, name, city, state, external flag, institution id and name.
    registry.add({u"capaListadoInstructor"_s,
                  {company(), optional(text(u"idinstructor"_s))},
                  {u"idinstructor"_s, u"nombre"_s, u"idciudad"_s, u"idestado"_s, u"externo"_s, u"idinstitucion"_s,
                   u"institucion"_s}},
                 instructorList);
    // The detail returns a single instructor, including the signature image and the institution's
    // name.
    registry.add({u"capaDetalleInstructor"_s,
                  {company(), integer(u"idinstructor"_s)},
                  {u"idinstructor"_s, u"nombre"_s, u"rfc"_s, u"direccion"_s, u"idciudad"_s, u"idestado"_s,
                   u"telefono"_s, u"email"_s, u"fecharegistro"_s, u"idinstitucion"_s, u"institucion"_s, u"externo"_s,
                   u"registrostps"_s, u"fechaalta"_s, u"estatus"_s, u"imagenfirma"_s},
                  Access::Reading,
                  u"SELECT i.idinstructor, i.nombre, i.rfc, i.direccion, i.idciudad, i.idestado, i.telefono, "
                  u"i.email, i.fecharegistro, i.idinstitucion, n.nombre AS institucion, i.externo, i.registrostps, "
                  u"i.fechaalta, i.estatus, i.imagenfirma FROM capa_instructor i "
                  u"LEFT JOIN capa_institucion n ON n.empresa = i.empresa AND n.idinstitucion = i.idinstitucion "
                  u"WHERE i.empresa = :empresa AND i.idinstructor = :idinstructor"_s});
    // This lookup list carries the institution's key beside its id, for searches.
    registry.add({u"capaListadoBusInstructor"_s,
                  {company()},
                  {u"idinstructor"_s, u"nombre"_s, u"idinstitucion"_s, u"claveinstitucion"_s, u"institucion"_s},
                  Access::Reading,
                  u"SELECT i.idinstructor, i.nombre, i.idinstitucion, n.clave AS claveinstitucion, "
                  u"n.nombre AS institucion FROM capa_instructor i "
                  u"LEFT JOIN capa_institucion n ON n.empresa = i.empresa AND n.idinstitucion = i.idinstitucion "
                  u"WHERE i.empresa = :empresa ORDER BY i.nombre"_s});
    // The catalogue and the filtered report share this column list because both select through
    // instructorReportSelect.
    const QStringList instructorReportColumns{
        u"idinstructor"_s, u"nombre"_s,   u"rfc"_s,           u"direccion"_s,        u"idciudad"_s,
        u"idestado"_s,     u"telefono"_s, u"email"_s,         u"fecharegistro"_s,    u"externo"_s,
        u"registrostps"_s, u"estatus"_s,  u"idinstitucion"_s, u"claveinstitucion"_s, u"institucion"_s};
    registry.add({u"capaCatalogoInstructor"_s,
                  {company()},
                  instructorReportColumns,
                  Access::Reading,
                  instructorReportSelect() + u" ORDER BY i.nombre"_s});
    // Both filters are declared as text. instructorReport trims them and treats an empty one as no
    // filter.
    registry.add({u"capaCatalogoInstructoresReporte"_s,
                  {company(), text(u"institucion"_s), text(u"instructor"_s)},
                  instructorReportColumns},
                 instructorReport);
    // How many instructors of the company belong to the institution.
    registry.add({u"capaTieneInstructor"_s,
                  {company(), integer(u"idinstitucion"_s)},
                  {u"instructores"_s},
                  Access::Reading,
                  u"SELECT count(*) AS instructores FROM capa_instructor "
                  u"WHERE empresa = :empresa AND idinstitucion = :idinstitucion"_s});

    // id, key, name, city, state, date added (YYYYMMDD), STPS key.
    const ProcedureDeclaration institutionList{
        u"CapaCargaListadoInstituciones"_s,
        {company()},
        {u"idinstitucion"_s, u"clave"_s, u"nombre"_s, u"ciudad"_s, u"estado"_s, u"fechaalta"_s, u"clavestps"_s},
        Access::Reading,
        u"SELECT idinstitucion, clave, nombre, ciudad, estado, fechaalta, clavestps "
        u"FROM capa_institucion WHERE empresa = :empresa ORDER BY clave"_s};
    // The handler captures the declaration by value, runs its statement, and then converts
    // fechaalta, which is at position 5 of the columns (idinstitucion is 0), to text.
    registry.add(institutionList, [institutionList](DbSession &session, const ProcedureArgs &a) {
        return datesAsText(ProcedureRegistry::runStatement(session, institutionList, a), 5);
    });
    // The thirteen fields in the save's order; text fields the screen fills arrive as empty text
    // rather than NULL.
    const ProcedureDeclaration institutionDetail{
        u"CapaCargaDetalleInstitucion"_s,
        {company(), integer(u"idinstitucion"_s)},
        {u"idinstitucion"_s, u"clave"_s, u"nombre"_s, u"direccion"_s, u"ciudad"_s, u"estado"_s, u"telefono"_s, u"fax"_s,
         u"contacto"_s, u"email"_s, u"rfc"_s, u"fechaalta"_s, u"clavestps"_s},
        Access::Reading,
        u"SELECT idinstitucion, clave, coalesce(nombre, '') AS nombre, coalesce(direccion, '') AS direccion, "
        u"coalesce(ciudad, '') AS ciudad, coalesce(estado, '') AS estado, coalesce(telefono, '') AS telefono, "
        u"coalesce(fax, '') AS fax, coalesce(contacto, '') AS contacto, coalesce(email, '') AS email, "
        u"coalesce(rfc, '') AS rfc, fechaalta, coalesce(clavestps, '') AS clavestps FROM capa_institucion "
        u"WHERE empresa = :empresa AND idinstitucion = :idinstitucion"_s};
    // fechaalta is at position 11 here, after the eleven columns from idinstitucion (0) to rfc
    // (10).
    registry.add(institutionDetail, [institutionDetail](DbSession &session, const ProcedureArgs &a) {
        return datesAsText(ProcedureRegistry::runStatement(session, institutionDetail, a), 11);
    });
    registry.add({u"capaListadoBusInstituciones"_s,
                  {company()},
                  {u"idinstitucion"_s, u"clave"_s, u"nombre"_s},
                  Access::Reading,
                  u"SELECT idinstitucion, clave, nombre FROM capa_institucion WHERE empresa = :empresa "
                  u"ORDER BY clave"_s});
    // The catalogue and institutionReport share these columns because both select through
    // institutionReportSelect.
    const QStringList institutionReportColumns{
        u"idinstitucion"_s, u"clave"_s,    u"nombre"_s, u"direccion"_s, u"ciudad"_s,    u"estado"_s,   u"telefono"_s,
        u"fax"_s,           u"contacto"_s, u"email"_s,  u"rfc"_s,       u"fechaalta"_s, u"clavestps"_s};
    registry.add({u"capaCatalogoInstitucion"_s,
                  {company()},
                  institutionReportColumns,
                  Access::Reading,
                  institutionReportSelect() + u" ORDER BY clave"_s});
    registry.add({u"capaCatalogoInstitucionReporte"_s, {company(), text(u"institucion"_s)}, institutionReportColumns},
                 institutionReport);
    // The parameters match the fields that saveInstitution reads. An id of 0 makes it insert, and
    // any other id makes it update.
    registry.add({u"capaInsertaInstitucion"_s,
                  {company(), integer(u"id"_s), text(u"clave"_s), text(u"nombre"_s), text(u"direccion"_s),
                   text(u"ciudad"_s), text(u"estado"_s), text(u"telefono"_s), text(u"fax"_s), text(u"contacto"_s),
                   text(u"email"_s), text(u"rfc"_s), date(u"fechaalta"_s), text(u"clavestps"_s)},
                  {},
                  Access::Writing},
                 saveInstitution);
    // The deletion takes the company and the institution id, and deleteInstitution checks for
    // instructors before deleting.
    registry.add({u"capaEliminaInstitucion"_s, {company(), integer(u"id"_s)}, {}, Access::Writing}, deleteInstitution);
}

} // namespace capa::database::procedures
