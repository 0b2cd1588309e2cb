/*
 * Two ways of showing the service's messages: modal boxes on screen, and a recorder that keeps
 * them for tests. Both answer questions through one boolean, true meaning "Sí". Information and
 * stop messages ignore that value.
 */
#include "framework/MessageService.h"

#include <QApplication>
#include <QMessageBox>

namespace capa {

bool MessageBoxService::show(const Message &message)
{
    // With no parent of its own, the box sits over whichever window is active when the message is
    // raised; with neither, it has no owner.
    QWidget *parent = m_parent ? m_parent : QApplication::activeWindow();
    // An empty title would let the platform put the program's name there; keep the window's caption.
    const QString title = message.title.isEmpty() && parent ? parent->window()->windowTitle() : message.title;
    switch (message.kind) {
    case Kind::Information:
        QMessageBox::information(parent, title, message.text);
        return true;
    case Kind::Stop:
        QMessageBox::critical(parent, title, message.text);
        return true;
    case Kind::YesNo:
        // The two question kinds differ only in the default button, so Enter gives "Sí" here and
        // "No" below.
        return QMessageBox::question(parent, title, message.text, QMessageBox::Yes | QMessageBox::No,
                                     QMessageBox::Yes) == QMessageBox::Yes;
    case Kind::NoYes:
        return QMessageBox::question(parent, title, message.text, QMessageBox::Yes | QMessageBox::No,
                                     QMessageBox::No) == QMessageBox::Yes;
    }
    return false;
}

bool RecordingMessageService::show(const Message &message)
{
    messages.append(message);
    // Information and stop messages consume no scripted answer.
    if (message.kind != Kind::YesNo && message.kind != Kind::NoYes)
        return true;
    // Answers are used in order, one per question: answer(false) then answer(true) makes the first
    // question false and the second true.
    if (!m_answers.isEmpty())
        return m_answers.takeFirst();
    return message.kind == Kind::YesNo;
}

QStringList RecordingMessageService::texts() const
{
    QStringList result;
    for (const Message &m : messages)
        result << m.text;
    return result;
}

} // namespace capa
