/*
 * Drives the mail configuration screen end to end, once for each test database engine. Each test
 * builds a Screen over a fresh database, types into its named controls and presses its buttons. It
 * then checks three things: what the recording message service received, the settings row read
 * back through getConfiguraMail, and, for the test send, what a local SMTP sink captured. Rows are
 * seeded through updateConfiguraMail with thirteen values in the fixed order that row() builds, so
 * a Screen opened afterwards loads them during initialize().
 */
#include "data/TAdoDataSource.h"
#include "framework/MessageService.h"
#include "reports/MailScramble.h"
#include "reports/SmtpSink.h"
#include "reportsui/TConfiguraMailCapa.h"
#include "support/TestDatabase.h"

#include <QCheckBox>
#include <QComboBox>
#include <QJsonArray>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace capa;
using capa::test::SmtpSink;
using capa::test::TestCertificate;

namespace {

// One screen over a data source of the test database, its messages recorded.
struct Screen {
    // If Connect fails, qFatal aborts the whole run, so no check ever runs against an unconnected
    // source.
    explicit Screen(test::TestDatabase &db) : source(db.backend())
    {
        if (!source.Connect())
            qFatal("no connection to the test database");
        form = std::make_unique<TConfiguraMailCapa>(source, messages);
        // initialize loads the stored row, so any message raised while reading it, such as an
        // unreadable password, is already recorded when the constructor returns.
        form->initialize();
    }
    template <typename T>
    T *get(const char *name) const
    {
        // Controls are looked up by object name anywhere under the form; a misspelt name or a
        // wrong type stops the run instead of returning null to the caller.
        T *w = form->findChild<T *>(QString::fromLatin1(name));
        if (!w)
            qFatal("no control %s", name);
        return w;
    }
    void type(const char *name, const QString &text) const { get<QLineEdit>(name)->setText(text); }
    QString text(const char *name) const { return get<QLineEdit>(name)->text(); }
    // A real left click emits the button's clicked signal, so the form's slot runs and finishes
    // before press returns.
    void press(const char *name) const { QTest::mouseClick(get<QPushButton>(name), Qt::LeftButton); }

    // Declaration order matters here: source and messages are built before form and destroyed
    // after it, and the form is constructed with both of them.
    TAdoDataSource source;
    RecordingMessageService messages;
    std::unique_ptr<TConfiguraMailCapa> form;
};

// Returns the first row as strings, or an empty list when the table holds no row; tests rely on
// that empty case to prove that nothing was saved.
QStringList settingsRow(test::TestDatabase &db)
{
    const ResultSet r = db.session()->run(Call(QStringLiteral("getConfiguraMail")));
    QStringList row;
    if (!r.rows.isEmpty()) {
        for (const QVariant &v : r.rows.first())
            row << v.toString();
    }
    return row;
}

void storeRow(test::TestDatabase &db, const QStringList &values)
{
    Call call(QStringLiteral("updateConfiguraMail"));
    // Arguments go in list order, so values must follow the column order that row() produces.
    for (const QString &v : values)
        call.arg(v);
    db.session()->run(call);
}

// The thirteen values in stored order are server, account, port, a fixed "No", user, stored
// password, authentication flag, type, name, position, SSL, TLS and HR mail; flags are "Si" or
// "No".
QStringList row(const QString &server, const QString &port, const QString &storedPassword, const QString &auth,
                const QString &type, const QString &ssl, const QString &tls)
{
    return {server,
            QStringLiteral("capacitacion@empresa.test"),
            port,
            QStringLiteral("No"),
            QStringLiteral("capacitacion"),
            storedPassword,
            auth,
            type,
            QStringLiteral("Ana"),
            QStringLiteral("Jefa"),
            ssl,
            tls,
            QStringLiteral("rh@empresa.test")};
}

} // namespace

// Every test slot has a _data slot that adds one row per engine, so each test runs once against
// every database engine.
class TestConfiguraMail : public QObject {
    Q_OBJECT

private slots:
    void savesAndShowsTheSettings_data() { test::addEngineRows(); }
    void savesAndShowsTheSettings();
    void typeShownOnlyWhenAuthenticationIsRequired_data() { test::addEngineRows(); }
    void typeShownOnlyWhenAuthenticationIsRequired();
    void passwordThatCannotBeStoredIsNotSaved_data() { test::addEngineRows(); }
    void passwordThatCannotBeStoredIsNotSaved();
    void storedPasswordThatCannotBeReadIsReported_data() { test::addEngineRows(); }
    void storedPasswordThatCannotBeReadIsReported();
    void saveFailureKeepsTheTypedValues_data() { test::addEngineRows(); }
    void saveFailureKeepsTheTypedValues();
    void testSendUsesTheSavedSecurityAndAuthentication_data() { test::addEngineRows(); }
    void testSendUsesTheSavedSecurityAndAuthentication();
};

void TestConfiguraMail::savesAndShowsTheSettings()
{
    test::TestDatabase db(test::currentEngine());
    {
        Screen s(db);
        QCOMPARE(s.form->windowTitle(), QStringLiteral("Configuración de envío de correo electrónico"));
        QVERIFY(s.messages.messages.isEmpty());
        // These are the defaults on an empty table: an empty server, type "Automatically" and a
        // hidden HR mail field.
        QCOMPARE(s.text("txtServidor"), QString());
        QCOMPARE(s.get<QComboBox>("cmbTipoAut")->currentText(), QStringLiteral("Automatically"));
        QCOMPARE(s.get<QLineEdit>("txtPassword")->echoMode(), QLineEdit::Password);
        QCOMPARE(s.get<QLineEdit>("txtUsuario")->maxLength(), 50);
        QVERIFY(s.get<QLineEdit>("txtMailRH")->isHidden());

        s.type("txtServidor", QStringLiteral("smtp.empresa.test"));
        s.type("txtCuenta", QStringLiteral("capacitacion@empresa.test"));
        s.type("txtPuerto", QStringLiteral("587"));
        s.type("txtUsuario", QStringLiteral("capacitacion"));
        s.type("txtPassword", QStringLiteral("abc"));
        s.get<QCheckBox>("chkAutenticacion")->setChecked(true);
        s.get<QComboBox>("cmbTipoAut")->setCurrentText(QStringLiteral("AUTH MSN"));
        // The surrounding spaces here, in the position and in the HR mail must be trimmed in the
        // stored row, as the comparison at 133 expects.
        s.type("txtNombreMail", QStringLiteral("  María O'Brien Núñez  "));
        s.type("txtPuestoMail", QStringLiteral(" Jefa de Capacitación "));
        s.get<QCheckBox>("chkSSL")->setChecked(true);
        s.type("txtMailRH", QStringLiteral(" rh@empresa.test "));
        s.press("btnGuardar");
        QCOMPARE(s.messages.texts(), QStringList{"Datos Guardados"});
    }
    const QStringList stored = settingsRow(db);
    // The password column holds "jjm", the stored form of the typed "abc", not the typed text
    // itself; both checkboxes are stored as "Si" or "No".
    QCOMPARE(stored, (QStringList{"smtp.empresa.test", "capacitacion@empresa.test", "587", "No", "capacitacion",
                                  QStringLiteral("jjm"), "Si", "AUTH MSN", "María O'Brien Núñez",
                                  "Jefa de Capacitación", "Si", "No", "rh@empresa.test"}));

    Screen again(db);
    QVERIFY(again.messages.messages.isEmpty());
    // Reopening the screen turns the stored form back into "abc" and shows the other fields
    // trimmed.
    QCOMPARE(again.text("txtPassword"), QStringLiteral("abc"));
    QCOMPARE(again.text("txtNombreMail"), QStringLiteral("María O'Brien Núñez"));
    QCOMPARE(again.get<QComboBox>("cmbTipoAut")->currentText(), QStringLiteral("AUTH MSN"));
    QVERIFY(again.get<QCheckBox>("chkAutenticacion")->isChecked());
    QVERIFY(again.get<QCheckBox>("chkSSL")->isChecked());
    QVERIFY(!again.get<QCheckBox>("chkTSL")->isChecked());
    QCOMPARE(again.text("txtMailRH"), QStringLiteral("rh@empresa.test"));
}

void TestConfiguraMail::typeShownOnlyWhenAuthenticationIsRequired()
{
    test::TestDatabase db(test::currentEngine());
    // The row stores type AUTH PLAIN while the authentication flag is "No".
    storeRow(db, row(QStringLiteral("smtp.empresa.test"), QStringLiteral("25"), QStringLiteral("jjm"),
                     QStringLiteral("No"), QStringLiteral("AUTH PLAIN"), QStringLiteral("No"), QStringLiteral("Si")));
    Screen s(db);
    QVERIFY(!s.get<QCheckBox>("chkAutenticacion")->isChecked());
    // With authentication off, the combo shows "Automatically" rather than the stored AUTH PLAIN,
    // while TLS still loads from the row.
    QCOMPARE(s.get<QComboBox>("cmbTipoAut")->currentText(), QStringLiteral("Automatically"));
    QVERIFY(s.get<QCheckBox>("chkTSL")->isChecked());
}

void TestConfiguraMail::passwordThatCannotBeStoredIsNotSaved()
{
    test::TestDatabase db(test::currentEngine());
    Screen s(db);
    s.type("txtServidor", QStringLiteral("smtp.empresa.test"));
    // This password cannot be fully turned into its stored form, so the save is refused with one
    // message and no row is written.
    s.type("txtPassword", QStringLiteral("ab€c"));
    s.press("btnGuardar");
    QCOMPARE(s.messages.messages.size(), 1);
    QCOMPARE(s.messages.messages.first().title, QStringLiteral("ENCRIPTACION INCOMPLETA"));
    QVERIFY(s.messages.messages.first().text.startsWith(QStringLiteral("Encripta\n")));
    QVERIFY(settingsRow(db).isEmpty()); // a shortened password is never stored
    // The typed password is left untouched, so the user can correct it.
    QCOMPARE(s.text("txtPassword"), QStringLiteral("ab€c"));
}

void TestConfiguraMail::storedPasswordThatCannotBeReadIsReported()
{
    test::TestDatabase db(test::currentEngine());
    // This stored password cannot be read back completely.
    storeRow(db, row(QStringLiteral("smtp.empresa.test"), QStringLiteral("25"), QStringLiteral("jj€m"),
                     QStringLiteral("Si"), QStringLiteral("AUTH LOGIN"), QStringLiteral("No"), QStringLiteral("No")));
    Screen s(db);
    // Opening the screen reports the problem exactly once, shows the readable prefix "ab" and
    // still loads the remaining fields.
    QCOMPARE(s.messages.messages.size(), 1);
    QCOMPARE(s.messages.messages.first().title, QStringLiteral("DESENCRIPTAR INCOMPLETO"));
    QVERIFY(s.messages.messages.first().text.startsWith(QStringLiteral("Desencripta\n")));
    QCOMPARE(s.text("txtPassword"), QStringLiteral("ab"));
    QCOMPARE(s.get<QComboBox>("cmbTipoAut")->currentText(), QStringLiteral("AUTH LOGIN"));
}

void TestConfiguraMail::saveFailureKeepsTheTypedValues()
{
    test::TestDatabase db(test::currentEngine());
    Screen s(db);
    // The table is dropped after the form has loaded, so only the save fails.
    db.session()->exec(QStringLiteral("DROP TABLE capa_configuramail"));
    s.type("txtServidor", QStringLiteral("smtp.empresa.test"));
    s.type("txtPassword", QStringLiteral("Secreta9"));
    s.press("btnGuardar");
    QCOMPARE(s.messages.texts(), QStringList{"No se pudo actualizar la configuracion del mail"});
    QCOMPARE(s.text("txtServidor"), QStringLiteral("smtp.empresa.test"));
    // Exactly one error is logged; it must contain neither the plain password nor the stored form
    // that scrambleMailPassword produces.
    QCOMPARE(db.errors.errors.size(), 1);
    const QString reported = db.errors.errors.first().text();
    QVERIFY2(!reported.contains(QLatin1String("Secreta9")) &&
                 !reported.contains(scrambleMailPassword(QStringLiteral("Secreta9")).text),
             "neither the password nor its stored form is reported");
}

void TestConfiguraMail::testSendUsesTheSavedSecurityAndAuthentication()
{
    test::TestDatabase db(test::currentEngine());
    TestCertificate certificate;
    Config config = Config::load(db.configPath());
    // Points the CORREO CAFILE setting at the certificate that the sink presents.
    config.setValue(QStringLiteral("CORREO"), QStringLiteral("CAFILE"), certificate.cert());
    QVERIFY(config.save());
    // The sink requires STARTTLS and a login as capacitacion with password contraseña.
    SmtpSink sink(SmtpSink::Security::StartTls, &certificate, QStringLiteral("capacitacion"),
                  QStringLiteral("contraseña"));
    // Saved: STARTTLS, no authentication.
    storeRow(db, row(QStringLiteral("otro.servidor.test"), QStringLiteral("1"), QString(), QStringLiteral("No"),
                     QString(), QStringLiteral("No"), QStringLiteral("Si")));
    // The server, port and password typed on screen change where the test mail goes, but security
    // and authentication come from the saved row.
    Screen s(db);
    s.type("txtServidor", QStringLiteral("127.0.0.1"));
    s.type("txtPuerto", QString::number(sink.port()));
    s.type("txtPassword", QStringLiteral("contraseña"));
    s.press("btnEnviaPrueba");
    // The first send fails because the saved row has authentication off and the sink requires it.
    QCOMPARE(s.messages.messages.size(), 1);
    QVERIFY2(
        s.messages.texts().first().startsWith(QStringLiteral("No Enviado El servidor de correo exige autenticación")),
        qPrintable(s.messages.texts().first()));

    // Authentication chosen but not saved yet: the test still goes without it.
    s.get<QCheckBox>("chkAutenticacion")->setChecked(true);
    // Choosing authentication without saving changes nothing for the test send, and the sink still
    // receives no mail.
    s.get<QComboBox>("cmbTipoAut")->setCurrentText(QStringLiteral("AUTH PLAIN"));
    s.press("btnEnviaPrueba");
    QVERIFY(
        s.messages.texts().last().startsWith(QStringLiteral("No Enviado El servidor de correo exige autenticación")));
    QCOMPARE(sink.messages().size(), 0);

    // Only after saving does the test send log in and succeed.
    s.press("btnGuardar");
    QCOMPARE(s.messages.texts().last(), QStringLiteral("Datos Guardados"));
    s.press("btnEnviaPrueba");
    QCOMPARE(s.messages.texts().last(), QStringLiteral("Prueba realizada con éxito. El correo ha sido enviado."));
    const QList<QJsonObject> received = sink.messages();
    QCOMPARE(received.size(), 1);
    // The recipient is the account address from the seeded row, and the login is the typed user.
    QCOMPARE(received.first().value("rcpt_tos").toArray().first().toString(),
             QStringLiteral("capacitacion@empresa.test"));
    QCOMPARE(received.first().value("login").toString(), QStringLiteral("capacitacion"));
    QCOMPARE(received.first().value("subject").toString(), QStringLiteral("Prueba Envío Mail - ORVE - Calvento"));
    // The tls flag confirms that STARTTLS from the saved row was used.
    QVERIFY(received.first().value("tls").toBool());
    // The whole flow logs no database error, including the two refused sends.
    QVERIFY(db.errors.errors.isEmpty());
}

QTEST_MAIN(TestConfiguraMail)
#include "tst_configuramail.moc"
