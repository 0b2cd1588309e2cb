#pragma once

#include <optional>

namespace capa {

class clsConexion;

// Whether the configured database answers the login's first read (the company names). A failure has
// been reported by the connection ("CONEXION NO REALIZADA.") or the recordset.
bool loginDatabaseAnswers(clsConexion &connection);

// Whether the evaluation header table exists: company selection checks the schema it relies on. Our
// migrations create it with its key, so on a sound database this only confirms it. Nothing when the
// database cannot be read (reported).
std::optional<bool> evaluationHeaderTableExists(clsConexion &connection);

} // namespace capa
