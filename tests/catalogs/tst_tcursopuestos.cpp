// The two screens of required courses ("Asignar puestos a un curso" and "Asignar Cursos a un Puesto"),
// the chooser that opens them, and the procedures behind their lists and reports, on both engines.
#include "CatalogFixture.h"
#include "catalogs/TCursoPuestos.h"
#include "catalogs/TFiltroG.h"
#include "catalogs/TPuestoCurso.h"
#include "framework/MaskedInputs.h"
#include "framework/TArrayBrowse.h"

#include <QTableView>
#include <QTest>

using namespace capa;
using test::CatalogFixture;
using test::rowOf;

namespace {

QString text(const QVariant &value)
{
    return value.toString().trimmed();
}

bool choose(TArrayBrowse *list, int column, const QString &value)
{
    return list->setCurrentRow(rowOf(list, column, value));
}

// One of the twins, driven in terms of positions and course keys whatever its side.
struct Twin {
    std::unique_ptr<TRelationForm> screen;
    bool courseFirst = true;

    TArrayBrowse *owners() const { return screen->owners(); }
    TArrayBrowse *catalogue() const { return screen->catalogue(); }
    TArrayBrowse *related() const { return screen->related(); }

    // The owner is the course on the course-first screen, the position on the other.
    bool chooseOwner(const QString &position, const QString &course) const
    {
        return courseFirst ? choose(owners(), 1, course) : choose(owners(), 0, position);
    }
    bool chooseItem(const QString &position, const QString &course) const
    {
        return courseFirst ? choose(catalogue(), 0, position) : choose(catalogue(), 1, course);
    }
    bool chooseRelated(const QString &position, const QString &course) const
    {
        return courseFirst ? choose(related(), 0, position) : choose(related(), 1, course);
    }
    QStringList relatedItems() const
    {
        QStringList items;
        for (int row = 0; row < related()->rowCount(); ++row)
            items << text(related()->value(row, courseFirst ? 0 : 1));
        return items;
    }
    void press(const char *button) const { CatalogFixture::press(screen.get(), button); }
};

Twin open(CatalogFixture &f, bool courseFirst)
{
    Twin twin;
    twin.courseFirst = courseFirst;
    if (courseFirst)
        twin.screen = f.open<TCursoPuestos>();
    else
        twin.screen = f.open<TPuestoCurso>();
    return twin;
}

void addTwinRows()
{
    QTest::addColumn<int>("engine");
    QTest::addColumn<bool>("courseFirst");
    for (Engine e : test::testEngines())
        for (bool courseFirst : {true, false})
            QTest::addRow("%s/%s", qPrintable(test::engineName(e)), courseFirst ? "TCursoPuestos" : "TPuestoCurso")
                << int(e) << courseFirst;
}

qlonglong addCourse(CatalogFixture &f, const QString &key, const QString &name, qlonglong company = 1)
{
    f.session->exec(QStringLiteral("INSERT INTO capa_curso (empresa, clave, nombre) VALUES (?, ?, ?)"),
                    {company, key, name});
    return f.session->lastInsertId(QStringLiteral("capa_curso"), QStringLiteral("idcurso"));
}

// Three courses of company 1, one key the beginning of another.
void addCourses(CatalogFixture &f)
{
    addCourse(f, QStringLiteral("SEG-01"), QStringLiteral("Seguridad en prensas"));
    addCourse(f, QStringLiteral("SEG"), QStringLiteral("Seguridad básica"));
    addCourse(f, QStringLiteral("CAL-02"), QStringLiteral("Control estadístico de calidad"));
}

void relate(CatalogFixture &f, const QString &position, const QString &course, double grade = 0)
{
    f.session->exec(QStringLiteral("INSERT INTO capa_puestocurso (empresa, ocupacion, idcurso, calificacion_minima) "
                                   "SELECT 1, ?, idcurso, ? FROM capa_curso WHERE empresa = 1 AND clave = ?"),
                    {position, grade, course});
}

qlonglong requirements(CatalogFixture &f, const QString &where = QStringLiteral("1 = 1"))
{
    return f.count(QStringLiteral("SELECT count(*) FROM capa_puestocurso pc JOIN capa_curso c ON c.empresa = "
                                  "pc.empresa AND c.idcurso = pc.idcurso WHERE pc.empresa = 1 AND ") +
                   where);
}

// Makes the engine refuse to insert or delete the rows of capa_puestocurso that meet `condition`,
// written over the row `r`: a statement the database rejects in the middle of a screen's work.
void refuseChanges(CatalogFixture &f, Engine engine, const QString &condition)
{
    if (engine == Engine::SQLite) {
        for (const auto &[event, row] : {std::pair{"INSERT", "NEW"}, std::pair{"DELETE", "OLD"}}) {
            QString when = condition;
            when.replace(QStringLiteral("r."), QString::fromLatin1(row) + QLatin1Char('.'));
            f.session->exec(QStringLiteral("CREATE TRIGGER rechaza_%1 BEFORE %1 ON capa_puestocurso WHEN %2 "
                                           "BEGIN SELECT RAISE(ABORT, 'rechazado por la prueba'); END")
                                .arg(QString::fromLatin1(event), when));
        }
        return;
    }
    f.session->exec(QStringLiteral("CREATE FUNCTION rechaza() RETURNS trigger LANGUAGE plpgsql AS $$ "
                                   "DECLARE r capa_puestocurso; BEGIN "
                                   "IF TG_OP = 'DELETE' THEN r := OLD; ELSE r := NEW; END IF; "
                                   "IF %1 THEN RAISE EXCEPTION 'rechazado por la prueba'; END IF; "
                                   "RETURN r; END $$")
                        .arg(condition));
    f.session->exec(QStringLiteral("CREATE TRIGGER rechaza BEFORE INSERT OR DELETE ON capa_puestocurso "
                                   "FOR EACH ROW EXECUTE FUNCTION rechaza()"));
}

// Counts the calls of a procedure that reach the registry; the procedure still does its work.
std::shared_ptr<int> countCalls(CatalogFixture &f, const QString &name)
{
    auto calls = std::make_shared<int>(0);
    const Procedure *original = f.db.procedures.find(name);
    if (!original)
        qFatal("no procedure %s", qPrintable(name));
    Procedure counted = *original;
    counted.body = [calls, body = original->body](DbSession &session, const ProcedureArgs &args) {
        ++*calls;
        return body(session, args);
    };
    f.db.procedures.add(counted);
    return calls;
}

const QString duplicatePosition = QStringLiteral("El puesto ya fue asignado al curso.");
const QString duplicateCourse = QStringLiteral("El curso ya fue asignado al puesto.");

} // namespace

class TestTCursoPuestos : public QObject {
    Q_OBJECT

private slots:
    void addsAndRemovesOneRequirement_data() { addTwinRows(); }
    void addsAndRemovesOneRequirement()
    {
        QFETCH(int, engine);
        QFETCH(bool, courseFirst);
        CatalogFixture f(static_cast<Engine>(engine));
        addCourses(f);
        relate(f, QStringLiteral("PR03"), QStringLiteral("CAL-02")); // another pair, untouched throughout
        Twin s = open(f, courseFirst);
        QCOMPARE(s.screen->windowTitle(), courseFirst ? QStringLiteral("Asignar puestos a un curso")
                                                      : QStringLiteral("Asignar Cursos a un Puesto"));
        // The grade field is there, hidden, at 0; the required positions' grade column is never shown.
        auto *grade = CatalogFixture::control<TNumberEdit>(s.screen.get(), "txtCalificacion");
        QVERIFY(grade->isHidden());
        QCOMPARE(grade->value(), 0.0);
        if (courseFirst)
            QVERIFY(s.related()->isColumnHidden(2));
        QVERIFY(s.owners()->isColumnHidden(0) == courseFirst);

        QVERIFY(s.chooseOwner(QStringLiteral("PR02"), QStringLiteral("SEG-01")));
        QCOMPARE(s.relatedItems(), QStringList{});
        QVERIFY(s.chooseItem(QStringLiteral("PR02"), QStringLiteral("SEG-01")));
        s.press("btnagregar");
        QCOMPARE(f.messages.texts(), QStringList{});
        QCOMPARE(requirements(f, QStringLiteral("pc.ocupacion = 'PR02' AND c.clave = 'SEG-01' AND "
                                                "pc.calificacion_minima = 0")),
                 1);
        QCOMPARE(s.relatedItems(), QStringList{courseFirst ? QStringLiteral("PR02") : QStringLiteral("SEG-01")});

        // The same pair again is refused from the list, and nothing is sent.
        s.press("btnagregar");
        QCOMPARE(f.messages.texts(), QStringList{courseFirst ? duplicatePosition : duplicateCourse});
        QCOMPARE(requirements(f), 2);

        QVERIFY(s.chooseRelated(QStringLiteral("PR02"), QStringLiteral("SEG-01")));
        s.press("btnQuitarCurso");
        QCOMPARE(requirements(f), 1);
        QCOMPARE(requirements(f, QStringLiteral("pc.ocupacion = 'PR03' AND c.clave = 'CAL-02'")), 1);
        QCOMPARE(s.relatedItems(), QStringList{});

        // Enter in the left list adds its row, as "Agregar >" does.
        QTest::keyClick(s.catalogue()->view(), Qt::Key_Return);
        QCOMPARE(requirements(f, QStringLiteral("pc.ocupacion = 'PR02' AND c.clave = 'SEG-01'")), 1);
        QCOMPARE(s.relatedItems().size(), 1);
        QVERIFY(f.db.errors.errors.isEmpty());
    }

    // A code or key that only begins a required one names a different position or course.
    void valueThatBeginsARequiredOneIsAdded_data() { addTwinRows(); }
    void valueThatBeginsARequiredOneIsAdded()
    {
        QFETCH(int, engine);
        QFETCH(bool, courseFirst);
        CatalogFixture f(static_cast<Engine>(engine));
        addCourses(f);
        f.session->exec(QStringLiteral("INSERT INTO tabulador (empresa, ocupacion, actividad) VALUES (1, '1', 'Uno'), "
                                       "(1, '10', 'Diez')"));
        // Course-first: position 10 requires SEG, then 1 is added. Position-first: 1 requires SEG-01, then SEG.
        const QString owner = courseFirst ? QStringLiteral("SEG") : QStringLiteral("1");
        relate(f, courseFirst ? QStringLiteral("10") : QStringLiteral("1"),
               courseFirst ? owner : QStringLiteral("SEG-01"));
        Twin s = open(f, courseFirst);
        QVERIFY(s.chooseOwner(owner, owner));
        QCOMPARE(s.relatedItems().size(), 1);
        QVERIFY(s.chooseItem(QStringLiteral("1"), QStringLiteral("SEG")));
        s.press("btnagregar");
        QCOMPARE(f.messages.texts(), QStringList{});
        QCOMPARE(requirements(f), 2);
        QCOMPARE(s.relatedItems().size(), 2);
    }

    // The list said no, the table says yes: added meanwhile from another workstation.
    void requirementAddedElsewhereIsNotDoubled_data() { addTwinRows(); }
    void requirementAddedElsewhereIsNotDoubled()
    {
        QFETCH(int, engine);
        QFETCH(bool, courseFirst);
        CatalogFixture f(static_cast<Engine>(engine));
        addCourses(f);
        Twin s = open(f, courseFirst);
        QVERIFY(s.chooseOwner(QStringLiteral("PR05"), QStringLiteral("CAL-02")));
        QVERIFY(s.chooseItem(QStringLiteral("PR05"), QStringLiteral("CAL-02")));
        relate(f, QStringLiteral("PR05"), QStringLiteral("CAL-02"), 8.5);
        s.press("btnagregar");
        QCOMPARE(f.messages.texts(), QStringList{courseFirst ? duplicatePosition : duplicateCourse});
        QCOMPARE(requirements(f), 1);
        QCOMPARE(s.relatedItems().size(), 1); // shown now
        QVERIFY(f.db.errors.errors.isEmpty());
    }

    void refusesWithoutBothSides_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<bool>("courseFirst");
        QTest::addColumn<bool>("withCourses");
        QTest::addColumn<QString>("filtered"); // "owners", "catalogue" or none
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("message");
        const QString noPosition = QStringLiteral("Debe indicar un puesto para agregarle un curso.");
        const QString noCourse = QStringLiteral("Debe indicar un curso a agregarle a un puesto.");
        const QString add = QStringLiteral("btnagregar"), all = QStringLiteral("btnAgregarTodos");
        const QString owners = QStringLiteral("owners"), catalogue = QStringLiteral("catalogue");
        for (Engine e : test::testEngines()) {
            const QByteArray n = test::engineName(e).toUtf8();
            // A list filtered to nothing leaves nothing chosen in it.
            QTest::newRow(n + "/TCursoPuestos no position") << int(e) << true << true << catalogue << add << noPosition;
            QTest::newRow(n + "/TCursoPuestos no course") << int(e) << true << false << QString() << add << noCourse;
            QTest::newRow(n + "/TCursoPuestos all, no course")
                << int(e) << true << false << QString() << all << noCourse;
            QTest::newRow(n + "/TPuestoCurso no course") << int(e) << false << true << catalogue << add << noCourse;
            QTest::newRow(n + "/TPuestoCurso no courses at all")
                << int(e) << false << false << QString() << add << noCourse;
            QTest::newRow(n + "/TPuestoCurso no position") << int(e) << false << true << owners << add << noPosition;
            QTest::newRow(n + "/TPuestoCurso all, no position")
                << int(e) << false << true << owners << all << noPosition;
        }
    }
    void refusesWithoutBothSides()
    {
        QFETCH(int, engine);
        QFETCH(bool, courseFirst);
        QFETCH(bool, withCourses);
        QFETCH(QString, filtered);
        QFETCH(QString, button);
        QFETCH(QString, message);
        CatalogFixture f(static_cast<Engine>(engine));
        if (withCourses)
            addCourses(f);
        Twin s = open(f, courseFirst);
        if (filtered == QLatin1String("owners"))
            s.owners()->setFilterText(1, QStringLiteral("no existe"));
        else if (filtered == QLatin1String("catalogue"))
            s.catalogue()->setFilterText(1, QStringLiteral("no existe"));
        s.press(qPrintable(button));
        QCOMPARE(f.messages.texts(), QStringList{message});
        QCOMPARE(requirements(f), 0);
    }

    void addAllTwiceThenRemoveAll_data() { addTwinRows(); }
    void addAllTwiceThenRemoveAll()
    {
        QFETCH(int, engine);
        QFETCH(bool, courseFirst);
        CatalogFixture f(static_cast<Engine>(engine));
        addCourses(f);
        relate(f, QStringLiteral("PR02"), QStringLiteral("SEG-01"), 7); // already there: kept with its grade
        relate(f, QStringLiteral("PR04"), QStringLiteral("SEG"));       // another owner's: never touched
        relate(f, QStringLiteral("CA01"), QStringLiteral("CAL-02"));
        Twin s = open(f, courseFirst);
        QVERIFY(s.chooseOwner(QStringLiteral("PR02"), QStringLiteral("SEG-01")));
        const qlonglong expected = courseFirst
                                       ? f.count(QStringLiteral("SELECT count(*) FROM tabulador WHERE empresa = 1"))
                                       : f.count(QStringLiteral("SELECT count(*) FROM capa_curso WHERE empresa = 1"));
        const QString mine =
            courseFirst ? QStringLiteral("c.clave = 'SEG-01'") : QStringLiteral("pc.ocupacion = 'PR02'");
        const qlonglong others = requirements(f, QStringLiteral("NOT (") + mine + QStringLiteral(")"));
        s.press("btnAgregarTodos");
        QCOMPARE(requirements(f, mine), expected);
        QCOMPARE(s.related()->rowCount(), expected);
        QCOMPARE(requirements(f, mine + QStringLiteral(" AND pc.calificacion_minima = 7")), 1);
        QCOMPARE(requirements(f, mine + QStringLiteral(" AND pc.calificacion_minima = 0")), expected - 1);
        s.press("btnAgregarTodos");
        QCOMPARE(requirements(f, mine), expected);
        QCOMPARE(requirements(f, QStringLiteral("NOT (") + mine + QStringLiteral(")")), others);

        s.press("btnQuitarT");
        QCOMPARE(requirements(f, mine), 0);
        QCOMPARE(s.related()->rowCount(), 0);
        QCOMPARE(requirements(f, QStringLiteral("NOT (") + mine + QStringLiteral(")")), others);
        QCOMPARE(f.messages.texts(), QStringList{});
        QVERIFY(f.db.errors.errors.isEmpty());
    }

    void removingFromAnEmptyListSendsNothing_data() { addTwinRows(); }
    void removingFromAnEmptyListSendsNothing()
    {
        QFETCH(int, engine);
        QFETCH(bool, courseFirst);
        CatalogFixture f(static_cast<Engine>(engine));
        addCourses(f);
        relate(f, QStringLiteral("PR02"), QStringLiteral("CAL-02"));
        const std::shared_ptr<int> calls = countCalls(f, QStringLiteral("capaPuestoCursoEliminar"));
        Twin s = open(f, courseFirst);
        QVERIFY(s.chooseOwner(QStringLiteral("PR05"), QStringLiteral("SEG")));
        QCOMPARE(s.related()->rowCount(), 0);
        s.press("btnQuitarCurso");
        s.press("btnQuitarT");
        QCOMPARE(*calls, 0);
        QCOMPARE(f.messages.texts(), QStringList{});
        QVERIFY(f.db.errors.errors.isEmpty());
        // The same buttons with one required row: one call each time there is something to remove.
        QVERIFY(s.chooseOwner(QStringLiteral("PR02"), QStringLiteral("CAL-02")));
        QCOMPARE(s.related()->rowCount(), 1);
        s.press("btnQuitarT");
        QCOMPARE(*calls, 1);
        QCOMPARE(requirements(f), 0);
    }

    // "Todos >>" and "<< Todos" are all or nothing: one refused row leaves every row as it was.
    void oneRefusedRowUndoesTheWholeMove_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<bool>("courseFirst");
        QTest::addColumn<bool>("adding");
        for (Engine e : test::testEngines())
            for (bool courseFirst : {true, false})
                for (bool adding : {true, false})
                    QTest::addRow("%s/%s/%s", qPrintable(test::engineName(e)),
                                  courseFirst ? "TCursoPuestos" : "TPuestoCurso", adding ? "Todos >>" : "<< Todos")
                        << int(e) << courseFirst << adding;
    }
    void oneRefusedRowUndoesTheWholeMove()
    {
        QFETCH(int, engine);
        QFETCH(bool, courseFirst);
        QFETCH(bool, adding);
        CatalogFixture f(static_cast<Engine>(engine));
        addCourses(f);
        const QString mine =
            courseFirst ? QStringLiteral("c.clave = 'SEG-01'") : QStringLiteral("pc.ocupacion = 'PR05'");
        if (!adding)
            for (const QString &p : {"PR02", "PR05", "MT01"})
                for (const QString &c : {"SEG-01", "SEG", "CAL-02"})
                    relate(f, p, c);
        const qlonglong before = requirements(f, mine);
        refuseChanges(f, static_cast<Engine>(engine),
                      QStringLiteral("r.ocupacion = 'PR05' AND r.idcurso = (SELECT idcurso FROM capa_curso WHERE "
                                     "empresa = 1 AND clave = 'SEG-01')"));
        Twin s = open(f, courseFirst);
        QVERIFY(s.chooseOwner(QStringLiteral("PR05"), QStringLiteral("SEG-01")));
        const int shown = s.related()->rowCount();
        s.press(adding ? "btnAgregarTodos" : "btnQuitarT");
        QCOMPARE(f.db.errors.errors.size(), 1);
        QVERIFY2(f.db.errors.errors.first().text().contains(QStringLiteral("rechazado por la prueba")),
                 qPrintable(f.db.errors.errors.first().text()));
        QCOMPARE(requirements(f, mine), before);
        QCOMPARE(s.related()->rowCount(), shown);
        // The screen goes on working: a single pair the engine accepts.
        if (adding) {
            f.db.errors.errors.clear();
            QVERIFY(s.chooseItem(QStringLiteral("PR03"), QStringLiteral("CAL-02")));
            s.press("btnagregar");
            QCOMPARE(requirements(f, mine), before + 1);
            QVERIFY(f.db.errors.errors.isEmpty());
        }
    }

    // The company code travels as a number: a code with blanks selects the same rows, and another
    // company's requirements never show.
    void listsAreTheCompanys_data() { test::addEngineRows(); }
    void listsAreTheCompanys()
    {
        CatalogFixture f(test::currentEngine());
        const qlonglong other = addCourse(f, QStringLiteral("SEG-01"), QStringLiteral("Otra empresa"), 2);
        const qlonglong hygiene = addCourse(f, QStringLiteral("BPM"), QStringLiteral("Buenas prácticas"), 12);
        const qlonglong safety = addCourse(f, QStringLiteral("SEG"), QStringLiteral("Seguridad"), 12);
        for (const auto &[company, position, course] : QList<std::tuple<int, QString, qlonglong>>{
                 {2, "OP02", other}, {12, "0301", hygiene}, {12, "0201", hygiene}, {12, "0201", safety}})
            f.session->exec(
                QStringLiteral("INSERT INTO capa_puestocurso (empresa, ocupacion, idcurso) VALUES (?, ?, ?)"),
                {company, position, course});
        // The company code as the program carries it, blanks and all.
        const QList<Row> required = f.session
                                        ->run(Call(QStringLiteral("getCapaPuestosRequeridosCVN"))
                                                  .arg(QStringLiteral("      12"))
                                                  .arg(QString::number(hygiene)))
                                        .rows;
        QCOMPARE(required.size(), 2);
        QCOMPARE(text(required.at(0).value(0)), QStringLiteral("0201"));
        QCOMPARE(required.at(0).value(1).toString(), QStringLiteral("Operador de Envasadora"));
        QCOMPARE(required.at(0).value(2).toDouble(), 0.0);
        QCOMPARE(text(required.at(1).value(0)), QStringLiteral("0301"));
        // The position code is text: "0201" requires two courses, "201" is no position.
        MDLOPERACION company12(&f.dataSource, QStringLiteral("      12"));
        QCOMPARE(company12.CargaCursosRequeridos(QStringLiteral("0201")).rows.size(), 2);
        QCOMPARE(company12.CargaCursosRequeridos(QStringLiteral("201")).rows.size(), 0);
        QCOMPARE(company12.CargaPuestos().rows.size(), 7);
        QCOMPARE(company12.CargaCursosLetraG().rows.size(), 2);
        // Company 1 sees none of it.
        QCOMPARE(f.service->CargaCursosLetraG().rows.size(), 0);
        QCOMPARE(f.service->CargaCursosRequeridos(QStringLiteral("OP02")).rows.size(), 0);
        QCOMPARE(f.service->CargaPuestosRequeridos(QString::number(other)).rows.size(), 0);
        QVERIFY(!f.service->consultaCatalogo(QStringLiteral("capaRelacionPuestoCurso")));
        QVERIFY(!f.service->consultaCatalogo(QStringLiteral("capaRelacionCursoPuesto")));
        QVERIFY(f.db.errors.errors.isEmpty());
    }

    void printsToPdf_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<bool>("courseFirst");
        QTest::addColumn<QStringList>("expected");
        for (Engine e : test::testEngines()) {
            const QString n = test::engineName(e);
            QTest::addRow("%s/TCursoPuestos", qPrintable(n))
                << int(e) << true
                << QStringList{"PUESTOS QUE REQUIEREN CADA CURSO", "Puestos que requieren el curso: 2",
                               "Puestos que requieren el curso: 1", "Total de puestos requeridos: 3"};
            QTest::addRow("%s/TPuestoCurso", qPrintable(n))
                << int(e) << false
                << QStringList{"CURSOS REQUERIDOS POR PUESTO", "Cursos requeridos por el puesto: 2",
                               "Cursos requeridos por el puesto: 1", "Total de cursos requeridos: 3"};
        }
    }
    void printsToPdf()
    {
        QFETCH(int, engine);
        QFETCH(bool, courseFirst);
        QFETCH(QStringList, expected);
        CatalogFixture f(static_cast<Engine>(engine));
        f.values.insert(QStringLiteral("RegistroPatronalEmpresa"), QStringLiteral("Y5412345109"));
        addCourses(f);
        relate(f, QStringLiteral("PR02"), QStringLiteral("SEG-01"), 8);
        relate(f, QStringLiteral("PR03"), QStringLiteral("SEG-01"));
        relate(f, QStringLiteral("PR02"), QStringLiteral("CAL-02"));
        f.printToPdf();
        Twin s = open(f, courseFirst);
        s.press("btnImprimir");
        QCOMPARE(f.printout.definition, courseFirst ? QStringLiteral("capaRelacionPuestoCurso.fr3")
                                                    : QStringLiteral("capaRelacionCursoPuesto.fr3"));
        QCOMPARE(f.printout.variables.size(), 3);
        QCOMPARE(f.printout.variables.first().category, QStringLiteral("ORVE"));
        QVERIFY2(f.db.errors.errors.isEmpty(), qPrintable(f.db.errors.errors.value(0).text()));
        QCOMPARE(f.printout.pages.size(), 1);
        const QString page = f.printout.pages.first();
        for (const QString &shown :
             expected + QStringList{f.companyName, QStringLiteral("Y5412345109"), QStringLiteral("MIN030515924"),
                                    QStringLiteral("SEG-01"), QStringLiteral("Seguridad en prensas"),
                                    QStringLiteral("Control estadístico de calidad"), QStringLiteral("PR03"),
                                    QStringLiteral("Operador de Prensa"), QStringLiteral("Soldador"),
                                    QStringLiteral("8.0"), QStringLiteral("Página 1 de 1")})
            QVERIFY2(page.contains(shown), qPrintable(shown + QStringLiteral("\n") + page));
        QVERIFY(!page.contains(QStringLiteral("Seguridad básica"))); // required by no position
    }

    void printRefusals_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<bool>("courseFirst");
        QTest::addColumn<bool>("withOwners");
        QTest::addColumn<QString>("message");
        const QString noOwners = QStringLiteral("Seleccione un puesto para imprimir.");
        const QString empty = QStringLiteral("El Reporte no puede ser generado, no se encontro información.");
        for (Engine e : test::testEngines()) {
            const QString n = test::engineName(e);
            QTest::addRow("%s/TCursoPuestos no courses", qPrintable(n)) << int(e) << true << false << noOwners;
            QTest::addRow("%s/TPuestoCurso no positions", qPrintable(n)) << int(e) << false << false << noOwners;
            QTest::addRow("%s/TCursoPuestos nothing required", qPrintable(n)) << int(e) << true << true << empty;
            QTest::addRow("%s/TPuestoCurso nothing required", qPrintable(n)) << int(e) << false << true << empty;
        }
    }
    void printRefusals()
    {
        QFETCH(int, engine);
        QFETCH(bool, courseFirst);
        QFETCH(bool, withOwners);
        QFETCH(QString, message);
        CatalogFixture f(static_cast<Engine>(engine));
        bool printed = false;
        f.context->report = [&](const QString &, const RowCursor &, const QList<ReportVariable> &) {
            printed = true;
            return true;
        };
        if (withOwners)
            addCourses(f);
        else if (!courseFirst)
            f.session->exec(QStringLiteral("DELETE FROM tabulador WHERE empresa = 1"));
        Twin s = open(f, courseFirst);
        s.press("btnImprimir");
        QCOMPARE(f.messages.texts(), QStringList{message});
        QVERIFY(!printed);
    }

    void chooserOpensEachScreen_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("opened");
        for (Engine e : test::testEngines()) {
            const QString n = test::engineName(e);
            QTest::addRow("%s/puestos a un curso", qPrintable(n))
                << int(e) << QStringLiteral("btnPuestosCurso") << QStringLiteral("TCursoPuestos");
            QTest::addRow("%s/cursos a un puesto", qPrintable(n))
                << int(e) << QStringLiteral("btnCursosPuesto") << QStringLiteral("TPuestoCurso");
            QTest::addRow("%s/cursos a empleados", qPrintable(n))
                << int(e) << QStringLiteral("btnCursosEmpleados") << QStringLiteral("TCursoEmpleado");
        }
    }
    void chooserOpensEachScreen()
    {
        QFETCH(int, engine);
        QFETCH(QString, button);
        QFETCH(QString, opened);
        CatalogFixture f(static_cast<Engine>(engine));
        auto chooser = f.open<TFiltroG>();
        QCOMPARE(chooser->windowTitle(), QStringLiteral("Relacionar Puestos / Cursos / Empleados"));
        const CatalogFixture::Opened screen = CatalogFixture::openFrom(chooser.get(), qPrintable(button));
        QCOMPARE(screen.name, opened);
        QCOMPARE(screen.company, companyCode(1));
        QCOMPARE(screen.connection, &f.connection);
    }
};

QTEST_MAIN(TestTCursoPuestos)
#include "tst_tcursopuestos.moc"
