// The procedures of course types, income-tax activities and places, and the save for every company
// those catalogs share, on both engines.
#include "data/CatalogWrites.h"
#include "data/CompanyCode.h"
#include "data/CourseTypeCatalog.h"
#include "data/DbSession.h"
#include "data/clsConexion.h"
#include "support/TestDatabase.h"

#include <QTest>

using namespace capa;
using test::TestDatabase;

namespace {

// Type and activity are QVariant so a default QVariant stores NULL; tests that care only about the
// activity pass an empty type.
void addCourse(DbSession &s, qlonglong company, const QString &key, const QVariant &type, const QVariant &activity = {})
{
    s.exec(QStringLiteral("INSERT INTO capa_curso (empresa, clave, nombre, idtipocurso, idactividad) "
                          "VALUES (?, ?, 'Curso', ?, ?)"),
           {company, key, type, activity});
}

// The type's key is stored as idtipocurso itself, so courses refer to the type by its text key.
void addType(DbSession &s, qlonglong company, const QString &key, const QString &name)
{
    s.exec(QStringLiteral("INSERT INTO capa_tipocurso (empresa, idtipocurso, nombre) VALUES (?, ?, ?)"),
           {company, key, name});
}

// The 0 passed along is the value returned when the query yields no row, which lets activityId
// report 0 for a missing activity.
qlonglong count(DbSession &s, const QString &sql, const QVariantList &params = {})
{
    return s.scalar(sql, params, 0).toLongLong();
}

// Runs the call; the failure's description, or empty when it succeeded.
QString failureOf(DbSession &s, const Call &call)
{
    // Any DbError counts as a refusal; other exceptions are not caught and fail the test.
    try {
        s.run(call);
        return {};
    } catch (const DbError &e) {
        // A failure with an empty description becomes "?" so callers can still tell it from
        // success by isEmpty().
        return e.description().isEmpty() ? QStringLiteral("?") : e.description();
    }
}

// The arguments go in the order the procedure takes them: company code, key, activity, unit,
// equivalence, credits, all as text the way the screen sends them.
Call activityInsert(qlonglong company, const QString &key, const QString &activity, const QString &unit,
                    const QString &equivalence, const QString &credits)
{
    return Call(QStringLiteral("capaActividadMedidaInsertar"))
        .arg(companyCode(company))
        .arg(key)
        .arg(activity)
        .arg(unit)
        .arg(equivalence)
        .arg(credits);
}

// Returns 0 when the company holds no activity with that key.
qlonglong activityId(DbSession &s, qlonglong company, const QString &key)
{
    return count(s, QStringLiteral("SELECT idactividad FROM capa_actividadmedida WHERE empresa = ? AND clave = ?"),
                 {company, key});
}

} // namespace

class TestCourseTypePlaceProcedures : public QObject {
    Q_OBJECT

private slots:
    // courseCompany says which company gets a course of type TEC; 0 means none does.
    void courseTypeUseCheck_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<qlonglong>("courseCompany"); // 0: no course has the type
        QTest::addColumn<QString>("keyGiven");
        QTest::addColumn<bool>("fails");
        for (const Engine e : test::testEngines()) {
            const QByteArray n = test::engineName(e).toUtf8();
            // Company 1's own course uses the type, so the check refuses.
            QTest::newRow(n + " used by the company") << int(e) << 1LL << QStringLiteral("TEC") << true;
            // The screen sends the key right-aligned in eight characters.
            QTest::newRow(n + " right-aligned key") << int(e) << 1LL << QStringLiteral("     TEC") << true;
            // Only company 2's course uses TEC, so company 1's type counts as unused.
            QTest::newRow(n + " used by another company") << int(e) << 2LL << QStringLiteral("TEC") << false;
            QTest::newRow(n + " unused") << int(e) << 0LL << QStringLiteral("TEC") << false;
        }
    }
    void courseTypeUseCheck()
    {
        QFETCH(int, engine);
        QFETCH(qlonglong, courseCompany);
        QFETCH(QString, keyGiven);
        QFETCH(bool, fails);
        TestDatabase db(static_cast<Engine>(engine));
        auto s = db.session();
        // Both companies hold a TEC type, so the test can show that company 1's deletion leaves
        // company 2's alone.
        for (qlonglong company : {1, 2})
            addType(*s, company, QStringLiteral("TEC"), QStringLiteral("TÉCNICO"));
        if (courseCompany)
            addCourse(*s, courseCompany, QStringLiteral("C-1"), QStringLiteral("TEC"));
        // The check takes the company code and the key as given, padded or not.
        const Call check = Call(QStringLiteral("capaValidaRelacionTipoCurso")).arg(companyCode(1)).arg(keyGiven);
        // A non-empty failure text means the check refused.
        QCOMPARE(!failureOf(*s, check).isEmpty(), fails);
        // The deletion refuses exactly when the check does, and touches only the company's type.
        const QString deletion = failureOf(
            *s, Call(QStringLiteral("capaEliminaTipoCurso")).arg(qlonglong(1)).arg(keyGiven).arg(QStringLiteral("X")));
        // A refused deletion keeps company 1's type (count 1); an accepted one removes it (count
        // 0); company 2 keeps its type either way.
        QCOMPARE(!deletion.isEmpty(), fails);
        QCOMPARE(count(*s, QStringLiteral("SELECT count(*) FROM capa_tipocurso WHERE empresa = 1")), fails ? 1 : 0);
        QCOMPARE(count(*s, QStringLiteral("SELECT count(*) FROM capa_tipocurso WHERE empresa = 2")), 1);
        // A type the company does not hold is not silently "deleted".
        if (!fails)
            QVERIFY(
                !failureOf(*s, Call(QStringLiteral("capaEliminaTipoCurso")).arg(qlonglong(1)).arg(keyGiven)).isEmpty());
    }

    void courseTypeCatalogueCountsTheCompanysCourses_data() { test::addEngineRows(); }
    void courseTypeCatalogueCountsTheCompanysCourses()
    {
        TestDatabase db(test::currentEngine());
        auto s = db.session();
        // Company 2 also has a PRA type and a course, to check that neither the list nor the
        // counts cross companies.
        addType(*s, 1, QStringLiteral("TEO"), QStringLiteral("TEÓRICO"));
        addType(*s, 1, QStringLiteral("PRA"), QStringLiteral("PRÁCTICO 'DE CAMPO'"));
        addType(*s, 2, QStringLiteral("PRA"), QStringLiteral("OTRA EMPRESA"));
        addCourse(*s, 1, QStringLiteral("C-1"), QStringLiteral("PRA"));
        addCourse(*s, 1, QStringLiteral("C-2"), QStringLiteral("PRA"));
        addCourse(*s, 2, QStringLiteral("C-3"), QStringLiteral("PRA"));
        const ResultSet r = s->run(Call(QStringLiteral("capaCatalogoTipoCurso")).arg(companyCode(1)));
        // Only company 1's two types come back, ordered by key, so PRA precedes TEO.
        QCOMPARE(r.rows.size(), 2);
        QCOMPARE(r.columnIndex(QStringLiteral("idtipocurso")), 0);
        QCOMPARE(r.columnIndex(QStringLiteral("nombre")), 1);
        QCOMPARE(r.columnIndex(QStringLiteral("cursos")), 2);
        QCOMPARE(r.rows[0].value(0).toString(), QStringLiteral("PRA"));
        QCOMPARE(r.rows[0].value(1).toString(), QStringLiteral("PRÁCTICO 'DE CAMPO'"));
        // C-1 and C-2 count for PRA; company 2's C-3 does not.
        QCOMPARE(r.rows[0].value(2).toLongLong(), 2);
        QCOMPARE(r.rows[1].value(0).toString(), QStringLiteral("TEO"));
        // A type with no course is still listed, with a count of 0.
        QCOMPARE(r.rows[1].value(2).toLongLong(), 0);
    }

    void activityInsertUpdateDelete_data() { test::addEngineRows(); }
    void activityInsertUpdateDelete()
    {
        TestDatabase db(test::currentEngine());
        auto s = db.session();
        // The unit holds a quote and SQL text; it must be stored and read back unchanged, and
        // addCourse later still writes to capa_curso.
        const QString hostile = QStringLiteral("HORA'; DROP TABLE capa_curso; --");
        // An empty credits string is accepted on insert.
        QCOMPARE(failureOf(*s, activityInsert(1, QStringLiteral("A-1"), QStringLiteral("D'ARTAGNAN"), hostile,
                                              QStringLiteral("1.25"), QString())),
                 QString());
        const qlonglong id = activityId(*s, 1, QStringLiteral("A-1"));
        QVERIFY(id > 0);
        // Detail columns by position: 1 key, 2 activity, 3 unit, 4 equivalence, 5 credits.
        ResultSet row = s->run(Call(QStringLiteral("capaActividadMedidaConsultaDetalle")).arg(qlonglong(1)).arg(id));
        QCOMPARE(row.rows.size(), 1);
        QCOMPARE(row.rows[0].value(2).toString(), QStringLiteral("D'ARTAGNAN"));
        QCOMPARE(row.rows[0].value(3).toString(), hostile);
        QCOMPARE(row.rows[0].value(4).toDouble(), 1.25);
        QVERIFY(row.rows[0].value(5).isNull()); // no credits typed: none stored

        // The update takes the id first and the company second, as the service sends them.
        const Call update = Call(QStringLiteral("capaActividadMedidaActualizar"))
                                .arg(QString::number(id))
                                .arg(qlonglong(1))
                                .arg(QStringLiteral("A-2"))
                                .arg(QStringLiteral("REVISADA"))
                                .arg(QStringLiteral("PIEZA"))
                                .arg(QString())
                                .arg(QStringLiteral("3.5"));
        // The update sends an empty equivalence and credits 3.5, so afterwards equivalence is NULL
        // and credits 3.5.
        QCOMPARE(failureOf(*s, update), QString());
        row = s->run(Call(QStringLiteral("capaActividadMedidaConsultaDetalle")).arg(qlonglong(1)).arg(id));
        QCOMPARE(row.rows[0].value(1).toString(), QStringLiteral("A-2"));
        QVERIFY(row.rows[0].value(4).isNull());
        QCOMPARE(row.rows[0].value(5).toDouble(), 3.5);

        // The id belongs to company 1: company 2 can neither change nor delete it.
        Call foreign = update;
        // The copy keeps the same id but names company 2 as the owner.
        foreign.arguments[1].value = qlonglong(2);
        // Both the update and the deletion must fail for company 2 while the id belongs to company
        // 1.
        QVERIFY(!failureOf(*s, foreign).isEmpty());
        QVERIFY(
            !failureOf(*s, Call(QStringLiteral("capaActividadMedidaEliminar")).arg(qlonglong(2)).arg(id)).isEmpty());

        // While a course of the company has the activity it stays.
        addCourse(*s, 1, QStringLiteral("C-1"), QVariant(), id);
        // The deletion takes the company code and the activity id.
        const Call deletion = Call(QStringLiteral("capaActividadMedidaEliminar")).arg(companyCode(1)).arg(id);
        // The refusal names the reason, and the activity is still there under key A-2.
        QVERIFY(failureOf(*s, deletion).contains(QStringLiteral("asignada a un curso")));
        QCOMPARE(activityId(*s, 1, QStringLiteral("A-2")), id);
        // Once company 1 has no courses the same deletion succeeds and the activity is gone.
        s->exec(QStringLiteral("DELETE FROM capa_curso WHERE empresa = 1"));
        QCOMPARE(failureOf(*s, deletion), QString());
        QCOMPARE(activityId(*s, 1, QStringLiteral("A-2")), 0);
    }

    void activityRefusals_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("activity");
        QTest::addColumn<QString>("equivalence");
        for (const Engine e : test::testEngines()) {
            const QByteArray n = test::engineName(e).toUtf8();
            // A key of two spaces counts as no key.
            QTest::newRow(n + " no key") << int(e) << QStringLiteral("  ") << QStringLiteral("X") << QString();
            QTest::newRow(n + " no activity") << int(e) << QStringLiteral("B-1") << QString() << QString();
            // "uno" cannot be read as the equivalence number.
            QTest::newRow(n + " letters for a number")
                << int(e) << QStringLiteral("B-1") << QStringLiteral("X") << QStringLiteral("uno");
            // DUP is already held by company 1 from the start of the test.
            QTest::newRow(n + " key of the company")
                << int(e) << QStringLiteral("DUP") << QStringLiteral("X") << QString();
        }
    }
    void activityRefusals()
    {
        QFETCH(int, engine);
        QFETCH(QString, key);
        QFETCH(QString, activity);
        QFETCH(QString, equivalence);
        TestDatabase db(static_cast<Engine>(engine));
        auto s = db.session();
        // Company 1's DUP is added first so the duplicate-key row has something to collide with.
        QCOMPARE(failureOf(*s, activityInsert(1, QStringLiteral("DUP"), QStringLiteral("PRIMERA"), {}, {}, {})),
                 QString());
        // Another company may use the same key.
        QCOMPARE(failureOf(*s, activityInsert(2, QStringLiteral("B-1"), QStringLiteral("AJENA"), {}, {}, {})),
                 QString());
        // Each row's insert must fail, and the count below shows that a refused insert adds
        // nothing.
        QVERIFY(!failureOf(*s, activityInsert(1, key, activity, {}, equivalence, {})).isEmpty());
        QCOMPARE(count(*s, QStringLiteral("SELECT count(*) FROM capa_actividadmedida WHERE empresa = 1")), 1);
    }

    void placeCatalogueAndLookup_data() { test::addEngineRows(); }
    void placeCatalogueAndLookup()
    {
        TestDatabase db(test::currentEngine());
        auto s = db.session();
        // The quote in "SALA 'B'" checks that names with quotes come back intact; company 2 also
        // has an AULA1 key.
        for (const auto &[company, key, name] :
             {std::tuple{1, "SALA-B", "SALA 'B'"}, std::tuple{1, "AULA1", "AULA"}, std::tuple{2, "AULA1", "AJENA"}})
            s->exec(QStringLiteral("INSERT INTO capa_lugar (empresa, idlugar, lugar) VALUES (?, ?, ?)"),
                    {company, QString::fromUtf8(key), QString::fromUtf8(name)});
        addCourse(*s, 1, QStringLiteral("C-1"), QVariant());
        // Two company-1 programmes and one company-2 programme use AULA1, so the count per company
        // can be checked.
        for (const auto &[company, place] : {std::pair{1, "AULA1"}, std::pair{1, "AULA1"}, std::pair{2, "AULA1"}})
            s->exec(QStringLiteral("INSERT INTO capa_programacion (empresa, idcurso, idlugar) VALUES (?, 1, ?)"),
                    {company, QString::fromUtf8(place)});

        // Company 1's places come back ordered by key, AULA1 before SALA-B.
        ResultSet r = s->run(Call(QStringLiteral("capaCatalogoLugar")).arg(companyCode(1)));
        QCOMPARE(r.rows.size(), 2);
        QCOMPARE(r.columnIndex(QStringLiteral("idlugar")), 0);
        QCOMPARE(r.columnIndex(QStringLiteral("lugar")), 1);
        QCOMPARE(r.columnIndex(QStringLiteral("programaciones")), 2);
        QCOMPARE(r.rows[0].mid(0, 2), (Row{QStringLiteral("AULA1"), QStringLiteral("AULA")}));
        // Only company 1's two programmes count for AULA1; SALA-B, unused, shows 0.
        QCOMPARE(r.rows[0].value(2).toLongLong(), 2);
        QCOMPARE(r.rows[1].value(1).toString(), QStringLiteral("SALA 'B'"));
        QCOMPARE(r.rows[1].value(2).toLongLong(), 0);
        // One place by its key, as the place lists ask for it.
        r = s->run(Call(QStringLiteral("capaCatalogoLugar")).arg(qlonglong(1)).arg(QStringLiteral("SALA-B")));
        QCOMPARE(r.rows.size(), 1);
        QCOMPARE(r.rows[0].value(0).toString(), QStringLiteral("SALA-B"));

        // Company 2 sees only its own place; the first two columns both carry the key, the third
        // the name.
        r = s->run(Call(QStringLiteral("capaListadoBusLugares")).arg(companyCode(2)));
        QCOMPARE(r.rows.size(), 1);
        QCOMPARE(r.rows[0].mid(0, 3), (Row{QStringLiteral("AULA1"), QStringLiteral("AULA1"), QStringLiteral("AJENA")}));
    }

    // The save for every company is all or nothing: a failure in one company leaves every company as it was.
    void saveForEveryCompanyIsAllOrNothing_data() { test::addEngineRows(); }
    void saveForEveryCompanyIsAllOrNothing()
    {
        TestDatabase db(test::currentEngine());
        auto s = db.session();
        // Company 2 already holds type X, so holds() makes the save skip it.
        addType(*s, 2, QStringLiteral("X"), QStringLiteral("PROPIO"));
        clsConexion connection(db.backend());
        const qlonglong companies = count(*s, QStringLiteral("SELECT count(*) FROM empresas"));
        // At least three companies are needed: one skipped, one that fails, and one saved before
        // the failure.
        QVERIFY(companies >= 3);
        const qlonglong last = count(*s, QStringLiteral("SELECT max(empresa) FROM empresas"));
        // The predicate that decides a company already has the row and must be skipped.
        const auto holds = [](DbSession &session, qlonglong company) {
            return count(session, QStringLiteral("SELECT count(*) FROM capa_tipocurso WHERE empresa = ?"), {company}) >
                   0;
        };
        // Builds a writer that inserts X for every company except the failing one, which gets a
        // NULL key.
        const auto insertFailingAt = [](qlonglong failing) {
            return [failing](DbSession &session, qlonglong company) {
                // The failing company gets a row the table refuses (no key).
                session.exec(
                    QStringLiteral("INSERT INTO capa_tipocurso (empresa, idtipocurso, nombre) VALUES (?, ?, 'N')"),
                    {company, company == failing ? QVariant() : QVariant(QStringLiteral("X"))});
            };
        };
        // The last company fails after the others were written; nothing is reported saved, one
        // error is logged and only company 2's original row remains, so the earlier inserts were
        // undone.
        SaveForAll outcome = saveForCompaniesWithout(connection, holds, insertFailingAt(last));
        QVERIFY(!outcome.ok);
        QVERIFY(outcome.saved.isEmpty());
        QCOMPARE(db.errors.errors.size(), 1);
        QCOMPARE(count(*s, QStringLiteral("SELECT count(*) FROM capa_tipocurso")), 1);

        // With 0 no company fails, so every company but company 2 gets its row.
        outcome = saveForCompaniesWithout(connection, holds, insertFailingAt(0));
        QVERIFY(outcome.ok);
        QCOMPARE(outcome.saved.size(), companies - 1);
        QCOMPARE(outcome.skipped.size(), 1);
        QCOMPARE(outcome.skipped.first().code, companyCode(2));
        // Saved companies are listed in company order, starting with company 1.
        QCOMPARE(outcome.saved.first().code, companyCode(1));
        // companies - 1 new rows plus company 2's own row make one row per company.
        QCOMPARE(count(*s, QStringLiteral("SELECT count(*) FROM capa_tipocurso")), companies);
    }
};

// The test runner starts a full application object before running the tests.
QTEST_MAIN(TestCourseTypePlaceProcedures)
#include "tst_coursetypeplaceprocedures.moc"
