/*
 * The constructor builds what the main window gives its screens: application data holding the
 * company code, a connected data source, an operations service reading both, the company's
 * identity, a connection and a user. It then packs them into one ScreenContext. render makes a
 * screen by class name from that context, fills its per-screen fields, shows it so it initialises,
 * processes pending events and grabs it as an image. save writes that image as PNG.
 */
#include "app/ScreenPicture.h"

#include "app/ScreenRegistry.h"
#include "data/CompanyCode.h"
#include "data/CompanyData.h"
#include "data/MDLOPERACION.h"
#include "data/TAdoDataSource.h"
#include "framework/TForm.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>

namespace capa {

ScreenPictureSession::ScreenPictureSession(const Backend &backend, qlonglong company, const QString &user,
                                           MessageService &messages)
    : m_app(makeApplicationData(user)), m_dataSource(std::make_shared<TAdoDataSource>(backend)), m_connection(backend),
      m_user(backend), m_company(companyCode(company))
{
    m_app.setValue(QStringLiteral("Empresa"), m_company);
    m_dataSource->Connect();
    m_app.setOAdo(m_dataSource);
    m_app.setOperacion(makeOperationsService(m_app));
    // When no identity is found, the three identity keys keep nothing.
    if (const std::optional<CompanyIdentity> identity = companyInformation(*m_dataSource, m_company)) {
        m_app.setValue(QStringLiteral("NombreEmpresa"), identity->name);
        m_app.setValue(QStringLiteral("RFCEmpresa"), identity->taxId);
        m_app.setValue(QStringLiteral("RegistroPatronalEmpresa"), identity->employerRegistration);
    }
    m_companyName = companyDisplayName(m_connection, m_company);
    m_user.SetUsuario(user);
    m_user.CNX = &m_connection;
    // The key lookup captures `this`, so the context and the screens made from it must not outlive
    // the session.
    m_context.emplace(ScreenContext{messages,
                                    backend,
                                    m_dataSource.get(),
                                    m_app.operacion().get(),
                                    [this](const QString &key) { return m_app.value(key); },
                                    {}});
}

ScreenPictureSession::~ScreenPictureSession() = default;

QImage ScreenPictureSession::render(const QString &className, QString *error)
{
    std::unique_ptr<TForm> screen = makeScreen(className, *m_context);
    if (!screen) {
        if (error)
            *error = QStringLiteral("No existe la pantalla %1. Pantallas: %2.")
                         .arg(className, screenClassNames().join(QStringLiteral(", ")));
        return {};
    }
    screen->CNX = &m_connection;
    screen->Empresa = m_company;
    screen->NombreEmpresa = m_companyName;
    // A user without a name gives the screen no user object at all.
    screen->objUsuario = m_user.GetUsuario().isEmpty() ? nullptr : &m_user;
    screen->show(); // runs FormInitialize; the offscreen platform draws without a display
    // Pending events are handled before the grab so that queued layout and painting reach the
    // image.
    QCoreApplication::processEvents();
    const QImage image = screen->grab().toImage();
    screen->close();
    return image;
}

bool ScreenPictureSession::save(const QString &className, const QString &file, QString *error)
{
    const QImage image = render(className, error);
    if (image.isNull())
        return false;
    // Missing parent folders are created here. The result is not checked, so a folder that cannot
    // be made shows up as the save failure below.
    QDir().mkpath(QFileInfo(file).absolutePath());
    if (!image.save(file, "PNG")) {
        if (error)
            *error = QStringLiteral("No se pudo escribir la imagen %1.").arg(QDir::toNativeSeparators(file));
        return false;
    }
    return true;
}

} // namespace capa
