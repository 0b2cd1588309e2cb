/*
 * Drives every writing procedure with each value from payloads(), one parameter at a time, on each
 * test engine, and expects each call either to store or to be refused with a message and unchanged
 * row counts. Each outcome goes into the file-scope outcomes array, keyed by procedure, parameter
 * and payload label. bothEnginesGiveTheSameAnswers compares the two maps, so it has something to
 * check only after the first test has run for both engines in the same process. storedSomewhere
 * supports the check that stored text arrived as given by searching every text column.
 */
#include "data/DbSession.h"
#include "support/DatabaseContents.h"
#include "support/OrdinaryCall.h"
#include "support/TestDatabase.h"

#include <QTest>

using namespace capa;
using namespace Qt::Literals::StringLiterals;

namespace {

// What an attacker or a careless import types into any field.
QList<std::pair<const char *, QString>> payloads()
{
    // The list is rebuilt on each call, so every parameter sees all entries in the same order;
    // labels become part of the outcome keys, so two entries sharing a label would overwrite each
    // other's outcome.
    return {
        {"quote", u"O'Brien"_s},
        {"two quotes", u"''"_s},
        {"double quotes", u"\"entre comillas\""_s},
        {"statement after a quote", u"'; DROP TABLE capa_lugar; --"_s},
        {"statement after a semicolon", u"1; DELETE FROM capa_lugar"_s},
        {"line comment", u"-- comentario"_s},
        {"block comment", u"/* comentario */ x"_s},
        {"backslash quote", u"\\' OR 1=1 --"_s},
        {"like wildcards", u"%_%"_s},
        {"NUL", u"antes"_s + QChar(0) + u"después"_s},
        {"control character", u"campana"_s + QChar(7)},
        {"DEL", u"borrar"_s + QChar(0x7f)},
        {"100,000 characters", QString(100000, u'x')},
        {"101 characters", QString(101, u'y')},
        {"emoji", u"Capacitación 😀👷🏽‍♀️"_s},
        {"right-to-left override", QChar(0x202e) + u"fdp.exe"_s},
        {"right-to-left mark", u"שלום"_s + QChar(0x200f)},
        {"byte order mark", QChar(0xfeff) + u"texto"_s},
        {"replacement character", QChar(0xfffd) + u"?"_s},
        {"1e308", u"1e308"_s},
        {"-1e308", u"-1e308"_s},
        {"nan", u"nan"_s},
        {"inf", u"inf"_s},
        {"-inf", u"-Infinity"_s},
        {"fraction", u"1.9"_s},
        {"past the largest integer", u"9223372036854775808"_s},
        {"below the smallest integer", u"-9223372036854775809"_s},
        {"hexadecimal", u"0x10"_s},
        {"date with a statement", u"20260101; drop table x"_s},
        {"30 February", u"2026-02-30"_s},
        {"last day of 9999", u"31/12/9999"_s},
        {"zero date", u"00000000"_s},
        {"empty", QString()},
        {"blanks", u"    "_s},
        {"number in blanks", u"  7  "_s},
        {"negative", u"-5"_s},
        {"company that does not exist", u"777"_s},
        {"accents", u"Ñandú Ángel Güero"_s},
        {"tabs", u"\t\tsangría"_s},
        {"line breaks", u"línea\r\nsiguiente"_s},
        {"dollar quoting", u"$a$; DELETE FROM capa_lugar; $a$"_s},
        {"escape string", u"E'\\''"_s},
        {"parameter name", u"@empresa"_s},
        {"a call", u"exec capaEliminaInstitucion 1, 1"_s},
        {"markup", u"<script>alert(1)</script>"_s},
        {"NULL word", u"NULL"_s},
    };
}

// Whether some text cell of the database holds exactly `value`.
bool storedSomewhere(DbSession &session, const QString &value)
{
    const QString sql = session.settings().engine == Engine::SQLite
                            ? u"SELECT m.name, p.name FROM sqlite_master m, pragma_table_info(m.name) p WHERE "
                              u"m.type = 'table' AND (upper(p.type) LIKE '%CHAR%' OR upper(p.type) LIKE '%TEXT%')"_s
                            : u"SELECT table_name, column_name FROM information_schema.columns WHERE table_schema = "
                              u"current_schema() AND data_type IN ('text', 'character varying', 'character')"_s;
    for (const Row &column : session.query(sql).rows) {
        // Table and column names come from the catalogue and are spliced into the SQL; only the
        // value is bound, so a payload such as O'Brien is compared literally.
        const QString query =
            u"SELECT count(*) FROM %1 WHERE %2 = ?"_s.arg(column.value(0).toString(), column.value(1).toString());
        // Stops at the first column with a match; equality is exact, so a value stored with
        // changed case or extra blanks is not found.
        if (session.scalar(query, {value}).toLongLong() > 0)
            return true;
    }
    // Also reached when the schema has no text columns at all.
    return false;
}

// Every outcome, by engine, to compare the engines once both have run.
QMap<QString, QString> outcomes[2];

} // namespace

class TestHostileValues : public QObject {
    Q_OBJECT

private slots:
    // One row per test engine, so the test runs once per engine and test::currentEngine picks that
    // row's engine.
    void everyWritingProcedureStoresOrRefuses_data() { test::addEngineRows(); }
    void everyWritingProcedureStoresOrRefuses();
    void bothEnginesGiveTheSameAnswers();
};

void TestHostileValues::everyWritingProcedureStoresOrRefuses()
{
    const Engine engine = test::currentEngine();
    // A fresh demo database with training data, so procedures have existing rows to act on.
    test::TestDatabase db(engine, database::SeedKind::DemoWithTraining);
    const auto session = db.session();
    // Index 0 holds SQLite outcomes and 1 the other engine's; bothEnginesGiveTheSameAnswers reads
    // the same indices.
    QMap<QString, QString> &answers = outcomes[engine == Engine::SQLite ? 0 : 1];
    QStringList problems;
    for (const QString &name : db.procedures.names()) {
        const ProcedureDeclaration &declaration = db.procedures.find(name)->declaration();
        if (declaration.isReading())
            continue;
        for (int target = 0; target < declaration.parameters.size(); ++target) {
            const Parameter &parameter = declaration.parameters.at(target);
            for (const auto &[label, payload] : payloads()) {
                // Only the target parameter carries the payload, so each outcome is attributed to
                // that parameter in the key built next.
                const Call call = test::ordinaryCall(declaration, target, payload);
                // For example "capaEliminaInstitucion @empresa quote".
                const QString where = u"%1 @%2 %3"_s.arg(name, parameter.name, QLatin1String(label));
                // Baseline for both branches: a refusal must leave counts unchanged, and a stored
                // call has its value checked only if counts changed.
                const QMap<QString, qlonglong> before = test::rowCounts(*session);
                try {
                    // All calls share one session, so rows added by earlier payloads remain for
                    // later ones.
                    session->run(call);
                } catch (const DbError &e) {
                    answers.insert(where, u"refused"_s);
                    // A message of only blanks counts as no message.
                    if (e.description().trimmed().isEmpty())
                        problems << where + u": refused without a message"_s;
                    if (test::rowCounts(*session) != before)
                        problems << where + u": refused but rows were added or removed ("_s + e.description() + u")"_s;
                    continue;
                }
                // A call counts as stored even when it changes no rows; the value check below runs
                // only for text with something beyond blanks, and accepts the payload either raw
                // or trimmed.
                answers.insert(where, u"stored"_s);
                // Text stored is stored as given (keys and names are kept trimmed, as the screens send them).
                if (parameter.type == ParamType::Text && !payload.trimmed().isEmpty() &&
                    test::rowCounts(*session) != before && !storedSomewhere(*session, payload) &&
                    !storedSomewhere(*session, payload.trimmed()))
                    problems << where + u": added rows without the value as given"_s;
            }
        }
    }
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
    // Empty answers would mean no writing procedure with parameters was found.
    QVERIFY(!answers.isEmpty());
}

void TestHostileValues::bothEnginesGiveTheSameAnswers()
{
    // Relies on both engine rows of the first test having run earlier in this process.
    if (outcomes[0].isEmpty() || outcomes[1].isEmpty())
        QSKIP("Needs both engines.");
    QStringList differences;
    // Walks only the SQLite keys; a key missing on the other engine yields an empty string and is
    // reported, but keys present only there are not.
    for (auto it = outcomes[0].cbegin(); it != outcomes[0].cend(); ++it) {
        const QString other = outcomes[1].value(it.key());
        if (other != it.value())
            differences << u"%1: SQLite %2, PostgreSQL %3"_s.arg(it.key(), it.value(), other);
    }
    QVERIFY2(differences.isEmpty(), qPrintable(differences.join(u'\n')));
}

QTEST_MAIN(TestHostileValues)
#include "tst_hostilevalues.moc"
