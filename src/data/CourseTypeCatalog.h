#pragma once

#include "data/WriteOutcome.h"

#include <QString>

namespace capa {

class clsConexion;

// --- Course types: the labour authority's classification of a course, a key and a name per company.

struct CourseTypeRecord {
    QString clave; // the key courses store, at most 10 characters
    QString nombre;
};

// Adds the type to one company; false (reported) when it could not be stored.
bool insertCourseType(clsConexion &connection, const QString &companyCode, const CourseTypeRecord &type);
SaveForAll insertCourseTypeForAllCompanies(clsConexion &connection, const CourseTypeRecord &type);
// Renames the type `key` of the company, and with it the type of every other company that shares the
// key (a shared key names one classification). False (reported) when the company no longer holds it.
bool renameCourseType(clsConexion &connection, const QString &companyCode, const QString &key, const QString &name);

// The usage check (capaValidaRelacionTipoCurso) and the deletion (capaEliminaTipoCurso) in one
// transaction, so no course can take the type in between: inUse("capa_curso") while a course uses it.
WriteOutcome deleteCourseType(clsConexion &connection, const QString &companyCode, const QString &key,
                              const QString &name);

} // namespace capa
