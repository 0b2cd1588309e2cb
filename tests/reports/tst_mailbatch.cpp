/*
 * Tests the batch mailer against a local SMTP sink that records each message it receives as JSON.
 * Each test points an account at the sink, runs sendMailBatch over a list of OutgoingMail, and
 * checks the MailBatchResult counters against what the sink stored. The optional progress callback
 * gets (done, total), and its return value decides whether the batch goes on. The last two tests
 * need no server: one reads templates from disk in several encodings, the other fills
 * placeholders.
 */
#include "reports/MailBatch.h"
#include "reports/SmtpSink.h"

#include <QJsonArray>
#include <QTemporaryDir>
#include <QTest>

using namespace capa;
using namespace Qt::Literals::StringLiterals;
using capa::test::SmtpSink;

namespace {

// Aims the account at the sink on the loopback address, with authentication and both security
// options set to "No" to match a sink started in Plain mode.
MailAccount sinkAccount(const SmtpSink &sink)
{
    MailAccount account;
    account.settings.server = u"127.0.0.1"_s;
    account.settings.port = QString::number(sink.port());
    account.settings.account = u"capacitacion@empresa.test"_s;
    account.settings.authentication = u"No"_s;
    account.settings.ssl = u"No"_s;
    account.settings.tls = u"No"_s;
    return account;
}

// Takes the first envelope recipient the sink recorded; where only one recipient is allowed, the
// tests check the array length separately.
QString recipient(const QJsonObject &message)
{
    return message.value("rcpt_tos"_L1).toArray().first().toString();
}

} // namespace

class TestMailBatch : public QObject {
    Q_OBJECT

private slots:
    // Each message goes to its address alone, accents intact; a refused address is counted with its
    // reason and the mailing goes on; progress is told before each message and at the end.
    void sendsEachAndAccountsForFailures()
    {
        SmtpSink sink(SmtpSink::Security::Plain);
        // Two of the four mails are expected to fail, and they sit between two good ones, so the
        // test shows that a failure does not stop the later messages.
        const QList<OutgoingMail> mails{
            {u"ana@empresa.test"_s, u"Ana Núñez"_s, u"Capacitación para Ana: «Prevención»"_s, {}},
            {u"luis@rechazado.test"_s, u"Luis"_s, u"Para Luis"_s, {}},
            {u"no es una dirección"_s, u"Nadie"_s, u"Para nadie"_s, {}},
            {u"sofia@empresa.test"_s, u"Sofía"_s, u"Para Sofía"_s, {}}};
        // Records every progress call; always returning true lets the batch run to the end.
        QList<std::pair<int, int>> told;
        const MailBatchResult r =
            sendMailBatch(sinkAccount(sink), u"Aviso de capacitación"_s, mails, [&told](int done, int total) {
                told.append({done, total});
                return true;
            });
        QCOMPARE(r.sent, 2);
        // attempted counts failures as well: 2 sent plus 2 failed gives 4.
        QCOMPARE(r.attempted, 4);
        QVERIFY(!r.cancelled);
        QStringList failed;
        for (const FailedMail &f : r.failed) {
            failed << f.address + u'|' + f.name;
            QVERIFY2(!f.description.isEmpty(), qPrintable(f.address));
        }
        // Failures keep the input order and carry the name given with the address.
        QCOMPARE(failed, (QStringList{u"luis@rechazado.test|Luis"_s, u"no es una dirección|Nadie"_s}));
        // Four messages give five calls: one before each message (done 0 to 3) and a last one with
        // done equal to total, failed messages included in done.
        QCOMPARE(told, (QList<std::pair<int, int>>{{0, 4}, {1, 4}, {2, 4}, {3, 4}, {4, 4}}));

        const QList<QJsonObject> received = sink.messages();
        QCOMPARE(received.size(), 2);
        QCOMPARE(recipient(received.at(0)), u"ana@empresa.test"_s);
        // A single envelope recipient shows that each message goes only to its own address, not to
        // the whole list.
        QCOMPARE(received.at(0).value("rcpt_tos"_L1).toArray().size(), 1);
        // The subject comes from the batch-wide argument, while the third field of each
        // OutgoingMail becomes the body.
        QCOMPARE(received.at(0).value("subject"_L1).toString(), u"Aviso de capacitación"_s);
        // trimmed() allows for the line end the body may carry when the sink reads it back.
        QCOMPARE(received.at(0).value("body"_L1).toString().trimmed(), u"Capacitación para Ana: «Prevención»"_s);
        QCOMPARE(received.at(0).value("defects"_L1).toInt(), 0);
        QCOMPARE(recipient(received.at(1)), u"sofia@empresa.test"_s);
    }

    // Stopping: the message under way finishes, no further one is sent, and the result says so.
    void stopsWhenTold()
    {
        SmtpSink sink(SmtpSink::Security::Plain);
        QList<OutgoingMail> mails;
        for (int i = 0; i < 4; ++i)
            mails.append({u"w%1@empresa.test"_s.arg(i), QString(), u"Mensaje %1"_s.arg(i), {}});
        const MailBatchResult r =
            sendMailBatch(sinkAccount(sink), u"Aviso"_s, mails, [](int done, int) { return done < 2; });
        QVERIFY(r.cancelled);
        QCOMPARE(r.sent, 2);
        QCOMPARE(r.attempted, 2);
        QCOMPARE(sink.messages().size(), 2);
    }

    // The messages of a mailing share one connection; a server that takes only so many on a connection
    // (421 to the next sender) gets the rest on new ones, and none is lost or sent twice.
    void reusesTheConnection_data()
    {
        QTest::addColumn<int>("perConnection");
        // A limit of 2 on five messages gives 1,2,1,2,1, and a limit of 0 means no limit, so all
        // five are on one connection.
        QTest::addColumn<QList<int>>("onConnection"); // which message of its connection each one was
        QTest::newRow("no limit") << 0 << QList<int>{1, 2, 3, 4, 5};
        QTest::newRow("one per connection") << 1 << QList<int>{1, 1, 1, 1, 1};
        QTest::newRow("two per connection") << 2 << QList<int>{1, 2, 1, 2, 1};
    }
    void reusesTheConnection()
    {
        QFETCH(int, perConnection);
        QFETCH(QList<int>, onConnection);
        // The fifth argument is the per-connection limit after which the sink refuses the next
        // sender.
        SmtpSink sink(SmtpSink::Security::Plain, nullptr, {}, {}, perConnection);
        QList<OutgoingMail> mails;
        for (int i = 0; i < 5; ++i)
            mails.append({u"w%1@empresa.test"_s.arg(i), QString(), u"Mensaje %1"_s.arg(i), {}});
        // No callback is passed, so the batch runs without progress reports.
        const MailBatchResult r = sendMailBatch(sinkAccount(sink), u"Aviso"_s, mails);
        QCOMPARE(r.sent, 5);
        QVERIFY(r.failed.isEmpty());
        QStringList recipients;
        QList<int> positions;
        for (const QJsonObject &message : sink.messages()) {
            recipients << recipient(message);
            positions << message.value("on_connection"_L1).toInt();
        }
        // Input order with no repeats shows that a message refused at the limit was resent on a
        // new connection, not dropped or counted as failed.
        QCOMPARE(recipients, (QStringList{"w0@empresa.test", "w1@empresa.test", "w2@empresa.test", "w3@empresa.test",
                                          "w4@empresa.test"}));
        QCOMPARE(positions, onConnection);
    }

    // A server that is not there fails every message, each with a reason.
    void serverDown()
    {
        // The port comes from a sink that is destroyed at the end of the block, so that sink no
        // longer listens on it when the batch runs.
        int port = 0;
        {
            SmtpSink sink(SmtpSink::Security::Plain);
            port = sink.port();
        }
        MailAccount account;
        account.settings.server = u"127.0.0.1"_s;
        account.settings.port = QString::number(port);
        account.settings.account = u"capacitacion@empresa.test"_s;
        const MailBatchResult r = sendMailBatch(
            account, u"Aviso"_s, {{u"a@empresa.test"_s, {}, u"x"_s, {}}, {u"b@empresa.test"_s, {}, u"y"_s, {}}});
        QCOMPARE(r.sent, 0);
        // Both messages fail, so the batch does not give up after the first connection failure.
        QCOMPARE(r.failed.size(), 2);
        QVERIFY(!r.failed.first().description.isEmpty());
    }

    // Templates arrive as prepared: UTF-8 with or without its mark, or the Windows code page.
    void readsTemplates_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        const QString text = u"Capacitación “básica” – año 2026 €"_s;
        QTest::newRow("utf-8") << text.toUtf8() << text;
        QTest::newRow("utf-8 with mark") << QByteArray("\xEF\xBB\xBF") + text.toUtf8() << text;
        // The same text as bytes in the single-byte code page. The literal is split because a hex
        // escape in C++ would otherwise swallow the following "b", which is a hex digit.
        QTest::newRow("windows-1252") << QByteArray("Capacitaci\xF3n \x93"
                                                    "b\xE1sica\x94 \x96 a\xF1o 2026 \x80")
                                      << text;
    }
    void readsTemplates()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QTemporaryDir dir;
        const QString path = dir.filePath(u"FormatoMailInscritos.txt"_s);
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        QString read;
        // The rows give no encoding hint, so readMailTemplate has to work out the encoding from
        // the bytes alone.
        QVERIFY(readMailTemplate(path, &read));
        QCOMPARE(read, text);
        // A missing file returns false and also empties the output, which still held the text read
        // just before.
        QVERIFY(!readMailTemplate(dir.filePath(u"no-existe.txt"_s), &read));
        QVERIFY(read.isEmpty());
    }

    void fillsTemplates_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("filled");
        // Both <A> are replaced; <B> becomes the text "<A>", which stays as it is.
        QTest::newRow("every occurrence") << u"<A> y <A>, <B>."_s << u"uno y uno, <A>."_s;
        // An unknown placeholder and an unclosed "<A" are left untouched.
        QTest::newRow("unknown stays") << u"<C> <A"_s << u"<C> <A"_s;
        // <B> yields "<A>" right after the inserted "uno", and that result is not scanned again.
        QTest::newRow("adjacent") << u"<A><B>"_s << u"uno<A>"_s;
    }
    // A value that reads like a placeholder is not replaced in turn.
    void fillsTemplates()
    {
        QFETCH(QString, text);
        QFETCH(QString, filled);
        // <B> maps to the literal "<A>", so any pass that rescanned replaced text would turn it
        // into "uno" and fail these rows.
        QCOMPARE(fillMailTemplate(text, {{u"<A>"_s, u"uno"_s}, {u"<B>"_s, u"<A>"_s}}), filled);
    }
};

QTEST_GUILESS_MAIN(TestMailBatch)
#include "tst_mailbatch.moc"
