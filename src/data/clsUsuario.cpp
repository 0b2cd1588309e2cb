#include "data/clsUsuario.h"

#include "data/DbSession.h"
#include "data/PasswordCodec.h"
#include "data/SessionRoute.h"
#include "data/TAdoDataSource.h"
#include "data/TSQLQuery.h"
#include "data/clsConexion.h"

#include <algorithm>

namespace capa {

namespace {

// The password policy of ctrl_usuarios. Without a row (or with a NULL value) these defaults apply:
// a new password is valid 90 days, needs 8 characters and no digits, there is no advance warning and
// no reuse rule. They keep the change screen usable on a database whose policy was never set, and
// never let a new password last for ever.
struct PasswordPolicy {
    int validityDays = 90;
    int minimumLength = 8;
    int rotation = 0; // NULL means 0, as the HR system reads it
    int requiredDigits = 0;
    int warningDays = 0;
};

int orDefault(const QVariant &value, int fallback)
{
    bool ok = false;
    const int n = value.toInt(&ok);
    return value.isValid() && !value.isNull() && ok ? n : fallback;
}

PasswordPolicy policyFrom(const ResultSet &result)
{
    PasswordPolicy policy;
    if (result.rows.isEmpty())
        return policy;
    const RowView row = result.first();
    policy.validityDays = orDefault(row.value(QStringLiteral("dias_Vigencia")), policy.validityDays);
    policy.minimumLength = orDefault(row.value(QStringLiteral("longitud_password")), policy.minimumLength);
    policy.rotation = orDefault(row.value(QStringLiteral("rotacion_password")), policy.rotation);
    policy.requiredDigits = orDefault(row.value(QStringLiteral("requiere_numeros")), policy.requiredDigits);
    policy.warningDays = orDefault(row.value(QStringLiteral("dias_aviso")), policy.warningDays);
    return policy;
}

const QString policySql = QStringLiteral("SELECT dias_Vigencia, longitud_password, rotacion_password, "
                                         "requiere_numeros, dias_aviso FROM ctrl_usuarios");

// Each check runs on a connection of its own, so a screen's pending work never sees it. A failure
// (connection or statement) has been reported and leaves no rows.
Recordset queryOnOwnConnection(const Backend &backend, const SqlStatement &statement)
{
    clsConexion connection(backend);
    Recordset rs;
    rs.Open(statement, connection);
    return rs;
}

PasswordPolicy readPolicy(const Backend &backend)
{
    return policyFrom(queryOnOwnConnection(backend, SqlStatement(policySql)).result());
}

// User names compare as the HR system's server compares them: without regard to case.
const QString userMatch = QStringLiteral("upper(usuario) = upper(?)");

qsizetype digitCount(const QString &text)
{
    return std::count_if(text.cbegin(), text.cend(),
                         [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
}

} // namespace

Clock systemClock()
{
    return [] { return QDateTime::currentDateTime(); };
}

clsUsuario::clsUsuario(Backend backend, Clock clock) : m_backend(std::move(backend)), m_clock(std::move(clock))
{
}

// User names arrive from the command line, config.ini and the login field: stored without the
// blanks around them, as the security tables hold them.
void clsUsuario::SetUsuario(const QString &usuario)
{
    vUsuario = usuario.trimmed();
}

QString clsUsuario::GetUsuario() const
{
    return vUsuario;
}

// The password is kept as typed: its blanks matter to the password rules.
void clsUsuario::SetPwd(const QString &pwd)
{
    vPwd = pwd;
}

QString clsUsuario::GetPwd() const
{
    return vPwd;
}

// Whole calendar days between today and the expiry date; an unknown user or a missing expiry counts
// as 0, which the login treats as expired.
int clsUsuario::Expira() const
{
    const Recordset rs = queryOnOwnConnection(
        m_backend, SqlStatement(QStringLiteral("SELECT expiracion FROM usuarios WHERE ") + userMatch, {vUsuario}));
    if (rs.RecCount() == 0)
        return 0;
    const QDateTime expiry = rs.FieldGet(QStringLiteral("expiracion")).toDateTime();
    if (!expiry.isValid())
        return 0;
    return static_cast<int>(m_clock().date().daysTo(expiry.date()));
}

int clsUsuario::DiasAntes() const
{
    return readPolicy(m_backend).warningDays;
}

int clsUsuario::Vigencia() const
{
    return readPolicy(m_backend).validityDays;
}

bool clsUsuario::ValidaPwdActual(const QString &password) const
{
    const Recordset rs = queryOnOwnConnection(
        m_backend, SqlStatement(QStringLiteral("SELECT password FROM usuarios WHERE ") + userMatch, {vUsuario}));
    const QVariant stored = rs.FieldGet(QStringLiteral("password"));
    if (rs.RecCount() == 0 || stored.isNull())
        return false;
    return stored.toString() == encodePassword(password);
}

bool clsUsuario::ValidaLongPwd() const
{
    return vPwd.size() >= readPolicy(m_backend).minimumLength;
}

bool clsUsuario::ValidaNumPwd() const
{
    return digitCount(vPwd) >= readPolicy(m_backend).requiredDigits;
}

// The user's `rotacion_password` most recent history rows, newest first. The history holds the
// current password too (every change writes it there), so a rotation of 1 forbids keeping the
// current one, and 0 forbids nothing.
bool clsUsuario::ValidaRotacionPWD() const
{
    const int rotation = readPolicy(m_backend).rotation;
    if (rotation <= 0)
        return false;
    const Recordset rs =
        queryOnOwnConnection(m_backend, SqlStatement(QStringLiteral("SELECT password FROM hpwd WHERE ") + userMatch +
                                                         QStringLiteral(" ORDER BY fch_modifico DESC"),
                                                     {vUsuario}));
    const QString encoded = encodePassword(vPwd);
    const ResultSet &history = rs.result();
    for (int i = 0; i < history.size() && i < rotation; ++i) {
        const RowView row = history.record(i);
        if (!row.isNull(QStringLiteral("password")) && row.text(QStringLiteral("password")) == encoded)
            return true;
    }
    return false;
}

bool clsUsuario::CambiarPwd()
{
    clsConexion connection(m_backend);
    const QString encoded = encodePassword(vPwd);
    return onSession(connection, QStringLiteral("Cambio de password de '%1'").arg(vUsuario), false, [&](DbSession &s) {
        Transaction transaction(s);
        const PasswordPolicy policy = policyFrom(s.query(policySql));
        // The history keeps the name as the user table spells it.
        const QVariant stored = s.scalar(QStringLiteral("SELECT usuario FROM usuarios WHERE ") + userMatch, {vUsuario});
        if (!stored.isValid())
            throw DbError(QStringLiteral("El usuario no existe."));
        const QDateTime now = m_clock();
        s.exec(QStringLiteral("UPDATE usuarios SET password = ?, expiracion = ? WHERE usuario = ?"),
               {encoded, now.addDays(policy.validityDays), stored});
        s.exec(QStringLiteral("INSERT INTO hpwd (usuario, fch_modifico, password) VALUES (?, ?, ?)"),
               {stored, now, encoded});
        transaction.commit();
        return true;
    });
}

bool clsUsuario::TienePermiso(const QString &sistema, const QString &funcion, const QString &opcion) const
{
    if (!m_permissions || !m_permissions->isConnected()) {
        auto dataSource = std::make_shared<TAdoDataSource>(m_backend);
        if (!dataSource->Connect())
            return false; // reported; a permission that cannot be read is not granted
        m_permissions = std::move(dataSource);
    }
    bool ok = false;
    const ResultSet granted = m_permissions->open(
        Call(QStringLiteral("capaValidaPermisosUsuario")).arg(sistema).arg(funcion).arg(opcion).arg(vUsuario), &ok);
    if (!ok)
        m_permissions.reset(); // reported; the next check connects again (the server may have restarted)
    return ok && !granted.isEmpty();
}

} // namespace capa
