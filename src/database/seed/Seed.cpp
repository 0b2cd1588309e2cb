/*
 * Fills a new database inside one transaction. It first adds the STPS catalogues, the default
 * standard, the permission options of system CA and the password policy. It then either creates a
 * bare company with an admin user or calls the demo seeders that match the SeedKind. Large seeding
 * reports progress through the callback and runs ANALYZE after the commit. addUser and addProfile
 * are the helpers that create a login and a profile whose functions and users are linked by the
 * generated profile id.
 */
#include "database/seed/Seed.h"

#include "data/DbSession.h"
#include "data/PasswordCodec.h"
#include "database/Database.h"
#include "database/seed/BatchInsert.h"
#include "database/seed/Catalogs.h"

namespace capa::database {

using namespace Qt::Literals::StringLiterals;

namespace seeds {

namespace {

// The first letter of the option code is its function letter.
struct Option {
    QString option;
    QString description;
};

// The permission letters of system 'CA' and their options; E, F, K and R gate a main-window button only.
const QList<Option> &options()
{
    // Built once. allOptions and the opciones rows use this order.
    static const QList<Option> list{
        {u"A1"_s, u"Instituciones: nuevo"_s},
        {u"A2"_s, u"Instituciones: guardar"_s},
        {u"A3"_s, u"Instituciones: eliminar"_s},
        {u"A4"_s, u"Instituciones: imprimir"_s},
        {u"B1"_s, u"Instructores: nuevo"_s},
        {u"B2"_s, u"Instructores: guardar"_s},
        {u"B3"_s, u"Instructores: eliminar"_s},
        {u"B4"_s, u"Instructores: imprimir"_s},
        {u"C1"_s, u"Cursos: nuevo"_s},
        {u"C2"_s, u"Cursos: guardar"_s},
        {u"C3"_s, u"Cursos: eliminar"_s},
        {u"C4"_s, u"Cursos: imprimir"_s},
        {u"D2"_s, u"Evaluación: tipos de pregunta"_s},
        {u"D3"_s, u"Evaluación: calificaciones"_s},
        {u"D4"_s, u"Evaluación: preguntas"_s},
        {u"E1"_s, u"Relación puestos / cursos / empleados"_s},
        {u"F1"_s, u"Relación puestos / cursos / empleados (consulta)"_s},
        {u"G1"_s, u"Programación: nuevo"_s},
        {u"G2"_s, u"Programación: guardar"_s},
        {u"G3"_s, u"Programación: eliminar"_s},
        {u"G4"_s, u"Programación: imprimir"_s},
        {u"H1"_s, u"Inscripción: inscribir"_s},
        {u"H2"_s, u"Inscripción: eliminar"_s},
        {u"H3"_s, u"Inscripción: imprimir"_s},
        {u"I1"_s, u"Asistencia: guardar"_s},
        {u"I2"_s, u"Asistencia: imprimir"_s},
        {u"J1"_s, u"Calificaciones: guardar"_s},
        {u"J2"_s, u"Calificaciones: imprimir"_s},
        {u"K1"_s, u"Captura de evaluaciones"_s},
        {u"L1"_s, u"Lugares: nuevo"_s},
        {u"L2"_s, u"Lugares: guardar"_s},
        {u"L3"_s, u"Lugares: eliminar"_s},
        {u"L4"_s, u"Lugares: imprimir"_s},
        {u"M2"_s, u"Matriz de habilidades: catálogos"_s},
        {u"M3"_s, u"Matriz de habilidades: operación"_s},
        {u"M4"_s, u"Matriz de habilidades: reportes"_s},
        {u"R1"_s, u"Reportes"_s},
        {u"S1"_s, u"Tipos de curso: nuevo"_s},
        {u"S2"_s, u"Tipos de curso: guardar"_s},
        {u"S3"_s, u"Tipos de curso: eliminar"_s},
        {u"S4"_s, u"Tipos de curso: imprimir"_s},
        {u"T1"_s, u"Temarios: nuevo"_s},
        {u"T2"_s, u"Temarios: guardar"_s},
        {u"T3"_s, u"Temarios: eliminar"_s},
        {u"T4"_s, u"Temarios: imprimir"_s},
    };
    return list;
}

void addOptions(DbSession &session)
{
    BatchInsert insert(session, u"opciones"_s, {u"sistema"_s, u"funcion"_s, u"opcion"_s, u"descripcion"_s});
    for (const Option &o : options())
        insert.add({u"CA"_s, o.option.left(1), o.option, o.description});
}

void addPasswordPolicy(DbSession &session)
{
    // Inserts a single policy row. In column order the values are 90 days of validity, 8
    // characters minimum length, rotation 3, numbers required, a warning 5 days ahead, 3 attempts
    // and a 30-minute lockout.
    session.exec(u"INSERT INTO ctrl_usuarios (dias_Vigencia, longitud_password, rotacion_password, requiere_numeros, "
                 u"dias_aviso, intentos_permitidos, minutos_bloqueo) VALUES (?, ?, ?, ?, ?, ?, ?)"_s,
                 {90, 8, 3, 1, 5, 3, 30});
}

} // namespace

// Returns just the codes in list order. seedFresh uses them to grant the admin profile every
// option.
QStringList allOptions()
{
    QStringList list;
    for (const Option &o : options())
        list << o.option;
    return list;
}

void addUser(DbSession &session, const QString &user, const QString &description, const QString &password,
             const QDateTime &expires)
{
    // Encoded once, so the user row and the first password-history row hold the same value.
    const QString encoded = encodePassword(password);
    session.exec(
        u"INSERT INTO usuarios (usuario, descripcion, password, expiracion, activo) VALUES (?, ?, ?, ?, 'S')"_s,
        {user, description, encoded, expires});
    session.exec(u"INSERT INTO hpwd (usuario, fch_modifico, password) VALUES (?, ?, ?)"_s,
                 {user, QDateTime::currentDateTime(), encoded});
}

void addProfile(DbSession &session, const QString &name, const QString &system, const QString &companies,
                const QStringList &granted, const QStringList &users)
{
    session.exec(u"INSERT INTO perfiles (nombre, sistema, empresas) VALUES (?, ?, ?)"_s, {name, system, companies});
    // Must follow the perfiles insert directly, because every function and user row below is keyed
    // by this id.
    const qlonglong id = session.lastInsertId(u"perfiles"_s, u"idperfil"_s);
    BatchInsert functions(session, u"perfil_funcion"_s, {u"idperfil"_s, u"funcion"_s, u"opcion"_s});
    for (const QString &option : granted)
        functions.add({id, option.left(1), option});
    functions.flush();
    for (const QString &user : users)
        session.exec(u"INSERT INTO perfil_usuarios (usuario, idperfil) VALUES (?, ?)"_s, {user, id});
}

void seedFresh(DbSession &session)
{
    // Company 1 is the company the demo seeders query.
    session.exec(u"INSERT INTO empresas (empresa, nombre_empresa) VALUES (?, ?)"_s, {1, u"Empresa 1"_s});
    session.exec(u"INSERT INTO capa_empresaBase (empresa) VALUES (?)"_s, {1});
    // Expired from the start: the first login has to replace the well-known password.
    addUser(session, u"admin"_s, u"Administrador"_s, u"admin"_s, QDateTime::currentDateTime().addDays(-1));
    // The profile covers company "(1)" and is granted every option in the list.
    addProfile(session, u"Administrador"_s, u"CA"_s, u"(1)"_s, allOptions(), {u"admin"_s});
}

} // namespace seeds

void seed(DbSession &session, SeedKind kind, const SeedProgress &progress)
{
    // Every write from here up to commit() belongs to this one transaction.
    Transaction transaction(session);
    seeds::ensureStpsCatalogs(session);
    seeds::ensureDefaultStandard(session);
    seeds::addOptions(session);
    seeds::addPasswordPolicy(session);
    // Progress is reported only for Large and only when a callback was given.
    if (progress && kind == SeedKind::Large)
        progress(QStringLiteral("Empresas y trabajadores…"));
    if (kind == SeedKind::Fresh)
        seeds::seedFresh(session);
    else
        seeds::seedDemo(session, kind == SeedKind::Large ? 20000 : 0);
    // Large shares seedDemoTraining with DemoWithTraining. It then builds its programme through
    // seedLargeProgramme instead of the three smaller demo seeders.
    if (kind == SeedKind::DemoWithTraining || kind == SeedKind::Large)
        seeds::seedDemoTraining(session);
    if (kind == SeedKind::DemoWithTraining) {
        seeds::seedDemoProgramme(session);
        seeds::seedDemoEvaluations(session);
        seeds::seedDemoOnTheJob(session);
    }
    if (kind == SeedKind::Large)
        seeds::seedLargeProgramme(session, progress);
    transaction.commit();
    if (kind == SeedKind::Large) {
        // Without statistics the embedded engine guesses at a large company's plans and may, for
        // one worker's courses, walk the whole programme instead of his twenty enrolments.
        if (progress)
            progress(QStringLiteral("Estadísticas…"));
        // Runs after the commit, so the statistics cover the rows just written.
        session.exec(QStringLiteral("ANALYZE"));
    }
}

} // namespace capa::database
