/*
 * Tests the data layer: statements and procedure calls through TAdoDataSource, TSQLQuery,
 * clsConexion and Recordset, and through DbSession directly. It also covers how SQLite values read
 * back, transactions, connection hand-over and failures to connect. Most tests run once per engine
 * from test::testEngines(), and Fixture gives each a bare database with its own table and two
 * procedures registered in db.procedures. The wrapper classes report failure by returning false
 * and appending a DataError to db.errors, which tests inspect for label, description and code.
 * DbSession instead throws DbError.
 */
#include "data/Config.h"
#include "data/DbSession.h"
#include "data/ExecParser.h"
#include "data/ShownDate.h"
#include "data/TAdoDataSource.h"
#include "data/TSQLQuery.h"
#include "data/clsConexion.h"
#include "support/TestDatabase.h"

#include <QCryptographicHash>
#include <QFile>
#include <QTest>

using namespace capa;
using capa::test::TestDatabase;
using namespace Qt::Literals::StringLiterals;

namespace {

// A bare database with one table and two procedures of the test's own, so the data layer is
// exercised without depending on the application's schema.
struct Fixture {
    // Creates prueba with the dialect's identity column, so both engines number rows themselves
    // and lastInsertId can find the new row.
    explicit Fixture(Engine engine) : db(engine, std::nullopt, false)
    {
        auto s = db.session();
        s->exec(QStringLiteral("CREATE TABLE prueba (id ") + s->dialect().identityColumn() +
                QStringLiteral(", texto VARCHAR(400), importe NUMERIC(12,2), fecha DATE)"));
        // pruebaGuarda inserts its "texto" argument and returns that row read back by its new id,
        // so the call's result shows exactly what was stored.
        db.procedures.add(
            {QStringLiteral("pruebaGuarda"), {QStringLiteral("texto")}, [](DbSession &s, const ProcedureArgs &a) {
                 s.exec(QStringLiteral("INSERT INTO prueba (texto) VALUES (?)"), {a.text(QStringLiteral("texto"))});
                 return s.query(QStringLiteral("SELECT texto FROM prueba WHERE id = ?"),
                                {s.lastInsertId(QStringLiteral("prueba"), QStringLiteral("id"))});
             }});
        // pruebaFallaAMedias succeeds on its first insert and fails on the second, to show whether
        // a call's work is undone as a whole.
        db.procedures.add(
            {QStringLiteral("pruebaFallaAMedias"), {}, [](DbSession &s, const ProcedureArgs &) -> ResultSet {
                 s.exec(QStringLiteral("INSERT INTO prueba (texto) VALUES ('primero')"));
                 s.exec(QStringLiteral("INSERT INTO tabla_que_no_existe VALUES (1)"));
                 return {};
             }});
    }
    // One row with a text, an amount and a date, and one with nothing.
    bool addTwoRows(TAdoDataSource &source)
    {
        // Six bound values for two rows; the second row is all SQL NULL. Returns false if Execute
        // fails.
        return source.Execute(
            SqlStatement(QStringLiteral("INSERT INTO prueba (texto, importe, fecha) VALUES (?, ?, ?), (?, ?, ?)"),
                         {QStringLiteral("uno"), 10.5, QDate(2024, 1, 31), QVariant(), QVariant(), QVariant()}));
    }
    // Every test's database lives as long as its Fixture.
    TestDatabase db;
};

} // namespace

class TestDataLayer : public QObject {
    Q_OBJECT

private slots:
    void hostileTextsArriveVerbatim_data();
    void hostileTextsArriveVerbatim();
    // The engine rows let test::currentEngine() pick the engine for each run.
    void unknownProcedureFailsWithItsName_data() { test::addEngineRows(); }
    void unknownProcedureFailsWithItsName();
    void callIsAllOrNothing_data() { test::addEngineRows(); }
    void callIsAllOrNothing();
    void queryObjectShapes_data() { test::addEngineRows(); }
    void queryObjectShapes();
    void sqliteDateTextsReadAsDates_data();
    void sqliteDateTextsReadAsDates();
    void sqliteStoresBoundValuesAsGiven_data();
    void sqliteStoresBoundValuesAsGiven();
    void sqliteRunsOneStatementAtATime_data();
    void sqliteRunsOneStatementAtATime();
    void sqliteCellsHoldTheRowsValues_data();
    void sqliteCellsHoldTheRowsValues();
    void hasTableAnswersAsTheListOfTables_data() { test::addEngineRows(); }
    void hasTableAnswersAsTheListOfTables();
    void streamedResultIsTheWholeResult_data() { test::addEngineRows(); }
    void streamedResultIsTheWholeResult();
    void failuresAreReportedWithTheirLabels_data() { test::addEngineRows(); }
    void failuresAreReportedWithTheirLabels();
    void transactionRollsBackUnlessCommitted_data() { test::addEngineRows(); }
    void transactionRollsBackUnlessCommitted();
    void connectionIsHandedOverOnlyWhenIdle_data();
    void connectionIsHandedOverOnlyWhenIdle();
    void notADatabaseFile();
    void missingConfigFile();
    void unreachableOrRefusingServer_data();
    void unreachableOrRefusingServer();
    void shownDatesAreDayMonthYear_data();
    void shownDatesAreDayMonthYear();
};

void TestDataLayer::shownDatesAreDayMonthYear_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("shown");
    QTest::newRow("single digits") << QDate(2026, 3, 9) << u"09/03/2026"_s;
    QTest::newRow("last day of a year") << QDate(1999, 12, 31) << u"31/12/1999"_s;
    QTest::newRow("leap day") << QDate(2028, 2, 29) << u"29/02/2028"_s;
    QTest::newRow("three-digit year") << QDate(999, 1, 10) << u"10/01/0999"_s;
    QTest::newRow("year 9999") << QDate(9999, 10, 20) << u"20/10/9999"_s;
    // An invalid date is shown as an empty string, not as zeros.
    QTest::newRow("invalid") << QDate() << QString();
}

// Every list shows its dates through one writer: digits in the right places, nothing for no date.
void TestDataLayer::shownDatesAreDayMonthYear()
{
    QFETCH(QDate, date);
    QFETCH(QString, shown);
    QCOMPARE(shownDate(date), shown);
    // Only the date cell is converted; the text and the number pass through unchanged.
    const QList<Row> rows = withShownDates({{QVariant(date), QVariant(u"texto"_s), QVariant(7)}});
    QCOMPARE(rows.first(), (Row{QVariant(shown), QVariant(u"texto"_s), QVariant(7)}));
}

void TestDataLayer::hostileTextsArriveVerbatim_data()
{
    QTest::addColumn<int>("engine");
    QTest::addColumn<QString>("text");
    const QStringList texts{QStringLiteral("x'; drop table prueba --"),
                            QStringLiteral("O'Brien \"el de la nave\""),
                            QStringLiteral("/* nada */ -- ; ; select 1"),
                            QStringLiteral("Peña, Ñandú & Cía. ¿sí? ¡no!"),
                            QStringLiteral("''''"),
                            QStringLiteral("línea uno\nlínea\ttres"),
                            QStringLiteral("\\'\\\\"),
                            QStringLiteral("   con blancos   ")};
    // One row per engine and text, named "engine #index".
    for (Engine e : test::testEngines())
        for (int i = 0; i < texts.size(); ++i)
            QTest::newRow(qPrintable(QStringLiteral("%1 #%2").arg(test::engineName(e)).arg(i)))
                << int(e) << texts.at(i);
}

// Values travel bound or as tokenized call arguments: whatever they hold is stored and read back exactly.
void TestDataLayer::hostileTextsArriveVerbatim()
{
    QFETCH(int, engine);
    QFETCH(QString, text);
    Fixture f(static_cast<Engine>(engine));
    TAdoDataSource source(f.db.backend());
    QVERIFY(source.Connect());

    // First copy: stored through a bound value.
    QVERIFY(source.Execute(SqlStatement(QStringLiteral("INSERT INTO prueba (texto) VALUES (?)"), {text})));
    Call call(QStringLiteral("pruebaGuarda"));
    call.arg(text);
    // Second copy: the call is rendered as text and parsed back by commandFromText, so quoting
    // must round-trip every character of the text.
    const QString execText = call.toText(); // as a script or the command-line tool would send it
    TSQLQuery viaText(&source, commandFromText(execText));
    QCOMPARE(viaText.RecCount(), 1);
    QCOMPARE(viaText.FieldGet(0).toString(), text);

    TSQLQuery all(&source, SqlStatement(QStringLiteral("SELECT texto FROM prueba ORDER BY id")));
    // Two rows, one from each path, and both must equal the original text.
    QCOMPARE(all.RecCount(), 2);
    for (const Row &row : all.GetRows())
        QCOMPARE(row.at(0).toString(), text);
    QVERIFY(f.db.errors.errors.isEmpty());
}

void TestDataLayer::unknownProcedureFailsWithItsName()
{
    Fixture f(test::currentEngine());
    TAdoDataSource source(f.db.backend());
    QVERIFY(source.Connect());
    QVERIFY(!source.Execute(commandFromText(QStringLiteral("exec capaNoExiste 1, 'a'"))));
    QCOMPARE(f.db.errors.errors.size(), 1);
    const DataError e = f.db.errors.errors.first();
    // The label wraps the command text exactly as it was given, inner quotes included.
    QCOMPARE(e.label, QStringLiteral("ADODB:Execute( 'exec capaNoExiste 1, 'a'' )"));
    QCOMPARE(e.description, QStringLiteral("Could not find stored procedure 'capaNoExiste'."));
    QCOMPARE(e.nativeCode, QStringLiteral("2812"));

    // Names match without regard to case, as on the server.
    TSQLQuery q(&source, commandFromText(QStringLiteral("EXEC PRUEBAGUARDA 'hola'")));
    QCOMPARE(q.RecCount(), 1);
    // The call spelled in upper case found pruebaGuarda, so no second error was added.
    QCOMPARE(f.db.errors.errors.size(), 1);
}

void TestDataLayer::callIsAllOrNothing()
{
    Fixture f(test::currentEngine());
    TAdoDataSource source(f.db.backend());
    QVERIFY(source.Connect());
    QVERIFY(!source.Execute(Call(QStringLiteral("pruebaFallaAMedias"))));
    TSQLQuery q(&source, SqlStatement(QStringLiteral("SELECT count(*) FROM prueba")));
    // Zero rows: the first insert of the failed call was undone along with the second.
    QCOMPARE(q.FieldGet(0).toInt(), 0);
    // The session is usable afterwards.
    QVERIFY(source.Execute(Call(QStringLiteral("pruebaGuarda")).arg(QStringLiteral("después"))));
}

void TestDataLayer::queryObjectShapes()
{
    Fixture f(test::currentEngine());
    TAdoDataSource source(f.db.backend());
    QVERIFY(source.Connect());
    QVERIFY(f.addTwoRows(source));

    TSQLQuery none(&source, SqlStatement(QStringLiteral("SELECT texto FROM prueba WHERE id < 0")));
    QVERIFY(!none.failed());
    QCOMPARE(none.RecCount(), 0);
    QVERIFY(none.GetRows().isEmpty());
    QVERIFY(none.Eof());
    // With no current row, a field reads as an invalid QVariant rather than failing.
    QVERIFY(!none.FieldGet(0).isValid());

    TSQLQuery q(&source, SqlStatement(QStringLiteral("SELECT id, texto, importe, fecha FROM prueba ORDER BY id")));
    QCOMPARE(q.RecCount(), 2);
    QCOMPARE(q.FieldNames(), (QStringList{"id", "texto", "importe", "fecha"}));
    const QList<Row> rows = q.GetRows();
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows.at(0).size(), 4);
    QCOMPARE(rows.at(0).at(1).toString(), QStringLiteral("uno"));
    QCOMPARE(rows.at(0).at(2).toDouble(), 10.5);
    QCOMPARE(rows.at(0).at(3).toDate(), QDate(2024, 1, 31));
    // Both engines hand over the same types: what the workbook export reads to choose its cells.
    QCOMPARE(rows.at(0).at(3).typeId(), int(QMetaType::QDate));
    QCOMPARE(q.FieldType(3), QMetaType::QDate);
    QCOMPARE(q.FieldType(2), QMetaType::Double);
    QCOMPARE(q.FieldType(1), QMetaType::QString);
    // The length is the declared VARCHAR(400).
    QCOMPARE(q.FieldLen(1), 400);
    for (int c = 1; c < 4; ++c)
        QVERIFY2(!rows.at(1).at(c).isValid(), "SQL NULL arrives as nothing");

    // Walking by row and by field name.
    QStringList walked;
    // Field names match without regard to case ("TEXTO" finds texto); the all-NULL second row's
    // text reads as "" through toString().
    for (q.GoTop(); !q.Eof(); q.Skip())
        walked << q.FieldGet(QStringLiteral("TEXTO")).toString();
    QCOMPARE(walked, (QStringList{"uno", ""}));
    q.Close();
    // After Close() the query holds no rows.
    QCOMPARE(q.RecCount(), 0);
}

// SQLite holds dates as the text it was given: a DATE or DATETIME column reads as a date in any of the
// forms written to it, and text that is no date stays the text it is.
void TestDataLayer::sqliteDateTextsReadAsDates_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QVariant>("read");
    const QDate day(2026, 1, 5);
    QTest::newRow("date") << "fecha"
                          << "2026-01-05" << QVariant(day);
    QTest::newRow("date with a time") << "fecha"
                                      << "2026-01-05 10:11:12" << QVariant(day);
    // An impossible day is not read as a date; it stays the text it was.
    QTest::newRow("day that does not exist") << "fecha"
                                             << "2026-02-30" << QVariant(QStringLiteral("2026-02-30"));
    QTest::newRow("words") << "fecha"
                           << "5 de enero" << QVariant(QStringLiteral("5 de enero"));
    QTest::newRow("date-time") << "momento"
                               << "2026-01-05 08:30:15" << QVariant(QDateTime(day, QTime(8, 30, 15)));
    QTest::newRow("date-time with T") << "momento"
                                      << "2026-01-05T08:30:15" << QVariant(QDateTime(day, QTime(8, 30, 15)));
    QTest::newRow("date-time with milliseconds")
        << "momento"
        << "2026-01-05 08:30:15.250" << QVariant(QDateTime(day, QTime(8, 30, 15, 250)));
    QTest::newRow("date-time without seconds") << "momento"
                                               << "2026-01-05 08:30" << QVariant(QDateTime(day, QTime(8, 30)));
    // A date alone in a DATETIME column reads as that day's midnight.
    QTest::newRow("date only") << "momento"
                               << "2026-01-05" << QVariant(day.startOfDay());
    QTest::newRow("date-time of no date") << "momento"
                                          << "2026-13-05 08:30:15" << QVariant(QStringLiteral("2026-13-05 08:30:15"));
}

void TestDataLayer::sqliteDateTextsReadAsDates()
{
    QFETCH(QString, column);
    QFETCH(QString, stored);
    QFETCH(QVariant, read);
    TestDatabase db(Engine::SQLite, std::nullopt, false);
    auto s = db.session();
    s->exec(QStringLiteral("CREATE TABLE fechas (fecha DATE, momento DATETIME)"));
    // The stored text goes into the column under test; the other column gets NULL.
    const bool date = column == QLatin1String("fecha");
    s->exec(QStringLiteral("INSERT INTO fechas (fecha, momento) VALUES (?, ?)"),
            {date ? QVariant(stored) : QVariant(), date ? QVariant() : QVariant(stored)});
    const QVariant value =
        s->query(QStringLiteral("SELECT fecha, momento FROM fechas")).rows.value(0).value(date ? 0 : 1);
    // The types are compared first so that a string equal in value to the expected date cannot
    // pass.
    QCOMPARE(value.typeId(), read.typeId());
    QCOMPARE(value, read);
}

// A value bound to a statement is stored as it was given, in a column that keeps any kind: what the
// rows already in users' files hold, and what the screens compare with.
void TestDataLayer::sqliteStoresBoundValuesAsGiven_data()
{
    QTest::addColumn<QVariant>("bound");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QVariant>("read");
    const QDate day(2026, 1, 5);
    QTest::newRow("nothing") << QVariant() << "null" << QVariant();
    // A null QString binds as SQL NULL, unlike the empty string on the next row, which is stored
    // as text.
    QTest::newRow("null text") << QVariant(QString()) << "null" << QVariant();
    QTest::newRow("empty text") << QVariant(u""_s) << "text" << QVariant(u""_s);
    QTest::newRow("accented text") << QVariant(u"Ñandú \"ñ\""_s) << "text" << QVariant(u"Ñandú \"ñ\""_s);
    QTest::newRow("true") << QVariant(true) << "integer" << QVariant(qlonglong(1));
    QTest::newRow("large whole number") << QVariant(qlonglong(1) << 40) << "integer" << QVariant(qlonglong(1) << 40);
    QTest::newRow("decimal") << QVariant(2.5) << "real" << QVariant(2.5);
    // Dates and date-times are stored as ISO text, the latter with a T and milliseconds.
    QTest::newRow("date") << QVariant(day) << "text" << QVariant(u"2026-01-05"_s);
    QTest::newRow("date-time") << QVariant(QDateTime(day, QTime(8, 30, 15))) << "text"
                               << QVariant(u"2026-01-05T08:30:15.000"_s);
    QTest::newRow("bytes") << QVariant(QByteArray("\0\1\xff", 3)) << "blob" << QVariant(QByteArray("\0\1\xff", 3));
}

void TestDataLayer::sqliteStoresBoundValuesAsGiven()
{
    QFETCH(QVariant, bound);
    QFETCH(QString, kind);
    QFETCH(QVariant, read);
    TestDatabase db(Engine::SQLite, std::nullopt, false);
    auto s = db.session();
    // A column with no declared type keeps whatever storage class it is given, which typeof(v)
    // then reports.
    s->exec(u"CREATE TABLE valores (v)"_s);
    s->exec(u"INSERT INTO valores (v) VALUES (?)"_s, {bound});
    const Row row = s->query(u"SELECT typeof(v), v FROM valores"_s).rows.value(0);
    QCOMPARE(row.value(0).toString(), kind);
    QCOMPARE(row.value(1).typeId(), read.typeId());
    QCOMPARE(row.value(1), read);
}

// A statement is one statement: what follows it may be blanks or a comment, never a second one; and it
// takes exactly the values it has places for.
void TestDataLayer::sqliteRunsOneStatementAtATime_data()
{
    QTest::addColumn<QString>("statement");
    QTest::addColumn<QVariantList>("values");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("one") << u"SELECT 1"_s << QVariantList() << QString();
    // A comment after the semicolon is not a second statement.
    QTest::newRow("a comment after it") << u"SELECT 1; -- uno\n"_s << QVariantList() << QString();
    QTest::newRow("two") << u"SELECT 1; SELECT 2"_s << QVariantList() << u"multiple statements"_s;
    QTest::newRow("a value too few") << u"SELECT ?, ?"_s << QVariantList{1} << u"Parameter count"_s;
    QTest::newRow("a value too many") << u"SELECT ?"_s << QVariantList{1, 2} << u"Parameter count"_s;
    QTest::newRow("bad SQL") << u"SELEC 1"_s << QVariantList() << u"syntax error"_s;
}

void TestDataLayer::sqliteRunsOneStatementAtATime()
{
    QFETCH(QString, statement);
    QFETCH(QVariantList, values);
    QFETCH(QString, refusal);
    TestDatabase db(Engine::SQLite, std::nullopt, false);
    auto s = db.session();
    // Each row either runs and yields 1 or throws DbError whose description contains that row's
    // refusal text.
    try {
        const ResultSet result = s->query(statement, values);
        QVERIFY2(refusal.isEmpty(), "it ran");
        QCOMPARE(result.rows.value(0).value(0), QVariant(qlonglong(1)));
    } catch (const DbError &e) {
        QVERIFY2(!refusal.isEmpty() && e.description().contains(refusal), qPrintable(e.description()));
    }
}

// A row handed over as cells holds what the row of values would: each stored kind of each declared
// type is either taken straight from SQLite or, for anything uncommon, the row's own value.
void TestDataLayer::sqliteCellsHoldTheRowsValues_data()
{
    QTest::addColumn<QString>("declared");
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QString>("placeholder"); // where the stored value is bound
    QTest::addColumn<Cell::Kind>("kind");
    using K = Cell::Kind;
    const QString bound = u"?"_s;
    QTest::newRow("nothing") << "INTEGER" << QVariant() << bound << K::Null;
    QTest::newRow("whole number") << "INTEGER" << QVariant(-5) << bound << K::Integer;
    // Text that is no number in an INTEGER column comes back as Other.
    QTest::newRow("words in a number column") << "INTEGER" << QVariant(u"abc"_s) << bound << K::Other;
    QTest::newRow("decimal") << "NUMERIC(12,2)" << QVariant(3.25) << bound << K::Real;
    // NUMERIC with two places reads a stored whole number 7 as Real, while NUMERIC(5,0) on the
    // next row gives Integer.
    QTest::newRow("decimal stored whole") << "NUMERIC(12,2)" << QVariant(7) << bound << K::Real;
    QTest::newRow("decimal without places") << "NUMERIC(5,0)" << QVariant(3) << bound << K::Integer;
    QTest::newRow("text") << "VARCHAR(20)" << QVariant(u"Ñandú"_s) << bound << K::Text;
    // CAST stores the bytes as text even though they are not valid UTF-8; the cell still reports
    // Text.
    QTest::newRow("text not UTF-8") << "VARCHAR(20)"
                                    << QVariant(QByteArray("A\xff"
                                                           "B"))
                                    << u"CAST(? AS TEXT)"_s << K::Text;
    QTest::newRow("bytes in a text column") << "VARCHAR(20)" << QVariant(QByteArray("\0\xff", 2)) << bound << K::Other;
    QTest::newRow("date") << "DATE" << QVariant(u"2026-01-05"_s) << bound << K::Date;
    QTest::newRow("date with a time") << "DATE" << QVariant(u"2026-01-05 10:11:12"_s) << bound << K::Date;
    QTest::newRow("day that does not exist") << "DATE" << QVariant(u"2026-02-30"_s) << bound << K::Other;
    QTest::newRow("date-time") << "DATETIME" << QVariant(u"2026-01-05 08:30:15"_s) << bound << K::DateTime;
    QTest::newRow("date-time with T") << "DATETIME" << QVariant(u"2026-01-05T08:30:15"_s) << bound << K::DateTime;
    // The row form reads milliseconds as a date-time, but the cell reports Other and carries the
    // row's value instead.
    QTest::newRow("date-time with milliseconds")
        << "DATETIME" << QVariant(u"2026-01-05 08:30:15.250"_s) << bound << K::Other;
    QTest::newRow("date in a date-time column") << "DATETIME" << QVariant(u"2026-01-05"_s) << bound << K::Other;
    QTest::newRow("hour that does not exist") << "DATETIME" << QVariant(u"2026-01-05 24:00:00"_s) << bound << K::Other;
    QTest::newRow("undeclared decimal") << "" << QVariant(1.5) << bound << K::Real;
}

void TestDataLayer::sqliteCellsHoldTheRowsValues()
{
    QFETCH(QString, declared);
    QFETCH(QVariant, stored);
    QFETCH(QString, placeholder);
    QFETCH(Cell::Kind, kind);
    TestDatabase db(Engine::SQLite, std::nullopt, false);
    auto s = db.session();
    s->exec(u"CREATE TABLE valores (v "_s + declared + u")"_s);
    s->exec(u"INSERT INTO valores (v) VALUES ("_s + placeholder + u")"_s, {stored});
    const SqlStatement select(u"SELECT v FROM valores"_s);
    // The row of values from query() is the reference that the cell must match.
    const QVariant value = s->query(select.text).rows.value(0).value(0);
    QList<std::pair<Cell::Kind, QVariant>> cells;
    // run() gets three callbacks: columns, a row of values and a row of cells. The second fails
    // the test if called, so SQLite must hand rows over as cells.
    s->run(select, RowReceiver{[](const QList<Column> &) {}, [](const Row &) { QFAIL("a row of values"); },
                               [&cells](const QList<Cell> &row) {
                                   const Cell &c = row.at(0);
                                   switch (c.kind) {
                                   case Cell::Kind::Null:
                                       return cells.append({c.kind, QVariant()});
                                   case Cell::Kind::Integer:
                                       return cells.append({c.kind, QVariant(c.integer)});
                                   case Cell::Kind::Real:
                                       return cells.append({c.kind, QVariant(c.real)});
                                   case Cell::Kind::Text:
                                       return cells.append({c.kind, QVariant(QString::fromUtf8(c.text))});
                                   case Cell::Kind::Date:
                                       return cells.append({c.kind, QVariant(c.date)});
                                   case Cell::Kind::DateTime:
                                       // A DateTime cell holds its date and time in separate
                                       // fields, joined here.
                                       return cells.append({c.kind, QVariant(QDateTime(c.date, c.time))});
                                   case Cell::Kind::Other:
                                       return cells.append({c.kind, c.value});
                                   }
                               }});
    QCOMPARE(cells.size(), 1);
    QCOMPARE(int(cells.at(0).first), int(kind));
    // Both type and value must equal what query() returned for the same row.
    QCOMPARE(cells.at(0).second.typeId(), value.typeId());
    QCOMPARE(cells.at(0).second, value);
}

// A table is there in any case of its name, as the list of tables would say, and only that name.
void TestDataLayer::hasTableAnswersAsTheListOfTables()
{
    Fixture f(test::currentEngine());
    auto s = f.db.session();
    s->exec(u"CREATE TABLE otra_prueba (id INTEGER)"_s);
    for (const QString &name : s->tables())
        QVERIFY2(s->hasTable(name), qPrintable(name));
    for (const QString &name : {u"prueba"_s, u"PRUEBA"_s, u"Otra_Prueba"_s})
        QVERIFY2(s->hasTable(name), qPrintable(name));
    // Prefixes, a trailing character, LIKE wildcards, a quoted injection and the empty name all
    // answer false: only the exact name matches, in any case.
    for (const QString &name : {u"prueb"_s, u"prueba_"_s, u"prueb_"_s, u"%"_s, u"prueba' OR '1'='1"_s, QString()})
        QVERIFY2(!s->hasTable(name), qPrintable(name));
}

// Rows handed over one at a time are the rows a whole result holds, for a statement and for a call; a
// statement hook still sees and can fail what runs that way, and the failure is reported as for open().
void TestDataLayer::streamedResultIsTheWholeResult()
{
    Fixture f(test::currentEngine());
    TAdoDataSource source(f.db.backend());
    QVERIFY(source.Connect());
    QVERIFY(f.addTwoRows(source));
    ResultSet streamed;
    int columnsHeard = 0;
    // The receiver counts column headers to check that they arrive exactly once per result.
    const RowReceiver receiver{[&](const QList<Column> &columns) {
                                   streamed.columns = columns;
                                   ++columnsHeard;
                               },
                               [&](const Row &row) { streamed.rows.append(row); }};
    const auto sameAs = [&](const ResultSet &whole) {
        QCOMPARE(columnsHeard, 1);
        QCOMPARE(streamed.rows, whole.rows);
        QCOMPARE(streamed.columns.size(), whole.columns.size());
        for (qsizetype i = 0; i < whole.columns.size(); ++i) {
            QCOMPARE(streamed.columns.at(i).name, whole.columns.at(i).name);
            QCOMPARE(streamed.columns.at(i).type, whole.columns.at(i).type);
            QCOMPARE(streamed.columns.at(i).length, whole.columns.at(i).length);
        }
    };
    const SqlStatement select(QStringLiteral("SELECT id, texto, importe, fecha FROM prueba WHERE id > ? ORDER BY id"),
                              {0});
    // The same statement is opened streamed and then whole; with nothing changed between them,
    // both must give the same rows.
    QVERIFY(source.open(select, receiver));
    bool ok = false;
    sameAs(source.open(select, &ok));
    QVERIFY(ok);
    QCOMPARE(streamed.rows.size(), 2);
    QCOMPARE(streamed.rows.at(0).at(3).typeId(), int(QMetaType::QDate));
    // The second row's NULL amount arrives as an invalid QVariant when streamed too.
    QVERIFY(!streamed.rows.at(1).at(2).isValid());

    streamed = {};
    columnsHeard = 0;
    const Call call = Call(QStringLiteral("pruebaGuarda")).arg(QStringLiteral("llamada"));
    QVERIFY(source.open(call, receiver));
    // The call's streamed result must equal the row that a plain query finds for the text it
    // stored.
    sameAs(f.db.session()->query(QStringLiteral("SELECT texto FROM prueba WHERE texto = 'llamada'")));

    QStringList seen;
    // The hook is set on DbSession for the whole process and sees each statement's text. It throws
    // for any statement that mentions prueba.
    DbSession::setStatementHook([&seen](const SqlStatement &statement) {
        seen << statement.text;
        if (statement.text.contains(QLatin1String("prueba")))
            throw DbError(QStringLiteral("falla inyectada"));
    });
    streamed = {};
    columnsHeard = 0;
    const bool opened = source.open(select, receiver);
    // The hook is cleared before any check, since a failing check returns early and would leave it
    // in place for later tests.
    DbSession::setStatementHook({});
    QVERIFY(!opened);
    // The hook saw the statement once; it failed before any column or row was delivered.
    QCOMPARE(seen, QStringList{select.text});
    QCOMPARE(columnsHeard, 0);
    QVERIFY(streamed.rows.isEmpty());
    // A streamed failure is labelled like a failed open(), using the statement's command text.
    QCOMPARE(f.db.errors.errors.last().label, QStringLiteral("ADODB:RecordSet:Open( '%1' )").arg(commandText(select)));
    QCOMPARE(f.db.errors.errors.last().description, QStringLiteral("falla inyectada"));
}

void TestDataLayer::failuresAreReportedWithTheirLabels()
{
    Fixture f(test::currentEngine());
    TAdoDataSource source(f.db.backend());
    QVERIFY(source.Connect());
    TSQLQuery bad(&source, SqlStatement(QStringLiteral("SELECT nada FROM tabla_ausente")));
    QVERIFY(bad.failed());
    QCOMPARE(bad.RecCount(), 0);
    QCOMPARE(f.db.errors.errors.last().label,
             QStringLiteral("ADODB:RecordSet:Open( 'SELECT nada FROM tabla_ausente' )"));
    QVERIFY(!f.db.errors.errors.last().description.isEmpty());

    source.Disconnect();
    // After Disconnect, Execute fails with "Connection closed" rather than reconnecting.
    QVERIFY(!source.Execute(SqlStatement(QStringLiteral("DELETE FROM prueba"))));
    QCOMPARE(f.db.errors.errors.last().description, QStringLiteral("Connection closed"));

    // The screen's own connection: Ejecuta needs an earlier Conexion; the recordset then works.
    clsConexion cnx(f.db.backend());
    const int before = f.db.errors.errors.size();
    // Ejecuta with no earlier connection fails and adds exactly one error.
    QVERIFY(!cnx.Ejecuta(SqlStatement(QStringLiteral("DELETE FROM prueba"))));
    QCOMPARE(f.db.errors.errors.size(), before + 1);
    Recordset rs;
    // Opening the recordset on cnx succeeds here, and the Ejecuta that follows then works too.
    QVERIFY(rs.Open(SqlStatement(QStringLiteral("SELECT count(*) FROM prueba")), cnx));
    QVERIFY(!rs.Eof());
    QVERIFY(cnx.Ejecuta(SqlStatement(QStringLiteral("INSERT INTO prueba (texto) VALUES (?)"), {QStringLiteral("x")})));
    QVERIFY(!rs.Open(SqlStatement(QStringLiteral("SELECT * FROM tabla_ausente")), cnx));
    // A failed Open leaves the recordset at its end.
    QVERIFY(rs.Eof());
}

void TestDataLayer::transactionRollsBackUnlessCommitted()
{
    Fixture f(test::currentEngine());
    auto s = f.db.session();
    try {
        // The exception skips commit(), so leaving the scope undoes the first insert: the count
        // below is 0.
        Transaction t(*s);
        s->exec(QStringLiteral("INSERT INTO prueba (texto) VALUES (?)"), {QStringLiteral("a")});
        s->exec(QStringLiteral("INSERT INTO prueba (columna_ausente) VALUES (?)"), {1});
        t.commit();
        QFAIL("the second insert must fail");
    } catch (const DbError &) {
    }
    QCOMPARE(s->scalar(QStringLiteral("SELECT count(*) FROM prueba")).toInt(), 0);
    {
        Transaction t(*s);
        s->exec(QStringLiteral("INSERT INTO prueba (texto) VALUES (?)"), {QStringLiteral("b")});
        t.commit();
    }
    // A fresh session sees the committed row.
    QCOMPARE(f.db.session()->scalar(QStringLiteral("SELECT count(*) FROM prueba")).toInt(), 1);
}

namespace {
// How the first session's connection is given up before the next session opens.
enum class Handing { Idle, InTransaction, OtherSettings, ReuseEnded, Offered, OfferedAfterReuseEnded };
}

void TestDataLayer::connectionIsHandedOverOnlyWhenIdle_data()
{
    QTest::addColumn<int>("engine");
    QTest::addColumn<int>("handingRow");
    QTest::addColumn<bool>("handedOver");
    const std::tuple<const char *, Handing, bool> cases[] = {
        {"idle, same settings", Handing::Idle, true},
        {"transaction open", Handing::InTransaction, false},
        {"other settings", Handing::OtherSettings, false},
        {"after the hand-over ended", Handing::ReuseEnded, false},
        {"offered by a closing session", Handing::Offered, true},
        {"offered after the hand-over ended", Handing::OfferedAfterReuseEnded, false}};
    for (Engine engine : test::testEngines())
        for (const auto &[name, handing, handedOver] : cases)
            QTest::newRow(qPrintable(test::engineName(engine) + u' ' + QLatin1StringView(name)))
                << static_cast<int>(engine) << static_cast<int>(handing) << handedOver;
}

// A temporary table lives on its connection only: the next session sees it exactly when it was given
// the same connection. A connection in the middle of a transaction is closed, and its change undone.
void TestDataLayer::connectionIsHandedOverOnlyWhenIdle()
{
    QFETCH(int, engine);
    QFETCH(int, handingRow);
    QFETCH(bool, handedOver);
    const auto handing = static_cast<Handing>(handingRow);
    Fixture f(static_cast<Engine>(engine));
    // Constructed in place so that reset() can end the hand-over at a chosen moment.
    std::optional<ConnectionReuse> reuse(std::in_place);
    {
        auto first = f.db.session();
        // A temporary table exists only on this connection; seeing it from the next session shows
        // that the same connection was handed over.
        first->exec(QStringLiteral("CREATE TEMP TABLE solo_en_esta (n INTEGER)"));
        if (handing == Handing::InTransaction) {
            first->begin();
            first->exec(QStringLiteral("INSERT INTO prueba (texto) VALUES ('sin confirmar')"));
        }
        if (handing == Handing::OfferedAfterReuseEnded)
            reuse.reset();
        // Offered sessions go through ConnectionReuse::offer; the others through keep() on the
        // live reuse object.
        if (handing == Handing::Offered || handing == Handing::OfferedAfterReuseEnded)
            ConnectionReuse::offer(*first);
        else
            reuse->keep(*first);
        // Either way, the first session no longer holds an open connection.
        QVERIFY(!first->isOpen());
    }
    if (handing == Handing::ReuseEnded)
        reuse.reset();
    ConnectionSettings settings = f.db.settings();
    if (handing == Handing::OtherSettings)
        settings.sqliteFolder += QStringLiteral("/otra");
    DbSession next(settings, &f.db.procedures);
    next.open();
    // Counts the temporary table: SQLite lists it in sqlite_temp_master; PostgreSQL's to_regclass
    // gives NULL when no table exists in pg_temp.
    const QString seen = u"SELECT count(*) FROM "_s +
                         (next.dialect().engine() == Engine::SQLite
                              ? u"sqlite_temp_master WHERE name = 'solo_en_esta'"_s
                              : u"(SELECT to_regclass('pg_temp.solo_en_esta') AS t) AS propia WHERE t IS NOT NULL"_s);
    QCOMPARE(next.scalar(seen).toInt() == 1, handedOver);
    // Always 0, since the insert of the InTransaction case was undone, not handed over with the
    // connection.
    QCOMPARE(next.scalar(QStringLiteral("SELECT count(*) FROM prueba")).toInt(), 0);
}

void TestDataLayer::notADatabaseFile()
{
    TestDatabase db(Engine::SQLite, std::nullopt, false);
    const QString file = db.settings().sqliteFile;
    QFile::remove(file);
    QFile garbage(file);
    QVERIFY(garbage.open(QIODevice::WriteOnly));
    garbage.write(QByteArray(4096, 'x'));
    garbage.close();
    // The expected hash comes from the same 4096 bytes that were written.
    const QByteArray before = QCryptographicHash::hash(QByteArray(4096, 'x'), QCryptographicHash::Sha1);

    clsConexion cnx(db.backend());
    QVERIFY(!cnx.Conectar());
    // After a failed connect there is no connection object.
    QVERIFY(cnx.Conexion() == nullptr);
    QCOMPARE(db.errors.errors.last().title, QStringLiteral("CONEXION NO REALIZADA."));
    TAdoDataSource source(db.backend());
    QVERIFY(!source.Connect());
    QCOMPARE(db.errors.errors.last().label, QStringLiteral("ADODB:oConnection:Open"));

    QFile after(file);
    QVERIFY(after.open(QIODevice::ReadOnly));
    // The failed open left the file byte for byte as written.
    QCOMPARE(QCryptographicHash::hash(after.readAll(), QCryptographicHash::Sha1), before);
}

void TestDataLayer::missingConfigFile()
{
    TestDatabase db(Engine::SQLite, std::nullopt, false);
    QVERIFY(QFile::remove(db.configPath()));
    clsConexion cnx(db.backend());
    QVERIFY(!cnx.Conectar());
    QCOMPARE(db.errors.errors.last().title, QStringLiteral("CONEXION NO REALIZADA."));
    QVERIFY(db.errors.errors.last().description.contains(QStringLiteral("config")));
    // A failed connect does not create a config file.
    QVERIFY(!QFile::exists(db.configPath()));
}

void TestDataLayer::unreachableOrRefusingServer_data()
{
    QTest::addColumn<QString>("server");
    QTest::addColumn<QString>("password");
    // A real server address comes from the environment; the wrong-password row is added only when
    // it is set.
    const QString pg = qEnvironmentVariable("CALVENTO_TEST_PG");
    QTest::newRow("no server listening") << QStringLiteral("127.0.0.1:1") << QStringLiteral("Secreto-123");
    if (!pg.isEmpty())
        QTest::newRow("wrong password") << pg << QStringLiteral("Secreto-123");
}

void TestDataLayer::unreachableOrRefusingServer()
{
    QFETCH(QString, server);
    QFETCH(QString, password);
    // Starts from a SQLite test database and rewrites its config to point at PostgreSQL.
    TestDatabase db(Engine::SQLite, std::nullopt, false);
    Config config = Config::load(db.configPath());
    config.setValue("CONFIG", "ENGINE", "POSTGRESQL");
    config.setValue("CONFIG", "SERVER", server);
    config.setValue("CONFIG", "BD", "postgres");
    config.setValue("CONFIG", "ID", "calvento");
    config.setValue("CONFIG", "PWD", password);
    QVERIFY(config.save());

    clsConexion cnx(db.backend());
    QVERIFY(!cnx.Conectar());
    const DataError e = db.errors.errors.last();
    QCOMPARE(e.title, QStringLiteral("CONEXION NO REALIZADA."));
    QVERIFY(!e.description.isEmpty());
    // The error's full text must not contain the password from the config.
    QVERIFY2(!e.text().contains(password), "a password is never shown");
}

QTEST_GUILESS_MAIN(TestDataLayer)
#include "tst_datalayer.moc"
