/*
 * Tests Config, which reads a sectioned key=value file and derives connection settings from it.
 * Each test writes bytes into a temporary folder with write(), loads them through Config::load and
 * checks the result. The tests cover case-blind lookups, how SERVER and BD become a SQLite file or
 * a PostgreSQL host and port, and that setValue/save keep other lines and narrow the file's
 * permissions. They also cover a missing file, refusing an unknown ENGINE, and reading the
 * README's example block as the program would.
 */
#include "data/Config.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace capa;

class TestConfig : public QObject {
    Q_OBJECT

private slots:
    void readsWithoutRegardToCase();
    void connectionSettings_data();
    void connectionSettings();
    void writingKeepsOtherLinesAndHidesTheFile();
    void missingFile();
    void unknownEngineIsRefused_data();
    void unknownEngineIsRefused();
    void readmeExampleReadsAsDocumented();
};

namespace {
// Writes content byte for byte to config.ini in dir, replacing any earlier file, and returns its
// path. Each test therefore picks its own line endings. The file lasts only as long as dir, so dir
// must outlive the Config::load that reads it.
QString write(const QTemporaryDir &dir, const QByteArray &content)
{
    const QString path = dir.filePath(QStringLiteral("config.ini"));
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(content);
    return path;
}
} // namespace

void TestConfig::readsWithoutRegardToCase()
{
    QTemporaryDir dir;
    // CRLF endings, blanks around '=' and a ';' line all in one file: the commented key must read
    // as absent, not as the key "; comment".
    const Config c = Config::load(
        write(dir, "[Config]\r\nserver = srv01\r\nBd=Capacita\r\n; comment=x\r\n[variables]\r\nUSUARIO=ana\r\n"));
    QVERIFY(c.exists());
    QCOMPARE(c.value("CONFIG", "SERVER"), QStringLiteral("srv01"));
    QCOMPARE(c.value("config", "bd"), QStringLiteral("Capacita"));
    QCOMPARE(c.value("VARIABLES", "Usuario"), QStringLiteral("ana"));
    QCOMPARE(c.value("CONFIG", "comment"), QString());
    // The third argument is returned only because AUTOWIN is absent from the file.
    QCOMPARE(c.value("CONFIG", "AUTOWIN", ".f."), QStringLiteral(".f."));
    QCOMPARE(c.engine(), Engine::SQLite); // no ENGINE key
}

void TestConfig::connectionSettings_data()
{
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<int>("engine");
    QTest::addColumn<QString>("fileName"); // SQLite file name relative to the config folder
    QTest::addColumn<QString>("host");
    // Rows that give no port expect 5432.
    QTest::addColumn<int>("port");
    QTest::addColumn<bool>("trusted");

    // A BD without an extension gets ".db" and sits beside the config file: "capa" gives
    // dir/capa.db.
    QTest::newRow("sqlite beside config, extension added")
        << QByteArray("[CONFIG]\nBD=capa\n") << int(Engine::SQLite) << "capa.db"
        << "" << 5432 << false;
    // For SQLite, SERVER names a sub-folder of the config folder and an extension already present
    // is kept: datos + capa.sqlite gives dir/datos/capa.sqlite.
    QTest::newRow("sqlite in a sub-folder, own extension")
        << QByteArray("[CONFIG]\nSERVER=datos\nBD=capa.sqlite\n") << int(Engine::SQLite) << "datos/capa.sqlite"
        << "" << 5432 << false;
    QTest::newRow("postgresql host:port")
        << QByteArray("[CONFIG]\nENGINE=postgresql\nSERVER=db.local:6543\nBD=capa\nAUTOWIN=.f.\n")
        << int(Engine::PostgreSQL) << ""
        << "db.local" << 6543 << false;
    // The colons of a bare IPv6 address must not be read as a port: host "::1", port stays 5432.
    QTest::newRow("postgresql bare IPv6")
        << QByteArray("[CONFIG]\nENGINE=POSTGRESQL\nSERVER=::1\nBD=capa\n") << int(Engine::PostgreSQL) << ""
        << "::1" << 5432 << false;
    // Brackets let a colon after an IPv6 address carry the port: "[::1]:6543" gives host "::1",
    // port 6543.
    QTest::newRow("postgresql [IPv6]:port")
        << QByteArray("[CONFIG]\nENGINE=POSTGRESQL\nSERVER=[::1]:6543\nBD=capa\n") << int(Engine::PostgreSQL) << ""
        << "::1" << 6543 << false;
    // A comma separates the port without brackets, so "fe80::2,6544" splits at the comma, not at a
    // colon.
    QTest::newRow("postgresql IPv6,port")
        << QByteArray("[CONFIG]\nENGINE=POSTGRESQL\nSERVER=fe80::2,6544\nBD=capa\n") << int(Engine::PostgreSQL) << ""
        << "fe80::2" << 6544 << false;
    // Key and value in mixed case, and the AUTOWIN value padded with blanks, must still read as
    // PostgreSQL and trusted.
    QTest::newRow("postgresql host,port and trusted")
        << QByteArray("[CONFIG]\nEngine=PostgreSQL\nSERVER=srv,5433\nBD=capa\nAUTOWIN= .t. \n")
        << int(Engine::PostgreSQL) << ""
        << "srv" << 5433 << true;
}

void TestConfig::connectionSettings()
{
    QFETCH(QByteArray, ini);
    QFETCH(int, engine);
    QFETCH(QString, fileName);
    QFETCH(QString, host);
    QFETCH(int, port);
    QFETCH(bool, trusted);
    QTemporaryDir dir;
    const ConnectionSettings s = Config::load(write(dir, ini)).connectionSettings();
    QCOMPARE(int(s.engine), engine);
    // PostgreSQL rows leave fileName empty, so only SQLite rows check the resolved file path.
    if (!fileName.isEmpty())
        QCOMPARE(s.sqliteFile, dir.filePath(fileName));
    QCOMPARE(s.host, host);
    QCOMPARE(s.port, port);
    QCOMPARE(s.trusted, trusted);
}

void TestConfig::writingKeepsOtherLinesAndHidesTheFile()
{
    QTemporaryDir dir;
    const QString path = write(dir, "; hecho a mano\n[config]\nSERVER=a\n\n[Otra]\nX=1\n");
    // Read access for others is given first, so the final permission check shows that save()
    // removed it.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther);
    Config c = Config::load(path);
    // A value holding '=' and ';' must come back whole, neither split at '=' nor cut at ';'.
    QVERIFY(c.setValue("CONFIG", "PWD", "s3cr=t;"));
    QVERIFY(c.setValue("CONFIG", "server", "b"));
    // The file has no VARIABLES section, so setValue must create it.
    QVERIFY(c.setValue("VARIABLES", "Usuario", "luis"));
    QVERIFY(c.save());

    Config back = Config::load(path);
    // What the program writes at every start is only written when it changes.
    QVERIFY(!back.setValue("config", "SERVER", "b"));
    // Values compare with regard to case: "B" differs from the stored "b", so this counts as a
    // change.
    QVERIFY(back.setValue("config", "SERVER", "B"));
    // Adding a missing key counts as a change even with an empty value; setting the same empty
    // value again does not.
    QVERIFY(back.setValue("VARIABLES", "NombreEmpresa", ""));
    QVERIFY(!back.setValue("VARIABLES", "NombreEmpresa", ""));
    // Reloading without save() discards the three changes above, so SERVER still reads "b".
    back = Config::load(path);
    QCOMPARE(back.value("CONFIG", "SERVER"), QStringLiteral("b"));
    QCOMPARE(back.value("CONFIG", "PWD"), QStringLiteral("s3cr=t;"));
    QCOMPARE(back.value("Otra", "X"), QStringLiteral("1"));
    QCOMPARE(back.value("VARIABLES", "USUARIO"), QStringLiteral("luis"));
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    const QByteArray text = f.readAll();
    // The hand-written comment and the lower-case section header survive the rewrite unchanged.
    QVERIFY(text.startsWith("; hecho a mano\n[config]\n"));
    QVERIFY(text.indexOf("PWD=") < text.indexOf("[Otra]")); // the key joined its own section
    QCOMPARE(QFile::permissions(path) & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteOther),
             QFileDevice::Permissions());
}

void TestConfig::missingFile()
{
    QTemporaryDir dir;
    // The path was never created.
    const Config c = Config::load(dir.filePath(QStringLiteral("config.ini")));
    QVERIFY(!c.exists());
    // A missing file is not an error: exists() is false, error() stays empty, and every lookup
    // falls back to its default.
    QVERIFY(c.error().isEmpty());
    QCOMPARE(c.value("CONFIG", "BD", "master"), QStringLiteral("master"));
    // Loading must not create the file.
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("config.ini"))));
}

void TestConfig::unknownEngineIsRefused_data()
{
    QTest::addColumn<QByteArray>("engine");
    QTest::addColumn<bool>("refused");
    QTest::newRow("absent") << QByteArray() << false;
    // An empty ENGINE is accepted like an absent one.
    QTest::newRow("empty") << QByteArray("ENGINE=\n") << false;
    QTest::newRow("sqlite") << QByteArray("ENGINE=sqlite\n") << false;
    QTest::newRow("postgresql") << QByteArray("ENGINE=PostgreSQL\n") << false;
    QTest::newRow("unknown engine") << QByteArray("ENGINE=ORACLE\n") << true;
    // A comment after the value is part of it: refused, not silently taken for SQLite.
    QTest::newRow("comment after the value") << QByteArray("ENGINE=POSTGRESQL ; or SQLITE\n") << true;
}

void TestConfig::unknownEngineIsRefused()
{
    QFETCH(QByteArray, engine);
    QFETCH(bool, refused);
    QTemporaryDir dir;
    // The engine line, ending in '\n' or empty, sits between the section header and BD.
    const QString path = write(dir, "[CONFIG]\n" + engine + "BD=capa\n");
    const QString error = Config::load(path).settingsError();
    QCOMPARE(!error.isEmpty(), refused);
    if (refused)
        QVERIFY2(error.contains(path) && error.contains(QStringLiteral("ENGINE=")), qPrintable(error));
}

// The example under "## config.ini" in the README, read as the program reads it.
void TestConfig::readmeExampleReadsAsDocumented()
{
    QFile readme(QStringLiteral(CALVENTO_SOURCE_DIR "/README.md"));
    QVERIFY(readme.open(QIODevice::ReadOnly | QIODevice::Text));
    const QStringList lines = QString::fromUtf8(readme.readAll()).split(u'\n');
    const qsizetype heading = lines.indexOf(QStringLiteral("## config.ini"));
    QVERIFY(heading >= 0);
    QByteArray example;
    // Collects the first run of four-space-indented lines after the heading, minus the indent.
    // Unindented lines before the block are skipped while example is empty; the first unindented
    // line after it ends the loop.
    for (qsizetype i = heading + 1; i < lines.size(); ++i) {
        if (lines.at(i).startsWith(QStringLiteral("    ")))
            example += lines.at(i).mid(4).toUtf8() + '\n';
        else if (!example.isEmpty())
            break;
    }
    QVERIFY(example.contains("[CONFIG]"));
    QTemporaryDir dir;
    const Config c = Config::load(write(dir, example));
    QVERIFY2(c.settingsError().isEmpty(), qPrintable(c.settingsError()));
    const ConnectionSettings s = c.connectionSettings();
    QCOMPARE(s.engine, Engine::SQLite);
    // The example's database resolves beside the config file in the temporary folder.
    QCOMPARE(s.sqliteFile, dir.filePath(QStringLiteral("capa_demo.db")));
    QVERIFY(!s.trusted);
    QVERIFY(c.mayCreateDatabase());
    QCOMPARE(c.value("VARIABLES", "FORMATOEXCEL"), QStringLiteral("XLS"));
    QCOMPARE(c.value("VARIABLES", "Usuario"), QString());
}

// Runs the tests without creating an application object.
QTEST_APPLESS_MAIN(TestConfig)
#include "tst_config.moc"
