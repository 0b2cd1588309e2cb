/*
 * Line edits that take a number, a date or a time through a regular-expression validator or an
 * input mask. Each field can describe its own problem in a message that names the field. problem()
 * is the one check: the value getters return 0, or an invalid date or time, whenever it reports
 * something. validateInputs() walks a list of fields, stops at the first problem through
 * MessageService, and puts the focus and selection on that field.
 */
#include "framework/MaskedInputs.h"

#include "framework/MessageService.h"

#include <QRegularExpression>
#include <QRegularExpressionValidator>

#include <cmath>

namespace capa {

namespace {

const QString dateFormat = QStringLiteral("dd/MM/yyyy");
const QString timeFormat = QStringLiteral("HH:mm");

// The digits of a masked text: the mask's separators and blanks removed.
QString maskDigits(const QString &text)
{
    QString digits;
    for (const QChar c : text)
        if (c.isDigit())
            digits.append(c);
    return digits;
}

} // namespace

TMaskedInput::TMaskedInput(const QString &fieldName, QWidget *parent) : QLineEdit(parent), m_fieldName(fieldName)
{
}

TNumberEdit::TNumberEdit(const QString &fieldName, const QString &picture, QWidget *parent)
    : TMaskedInput(fieldName, parent)
{
    // The picture's digits before and after the point: "9999.99" gives 4 integer digits and 2
    // decimals, and "999" gives 3 and 0.
    const qsizetype point = picture.indexOf(QLatin1Char('.'));
    m_integerDigits = static_cast<int>(point < 0 ? picture.size() : point);
    m_decimals = static_cast<int>(point < 0 ? 0 : picture.size() - point - 1);
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Keystrokes that cannot make a number are refused as they are typed.
    const QString pattern = m_decimals > 0
                                ? QStringLiteral("\\d{0,%1}(\\.\\d{0,%2})?").arg(m_integerDigits).arg(m_decimals)
                                : QStringLiteral("\\d{0,%1}").arg(m_integerDigits);
    // For 4 and 2 the pattern is \d{0,4}(\.\d{0,2})?, which has no sign, so a negative can only
    // arrive through text set from code.
    setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), this));
}

double TNumberEdit::maximum() const
{
    // With 4 integer digits and 2 decimals this is 10^4 - 10^-2 = 9999.99; with no decimals it
    // subtracts 1, giving 9999.
    return std::pow(10.0, m_integerDigits) - std::pow(10.0, -m_decimals);
}

double TNumberEdit::value() const
{
    // Text with a problem reads as 0 rather than as a partly parsed number.
    if (!problem().isEmpty())
        return 0;
    return text().trimmed().toDouble();
}

QString TNumberEdit::valueText() const
{
    QString shown = QString::number(value(), 'f', m_decimals);
    if (m_decimals > 0) {
        // Trailing zeros and then a bare point are cut: 12.50 shows 12.5 and 12.00 shows 12.
        while (shown.endsWith(QLatin1Char('0')))
            shown.chop(1);
        if (shown.endsWith(QLatin1Char('.')))
            shown.chop(1);
    }
    return shown;
}

void TNumberEdit::setValue(const QVariant &value)
{
    bool ok = false;
    // A null or non-numeric value shows zero with the picture's decimals, "0.00" for two.
    const double number = value.isNull() ? 0 : value.toDouble(&ok);
    setText(QString::number(ok ? number : 0, 'f', m_decimals));
}

QString TNumberEdit::problem() const
{
    const QString t = text().trimmed();
    if (t.isEmpty())
        return {};
    // Accepts an optional minus and forms such as 12, 12., 12.5 and .5; it is looser than the
    // validator's pattern, so the checks below also catch text set from code.
    static const QRegularExpression number(QStringLiteral("^-?(\\d+(\\.\\d*)?|\\.\\d+)$"));
    if (!number.match(t).hasMatch())
        return QStringLiteral("El campo \"%1\" sólo admite números; \"%2\" no es un número.").arg(fieldName(), t);
    // A minus on zero ("-0") passes.
    if (t.startsWith(QLatin1Char('-')) && t.toDouble() != 0)
        return QStringLiteral("El campo \"%1\" no admite valores negativos.").arg(fieldName());
    const qsizetype point = t.indexOf(QLatin1Char('.'));
    // Digits after the point: "12.345" has 3, which fails a 2-decimal picture, while "12." has 0.
    const qsizetype decimalsTyped = point < 0 ? 0 : t.size() - point - 1;
    if (decimalsTyped > m_decimals) {
        return m_decimals == 0 ? QStringLiteral("El campo \"%1\" sólo admite números enteros.").arg(fieldName())
                               : QStringLiteral("El campo \"%1\" admite como máximo %2 decimales.")
                                     .arg(fieldName())
                                     .arg(m_decimals);
    }
    if (std::abs(t.toDouble()) > maximum())
        return QStringLiteral("El campo \"%1\" admite como máximo %2.")
            .arg(fieldName(), QString::number(maximum(), 'f', m_decimals));
    return {};
}

TDateInput::TDateInput(const QString &fieldName, QWidget *parent) : TMaskedInput(fieldName, parent)
{
    // Blanks show as '_'. isBlank counts digits because the slashes stay in the text even when
    // nothing has been typed.
    setInputMask(QStringLiteral("99/99/9999;_"));
    setPlaceholderText(QStringLiteral("DD/MM/AAAA"));
}

void TDateInput::setRange(const QDate &minimum, const QDate &maximum)
{
    m_minimum = minimum;
    m_maximum = maximum;
}

bool TDateInput::isBlank() const
{
    return maskDigits(text()).isEmpty();
}

QDate TDateInput::date() const
{
    // Blank or faulty text gives an invalid QDate, never a partial date.
    return isBlank() || !problem().isEmpty() ? QDate() : QDate::fromString(text(), dateFormat);
}

void TDateInput::setDate(const QDate &date)
{
    setText(date.isValid() ? date.toString(dateFormat) : QString());
}

QString TDateInput::problem() const
{
    if (isBlank())
        return m_required ? QStringLiteral("Debe indicar la fecha del campo \"%1\".").arg(fieldName()) : QString();
    const QDate d = QDate::fromString(text(), dateFormat);
    if (!d.isValid())
        return QStringLiteral("La fecha \"%2\" del campo \"%1\" no es válida; escríbala como DD/MM/AAAA.")
            .arg(fieldName(), text());
    // Checked against the bounds given to setRange, both inclusive.
    if (d < m_minimum || d > m_maximum)
        return QStringLiteral("La fecha del campo \"%1\" debe estar entre el %2 y el %3.")
            .arg(fieldName(), m_minimum.toString(dateFormat), m_maximum.toString(dateFormat));
    return {};
}

TTimeInput::TTimeInput(const QString &fieldName, QWidget *parent) : TMaskedInput(fieldName, parent)
{
    setInputMask(QStringLiteral("99:99;_"));
    setPlaceholderText(QStringLiteral("HH:MM"));
}

bool TTimeInput::isBlank() const
{
    return maskDigits(text()).isEmpty();
}

QTime TTimeInput::time() const
{
    return isBlank() || !problem().isEmpty() ? QTime() : QTime::fromString(text(), timeFormat);
}

void TTimeInput::setTime(const QTime &time)
{
    setText(time.isValid() ? time.toString(timeFormat) : QString());
}

QString TTimeInput::problem() const
{
    if (isBlank())
        return m_required ? QStringLiteral("Debe indicar la hora del campo \"%1\".").arg(fieldName()) : QString();
    // QTime rejects hours above 23 and minutes above 59, so "24:00" fails and "23:59" passes.
    if (!QTime::fromString(text(), timeFormat).isValid())
        return QStringLiteral("La hora \"%2\" del campo \"%1\" no es válida; escríbala como HH:MM, de 00:00 a 23:59.")
            .arg(fieldName(), text());
    return {};
}

bool validateInputs(MessageService &messages, const QList<TMaskedInput *> &fields)
{
    // Fields are checked in list order, so the first one in the list with a problem is the one
    // reported and focused; an empty list returns true.
    for (TMaskedInput *field : fields) {
        const QString problem = field->problem();
        if (problem.isEmpty())
            continue;
        messages.stop(problem);
        field->setFocus();
        field->selectAll();
        return false;
    }
    return true;
}

} // namespace capa
