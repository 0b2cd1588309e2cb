/*
 * Runs the calvento program headless with --quit-after-init and checks how it starts up. The cases
 * cover refused command lines, connection failures that hand over to the database choice, creating
 * a missing database only when CREAR is set, and which first window the start-up chain reaches.
 * Each run is a separate process, and its standard error is the only output read. Configurations
 * come from TestDatabase, are edited through Config load, setValue and save, or are written by
 * hand with writeConfigFile. After each run the checks count the "Calvento: " messages and confirm
 * that config.ini and any database file are unchanged, or that no new file appeared.
 */
#include "data/Config.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace capa;

namespace {

struct Result {
    int code = -1;
    QString err;
};

// The program, run headless: it shows the first window of the start-up chain and exits, printing what
// it would have shown.
Result program(const QStringList &args, const QString &workingDirectory = {})
{
    // The program must already be built; without it the binary stops at once and names the path it
    // expected.
    const QString path = QStringLiteral(CALVENTO_PROGRAM);
    if (!QFileInfo::exists(path))
        qFatal("build the calvento target first: %s", qPrintable(path));
    QProcess p;
    if (!workingDirectory.isEmpty())
        p.setWorkingDirectory(workingDirectory);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The offscreen platform lets windows be created without a display.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    p.setProcessEnvironment(env);
    // --quit-after-init goes after the caller's arguments, so every run stops once start-up is
    // done.
    p.start(path, args + QStringList{QStringLiteral("--quit-after-init")});
    if (!p.waitForFinished(300000))
        qFatal("calvento did not finish");
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardError())};
}

// A config.ini of `text` in `dir`; answers its path.
QString writeConfigFile(const QTemporaryDir &dir, const QByteArray &text)
{
    const QString path = dir.filePath(QStringLiteral("config.ini"));
    QFile ini(path);
    // A write shorter than the text counts as a failure, just as a failed open does.
    if (!ini.open(QIODevice::WriteOnly) || ini.write(text) != text.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

QByteArray contents(const QString &path)
{
    QFile f(path);
    // A missing or unreadable file reads as an empty array.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TestProgram : public QObject {
    Q_OBJECT

private slots:
    void refusesBadInputWithOneMessage_data();
    void refusesBadInputWithOneMessage();
    void unreadableDatabaseIsSaidAndLeadsToTheDatabaseChoice_data();
    void unreadableDatabaseIsSaidAndLeadsToTheDatabaseChoice();
    void createsAMissingDatabase_data() { test::addEngineRows(); }
    void createsAMissingDatabase();
    void missingFileIsNotCreatedUnlessConfigured();
    void unknownEngineStops();
    void showsTheFirstWindowOfTheChain_data();
    void showsTheFirstWindowOfTheChain();
};

void TestProgram::refusesBadInputWithOneMessage_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("message");
    // The path points into an empty temporary folder, so no config.ini exists there.
    QTest::newRow("no config.ini") << QStringList() << "No se encontró el archivo de configuración";
    QTest::newRow("two users") << QStringList{"admin", "consulta"} << "Sólo se admite un usuario";
    // --empresa is not an option of the program, and the message must name it.
    QTest::newRow("unknown option") << QStringList{"--empresa", "1"} << "empresa";
}

void TestProgram::refusesBadInputWithOneMessage()
{
    QFETCH(QStringList, args);
    QFETCH(QString, message);
    QTemporaryDir dir;
    std::optional<test::TestDatabase> db;
    QString config = dir.filePath(QStringLiteral("config.ini"));
    // Only the "no config.ini" row runs without a database; every other row uses a real SQLite
    // config.
    if (QTest::currentDataTag() != QLatin1String("no config.ini")) {
        db.emplace(Engine::SQLite);
        config = db->configPath();
    }
    const QByteArray before = db ? contents(config) : QByteArray();

    const Result r = program(QStringList{QStringLiteral("--config"), config} + args, dir.path());

    QCOMPARE(r.code, 1);
    QVERIFY2(r.err.contains(message), qPrintable(r.err));
    // Exactly one "Calvento: " message, so a refusal is reported once and not repeated.
    QCOMPARE(r.err.count(QStringLiteral("Calvento: ")), 1);
    // Nothing was written: no file made where there was none, config.ini as it was.
    if (db)
        QCOMPARE(contents(config), before);
    else
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::NoDotAndDotDot).size(), 0);
}

void TestProgram::unreadableDatabaseIsSaidAndLeadsToTheDatabaseChoice_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("message");
    QTest::newRow("not a database") << "garbage"
                                    << "file is not a database";
    // The two PostgreSQL rows are added only when PostgreSQL is among the engines under test.
    if (test::testEngines().contains(Engine::PostgreSQL)) {
        QTest::newRow("wrong password") << "pg-password"
                                        << "password authentication failed";
        // Port 1 on localhost gives a server that does not answer.
        QTest::newRow("server not answering") << "pg-port"
                                              << "CONEXION NO REALIZADA.";
    }
}

void TestProgram::unreadableDatabaseIsSaidAndLeadsToTheDatabaseChoice()
{
    QFETCH(QString, setup);
    QFETCH(QString, message);
    std::optional<test::TestDatabase> db;
    QTemporaryDir dir;
    QString config = dir.filePath(QStringLiteral("config.ini"));
    QString file; // the database file that must stay as it was
    if (setup == QLatin1String("garbage")) {
        QFile ini(config);
        QVERIFY(ini.open(QIODevice::WriteOnly));
        // config.ini and roto.db sit in the same folder, which is also the working directory of
        // the run.
        ini.write("[CONFIG]\nENGINE=SQLITE\nBD=roto.db\n");
        ini.close();
        file = dir.filePath(QStringLiteral("roto.db"));
        QFile garbage(file);
        QVERIFY(garbage.open(QIODevice::WriteOnly));
        // 200 copies of a plain text line make a file that is not a database.
        garbage.write(QByteArray("Esto es una carta, no una base de datos.\n").repeated(200));
    } else {
        db.emplace(Engine::PostgreSQL);
        config = db->configPath();
        Config c = Config::load(config);
        if (setup == QLatin1String("pg-password"))
            c.setValue(QStringLiteral("CONFIG"), QStringLiteral("PWD"), QStringLiteral("no-es-la-clave"));
        else
            c.setValue(QStringLiteral("CONFIG"), QStringLiteral("SERVER"), QStringLiteral("127.0.0.1:1"));
        QVERIFY(c.save());
    }
    const QByteArray before = file.isEmpty() ? QByteArray() : contents(file);

    const Result r = program(QStringList{QStringLiteral("--config"), config}, dir.path());

    // The login says the connection failed and hands over to the database choice, which asks anew.
    QCOMPARE(r.code, 1);
    // The connection failure is reported as "CONEXION NO REALIZADA.: " followed by the driver's
    // own text.
    QVERIFY2(r.err.contains(QStringLiteral("CONEXION NO REALIZADA.: ")), qPrintable(r.err));
    QVERIFY2(r.err.contains(message), qPrintable(r.err));
    // The wrong password written into config.ini must never appear in the output.
    QVERIFY(!r.err.contains(QStringLiteral("no-es-la-clave")));
    // After the failure, BD in config.ini reads "master", which is the value that leads to the
    // database choice.
    QCOMPARE(Config::load(config).value(QStringLiteral("CONFIG"), QStringLiteral("BD")), QStringLiteral("master"));
    // The garbage file must be unchanged byte for byte, so the program never overwrote or
    // converted it.
    if (!file.isEmpty())
        QVERIFY(contents(file) == before);
}

void TestProgram::createsAMissingDatabase()
{
    // SQLite: config.ini names a file that is not there yet; PostgreSQL: an empty database.
    test::TestDatabase db(test::currentEngine(), std::nullopt, false);
    if (test::currentEngine() == Engine::SQLite)
        QFile::remove(db.settings().sqliteFile);
    Config config = Config::load(db.configPath());
    config.setValue(QStringLiteral("CONFIG"), QStringLiteral("CREAR"), QStringLiteral(".T.")); // as `configure` writes
    QVERIFY(config.save());

    const Result r = program({QStringLiteral("--config"), db.configPath()});

    QVERIFY2(r.code == 0, qPrintable(r.err));
    QCOMPARE(r.err.count(QStringLiteral("Calvento: ")), 0);
    QVERIFY2(!r.err.contains(QStringLiteral("Error")), qPrintable(r.err));
    auto session = db.session();
    // The created database has the latest schema and exactly one admin user.
    QCOMPARE(database::schemaVersion(*session), database::latestSchemaVersion());
    QCOMPARE(session->scalar(QStringLiteral("SELECT count(*) FROM usuarios WHERE usuario = 'admin'")).toInt(), 1);
}

// A hand-written BD (a typing mistake, a comment after the value) names a file that is not there:
// reported and left to the database choice, never a new empty database with the default administrator.
void TestProgram::missingFileIsNotCreatedUnlessConfigured()
{
    QTemporaryDir dir;
    // The value of BD keeps the text after the semicolon, so it names a file that does not exist.
    const QString config = writeConfigFile(dir, "[CONFIG]\nENGINE=SQLITE\nBD=demo.db ; file name\n");
    const Result r = program({QStringLiteral("--config"), config});
    QCOMPARE(r.code, 1);
    QVERIFY2(r.err.contains(QStringLiteral("CONEXION NO REALIZADA.")), qPrintable(r.err));
    // Only config.ini remains in the folder, so no database file was created for that name.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("config.ini")});
}

void TestProgram::unknownEngineStops()
{
    QTemporaryDir dir;
    // Even with CREAR=.T., an unknown engine must stop the run with a non-zero code and a message
    // quoting the ENGINE line, creating nothing.
    const QString config = writeConfigFile(dir, "[CONFIG]\nENGINE=ORACLE\nBD=capa\nCREAR=.T.\n");
    const Result r = program({QStringLiteral("--config"), config});
    QVERIFY(r.code != 0);
    QVERIFY2(r.err.contains(QStringLiteral("ENGINE=ORACLE")), qPrintable(r.err));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("config.ini")});
}

void TestProgram::showsTheFirstWindowOfTheChain_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("database"); // the BD key
    // No user leads to the login window; a user name leads to that user's company list; BD=master
    // leads to the database choice.
    QTest::newRow("login") << QStringList() << QString();
    QTest::newRow("company list of a user") << QStringList{"admin"} << QString();
    QTest::newRow("database to be chosen") << QStringList() << "master";
}

void TestProgram::showsTheFirstWindowOfTheChain()
{
    QFETCH(QStringList, args);
    QFETCH(QString, database);
    test::TestDatabase db(Engine::SQLite);
    if (!database.isEmpty()) {
        Config c = Config::load(db.configPath());
        c.setValue(QStringLiteral("CONFIG"), QStringLiteral("BD"), database);
        QVERIFY(c.save());
    }

    const Result r = program(args + QStringList{QStringLiteral("--config"), db.configPath()});

    QVERIFY2(r.code == 0, qPrintable(r.err));
    // A clean start prints none of these markers on standard error.
    for (const char *said : {"Mensaje: ", "Error", "CONEXION", "Calvento: "})
        QVERIFY2(!r.err.contains(QLatin1String(said)), qPrintable(r.err));
    // "master" names no file: nothing was created for it.
    QVERIFY(!QFileInfo::exists(QDir(db.folder()).filePath(QStringLiteral("master.db"))));
}

QTEST_GUILESS_MAIN(TestProgram)
#include "tst_program.moc"
