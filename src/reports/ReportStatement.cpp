/*
 * Turns a parameter value supplied by a caller into the type the report definition declares for
 * it. convertParameter first maps an invalid or null value, and a blank text for any non-text
 * type, to an empty QVariant. It then dispatches on the declared type and parses the trimmed text.
 * On failure it fills *error and returns nothing, and parseDate is its helper for date texts.
 */
#include "reports/ReportStatement.h"

#include <QDate>
#include <QDateTime>

namespace capa {

namespace {

QDate parseDate(const QString &text)
{
    // Formats are tried in order and the first valid date wins: "5/3/2024" fails the two-digit
    // dd/MM/yyyy and is read by d/M/yyyy as 5 March 2024.
    for (const QString &format : {QStringLiteral("yyyy-MM-dd"), QStringLiteral("yyyyMMdd"),
                                  QStringLiteral("dd/MM/yyyy"), QStringLiteral("d/M/yyyy")}) {
        const QDate date = QDate::fromString(text, format);
        if (date.isValid())
            return date;
    }
    return {};
}

} // namespace

std::optional<QVariant> convertParameter(const ReportParameter &parameter, const QVariant &given, QString *error)
{
    // Writes through error without checking it, so callers must pass a valid pointer whenever the
    // value might not convert.
    const auto refuse = [&](const QString &expected) -> std::optional<QVariant> {
        *error = QStringLiteral("El parámetro %1 debe ser %2: \"%3\"").arg(parameter.name, expected, given.toString());
        return std::nullopt;
    };
    if (!given.isValid() || given.isNull())
        return QVariant();
    const QString text = given.toString().trimmed();
    if (text.isEmpty() && parameter.type != ParameterType::Text)
        return QVariant();
    switch (parameter.type) {
    case ParameterType::Text:
        // Text keeps the untrimmed value, so a blank text stays an empty string here rather than
        // NULL; a QDate becomes yyyyMMdd.
        return given.typeId() == QMetaType::QDate ? given.toDate().toString(QStringLiteral("yyyyMMdd"))
                                                  : given.toString();
    case ParameterType::Integer: {
        bool ok = false;
        const qlonglong value = text.toLongLong(&ok);
        if (!ok)
            return refuse(QStringLiteral("un número entero"));
        return value;
    }
    case ParameterType::Number: {
        bool ok = false;
        const double value = text.toDouble(&ok);
        if (!ok)
            return refuse(QStringLiteral("un número"));
        return value;
    }
    case ParameterType::Date: {
        if (given.typeId() == QMetaType::QDate)
            return given;
        if (given.typeId() == QMetaType::QDateTime)
            return given.toDateTime().date();
        const QDate date = parseDate(text);
        if (!date.isValid())
            return refuse(QStringLiteral("una fecha (aaaa-mm-dd, aaaammdd o dd/mm/aaaa)"));
        return date;
    }
    case ParameterType::Boolean: {
        if (given.typeId() == QMetaType::Bool)
            return given;
        // Matched after lowercasing, so "S", "Sí" and ".T." all give true.
        const QString word = text.toLower();
        if (QStringList{QStringLiteral("1"), QStringLiteral("s"), QStringLiteral("si"), QStringLiteral("sí"),
                        QStringLiteral("true"), QStringLiteral(".t.")}
                .contains(word))
            return true;
        if (QStringList{QStringLiteral("0"), QStringLiteral("n"), QStringLiteral("no"), QStringLiteral("false"),
                        QStringLiteral(".f.")}
                .contains(word))
            return false;
        return refuse(QStringLiteral("verdadero o falso (S/N)"));
    }
    }
    return refuse(QString());
}

} // namespace capa
