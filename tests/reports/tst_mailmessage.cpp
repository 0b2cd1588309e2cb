// Header texts in 7-bit form: RFC 2047 encoded words of at most 75 characters, lines of at most 76,
// and nothing lost on the way back.
#include "reports/MailMessage.h"

#include <QTest>

using namespace capa;

namespace {

// The text the encoded words carry, decoded and joined as a reader unfolds them.
QString decoded(const QByteArray &header)
{
    // Splits on spaces and trims each piece, which drops the CR and LF left where a line was
    // folded. It joins the decoded bytes of all words before turning them into UTF-8 text, so a
    // character whose bytes fall in two different words still comes back whole.
    QByteArray utf8;
    for (QByteArray word : header.split(' ')) {
        word = word.trimmed();
        if (word.isEmpty())
            continue;
        // Any piece that is not a UTF-8 B word turns the whole result into a marker that quotes
        // the piece, so the final QCOMPARE fails and shows it.
        if (!word.startsWith("=?UTF-8?B?") || !word.endsWith("?="))
            return QStringLiteral("<no es una palabra codificada: %1>").arg(QString::fromLatin1(word));
        // mid(10, size - 12) removes the 10-character "=?UTF-8?B?" prefix and the 2-character "?="
        // suffix; a 30-character word leaves 18 base64 characters.
        utf8 += QByteArray::fromBase64(word.mid(10, word.size() - 12));
    }
    return QString::fromUtf8(utf8);
}

} // namespace

class TestMailMessage : public QObject {
    Q_OBJECT

private slots:
    void encodedHeadersStayWithinTheLimits_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("used");
        const QString accents = QStringLiteral("Constancia DC-3 — capacitación de Íñigo Peña Núñez, año 2026, módulo "
                                               "de seguridad en la operación de prensas troqueladoras");
        // Each text is tried with 0, 6, 9 and 30 characters already taken on the first line before
        // the header text starts.
        for (int used : {0, 6, 9, 30}) {
            QTest::addRow("accents after %d", used) << accents << used;
            QTest::addRow("emoji after %d", used) << QStringLiteral("Aviso 📣📣📣 ").repeated(12) << used;
            // Two hundred ñ with no space form one word, so it can only fit by being split across
            // several encoded words.
            QTest::addRow("one long word after %d", used) << QStringLiteral("ñ").repeated(200) << used;
        }
    }
    void encodedHeadersStayWithinTheLimits()
    {
        QFETCH(QString, text);
        QFETCH(int, used);
        const QByteArray header = mail::headerText(text, used);
        const QList<QByteArray> lines = header.split('\n');
        for (qsizetype i = 0; i < lines.size(); ++i) {
            QByteArray line = lines.at(i);
            if (line.endsWith('\r'))
                line.chop(1);
            // Only the first line shares its room with the used characters: with used 30 it may
            // hold at most 46 bytes of header text.
            const qsizetype length = line.size() + (i == 0 ? used : 0);
            QVERIFY2(length <= 76, qPrintable(QStringLiteral("line %1 has %2 characters").arg(i).arg(length)));
        }
        // simplified() turns each fold into a single space, so every encoded word is measured on
        // its own against the limit of 75.
        for (const QByteArray &word : header.simplified().split(' '))
            QVERIFY2(word.size() <= 75, word.constData());
        for (const char c : header)
            QVERIFY(static_cast<unsigned char>(c) < 128);
        QCOMPARE(decoded(header), text);
    }
};

QTEST_APPLESS_MAIN(TestMailMessage)
#include "tst_mailmessage.moc"
