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

// The program, run headless: it initialises the main window and exits,
// printing what it would have shown.
Result program(const QStringList &args, const QString &workingDirectory = {})
{
    const QString path = QStringLiteral(CALVENTO_PROGRAM);
    if (!QFileInfo::exists(path))
        qFatal("build the calvento target first: %s", qPrintable(path));
    QProcess p;
    if (!workingDirectory.isEmpty())
        p.setWorkingDirectory(workingDirectory);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    p.setProcessEnvironment(env);
    p.start(path, args + QStringList{QStringLiteral("--quit-after-init")});
    if (!p.waitForFinished(300000))
        qFatal("calvento did not finish");
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardError())};
}

QByteArray contents(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

int footerRows(DbSession &session, qlonglong company)
{
    return session.scalar(QStringLiteral("SELECT count(*) FROM capa_piedepagina WHERE empresa = ?"), {company}).toInt();
}

} // namespace

class TestProgram : public QObject {
    Q_OBJECT

private slots:
    void refusesBadInputWithOneMessage_data();
    void refusesBadInputWithOneMessage();
    void createsAMissingDatabaseAndEntersIt_data() { test::addEngineRows(); }
    void createsAMissingDatabaseAndEntersIt();
    void entersTheChosenCompany_data();
    void entersTheChosenCompany();
};

void TestProgram::refusesBadInputWithOneMessage_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("message");
    QTest::newRow("no config.ini") << "none" << QStringList() << "No se encontró el archivo de configuración";
    QTest::newRow("not a database") << "garbage" << QStringList() << "file is not a database";
    QTest::newRow("unknown company") << "demo" << QStringList{"admin", "--empresa", "99"} << "La empresa 99 no existe.";
    QTest::newRow("company not a number")
        << "demo" << QStringList{"--empresa", "uno"} << "El número de empresa «uno» no es válido.";
    QTest::newRow("two users") << "demo" << QStringList{"admin", "consulta"} << "Sólo se admite un usuario";
    if (test::testEngines().contains(Engine::PostgreSQL)) {
        QTest::newRow("wrong password") << "pg-password" << QStringList() << "password authentication failed";
        QTest::newRow("server not answering") << "pg-port" << QStringList() << "No se pudo abrir la base de datos.";
    }
}

void TestProgram::refusesBadInputWithOneMessage()
{
    QFETCH(QString, setup);
    QFETCH(QStringList, args);
    QFETCH(QString, message);
    std::optional<test::TestDatabase> db;
    QTemporaryDir dir;
    QString config = dir.filePath(QStringLiteral("config.ini"));
    QString file; // the database file that must stay as it was
    if (setup == QLatin1String("garbage")) {
        QFile ini(config);
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write("[CONFIG]\nENGINE=SQLITE\nBD=roto.db\n");
        file = dir.filePath(QStringLiteral("roto.db"));
        QFile garbage(file);
        QVERIFY(garbage.open(QIODevice::WriteOnly));
        garbage.write(QByteArray("Esto es una carta, no una base de datos.\n").repeated(200));
    } else if (setup == QLatin1String("demo")) {
        db.emplace(Engine::SQLite);
        config = db->configPath();
        file = db->settings().sqliteFile;
    } else if (setup.startsWith(QLatin1String("pg-"))) {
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

    const Result r = program(QStringList{QStringLiteral("--config"), config} + args, dir.path());

    QCOMPARE(r.code, 1);
    QVERIFY2(r.err.contains(message), qPrintable(r.err));
    QCOMPARE(r.err.count(QStringLiteral("Calvento: ")), 1);
    if (!file.isEmpty())
        QVERIFY(contents(file) == before);
    if (setup == QLatin1String("garbage") || setup == QLatin1String("none"))
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::NoDotAndDotDot).size(),
                 setup == QLatin1String("none") ? 0 : 2);
}

void TestProgram::createsAMissingDatabaseAndEntersIt()
{
    // SQLite: config.ini names a file that is not there yet; PostgreSQL: an empty database.
    test::TestDatabase db(test::currentEngine(), std::nullopt, false);
    if (test::currentEngine() == Engine::SQLite)
        QFile::remove(db.settings().sqliteFile);

    const Result r = program({QStringLiteral("--config"), db.configPath()});

    QVERIFY2(r.code == 0, qPrintable(r.err));
    QVERIFY2(!r.err.contains(QStringLiteral("Error")), qPrintable(r.err));
    auto session = db.session();
    QCOMPARE(database::schemaVersion(*session), database::latestSchemaVersion());
    // The new database's company was entered: its report footers were seeded on the way in.
    QCOMPARE(footerRows(*session, 1), 60);
}

void TestProgram::entersTheChosenCompany_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("base"); // the group's base company
    QTest::addColumn<int>("entered");
    // Demo companies are 1, 2 and 12.
    QTest::newRow("chosen") << QStringList{"--empresa", "12"} << 1 << 12;
    QTest::newRow("base company") << QStringList() << 2 << 2;
    QTest::newRow("base company gone") << QStringList() << 77 << 1;
}

void TestProgram::entersTheChosenCompany()
{
    QFETCH(QStringList, args);
    QFETCH(int, base);
    QFETCH(int, entered);
    test::TestDatabase db(Engine::SQLite);
    auto session = db.session();
    session->exec(QStringLiteral("DELETE FROM capa_piedepagina"));
    session->exec(QStringLiteral("UPDATE capa_empresaBase SET empresa = ?"), {base});

    const Result r = program(QStringList{QStringLiteral("admin"), QStringLiteral("--config"), db.configPath()} + args);

    QVERIFY2(r.code == 0, qPrintable(r.err));
    QCOMPARE(r.err.count(QStringLiteral("Calvento: ")), 0);
    for (const int company : {1, 2, 12})
        QCOMPARE(footerRows(*session, company), company == entered ? 60 : 0);
}

QTEST_GUILESS_MAIN(TestProgram)
#include "tst_program.moc"
