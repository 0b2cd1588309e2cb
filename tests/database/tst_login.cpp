#include "data/LoginAttempts.h"
#include "data/PasswordCodec.h"
#include "data/TAdoDataSource.h"
#include "support/TestDatabase.h"

#include <QTest>

using namespace capa;
using capa::test::TestDatabase;

namespace {

const QString rightPassword = QStringLiteral("Secreta01");

// One user "ana" and a policy of three attempts within a 30-minute lock window; nothing else.
struct Fixture {
    explicit Fixture(Engine engine) : db(engine, std::nullopt), session(db.session()), dataSource(db.backend())
    {
        session->exec(
            QStringLiteral("INSERT INTO ctrl_usuarios (dias_Vigencia, longitud_password, intentos_permitidos, "
                           "minutos_bloqueo) VALUES (90, 8, 3, 30)"));
        session->exec(QStringLiteral("INSERT INTO usuarios (usuario, descripcion, password, expiracion, activo) "
                                     "VALUES (?, ?, ?, ?, 'S')"),
                      {QStringLiteral("ana"), QStringLiteral("Ana"), encodePassword(rightPassword),
                       QDateTime::currentDateTime().addDays(30)});
        dataSource.Connect();
    }
    qlonglong count(const QString &table)
    {
        return session->scalar(QStringLiteral("SELECT count(*) FROM ") + table).toLongLong();
    }
    TestDatabase db;
    std::unique_ptr<DbSession> session;
    TAdoDataSource dataSource;
};

} // namespace

class TestLogin : public QObject {
    Q_OBJECT

private slots:
    void attemptSequence_data();
    void attemptSequence();
    void unknownUserLeavesNoTrace_data() { test::addEngineRows(); }
    void unknownUserLeavesNoTrace();
    void failureDoesNotShowThePassword_data() { test::addEngineRows(); }
    void failureDoesNotShowThePassword();
};

// A check that fails is reported with the call, but not with the password it carried, even encoded.
void TestLogin::failureDoesNotShowThePassword()
{
    Fixture f(test::currentEngine());
    const QString typed = QStringLiteral("Tecleada77");
    f.session->exec(QStringLiteral("DROP TABLE usuarios_intentos")); // recording the failed attempt fails
    QVERIFY(!reviewLoginAttempt(f.dataSource, QStringLiteral("ana"), typed).found);
    QVERIFY(!f.db.errors.errors.isEmpty());
    for (const auto &error : f.db.errors.errors) {
        const QString said = error.label + QLatin1Char(' ') + error.description;
        QVERIFY2(said.contains(QStringLiteral("usuariosRevisaIntentos")), qPrintable(said));
        QVERIFY2(!said.contains(encodePassword(typed)) && !said.contains(typed), qPrintable(said));
    }
}

// Each step: R (right password), W (wrong), or " R" (right, typed with blanks and capitals as " ANA "),
// followed by the expected "=validity/lock"; or an action on the stored state: C clears the attempts as
// a good login does, E lets the lock run out, A ages the recorded attempts beyond the window, D
// deactivates the user.
void TestLogin::attemptSequence_data()
{
    QTest::addColumn<int>("engine");
    QTest::addColumn<QStringList>("steps");
    const QList<std::pair<const char *, QStringList>> cases{
        {"right password", {"R=1/1"}},
        {"user typed with blanks and capitals", {" R=1/1"}},
        {"third failure locks, then locked even with the right password",
         {"W=0/1", "W=0/1", "W=0/5", "R=0/9", "W=0/9"}},
        {"lock runs out", {"W=0/1", "W=0/1", "W=0/5", "E", "R=1/1"}},
        {"after the lock runs out the count starts again", {"W=0/1", "W=0/1", "W=0/5", "E", "W=0/1", "W=0/1", "W=0/5"}},
        {"failures outside the window do not count", {"W=0/1", "W=0/1", "A", "W=0/1", "W=0/1", "W=0/5"}},
        {"a good login alone does not forget failures", {"W=0/1", "W=0/1", "R=1/1", "W=0/5"}},
        {"clearing after a good login starts the count again", {"W=0/1", "W=0/1", "R=1/1", "C", "W=0/1", "W=0/1"}},
        {"deactivated user", {"D", "R=2/1", "W=2/1"}},
    };
    for (Engine e : test::testEngines()) {
        for (const auto &[name, steps] : cases)
            QTest::addRow("%s/%s", qPrintable(test::engineName(e)), name) << static_cast<int>(e) << steps;
    }
}

void TestLogin::attemptSequence()
{
    QFETCH(QStringList, steps);
    Fixture f(test::currentEngine());
    const QDateTime now = QDateTime::currentDateTime();
    for (const QString &step : steps) {
        if (step == QLatin1String("C")) {
            QVERIFY(clearLoginAttempts(f.dataSource, QStringLiteral(" ana ")));
        } else if (step == QLatin1String("E")) {
            f.session->exec(QStringLiteral("UPDATE usuarios SET bloqueado_hasta = ?"), {now.addSecs(-60)});
        } else if (step == QLatin1String("A")) {
            f.session->exec(QStringLiteral("UPDATE usuarios_intentos SET fecha = ?"), {now.addSecs(-31 * 60)});
        } else if (step == QLatin1String("D")) {
            f.session->exec(QStringLiteral("UPDATE usuarios SET activo = 'N'"));
        } else {
            const QString attempt = step.section(QLatin1Char('='), 0, 0);
            const QString expected = step.section(QLatin1Char('='), 1);
            const QString user = attempt.startsWith(QLatin1Char(' ')) ? QStringLiteral(" ANA ") : QStringLiteral("ana");
            const QString password =
                attempt.trimmed() == QLatin1String("R") ? rightPassword : QStringLiteral("Secreta02");
            const LoginCheck check = reviewLoginAttempt(f.dataSource, user, password);
            QVERIFY2(check.found, qPrintable(step));
            QCOMPARE(QStringLiteral("%1/%2").arg(check.validity).arg(check.lock), expected);
        }
    }
    QVERIFY(f.db.errors.errors.isEmpty());
}

// Made-up names are answered as a wrong password, never locked, and add no rows anywhere.
void TestLogin::unknownUserLeavesNoTrace()
{
    Fixture f(test::currentEngine());
    const qlonglong users = f.count(QStringLiteral("usuarios"));
    for (int i = 0; i < 5; ++i) {
        const LoginCheck check = reviewLoginAttempt(f.dataSource, QStringLiteral("nadie' OR '1'='1"), rightPassword);
        QVERIFY(check.found);
        QCOMPARE(check.validity, 0);
        QCOMPARE(check.lock, 1);
    }
    QCOMPARE(f.count(QStringLiteral("usuarios_intentos")), 0);
    QCOMPARE(f.count(QStringLiteral("usuarios")), users);
    QVERIFY(f.session->scalar(QStringLiteral("SELECT bloqueado_hasta FROM usuarios")).isNull());
}

QTEST_GUILESS_MAIN(TestLogin)
#include "tst_login.moc"
