#pragma once

#include "data/ResultSet.h"

#include <QString>

namespace capa {

class clsConexion;

// What the DC-3 certificate screens list before printing. `companyCode` is the code as the program
// carries it ("       7").

// The company's scheduled courses marked for the STPS that start in `year`, by id: idprogramacion,
// nombre (the course), finicio (the start date as "02 mar 2026").
ResultSet dc3Programmings(clsConexion &connection, const QString &companyCode, int year);

// The company's line of business (empresas.actividad_empresa), trimmed; empty when it has none.
QString companyLineOfBusiness(clsConexion &connection, const QString &companyCode);

// The company's workers enrolled on any course that starts in `year`, by code: codigo, nombre, ap_paterno,
// ap_materno (trimmed), activo ("S" or "N"), curp.
ResultSet dc3EnrolledWorkers(clsConexion &connection, const QString &companyCode, int year);

} // namespace capa
