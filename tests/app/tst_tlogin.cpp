/*
 * Drives the login and password-change screens through ChainFixture on each test engine, then
 * checks the messages shown, the windows left open, and what was written to the usuarios and hpwd
 * tables. Data-driven tests add their rows through row(), so every row carries its engine as the
 * first column. Each test builds its own fixture, so no state carries over between rows. The
 * helpers open the login window, type into named controls and press buttons by object name, then
 * read back the stored password, the expiry and the history count. f.messages records each message
 * shown, and it can be given in advance the answer to return to a yes/no question.
 */
#include "ChainFixture.h"
#include "app/TCambioPwd.h"
#include "app/TLogin.h"
#include "data/PasswordCodec.h"

using namespace capa;
using test::ChainFixture;

namespace {

// Shared by the bad-credential rows, so a quote or SQL text in either field must produce exactly
// the same text as an unknown user.
const QString wrong = QStringLiteral("El usuario o la contraseña no son correctos.");
const QString badFormat = QStringLiteral("El formato del password no es correcto.");
// Expected both when the expiry has passed and when it falls today, and again in the first-login
// test on a fresh database.
const QString expiredQuestion =
    QStringLiteral("Su password ya expiró. Debe cambiarlo para poder entrar al sistema. ¿Desea cambiarlo ahora?");

// One data row per engine and case, tagged "<engine>/<case>"; the column "engine" comes first.
QTestData &row(Engine e, const char *name)
{
    // The tag is "<engine>/<case>" and the engine is streamed as an int before anything else. Any
    // _data function that uses row() must therefore declare "engine" as its first column and
    // stream the rest in declared order.
    return QTest::addRow("%s/%s", qPrintable(test::engineName(e)), name) << static_cast<int>(e);
}

// Callers wrap the result in QVERIFY, so a login window that fails to open stops the test there.
TLogin *openLogin(ChainFixture &f)
{
    f.navigator.openLogin();
    return f.window<TLogin>();
}

// QVERIFY here returns only from this helper. The failure is still recorded, but the calling test
// goes on to its next check. Both fields are filled before btnEntrar is pressed.
void enter(ChainFixture &f, const QString &user, const QString &password)
{
    TLogin *login = f.window<TLogin>();
    QVERIFY(login);
    ChainFixture::type(login, "txtUsuario", user);
    ChainFixture::type(login, "txtPassword", password);
    ChainFixture::press(login, "btnEntrar");
}

// The query binds the user as a parameter. passwordChange reads the returned columns by index: 0
// is the password and 1 is the expiry.
QVariantList storedPassword(test::TestDatabase &db, const QString &user)
{
    const ResultSet rs =
        db.session()->query(QStringLiteral("SELECT password, expiracion FROM usuarios WHERE usuario = ?"), {user});
    return rs.rows.value(0);
}

// passwordChange expects this count to grow by exactly one on success and to stay the same on any
// rejection.
int historyRows(test::TestDatabase &db, const QString &user)
{
    return db.session()->scalar(QStringLiteral("SELECT count(*) FROM hpwd WHERE usuario = ?"), {user}).toInt();
}

} // namespace

// Qt runs each foo_data slot first and then foo once per row. The lockout and fresh-database tests
// get their rows from addEngineRows and read the engine through test::currentEngine(), not QFETCH.
class TestTLogin : public QObject {
    Q_OBJECT

private slots:
    void login_data();
    void login();
    void locksOutAfterTheAllowedAttempts_data() { test::addEngineRows(); }
    void locksOutAfterTheAllowedAttempts();
    void expiry_data();
    void expiry();
    void passwordChange_data();
    void passwordChange();
    void newDatabaseChangesThePasswordAtFirstLogin_data() { test::addEngineRows(); }
    void newDatabaseChangesThePasswordAtFirstLogin();
    void fieldsAreMaskedAndBounded();
};

// "window" is the single window expected open afterwards, and "said" is every message shown, in
// order.
void TestTLogin::login_data()
{
    QTest::addColumn<int>("engine");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("deactivated");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QStringList>("said");
    for (Engine e : test::testEngines()) {
        row(e, "admin") << "admin"
                        << "Admin2026" << false << "TEmpresa" << QStringList();
        row(e, "consulta") << "consulta"
                           << "Consulta2026" << false << "TEmpresa" << QStringList();
        // Only the first letter's case differs from the seeded password, so the row requires a
        // case-sensitive comparison.
        row(e, "password in another case") << "admin"
                                           << "admin2026" << false << "TLogin" << QStringList{wrong};
        row(e, "unknown user") << "nadie"
                               << "Admin2026" << false << "TLogin" << QStringList{wrong};
        row(e, "no user") << ""
                          << "Admin2026" << false << "TLogin" << QStringList{"Debe indicar un usuario."};
        // Three spaces gets the same "no user" message as an empty field, so the input must be
        // trimmed before the emptiness check.
        row(e, "blank user") << "   "
                             << "Admin2026" << false << "TLogin" << QStringList{"Debe indicar un usuario."};
        row(e, "no password") << "admin"
                              << "" << false << "TLogin" << QStringList{"Debe indicar su clave."};
        row(e, "blank password") << "admin"
                                 << "   " << false << "TLogin" << QStringList{"Debe indicar su clave."};
        // Neither injection attempt may log in or raise a different error; both must read as
        // ordinary wrong credentials.
        row(e, "quote in the user") << "admin' --"
                                    << "x" << false << "TLogin" << QStringList{wrong};
        row(e, "SQL in the password") << "admin"
                                      << "' OR '1'='1" << false << "TLogin" << QStringList{wrong};
        row(e, "deactivated")
            << "admin"
            << "Admin2026" << true << "TLogin"
            << QStringList{
                   "El usuario se encuentra desactivado.  Revisar con el administrador del módulo de Usuarios."};
    }
}

void TestTLogin::login()
{
    QFETCH(int, engine);
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(bool, deactivated);
    QFETCH(QString, window);
    QFETCH(QStringList, said);
    ChainFixture f(static_cast<Engine>(engine));
    // A value is planted first so the check after opening the login proves that opening it clears
    // NombreEmpresa.
    f.setConfig(QStringLiteral("VARIABLES"), QStringLiteral("NombreEmpresa"), QStringLiteral("Anterior"));
    // Only the row's own user is deactivated, and with the correct password, so the desactivado
    // message is the only possible outcome.
    if (deactivated)
        f.db.session()->exec(QStringLiteral("UPDATE usuarios SET activo = 'N' WHERE usuario = ?"), {user});
    QVERIFY(openLogin(f));
    QCOMPARE(f.config(QStringLiteral("VARIABLES"), QStringLiteral("NombreEmpresa")), QString());

    enter(f, user, password);

    QCOMPARE(f.messages.texts(), said);
    QCOMPARE(f.windows(), QStringList{window});
    // Reaching TEmpresa means a successful login. Only then must the Usuario setting and the
    // application's UsuarioGet hold the user; on every failure they stay empty.
    const bool in = window == QLatin1String("TEmpresa");
    QCOMPARE(f.config(QStringLiteral("VARIABLES"), QStringLiteral("Usuario")), in ? user : QString());
    QCOMPARE(f.app.text(QStringLiteral("UsuarioGet")), in ? user : QString());
    // The seeded table holds two users, so an unchanged count shows that no row's input added or
    // removed a user.
    QCOMPARE(f.db.session()->scalar(QStringLiteral("SELECT count(*) FROM usuarios")).toInt(), 2);
}

void TestTLogin::locksOutAfterTheAllowedAttempts()
{
    ChainFixture f(test::currentEngine());
    QVERIFY(openLogin(f));
    // The limit is read from ctrl_usuarios, so the test follows the seeded setting. It must exceed
    // one: with 3, the first two attempts show the wrong-credentials text and the third shows the
    // lockout message.
    const int allowed = f.db.session()->scalar(QStringLiteral("SELECT intentos_permitidos FROM ctrl_usuarios")).toInt();
    QVERIFY(allowed > 1);
    for (int i = 0; i < allowed; ++i)
        enter(f, QStringLiteral("admin"), QStringLiteral("Equivocada1"));
    QStringList expected(allowed - 1, wrong);
    expected << QStringLiteral(
        "El usuario ha sido bloqueado por exceder el número límite de intentos permitidos. Intentarlo mas tarde.");
    QCOMPARE(f.messages.texts(), expected);

    // Locked: the right password no longer gets in.
    f.messages.clear();
    // After the lockout the correct password is refused with the blocked message and the login
    // window stays open.
    enter(f, QStringLiteral("admin"), QStringLiteral("Admin2026"));
    QCOMPARE(f.messages.texts(), QStringList{QStringLiteral("El usuario se encuentra bloqueado. Favor de intentarlo "
                                                            "mas tarde o reportarlo con el administrador del Módulo de "
                                                            "Usuarios ORVE.")});
    QCOMPARE(f.windows(), QStringList{QStringLiteral("TLogin")});
}

void TestTLogin::expiry_data()
{
    QTest::addColumn<int>("engine");
    // Worked against a 5-day warning: -3 and 0 count as expired, 5 gets the warning, and 6 gets no
    // question at all.
    QTest::addColumn<int>("days"); // from the test's today to the stored expiry
    QTest::addColumn<bool>("yes");
    QTest::addColumn<QString>("question");
    QTest::addColumn<QString>("window");
    const QString warning = QStringLiteral("Su password expirará en 5 días. ¿Desea cambiarlo ahora?");
    for (Engine e : test::testEngines()) {
        row(e, "expired, not now") << -3 << false << expiredQuestion << "TLogin";
        row(e, "expired, change") << -3 << true << expiredQuestion << "TCambioPwd";
        row(e, "expires today") << 0 << true << expiredQuestion << "TCambioPwd";
        row(e, "warned, not now") << 5 << false << warning << "TEmpresa";
        row(e, "warned, change") << 5 << true << warning << "TCambioPwd";
        // No question is asked here, so the preset yes is never used and the login goes straight
        // to TEmpresa.
        row(e, "a day beyond the warning") << 6 << true << QString() << "TEmpresa";
    }
}

void TestTLogin::expiry()
{
    QFETCH(int, engine);
    QFETCH(int, days);
    QFETCH(bool, yes);
    QFETCH(QString, question);
    QFETCH(QString, window);
    ChainFixture f(static_cast<Engine>(engine));
    // The policy warns 5 days ahead.
    f.db.session()->exec(QStringLiteral("UPDATE usuarios SET expiracion = ? WHERE usuario = 'admin'"),
                         {QDateTime(f.now.date().addDays(days), QTime(8, 0))});
    // The answer must be set before the login, since it is returned to whatever question the login
    // asks.
    f.messages.answer(yes);
    QVERIFY(openLogin(f));

    enter(f, QStringLiteral("admin"), QStringLiteral("Admin2026"));

    QCOMPARE(f.messages.texts(), question.isEmpty() ? QStringList() : QStringList{question});
    if (!question.isEmpty())
        QCOMPARE(f.messages.messages.first().kind, MessageService::Kind::NoYes);
    QCOMPARE(f.windows(), QStringList{window});
}

void TestTLogin::passwordChange_data()
{
    QTest::addColumn<int>("engine");
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("fresh");
    QTest::addColumn<QString>("confirmation");
    QTest::addColumn<QStringList>("said");
    QTest::addColumn<QString>("stored"); // empty: nothing stored
    const QString required = QStringLiteral("Los campos marcados con * son requeridos.");
    for (Engine e : test::testEngines()) {
        row(e, "nothing typed") << ""
                                << ""
                                << "" << QStringList{required} << QString();
        // A confirmation of two spaces counts as missing, just like an empty field.
        row(e, "no confirmation") << "Admin2026"
                                  << "Nuevo2027"
                                  << "  " << QStringList{required} << QString();
        // A wrong current password shows only its own message, without the format message that
        // follows the rule failures.
        row(e, "wrong current") << "Otra2026"
                                << "Nuevo2027"
                                << "Nuevo2027" << QStringList{"El pasword actual no es correcto."} << QString();
        // At 7 characters the length rule rejects the password, and the format message follows.
        // "exactly the length" passes with 8, and " Nue202 " also counts 8 with its blanks, yet
        // stores the trimmed 6.
        row(e, "one short of the length")
            << "Admin2026"
            << "Nuev202"
            << "Nuev202" << QStringList{"La longitud del password no es correcta.", badFormat} << QString();
        row(e, "no digit") << "Admin2026"
                           << "NuevoSinNumero"
                           << "NuevoSinNumero"
                           << QStringList{"El password no trae la cantidad de numeros requeridos.", badFormat}
                           << QString();
        // Reusing Admin2026 trips the history check.
        row(e, "used recently") << "Admin2026"
                                << "Admin2026"
                                << "Admin2026" << QStringList{"Ese password fue utilizado recientemente.", badFormat}
                                << QString();
        row(e, "confirmation differs") << "Admin2026"
                                       << "Nuevo2027"
                                       << "Nuevo2028" << QStringList{"El password no coincide."} << QString();
        row(e, "exactly the length") << "Admin2026"
                                     << "Nuev2027"
                                     << "Nuev2027" << QStringList() << "Nuev2027";
        // The rules count the blanks; what is stored has none around it.
        row(e, "blanks around") << "Admin2026"
                                << " Nue202 "
                                << "Nue202" << QStringList() << "Nue202";
        row(e, "quotes kept as typed") << "Admin2026"
                                       << "x' OR '1'='1;--"
                                       << "x' OR '1'='1;--" << QStringList() << "x' OR '1'='1;--";
    }
}

void TestTLogin::passwordChange()
{
    QFETCH(int, engine);
    QFETCH(QString, current);
    QFETCH(QString, fresh);
    QFETCH(QString, confirmation);
    QFETCH(QStringList, said);
    QFETCH(QString, stored);
    // The fixture is created for admin, and the Usuario setting tells the change screen whose
    // password to edit.
    ChainFixture f(static_cast<Engine>(engine), QStringLiteral("admin"));
    f.setConfig(QStringLiteral("VARIABLES"), QStringLiteral("Usuario"), QStringLiteral("admin"));
    // These snapshots are compared afterwards to prove that a rejected change wrote nothing.
    const QVariantList before = storedPassword(f.db, QStringLiteral("admin"));
    const int history = historyRows(f.db, QStringLiteral("admin"));
    f.navigator.openPasswordChange();
    auto *screen = f.window<TCambioPwd>();
    QVERIFY(screen);
    // The screen labels itself with the user taken from the Usuario setting.
    QCOMPARE(ChainFixture::control<QLabel>(screen, "lblUsuario")->text(), QStringLiteral("admin"));

    ChainFixture::type(screen, "txtAnterior", current);
    ChainFixture::type(screen, "txtNuevo", fresh);
    ChainFixture::type(screen, "txtConfirmar", confirmation);
    ChainFixture::press(screen, "btnCambiar");

    QCOMPARE(f.messages.texts(), said);
    const QVariantList after = storedPassword(f.db, QStringLiteral("admin"));
    // An empty "stored" means rejection: the screen stays open, and both the password row and the
    // history are untouched.
    if (stored.isEmpty()) {
        QCOMPARE(f.windows(), QStringList{QStringLiteral("TCambioPwd")});
        QCOMPARE(after, before);
        QCOMPARE(historyRows(f.db, QStringLiteral("admin")), history);
        return;
    }
    QCOMPARE(f.windows(), QStringList{QStringLiteral("TEmpresa")});
    // Comparing against encodePassword keeps the test independent of the encoding itself. A new
    // expiry of 90 days after f.now's date and one extra history row are also required.
    QCOMPARE(after.at(0).toString(), encodePassword(stored));
    QCOMPARE(after.at(1).toDateTime().date(), f.now.date().addDays(90));
    QCOMPARE(historyRows(f.db, QStringLiteral("admin")), history + 1);
}

void TestTLogin::newDatabaseChangesThePasswordAtFirstLogin()
{
    // The Fresh seed starts from a new database in which admin's password is admin.
    ChainFixture f(test::currentEngine(), {}, database::SeedKind::Fresh);
    f.now = QDateTime::currentDateTime(); // the new user expired yesterday by the real calendar
    // start() must open the login as the only window.
    f.navigator.start();
    QCOMPARE(f.windows(), QStringList{QStringLiteral("TLogin")});
    // Answering yes to the expired question is what opens TCambioPwd.
    f.messages.answer(true);
    enter(f, QStringLiteral("admin"), QStringLiteral("admin"));
    QCOMPARE(f.messages.texts(), QStringList{expiredQuestion});
    auto *change = f.window<TCambioPwd>();
    QVERIFY(change);
    ChainFixture::type(change, "txtAnterior", QStringLiteral("admin"));
    ChainFixture::type(change, "txtNuevo", QStringLiteral("Primera2026"));
    ChainFixture::type(change, "txtConfirmar", QStringLiteral("Primera2026"));
    ChainFixture::press(change, "btnCambiar");
    QCOMPARE(f.windows(), QStringList{QStringLiteral("TEmpresa")});

    // The new password opens the door; the well-known one no longer does.
    f.navigator.closeAll();
    // Clearing the messages makes the next comparison see only the messages from the following
    // login.
    f.messages.clear();
    QVERIFY(openLogin(f));
    enter(f, QStringLiteral("admin"), QStringLiteral("admin"));
    QCOMPARE(f.messages.texts(), QStringList{wrong});
    f.messages.clear();
    enter(f, QStringLiteral("admin"), QStringLiteral("Primera2026"));
    QCOMPARE(f.messages.texts(), QStringList());
    QCOMPARE(f.windows(), QStringList{QStringLiteral("TEmpresa")});
}

void TestTLogin::fieldsAreMaskedAndBounded()
{
    // Runs on SQLite only and has no data rows.
    ChainFixture f(Engine::SQLite);
    TLogin *login = openLogin(f);
    QVERIFY(login);
    QCOMPARE(ChainFixture::control<QLineEdit>(login, "txtPassword")->echoMode(), QLineEdit::Password);
    auto *user = ChainFixture::control<QLineEdit>(login, "txtUsuario");
    // Typing 80 characters must leave only maxUserLength of them in the field.
    QTest::keyClicks(user, QString(80, QLatin1Char('a')));
    QCOMPARE(user->text().size(), TLogin::maxUserLength);
    f.navigator.openPasswordChange();
    // The password-change window opens alongside the login. Every open window is searched, and any
    // window without one of the named fields is skipped.
    for (QWidget *w : f.navigator.openWindows()) {
        for (const char *name : {"txtAnterior", "txtNuevo", "txtConfirmar"}) {
            if (auto *field = w->findChild<QLineEdit *>(QString::fromLatin1(name)))
                QCOMPARE(field->echoMode(), QLineEdit::Password);
        }
    }
}

// QTEST_MAIN builds the application and runs the slots. The moc include is needed because a
// Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(TestTLogin)
#include "tst_tlogin.moc"
