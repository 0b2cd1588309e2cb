/*
 * Describes the training, evaluation and skills-matrix tables as data: trainingTables returns one
 * Table per table. The five helpers in the anonymous namespace fix the column shapes that repeat,
 * so every company column, flag, hour total, amount and time slot is declared the same way.
 * Nothing touches a database here; createStatements and limitStatements render the descriptions
 * through a Dialect. Column order in each description is the order a positional insert fills, so
 * reordering a column, or adding one in the middle, changes what those screens write.
 */
#include "database/Schema.h"

// The training tables (capa_*, capamatriz_*) of this program. Ids the database hands out are identity
// columns. Where screens insert positionally (VALUES without a column list) the table lists exactly
// those columns in that order, and an identity, if any, comes last.
namespace capa::database::schema {

using namespace Qt::Literals::StringLiterals;

namespace {

// The company that owns a row, always named empresa and always not null, so that the unique
// indexes below that begin with empresa name the same column in every table. capa_tipocurso and
// capa_evalEncabezado declare their empresa as numeric(3, 0) instead, so those two columns do not
// come from here.
Column company()
{
    return integer(u"empresa"_s, true);
}

// A one-character code column that accepts null. The default is passed through as a quoted SQL
// literal, for example flag(u"stps"_s, u"'S'"_s) becomes text(stps, 1, false, 'S'). The defaults
// used below are 'S' for stps, 'N' for automatico, matrizhabilidades and externo, and 'A' for the
// instructor's estatus. With a length of 1, a two-letter value such as 'SI' is beyond the declared
// length; the attendance columns, asistencia and asistio, are declared with length 2 for that
// reason.
Column flag(const QString &name, const QString &defaultValue = {})
{
    return text(name, 1, false, defaultValue);
}

// Hour totals as numeric(12, 2). A precision of 12 with a scale of 2 leaves ten digits before the
// point, so the largest value is 9999999999.99. The tothoras columns of capa_curso,
// capa_programacion and capa_Entrenamiento all take this shape.
Column hours(const QString &name)
{
    return numeric(name, 12, 2);
}

// Amounts as numeric(14, 2), with twelve digits before the point. It is used by costo_persona in
// capa_curso, costopersona in capa_programacion and costoPersona in capa_Entrenamiento; their
// names differ, but their size does not.
Column money(const QString &name)
{
    return numeric(name, 14, 2);
}

// A time of day kept as text rather than as a time type. The form 'HH:MM:SS' is 2 + 1 + 2 + 1 + 2
// = 8 characters, for example '08:30:00', so the length fits that form exactly. Anything longer,
// such as a value with fractions of a second, is beyond the declared length.
Column clock(const QString &name) // 'HH:MM:SS'
{
    return text(name, 8);
}

} // namespace

// Builds a new list on every call. Tables with an identity leave the primary key list empty. The
// others either name a key or rely on unique indexes. capa_evalEncabezado and capa_firmas key on
// empresa alone, which allows one row per company. capamatriz_area, capamatriz_linea and
// capamatriz_operacion key on the typed id within the company. In the positional tables the
// identity comes last: capa_Entrenamiento lists seventeen columns before idEntrenamiento, so an
// insert of seventeen values fills exactly those, and the engine supplies the eighteenth.
QList<Table> trainingTables()
{
    // Unique indexes that start with empresa let a key repeat across companies but not within one.
    // A course clave 'ABC' may exist for companies 1 and 2, but a second 'ABC' in company 1 is
    // refused. capa_empleadoProgramacion pairs a unique (empresa, idProgramacion, codigo), which
    // enrols a worker once per scheduled course, with a plain (empresa, codigo) index. Defaults
    // are SQL literals: quoted text such as 'ACTIVO', bare numbers such as 0, and
    // CURRENT_TIMESTAMP for capa_instructor.fechaalta, which the engine evaluates at insert time.
    return {
        {u"capa_curso"_s,
         {identity(u"idcurso"_s),
          company(),
          text(u"clave"_s, 30, true),
          text(u"nombre"_s, 250, true),
          text(u"idtipocurso"_s, 10),
          integer(u"idtemario"_s),
          integer(u"idtemariointerno"_s),
          hours(u"tothoras"_s),
          money(u"costo_persona"_s),
          integer(u"capacidad"_s),
          text(u"estatus"_s, 10, false, u"'ACTIVO'"_s),
          flag(u"stps"_s, u"'S'"_s),
          flag(u"automatico"_s, u"'N'"_s),
          flag(u"matrizhabilidades"_s, u"'N'"_s),
          text(u"iddenominacion"_s, 4), // STPS thematic area key
          integer(u"puntos"_s, false, u"0"_s),
          text(u"objetivo"_s, 250),
          integer(u"idactividad"_s),
          text(u"clavestps"_s, 30),
          integer(u"ordentipocurso"_s, false, u"0"_s),
          integer(u"numeroconsecutivo"_s, false, u"0"_s)},
         {},
         {unique({u"empresa"_s, u"clave"_s})}},
        // Positional: (empresa, idTipoCurso, nombre); the key is typed by the user.
        {u"capa_tipocurso"_s,
         {numeric(u"empresa"_s, 3, 0, true), text(u"idtipocurso"_s, 10, true), text(u"nombre"_s, 100)},
         {},
         {unique({u"empresa"_s, u"idtipocurso"_s})}},
        {u"capa_temario"_s,
         {identity(u"idtemario"_s), company(), text(u"nombre"_s, 49, true), text(u"descripcion"_s, 250),
          text(u"ubicacion"_s, 255), text(u"carpeta"_s, 255)},
         {},
         {unique({u"empresa"_s, u"nombre"_s})}},
        {u"capa_temariointerno"_s,
         {identity(u"idtemariointerno"_s), company(), text(u"clave"_s, 15, true), text(u"nombre"_s, 250)},
         {},
         {unique({u"empresa"_s, u"clave"_s})}},
        {u"capa_tema"_s,
         {identity(u"idtema"_s), company(), integer(u"idtemariointerno"_s, true), text(u"clave"_s, 15, true),
          text(u"nombre"_s, 250), integer(u"idinstructor"_s), numeric(u"duracion"_s, 6, 2), integer(u"orden"_s)},
         {},
         {unique({u"empresa"_s, u"idtemariointerno"_s, u"clave"_s})}},
        {u"capa_catalogoarea"_s,
         {identity(u"idarea"_s), company(), text(u"clave"_s, 10, true), text(u"nombre"_s, 100),
          text(u"idtipocurso"_s, 10), integer(u"orden"_s)},
         {},
         {unique({u"empresa"_s, u"clave"_s})}},
        {u"capa_institucion"_s,
         {identity(u"idinstitucion"_s), company(), text(u"clave"_s, 34, true), text(u"nombre"_s, 250),
          text(u"direccion"_s, 250), text(u"ciudad"_s, 80), text(u"estado"_s, 40), text(u"telefono"_s, 20),
          text(u"fax"_s, 20), text(u"contacto"_s, 100), text(u"email"_s, 100), text(u"rfc"_s, 100),
          date(u"fechaalta"_s), text(u"clavestps"_s, 34)},
         {},
         {unique({u"empresa"_s, u"clave"_s})}},
        {u"capa_instructor"_s,
         {identity(u"idinstructor"_s), company(), text(u"nombre"_s, 100, true), text(u"rfc"_s, 13),
          text(u"direccion"_s, 250), text(u"idciudad"_s, 80), text(u"idestado"_s, 40), text(u"telefono"_s, 30),
          text(u"email"_s, 100), date(u"fecharegistro"_s), integer(u"idinstitucion"_s), flag(u"externo"_s, u"'N'"_s),
          text(u"registrostps"_s, 40), dateTime(u"fechaalta"_s, false, u"CURRENT_TIMESTAMP"_s),
          flag(u"estatus"_s, u"'A'"_s), text(u"imagenfirma"_s, 255)},
         {},
         {index({u"empresa"_s, u"nombre"_s})}},
        {u"capa_cursoinstructor"_s,
         {company(), integer(u"idcurso"_s, true), integer(u"idinstructor"_s, true)},
         {},
         {unique({u"empresa"_s, u"idcurso"_s, u"idinstructor"_s})}},
        // Positional: (empresa, idLugar, lugar); the key is typed by the user and stored by scheduling.
        {u"capa_lugar"_s,
         {company(), text(u"idlugar"_s, 10, true), text(u"lugar"_s, 100)},
         {},
         {unique({u"empresa"_s, u"idlugar"_s})}},
        // Positional: (empresa, ocupacion, idcurso, minimum grade).
        {u"capa_puestocurso"_s,
         {company(), text(u"ocupacion"_s, 10, true), integer(u"idcurso"_s, true),
          numeric(u"calificacion_minima"_s, 6, 2, false, u"0"_s)},
         {},
         {unique({u"empresa"_s, u"ocupacion"_s, u"idcurso"_s})}},
        // Positional: (empresa, idcatalogo, ocupacion); one national occupation per payroll position.
        {u"capa_relacionpuestos"_s,
         {company(), integer(u"idcatalogo"_s, true), text(u"ocupacion"_s, 10, true)},
         {},
         {unique({u"empresa"_s, u"ocupacion"_s})}},
        {u"capa_programacion"_s,
         {identity(u"idProgramacion"_s),
          company(),
          integer(u"idcurso"_s, true),
          text(u"idlugar"_s, 10),
          integer(u"idinstructor"_s),
          date(u"finicial"_s),
          date(u"ffinal"_s),
          clock(u"horaini1"_s),
          clock(u"horafin1"_s),
          clock(u"horaini2"_s),
          clock(u"horafin2"_s),
          hours(u"tothoras"_s),
          money(u"costopersona"_s),
          integer(u"capacidad"_s),
          flag(u"stps"_s, u"'S'"_s),
          text(u"norma"_s, 30),
          text(u"modalidad"_s, 10), // STPS modality key
          text(u"objetivo"_s, 10),  // STPS objective key
          date(u"fechareprogramacion"_s),
          text(u"motivoreprogramacion"_s, 250),
          integer(u"idreprogramacion"_s)},
         {},
         {index({u"empresa"_s, u"finicial"_s}), index({u"empresa"_s, u"idcurso"_s})}},
        {u"capa_reprogramacion"_s,
         {identity(u"idreprogramacion"_s), company(), integer(u"idProgramacion"_s, true), date(u"fecha"_s),
          date(u"fechaanterior"_s), text(u"motivo"_s, 250)},
         {},
         {index({u"empresa"_s, u"idProgramacion"_s})}},
        // Positional: (empresa, codigo, idProgramacion, calificacion, asistencia, comentarios).
        {u"capa_empleadoProgramacion"_s,
         {company(), integer(u"codigo"_s, true), integer(u"idProgramacion"_s, true),
          numeric(u"calificacion"_s, 6, 2, false, u"0"_s), text(u"asistencia"_s, 2), text(u"comentarios"_s, 250)},
         {},
         {unique({u"empresa"_s, u"idProgramacion"_s, u"codigo"_s}), index({u"empresa"_s, u"codigo"_s})}},
        // Positional: (empresa, idcurso, codigo).
        {u"capa_EmpleadoCurso"_s,
         {company(), integer(u"idcurso"_s, true), integer(u"codigo"_s, true)},
         {},
         {unique({u"empresa"_s, u"idcurso"_s, u"codigo"_s})}},
        // Positional: seventeen values, the id last.
        {u"capa_Entrenamiento"_s,
         {company(), integer(u"codigo"_s, true), integer(u"idcurso"_s), text(u"idlugar"_s, 10),
          integer(u"idInstructor"_s), date(u"finicial"_s), date(u"ffinal"_s), clock(u"horaini1"_s),
          clock(u"horafin1"_s), clock(u"horaini2"_s), clock(u"horafin2"_s), hours(u"tothoras"_s),
          money(u"costoPersona"_s), flag(u"stps"_s), text(u"asistio"_s, 2), numeric(u"calificacion"_s, 6, 2),
          text(u"comentarios"_s, 250), identity(u"idEntrenamiento"_s)},
         {},
         {index({u"empresa"_s, u"codigo"_s})}},
        // Positional: (empresa, tipo), the id last.
        {u"capa_evaltipoPregunta"_s, {company(), text(u"tipo"_s, 100), identity(u"idtipo"_s)}, {}, {}},
        // Positional: (empresa, idtipo, texto, orden), the id last.
        {u"capa_EvalPregunta"_s,
         {company(), integer(u"idtipo"_s), text(u"texto"_s, 500), integer(u"orden"_s), identity(u"idPregunta"_s)},
         {},
         {}},
        // Positional: (empresa, nombre, imagen, valor, orden), the id last.
        {u"capa_evalcalificacion"_s,
         {company(), text(u"nombre"_s, 50), text(u"imagen"_s, 255), numeric(u"valor"_s, 6, 2), integer(u"orden"_s),
          identity(u"idCalificacion"_s)},
         {},
         {}},
        // One answer per question of one evaluation; the program numbers evaluations itself.
        {u"capa_Evaluacion"_s,
         {integer(u"idEvaluacion"_s, true), integer(u"idPregunta"_s, true), integer(u"idCalificacion"_s)},
         {},
         {index({u"idEvaluacion"_s})}},
        {u"capa_evalprogra"_s,
         {company(), integer(u"idprogramacion"_s, true), integer(u"idevaluacion"_s, true)},
         {},
         {unique({u"empresa"_s, u"idprogramacion"_s, u"idevaluacion"_s})}},
        {u"capa_evalEncabezado"_s,
         {numeric(u"empresa"_s, 3, 0, true), text(u"encabezado"_s, 200), text(u"pie"_s, 200)},
         {u"empresa"_s},
         {}},
        // Positional: eight values in this order; no id.
        {u"capa_piedepagina"_s,
         {company(), text(u"nombre"_s, 100, true), text(u"reporte"_s, 100), text(u"ubicacion"_s, 100),
          text(u"lado"_s, 1), text(u"texto"_s, 500), text(u"ladosup"_s, 1), text(u"textosup"_s, 500)},
         {},
         {unique({u"empresa"_s, u"nombre"_s})}},
        {u"capa_empresaBase"_s, {integer(u"empresa"_s)}, {}, {}},
        {u"capa_firmas"_s,
         {company(), text(u"logo"_s, 255), text(u"firmaempresa"_s, 255), text(u"firmatrabajadores"_s, 255),
          text(u"nombreempresa"_s, 150), text(u"nombretrabajadores"_s, 150)},
         {u"empresa"_s},
         {}},
        // The SMTP account for the whole database (one row).
        {u"capa_configuramail"_s,
         {text(u"servidor"_s, 100), text(u"mail"_s, 100), text(u"puerto"_s, 10), text(u"conCopiaPara"_s, 100),
          text(u"mail_user"_s, 50), text(u"mail_pwd"_s, 100), text(u"autenticacion"_s, 2),
          text(u"tipoAutenticacion"_s, 60), text(u"nombreMail"_s, 100), text(u"puestoMail"_s, 100), text(u"ssl"_s, 2),
          text(u"tsl"_s, 2), text(u"mailRH"_s, 100)},
         {},
         {}},
        // Income-tax activities with their unit of measure, and the ones attached to a course.
        {u"capa_actividadmedida"_s,
         {identity(u"idactividad"_s), company(), text(u"clave"_s, 20, true), text(u"actividad"_s, 150),
          text(u"unidadmedida"_s, 60), numeric(u"equivalencia"_s, 14, 4), numeric(u"valor"_s, 14, 2)},
         {},
         {unique({u"empresa"_s, u"clave"_s})}},
        {u"capa_actividadmedidadetalle"_s,
         {identity(u"iddetalle"_s), company(), integer(u"idcurso"_s, true), integer(u"idactividad"_s),
          text(u"clave"_s, 20), text(u"actividad"_s, 150), text(u"unidadmedida"_s, 60),
          numeric(u"equivalencia"_s, 14, 4), numeric(u"valor"_s, 14, 2)},
         {},
         {index({u"empresa"_s, u"idcurso"_s})}},
        // Skills matrix: areas, lines and operations are identified by the keys users type.
        {u"capamatriz_area"_s,
         {company(), text(u"idarea"_s, 20, true), text(u"nombre"_s, 100)},
         {u"empresa"_s, u"idarea"_s},
         {}},
        {u"capamatriz_linea"_s,
         {company(), text(u"idlinea"_s, 20, true), text(u"nombre"_s, 100), integer(u"orden"_s)},
         {u"empresa"_s, u"idlinea"_s},
         {}},
        {u"capamatriz_operacion"_s,
         {company(), text(u"idoperacion"_s, 20, true), text(u"nombre"_s, 100), integer(u"orden"_s),
          numeric(u"polivalencia"_s, 6, 2), integer(u"idcurso"_s), integer(u"secuencia"_s)},
         {u"empresa"_s, u"idoperacion"_s},
         {}},
        {u"capamatriz_arealinea"_s,
         {company(), text(u"idarea"_s, 20, true), text(u"idlinea"_s, 20, true)},
         {},
         {unique({u"empresa"_s, u"idarea"_s, u"idlinea"_s})}},
        {u"capamatriz_lineaoperacion"_s,
         {company(), text(u"idarea"_s, 20, true), text(u"idlinea"_s, 20, true), text(u"idoperacion"_s, 20, true)},
         {},
         {unique({u"empresa"_s, u"idarea"_s, u"idlinea"_s, u"idoperacion"_s})}},
        {u"capamatriz_calificacion"_s,
         {identity(u"idcalificacion"_s), company(), text(u"nombre"_s, 20, true), integer(u"valor"_s)},
         {},
         {unique({u"empresa"_s, u"nombre"_s})}},
        {u"capamatriz_captura"_s,
         {identity(u"idcaptura"_s), company(), integer(u"codigo"_s, true), text(u"idlinea"_s, 20, true),
          text(u"idoperacion"_s, 20, true), text(u"calificacion"_s, 20), date(u"fecha"_s)},
         {},
         {index({u"empresa"_s, u"codigo"_s}), index({u"empresa"_s, u"idlinea"_s, u"idoperacion"_s})}},
        // One customer's staging rows for the STPS lists, reviewed before the workbooks are written.
        {u"capaDravoniCursos"_s,
         {identity(u"idRegistro"_s),
          company(),
          text(u"curp"_s, 18),
          text(u"nombre"_s, 60),
          text(u"primerapellido"_s, 60),
          text(u"segundoapellido"_s, 60),
          integer(u"estado"_s),
          integer(u"municipio"_s),
          integer(u"ocupacion"_s),
          integer(u"nivelestudios"_s),
          integer(u"documentoprobatorio"_s),
          integer(u"institucion"_s),
          text(u"curso"_s, 30),
          text(u"nombrecurso"_s, 250),
          integer(u"areatematica"_s),
          integer(u"duracion"_s),
          date(u"fechainicio"_s),
          date(u"fechafinal"_s),
          text(u"claveinstructor"_s, 30),
          text(u"rfcinstructor"_s, 13),
          text(u"modalidad"_s, 10),
          text(u"objetivo"_s, 10),
          text(u"capacitacion"_s, 10)},
         {},
         {index({u"empresa"_s, u"fechafinal"_s})}},
    };
}

} // namespace capa::database::schema
