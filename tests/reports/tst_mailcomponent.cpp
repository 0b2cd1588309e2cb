/*
 * Drives MailComponent, an SMTP client set up through public fields and calls, against the local
 * SmtpSink in plain, STARTTLS and direct TLS modes, using one test certificate created for the
 * whole run. Each test sets the sender, server, security and authentication, adds recipients and
 * attachments, calls SendMail, and then checks the return code, GetLastErrDescription and the JSON
 * the sink recorded. The failure cases require that nothing reaches the sink, that the Spanish
 * error text starts with a fixed prefix, and that it never contains the typed password. Bad
 * server, port or address settings are refused with InvalidSettings before any connection is made.
 */
#include "reports/MailComponent.h"
#include "reports/SmtpSink.h"

#include <QDateTime>
#include <QJsonArray>
#include <QTemporaryDir>
#include <QTest>

using namespace capa;
using capa::test::SmtpSink;
using capa::test::TestCertificate;

namespace {

const QString senderAddress = QStringLiteral("capacitacion@empresa.test");
const QString user = QStringLiteral("usuario@empresa.test");
// The password the sink accepts in its login modes; it contains non-ASCII letters so that
// credential encoding is exercised.
const QString password = QStringLiteral("S3creta-ñandú");
// Longer than one header line, with accents, "ñ" and a character outside the basic plane.
const QString subject = QStringLiteral("Constancia DC-3 — capacitación de Íñigo Peña Núñez, año 2026, módulo de "
                                       "seguridad e higiene industrial 😀 fin");
// A line that starts with a dot, a long line, trailing blanks and mixed line ends.
const QString body = QStringLiteral("Estimado Íñigo Peña:\r\n.\n.una línea que empieza con punto\nSe le informa que "
                                    "quedó inscrito en el curso «Manejo de montacargas», que se impartirá en la sala "
                                    "de capacitación de la planta norte.   \n\nAtentamente, Recursos Humanos — año "
                                    "2026\n");

// Timeout is in seconds, judging by the silent-server case where 2 yields "no respondió en 2
// segundos"; 20 leaves room for TLS handshakes.
void sendTo(MailComponent &mail, int port)
{
    mail.ServerAddr = QStringLiteral("127.0.0.1");
    mail.ServerPort = port;
    mail.Timeout = 20;
}

// Maps a row label to the component's two ways of choosing security: SSL_init with SSL_starttls (1
// upgrades after the greeting, 0 speaks TLS from the start, as the direct TLS rows pair it with a
// DirectTls sink), or a ConnectType constant. An empty label leaves the connection plain.
void useSecurity(MailComponent &mail, const QString &how)
{
    if (how == QLatin1String("SSL_starttls 0")) {
        mail.SSL_init();
        mail.SSL_starttls = 0;
    } else if (how == QLatin1String("SSL_starttls 1")) {
        mail.SSL_init();
        mail.SSL_starttls = 1;
    } else if (how == QLatin1String("ConnectType 3")) {
        mail.ConnectType = MailComponent::ConnectDirectSsl;
    } else if (how == QLatin1String("ConnectType 4")) {
        mail.ConnectType = MailComponent::ConnectTryTls;
    }
}

// Because 7 is odd, b*7+round mod 256 runs through all 256 values once per round, so each of the
// 300 rounds holds every byte value: 76,800 bytes plus the terminator.
QByteArray everyByteValue()
{
    QByteArray data;
    for (int round = 0; round < 300; ++round) {
        for (int b = 0; b < 256; ++b)
            data.append(static_cast<char>((b * 7 + round) & 0xFF));
    }
    data.append("\r\n.\r\n"); // the end-of-data sequence must travel as data
    return data;
}

// qFatal aborts the run instead of letting a test go on with a missing or short attachment.
QString writeFile(const QTemporaryDir &dir, const QString &name, const QByteArray &data)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

// Entries that are not strings come out as empty strings.
QStringList strings(const QJsonValue &array)
{
    QStringList list;
    for (const QJsonValue &v : array.toArray())
        list << v.toString();
    return list;
}

} // namespace

class TestMailComponent : public QObject {
    Q_OBJECT

private slots:
    // One certificate for all tests: each sink serves it, and CaFile makes the component trust it.
    void initTestCase() { m_certificate = std::make_unique<TestCertificate>(); }

    void deliversTheWholeMessage_data();
    void deliversTheWholeMessage();
    void authenticationTypes_data();
    void authenticationTypes();
    void failuresAreDescribed_data();
    void failuresAreDescribed();
    void refusedBeforeConnecting_data();
    void refusedBeforeConnecting();
    void resetForgetsThePreviousMessage();

private:
    std::unique_ptr<TestCertificate> m_certificate;
};

void TestMailComponent::deliversTheWholeMessage_data()
{
    QTest::addColumn<int>("security");
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("login");
    // The sink's Security enum travels through the data table as int and is cast back in the test.
    const int plain = int(SmtpSink::Security::Plain), starttls = int(SmtpSink::Security::StartTls),
              direct = int(SmtpSink::Security::DirectTls);
    QTest::newRow("plain") << plain << QString() << false;
    QTest::newRow("plain with login") << plain << QString() << true;
    QTest::newRow("STARTTLS") << starttls << QStringLiteral("SSL_starttls 1") << false;
    QTest::newRow("STARTTLS with login") << starttls << QStringLiteral("SSL_starttls 1") << true;
    QTest::newRow("direct TLS") << direct << QStringLiteral("SSL_starttls 0") << false;
    QTest::newRow("direct TLS with login") << direct << QStringLiteral("SSL_starttls 0") << true;
    // The ConnectType rows always log in; 3 is paired with a direct TLS sink and 4 with a STARTTLS
    // sink, so the tls flag shows that 4 really upgraded.
    QTest::newRow("ConnectType 3") << direct << QStringLiteral("ConnectType 3") << true;
    QTest::newRow("ConnectType 4") << starttls << QStringLiteral("ConnectType 4") << true;
}

void TestMailComponent::deliversTheWholeMessage()
{
    QFETCH(int, security);
    QFETCH(QString, how);
    QFETCH(bool, login);
    const auto mode = static_cast<SmtpSink::Security>(security);
    // The sink is given the user only on login rows.
    SmtpSink sink(mode, m_certificate.get(), login ? user : QString(), password);
    QTemporaryDir files;
    const QByteArray binary = everyByteValue();
    // A minimal PDF with non-ASCII bytes; with the accented, upper-case .PDF name it must still
    // arrive as application/pdf under the same name.
    const QByteArray pdf = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n1 0 obj\n<<>>\nendobj\n%%EOF\n";
    const QString accentedName = QStringLiteral("ConstanciaDC3_Anverso_ÍñigoPeñaNúñez.PDF");

    MailComponent mail;
    mail.Reset();
    // The display name with accents must come back decoded exactly, while the envelope sender is
    // just the bare address.
    mail.FromAddr = QStringLiteral("Capacitación Ñandú <%1>").arg(senderAddress);
    mail.Subject = subject;
    if (login) {
        mail.AuthType = MailComponent::AuthAuto;
        mail.UserName = user;
        mail.Password = password;
    }
    // Format 0 is the one checked below to arrive as text/plain.
    mail.BodyFormat = 0;
    mail.BodyText = body;
    sendTo(mail, sink.port());
    mail.Priority = 1;
    mail.CaFile = m_certificate->cert();
    useSecurity(mail, how);
    // The third argument picks the kind: 0 for To, then Cc and Bcc.
    mail.AddRecipient(QStringLiteral("trabajador@empresa.test"), QStringLiteral("trabajador@empresa.test"), 0);
    mail.AddRecipient(QStringLiteral("Recursos Humanos"), QStringLiteral("rh@empresa.test"), MailComponent::Cc);
    mail.AddRecipient(QStringLiteral("auditor@empresa.test"), QStringLiteral("auditor@empresa.test"),
                      MailComponent::Bcc);
    // AddAttachment returns 0 when the file was read.
    QCOMPARE(mail.AddAttachment(writeFile(files, QStringLiteral("datos.bin"), binary)), 0);
    QCOMPARE(mail.AddAttachment(writeFile(files, accentedName, pdf)), 0);

    const int result = mail.SendMail();
    QVERIFY2(result == 0, qPrintable(mail.GetLastErrDescription()));
    QVERIFY(mail.GetLastErrDescription().isEmpty());
    mail.SSL_uninit();

    const QList<QJsonObject> received = sink.messages();
    QCOMPARE(received.size(), 1);
    const QJsonObject m = received.first();
    QCOMPARE(m.value("tls").toBool(), mode != SmtpSink::Security::Plain);
    QCOMPARE(m.value("login").toString(), login ? user : QString());
    QCOMPARE(m.value("mail_from").toString(), senderAddress);
    // The envelope carries all three recipients, blind copy included, in the order they were
    // added.
    QCOMPARE(strings(m.value("rcpt_tos")),
             QStringList({"trabajador@empresa.test", "rh@empresa.test", "auditor@empresa.test"}));
    // Every header and part must arrive as ASCII, so accents, the emoji subject and the binary
    // attachment all have to be encoded.
    QVERIFY2(m.value("raw_is_ascii").toBool(), "every header and part travels 7-bit encoded");
    QCOMPARE(m.value("defects").toInt(), 0);
    QCOMPARE(m.value("subject").toString(), subject);
    QCOMPARE(m.value("from").toString(), QStringLiteral("Capacitación Ñandú <%1>").arg(senderAddress));
    QCOMPARE(m.value("to").toString(), QStringLiteral("trabajador@empresa.test"));
    QCOMPARE(m.value("body_type").toString(), QStringLiteral("text/plain"));
    QString expectedBody = body;
    // Line ends are compared as LF. The lone-dot line, the line starting with a dot and the
    // trailing blanks must all survive unchanged, since the comparison is exact.
    expectedBody.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    QCOMPARE(m.value("body").toString(), expectedBody);
    QCOMPARE(m.value("x_priority").toString(), QStringLiteral("1"));
    // The Date header must parse as RFC 2822 and lie within ten minutes of now.
    const QDateTime date = QDateTime::fromString(m.value("date").toString(), Qt::RFC2822Date);
    QVERIFY2(date.isValid(), qPrintable(m.value("date").toString()));
    QVERIFY(qAbs(date.secsTo(QDateTime::currentDateTime())) < 600);
    // The Message-ID ends with the sender's domain.
    QVERIFY2(m.value("message_id").toString().endsWith(QLatin1String("@empresa.test>")),
             qPrintable(m.value("message_id").toString()));

    // The sink keeps the raw text of its first message as 0.eml in its folder.
    QFile raw(QDir(sink.folder()).filePath(QStringLiteral("0.eml")));
    QVERIFY(raw.open(QIODevice::ReadOnly));
    // The blind-copy address is in the envelope but must not appear anywhere in the raw text.
    QVERIFY2(!raw.readAll().contains("auditor@"), "a blind copy is not named in the headers");

    const QJsonArray attachments = m.value("attachments").toArray();
    QCOMPARE(attachments.size(), 2);
    QCOMPARE(attachments.at(0).toObject().value("filename").toString(), QStringLiteral("datos.bin"));
    // The decoded attachment must match byte for byte, including the embedded end-of-data
    // sequence.
    QCOMPARE(sink.attachment(attachments.at(0).toObject()), binary);
    QCOMPARE(attachments.at(1).toObject().value("filename").toString(), accentedName);
    QCOMPARE(attachments.at(1).toObject().value("content_type").toString(), QStringLiteral("application/pdf"));
    QCOMPARE(sink.attachment(attachments.at(1).toObject()), pdf);
}

void TestMailComponent::authenticationTypes_data()
{
    QTest::addColumn<int>("authType");
    QTest::addColumn<QString>("typedPassword");
    // The prefix the error text must start with; an empty prefix means the send must succeed.
    QTest::addColumn<QString>("refusal"); // empty: the mail is sent
    const QString refused = QStringLiteral("El servidor de correo rechazó el usuario o la contraseña");
    QTest::newRow("automatic") << -1 << password << QString();
    QTest::newRow("LOGIN") << 0 << password << QString();
    QTest::newRow("CRAM-MD5") << 2 << password << QString();
    QTest::newRow("PLAIN") << 3 << password << QString();
    // The sink accepts the password when it is sent as a bearer token.
    QTest::newRow("XOAUTH2 bearer token") << 5 << password << QString();
    QTest::newRow("LOGIN, wrong password") << 0 << QStringLiteral("otra") << refused;
    QTest::newRow("CRAM-MD5, wrong password") << 2 << QStringLiteral("otra") << refused;
    QTest::newRow("PLAIN, wrong password") << 3 << QStringLiteral("otra") << refused;
    QTest::newRow("automatic, wrong password") << -1 << QStringLiteral("otra") << refused;
    // NTLM is attempted and then reported as not offered by the server, while codes 4 and 9 are
    // refused by the component itself as not available.
    QTest::newRow("NTLM, not offered by the server")
        << 1 << password
        << QStringLiteral("El servidor de correo no ofrece el método de autenticación elegido (NTLM).");
    QTest::newRow("MSN, not available") << 4 << password
                                        << QStringLiteral("El tipo de autenticación AUTH MSN no está disponible");
    QTest::newRow("unknown code") << 9 << password << QStringLiteral("El tipo de autenticación 9 no está disponible");
}

void TestMailComponent::authenticationTypes()
{
    QFETCH(int, authType);
    QFETCH(QString, typedPassword);
    QFETCH(QString, refusal);
    // Every row uses the same STARTTLS sink expecting the same user and password; only the type
    // and the typed password change.
    SmtpSink sink(SmtpSink::Security::StartTls, m_certificate.get(), user, password);
    MailComponent mail;
    mail.FromAddr = senderAddress;
    mail.Subject = QStringLiteral("Autenticación");
    mail.AuthType = authType;
    mail.UserName = user;
    mail.Password = typedPassword;
    mail.BodyText = QStringLiteral("Prueba");
    sendTo(mail, sink.port());
    mail.CaFile = m_certificate->cert();
    useSecurity(mail, QStringLiteral("SSL_starttls 1"));
    mail.AddRecipient(senderAddress, senderAddress, 0);

    const int result = mail.SendMail();
    const QList<QJsonObject> received = sink.messages();
    if (refusal.isEmpty()) {
        QVERIFY2(result == 0, qPrintable(mail.GetLastErrDescription()));
        QCOMPARE(received.size(), 1);
        QCOMPARE(received.first().value("login").toString(), user);
    } else {
        QVERIFY(result != 0);
        QVERIFY2(mail.GetLastErrDescription().startsWith(refusal), qPrintable(mail.GetLastErrDescription()));
        // A refusal must never echo the password that was typed.
        QVERIFY(!mail.GetLastErrDescription().contains(typedPassword));
        QCOMPARE(received.size(), 0);
    }
}

void TestMailComponent::failuresAreDescribed_data()
{
    QTest::addColumn<QString>("scenario");
    QTest::addColumn<QString>("description");
    // The expected texts are prefixes; those ending in "(535", "(550" or "(530" show that the
    // server's reply code follows the description.
    QTest::newRow("wrong password") << "wrong password"
                                    << "El servidor de correo rechazó el usuario o la contraseña (535";
    QTest::newRow("server stopped") << "stopped"
                                    << "No se pudo conectar con el servidor de correo 127.0.0.1: no está en servicio";
    QTest::newRow("silent server") << "silent"
                                   << "El servidor de correo 127.0.0.1 no respondió en 2 segundos.";
    QTest::newRow("untrusted certificate, direct TLS")
        << "untrusted direct"
        << "El certificado del servidor de correo 127.0.0.1 no es de confianza";
    QTest::newRow("untrusted certificate, STARTTLS")
        << "untrusted starttls"
        << "El certificado del servidor de correo 127.0.0.1 no es de confianza";
    QTest::newRow("certificate authorities file missing") << "missing ca file"
                                                          << "No se pudo leer el archivo de certificados de confianza";
    QTest::newRow("refused recipient") << "refused recipient"
                                       << "El servidor de correo rechazó al destinatario nadie@rechazado.test (550";
    QTest::newRow("login required") << "login required"
                                    << "El servidor de correo exige autenticación (530";
    QTest::newRow("STARTTLS not offered") << "starttls not offered"
                                          << "El servidor de correo 127.0.0.1 no ofrece conexión segura (STARTTLS).";
    QTest::newRow("direct TLS to a plain server")
        << "tls to plain"
        << "No se pudo establecer la conexión segura con el servidor de correo 127.0.0.1";
}

void TestMailComponent::failuresAreDescribed()
{
    QFETCH(QString, scenario);
    QFETCH(QString, description);
    // Marks the scenarios that need a TLS connection and a certificate path.
    const bool tls = scenario.startsWith(QLatin1String("untrusted")) || scenario == QLatin1String("missing ca file") ||
                     scenario == QLatin1String("wrong password");
    const bool needsLogin = scenario == QLatin1String("wrong password") || scenario == QLatin1String("login required");
    // Worked through: "silent" gets Silent; "untrusted starttls" ends in "starttls" and, like
    // "wrong password", gets StartTls; "untrusted direct" and "missing ca file" get DirectTls;
    // everything else is Plain, including "starttls not offered" and "tls to plain".
    const auto security = scenario == QLatin1String("silent") ? SmtpSink::Security::Silent
                          : scenario.endsWith(QLatin1String("starttls")) || scenario == QLatin1String("wrong password")
                              ? SmtpSink::Security::StartTls
                          : tls ? SmtpSink::Security::DirectTls
                                : SmtpSink::Security::Plain;
    // Both login scenarios make the sink require credentials; "login required" sets no user name,
    // so the server demands authentication.
    SmtpSink sink(security, m_certificate.get(), needsLogin ? user : QString(), password);

    MailComponent mail;
    mail.FromAddr = senderAddress;
    mail.Subject = QStringLiteral("Falla");
    mail.BodyText = QStringLiteral("Prueba");
    sendTo(mail, sink.port());
    mail.CaFile = m_certificate->cert();
    mail.AddRecipient(senderAddress, senderAddress, 0);
    if (scenario == QLatin1String("wrong password")) {
        mail.UserName = user;
        mail.Password = QStringLiteral("equivocada");
        useSecurity(mail, QStringLiteral("SSL_starttls 1"));
    } else if (scenario == QLatin1String("stopped")) {
        // The port is already known, so stopping the sink leaves nothing listening when the
        // component connects.
        sink.stop();
    } else if (scenario == QLatin1String("silent")) {
        // A 2 second timeout, matching the "2 segundos" in the expected text.
        mail.Timeout = 2;
    } else if (scenario.startsWith(QLatin1String("untrusted"))) {
        // With CaFile empty the test certificate is not among the trusted ones, and the handshake
        // has to fail in both modes.
        mail.CaFile.clear();
        useSecurity(mail, scenario.endsWith(QLatin1String("direct")) ? QStringLiteral("SSL_starttls 0")
                                                                     : QStringLiteral("SSL_starttls 1"));
    } else if (scenario == QLatin1String("missing ca file")) {
        // A path in the sink's folder that is never written.
        mail.CaFile = QDir(sink.folder()).filePath(QStringLiteral("no-existe.pem"));
        useSecurity(mail, QStringLiteral("SSL_starttls 0"));
    } else if (scenario == QLatin1String("refused recipient")) {
        // A second, refused recipient next to a valid one; the whole message fails and nothing is
        // delivered.
        mail.AddRecipient(QString(), QStringLiteral("nadie@rechazado.test"), 0);
    } else if (scenario == QLatin1String("starttls not offered")) {
        // STARTTLS is asked of a Plain sink, which does not offer it.
        useSecurity(mail, QStringLiteral("SSL_starttls 1"));
    } else if (scenario == QLatin1String("tls to plain")) {
        useSecurity(mail, QStringLiteral("SSL_starttls 0"));
    }

    const int result = mail.SendMail();
    QVERIFY(result != 0);
    QVERIFY2(mail.GetLastErrDescription().startsWith(description), qPrintable(mail.GetLastErrDescription()));
    // "equivocada" is the wrong password from the first row; every row checks that it never shows
    // up.
    QVERIFY(!mail.GetLastErrDescription().contains(QLatin1String("equivocada")));
    QCOMPARE(sink.messages().size(), 0);
}

void TestMailComponent::refusedBeforeConnecting_data()
{
    QTest::addColumn<QString>("server");
    QTest::addColumn<int>("port");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("recipient");
    QTest::addColumn<QString>("description");
    const QString ok = QStringLiteral("a@empresa.test");
    QTest::newRow("server with a path") << "127.0.0.1/x" << 25 << ok << ok
                                        << "El servidor de correo «127.0.0.1/x» no es válido.";
    QTest::newRow("server with credentials")
        << "u:p@127.0.0.1" << 25 << ok << ok << "El servidor de correo «u:p@127.0.0.1» no es válido.";
    QTest::newRow("empty server") << "" << 25 << ok << ok << "El servidor de correo «» no es válido.";
    QTest::newRow("port out of range") << "127.0.0.1" << 70000 << ok << ok
                                       << "El puerto del servidor de correo no es válido.";
    QTest::newRow("port not a number") << "127.0.0.1" << -1 << ok << ok
                                       << "El puerto del servidor de correo no es válido.";
    // A sender with CR LF and a second SMTP command inside is refused before any connection.
    QTest::newRow("sender with a command")
        << "127.0.0.1" << 25 << "a@empresa.test>\r\nRCPT TO:<x@y.test" << ok << "La dirección del remitente";
    QTest::newRow("recipient with a blank") << "127.0.0.1" << 25 << ok << "a b@empresa.test"
                                            << "La dirección de correo «a b@empresa.test» no es válida.";
    QTest::newRow("recipient without domain") << "127.0.0.1" << 25 << ok << "trabajador"
                                              << "La dirección de correo «trabajador» no es válida.";
    QTest::newRow("no recipient") << "127.0.0.1" << 25 << ok << ""
                                  << "El mensaje no tiene destinatarios.";
}

void TestMailComponent::refusedBeforeConnecting()
{
    QFETCH(QString, server);
    QFETCH(int, port);
    QFETCH(QString, from);
    QFETCH(QString, recipient);
    QFETCH(QString, description);
    MailComponent mail;
    mail.FromAddr = from;
    mail.ServerAddr = server;
    mail.ServerPort = port;
    mail.Timeout = 2;
    if (!recipient.isEmpty())
        mail.AddRecipient(recipient, recipient, 0);
    // Every row is refused with InvalidSettings before connecting.
    QCOMPARE(mail.SendMail(), MailComponent::InvalidSettings);
    QVERIFY2(mail.GetLastErrDescription().startsWith(description), qPrintable(mail.GetLastErrDescription()));

    QTemporaryDir dir;
    // A missing attachment returns non-zero and replaces the last error description.
    QVERIFY(mail.AddAttachment(dir.filePath(QStringLiteral("no-existe.pdf"))) != 0);
    QVERIFY(mail.GetLastErrDescription().startsWith(QLatin1String("No se puede leer el archivo adjunto")));
}

// The first message sets a priority and adds an attachment and a recipient; after Reset, the
// second must carry none of them.
void TestMailComponent::resetForgetsThePreviousMessage()
{
    SmtpSink sink(SmtpSink::Security::Plain);
    QTemporaryDir files;
    MailComponent mail;
    mail.FromAddr = senderAddress;
    mail.Subject = QStringLiteral("Primero");
    mail.BodyText = QStringLiteral("uno");
    mail.Priority = 1;
    sendTo(mail, sink.port());
    mail.AddRecipient(QString(), QStringLiteral("primero@empresa.test"), 0);
    QCOMPARE(mail.AddAttachment(writeFile(files, QStringLiteral("a.txt"), "adjunto")), 0);
    QVERIFY2(mail.SendMail() == 0, qPrintable(mail.GetLastErrDescription()));

    mail.Reset();
    // Sender and server are set again after Reset, so the test does not depend on them surviving
    // it.
    mail.FromAddr = senderAddress;
    mail.Subject = QStringLiteral("Segundo");
    mail.BodyText = QStringLiteral("dos");
    sendTo(mail, sink.port());
    mail.AddRecipient(QString(), QStringLiteral("segundo@empresa.test"), 0);
    QVERIFY2(mail.SendMail() == 0, qPrintable(mail.GetLastErrDescription()));

    const QList<QJsonObject> received = sink.messages();
    QCOMPARE(received.size(), 2);
    QCOMPARE(strings(received.at(1).value("rcpt_tos")), QStringList{"segundo@empresa.test"});
    QCOMPARE(received.at(1).value("attachments").toArray().size(), 0);
    // A null value means the second message arrived with no X-Priority header at all.
    QVERIFY(received.at(1).value("x_priority").isNull());
    QCOMPARE(received.at(1).value("body").toString(), QStringLiteral("dos"));
}

QTEST_GUILESS_MAIN(TestMailComponent)
#include "tst_mailcomponent.moc"
