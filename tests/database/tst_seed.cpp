/*
 * Checks the data that database creation seeds, on each test engine: the password codec, the
 * identity keys of the demo workers against their check rules, demo companies and staff,
 * repeatability, the login policy, the demo training catalogue and programme, the single
 * administrator, options and catalogues of the Fresh seed, and createDatabase's refusal of a
 * database that already has tables. Tests open a TestDatabase with no seed argument (the demo
 * workers and companies these tests query), with SeedKind::DemoWithTraining or with
 * SeedKind::Fresh, then query it through db.session(). The helpers recompute check characters
 * independently of the seed. digest hashes a query's rows so that two databases, or one database
 * before and after a change, can be compared.
 */
#include "data/Call.h"
#include "data/DbSession.h"
#include "data/MexicanStates.h"
#include "data/PasswordCodec.h"
#include "support/TestDatabase.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

using namespace capa;
using capa::test::TestDatabase;

namespace {

// The published check rules, written here from their definitions rather than taken from the seed.
int curpCheckDigit(const QString &curp)
{
    // A character's position in this string is its value: digits 0 to 9, then letters from 10,
    // with Ñ after N, so O and the letters after it move up by one.
    const QString alphabet = QStringLiteral("0123456789ABCDEFGHIJKLMNÑOPQRSTUVWXYZ");
    int sum = 0;
    // The first 17 characters are weighted 18 down to 2.
    for (int i = 0; i < 17; ++i)
        sum += static_cast<int>(alphabet.indexOf(curp.at(i))) * (18 - i);
    // The outer % 10 turns 10 into 0 when the sum is a multiple of 10. A sum of 123 gives 10 - 3 =
    // 7.
    return (10 - sum % 10) % 10;
}

QChar rfcCheckCharacter(const QString &first12)
{
    // Here & sits after N, and space and Ñ come at the end, so the values differ from the CURP
    // alphabet.
    const QString alphabet = QStringLiteral("0123456789ABCDEFGHIJKLMN&OPQRSTUVWXYZ Ñ");
    int sum = 0;
    // Twelve characters weighted 13 down to 2, reduced modulo 11.
    for (int i = 0; i < 12; ++i)
        sum += static_cast<int>(alphabet.indexOf(first12.at(i))) * (13 - i);
    const int r = 11 - sum % 11;
    // A remainder of 0 gives r = 11 and check '0', a remainder of 1 gives r = 10 and check 'A',
    // and a remainder of 4 gives r = 7 and check '7'.
    return r == 11 ? QLatin1Char('0') : r == 10 ? QLatin1Char('A') : QChar(u'0' + r);
}

bool luhnValid(const QString &digits)
{
    // Counting from the rightmost digit, every second digit is doubled, and 9 is taken off when
    // the double exceeds 9. The total must be a multiple of 10. For "18": 8 plus 1×2 = 10, which
    // is valid.
    int sum = 0;
    for (int i = 0; i < digits.size(); ++i) {
        int d = digits.at(digits.size() - 1 - i).digitValue();
        if (i % 2 == 1) {
            d *= 2;
            if (d > 9)
                d -= 9;
        }
        sum += d;
    }
    return sum % 10 == 0;
}

QByteArray digest(DbSession &s, const QString &sql)
{
    // Each value's text is followed by a 0x1f separator and each row by a newline, so moving a
    // value across a column or row boundary changes the hash. A null and an empty string hash the
    // same.
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (const Row &row : s.query(sql).rows) {
        for (const QVariant &v : row)
            hash.addData(v.toString().toUtf8() + '\x1f');
        hash.addData("\n");
    }
    return hash.result();
}

} // namespace

// Codec tests need no database. The others get one row per engine from test::addEngineRows or from
// an engine loop in their _data slot.
class TestSeed : public QObject {
    Q_OBJECT

private slots:
    void passwordCodec_data();
    void passwordCodec();
    void passwordDecodeInvertsEncode_data();
    void passwordDecodeInvertsEncode();

    void demoWorkersCarryConsistentKeys_data() { test::addEngineRows(); }
    void demoWorkersCarryConsistentKeys();
    void demoCompaniesAndTheirStaff_data() { test::addEngineRows(); }
    void demoCompaniesAndTheirStaff();
    void demoIsTheSameEveryRun_data() { test::addEngineRows(); }
    void demoIsTheSameEveryRun();
    void demoUsersMeetThePolicy_data();
    void demoUsersMeetThePolicy();

    void demoTrainingCatalogueHoldsTogether_data() { test::addEngineRows(); }
    void demoTrainingCatalogueHoldsTogether();

    void demoCoursesPassTheCourseScreen_data() { test::addEngineRows(); }
    void demoCoursesPassTheCourseScreen();
    void demoStatesAreAmongTheScreensChoices_data() { test::addEngineRows(); }
    void demoStatesAreAmongTheScreensChoices();
    void demoProgrammeHasHistory_data() { test::addEngineRows(); }
    void demoProgrammeHasHistory();

    void freshHasOneExpiredAdministrator_data() { test::addEngineRows(); }
    void freshHasOneExpiredAdministrator();
    void optionsOfTheSystem_data() { test::addEngineRows(); }
    void optionsOfTheSystem();
    void stpsCatalogues_data() { test::addEngineRows(); }
    void stpsCatalogues();

    void createDatabaseRefusesOneWithTables_data() { test::addEngineRows(); }
    void createDatabaseRefusesOneWithTables();
};

void TestSeed::passwordCodec_data()
{
    QTest::addColumn<QString>("plain");
    QTest::addColumn<QString>("encoded");
    QTest::newRow("documented example") << "abc"
                                        << "jjm";
    QTest::newRow("empty") << ""
                           << "";
    // +9, +8, +10 repeating: A+9=J, d+8=l, m+10=w, i+9=r, n+8=v, 2+10=<, 0+9=9, 2+8=:, 6+10=@
    QTest::newRow("demo administrator") << "Admin2026"
                                        << "Jlwrv<9:@";
    // Byte values wrap around 256: ÿ (255) + 9 = 8.
    QTest::newRow("wraps") << QString(QChar(0xFF)) << QString(QChar(8));
}

// The codec works on plain text only, with no database involved.
void TestSeed::passwordCodec()
{
    QFETCH(QString, plain);
    QFETCH(QString, encoded);
    QCOMPARE(encodePassword(plain), encoded);
}

void TestSeed::passwordDecodeInvertsEncode_data()
{
    QTest::addColumn<QString>("plain");
    // Accented, upper Latin-1 and quoting characters, which a byte-wise shift could lose or
    // confuse.
    QTest::newRow("accents") << QStringLiteral("Contraseña Ñandú 2026");
    QTest::newRow("upper latin-1") << QStringLiteral("ÿþýüÁÉÍÓÚ");
    QTest::newRow("symbols") << QStringLiteral("a'b\"c;--d");
}

void TestSeed::passwordDecodeInvertsEncode()
{
    QFETCH(QString, plain);
    const QString encoded = encodePassword(plain);
    // One encoded character per plain character, a changed text, and a decode that restores the
    // original.
    QCOMPARE(encoded.size(), plain.size());
    QVERIFY(encoded != plain);
    QCOMPARE(decodePassword(encoded), plain);
}

void TestSeed::demoWorkersCarryConsistentKeys()
{
    // No seed argument: the default seed, whose workers this test reads.
    TestDatabase db(test::currentEngine());
    auto s = db.session();
    // The LEFT JOIN keeps workers whose state is missing from the catalogue. Their clavecurp comes
    // back null and fails the state compare below.
    const ResultSet workers = s->query(
        QStringLiteral("SELECT e.curp, e.rfc, e.nss, e.sexo, e.fecha_nacimiento, st.clavecurp, e.ap_paterno, "
                       "e.idestado FROM empleados e LEFT JOIN capa_catalogoestado st ON st.idestado = e.idestado"));
    // A floor on the number of workers, so the per-worker checks run over a real population.
    QVERIFY(workers.rows.size() >= 600);
    // The shape fixes the structure: four letters, birth date, sex H or M, a two-letter state
    // code, three consonants, one character and a final digit. The check rules are verified
    // separately below.
    const QRegularExpression curpShape(QStringLiteral(
        "^[A-Z][AEIOUX][A-Z]{2}\\d{2}(0[1-9]|1[0-2])(0[1-9]|[12]\\d|3[01])[HM]"
        "(AS|BC|BS|CC|CL|CM|CS|CH|DF|DG|GT|GR|HG|JC|MC|MN|MS|NT|NL|OC|PL|QT|QR|SP|SL|SR|TC|TS|TL|VZ|YN|ZS|NE)"
        "[B-DF-HJ-NP-TV-Z]{3}[0-9A-Z]\\d$"));
    const QRegularExpression rfcShape(QStringLiteral("^[A-Z&Ñ]{4}\\d{6}[A-Z0-9]{2}[0-9A]$"));
    // A few states spelled out independently of the seeded catalogue.
    const QHash<QString, QString> knownStates{{"05", "CL"}, {"09", "DF"}, {"11", "GT"}, {"19", "NL"}, {"24", "SP"}};
    QSet<QString> curps;
    for (const Row &w : workers.rows) {
        const QString curp = w.at(0).toString();
        const QString rfc = w.at(1).toString();
        const QString nss = w.at(2).toString();
        const QDate born = w.at(4).toDate();
        QVERIFY2(curpShape.match(curp).hasMatch(), qPrintable(curp));
        // The 18th character must equal the check digit computed over the first 17.
        QVERIFY2(curp.at(17).digitValue() == curpCheckDigit(curp), qPrintable(curp));
        // Characters 5 to 10 are the birth date as yyMMdd, character 11 is the stored sex, and
        // characters 12 and 13 are the catalogue's code for the worker's state.
        QCOMPARE(curp.mid(4, 6), born.toString(QStringLiteral("yyMMdd")));
        QCOMPARE(curp.mid(10, 1), w.at(3).toString());
        QCOMPARE(curp.mid(11, 2), w.at(5).toString());
        // Only the states listed in knownStates get this second check against spellings
        // independent of the catalogue.
        if (knownStates.contains(w.at(7).toString()))
            QCOMPARE(curp.mid(11, 2), knownStates.value(w.at(7).toString()));
        // Born in 2000 or later: the 17th character is a letter.
        QCOMPARE(curp.at(16).isLetter(), born.year() >= 2000);
        // No CURP may repeat within the seed.
        QVERIFY2(!curps.contains(curp), qPrintable(curp));
        curps.insert(curp);

        QVERIFY2(rfcShape.match(rfc).hasMatch(), qPrintable(rfc));
        // A worker's RFC begins with the same 10 characters as the CURP, and its 13th character is
        // the check over its first 12.
        QCOMPARE(rfc.left(10), curp.left(10));
        QCOMPARE(rfc.at(12), rfcCheckCharacter(rfc.left(12)));

        // The social security number has 11 digits and passes the Luhn check.
        QVERIFY2(nss.size() == 11 && luhnValid(nss), qPrintable(nss));
    }
}

// The program's demonstration catalogue: every reference resolves inside the first company, and
// the screens' catalogue listings find it.
void TestSeed::demoTrainingCatalogueHoldsTogether()
{
    TestDatabase db(test::currentEngine(), database::SeedKind::DemoWithTraining);
    auto s = db.session();
    // Each query counts rows whose reference finds no target, and every count must be zero. The IS
    // NOT NULL guards let nullable references stay empty, while course type and thematic area have
    // no guard and so are required.
    const QList<std::pair<const char *, QString>> orphans{
        {"course type",
         QStringLiteral("SELECT count(*) FROM capa_curso c WHERE NOT EXISTS (SELECT 1 FROM "
                        "capa_tipocurso t WHERE t.empresa = c.empresa AND t.idtipocurso = c.idtipocurso)")},
        {"syllabus document",
         QStringLiteral("SELECT count(*) FROM capa_curso c WHERE c.idtemario IS NOT NULL AND NOT EXISTS (SELECT 1 "
                        "FROM capa_temario t WHERE t.empresa = c.empresa AND t.idtemario = c.idtemario)")},
        {"internal syllabus",
         QStringLiteral("SELECT count(*) FROM capa_curso c WHERE c.idtemariointerno IS NOT NULL AND NOT EXISTS "
                        "(SELECT 1 FROM capa_temariointerno t WHERE t.empresa = c.empresa AND "
                        "t.idtemariointerno = c.idtemariointerno)")},
        {"STPS thematic area", QStringLiteral("SELECT count(*) FROM capa_curso c WHERE NOT EXISTS (SELECT 1 FROM "
                                              "capa_areatematica a WHERE a.iddenominacion = c.iddenominacion)")},
        {"course instructor",
         QStringLiteral("SELECT count(*) FROM capa_cursoinstructor ci WHERE NOT EXISTS (SELECT 1 FROM "
                        "capa_instructor i WHERE i.empresa = ci.empresa AND i.idinstructor = ci.idinstructor)")},
        {"instructor institution",
         QStringLiteral("SELECT count(*) FROM capa_instructor i WHERE NOT EXISTS (SELECT 1 FROM capa_institucion n "
                        "WHERE n.empresa = i.empresa AND n.idinstitucion = i.idinstitucion)")},
        {"required position", QStringLiteral("SELECT count(*) FROM capa_puestocurso p WHERE NOT EXISTS (SELECT 1 "
                                             "FROM tabulador t WHERE t.empresa = p.empresa AND t.ocupacion = "
                                             "p.ocupacion)")},
        {"topic instructor", QStringLiteral("SELECT count(*) FROM capa_tema t WHERE t.idinstructor IS NOT NULL AND "
                                            "NOT EXISTS (SELECT 1 FROM capa_instructor i WHERE i.idinstructor = "
                                            "t.idinstructor AND i.empresa = t.empresa)")},
    };
    for (const auto &[what, sql] : orphans)
        QVERIFY2(s->scalar(sql).toLongLong() == 0, what);

    // Each listing procedure runs through Call with the company as its argument. Company 1 must
    // list rows and company 2 none, so the training catalogue lives only in the first company.
    for (const char *listing : {"capaCatalogoCurso", "capaCatalogoTipoCurso", "capaCatalogoLugar",
                                "capaCatalogoTemarios", "capaRelacionPuestoCurso"}) {
        const ResultSet rows = s->run(Call(QString::fromLatin1(listing)).arg(1));
        QVERIFY2(!rows.rows.isEmpty(), listing);
        QVERIFY2(s->run(Call(QString::fromLatin1(listing)).arg(2)).rows.isEmpty(), listing);
    }
}

// A demo course re-saved unchanged must pass the course screen: key, name, syllabus document, course
// type, internal syllabus and STPS thematic area, each present and naming a record that exists (the
// screen shows what the joins find, and checks what it shows).
void TestSeed::demoCoursesPassTheCourseScreen()
{
    TestDatabase db(test::currentEngine(), database::SeedKind::DemoWithTraining);
    auto s = db.session();
    // A dangling reference leaves the joined column null, which the loop reports as missing.
    // Columns 2 to 5 come from the joined tables, not from the course row itself.
    const ResultSet courses = s->query(QStringLiteral(
        "SELECT c.clave, c.nombre, d.idtemario, t.idtipocurso, i.clave, a.iddenominacion FROM capa_curso c "
        "LEFT JOIN capa_temario d ON d.empresa = c.empresa AND d.idtemario = c.idtemario "
        "LEFT JOIN capa_tipocurso t ON t.empresa = c.empresa AND t.idtipocurso = c.idtipocurso "
        "LEFT JOIN capa_temariointerno i ON i.empresa = c.empresa AND i.idtemariointerno = c.idtemariointerno "
        "LEFT JOIN capa_areatematica a ON a.iddenominacion = c.iddenominacion ORDER BY c.empresa, c.clave"));
    QVERIFY(courses.rows.size() >= 10);
    const QStringList required{QStringLiteral("key"),
                               QStringLiteral("name"),
                               QStringLiteral("syllabus"),
                               QStringLiteral("course type"),
                               QStringLiteral("internal syllabus"),
                               QStringLiteral("thematic area")};
    // Collects "clave: field" entries so one failure lists every gap at once. required[i] names
    // select column i.
    QStringList missing;
    for (const Row &course : courses.rows)
        for (qsizetype i = 0; i < required.size(); ++i)
            if (course.at(i).toString().trimmed().isEmpty())
                missing << course.at(0).toString() + QStringLiteral(": ") + required.at(i);
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QStringLiteral(", "))));
}

// The instructor and institution screens show a stored state only when it is one of their choices;
// anything else shows as the default and an unchanged re-save rewrites it.
void TestSeed::demoStatesAreAmongTheScreensChoices()
{
    TestDatabase db(test::currentEngine(), database::SeedKind::DemoWithTraining);
    auto s = db.session();
    // Both tables are read as label plus stored state, instructors from idestado and institutions
    // from estado.
    const ResultSet states =
        s->query(QStringLiteral("SELECT 'instructor ' || nombre, idestado FROM capa_instructor UNION ALL "
                                "SELECT 'institution ' || clave, estado FROM capa_institucion"));
    QVERIFY(states.rows.size() >= 6);
    QStringList foreign;
    for (const Row &row : states.rows)
        if (!mexicanStates().contains(row.at(1).toString()))
            foreign << row.at(0).toString() + QStringLiteral(": ") + row.at(1).toString();
    QVERIFY2(foreign.isEmpty(), qPrintable(foreign.join(QStringLiteral(", "))));
}

// The demo's programme: both years month by month, a few courses moved (with their record and never
// attended), everyone enrolled a worker of the company, some courses over their capacity, standing
// assignments, and every scheduled course saved back unchanged through the scheduling procedure.
void TestSeed::demoProgrammeHasHistory()
{
    TestDatabase db(test::currentEngine(), database::SeedKind::DemoWithTraining);
    auto s = db.session();
    QSet<QString> months;
    // Company 1's start dates reduced to year and month. Twenty-four distinct months, together
    // with the two bounds checked next, means every month of the two years has a scheduled course.
    for (const Row &row : s->query(QStringLiteral("SELECT finicial FROM capa_programacion WHERE empresa = 1")).rows)
        months.insert(row.at(0).toDate().toString(QStringLiteral("yyyy-MM")));
    QCOMPARE(months.size(), 24);
    QVERIFY(months.contains(QStringLiteral("2025-01")) && months.contains(QStringLiteral("2026-12")));

    // Integrity rules: each count must be zero, with the rule's label as the failure message.
    const QList<std::pair<const char *, QString>> mustBeZero{
        {"rescheduled without its record",
         QStringLiteral("SELECT count(*) FROM capa_programacion p WHERE p.idreprogramacion > 0 AND NOT EXISTS "
                        "(SELECT 1 FROM capa_reprogramacion r WHERE r.empresa = p.empresa AND r.idreprogramacion = "
                        "p.idreprogramacion AND r.idprogramacion = p.idprogramacion)")},
        {"attendance on a rescheduled course",
         QStringLiteral("SELECT count(*) FROM capa_empleadoprogramacion ep JOIN capa_programacion p ON p.empresa = "
                        "ep.empresa AND p.idprogramacion = ep.idprogramacion WHERE p.idreprogramacion > 0 "
                        "AND ep.asistencia = 'Si'")},
        {"enrolled stranger", QStringLiteral("SELECT count(*) FROM capa_empleadoprogramacion ep WHERE NOT EXISTS "
                                             "(SELECT 1 FROM empleados e WHERE e.empresa = ep.empresa AND e.codigo = "
                                             "ep.codigo)")},
        {"enrollment of no course",
         QStringLiteral("SELECT count(*) FROM capa_empleadoprogramacion ep WHERE NOT EXISTS (SELECT 1 FROM "
                        "capa_programacion p WHERE p.empresa = ep.empresa AND p.idprogramacion = ep.idprogramacion)")},
        {"assignment of a stranger",
         QStringLiteral("SELECT count(*) FROM capa_empleadocurso a WHERE NOT EXISTS (SELECT 1 FROM empleados e "
                        "WHERE e.empresa = a.empresa AND e.codigo = a.codigo) OR NOT EXISTS (SELECT 1 FROM capa_curso "
                        "c WHERE c.empresa = a.empresa AND c.idcurso = a.idcurso)")},
    };
    for (const auto &[what, sql] : mustBeZero)
        QVERIFY2(s->scalar(sql).toLongLong() == 0, what);
    // Each situation must occur at least once. The coalesce counts null and empty attendance alike
    // as not yet given.
    const QList<std::pair<const char *, QString>> mustExist{
        {"rescheduled course", QStringLiteral("SELECT count(*) FROM capa_programacion WHERE idreprogramacion > 0")},
        {"graded attendance", QStringLiteral("SELECT count(*) FROM capa_empleadoprogramacion WHERE asistencia = 'Si' "
                                             "AND calificacion > 0")},
        {"absence", QStringLiteral("SELECT count(*) FROM capa_empleadoprogramacion WHERE asistencia = 'No'")},
        {"course not yet given",
         QStringLiteral("SELECT count(*) FROM capa_empleadoprogramacion WHERE coalesce(asistencia, '') = ''")},
        {"course over capacity",
         QStringLiteral("SELECT count(*) FROM capa_programacion p WHERE p.capacidad < (SELECT count(*) FROM "
                        "capa_empleadoprogramacion ep WHERE ep.empresa = p.empresa AND ep.idprogramacion = "
                        "p.idprogramacion)")},
        {"standing assignment", QStringLiteral("SELECT count(*) FROM capa_empleadocurso")},
    };
    for (const auto &[what, sql] : mustExist)
        QVERIFY2(s->scalar(sql).toLongLong() > 0, what);

    // The columns in the order the scheduling procedure takes them after the company, sorted by id
    // so the digest is stable.
    const QString everyColumn = QStringLiteral(
        "SELECT idprogramacion, idcurso, idlugar, idinstructor, finicial, ffinal, horaini1, horafin1, horaini2, "
        "horafin2, tothoras, costopersona, capacidad, stps, modalidad, objetivo, norma, fechareprogramacion, "
        "motivoreprogramacion FROM capa_programacion WHERE empresa = 1 ORDER BY idprogramacion");
    const ResultSet before = s->query(everyColumn);
    for (const Row &row : before.rows) {
        Call save(QStringLiteral("capaInsertaProgramacion"));
        // The company goes first, then every column of the row.
        save.arg(1);
        for (qsizetype i = 0; i < row.size(); ++i) {
            const QVariant &v = row.at(i);
            // Positions 4, 5 and 17 are finicial, ffinal and fechareprogramacion. They are sent as
            // yyyyMMdd text, and null as the fixed placeholder date. Everything else is sent as
            // text.
            if (i == 4 || i == 5 || i == 17)
                save.arg(v.isNull() ? QStringLiteral("19000101") : v.toDate().toString(QStringLiteral("yyyyMMdd")));
            else
                save.arg(v.toString());
        }
        s->run(save);
    }
    // The lambda runs at once and seeds a second DemoWithTraining database. Matching its digest
    // means that re-saving every row left every column as a newly seeded database holds it.
    QCOMPARE(digest(*s, everyColumn), [&] {
        TestDatabase again(test::currentEngine(), database::SeedKind::DemoWithTraining);
        return digest(*again.session(), everyColumn);
    }());
}

void TestSeed::demoCompaniesAndTheirStaff()
{
    // The default seed, which creates the demo companies and their workers.
    TestDatabase db(test::currentEngine());
    auto s = db.session();
    const ResultSet companies = s->query(QStringLiteral(
        "SELECT c.empresa, c.rfc, c.registro_patronal, c.referencia, c.actividad_empresa, "
        "(SELECT count(*) FROM empleados e WHERE e.empresa = c.empresa) FROM empresas c ORDER BY c.empresa"));
    QVERIFY(companies.rows.size() >= 3);
    // A company RFC has three letters, one fewer than a person's, so it is 12 characters with the
    // check at index 11.
    const QRegularExpression companyRfc(QStringLiteral("^[A-Z&Ñ]{3}\\d{6}[A-Z0-9]{2}[0-9A]$"));
    const QRegularExpression registration(QStringLiteral("^[A-Z]\\d{10}$"));
    int large = 0, withReference = 0;
    for (const Row &c : companies.rows) {
        const QString rfc = c.at(1).toString();
        QVERIFY2(companyRfc.match(rfc).hasMatch(), qPrintable(rfc));
        // A leading space pads the 11 characters to 12, so the same weights 13 down to 2 apply.
        QCOMPARE(rfc.at(11), rfcCheckCharacter(QLatin1Char(' ') + rfc.left(11)));
        // The employer registration is one letter followed by 10 digits.
        QVERIFY2(registration.match(c.at(2).toString()).hasMatch(), qPrintable(c.at(2).toString()));
        QVERIFY(!c.at(4).toString().isEmpty());
        // Counted to require that some companies, but not all, carry a reference.
        if (!c.at(3).toString().trimmed().isEmpty())
            ++withReference;
        // Exactly one company has 500 or more workers, and each other company has between 30 and
        // 100.
        const int staff = c.at(5).toInt();
        if (staff >= 500)
            ++large;
        else
            QVERIFY2(staff >= 30 && staff <= 100, qPrintable(QString::number(staff)));
    }
    QCOMPARE(large, 1);
    QVERIFY(withReference > 0 && withReference < companies.rows.size());

    // Every worker sits in an existing cost centre and position of the same company.
    QCOMPARE(s->scalar(QStringLiteral(
                           "SELECT count(*) FROM empleados e WHERE NOT EXISTS (SELECT 1 FROM llaves l, centros c, "
                           "tabulador t WHERE l.empresa = e.empresa AND l.codigo = e.codigo AND c.empresa = l.empresa "
                           "AND c.centro = l.centro AND t.empresa = l.empresa AND t.ocupacion = l.ocupacion)"))
                 .toInt(),
             0);
    // Some have left: last movement 'B' and inactive, and only those are inactive.
    QVERIFY(s->scalar(QStringLiteral("SELECT count(*) FROM empleados WHERE ultmov = 'B' AND activo = 'N'")).toInt() >
            0);
    // (a) <> (b) counts rows where one condition holds without the other. A null in either column
    // makes the comparison null, and that row is not counted.
    QCOMPARE(s->scalar(QStringLiteral("SELECT count(*) FROM empleados WHERE (ultmov = 'B') <> (activo = 'N')")).toInt(),
             0);
    QCOMPARE(s->scalar(QStringLiteral("SELECT count(*) FROM empleados WHERE nivel_estudios < 0 OR nivel_estudios > 8 "
                                      "OR email NOT LIKE '%@%.%' OR fecha_ingreso <= fecha_nacimiento"))
                 .toInt(),
             0);
    // The base company is one of them.
    QCOMPARE(
        s->scalar(QStringLiteral("SELECT count(*) FROM capa_empresaBase b, empresas e WHERE e.empresa = b.empresa"))
            .toInt(),
        1);
}

void TestSeed::demoIsTheSameEveryRun()
{
    // ORDER BY fixes the row order, so equal data gives equal digests.
    const QString workers = QStringLiteral("SELECT * FROM empleados ORDER BY empresa, codigo");
    const QString keys = QStringLiteral("SELECT * FROM llaves ORDER BY empresa, codigo");
    // Two independent databases seeded the same way must hold identical workers and keys.
    TestDatabase first(test::currentEngine());
    TestDatabase second(test::currentEngine());
    auto a = first.session();
    auto b = second.session();
    QCOMPARE(digest(*a, workers), digest(*b, workers));
    QCOMPARE(digest(*a, keys), digest(*b, keys));
}

void TestSeed::demoUsersMeetThePolicy_data()
{
    QTest::addColumn<int>("engine");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    for (Engine e : test::testEngines()) {
        // Two demo users per engine, each with the plain password that the seed is expected to
        // have encoded.
        QTest::addRow("%s/admin", qPrintable(test::engineName(e))) << static_cast<int>(e) << "admin"
                                                                   << "Admin2026";
        QTest::addRow("%s/consulta", qPrintable(test::engineName(e))) << static_cast<int>(e) << "consulta"
                                                                      << "Consulta2026";
    }
}

void TestSeed::demoUsersMeetThePolicy()
{
    QFETCH(QString, user);
    QFETCH(QString, password);
    TestDatabase db(test::currentEngine());
    auto s = db.session();
    const ResultSet r = s->query(QStringLiteral("SELECT password, expiracion FROM usuarios WHERE usuario = ?"), {user});
    QCOMPARE(r.rows.size(), 1);
    // The stored password is the encoded form of the plain one, and it expires more than 300 days
    // from now.
    QCOMPARE(r.rows.first().at(0).toString(), encodePassword(password));
    QVERIFY(r.rows.first().at(1).toDateTime() > QDateTime::currentDateTime().addDays(300));

    const Row policy =
        s->query(QStringLiteral("SELECT longitud_password, requiere_numeros FROM ctrl_usuarios")).rows.value(0);
    QVERIFY(password.size() >= policy.value(0).toInt());
    // requiere_numeros is read as a minimum count of digits.
    const auto digits = std::count_if(password.begin(), password.end(), [](QChar c) { return c.isDigit(); });
    QVERIFY(digits >= policy.value(1).toInt());
    // The history starts with the current password.
    QCOMPARE(s->scalar(QStringLiteral("SELECT password FROM hpwd WHERE usuario = ?"), {user}).toString(),
             encodePassword(password));
}

void TestSeed::freshHasOneExpiredAdministrator()
{
    TestDatabase db(test::currentEngine(), database::SeedKind::Fresh);
    auto s = db.session();
    const ResultSet users = s->query(QStringLiteral("SELECT usuario, password, expiracion FROM usuarios"));
    // Exactly one user, whose password is its own name encoded and whose expiry has already
    // passed.
    QCOMPARE(users.rows.size(), 1);
    QCOMPARE(users.rows.first().at(0).toString(), QStringLiteral("admin"));
    QCOMPARE(users.rows.first().at(1).toString(), encodePassword(QStringLiteral("admin")));
    QVERIFY(users.rows.first().at(2).toDateTime() < QDateTime::currentDateTime());

    // Its profile of this system grants every option there is.
    QCOMPARE(
        s->scalar(QStringLiteral("SELECT count(*) FROM opciones o WHERE o.sistema = 'CA' AND NOT EXISTS (SELECT 1 FROM "
                                 "perfil_usuarios pu, perfiles p, perfil_funcion pf WHERE pu.usuario = 'admin' AND "
                                 "p.idperfil = pu.idperfil AND p.sistema = 'CA' AND pf.idperfil = p.idperfil AND "
                                 "pf.funcion = o.funcion AND pf.opcion = o.opcion)"))
            .toInt(),
        0);
    // The company list as company selection reads it: drop one character at each end, split on commas.
    const QString list = s->scalar(QStringLiteral("SELECT p.empresas FROM perfiles p, perfil_usuarios pu WHERE "
                                                  "pu.idperfil = p.idperfil AND pu.usuario = 'admin'"))
                             .toString()
                             .trimmed();
    // mid(1, size - 2) drops the first and last character. SkipEmptyParts ignores empty pieces
    // between commas, and the result must be company 1 alone.
    const QStringList companies = list.mid(1, list.size() - 2).split(QLatin1Char(','), Qt::SkipEmptyParts);
    QCOMPARE(companies, QStringList{QStringLiteral("1")});
    QCOMPARE(s->scalar(QStringLiteral("SELECT count(*) FROM empresas WHERE empresa = 1")).toInt(), 1);
    // The base company table holds exactly one row, for company 1.
    QCOMPARE(s->query(QStringLiteral("SELECT empresa FROM capa_empresaBase")).rows, QList<Row>{Row{1}});

    const ResultSet policy = s->query(QStringLiteral(
        "SELECT dias_Vigencia, longitud_password, rotacion_password, requiere_numeros, dias_aviso FROM ctrl_usuarios"));
    QCOMPARE(policy.rows.size(), 1);
    // Exactly one policy row, with these five values in the selected order.
    QCOMPARE(policy.rows.first(), (Row{90, 8, 3, 1, 5}));
}

void TestSeed::optionsOfTheSystem()
{
    TestDatabase db(test::currentEngine(), database::SeedKind::Fresh);
    auto s = db.session();
    QStringList expected;
    // Each function letter with the digits of its options: {'D', "234"} gives D2, D3 and D4.
    const QList<QPair<char, QString>> functions{{'A', "1234"}, {'B', "1234"}, {'C', "1234"}, {'D', "234"},
                                                {'E', "1"},    {'F', "1"},    {'G', "1234"}, {'H', "123"},
                                                {'I', "12"},   {'J', "12"},   {'K', "1"},    {'L', "1234"},
                                                {'M', "234"},  {'R', "1"},    {'S', "1234"}, {'T', "1234"}};
    for (const auto &[letter, digits] : functions) {
        for (const QChar d : digits)
            expected << QString(QLatin1Char(letter)) + d;
    }
    QStringList present;
    for (const Row &r : s->query(QStringLiteral("SELECT funcion, opcion FROM opciones WHERE sistema = 'CA'")).rows) {
        // Every option code starts with its function's letter.
        QCOMPARE(r.at(1).toString().left(1), r.at(0).toString());
        present << r.at(1).toString();
    }
    // Both lists are sorted, so the query's row order does not matter, and a duplicated or missing
    // option still fails the compare.
    present.sort();
    expected.sort();
    QCOMPARE(present, expected);
}

void TestSeed::stpsCatalogues()
{
    TestDatabase db(test::currentEngine(), database::SeedKind::Fresh);
    auto s = db.session();
    QStringList areas;
    // The nine thematic area keys, in order.
    for (const Row &r : s->query(QStringLiteral("SELECT iddenominacion FROM capa_areatematica ORDER BY 1")).rows)
        areas << r.at(0).toString();
    QCOMPARE(areas, (QStringList{"1000", "2000", "3000", "4000", "5000", "6000", "7000", "8000", "9000"}));

    // Keys without a dot are the top-level areas, and there are 11 of them. Two named entries are
    // spot-checked below.
    QCOMPARE(
        s->scalar(QStringLiteral("SELECT count(*) FROM capa_catalogoOcupacion2016 WHERE clave NOT LIKE '%.%'")).toInt(),
        11);
    QCOMPARE(s->scalar(QStringLiteral("SELECT nombre FROM capa_catalogoOcupacion2016 WHERE clave = '01.1'")).toString(),
             QStringLiteral("Agricultura y silvicultura"));
    QCOMPARE(s->scalar(QStringLiteral("SELECT nombre FROM capa_catalogoOcupacion2016 WHERE clave = '11.3'")).toString(),
             QStringLiteral("Difusión cultural"));
    // Every sub-area hangs from an area that exists.
    QCOMPARE(s->scalar(QStringLiteral("SELECT count(*) FROM capa_catalogoOcupacion2016 o WHERE o.clave LIKE '%.%' AND "
                                      "NOT EXISTS (SELECT 1 FROM capa_catalogoOcupacion2016 a WHERE a.clave = "
                                      "o.clavearea)"))
                 .toInt(),
             0);
    // 32 states, with Zacatecas under key '32', and one norm under the key shown.
    QCOMPARE(s->scalar(QStringLiteral("SELECT count(*) FROM capa_catalogoestado")).toInt(), 32);
    QCOMPARE(s->scalar(QStringLiteral("SELECT nombre FROM capa_catalogoestado WHERE idestado = '32'")).toString(),
             QStringLiteral("Zacatecas"));
    QCOMPARE(s->scalar(QStringLiteral("SELECT count(*) FROM capa_catalogonorma WHERE clave = 'CFRM0250.01'")).toInt(),
             1);
}

void TestSeed::createDatabaseRefusesOneWithTables()
{
    // An empty database (a new SQLite file, or a server database without tables) is created and seeded.
    TestDatabase empty(test::currentEngine(), std::nullopt, false);
    // A SQLite connection is pointed at a new file in the test folder, so creation starts from
    // nothing. Other engines use the database that was left empty.
    ConnectionSettings settings = empty.settings();
    if (settings.engine == Engine::SQLite)
        settings.sqliteFile = empty.folder() + QStringLiteral("/nueva.db");
    QString error;
    // createDatabase reports success through its return value and the reason for a failure through
    // the error pointer.
    QVERIFY2(database::createDatabase(settings, database::SeedKind::Fresh, empty.procedures, &error),
             qPrintable(error));
    {
        DbSession s(settings, &empty.procedures);
        s.open();
        QCOMPARE(database::schemaVersion(s), database::latestSchemaVersion());
        QCOMPARE(s.scalar(QStringLiteral("SELECT count(*) FROM usuarios")).toInt(), 1);
        // Marks the user row so the test can later see whether anything rewrote it.
        s.exec(QStringLiteral("UPDATE usuarios SET descripcion = 'sin cambios'"));
    }

    // The second time it holds tables: refused in Spanish, and nothing is touched.
    error.clear();
    // The second call, this time with the Demo seed, must fail with the Spanish message.
    QVERIFY(!database::createDatabase(settings, database::SeedKind::Demo, empty.procedures, &error));
    QVERIFY2(error.contains(QStringLiteral("ya contiene tablas")), qPrintable(error));
    DbSession s(settings, &empty.procedures);
    s.open();
    // The mark survives and there is still only one company, so the refused call seeded nothing.
    QCOMPARE(s.scalar(QStringLiteral("SELECT descripcion FROM usuarios")).toString(), QStringLiteral("sin cambios"));
    QCOMPARE(s.scalar(QStringLiteral("SELECT count(*) FROM empresas")).toInt(), 1);
}

// Runs the test class without a GUI application object. The moc include supplies the Q_OBJECT code
// for a class declared in a .cpp file.
QTEST_GUILESS_MAIN(TestSeed)
#include "tst_seed.moc"
