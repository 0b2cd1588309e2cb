#include "database/Schema.h"

// Catalogues without a company: the STPS keys every company shares, and the record of update scripts.
namespace capa::database::schema {

using namespace Qt::Literals::StringLiterals;

QList<Table> catalogTables()
{
    return {
        // Occupation areas ("01") and sub-areas ("01.1") of the national occupations catalogue.
        {u"capa_catalogoocupacion2016"_s,
         {identity(u"idcatalogo"_s), text(u"clave"_s, 10, true), text(u"nombre"_s, 150, true), text(u"clavearea"_s, 2)},
         {},
         {unique({u"clave"_s})}},
        // Thematic areas of the courses, 1000 to 9000.
        {u"capa_areatematica"_s,
         {text(u"iddenominacion"_s, 4, true), text(u"nombre"_s, 150, true)},
         {u"iddenominacion"_s},
         {}},
        // Competency standards; a scheduled course stores the standard's clave in `norma`.
        {u"capa_catalogonorma"_s,
         {identity(u"idSTPS"_s), text(u"clave"_s, 30, true), text(u"nombre"_s, 250)},
         {},
         {unique({u"clave"_s})}},
        // INEGI states and the two-letter code the CURP uses for the birth state.
        {u"capa_catalogoestado"_s,
         {text(u"idestado"_s, 2, true), text(u"nombre"_s, 60, true), text(u"clavecurp"_s, 2, true)},
         {u"idestado"_s},
         {}},
        // The short STPS key lists of the DC-4 and the upload workbook, one table keyed by list name:
        // MODALIDAD, OBJETIVO, NIVELESTUDIOS, DOCUMENTO, AGENTE.
        {u"capa_catalogostps"_s,
         {text(u"catalogo"_s, 20, true), text(u"clave"_s, 10, true), text(u"nombre"_s, 150, true)},
         {u"catalogo"_s, u"clave"_s},
         {}},
        // Update scripts already applied (columns as the update screen writes them).
        {u"ActualizaDB"_s,
         {text(u"Script"_s, 100), dateTime(u"Fecha"_s), text(u"Hora"_s, 20), numeric(u"Longitud"_s, 10, 0),
          numeric(u"CheckSum"_s, 15, 0)},
         {},
         {index({u"Script"_s})}},
    };
}

Table yardRegistrationTable()
{
    // The first ten characters of an employer registration; a company whose registration starts with
    // one of them gets the yard reports.
    return {u"capa_registropatio"_s, {text(u"prefijo"_s, 10, true)}, {u"prefijo"_s}, {}};
}

} // namespace capa::database::schema
