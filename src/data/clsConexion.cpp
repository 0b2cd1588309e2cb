/*
 * Keeps one screen's database session, opened lazily from config.ini. openSession loads the
 * settings afresh, builds and opens a DbSession, and turns a missing or unreadable file or a
 * DbError into an operation and description. Conectar stores the session or reports that pair,
 * Valida connects only while nothing is stored, Ejecuta runs a command on the stored session, and
 * Desconectar offers the session to ConnectionReuse and drops it. Reports go through the backend's
 * reporter and are silently skipped when none is set.
 */
#include "data/clsConexion.h"

#include "data/Config.h"
#include "data/DbSession.h"
#include "data/ErrorReporter.h"

namespace capa {

namespace {

void reportTo(const Backend &backend, const DataError &error)
{
    if (backend.errors)
        backend.errors->report(error);
}

} // namespace

clsConexion::clsConexion(Backend backend) : m_backend(std::move(backend))
{
}

clsConexion::~clsConexion() = default;

// Reads config.ini afresh, as every new connection does, so a changed database choice takes effect.
std::unique_ptr<DbSession> openSession(const Backend &backend, QString *operation, QString *description)
{
    const Config config = Config::load(backend.configPath);
    // The missing file is checked first, so its message wins over any parse error.
    if (!config.exists()) {
        *operation = QStringLiteral("Config.ini");
        *description = QStringLiteral("No se encontró el archivo de configuración %1.").arg(backend.configPath);
        return nullptr;
    }
    if (!config.error().isEmpty()) {
        *operation = QStringLiteral("Config.ini");
        *description = config.error();
        return nullptr;
    }
    auto session = std::make_unique<DbSession>(config.connectionSettings(), backend.procedures);
    try {
        session->open();
    } catch (const DbError &e) {
        *operation = QStringLiteral("Open");
        *description = e.description();
        return nullptr;
    }
    return session;
}

bool clsConexion::Conectar()
{
    QString operation, description;
    // A failed attempt stores null, so the next Valida tries again and reports again.
    oOdbc = openSession(m_backend, &operation, &description);
    if (oOdbc)
        return true;
    reportTo(m_backend, {QStringLiteral("CONEXION NO REALIZADA."), operation, description, {}});
    return false;
}

DbSession *clsConexion::Valida()
{
    if (!oOdbc)
        Conectar();
    return oOdbc.get();
}

bool clsConexion::Ejecuta(const Command &command)
{
    // Ejecuta never connects by itself: without a prior Conectar or Valida it reports the
    // closed-connection error, code 3704, and runs nothing.
    if (!oOdbc) {
        reportTo(m_backend,
                 {QStringLiteral("Error"), QStringLiteral("ADODB.Connection"),
                  QStringLiteral("Operation is not allowed when the object is closed."), QStringLiteral("3704")});
        return false;
    }
    try {
        oOdbc->run(command);
        return true;
    } catch (const DbError &e) {
        reportTo(m_backend, {QStringLiteral("Error"), commandText(command), e.description(), e.nativeCode()});
        return false;
    }
}

bool clsConexion::Desconectar()
{
    if (!oOdbc)
        return false;
    // While the start lasts, the next connection opened with the same settings takes it over.
    ConnectionReuse::offer(*oOdbc);
    oOdbc.reset();
    return true;
}

} // namespace capa
