/*
 * Keeps application values as an ordered list of key and value entries, found by a linear search
 * that ignores case. Creation (AddData) and assignment (setValue) are kept apart, so a key
 * assigned before it exists draws a warning instead of appearing. Object keys store a shared_ptr
 * inside the QVariant, so readers share ownership, and a null pointer is stored as an empty
 * QVariant. makeApplicationData creates every key up front, and makeOperationsService binds a
 * service to the data by reference.
 */
#include "app/AppData.h"

#include "data/MDLOPERACION.h"
#include "data/TAdoDataSource.h"

#include <QDebug>

namespace capa {

qsizetype AppData::indexOf(const QString &key) const
{
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        // "EMPRESA" and "Empresa" reach the same entry. The first match wins, and AddData keeps a
        // second entry with the same name out.
        if (m_entries.at(i).key.compare(key, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

bool AppData::AddData(const QString &key, const QVariant &initial)
{
    if (contains(key)) {
        qWarning() << "AppData: key" << key << "created twice; the second AddData is ignored";
        return false;
    }
    m_entries.append({key, initial});
    return true;
}

QVariant AppData::value(const QString &key) const
{
    const qsizetype i = indexOf(key);
    return i < 0 ? QVariant() : m_entries.at(i).value;
}

bool AppData::setValue(const QString &key, const QVariant &value)
{
    const qsizetype i = indexOf(key);
    if (i < 0) {
        qWarning() << "AppData: key" << key << "assigned before AddData created it; ignored";
        return false;
    }
    m_entries[i].value = value;
    return true;
}

QStringList AppData::keys() const
{
    QStringList result;
    for (const Entry &e : m_entries)
        result << e.key;
    return result;
}

TAdoDataSource *AppData::oAdo() const
{
    // Nothing, or a value of another type, converts to an empty shared_ptr and so gives null. The
    // raw pointer stays valid only while this entry or another holder keeps the object.
    return value(QStringLiteral("oAdo")).value<std::shared_ptr<TAdoDataSource>>().get();
}

void AppData::setOAdo(std::shared_ptr<TAdoDataSource> dataSource)
{
    setValue(QStringLiteral("oAdo"), dataSource ? QVariant::fromValue(std::move(dataSource)) : QVariant());
}

std::shared_ptr<MDLOPERACION> AppData::operacion() const
{
    return value(QStringLiteral("oOperacion")).value<std::shared_ptr<MDLOPERACION>>();
}

void AppData::setOperacion(std::shared_ptr<MDLOPERACION> service)
{
    setValue(QStringLiteral("oOperacion"), service ? QVariant::fromValue(std::move(service)) : QVariant());
}

std::shared_ptr<MDLOPERACION> makeOperationsService(const AppData &app)
{
    // Both lambdas capture `app` by reference and read it at each call, so a later setOAdo or
    // company change is seen.
    return std::make_shared<MDLOPERACION>([&app] { return app.oAdo(); },
                                          [&app] { return app.text(QStringLiteral("Empresa")); });
}

std::shared_ptr<void> AppData::object(const QString &key) const
{
    return value(key).value<std::shared_ptr<void>>();
}

void AppData::setObject(const QString &key, std::shared_ptr<void> object)
{
    setValue(key, object ? QVariant::fromValue(std::move(object)) : QVariant());
}

AppData makeApplicationData(const QString &user)
{
    AppData data;
    data.AddData(QStringLiteral("UsuarioGet"));
    if (!user.isEmpty())
        data.setValue(QStringLiteral("UsuarioGet"), user);
    // The order of these calls is the order keys() reports.
    for (const char *key : {"oAdo", "Empresa", "NombreEmpresa", "RFCEmpresa", "RegistroPatronalEmpresa"})
        data.AddData(QString::fromLatin1(key));
    data.AddData(QStringLiteral("cDataBase"), QString(50, QLatin1Char(' ')));
    for (const char *key : {"oOperacion", "oOperacionMatriz", "oXLS"})
        data.AddData(QString::fromLatin1(key));
    return data;
}

} // namespace capa
