#pragma once

#include <QString>
#include <QStringList>

namespace capa {

class MailComponent;
class TAdoDataSource;

// The SMTP account of the whole database (getConfiguraMail / updateConfiguraMail), in column order.
struct MailSettings {
    QString server;
    QString account; // the sender's address
    QString port;    // as typed
    QString copyTo;
    QString user;
    QString storedPassword; // scrambled, as kept in the database
    QString authentication; // "Si" or "No"
    QString authType;       // a name of mailAuthTypeNames()
    QString senderName;
    QString senderPosition;
    QString ssl; // "Si" or "No"
    QString tls; // "Si" or "No"
    QString hrAddress;

    bool requiresAuthentication() const { return authentication.startsWith(QLatin1String("Si")); }
    bool useSsl() const { return ssl.startsWith(QLatin1String("Si")); }
    bool useTls() const { return tls.startsWith(QLatin1String("Si")); }
};

// The authentication types the settings offer, in order; the first is the default.
const QStringList &mailAuthTypeNames();
// The mail component's AuthType code of a type name; 0 (LOGIN) for a name it does not know.
int mailAuthTypeCode(const QString &name);

// The first settings row; every text empty when there is none or it cannot be read (a failure is
// reported by the data source and `ok` is false).
MailSettings readMailSettings(TAdoDataSource &dataSource, bool *ok = nullptr);
// Replaces the settings row. The call's values are not put in the failure report: one of them is
// the password.
bool saveMailSettings(TAdoDataSource &dataSource, const MailSettings &settings);

// Certificate authorities to trust for mail instead of the system's: config.ini [CORREO] CAFILE.
QString mailCaFile(const QString &configPath);

// The account of `settings` laid onto a reset component: sender, authentication (when required),
// server, port, time-out and security as the settings screen and the mailings use them.
void applyMailSettings(MailComponent &mail, const MailSettings &settings, const QString &password);

struct MailResult {
    int code = 0; // 0: sent
    QString description;
};

// The test mail from the account to `recipient` (the account itself when empty).
MailResult sendTestMail(const MailSettings &settings, const QString &password, const QString &recipient,
                        const QString &caFile);

extern const QString testMailSubject;
extern const QString testMailBody;

} // namespace capa
