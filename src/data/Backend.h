#pragma once

#include <QString>

namespace capa {

class ErrorReporter;
class ProcedureRegistry;

// What every connection needs: where config.ini is, the procedures `exec` reaches, and who hears
// about failures. Made once by the executable and passed in; never a global.
struct Backend {
    QString configPath;
    const ProcedureRegistry *procedures = nullptr;
    ErrorReporter *errors = nullptr;
};

} // namespace capa

#include <memory>

namespace capa {

class DbSession;

// Opens a connection as config.ini says now. On failure returns null with the operation that
// failed and the engine's description (never the password).
std::unique_ptr<DbSession> openSession(const Backend &backend, QString *operation, QString *description);

} // namespace capa
