#pragma once

#include "data/ResultSet.h"
#include "data/WriteOutcome.h"

#include <QList>
#include <QString>

namespace capa {

class clsConexion;

// One requirement: the payroll position `ocupacion` requires the course `idCurso`.
struct PositionCourse {
    QString ocupacion;
    qlonglong idCurso = 0;
};

// Position codes are text ("0101" is not "101"); they travel trimmed, whatever list they came from.
// Every failure is reported through the connection's error reporter and leaves the tables as they were.

// Adds the requirement with its minimum grade; taken when the position already requires the course
// (perhaps added meanwhile elsewhere).
WriteOutcome addRequiredCourse(clsConexion &connection, const QString &companyCode, const PositionCourse &requirement,
                               double minimumGrade);
// Adds every requirement the company does not hold yet, in one transaction: all or nothing. The number
// added (0 when every one was there already), or -1 when it failed.
int addRequiredCourses(clsConexion &connection, const QString &companyCode, const QList<PositionCourse> &requirements,
                       double minimumGrade);
// Removes the requirements (capaPuestoCursoEliminar, one call each) in one transaction: all or nothing.
bool removeRequiredCourses(clsConexion &connection, const QString &companyCode,
                           const QList<PositionCourse> &requirements);

// The company's positions related to the national occupations catalogue, by position name: position
// code "ocupacion", position name "actividad", catalogue key "clave", catalogue name in capitals "nombre",
// catalogue id "idcatalogo". Empty on failure.
ResultSet occupationRelations(clsConexion &connection, const QString &companyCode);

// Relates the payroll position to the catalogue entry found by its key and name; the checks and the
// insertion run in one transaction. Taken when the position is related already (a payroll position is
// related to one catalogue entry only); missing when no entry has both that key and that name.
WriteOutcome relateOccupation(clsConexion &connection, const QString &companyCode, const QString &ocupacion,
                              const QString &catalogueKey, const QString &catalogueName);
// False when it failed (reported).
bool deleteOccupationRelation(clsConexion &connection, const QString &companyCode, qlonglong idCatalogo,
                              const QString &ocupacion);

} // namespace capa
