#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

namespace capa {

struct MailConnection;

// One mail message at a time over SMTP, with the operations the screens use: Reset, then the
// sender, subject, authentication, body, server and security, recipients and attachments, then a
// synchronous SendMail that answers 0 when the server accepted the message, another number
// otherwise, with a Spanish description in GetLastErrDescription. The password is only handed to
// the SMTP library and never kept in any description. The connection stays open for the next message
// to the same server until the component goes.
class MailComponent {
public:
    // AuthType codes, as the mail settings name them.
    enum AuthCode {
        AuthAuto = -1, // the best mechanism the server offers
        AuthLogin = 0,
        AuthNtlm = 1, // when the SMTP library was built with it
        AuthCramMd5 = 2,
        AuthPlain = 3,
        AuthMsn = 4,     // not available: SendMail refuses it
        AuthXoauth2 = 5, // Password carries the bearer token
    };
    // ConnectType codes: how the connection is secured.
    enum ConnectCode {
        ConnectNormal = 0,    // no TLS
        ConnectAuto = 1,      // direct TLS on port 465, STARTTLS otherwise
        ConnectStartTls = 2,  // STARTTLS, required
        ConnectDirectSsl = 3, // TLS from the first byte
        ConnectTryTls = 4,    // STARTTLS; required as well, so a password never goes out in clear
    };
    enum RecipientKind { To = 0, Cc = 1, Bcc = 2 };
    // SendMail's result for settings refused before connecting (bad address, port, server name,
    // authentication type, unreadable attachment); the SMTP library's own codes are positive.
    static constexpr int InvalidSettings = -1;

    MailComponent();
    ~MailComponent();
    MailComponent(MailComponent &&) noexcept;
    MailComponent &operator=(MailComponent &&) noexcept;

    void Reset();

    QString FromAddr; // "address" or "Name <address>"
    QString Subject;
    int AuthType = AuthAuto;
    QString UserName;
    QString Password;
    int BodyFormat = 0; // 0 plain text, 1 HTML
    QString BodyText;
    QString ServerAddr;
    int ServerPort = 0; // 0: the usual port of the chosen security
    int Timeout = 120;  // seconds to connect, and seconds without progress before giving up
    int Priority = 3;   // 1 highest ... 5 lowest; 3 sends no priority header
    int ConnectType = ConnectNormal;
    // Certificate authorities to trust instead of the system's (a PEM file); empty: the system's.
    QString CaFile;

    // Secure connection: SSL_init, then SSL_starttls 0 (TLS from the start) or 1 (STARTTLS).
    void SSL_init() { m_sslInitialised = true; }
    void SSL_uninit() { m_sslInitialised = false; }
    int SSL_starttls = 0;

    void AddRecipient(const QString &name, const QString &address, int kind = To);
    // 0 when the file can be read now; otherwise non-zero and GetLastErrDescription says why.
    int AddAttachment(const QString &path);

    int SendMail();
    QString GetLastErrDescription() const { return m_lastError; }

private:
    struct Recipient {
        QString name;
        QString address;
        int kind = To;
    };
    enum class Security { None, DirectTls, StartTls };

    Security security() const;
    int fail(int code, const QString &description);
    QString validate() const;

    bool m_sslInitialised = false;
    QList<Recipient> m_recipients;
    QStringList m_attachments;
    QString m_lastError;
    std::unique_ptr<MailConnection> m_connection; // the SMTP library's handle, kept between messages

    friend class MailTransfer;
};

} // namespace capa
