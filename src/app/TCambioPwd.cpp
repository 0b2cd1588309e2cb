/*
 * Changes the signed-in user's password as part of the start-up chain. On opening, a clsUsuario is
 * bound to the user named under VARIABLES/Usuario. While typing, each field is checked as focus
 * leaves it, and these checks only show messages. Cambiar runs every check again before storing. A
 * successful store opens company selection and hands over. ValidaPassworD is shared by the focus
 * check and the final check, and it sets the candidate password on objUsuario as it goes.
 */
#include "app/TCambioPwd.h"

#include "app/TLogin.h"
#include "data/clsUsuario.h"
#include "framework/MessageService.h"

#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace capa {

TCambioPwd::TCambioPwd(AppContext &context, QWidget *parent) : ChainForm(context, parent)
{
    CreateForm();
}

// The length cap is TLogin's, so no new password can be longer than the login accepts. The event
// filter lets this form see the field losing focus.
QLineEdit *TCambioPwd::passwordField(const char *name, const QString &toolTip)
{
    auto *field = new QLineEdit(this);
    field->setObjectName(QString::fromLatin1(name));
    field->setEchoMode(QLineEdit::Password);
    field->setMaxLength(TLogin::maxPasswordLength);
    field->setToolTip(toolTip);
    field->installEventFilter(this);
    return field;
}

void TCambioPwd::CreateForm()
{
    setObjectName(QStringLiteral("TCambioPwd"));
    setWindowTitle(QStringLiteral("Cambiar Password"));
    // There is no close box; the screen ends through its buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    lblUsuario = new QLabel(this);
    lblUsuario->setObjectName(QStringLiteral("lblUsuario"));
    QFont bold = lblUsuario->font();
    bold.setBold(true);
    lblUsuario->setFont(bold);
    txtAnterior = passwordField("txtAnterior", QStringLiteral("Escribir el password actualmente utilizado."));
    txtNuevo = passwordField("txtNuevo", QStringLiteral("Escribir el password nuevo."));
    txtConfirmar = passwordField("txtConfirmar", QStringLiteral("Escribir la confirmacion del password nuevo."));

    btnCambiar = new QPushButton(QStringLiteral("&Cambiar"), this);
    btnCambiar->setObjectName(QStringLiteral("btnCambiar"));
    btnCambiar->setToolTip(QStringLiteral("Cambiar el password."));
    btnCambiar->setDefault(true);
    connect(btnCambiar, &QPushButton::clicked, this, &TCambioPwd::btnCambiarClick);
    btnSalir = new QPushButton(QStringLiteral("&Salir"), this);
    btnSalir->setObjectName(QStringLiteral("btnSalir"));
    btnSalir->setToolTip(QStringLiteral("Cierra la pantalla sin cambiar el password."));
    btnSalir->setAutoDefault(false);
    connect(btnSalir, &QPushButton::clicked, this, &TCambioPwd::btnSalirClick);

    auto *fields = new QGridLayout;
    fields->addWidget(lblUsuario, 0, 0, 1, 3);
    const QList<QPair<QString, QLineEdit *>> rows{{QStringLiteral("Password Actual"), txtAnterior},
                                                  {QStringLiteral("Password Nuevo"), txtNuevo},
                                                  {QStringLiteral("Confirmar Nuevo"), txtConfirmar}};
    // The rows start at 1 because row 0 holds the user name. The red asterisk marks the fields the
    // "required" message refers to.
    for (int i = 0; i < rows.size(); ++i) {
        auto *label = new QLabel(rows[i].first, this);
        label->setBuddy(rows[i].second);
        auto *required = new QLabel(QStringLiteral("*"), this);
        required->setStyleSheet(QStringLiteral("color: red;"));
        fields->addWidget(label, i + 1, 0);
        fields->addWidget(rows[i].second, i + 1, 1);
        fields->addWidget(required, i + 1, 2);
    }
    fields->setColumnMinimumWidth(1, 180);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnCambiar);
    buttons->addWidget(btnSalir);

    auto *main = new QVBoxLayout(this);
    main->setSizeConstraint(QLayout::SetFixedSize);
    main->addLayout(fields);
    main->addLayout(buttons);
}

void TCambioPwd::FormInitialize()
{
    // A new clsUsuario is built on each opening from the backend and clock. objUsuario is used
    // right after, so this must come first.
    adoptUsuario(std::make_unique<clsUsuario>(context().backend, context().clock));
    lblUsuario->setText(configValue(QStringLiteral("VARIABLES"), QStringLiteral("Usuario")));
    // The label shows the stored name untouched, while clsUsuario gets it trimmed.
    vUsuario = lblUsuario->text().trimmed();
    objUsuario->SetUsuario(vUsuario);
}

bool TCambioPwd::eventFilter(QObject *watched, QEvent *event)
{
    // The field checks only inform: the focus moves on whatever they say. A window losing the focus to a
    // message box is not leaving the field.
    const auto *focus = event->type() == QEvent::FocusOut ? static_cast<QFocusEvent *>(event) : nullptr;
    // Focus lost to another window or to a popup, such as the message box these checks show, does
    // not count as leaving the field. This keeps a check from firing again on its own message.
    if (focus && focus->reason() != Qt::ActiveWindowFocusReason && focus->reason() != Qt::PopupFocusReason) {
        if (watched == txtAnterior)
            txtAnteriorLostFocus();
        else if (watched == txtNuevo)
            txtNuevoLostFocus();
        else if (watched == txtConfirmar)
            txtConfirmarLostFocus();
    }
    // Every event still reaches the base filter, and its answer is returned, so nothing is
    // swallowed here.
    return ChainForm::eventFilter(watched, event);
}

void TCambioPwd::txtAnteriorLostFocus()
{
    const QString current = txtAnterior->text().trimmed();
    // An empty field is skipped, so tabbing past it does not raise a message.
    if (!current.isEmpty() && !objUsuario->ValidaPwdActual(current))
        messages().information(QStringLiteral("El password actual no es el correcto."));
}

void TCambioPwd::txtNuevoLostFocus()
{
    // Emptiness is judged on the trimmed text, but the rules see the untrimmed text, so "   " is
    // skipped while "ab 1 " is checked with its blanks.
    if (!txtNuevo->text().trimmed().isEmpty())
        ValidaPassworD(txtNuevo->text());
}

void TCambioPwd::txtConfirmarLostFocus()
{
    // Both sides are compared trimmed, and nothing is said until a confirmation has been typed.
    if (!txtConfirmar->text().isEmpty() && txtNuevo->text().trimmed() != txtConfirmar->text().trimmed())
        messages().information(QStringLiteral("El password de confirmación no coincide."));
}

// The rules see the password as typed, blanks included; the first that fails says why.
bool TCambioPwd::ValidaPassworD(const QString &password)
{
    // Each rule reads the password set here, so SetPwd must come before them.
    objUsuario->SetPwd(password);
    if (!objUsuario->ValidaLongPwd()) {
        messages().information(QStringLiteral("La longitud del password no es correcta."));
        return false;
    }
    // This rule has the opposite sense to the others: true means the password was used recently,
    // which fails the check.
    if (objUsuario->ValidaRotacionPWD()) {
        messages().information(QStringLiteral("Ese password fue utilizado recientemente."));
        return false;
    }
    if (!objUsuario->ValidaNumPwd()) {
        messages().information(QStringLiteral("El password no trae la cantidad de numeros requeridos."));
        return false;
    }
    return true;
}

void TCambioPwd::btnCambiarClick()
{
    const QString current = txtAnterior->text().trimmed();
    const QString fresh = txtNuevo->text().trimmed();
    const QString confirmation = txtConfirmar->text().trimmed();
    // All three fields, trimmed, must be non-empty before any rule is asked.
    if (current.isEmpty() || fresh.isEmpty() || confirmation.isEmpty()) {
        messages().information(QStringLiteral("Los campos marcados con * son requeridos."));
        return;
    }
    if (!objUsuario->ValidaPwdActual(current)) {
        messages().information(QStringLiteral("El pasword actual no es correcto."));
        return;
    }
    // On failure the user sees two messages: first the specific one from ValidaPassworD, for
    // example the length message, then this general one.
    if (!ValidaPassworD(txtNuevo->text())) {
        messages().information(QStringLiteral("El formato del password no es correcto."));
        return;
    }
    if (fresh != confirmation) {
        messages().information(QStringLiteral("El password no coincide."));
        return;
    }
    // The trimmed password replaces the untrimmed text that ValidaPassworD left set, so "ab1 " is
    // checked with its blank but stored as "ab1".
    objUsuario->SetPwd(fresh);
    // A failed store has been reported; the screen stays for another try.
    if (!objUsuario->CambiarPwd())
        return;
    // The next window is opened before handing over, so the start-up chain never has no window
    // open.
    if (context().chain)
        context().chain->openCompanySelection();
    handOver();
}

void TCambioPwd::btnSalirClick()
{
    // Leaving without handing over opens nothing next.
    close();
}

} // namespace capa
