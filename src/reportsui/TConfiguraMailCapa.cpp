/*
 * Edits the database's mail-sending settings and sends a test mail with them. The constructor
 * builds the controls; FormInitialize then reads the saved settings into m_saved and copies them
 * into the controls. Guardar scrambles the typed password, writes every box back and reloads
 * m_saved. The test send combines the account boxes with m_saved's authentication, type and
 * security, so changes to those take effect for the test only after saving.
 */
#include "reportsui/TConfiguraMailCapa.h"

#include "data/TAdoDataSource.h"
#include "framework/MessageService.h"
#include "reports/MailScramble.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace capa {

TConfiguraMailCapa::TConfiguraMailCapa(TAdoDataSource &dataSource, MessageService &messages, QWidget *parent)
    : TForm(messages, parent), m_dataSource(dataSource)
{
    CreateForm();
}

QLineEdit *TConfiguraMailCapa::lineEdit(const char *name, int maxLength)
{
    // Parented to the form, so Qt deletes the box together with the window.
    auto *edit = new QLineEdit(this);
    edit->setObjectName(QString::fromLatin1(name));
    // The widths of the settings row, so that no server refuses a value as too long.
    edit->setMaxLength(maxLength);
    return edit;
}

void TConfiguraMailCapa::CreateForm()
{
    setObjectName(QStringLiteral("TConfiguraMailCapa"));
    setWindowTitle(QStringLiteral("Configuración de envío de correo electrónico"));

    txtServidor = lineEdit("txtServidor", 100);
    txtCuenta = lineEdit("txtCuenta", 100);
    txtPuerto = lineEdit("txtPuerto", 10);
    txtUsuario = lineEdit("txtUsuario", 50);
    txtPassword = lineEdit("txtPassword", 100);
    txtPassword->setEchoMode(QLineEdit::Password);
    txtNombreMail = lineEdit("txtNombreMail", 100);
    txtPuestoMail = lineEdit("txtPuestoMail", 100);
    txtMailRH = lineEdit("txtMailRH", 100);
    // Hidden but still filled and saved, so the stored HR address goes through a save unchanged.
    txtMailRH->hide();

    chkAutenticacion = new QCheckBox(QStringLiteral("Requiere Autenticación"), this);
    chkAutenticacion->setObjectName(QStringLiteral("chkAutenticacion"));
    cmbTipoAut = new QComboBox(this);
    cmbTipoAut->setObjectName(QStringLiteral("cmbTipoAut"));
    // Index 0 of these names is what the combo shows whenever authentication is off.
    cmbTipoAut->addItems(mailAuthTypeNames());

    auto *grpConexion = new QGroupBox(QStringLiteral("Tipo de Conexión"), this);
    grpConexion->setObjectName(QStringLiteral("grpConexion"));
    chkSSL = new QCheckBox(QStringLiteral("SSL"), grpConexion);
    chkSSL->setObjectName(QStringLiteral("chkSSL"));
    chkTSL = new QCheckBox(QStringLiteral("TSL"), grpConexion);
    chkTSL->setObjectName(QStringLiteral("chkTSL"));
    auto *connectionRow = new QHBoxLayout(grpConexion);
    connectionRow->addWidget(chkSSL);
    connectionRow->addWidget(chkTSL);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Servidor Correo"), txtServidor);
    form->addRow(QStringLiteral("Cuenta"), txtCuenta);
    form->addRow(QStringLiteral("Puerto"), txtPuerto);
    form->addRow(QString(), chkAutenticacion);
    form->addRow(QStringLiteral("Tipo Aut"), cmbTipoAut);
    form->addRow(QStringLiteral("Usuario"), txtUsuario);
    form->addRow(QStringLiteral("Password"), txtPassword);
    form->addRow(grpConexion);
    form->addRow(QStringLiteral("Nombre de quien envía:"), txtNombreMail);
    form->addRow(QStringLiteral("Puesto:"), txtPuestoMail);

    btnGuardar = new QPushButton(QStringLiteral("Guardar"), this);
    btnGuardar->setObjectName(QStringLiteral("btnGuardar"));
    btnEnviaPrueba = new QPushButton(QStringLiteral("Envía Prueba"), this);
    btnEnviaPrueba->setObjectName(QStringLiteral("btnEnviaPrueba"));
    btnSalir = new QPushButton(QStringLiteral("Salir"), this);
    btnSalir->setObjectName(QStringLiteral("btnSalir"));
    // In a dialog, push buttons are auto-default; turning that off means pressing Enter in a box
    // presses none of them.
    for (QPushButton *b : {btnGuardar, btnEnviaPrueba, btnSalir})
        b->setAutoDefault(false);
    connect(btnGuardar, &QPushButton::clicked, this, &TConfiguraMailCapa::btnGuardarClick);
    connect(btnEnviaPrueba, &QPushButton::clicked, this, &TConfiguraMailCapa::btnEnviaPruebaClick);
    connect(btnSalir, &QPushButton::clicked, this, &TConfiguraMailCapa::btnSalirClick);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnGuardar);
    buttons->addWidget(btnEnviaPrueba);
    buttons->addWidget(btnSalir);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(txtMailRH);
    layout->addLayout(buttons);
}

void TConfiguraMailCapa::FormInitialize()
{
    // Loading must come first: MuestraConfiguracion only copies m_saved into the controls.
    CargaConfiguracion();
    MuestraConfiguracion();
}

void TConfiguraMailCapa::CargaConfiguracion()
{
    // Replaces the working values; nothing on screen changes until MuestraConfiguracion runs.
    m_saved = readMailSettings(m_dataSource);
}

void TConfiguraMailCapa::MuestraConfiguracion()
{
    txtServidor->setText(m_saved.server);
    txtCuenta->setText(m_saved.account);
    txtPuerto->setText(m_saved.port);
    txtUsuario->setText(m_saved.user);
    const ScrambleResult password = unscrambleMailPassword(m_saved.storedPassword);
    // A failed unscramble is reported, yet the box still receives whatever text it produced.
    if (!password.ok())
        messages().stop(password.error, QStringLiteral("DESENCRIPTAR INCOMPLETO"));
    txtPassword->setText(password.text);
    chkAutenticacion->setChecked(m_saved.requiresAuthentication());
    // The saved type counts only while authentication is required.
    cmbTipoAut->setCurrentIndex(0);
    if (chkAutenticacion->isChecked())
        cmbTipoAut->setCurrentText(m_saved.authType);
    chkSSL->setChecked(m_saved.useSsl());
    chkTSL->setChecked(m_saved.useTls());
    txtNombreMail->setText(m_saved.senderName);
    txtPuestoMail->setText(m_saved.senderPosition);
    txtMailRH->setText(m_saved.hrAddress);
}

QString TConfiguraMailCapa::siNo(const QCheckBox *box)
{
    // Flags are stored as the texts "Si" and "No".
    return box->isChecked() ? QStringLiteral("Si") : QStringLiteral("No");
}

void TConfiguraMailCapa::btnGuardarClick()
{
    // Scrambling first means a password that cannot be converted stops the save before anything is
    // written.
    const ScrambleResult password = scrambleMailPassword(txtPassword->text());
    if (!password.ok()) {
        // Saving the characters converted so far would store a password other than the one typed.
        messages().stop(password.error, QStringLiteral("ENCRIPTACION INCOMPLETA"));
        return;
    }
    MailSettings s;
    s.server = txtServidor->text();
    s.account = txtCuenta->text();
    s.port = txtPuerto->text();
    // There is no control for the copy flag; every save writes "No".
    s.copyTo = QStringLiteral("No");
    s.user = txtUsuario->text();
    s.storedPassword = password.text;
    s.authentication = siNo(chkAutenticacion);
    s.authType = cmbTipoAut->currentText();
    // Sender name, position and HR address are trimmed; server, account, port and user are stored
    // as typed.
    s.senderName = txtNombreMail->text().trimmed();
    s.senderPosition = txtPuestoMail->text().trimmed();
    s.ssl = siNo(chkSSL);
    s.tls = siNo(chkTSL);
    s.hrAddress = txtMailRH->text().trimmed();
    // On failure m_saved keeps its earlier values, so the test send still uses the previous
    // settings.
    if (!saveMailSettings(m_dataSource, s)) {
        messages().stop(QStringLiteral("No se pudo actualizar la configuracion del mail"));
        return;
    }
    messages().information(QStringLiteral("Datos Guardados"));
    // Reloading lets the next test send use the authentication, type and security just saved; the
    // controls are not refreshed.
    CargaConfiguracion();
}

void TConfiguraMailCapa::btnEnviaPruebaClick()
{
    // The boxes for the account; the saved settings for authentication, its type and security.
    MailSettings s = m_saved;
    s.server = txtServidor->text();
    s.port = txtPuerto->text();
    s.account = txtCuenta->text();
    s.user = txtUsuario->text();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The password comes from the box as typed, the recipient is the account itself, and the CA
    // file is looked up from the backend's configuration path.
    const MailResult result =
        sendTestMail(s, txtPassword->text(), s.account, mailCaFile(m_dataSource.backend().configPath));
    // sendTestMail blocks until it finishes, so the wait cursor is restored right after it
    // returns.
    QApplication::restoreOverrideCursor();
    // A code of 0 means the mail was sent; any other code shows the description returned.
    if (result.code == 0)
        messages().information(QStringLiteral("Prueba realizada con éxito. El correo ha sido enviado."));
    else
        messages().stop(QStringLiteral("No Enviado ") + result.description);
}

void TConfiguraMailCapa::btnSalirClick()
{
    // Closes without saving anything typed.
    reject();
}

} // namespace capa
