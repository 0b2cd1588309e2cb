/*
 * Builds procedure calls argument by argument and renders calls and statements as text for
 * messages and logs, turning each value into its literal form. commandFromText goes the other way,
 * sending `exec` text to ExecParser and keeping anything else as a statement with no bound values.
 */
#include "data/Call.h"

#include "data/ExecParser.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QStringList>

namespace capa {

Call &Call::arg(const QVariant &value)
{
    arguments.append({QString(), value});
    return *this;
}

Call &Call::arg(const QString &name, const QVariant &value)
{
    arguments.append({name, value});
    return *this;
}

Call &Call::secretArg(const QVariant &value)
{
    // The third member marks the argument secret, so toText prints '********' in place of its
    // value.
    arguments.append({QString(), value, true});
    return *this;
}

QString literal(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return QStringLiteral("NULL");
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return value.toString();
    case QMetaType::Double:
        // Plain digits, never an exponent the tokenizer would refuse; the shortest text that reads back exactly.
        return QString::number(value.toDouble(), 'f', QLocale::FloatingPointShortest);
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case QMetaType::QDate:
        // A date of 2 March 2026 prints as '20260302'.
        return QLatin1Char('\'') + value.toDate().toString(QStringLiteral("yyyyMMdd")) + QLatin1Char('\'');
    case QMetaType::QDateTime:
        return QLatin1Char('\'') + value.toDateTime().toString(QStringLiteral("yyyyMMdd HH:mm:ss")) + QLatin1Char('\'');
    default: {
        QString text = value.toString();
        // Quotes are doubled, so it's becomes 'it''s'.
        text.replace(QLatin1Char('\''), QStringLiteral("''"));
        return QLatin1Char('\'') + text + QLatin1Char('\'');
    }
    }
}

QString Call::toText() const
{
    QStringList parts;
    for (const Argument &a : arguments) {
        const QString value = a.secret ? QStringLiteral("'********'") : literal(a.value);
        // Named arguments print as @name=value, positional ones as the bare literal: a positional
        // 7 followed by a 1 named x gives 7, @x=1.
        parts << (a.name.isEmpty() ? value : QLatin1Char('@') + a.name + QLatin1Char('=') + value);
    }
    QString text = QStringLiteral("exec ") + ExecParser::nameText(procedure);
    if (!parts.isEmpty())
        text += QLatin1Char(' ') + parts.join(QStringLiteral(", "));
    return text;
}

QString commandText(const Command &command)
{
    return std::visit([](const auto &c) { return c.toText(); }, command);
}

Command commandFromText(const QString &text)
{
    if (ExecParser::isExec(text))
        return ExecParser::parse(text);
    return SqlStatement(text);
}

} // namespace capa
