/*
 * Shows the login dialog, checks the chosen database, and passes a valid user on to the next
 * screen. FormInitialize adopts a connection and a user object. It either sends a "master"
 * database straight to the database choice, or checks the database, opens the shared data source
 * through Conecta and fills in the last user. Entrar first runs the server's attempt check in
 * UsuariosTemporalRegistro, then ExisteUsuario checks password expiry. Each way out, ending in
 * handOver, first asks the chain, when there is one, to open the next form.
 */
#include "app/TLogin.h"

#include "app/AppData.h"
#include "data/Config.h"
#include "data/LoginAttempts.h"
#include "data/StartupChecks.h"
#include "data/TAdoDataSource.h"
#include "data/clsConexion.h"
#include "data/clsUsuario.h"
#include "framework/MessageService.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace capa {

namespace {

const QString config = QStringLiteral("CONFIG");
const QString variables = QStringLiteral("VARIABLES");

// The login's picture, a workstation, drawn rather than read from an image file: the first image read
// makes Qt look through every image format plugin installed, a good part of the start of the program.
QPixmap workstationPicture(const QPalette &palette, qreal ratio)
{
    // The picture is drawn in 64 logical units and backed by side×ratio pixels. At ratio 2 the
    // pixmap is 128×128 but paints and lays out as 64×64, so it stays sharp on high-density
    // screens.
    const int side = 64;
    QPixmap pixmap(QSize(side, side) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // Colours come from the palette, so the picture follows the current theme: the frame and stand
    // use the text colour, and the screen uses the highlight colour.
    const QColor frame = palette.color(QPalette::WindowText);
    const QColor screen = palette.color(QPalette::Highlight);
    p.setPen(QPen(frame, 2));
    p.setBrush(screen);
    p.drawRoundedRect(QRectF(6, 8, 52, 36), 3, 3);
    p.setPen(Qt::NoPen);
    p.setBrush(screen.lighter(150));
    // A lighter triangle in the screen's upper left reads as a reflection.
    p.drawPolygon(QPolygonF{QPointF(11, 13), QPointF(36, 13), QPointF(11, 35)});
    p.setBrush(frame);
    p.drawRect(QRectF(28, 45, 8, 7));
    p.drawRoundedRect(QRectF(16, 52, 32, 5), 2, 2);
    return pixmap;
}

} // namespace

TLogin::TLogin(AppContext &context, QWidget *parent) : ChainForm(context, parent)
{
    CreateForm();
}

TLogin::~TLogin() = default;

void TLogin::CreateForm()
{
    setObjectName(QStringLiteral("TLogin"));
    setWindowTitle(QStringLiteral("ORVESistemas - Calvento"));
    // No system menu and no close box: the user leaves through "Salir".
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowContextHelpButtonHint);
    setProperty("helpTopic", QStringLiteral("Introduccion"));

    lblEmpresa = new QLabel(this);
    lblEmpresa->setObjectName(QStringLiteral("lblEmpresa"));
    btnConfigurar = new QPushButton(QStringLiteral("Configurar\nBase de Datos"), this);
    btnConfigurar->setObjectName(QStringLiteral("btnConfigurar"));
    // Only Entrar is default. With autoDefault off, focusing Configurar or Salir does not make
    // Enter press them, so Enter always submits the login.
    btnConfigurar->setAutoDefault(false);
    connect(btnConfigurar, &QPushButton::clicked, this, &TLogin::btnConfigurarClick);

    txtUsuario = new QLineEdit(this);
    txtUsuario->setObjectName(QStringLiteral("txtUsuario"));
    txtUsuario->setToolTip(QStringLiteral("Escriba el usuario que le fue asignado para utilizar el sistema."));
    // The length limits keep the typed values within what the security tables hold; the user read
    // from the config file is cut to the same limit later.
    txtUsuario->setMaxLength(maxUserLength);
    txtPassword = new QLineEdit(this);
    txtPassword->setObjectName(QStringLiteral("txtPassword"));
    txtPassword->setEchoMode(QLineEdit::Password);
    txtPassword->setToolTip(QStringLiteral("Escriba el password."));
    txtPassword->setMaxLength(maxPasswordLength);

    btnEntrar = new QPushButton(QStringLiteral("Entrar"), this);
    btnEntrar->setObjectName(QStringLiteral("btnEntrar"));
    btnEntrar->setToolTip(
        QStringLiteral("Escriba el usuario y el password  y presione Entrar para acceder al sistema."));
    btnEntrar->setDefault(true);
    connect(btnEntrar, &QPushButton::clicked, this, &TLogin::btnEntrarClick);
    btnSalir = new QPushButton(QStringLiteral("Salir"), this);
    btnSalir->setObjectName(QStringLiteral("btnSalir"));
    btnSalir->setToolTip(QStringLiteral("Salir del sistema."));
    btnSalir->setAutoDefault(false);
    connect(btnSalir, &QPushButton::clicked, this, &TLogin::btnSalirClick);

    auto *image = new QLabel(this);
    image->setObjectName(QStringLiteral("imgLogin"));
    image->setPixmap(workstationPicture(palette(), devicePixelRatioF()));

    auto *fields = new QGridLayout;
    auto *lblUsuario = new QLabel(QStringLiteral("Usuario"), this);
    lblUsuario->setBuddy(txtUsuario);
    auto *lblPassword = new QLabel(QStringLiteral("Password"), this);
    lblPassword->setBuddy(txtPassword);
    fields->addWidget(lblUsuario, 0, 0);
    fields->addWidget(txtUsuario, 0, 1);
    fields->addWidget(lblPassword, 1, 0);
    fields->addWidget(txtPassword, 1, 1);
    fields->setColumnMinimumWidth(1, 200);

    auto *top = new QHBoxLayout;
    top->addWidget(image);
    top->addLayout(fields, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btnConfigurar);
    buttons->addStretch();
    buttons->addWidget(btnEntrar);
    buttons->addWidget(btnSalir);

    auto *main = new QVBoxLayout(this);
    // SetFixedSize fixes the dialog at its layout's size hint, so the user cannot resize it.
    main->setSizeConstraint(QLayout::SetFixedSize);
    main->addWidget(lblEmpresa);
    main->addLayout(top);
    main->addLayout(buttons);
}

void TLogin::FormInitialize()
{
    adoptConexion(std::make_unique<clsConexion>(context().backend));
    adoptUsuario(std::make_unique<clsUsuario>(context().backend, context().clock));
    // The company name is blanked on every start, so no name from an earlier session is carried
    // forward before a company is chosen.
    writeConfig(variables, QStringLiteral("NombreEmpresa"), QString());

    const Config settings = Config::load(context().backend.configPath);
    // A BD value of "master" (spaces ignored, any case) means no working database was chosen;
    // btnConfigurarClick writes it. The login then goes straight to the database choice and never
    // shows itself.
    if (settings.value(config, QStringLiteral("BD")).trimmed().compare(QLatin1String("master"), Qt::CaseInsensitive) ==
        0) {
        if (context().chain)
            context().chain->openDatabaseChoice(true);
        handOver();
        return;
    }
    // The connection has said why it failed; the database has to be chosen again.
    if (!loginDatabaseAnswers(*CNX)) {
        btnConfigurarClick();
        return;
    }
    // The check's connection is the login's only use of its own: handed to the application's data source
    // that Conecta opens next, the start connects once less.
    CNX->Desconectar();
    // The label shows the raw config values, for example "NOMINA / SRV01" for BD "NOMINA" and
    // SERVER "SRV01".
    lblEmpresa->setText(settings.value(config, QStringLiteral("BD")) + QStringLiteral(" / ") +
                        settings.value(config, QStringLiteral("SERVER")));
    Conecta();
    // Putting focus on the password when a user is remembered lets a returning user type only the
    // password and press Enter.
    txtUsuario->setText(settings.value(variables, QStringLiteral("usuario")).left(maxUserLength));
    if (!txtUsuario->text().isEmpty())
        txtPassword->setFocus();
}

void TLogin::Conecta()
{
    oAdoDTS = std::make_shared<TAdoDataSource>(context().backend);
    oAdoDTS->Connect();
    context().appData.setValue(QStringLiteral("cDataBase"), configValue(config, QStringLiteral("BD")));
    context().appData.setOAdo(oAdoDTS);
}

// Writing "master" before handing over means a later start also lands on the database choice until
// a database is chosen again; FormInitialize calls this same path when the check fails.
void TLogin::btnConfigurarClick()
{
    writeConfig(config, QStringLiteral("BD"), QStringLiteral("master"));
    if (context().chain)
        context().chain->openDatabaseChoice(false);
    handOver();
}

void TLogin::btnSalirClick()
{
    close();
}

void TLogin::btnEntrarClick()
{
    // Blanks alone are no user and no password.
    const QString user = txtUsuario->text();
    const QString password = txtPassword->text();
    if (user.trimmed().isEmpty()) {
        messages().information(QStringLiteral("Debe indicar un usuario."));
        return;
    }
    if (password.trimmed().isEmpty()) {
        messages().information(QStringLiteral("Debe indicar su clave."));
        return;
    }
    if (!UsuariosTemporalRegistro(user, password))
        return;
    ExisteUsuario(user, password);
}

// The server counts the failed attempts and locks the user out; this screen only says what it answered.
bool TLogin::UsuariosTemporalRegistro(const QString &user, const QString &password)
{
    // Conecta runs here only if no data source exists yet; FormInitialize normally creates it
    // first.
    if (!oAdoDTS)
        Conecta();
    const LoginCheck check = reviewLoginAttempt(*oAdoDTS, user, password);
    // Each code the server returns is tested on its own, so more than one message can show. Any
    // answer other than lock 1 with validity 1 returns false, and the user stays on the login.
    if (check.validity == 2)
        messages().stop(QStringLiteral(
            "El usuario se encuentra desactivado.  Revisar con el administrador del módulo de Usuarios."));
    if (check.lock == 5)
        messages().stop(QStringLiteral("El usuario ha sido bloqueado por exceder el número límite de intentos "
                                       "permitidos. Intentarlo mas tarde."));
    if (check.lock == 9)
        messages().stop(QStringLiteral("El usuario se encuentra bloqueado. Favor de intentarlo mas tarde o "
                                       "reportarlo con el administrador del Módulo de Usuarios ORVE."));
    if (check.lock == 1 && check.validity == 1) {
        // A successful check clears the server's failed-attempt count for the trimmed user name.
        clearLoginAttempts(*oAdoDTS, user.trimmed());
        return true;
    }
    if (check.lock == 1 && check.validity == 0)
        messages().stop(QStringLiteral("El usuario o la contraseña no son correctos."));
    return false;
}

void TLogin::ExisteUsuario(const QString &user, const QString &password)
{
    objUsuario->SetUsuario(user);
    objUsuario->SetPwd(password);
    // The user name is saved to the config file and to the application data before the expiry
    // check, so the next forms and the next login can read it.
    writeConfig(variables, QStringLiteral("Usuario"), objUsuario->GetUsuario());
    context().appData.setValue(QStringLiteral("UsuarioGet"), objUsuario->GetUsuario());

    const int days = objUsuario->Expira();
    // Zero or fewer days means the password has expired. Declining the change returns without
    // handing over, which leaves the login open.
    if (days <= 0) {
        if (!messages().noYes(QStringLiteral(
                "Su password ya expiró. Debe cambiarlo para poder entrar al sistema. ¿Desea cambiarlo ahora?")))
            return;
        if (context().chain)
            context().chain->openPasswordChange();
        handOver();
        return;
    }
    // The warning uses the user's own advance period. For example, with DiasAntes 5 and 3 days
    // left, the user is asked; answering no falls through to company selection.
    if (days <= objUsuario->DiasAntes() &&
        messages().noYes(QStringLiteral("Su password expirará en %1 días. ¿Desea cambiarlo ahora?").arg(days))) {
        if (context().chain)
            context().chain->openPasswordChange();
        handOver();
        return;
    }
    if (context().chain)
        context().chain->openCompanySelection();
    handOver();
}

} // namespace capa
