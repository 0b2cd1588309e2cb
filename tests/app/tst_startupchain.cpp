/*
 * Drives the startup chain of windows through ChainFixture: company selection, login, database
 * choice, the main window and the base-company dialog. Each test runs against every test engine or
 * against SQLite alone. The fixture's navigator starts the chain or opens a single step, and
 * windows() lists the open screens by class. Its recording message service collects what the user
 * would have been told. Helpers read a browse grid's displayed column and select a row by its
 * shown text. Several tests read or rewrite config.ini entries to steer which database and user
 * the chain uses.
 */
#include "ChainFixture.h"
#include "app/TAConfig.h"
#include "app/TBusEmpresa.h"
#include "app/TEmpresa.h"
#include "app/TInicio.h"
#include "app/TLogin.h"
#include "framework/TArrayBrowse.h"

#include <QCheckBox>
#include <QDir>
#include <QSignalSpy>

using namespace capa;
using test::ChainFixture;

namespace {

// The exact message expected on Aceptar when the user may see no company.
const QString noneToSee =
    QStringLiteral("El usuario tiene permisos para ver ninguna empresa. Avise a su administrador de sistemas ORVE.");

// Adds a row named engine/name with the engine column filled; callers append the remaining
// columns.
QTestData &row(Engine e, const char *name)
{
    return QTest::addRow("%s/%s", qPrintable(test::engineName(e)), name) << static_cast<int>(e);
}

TArrayBrowse *grid(QWidget *screen, const char *name)
{
    return ChainFixture::control<TArrayBrowse>(screen, name);
}

QStringList column(TArrayBrowse *browse, int c)
{
    QStringList values;
    for (int r = 0; r < browse->rowCount(); ++r)
        values << browse->displayText(r, c);
    return values;
}

// A text that is not shown gives index -1 to setCurrentRow; callers verify the returned result.
bool selectRow(TArrayBrowse *browse, int c, const QString &shown)
{
    return browse->setCurrentRow(column(browse, c).indexOf(shown));
}

} // namespace

class TestStartupChain : public QObject {
    Q_OBJECT

private slots:
    void withoutUserTheLoginFollowsCompanySelection_data() { test::addEngineRows(); }
    void withoutUserTheLoginFollowsCompanySelection();
    void withUserTheCompanyListComesDirectly_data() { test::addEngineRows(); }
    void withUserTheCompanyListComesDirectly();
    void companyList_data();
    void companyList();
    void missingEvaluationHeaderTableIsSaid_data() { test::addEngineRows(); }
    void missingEvaluationHeaderTableIsSaid();
    void unreadableCompanyListIsSaid();
    void listIsThatOfTheLastUserOfTheWorkstation();
    void entersTheCompanyAndComesBack_data() { test::addEngineRows(); }
    void entersTheCompanyAndComesBack();
    void leavingTheLastWindowEndsTheChain();
    void baseCompanyDialogStoresTheChoice_data() { test::addEngineRows(); }
    void baseCompanyDialogStoresTheChoice();
    void baseCompanyThroughCompanySelection();
    void masterSendsTheLoginToTheDatabaseChoice_data() { test::addEngineRows(); }
    void masterSendsTheLoginToTheDatabaseChoice();
    void missingDatabaseLeadsToTheDatabaseChoice_data() { test::addEngineRows(); }
    void missingDatabaseLeadsToTheDatabaseChoice();
    void databaseChoiceThatCannotConnectSaysSo_data() { test::addEngineRows(); }
    void databaseChoiceThatCannotConnectSaysSo();
    void lineBreaksNeverReachConfigIni();
    void windowsAuthenticationIsWrittenAtOnce();
};

// With no user given, start shows only the login.
void TestStartupChain::withoutUserTheLoginFollowsCompanySelection()
{
    ChainFixture f(test::currentEngine());
    f.navigator.start();
    QCOMPARE(f.windows(), QStringList{QStringLiteral("TLogin")});
    QVERIFY(f.messages.messages.isEmpty());
}

void TestStartupChain::withUserTheCompanyListComesDirectly()
{
    ChainFixture f(test::currentEngine(), QStringLiteral("admin"));
    f.navigator.start();
    auto *screen = f.window<TEmpresa>();
    QVERIFY(screen);
    TArrayBrowse *list = grid(screen, "arrayEmpresa");
    // The company screen shows codes right-aligned to eight characters, so company 12 appears as
    // six spaces and 12.
    QCOMPARE(column(list, 0), (QStringList{"       1", "       2", "      12"}));
    QCOMPARE(column(list, 1), (QStringList{"MINSA", "Servicios Logísticos del Bajío, S.A. de C.V.", "La Huasteca"}));
    QCOMPARE(list->currentRow(), 0);
    // A sound database: the schema check finds what it needs and says nothing.
    QVERIFY2(f.messages.messages.isEmpty(), qPrintable(f.messages.texts().join(QLatin1Char('\n'))));
}

void TestStartupChain::companyList_data()
{
    QTest::addColumn<int>("engine");
    QTest::addColumn<QVariant>("profile"); // the profile's company list; "-" removes the user's profile
    QTest::addColumn<QStringList>("codes");
    QTest::addColumn<QString>("onAccept"); // the message of Aceptar; empty: the company is entered
    for (Engine e : test::testEngines()) {
        // A list of (2,12) limits the grid to those two companies.
        row(e, "two companies") << QVariant("(2,12)") << QStringList{"       2", "      12"} << QString();
        // A list made of only the enclosing parentheses shows every company.
        row(e, "only the enclosing characters")
            << QVariant("()") << QStringList{"       1", "       2", "      12"} << QString();
        // When no listed company exists, the grid shows a single row with code 0 named NO EXISTE,
        // and Aceptar asks for a company to be created.
        row(e, "none of them exists") << QVariant("(950)") << QStringList{"       0"}
                                      << QStringLiteral("Debe crear una empresa.");
        // Having no profile and having a profile with a null list both leave the grid empty.
        row(e, "no profile") << QVariant("-") << QStringList() << noneToSee;
        row(e, "profile without list") << QVariant() << QStringList() << noneToSee;
    }
}

void TestStartupChain::companyList()
{
    QFETCH(int, engine);
    QFETCH(QVariant, profile);
    QFETCH(QStringList, codes);
    QFETCH(QString, onAccept);
    ChainFixture f(static_cast<Engine>(engine), QStringLiteral("admin"));
    auto session = f.db.session();
    // The value '-' deletes admin's profile link. Any other value, null included, becomes the
    // company list of the Administrador profile.
    if (profile.toString() == QLatin1String("-"))
        session->exec(QStringLiteral("DELETE FROM perfil_usuarios WHERE usuario = 'admin'"));
    else
        session->exec(QStringLiteral("UPDATE perfiles SET empresas = ? WHERE nombre = 'Administrador'"), {profile});

    f.navigator.start();
    auto *screen = f.window<TEmpresa>();
    QVERIFY(screen);
    TArrayBrowse *list = grid(screen, "arrayEmpresa");
    QCOMPARE(column(list, 0), codes);
    if (codes == QStringList{QStringLiteral("       0")})
        QCOMPARE(list->value(0, 1).toString(), QStringLiteral("NO EXISTE"));

    ChainFixture::press(screen, "btnAceptar");
    if (onAccept.isEmpty()) {
        QCOMPARE(f.messages.texts(), QStringList());
        // Accepting stores the current row's code, the first in the grid, as the Empresa value and
        // replaces the screen with the main window.
        QCOMPARE(f.app.text(QStringLiteral("Empresa")), codes.first());
        QCOMPARE(f.windows(), QStringList{QStringLiteral("TInicio")});
    } else {
        QCOMPARE(f.messages.texts(), QStringList{onAccept});
        QCOMPARE(f.windows(), QStringList{QStringLiteral("TEmpresa")});
    }
}

void TestStartupChain::missingEvaluationHeaderTableIsSaid()
{
    ChainFixture f(test::currentEngine(), QStringLiteral("admin"));
    // Dropping the evaluation header table makes the schema check report it once, naming the
    // table, while the company screen still opens.
    f.db.session()->exec(QStringLiteral("DROP TABLE capa_evalEncabezado"));
    f.navigator.start();
    QVERIFY(f.window<TEmpresa>());
    QCOMPARE(f.messages.messages.size(), 1);
    QVERIFY2(f.messages.messages.first().text.contains(QStringLiteral("capa_evalEncabezado")),
             qPrintable(f.messages.messages.first().text));
}

void TestStartupChain::unreadableCompanyListIsSaid()
{
    ChainFixture f(Engine::SQLite, QStringLiteral("admin"));
    // Pointing BD at a database that does not exist makes both the connection and the list fail.
    f.setConfig(QStringLiteral("CONFIG"), QStringLiteral("BD"), QStringLiteral("no_existe"));
    f.navigator.start();
    auto *screen = f.window<TEmpresa>();
    QVERIFY(screen);
    // Said once: the connection's failure, then the list's.
    QCOMPARE(f.messages.messages.size(), 2);
    QCOMPARE(f.messages.messages.first().title, QStringLiteral("CONEXION NO REALIZADA."));
    QCOMPARE(f.messages.texts().last(), QStringLiteral("El usuario tiene permisos para ver ninguna empresa."));
    QCOMPARE(grid(screen, "arrayEmpresa")->rowCount(), 0);
    f.messages.clear();
    ChainFixture::press(screen, "btnAceptar");
    QCOMPARE(f.messages.texts(), QStringList{noneToSee});
    // Looking never makes a database file.
    QVERIFY(!QFileInfo::exists(QDir(f.db.folder()).filePath(QStringLiteral("no_existe.db"))));
}

void TestStartupChain::listIsThatOfTheLastUserOfTheWorkstation()
{
    // Permissions follow the user given; the list follows the one config.ini remembers.
    ChainFixture f(Engine::SQLite, QStringLiteral("admin"));
    // Only the Consulta profile is limited to company 12, and config.ini names consulta as the
    // last user. The grid therefore shows only 12, even though the chain runs for admin.
    f.db.session()->exec(QStringLiteral("UPDATE perfiles SET empresas = '(12)' WHERE nombre = 'Consulta'"));
    f.setConfig(QStringLiteral("VARIABLES"), QStringLiteral("Usuario"), QStringLiteral("consulta"));
    f.navigator.start();
    auto *screen = f.window<TEmpresa>();
    QVERIFY(screen);
    QCOMPARE(column(grid(screen, "arrayEmpresa"), 0), QStringList{QStringLiteral("      12")});
    QCOMPARE(f.app.text(QStringLiteral("UsuarioGet")), QStringLiteral("admin"));
}

void TestStartupChain::entersTheCompanyAndComesBack()
{
    ChainFixture f(test::currentEngine(), QStringLiteral("admin"));
    f.navigator.start();
    auto *screen = f.window<TEmpresa>();
    QVERIFY(screen);
    // Choosing company 12 stores its padded code as Empresa. Leaving the main window returns to
    // company selection with no messages.
    QVERIFY(selectRow(grid(screen, "arrayEmpresa"), 0, QStringLiteral("      12")));
    ChainFixture::press(screen, "btnAceptar");
    QCOMPARE(f.app.text(QStringLiteral("Empresa")), QStringLiteral("      12"));
    auto *main = f.window<TInicio>();
    QVERIFY(main);
    QCOMPARE(main->windowTitle(), QStringLiteral("Calvento -- La Huasteca"));

    ChainFixture::press(main, "btnSalir");
    QCOMPARE(f.windows(), QStringList{QStringLiteral("TEmpresa")});
    QVERIFY2(f.messages.messages.isEmpty(), qPrintable(f.messages.texts().join(QLatin1Char('\n'))));
}

void TestStartupChain::leavingTheLastWindowEndsTheChain()
{
    ChainFixture f(Engine::SQLite, QStringLiteral("admin"));
    // finished must be emitted exactly once when the last window closes.
    QSignalSpy finished(&f.navigator, &StartupNavigator::finished);
    f.navigator.start();
    QVERIFY(f.window<TEmpresa>());
    ChainFixture::press(f.window<TEmpresa>(), "btnSalir");
    QCOMPARE(f.windows(), QStringList());
    QCOMPARE(finished.size(), 1);
}

void TestStartupChain::baseCompanyDialogStoresTheChoice()
{
    ChainFixture f(test::currentEngine());
    TBusEmpresa dialog(f.context);
    dialog.show();
    TArrayBrowse *list = grid(&dialog, "arrayEmpresas");
    // This dialog pads codes to nine characters, one more than the company screen's grid.
    QCOMPARE(column(list, 0), (QStringList{"        1", "        2", "       12"}));
    // Filtered, then accepted: the row the filter left.
    list->setFilterText(1, QStringLiteral("HUASTECA"));
    QCOMPARE(list->visibleRowCount(), 1);
    ChainFixture::press(&dialog, "btnAceptar");

    // The dialog keeps the chosen code and name, and writes the company as a number into
    // capa_empresaBase.
    QCOMPARE(dialog.vEmpresa, QStringLiteral("       12"));
    QCOMPARE(dialog.vNombre, QStringLiteral("La Huasteca"));
    auto session = f.db.session();
    QCOMPARE(session->query(QStringLiteral("SELECT empresa FROM capa_empresaBase")).rows,
             (QList<Row>{{QVariant(qlonglong(12))}}));
    QCOMPARE(f.messages.texts(), QStringList());
}

void TestStartupChain::baseCompanyThroughCompanySelection()
{
    ChainFixture f(Engine::SQLite, QStringLiteral("admin"));
    f.navigator.start();
    auto *screen = f.window<TEmpresa>();
    QVERIFY(screen);
    auto *base = ChainFixture::control<QLineEdit>(screen, "txtEmpresaBase");
    // The base-company field is disabled and shows the padded code, a dash and the name; it
    // changes only through btnCambiar.
    QVERIFY(!base->isEnabled());
    QCOMPARE(base->text(), QStringLiteral("        1 - MINSA"));

    // The second function works on the dialog that pressing btnCambiar opens. Choosing company 2
    // there updates both the field and the Empresa value.
    ChainFixture::whileModal([&] { ChainFixture::press(screen, "btnCambiar"); },
                             [](QWidget *modal) {
                                 QVERIFY(selectRow(grid(modal, "arrayEmpresas"), 0, QStringLiteral("        2")));
                                 ChainFixture::press(modal, "btnAceptar");
                             });
    QCOMPARE(base->text(), QStringLiteral("        2 - Servicios Logísticos del Bajío, S.A. de C.V."));
    QCOMPARE(f.app.text(QStringLiteral("Empresa")), QStringLiteral("       2"));

    // Leaving the dialog without a choice changes nothing.
    ChainFixture::whileModal([&] { ChainFixture::press(screen, "btnCambiar"); },
                             [](QWidget *modal) { static_cast<QDialog *>(modal)->reject(); });
    QCOMPARE(base->text(), QStringLiteral("        2 - Servicios Logísticos del Bajío, S.A. de C.V."));
    // After the rejected dialog, the stored base company is still 2.
    QCOMPARE(f.db.session()->scalar(QStringLiteral("SELECT empresa FROM capa_empresaBase")).toInt(), 2);
}

void TestStartupChain::masterSendsTheLoginToTheDatabaseChoice()
{
    ChainFixture f(test::currentEngine());
    const QString database = f.config(QStringLiteral("CONFIG"), QStringLiteral("BD"));
    // On SQLite the database to choose is the file capa.db; otherwise it is the BD name read from
    // config.ini before BD is set to master.
    const QString ours = test::currentEngine() == Engine::SQLite ? QStringLiteral("capa.db") : database;
    // With BD set to master, openLogin shows the TAConfig database choice instead of a login.
    f.setConfig(QStringLiteral("CONFIG"), QStringLiteral("BD"), QStringLiteral("master"));
    QStringList offered;
    QString modalClass;
    ChainFixture::whileModal([&] { f.navigator.openLogin(); },
                             [&](QWidget *modal) {
                                 modalClass = QString::fromLatin1(modal->metaObject()->className());
                                 TArrayBrowse *list = grid(modal, "arrayEmpresas");
                                 offered = column(list, 0);
                                 QVERIFY(selectRow(list, 0, ours));
                                 ChainFixture::press(modal, "btnEmpresa");
                             });
    QCOMPARE(modalClass, QStringLiteral("capa::TAConfig"));
    QVERIFY2(offered.contains(ours), qPrintable(offered.join(QLatin1Char(','))));
    QCOMPARE(offered.last(), QString()); // the empty entry
    // Choosing with btnEmpresa writes the choice back to BD, and the login then opens with a label
    // that starts with that database name.
    QCOMPARE(f.config(QStringLiteral("CONFIG"), QStringLiteral("BD")), ours);
    // The login of the chosen database, which now answers.
    auto *login = f.window<TLogin>();
    QVERIFY(login);
    QVERIFY(ChainFixture::control<QLabel>(login, "lblEmpresa")->text().startsWith(ours + QStringLiteral(" / ")));
    QVERIFY2(f.messages.messages.isEmpty(), qPrintable(f.messages.texts().join(QLatin1Char('\n'))));
}

void TestStartupChain::missingDatabaseLeadsToTheDatabaseChoice()
{
    ChainFixture f(test::currentEngine());
    // An unreachable database sends the chain to the database choice with a connection message,
    // and BD is reset to master.
    f.setConfig(QStringLiteral("CONFIG"), QStringLiteral("BD"), QStringLiteral("no_existe_capa"));
    f.navigator.openLogin();
    QCOMPARE(f.windows(), QStringList{QStringLiteral("TAConfig")});
    QVERIFY(!f.messages.messages.isEmpty());
    QCOMPARE(f.messages.messages.first().title, QStringLiteral("CONEXION NO REALIZADA."));
    QCOMPARE(f.config(QStringLiteral("CONFIG"), QStringLiteral("BD")), QStringLiteral("master"));
    const QString password = f.config(QStringLiteral("CONFIG"), QStringLiteral("PWD"));
    // No message may contain the configured password, unless the password is empty.
    for (const MessageService::Message &m : f.messages.messages)
        QVERIFY(password.isEmpty() || !m.text.contains(password));
}

void TestStartupChain::databaseChoiceThatCannotConnectSaysSo()
{
    ChainFixture f(test::currentEngine());
    const QString password = f.config(QStringLiteral("CONFIG"), QStringLiteral("PWD"));
    f.navigator.openDatabaseChoice(false);
    auto *screen = f.window<TAConfig>();
    QVERIFY(screen);
    QCOMPARE(ChainFixture::control<QLineEdit>(screen, "txtPassword")->echoMode(), QLineEdit::Password);
    QVERIFY(grid(screen, "arrayEmpresas")->rowCount() > 1);
    // SQLite: a folder that is not there; PostgreSQL: a port nobody listens on.
    const QString server = test::currentEngine() == Engine::SQLite ? QDir(f.db.folder()).filePath("no/existe")
                                                                   : QStringLiteral("127.0.0.1:1");
    // Pressing btnbuscar with the bad server gives a single message and empties the grid. SERVER
    // is still saved to config.ini, while PWD is left as it was.
    ChainFixture::type(screen, "txtServidor", server);
    ChainFixture::press(screen, "btnbuscar");
    QCOMPARE(f.messages.texts(),
             QStringList{"No pudo realizarse la conexión con el servidor.\nRevise que los datos Nombre de Servidor, "
                         "Usuario y Password sean correctos."});
    QCOMPARE(grid(screen, "arrayEmpresas")->rowCount(), 0);
    // What was typed is kept for the next try; the password is never said.
    QCOMPARE(f.config(QStringLiteral("CONFIG"), QStringLiteral("SERVER")), server);
    QCOMPARE(f.config(QStringLiteral("CONFIG"), QStringLiteral("PWD")), password);
    for (const MessageService::Message &m : f.messages.messages)
        QVERIFY(password.isEmpty() || !m.text.contains(password));
}

void TestStartupChain::lineBreaksNeverReachConfigIni()
{
    ChainFixture f(Engine::SQLite);
    // Reads config.ini as raw bytes, so any change at all is caught; a file that cannot be opened
    // reads as empty.
    const auto ini = [&] {
        QFile file(f.db.configPath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    f.navigator.openDatabaseChoice(false);
    auto *screen = f.window<TAConfig>();
    QVERIFY(screen);
    const QByteArray before = ini();
    // A line break followed by BD=otra could become a separate BD entry in an ini file. It must be
    // refused and the file left unchanged, byte for byte.
    ChainFixture::type(screen, "txtPassword", QStringLiteral("x\nBD=otra"));
    ChainFixture::press(screen, "btnbuscar");
    QCOMPARE(f.messages.texts(),
             QStringList{QStringLiteral("Los datos de conexión no pueden contener saltos de línea.")});
    QCOMPARE(ini(), before);
}

void TestStartupChain::windowsAuthenticationIsWrittenAtOnce()
{
    ChainFixture f(Engine::SQLite);
    f.navigator.openDatabaseChoice(false);
    auto *screen = f.window<TAConfig>();
    QVERIFY(screen);
    auto *box = ChainFixture::control<QCheckBox>(screen, "chkAutentificacion");
    QVERIFY(!box->isChecked());
    // Each click writes AUTOWIN at once, .T. when checked and .F. when cleared, with no other
    // button pressed.
    box->click();
    QCOMPARE(f.config(QStringLiteral("CONFIG"), QStringLiteral("AUTOWIN")), QStringLiteral(".T."));
    box->click();
    QCOMPARE(f.config(QStringLiteral("CONFIG"), QStringLiteral("AUTOWIN")), QStringLiteral(".F."));
}

QTEST_MAIN(TestStartupChain)
#include "tst_startupchain.moc"
