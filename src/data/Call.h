#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <variant>

namespace capa {

// One argument of a procedure call: positional when `name` is empty, else `@name=value`.
struct Argument {
    QString name;
    QVariant value;      // QString, qlonglong, double, QDate, bool, or invalid for NULL
    bool secret = false; // a password: its value never appears in the call's text
};

// A stored-procedure call: a name and typed arguments. Values travel as values, never as SQL text.
struct Call {
    QString procedure;
    QList<Argument> arguments;

    Call() = default;
    explicit Call(QString name) : procedure(std::move(name)) {}
    Call &arg(const QVariant &value);
    Call &arg(const QString &name, const QVariant &value);
    // An argument whose value messages and logs must not show.
    Call &secretArg(const QVariant &value);

    // The `exec name arg, ...` form, for messages and logs only.
    QString toText() const;
};

// An ad-hoc statement with `?` placeholders and the values bound to them.
struct SqlStatement {
    QString text;
    QVariantList params;

    SqlStatement() = default;
    SqlStatement(QString sql, QVariantList values = {}) : text(std::move(sql)), params(std::move(values)) {}
    QString toText() const { return text; }
};

using Command = std::variant<SqlStatement, Call>;

QString commandText(const Command &command);

// Text as users and update scripts write it: `exec …` becomes a Call through the tokenizer,
// anything else stays statement text without bound values. Throws ExecSyntaxError.
Command commandFromText(const QString &text);

// Literal form of a value inside the text of a call: 'text' with doubled quotes, numbers bare.
QString literal(const QVariant &value);

} // namespace capa
