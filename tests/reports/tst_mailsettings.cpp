/*
 * Checks the mail settings support: password scrambling and unscrambling against exact character
 * codes, the numbers that authentication-type names map to, saving and reading back the single
 * settings row on each test database engine, and sending a test mail to a local SMTP sink.
 * sampleSettings gives a full set of values that each test changes field by field, and fields()
 * flattens a settings value in one fixed order so that two of them compare as a single
 * QStringList. The mail test starts the sink with the security and login each row expects, then
 * compares what the sink received with the settings.
 */
#include "data/TAdoDataSource.h"
#include "reports/MailComponent.h"
#include "reports/MailScramble.h"
#include "reports/MailSettings.h"
#include "reports/SmtpSink.h"
#include "support/TestDatabase.h"

#include <QJsonArray>
#include <QTest>

using namespace capa;
using capa::test::SmtpSink;
using capa::test::TestCertificate;

namespace {

// Compares strings as UTF-16 code units, so a scrambled password full of unprintable characters
// shows up in failure output as plain numbers.
QList<int> codes(const QString &text)
{
    QList<int> list;
    for (QChar c : text)
        list << c.unicode();
    return list;
}

MailSettings sampleSettings()
{
    MailSettings s;
    s.server = QStringLiteral("smtp.empresa.test");
    s.account = QStringLiteral("capacitacion@empresa.test");
    s.port = QStringLiteral("587");
    s.copyTo = QStringLiteral("No");
    s.user = QStringLiteral("capacitacion");
    // The stored password is the scrambled form: for "abc" the codes 106, 106, 109, as
    // scrambling_data expects.
    s.storedPassword = scrambleMailPassword(QStringLiteral("abc")).text;
    s.authentication = QStringLiteral("Si");
    s.authType = QStringLiteral("AUTH PLAIN");
    s.senderName = QStringLiteral("María O'Brien Núñez");
    s.senderPosition = QStringLiteral("Jefa de Capacitación");
    s.ssl = QStringLiteral("No");
    s.tls = QStringLiteral("Si");
    s.hrAddress = QStringLiteral("rh@empresa.test");
    return s;
}

// Lists all thirteen members in one order; settingsRowIsReplaced compares this with
// QStringList(13), thirteen empty strings, to check the read on an empty table.
QStringList fields(const MailSettings &s)
{
    return {s.server,   s.account,    s.port,           s.copyTo, s.user, s.storedPassword, s.authentication,
            s.authType, s.senderName, s.senderPosition, s.ssl,    s.tls,  s.hrAddress};
}

} // namespace

class TestMailSettings : public QObject {
    Q_OBJECT

private slots:
    void scrambling_data();
    void scrambling();
    void unscrambling_data();
    void unscrambling();
    void authTypeCodes_data();
    void authTypeCodes();
    void settingsRowIsReplaced_data() { test::addEngineRows(); }
    void settingsRowIsReplaced();
    void failedSaveHidesThePassword_data() { test::addEngineRows(); }
    void failedSaveHidesThePassword();
    void testMailFollowsTheSettings_data();
    void testMailFollowsTheSettings();
};

void TestMailSettings::scrambling_data()
{
    QTest::addColumn<QString>("plain");
    QTest::addColumn<QList<int>>("stored");
    QTest::addColumn<int>("failsAt"); // position from 1; 0 when it does not fail
    // Each position is raised by a fixed amount: a (97) + 9 = 106, b (98) + 8 = 106, c (99) + 10 =
    // 109.
    QTest::newRow("abc") << "abc" << QList<int>{106, 106, 109} << 0;
    // Five characters show the amounts for positions 4 and 5: 65 + 9, + 8, + 10, + 9, + 8 give 74,
    // 73, 75, 74, 73.
    QTest::newRow("five characters") << "AAAAA" << QList<int>{74, 73, 75, 74, 73} << 0;
    // ü is 252, and 252 + 9 = 261 wraps within the byte to 5.
    QTest::newRow("ü goes round the byte") << "ü" << QList<int>{5} << 0;
    // € lies beyond Latin-1, so scrambling stops at position 3 and the text keeps only the two
    // characters already done.
    QTest::newRow("character beyond Latin-1") << "ab€c" << QList<int>{106, 106} << 3;
    // ö is 246, and 246 + 10 = 256 would wrap to 0, a NUL, so this is refused at position 3 as
    // well.
    QTest::newRow("character that would become NUL") << "abö" << QList<int>{106, 106} << 3;
    QTest::newRow("empty") << "" << QList<int>{} << 0;
}

void TestMailSettings::scrambling()
{
    QFETCH(QString, plain);
    QFETCH(QList<int>, stored);
    QFETCH(int, failsAt);
    const ScrambleResult result = scrambleMailPassword(plain);
    // The text is compared even when scrambling fails, so the part done before the bad character
    // is checked too.
    QCOMPARE(codes(result.text), stored);
    if (failsAt == 0) {
        QVERIFY(result.ok());
        // Every successful scramble must unscramble back to the exact password.
        QCOMPARE(unscrambleMailPassword(result.text).text, plain);
    } else {
        QVERIFY(result.error.startsWith(QStringLiteral("Encripta\n")));
        QVERIFY(result.error.contains(QStringLiteral("posición %1 ").arg(failsAt)));
        // The error names the position, as in "posición 3 ", but must not hold the refused
        // character itself.
        QVERIFY2(!result.error.contains(plain.at(failsAt - 1)), "the password's characters are never shown");
    }
}

void TestMailSettings::unscrambling_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("plain");
    QTest::addColumn<int>("failsAt");
    // Unscrambling lowers by the same amounts: 106 - 9 = 97 a, 106 - 8 = 98 b, 109 - 10 = 99 c.
    QTest::newRow("abc") << QStringLiteral("jjm") << "abc" << 0; // 106, 106, 109
    // Position 3 is lowered by 10, positions 1 and 4 by 9, positions 2 and 5 by 8.
    QTest::newRow("zzzzz") << "zzzzz"
                           << "qrpqr" << 0;
    // A stored code above 255 cannot come out of scrambling, whose results wrap within a byte.
    // Unscrambling stops there with "ab" kept.
    QTest::newRow("character scrambling cannot make") << "jj€"
                                                      << "ab" << 3;
}

void TestMailSettings::unscrambling()
{
    QFETCH(QString, stored);
    QFETCH(QString, plain);
    QFETCH(int, failsAt);
    const ScrambleResult result = unscrambleMailPassword(stored);
    QCOMPARE(result.text, plain);
    // ok() must be true for exactly the rows that have no failure position.
    QCOMPARE(result.ok(), failsAt == 0);
    if (failsAt)
        QVERIFY(result.error.startsWith(QStringLiteral("Desencripta\n")));
}

void TestMailSettings::authTypeCodes_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("code");
    // Only "Automatically" maps to -1.
    QTest::newRow("Automatically") << "Automatically" << -1;
    QTest::newRow("AUTH LOGIN") << "AUTH LOGIN" << 0;
    QTest::newRow("AUTH NTLM") << "AUTH NTLM(Secure Password Authentication)" << 1;
    QTest::newRow("AUTH CRAM-MD5") << "AUTH CRAM-MD5" << 2;
    QTest::newRow("AUTH PLAIN") << "AUTH PLAIN" << 3;
    QTest::newRow("AUTH MSN") << "AUTH MSN" << 4;
    // The name "MSN" on its own gives the same code 4 as "AUTH MSN".
    QTest::newRow("MSN") << "MSN" << 4;
    QTest::newRow("XOAUTH2") << "XOAUTH2" << 5;
    // An unknown or empty name falls back to 0, the same code as AUTH LOGIN.
    QTest::newRow("unknown name") << "AUTH DIGEST-MD5" << 0;
    QTest::newRow("empty") << "" << 0;
}

void TestMailSettings::authTypeCodes()
{
    QFETCH(QString, name);
    QFETCH(int, code);
    QCOMPARE(mailAuthTypeCode(name), code);
}

void TestMailSettings::settingsRowIsReplaced()
{
    // Runs once for each engine row that addEngineRows adds, each on a fresh test database.
    test::TestDatabase db(test::currentEngine());
    TAdoDataSource source(db.backend());
    QVERIFY(source.Connect());

    bool ok = false;
    // Reading a table with no row still succeeds, sets ok, and gives thirteen empty fields.
    QCOMPARE(fields(readMailSettings(source, &ok)), QStringList(13));
    QVERIFY(ok);

    // The first save uses a different server, so reading back the second value proves that the
    // second save replaced the row.
    MailSettings first = sampleSettings();
    first.server = QStringLiteral("anterior.empresa.test");
    QVERIFY(saveMailSettings(source, first));
    const MailSettings second = sampleSettings();
    QVERIFY(saveMailSettings(source, second));

    QCOMPARE(fields(readMailSettings(source, &ok)), fields(second));
    QVERIFY(ok);
    auto session = db.session();
    // Two saves leave one row, not two.
    QCOMPARE(session->scalar(QStringLiteral("SELECT count(*) FROM capa_configuramail")).toInt(), 1);
    // The column holds the scrambled form, never "abc" itself.
    QCOMPARE(codes(session->scalar(QStringLiteral("SELECT mail_pwd FROM capa_configuramail")).toString()),
             (QList<int>{106, 106, 109}));
    QVERIFY(db.errors.errors.isEmpty());
}

// A save that fails is reported with the call's text: every value but the stored password.
void TestMailSettings::failedSaveHidesThePassword()
{
    test::TestDatabase db(test::currentEngine());
    TAdoDataSource source(db.backend()); // never connected: the save fails and is reported
    MailSettings settings = sampleSettings();
    // A distinctive value that the label check below can search for.
    settings.storedPassword = QStringLiteral("Secreto-2026");
    QVERIFY(!saveMailSettings(source, settings));
    // The failure is reported exactly once, and its label holds the call's name together with the
    // other settings values.
    QCOMPARE(db.errors.errors.size(), 1);
    const QString label = db.errors.errors.first().label;
    QVERIFY2(label.contains(QStringLiteral("updateConfiguraMail")) && label.contains(settings.server),
             qPrintable(label));
    QVERIFY2(!label.contains(settings.storedPassword), qPrintable(label));
}

void TestMailSettings::testMailFollowsTheSettings_data()
{
    QTest::addColumn<QString>("ssl");
    QTest::addColumn<QString>("tls");
    QTest::addColumn<QString>("authentication");
    QTest::addColumn<QString>("authType");
    QTest::addColumn<QString>("port"); // "sink": the sink's port
    QTest::addColumn<int>("security");
    QTest::addColumn<bool>("login");
    QTest::addColumn<QString>("recipient");
    QTest::addColumn<QString>("refusal");
    // The Security values travel as int because the column is declared int, and they are cast back
    // when the sink is built.
    const int plain = int(SmtpSink::Security::Plain), starttls = int(SmtpSink::Security::StartTls),
              direct = int(SmtpSink::Security::DirectTls);
    const QString sink = QStringLiteral("sink");
    QTest::newRow("plain, to the account") << "No"
                                           << "No"
                                           << "No"
                                           << "" << sink << plain << false << ""
                                           << "";
    QTest::newRow("plain, to another address") << "No"
                                               << "No"
                                               << "No"
                                               << "" << sink << plain << false << "otra@empresa.test"
                                               << "";
    QTest::newRow("SSL: direct TLS") << "Si"
                                     << "No"
                                     << "No"
                                     << "" << sink << direct << false << ""
                                     << "";
    QTest::newRow("TSL: STARTTLS") << "No"
                                   << "Si"
                                   << "No"
                                   << "" << sink << starttls << false << ""
                                   << "";
    // With both set to "Si" the sink expects STARTTLS, so the TLS setting takes precedence over
    // SSL.
    QTest::newRow("both: STARTTLS wins") << "Si"
                                         << "Si"
                                         << "No"
                                         << "" << sink << starttls << false << ""
                                         << "";
    QTest::newRow("login with AUTH PLAIN") << "No"
                                           << "Si"
                                           << "Si"
                                           << "AUTH PLAIN" << sink << starttls << true << ""
                                           << "";
    QTest::newRow("login with AUTH CRAM-MD5") << "No"
                                              << "Si"
                                              << "Si"
                                              << "AUTH CRAM-MD5" << sink << starttls << true << ""
                                              << "";
    // The sink demands a login while the settings turn authentication off, so sendTestMail must
    // refuse, and nothing may reach the sink.
    QTest::newRow("authentication not required by the settings") << "No"
                                                                 << "Si"
                                                                 << "No"
                                                                 << "AUTH PLAIN" << sink << starttls << true << ""
                                                                 << "El servidor de correo exige autenticación";
    // AUTH MSN maps to code 4, and it is refused as unavailable even though the sink would accept
    // the login.
    QTest::newRow("AUTH MSN") << "No"
                              << "Si"
                              << "Si"
                              << "AUTH MSN" << sink << starttls << true << ""
                              << "El tipo de autenticación AUTH MSN no está disponible";
    // A port that is not a number is refused before any message is sent, so the sink receives
    // nothing.
    QTest::newRow("port that is not a number") << "No"
                                               << "No"
                                               << "No"
                                               << ""
                                               << "25a" << plain << false << ""
                                               << "El puerto del servidor de correo no es válido.";
}

void TestMailSettings::testMailFollowsTheSettings()
{
    QFETCH(QString, ssl);
    QFETCH(QString, tls);
    QFETCH(QString, authentication);
    QFETCH(QString, authType);
    QFETCH(QString, port);
    QFETCH(int, security);
    QFETCH(bool, login);
    QFETCH(QString, recipient);
    QFETCH(QString, refusal);
    TestCertificate certificate;
    const QString password = QStringLiteral("contraseña");
    // The sink expects the user "capacitacion" and this password only on login rows; an empty user
    // means that no login is expected.
    SmtpSink sink(static_cast<SmtpSink::Security>(security), &certificate,
                  login ? QStringLiteral("capacitacion") : QString(), password);

    MailSettings s = sampleSettings();
    s.server = QStringLiteral("127.0.0.1");
    // "sink" stands for the port the sink actually listens on, and any other value is passed
    // through as written.
    s.port = port == QLatin1String("sink") ? QString::number(sink.port()) : port;
    s.ssl = ssl;
    s.tls = tls;
    s.authentication = authentication;
    s.authType = authType;
    // The plain password goes as its own argument, apart from storedPassword, and the sink's
    // certificate is passed so that the TLS connection to it can be checked.
    const MailResult result = sendTestMail(s, password, recipient, certificate.cert());

    const QList<QJsonObject> received = sink.messages();
    // Refusal rows need a non-zero code, a description that starts with the expected text, and no
    // message received.
    if (!refusal.isEmpty()) {
        QVERIFY(result.code != 0);
        QVERIFY2(result.description.startsWith(refusal), qPrintable(result.description));
        QCOMPARE(received.size(), 0);
        return;
    }
    QVERIFY2(result.code == 0, qPrintable(result.description));
    QCOMPARE(received.size(), 1);
    const QJsonObject m = received.first();
    QCOMPARE(m.value("subject").toString(), QStringLiteral("Prueba Envío Mail - ORVE - Calvento"));
    QCOMPARE(m.value("body").toString(), QStringLiteral("Envío completado con éxito"));
    QCOMPARE(m.value("mail_from").toString(), s.account);
    // An empty recipient sends the test mail to the account itself.
    QCOMPARE(m.value("rcpt_tos").toArray().first().toString(), recipient.isEmpty() ? s.account : recipient);
    // The sink sees TLS when either SSL or TLS is "Si".
    QCOMPARE(m.value("tls").toBool(), ssl == QLatin1String("Si") || tls == QLatin1String("Si"));
    // A login is recorded, as the settings' user, only when authentication is "Si".
    QCOMPARE(m.value("login").toString(), authentication == QLatin1String("Si") ? s.user : QString());
}

QTEST_GUILESS_MAIN(TestMailSettings)
#include "tst_mailsettings.moc"
