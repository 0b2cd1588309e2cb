/*
 * Exercises clsUsuario's password rules on each test engine: days to expiry and the warning
 * window, length and digit checks, refusal of recently used passwords, and the password change
 * itself. Every test builds a Fixture. It holds a migrated database without demo data, an optional
 * policy row in ctrl_usuarios, one user whose password is stored through encodePassword, and a
 * clsUsuario whose clock always returns fixedNow, so day counts are exact. Tests choose the user
 * with SetUsuario and the candidate with SetPwd before calling a check; the checks read the
 * policy, usuarios and hpwd rows. Errors reported by the data layer collect in db.errors, and
 * tests check them where a write must fail or must not.
 */
#include "data/PasswordCodec.h"
#include "data/clsUsuario.h"
#include "support/TestDatabase.h"

#include <QTest>

using namespace capa;
using capa::test::TestDatabase;

namespace {

// The moment every check of these tests sees as "now".
const QDateTime fixedNow(QDate(2026, 3, 10), QTime(15, 0));

// The fields are QVariants so a test can store NULL in any policy column, as the NULL rotation
// case does.
struct Policy {
    QVariant validityDays, minimumLength, rotation, requiredDigits, warningDays;
};

// A migrated database with one user "ana" and, when given, one policy row; no demo data.
struct Fixture {
    // The default policy allows 45 days of validity, a minimum length of 8, a rotation of 3, 2
    // required digits and a warning 5 days ahead. Passing nullopt leaves ctrl_usuarios empty. The
    // lambda is the clock clsUsuario reads, so expiry counts and change dates start from fixedNow.
    explicit Fixture(Engine engine, std::optional<Policy> policy = Policy{45, 8, 3, 2, 5})
        : db(engine, std::nullopt), session(db.session()), user(db.backend(), [] { return fixedNow; })
    {
        if (policy)
            session->exec(QStringLiteral("INSERT INTO ctrl_usuarios (dias_Vigencia, longitud_password, "
                                         "rotacion_password, requiere_numeros, dias_aviso) VALUES (?, ?, ?, ?, ?)"),
                          {policy->validityDays, policy->minimumLength, policy->rotation, policy->requiredDigits,
                           policy->warningDays});
        // The current password expires 20 days after fixedNow. changeIsAllOrNothing compares
        // against this value to show that nothing changed.
        addUser(QStringLiteral("ana"), QStringLiteral("Actual01"), fixedNow.addDays(20));
        user.SetUsuario(QStringLiteral("ana"));
    }
    // Stores the password encoded, as clsUsuario compares it. The expiry may be a null QVariant to
    // leave the column NULL.
    void addUser(const QString &name, const QString &password, const QVariant &expiry)
    {
        session->exec(QStringLiteral("INSERT INTO usuarios (usuario, password, expiracion) VALUES (?, ?, ?)"),
                      {name, encodePassword(password), expiry});
    }
    // Each history row is dated daysAgo before fixedNow. The rotation check ranks passwords by
    // this date.
    void addHistory(const QString &name, const QString &password, int daysAgo)
    {
        session->exec(QStringLiteral("INSERT INTO hpwd (usuario, fch_modifico, password) VALUES (?, ?, ?)"),
                      {name, fixedNow.addDays(-daysAgo), encodePassword(password)});
    }
    QVariant storedPassword(const QString &name)
    {
        return session->scalar(QStringLiteral("SELECT password FROM usuarios WHERE usuario = ?"), {name});
    }
    qlonglong historyRows() { return session->scalar(QStringLiteral("SELECT count(*) FROM hpwd")).toLongLong(); }
    // Members are initialised in declaration order. db must stay declared before session and user,
    // which are both built from it.
    TestDatabase db;
    std::unique_ptr<DbSession> session;
    clsUsuario user;
};

} // namespace

class TestClsUsuario : public QObject {
    Q_OBJECT

private slots:
    void daysToExpiry_data();
    void daysToExpiry();
    void formatRules_data();
    void formatRules();
    void recentPasswordsRefused_data();
    void recentPasswordsRefused();
    void changeStoresEncodedPasswordAndHistory_data() { test::addEngineRows(); }
    void changeStoresEncodedPasswordAndHistory();
    void changeIsAllOrNothing_data() { test::addEngineRows(); }
    void changeIsAllOrNothing();
    void changeOfUnknownUserWritesNothing_data() { test::addEngineRows(); }
    void changeOfUnknownUserWritesNothing();
    void quotesAreData_data() { test::addEngineRows(); }
    void quotesAreData();
    void withoutPolicyRow_data() { test::addEngineRows(); }
    void withoutPolicyRow();
};

// Whole calendar days from the clock's date; the policy warns 5 days ahead.
void TestClsUsuario::daysToExpiry_data()
{
    // The engine column comes first in every row, and each case is added once per engine.
    QTest::addColumn<int>("engine");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QVariant>("expiry");
    QTest::addColumn<int>("days");
    QTest::addColumn<bool>("warned");
    struct Case {
        const char *name;
        const char *user;
        QVariant expiry;
        int days;
        bool warned;
    };
    // The "early tomorrow" case is only 9.5 hours away yet counts as 1, because whole calendar
    // days count. Since 1 is within 5, it warns. A negative or zero count never warns.
    const QList<Case> cases{
        {"expired", "beto", fixedNow.addDays(-3), -3, false},
        {"expires later today", "beto", fixedNow.addSecs(3600), 0, false},
        {"expires early tomorrow", "beto", QDateTime(fixedNow.date().addDays(1), QTime(0, 30)), 1, true},
        {"exactly the warning days", "beto", fixedNow.addDays(5), 5, true},
        {"one day beyond the warning", "beto", fixedNow.addDays(6), 6, false},
        {"no expiry stored", "beto", QVariant(), 0, false},
        {"unknown user", "nadie", fixedNow.addDays(30), 0, false},
    };
    for (Engine e : test::testEngines()) {
        for (const Case &c : cases)
            QTest::addRow("%s/%s", qPrintable(test::engineName(e)), c.name)
                << static_cast<int>(e) << QString::fromLatin1(c.user) << c.expiry << c.days << c.warned;
    }
}

// A second user with the case's expiry is always added, but SetUsuario selects the case's user.
// "nadie" therefore has no row, and Expira gives 0 for it.
void TestClsUsuario::daysToExpiry()
{
    QFETCH(QString, user);
    QFETCH(QVariant, expiry);
    QFETCH(int, days);
    QFETCH(bool, warned);
    Fixture f(test::currentEngine());
    f.addUser(QStringLiteral("beto"), QStringLiteral("x"), expiry);
    f.user.SetUsuario(user);
    QCOMPARE(f.user.Expira(), days);
    // The warning is derived here from Expira and DiasAntes: a positive day count no larger than
    // the warning days.
    QCOMPARE(f.user.Expira() > 0 && f.user.Expira() <= f.user.DiasAntes(), warned);
    // No error is reported even for an unknown user or a NULL expiry; both just read as 0 days.
    QVERIFY(f.db.errors.errors.isEmpty());
}

// Minimum length 8 and two digits; blanks are characters like any other.
void TestClsUsuario::formatRules_data()
{
    QTest::addColumn<int>("engine");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("lengthOk");
    QTest::addColumn<bool>("digitsOk");
    struct Case {
        const char *name;
        const char *password;
        bool lengthOk, digitsOk;
    };
    // "abcde12" is 7 characters, one under 8. " abcd12 " reaches 8 only by counting its two
    // blanks.
    const QList<Case> cases{
        {"one short of the length", "abcde12", false, true},
        {"exactly the length", "abcdef12", true, true},
        {"blanks make up the length", " abcd12 ", true, true},
        {"one digit of two", "abcdefg1", true, false},
        {"two digits", "1abcdef2", true, true},
        {"no digits", "abcdefgh", true, false},
    };
    for (Engine e : test::testEngines()) {
        for (const Case &c : cases)
            QTest::addRow("%s/%s", qPrintable(test::engineName(e)), c.name)
                << static_cast<int>(e) << QString::fromLatin1(c.password) << c.lengthOk << c.digitsOk;
    }
}

void TestClsUsuario::formatRules()
{
    QFETCH(QString, password);
    QFETCH(bool, lengthOk);
    QFETCH(bool, digitsOk);
    Fixture f(test::currentEngine());
    f.user.SetPwd(password);
    // SetPwd keeps the text exactly, leading and trailing blanks included.
    QCOMPARE(f.user.GetPwd(), password);
    QCOMPARE(f.user.ValidaLongPwd(), lengthOk);
    QCOMPARE(f.user.ValidaNumPwd(), digitsOk);
}

// History of "ana", newest first: Actual01 (current), Tercera3, Segunda2, Primera1; another user's
// history holds Ajena001.
void TestClsUsuario::recentPasswordsRefused_data()
{
    QTest::addColumn<int>("engine");
    QTest::addColumn<QVariant>("rotation");
    QTest::addColumn<QString>("candidate");
    QTest::addColumn<bool>("reused");
    struct Case {
        const char *name;
        QVariant rotation;
        const char *candidate;
        bool reused;
    };
    // With rotation 3, the three newest by date are Actual01 (10 days), Tercera3 (100) and
    // Segunda2 (200). Primera1 at 300 days is fourth and allowed. Rotation 1 keeps only Actual01,
    // so Tercera3 passes.
    const QList<Case> cases{
        {"current password within rotation", 3, "Actual01", true},
        {"last but one within rotation", 3, "Segunda2", true},
        {"older than the rotation", 3, "Primera1", false},
        {"rotation 1 covers only the current", 1, "Tercera3", false},
        {"rotation NULL means none", QVariant(), "Actual01", false},
        {"rotation 0", 0, "Actual01", false},
        {"another user's password", 3, "Ajena001", false},
        {"differs only by a trailing blank", 3, "Actual01 ", false},
    };
    for (Engine e : test::testEngines()) {
        for (const Case &c : cases)
            QTest::addRow("%s/%s", qPrintable(test::engineName(e)), c.name)
                << static_cast<int>(e) << c.rotation << QString::fromLatin1(c.candidate) << c.reused;
    }
}

void TestClsUsuario::recentPasswordsRefused()
{
    QFETCH(QVariant, rotation);
    QFETCH(QString, candidate);
    QFETCH(bool, reused);
    // No digits are required here, so only the rotation value differs between cases.
    Fixture f(test::currentEngine(), Policy{45, 8, rotation, 0, 5});
    // Inserted out of order: the rule must follow the dates, not the insertion order.
    f.addHistory(QStringLiteral("ana"), QStringLiteral("Segunda2"), 200);
    f.addHistory(QStringLiteral("ana"), QStringLiteral("Actual01"), 10);
    f.addHistory(QStringLiteral("ana"), QStringLiteral("Primera1"), 300);
    f.addHistory(QStringLiteral("ana"), QStringLiteral("Tercera3"), 100);
    f.addHistory(QStringLiteral("beto"), QStringLiteral("Ajena001"), 1);
    f.user.SetPwd(candidate);
    // ValidaRotacionPWD returns true when the candidate matches one of the last rotation entries
    // of this user's history. Comparison is exact, so a trailing blank makes a different password.
    QCOMPARE(f.user.ValidaRotacionPWD(), reused);
}

void TestClsUsuario::changeStoresEncodedPasswordAndHistory()
{
    Fixture f(test::currentEngine());
    f.user.SetPwd(QStringLiteral("Nueva123"));
    // Only the new password is set; the user and policy are the fixture's defaults.
    QVERIFY(f.user.CambiarPwd());

    QCOMPARE(f.storedPassword(QStringLiteral("ana")).toString(), encodePassword(QStringLiteral("Nueva123")));
    const QDateTime expiry =
        f.session->scalar(QStringLiteral("SELECT expiracion FROM usuarios WHERE usuario = 'ana'")).toDateTime();
    // The new expiry is fixedNow plus the policy's 45 days of validity.
    QCOMPARE(expiry, fixedNow.addDays(45));
    const ResultSet history = f.session->query(QStringLiteral("SELECT usuario, fch_modifico, password FROM hpwd"));
    // The change appends exactly one history row, dated fixedNow, with the encoded new password.
    QCOMPARE(history.rows.size(), 1);
    QCOMPARE(history.rows.first().at(0).toString(), QStringLiteral("ana"));
    QCOMPARE(history.rows.first().at(1).toDateTime(), fixedNow);
    QCOMPARE(history.rows.first().at(2).toString(), encodePassword(QStringLiteral("Nueva123")));

    // ValidaPwdActual now compares against the stored new password and rejects the previous one.
    QVERIFY(f.user.ValidaPwdActual(QStringLiteral("Nueva123")));
    QVERIFY(!f.user.ValidaPwdActual(QStringLiteral("Actual01")));
    QVERIFY(f.user.ValidaRotacionPWD()); // the new password is now a recent one
    // With the clock fixed, the new expiry is exactly 45 days away.
    QCOMPARE(f.user.Expira(), 45);
    QVERIFY(f.db.errors.errors.isEmpty());
}

// The history cannot be written: the password must stay as it was.
void TestClsUsuario::changeIsAllOrNothing()
{
    Fixture f(test::currentEngine());
    // Without hpwd the history insert fails.
    f.session->exec(QStringLiteral("DROP TABLE hpwd"));
    f.user.SetPwd(QStringLiteral("Nueva123"));
    QVERIFY(!f.user.CambiarPwd());
    QCOMPARE(f.db.errors.errors.size(), 1);
    // The password and the 20-day expiry both stay as they were. The usuarios update is undone
    // along with the failed history insert.
    QCOMPARE(f.storedPassword(QStringLiteral("ana")).toString(), encodePassword(QStringLiteral("Actual01")));
    QCOMPARE(f.session->scalar(QStringLiteral("SELECT expiracion FROM usuarios")).toDateTime(), fixedNow.addDays(20));
}

void TestClsUsuario::changeOfUnknownUserWritesNothing()
{
    Fixture f(test::currentEngine());
    f.user.SetUsuario(QStringLiteral("nadie"));
    f.user.SetPwd(QStringLiteral("Nueva123"));
    // The update matches no usuarios row, so the change fails with one error.
    QVERIFY(!f.user.CambiarPwd());
    QCOMPARE(f.db.errors.errors.size(), 1);
    // No history row is written for a user whose password was not changed.
    QCOMPARE(f.historyRows(), 0);
}

// Names and passwords holding quotes and SQL are stored and compared as they are.
void TestClsUsuario::quotesAreData()
{
    Fixture f(test::currentEngine());
    const QString name = QStringLiteral("o'b'; DROP TABLE usuarios;--");
    const QString password = QStringLiteral("x' OR '1'='1");
    f.addUser(name, password, fixedNow.addDays(3));
    // SetUsuario trims surrounding blanks, so the padded name selects the stored one.
    f.user.SetUsuario(QStringLiteral("  ") + name + QStringLiteral(" "));
    QCOMPARE(f.user.GetUsuario(), name);

    // The check is exact: a password that looks like a SQL condition, or one with an added
    // trailing blank, does not match.
    QVERIFY(f.user.ValidaPwdActual(password));
    QVERIFY(!f.user.ValidaPwdActual(QStringLiteral("' OR '1'='1")));
    QVERIFY(!f.user.ValidaPwdActual(QStringLiteral("x' OR '1'='1 ")));
    QCOMPARE(f.user.Expira(), 3);

    const QString next = QStringLiteral("n'2\"3--;4 ");
    f.user.SetPwd(next);
    // The new password, quotes, semicolon and trailing blank included, is stored encoded exactly
    // as given.
    QVERIFY(f.user.CambiarPwd());
    QCOMPARE(f.storedPassword(name).toString(), encodePassword(next));
    // The fixture user keeps the old password, and usuarios still has two rows. The update touched
    // only the quoted name.
    QCOMPARE(f.storedPassword(QStringLiteral("ana")).toString(), encodePassword(QStringLiteral("Actual01")));
    QCOMPARE(f.session->scalar(QStringLiteral("SELECT count(*) FROM usuarios")).toLongLong(), 2);
    QVERIFY(f.user.ValidaPwdActual(next));
}

// Defaults without a policy row: 90 days valid, 8 characters, no digits, no warning, no reuse rule.
void TestClsUsuario::withoutPolicyRow()
{
    Fixture f(test::currentEngine(), std::nullopt);
    f.addHistory(QStringLiteral("ana"), QStringLiteral("Actual01"), 1);
    // Without a policy row there are 0 warning days and 90 days of validity.
    QCOMPARE(f.user.DiasAntes(), 0);
    QCOMPARE(f.user.Vigencia(), 90);
    f.user.SetPwd(QStringLiteral("abcdefg"));
    // "abcdefg" is 7 characters against the default minimum of 8. The digit check passes because
    // none are required.
    QVERIFY(!f.user.ValidaLongPwd());
    QVERIFY(f.user.ValidaNumPwd());
    f.user.SetPwd(QStringLiteral("Actual01"));
    QVERIFY(f.user.ValidaLongPwd());
    // Actual01 is in the history, yet it is not refused, because without a policy there is no
    // rotation.
    QVERIFY(!f.user.ValidaRotacionPWD());
    QVERIFY(f.user.CambiarPwd());
    // The change still succeeds, and the new expiry uses the default 90 days.
    QCOMPARE(f.session->scalar(QStringLiteral("SELECT expiracion FROM usuarios")).toDateTime(), fixedNow.addDays(90));
    QVERIFY(f.db.errors.errors.isEmpty());
}

// No widgets are created, so the GUI-less main is enough.
QTEST_GUILESS_MAIN(TestClsUsuario)
#include "tst_clsusuario.moc"
