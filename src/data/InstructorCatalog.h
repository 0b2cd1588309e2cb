#pragma once

#include "data/Call.h"
#include "data/WriteOutcome.h"

#include <QDate>
#include <QList>
#include <QString>

namespace capa {

class TAdoDataSource;
class clsConexion;

// An instructor as the instructor screen saves it.
struct InstructorRecord {
    qlonglong id = 0; // 0: a new instructor
    QString nombre, rfc, direccion, ciudad, estado, telefono, email;
    QDate fechaRegistro;
    qlonglong idInstitucion = 0;
    QString externo = QStringLiteral("N"); // "S" external, "N" internal
    QString registroStps;
    QString estatus = QStringLiteral("A"); // "A" or "I"
    QString imagenFirma;                   // the path of the signature picture, not the picture
};

// An institution as capaInsertaInstitucion receives it.
struct InstitutionRecord {
    qlonglong id = 0; // 0: a new institution
    QString clave, nombre, direccion, ciudad, estado, telefono, fax, contacto, email, rfc;
    QDate fechaAlta;
    QString claveStps;
};

// Inserts the instructor in `companyCode` when its id is 0, else updates that instructor of the company.
// False (reported by the data source) when the statement failed.
bool saveInstructor(TAdoDataSource &dataSource, const InstructorRecord &instructor, const QString &companyCode);
// Inserts a new instructor in every company that has none with the same name, in one transaction.
SaveForAll saveInstructorForAllCompanies(TAdoDataSource &dataSource, const InstructorRecord &instructor);

// Checks and deletion in one transaction, so no course or programme can take the instructor meanwhile:
// inUse("capa_cursoinstructor") while a course of some company names the instructor,
// inUse("capa_programacion") while a programme of some company uses them.
WriteOutcome deleteInstructor(clsConexion &connection, qlonglong idInstructor);

Call institutionSaveCall(const InstitutionRecord &institution, const QString &companyCode);
bool saveInstitution(TAdoDataSource &dataSource, const InstitutionRecord &institution, const QString &companyCode);
SaveForAll saveInstitutionForAllCompanies(TAdoDataSource &dataSource, const InstitutionRecord &institution);

// inUse("capa_instructor") while an instructor of the company belongs to it.
WriteOutcome deleteInstitution(clsConexion &connection, const QString &companyCode, qlonglong idInstitucion);

} // namespace capa
