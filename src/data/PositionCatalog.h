#pragma once

#include "data/ResultSet.h"

#include <QList>
#include <QString>

namespace capa {

class clsConexion;

// One requirement: the payroll position `ocupacion` requires the course `idCurso`.
struct PositionCourse {
    QString ocupacion;
    qlonglong idCurso = 0;
};

enum class RequirementAdding {
    Added,
    AlreadyRequired, // the position already requires the course (perhaps added meanwhile elsewhere)
    Failed,          // reported
};

// Position codes are text ("0101" is not "101"); they travel trimmed, whatever list they came from.
// Every failure is reported through the connection's error reporter and leaves the tables as they were.

// Adds the requirement with its minimum grade, unless the position already requires the course.
RequirementAdding addRequiredCourse(clsConexion &connection, const QString &companyCode,
                                    const PositionCourse &requirement, double minimumGrade);
// Adds every requirement the company does not hold yet, in one transaction: all or nothing. The number
// added (0 when every one was there already), or -1 when it failed.
int addRequiredCourses(clsConexion &connection, const QString &companyCode, const QList<PositionCourse> &requirements,
                       double minimumGrade);
// Removes the requirements (capaPuestoCursoEliminar, one call each) in one transaction: all or nothing.
bool removeRequiredCourses(clsConexion &connection, const QString &companyCode,
                           const QList<PositionCourse> &requirements);

// The company's positions related to the national occupations catalogue, by position name: position
// code, position name, catalogue key, catalogue name in capitals, catalogue id. Empty on failure.
QList<Row> occupationRelations(clsConexion &connection, const QString &companyCode);

enum class OccupationRelating {
    Related,
    PositionAlreadyRelated, // a payroll position is related to one catalogue entry only
    NotInCatalogue,         // no entry has both that key and that name
    Failed,                 // reported
};
// Relates the payroll position to the catalogue entry found by its key and name; the checks and the
// insertion run in one transaction.
OccupationRelating relateOccupation(clsConexion &connection, const QString &companyCode, const QString &ocupacion,
                                    const QString &catalogueKey, const QString &catalogueName);
// False when it failed (reported).
bool deleteOccupationRelation(clsConexion &connection, const QString &companyCode, qlonglong idCatalogo,
                              const QString &ocupacion);

} // namespace capa
