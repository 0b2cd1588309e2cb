#pragma once

#include <QString>

namespace capa::database::procedures {

// A worker (`e`) with his current cost centre (`c`) and position (`t`) through llaves (`k`), both
// optional: a worker the HR system has not placed yet still appears, with empty centre and position.
inline const QString placedWorkers = QStringLiteral(
    "FROM empleados e "
    "LEFT JOIN llaves k ON k.empresa = e.empresa AND k.codigo = e.codigo "
    "LEFT JOIN centros c ON c.empresa = k.empresa AND c.centro = k.centro "
    "LEFT JOIN tabulador t ON t.empresa = k.empresa AND t.ocupacion = k.ocupacion ");

// The worker's whole name, given names first, for lists that show it in one column.
inline const QString workerFullName = QStringLiteral(
    "trim(coalesce(e.nombre, '') || ' ' || coalesce(e.ap_paterno, '') || ' ' || coalesce(e.ap_materno, ''))");

} // namespace capa::database::procedures
