/*
 * Lets the user set where the databases are and with which credentials, stores this in the CONFIG
 * section of config.ini and lists the training databases found there. FormInitialize fills the
 * fields from the file and loads the list at once. Carga always saves the fields first and only
 * then connects. Choosing a database writes BD, asks the chain to open the login and hands over.
 */
#include "app/TAConfig.h"

#include "data/Config.h"
#include "data/DatabaseCatalog.h"
#include "data/DbError.h"
#include "framework/MessageService.h"
#include "framework/TArrayBrowse.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace capa {

namespace {

// This section name is used by every read and write on this screen.
const QString config = QStringLiteral("CONFIG");

} // namespace

TAConfig::TAConfig(AppContext &context, QWidget *parent) : ChainForm(context, parent)
{
    CreateForm();
}

void TAConfig::CreateForm()
{
    setObjectName(QStringLiteral("TAConfig"));
    setWindowTitle(QStringLiteral("Configuración de Empresas"));

    txtServidor = new QLineEdit(this);
    txtServidor->setObjectName(QStringLiteral("txtServidor"));
    txtServidor->setMaxLength(255);
    txtUsuario = new QLineEdit(this);
    txtUsuario->setObjectName(QStringLiteral("txtUsuario"));
    txtUsuario->setMaxLength(63);
    txtPassword = new QLineEdit(this);
    txtPassword->setObjectName(QStringLiteral("txtPassword"));
    txtPassword->setEchoMode(QLineEdit::Password);
    txtPassword->setMaxLength(128);
    chkAutentificacion = new QCheckBox(QStringLiteral("Autentificación de Windows"), this);
    chkAutentificacion->setObjectName(QStringLiteral("chkAutentificacion"));
    // clicked, unlike toggled, fires only on user action, so setChecked in FormInitialize does not
    // write the value back.
    connect(chkAutentificacion, &QCheckBox::clicked, this, &TAConfig::chkAutentificacionClick);
    btnbuscar = new QPushButton(QStringLiteral("Cargar"), this);
    btnbuscar->setObjectName(QStringLiteral("btnbuscar"));
    btnbuscar->setAutoDefault(false);
    connect(btnbuscar, &QPushButton::clicked, this, &TAConfig::btnbuscarClick);

    arrayEmpresas = new TArrayBrowse(this);
    arrayEmpresas->setObjectName(QStringLiteral("arrayEmpresas"));
    arrayEmpresas->setColumns({{QStringLiteral("Empresas")}});
    arrayEmpresas->setFilterBarVisible(false);
    arrayEmpresas->setMinimumSize(320, 200);
    // Accepting a row in the list does the same as pressing Aceptar.
    connect(arrayEmpresas, &TArrayBrowse::accepted, this, &TAConfig::btnEmpresaClick);

    btnEmpresa = new QPushButton(QStringLiteral("Aceptar"), this);
    btnEmpresa->setObjectName(QStringLiteral("btnEmpresa"));
    btnEmpresa->setAutoDefault(false);
    connect(btnEmpresa, &QPushButton::clicked, this, &TAConfig::btnEmpresaClick);
    btnSalir = new QPushButton(QStringLiteral("Salir"), this);
    btnSalir->setObjectName(QStringLiteral("btnSalir"));
    btnSalir->setAutoDefault(false);
    connect(btnSalir, &QPushButton::clicked, this, &TAConfig::btnSalirClick);

    auto *fields = new QGridLayout;
    fields->addWidget(new QLabel(QStringLiteral("Nombre del Servidor"), this), 0, 0);
    fields->addWidget(txtServidor, 0, 1);
    fields->addWidget(new QLabel(QStringLiteral("Usuario"), this), 1, 0);
    fields->addWidget(txtUsuario, 1, 1);
    fields->addWidget(new QLabel(QStringLiteral("Password"), this), 2, 0);
    fields->addWidget(txtPassword, 2, 1);
    fields->addWidget(chkAutentificacion, 3, 1);
    fields->addWidget(btnbuscar, 0, 2);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnEmpresa);
    buttons->addWidget(btnSalir);

    auto *main = new QVBoxLayout(this);
    main->setSizeConstraint(QLayout::SetFixedSize);
    main->addLayout(fields);
    main->addWidget(arrayEmpresas);
    main->addLayout(buttons);
}

void TAConfig::FormInitialize()
{
    const Config settings = Config::load(context().backend.configPath);
    txtServidor->setToolTip(
        settings.engine() == Engine::SQLite
            ? QStringLiteral("Carpeta de los archivos de base de datos (vacío: junto a config.ini).")
            : QStringLiteral("Servidor: nombre, nombre:puerto o nombre,puerto."));
    txtServidor->setText(settings.value(config, QStringLiteral("server")));
    txtUsuario->setText(settings.value(config, QStringLiteral("id")));
    txtPassword->setText(settings.value(config, QStringLiteral("pwd")));
    // The box is checked only when the stored value, trimmed and upper-cased, is ".T.". " .t. "
    // counts; an empty or missing value leaves it unchecked.
    chkAutentificacion->setChecked(settings.value(config, QStringLiteral("AutoWin")).trimmed().toUpper() ==
                                   QLatin1String(".T."));
    // The fields go through Carga on opening too, so the loaded values are saved back and the list
    // reflects them straight away.
    Carga();
}

void TAConfig::chkAutentificacionClick(bool checked)
{
    // The result of writeConfig is not checked here.
    writeConfig(config, QStringLiteral("AUTOWIN"), checked ? QStringLiteral(".T.") : QStringLiteral(".F."));
}

void TAConfig::btnbuscarClick()
{
    // For SQLite an empty folder is a choice: the files beside config.ini.
    if (txtServidor->text().trimmed().isEmpty() &&
        Config::load(context().backend.configPath).engine() != Engine::SQLite) {
        messages().information(QStringLiteral("Debe indicar un servidor."));
        return;
    }
    Carga();
}

void TAConfig::Carga()
{
    // A line break would start a line of its own in config.ini: another key than the one typed into.
    for (const QLineEdit *box : {txtServidor, txtUsuario, txtPassword}) {
        // The check stops at the first field with a CR or LF, before anything is written.
        if (box->text().contains(QLatin1Char('\n')) || box->text().contains(QLatin1Char('\r'))) {
            messages().stop(QStringLiteral("Los datos de conexión no pueden contener saltos de línea."));
            return;
        }
    }
    // Written before anything is tried, so what the user typed is kept even when it fails.
    Config settings = Config::load(context().backend.configPath);
    // Server and user are trimmed, but the password is stored as typed, so its leading and
    // trailing blanks are kept.
    settings.setValue(config, QStringLiteral("SERVER"), txtServidor->text().trimmed());
    settings.setValue(config, QStringLiteral("ID"), txtUsuario->text().trimmed());
    settings.setValue(config, QStringLiteral("PWD"), txtPassword->text());
    QString error;
    // A failed save stops before any connection is tried and shows the save's own error text.
    if (!settings.save(&error)) {
        messages().stop(error);
        return;
    }
    QList<QVariantList> rows;
    try {
        // The settings just saved decide the connection. Each database name becomes a row with one
        // column.
        for (const QString &name : trainingDatabases(settings.connectionSettings()))
            rows.append({name});
    } catch (const DbError &) {
        // The engine's text may name the server and user; the message says what to check instead.
        arrayEmpresas->setArray({});
        messages().stop(QStringLiteral("No pudo realizarse la conexión con el servidor.\nRevise que los datos Nombre "
                                       "de Servidor, Usuario y Password sean correctos."));
        return;
    }
    // The empty entry lets the user leave the database unset.
    rows.append({QString()});
    arrayEmpresas->setArray(rows);
}

void TAConfig::btnEmpresaClick()
{
    // Choosing the empty last row writes an empty BD. If the write fails, the screen stays open
    // and no login opens.
    if (!writeConfig(config, QStringLiteral("BD"), arrayEmpresas->selectedValue(0).toString()))
        return;
    // The login is made before this window hands over, so the navigator's window list never
    // becomes empty in between.
    if (context().chain)
        context().chain->openLogin();
    handOver();
}

void TAConfig::btnSalirClick()
{
    // Closing without opening a next window can leave the chain empty, which ends the program.
    close();
}

} // namespace capa
