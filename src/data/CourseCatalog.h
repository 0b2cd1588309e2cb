#pragma once

#include "data/Call.h"
#include "data/ResultSet.h"
#include "data/WriteOutcome.h"

#include <QList>
#include <QString>

namespace capa {

class TAdoDataSource;
class clsConexion;

// A course as the course screen saves it (the arguments of capaInsertaCursoCatalogo).
struct CourseRecord {
    qlonglong idCurso = 0; // 0: a new course
    QString clave;
    QString nombre;
    double tothoras = 0;
    double costoPersona = 0;
    QString estatus = QStringLiteral("ACTIVO");
    qlonglong capacidad = 0;
    qlonglong idTemario = 0;
    QString idTipoCurso;
    QString stps = QStringLiteral("S");
    QString automatico = QStringLiteral("S");
    QString idDenominacion; // STPS thematic area key
    qlonglong puntos = 0;
    QString objetivo;
    qlonglong idActividad = 0;
    QString matrizHabilidades = QStringLiteral("N");
    QString claveStps;
    qlonglong idTemarioInterno = 0;
    qlonglong ordenTipoCurso = 0;
};

// The save call for `companyCode`: inserts when the id is 0, updates otherwise.
Call courseSaveCall(const CourseRecord &course, const QString &companyCode);

// Saves the course for one company; false (reported by the data source) when the call failed.
bool saveCourse(TAdoDataSource &dataSource, const CourseRecord &course, const QString &companyCode);

// Saves a new course in every company, in one transaction: all or nothing. Companies that already
// hold the key keep their course and are skipped. A failure is reported and nothing is stored.
SaveForAll saveCourseForAllCompanies(TAdoDataSource &dataSource, const CourseRecord &course);

// Deletes the company's course unless the company schedules it (in use by "capa_programacion") or a
// position requires it (in use by "capa_puestocurso"); the checks and the deletion run in one transaction.
WriteOutcome deleteCourse(clsConexion &connection, const QString &companyCode, qlonglong idCurso);

// The company's courses for the course lookup: key, name and id, as trimmed text (NULL as "").
QList<Row> companyCourseChoices(clsConexion &connection, const QString &companyCode);
// The company's cost centres for their lookup: centre, name, company number and company reference.
QList<Row> companyCostCentreChoices(clsConexion &connection, const QString &companyCode);

} // namespace capa
