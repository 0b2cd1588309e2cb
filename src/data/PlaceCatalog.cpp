#include "data/PlaceCatalog.h"

#include "data/CatalogWrites.h"
#include "data/CompanyCode.h"
#include "data/DbSession.h"
#include "data/ErrorReporter.h"
#include "data/clsConexion.h"

namespace capa {

namespace {

qlonglong countWhere(DbSession &session, const QString &sql, qlonglong company, const QString &key)
{
    return session.scalar(sql, {company, key}, 0).toLongLong();
}

bool holdsPlace(DbSession &session, qlonglong company, const QString &key)
{
    return countWhere(session, QStringLiteral("SELECT count(*) FROM capa_lugar WHERE empresa = ? AND idlugar = ?"),
                      company, key) > 0;
}

bool isScheduled(DbSession &session, qlonglong company, const QString &key)
{
    return countWhere(session,
                      QStringLiteral("SELECT count(*) FROM capa_programacion WHERE empresa = ? AND idlugar = ?"),
                      company, key) > 0;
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

QList<Row> companyPlaces(clsConexion &connection, const QString &companyCode)
{
    DbSession *session = connection.Conexion();
    if (!session)
        return {};
    try {
        return session
            ->query(QStringLiteral("SELECT idlugar, lugar FROM capa_lugar WHERE empresa = ? ORDER BY idlugar"),
                    {companyNumber(companyCode)})
            .rows;
    } catch (const DbError &e) {
        reportDbError(connection.backend(), QStringLiteral("Lugares de la empresa"), e);
        return {};
    }
}

QString placeName(clsConexion &connection, const QString &companyCode, const QString &key)
{
    DbSession *session = connection.Conexion();
    if (!session)
        return {};
    try {
        return session
            ->scalar(QStringLiteral("SELECT lugar FROM capa_lugar WHERE idlugar = ? AND empresa = ?"),
                     {key.trimmed(), companyNumber(companyCode)})
            .toString();
    } catch (const DbError &e) {
        reportDbError(connection.backend(), QStringLiteral("Lugar %1").arg(key.trimmed()), e);
        return {};
    }
}

bool insertPlace(clsConexion &connection, const QString &companyCode, const PlaceRecord &place)
{
    DbSession *session = connection.Conexion();
    if (!session)
        return false;
    try {
        insertRow(*session, companyNumber(companyCode), place);
        return true;
    } catch (const DbError &e) {
        reportDbError(connection.backend(), saveLabel(place), e);
        return false;
    }
}

CatalogSaveForAll insertPlaceForAllCompanies(clsConexion &connection, const PlaceRecord &place)
{
    const QString key = place.clave.trimmed();
    return saveForCompaniesWithout(
        connection, [&key](DbSession &s, qlonglong company) { return holdsPlace(s, company, key); },
        [&place](DbSession &s, qlonglong company) { insertRow(s, company, place); });
}

PlaceUpdate updatePlace(clsConexion &connection, const QString &companyCode, const QString &loadedKey,
                        const PlaceRecord &place)
{
    DbSession *session = connection.Conexion();
    if (!session)
        return PlaceUpdate::Failed;
    const qlonglong company = companyNumber(companyCode);
    const QString oldKey = loadedKey.trimmed();
    const QString newKey = place.clave.trimmed();
    try {
        Transaction transaction(*session);
        if (!holdsPlace(*session, company, oldKey))
            return PlaceUpdate::Missing;
        if (newKey != oldKey) {
            if (holdsPlace(*session, company, newKey))
                return PlaceUpdate::KeyTaken;
            if (isScheduled(*session, company, oldKey))
                return PlaceUpdate::Scheduled;
        }
        session->exec(QStringLiteral("UPDATE capa_lugar SET idlugar = ?, lugar = ? WHERE idlugar = ? AND empresa = ?"),
                      {newKey, place.lugar.trimmed(), oldKey, company});
        transaction.commit();
        return PlaceUpdate::Updated;
    } catch (const DbError &e) {
        reportDbError(connection.backend(), saveLabel(place), e);
        return PlaceUpdate::Failed;
    }
}

PlaceDeletion deletePlace(clsConexion &connection, const QString &companyCode, const QString &key)
{
    DbSession *session = connection.Conexion();
    if (!session)
        return PlaceDeletion::Failed;
    const qlonglong company = companyNumber(companyCode);
    const QString place = key.trimmed();
    try {
        Transaction transaction(*session);
        if (!holdsPlace(*session, company, place))
            return PlaceDeletion::Missing;
        if (isScheduled(*session, company, place))
            return PlaceDeletion::Scheduled;
        session->exec(QStringLiteral("DELETE FROM capa_lugar WHERE idlugar = ? AND empresa = ?"), {place, company});
        transaction.commit();
        return PlaceDeletion::Deleted;
    } catch (const DbError &e) {
        reportDbError(connection.backend(), QStringLiteral("Borrar el lugar %1").arg(place), e);
        return PlaceDeletion::Failed;
    }
}

} // namespace capa
