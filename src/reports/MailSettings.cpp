/*
 * Reads and saves the stored mail settings and turns them into a configured MailComponent.
 * Settings come from the first row of obtenConfiguraEmail, and the caller supplies the plain
 * password separately. sendTestMail applies them to a fresh component and sends one fixed test
 * message, returning the component's code and description.
 */
#include "reports/MailSettings.h"

#include "data/Config.h"
#include "data/MDLOPERACION.h"
#include "reports/MailComponent.h"

namespace capa {

using namespace Qt::Literals::StringLiterals;

const QString testMailSubject = QStringLiteral("Prueba Envío Mail - ORVE - Calvento");
const QString testMailBody = QStringLiteral("Envío completado con éxito");

const QStringList &mailAuthTypeNames()
{
    // The list order fixes the codes: mailAuthTypeCode answers the index minus one.
    static const QStringList names{QStringLiteral("Automatically"),
                                   QStringLiteral("AUTH LOGIN"),
                                   QStringLiteral("AUTH NTLM(Secure Password Authentication)"),
                                   QStringLiteral("AUTH CRAM-MD5"),
                                   QStringLiteral("AUTH PLAIN"),
                                   QStringLiteral("AUTH MSN")};
    return names;
}

int mailAuthTypeCode(const QString &name)
{
    const QString n = name.trimmed();
    const int index = static_cast<int>(mailAuthTypeNames().indexOf(n));
    if (index >= 0)
        return index - 1; // Automatically -1, LOGIN 0, NTLM 1, CRAM-MD5 2, PLAIN 3, MSN 4
    // Short forms that may be stored instead of the full list names.
    if (n == QLatin1String("MSN"))
        return MailComponent::AuthMsn;
    if (n == QLatin1String("XOAUTH2"))
        return MailComponent::AuthXoauth2;
    // An empty or unknown name falls back to AUTH LOGIN.
    return MailComponent::AuthLogin;
}

MailSettings readMailSettings(TAdoDataSource &dataSource, bool *ok)
{
    // A failed read answers no columns (reported by the data source); a database without settings, no row.
    const ResultSet result = MDLOPERACION(&dataSource, QString()).obtenConfiguraEmail();
    if (ok)
        *ok = !result.columns.isEmpty();
    MailSettings s;
    if (result.isEmpty())
        return s;
    // Only the first row counts.
    const RowView row = result.first();
    s.server = row.text(u"servidor"_s);
    s.account = row.text(u"mail"_s);
    s.port = row.text(u"puerto"_s);
    s.copyTo = row.text(u"conCopiaPara"_s);
    s.user = row.text(u"mail_user"_s);
    s.storedPassword = row.text(u"mail_pwd"_s);
    s.authentication = row.text(u"autenticacion"_s);
    s.authType = row.text(u"tipoAutenticacion"_s);
    s.senderName = row.text(u"nombreMail"_s);
    s.senderPosition = row.text(u"puestoMail"_s);
    s.ssl = row.text(u"ssl"_s);
    s.tls = row.text(u"tsl"_s);
    s.hrAddress = row.text(u"mailRH"_s);
    return s;
}

bool saveMailSettings(TAdoDataSource &dataSource, const MailSettings &s)
{
    // The fields are passed in the same order readMailSettings reads the columns.
    return MDLOPERACION(&dataSource, QString())
        .updateConfiguraEmail({s.server, s.account, s.port, s.copyTo, s.user, s.storedPassword, s.authentication,
                               s.authType, s.senderName, s.senderPosition, s.ssl, s.tls, s.hrAddress});
}

QString mailCaFile(const QString &configPath)
{
    // Empty means the system's certificate authorities.
    return Config::load(configPath).value(QStringLiteral("CORREO"), QStringLiteral("CAFILE")).trimmed();
}

void applyMailSettings(MailComponent &mail, const MailSettings &s, const QString &password)
{
    mail.FromAddr = s.account.trimmed();
    // Without authentication, the user, password and type keep the values Reset left.
    if (s.requiresAuthentication()) {
        mail.AuthType = mailAuthTypeCode(s.authType);
        mail.UserName = s.user.trimmed();
        mail.Password = password;
    }
    mail.ServerAddr = s.server.trimmed();
    // A port that is not a number is refused by the component rather than taken as the default.
    bool number = true;
    const QString port = s.port.trimmed();
    // "" gives 0, the usual port; "587" gives 587; "abc" gives -1, which SendMail refuses as
    // invalid settings.
    mail.ServerPort = port.isEmpty() ? 0 : port.toInt(&number);
    if (!number)
        mail.ServerPort = -1;
    mail.Timeout = 120;
    if (s.useSsl()) {
        mail.SSL_init();
        mail.SSL_starttls = 0;
    }
    // When both are set this block runs second, so STARTTLS wins and SSL_starttls ends as 1.
    if (s.useTls()) {
        mail.SSL_init();
        mail.SSL_starttls = 1;
    }
}

MailResult sendTestMail(const MailSettings &settings, const QString &password, const QString &recipient,
                        const QString &caFile)
{
    MailComponent mail;
    // Reset clears anything left over before the settings are applied.
    mail.Reset();
    applyMailSettings(mail, settings, password);
    mail.Subject = testMailSubject;
    mail.BodyFormat = 0;
    mail.BodyText = testMailBody;
    mail.Priority = 1;
    mail.CaFile = caFile;
    // Without a recipient the test goes to the sending account itself.
    const QString to = recipient.trimmed().isEmpty() ? settings.account.trimmed() : recipient.trimmed();
    // The address also serves as the display name.
    mail.AddRecipient(to, to, MailComponent::To);
    MailResult result;
    result.code = mail.SendMail();
    // The description is read only on failure, so a successful result carries none.
    if (result.code != 0)
        result.description = mail.GetLastErrDescription();
    mail.SSL_uninit();
    return result;
}

} // namespace capa
