/*
 * Reads and writes the company's places in capa_lugar through onSession, which runs a lambda on a
 * database session and answers the given fallback when that fails. Keys and names are trimmed both
 * when stored and when looked up, so a padded key typed on the screen finds the stored one.
 * Updates and deletions check, inside one transaction, that the place exists and that
 * capa_programacion does not refer to a key about to disappear. Each case is answered as a
 * WriteOutcome.
 */
#include "data/PlaceCatalog.h"

#include "data/CatalogWrites.h"
#include "data/CompanyCode.h"
#include "data/DbSession.h"
#include "data/SessionRoute.h"
#include "data/clsConexion.h"

namespace capa {

namespace {

// The table named by inUse when a scheduled course blocks a change.
const QString scheduled = QStringLiteral("capa_programacion");

bool holdsPlace(DbSession &session, qlonglong company, const QString &key)
{
    return session
               .scalar(QStringLiteral("SELECT count(*) FROM capa_lugar WHERE empresa = ? AND idlugar = ?"),
                       {company, key}, 0)
               .toLongLong() > 0;
}

// Scheduled courses refer to a place only by company and key, so this count is what blocks a
// rename or a deletion.
bool isScheduled(DbSession &session, qlonglong company, const QString &key)
{
    return session
               .scalar(QStringLiteral("SELECT count(*) FROM capa_programacion WHERE empresa = ? AND idlugar = ?"),
                       {company, key}, 0)
               .toLongLong() > 0;
}

void insertRow(DbSession &session, qlonglong company, const PlaceRecord &place)
{
    session.exec(QStringLiteral("INSERT INTO capa_lugar (empresa, idlugar, lugar) VALUES (?, ?, ?)"),
                 {company, place.clave.trimmed(), place.lugar.trimmed()});
}

QString saveLabel(const PlaceRecord &place)
{
    return QStringLiteral("Guardar el lugar %1").arg(place.clave.trimmed());
}

} // namespace

ResultSet companyPlaces(clsConexion &connection, const QString &companyCode)
{
    return onSession(connection, QStringLiteral("Lugares de la empresa"), ResultSet(), [&](DbSession &s) {
        return s.query(QStringLiteral("SELECT idlugar, lugar FROM capa_lugar WHERE empresa = ? ORDER BY idlugar"),
                       {companyNumber(companyCode)});
    });
}

ResultSet companyPlace(clsConexion &connection, const QString &companyCode, const QString &key)
{
    return onSession(connection, QStringLiteral("Lugar %1").arg(key.trimmed()), ResultSet(), [&](DbSession &s) {
        return s.query(QStringLiteral("SELECT idlugar, lugar FROM capa_lugar WHERE idlugar = ? AND empresa = ?"),
                       {key.trimmed(), companyNumber(companyCode)});
    });
}

bool insertPlace(clsConexion &connection, const QString &companyCode, const PlaceRecord &place)
{
    return onSession(connection, saveLabel(place), false, [&](DbSession &s) {
        insertRow(s, companyNumber(companyCode), place);
        return true;
    });
}

SaveForAll insertPlaceForAllCompanies(clsConexion &connection, const PlaceRecord &place)
{
    // The key is trimmed once and shared by the check.
    const QString key = place.clave.trimmed();
    // The first lambda tells whether a company already holds the key; the second inserts the row
    // for one company.
    return saveForCompaniesWithout(
        connection, [&key](DbSession &s, qlonglong company) { return holdsPlace(s, company, key); },
        [&place](DbSession &s, qlonglong company) { insertRow(s, company, place); });
}

WriteOutcome updatePlace(clsConexion &connection, const QString &companyCode, const QString &loadedKey,
                         const PlaceRecord &place)
{
    const qlonglong company = companyNumber(companyCode);
    const QString oldKey = loadedKey.trimmed();
    const QString newKey = place.clave.trimmed();
    return onSession(connection, saveLabel(place), WriteOutcome::failed(), [&](DbSession &s) {
        Transaction transaction(s);
        if (!holdsPlace(s, company, oldKey))
            return WriteOutcome::missing();
        // Keeping the key and changing only the name skips both checks, since no course can lose
        // its place.
        if (newKey != oldKey) {
            if (holdsPlace(s, company, newKey))
                return WriteOutcome::taken();
            // Renaming "A1" to "B2" while a scheduled course stores "A1" stops here, before any
            // row changes.
            if (isScheduled(s, company, oldKey))
                return WriteOutcome::inUse(scheduled);
        }
        // The row is found by the old key and receives the new one in the same statement.
        s.exec(QStringLiteral("UPDATE capa_lugar SET idlugar = ?, lugar = ? WHERE idlugar = ? AND empresa = ?"),
               {newKey, place.lugar.trimmed(), oldKey, company});
        transaction.commit();
        return WriteOutcome::done();
    });
}

WriteOutcome deletePlace(clsConexion &connection, const QString &companyCode, const QString &key)
{
    const qlonglong company = companyNumber(companyCode);
    // Trimmed so that " A1 " matches the trimmed key insertRow stored.
    const QString place = key.trimmed();
    return onSession(
        connection, QStringLiteral("Borrar el lugar %1").arg(place), WriteOutcome::failed(), [&](DbSession &s) {
            Transaction transaction(s);
            if (!holdsPlace(s, company, place))
                return WriteOutcome::missing();
            if (isScheduled(s, company, place))
                return WriteOutcome::inUse(scheduled);
            s.exec(QStringLiteral("DELETE FROM capa_lugar WHERE idlugar = ? AND empresa = ?"), {place, company});
            transaction.commit();
            return WriteOutcome::done();
        });
}

} // namespace capa
