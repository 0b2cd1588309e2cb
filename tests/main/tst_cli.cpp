/*
 * Runs the command-line tool as a child process against test databases and checks its exit codes,
 * standard output and standard error. The cli helper starts the binary named by CALVENTO_CLI,
 * feeds optional standard input, waits for it to end and returns a Result. Each test slot builds a
 * test::TestDatabase, passes its config path with --config, and compares what came back.
 * Data-driven slots pair a _data method that fills QTest columns with a body that fetches them,
 * several of them once per engine. quarters rebuilds the decimal text that run is expected to
 * print, so the large-result test can predict every line.
 */
#include "support/TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTest>

#include <cstdlib>

using namespace capa;
using namespace Qt::Literals::StringLiterals;

namespace {

// Everything one run of the tool leaves behind; cli fills every field from the finished process,
// so code keeps its -1 default only in a default-built Result.
struct Result {
    int code = -1;
    QString out;
    QString err;
    // Kept raw beside out so a test can compare exact bytes; decoding into out with
    // QString::fromUtf8 would already have replaced invalid UTF-8 sequences.
    QByteArray bytes; // standard output as written
};

// Writes input to standard input only when there is some, then always closes that channel so a
// command that reads standard input sees end of file instead of waiting. A run that is not over
// after 300000 ms (five minutes) aborts the whole test run through qFatal. Standard output is read
// once, and both out and bytes come from that one read.
Result cli(const QStringList &args, const QByteArray &input = {})
{
    QProcess p;
    // As on a machine with no desktop session, where Qt would have something to say about it.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    // Only this one variable is dropped; the rest of the parent's environment passes to the child
    // unchanged.
    p.setProcessEnvironment(environment);
    p.start(QStringLiteral(CALVENTO_CLI), args);
    if (!input.isEmpty())
        p.write(input);
    p.closeWriteChannel();
    if (!p.waitForFinished(300000))
        qFatal("calvento-cli did not finish");
    const QByteArray out = p.readAllStandardOutput();
    return {p.exitCode(), QString::fromUtf8(out), QString::fromUtf8(p.readAllStandardError()), out};
}

// Quarters of a unit as `run` prints a decimal: no trailing zeros, no point for a whole number.
QString quarters(int q)
{
    // Indexed by the remainder of the absolute value: quarters(6) gives 6 / 4 = 1 and
    // fractions[2], so "1.5"; quarters(-3) gives "-" + "0" + ".75" = "-0.75"; quarters(0) gives
    // "0" with no point.
    static const char *const fractions[] = {"", ".25", ".5", ".75"};
    return QLatin1String(q < 0 ? "-" : "") + QString::number(std::abs(q) / 4) +
           QLatin1String(fractions[std::abs(q) % 4]);
}

} // namespace

// Each private slot is a test case; a slot ending in _data supplies the rows, and its namesake
// runs once for each row.
class TestCli : public QObject {
    Q_OBJECT

private slots:
    // The rows come from test::addEngineRows, so the body runs once per engine and builds its
    // database from test::currentEngine().
    void createsDemoAndAnswersCompanyInformation_data() { test::addEngineRows(); }
    void createsDemoAndAnswersCompanyInformation();
    void runPrintsALargeResultWhole_data() { test::addEngineRows(); }
    void runPrintsALargeResultWhole();
    void runPrintsWhatEachStatementGives_data();
    void runPrintsWhatEachStatementGives();
    void runPrintsStoredTextAsItReads_data();
    void runPrintsStoredTextAsItReads();
    void refusesAndReportsFailures_data();
    void refusesAndReportsFailures();
    void configureWritesAPrivateFile();
    void withoutTheFullToolOnlyDataCommandsRun();
    void configureRefusesWhatItCouldNotWriteBack_data();
    void configureRefusesWhatItCouldNotWriteBack();
};

void TestCli::createsDemoAndAnswersCompanyInformation()
{
    test::TestDatabase db(test::currentEngine(), std::nullopt, false); // empty database, config.ini ready
    const QStringList config{QStringLiteral("--config"), db.configPath()};

    // Creating with --demo on the empty database must succeed, and the identical call below then
    // checks that a database that already has tables is refused.
    Result r = cli(config + QStringList{"create", "--demo"});
    QVERIFY2(r.code == 0, qPrintable(r.err));
    if (test::currentEngine() == Engine::SQLite) {
        // It holds the users' password texts: its owner's only, and so are the files SQLite keeps beside it.
        const QDir folder = QFileInfo(db.configPath()).dir();
        // The *.db* pattern catches the database file and any companion files SQLite keeps next to
        // it; the list must not be empty, so the loop really checks something.
        const QStringList files = folder.entryList({QStringLiteral("*.db*")}, QDir::Files);
        QVERIFY(!files.isEmpty());
        for (const QString &name : files) {
            // Any group or other read or write bit fails the case; execute bits are not checked.
            const QFileDevice::Permissions others =
                QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther;
            QVERIFY2(!(QFileInfo(folder.filePath(name)).permissions() & others), qPrintable(name));
        }
    }
    r = cli(config + QStringList{"create", "--demo"});
    QVERIFY2(r.code != 0, "a database that already holds tables is not filled twice");

    // The procedure call must print a header line and one data line of three tab-separated cells.
    r = cli(config + QStringList{"run", "exec getCompanyInformation 1"});
    QVERIFY2(r.code == 0, qPrintable(r.err));
    QCOMPARE(r.err, QString()); // standard error holds the tool's own messages only
    const QStringList lines = r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 2);
    const QStringList cells = lines.at(1).split(QLatin1Char('\t'));
    QCOMPARE(cells.size(), 3);

    // The same three columns selected by plain SQL must print a data line identical to the
    // procedure's, so the procedure gives exactly these fields of company 1, in this order.
    r = cli(config +
            QStringList{"run", "select nombre_empresa, rfc, registro_patronal from empresas where empresa = 1"});
    QVERIFY2(r.code == 0, qPrintable(r.err));
    QCOMPARE(r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts).at(1), lines.at(1));
}

// Every row of a result longer than any buffer, each kind of value printed as it always was: whole
// numbers, decimals without trailing zeros, ISO dates and date-times, NULL, and text whose tabs, line
// breaks and backslashes are written escaped so that a row stays one line.
void TestCli::runPrintsALargeResultWhole()
{
    test::TestDatabase db(test::currentEngine(), std::nullopt, false);
    // 3000 rows make the output span many writes; the line count checked below is rows plus one
    // for the header.
    const int rows = 3000;
    QString expected = QStringLiteral("id\tcantidad\ttexto\timporte\tfecha\tmomento\n");
    {
        auto s = db.session();
        // The date-time column type is taken from the session's dialect, so the statement matches
        // the engine under test.
        s->exec(QStringLiteral("CREATE TABLE grande (id INTEGER, cantidad INTEGER, texto VARCHAR(80), "
                               "importe NUMERIC(12,2), fecha DATE, momento ") +
                s->dialect().dateTimeType() + QLatin1Char(')'));
        // The rows are committed and the session's block ends before cli runs, because the tool
        // reads through its own process and connection.
        Transaction transaction(*s);
        for (int i = 1; i <= rows; ++i) {
            const QString n = QString::number(i);
            // texts and printed are parallel lists: i % 4 picks the same entry from both, so row 4
            // stores NULL and expects NULL, and row 6 stores a real tab and expects a backslash
            // followed by t.
            const QStringList texts{QString(), QStringLiteral("Renglón ") + n, QStringLiteral("con\ttabulador ") + n,
                                    QStringLiteral("línea\nnueva \\ y\r ") + n};
            const QStringList printed{QStringLiteral("NULL"), QStringLiteral("Renglón ") + n,
                                      QStringLiteral("con\\ttabulador ") + n,
                                      QStringLiteral("línea\\nnueva \\\\ y\\r ") + n};
            // Every seventh row gets an invalid date, which is stored as a null QVariant and
            // expected as NULL; the other rows step one day per id.
            const QDate date = i % 7 == 0 ? QDate() : QDate(2026, 1, 1).addDays(i);
            // Each row moves on 3607 seconds, an hour and seven seconds, so hours, minutes and
            // seconds all vary; row 2 is 7214 seconds after the base time.
            const QString moment = QDateTime(QDate(2025, 6, 1), QTime(8, 30, 15))
                                       .addSecs(i * 3607)
                                       .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
            // importe is (i - 2000) * 0.25, running from negative quarters through zero to
            // positive ones; row 1 stores -499.75, and quarters(-1999) predicts "-499.75".
            s->exec(QStringLiteral("INSERT INTO grande VALUES (?, ?, ?, ?, ?, ?)"),
                    {i, i - 1500, texts.at(i % 4), (i - 2000) * 0.25, date.isValid() ? QVariant(date) : QVariant(),
                     moment});
            expected +=
                QStringList{n,
                            QString::number(i - 1500),
                            printed.at(i % 4),
                            quarters(i - 2000),
                            date.isValid() ? date.toString(QStringLiteral("yyyy-MM-dd")) : QStringLiteral("NULL"),
                            moment}
                    .join(QLatin1Char('\t')) +
                QLatin1Char('\n');
        }
        transaction.commit();
    }
    const Result r = cli({"--config", db.configPath(), "run", "select * from grande order by id"});
    QVERIFY2(r.code == 0, qPrintable(r.err));
    QCOMPARE(r.err, QString());
    // Counting line breaks first gives a short failure message when rows are lost or split, before
    // the full-text comparison.
    QCOMPARE(r.out.count(QLatin1Char('\n')), rows + 1);
    QCOMPARE(r.out, expected);
}

// What each kind of statement prints and what a failure reports, the same on both engines: a failure
// while rows are being read is reported and fails the command even though rows went out before it.
void TestCli::runPrintsWhatEachStatementGives_data()
{
    // The body fetches every column except engine and builds its database from
    // test::currentEngine().
    QTest::addColumn<int>("engine");
    QTest::addColumn<QString>("statement");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");
    for (const Engine engine : test::testEngines()) {
        const QByteArray name = test::engineName(engine).toUtf8();
        const bool sqlite = engine == Engine::SQLite;
        // A query with no rows still prints its header line, while a statement that gives no rows
        // prints a lone line break.
        QTest::addRow("%s no rows", name.constData())
            << int(engine) << "select empresa, rfc from empresas where empresa < 0" << 0 << "empresa\trfc\n"
            << QString();
        QTest::addRow("%s statement without rows", name.constData())
            << int(engine) << "update empresas set rfc = rfc where empresa < 0" << 0 << "\n"
            << QString();
        // For failures, the expected err is only a prefix, because further error text can follow
        // it.
        QTest::addRow("%s call", name.constData()) << int(engine) << "exec capaNoExiste 1" << 1 << QString()
                                                   << "Error: ADODB:RecordSet:Open( 'exec capaNoExiste 1' )";
        QTest::addRow("%s bad SQL", name.constData()) << int(engine) << "select * from tabla_ausente" << 1 << QString()
                                                      << "Error: ADODB:RecordSet:Open( 'select * from tabla_ausente' )";
        // Each engine's query fails only at row 2000: SQLite through json() on text that is not
        // JSON, the other through division by zero. Rows 1 to 1999 may therefore already be
        // printed when the error comes.
        const QString failsAt2000 =
            sqlite ? QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n where i < 3000) "
                                    "select i, case when i = 2000 then json('x') else i end from n")
                   : QStringLiteral("select g, case when g = 2000 then 1 / (g - 2000) else g end "
                                    "from generate_series(1, 3000) g");
        QTest::addRow("%s failure while reading", name.constData())
            << int(engine) << failsAt2000 << 1 << QStringLiteral("*")
            << "Error: ADODB:RecordSet:Open( '" + failsAt2000 + "' )";
    }
}

void TestCli::runPrintsWhatEachStatementGives()
{
    QFETCH(QString, statement);
    QFETCH(int, code);
    QFETCH(QString, out);
    QFETCH(QString, err);
    // Built with the default arguments, unlike the tests above that pass false to start from an
    // empty database.
    test::TestDatabase db(test::currentEngine());
    const Result r = cli({"--config", db.configPath(), "run", statement});
    QCOMPARE(r.code, code);
    if (out != QLatin1String("*"))
        QCOMPARE(r.out, out);
    // An empty expected err demands nothing at all on standard error; otherwise only the start of
    // the text has to match.
    if (err.isEmpty())
        QCOMPARE(r.err, QString());
    else
        QVERIFY2(r.err.startsWith(err), qPrintable(r.err));
}

// SQLite keeps whatever bytes it was given as text. `run` prints well-formed UTF-8 as it is stored and
// anything else as Qt reads it, with U+FFFD for what is not UTF-8: its output is always UTF-8.
void TestCli::runPrintsStoredTextAsItReads_data()
{
    // Each row holds raw bytes to store, named by the kind of UTF-8 case they make up.
    QTest::addColumn<QByteArray>("stored");
    QTest::newRow("two, three and four bytes") << QByteArray::fromHex("41c3b1e282acf09f9880");
    QTest::newRow("a byte never in UTF-8") << QByteArray::fromHex("41ff42");
    QTest::newRow("overlong") << QByteArray::fromHex("41c0af");
    QTest::newRow("surrogate") << QByteArray::fromHex("eda080");
    QTest::newRow("cut short") << QByteArray::fromHex("41e282");
    QTest::newRow("continuation alone") << QByteArray::fromHex("80c3b1");
    QTest::newRow("beyond U+10FFFF") << QByteArray::fromHex("f4908080");
    QTest::newRow("noncharacter") << QByteArray::fromHex("efbfbe");
    QTest::newRow("tab and backslash between letters") << QByteArray::fromHex("c3b1095cc3b1");
    QTest::newRow("tab next to a bad byte") << QByteArray::fromHex("09ff0a");
}

void TestCli::runPrintsStoredTextAsItReads()
{
    QFETCH(QByteArray, stored);
    test::TestDatabase db(Engine::SQLite, std::nullopt, false);
    // The bytes reach SQLite as a hex blob literal cast to text, so they are stored unchanged and
    // do not pass through Qt's text encoding on the way in.
    const QString statement = u"select cast(x'%1' as text) as t"_s.arg(QString::fromLatin1(stored.toHex()));
    const Result r = cli({"--config", db.configPath(), "run", statement});
    QVERIFY2(r.code == 0, qPrintable(r.err));
    // The expected text decodes the bytes the way Qt does. Backslashes are escaped first, so the
    // backslashes added afterwards for tab and newline are not doubled again.
    QString read = QString::fromUtf8(stored);
    read.replace(u'\\', u"\\\\"_s).replace(u'\t', u"\\t"_s).replace(u'\n', u"\\n"_s);
    // Compared on raw bytes, so replacement characters must appear as their UTF-8 encoding and the
    // whole output must be UTF-8.
    QCOMPARE(r.bytes, "t\n" + read.toUtf8() + '\n');
}

void TestCli::refusesAndReportsFailures_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("message");
    QTest::newRow("unknown procedure") << QStringList{"run", "exec capaNoExiste 1"}
                                       << "Could not find stored procedure 'capaNoExiste'.";
    QTest::newRow("second statement after a call")
        << QStringList{"run", "exec getCompanyInformation 1; drop table empresas"} << "Incorrect syntax";
    QTest::newRow("bad SQL") << QStringList{"run", "select * from tabla_ausente"} << "ADODB:RecordSet:Open";
    QTest::newRow("unknown command") << QStringList{"borrar"} << "Orden desconocida";
    QTest::newRow("test mail without saved settings")
        << QStringList{"mail-test"} << "No hay configuración de correo guardada";
    QTest::newRow("test mail address missing") << QStringList{"mail-test", "--to"} << "Indique la dirección";
}

void TestCli::refusesAndReportsFailures()
{
    QFETCH(QStringList, args);
    QFETCH(QString, message);
    // A database with contents: the last check confirms that empresas still has rows after each
    // refusal, including the one with a drop statement after the call.
    test::TestDatabase db(Engine::SQLite);
    const Result r = cli(QStringList{"--config", db.configPath()} + args);
    QVERIFY(r.code != 0);
    QVERIFY2(r.err.contains(message), qPrintable(r.err));
    QVERIFY(db.session()->scalar(QStringLiteral("select count(*) from empresas")).toInt() > 0);
}

// calvento-cli runs the data commands itself and hands the others to calvento-cli-full beside it: where
// that is missing, those say so and fail, and the data commands still run.
void TestCli::withoutTheFullToolOnlyDataCommandsRun()
{
    // Copying the tool alone into a temporary folder leaves no full tool beside the copy.
    QTemporaryDir dir;
    const QString lean = dir.filePath(QFileInfo(QStringLiteral(CALVENTO_CLI)).fileName());
    QVERIFY(QFile::copy(QStringLiteral(CALVENTO_CLI), lean));
    test::TestDatabase db(Engine::SQLite);
    QProcess p;
    // count(*) > 0 prints 1 on the second line when the table has rows, which shows that data
    // commands run without the full tool.
    p.start(lean, {"--config", db.configPath(), "run", "select count(*) > 0 from empresas"});
    QVERIFY(p.waitForFinished(60000));
    QCOMPARE(p.exitCode(), 0);
    QCOMPARE(p.readAllStandardOutput().split('\n').value(1), QByteArray("1"));

    // mail-test is not run by the copy itself, so it must report that the full tool is missing and
    // exit with 1.
    p.start(lean, {"--config", db.configPath(), "mail-test"});
    QVERIFY(p.waitForFinished(60000));
    QCOMPARE(p.exitCode(), 1);
    const QString err = QString::fromUtf8(p.readAllStandardError());
    QVERIFY2(err.contains(QStringLiteral("No se encontró calvento-cli-full")), qPrintable(err));
}

void TestCli::configureWritesAPrivateFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("config.ini"));
    // Before configure, run fails on a config file that does not exist and must not create it.
    Result r = cli({"--config", path, "run", "select 1"});
    QVERIFY(r.code != 0);
    QVERIFY(r.err.contains(QStringLiteral("No se encontró el archivo de configuración")));
    QVERIFY(!QFile::exists(path));

    // The password arrives on standard input with a trailing newline. The stored value drops that
    // newline but keeps the inner space, dollar signs, semicolon and quote, and db:5433 must yield
    // port 5433.
    r = cli({"--config", path, "configure", "--engine", "postgresql", "--server", "db:5433", "--database", "capa",
             "--user", "capa", "--password-stdin"},
            "Pa$$ w0rd;'x\n");
    QVERIFY2(r.code == 0, qPrintable(r.err));
    // The password must not be echoed to standard output.
    QVERIFY(!r.out.contains(QStringLiteral("Pa$$")));
    const Config c = Config::load(path);
    QCOMPARE(c.value("config", "pwd"), QStringLiteral("Pa$$ w0rd;'x"));
    QCOMPARE(c.connectionSettings().port, 5433);
    QVERIFY(c.mayCreateDatabase());
    // Both the group and the other read bits must be clear on the new file.
    QCOMPARE(QFile::permissions(path) & (QFileDevice::ReadOther | QFileDevice::ReadGroup), QFileDevice::Permissions());
}

// A line break would write a key of its own (AUTOWIN=.T. smuggled in with the database name); blanks
// around a password would be lost on reading. Refused, and the file is not written.
void TestCli::configureRefusesWhatItCouldNotWriteBack_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QString>("message");
    // One shared message for every field that contains a line break.
    const QString lineBreak = QStringLiteral("no puede contener saltos de línea");
    QTest::newRow("line break in the database")
        << QStringList{"--database", "capa\nAUTOWIN=.T."} << QByteArray() << lineBreak;
    QTest::newRow("line break in the server")
        << QStringList{"--server", "db\r\nPWD=x", "--database", "capa"} << QByteArray() << lineBreak;
    QTest::newRow("line break in the user")
        << QStringList{"--user", "capa\nAUTOWIN=.T.", "--database", "capa"} << QByteArray() << lineBreak;
    QTest::newRow("password with blanks around")
        << QStringList{"--database", "capa", "--password-stdin"} << QByteArray(" secreta \n")
        << QStringLiteral("La contraseña no puede empezar ni terminar con espacios");
}

void TestCli::configureRefusesWhatItCouldNotWriteBack()
{
    QFETCH(QStringList, options);
    QFETCH(QByteArray, input);
    QFETCH(QString, message);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("config.ini"));
    const Result r = cli(QStringList{"--config", path, "configure", "--engine", "postgresql"} + options, input);
    // These refusals exit with 2, not with the 1 the failing commands above return.
    QCOMPARE(r.code, 2);
    QVERIFY2(r.err.contains(message), qPrintable(r.err));
    // The config file must not exist after a refusal, so a rejected value never reaches disk.
    QVERIFY(!QFile::exists(path));
}

QTEST_GUILESS_MAIN(TestCli)
#include "tst_cli.moc"
