/*
 * Tests two forms of the message service. The recording service queues scripted answers for
 * questions and logs every message. The box-based service shows real dialogs, which are answered
 * here by a simulated Return key. A reported data error must become a single Stop message built
 * from the error's parts. The box-based calls block in a modal loop, so pressReturnOnNextBox must
 * be queued before the call that opens the box.
 */
#include "framework/MessageErrorReporter.h"
#include "framework/MessageService.h"

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

using namespace capa;

namespace {

// Answers the next message box by pressing Return, as a user accepting the default would, and
// remembers what the box looked like.
struct BoxSeen {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
};

// The zero-delay timer fires only once the box's own event loop runs, so the box already exists.
// Finding none is fatal because the blocking call would otherwise never return.
void pressReturnOnNextBox(BoxSeen *seen)
{
    QTimer::singleShot(0, [seen] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            qFatal("no message box is open");
        *seen = {box->windowTitle(), box->text(), box->icon()};
        // Return triggers the default button, so the answer returned is the box's default.
        QTest::keyClick(box, Qt::Key_Return);
    });
}

} // namespace

class TestMessageService : public QObject {
    Q_OBJECT

private slots:
    void questionsTakeScriptedAnswersThenTheirDefault();
    void returnGivesTheDefaultAnswer_data();
    void returnGivesTheDefaultAnswer();
    void dataErrorsAreShownAsStops();
};

void TestMessageService::questionsTakeScriptedAnswersThenTheirDefault()
{
    RecordingMessageService messages;
    // Queued answers are taken in order by questions only; the information message in between
    // takes none.
    messages.answer(false);
    messages.answer(true);
    QCOMPARE(messages.yesNo(QStringLiteral("¿Primera?")), false);
    messages.information(QStringLiteral("Aviso")); // takes no answer
    QCOMPARE(messages.noYes(QStringLiteral("¿Segunda?")), true);
    QCOMPARE(messages.pendingAnswers(), 0);
    // With the queue empty, yesNo falls back to yes and noYes falls back to no.
    QCOMPARE(messages.yesNo(QStringLiteral("¿Tercera?")), true);
    QCOMPARE(messages.noYes(QStringLiteral("¿Cuarta?")), false);
    QCOMPARE(messages.texts(), (QStringList{"¿Primera?", "Aviso", "¿Segunda?", "¿Tercera?", "¿Cuarta?"}));
    QCOMPARE(messages.messages.at(2).kind, MessageService::Kind::NoYes);
}

void TestMessageService::returnGivesTheDefaultAnswer_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("answer");
    QTest::addColumn<int>("icon");
    QTest::newRow("yes/no") << static_cast<int>(MessageService::Kind::YesNo) << true
                            << static_cast<int>(QMessageBox::Question);
    QTest::newRow("no/yes") << static_cast<int>(MessageService::Kind::NoYes) << false
                            << static_cast<int>(QMessageBox::Question);
    QTest::newRow("information") << static_cast<int>(MessageService::Kind::Information) << true
                                 << static_cast<int>(QMessageBox::Information);
    QTest::newRow("stop") << static_cast<int>(MessageService::Kind::Stop) << true
                          << static_cast<int>(QMessageBox::Critical);
}

void TestMessageService::returnGivesTheDefaultAnswer()
{
    QFETCH(int, kind);
    MessageBoxService messages;
    BoxSeen seen;
    pressReturnOnNextBox(&seen);
    const QString title = QStringLiteral("¡Atención!");
    const QString text = QStringLiteral("¿Desea Borrar el Registro?");
    bool answer = true;
    switch (static_cast<MessageService::Kind>(kind)) {
    case MessageService::Kind::YesNo:
        answer = messages.yesNo(text, title);
        break;
    case MessageService::Kind::NoYes:
        answer = messages.noYes(text, title);
        break;
    case MessageService::Kind::Information:
        messages.information(text, title);
        break;
    case MessageService::Kind::Stop:
        messages.stop(text, title);
        break;
    }
    // The information and stop rows leave answer at its initial true, which matches their expected
    // value.
    QTEST(answer, "answer");
    QCOMPARE(seen.title, title);
    QCOMPARE(seen.text, text);
    QTEST(static_cast<int>(seen.icon), "icon");
}

void TestMessageService::dataErrorsAreShownAsStops()
{
    RecordingMessageService messages;
    MessageErrorReporter reporter(messages);
    reporter.report({QStringLiteral("CONEXION NO REALIZADA."), QStringLiteral("Open"),
                     QStringLiteral("could not connect to server"), QStringLiteral("08001")});
    QCOMPARE(messages.messages.size(), 1);
    const MessageService::Message &m = messages.messages.at(0);
    QCOMPARE(m.kind, MessageService::Kind::Stop);
    QCOMPARE(m.title, QStringLiteral("CONEXION NO REALIZADA."));
    // The error's first part becomes the title. Its second part becomes the first line of the
    // text, and the message with its code in parentheses becomes the second line.
    QCOMPARE(m.text, QStringLiteral("Open\ncould not connect to server (08001)"));
}

QTEST_MAIN(TestMessageService)
#include "tst_messageservice.moc"
