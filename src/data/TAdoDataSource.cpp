#include "data/TAdoDataSource.h"

#include "data/DbSession.h"
#include "data/ErrorReporter.h"

namespace capa {

TAdoDataSource::TAdoDataSource(Backend backend) : m_backend(std::move(backend))
{
}

TAdoDataSource::~TAdoDataSource() = default;

bool TAdoDataSource::Connect()
{
    QString operation, description;
    m_session = openSession(m_backend, &operation, &description);
    if (m_session)
        return true;
    report(QStringLiteral("ADODB:oConnection:Open"), description, {});
    return false;
}

bool TAdoDataSource::isConnected() const
{
    return m_session && m_session->isOpen();
}

void TAdoDataSource::Disconnect()
{
    m_session.reset();
}

void TAdoDataSource::report(const QString &label, const QString &description, const QString &code)
{
    if (m_backend.errors)
        m_backend.errors->report({QStringLiteral("Error"), label, description, code});
}

bool TAdoDataSource::Execute(const Command &command)
{
    const QString label = QStringLiteral("ADODB:Execute( '%1' )").arg(commandText(command));
    if (!isConnected()) {
        report(label, QStringLiteral("Connection closed"), {});
        return false;
    }
    try {
        m_session->run(command);
        return true;
    } catch (const DbError &e) {
        report(label, e.description(), e.nativeCode());
        return false;
    }
}

ResultSet TAdoDataSource::open(const Command &command, bool *ok)
{
    return open(command, false, ok);
}

ResultSet TAdoDataSource::openReading(const Command &command, bool *ok)
{
    return open(command, true, ok);
}

ResultSet TAdoDataSource::open(const Command &command, bool reading, bool *ok)
{
    const QString label = QStringLiteral("ADODB:RecordSet:Open( '%1' )").arg(commandText(command));
    if (ok)
        *ok = false;
    if (!isConnected()) {
        report(label, QStringLiteral("Connection closed"), {});
        return {};
    }
    try {
        ResultSet result = reading ? m_session->runReading(command) : m_session->run(command);
        if (ok)
            *ok = true;
        return result;
    } catch (const DbError &e) {
        report(label, e.description(), e.nativeCode());
        return {};
    }
}

} // namespace capa
