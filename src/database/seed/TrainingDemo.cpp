/*
 * Fills the training catalogue of demo company 1 in three stages. First come course types, places
 * and thematic areas. Next come two institutions, four instructors, eleven syllabus documents and
 * eleven internal syllabi with their topics. Last come eleven courses with their instructors and
 * the positions that require them. Rows whose generated ids later rows need are inserted one at a
 * time with insertReturningId, and those ids are kept in hashes keyed by name or key, so each
 * stage depends on the earlier ones having run. Rows nobody refers to by id go through
 * BatchInsert, and a final update marks one course as automatic.
 */
#include "data/DbSession.h"
#include "database/seed/BatchInsert.h"
#include "database/seed/Seed.h"

#include <QDate>
#include <QHash>

// A starting training catalogue for the first demo company, so that a new user finds courses,
// places, instructors and syllabi to print, schedule and edit instead of empty screens. Only the
// program's demo database gets it; the test databases keep their catalogues empty.
namespace capa::database::seeds {

using namespace Qt::Literals::StringLiterals;

namespace {

// Every row below is written for this company id, and the UPDATE at the end filters on it too.
constexpr int company = 1;

// One course as the list below declares it, initialised by position, so a new field must be added
// at the same spot in every entry. Syllabus, internal syllabus and instructors are keys into the
// hashes built earlier, not ids.
struct Course {
    QString key, name, type, area; // area: STPS thematic area
    // hours goes to tothoras and cost to costo_persona; a cost of 0 is stored as 0, not as null.
    double hours, cost;
    // Written to the capacidad column.
    int capacity;
    QString syllabus;         // key into the documents below, or empty
    QString internalSyllabus; // key of an internal syllabus, or empty
    QStringList instructors;  // instructor names
    QStringList positions;    // positions that require the course
    QString objective;
};

} // namespace

// Nothing here looks for rows already present, so a second call on the same database inserts the
// whole catalogue again.
void seedDemoTraining(DbSession &session)
{
    {
        // Course types come first: the areas and the courses below name them by their key in
        // idtipocurso ("SEG", "CAL"...). Each BatchInsert sits in its own block, so it is gone
        // before the next table is filled.
        BatchInsert types(session, u"capa_tipocurso"_s, {u"empresa"_s, u"idtipocurso"_s, u"nombre"_s});
        types.add({company, u"SEG"_s, u"SEGURIDAD E HIGIENE"_s});
        types.add({company, u"CAL"_s, u"CALIDAD"_s});
        types.add({company, u"PRO"_s, u"PRODUCTIVIDAD"_s});
        types.add({company, u"TEC"_s, u"TÉCNICO OPERATIVO"_s});
        types.add({company, u"DH"_s, u"DESARROLLO HUMANO"_s});
    }
    {
        // No other row inserted here refers to a place.
        BatchInsert places(session, u"capa_lugar"_s, {u"empresa"_s, u"idlugar"_s, u"lugar"_s});
        places.add({company, u"AULA1"_s, u"AULA DE CAPACITACIÓN 1"_s});
        places.add({company, u"AULA2"_s, u"AULA DE CAPACITACIÓN 2"_s});
        places.add({company, u"SALAJ"_s, u"SALA DE JUNTAS DE DIRECCIÓN"_s});
        places.add({company, u"PLANTA"_s, u"PISO DE PRODUCCIÓN"_s});
        places.add({company, u"EXT"_s, u"INSTALACIONES DEL PROVEEDOR"_s});
    }
    {
        // orden numbers the areas 1 to 3 in the order shown, and each area names one of the type
        // keys above.
        BatchInsert areas(session, u"capa_catalogoarea"_s,
                          {u"empresa"_s, u"clave"_s, u"nombre"_s, u"idtipocurso"_s, u"orden"_s});
        areas.add({company, u"SEGIND"_s, u"SEGURIDAD INDUSTRIAL"_s, u"SEG"_s, 1});
        areas.add({company, u"CALPRO"_s, u"CALIDAD EN EL PROCESO"_s, u"CAL"_s, 2});
        areas.add({company, u"MANTTO"_s, u"MANTENIMIENTO INDUSTRIAL"_s, u"TEC"_s, 3});
    }

    // Spelled as the instructor and institution screens offer it, so a record re-saved unchanged stays the same.
    const QString state = u"COAHUILA"_s;
    // Both institution inserts share these twelve columns, so each value list keeps this order;
    // the last two are the registration date and clavestps, which is empty for the internal
    // institution.
    const QStringList institutionColumns{u"empresa"_s, u"clave"_s,  u"nombre"_s,    u"direccion"_s,
                                         u"ciudad"_s,  u"estado"_s, u"telefono"_s,  u"contacto"_s,
                                         u"email"_s,   u"rfc"_s,    u"fechaalta"_s, u"clavestps"_s};
    // The new row's idinstitucion, returned by the insert, becomes the institution of the two
    // internal instructors.
    const qlonglong internal =
        insertReturningId(session, u"capa_institucion"_s, u"idinstitucion"_s, institutionColumns,
                          {company, u"MINSA"_s, u"MANUFACTURAS INDUSTRIALES DEL NORTE (CAPACITACIÓN INTERNA)"_s,
                           u"Blvd. Isidro López Zertuche 4650"_s, u"Ramos Arizpe"_s, state, u"844 411 2300"_s,
                           u"Lic. Mariana Cárdenas Villarreal"_s, u"capacitacion@minsa.com.mx"_s, u"MIN030515924"_s,
                           QDate(2015, 1, 12), QString()});
    // Its id goes to the two instructors added with outside = true.
    const qlonglong external =
        insertReturningId(session, u"capa_institucion"_s, u"idinstitucion"_s, institutionColumns,
                          {company, u"SISENOR"_s, u"SEGURIDAD INDUSTRIAL DEL NORESTE, S.C."_s,
                           u"Av. Universidad 1120, Col. Latinoamericana"_s, u"Saltillo"_s, state, u"844 415 7788"_s,
                           u"Ing. Héctor Saucedo Ríos"_s, u"cursos@sisenor.com.mx"_s, u"SIN090311KT5"_s,
                           QDate(2018, 6, 4), u"SIN090311KT5-0013"_s});

    // Eleven columns; every instructor shares the city, state, phone and registration date given
    // in the lambda, so only name, rfc, institution, the S/N flag, email and registration differ.
    const QStringList instructorColumns{u"empresa"_s,       u"nombre"_s,   u"rfc"_s,         u"idciudad"_s,
                                        u"idestado"_s,      u"telefono"_s, u"email"_s,       u"fecharegistro"_s,
                                        u"idinstitucion"_s, u"externo"_s,  u"registrostps"_s};
    // Instructor name to its generated idinstructor. Topics and course teachers look names up
    // here, and QHash::value answers 0 for a name never added, so names must match exactly,
    // accents included.
    QHash<QString, qlonglong> instructors;
    // outside is stored in externo as "S" or "N"; the internal instructors pass no STPS
    // registration.
    const auto addInstructor = [&](const QString &name, const QString &rfc, qlonglong institution, bool outside,
                                   const QString &email, const QString &registration) {
        instructors.insert(
            name, insertReturningId(session, u"capa_instructor"_s, u"idinstructor"_s, instructorColumns,
                                    {company, name, rfc, u"Ramos Arizpe"_s, state, u"844 411 2300"_s, email,
                                     QDate(2019, 2, 1), institution, outside ? u"S"_s : u"N"_s, registration}));
    };
    addInstructor(u"JOSÉ LUIS MEDINA ESCOBEDO"_s, u"MEEL780312QW1"_s, internal, false, u"jmedina@minsa.com.mx"_s, {});
    addInstructor(u"ADRIANA FLORES CEPEDA"_s, u"FOCA850922H45"_s, internal, false, u"aflores@minsa.com.mx"_s, {});
    addInstructor(u"HÉCTOR SAUCEDO RÍOS"_s, u"SARH710405JK2"_s, external, true, u"hsaucedo@sisenor.com.mx"_s,
                  u"SARH710405JK2-0005"_s);
    addInstructor(u"PATRICIA VALDÉS ZERTUCHE"_s, u"VAZP800117LM8"_s, external, true, u"pvaldes@sisenor.com.mx"_s,
                  u"VAZP800117LM8-0009"_s);

    // Document name to its idtemario; a course's syllabus field is a key of this hash.
    QHash<QString, qlonglong> documents;
    const QStringList documentColumns{u"empresa"_s, u"nombre"_s, u"descripcion"_s, u"ubicacion"_s, u"carpeta"_s};
    const auto addDocument = [&](const QString &name, const QString &description, const QString &file) {
        // Both ubicacion and carpeta come from this folder: "nom004.pdf" is stored with location
        // "/srv/capacitacion/temarios/nom004.pdf" and folder "/srv/capacitacion/temarios".
        const QString folder = u"/srv/capacitacion/temarios"_s;
        documents.insert(name, insertReturningId(session, u"capa_temario"_s, u"idtemario"_s, documentColumns,
                                                 {company, name, description, folder + u'/' + file, folder}));
    };
    addDocument(u"MONTACARGAS"_s, u"Manual del participante y examen práctico de montacargas"_s, u"montacargas.pdf"_s);
    addDocument(u"NOM-004-STPS"_s, u"Protección y dispositivos de seguridad en maquinaria"_s, u"nom004.pdf"_s);
    addDocument(u"CORE TOOLS"_s, u"Herramientas de calidad automotriz: APQP, PPAP, AMEF, MSA, SPC"_s,
                u"core-tools.pdf"_s);
    addDocument(u"5S"_s, u"Metodología 5S y control visual"_s, u"5s.pdf"_s);
    addDocument(u"EXTINTORES"_s, u"Clases de fuego, tipos de extintor y práctica con fuego controlado"_s,
                u"extintores.pdf"_s);
    addDocument(u"NOM-027-STPS"_s, u"Seguridad e higiene en actividades de soldadura y corte"_s, u"nom027.pdf"_s);
    addDocument(u"INSPECCIÓN TROQUELADO"_s, u"Plan de control y catálogo de defectos de piezas troqueladas"_s,
                u"inspeccion-troquelado.pdf"_s);
    addDocument(u"NEUMÁTICA"_s, u"Manual de mantenimiento de circuitos neumáticos"_s, u"neumatica.pdf"_s);
    addDocument(u"ROBOTS DE SOLDADURA"_s, u"Programación de trayectorias y parámetros de robots de soldadura"_s,
                u"robots-soldadura.pdf"_s);
    addDocument(u"LIDERAZGO"_s, u"Guía del supervisor: comunicación, delegación y retroalimentación"_s,
                u"liderazgo.pdf"_s);
    addDocument(u"EXCEL INTERMEDIO"_s, u"Cuaderno de ejercicios de Excel intermedio"_s, u"excel-intermedio.pdf"_s);

    // Syllabus key ("TI-MONTA") to its idtemariointerno, read by the course loop.
    QHash<QString, qlonglong> internalSyllabi;
    // Each tuple is topic key, name, hours (to duracion) and instructor name; an empty name stores
    // a null idinstructor.
    const auto addInternalSyllabus = [&](const QString &key, const QString &name,
                                         const QList<std::tuple<QString, QString, double, QString>> &topics) {
        // The syllabus row goes in first because every topic row carries its id.
        const qlonglong id = insertReturningId(session, u"capa_temariointerno"_s, u"idtemariointerno"_s,
                                               {u"empresa"_s, u"clave"_s, u"nombre"_s}, {company, key, name});
        internalSyllabi.insert(key, id);
        // A new batch for each syllabus, ending when the lambda returns.
        BatchInsert rows(session, u"capa_tema"_s,
                         {u"empresa"_s, u"idtemariointerno"_s, u"clave"_s, u"nombre"_s, u"idinstructor"_s,
                          u"duracion"_s, u"orden"_s});
        // Pre-increment numbers topics from 1 in list order: TI-MONTA's T1 to T4 get orden 1 to 4.
        int order = 0;
        for (const auto &[topicKey, topicName, hours, instructor] : topics)
            rows.add({company, id, topicKey, topicName,
                      instructor.isEmpty() ? QVariant() : QVariant(instructors.value(instructor)), hours, ++order});
    };
    // Internal syllabi follow the instructors because a topic with an instructor name needs that
    // instructor's id already in the hash.
    addInternalSyllabus(u"TI-MONTA"_s, u"OPERACIÓN SEGURA DE MONTACARGAS"_s,
                        {{u"T1"_s, u"REGLAMENTO INTERNO DE CIRCULACIÓN"_s, 1, {}},
                         {u"T2"_s, u"INSPECCIÓN PREVIA AL USO"_s, 1.5, u"JOSÉ LUIS MEDINA ESCOBEDO"_s},
                         {u"T3"_s, u"ESTABILIDAD Y CAPACIDAD DE CARGA"_s, 2, {}},
                         {u"T4"_s, u"PRÁCTICA SUPERVISADA"_s, 3.5, u"JOSÉ LUIS MEDINA ESCOBEDO"_s}});
    addInternalSyllabus(u"TI-5S"_s, u"METODOLOGÍA 5S"_s,
                        {{u"T1"_s, u"CLASIFICAR Y ORDENAR"_s, 1.5, {}},
                         {u"T2"_s, u"LIMPIAR Y ESTANDARIZAR"_s, 1.5, {}},
                         {u"T3"_s, u"DISCIPLINA Y AUDITORÍAS"_s, 1, u"ADRIANA FLORES CEPEDA"_s}});
    addInternalSyllabus(u"TI-PRENSAS"_s, u"SEGURIDAD EN LA OPERACIÓN DE PRENSAS"_s,
                        {{u"T1"_s, u"DISPOSITIVOS DE SEGURIDAD DE LA NOM-004-STPS"_s, 2, {}},
                         {u"T2"_s, u"BLOQUEO Y ETIQUETADO DE ENERGÍAS"_s, 2, {}},
                         {u"T3"_s, u"OPERACIÓN SEGURA DE LA PRENSA"_s, 4, u"JOSÉ LUIS MEDINA ESCOBEDO"_s}});
    addInternalSyllabus(u"TI-EXTIN"_s, u"USO Y MANEJO DE EXTINTORES"_s,
                        {{u"T1"_s, u"QUÍMICA Y CLASES DE FUEGO"_s, 1, {}},
                         {u"T2"_s, u"TIPOS DE EXTINTOR Y SU USO"_s, 1, {}},
                         {u"T3"_s, u"PRÁCTICA CON FUEGO CONTROLADO"_s, 2, u"PATRICIA VALDÉS ZERTUCHE"_s}});
    addInternalSyllabus(u"TI-SOLDA"_s, u"SEGURIDAD EN PROCESOS DE SOLDADURA"_s,
                        {{u"T1"_s, u"RIESGOS DE LA SOLDADURA Y EL CORTE"_s, 2, {}},
                         {u"T2"_s, u"EQUIPO DE PROTECCIÓN PERSONAL"_s, 1, {}},
                         {u"T3"_s, u"PERMISOS DE TRABAJO EN CALIENTE"_s, 1, {}},
                         {u"T4"_s, u"PRÁCTICA SUPERVISADA"_s, 2, u"JOSÉ LUIS MEDINA ESCOBEDO"_s}});
    // TI-CORE's topics add 6 + 4 + 6 + 4 + 4 = 24 hours, the same as CAL-001's tothoras; the two
    // totals are stored separately and nothing here checks one against the other.
    addInternalSyllabus(u"TI-CORE"_s, u"HERRAMIENTAS DE CALIDAD AUTOMOTRIZ"_s,
                        {{u"T1"_s, u"PLANEACIÓN AVANZADA DE LA CALIDAD (APQP)"_s, 6, u"PATRICIA VALDÉS ZERTUCHE"_s},
                         {u"T2"_s, u"APROBACIÓN DE PIEZAS DE PRODUCCIÓN (PPAP)"_s, 4, {}},
                         {u"T3"_s, u"ANÁLISIS DE MODO Y EFECTO DE FALLA (AMEF)"_s, 6, u"PATRICIA VALDÉS ZERTUCHE"_s},
                         {u"T4"_s, u"ANÁLISIS DEL SISTEMA DE MEDICIÓN (MSA)"_s, 4, {}},
                         {u"T5"_s, u"CONTROL ESTADÍSTICO DEL PROCESO (SPC)"_s, 4, {}}});
    addInternalSyllabus(u"TI-INSPEC"_s, u"INSPECCIÓN DE PIEZAS TROQUELADAS"_s,
                        {{u"T1"_s, u"PLAN DE CONTROL Y HOJAS DE INSPECCIÓN"_s, 2, {}},
                         {u"T2"_s, u"DEFECTOS DE ESTAMPADO"_s, 2, u"ADRIANA FLORES CEPEDA"_s},
                         {u"T3"_s, u"INSTRUMENTOS DE MEDICIÓN"_s, 2, {}}});
    addInternalSyllabus(u"TI-NEUMA"_s, u"MANTENIMIENTO PREVENTIVO A SISTEMAS NEUMÁTICOS"_s,
                        {{u"T1"_s, u"FUNDAMENTOS DE NEUMÁTICA"_s, 4, {}},
                         {u"T2"_s, u"LECTURA DE DIAGRAMAS NEUMÁTICOS"_s, 4, {}},
                         {u"T3"_s, u"DIAGNÓSTICO DE FALLAS"_s, 4, u"HÉCTOR SAUCEDO RÍOS"_s},
                         {u"T4"_s, u"RUTINAS DE MANTENIMIENTO PREVENTIVO"_s, 4, u"HÉCTOR SAUCEDO RÍOS"_s}});
    addInternalSyllabus(u"TI-ROBOT"_s, u"PROGRAMACIÓN BÁSICA DE ROBOTS DE SOLDADURA"_s,
                        {{u"T1"_s, u"SEGURIDAD EN CELDAS ROBOTIZADAS"_s, 4, {}},
                         {u"T2"_s, u"PROGRAMACIÓN DE TRAYECTORIAS"_s, 8, u"HÉCTOR SAUCEDO RÍOS"_s},
                         {u"T3"_s, u"PARÁMETROS DE SOLDADURA"_s, 8, u"HÉCTOR SAUCEDO RÍOS"_s}});
    addInternalSyllabus(u"TI-LIDER"_s, u"LIDERAZGO PARA SUPERVISORES"_s,
                        {{u"T1"_s, u"EL PAPEL DEL SUPERVISOR"_s, 3, {}},
                         {u"T2"_s, u"COMUNICACIÓN EFECTIVA"_s, 3, u"ADRIANA FLORES CEPEDA"_s},
                         {u"T3"_s, u"DELEGACIÓN Y SEGUIMIENTO"_s, 3, {}},
                         {u"T4"_s, u"RETROALIMENTACIÓN Y MANEJO DE CONFLICTOS"_s, 3, u"ADRIANA FLORES CEPEDA"_s}});
    addInternalSyllabus(u"TI-EXCEL"_s, u"EXCEL INTERMEDIO PARA ADMINISTRATIVOS"_s,
                        {{u"T1"_s, u"FÓRMULAS Y FUNCIONES"_s, 3, {}},
                         {u"T2"_s, u"TABLAS DINÁMICAS"_s, 4, u"PATRICIA VALDÉS ZERTUCHE"_s},
                         {u"T3"_s, u"GRÁFICOS"_s, 3, {}}});

    // The courses in insertion order, each naming its document and internal syllabus by the keys
    // used above and its instructors by name. Positions such as "PR02" are written to
    // capa_puestocurso as they stand; none of them is created in this function.
    const QList<Course> courses{
        {u"SEG-001"_s,
         u"SEGURIDAD EN LA OPERACIÓN DE PRENSAS"_s,
         u"SEG"_s,
         u"6000"_s,
         8,
         0,
         20,
         u"NOM-004-STPS"_s,
         u"TI-PRENSAS"_s,
         {u"JOSÉ LUIS MEDINA ESCOBEDO"_s},
         {u"PR02"_s, u"PR01"_s},
         u"Operar las prensas con los dispositivos de seguridad de la NOM-004-STPS"_s},
        {u"SEG-002"_s,
         u"OPERACIÓN SEGURA DE MONTACARGAS"_s,
         u"SEG"_s,
         u"6000"_s,
         9,
         1850,
         10,
         u"MONTACARGAS"_s,
         u"TI-MONTA"_s,
         {u"HÉCTOR SAUCEDO RÍOS"_s},
         {u"AL02"_s, u"AL01"_s},
         u"Conducir el montacargas sin riesgo para las personas ni la carga"_s},
        {u"SEG-003"_s,
         u"USO Y MANEJO DE EXTINTORES"_s,
         u"SEG"_s,
         u"6000"_s,
         4,
         650,
         25,
         u"EXTINTORES"_s,
         u"TI-EXTIN"_s,
         {u"PATRICIA VALDÉS ZERTUCHE"_s},
         {u"PR02"_s, u"PR03"_s, u"PR05"_s, u"SH01"_s},
         u"Combatir un conato de incendio con el extintor adecuado"_s},
        {u"SEG-004"_s,
         u"SEGURIDAD EN PROCESOS DE SOLDADURA"_s,
         u"SEG"_s,
         u"6000"_s,
         6,
         0,
         15,
         u"NOM-027-STPS"_s,
         u"TI-SOLDA"_s,
         {u"JOSÉ LUIS MEDINA ESCOBEDO"_s},
         {u"PR03"_s, u"PR04"_s},
         u"Aplicar las medidas de la NOM-027-STPS en soldadura y corte"_s},
        {u"CAL-001"_s,
         u"HERRAMIENTAS DE CALIDAD AUTOMOTRIZ (CORE TOOLS)"_s,
         u"CAL"_s,
         u"1000"_s,
         24,
         4200,
         16,
         u"CORE TOOLS"_s,
         u"TI-CORE"_s,
         {u"PATRICIA VALDÉS ZERTUCHE"_s},
         {u"CA01"_s, u"CA02"_s, u"IP01"_s},
         u"Aplicar APQP, PPAP, AMEF, MSA y SPC en el producto del cliente"_s},
        {u"CAL-002"_s,
         u"INSPECCIÓN DE PIEZAS TROQUELADAS"_s,
         u"CAL"_s,
         u"1000"_s,
         6,
         0,
         12,
         u"INSPECCIÓN TROQUELADO"_s,
         u"TI-INSPEC"_s,
         {u"ADRIANA FLORES CEPEDA"_s},
         {u"CA01"_s},
         u"Detectar los defectos de estampado con el plan de control"_s},
        {u"PRO-001"_s,
         u"METODOLOGÍA 5S"_s,
         u"PRO"_s,
         u"1000"_s,
         4,
         0,
         25,
         u"5S"_s,
         u"TI-5S"_s,
         {u"ADRIANA FLORES CEPEDA"_s},
         {u"PR05"_s, u"PR06"_s},
         u"Ordenar y mantener limpia el área de trabajo"_s},
        {u"TEC-001"_s,
         u"MANTENIMIENTO PREVENTIVO A SISTEMAS NEUMÁTICOS"_s,
         u"TEC"_s,
         u"5000"_s,
         16,
         3100,
         10,
         u"NEUMÁTICA"_s,
         u"TI-NEUMA"_s,
         {u"HÉCTOR SAUCEDO RÍOS"_s},
         {u"MT01"_s, u"MT02"_s},
         u"Diagnosticar y corregir fallas de los circuitos neumáticos de las prensas"_s},
        {u"TEC-002"_s,
         u"PROGRAMACIÓN BÁSICA DE ROBOTS DE SOLDADURA"_s,
         u"TEC"_s,
         u"1000"_s,
         20,
         5600,
         8,
         u"ROBOTS DE SOLDADURA"_s,
         u"TI-ROBOT"_s,
         {u"HÉCTOR SAUCEDO RÍOS"_s},
         {u"PR04"_s},
         u"Ajustar trayectorias y parámetros de soldadura del robot"_s},
        {u"DH-001"_s,
         u"LIDERAZGO PARA SUPERVISORES"_s,
         u"DH"_s,
         u"7000"_s,
         12,
         2500,
         15,
         u"LIDERAZGO"_s,
         u"TI-LIDER"_s,
         {u"ADRIANA FLORES CEPEDA"_s},
         {u"PR01"_s, u"PR06"_s, u"MT02"_s},
         u"Dirigir al equipo de trabajo con comunicación efectiva"_s},
        {u"DH-002"_s,
         u"EXCEL INTERMEDIO PARA ADMINISTRATIVOS"_s,
         u"DH"_s,
         u"8000"_s,
         10,
         1200,
         12,
         u"EXCEL INTERMEDIO"_s,
         u"TI-EXCEL"_s,
         {u"PATRICIA VALDÉS ZERTUCHE"_s},
         {u"CF01"_s, u"CF02"_s, u"RH02"_s, u"CO01"_s},
         u"Elaborar reportes con fórmulas, tablas dinámicas y gráficos"_s},
    };
    // The order matches the value list in the loop, not the Course fields: area is written next to
    // last, to iddenominacion, after capacity.
    const QStringList courseColumns{
        u"empresa"_s,  u"clave"_s,         u"nombre"_s,    u"idtipocurso"_s,    u"idtemario"_s, u"idtemariointerno"_s,
        u"tothoras"_s, u"costo_persona"_s, u"capacidad"_s, u"iddenominacion"_s, u"objetivo"_s};
    // These two batches take rows from every pass of the loop, so they are declared outside it;
    // each row carries the course id the pass has just obtained.
    BatchInsert teachers(session, u"capa_cursoinstructor"_s, {u"empresa"_s, u"idcurso"_s, u"idinstructor"_s});
    BatchInsert required(session, u"capa_puestocurso"_s,
                         {u"empresa"_s, u"ocupacion"_s, u"idcurso"_s, u"calificacion_minima"_s});
    for (const Course &c : courses) {
        // An empty syllabus key stores null without touching the hash, while a non-empty key
        // missing from it would store 0. For example, SEG-002 is stored with 9 hours, cost 1850
        // per person and capacity 10.
        const qlonglong id = insertReturningId(
            session, u"capa_curso"_s, u"idcurso"_s, courseColumns,
            {company, c.key, c.name, c.type, c.syllabus.isEmpty() ? QVariant() : QVariant(documents.value(c.syllabus)),
             c.internalSyllabus.isEmpty() ? QVariant() : QVariant(internalSyllabi.value(c.internalSyllabus)), c.hours,
             c.cost, c.capacity, c.area, c.objective});
        // One capa_cursoinstructor row per listed instructor; every course here lists exactly one.
        for (const QString &instructor : c.instructors)
            teachers.add({company, id, instructors.value(instructor)});
        // Each position gets a row with calificacion_minima 0; CAL-001 adds three, for CA01, CA02
        // and IP01.
        for (const QString &position : c.positions)
            required.add({company, position, id, 0});
    }
    // Every new hire takes the fire-extinguisher course: automatic scheduling puts him on it.
    session.exec(u"UPDATE capa_curso SET automatico = 'S' WHERE empresa = ? AND clave = 'SEG-003'"_s, {company});
}

} // namespace capa::database::seeds
