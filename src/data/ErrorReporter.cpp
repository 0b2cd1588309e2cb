/*
 * Formats a DataError as readable text.
 */
#include "data/ErrorReporter.h"

#include <QStringList>

namespace capa {

// The label, then the description with the native code in parentheses, one per line: "X", "bad"
// and "42" give "X\nbad (42)". Empty parts are skipped.
QString DataError::text() const
{
    QStringList lines;
    if (!label.isEmpty())
        lines << label;
    QString d = description;
    if (!nativeCode.isEmpty())
        d += QStringLiteral(" (%1)").arg(nativeCode);
    if (!d.isEmpty())
        lines << d;
    return lines.join(QLatin1Char('\n'));
}

} // namespace capa
