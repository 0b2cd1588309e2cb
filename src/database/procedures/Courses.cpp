/*
 * Declares the course catalogue procedures and registers them through registerCourseProcedures,
 * the file's only entry point. Writing procedures are paired with handlers in the anonymous
 * namespace that read their arguments by name, check the course against the company and run one
 * INSERT, UPDATE or DELETE through the DbSession. Reading procedures carry only their SQL,
 * parameters and result column names. Handlers refuse a call by throwing DbError with a Spanish
 * message and answer an empty ResultSet when they succeed. Every procedure limits its main table
 * by company except the thematic area list, which reads one table for all companies.
 */
#include "data/DbSession.h"
#include "data/ProcedureRegistry.h"
#include "database/procedures/Procedures.h"

// The course catalogue: saving a course, its detail as the course screen reads it, the lists and
// lookups of courses, course types, thematic areas and syllabus documents, the course reports, and
// the course's ISR complement lines.
namespace capa::database::procedures {

using namespace Qt::Literals::StringLiterals;
using namespace capa::declare;

namespace {

// capaInsertaCursoCatalogo: inserts when @idcurso is 0, otherwise updates
// that course of the company. A new course whose key the company already uses is refused, so that
// saving for every company leaves each existing course as it is.
ResultSet saveCourse(DbSession &session, const ProcedureArgs &a)
{
    // The company comes from idEmpresa, not the empresa parameter other procedures declare,
    // matching the name registered for capaInsertaCursoCatalogo below.
    const qlonglong company = a.integer(u"idEmpresa"_s);
    // 0 selects the insert branch; any other id must name a course of this company.
    const qlonglong id = a.integer(u"idcurso"_s);
    // Key and name are trimmed before the required check, so whitespace-only text counts as empty
    // and the key is stored and compared without outer spaces; e.g. " C-10 " is checked and saved
    // as "C-10".
    const QString key = a.text(u"clave"_s).trimmed();
    const QString name = a.text(u"nombre"_s).trimmed();
    if (key.isEmpty() || name.isEmpty())
        throw DbError(u"La clave y el nombre del curso son requeridos."_s);
    // The 19 values follow the column order of both the INSERT and the UPDATE, so a new column
    // must take the same position here and in both statements. A null estatus becomes ACTIVO, a
    // null stps or automatico becomes S and a null MatrizHabilidades becomes N. idtemario,
    // idActividad and idTemarioInterno are read with value where the other numeric fields use
    // integer.
    const QVariantList values{key,
                              name,
                              a.number(u"tothoras"_s),
                              a.number(u"costo_persona"_s),
                              a.isNull(u"estatus"_s) ? u"ACTIVO"_s : a.text(u"estatus"_s),
                              a.integer(u"capacidad"_s),
                              a.value(u"idtemario"_s),
                              a.text(u"idTipocurso"_s).trimmed(),
                              a.isNull(u"stps"_s) ? u"S"_s : a.text(u"stps"_s),
                              a.isNull(u"automatico"_s) ? u"S"_s : a.text(u"automatico"_s),
                              a.text(u"idDenominacion"_s).trimmed(),
                              a.integer(u"numeroconsecutivo"_s),
                              a.integer(u"puntos"_s),
                              a.text(u"objetivo"_s),
                              a.value(u"idActividad"_s),
                              a.isNull(u"MatrizHabilidades"_s) ? u"N"_s : a.text(u"MatrizHabilidades"_s),
                              a.text(u"ClaveSTPS"_s),
                              a.value(u"idTemarioInterno"_s),
                              a.integer(u"ordenEnTipoCurso"_s)};
    // Insert branch: the key must be free in the company before the row is written.
    if (id == 0) {
        // The count compares the trimmed key only with courses of the same company, so another
        // company may hold the same key; the update branch does not run this check.
        if (session.scalar(u"SELECT count(*) FROM capa_curso WHERE empresa = ? AND clave = ?"_s, {company, key}, 0)
                .toLongLong() > 0)
            throw DbError(u"Ya existe un curso con la clave '%1' en la empresa %2."_s.arg(key).arg(company));
        // Twenty placeholders: the 19 values, then the company appended last for the empresa
        // column; idcurso is not among the columns.
        session.exec(u"INSERT INTO capa_curso (clave, nombre, tothoras, costo_persona, estatus, capacidad, idtemario, "
                     u"idtipocurso, stps, automatico, iddenominacion, numeroconsecutivo, puntos, objetivo, "
                     u"idactividad, matrizhabilidades, clavestps, idtemariointerno, ordentipocurso, empresa) "
                     u"VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
                     values + QVariantList{company});
        // Writing procedures declare no result columns, so the handler answers an empty ResultSet.
        return {};
    }
    // The existence test is scoped to the company, so an idcurso that exists only under another
    // company is refused here instead of the UPDATE matching no row.
    if (session.scalar(u"SELECT count(*) FROM capa_curso WHERE empresa = ? AND idcurso = ?"_s, {company, id}, 0)
            .toLongLong() == 0)
        throw DbError(u"El curso %1 no existe en la empresa %2."_s.arg(id).arg(company));
    // Twenty-one placeholders: the 19 values in SET order, then company and id for the WHERE
    // clause; empresa and idcurso themselves are never changed.
    session.exec(u"UPDATE capa_curso SET clave = ?, nombre = ?, tothoras = ?, costo_persona = ?, estatus = ?, "
                 u"capacidad = ?, idtemario = ?, idtipocurso = ?, stps = ?, automatico = ?, iddenominacion = ?, "
                 u"numeroconsecutivo = ?, puntos = ?, objetivo = ?, idactividad = ?, matrizhabilidades = ?, "
                 u"clavestps = ?, idtemariointerno = ?, ordentipocurso = ? WHERE empresa = ? AND idcurso = ?"_s,
                 values + QVariantList{company, id});
    return {};
}

// An equivalence or credits value as the screens send it: text, where empty means none.
QVariant optionalNumber(const ProcedureArgs &a, const QString &name)
{
    // A null argument or text that is empty after trimming returns an empty QVariant, which the
    // statement receives in place of a number; e.g. "  " gives the empty QVariant while "2.5" goes
    // through number.
    if (a.isNull(name) || a.text(name).trimmed().isEmpty())
        return {};
    return a.number(name);
}

// capaActividadMedidaDetalleInsertar: a complement line of a course of the company.
ResultSet insertComplement(DbSession &session, const ProcedureArgs &a)
{
    // The complement line is written only when the course belongs to the company.
    const qlonglong company = a.integer(u"empresa"_s);
    const qlonglong course = a.integer(u"idcurso"_s);
    // A course id that is missing or belongs to another company fails the call before anything is
    // written.
    if (session.scalar(u"SELECT count(*) FROM capa_curso WHERE empresa = ? AND idcurso = ?"_s, {company, course}, 0)
            .toLongLong() == 0)
        throw DbError(u"El curso %1 no existe en la empresa %2."_s.arg(course).arg(company));
    // Nine placeholders in column order, company first and course last; the line stores the
    // activity's key, name, unit, equivalence and credits as sent, beside idactividad.
    session.exec(u"INSERT INTO capa_actividadmedidadetalle (empresa, idactividad, nombre, clave, actividad, "
                 u"unidadmedida, equivalencia, valor, idcurso) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
                 {company, a.integer(u"idactividad"_s), a.text(u"nombre"_s), a.text(u"clave"_s), a.text(u"actividad"_s),
                  a.text(u"unidadmedida"_s), optionalNumber(a, u"equivalencia"_s), optionalNumber(a, u"valor"_s),
                  course});
    return {};
}

// capaActividadMedidaDetalleActualizar: the line takes the values.
ResultSet updateComplement(DbSession &session, const ProcedureArgs &a)
{
    // The WHERE uses empresa and iddetalle, so a line of another company is never touched;
    // equivalence and credits go through optionalNumber as on insert.
    session.exec(u"UPDATE capa_actividadmedidadetalle SET idactividad = ?, nombre = ?, clave = ?, actividad = ?, "
                 u"unidadmedida = ?, equivalencia = ?, valor = ? WHERE empresa = ? AND iddetalle = ?"_s,
                 {a.integer(u"idactividad"_s), a.text(u"nombre"_s), a.text(u"clave"_s), a.text(u"actividad"_s),
                  a.text(u"unidadmedida"_s), optionalNumber(a, u"equivalencia"_s), optionalNumber(a, u"valor"_s),
                  a.integer(u"empresa"_s), a.integer(u"iddetalle"_s)});
    return {};
}

// capaActividadMedidaDetalleEliminar.
ResultSet deleteComplement(DbSession &session, const ProcedureArgs &a)
{
    // Deletes by company and line id, so an iddetalle of another company matches no row.
    session.exec(u"DELETE FROM capa_actividadmedidadetalle WHERE empresa = ? AND iddetalle = ?"_s,
                 {a.integer(u"empresa"_s), a.integer(u"iddetalle"_s)});
    return {};
}

} // namespace

// Each add takes a procedure name, its parameters in the order callers send them, the result
// column names, the access kind and either SQL or a handler. The reading entries refer to their
// parameters in the SQL through :name placeholders such as :empresa and :idcurso.
void registerCourseProcedures(ProcedureRegistry &registry)
{
    // The first eleven parameters are required and the rest optional; saveCourse reads them by
    // name, so this order only sets what callers send. costototal in the queries below is computed
    // as costo_persona * capacidad, e.g. 250 * 20 = 5000, and is not a stored column.
    registry.add({u"capaInsertaCursoCatalogo"_s,
                  {integer(u"idEmpresa"_s),
                   integer(u"idcurso"_s),
                   text(u"clave"_s),
                   text(u"nombre"_s),
                   number(u"tothoras"_s),
                   number(u"costo_persona"_s),
                   text(u"estatus"_s),
                   integer(u"capacidad"_s),
                   integer(u"idtemario"_s),
                   text(u"idTipocurso"_s),
                   text(u"stps"_s),
                   optional(text(u"automatico"_s)),
                   optional(text(u"idDenominacion"_s)),
                   optional(integer(u"numeroconsecutivo"_s)),
                   optional(integer(u"puntos"_s)),
                   optional(text(u"objetivo"_s)),
                   optional(integer(u"idActividad"_s)),
                   optional(text(u"MatrizHabilidades"_s)),
                   optional(text(u"ClaveSTPS"_s)),
                   optional(integer(u"idTemarioInterno"_s)),
                   optional(integer(u"ordenEnTipoCurso"_s))},
                  {},
                  Access::Writing},
                 saveCourse);
    // One row in the column order the course screen reads.
    registry.add(
        {u"CapaObtenDetalleDeCurso"_s,
         {company(), integer(u"idcurso"_s)},
         {u"empresa"_s,
          u"idcurso"_s,
          u"clave"_s,
          u"nombre"_s,
          u"tothoras"_s,
          u"costo_persona"_s,
          u"estatus"_s,
          u"capacidad"_s,
          u"idtemario"_s,
          u"temario"_s,
          u"idtipocurso"_s,
          u"tipocurso"_s,
          u"stps"_s,
          u"costototal"_s,
          u"automatico"_s,
          u"iddenominacion"_s,
          u"areatematica"_s,
          u"idactividad"_s,
          u"puntos"_s,
          u"objetivo"_s,
          u"numeroconsecutivo"_s,
          u"matrizhabilidades"_s,
          u"clavestps"_s,
          u"idtemariointerno"_s,
          u"clavetemariointerno"_s,
          u"temariointerno"_s,
          u"ordentipocurso"_s},
         Access::Reading,
         u"SELECT c.empresa, c.idcurso, c.clave, c.nombre, c.tothoras, c.costo_persona, c.estatus, c.capacidad, "
         u"c.idtemario, t.nombre AS temario, c.idtipocurso, tc.nombre AS tipocurso, c.stps, "
         u"c.costo_persona * c.capacidad AS costototal, c.automatico, c.iddenominacion, "
         u"ar.nombre AS areatematica, c.idactividad, c.puntos, c.objetivo, c.numeroconsecutivo, "
         u"c.matrizhabilidades, c.clavestps, c.idtemariointerno, ti.clave AS clavetemariointerno, "
         u"ti.nombre AS temariointerno, c.ordentipocurso "
         u"FROM capa_curso c "
         u"LEFT JOIN capa_temario t ON t.empresa = c.empresa AND t.idtemario = c.idtemario "
         u"LEFT JOIN capa_tipocurso tc ON tc.empresa = c.empresa AND tc.idtipocurso = c.idtipocurso "
         u"LEFT JOIN capa_areatematica ar ON ar.iddenominacion = c.iddenominacion "
         u"LEFT JOIN capa_temariointerno ti ON ti.empresa = c.empresa AND ti.idtemariointerno = c.idtemariointerno "
         u"WHERE c.empresa = :empresa AND c.idcurso = :idcurso"_s});
    // The course with each topic of its internal syllabus in order (one row with empty topic columns
    // when it has none).
    registry.add(
        {u"CapaObtenDetalleDeCursoConTemario"_s,
         {company(), integer(u"idcurso"_s)},
         {u"idcurso"_s, u"clave"_s, u"nombre"_s, u"tothoras"_s, u"objetivo"_s, u"tipocurso"_s, u"clavetemariointerno"_s,
          u"temariointerno"_s, u"orden"_s, u"clavetema"_s, u"tema"_s, u"duracion"_s, u"instructor"_s},
         Access::Reading,
         u"SELECT c.idcurso, c.clave, c.nombre, c.tothoras, c.objetivo, tc.nombre AS tipocurso, "
         u"ti.clave AS clavetemariointerno, ti.nombre AS temariointerno, te.orden, te.clave AS clavetema, "
         u"te.nombre AS tema, te.duracion, i.nombre AS instructor "
         u"FROM capa_curso c "
         u"LEFT JOIN capa_tipocurso tc ON tc.empresa = c.empresa AND tc.idtipocurso = c.idtipocurso "
         u"LEFT JOIN capa_temariointerno ti ON ti.empresa = c.empresa "
         u"AND ti.idtemariointerno = c.idtemariointerno "
         u"LEFT JOIN capa_tema te ON te.empresa = c.empresa AND te.idtemariointerno = c.idtemariointerno "
         u"LEFT JOIN capa_instructor i ON i.empresa = te.empresa AND i.idinstructor = te.idinstructor "
         u"WHERE c.empresa = :empresa AND c.idcurso = :idcurso ORDER BY te.orden, te.clave"_s});
    // Lookup list of the company's courses by key. The type name comes through a LEFT JOIN, so a
    // course whose idtipocurso has no row in capa_tipocurso still appears, with a null tipocurso;
    // the detail and catalogue queries join the same way, and capa_areatematica is joined there
    // without a company because its rows are shared.
    registry.add({u"capaListadoBusCursos"_s,
                  {company()},
                  {u"idcurso"_s, u"clave"_s, u"nombre"_s, u"idtipocurso"_s, u"tipocurso"_s, u"idactividad"_s},
                  Access::Reading,
                  u"SELECT c.idcurso, c.clave, c.nombre, c.idtipocurso, tc.nombre AS tipocurso, c.idactividad "
                  u"FROM capa_curso c "
                  u"LEFT JOIN capa_tipocurso tc ON tc.empresa = c.empresa AND tc.idtipocurso = c.idtipocurso "
                  u"WHERE c.empresa = :empresa ORDER BY c.clave"_s});
    // The course catalogue report.
    registry.add({u"capaCatalogoCurso"_s,
                  {company()},
                  {u"idcurso"_s, u"clave"_s, u"nombre"_s, u"idtipocurso"_s, u"tipocurso"_s, u"iddenominacion"_s,
                   u"areatematica"_s, u"temario"_s, u"tothoras"_s, u"costo_persona"_s, u"capacidad"_s, u"costototal"_s,
                   u"estatus"_s, u"stps"_s, u"automatico"_s, u"objetivo"_s},
                  Access::Reading,
                  u"SELECT c.idcurso, c.clave, c.nombre, c.idtipocurso, tc.nombre AS tipocurso, c.iddenominacion, "
                  u"ar.nombre AS areatematica, t.nombre AS temario, c.tothoras, c.costo_persona, c.capacidad, "
                  u"c.costo_persona * c.capacidad AS costototal, c.estatus, c.stps, c.automatico, c.objetivo "
                  u"FROM capa_curso c "
                  u"LEFT JOIN capa_tipocurso tc ON tc.empresa = c.empresa AND tc.idtipocurso = c.idtipocurso "
                  u"LEFT JOIN capa_areatematica ar ON ar.iddenominacion = c.iddenominacion "
                  u"LEFT JOIN capa_temario t ON t.empresa = c.empresa AND t.idtemario = c.idtemario "
                  u"WHERE c.empresa = :empresa ORDER BY c.clave"_s});

    // The generic lookup reads id, key and name and two further columns.
    // Syllabus documents; the key column is the id the course stores.
    registry.add({u"capaListadoBusTemario"_s,
                  {company()},
                  {u"idtemario"_s, u"clave"_s, u"nombre"_s, u"descripcion"_s, u"ubicacion"_s},
                  Access::Reading,
                  u"SELECT idtemario, idtemario AS clave, nombre, descripcion, ubicacion FROM capa_temario "
                  u"WHERE empresa = :empresa ORDER BY nombre"_s});
    // The STPS thematic areas (one list for every company; the company code must still be a number).
    registry.add({u"capaListadoBusArea"_s,
                  {company()},
                  {u"id"_s, u"clave"_s, u"nombre"_s, u"extra1"_s, u"extra2"_s},
                  Access::Reading,
                  u"SELECT iddenominacion AS id, iddenominacion AS clave, nombre, '' AS extra1, '' AS extra2 "
                  u"FROM capa_areatematica ORDER BY iddenominacion"_s});
    // Course types; the id is the type's key.
    registry.add({u"capaListadoTipoCurso"_s,
                  {company()},
                  {u"id"_s, u"clave"_s, u"nombre"_s, u"extra1"_s, u"extra2"_s},
                  Access::Reading,
                  u"SELECT idtipocurso AS id, idtipocurso AS clave, nombre, '' AS extra1, '' AS extra2 "
                  u"FROM capa_tipocurso WHERE empresa = :empresa ORDER BY idtipocurso"_s});
    // Each course with its ISR activity lines.
    registry.add({u"capaComplementoCursoISR"_s,
                  {company()},
                  {u"idcurso"_s, u"clave"_s, u"nombre"_s, u"iddetalle"_s, u"complemento"_s, u"idactividad"_s,
                   u"claveactividad"_s, u"actividad"_s, u"unidadmedida"_s, u"equivalencia"_s, u"valor"_s},
                  Access::Reading,
                  u"SELECT c.idcurso, c.clave, c.nombre, d.iddetalle, d.nombre AS complemento, d.idactividad, "
                  u"d.clave AS claveactividad, d.actividad, d.unidadmedida, d.equivalencia, d.valor "
                  u"FROM capa_curso c JOIN capa_actividadmedidadetalle d "
                  u"ON d.empresa = c.empresa AND d.idcurso = c.idcurso "
                  u"WHERE c.empresa = :empresa ORDER BY c.clave, d.iddetalle"_s});

    // A course's complement lines: id, name, activity id, key and name, unit, equivalence, credits.
    const QStringList complementColumns{u"iddetalle"_s, u"nombre"_s,       u"idactividad"_s,  u"clave"_s,
                                        u"actividad"_s, u"unidadmedida"_s, u"equivalencia"_s, u"valor"_s};
    // Shared start of the two complement queries, ending at the company filter; each appends its
    // own condition, which is why both suffixes begin with a space: without it the text would read
    // ":empresaAND".
    const QString complementSelect = u"SELECT iddetalle, nombre, idactividad, clave, actividad, unidadmedida, "
                                     u"equivalencia, valor FROM capa_actividadmedidadetalle WHERE empresa = :empresa"_s;
    // All lines of one course in iddetalle order; a course of another company or with no lines
    // gives no rows.
    registry.add({u"capaActividadMedidaDetalleLista"_s,
                  {company(), integer(u"idcurso"_s)},
                  complementColumns,
                  Access::Reading,
                  complementSelect + u" AND idcurso = :idcurso ORDER BY iddetalle"_s});
    // One line by its id, still limited to the company, so an iddetalle of another company returns
    // no row.
    registry.add({u"capaActividadMedidaDetalleDetalle"_s,
                  {company(), integer(u"iddetalle"_s)},
                  complementColumns,
                  Access::Reading,
                  complementSelect + u" AND iddetalle = :iddetalle"_s});
    // Equivalence and credits arrive as text, where empty means none.
    registry.add({u"capaActividadMedidaDetalleInsertar"_s,
                  {company(), integer(u"idactividad"_s), text(u"nombre"_s), text(u"clave"_s), text(u"actividad"_s),
                   text(u"unidadmedida"_s), text(u"equivalencia"_s), text(u"valor"_s), integer(u"idcurso"_s)},
                  {},
                  Access::Writing},
                 insertComplement);
    // Parameters are declared in a different order than the UPDATE binds them; updateComplement
    // reads each by name, so only the names must match. idcurso is not a parameter, so a line
    // cannot be moved to another course.
    registry.add({u"capaActividadMedidaDetalleActualizar"_s,
                  {company(), integer(u"iddetalle"_s), integer(u"idactividad"_s), text(u"nombre"_s), text(u"clave"_s),
                   text(u"actividad"_s), text(u"unidadmedida"_s), text(u"equivalencia"_s), text(u"valor"_s)},
                  {},
                  Access::Writing},
                 updateComplement);
    // Deleting needs only the company and the line id; the course is not consulted.
    registry.add({u"capaActividadMedidaDetalleEliminar"_s, {company(), integer(u"iddetalle"_s)}, {}, Access::Writing},
                 deleteComplement);
}

} // namespace capa::database::procedures
