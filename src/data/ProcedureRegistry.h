#pragma once

#include "data/Call.h"
#include "data/ProcedureDeclaration.h"
#include "data/ResultSet.h"

#include <QDate>
#include <QHash>
#include <QStringList>

#include <functional>

namespace capa {

class DbSession;

// The arguments of one call, bound to the procedure's declared parameters and converted to their
// declared types. Read by parameter name (without '@', any case); a name the declaration lacks is a
// programming error and throws DbError naming it.
class ProcedureArgs {
public:
    ProcedureArgs(QString procedure, QStringList names, QVariantList values, Call call = {})
        : m_procedure(std::move(procedure)), m_names(std::move(names)), m_values(std::move(values)),
          m_call(std::move(call))
    {
    }
    const QVariant &value(const QString &name) const { return m_values.at(index(name)); }
    bool isNull(const QString &name) const;
    // Conversions as the server makes them: "       7" is 7; anything else that is not a number fails the call.
    // NULL reads as 0, '' and as an invalid date.
    qlonglong integer(const QString &name) const;
    double number(const QString &name) const;
    QString text(const QString &name) const;
    QDate date(const QString &name) const; // 'YYYYMMDD', 'YYYY-MM-DD', 'dd/MM/yyyy' or a date value

    // Every value keyed by its parameter's name in lower case: what a named statement binds.
    QHash<QString, QVariant> byName() const;
    // The call as it was sent, before binding: for traces and for tests that record calls.
    const Call &call() const { return m_call; }

private:
    int index(const QString &name) const;

    QString m_procedure;
    QStringList m_names;
    QVariantList m_values;
    Call m_call;
};

using ProcedureBody = std::function<ResultSet(DbSession &, const ProcedureArgs &)>;

// A procedure as the registry holds it: its declaration and what runs it.
class Procedure {
public:
    Procedure(ProcedureDeclaration declaration, ProcedureBody body)
        : body(std::move(body)), m_declaration(std::move(declaration))
    {
    }
    // A stand-in whose parameters are all text, as a test writes one: a trailing '?' marks a
    // parameter the caller may leave out.
    Procedure(const QString &name, const QStringList &parameters, ProcedureBody body);

    const ProcedureDeclaration &declaration() const { return m_declaration; }
    const QString &name() const { return m_declaration.name; }

    ProcedureBody body;

private:
    ProcedureDeclaration m_declaration;
};

// The procedures that `exec` calls reach. Names match without regard to case.
class ProcedureRegistry {
public:
    // A procedure with a C++ body.
    void add(ProcedureDeclaration declaration, ProcedureBody body);
    // A table entry: the registry runs the declared statement, which must read (one SELECT or WITH)
    // and name only declared parameters; anything else throws DbError when it is added.
    void add(ProcedureDeclaration declaration);
    void add(Procedure procedure);

    const Procedure *find(const QString &name) const;
    // False for a procedure that writes and for one the registry does not have.
    bool isReading(const QString &name) const;
    QStringList names() const;

    // Positional and named arguments laid onto the declared parameters and converted to their
    // declared types; throws DbError as the server would.
    static ProcedureArgs bind(const ProcedureDeclaration &declaration, const Call &call);
    // The declaration's statement with the call's values bound to its `:name` parameters.
    static ResultSet runStatement(DbSession &session, const ProcedureDeclaration &declaration,
                                  const ProcedureArgs &args);

private:
    QHash<QString, Procedure> m_procedures; // keyed by lower-case name
};

} // namespace capa
