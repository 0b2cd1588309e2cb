#pragma once

#include "data/Call.h"
#include "data/ResultSet.h"

#include <QDate>
#include <QHash>
#include <QStringList>
#include <functional>

namespace capa {

class DbSession;

// The arguments of one call, bound to the procedure's declared parameters.
class ProcedureArgs {
public:
    ProcedureArgs(QString procedure, QStringList names, QVariantList values)
        : m_procedure(std::move(procedure)), m_names(std::move(names)), m_values(std::move(values))
    {
    }
    const QVariant &value(int i) const { return m_values.at(i); }
    bool isNull(int i) const { return !m_values.at(i).isValid() || m_values.at(i).isNull(); }
    // Conversions as the server makes them: "       7" is 7; anything else that is not a number fails the call.
    qlonglong integer(int i) const;
    double number(int i) const;
    QString text(int i) const;
    QDate date(int i) const; // 'YYYYMMDD', 'YYYY-MM-DD' or a date value; invalid for NULL or ''

private:
    QString m_procedure;
    QStringList m_names;
    QVariantList m_values;
};

using ProcedureBody = std::function<ResultSet(DbSession &, const ProcedureArgs &)>;

struct Procedure {
    QString name;
    // Parameter names in order, without '@'. A trailing '?' marks one the caller may leave out (NULL).
    QStringList parameters;
    ProcedureBody body;
};

// The procedures written in C++ that `exec` calls reach. Names match without regard to case.
class ProcedureRegistry {
public:
    void add(Procedure procedure);
    const Procedure *find(const QString &name) const;
    QStringList names() const;

    // Positional and named arguments laid onto the declared parameters; throws DbError as the server would.
    static ProcedureArgs bind(const Procedure &procedure, const Call &call);

private:
    QHash<QString, Procedure> m_procedures; // keyed by lower-case name
};

} // namespace capa
