#pragma once

#include <QString>

#include <stdexcept>

namespace capa {

// The code of a refusal because another row holds the same unique key, whatever the engine.
inline const QString duplicateKeyCode = QStringLiteral("CAPA-DUPLICADO");

// A statement or call the engine (or a procedure) refused.
class DbError : public std::runtime_error {
public:
    explicit DbError(const QString &description, const QString &nativeCode = {})
        : std::runtime_error(description.toStdString()), m_description(description), m_nativeCode(nativeCode)
    {
    }
    QString description() const { return m_description; }
    QString nativeCode() const { return m_nativeCode; }
    bool isDuplicateKey() const { return m_nativeCode == duplicateKeyCode; }

private:
    QString m_description;
    QString m_nativeCode;
};

} // namespace capa
