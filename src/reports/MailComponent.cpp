/*
 * Sends one SMTP message per SendMail call through libcurl, opened at run time only when mail
 * first goes out. curl() resolves and initialises the library once; MailComponent holds the
 * settings, recipients and attachment paths; SendMail validates them and runs a MailTransfer over
 * the handle kept in MailConnection, so the next message may reuse the open connection.
 * MailTransfer sets URL, TLS, timeouts and login, builds headers and MIME parts, performs the
 * dialogue, and through its trace callback records the last command and reply, which describe
 * turns into a Spanish message. A failure on a reused connection the server had dropped is sent
 * again on a new one.
 */
#include "reports/MailComponent.h"

#include "data/SharedLibrary.h"
#include "reports/MailMessage.h"

#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>

#include <curl/curl.h>
#include <memory>

namespace capa {

namespace {

// libcurl is opened when mail first goes out: linked, it and the libraries it needs (TLS, Kerberos,
// LDAP…) were loaded at every start of the program.
struct CurlLibrary {
    // Pointers start null; they are called only after loaded() says the library is usable.
    decltype(&::curl_global_init) global_init = nullptr;
    decltype(&::curl_version_info) version_info = nullptr;
    decltype(&::curl_easy_init) easy_init = nullptr;
    decltype(&::curl_easy_cleanup) easy_cleanup = nullptr;
    decltype(&::curl_easy_reset) easy_reset = nullptr;
    decltype(&::curl_easy_getinfo) easy_getinfo = nullptr;
    decltype(&::curl_easy_setopt) easy_setopt = nullptr;
    decltype(&::curl_easy_perform) easy_perform = nullptr;
    decltype(&::curl_easy_strerror) easy_strerror = nullptr;
    decltype(&::curl_mime_init) mime_init = nullptr;
    decltype(&::curl_mime_free) mime_free = nullptr;
    decltype(&::curl_mime_addpart) mime_addpart = nullptr;
    decltype(&::curl_mime_data) mime_data = nullptr;
    decltype(&::curl_mime_data_cb) mime_data_cb = nullptr;
    decltype(&::curl_mime_type) mime_type = nullptr;
    decltype(&::curl_mime_encoder) mime_encoder = nullptr;
    decltype(&::curl_mime_headers) mime_headers = nullptr;
    decltype(&::curl_slist_append) slist_append = nullptr;
    decltype(&::curl_slist_free_all) slist_free_all = nullptr;
    QString error; // why it cannot be used; empty when it can

    bool loaded() const { return error.isEmpty(); }
};

// Loaded and initialised once per process.
const CurlLibrary &curl()
{
    // A function-local static, built on the first call and once per process even with several
    // threads asking; global_init runs only when lib reported no error.
    static const CurlLibrary library = [] {
        CurlLibrary c;
        SharedLibrary lib("libcurl.so.4");
        lib.resolve(c.global_init, "curl_global_init");
        lib.resolve(c.version_info, "curl_version_info");
        lib.resolve(c.easy_init, "curl_easy_init");
        lib.resolve(c.easy_cleanup, "curl_easy_cleanup");
        lib.resolve(c.easy_reset, "curl_easy_reset");
        lib.resolve(c.easy_getinfo, "curl_easy_getinfo");
        lib.resolve(c.easy_setopt, "curl_easy_setopt");
        lib.resolve(c.easy_perform, "curl_easy_perform");
        lib.resolve(c.easy_strerror, "curl_easy_strerror");
        lib.resolve(c.mime_init, "curl_mime_init");
        lib.resolve(c.mime_free, "curl_mime_free");
        lib.resolve(c.mime_addpart, "curl_mime_addpart");
        lib.resolve(c.mime_data, "curl_mime_data");
        lib.resolve(c.mime_data_cb, "curl_mime_data_cb");
        lib.resolve(c.mime_type, "curl_mime_type");
        lib.resolve(c.mime_encoder, "curl_mime_encoder");
        lib.resolve(c.mime_headers, "curl_mime_headers");
        lib.resolve(c.slist_append, "curl_slist_append");
        lib.resolve(c.slist_free_all, "curl_slist_free_all");
        c.error = lib.error();
        if (c.loaded())
            c.global_init(CURL_GLOBAL_DEFAULT);
        return c;
    }();
    return library;
}

bool curlOffers(int feature)
{
    // Checks the loaded library's feature bits, e.g. CURL_VERSION_NTLM; false when it could not be
    // loaded.
    return curl().loaded() && (curl().version_info(CURLVERSION_NOW)->features & feature) != 0;
}

QString authMechanism(int code)
{
    // The result goes into the AUTH= login option; "*" leaves the choice to libcurl, and the empty
    // string for any other code makes validate refuse the setting.
    switch (code) {
    case MailComponent::AuthAuto:
        return QStringLiteral("*");
    case MailComponent::AuthLogin:
        return QStringLiteral("LOGIN");
    case MailComponent::AuthNtlm:
        return QStringLiteral("NTLM");
    case MailComponent::AuthCramMd5:
        return QStringLiteral("CRAM-MD5");
    case MailComponent::AuthPlain:
        return QStringLiteral("PLAIN");
    case MailComponent::AuthXoauth2:
        return QStringLiteral("XOAUTH2");
    default:
        return {};
    }
}

// Attachments are read through Qt so that any file name the system allows can be sent.
size_t readFile(char *buffer, size_t size, size_t items, void *file)
{
    // libcurl asks for size * items bytes; a failed read answers CURL_READFUNC_ABORT, so the
    // transfer stops instead of sending a short part.
    const qint64 n = static_cast<QFile *>(file)->read(buffer, static_cast<qint64>(size * items));
    return n < 0 ? CURL_READFUNC_ABORT : static_cast<size_t>(n);
}

int seekFile(void *file, curl_off_t offset, int origin)
{
    auto *f = static_cast<QFile *>(file);
    // SEEK_SET and any other origin count from 0, SEEK_CUR from the current position, SEEK_END
    // from the size.
    const qint64 base = origin == SEEK_CUR ? f->pos() : origin == SEEK_END ? f->size() : 0;
    return f->seek(base + offset) ? CURL_SEEKFUNC_OK : CURL_SEEKFUNC_FAIL;
}

void closeFile(void *file)
{
    // Frees the QFile that buildMessage handed over with release(), once libcurl is done with the
    // part.
    delete static_cast<QFile *>(file);
}

} // namespace

// The SMTP library's handle of a component, and with it the connection its last message went over.
struct MailConnection {
    // Null when the library could not be loaded or easy_init failed; send then refuses with
    // CURLE_FAILED_INIT.
    CURL *handle = nullptr;
    ~MailConnection()
    {
        if (handle)
            curl().easy_cleanup(handle); // says QUIT on a connection still open
    }
};

// One SMTP dialogue with the SMTP library, over the component's handle. Keeps the last command verb and
// the server's last reply so that a refusal can be told apart; it never keeps what follows AUTH.
class MailTransfer {
public:
    // Holds a reference to the component, so it must end before the component does; SendMail keeps
    // it inside a block.
    MailTransfer(const MailComponent &mail, CURL *handle) : m(mail), m_curl(handle) {}
    ~MailTransfer()
    {
        if (!m_curl)
            return;
        // The handle outlives this message (its connection serves the next one): it must not keep pointers
        // to what is freed here.
        curl().easy_reset(m_curl);
        curl().mime_free(m_mime);
        curl().slist_free_all(m_headers);
        curl().slist_free_all(m_recipients);
    }
    MailTransfer(const MailTransfer &) = delete;
    MailTransfer &operator=(const MailTransfer &) = delete;

    int send(QString *error);
    // After a failed send: the message went over the connection an earlier message had opened, and it
    // failed before any of it was accepted, the server having let that connection go (idle too long, or
    // its limit of messages reached). Sending it again on a new connection cannot deliver it twice.
    bool failedOnStaleConnection(int code) const
    {
        // NUM_CONNECTS counts the connections this transfer opened, so 0 means it went over a
        // reused one; starting at 1 keeps a failed query from reading as reuse.
        long connects = 1;
        curl().easy_getinfo(m_curl, CURLINFO_NUM_CONNECTS, &connects);
        const bool dropped = code == CURLE_SEND_ERROR || code == CURLE_RECV_ERROR || code == CURLE_GOT_NOTHING;
        const bool closing = m_lastVerb == "MAIL" && m_lastReply.startsWith(QLatin1String("421"));
        // E.g. the server answers 421 to MAIL on the old connection, or the link breaks before any
        // command or right after MAIL: nothing was accepted, so a retry is allowed.
        return connects == 0 && (closing || ((m_lastVerb.isEmpty() || m_lastVerb == "MAIL") && dropped));
    }

private:
    void setText(CURLoption option, const QString &value)
    {
        // libcurl keeps its own copy of string options, so the temporary UTF-8 buffer may go right
        // after.
        curl().easy_setopt(m_curl, option, value.toUtf8().constData());
    }
    // slist_append returns the list's new head, which replaces the old pointer.
    void addHeader(const QByteArray &line) { m_headers = curl().slist_append(m_headers, line.constData()); }
    void buildMessage();
    QString describe(CURLcode code) const;
    static int trace(CURL *, curl_infotype type, char *data, size_t size, void *self);

    const MailComponent &m;
    CURL *m_curl;
    curl_mime *m_mime = nullptr;
    curl_slist *m_headers = nullptr;
    curl_slist *m_recipients = nullptr;
    QByteArray m_lastVerb;
    QString m_lastRecipient;
    QString m_lastReply;
    bool m_authSent = false;
    bool m_quitting = false;
    // Filled by libcurl with its own error text; describe prefers it to the generic string for the
    // code.
    char m_errorBuffer[CURL_ERROR_SIZE] = {};
};

int MailTransfer::trace(CURL *, curl_infotype type, char *data, size_t size, void *self)
{
    // Debug callback: sees each line libcurl sends and receives, and returning 0 lets the transfer
    // go on.
    auto *t = static_cast<MailTransfer *>(self);
    const QByteArray line = QByteArray(data, static_cast<qsizetype>(size)).trimmed();
    if (t->m_quitting)
        return 0; // the goodbye after a failure must not hide its reason
    if (type == CURLINFO_HEADER_IN && line.size() >= 3) {
        // For a multi-line reply only its last line is kept: "250-first\n250 OK" leaves "250 OK".
        t->m_lastReply = QString::fromUtf8(line.split('\n').constLast()).trimmed();
    } else if (type == CURLINFO_HEADER_OUT) {
        static const QList<QByteArray> verbs{"EHLO", "HELO", "STARTTLS", "AUTH", "MAIL", "RCPT", "DATA"};
        const qsizetype blank = line.indexOf(' ');
        // The verb is the text up to the first space, upper-cased, or the whole line when it has
        // none.
        const QByteArray verb = (blank < 0 ? line : line.left(blank)).toUpper();
        // Set from each outgoing line, so once QUIT goes out nothing more is recorded.
        t->m_quitting = verb == "QUIT";
        if (!verbs.contains(verb))
            return 0; // an authentication answer: never kept
        t->m_lastVerb = verb;
        // Stays true once AUTH went out, which lets describe tell a refused login from a mechanism
        // the server does not offer.
        t->m_authSent = t->m_authSent || verb == "AUTH";
        if (verb == "RCPT")
            t->m_lastRecipient = QString::fromUtf8(line.mid(line.indexOf('<') + 1)).chopped(1);
    }
    return 0;
}

void MailTransfer::buildMessage()
{
    const mail::Mailbox from = mail::parseMailbox(m.FromAddr);
    addHeader("Date: " + mail::headerDate(QDateTime::currentDateTime()));
    addHeader("From: " + mail::headerMailbox(from, 6));
    QList<QByteArray> to, cc;
    for (const auto &r : m.m_recipients) {
        // Every recipient goes in the envelope whatever its kind; only To and Cc kinds get a
        // header, so others receive the message without being listed.
        m_recipients = curl().slist_append(m_recipients, ('<' + r.address.toUtf8() + '>').constData());
        if (r.kind == MailComponent::To)
            to << mail::headerMailbox({r.name == r.address ? QString() : r.name, r.address}, 4);
        else if (r.kind == MailComponent::Cc)
            cc << mail::headerMailbox({r.name == r.address ? QString() : r.name, r.address}, 4);
    }
    if (!to.isEmpty())
        addHeader("To: " + to.join(",\r\n "));
    if (!cc.isEmpty())
        addHeader("Cc: " + cc.join(",\r\n "));
    addHeader("Subject: " + mail::headerText(m.Subject, 9));
    addHeader("Message-ID: " + mail::messageId(from.address));
    // 3, the Reset default, and any value outside 1 to 5 add no X-Priority header.
    if (m.Priority >= 1 && m.Priority <= 5 && m.Priority != 3)
        addHeader("X-Priority: " + QByteArray::number(m.Priority));

    // The text body is the first MIME part, quoted-printable in UTF-8; BodyFormat 1 makes it HTML,
    // anything else plain text.
    m_mime = curl().mime_init(m_curl);
    curl_mimepart *body = curl().mime_addpart(m_mime);
    const QByteArray text = mail::crlfText(m.BodyText);
    curl().mime_data(body, text.constData(), static_cast<size_t>(text.size()));
    curl().mime_type(body, m.BodyFormat == 1 ? "text/html; charset=UTF-8" : "text/plain; charset=UTF-8");
    curl().mime_encoder(body, "quoted-printable");

    QMimeDatabase types;
    for (const QString &path : m.m_attachments) {
        auto file = std::make_unique<QFile>(path);
        if (!file->open(QIODevice::ReadOnly))
            continue; // checked before sending; a file gone since then fails the transfer below
        const QFileInfo info(path);
        curl_mimepart *part = curl().mime_addpart(m_mime);
        curl().mime_type(part, types.mimeTypeForFile(info).name().toLatin1().constData());
        curl().mime_encoder(part, "base64");
        curl_slist *partHeaders =
            curl().slist_append(nullptr, mail::attachmentDisposition(info.fileName()).constData());
        // The last argument 1 gives partHeaders to libcurl, which frees it with the part.
        curl().mime_headers(part, partHeaders, 1);
        const auto size = static_cast<curl_off_t>(file->size());
        // libcurl owns the file from here and closes it through closeFile; the size tells it the
        // part's length in advance.
        curl().mime_data_cb(part, size, readFile, seekFile, closeFile, file.release());
    }
    // libcurl keeps these pointers rather than copies, so the lists and the MIME tree must live
    // until the destructor frees them.
    curl().easy_setopt(m_curl, CURLOPT_HTTPHEADER, m_headers);
    curl().easy_setopt(m_curl, CURLOPT_MIMEPOST, m_mime);
    curl().easy_setopt(m_curl, CURLOPT_MAIL_RCPT, m_recipients);
    setText(CURLOPT_MAIL_FROM, QLatin1Char('<') + from.address + QLatin1Char('>'));
}

int MailTransfer::send(QString *error)
{
    // A null handle means libcurl could not be loaded or initialised; the reason is added only
    // when loading is what failed.
    if (!m_curl) {
        *error = curl().loaded() ? QStringLiteral("No se pudo preparar el envío de correo.")
                                 : QStringLiteral("No se pudo preparar el envío de correo: %1.").arg(curl().error);
        return CURLE_FAILED_INIT;
    }
    const bool direct = m.security() == MailComponent::Security::DirectTls;
    const int port = m.ServerPort > 0 ? m.ServerPort : direct ? 465 : 25;
    setText(CURLOPT_URL, QStringLiteral("%1://%2:%3").arg(direct ? u"smtps" : u"smtp", m.ServerAddr).arg(port));
    // CURLUSESSL_ALL makes the transfer fail, rather than go on in clear, when STARTTLS cannot be
    // used.
    if (m.security() == MailComponent::Security::StartTls)
        curl().easy_setopt(m_curl, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
    // The library's defaults verify the certificate and the host name; said again so it stays so.
    curl().easy_setopt(m_curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl().easy_setopt(m_curl, CURLOPT_SSL_VERIFYHOST, 2L);
    // Without a CA file the library's own certificate store is used.
    if (!m.CaFile.isEmpty())
        setText(CURLOPT_CAINFO, m.CaFile);

    // A Timeout of 0 or less means 120 seconds; the same limit bounds connecting, each server
    // reply and any stretch under 1 byte per second.
    const long seconds = m.Timeout > 0 ? m.Timeout : 120;
    curl().easy_setopt(m_curl, CURLOPT_CONNECTTIMEOUT, seconds);
    curl().easy_setopt(m_curl, CURLOPT_SERVER_RESPONSE_TIMEOUT, seconds);
    curl().easy_setopt(m_curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl().easy_setopt(m_curl, CURLOPT_LOW_SPEED_TIME, seconds);
    // NOSIGNAL keeps libcurl from using signals for its timeouts, which matters when the mailing
    // runs off the main thread.
    curl().easy_setopt(m_curl, CURLOPT_NOSIGNAL, 1L);
    curl().easy_setopt(m_curl, CURLOPT_ERRORBUFFER, m_errorBuffer);
    curl().easy_setopt(m_curl, CURLOPT_DEBUGFUNCTION, trace);
    curl().easy_setopt(m_curl, CURLOPT_DEBUGDATA, this);
    // VERBOSE must be on for libcurl to call trace at all.
    curl().easy_setopt(m_curl, CURLOPT_VERBOSE, 1L);

    // Login options are set only with a user name; otherwise the session stays unauthenticated.
    if (!m.UserName.isEmpty()) {
        setText(CURLOPT_USERNAME, m.UserName);
        if (m.AuthType == MailComponent::AuthXoauth2)
            setText(CURLOPT_XOAUTH2_BEARER, m.Password);
        else
            setText(CURLOPT_PASSWORD, m.Password);
        setText(CURLOPT_LOGIN_OPTIONS, QStringLiteral("AUTH=") + authMechanism(m.AuthType));
    }
    buildMessage();

    // Performs the whole SMTP dialogue; on failure describe reads the verb and reply that trace
    // recorded.
    const CURLcode code = curl().easy_perform(m_curl);
    if (code != CURLE_OK)
        *error = describe(code);
    return code;
}

QString MailTransfer::describe(CURLcode code) const
{
    const QString server = m.ServerAddr;
    const QString reply = m_lastReply.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(m_lastReply);
    switch (code) {
    case CURLE_COULDNT_RESOLVE_HOST:
        return QStringLiteral("No se encontró el servidor de correo %1.").arg(server);
    case CURLE_COULDNT_CONNECT:
        return QStringLiteral("No se pudo conectar con el servidor de correo %1: no está en servicio o el puerto "
                              "no es el correcto.")
            .arg(server);
    case CURLE_OPERATION_TIMEDOUT:
        return QStringLiteral("El servidor de correo %1 no respondió en %2 segundos.").arg(server).arg(m.Timeout);
    case CURLE_PEER_FAILED_VERIFICATION:
        return QStringLiteral("El certificado del servidor de correo %1 no es de confianza o no corresponde a su "
                              "nombre; no se envió nada.")
            .arg(server);
    case CURLE_SSL_CACERT_BADFILE:
        return QStringLiteral("No se pudo leer el archivo de certificados de confianza %1.").arg(m.CaFile);
    case CURLE_SSL_CONNECT_ERROR:
        return QStringLiteral("No se pudo establecer la conexión segura con el servidor de correo %1; revise el "
                              "puerto y el tipo de conexión.")
            .arg(server);
    case CURLE_USE_SSL_FAILED:
        return QStringLiteral("El servidor de correo %1 no ofrece conexión segura (STARTTLS).").arg(server);
    case CURLE_LOGIN_DENIED:
        // CURLE_LOGIN_DENIED after AUTH was sent is a refused user or password; before it, the
        // server offered none of the chosen mechanism.
        if (m_authSent)
            return QStringLiteral("El servidor de correo rechazó el usuario o la contraseña%1.").arg(reply);
        return QStringLiteral("El servidor de correo no ofrece el método de autenticación elegido (%1).")
            .arg(authMechanism(m.AuthType));
    case CURLE_READ_ERROR:
    case CURLE_ABORTED_BY_CALLBACK:
        return QStringLiteral("No se pudo leer un archivo adjunto.");
    default:
        break;
    }
    // Other codes are told apart by the last command: a refusal after RCPT names the recipient,
    // after MAIL the sender (530 meaning authentication is required), after DATA the message.
    if (m_lastVerb == "RCPT")
        return QStringLiteral("El servidor de correo rechazó al destinatario %1%2.").arg(m_lastRecipient, reply);
    if (m_lastVerb == "MAIL") {
        if (m_lastReply.startsWith(QLatin1String("530")))
            return QStringLiteral("El servidor de correo exige autenticación%1.").arg(reply);
        return QStringLiteral("El servidor de correo rechazó al remitente%1.").arg(reply);
    }
    if (m_lastVerb == "DATA")
        return QStringLiteral("El servidor de correo rechazó el mensaje%1.").arg(reply);
    // Otherwise libcurl's own detail, preferring the error buffer to the generic text for the
    // code.
    const QString detail =
        m_errorBuffer[0] ? QString::fromUtf8(m_errorBuffer) : QString::fromUtf8(curl().easy_strerror(code));
    return QStringLiteral("No se pudo enviar el correo: %1").arg(detail);
}

MailComponent::MailComponent()
{
    // Every field starts at the values Reset sets.
    Reset();
}

MailComponent::~MailComponent() = default;
MailComponent::MailComponent(MailComponent &&) noexcept = default;
MailComponent &MailComponent::operator=(MailComponent &&) noexcept = default;

// Clears settings, recipients and attachments but not m_connection, so a connection survives
// between messages that reset the component.
void MailComponent::Reset()
{
    FromAddr.clear();
    Subject.clear();
    AuthType = AuthAuto;
    UserName.clear();
    Password.clear();
    BodyFormat = 0;
    BodyText.clear();
    ServerAddr.clear();
    ServerPort = 0;
    Timeout = 120;
    Priority = 3;
    ConnectType = ConnectNormal;
    SSL_starttls = 0;
    m_sslInitialised = false;
    m_recipients.clear();
    m_attachments.clear();
    m_lastError.clear();
}

void MailComponent::AddRecipient(const QString &name, const QString &address, int kind)
{
    // Both are trimmed; validate later checks each address.
    m_recipients.append({name.trimmed(), address.trimmed(), kind});
}

int MailComponent::AddAttachment(const QString &path)
{
    // The file is opened only to see that it can be read; just the path is kept, and buildMessage
    // opens it again when sending.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(InvalidSettings, QStringLiteral("No se puede leer el archivo adjunto %1.").arg(path));
    m_attachments.append(path);
    return 0;
}

MailComponent::Security MailComponent::security() const
{
    // Once m_sslInitialised is set, SSL_starttls decides, 0 meaning direct TLS and anything else
    // STARTTLS; otherwise ConnectType does.
    if (m_sslInitialised)
        return SSL_starttls == 0 ? Security::DirectTls : Security::StartTls;
    switch (ConnectType) {
    case ConnectAuto:
        // Auto chooses direct TLS only on port 465; any other port, 0 included, uses STARTTLS.
        return ServerPort == 465 ? Security::DirectTls : Security::StartTls;
    case ConnectStartTls:
    case ConnectTryTls:
        return Security::StartTls;
    case ConnectDirectSsl:
        return Security::DirectTls;
    default:
        return Security::None;
    }
}

QString MailComponent::validate() const
{
    // Checks run in order and the first problem is returned as a message; empty means ready to
    // send.
    if (!mail::isValidServerName(ServerAddr))
        return QStringLiteral("El servidor de correo «%1» no es válido.").arg(ServerAddr);
    if (ServerPort < 0 || ServerPort > 65535)
        return QStringLiteral("El puerto del servidor de correo no es válido.");
    if (!mail::isValidAddress(mail::parseMailbox(FromAddr).address))
        return QStringLiteral("La dirección del remitente «%1» no es válida.").arg(FromAddr);
    if (m_recipients.isEmpty())
        return QStringLiteral("El mensaje no tiene destinatarios.");
    for (const Recipient &r : m_recipients) {
        if (!mail::isValidAddress(r.address))
            return QStringLiteral("La dirección de correo «%1» no es válida.").arg(r.address);
    }
    if (!UserName.isEmpty()) {
        const QString mechanism = authMechanism(AuthType);
        if (mechanism.isEmpty())
            return QStringLiteral("El tipo de autenticación %1 no está disponible; elija otro en la configuración "
                                  "del correo.")
                .arg(AuthType == AuthMsn ? QStringLiteral("AUTH MSN") : QString::number(AuthType));
        // NTLM depends on how the installed libcurl was built, so it is asked at run time.
        if (AuthType == AuthNtlm && !curlOffers(CURL_VERSION_NTLM))
            return QStringLiteral("La autenticación NTLM no está disponible en este equipo; elija otro tipo.");
    }
    return {};
}

int MailComponent::fail(int code, const QString &description)
{
    // Records the description and passes the code through, so callers can write return fail(...).
    m_lastError = description;
    return code;
}

int MailComponent::SendMail()
{
    m_lastError.clear();
    const QString invalid = validate();
    if (!invalid.isEmpty())
        return fail(InvalidSettings, invalid);
    // The connection of the previous message is used again when it goes to the same server as the same
    // user: a mailing does not log in once per message. After a failure the next message starts afresh.
    for (;;) {
        // Decided before any new connection is made: only a handle left by an earlier successful
        // message counts as reused, since a failure drops the connection.
        const bool reused = m_connection && m_connection->handle;
        if (!m_connection)
            m_connection.reset(new MailConnection{curl().loaded() ? curl().easy_init() : nullptr});
        QString error;
        int code = 0;
        bool stale = false;
        {
            MailTransfer transfer(*this, m_connection->handle);
            code = transfer.send(&error);
            stale = code != 0 && reused && transfer.failedOnStaleConnection(code);
        }
        if (code == 0)
            return 0;
        // A second pass starts with no connection, so reused is false then and the loop runs at
        // most twice.
        m_connection.reset(); // a fresh connection next time (and now, once, when this one was stale)
        if (!stale)
            return fail(code, error);
    }
}

} // namespace capa
