#pragma once

#include "data/ResultSet.h"
#include "data/WriteOutcome.h"

#include <QString>

namespace capa {

class clsConexion;

// A place where courses are given: a key the user types (what scheduled courses store) and a name.
struct PlaceRecord {
    QString clave; // at most 10 characters
    QString lugar;
};

// The company's places (idlugar, lugar) in key order; empty when it has none or when they could not
// be read (reported).
ResultSet companyPlaces(clsConexion &connection, const QString &companyCode);
// The company's place `key` as stored (idlugar, lugar); no row when there is none.
ResultSet companyPlace(clsConexion &connection, const QString &companyCode, const QString &key);

// Adds the place to one company; false (reported) when it could not be stored.
bool insertPlace(clsConexion &connection, const QString &companyCode, const PlaceRecord &place);
SaveForAll insertPlaceForAllCompanies(clsConexion &connection, const PlaceRecord &place);

// Stores key and name over the company's place `loadedKey`, in one transaction: missing() when the
// company no longer holds it, taken() when the new key is another place's, inUse("capa_programacion")
// when the key would change while a scheduled course refers to the old one (courses refer to a place
// by its key).
WriteOutcome updatePlace(clsConexion &connection, const QString &companyCode, const QString &loadedKey,
                         const PlaceRecord &place);

// The check and the deletion in one transaction, so no scheduled course can take the place meanwhile:
// missing() or inUse("capa_programacion").
WriteOutcome deletePlace(clsConexion &connection, const QString &companyCode, const QString &key);

} // namespace capa
