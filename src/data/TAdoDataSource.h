#pragma once

#include "data/Backend.h"
#include "data/Call.h"
#include "data/ResultSet.h"

#include <functional>
#include <memory>

namespace capa {

class DbSession;
struct RowReceiver;

// The application's data source (`oAdo`): its own connection, on which query objects run and
// statements execute. Failures are shown in one report labelled as the data source labels them,
// and turn into false or no rows.
class TAdoDataSource {
public:
    explicit TAdoDataSource(Backend backend);
    ~TAdoDataSource();

    bool Connect();
    bool isConnected() const;
    void Disconnect();

    bool Execute(const Command &command);
    // Runs a query; on failure reports it and answers no rows (`ok` false).
    ResultSet open(const Command &command, bool *ok = nullptr);
    // The same for what a report was asked to print from outside the program (a definition, the
    // command line): it may only read (DbSession::runReading).
    ResultSet openReading(const Command &command, bool *ok = nullptr);
    // A query whose rows go to `receiver` as they are read (DbSession::run with a receiver); failures
    // are reported as open() reports them, also after some rows went out, and answer false.
    bool open(const Command &command, const RowReceiver &receiver);

    DbSession *session() { return m_session.get(); }
    const Backend &backend() const { return m_backend; }

private:
    void report(const QString &label, const QString &description, const QString &code);
    ResultSet open(const Command &command, bool reading, bool *ok);
    // Runs `work` on the session under the label of an opened query; false once reported.
    bool opening(const Command &command, const std::function<void(DbSession &session)> &work);

    Backend m_backend;
    std::unique_ptr<DbSession> m_session;
};

} // namespace capa
