#include "data/DbSession.h"
#include "data/ProcedureRegistry.h"
#include "database/procedures/Procedures.h"

#include <QDateTime>

#include <algorithm>

// Failed-login counting and lock-out of the shared user tables.
namespace capa::database::procedures {

using namespace Qt::Literals::StringLiterals;
using namespace capa::declare;

namespace {

// Answers of usuariosRevisaIntentos, as the login screen reads them.
enum Validity { WrongCredentials = 0, RightCredentials = 1, Deactivated = 2 };
enum Lock { NotLocked = 1, LockedNow = 5, LockedEarlier = 9 };

struct LockPolicy {
    int attempts = 3;
    int minutes = 30;
};

// Without a policy row, or with a value that is missing or not positive, the schema's defaults apply:
// a lock-out must never be switched off by an empty setting.
LockPolicy lockPolicy(DbSession &session)
{
    LockPolicy policy;
    const ResultSet r = session.query(u"SELECT intentos_permitidos, minutos_bloqueo FROM ctrl_usuarios"_s);
    if (r.rows.isEmpty())
        return policy;
    const Row &row = r.rows.first();
    if (row.value(0).toInt() > 0)
        policy.attempts = row.value(0).toInt();
    if (row.value(1).toInt() > 0)
        policy.minutes = row.value(1).toInt();
    return policy;
}

ResultSet answer(int validity, int lock)
{
    ResultSet r;
    r.columns = {{u"valido"_s, QMetaType::LongLong, -1}, {u"bloqueo"_s, QMetaType::LongLong, -1}};
    r.rows = {{qlonglong(validity), qlonglong(lock)}};
    return r;
}

// Failed attempts of the user inside the lock window. Counted here rather than compared in SQL, so both
// engines read the stored times the same way whatever text form the engine keeps them in.
int recentFailures(DbSession &session, const QString &user, const QDateTime &since)
{
    const ResultSet r = session.query(u"SELECT fecha FROM usuarios_intentos WHERE usuario = ?"_s, {user});
    return static_cast<int>(std::count_if(r.rows.cbegin(), r.rows.cend(),
                                          [&](const Row &row) { return row.value(0).toDateTime() > since; }));
}

// usuariosRevisaIntentos @usuario, @password, @sistema — the password arrives encoded. One row
// (validity, lock). Only failures of an existing user are recorded, so made-up names leave no trace;
// a locked user is refused even with the right password until the lock runs out. The current time is
// the clock of the process that runs the procedure, the same one for both engines.
ResultSet reviewAttempts(DbSession &session, const ProcedureArgs &args)
{
    const QString typed = args.text(u"usuario"_s).trimmed();
    const QString password = args.text(u"password"_s);
    const QString system = args.text(u"sistema"_s).trimmed();
    const ResultSet users = session.query(
        u"SELECT usuario, password, activo, bloqueado_hasta FROM usuarios WHERE upper(usuario) = upper(?)"_s, {typed});
    if (users.rows.isEmpty())
        return answer(WrongCredentials, NotLocked);
    const Row &user = users.rows.first();
    const QString name = user.value(0).toString();
    if (user.value(2).toString().trimmed().toUpper() != u"S"_s)
        return answer(Deactivated, NotLocked);

    const QDateTime now = QDateTime::currentDateTime();
    const QVariant lockedUntil = user.value(3);
    if (lockedUntil.isValid() && !lockedUntil.isNull()) {
        if (lockedUntil.toDateTime() > now)
            return answer(WrongCredentials, LockedEarlier); // says nothing about the password
        // The lock ran out: the user starts afresh.
        session.exec(u"UPDATE usuarios SET bloqueado_hasta = NULL WHERE usuario = ?"_s, {name});
        session.exec(u"DELETE FROM usuarios_intentos WHERE usuario = ?"_s, {name});
    }

    if (!user.value(1).isNull() && user.value(1).toString() == password)
        return answer(RightCredentials, NotLocked);

    const LockPolicy policy = lockPolicy(session);
    session.exec(u"INSERT INTO usuarios_intentos (usuario, sistema, fecha) VALUES (?, ?, ?)"_s,
                 {name, system.left(2), now});
    if (recentFailures(session, name, now.addSecs(-60LL * policy.minutes)) < policy.attempts)
        return answer(WrongCredentials, NotLocked);
    session.exec(u"UPDATE usuarios SET bloqueado_hasta = ? WHERE usuario = ?"_s,
                 {now.addSecs(60LL * policy.minutes), name});
    return answer(WrongCredentials, LockedNow);
}

// usuariosEliminaTemporalUsuarios @usuario, @sistema: clears the user's failed attempts after a good login.
// Attempts of every system go: the login records them as 'US' and clears them as 'CA'.
ResultSet clearAttempts(DbSession &session, const ProcedureArgs &args)
{
    session.exec(u"DELETE FROM usuarios_intentos WHERE upper(usuario) = upper(?)"_s,
                 {args.text(u"usuario"_s).trimmed()});
    return {};
}

} // namespace

void registerUserProcedures(ProcedureRegistry &registry)
{
    registry.add({u"usuariosRevisaIntentos"_s,
                  {text(u"usuario"_s), text(u"password"_s), text(u"sistema"_s)},
                  {u"valido"_s, u"bloqueo"_s},
                  Access::Writing},
                 reviewAttempts);
    registry.add({u"usuariosEliminaTemporalUsuarios"_s, {text(u"usuario"_s), text(u"sistema"_s)}, {}, Access::Writing},
                 clearAttempts);
}

} // namespace capa::database::procedures
