#pragma once

#include "data/CourseTypeCatalog.h"
#include "data/ResultSet.h"

#include <QList>
#include <QString>

namespace capa {

class clsConexion;

// A place where courses are given: a key the user types (what scheduled courses store) and a name.
struct PlaceRecord {
    QString clave; // at most 10 characters
    QString lugar;
};

// The company's places as rows (key, name) in key order; empty when it has none or when they could
// not be read (reported).
QList<Row> companyPlaces(clsConexion &connection, const QString &companyCode);
// The name of the company's place `key`; empty when there is none.
QString placeName(clsConexion &connection, const QString &companyCode, const QString &key);

// Adds the place to one company; false (reported) when it could not be stored.
bool insertPlace(clsConexion &connection, const QString &companyCode, const PlaceRecord &place);
CatalogSaveForAll insertPlaceForAllCompanies(clsConexion &connection, const PlaceRecord &place);

enum class PlaceUpdate {
    Updated,
    Missing,   // the company no longer holds the loaded key
    KeyTaken,  // the new key is another place's
    Scheduled, // the key would change while a scheduled course of the company refers to the old one
    Failed,    // reported
};
// Stores key and name over the company's place `loadedKey`, in one transaction. Scheduled courses
// refer to a place by its key, so the key changes only while none of the company uses it.
PlaceUpdate updatePlace(clsConexion &connection, const QString &companyCode, const QString &loadedKey,
                        const PlaceRecord &place);

enum class PlaceDeletion {
    Deleted,
    Missing,   // the company holds no place with the key
    Scheduled, // a scheduled course of the company is given there
    Failed,    // reported
};
// The check and the deletion in one transaction, so no scheduled course can take the place meanwhile.
PlaceDeletion deletePlace(clsConexion &connection, const QString &companyCode, const QString &key);

} // namespace capa
