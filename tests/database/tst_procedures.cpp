/*
 * Runs stored procedures through DbSession on every test engine and checks them against direct SQL
 * and against each other. The checks cover company lookup with padded-text and numeric arguments,
 * the same call given as a Call or as command text, refusal of writes for companies that do not
 * exist, user permission checks, and two maintenance procedures that must change nothing when run
 * again and restore only deleted catalogue rows. Each test builds its own TestDatabase and takes a
 * session from it. snapshot and keys read the tables before and after a procedure runs, so a test
 * can prove what changed and what did not.
 */
#include "data/DbSession.h"
#include "support/DatabaseContents.h"
#include "support/TestDatabase.h"

#include <QCryptographicHash>
#include <QTest>

using namespace capa;
using capa::test::TestDatabase;

namespace {

// Row count of every table, and a fingerprint of the companies' own rows.
struct Snapshot {
    // Compared whole by the defaulted operator==, so a change in any single table's count makes
    // two snapshots differ.
    QMap<QString, qlonglong> counts;
    // SHA-256 digest of every value returned by the four queries in snapshot, taken in query
    // order.
    QByteArray companyRows;
    bool operator==(const Snapshot &) const = default;
};

// Each value is hashed as UTF-8 text followed by a 0x1f separator, so neighbouring values cannot
// merge: "1","23" and "12","3" give different digests.
Snapshot snapshot(DbSession &s)
{
    Snapshot shot;
    shot.counts = test::rowCounts(s);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // The ORDER BY clauses fix the row order, so the digest changes only when the content does.
    for (const QString &sql : {QStringLiteral("SELECT * FROM empresas ORDER BY empresa"),
                               QStringLiteral("SELECT * FROM empleados ORDER BY empresa, codigo"),
                               QStringLiteral("SELECT * FROM llaves ORDER BY empresa, codigo"),
                               QStringLiteral("SELECT * FROM capa_empresaBase")}) {
        for (const Row &row : s.query(sql).rows) {
            for (const QVariant &v : row)
                hash.addData(v.toString().toUtf8() + '\x1f');
        }
    }
    shot.companyRows = hash.result();
    return shot;
}

// Returns the first column of each row as text, in the order the query gives them; an empty result
// gives an empty list.
QStringList keys(DbSession &s, const QString &sql)
{
    QStringList list;
    for (const Row &r : s.query(sql).rows)
        list << r.value(0).toString();
    return list;
}

} // namespace

class TestProcedures : public QObject {
    Q_OBJECT

private slots:
    void companyInformation_data();
    void companyInformation();
    void companyInformationThroughExecText_data() { test::addEngineRows(); }
    void companyInformationThroughExecText();
    void unknownCompanyHasNoInformation_data() { test::addEngineRows(); }
    void unknownCompanyHasNoInformation();
    void noWriteForACompanyThatDoesNotExist_data();
    void noWriteForACompanyThatDoesNotExist();
    void userPermissions_data();
    void userPermissions();
    void maintenanceIsIdempotent_data();
    void maintenanceIsIdempotent();
    void maintenanceRestoresOnlyWhatIsMissing_data() { test::addEngineRows(); }
    void maintenanceRestoresOnlyWhatIsMissing();
};

// Four rows per engine: companies 1 and 12, each once as an eight-character right-aligned text ("
// 1", "      12") and once as a number. The procedure must treat both forms alike.
void TestProcedures::companyInformation_data()
{
    QTest::addColumn<int>("engine");
    QTest::addColumn<qlonglong>("company");
    QTest::addColumn<QVariant>("argument");
    for (Engine e : test::testEngines()) {
        const QByteArray engineName = test::engineName(e).toLatin1();
        const char *name = engineName.constData();
        const int engine = static_cast<int>(e);
        QTest::addRow("%s/text with blanks", name) << engine << 1LL << QVariant(QStringLiteral("       1"));
        QTest::addRow("%s/number", name) << engine << 1LL << QVariant(1LL);
        QTest::addRow("%s/two digits with blanks", name) << engine << 12LL << QVariant(QStringLiteral("      12"));
        QTest::addRow("%s/two digits as number", name) << engine << 12LL << QVariant(12LL);
    }
}

// The expected row is read straight from the table. The procedure's three columns must match it by
// name, compared lower-cased, and by value, compared as text, so differences in name case or value
// type between engines do not matter.
void TestProcedures::companyInformation()
{
    QFETCH(qlonglong, company);
    QFETCH(QVariant, argument);
    TestDatabase db(test::currentEngine());
    auto s = db.session();
    const ResultSet expected = s->query(
        QStringLiteral("SELECT nombre_empresa, rfc, registro_patronal FROM empresas WHERE empresa = ?"), {company});
    // Guards the comparison: the company must exist in the seed, otherwise an empty result would
    // be compared with nothing.
    QCOMPARE(expected.rows.size(), 1);

    const ResultSet r = s->run(Call(QStringLiteral("getCompanyInformation")).arg(argument));
    QCOMPARE(r.rows.size(), 1);
    QCOMPARE(r.columns.size(), 3);
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(r.columns.at(i).name.toLower(), expected.columns.at(i).name.toLower());
        QCOMPARE(r.rows.first().at(i).toString(), expected.rows.first().at(i).toString());
    }
    // The second column must hold text, so two empty values cannot pass the comparison by matching
    // each other.
    QVERIFY(!r.rows.first().at(1).toString().isEmpty());
}

// Sends company 2 three ways: as a bound number, as positional command text with a padded number,
// and as a named @empresa argument in quoted padded form with different letter case. All three
// must give the bare call's rows.
void TestProcedures::companyInformationThroughExecText()
{
    TestDatabase db(test::currentEngine());
    auto s = db.session();
    const ResultSet bare = s->run(Call(QStringLiteral("getCompanyInformation")).arg(2LL));
    const ResultSet fromText = s->run(commandFromText(QStringLiteral("exec getCompanyInformation        2")));
    const ResultSet named = s->run(commandFromText(QStringLiteral("EXEC getcompanyinformation @empresa='       2'")));
    QCOMPARE(bare.rows.size(), 1);
    QCOMPARE(fromText.rows, bare.rows);
    QCOMPARE(named.rows, bare.rows);
}

// A padded code with no matching row, and zero, both give an empty result rather than an error.
void TestProcedures::unknownCompanyHasNoInformation()
{
    TestDatabase db(test::currentEngine());
    auto s = db.session();
    QVERIFY(s->run(Call(QStringLiteral("getCompanyInformation")).arg(QStringLiteral("     999"))).rows.isEmpty());
    QVERIFY(s->run(Call(QStringLiteral("getCompanyInformation")).arg(0LL)).rows.isEmpty());
}

// For each engine: a missing positive company, a negative one, zero, and a padded text. Row names
// use the trimmed text, so "     777" becomes "777".
void TestProcedures::noWriteForACompanyThatDoesNotExist_data()
{
    QTest::addColumn<int>("engine");
    QTest::addColumn<QVariant>("company");
    for (Engine e : test::testEngines())
        for (const QVariant &company : {QVariant(777), QVariant(-5), QVariant(0), QVariant(QStringLiteral("     777"))})
            QTest::addRow("%s/%s", qPrintable(test::engineName(e)), qPrintable(company.toString().trimmed()))
                << int(e) << company;
}

// The same refusal on both engines, and nothing stored; a company that exists still saves.
void TestProcedures::noWriteForACompanyThatDoesNotExist()
{
    QFETCH(int, engine);
    QFETCH(QVariant, company);
    TestDatabase db(static_cast<Engine>(engine));
    auto s = db.session();
    // Builds the same save for any company. Only the first argument varies, so the refusal can
    // come only from the company.
    const auto save = [&](const QVariant &forCompany) {
        return Call(QStringLiteral("capaCatalogoAreaGuarda"))
            .arg(forCompany)
            .arg(0)
            .arg(QStringLiteral("A1"))
            .arg(QStringLiteral("Área uno"));
    };
    try {
        s->run(save(company));
        // Reached only if run returned without throwing, which means the write was not refused.
        QFAIL("the write was accepted");
    } catch (const DbError &e) {
        QCOMPARE(e.nativeCode(), QStringLiteral("CAPA-EMPRESA"));
        // The message carries the trimmed company text: the padded "     777" must appear as
        // "777".
        QCOMPARE(e.description(), QStringLiteral("La empresa %1 no existe.").arg(company.toString().trimmed()));
    }
    // The count covers the whole table, so zero also shows nothing was stored for any company; the
    // seed holds no rows there.
    QCOMPARE(s->scalar(QStringLiteral("SELECT count(*) FROM capa_catalogoarea")).toInt(), 0);
    // Control case: company 1 exists, and the identical call stores exactly one row.
    s->run(save(1));
    QCOMPARE(s->scalar(QStringLiteral("SELECT count(*) FROM capa_catalogoarea WHERE empresa = 1")).toInt(), 1);
}

// Every case in the list runs on every engine; rows are named engine/case.
void TestProcedures::userPermissions_data()
{
    QTest::addColumn<int>("engine");
    QTest::addColumn<QString>("system");
    QTest::addColumn<QString>("function");
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("user");
    QTest::addColumn<bool>("granted");
    struct Case {
        const char *name;
        const char *system, *function, *option, *user;
        bool granted;
    };
    // Demo profiles: admin holds every option of 'CA'; consulta holds R1, C4, G4, I2, J2 there, and a
    // profile of 'RH' with A1, C1, C2, G1, H1.
    const QList<Case> cases{
        {"administrator, course option", "CA", "C", "C1", "admin", true},
        {"administrator, matrix option", "CA", "M", "M4", "admin", true},
        {"administrator, main-window letter", "CA", "K", "K1", "admin", true},
        {"restricted user, print option", "CA", "C", "C4", "consulta", true},
        {"restricted user, reports", "CA", "R", "R1", "consulta", true},
        {"restricted user lacks new course", "CA", "C", "C1", "consulta", false},
        {"restricted user lacks enrolment", "CA", "H", "H1", "consulta", false},
        {"option under another letter", "CA", "G", "C4", "consulta", false},
        {"other system's profile grants in its own system", "RH", "C", "C1", "consulta", true},
        {"administrator has no profile of the other system", "RH", "C", "C1", "admin", false},
        {"unknown user", "CA", "C", "C4", "nadie", false},
        {"names compare regardless of case", "ca", "c", "c4", "CONSULTA", true},
    };
    for (Engine e : test::testEngines()) {
        for (const Case &c : cases) {
            QTest::addRow("%s/%s", qPrintable(test::engineName(e)), c.name)
                << static_cast<int>(e) << QString::fromLatin1(c.system) << QString::fromLatin1(c.function)
                << QString::fromLatin1(c.option) << QString::fromLatin1(c.user) << c.granted;
        }
    }
}

// Access counts as granted when the procedure returns at least one row; an empty result means
// refused.
void TestProcedures::userPermissions()
{
    QFETCH(QString, system);
    QFETCH(QString, function);
    QFETCH(QString, option);
    QFETCH(QString, user);
    QFETCH(bool, granted);
    TestDatabase db(test::currentEngine());
    auto s = db.session();
    // As the permission check sends it: four quoted texts.
    const QString text =
        QStringLiteral(" exec capaValidaPermisosUsuario '%1','%2','%3','%4'").arg(system, function, option, user);
    // The arguments are spliced as quoted text, which is the route the permission check uses, not
    // bound values.
    const ResultSet r = s->run(commandFromText(text));
    QCOMPARE(!r.rows.isEmpty(), granted);
}

// Each maintenance procedure is checked on each engine.
void TestProcedures::maintenanceIsIdempotent_data()
{
    QTest::addColumn<int>("engine");
    QTest::addColumn<QString>("procedure");
    for (Engine e : test::testEngines()) {
        for (const char *p : {"insertaPrimerCertificacionSR", "capaSTPSActualizaCatalogosSTPS2016"})
            QTest::addRow("%s/%s", qPrintable(test::engineName(e)), p) << static_cast<int>(e) << QString::fromLatin1(p);
    }
}

// Takes a snapshot, runs the procedure for company 1 and snapshots again, then runs it for company
// 12. The second run must leave the first result unchanged.
void TestProcedures::maintenanceIsIdempotent()
{
    QFETCH(QString, procedure);
    TestDatabase db(test::currentEngine());
    auto s = db.session();
    const Snapshot before = snapshot(*s);

    // As the main window sends them at every entry into a company.
    QVERIFY(s->run(commandFromText(QStringLiteral(" exec ") + procedure + QStringLiteral("        1"))).rows.isEmpty());
    const Snapshot once = snapshot(*s);
    QVERIFY(s->run(commandFromText(QStringLiteral(" exec ") + procedure + QStringLiteral("       12"))).rows.isEmpty());
    QCOMPARE(snapshot(*s), once);
    // The seed already holds the catalogues: nothing to add, and the companies' rows are untouched.
    QCOMPARE(once.counts, before.counts);
    QCOMPARE(once.companyRows, before.companyRows);
    // The standard's key must appear exactly once, so neither run added a duplicate of it.
    QCOMPARE(s->scalar(QStringLiteral("SELECT count(*) FROM capa_catalogonorma WHERE clave = 'CFRM0250.01'")).toInt(),
             1);
}

// Removes two occupation keys, one thematic area and every standard, then adds one user standard
// and one user occupation. After both procedures run, every deleted seed row must be back, the
// user rows must remain, and company rows must be untouched.
void TestProcedures::maintenanceRestoresOnlyWhatIsMissing()
{
    TestDatabase db(test::currentEngine());
    auto s = db.session();
    const Snapshot complete = snapshot(*s);
    const QString occupations = QStringLiteral("SELECT clave, nombre FROM capa_catalogoOcupacion2016 ORDER BY clave");
    const QString areas = QStringLiteral("SELECT iddenominacion, nombre FROM capa_areatematica ORDER BY 1");
    const QStringList occupationKeys = keys(*s, occupations);
    const QStringList areaKeys = keys(*s, areas);

    {
        // The deletions and inserts are committed before the procedures run, so the procedures see
        // the damaged catalogues.
        Transaction t(*s);
        s->exec(QStringLiteral("DELETE FROM capa_catalogoOcupacion2016 WHERE clave IN ('05.3', '11')"));
        s->exec(QStringLiteral("DELETE FROM capa_areatematica WHERE iddenominacion = '6000'"));
        s->exec(QStringLiteral("DELETE FROM capa_catalogonorma"));
        // Rows users added stay where they are.
        s->exec(QStringLiteral("INSERT INTO capa_catalogonorma (clave, nombre) VALUES (?, ?)"),
                {QStringLiteral("EC0217.01"), QStringLiteral("Impartición de cursos de formación")});
        s->exec(QStringLiteral("INSERT INTO capa_catalogoOcupacion2016 (clave, nombre, clavearea) VALUES (?, ?, ?)"),
                {QStringLiteral("05.3.1"), QStringLiteral("Panadería"), QStringLiteral("05")});
        t.commit();
    }

    s->run(Call(QStringLiteral("capaSTPSActualizaCatalogosSTPS2016")).arg(QStringLiteral("       1")));
    s->run(Call(QStringLiteral("insertaPrimerCertificacionSR")).arg(QStringLiteral("       1")));

    // Area keys must equal the originals exactly, and area 6000 must come back with its name.
    QCOMPARE(keys(*s, areas), areaKeys);
    QCOMPARE(s->scalar(QStringLiteral("SELECT nombre FROM capa_areatematica WHERE iddenominacion = '6000'")).toString(),
             QStringLiteral("Seguridad"));
    // Expected occupations are the original keys, including the deleted '05.3' and '11', plus the
    // user's '05.3.1'. Both lists are sorted in memory so the comparison does not depend on how
    // each engine orders the keys.
    QStringList expectedOccupations = occupationKeys;
    expectedOccupations << QStringLiteral("05.3.1");
    expectedOccupations.sort();
    QStringList restored = keys(*s, occupations);
    restored.sort();
    QCOMPARE(restored, expectedOccupations);
    QCOMPARE(s->scalar(QStringLiteral("SELECT nombre FROM capa_catalogoOcupacion2016 WHERE clave = '05.3'")).toString(),
             QStringLiteral("Alimentos y bebidas"));
    // The emptied standards table must hold exactly the restored seed key and the user's own key.
    QCOMPARE(keys(*s, QStringLiteral("SELECT clave FROM capa_catalogonorma ORDER BY clave")),
             (QStringList{QStringLiteral("CFRM0250.01"), QStringLiteral("EC0217.01")}));

    const Snapshot after = snapshot(*s);
    // The maintenance runs must not touch the company tables hashed in the snapshot, and the
    // employee count must stay the same.
    QCOMPARE(after.companyRows, complete.companyRows);
    QCOMPARE(after.counts.value(QStringLiteral("empleados")), complete.counts.value(QStringLiteral("empleados")));
}

QTEST_GUILESS_MAIN(TestProcedures)
#include "tst_procedures.moc"
