#pragma once

#include <QString>
#include <QVariant>

namespace capa {

// The company code as the program carries it: the number right-aligned in eight characters
// ("       7"), and as an integer whenever it is bound to a statement.
inline QString companyCode(qlonglong number)
{
    return QString::number(number).rightJustified(8, QLatin1Char(' '));
}

inline qlonglong companyNumber(const QVariant &code)
{
    return code.toString().trimmed().toLongLong();
}

} // namespace capa
