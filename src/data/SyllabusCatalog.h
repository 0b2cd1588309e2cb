#pragma once

#include "data/Call.h"
#include "data/CatalogWrites.h"
#include "data/WriteOutcome.h"

#include <QString>

namespace capa {

class TAdoDataSource;
class clsConexion;

// A thematic area (area, classification or module) as the area screen saves it.
struct AreaRecord {
    qlonglong id = 0; // 0: a new area
    QString clave, nombre;
    QString idTipoCurso; // the course type's key; empty for none
    qlonglong orden = 0;
};

Call areaSaveCall(const AreaRecord &area, const QString &companyCode);
// Inserts (id 0) or updates the area of `companyCode`; false (reported by the data source) on failure.
bool saveArea(TAdoDataSource &dataSource, const AreaRecord &area, const QString &companyCode);
// A new area in every company that has none with its key, in one transaction: all or nothing.
SaveForAll saveAreaForAllCompanies(TAdoDataSource &dataSource, const AreaRecord &area);
// Refused while a course of the company uses the area; the check and the deletion run in one transaction.
WriteOutcome deleteArea(clsConexion &connection, const QString &companyCode, qlonglong idArea);

// A syllabus document: where the files that hold a course's content are.
struct SyllabusDocumentRecord {
    qlonglong id = 0; // 0: a new document
    QString nombre, descripcion;
    QString ubicacion; // the full path of the file
    QString carpeta;   // the folder
};

Call syllabusDocumentSaveCall(const SyllabusDocumentRecord &document, const QString &companyCode);
bool saveSyllabusDocument(TAdoDataSource &dataSource, const SyllabusDocumentRecord &document,
                          const QString &companyCode);
// A new document in every company that has none with its name, in one transaction: all or nothing.
SaveForAll saveSyllabusDocumentForAllCompanies(TAdoDataSource &dataSource, const SyllabusDocumentRecord &document);
// In use ("capa_curso") while a course of any company names the document; the check and the deletion run in one
// transaction.
WriteOutcome deleteSyllabusDocument(clsConexion &connection, const QString &companyCode, qlonglong idTemario);

// An internal syllabus, and one of its topics.
struct InternalSyllabusRecord {
    qlonglong id = 0; // 0: a new syllabus
    QString clave, nombre;
};

struct TopicRecord {
    qlonglong id = 0; // 0: a new topic
    qlonglong idTemarioInterno = 0;
    QString clave, nombre;
    qlonglong idInstructor = 0; // 0: no additional instructor (stored as NULL)
    double duracion = 0;
    qlonglong orden = 0;
};

bool saveInternalSyllabus(TAdoDataSource &dataSource, const InternalSyllabusRecord &syllabus,
                          const QString &companyCode);
// Removes the syllabus with its topics unless a course of the company uses it (in use: "capa_curso"), in one
// transaction.
WriteOutcome deleteInternalSyllabus(clsConexion &connection, const QString &companyCode, qlonglong idTemarioInterno);

Call topicSaveCall(const TopicRecord &topic, const QString &companyCode);
bool saveTopic(TAdoDataSource &dataSource, const TopicRecord &topic, const QString &companyCode);
bool deleteTopic(TAdoDataSource &dataSource, const QString &companyCode, qlonglong idTema);

} // namespace capa
