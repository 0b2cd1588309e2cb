#pragma once

#include "data/ResultSet.h"
#include "reports/ReportRenderer.h"

#include <QString>

#include <memory>
#include <optional>

namespace capa {

// A record-selection formula: which rows of a data set a report prints, written with the report's
// own names and evaluated over the rows already read (it never reaches the database):
//
//   Datos."estatus" = 'ACTIVO' and (Datos."tothoras" >= 8 or Datos."clave" like 'SEG*')
//
// Operands: fields (`Datos."campo"`, `Datos.campo`, `{Datos.campo}`), report variables and
// parameters by name (`empresa`, `{?empresa}`), `Date` (today), texts in single or double quotes,
// numbers, true, false, null. Operators: = <> != < <= > >=, in (a, b…), like (with * or % for any
// text and ? or _ for one character), startswith, is [not] null, not, and, or, parentheses.
// Texts compare without regard to letter case; a number or date compares with a text that reads
// as one. A comparison with an empty (NULL) value is false; `is null` holds for NULL and for "".
class ReportFilter {
public:
    // Reads the formula; a syntax error gives nothing and a message with the position.
    static std::optional<ReportFilter> parse(const QString &formula, QString *error);

    // The rows of `rows` (the data set `alias`) the formula accepts, in their order; nothing, with
    // a readable message, when it names a field or variable the report does not have.
    std::optional<ResultSet> apply(const ResultSet &rows, const QString &alias,
                                   const QList<ReportVariableValue> &variables, QString *error) const;

    const QString &text() const { return m_text; }

    struct Node;

private:
    std::shared_ptr<const Node> m_root;
    QStringList m_operands; // the names the formula uses, resolved by apply()
    QString m_text;
};

} // namespace capa
