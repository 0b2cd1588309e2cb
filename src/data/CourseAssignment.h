#pragma once

#include "data/WriteOutcome.h"

#include <QString>

namespace capa {

class clsConexion;

// The standing assignment of a course to an employee (capa_EmpleadoCurso), independent of any date.

// Assigns the course to the employee. taken() when it already is; missing() when the company holds no
// such course or employee.
WriteOutcome assignCourseToEmployee(clsConexion &connection, const QString &companyCode, qlonglong idCurso,
                                    qlonglong codigo);

// Takes the assignment away. missing() when there was none.
WriteOutcome removeCourseFromEmployee(clsConexion &connection, const QString &companyCode, qlonglong idCurso,
                                      qlonglong codigo);

} // namespace capa
