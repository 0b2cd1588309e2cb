/*
 * Checks the main window over a throw-away database on each test engine: its caption and company
 * data, the customer-specific buttons, the seeding of report footers, the maintenance run at
 * entry, the gating of module buttons by profile letters, the screens the modules open, and the
 * handling of update scripts. Fixture owns the database, the application data with the logged-in
 * user and company code, a message recorder and a temporary script folder; open() builds a fresh
 * context and window and shows it, which runs the window's initialisation. Each test seeds rows
 * first, opens the window, then inspects controls by object name, recorded messages and database
 * state.
 */
#include "app/AppContext.h"
#include "app/AppData.h"
#include "app/TInicio.h"
#include "data/CompanyCode.h"
#include "data/ReportFooters.h"
#include "data/TAdoDataSource.h"
#include "framework/MessageErrorReporter.h"
#include "framework/MessageService.h"
#include "framework/TForm.h"
#include "programme/TEVALUAR.h"
#include "support/ScreenDriving.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace capa;

namespace {

// Companies of these tests, far from the demo's, so the demo data never decides an outcome.
constexpr qlonglong testCompany = 950;
// A second company whose rows show whether a step is limited to the entered company.
constexpr qlonglong otherCompany = 951;

// The main window over a throw-away database, entered with `user` into `company`.
struct Fixture {
    explicit Fixture(Engine engine, const QString &user = QStringLiteral("admin"))
        : db(engine), app(makeApplicationData(user))
    {
        // The company code is stored before any window opens, so initialisation enters testCompany
        // unless a test overrides it, as the demo-user and module tests do with company 1.
        app.setValue(QStringLiteral("Empresa"), companyCode(testCompany));
    }

    void addCompany(qlonglong company, const QVariant &name, const QVariant &reference = {}, const QVariant &taxId = {},
                    const QVariant &registration = {})
    {
        // Arguments left at their default bind as null values, so a company can lack reference,
        // tax id or registration.
        db.session()->exec(QStringLiteral("INSERT INTO empresas (empresa, nombre_empresa, referencia, rfc, "
                                          "registro_patronal) VALUES (?, ?, ?, ?, ?)"),
                           {company, name, reference, taxId, registration});
    }

    // Opens the window, which runs its initialisation; `backend` defaults to the database's own.
    TInicio &open(std::optional<Backend> backend = std::nullopt)
    {
        // The old window is destroyed before the context is replaced, since it keeps a reference
        // to the context; emplacing first would leave it pointing at destroyed data.
        window.reset();
        // Without an override the backend is the test database's own;
        // failedMaintenanceStopsBeforeFooters passes one with a reduced procedure set and an error
        // reporter.
        context.emplace(AppContext{app, backend.value_or(db.backend()), messages});
        window = std::make_unique<TInicio>(*context);
        // The script folder is set before show, so the initialisation that show triggers already
        // works in the temporary folder.
        window->setUpdateScriptFolder(scripts.path());
        window->show();
        return *window;
    }

    template <typename T = QPushButton>
    T *control(const char *name) const
    {
        // qFatal aborts the run on an unknown name, so a renamed control fails loudly instead of
        // being dereferenced as null.
        T *w = window->findChild<T *>(QString::fromLatin1(name));
        if (!w)
            qFatal("no control %s", name);
        return w;
    }
    // Visibility is judged relative to the window, so a button counts as shown when the window
    // would show it.
    bool shown(const char *name) const { return control<QWidget>(name)->isVisibleTo(window.get()); }

    test::TestDatabase db;
    AppData app;
    RecordingMessageService messages;
    QTemporaryDir scripts;
    std::optional<AppContext> context; // outlives the window, which keeps a reference
    // Declared after context, the window is destroyed first, which keeps the reference it holds
    // valid for its whole life.
    std::unique_ptr<TInicio> window;
};

struct FooterRow {
    QString name;
    QString text;
    QString topText;
};

QList<FooterRow> footers(test::TestDatabase &db, qlonglong company)
{
    // Ordered by name so the before and after lists compare position by position.
    const ResultSet rs = db.session()->query(QStringLiteral("SELECT nombre, texto, textosup FROM capa_piedepagina "
                                                            "WHERE empresa = ? ORDER BY nombre"),
                                             {company});
    QList<FooterRow> rows;
    for (const Row &r : rs.rows)
        rows.append({r.at(0).toString(), r.at(1).toString(), r.at(2).toString()});
    return rows;
}

void addFooter(test::TestDatabase &db, qlonglong company, const QString &name, const QString &text)
{
    // Custom rows carry non-empty text and a top text with " arriba" appended, which sets them
    // apart from seeded rows, whose texts are empty.
    db.session()->exec(QStringLiteral("INSERT INTO capa_piedepagina (empresa, nombre, reporte, ubicacion, lado, texto, "
                                      "ladosup, textosup) VALUES (?, ?, ?, ?, 'D', ?, 'D', ?)"),
                       {company, name, QStringLiteral("rptPropio"), QStringLiteral("Reportes/Propio"), text,
                        text + QStringLiteral(" arriba")});
}

// One data row per engine and case, tagged "<engine>/<case>"; the column "engine" comes first.
template <typename AddCase>
void perEngine(AddCase addCase)
{
    // Calls addCase once for each engine under test, passing the engine and the name used in the
    // row tag.
    for (Engine e : test::testEngines())
        addCase(e, test::engineName(e));
}

// gatedButtons and stopSigns are parallel: the sign at index i must be shown exactly when the
// button at index i is hidden, as the gating tests check pair by pair.
const QStringList gatedButtons{QStringLiteral("btnA"), QStringLiteral("btnB"),         QStringLiteral("btnC"),
                               QStringLiteral("BtnD"), QStringLiteral("btnE"),         QStringLiteral("btnF"),
                               QStringLiteral("btnG"), QStringLiteral("btnMatrizORVE")};
const QStringList stopSigns{QStringLiteral("BtnBloqueaA"), QStringLiteral("btnBloqueaB"), QStringLiteral("BtnBloqueaC"),
                            QStringLiteral("BtnBloqueaD"), QStringLiteral("BtnBloqueaE"), QStringLiteral("BtnBloqueaF"),
                            QStringLiteral("BtnBloqueaG"), QStringLiteral("BtnBloqueaM")};

} // namespace

class TestTInicio : public QObject {
    Q_OBJECT

private slots:
    void modulesOpenTheirScreens_data();
    void modulesOpenTheirScreens();
    void unbuiltModulesSayInDevelopment_data();
    void unbuiltModulesSayInDevelopment();
    void developmentRecordOpensWithoutOwner();
    void showsCompanyIdentity_data();
    void showsCompanyIdentity();
    void customerButtonsFollowRegistrationAndTaxId_data();
    void customerButtonsFollowRegistrationAndTaxId();
    void seedsFootersOnlyWhenMissing_data();
    void seedsFootersOnlyWhenMissing();
    void failedMaintenanceStopsBeforeFooters_data() { test::addEngineRows(); }
    void failedMaintenanceStopsBeforeFooters();
    void maintenanceReplacesObsoleteStandards_data() { test::addEngineRows(); }
    void maintenanceReplacesObsoleteStandards();
    void gatesModulesByProfileLetters_data();
    void gatesModulesByProfileLetters();
    void demoUsersSeeTheirModules_data();
    void demoUsersSeeTheirModules();
    void evaluationNeedsQuestions_data();
    void evaluationNeedsQuestions();
    void removesOnlyObsoleteScripts();
    void runsADroppedUpdateScriptOnce_data() { test::addEngineRows(); }
    void runsADroppedUpdateScriptOnce();
    void manualWithoutAddressSaysSo();
    void connectsTheApplicationData();
};

void TestTInicio::showsCompanyIdentity_data()
{
    QTest::addColumn<int>("engine");
    QTest::addColumn<bool>("exists");
    QTest::addColumn<QVariant>("reference");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("rp");
    perEngine([](Engine e, const QString &engine) {
        // Each row starts with the engine column; the helper returns the row so the case columns
        // can be streamed after it.
        const auto row = [&](const char *name) -> QTestData & {
            return QTest::addRow("%s/%s", qPrintable(engine), name) << static_cast<int>(e);
        };
        row("reference name") << true << QVariant(QStringLiteral("Aceros")) << QStringLiteral("Calvento -- Aceros")
                              << QStringLiteral("RP: Y1234567890");
        // A null or all-blank reference falls back to the full company name in the caption.
        row("no reference") << true << QVariant() << QStringLiteral("Calvento -- Aceros del Norte, S.A. de C.V.")
                            << QStringLiteral("RP: Y1234567890");
        row("blank reference") << true << QVariant(QStringLiteral("   "))
                               << QStringLiteral("Calvento -- Aceros del Norte, S.A. de C.V.")
                               << QStringLiteral("RP: Y1234567890");
        // A company the procedure does not know: nothing after the separators.
        row("unknown company") << false << QVariant() << QStringLiteral("Calvento -- ") << QStringLiteral("RP: ");
    });
}

void TestTInicio::showsCompanyIdentity()
{
    QFETCH(bool, exists);
    QFETCH(QVariant, reference);
    Fixture f(test::currentEngine());
    if (exists)
        f.addCompany(testCompany, QStringLiteral("Aceros del Norte, S.A. de C.V."), reference,
                     QStringLiteral("ANO010101AB1"), QStringLiteral("Y1234567890"));

    TInicio &w = f.open();
    QTEST(w.windowTitle(), "caption");
    QTEST(f.control<QLabel>("lblRP")->text(), "rp");
    if (exists) {
        // Initialisation copies the company's name, tax id and registration into the application
        // data; tax id and registration are compared trimmed because they may come back padded.
        QCOMPARE(f.app.text(QStringLiteral("NombreEmpresa")), QStringLiteral("Aceros del Norte, S.A. de C.V."));
        QCOMPARE(f.app.text(QStringLiteral("RFCEmpresa")).trimmed(), QStringLiteral("ANO010101AB1"));
        QCOMPARE(f.app.text(QStringLiteral("RegistroPatronalEmpresa")).trimmed(), QStringLiteral("Y1234567890"));
    }
    // The code is set on the window even when no company row matches.
    QCOMPARE(w.Empresa, companyCode(testCompany));
}

void TestTInicio::customerButtonsFollowRegistrationAndTaxId_data()
{
    QTest::addColumn<int>("engine");
    QTest::addColumn<QString>("registration");
    QTest::addColumn<QString>("taxId");
    QTest::addColumn<bool>("matrix");
    QTest::addColumn<bool>("isr");
    QTest::addColumn<bool>("stps");
    perEngine([](Engine e, const QString &engine) {
        const auto row = [&](const char *name) -> QTestData & {
            return QTest::addRow("%s/%s", qPrintable(engine), name) << static_cast<int>(e);
        };
        const QString other = QStringLiteral("Y1234567890");
        // Only the exact registration of this row shows btnMatriz; one character short, lower case
        // or padded hides it, so the match is exact and case-sensitive without trimming.
        row("matrix registration") << QStringLiteral("C7150492316") << QStringLiteral("ANO010101AB1") << true << false
                                   << false;
        row("registration one short") << QStringLiteral("C715049231") << QString() << false << false << false;
        row("registration lower case") << QStringLiteral("c7150492316") << QString() << false << false << false;
        // The server keeps registrations in eleven characters; only an embedded file written before sizes
        // were enforced holds a padded one.
        if (e == Engine::SQLite) {
            row("registration, leading blank")
                << QStringLiteral(" C7150492316") << QString() << false << false << false;
            row("registration, trailing blank")
                << QStringLiteral("C7150492316 ") << QString() << false << false << false;
        }
        // The btnISR tax id still matches with blanks around it but not with a character missing.
        row("development tax id") << other << QStringLiteral("QWR910412K27") << false << true << false;
        row("development tax id, leading blank") << other << QStringLiteral(" QWR910412K27") << false << true << false;
        row("development tax id, trailing blank") << other << QStringLiteral("QWR910412K27 ") << false << true << false;
        row("development tax id one short") << other << QStringLiteral("QWR910412K2") << false << false << false;
        // The btnDocumentoSTPS tax id likewise matches after trimming but not in lower case.
        row("stps tax id") << other << QStringLiteral("B5521300407") << false << false << true;
        row("stps tax id, blanks around") << other << QStringLiteral(" B5521300407 ") << false << false << true;
        row("stps tax id lower case") << other << QStringLiteral("b5521300407") << false << false << false;
        row("ordinary company") << other << QStringLiteral("ANO010101AB1") << false << false << false;
    });
}

void TestTInicio::customerButtonsFollowRegistrationAndTaxId()
{
    QFETCH(QString, registration);
    QFETCH(QString, taxId);
    Fixture f(test::currentEngine());
    // A padded registration only an embedded file written before sizes were enforced can hold.
    if (registration.size() > 11)
        f.db.session()->exec(QStringLiteral("DROP TRIGGER empresas_limites_ins"));
    f.addCompany(testCompany, QStringLiteral("Cliente"), {}, taxId, registration);

    f.open();
    QTEST(f.shown("btnMatriz"), "matrix");
    QTEST(f.shown("btnISR"), "isr");
    QTEST(f.shown("btnDocumentoSTPS"), "stps");
    // btnCatalogos stays hidden in every case.
    QVERIFY(!f.shown("btnCatalogos"));
}

void TestTInicio::seedsFootersOnlyWhenMissing_data()
{
    QTest::addColumn<int>("engine");
    QTest::addColumn<int>("existing"); // footer rows of the company before it is entered
    QTest::addColumn<bool>("seeded");
    perEngine([](Engine e, const QString &engine) {
        // Fewer than two existing footer rows count as missing: with 0 or 1 the company ends with
        // the default set, with 2 or 3 its rows are left as they were.
        for (const auto &[existing, seeded] : {std::pair{0, true}, {1, true}, {2, false}, {3, false}})
            QTest::addRow("%s/%d rows", qPrintable(engine), existing) << static_cast<int>(e) << existing << seeded;
    });
}

void TestTInicio::seedsFootersOnlyWhenMissing()
{
    QFETCH(int, existing);
    QFETCH(bool, seeded);
    Fixture f(test::currentEngine());
    f.addCompany(testCompany, QStringLiteral("Con pies"));
    f.addCompany(otherCompany, QStringLiteral("Vecina"));
    // Clearing both companies first makes the count before opening exactly `existing` and leaves
    // the neighbour with its one row.
    f.db.session()->exec(QStringLiteral("DELETE FROM capa_piedepagina WHERE empresa IN (?, ?)"),
                         {testCompany, otherCompany});
    for (int i = 0; i < existing; ++i)
        addFooter(f.db, testCompany, QStringLiteral("Propio %1").arg(i), QStringLiteral("Texto %1").arg(i));
    addFooter(f.db, otherCompany, QStringLiteral("Asistencia"), QStringLiteral("De la vecina"));
    const QList<FooterRow> before = footers(f.db, testCompany);
    const QList<FooterRow> neighbour = footers(f.db, otherCompany);

    f.open();
    QVERIFY2(f.db.errors.errors.isEmpty(), qPrintable(f.db.errors.errors.value(0).text()));

    const QList<FooterRow> after = footers(f.db, testCompany);
    if (seeded) {
        // Seeding replaces rather than adds: with one custom row beforehand, only the default
        // names remain afterwards, each with empty texts.
        QCOMPARE(after.size(), defaultReportFooters().size());
        QStringList expected;
        for (const ReportFooterSeed &r : defaultReportFooters())
            expected << QString::fromUtf8(r.name);
        expected.sort();
        QStringList names;
        for (const FooterRow &r : after) {
            names << r.name;
            QVERIFY2(r.text.isEmpty() && r.topText.isEmpty(), qPrintable(r.name));
        }
        QCOMPARE(names, expected);
        // One seeded row checked in full: its report, location and both sides.
        const ResultSet dc3 = f.db.session()->query(
            QStringLiteral(
                "SELECT reporte, ubicacion, lado, ladosup FROM capa_piedepagina WHERE empresa = ? AND nombre = ?"),
            {testCompany, QStringLiteral("Constancia de Formacion")});
        QCOMPARE(dc3.rows.size(), 1);
        QCOMPARE(dc3.rows.at(0),
                 (Row{QStringLiteral("rptConstanciaDC3"), QStringLiteral("Reportes/Constancia de Formación"),
                      QStringLiteral("I"), QStringLiteral("I")}));
    } else {
        QCOMPARE(after.size(), before.size());
        for (int i = 0; i < after.size(); ++i) {
            QCOMPARE(after.at(i).name, before.at(i).name);
            QCOMPARE(after.at(i).text, before.at(i).text);
            QCOMPARE(after.at(i).topText, before.at(i).topText);
        }
    }
    // The neighbour's footer survives unchanged, so seeding touches only the entered company.
    const QList<FooterRow> neighbourAfter = footers(f.db, otherCompany);
    QCOMPARE(neighbourAfter.size(), 1);
    QCOMPARE(neighbourAfter.at(0).name, neighbour.at(0).name);
    QCOMPARE(neighbourAfter.at(0).text, neighbour.at(0).text);
}

void TestTInicio::failedMaintenanceStopsBeforeFooters()
{
    Fixture f(test::currentEngine());
    f.addCompany(testCompany, QStringLiteral("Sin catálogos STPS"));
    f.db.session()->exec(QStringLiteral("DELETE FROM capa_piedepagina WHERE empresa = ?"), {testCompany});
    f.db.session()->exec(QStringLiteral("INSERT INTO capa_programacion (empresa, idcurso, norma) VALUES (?, ?, ?)"),
                         {testCompany, 1, QStringLiteral("NOM-035")});
    // The same procedures but the second maintenance call's.
    ProcedureRegistry reduced;
    // Copies every registered procedure except the named maintenance one, compared ignoring case,
    // so calling it at entry fails.
    for (const QString &name : f.db.procedures.names()) {
        if (name.compare(QStringLiteral("capaSTPSActualizaCatalogosSTPS2016"), Qt::CaseInsensitive) != 0)
            reduced.add(*f.db.procedures.find(name));
    }
    // Database errors are passed to the message recorder, so the failure shows up there as a
    // message.
    MessageErrorReporter shown(f.messages);

    TInicio &w = f.open(Backend{f.db.configPath(), &reduced, &shown});

    // The failure does not close the window; exactly one Stop message is shown, starting with the
    // failed call and the company number.
    QVERIFY(w.isVisible());
    QCOMPARE(f.messages.messages.size(), 1);
    const MessageService::Message &m = f.messages.messages.at(0);
    QCOMPARE(m.kind, MessageService::Kind::Stop);
    QVERIFY2(m.text.startsWith(QStringLiteral("ADODB:Execute( 'exec capaSTPSActualizaCatalogosSTPS2016 950' )\n")),
             qPrintable(m.text));
    // Footers cleared above stay empty and NOM-035 stays in place: neither footer seeding nor the
    // standard's replacement took place after the failed call.
    QVERIFY(footers(f.db, testCompany).isEmpty());
    QCOMPARE(f.db.session()
                 ->scalar(QStringLiteral("SELECT norma FROM capa_programacion WHERE empresa = ?"), {testCompany})
                 .toString(),
             QStringLiteral("NOM-035"));
}

void TestTInicio::maintenanceReplacesObsoleteStandards()
{
    Fixture f(test::currentEngine());
    f.addCompany(testCompany, QStringLiteral("Normas"));
    f.addCompany(otherCompany, QStringLiteral("Vecina"));
    const QString insert = QStringLiteral("INSERT INTO capa_programacion (empresa, idcurso, norma) VALUES (?, ?, ?)");
    const QList<std::pair<QVariant, QString>> cases{
        {QStringLiteral("NOM-035"), QStringLiteral("CFRM0250.01")},
        {QVariant(), QStringLiteral("CFRM0250.01")},
        {QStringLiteral("NIL"), QStringLiteral("CFRM0250.01")},
        {QStringLiteral("ISO-9001"), QStringLiteral("ISO-9001")},
        {QStringLiteral("XNOM"), QStringLiteral("XNOM")},
    };
    // Even indices go to testCompany and odd ones to otherCompany, each with its own course id 100
    // + i, so every row can be read back alone.
    for (int i = 0; i < cases.size(); ++i)
        f.db.session()->exec(insert, {i % 2 ? otherCompany : testCompany, 100 + i, cases.at(i).first});

    f.open();

    QVERIFY2(f.db.errors.errors.isEmpty(), qPrintable(f.db.errors.errors.value(0).text()));
    for (int i = 0; i < cases.size(); ++i) {
        const QVariant norma =
            f.db.session()->scalar(QStringLiteral("SELECT norma FROM capa_programacion WHERE idcurso = ?"), {100 + i});
        // NOM-035 and NIL in the test company and the null in the neighbour all become the
        // replacement standard, while ISO-9001 and XNOM stay; the neighbour's row shows the step
        // is not limited to the entered company, and XNOM shows values are not matched by
        // containing NOM.
        QCOMPARE(norma.toString(), cases.at(i).second);
    }
}

void TestTInicio::gatesModulesByProfileLetters_data()
{
    QTest::addColumn<int>("engine");
    QTest::addColumn<QString>("lettersCA"); // functions of a profile of this program
    QTest::addColumn<QString>("lettersRH"); // functions of a profile of another system
    QTest::addColumn<QStringList>("open");
    QTest::addColumn<bool>("catalogStop");
    perEngine([](Engine e, const QString &engine) {
        const auto row = [&](const char *name) -> QTestData & {
            return QTest::addRow("%s/%s", qPrintable(engine), name) << static_cast<int>(e);
        };
        row("no profile") << QString() << QString() << QStringList() << true;
        // These letters open all eight gated buttons and hide the catalog stop.
        row("every module") << QStringLiteral("GHIJKREMT") << QString() << gatedButtons << false;
        // Either E or F alone opens btnG and nothing else.
        row("E without F") << QStringLiteral("E") << QString() << QStringList{QStringLiteral("btnG")} << true;
        row("F without E") << QStringLiteral("F") << QString() << QStringList{QStringLiteral("btnG")} << true;
        // Letters under the other system's profile open nothing, even the full set.
        row("letters of another system") << QString() << QStringLiteral("GHIJKREFMTSLABCD") << QStringList() << true;
        // Only the letters of this program's profile count: G and K open btnA and btnE, while R
        // and M under the other system add nothing.
        row("mixed systems") << QStringLiteral("GK") << QStringLiteral("RM")
                             << QStringList{QStringLiteral("btnA"), QStringLiteral("btnE")} << true;
        // Any single catalog letter hides the catalog stop without opening a module.
        for (const char *letter : {"T", "S", "L", "A", "B", "C", "D"}) {
            QTest::addRow("%s/catalog %s only", qPrintable(engine), letter)
                << static_cast<int>(e) << QString::fromLatin1(letter) << QString() << QStringList() << false;
        }
        row("catalog letter elsewhere only") << QString() << QStringLiteral("T") << QStringList() << true;
    });
}

void TestTInicio::gatesModulesByProfileLetters()
{
    QFETCH(QString, lettersCA);
    QFETCH(QString, lettersRH);
    QFETCH(QStringList, open);
    QFETCH(bool, catalogStop);
    const QString user = QStringLiteral("prueba_permisos");
    Fixture f(test::currentEngine(), user);
    f.addCompany(testCompany, QStringLiteral("Permisos"));
    {
        auto s = f.db.session();
        Transaction t(*s);
        // One profile per system that has letters, linked to the user, with one function row per
        // letter whose option is the letter followed by 1.
        for (const auto &[system, letters] :
             {std::pair{QStringLiteral("CA"), lettersCA}, {QStringLiteral("RH"), lettersRH}}) {
            if (letters.isEmpty())
                continue;
            s->exec(QStringLiteral("INSERT INTO perfiles (nombre, sistema, empresas) VALUES (?, ?, ?)"),
                    {QStringLiteral("Perfil ") + system, system, QStringLiteral("()")});
            const qlonglong profile = s->lastInsertId(QStringLiteral("perfiles"), QStringLiteral("idperfil"));
            s->exec(QStringLiteral("INSERT INTO perfil_usuarios (usuario, idperfil) VALUES (?, ?)"), {user, profile});
            for (const QChar letter : letters)
                s->exec(QStringLiteral("INSERT INTO perfil_funcion (idperfil, funcion, opcion) VALUES (?, ?, ?)"),
                        {profile, QString(letter), QString(letter) + QLatin1Char('1')});
        }
        // Committed before open so the window's own session sees the profile.
        t.commit();
    }

    f.open();
    for (int i = 0; i < gatedButtons.size(); ++i) {
        const bool expected = open.contains(gatedButtons.at(i));
        QVERIFY2(f.shown(qPrintable(gatedButtons.at(i))) == expected, qPrintable(gatedButtons.at(i)));
        QVERIFY2(f.shown(qPrintable(stopSigns.at(i))) == !expected, qPrintable(stopSigns.at(i)));
    }
    // btnH is shown whatever the profile.
    QVERIFY(f.shown("btnH"));
    QCOMPARE(f.shown("btnBloqueaCat"), catalogStop);
}

void TestTInicio::demoUsersSeeTheirModules_data()
{
    QTest::addColumn<int>("engine");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QStringList>("open");
    QTest::addColumn<bool>("catalogStop");
    perEngine([](Engine e, const QString &engine) {
        QTest::addRow("%s/admin", qPrintable(engine))
            << static_cast<int>(e) << QStringLiteral("admin") << gatedButtons << false;
        // Typed in capitals at login, which accepts it: the same user, the same modules.
        QTest::addRow("%s/ADMIN", qPrintable(engine))
            << static_cast<int>(e) << QStringLiteral("ADMIN") << gatedButtons << false;
        // Printing options of programming, attendance, grades and courses, and the reports; enrollment
        // only through its payroll profile, which is not this program's.
        QTest::addRow("%s/consulta", qPrintable(engine)) << static_cast<int>(e) << QStringLiteral("consulta")
                                                         << QStringList{QStringLiteral("btnA"), QStringLiteral("btnC"),
                                                                        QStringLiteral("BtnD"), QStringLiteral("btnF")}
                                                         << false;
    });
}

void TestTInicio::demoUsersSeeTheirModules()
{
    QFETCH(QString, user);
    QFETCH(QStringList, open);
    Fixture f(test::currentEngine(), user);
    // These cases use the demo users' own profiles, so the company code is set to 1 instead of
    // testCompany.
    f.app.setValue(QStringLiteral("Empresa"), companyCode(1));

    f.open();
    for (int i = 0; i < gatedButtons.size(); ++i) {
        const bool expected = open.contains(gatedButtons.at(i));
        QVERIFY2(f.shown(qPrintable(gatedButtons.at(i))) == expected, qPrintable(gatedButtons.at(i)));
        QVERIFY2(f.shown(qPrintable(stopSigns.at(i))) == !expected, qPrintable(stopSigns.at(i)));
    }
    // QTEST compares with the catalogStop column of the current data row.
    QTEST(f.shown("btnBloqueaCat"), "catalogStop");
}

void TestTInicio::modulesOpenTheirScreens_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("screen");
    QTest::newRow("programme") << "btnA"
                               << "TFiltroProg";
    QTest::newRow("attendance") << "btnC"
                                << "TAsistencia";
    QTest::newRow("grades") << "BtnD"
                            << "TCalificacion";
}

// Each module opens modally with the whole hand-over: connection, company, its name and the user.
void TestTInicio::modulesOpenTheirScreens()
{
    QFETCH(QString, button);
    Fixture f(Engine::SQLite);
    f.app.setValue(QStringLiteral("Empresa"), companyCode(1));
    f.open();
    QString opened, company, user;
    bool connected = false;
    // runWhileModal clicks the button and, while the modal screen runs, hands it to the callback;
    // closing it there lets the click return.
    test::runWhileModal([&] { f.control(qPrintable(button))->click(); },
                        [&](QWidget *modal) {
                            opened = modal->objectName();
                            if (auto *form = qobject_cast<TForm *>(modal)) {
                                company = form->Empresa;
                                connected = form->CNX != nullptr;
                                // The user comes from the fixture's default login, admin.
                                user = form->objUsuario ? form->objUsuario->GetUsuario() : QString();
                            }
                            modal->close();
                        });
    QTEST(opened, "screen");
    QCOMPARE(company, companyCode(1));
    QVERIFY(connected);
    QCOMPARE(user, QStringLiteral("admin"));
}

void TestTInicio::unbuiltModulesSayInDevelopment_data()
{
    QTest::addColumn<QString>("button");
    for (const char *button : {"btnMatrizORVE", "btnMatriz", "btnDocumentoSTPS"})
        QTest::newRow(button) << QString::fromLatin1(button);
}

// A module whose screen is not built yet answers, rather than doing nothing.
void TestTInicio::unbuiltModulesSayInDevelopment()
{
    QFETCH(QString, button);
    Fixture f(Engine::SQLite);
    f.app.setValue(QStringLiteral("Empresa"), companyCode(1));
    f.open();
    f.control(qPrintable(button))->click();
    // The only reply is a message with this text; no screen opens.
    QCOMPARE(f.messages.texts(), QStringList{QStringLiteral("En desarrollo")});
}

// The development record opens modally with the connection and the company only.
void TestTInicio::developmentRecordOpensWithoutOwner()
{
    Fixture f(Engine::SQLite);
    f.app.setValue(QStringLiteral("Empresa"), companyCode(1));
    f.open();
    QString opened, company;
    bool connected = false, withUser = true;
    test::runWhileModal([&] { f.control("btnISR")->click(); },
                        [&](QWidget *modal) {
                            opened = modal->objectName();
                            if (auto *form = qobject_cast<TForm *>(modal)) {
                                company = form->Empresa;
                                connected = form->CNX != nullptr;
                                withUser = form->objUsuario != nullptr;
                            }
                            modal->close();
                        });
    QCOMPARE(opened, QStringLiteral("TREGISTRODESARROLLO"));
    QCOMPARE(company, companyCode(1));
    QVERIFY(connected);
    // Unlike the modules, this screen receives no user.
    QVERIFY(!withUser);
    QVERIFY(f.messages.texts().isEmpty());
}

void TestTInicio::evaluationNeedsQuestions_data()
{
    QTest::addColumn<int>("engine");
    QTest::addColumn<QString>("state");
    QTest::addColumn<QStringList>("said");
    perEngine([](Engine e, const QString &engine) {
        QTest::addRow("%s/questions", qPrintable(engine))
            << static_cast<int>(e) << QStringLiteral("questions") << QStringList();
        QTest::addRow("%s/no questions", qPrintable(engine))
            << static_cast<int>(e) << QStringLiteral("none")
            << QStringList{QStringLiteral(
                   "Debe crear los catalogos para la evaluacion en la opción Letra H (Catalogos) / Opción G-Evaluar")};
        QTest::addRow("%s/unreadable", qPrintable(engine))
            << static_cast<int>(e) << QStringLiteral("unreadable")
            << QStringList{QStringLiteral(
                   "Debe crear los catalogos para la evaluacion en la opción, Letra H (Catalogos) / Opción G-Evaluar")};
    });
}

void TestTInicio::evaluationNeedsQuestions()
{
    QFETCH(QString, state);
    Fixture f(test::currentEngine());
    f.addCompany(testCompany, QStringLiteral("Evaluaciones"));
    f.addCompany(otherCompany, QStringLiteral("Vecina"));
    const QString insert =
        QStringLiteral("INSERT INTO capa_EvalPregunta (empresa, idtipo, texto, orden) VALUES (?, 1, ?, 1)");
    // A question of the neighbour company must not count for the entered one.
    f.db.session()->exec(insert, {otherCompany, QStringLiteral("¿De otra empresa?")});
    if (state == QLatin1String("questions")) {
        auto session = f.db.session();
        session->exec(QStringLiteral("INSERT INTO capa_evaltipopregunta (empresa, tipo) VALUES (?, 'Curso')"),
                      {testCompany});
        session->exec(
            QStringLiteral("INSERT INTO capa_EvalPregunta (empresa, idtipo, texto, orden) VALUES (?, ?, ?, 1)"),
            {testCompany, session->lastInsertId(QStringLiteral("capa_evaltipopregunta"), QStringLiteral("idtipo")),
             QStringLiteral("¿Se cumplió el objetivo?")});
    }

    f.open();
    // Opening says nothing in any state, since the table is dropped only afterwards.
    QVERIFY(f.messages.messages.isEmpty());
    if (state == QLatin1String("unreadable"))
        f.db.session()->exec(QStringLiteral("DROP TABLE capa_EvalPregunta"));
    // With questions the capture screen opens, for this company and with its type set.
    QString opened, tipo;
    const auto press = [&] { f.control("btnE")->click(); };
    if (state == QLatin1String("questions"))
        test::runWhileModal(press, [&](QWidget *modal) {
            opened = modal->objectName();
            if (auto *capture = qobject_cast<TEVALUAR *>(modal))
                tipo = capture->tipo;
            modal->close();
        });
    else
        press();

    QCOMPARE(opened, state == QLatin1String("questions") ? QStringLiteral("TEVALUAR") : QString());
    QCOMPARE(tipo, state == QLatin1String("questions") ? QStringLiteral("Capacitacion") : QString());
    QTEST(f.messages.texts(), "said");
    QCOMPARE(f.db.errors.errors.size(), state == QLatin1String("unreadable") ? 1 : 0);
}

void TestTInicio::removesOnlyObsoleteScripts()
{
    Fixture f(Engine::SQLite);
    const QDir folder(f.scripts.path());
    // Some of the obsolete scripts (the others are missing, which is fine) beside scripts still in use.
    const QStringList present{QStringLiteral("ActualDBCapacitacion_Corvana.Sql"),
                              QStringLiteral("ActualizaCapacitacion_3.sql"),
                              QStringLiteral("ActualizacionProcedimientoCursos.sql")};
    const QStringList kept{QStringLiteral("ActualizaCapacitacion_7.sql"),
                           QStringLiteral("ActualizaCapacitacion_1.sql.bak")};
    // Empty files suffice; each QFile closes at the end of its iteration.
    for (const QString &name : present + kept) {
        QFile file(folder.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }

    f.open();
    QStringList left = folder.entryList(QDir::Files);
    left.sort();
    QStringList expected = kept;
    expected.sort();
    // Only the kept files remain: a numbered script not listed and a .bak copy survive, and the
    // mixed-case .Sql name is still removed.
    QCOMPARE(left, expected);
}

void TestTInicio::manualWithoutAddressSaysSo()
{
    Fixture f(Engine::SQLite);
    f.open();
    // No manual address is configured here, so the button answers with one Information message
    // mentioning MANUAL.
    f.control("oBtnBmp1")->click();
    QCOMPARE(f.messages.messages.size(), 1);
    QCOMPARE(f.messages.messages.at(0).kind, MessageService::Kind::Information);
    QVERIFY(f.messages.messages.at(0).text.contains(QStringLiteral("MANUAL")));
}

void TestTInicio::connectsTheApplicationData()
{
    Fixture f(Engine::SQLite);
    f.addCompany(testCompany, QStringLiteral("Conectada"));
    // The application data has no data source until a window opens.
    QVERIFY(!f.app.oAdo());

    f.open();
    QVERIFY(f.app.oAdo());
    QVERIFY(f.app.oAdo()->isConnected());
    // Opening connects the data source and records the database name.
    QCOMPARE(f.app.text(QStringLiteral("cDataBase")), QStringLiteral("capa"));
    // Closing the window keeps the data source of the application data alive.
    f.window.reset();
    QVERIFY(f.app.oAdo()->isConnected());
}

void TestTInicio::runsADroppedUpdateScriptOnce()
{
    Fixture f(test::currentEngine());
    f.addCompany(testCompany, QStringLiteral("Actualizada"));
    QFile script(QDir(f.scripts.path()).filePath(QStringLiteral("ActualDBPrueba.sql")));
    QVERIFY(script.open(QIODevice::WriteOnly));
    // Two batches separated by GO lines: the table creation and one insert.
    script.write("CREATE TABLE prueba_actualiza (id integer)\nGO\nINSERT INTO prueba_actualiza (id) VALUES (1)\nGO\n");
    script.close();

    // Each entry into a company runs the update; the second finds the script registered.
    f.open();
    f.open();

    auto session = f.db.session();
    // A second run would fail on the existing table or insert a second row; one row and one
    // registry entry show the script ran once.
    QCOMPARE(session->scalar(QStringLiteral("SELECT count(*) FROM prueba_actualiza")).toInt(), 1);
    QCOMPARE(session
                 ->scalar(QStringLiteral("SELECT count(*) FROM ActualizaDB WHERE Script = ?"),
                          {QStringLiteral("ActualDBPrueba.sql")})
                 .toInt(),
             1);
    // No messages were shown across both openings.
    QVERIFY2(f.messages.messages.isEmpty(), qPrintable(f.messages.texts().join(QLatin1Char('\n'))));
}

// The moc include compiles the meta-object code of the Q_OBJECT test class declared in this source
// file.
QTEST_MAIN(TestTInicio)
#include "tst_tinicio.moc"
