#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>

namespace capa {

class MDLOPERACION;
class TAdoDataSource;

// The application-wide named values. A key is created once with AddData and afterwards read and
// assigned by name (names match without regard to case). Made by the entry point and passed to the
// screens that need it; there is no global instance.
class AppData {
public:
    // Creates `key` with `initial`. Creating a key twice is a programming error: the second call is
    // refused with a warning and answers false; the key keeps its value and its place in the order.
    bool AddData(const QString &key, const QVariant &initial = {});

    bool contains(const QString &key) const { return indexOf(key) >= 0; }
    // An invalid QVariant ("nothing") for a key that holds nothing or was never created.
    QVariant value(const QString &key) const;
    QString text(const QString &key) const { return value(key).toString(); }
    // Assigning a key that was never created is a programming error: refused with a warning, false.
    bool setValue(const QString &key, const QVariant &value);
    // In the order the keys were created.
    QStringList keys() const;

    // The object-valued keys. The application data shares ownership of what it holds, so an object
    // lives while it is stored here or a screen still holds it.
    TAdoDataSource *oAdo() const;
    void setOAdo(std::shared_ptr<TAdoDataSource> dataSource);
    // The operations service; null when none is stored (or the key holds something else).
    std::shared_ptr<MDLOPERACION> operacion() const;
    void setOperacion(std::shared_ptr<MDLOPERACION> service);
    // The services are opaque until they exist.
    std::shared_ptr<void> oOperacion() const { return object(QStringLiteral("oOperacion")); }
    void setOOperacion(std::shared_ptr<void> service) { setObject(QStringLiteral("oOperacion"), std::move(service)); }
    std::shared_ptr<void> oOperacionMatriz() const { return object(QStringLiteral("oOperacionMatriz")); }
    void setOOperacionMatriz(std::shared_ptr<void> service)
    {
        setObject(QStringLiteral("oOperacionMatriz"), std::move(service));
    }
    std::shared_ptr<void> oXLS() const { return object(QStringLiteral("oXLS")); }
    void setOXLS(std::shared_ptr<void> service) { setObject(QStringLiteral("oXLS"), std::move(service)); }

private:
    struct Entry {
        QString key;
        QVariant value;
    };
    qsizetype indexOf(const QString &key) const;
    std::shared_ptr<void> object(const QString &key) const;
    void setObject(const QString &key, std::shared_ptr<void> object);

    QList<Entry> m_entries; // creation order; a handful of keys, so a list beats a hash
};

// The application data as the entry point makes it: every key in its order, `UsuarioGet` holding
// `user` (nothing when empty) and `cDataBase` fifty blanks.
AppData makeApplicationData(const QString &user);

// An operations service that reads the data source and the company code from `app` on every call,
// so it can be made before the connection and outlives a change of company. `app` must outlive it.
std::shared_ptr<MDLOPERACION> makeOperationsService(const AppData &app);

} // namespace capa

Q_DECLARE_METATYPE(std::shared_ptr<capa::TAdoDataSource>)
Q_DECLARE_METATYPE(std::shared_ptr<void>)
Q_DECLARE_METATYPE(std::shared_ptr<capa::MDLOPERACION>)
