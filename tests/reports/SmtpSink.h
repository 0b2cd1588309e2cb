#pragma once

// A local SMTP sink for the mail tests (smtp_sink.py beside this file) on 127.0.0.1 and a free port,
// plain, STARTTLS or direct TLS, with or without login, and a throw-away certificate for it.

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace capa::test {

// A self-signed certificate for 127.0.0.1 and localhost, made with openssl in a temporary folder.
class TestCertificate {
public:
    TestCertificate()
    {
        QProcess openssl;
        openssl.start(QStringLiteral("openssl"),
                      {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("ec"),
                       QStringLiteral("-pkeyopt"), QStringLiteral("ec_paramgen_curve:prime256v1"),
                       QStringLiteral("-nodes"), QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"),
                       QStringLiteral("/CN=localhost"), QStringLiteral("-addext"),
                       QStringLiteral("subjectAltName=DNS:localhost,IP:127.0.0.1"), QStringLiteral("-keyout"), key(),
                       QStringLiteral("-out"), cert()});
        if (!openssl.waitForFinished(60000) || openssl.exitCode() != 0)
            qFatal("openssl could not make the test certificate: %s", openssl.readAllStandardError().constData());
    }
    QString cert() const { return m_dir.filePath(QStringLiteral("cert.pem")); }
    QString key() const { return m_dir.filePath(QStringLiteral("key.pem")); }

private:
    QTemporaryDir m_dir;
};

class SmtpSink {
public:
    // Silent: accepts and never answers. Counting: plain, keeps no message, only what counts() reads.
    enum class Security { Plain, StartTls, DirectTls, Silent, Counting };

    // Starts the sink; with a user it requires login; with `perConnection` it refuses (421) a message beyond
    // that many on one connection. Fails the test when it does not come up.
    SmtpSink(Security security, const TestCertificate *certificate = nullptr, const QString &user = {},
             const QString &password = {}, int perConnection = 0)
    {
        static const char *modes[] = {"plain", "starttls", "direct", "plain", "plain"};
        QStringList args{QStringLiteral(CALVENTO_SOURCE_DIR "/tests/reports/smtp_sink.py"),
                         QStringLiteral("--folder"),
                         m_dir.path(),
                         QStringLiteral("--tls"),
                         QString::fromLatin1(modes[static_cast<int>(security)]),
                         QStringLiteral("--lifetime"),
                         QStringLiteral("300")};
        if (security == Security::Silent)
            args << QStringLiteral("--silent");
        if (security == Security::Counting)
            args << QStringLiteral("--count-only");
        if (perConnection > 0)
            args << QStringLiteral("--per-connection") << QString::number(perConnection);
        if (certificate)
            args << QStringLiteral("--cert") << certificate->cert() << QStringLiteral("--key") << certificate->key();
        if (!user.isEmpty())
            args << QStringLiteral("--user") << user << QStringLiteral("--password") << password;
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(QStringLiteral("/usr/bin/python3"), args);
        QElapsedTimer timer;
        timer.start();
        while (!m_process.canReadLine() && timer.elapsed() < 30000 && m_process.state() != QProcess::NotRunning)
            m_process.waitForReadyRead(1000);
        const QByteArray line = m_process.readLine().trimmed();
        if (!line.startsWith("READY "))
            qFatal("the SMTP sink did not start");
        m_port = line.mid(6).toInt();
    }
    ~SmtpSink() { stop(); }
    // Afterwards nothing listens on port().
    void stop()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.terminate();
        if (!m_process.waitForFinished(10000))
            m_process.kill();
        m_process.waitForFinished(5000);
    }
    SmtpSink(const SmtpSink &) = delete;
    SmtpSink &operator=(const SmtpSink &) = delete;

    int port() const { return m_port; }
    QString folder() const { return m_dir.path(); }

    // What the sink made of each message it accepted, in order of arrival.
    QList<QJsonObject> messages() const
    {
        QList<QJsonObject> list;
        for (int n = 0;; ++n) {
            QFile file(QDir(m_dir.path()).filePath(QStringLiteral("%1.json").arg(n)));
            if (!file.open(QIODevice::ReadOnly))
                return list;
            list << QJsonDocument::fromJson(file.readAll()).object();
        }
        return list;
    }
    // A counting sink's account: how many PDF attachments each accepted message had, in order of arrival.
    QList<int> counts() const
    {
        QFile file(QDir(m_dir.path()).filePath(QStringLiteral("counts.json")));
        QList<int> list;
        if (file.open(QIODevice::ReadOnly)) {
            for (const QJsonValue &n :
                 QJsonDocument::fromJson(file.readAll()).object().value(QStringLiteral("pdf_attachments")).toArray())
                list << n.toInt();
        }
        return list;
    }
    QByteArray attachment(const QJsonObject &entry) const
    {
        QFile file(QDir(m_dir.path()).filePath(entry.value(QStringLiteral("file")).toString()));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private:
    QTemporaryDir m_dir;
    QProcess m_process;
    int m_port = 0;
};

} // namespace capa::test
