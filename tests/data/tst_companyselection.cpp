/*
 * Tests which companies a user may choose. companiesOfUserProfile reads the empresas text of the
 * user's first "CA" profile and returns the listed companies with a status; allCompanies lists
 * every company; baseCompany and setBaseCompany read and write the one base-company row. Each
 * Fixture seeds three companies with different references and one user, and each case adds its own
 * profiles. The expected choices show that the displayed name is the trimmed reference, and the
 * company name when the reference is blank or NULL.
 */
#include "data/CompanySelection.h"
#include "data/clsConexion.h"
#include "support/TestDatabase.h"

#include <QTest>

using namespace capa;
using namespace Qt::Literals::StringLiterals;
using capa::test::TestDatabase;

namespace {

// The display name is the reference " Uno " with its blanks trimmed. The company name is not used
// here.
const CompanyChoice uno{1, QStringLiteral("Uno")};
const CompanyChoice dos{2, QStringLiteral("Dos SA de CV")};   // blank reference
const CompanyChoice tres{3, QStringLiteral("Tres SA de CV")}; // no reference

// Three companies, the user "ana" and nothing else.
struct Fixture {
    explicit Fixture(Engine engine) : db(engine, std::nullopt), session(db.session()), connection(db.backend())
    {
        const QString insert =
            QStringLiteral("INSERT INTO empresas (empresa, nombre_empresa, referencia) VALUES (?, ?, ?)");
        session->exec(insert, {1, QStringLiteral("Uno SA de CV"), QStringLiteral(" Uno ")});
        session->exec(insert, {2, QStringLiteral("Dos SA de CV"), QStringLiteral("   ")});
        session->exec(insert, {3, QStringLiteral("Tres SA de CV"), QVariant()});
        session->exec(QStringLiteral("INSERT INTO usuarios (usuario, password) VALUES ('ana', 'x')"));
    }
    // Creates a profile named 'p' for one system and links it to the user through the id just
    // generated. The order of calls decides which profile counts as first.
    void addProfile(const QString &system, const QVariant &companies)
    {
        session->exec(QStringLiteral("INSERT INTO perfiles (nombre, sistema, empresas) VALUES ('p', ?, ?)"),
                      {system, companies});
        session->exec(QStringLiteral("INSERT INTO perfil_usuarios (usuario, idperfil) VALUES ('ana', ?)"),
                      {session->lastInsertId(QStringLiteral("perfiles"), QStringLiteral("idperfil"))});
    }
    qlonglong count(const QString &table)
    {
        return session->scalar(QStringLiteral("SELECT count(*) FROM ") + table).toLongLong();
    }
    TestDatabase db;
    std::unique_ptr<DbSession> session;
    clsConexion connection;
};

} // namespace

// The declaration lets QList<CompanyChoice> be a QTest data column and be compared with QCOMPARE.
Q_DECLARE_METATYPE(QList<capa::CompanyChoice>)

class TestCompanySelection : public QObject {
    Q_OBJECT

private slots:
    void profileCompanies_data();
    void profileCompanies();
    void failedQueryIsNotAnEmptyList_data() { test::addEngineRows(); }
    void failedQueryIsNotAnEmptyList();
    void baseCompany_data() { test::addEngineRows(); }
    void baseCompany();
};

// `profiles`: the user's profiles in the order they are created, each (system, empresas).
void TestCompanySelection::profileCompanies_data()
{
    QTest::addColumn<int>("engine");
    QTest::addColumn<QVariantList>("profiles");
    QTest::addColumn<int>("status");
    QTest::addColumn<QList<CompanyChoice>>("companies");
    // Each profile is a two-item list, system then empresas, unpacked in the test body.
    const auto ca = [](const QVariant &companies) { return QVariant(QVariantList{QStringLiteral("CA"), companies}); };
    const auto rh = [](const QVariant &companies) { return QVariant(QVariantList{QStringLiteral("RH"), companies}); };
    struct Case {
        const char *name;
        QVariantList profiles;
        ProfileCompanies::Status status;
        QList<CompanyChoice> companies;
    };
    // The enclosing characters are dropped whatever they are. Blanks around entries are ignored,
    // and results come in id order, so " ( 3 , 2 ) " gives Dos then Tres. An empty list grants
    // every company. Non-numeric entries are skipped: "(1,x,3;)" keeps only 1, because "3;" is not
    // a number. When no entry is numeric, as in both SQL cases, the status is NoneAllowed.
    const QList<Case> cases{
        {"listed companies", {ca(u"(1,3)"_s)}, ProfileCompanies::Listed, {uno, tres}},
        {"blanks around entries", {ca(u" ( 3 , 2 ) "_s)}, ProfileCompanies::Listed, {dos, tres}},
        {"only the enclosing characters", {ca(u"()"_s)}, ProfileCompanies::Listed, {uno, dos, tres}},
        {"other enclosing characters", {ca(u"[]"_s)}, ProfileCompanies::Listed, {uno, dos, tres}},
        {"empty text", {ca(u""_s)}, ProfileCompanies::Listed, {uno, dos, tres}},
        {"entries that are not numbers grant nothing", {ca(u"(1,x,3;)"_s)}, ProfileCompanies::Listed, {uno}},
        {"companies that do not exist", {ca(u"(7,8)"_s)}, ProfileCompanies::NoneExist, {}},
        {"SQL in the list", {ca(u"(1) or 1=1 --)"_s)}, ProfileCompanies::NoneAllowed, {}},
        {"statement in the list", {ca(u"(1); DELETE FROM empresas; --)"_s)}, ProfileCompanies::NoneAllowed, {}},
        {"NULL list", {ca(QVariant())}, ProfileCompanies::NoneAllowed, {}},
        {"several profiles: the first only", {ca(u"(2)"_s), ca(u"(1,3)"_s)}, ProfileCompanies::Listed, {dos}},
        {"another system's profile is not read", {rh(u"()"_s), ca(u"(2)"_s)}, ProfileCompanies::Listed, {dos}},
        {"only another system's profile", {rh(u"()"_s)}, ProfileCompanies::NoProfile, {}},
        {"no profile", {}, ProfileCompanies::NoProfile, {}},
    };
    for (Engine e : test::testEngines()) {
        for (const Case &c : cases)
            QTest::addRow("%s/%s", qPrintable(test::engineName(e)), c.name)
                << static_cast<int>(e) << c.profiles << static_cast<int>(c.status) << c.companies;
    }
}

void TestCompanySelection::profileCompanies()
{
    QFETCH(QVariantList, profiles);
    QFETCH(int, status);
    QFETCH(QList<CompanyChoice>, companies);
    Fixture f(test::currentEngine());
    for (const QVariant &profile : profiles)
        f.addProfile(profile.toList().at(0).toString(), profile.toList().at(1));

    // The user is passed as " ANA ", so the lookup must ignore surrounding blanks and letter case.
    const ProfileCompanies result = companiesOfUserProfile(f.connection, QStringLiteral(" ANA "));
    QCOMPARE(static_cast<int>(result.status), status);
    QCOMPARE(result.companies, companies);
    // empresas still has three rows, so the SQL text in the lists never ran.
    QCOMPARE(f.count(QStringLiteral("empresas")), 3);
    QVERIFY(f.db.errors.errors.isEmpty());
}

void TestCompanySelection::failedQueryIsNotAnEmptyList()
{
    Fixture f(test::currentEngine());
    f.addProfile(QStringLiteral("CA"), QStringLiteral("()"));
    f.session->exec(QStringLiteral("DROP TABLE empresas"));
    // A failed query yields Failed rather than an empty Listed result.
    QCOMPARE(companiesOfUserProfile(f.connection, QStringLiteral("ana")).status, ProfileCompanies::Failed);
    QCOMPARE(f.db.errors.errors.size(), 1);
    // allCompanies returns no value on failure, unlike an empty list.
    QVERIFY(!allCompanies(f.connection).has_value());
}

// Missing row created, existing row updated, unknown company refused without a change.
void TestCompanySelection::baseCompany()
{
    Fixture f(test::currentEngine());
    QCOMPARE(allCompanies(f.connection), std::optional(QList<CompanyChoice>{uno, dos, tres}));
    // No base company exists before the first set.
    QVERIFY(!capa::baseCompany(f.connection).has_value());

    QVERIFY(setBaseCompany(f.connection, 2));
    QCOMPARE(capa::baseCompany(f.connection), std::optional(dos));
    // The second set updates the row the first one created, so capa_empresaBase keeps a single
    // row.
    QVERIFY(setBaseCompany(f.connection, 1));
    QCOMPARE(capa::baseCompany(f.connection), std::optional(uno));
    QCOMPARE(f.count(QStringLiteral("capa_empresaBase")), 1);
    QVERIFY(f.db.errors.errors.isEmpty());

    // An unknown company is refused with one reported error, and the base stays Uno.
    QVERIFY(!setBaseCompany(f.connection, 99));
    QCOMPARE(f.db.errors.errors.size(), 1);
    QCOMPARE(capa::baseCompany(f.connection), std::optional(uno));
}

QTEST_GUILESS_MAIN(TestCompanySelection)
#include "tst_companyselection.moc"
