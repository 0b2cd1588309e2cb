#include "data/TAdoDataSource.h"
#include "data/UpdateScripts.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QTest>

using namespace capa;

namespace {

void writeFile(const QString &path, const QByteArray &content)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write %s", qPrintable(path));
    f.write(content);
}

} // namespace

class TestUpdateScripts : public QObject {
    Q_OBJECT

private slots:
    void splitsBatches_data();
    void splitsBatches();
    void checksumIsZlibCrc32();
    void runsEachScriptOnceAndAgainWhenChanged_data() { test::addEngineRows(); }
    void runsEachScriptOnceAndAgainWhenChanged();
    void refusedBatchIsReportedAndTheNextRuns_data() { test::addEngineRows(); }
    void refusedBatchIsReportedAndTheNextRuns();
};

void TestUpdateScripts::splitsBatches_data()
{
    QTest::addColumn<QByteArray>("script");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("no trailing GO: last batch not run") << QByteArray("select 1\nGO\nselect 2\n") << QStringList{"select 1\r\n"};
    QTest::newRow("GOTO ends a batch, empty line does not")
        << QByteArray("a\n\nb\nGOTO x\nc\ngo\n") << QStringList{"a\r\n\r\nb\r\n", "c\r\n"};
    QTest::newRow("blank-only batches skipped, lines trimmed")
        << QByteArray("  GO  \r\n   \r\n go\r\n  x = 1  \r\nGO\r\n") << QStringList{"x = 1\r\n"};
    QTest::newRow("long line cut at 1000") << (QByteArray(1200, 'a') + "\nGO\n") << QStringList{QString(1000, 'a') + "\r\n"};
    QTest::newRow("Windows code page") << QByteArray("select 'Acci\xf3n \x80'\nGO\n") << QStringList{QStringLiteral("select 'Acción €'\r\n")};
    QTest::newRow("UTF-8") << QByteArray("select 'Acci\xc3\xb3n'\nGO\n") << QStringList{QStringLiteral("select 'Acción'\r\n")};
}

void TestUpdateScripts::splitsBatches()
{
    QFETCH(QByteArray, script);
    QFETCH(QStringList, expected);
    QCOMPARE(UpdateScripts::batches(script), expected);
}

void TestUpdateScripts::checksumIsZlibCrc32()
{
    QCOMPARE(UpdateScripts::checksum("123456789"), 0xCBF43926u);
    QCOMPARE(UpdateScripts::checksum(QByteArray()), 0u);
}

void TestUpdateScripts::runsEachScriptOnceAndAgainWhenChanged()
{
    test::TestDatabase db(test::currentEngine(), std::nullopt);
    const QString folder = db.folder() + QStringLiteral("/ActualDB");
    QDir().mkpath(folder);
    const QString script = folder + QStringLiteral("/ActualDB_prueba.SQL");
    writeFile(script, "create table prueba_act (texto varchar(100))\nGO\ninsert into prueba_act values ('uno; -- '' dos')\nGO\n");
    writeFile(folder + QStringLiteral("/otro.sql"), "drop table empresas\nGO\n"); // not an update script name

    TAdoDataSource source(db.backend());
    QVERIFY(source.Connect());
    auto count = [&] { return db.session()->scalar(QStringLiteral("select count(*) from prueba_act")).toInt(); };

    UpdateScripts::Outcome first = UpdateScripts::apply(source, folder);
    QCOMPARE(first.ran, QStringList{"ActualDB_prueba.SQL"});
    QCOMPARE(count(), 1);
    QCOMPARE(db.session()->scalar(QStringLiteral("select texto from prueba_act")).toString(), QStringLiteral("uno; -- ' dos"));
    const ResultSet reg = db.session()->query(QStringLiteral("select Script, Longitud, Hora, CheckSum from ActualizaDB"));
    QCOMPARE(reg.rows.size(), 1);
    QCOMPARE(reg.rows.at(0).at(1).toLongLong(), QFileInfo(script).size());
    QCOMPARE(reg.rows.at(0).at(3).toLongLong(), qlonglong(UpdateScripts::checksum([&] {
                 QFile f(script);
                 f.open(QIODevice::ReadOnly);
                 return f.readAll();
             }())));

    // Same content, new date: not run again.
    QFile touched(script);
    QVERIFY(touched.open(QIODevice::ReadWrite));
    QVERIFY(touched.setFileTime(QDateTime::currentDateTime().addDays(-3), QFileDevice::FileModificationTime));
    touched.close();
    QVERIFY(UpdateScripts::apply(source, folder).ran.isEmpty());
    QCOMPARE(count(), 1);

    // One byte changed: it runs again (its create fails and is reported, the insert runs).
    writeFile(script, "create table prueba_act (texto varchar(100))\nGO\ninsert into prueba_act values ('uno; -- '' dos!')\nGO\n");
    const UpdateScripts::Outcome second = UpdateScripts::apply(source, folder);
    QCOMPARE(second.ran, QStringList{"ActualDB_prueba.SQL"});
    QCOMPARE(second.failedBatches, 1);
    QCOMPARE(count(), 2);
    QCOMPARE(db.session()->scalar(QStringLiteral("select count(*) from ActualizaDB")).toInt(), 1);
    QVERIFY(db.session()->scalar(QStringLiteral("select count(*) from empresas")).isValid());

    QVERIFY(UpdateScripts::apply(source, db.folder() + QStringLiteral("/no_existe")).ran.isEmpty());
}

void TestUpdateScripts::refusedBatchIsReportedAndTheNextRuns()
{
    test::TestDatabase db(test::currentEngine(), std::nullopt);
    const QString folder = db.folder() + QStringLiteral("/ActualDB");
    QDir().mkpath(folder);
    writeFile(folder + QStringLiteral("/ActualDB1.sql"),
              "create table prueba_b (n integer)\nGO\ninsert into tabla_ausente values (1)\nGO\n"
              "exec procedimientoAusente 1, 'x'\nGO\ninsert into prueba_b values (7)\nGO\n");
    TAdoDataSource source(db.backend());
    QVERIFY(source.Connect());
    const UpdateScripts::Outcome outcome = UpdateScripts::apply(source, folder);
    QCOMPARE(outcome.failedBatches, 2);
    QCOMPARE(db.errors.errors.size(), 2);
    QVERIFY(db.errors.errors.at(1).description.contains(QStringLiteral("procedimientoAusente")));
    QCOMPARE(db.session()->scalar(QStringLiteral("select sum(n) from prueba_b")).toInt(), 7);
    // Registered all the same, so it is not retried at every entry.
    QVERIFY(UpdateScripts::apply(source, folder).ran.isEmpty());
}

QTEST_GUILESS_MAIN(TestUpdateScripts)
#include "tst_updatescripts.moc"
