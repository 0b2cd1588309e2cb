/*
 * Runs the operations service MDLOPERACION against a real database on each engine and checks what
 * its lookups return: whether catalogue entries exist for a company, whether an instructor may be
 * deleted, a course's skills-matrix flag, and the cost centres of a company. One TestDatabase per
 * engine is made on first use and kept in m_databases, so rows seeded by one data row are still
 * there for the next. existenceAndDeletionChecks seeds its fixtures once behind a count guard,
 * while the other two cases insert and remove their own rows. Texts that are not a single call are
 * expected to be refused before reaching the engine, and the refusals are counted through
 * db.errors.
 */
#include "data/MDLOPERACION.h"
#include "data/TAdoDataSource.h"
#include "support/TestDatabase.h"

#include <QTest>

#include <functional>
#include <map>

// The operations service's own statements (existence and deletion checks, cost centres) against
// real data, and the texts it refuses to run.
using namespace capa;
using test::TestDatabase;

namespace {
// Company code padded with blanks to eight characters, the form the service is given; the rows
// inserted for it use the plain number 7.
const QString kCompany = QStringLiteral("       7");
}

// refusesTextThatIsNotOneCall and readsTheCompanyWhenItRuns take their rows from
// test::addEngineRows and ask test::currentEngine for the engine. existenceAndDeletionChecks
// builds its own engine column instead.
class TestOperationChecks : public QObject {
    Q_OBJECT

private slots:
    void refusesTextThatIsNotOneCall_data() { test::addEngineRows(); }
    void refusesTextThatIsNotOneCall();
    void existenceAndDeletionChecks_data();
    void existenceAndDeletionChecks();
    void readsTheCompanyWhenItRuns_data() { test::addEngineRows(); }
    void readsTheCompanyWhenItRuns();

private:
    TestDatabase &database(Engine engine);
    // Keyed by engine and owned here for the whole test object, so each engine's database and its
    // seeded rows outlive a single data row.
    std::map<Engine, std::unique_ptr<TestDatabase>> m_databases;
};

// std::map::operator[] inserts an empty unique_ptr for an engine not seen yet, and the null check
// then creates the database; later calls return the same one.
TestDatabase &TestOperationChecks::database(Engine engine)
{
    auto &db = m_databases[engine];
    if (!db)
        db = std::make_unique<TestDatabase>(engine, std::nullopt);
    return *db;
}

void TestOperationChecks::refusesTextThatIsNotOneCall()
{
    TestDatabase &db = database(test::currentEngine());
    // The database is shared with earlier cases, so its error list is emptied first and the counts
    // below start at zero.
    db.errors.errors.clear();
    TAdoDataSource source(db.backend());
    QVERIFY(source.Connect());
    const MDLOPERACION service(&source, kCompany);
    {
        auto s = db.session();
        // A row of company 7, the service's own company: if a DELETE slipped through, the count at
        // the end would be 0 instead of 1.
        s->exec(QStringLiteral("INSERT INTO capa_lugar (empresa, idlugar, lugar) VALUES (7, 'AULA', 'Aula')"));
    }
    // Neither text reaches the engine as SQL: the table keeps its row.
    QVERIFY(!service.obtenVacio(QStringLiteral("1; DELETE FROM capa_lugar")));
    // A refused text yields 0 rather than a count.
    QCOMPARE(service.ValidaDuplicadoDravoni(QStringLiteral("DELETE FROM capa_lugar")), QVariant(0));
    // Each of the two refused texts records one error.
    QCOMPARE(db.errors.errors.size(), 2);
    // An attendance format the screens do not know runs nothing.
    QVERIFY(!service.consultaFormatoAsistencia(QStringLiteral("8"), QStringLiteral("3")));
    // Still two: this refusal records no error, unlike the two above.
    QCOMPARE(db.errors.errors.size(), 2);
    auto s = db.session();
    QCOMPARE(s->scalar(QStringLiteral("SELECT count(*) FROM capa_lugar WHERE empresa = 7")).toInt(), 1);
    // Removes the row so a later row on the same engine starts with no place for company 7.
    s->exec(QStringLiteral("DELETE FROM capa_lugar WHERE empresa = 7"));
}

using Check = std::function<bool(const MDLOPERACION &)>;
// Registers the function type with Qt's meta-type system so QTest::addColumn and QFETCH can carry
// a check as a data column.
Q_DECLARE_METATYPE(Check)

void TestOperationChecks::existenceAndDeletionChecks_data()
{
    QTest::addColumn<Engine>("engine");
    QTest::addColumn<Check>("check");
    QTest::addColumn<bool>("expected");
    // Both codes are padded to eight characters; the lambdas capture them by value because the
    // rows live on after this function returns.
    const QString two = QStringLiteral("       2");
    const QString three = QStringLiteral("       3");
    // Each row is a label, a call on the service and its expected answer. Names with an apostrophe
    // (José O'Brien, INST'1) must still be found, and José% must not match, so names are compared
    // as written and not as patterns. Arguments mix numbers and blank-padded text: "  501" finds
    // the topic, 502 does not, and the deletion rows pass 601 and "     602" either way.
    const QList<std::tuple<const char *, Check, bool>> rows{
        {"instructor in the company",
         [two](auto &o) { return o.ExisteInstructor(QStringLiteral("José O'Brien"), two); }, true},
        {"instructor in another company",
         [three](auto &o) { return o.ExisteInstructor(QStringLiteral("José O'Brien"), three); }, false},
        {"instructor name is not a pattern",
         [two](auto &o) { return o.ExisteInstructor(QStringLiteral("José%"), two); }, false},
        {"institution", [two](auto &o) { return o.ExisteInstitucion(QStringLiteral("INST'1"), two); }, true},
        {"institution elsewhere", [three](auto &o) { return o.ExisteInstitucion(QStringLiteral("INST'1"), three); },
         false},
        {"place", [two](auto &o) { return o.ExisteLugar(QStringLiteral("AULA"), two); }, true},
        {"place unknown", [two](auto &o) { return o.ExisteLugar(QStringLiteral("SALA"), two); }, false},
        {"area", [two](auto &o) { return o.ExisteCatalogoArea(QStringLiteral("AR1"), two); }, true},
        {"course type", [two](auto &o) { return o.ExisteTipoCurso(QStringLiteral("CAP"), two); }, true},
        {"course type elsewhere", [three](auto &o) { return o.ExisteTipoCurso(QStringLiteral("CAP"), three); }, false},
        {"internal syllabus", [two](auto &o) { return o.ExisteCatalogoTemarioInterno(QStringLiteral("TI1"), two); },
         true},
        {"topic of its syllabus",
         [two](auto &o) { return o.ExisteTema(QStringLiteral("T1"), two, QStringLiteral("  501")); }, true},
        {"topic of another syllabus", [two](auto &o) { return o.ExisteTema(QStringLiteral("T1"), two, 502); }, false},
        {"grade", [two](auto &o) { return o.ExisteCalificacion(QStringLiteral("Bueno"), two); }, true},
        {"question type", [two](auto &o) { return o.ExistePregunta(QStringLiteral("General"), two); }, true},
        {"classification is the question type",
         [two](auto &o) { return o.ExisteClasificacion(QStringLiteral("General"), two); }, true},
        {"classification unknown", [two](auto &o) { return o.ExisteClasificacion(QStringLiteral("Otra"), two); },
         false},
        // Deletion checks count every company's rows.
        {"instructor scheduled in another company", [](auto &o) { return o.ValidaEliminaInstructorProgramacion(601); },
         false},
        {"instructor never scheduled",
         [](auto &o) { return o.ValidaEliminaInstructorProgramacion(QStringLiteral("     602")); }, true},
        {"instructor of a course in another company", [](auto &o) { return o.ValidaEliminaInstructorCurso(602); },
         false},
        {"instructor of no course", [](auto &o) { return o.ValidaEliminaInstructorCurso(601); }, true},
        // The skills-matrix flag of the current company's course (the service runs as company 2).
        {"matrix flag S", [](auto &o) { return o.ValidaMatriz(QStringLiteral(" MS ")); }, true},
        {"matrix flag a blank", [](auto &o) { return o.ValidaMatriz(QStringLiteral("MB")); }, false},
        {"matrix flag lower case", [](auto &o) { return o.ValidaMatriz(QStringLiteral("ML")); }, false},
        {"matrix flag N", [](auto &o) { return o.ValidaMatriz(QStringLiteral("MN")); }, false},
        {"matrix flag blank", [](auto &o) { return o.ValidaMatriz(QStringLiteral("ME")); }, false},
        {"matrix course of another company", [](auto &o) { return o.ValidaMatriz(QStringLiteral("MX")); }, false},
        {"matrix course missing", [](auto &o) { return o.ValidaMatriz(QStringLiteral("NADA")); }, false},
    };
    // Every engine is crossed with every check, and rows are named engine/label so a failure shows
    // both.
    for (Engine engine : test::testEngines()) {
        for (const auto &[label, check, expected] : rows)
            QTest::addRow("%s/%s", qPrintable(test::engineName(engine)), label) << engine << check << expected;
    }
}

void TestOperationChecks::existenceAndDeletionChecks()
{
    QFETCH(Engine, engine);
    QFETCH(Check, check);
    QFETCH(bool, expected);
    TestDatabase &db = database(engine);
    auto s = db.session();
    // Seeding happens once per database. The first row on an engine finds no course type for
    // company 2 and inserts everything, and later rows on that engine reuse the rows it committed.
    if (s->scalar(QStringLiteral("SELECT count(*) FROM capa_tipocurso WHERE empresa = 2")).toInt() == 0) {
        // The inserts are grouped so that t.commit() commits them together.
        Transaction t(*s);
        // Instructor 601 of company 2 is scheduled only under company 3, and 602 of company 3
        // teaches only a company 1 course; this is what makes the deletion rows false. Doubled
        // quotes store O'Brien and INST'1. The courses MS to ME carry the flags 'S', ' ', 's', 'N'
        // and '' for company 2, and MX carries 'S' but belongs to company 3.
        const QStringList statements{
            "INSERT INTO capa_instructor (empresa, idinstructor, nombre) VALUES (2, 601, 'José O''Brien')",
            "INSERT INTO capa_instructor (empresa, idinstructor, nombre) VALUES (3, 602, 'Ana')",
            "INSERT INTO capa_programacion (empresa, idcurso, idinstructor) VALUES (3, 1, 601)",
            "INSERT INTO capa_cursoinstructor (empresa, idcurso, idinstructor) VALUES (1, 1, 602)",
            "INSERT INTO capa_institucion (empresa, clave, nombre) VALUES (2, 'INST''1', 'Instituto')",
            "INSERT INTO capa_lugar (empresa, idlugar, lugar) VALUES (2, 'AULA', 'Aula')",
            "INSERT INTO capa_catalogoarea (empresa, clave, nombre) VALUES (2, 'AR1', 'Área')",
            "INSERT INTO capa_tipocurso (empresa, idtipocurso, nombre) VALUES (2, 'CAP', 'Capacitación')",
            "INSERT INTO capa_temariointerno (empresa, idtemariointerno, clave, nombre) VALUES (2, 501, 'TI1', 'T')",
            "INSERT INTO capa_tema (empresa, idtemariointerno, clave, nombre) VALUES (2, 501, 'T1', 'Tema')",
            "INSERT INTO capa_evalcalificacion (empresa, nombre) VALUES (2, 'Bueno')",
            "INSERT INTO capa_evaltipoPregunta (empresa, tipo) VALUES (2, 'General')",
            "INSERT INTO capa_curso (empresa, clave, nombre, matrizhabilidades) VALUES (2, 'MS', 'a', 'S')",
            "INSERT INTO capa_curso (empresa, clave, nombre, matrizhabilidades) VALUES (2, 'MB', 'b', ' ')",
            "INSERT INTO capa_curso (empresa, clave, nombre, matrizhabilidades) VALUES (2, 'ML', 'c', 's')",
            "INSERT INTO capa_curso (empresa, clave, nombre, matrizhabilidades) VALUES (2, 'MN', 'd', 'N')",
            "INSERT INTO capa_curso (empresa, clave, nombre, matrizhabilidades) VALUES (2, 'ME', 'e', '')",
            "INSERT INTO capa_curso (empresa, clave, nombre, matrizhabilidades) VALUES (3, 'MX', 'f', 'S')",
        };
        for (const QString &statement : statements)
            s->exec(statement);
        t.commit();
    }
    TAdoDataSource source(db.backend());
    QVERIFY(source.Connect());
    // Bound to company 2 and to one fixed data source, unlike the constructor taking functions
    // used in readsTheCompanyWhenItRuns.
    const MDLOPERACION service(&source, QStringLiteral("       2"));
    QCOMPARE(check(service), expected);
}

void TestOperationChecks::readsTheCompanyWhenItRuns()
{
    TestDatabase &db = database(test::currentEngine());
    auto s = db.session();
    // Empties centros so only the two rows inserted next exist.
    s->exec(QStringLiteral("DELETE FROM centros"));
    s->exec(QStringLiteral(
        "INSERT INTO centros (empresa, centro, nomdepto) VALUES (4, '10', 'Taller'), (5, '20', 'Almacén')"));
    TAdoDataSource source(db.backend());
    QVERIFY(source.Connect());
    QString company = QStringLiteral("       4");
    // This constructor takes functions for the data source and the company. The company lambda
    // captures the local by reference, so each later call reads whatever value was last assigned
    // below, without a new service being built.
    const MDLOPERACION service([&source] { return &source; }, [&company] { return company; });
    // Only company 4's centre comes back, as three columns in the order empresa, centro, nomdepto.
    const QList<Row> centres = service.obtenCentros().rows;
    QCOMPARE(centres.size(), 1);
    QCOMPARE(centres.first().size(), 3);
    QCOMPARE(centres.first().at(0).toLongLong(), 4);
    QCOMPARE(centres.first().at(1).toString(), QStringLiteral("10"));
    QCOMPARE(centres.first().at(2).toString(), QStringLiteral("Taller"));
    company = QStringLiteral("       5");
    QCOMPARE(service.obtenCentros().rows.value(0).value(2).toString(), QStringLiteral("Almacén"));
    company = QStringLiteral("       6");
    // Company 6 has no centre, so the result has no rows.
    QVERIFY(service.obtenCentros().rows.isEmpty());
    // The same counts with and without the code's blanks.
    QCOMPARE(service.ExisteRelacionEmpleadoCurso(1, QStringLiteral("     100")), qlonglong(0));
    s->exec(QStringLiteral("INSERT INTO capa_EmpleadoCurso (empresa, idcurso, codigo) VALUES (6, 1, 100)"));
    // After the insert the count is 1, with the course now as padded text and the employee as a
    // number.
    QCOMPARE(service.ExisteRelacionEmpleadoCurso(QStringLiteral("       1"), 100), qlonglong(1));
    // No data source yet (the main window makes the service before it connects): no rows, no crash.
    const MDLOPERACION early([] { return nullptr; }, [] { return QStringLiteral("       1"); });
    // With no data source, reads return no rows and obtenFirmas and guardaFirmas return false.
    QVERIFY(early.obtenCentros().rows.isEmpty());
    QVERIFY(!early.obtenFirmas());
    QVERIFY(!early.guardaFirmas({}, {}, {}, {}, {}));
    // -1 marks the missing data source, apart from a real count of 0.
    QCOMPARE(early.ExisteRelacionEmpleadoCurso(1, 1), qlonglong(-1));
}

QTEST_GUILESS_MAIN(TestOperationChecks)
#include "tst_operationchecks.moc"
