#pragma once

#include "app/AppData.h"
#include "data/Backend.h"
#include "data/clsConexion.h"
#include "data/clsUsuario.h"
#include "framework/ScreenContext.h"

#include <QImage>
#include <QString>

#include <memory>
#include <optional>

namespace capa {

class MessageService;
class TAdoDataSource;

// Screens opened by class name over one company of a database, as the main window would open them
// (data source, operations service, company identity, connection and user), and drawn to an image
// without showing them. For documentation pictures and scripted checks of the layouts.
class ScreenPictureSession {
public:
    // `user` decides the permissions the screens apply; none leaves permission-controlled buttons off.
    ScreenPictureSession(const Backend &backend, qlonglong company, const QString &user, MessageService &messages);
    ~ScreenPictureSession();

    // A null image, with `error` set, when the class is unknown.
    QImage render(const QString &className, QString *error = nullptr);
    // Renders and saves as PNG; false with `error` set on failure.
    bool save(const QString &className, const QString &file, QString *error = nullptr);

private:
    AppData m_app;
    std::shared_ptr<TAdoDataSource> m_dataSource;
    clsConexion m_connection;
    clsUsuario m_user;
    std::optional<ScreenContext> m_context;
    QString m_company;
    QString m_companyName;
};

} // namespace capa
