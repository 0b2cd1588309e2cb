#pragma once

#include <QDate>
#include <QLineEdit>
#include <QList>
#include <QTime>

namespace capa {

class MessageService;

// A field that holds a typed value (a number, a date, a time) and says in plain Spanish what is
// wrong with its text. Typing is filtered as the user goes; text that arrives otherwise (pasted,
// loaded, set by a program) is checked by problem() before anything is written.
class TMaskedInput : public QLineEdit {
    Q_OBJECT
public:
    TMaskedInput(const QString &fieldName, QWidget *parent);
    // The name the messages use for this field ("Horas").
    QString fieldName() const { return m_fieldName; }
    // Empty when the text is an acceptable value; otherwise the message for the user.
    virtual QString problem() const = 0;

private:
    QString m_fieldName;
};

// A number laid out by a picture: "99999999.99" or "########.##" (eight digits, two decimals),
// "9999" (a whole number up to 9999). Never negative. An empty field reads as 0.
class TNumberEdit : public TMaskedInput {
    Q_OBJECT
public:
    TNumberEdit(const QString &fieldName, const QString &picture, QWidget *parent = nullptr);

    int integerDigits() const { return m_integerDigits; }
    int decimals() const { return m_decimals; }
    double maximum() const;

    // The value; 0 when the field is empty or its text is not a valid number (check problem() first).
    double value() const;
    // The value as its canonical text ("12.5", "0"): what is sent to the database.
    QString valueText() const;
    // Shows `value` with the picture's decimals; an invalid or null value shows 0.
    void setValue(const QVariant &value);

    QString problem() const override;

private:
    int m_integerDigits = 0;
    int m_decimals = 0;
};

// A date typed as DD/MM/AAAA. An empty field is allowed unless required; the declared range
// (by default 01/01/1900 to 31/12/2099) keeps mistyped years out.
class TDateInput : public TMaskedInput {
    Q_OBJECT
public:
    explicit TDateInput(const QString &fieldName, QWidget *parent = nullptr);

    void setRequired(bool required) { m_required = required; }
    void setRange(const QDate &minimum, const QDate &maximum);
    bool isBlank() const;
    // A null date when blank or not valid.
    QDate date() const;
    void setDate(const QDate &date);

    QString problem() const override;

private:
    QDate m_minimum{1900, 1, 1};
    QDate m_maximum{2099, 12, 31};
    bool m_required = false;
};

// A time of day typed as HH:MM (00:00 to 23:59).
class TTimeInput : public TMaskedInput {
    Q_OBJECT
public:
    explicit TTimeInput(const QString &fieldName, QWidget *parent = nullptr);

    void setRequired(bool required) { m_required = required; }
    bool isBlank() const;
    QTime time() const; // null when blank or not valid
    void setTime(const QTime &time);

    QString problem() const override;

private:
    bool m_required = false;
};

// Shows the first field's problem as a stop message, puts the cursor on that field and answers false;
// true when every field is acceptable.
bool validateInputs(MessageService &messages, const QList<TMaskedInput *> &fields);

} // namespace capa
