/*
 * Binds the arguments of a procedure call to a declared parameter list, converts each one to its
 * declared type, and keeps the registry that calls reach by name in any case. bind lays positional
 * and then named arguments onto slots, fills omitted optional slots with defaults and runs every
 * value through the conversion helpers. The result is a ProcedureArgs whose typed getters reuse
 * those same helpers. A table entry added without a body is checked once against its statement,
 * then run through runStatement, which binds the lower-cased values from byName to the statement's
 * named parameters.
 */
#include "data/ProcedureRegistry.h"

#include "data/DbError.h"
#include "data/DbSession.h"
#include "data/NamedStatement.h"

#include <QRegularExpression>
#include <QTime>

#include <cmath>

namespace capa {

namespace {

// An invalid QVariant and a valid but null one count alike as NULL, both in binding and in the
// getters.
bool isNullValue(const QVariant &v)
{
    return !v.isValid() || v.isNull();
}

// The value as a message quotes it: a pasted page is cut short, not echoed whole.
QString quoted(const QString &value)
{
    // A value of 60 characters or fewer is kept whole; a longer one keeps its first 60 and gains
    // an ellipsis, so a 200-character paste shows 61 characters.
    constexpr qsizetype shown = 60;
    return value.size() <= shown ? value : value.left(shown) + QStringLiteral("…");
}

[[noreturn]] void refuseConversion(const QVariant &v, const char *type, const QString &procedure,
                                   const QString &parameter)
{
    // Never returns; both toInteger and toNumber refuse through here, so their messages share one
    // shape naming the type, the quoted value, the procedure and the parameter.
    throw DbError(QStringLiteral("Error converting data type varchar to %1: '%2' (procedure %3, parameter @%4).")
                      .arg(QLatin1String(type), quoted(v.toString()), procedure, parameter),
                  QStringLiteral("8114"));
}

// PostgreSQL cannot hold a NUL in text and SQLite would keep it; refused alike on both.
QString toText(const QVariant &v, const QString &procedure, const QString &parameter)
{
    QString text = v.toString();
    // The whole converted string is searched, so a NUL anywhere, not only at the end, refuses the
    // value.
    if (text.contains(QChar(0)))
        throw DbError(
            QStringLiteral("El texto tiene un carácter nulo (procedure %1, parameter @%2).").arg(procedure, parameter),
            QStringLiteral("CAPA-NUL"));
    return text;
}

// The conversions the server makes of an argument; `procedure` and `parameter` name it in the error.
// Exact, so both engines store the same: a whole number within 64 bits ("3.0" is 3; "1.9", 1e308, nan
// are refused, never truncated or wrapped).
qlonglong toInteger(const QVariant &v, const QString &procedure, const QString &parameter)
{
    // Only the typed getters reach this with NULL; converted() turns NULL into an invalid QVariant
    // before calling.
    if (isNullValue(v))
        return 0;
    bool ok = true;
    double d = 0;
    // A double argument skips the text path and goes straight to the whole-number and range check
    // below.
    if (v.typeId() == QMetaType::Double) {
        d = v.toDouble();
    } else {
        const QString text = v.toString().trimmed();
        // Blanks are trimmed first, so "  42 " reads as 42; a plain integer that fits 64 bits
        // returns here unchanged.
        const qlonglong n = text.toLongLong(&ok);
        if (ok)
            return n;
        // Digits alone that do not fit are out of range; as a double, -9223372036854775809 would round
        // into it.
        static const QRegularExpression digits(QStringLiteral("^[+-]?[0-9]+$"));
        if (digits.match(text).hasMatch())
            refuseConversion(v, "int", procedure, parameter);
        // Other text, such as "3.0" or "1e3", is parsed as a double: "3.0" gives 3 and passes
        // below, while "1.9" fails the trunc test.
        d = text.toDouble(&ok);
    }
    // 2^63 is the first double past the range; every whole double below it in magnitude converts exactly.
    constexpr double limit = 9223372036854775808.0;
    // The upper bound is exclusive and the lower inclusive because the 64-bit range runs from
    // -2^63 to 2^63-1: a double of -2^63 is exact and fits, while 2^63 does not.
    if (!ok || !std::isfinite(d) || d != std::trunc(d) || d >= limit || d < -limit)
        refuseConversion(v, "int", procedure, parameter);
    return static_cast<qlonglong>(d);
}

double toNumber(const QVariant &v, const QString &procedure, const QString &parameter)
{
    if (isNullValue(v))
        return 0;
    bool ok = false;
    // Every value, a double included, goes through its string form, so "  2.5" gives 2.5 while
    // "abc", "inf" or "nan" are refused.
    const double d = v.toString().trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(d))
        refuseConversion(v, "numeric", procedure, parameter);
    return d;
}

// A date written whole: 'YYYYMMDD', 'YYYY-MM-DD' or 'DD/MM/YYYY', optionally with a time of day after a
// blank or a 'T'. Anything after it is refused, not cut off.
QDate toDate(const QVariant &v, const QString &procedure, const QString &parameter)
{
    if (isNullValue(v))
        return {};
    // A date or date-time value is taken as it is, with the time of day dropped, before any text
    // parsing.
    if (v.typeId() == QMetaType::QDate)
        return v.toDate();
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date();
    const QString t = v.toString().trimmed();
    // Blank text is no date rather than an error, so converted() binds '' as NULL.
    if (t.isEmpty())
        return {};
    for (const QString f : {QStringLiteral("yyyyMMdd"), QStringLiteral("yyyy-MM-dd"), QStringLiteral("dd/MM/yyyy")}) {
        // Each format reads only as many characters as its pattern has (8 for yyyyMMdd, 10 for the
        // others), and the rest is checked as a time. For "YYYY-MM-DD hh:mm" the first format
        // fails on its 8-character prefix and the second matches.
        const QDate d = QDate::fromString(t.left(f.size()), f);
        if (!d.isValid())
            continue;
        const QString rest = t.mid(f.size());
        if (rest.isEmpty())
            return d;
        // What follows must be one separator, a blank or 'T', and then exactly a time in one of
        // the three shapes; any other tail falls through to the next format and finally to the
        // error.
        const QString time = rest.mid(1);
        if ((rest.front() == u' ' || rest.front() == u'T') &&
            (QTime::fromString(time, QStringLiteral("HH:mm:ss")).isValid() ||
             QTime::fromString(time, QStringLiteral("HH:mm:ss.zzz")).isValid() ||
             QTime::fromString(time, QStringLiteral("HH:mm")).isValid()))
            return d;
    }
    // Reached only when no format matched the text whole.
    throw DbError(QStringLiteral("Conversion failed when converting date and/or time from character string: '%1' "
                                 "(procedure %2, parameter @%3).")
                      .arg(quoted(t), procedure, parameter),
                  QStringLiteral("241"));
}

// The value as the declared type holds it; NULL stays NULL, and so does a date given as ''.
QVariant converted(const QVariant &v, ParamType type, const QString &procedure, const QString &parameter)
{
    // NULL stays NULL whatever the declared type; only the typed getters read it as 0 or as an
    // invalid date.
    if (isNullValue(v))
        return {};
    switch (type) {
    case ParamType::Integer:
        return toInteger(v, procedure, parameter);
    case ParamType::Number:
        return toNumber(v, procedure, parameter);
    case ParamType::Date: {
        const QDate d = toDate(v, procedure, parameter);
        // A blank date string ends up NULL here rather than as an invalid QDate value.
        return d.isValid() ? QVariant(d) : QVariant();
    }
    case ParamType::Text:
        return toText(v, procedure, parameter);
    }
    // Reached only for a ParamType the switch does not list, and the value passes unconverted.
    return v;
}

// Every parameter becomes text with an empty default, in a declaration marked as reading.
ProcedureDeclaration standInDeclaration(const QString &name, const QStringList &parameters)
{
    ProcedureDeclaration declaration{name, {}, {}, Access::Reading, {}};
    for (QString p : parameters) {
        // "id?" declares an optional parameter "id"; the '?' is dropped before the name is stored.
        const bool optional = p.endsWith(QLatin1Char('?'));
        if (optional)
            p.chop(1);
        declaration.parameters << Parameter{p, ParamType::Text, optional, {}};
    }
    return declaration;
}

} // namespace

int ProcedureArgs::index(const QString &name) const
{
    // A linear search without regard to case, so "Id", "ID" and "id" all find the same slot.
    for (int i = 0; i < m_names.size(); ++i) {
        if (m_names.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    throw DbError(QStringLiteral("Procedure %1 has no parameter @%2.").arg(m_procedure, name));
}

bool ProcedureArgs::isNull(const QString &name) const
{
    return isNullValue(value(name));
}

qlonglong ProcedureArgs::integer(const QString &name) const
{
    // The declared spelling of the name, not the caller's, goes into any error message.
    return toInteger(value(name), m_procedure, m_names.at(index(name)));
}

double ProcedureArgs::number(const QString &name) const
{
    return toNumber(value(name), m_procedure, m_names.at(index(name)));
}

QString ProcedureArgs::text(const QString &name) const
{
    const QVariant &v = value(name);
    // The stored string is returned as it is; for values built by bind, the NUL check has already
    // run in converted().
    return isNullValue(v) ? QString() : v.toString();
}

QDate ProcedureArgs::date(const QString &name) const
{
    return toDate(value(name), m_procedure, m_names.at(index(name)));
}

QHash<QString, QVariant> ProcedureArgs::byName() const
{
    QHash<QString, QVariant> values;
    // Keys are lower-cased to match the placeholder names that add() checks statements with.
    for (int i = 0; i < m_names.size(); ++i)
        values.insert(m_names.at(i).toLower(), m_values.at(i));
    return values;
}

Procedure::Procedure(const QString &name, const QStringList &parameters, ProcedureBody body)
    : Procedure(standInDeclaration(name, parameters), std::move(body))
{
}

void ProcedureRegistry::add(ProcedureDeclaration declaration, ProcedureBody body)
{
    add(Procedure(std::move(declaration), std::move(body)));
}

void ProcedureRegistry::add(ProcedureDeclaration declaration)
{
    // The statement is checked once here, with every parameter present, so that a table entry that
    // writes or names a parameter it does not declare never registers.
    QHash<QString, QVariant> placeholders;
    // Each declared parameter gets a NULL placeholder, so the statement binds fully without real
    // values.
    for (const Parameter &p : declaration.parameters)
        placeholders.insert(p.name.toLower(), QVariant());
    QString error;
    const std::optional<Command> command = bindNamedStatement(declaration.statement, placeholders, &error);
    // Refused when the statement does not bind, binds to something other than a plain
    // SqlStatement, or the declaration is not reading; the binder's own error message wins over
    // the generic reason.
    if (!command || !std::holds_alternative<SqlStatement>(*command) || declaration.access != Access::Reading)
        throw DbError(
            QStringLiteral("The statement of procedure %1 cannot be a table entry: %2")
                .arg(declaration.name, error.isEmpty() ? QStringLiteral("only a reading SELECT can") : error));
    // The lambda holds its own copy because the declaration is moved into the registry on the next
    // line.
    ProcedureDeclaration copy = declaration;
    add(std::move(declaration),
        [copy](DbSession &session, const ProcedureArgs &args) { return runStatement(session, copy, args); });
}

void ProcedureRegistry::add(Procedure procedure)
{
    // Keys are lower-cased so that find matches in any case; a second procedure whose name differs
    // only in case replaces the first.
    const QString key = procedure.name().toLower();
    m_procedures.insert(key, std::move(procedure));
}

const Procedure *ProcedureRegistry::find(const QString &name) const
{
    // The lookup also trims the name, which add does not, so "  Foo " finds "foo".
    auto it = m_procedures.constFind(name.trimmed().toLower());
    return it == m_procedures.constEnd() ? nullptr : &it.value();
}

bool ProcedureRegistry::isReading(const QString &name) const
{
    const Procedure *procedure = find(name);
    return procedure && procedure->declaration().isReading();
}

QStringList ProcedureRegistry::names() const
{
    QStringList list;
    for (const Procedure &p : m_procedures)
        list << p.name();
    // Hash order is arbitrary, so the list is sorted without regard to case to give a stable
    // order.
    list.sort(Qt::CaseInsensitive);
    return list;
}

ResultSet ProcedureRegistry::runStatement(DbSession &session, const ProcedureDeclaration &declaration,
                                          const ProcedureArgs &args)
{
    QString error;
    // Bound afresh on each call with this call's converted values; a failure to bind is reported
    // under the procedure's name.
    const std::optional<Command> command = bindNamedStatement(declaration.statement, args.byName(), &error);
    if (!command)
        throw DbError(QStringLiteral("Procedure %1: %2").arg(declaration.name, error));
    return session.run(*command);
}

ProcedureArgs ProcedureRegistry::bind(const ProcedureDeclaration &declaration, const Call &call)
{
    const QList<Parameter> &parameters = declaration.parameters;
    QStringList names;
    for (const Parameter &p : parameters)
        names << p.name;
    // values and given run parallel to the declared parameters, one slot for each.
    QVariantList values(names.size());
    QList<bool> given(names.size(), false);
    int next = 0;
    bool namedSeen = false;
    for (const Argument &a : call.arguments) {
        int slot = -1;
        if (a.name.isEmpty()) {
            // Once a named argument has appeared, any later positional one is refused, and its
            // position is counted from one.
            if (namedSeen)
                throw DbError(
                    QStringLiteral("Must pass parameter number %1 and subsequent parameters as '@name = value'. "
                                   "After the form '@name = value' has been used, all subsequent parameters must be "
                                   "passed in the form '@name = value'.")
                        .arg(next + 1),
                    QStringLiteral("119"));
            // Positional arguments fill slots in declaration order; with three parameters, a
            // fourth positional argument throws.
            slot = next++;
            if (slot >= names.size())
                throw DbError(
                    QStringLiteral("Procedure or function %1 has too many arguments specified.").arg(declaration.name),
                    QStringLiteral("8144"));
        } else {
            namedSeen = true;
            // A name the declaration does not resolve comes back as -1 and is refused.
            slot = declaration.parameterIndex(a.name);
            if (slot < 0)
                throw DbError(QStringLiteral("@%1 is not a parameter for procedure %2.").arg(a.name, declaration.name),
                              QStringLiteral("8145"));
            // Given twice (or named after it was given by position): which value would count is a guess.
            if (given.at(slot))
                throw DbError(QStringLiteral("Procedure or function %1 has too many arguments specified: parameter "
                                             "'@%2' was supplied multiple times.")
                                  .arg(declaration.name, names.at(slot)),
                              QStringLiteral("8143"));
        }
        // The raw value is stored here; conversion waits until every slot is settled, so defaults
        // are converted the same way.
        values[slot] = a.value;
        given[slot] = true;
    }
    for (int i = 0; i < names.size(); ++i) {
        const Parameter &p = parameters.at(i);
        if (!given.at(i)) {
            if (!p.optional)
                throw DbError(
                    QStringLiteral("Procedure or function '%1' expects parameter '@%2', which was not supplied.")
                        .arg(declaration.name, p.name),
                    QStringLiteral("201"));
            // An omitted optional parameter takes its declared default, which is then converted
            // like a given value. Called with (1, @c = 2) against parameters (a, b?, c), a and c
            // are filled and b takes its default.
            values[i] = p.defaultValue;
        }
        values[i] = converted(values.at(i), p.type, declaration.name, p.name);
    }
    // The call as sent is kept alongside the converted values.
    return ProcedureArgs(declaration.name, names, values, call);
}

} // namespace capa
