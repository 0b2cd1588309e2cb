#pragma once

#include <QList>
#include <QString>

class QWidget;

namespace capa {

// Every message box of the program goes through this, so a test can read what was said and
// answer the questions.
class MessageService {
public:
    enum class Kind {
        Information,
        Stop,  // an error or a refusal
        YesNo, // a question whose default answer is "Sí"
        NoYes, // a question whose default answer is "No"
    };
    struct Message {
        Kind kind = Kind::Information;
        QString title;
        QString text;
    };

    virtual ~MessageService() = default;

    void information(const QString &text, const QString &title = {}) { show({Kind::Information, title, text}); }
    void stop(const QString &text, const QString &title = {}) { show({Kind::Stop, title, text}); }
    // True when the user answered "Sí".
    bool yesNo(const QString &question, const QString &title = {}) { return show({Kind::YesNo, title, question}); }
    bool noYes(const QString &question, const QString &title = {}) { return show({Kind::NoYes, title, question}); }

protected:
    // Shows one message; for questions answers true for "Sí", otherwise the value is ignored.
    virtual bool show(const Message &message) = 0;
};

// Modal QMessageBox over the active window (or `parent` when set).
class MessageBoxService : public MessageService {
public:
    explicit MessageBoxService(QWidget *parent = nullptr) : m_parent(parent) {}

protected:
    bool show(const Message &message) override;

private:
    QWidget *m_parent;
};

// Keeps every message instead of showing it. Questions take the scripted answers in order; once
// they run out a question gets its own default answer ("Sí" for yesNo, "No" for noYes).
class RecordingMessageService : public MessageService {
public:
    void answer(bool yes) { m_answers.append(yes); }
    int pendingAnswers() const { return static_cast<int>(m_answers.size()); }

    QList<Message> messages;
    QStringList texts() const;
    void clear() { messages.clear(); }

protected:
    bool show(const Message &message) override;

private:
    QList<bool> m_answers;
};

} // namespace capa
