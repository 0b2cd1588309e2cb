#include "data/DbSession.h"
#include "support/OrdinaryCall.h"
#include "support/TestDatabase.h"

#include <QRegularExpression>
#include <QTest>

using namespace capa;
using namespace Qt::Literals::StringLiterals;

namespace {

// The tables that grow with the years of programme: reading any of them whole makes every screen that
// lists it slower each year.
const QStringList growingTables{u"capa_empleadoprogramacion"_s, u"capa_programacion"_s, u"capa_empleadocurso"_s};

// The growing tables the plan reads whole, in lower case.
QStringList fullScans(DbSession &session, const SqlStatement &statement)
{
    QStringList scanned;
    // A plan names a table by the alias the statement gives it.
    QHash<QString, QString> names;
    static const QRegularExpression aliased(u"\\b(%1)\\s+(?:AS\\s+)?(\\w+)"_s.arg(growingTables.join(u'|')),
                                            QRegularExpression::CaseInsensitiveOption);
    static const QStringList keywords{u"where"_s, u"on"_s,  u"join"_s,   u"inner"_s, u"left"_s,  u"group"_s,
                                      u"order"_s, u"set"_s, u"values"_s, u"union"_s, u"limit"_s, u"using"_s};
    for (const QString &table : growingTables)
        names.insert(table, table);
    for (auto it = aliased.globalMatch(statement.text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (!keywords.contains(m.captured(2).toLower()))
            names.insert(m.captured(2).toLower(), m.captured(1).toLower());
    }
    const ResultSet plan = session.query(u"EXPLAIN QUERY PLAN "_s + statement.text, statement.params);
    // "SCAN t" reads the table (or all of one of its indexes) whole; "SEARCH t" goes straight to the rows.
    static const QRegularExpression sqliteScan(u"^SCAN (\\w+)"_s);
    for (const Row &row : plan.rows) {
        const QRegularExpressionMatch m = sqliteScan.match(row.value(3).toString().trimmed());
        if (m.hasMatch() && names.contains(m.captured(1).toLower()))
            scanned << names.value(m.captured(1).toLower());
    }
    return scanned;
}

} // namespace

class TestQueryPlans : public QObject {
    Q_OBJECT

private slots:
    void readingProceduresSearchTheGrowingTables_data() { test::addEngineRows(); }
    void readingProceduresSearchTheGrowingTables();
};

void TestQueryPlans::readingProceduresSearchTheGrowingTables()
{
    // The server cannot explain a statement with bound values (PREPARE … AS EXPLAIN is refused), and both
    // engines get their indexes from the one schema declaration.
    if (test::currentEngine() != Engine::SQLite)
        QSKIP("Plans are read on SQLite.");
    test::TestDatabase db(test::currentEngine(), database::SeedKind::DemoWithTraining);
    const auto session = db.session();
    QList<SqlStatement> statements;
    for (const QString &name : db.procedures.names()) {
        const ProcedureDeclaration &declaration = db.procedures.find(name)->declaration();
        if (!declaration.isReading())
            continue;
        DbSession::setStatementHook([&](const SqlStatement &statement) {
            for (const QString &table : growingTables) {
                if (statement.text.contains(table, Qt::CaseInsensitive)) {
                    statements << statement;
                    break;
                }
            }
        });
        try {
            session->run(test::ordinaryCall(declaration));
        } catch (const DbError &) {
            // A call refused with these values still showed the statements it ran up to the refusal.
        }
        DbSession::setStatementHook({});
    }
    QVERIFY(!statements.isEmpty());
    QStringList problems;
    for (const SqlStatement &statement : statements) {
        const QStringList scanned = fullScans(*session, statement);
        if (!scanned.isEmpty())
            problems << scanned.join(u", "_s) + u" read whole by: "_s + statement.text.simplified().left(300);
    }
    problems.removeDuplicates();
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u"\n"_s)));
}

QTEST_MAIN(TestQueryPlans)
#include "tst_queryplans.moc"
