#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace capa {

// How a call's argument is converted when the procedure is called, as the server converts it.
enum class ParamType { Integer, Number, Text, Date };

// A reading procedure changes nothing; only reading ones may feed a report.
enum class Access { Reading, Writing };

struct Parameter {
    QString name; // without '@'
    ParamType type = ParamType::Text;
    bool optional = false; // the caller may leave it out: it then takes `defaultValue` (NULL when none)
    QVariant defaultValue;
};

// A procedure declared once: what it is called, what it takes, what it answers and whether it writes.
struct ProcedureDeclaration {
    QString name;
    QList<Parameter> parameters;
    // The result columns by name, in the order the exec interface, reports and workbooks rely on.
    QStringList columns;
    Access access = Access::Reading;
    // A reading procedure that is one statement: its SQL with `:name` parameters, run by the registry.
    QString statement;

    bool isReading() const { return access == Access::Reading; }
    // The parameter's position, without regard to case; -1 when the procedure has none of that name.
    int parameterIndex(const QString &parameter) const
    {
        for (int i = 0; i < parameters.size(); ++i) {
            if (parameters.at(i).name.compare(parameter, Qt::CaseInsensitive) == 0)
                return i;
        }
        return -1;
    }
};

// Short forms for the declaration tables.
namespace declare {

inline Parameter integer(const QString &name)
{
    return {name, ParamType::Integer};
}
inline Parameter number(const QString &name)
{
    return {name, ParamType::Number};
}
inline Parameter text(const QString &name)
{
    return {name, ParamType::Text};
}
inline Parameter date(const QString &name)
{
    return {name, ParamType::Date};
}
inline Parameter optional(Parameter parameter, const QVariant &defaultValue = {})
{
    parameter.optional = true;
    parameter.defaultValue = defaultValue;
    return parameter;
}
// The company code, first argument of nearly every procedure: "       7" arrives as 7.
inline Parameter company()
{
    return integer(QStringLiteral("empresa"));
}

} // namespace declare

} // namespace capa
