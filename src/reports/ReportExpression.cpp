/*
 * Turns report text with bracketed expressions into segments and prints them row by row.
 * ReportTemplate::compile splits the text into literal runs and operands. It resolves each operand
 * through compileOperand against ReportSymbols and each optional |format through parseFormat, so
 * every name or format error appears before anything is drawn. At run time, evaluate asks each
 * ReportOperand for its value from a ReportValues implementation and passes it through
 * ReportFormat::apply, which falls back to defaultReportText. Grouped numbers, money and dates are
 * written with the Spanish (Mexico) locale.
 */
#include "reports/ReportExpression.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>

namespace capa {

namespace {

// Built once on first call and shared by every number and date format, so grouping and month names
// always follow this one locale.
const QLocale &mexico()
{
    static const QLocale locale(QLocale::Spanish, QLocale::Mexico);
    return locale;
}

// Case-insensitive linear search. With duplicate names the first one wins, and -1 means not found.
int indexOf(const QStringList &names, const QString &name)
{
    for (qsizetype i = 0; i < names.size(); ++i)
        if (names.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    return -1;
}

// Dates arrive as dates from the database, and as YYYYMMDD or ISO text from report variables.
QDate dateOf(const QVariant &value)
{
    if (value.typeId() == QMetaType::QDate)
        return value.toDate();
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime().date();
    const QString text = value.toString().trimmed();
    // Compact yyyyMMdd is tried first. Only if that fails are the first ten characters read as
    // ISO, which also covers a date and time written as text.
    QDate date = QDate::fromString(text, QStringLiteral("yyyyMMdd"));
    if (!date.isValid())
        date = QDate::fromString(text.left(10), Qt::ISODate);
    return date;
}

// Returns nothing and writes *error for an unknown format, so callers must pass a valid error
// pointer.
std::optional<ReportFormat> parseFormat(const QString &text, QString *error)
{
    ReportFormat f;
    const QString t = text.trimmed();
    // One letter and at most one digit, so decimals range from 0 to 9; a plain N, F or C gets two
    // decimals.
    static const QRegularExpression numeric(QStringLiteral("^([NFC])(\\d?)$"),
                                            QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = numeric.match(t);
    if (m.hasMatch()) {
        const QChar k = m.captured(1).at(0).toUpper();
        f.kind = k == u'N'   ? ReportFormat::Kind::Number
                 : k == u'F' ? ReportFormat::Kind::Fixed
                             : ReportFormat::Kind::Money;
        f.decimals = m.captured(2).isEmpty() ? 2 : m.captured(2).toInt();
        return f;
    }
    // A plain D is case-insensitive. With D: everything after the colon becomes the QDate pattern,
    // and a bare D: keeps dd/MM/yyyy because its size is only 2.
    if (t.compare(QLatin1String("D"), Qt::CaseInsensitive) == 0 || t.startsWith(QLatin1String("D:"))) {
        f.kind = ReportFormat::Kind::Date;
        f.pattern = t.size() > 2 ? t.mid(2) : QStringLiteral("dd/MM/yyyy");
        return f;
    }
    const QString lower = t.toLower();
    // One to three digits and at least 1, so the Character position is 1 to 999 and apply can
    // safely index decimals - 1.
    static const QRegularExpression character(QStringLiteral("^char:(\\d{1,3})$"));
    const QRegularExpressionMatch c = character.match(lower);
    if (c.hasMatch() && c.captured(1).toInt() >= 1) {
        f.kind = ReportFormat::Kind::Character;
        f.decimals = c.captured(1).toInt();
        return f;
    }
    if (lower == QLatin1String("upper"))
        f.kind = ReportFormat::Kind::Upper;
    else if (lower == QLatin1String("lower"))
        f.kind = ReportFormat::Kind::Lower;
    else if (lower == QLatin1String("trim"))
        f.kind = ReportFormat::Kind::Trim;
    else {
        *error =
            QStringLiteral("formato desconocido \"%1\" (N2, F0, C2, D, D:patrón, upper, lower, trim, char:N)").arg(t);
        return std::nullopt;
    }
    return f;
}

} // namespace

QString defaultReportText(const QVariant &value)
{
    // Null and invalid values print as an empty string; apply makes the same check first, so this
    // holds for every format.
    if (!value.isValid() || value.isNull())
        return {};
    switch (value.typeId()) {
    case QMetaType::QDate:
        return value.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case QMetaType::QDateTime:
        return value.toDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm"));
    case QMetaType::Double:
    case QMetaType::Float:
        // Fifteen significant digits hide binary noise: 0.1 + 0.2 prints as 0.3.
        return QString::number(value.toDouble(), 'g', 15);
    default:
        return value.toString();
    }
}

QString ReportFormat::apply(const QVariant &value) const
{
    if (!value.isValid() || value.isNull())
        return {};
    switch (kind) {
    case Kind::Default:
        return defaultReportText(value);
    case Kind::Number:
    case Kind::Fixed:
    case Kind::Money: {
        bool ok = false;
        // The number is read through its text, so both numeric variants and numeric strings work;
        // a date or ordinary text fails here.
        const double number = value.toString().trimmed().toDouble(&ok);
        if (!ok)
            return value.toString(); // a text where a number was expected prints as it is
        if (kind == Kind::Fixed)
            return QString::number(number, 'f', decimals);
        // Grouped with fixed decimals. For Money, a negative value drops the locale's leading
        // minus with mid(1) and writes -$ in front, so the sign stands before the dollar sign
        // rather than between it and the digits.
        const QString grouped = mexico().toString(number, 'f', decimals);
        return kind == Kind::Money ? (number < 0 ? QStringLiteral("-$") + grouped.mid(1) : u'$' + grouped) : grouped;
    }
    case Kind::Date: {
        const QDate date = dateOf(value);
        // A value that none of dateOf's rules accept prints unchanged.
        return date.isValid() ? mexico().toString(date, pattern) : value.toString();
    }
    case Kind::Upper:
        return defaultReportText(value).toUpper();
    case Kind::Lower:
        return defaultReportText(value).toLower();
    case Kind::Trim:
        return defaultReportText(value).trimmed();
    case Kind::Character: {
        const QString text = defaultReportText(value).trimmed();
        // decimals is the 1-based position: with text ABC, char:2 gives B and char:4 gives an
        // empty string.
        return decimals <= text.size() ? QString(text.at(decimals - 1)) : QString();
    }
    }
    return {};
}

// Dispatches on kind to the matching ReportValues call. Date reads the clock at each evaluation,
// not at compile time.
QVariant ReportOperand::value(const ReportValues &values) const
{
    switch (kind) {
    case Kind::Field:
        return values.field(index, column);
    case Kind::Variable:
        return values.variable(index);
    case Kind::Total:
        return values.total(index);
    case Kind::Page:
        return values.page();
    case Kind::TotalPages:
        return values.totalPages();
    case Kind::Line:
        return values.line();
    case Kind::Date:
        return QDate::currentDate();
    }
    return {};
}

// Resolution order is data set field, then variable, then total, then built-in name, all
// case-insensitive. An Alias.campo text whose alias matches no data set still goes through the
// variable, total and built-in checks before failing.
std::optional<ReportOperand> compileOperand(const QString &text, const ReportSymbols &symbols, QString *error)
{
    const QString t = text.trimmed();
    // Alias."campo" or Alias.campo; a variable may itself contain a point, so fields are tried first.
    static const QRegularExpression field(QStringLiteral("^([A-Za-z_][A-Za-z0-9_]*)\\.\"?([^\"]+)\"?$"));
    const QRegularExpressionMatch m = field.match(t);
    if (m.hasMatch()) {
        for (qsizetype i = 0; i < symbols.dataSets.size(); ++i) {
            const ReportDataSet &set = symbols.dataSets.at(i);
            if (set.alias.compare(m.captured(1), Qt::CaseInsensitive) != 0)
                continue;
            // A data set without rows has no columns, so it is reported like a missing field; the
            // error lists the columns it does have.
            const int column = set.rows ? set.rows->columnIndex(m.captured(2).trimmed()) : -1;
            if (column < 0) {
                QStringList columns;
                if (set.rows)
                    for (const Column &c : set.rows->columns)
                        columns << c.name;
                *error = QStringLiteral("el conjunto de datos \"%1\" no tiene el campo \"%2\" (campos: %3)")
                             .arg(set.alias, m.captured(2), columns.join(QLatin1String(", ")));
                return std::nullopt;
            }
            // Field operands keep the data set's position in symbols.dataSets, so
            // ReportValues::field must use the same order.
            return ReportOperand{ReportOperand::Kind::Field, static_cast<int>(i), column};
        }
    }
    if (const int v = indexOf(symbols.variables, t); v >= 0)
        return ReportOperand{ReportOperand::Kind::Variable, v};
    if (const int s = indexOf(symbols.totals, t); s >= 0)
        return ReportOperand{ReportOperand::Kind::Total, s};
    static const QList<QPair<QString, ReportOperand::Kind>> builtIns{
        {QStringLiteral("Page"), ReportOperand::Kind::Page},
        {QStringLiteral("TotalPages"), ReportOperand::Kind::TotalPages},
        {QStringLiteral("Line"), ReportOperand::Kind::Line},
        {QStringLiteral("Date"), ReportOperand::Kind::Date}};
    for (const auto &[name, kind] : builtIns)
        if (name.compare(t, Qt::CaseInsensitive) == 0)
            return ReportOperand{kind};
    // m only picks the clearer message here: text in the Alias.campo shape means no data set had
    // that alias, since a matching alias with a missing field has already returned.
    if (m.hasMatch())
        *error = QStringLiteral("no hay conjunto de datos con el alias \"%1\"").arg(m.captured(1));
    else
        *error = QStringLiteral("\"%1\" no es un campo, una variable ni un total del reporte").arg(t);
    return std::nullopt;
}

// Walks the text once, gathering literal characters until an opening bracket. It then closes a
// Segment that holds the preceding literal plus the operand. Any failure leaves *error set and
// yields no template.
std::optional<ReportTemplate> ReportTemplate::compile(const QString &text, const ReportSymbols &symbols, QString *error)
{
    ReportTemplate result;
    QString literal;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // [[ emits one literal bracket and skips the second; a lone ] outside an expression is
        // just literal text.
        if (c == u'[' && i + 1 < text.size() && text.at(i + 1) == u'[') {
            literal += c;
            ++i;
            continue;
        }
        if (c != u'[') {
            literal += c;
            continue;
        }
        // The closing bracket is the first one outside a quoted field name.
        qsizetype end = i + 1;
        bool quoted = false;
        // Quotes toggle, so a ] inside Alias."nombre]" does not end the expression. An unclosed
        // bracket runs to the end of the text and fails below.
        while (end < text.size() && (quoted || text.at(end) != u']')) {
            if (text.at(end) == u'"')
                quoted = !quoted;
            ++end;
        }
        if (end >= text.size()) {
            *error = QStringLiteral("falta el corchete de cierre en \"%1\"").arg(text.mid(i));
            return std::nullopt;
        }
        const QString inner = text.mid(i + 1, end - i - 1);
        // The last bar splits the operand from the format, so [Ventas.total|N2] is operand
        // Ventas.total with format N2. Without a bar the Default format is kept.
        const qsizetype bar = inner.lastIndexOf(u'|');
        Segment segment{literal, {}, {}};
        literal.clear();
        segment.operand = compileOperand(bar < 0 ? inner : inner.left(bar), symbols, error);
        if (!segment.operand)
            return std::nullopt;
        if (bar >= 0) {
            const auto format = parseFormat(inner.mid(bar + 1), error);
            if (!format)
                return std::nullopt;
            segment.format = *format;
        }
        result.m_segments.append(segment);
        // The loop's ++i then steps past the closing bracket.
        i = end;
    }
    // Text after the last expression becomes a segment with no operand, which evaluate prints as
    // it is.
    if (!literal.isEmpty())
        result.m_segments.append(Segment{literal, {}, {}});
    return result;
}

QString ReportTemplate::evaluate(const ReportValues &values) const
{
    QString out;
    for (const Segment &s : m_segments) {
        out += s.literal;
        if (s.operand)
            out += s.format.apply(s.operand->value(values));
    }
    return out;
}

bool ReportTemplate::isConstant() const
{
    // True when no segment has an operand, for example a template compiled from plain text or only
    // [[ escapes.
    return std::none_of(m_segments.begin(), m_segments.end(), [](const Segment &s) { return s.operand.has_value(); });
}

// Quotes are stripped only when both ends carry one and the text has at least two characters, so a
// lone quote stays text. A number such as " 12 " becomes the double 12; anything else is returned
// untrimmed, exactly as passed.
QVariant reportVariableValue(const QString &passed)
{
    const QString t = passed.trimmed();
    if (t.size() >= 2 && t.startsWith(u'\'') && t.endsWith(u'\''))
        return t.mid(1, t.size() - 2);
    bool ok = false;
    const double number = t.toDouble(&ok);
    if (ok)
        return number;
    return passed;
}

} // namespace capa
