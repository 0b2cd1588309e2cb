/*
 * Exercises the update-script runner. It covers splitting a script into GO-terminated batches, the
 * CRC-32 checksum, splitting a batch into statements, and applying a folder of scripts to a
 * database made for each case on each engine. apply runs only files whose names it recognises and
 * records each applied script in ActualizaDB with Longitud, Hora and CheckSum. A script whose
 * recorded content is unchanged is skipped, and a changed one runs again. Failing batches are
 * counted in failedBatches and reported through db.errors while later batches still run, but a
 * control character refuses the whole script; the last case runs four command-line processes at
 * once.
 */
#include "data/SqlText.h"
#include "data/TAdoDataSource.h"
#include "data/UpdateScripts.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTest>

using namespace capa;

namespace {

// Truncates any existing file. If the file cannot be opened, qFatal stops the whole run, because
// every case after this depends on its script being there.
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
    void statementsOfABatch_data();
    void statementsOfABatch();
    void everyStatementOfABatchRuns_data() { test::addEngineRows(); }
    void everyStatementOfABatchRuns();
    void controlCharacterRefusesTheWholeScript_data() { test::addEngineRows(); }
    void controlCharacterRefusesTheWholeScript();
    void workstationsUpdatingAtOnceApplyAScriptOnce_data() { test::addEngineRows(); }
    void workstationsUpdatingAtOnceApplyAScriptOnce();
};

void TestUpdateScripts::splitsBatches_data()
{
    QTest::addColumn<QByteArray>("script");
    QTest::addColumn<QStringList>("expected");
    // A batch ends only at a GO line, so the text after the last GO is never returned and "select
    // 2" is dropped. Lines come back ending in CRLF.
    QTest::newRow("no trailing GO: last batch not run")
        << QByteArray("select 1\nGO\nselect 2\n") << QStringList{"select 1\r\n"};
    // The GOTO x line ends the first batch and is itself dropped, a lowercase go ends the second,
    // and the empty line stays inside the first batch.
    QTest::newRow("GOTO ends a batch, empty line does not")
        << QByteArray("a\n\nb\nGOTO x\nc\ngo\n") << QStringList{"a\r\n\r\nb\r\n", "c\r\n"};
    // Lines are trimmed, so "  GO  " and " go" still end batches, and batches holding only blanks
    // are left out.
    QTest::newRow("blank-only batches skipped, lines trimmed")
        << QByteArray("  GO  \r\n   \r\n go\r\n  x = 1  \r\nGO\r\n") << QStringList{"x = 1\r\n"};
    // A 1200-character line keeps only its first 1000 characters.
    QTest::newRow("long line cut at 1000")
        << (QByteArray(1200, 'a') + "\nGO\n") << QStringList{QString(1000, 'a') + "\r\n"};
    // Bytes that are not valid UTF-8 are read in the Windows code page, where 0xF3 is ó and 0x80
    // is €.
    QTest::newRow("Windows code page") << QByteArray("select 'Acci\xf3n \x80'\nGO\n")
                                       << QStringList{QStringLiteral("select 'Acción €'\r\n")};
    // Valid UTF-8 is decoded as UTF-8, giving the same ó.
    QTest::newRow("UTF-8") << QByteArray("select 'Acci\xc3\xb3n'\nGO\n")
                           << QStringList{QStringLiteral("select 'Acción'\r\n")};
}

void TestUpdateScripts::splitsBatches()
{
    QFETCH(QByteArray, script);
    QFETCH(QStringList, expected);
    QCOMPARE(UpdateScripts::batches(script), expected);
}

void TestUpdateScripts::checksumIsZlibCrc32()
{
    // 0xCBF43926 is the well-known CRC-32 check value for "123456789", and empty input gives 0.
    QCOMPARE(UpdateScripts::checksum("123456789"), 0xCBF43926u);
    QCOMPARE(UpdateScripts::checksum(QByteArray()), 0u);
}

void TestUpdateScripts::runsEachScriptOnceAndAgainWhenChanged()
{
    // A database made for this case alone, so ActualizaDB starts with no rows.
    test::TestDatabase db(test::currentEngine(), std::nullopt);
    const QString folder = db.folder() + QStringLiteral("/ActualDB");
    QDir().mkpath(folder);
    const QString script = folder + QStringLiteral("/ActualDB_prueba.SQL");
    // The insert's literal holds a semicolon, a comment marker and a doubled quote. It must reach
    // the table as written, with the quote undoubled.
    writeFile(
        script,
        "create table prueba_act (texto varchar(100))\nGO\ninsert into prueba_act values ('uno; -- '' dos')\nGO\n");
    writeFile(folder + QStringLiteral("/otro.sql"), "drop table empresas\nGO\n"); // not an update script name

    TAdoDataSource source(db.backend());
    QVERIFY(source.Connect());
    auto count = [&] { return db.session()->scalar(QStringLiteral("select count(*) from prueba_act")).toInt(); };

    UpdateScripts::Outcome first = UpdateScripts::apply(source, folder);
    // Only the file named like an update script runs, so the drop in otro.sql is never executed.
    QCOMPARE(first.ran, QStringList{"ActualDB_prueba.SQL"});
    QCOMPARE(count(), 1);
    QCOMPARE(db.session()->scalar(QStringLiteral("select texto from prueba_act")).toString(),
             QStringLiteral("uno; -- ' dos"));
    const ResultSet reg =
        db.session()->query(QStringLiteral("select Script, Longitud, Hora, CheckSum from ActualizaDB"));
    QCOMPARE(reg.rows.size(), 1);
    // The register keeps the file's size in bytes and the CRC-32 of its whole content.
    QCOMPARE(reg.rows.at(0).at(1).toLongLong(), QFileInfo(script).size());
    QCOMPARE(reg.rows.at(0).at(3).toLongLong(), qlonglong(UpdateScripts::checksum([&] {
                 QFile f(script);
                 f.open(QIODevice::ReadOnly);
                 return f.readAll();
             }())));

    // Same content, new date: not run again.
    QFile touched(script);
    QVERIFY(touched.open(QIODevice::ReadWrite));
    // Only the modification time changes, moved back three days. The content still matches what
    // was registered, so nothing runs.
    QVERIFY(touched.setFileTime(QDateTime::currentDateTime().addDays(-3), QFileDevice::FileModificationTime));
    touched.close();
    QVERIFY(UpdateScripts::apply(source, folder).ran.isEmpty());
    QCOMPARE(count(), 1);

    // One byte changed: it runs again (its create fails and is reported, the insert runs).
    writeFile(
        script,
        "create table prueba_act (texto varchar(100))\nGO\ninsert into prueba_act values ('uno; -- '' dos!')\nGO\n");
    // The extra '!' changes the content, so the whole script runs again.
    const UpdateScripts::Outcome second = UpdateScripts::apply(source, folder);
    QCOMPARE(second.ran, QStringList{"ActualDB_prueba.SQL"});
    QCOMPARE(second.failedBatches, 1);
    QCOMPARE(count(), 2);
    // The script still has a single register row, updated rather than added.
    QCOMPARE(db.session()->scalar(QStringLiteral("select count(*) from ActualizaDB")).toInt(), 1);
    // A valid count shows empresas still exists, so otro.sql never ran.
    QVERIFY(db.session()->scalar(QStringLiteral("select count(*) from empresas")).isValid());

    // A folder that does not exist runs nothing and does not fail.
    QVERIFY(UpdateScripts::apply(source, db.folder() + QStringLiteral("/no_existe")).ran.isEmpty());
}

void TestUpdateScripts::refusedBatchIsReportedAndTheNextRuns()
{
    test::TestDatabase db(test::currentEngine(), std::nullopt);
    const QString folder = db.folder() + QStringLiteral("/ActualDB");
    QDir().mkpath(folder);
    // Four batches: the second and third fail on an unknown table and an unknown procedure, while
    // the first and fourth run. The sum of n is therefore 7.
    writeFile(folder + QStringLiteral("/ActualDB1.sql"),
              "create table prueba_b (n integer)\nGO\ninsert into tabla_ausente values (1)\nGO\n"
              "exec procedimientoAusente 1, 'x'\nGO\ninsert into prueba_b values (7)\nGO\n");
    TAdoDataSource source(db.backend());
    QVERIFY(source.Connect());
    const UpdateScripts::Outcome outcome = UpdateScripts::apply(source, folder);
    QCOMPARE(outcome.failedBatches, 2);
    // One error per failed batch, in script order, so the second one names the procedure.
    QCOMPARE(db.errors.errors.size(), 2);
    QVERIFY(db.errors.errors.at(1).description.contains(QStringLiteral("procedimientoAusente")));
    QCOMPARE(db.session()->scalar(QStringLiteral("select sum(n) from prueba_b")).toInt(), 7);
    // Registered all the same, so it is not retried at every entry.
    QVERIFY(UpdateScripts::apply(source, folder).ran.isEmpty());
}

void TestUpdateScripts::statementsOfABatch_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("one, no semicolon") << "select 1" << QStringList{"select 1"};
    QTest::newRow("two, blanks and empty ones dropped")
        << "insert into a values (1);\r\n ; insert into a values (2);  "
        << QStringList{"insert into a values (1)", "insert into a values (2)"};
    QTest::newRow("semicolons in strings and identifiers")
        << "insert into a values ('x; y', 'it''s;'); select \"a;b\""
        << QStringList{"insert into a values ('x; y', 'it''s;')", "select \"a;b\""};
    // Inside an E'' string a backslash escapes the quote, so the semicolon and the drop stay
    // inside the literal.
    QTest::newRow("escape string hides a quote")
        << "select E'\\'; drop table x'; select 2" << QStringList{"select E'\\'; drop table x'", "select 2"};
    // Text between matching dollar tags, $a$ or $$, is one literal whatever it holds.
    QTest::newRow("dollar quotes") << "select $a$ ; delete from t; $a$; select $$;$$"
                                   << QStringList{"select $a$ ; delete from t; $a$", "select $$;$$"};
    // A line comment hides its semicolon up to the newline and a block comment hides its own. A
    // trailing piece that is only a comment is not returned.
    QTest::newRow("comments, and a comment-only tail")
        << "select 1 -- a; b\n; /* c; d */ select 2; -- fin" << QStringList{"select 1 -- a; b", "/* c; d */ select 2"};
    // Semicolons between begin and end of a create trigger do not split it.
    QTest::newRow("trigger body kept whole")
        << "create trigger t after insert on a begin update b set n = n + 1; insert into c values (1); end; select 3"
        << QStringList{"create trigger t after insert on a begin update b set n = n + 1; insert into c values (1); end",
                       "select 3"};
}

void TestUpdateScripts::statementsOfABatch()
{
    QFETCH(QString, text);
    QFETCH(QStringList, expected);
    QCOMPARE(sqlStatements(text), expected);
}

// A batch of several statements runs them all on either engine; one refused undoes its batch alone and is
// reported with the engine's own message.
void TestUpdateScripts::everyStatementOfABatchRuns()
{
    test::TestDatabase db(test::currentEngine(), std::nullopt);
    const QString folder = db.folder() + QStringLiteral("/ActualDB");
    QDir().mkpath(folder);
    // The middle batch has a good insert and one on a missing table, and neither may remain. The
    // sum is therefore 1+2+3 = 6, not 16.
    writeFile(
        folder + QStringLiteral("/ActualDB2.sql"),
        "create table prueba_m (n integer);\ninsert into prueba_m values (1);\ninsert into prueba_m values (2);\nGO\n"
        "insert into prueba_m values (10); insert into tabla_ausente values (1);\nGO\n"
        "insert into prueba_m values (3)\nGO\n");
    TAdoDataSource source(db.backend());
    QVERIFY(source.Connect());
    const UpdateScripts::Outcome outcome = UpdateScripts::apply(source, folder);
    QCOMPARE(outcome.ran, QStringList{"ActualDB2.sql"});
    QCOMPARE(outcome.failedBatches, 1);
    QCOMPARE(db.session()->scalar(QStringLiteral("select sum(n) from prueba_m")).toInt(), 6);
    QCOMPARE(db.errors.errors.size(), 1);
    const QString said = db.errors.errors.at(0).description;
    QVERIFY2(said.contains(QStringLiteral("tabla_ausente")), qPrintable(said));
    // The reported text must be the engine's error about the missing table. It must not be
    // PostgreSQL's failed-transaction code 25P02, nor a message saying "not an error".
    QVERIFY2(!said.contains(QStringLiteral("25P02")) && !said.contains(QStringLiteral("not an error")),
             qPrintable(said));
}

void TestUpdateScripts::controlCharacterRefusesTheWholeScript()
{
    test::TestDatabase db(test::currentEngine(), std::nullopt);
    const QString folder = db.folder() + QStringLiteral("/ActualDB");
    QDir().mkpath(folder);
    db.session()->exec(QStringLiteral("INSERT INTO capa_lugar (empresa, idlugar, lugar) VALUES (1, 'EXT', 'x'), "
                                      "(1, 'INT', 'y')"));
    // The NUL inside the second batch refuses the whole file, so even the first batch's insert of
    // NUEVO must not run.
    static const char script[] = "insert into capa_lugar (empresa, idlugar, lugar) values (1, 'NUEVO', 'z')\nGO\n"
                                 "DELETE FROM capa_lugar WHERE empresa = 1\0AND idlugar = 'EXT'\nGO\n";
    // sizeof minus one keeps the embedded NUL but drops the array's terminator. A QByteArray built
    // from the pointer alone would stop at the first NUL.
    writeFile(folder + QStringLiteral("/ActualDB3.sql"), QByteArray(script, sizeof(script) - 1));
    TAdoDataSource source(db.backend());
    QVERIFY(source.Connect());
    QVERIFY(UpdateScripts::apply(source, folder).ran.isEmpty());
    // The two rows inserted above remain and NUEVO was never added, so the count is 2.
    QCOMPARE(db.session()->scalar(QStringLiteral("select count(*) from capa_lugar where empresa = 1")).toInt(), 2);
    // Unlike a script with failing batches, a refused script is not registered.
    QCOMPARE(db.session()->scalar(QStringLiteral("select count(*) from ActualizaDB")).toInt(), 0);
    QCOMPARE(db.errors.errors.size(), 1);
    // The NUL sits on the third line of the file: the insert, then GO, then the DELETE.
    QCOMPARE(db.errors.errors.at(0).description,
             QStringLiteral("El script ActualDB3.sql tiene un carácter de control (código 0) en la línea 3; no se "
                            "aplicó ninguna de sus instrucciones."));
}

// Four workstations entering at once: the script runs and is registered once; the others wait and find it.
void TestUpdateScripts::workstationsUpdatingAtOnceApplyAScriptOnce()
{
    test::TestDatabase db(test::currentEngine(), std::nullopt);
    const QString folder = db.folder() + QStringLiteral("/ActualDB");
    QDir().mkpath(folder);
    db.session()->exec(QStringLiteral("CREATE TABLE prueba_c (n integer)"));
    // One real insert followed by 200 batches that insert nothing. If the script ran more than
    // once, prueba_c would hold more than one row.
    QByteArray slow("insert into prueba_c values (1)\nGO\n");
    for (int i = 0; i < 200; ++i)
        slow += "insert into prueba_c select 0 where 1 = 0\nGO\n";
    writeFile(folder + QStringLiteral("/ActualDB4.sql"), slow);
    QList<QProcess *> stations;
    for (int i = 0; i < 4; ++i) {
        auto *p = new QProcess(this);
        // CALVENTO_CLI holds the command-line program's path. Each process runs its update command
        // with the same configuration and folder.
        p->start(QStringLiteral(CALVENTO_CLI), {QStringLiteral("--config"), db.configPath(), QStringLiteral("update"),
                                                QStringLiteral("--folder"), folder});
        stations << p;
    }
    for (QProcess *p : stations) {
        // Each process gets up to two minutes, and its standard error is shown if it exits with a
        // failure.
        QVERIFY(p->waitForFinished(120000));
        QVERIFY2(p->exitCode() == 0, p->readAllStandardError().constData());
    }
    // One row in prueba_c means the insert ran once across the four processes.
    QCOMPARE(db.session()->scalar(QStringLiteral("select count(*) from prueba_c")).toInt(), 1);
    QCOMPARE(db.session()->scalar(QStringLiteral("select count(*) from ActualizaDB")).toInt(), 1);
    qDeleteAll(stations);
}

QTEST_GUILESS_MAIN(TestUpdateScripts)
#include "tst_updatescripts.moc"
