/*
 * Checks the procedure registry from four sides: how ProcedureRegistry::bind converts arguments to
 * each declared type, which malformed calls it refuses with a native code and message, which
 * table-entry statements add accepts, and whether each registered reading procedure returns
 * exactly its declared columns on the demo database. Binding cases use OneProcedure, a registry
 * holding a single procedure named prueba whose body returns an empty result. The column test
 * reuses one TestDatabase per engine through database() and runs every call inside a
 * ReadOnlyTransaction, so a reading procedure that writes fails instead of changing the shared
 * demo.
 */
#include "data/DbSession.h"
#include "data/ProcedureRegistry.h"
#include "support/TestDatabase.h"

#include <QTest>

#include <map>

using namespace capa;
using namespace capa::declare;
using capa::test::TestDatabase;

namespace {

// What a call gives when nothing better is known: a company of the demo, a real date, empty text.
QVariant sampleValue(const Parameter &parameter)
{
    // Integer samples are 1, Number 1.0, Date 1 January 2024 and Text a null QString.
    switch (parameter.type) {
    case ParamType::Integer:
        return qlonglong(1);
    case ParamType::Number:
        return 1.0;
    case ParamType::Date:
        return QDate(2024, 1, 1);
    case ParamType::Text:
        return QString();
    }
    // Reached only for a type value outside the four cases, giving an invalid QVariant.
    return {};
}

// Calls that take the other path of a procedure whose statement depends on its arguments; named
// arguments replace the samples.
struct PathCase {
    // Used only in the test row name.
    const char *label;
    // Must name a reading procedure; readingProceduresAnswerTheirDeclaredColumns_data verifies
    // this.
    const char *procedure;
    // Matched to declared parameters without regard to letter case by sampleCall.
    QList<Argument> arguments;
};

const QList<PathCase> &pathCases()
{
    // Built once on first call; label and procedure are raw character pointers, and the static
    // storage keeps them valid while rows are added.
    static const QList<PathCase> cases{
        {"one place", "capaCatalogoLugar", {{QStringLiteral("idlugar"), QStringLiteral("AULA1")}}},
        {"one instructor", "capaListadoInstructor", {{QStringLiteral("idinstructor"), QStringLiteral("1")}}},
        {"one occupation", "capaPuestosSTPS", {{QStringLiteral("clave"), QStringLiteral("01")}}},
        {"workers who left too", "CapaBusquedaEmpleados", {{QStringLiteral("estatus"), QStringLiteral("B")}}},
        {"institution and name filters",
         "capaCatalogoInstructoresReporte",
         {{QStringLiteral("institucion"), QStringLiteral("1")}, {QStringLiteral("instructor"), QStringLiteral("a")}}},
        {"one institution", "capaCatalogoInstitucionReporte", {{QStringLiteral("institucion"), QStringLiteral("X")}}},
        {"every syllabus", "capaTemaReporte", {{QStringLiteral("idTemarioInterno"), qlonglong(0)}}},
    };
    return cases;
}

// Sends every declared parameter by name, in declaration order. An override whose name matches no
// parameter is ignored, and when several match, the last one wins. For example, idlugar = AULA1
// replaces the sample of a parameter declared IDLUGAR.
Call sampleCall(const ProcedureDeclaration &declaration, const QList<Argument> &overrides)
{
    Call call(declaration.name);
    for (const Parameter &p : declaration.parameters) {
        QVariant value = sampleValue(p);
        for (const Argument &a : overrides) {
            if (a.name.compare(p.name, Qt::CaseInsensitive) == 0)
                value = a.value;
        }
        call.arg(p.name, value);
    }
    return call;
}

// Column names are compared without letter case, so a result column NOMBRE matches a declared
// nombre.
QStringList lower(const QStringList &names)
{
    QStringList out;
    for (const QString &n : names)
        out << n.toLower();
    return out;
}

// Inside a transaction the engine refuses every write: a procedure declared reading that writes
// fails instead of changing the demo. Undone when it goes out of scope.
class ReadOnlyTransaction {
public:
    explicit ReadOnlyTransaction(DbSession &session) : m_session(session)
    {
        m_session.begin();
        m_session.exec(m_session.settings().engine == Engine::PostgreSQL ? QStringLiteral("SET TRANSACTION READ ONLY")
                                                                         : QStringLiteral("PRAGMA query_only = ON"));
    }
    ~ReadOnlyTransaction()
    {
        // Rollback discards anything the call did.
        m_session.rollback();
        if (m_session.settings().engine == Engine::SQLite)
            m_session.exec(QStringLiteral("PRAGMA query_only = OFF"));
    }

private:
    // The session must outlive the guard.
    DbSession &m_session;
};

// A registry holding one procedure, for the binding cases.
struct OneProcedure {
    explicit OneProcedure(QList<Parameter> parameters)
    {
        // Registered as Reading with no columns; only binding is exercised, so the body is never
        // run by these tests.
        registry.add({QStringLiteral("prueba"), std::move(parameters), {}, Access::Reading},
                     [](DbSession &, const ProcedureArgs &) { return ResultSet(); });
    }
    ProcedureArgs bind(const QList<Argument> &arguments) const
    {
        Call call(QStringLiteral("prueba"));
        // Assigned directly, so arguments keep their order and empty names stay positional.
        call.arguments = arguments;
        // Binding needs only the declaration and the call, not a session or database.
        return ProcedureRegistry::bind(registry.find(QStringLiteral("prueba"))->declaration(), call);
    }
    ProcedureRegistry registry;
};

} // namespace

class TestProcedureDeclarations : public QObject {
    Q_OBJECT

private slots:
    void argumentsTakeTheirDeclaredType_data();
    void argumentsTakeTheirDeclaredType();
    void callsTheServerWouldRefuseFail_data();
    void callsTheServerWouldRefuseFail();
    void bodiesReadOnlyDeclaredNames();
    void tableEntriesOnlyRead_data();
    void tableEntriesOnlyRead();

    void readingProceduresAnswerTheirDeclaredColumns_data();
    void readingProceduresAnswerTheirDeclaredColumns();

private:
    TestDatabase &database(Engine engine);
    // One database per engine, kept for the life of the test object and shared by every row that
    // asks for that engine.
    std::map<Engine, std::unique_ptr<TestDatabase>> m_databases;
};

TestDatabase &TestProcedureDeclarations::database(Engine engine)
{
    auto &db = m_databases[engine];
    // Created on first request, so an engine not used by any row never gets a database.
    if (!db)
        db = std::make_unique<TestDatabase>(engine);
    return *db;
}

void TestProcedureDeclarations::argumentsTakeTheirDeclaredType_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QVariant>("sent");
    QTest::addColumn<QVariant>("bound");
    const auto row = [](const char *name, ParamType type, const QVariant &sent, const QVariant &bound) {
        QTest::newRow(name) << int(type) << sent << bound;
    };
    // Leading blanks are dropped before conversion, so "       7" binds as qlonglong 7.
    row("company code with blanks", ParamType::Integer, QStringLiteral("       7"), qlonglong(7));
    row("integer from a number", ParamType::Integer, 12, qlonglong(12));
    // Whole values convert, so "3.0" and 4.0 bind as integers; "1.9" and 4.9 are refused in
    // callsTheServerWouldRefuseFail.
    row("integer from a decimal text", ParamType::Integer, QStringLiteral("3.0"), qlonglong(3));
    row("integer from a whole double", ParamType::Integer, 4.0, qlonglong(4));
    // Any time of day is dropped; only the date is bound.
    row("date with a time of day", ParamType::Date, QStringLiteral("2024-01-05 10:30:00"), QDate(2024, 1, 5));
    row("date-time in ISO form", ParamType::Date, QStringLiteral("2024-01-05T10:30:00.000"), QDate(2024, 1, 5));
    row("number from text", ParamType::Number, QStringLiteral(" 1.5 "), 1.5);
    row("date YYYYMMDD", ParamType::Date, QStringLiteral("20240105"), QDate(2024, 1, 5));
    row("date YYYY-MM-DD", ParamType::Date, QStringLiteral("2024-01-05"), QDate(2024, 1, 5));
    row("date dd/MM/yyyy", ParamType::Date, QStringLiteral("05/01/2024"), QDate(2024, 1, 5));
    row("date value", ParamType::Date, QDate(2024, 1, 5), QDate(2024, 1, 5));
    row("date-time value", ParamType::Date, QDateTime(QDate(2024, 1, 5), QTime(10, 0)), QDate(2024, 1, 5));
    // An empty date binds as NULL, whereas an empty integer is refused with 8114 below.
    row("empty date is NULL", ParamType::Date, QString(QLatin1String("")), QVariant());
    row("text from a number", ParamType::Text, qlonglong(15), QStringLiteral("15"));
    // Text is bound without trimming, quotes included.
    row("text keeps its blanks", ParamType::Text, QStringLiteral("  a'b  "), QStringLiteral("  a'b  "));
    // One row per type, named by the type's integer value.
    for (ParamType type : {ParamType::Integer, ParamType::Number, ParamType::Text, ParamType::Date})
        QTest::addRow("NULL stays NULL (%d)", int(type)) << int(type) << QVariant() << QVariant();
}

void TestProcedureDeclarations::argumentsTakeTheirDeclaredType()
{
    QFETCH(int, type);
    QFETCH(QVariant, sent);
    QFETCH(QVariant, bound);
    // A single parameter named valor of the row's type.
    const OneProcedure procedure({{QStringLiteral("valor"), ParamType(type)}});
    // Positional, and named in any letter case (@VALOR is @valor).
    for (const QString &name : {QString(), QStringLiteral("valor"), QStringLiteral("VALOR")}) {
        // Read back as VALOR, so lookup after binding also ignores letter case.
        const QVariant value = procedure.bind({{name, sent}}).value(QStringLiteral("VALOR"));
        // Validity is compared first, so NULL rows stop here.
        QCOMPARE(value.isValid(), bound.isValid());
        if (bound.isValid()) {
            // The type is checked separately because QVariant equality can treat int 12 and
            // qlonglong 12 as equal.
            QCOMPARE(value.typeId(), bound.typeId());
            QCOMPARE(value, bound);
        }
    }
}

void TestProcedureDeclarations::callsTheServerWouldRefuseFail_data()
{
    QTest::addColumn<QList<Argument>>("arguments");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("message");
    // p gives a positional argument with an empty name; n gives a named one.
    const auto p = [](const QVariant &v) { return Argument{{}, v}; };
    const auto n = [](const char *name, const QVariant &v) { return Argument{QString::fromLatin1(name), v}; };
    // Positional arguments fill @empresa, @horas, @desde and @nota in that order.
    QTest::newRow("integer that is no number")
        << QList<Argument>{p(QStringLiteral("7a")), p(1)} << QStringLiteral("8114")
        << QStringLiteral("Error converting data type varchar to int: '7a' (procedure prueba, parameter @empresa).");
    QTest::newRow("empty integer") << QList<Argument>{p(QString(QLatin1String(""))), p(1)} << QStringLiteral("8114")
                                   << QStringLiteral("Error converting data type varchar to int: '' (procedure "
                                                     "prueba, parameter @empresa).");
    // Exact conversions: nothing truncated, wrapped or cut off, the same on both engines.
    QTest::newRow("integer with a fraction")
        << QList<Argument>{p(QStringLiteral("1.9")), p(1)} << QStringLiteral("8114")
        << QStringLiteral("Error converting data type varchar to int: '1.9' (procedure prueba, parameter @empresa).");
    // A double argument is reported as varchar, showing its value as text, '4.9'.
    QTest::newRow("double with a fraction")
        << QList<Argument>{p(4.9), p(1)} << QStringLiteral("8114")
        << QStringLiteral("Error converting data type varchar to int: '4.9' (procedure prueba, parameter @empresa).");
    QTest::newRow("integer beyond 64 bits")
        << QList<Argument>{p(QStringLiteral("1e308")), p(1)} << QStringLiteral("8114")
        << QStringLiteral("Error converting data type varchar to int: '1e308' (procedure prueba, parameter @empresa).");
    // As a double it rounds to the smallest 64-bit integer.
    QTest::newRow("integer below 64 bits")
        << QList<Argument>{p(QStringLiteral("-9223372036854775809")), p(1)} << QStringLiteral("8114")
        << QStringLiteral("Error converting data type varchar to int: '-9223372036854775809' (procedure prueba, "
                          "parameter @empresa).");
    // The NUL check applies to the fourth argument, @nota, and uses its own code rather than a
    // numeric one.
    QTest::newRow("text with a NUL") << QList<Argument>{p(1), p(2), p(QDate(2024, 1, 1)),
                                                        p(QStringLiteral("a") + QChar(0) + QStringLiteral("b"))}
                                     << QStringLiteral("CAPA-NUL")
                                     << QStringLiteral(
                                            "El texto tiene un carácter nulo (procedure prueba, parameter @nota).");
    QTest::newRow("integer not a number")
        << QList<Argument>{p(QStringLiteral("nan")), p(1)} << QStringLiteral("8114")
        << QStringLiteral("Error converting data type varchar to int: 'nan' (procedure prueba, parameter @empresa).");
    QTest::newRow("infinite number")
        << QList<Argument>{p(1), p(QStringLiteral("inf"))} << QStringLiteral("8114")
        << QStringLiteral("Error converting data type varchar to numeric: 'inf' (procedure prueba, parameter @horas).");
    QTest::newRow("date with trailing text")
        << QList<Argument>{p(1), p(2), p(QStringLiteral("20260101; drop table x"))} << QStringLiteral("241")
        << QStringLiteral("Conversion failed when converting date and/or time from character string: "
                          "'20260101; drop table x' (procedure prueba, parameter @desde).");
    // Names differing only in case count as the same parameter, so EMPRESA repeats empresa.
    QTest::newRow("named argument given twice")
        << QList<Argument>{n("empresa", 1), n("horas", 2), n("EMPRESA", 3)} << QStringLiteral("8143")
        << QStringLiteral("Procedure or function prueba has too many arguments specified: parameter '@empresa' was "
                          "supplied multiple times.");
    QTest::newRow("number that is no number")
        << QList<Argument>{p(1), p(QStringLiteral("uno"))} << QStringLiteral("8114")
        << QStringLiteral("Error converting data type varchar to numeric: 'uno' (procedure prueba, parameter @horas).");
    QTest::newRow("date that is no date")
        << QList<Argument>{p(1), p(2), p(QStringLiteral("2024-13-45"))} << QStringLiteral("241")
        << QStringLiteral("Conversion failed when converting date and/or time from character string: '2024-13-45' "
                          "(procedure prueba, parameter @desde).");
    // @horas has no default, unlike the optional @desde and @nota, so omitting it is refused.
    QTest::newRow("required parameter missing")
        << QList<Argument>{p(1)} << QStringLiteral("201")
        << QStringLiteral("Procedure or function 'prueba' expects parameter '@horas', which was not supplied.");
    // Five arguments against four declared parameters.
    QTest::newRow("too many arguments") << QList<Argument>{p(1), p(2), p(QDate(2024, 1, 1)), p(QString()), p(5)}
                                        << QStringLiteral("8144")
                                        << QStringLiteral(
                                               "Procedure or function prueba has too many arguments specified.");
    QTest::newRow("unknown name") << QList<Argument>{p(1), n("minutos", 2)} << QStringLiteral("8145")
                                  << QStringLiteral("@minutos is not a parameter for procedure prueba.");
    // A positional argument after a named one is refused even when both are valid by themselves.
    QTest::newRow("positional after named")
        << QList<Argument>{n("empresa", 1), p(2)} << QStringLiteral("119")
        << QStringLiteral("Must pass parameter number 1 and subsequent parameters as '@name = value'. After the form "
                          "'@name = value' has been used, all subsequent parameters must be passed in the form "
                          "'@name = value'.");
}

void TestProcedureDeclarations::callsTheServerWouldRefuseFail()
{
    QFETCH(QList<Argument>, arguments);
    QFETCH(QString, code);
    QFETCH(QString, message);
    // @desde is optional with no default; @nota defaults to "sin nota".
    const OneProcedure procedure({company(), number(QStringLiteral("horas")), optional(date(QStringLiteral("desde"))),
                                  optional(text(QStringLiteral("nota")), QStringLiteral("sin nota"))});
    try {
        procedure.bind(arguments);
        // Reached only if bind returns instead of throwing.
        QFAIL("the call was accepted");
    } catch (const DbError &e) {
        // The native code is compared as a string, matching both numeric codes and CAPA-NUL.
        QCOMPARE(e.nativeCode(), code);
        QCOMPARE(e.description(), message);
    }
}

// An omitted optional parameter takes its default; a body asking a name the procedure does not
// declare is a programming error named in the failure.
void TestProcedureDeclarations::bodiesReadOnlyDeclaredNames()
{
    const OneProcedure procedure(
        {company(), optional(integer(QStringLiteral("orden")), 5), optional(text(QStringLiteral("nota")))});
    // "   12" is trimmed to 12 for @empresa; the other parameters are omitted.
    const ProcedureArgs args = procedure.bind({{QString(), QStringLiteral("   12")}});
    // The lookup ignores letter case, so Empresa reads @empresa.
    QCOMPARE(args.integer(QStringLiteral("Empresa")), 12);
    // An omitted optional parameter with a default binds the default as qlonglong.
    QCOMPARE(args.value(QStringLiteral("orden")), QVariant(qlonglong(5)));
    // An optional parameter without a default binds as NULL, and text() then gives an empty
    // QString.
    QVERIFY(args.isNull(QStringLiteral("nota")));
    QCOMPARE(args.text(QStringLiteral("nota")), QString());
    try {
        // Reading an undeclared name throws a DbError whose description names both @idcurso and
        // prueba.
        args.integer(QStringLiteral("idcurso"));
        QFAIL("an undeclared name was read");
    } catch (const DbError &e) {
        QVERIFY2(e.description().contains(QStringLiteral("@idcurso")), qPrintable(e.description()));
        QVERIFY2(e.description().contains(QStringLiteral("prueba")), qPrintable(e.description()));
    }
}

void TestProcedureDeclarations::tableEntriesOnlyRead_data()
{
    QTest::addColumn<QString>("statement");
    QTest::addColumn<int>("access");
    QTest::addColumn<bool>("accepted");
    // Statements refer to parameters as :name; only :empresa is declared in these rows.
    QTest::newRow("select") << QStringLiteral("SELECT nombre FROM capa_lugar WHERE empresa = :empresa")
                            << int(Access::Reading) << true;
    QTest::newRow("update") << QStringLiteral("UPDATE capa_lugar SET lugar = '' WHERE empresa = :empresa")
                            << int(Access::Reading) << false;
    QTest::newRow("two statements") << QStringLiteral("SELECT 1; DELETE FROM capa_lugar") << int(Access::Reading)
                                    << false;
    // Refused because :idlugar is not a declared parameter.
    QTest::newRow("undeclared parameter")
        << QStringLiteral("SELECT lugar FROM capa_lugar WHERE idlugar = :idlugar") << int(Access::Reading) << false;
    // A statement entry declared Writing is refused even though the statement only reads.
    QTest::newRow("declared writing") << QStringLiteral("SELECT nombre FROM capa_lugar WHERE empresa = :empresa")
                                      << int(Access::Writing) << false;
}

void TestProcedureDeclarations::tableEntriesOnlyRead()
{
    QFETCH(QString, statement);
    QFETCH(int, access);
    QFETCH(bool, accepted);
    ProcedureRegistry registry;
    bool added = true;
    try {
        // Declares one column, nombre, with the row's access and statement.
        registry.add({QStringLiteral("prueba"), {company()}, {QStringLiteral("nombre")}, Access(access), statement});
    } catch (const DbError &) {
        added = false;
    }
    QCOMPARE(added, accepted);
    // Queried in upper case; a refused entry must leave no procedure behind.
    QCOMPARE(registry.isReading(QStringLiteral("PRUEBA")), accepted);
}

void TestProcedureDeclarations::readingProceduresAnswerTheirDeclaredColumns_data()
{
    QTest::addColumn<Engine>("engine");
    QTest::addColumn<QString>("procedure");
    QTest::addColumn<QList<Argument>>("overrides");
    // A separate registry, used only to list names when rows are built, before any database
    // exists.
    ProcedureRegistry registry;
    database::registerProcedures(registry);
    for (Engine engine : test::testEngines()) {
        const QByteArray engineName = test::engineName(engine).toLatin1();
        for (const QString &name : registry.names()) {
            if (registry.isReading(name))
                QTest::addRow("%s/%s", engineName.constData(), qPrintable(name)) << engine << name << QList<Argument>();
        }
        for (const PathCase &c : pathCases()) {
            // Fails the data setup if a path case names a procedure that is missing or not
            // reading.
            QVERIFY2(registry.isReading(QString::fromLatin1(c.procedure)), c.procedure);
            QTest::addRow("%s/%s/%s", engineName.constData(), c.procedure, c.label)
                << engine << QString::fromLatin1(c.procedure) << c.arguments;
        }
    }
}

// Every reading procedure runs on the demo with sample arguments, changes nothing (the engine
// refuses writes) and answers exactly its declared columns, in order.
void TestProcedureDeclarations::readingProceduresAnswerTheirDeclaredColumns()
{
    QFETCH(Engine, engine);
    QFETCH(QString, procedure);
    QFETCH(QList<Argument>, overrides);
    TestDatabase &db = database(engine);
    const ProcedureDeclaration &declaration = db.procedures.find(procedure)->declaration();
    auto session = db.session();
    ResultSet result;
    {
        ReadOnlyTransaction readOnly(*session);
        try {
            // Any write inside the guard makes the engine throw, and that fails the row.
            result = session->run(sampleCall(declaration, overrides));
        } catch (const DbError &e) {
            // The row fails with the database's own description.
            QFAIL(qPrintable(e.description()));
        }
    }
    // The result must list exactly the declared columns, in order, apart from letter case.
    QCOMPARE(lower(result.columnNames()), lower(declaration.columns));
}

QTEST_GUILESS_MAIN(TestProcedureDeclarations)
#include "tst_proceduredeclarations.moc"
