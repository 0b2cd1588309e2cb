#pragma once

#include "data/Backend.h"
#include "data/Call.h"

#include <memory>

namespace capa {

class DbSession;

// A screen's own connection, opened on first use from config.ini. Connection failures are reported
// titled "CONEXION NO REALIZADA."; statement failures through Ejecuta reach the general error report.
class clsConexion {
public:
    explicit clsConexion(Backend backend);
    ~clsConexion();

    bool Conectar();
    DbSession *Valida();
    DbSession *Conexion() { return Valida(); }
    bool Ejecuta(const Command &command);
    bool ActualizaDB(const Command &command) { return Ejecuta(command); }
    bool Desconectar();

    const Backend &backend() const { return m_backend; }

private:
    Backend m_backend;
    std::unique_ptr<DbSession> oOdbc; // empty until the first successful Conectar
};

} // namespace capa
