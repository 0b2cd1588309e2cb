#pragma once

#include "data/Call.h"
#include "data/ProcedureDeclaration.h"

namespace capa::test {

// A value of the parameter's type that the procedures accept on the demo database with its training
// catalogue: company 1, and record 1 exists in every catalogue.
inline QString ordinaryArgument(const Parameter &parameter)
{
    switch (parameter.type) {
    case ParamType::Integer:
    case ParamType::Number:
        return QStringLiteral("1");
    case ParamType::Date:
        return QStringLiteral("20260115");
    case ParamType::Text:
        break;
    }
    return QStringLiteral("Prueba");
}

// A call of the procedure with ordinary values, except parameter `replaced` (by position), which gets `value`.
inline Call ordinaryCall(const ProcedureDeclaration &declaration, int replaced = -1, const QString &value = {})
{
    Call call(declaration.name);
    for (int i = 0; i < declaration.parameters.size(); ++i)
        call.arg(i == replaced ? value : ordinaryArgument(declaration.parameters.at(i)));
    return call;
}

} // namespace capa::test
