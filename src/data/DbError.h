#pragma once

#include <QString>
#include <stdexcept>

namespace capa {

// A statement or call the engine (or a procedure) refused.
class DbError : public std::runtime_error {
public:
    explicit DbError(const QString &description, const QString &nativeCode = {})
        : std::runtime_error(description.toStdString()), m_description(description), m_nativeCode(nativeCode)
    {
    }
    QString description() const { return m_description; }
    QString nativeCode() const { return m_nativeCode; }

private:
    QString m_description;
    QString m_nativeCode;
};

} // namespace capa
