/*
 * Owns one session opened from the backend and runs commands on it, turning each DbError into a
 * report and a false answer. Execute and every open form first check the session, and report
 * "Connection closed" without trying when it is missing or shut. The query forms all go through
 * opening() and differ only in the work they do on the session.
 */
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
    // openSession fills both texts on failure, but only the description reaches the report.
    m_session = openSession(m_backend, &operation, &description);
    if (m_session)
        return true;
    // The report carries a fixed label and no native code.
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
    // Without a reporter in the backend, failures go unreported, but callers still get false or no
    // rows.
    if (m_backend.errors)
        m_backend.errors->report({QStringLiteral("Error"), label, description, code});
}

bool TAdoDataSource::Execute(const Command &command)
{
    // The label holds the command's text, so the report shows what failed.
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
    ResultSet result;
    const bool done = opening(
        command, [&](DbSession &session) { result = reading ? session.runReading(command) : session.run(command); });
    // `ok` is optional; a null pointer just drops the flag.
    if (ok)
        *ok = done;
    return result;
}

bool TAdoDataSource::open(const Command &command, const RowReceiver &receiver)
{
    // Rows delivered before a failure stay with the receiver, and the answer is still false.
    return opening(command, [&](DbSession &session) { session.run(command, receiver); });
}

bool TAdoDataSource::opening(const Command &command, const std::function<void(DbSession &session)> &work)
{
    const QString label = QStringLiteral("ADODB:RecordSet:Open( '%1' )").arg(commandText(command));
    if (!isConnected()) {
        report(label, QStringLiteral("Connection closed"), {});
        return false;
    }
    try {
        work(*m_session);
        return true;
    } catch (const DbError &e) {
        report(label, e.description(), e.nativeCode());
        return false;
    }
}

} // namespace capa
