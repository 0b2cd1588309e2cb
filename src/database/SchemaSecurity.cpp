/*
 * Describes the HR and security tables as plain data: securityTables builds each Table from the
 * Schema.h column builders, so every entry is a name, its columns in declared order, a primary key
 * list and its indexes. Nothing runs against a database here; createStatements renders each
 * description through a Dialect, and limitStatements adds the length checks. Fourteen tables are
 * listed. Only usuarios_intentos and perfiles take an identity column, and both leave the primary
 * key list empty, which the header's rule reads as the identity being the key.
 */
#include "database/Schema.h"

// Companies, workers, cost centres, positions, users and profiles: the tables the HR system keeps and
// this program reads. Their keys are assigned there, so they are plain columns, not identities.
namespace capa::database::schema {

// Builds a new list on every call and keeps no state between calls. Where the primary key list is
// empty and there is no identity, uniqueness comes only from indexes. perfil_usuarios and
// perfil_funcion refuse duplicate pairs and triples through unique indexes. hpwd and bitacora have
// plain indexes, so identical rows are kept. ctrl_usuarios has neither a key nor an index, so
// nothing in the schema stops a second settings row.
QList<Table> securityTables()
{
    // The quotes are part of the value because defaultValue holds an SQL literal; with them the
    // default is the one-character text S, which fits the length-1 activo columns of empleados and
    // usuarios that use it. The numeric defaults further down, 3 for intentos_permitidos and 30
    // for minutos_bloqueo, stay unquoted because they are integer literals.
    const QString yes = QStringLiteral("'S'");
    // Composite keys tie rows to a company. empleados and llaves both key on (empresa, codigo), so
    // a worker code may repeat across companies, and each worker has at most one llaves row.
    // centros and tabulador key their codes within the company in the same way. Text lengths
    // follow the fixed sizes of the values stored, for example 18 for curp, 13 for rfc and 11 for
    // nss and registro_patronal.
    return {
        {QStringLiteral("empresas"),
         {integer(QStringLiteral("empresa"), true), text(QStringLiteral("nombre_empresa"), 150, true),
          text(QStringLiteral("referencia"), 60), text(QStringLiteral("rfc"), 13),
          text(QStringLiteral("registro_patronal"), 11), text(QStringLiteral("actividad_empresa"), 150),
          text(QStringLiteral("calle"), 100), text(QStringLiteral("numero"), 20), text(QStringLiteral("colonia"), 80),
          text(QStringLiteral("municipio"), 80), text(QStringLiteral("estado"), 60),
          text(QStringLiteral("codigo_postal"), 5), text(QStringLiteral("telefono"), 30),
          text(QStringLiteral("email"), 100), text(QStringLiteral("representante_legal"), 150)},
         {QStringLiteral("empresa")},
         {}},
        {QStringLiteral("empleados"),
         {integer(QStringLiteral("empresa"), true),
          integer(QStringLiteral("codigo"), true),
          text(QStringLiteral("nombre"), 60, true),
          text(QStringLiteral("ap_paterno"), 60),
          text(QStringLiteral("ap_materno"), 60),
          text(QStringLiteral("curp"), 18),
          text(QStringLiteral("rfc"), 13),
          text(QStringLiteral("nss"), 11),
          text(QStringLiteral("email"), 100),
          text(QStringLiteral("sexo"), 1),
          date(QStringLiteral("fecha_nacimiento")),
          date(QStringLiteral("fecha_ingreso")),
          date(QStringLiteral("fecha_baja")),
          text(QStringLiteral("idestado"), 2), // INEGI state key, "01".."32"
          text(QStringLiteral("municipio"), 80),
          integer(QStringLiteral("nivel_estudios")),       // STPS education level 0..8
          integer(QStringLiteral("documento_probatorio")), // 1 título, 2 certificado, 3 diploma, 4 otro
          text(QStringLiteral("institucion_publica"), 1),  // 'S' public, 'N' private
          text(QStringLiteral("ultmov"), 1),               // last movement; 'B' = left the company
          text(QStringLiteral("activo"), 1, true, yes)},
         {QStringLiteral("empresa"), QStringLiteral("codigo")},
         {index({QStringLiteral("curp")})}},
        {QStringLiteral("centros"),
         {integer(QStringLiteral("empresa"), true), text(QStringLiteral("centro"), 12, true),
          text(QStringLiteral("nomdepto"), 100)},
         {QStringLiteral("empresa"), QStringLiteral("centro")},
         {}},
        {QStringLiteral("tabulador"),
         {integer(QStringLiteral("empresa"), true), text(QStringLiteral("ocupacion"), 10, true),
          text(QStringLiteral("actividad"), 100),
          text(QStringLiteral("sindicalizado"), 1, false, QStringLiteral("'N'"))},
         {QStringLiteral("empresa"), QStringLiteral("ocupacion")},
         {}},
        {QStringLiteral("llaves"),
         {integer(QStringLiteral("empresa"), true), integer(QStringLiteral("codigo"), true),
          text(QStringLiteral("centro"), 12), text(QStringLiteral("ocupacion"), 10)},
         {QStringLiteral("empresa"), QStringLiteral("codigo")},
         {}},
        {QStringLiteral("usuarios"),
         {text(QStringLiteral("usuario"), 30, true), text(QStringLiteral("descripcion"), 100),
          text(QStringLiteral("password"), 60), dateTime(QStringLiteral("expiracion")),
          text(QStringLiteral("activo"), 1, true, yes),
          dateTime(QStringLiteral("bloqueado_hasta"))}, // locked out until then after too many failures
         {QStringLiteral("usuario")},
         {}},
        // One row per failed login, cleared when the user gets in.
        {QStringLiteral("usuarios_intentos"),
         {identity(QStringLiteral("idintento")), text(QStringLiteral("usuario"), 30, true),
          text(QStringLiteral("sistema"), 2), dateTime(QStringLiteral("fecha"), true)},
         {},
         {index({QStringLiteral("usuario")})}},
        // Positional inserts write (usuario, fch_modifico, password): keep the order.
        {QStringLiteral("hpwd"),
         {text(QStringLiteral("usuario"), 30, true), dateTime(QStringLiteral("fch_modifico"), true),
          text(QStringLiteral("password"), 60)},
         {},
         {index({QStringLiteral("usuario"), QStringLiteral("fch_modifico")})}},
        {QStringLiteral("ctrl_usuarios"),
         {integer(QStringLiteral("dias_Vigencia")), integer(QStringLiteral("longitud_password")),
          integer(QStringLiteral("rotacion_password")), integer(QStringLiteral("requiere_numeros")),
          integer(QStringLiteral("dias_aviso")),
          integer(QStringLiteral("intentos_permitidos"), false, QStringLiteral("3")),
          integer(QStringLiteral("minutos_bloqueo"), false, QStringLiteral("30"))},
         {},
         {}},
        // `empresas` holds the companies the profile may see as "(1,2,7)"; "()" means all of them.
        {QStringLiteral("perfiles"),
         {identity(QStringLiteral("idperfil")), text(QStringLiteral("nombre"), 60),
          text(QStringLiteral("sistema"), 2, true), text(QStringLiteral("empresas"), 500)},
         {},
         {}},
        {QStringLiteral("perfil_usuarios"),
         {text(QStringLiteral("usuario"), 30, true), integer(QStringLiteral("idperfil"), true)},
         {},
         {unique({QStringLiteral("usuario"), QStringLiteral("idperfil")})}},
        {QStringLiteral("perfil_funcion"),
         {integer(QStringLiteral("idperfil"), true), text(QStringLiteral("funcion"), 1, true),
          text(QStringLiteral("opcion"), 3, true)},
         {},
         {unique({QStringLiteral("idperfil"), QStringLiteral("funcion"), QStringLiteral("opcion")})}},
        {QStringLiteral("opciones"),
         {text(QStringLiteral("sistema"), 2, true), text(QStringLiteral("funcion"), 1, true),
          text(QStringLiteral("opcion"), 3, true), text(QStringLiteral("descripcion"), 100)},
         {QStringLiteral("sistema"), QStringLiteral("funcion"), QStringLiteral("opcion")},
         {}},
        // The shared audit log; written with twelve positional values, so the order is fixed.
        {QStringLiteral("bitacora"),
         {integer(QStringLiteral("empresa")), dateTime(QStringLiteral("fecha")), text(QStringLiteral("hora"), 8),
          text(QStringLiteral("movimiento"), 1), integer(QStringLiteral("folio")), text(QStringLiteral("accion"), 100),
          text(QStringLiteral("detalle"), 255), text(QStringLiteral("referencia"), 100),
          text(QStringLiteral("usuario"), 30), text(QStringLiteral("equipo"), 100),
          text(QStringLiteral("observaciones"), 255), text(QStringLiteral("sistema"), 2)},
         {},
         {index({QStringLiteral("empresa"), QStringLiteral("fecha")})}},
    };
}

} // namespace capa::database::schema
