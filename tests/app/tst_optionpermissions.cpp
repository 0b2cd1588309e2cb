/*
 * Checks permission handling by option. A fixture writes option rows, profiles and grants for the
 * user ana into a test database. A table mapping option codes to buttons then enables or disables
 * each mapped button from the user's grants. An option's first letter is its function, as in C1
 * under function C. Grants from another system's profile must count for nothing. The second test
 * asks userHoldsAnyOption about a function letter through both the backend and a connected data
 * source, and expects the same answer from each.
 */
#include "data/Permissions.h"
#include "data/TAdoDataSource.h"
#include "data/clsUsuario.h"
#include "framework/OptionPermissions.h"
#include "support/TestDatabase.h"

#include <QPushButton>
#include <QTest>

using namespace capa;
using capa::test::TestDatabase;

namespace {

// The user "ana" with one profile of this program ('CA') and one of another system ('RH'), granting
// the given options; the options C1-C4 and L1-L4 exist for 'CA'.
struct Fixture {
    // Options C1-C4 and L1-L4 are inserted before the profiles, and each grant is stored as its
    // function letter plus its full code.
    Fixture(Engine engine, const QStringList &caOptions, const QStringList &otherSystemOptions)
        : db(engine, std::nullopt), session(db.session()), user(db.backend())
    {
        for (const QString &option : QStringList{"C1", "C2", "C3", "C4", "L1", "L2", "L3", "L4"})
            session->exec(QStringLiteral("INSERT INTO opciones (sistema, funcion, opcion) VALUES ('CA', ?, ?)"),
                          {option.left(1), option});
        addProfile(QStringLiteral("CA"), caOptions);
        addProfile(QStringLiteral("RH"), otherSystemOptions);
        user.SetUsuario(QStringLiteral("ana"));
    }
    void addProfile(const QString &system, const QStringList &options)
    {
        // Each profile is named 'p' with the company list '()'; its generated id links it to ana
        // and to its grants.
        session->exec(QStringLiteral("INSERT INTO perfiles (nombre, sistema, empresas) VALUES ('p', ?, '()')"),
                      {system});
        const qlonglong id = session->lastInsertId(QStringLiteral("perfiles"), QStringLiteral("idperfil"));
        session->exec(QStringLiteral("INSERT INTO perfil_usuarios (usuario, idperfil) VALUES ('ana', ?)"), {id});
        for (const QString &option : options)
            session->exec(QStringLiteral("INSERT INTO perfil_funcion (idperfil, funcion, opcion) VALUES (?, ?, ?)"),
                          {id, option.left(1), option});
    }
    TestDatabase db;
    std::unique_ptr<DbSession> session;
    clsUsuario user;
};

// A course screen's and a places screen's buttons under one table, as the screens declare them.
struct Screen {
    Screen()
    {
        for (const char *name :
             {"btnNuevo", "btnGuardar", "btnEliminar", "btnImprimir", "btnGuardarLugar", "btnBorraLugar", "btnSalir"}) {
            auto *button = new QPushButton(&window);
            button->setObjectName(QString::fromLatin1(name));
            buttons.append(button);
        }
    }
    QPushButton *button(const char *name) const { return window.findChild<QPushButton *>(QString::fromLatin1(name)); }
    // L1 and L2 share one entry for btnGuardarLugar, and the cases show that button enabled only
    // when both are granted. btnSalir has no entry.
    OptionPermissions table() const
    {
        return OptionPermissions({{{"C1"}, {button("btnNuevo")}},
                                  {{"C2"}, {button("btnGuardar")}},
                                  {{"C3"}, {button("btnEliminar")}},
                                  {{"C4"}, {button("btnImprimir")}},
                                  {{"L1", "L2"}, {button("btnGuardarLugar")}},
                                  {{"L3"}, {button("btnBorraLugar")}}});
    }
    // Names come out in button creation order, so the expected lists follow that order.
    QStringList enabled() const
    {
        QStringList names;
        for (const QPushButton *b : buttons) {
            if (b->isEnabled())
                names << b->objectName();
        }
        return names;
    }
    QWidget window;
    QList<QPushButton *> buttons;
};

} // namespace

class TestOptionPermissions : public QObject {
    Q_OBJECT

private slots:
    void screenButtons_data();
    void screenButtons();
    void catalogHubFunction_data();
    void catalogHubFunction();
};

void TestOptionPermissions::screenButtons_data()
{
    QTest::addColumn<int>("engine");
    QTest::addColumn<QStringList>("granted");
    QTest::addColumn<QStringList>("grantedElsewhere");
    QTest::addColumn<QStringList>("enabled");
    struct Case {
        const char *name;
        QStringList granted, grantedElsewhere, enabled;
    };
    const QStringList everything{"C1", "C2", "C3", "C4", "L1", "L2", "L3", "L4"};
    // L4 is granted to no button, and btnSalir, which is absent from the table, is expected
    // enabled in every case.
    const QList<Case> cases{
        {"only C4: only printing", {"C4"}, {}, {"btnImprimir", "btnSalir"}},
        {"L2 without L1 keeps saving a place off", {"L2", "L3"}, {}, {"btnBorraLugar", "btnSalir"}},
        {"L1 and L2 together", {"L1", "L2"}, {}, {"btnGuardarLugar", "btnSalir"}},
        {"another system's profile grants nothing", {}, everything, {"btnSalir"}},
        {"every option",
         everything,
         {},
         {"btnNuevo", "btnGuardar", "btnEliminar", "btnImprimir", "btnGuardarLugar", "btnBorraLugar", "btnSalir"}},
    };
    // Each case runs once per test engine.
    for (Engine e : test::testEngines()) {
        for (const Case &c : cases)
            QTest::addRow("%s/%s", qPrintable(test::engineName(e)), c.name)
                << static_cast<int>(e) << c.granted << c.grantedElsewhere << c.enabled;
    }
}

// The buttons start in the opposite state, so both enabling and disabling are seen.
void TestOptionPermissions::screenButtons()
{
    QFETCH(QStringList, granted);
    QFETCH(QStringList, grantedElsewhere);
    QFETCH(QStringList, enabled);
    Fixture f(test::currentEngine(), granted, grantedElsewhere);
    Screen screen;
    // Each button starts in the state opposite to its expected one.
    for (QPushButton *b : screen.buttons)
        b->setEnabled(!enabled.contains(b->objectName()));
    screen.button("btnSalir")->setEnabled(true); // not in the table: left alone

    // apply reads the grants of f.user; no database error may be recorded along the way.
    screen.table().apply(f.user);
    QCOMPARE(screen.enabled(), enabled);
    QVERIFY(f.db.errors.errors.isEmpty());
}

void TestOptionPermissions::catalogHubFunction_data()
{
    QTest::addColumn<int>("engine");
    QTest::addColumn<QStringList>("granted");
    QTest::addColumn<QStringList>("grantedElsewhere");
    QTest::addColumn<QString>("letter");
    QTest::addColumn<bool>("held");
    struct Case {
        const char *name;
        QStringList granted, grantedElsewhere;
        const char *letter;
        bool held;
    };
    const QList<Case> cases{
        {"only the print option opens the catalog", {"C4"}, {}, "C", true},
        {"an option of another letter", {"C4"}, {}, "L", false},
        {"another system's profile", {}, {"C1", "C4"}, "C", false},
        {"a grant whose option is not listed for the letter", {"M2"}, {}, "M", false},
    };
    for (Engine e : test::testEngines()) {
        for (const Case &c : cases)
            QTest::addRow("%s/%s", qPrintable(test::engineName(e)), c.name)
                << static_cast<int>(e) << c.granted << c.grantedElsewhere << QString::fromLatin1(c.letter) << c.held;
    }
}

void TestOptionPermissions::catalogHubFunction()
{
    QFETCH(QStringList, granted);
    QFETCH(QStringList, grantedElsewhere);
    QFETCH(QString, letter);
    QFETCH(bool, held);
    Fixture f(test::currentEngine(), granted, grantedElsewhere);
    // The same question is put through the backend directly and through a connected
    // TAdoDataSource, and both answers must match the expected one.
    QCOMPARE(userHoldsAnyOption(f.db.backend(), f.user, letter), held);
    TAdoDataSource dataSource(f.db.backend());
    QVERIFY(dataSource.Connect());
    QCOMPARE(userHoldsAnyOption(dataSource, f.user, letter), held);
    QVERIFY(f.db.errors.errors.isEmpty());
}

QTEST_MAIN(TestOptionPermissions)
#include "tst_optionpermissions.moc"
