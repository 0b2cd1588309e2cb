// The DC-3 rows on both engines: which certificates each filter gives (worker, year, course, attendees),
// and everything a certificate prints, read from the worker, company, course, instructor and signatures.
#include "data/DbSession.h"
#include "support/AttendanceFixture.h"
#include "support/TestDatabase.h"

#include <QTest>

using namespace capa;
using namespace Qt::Literals::StringLiterals;
using test::TestDatabase;

namespace {

// Company 1's programme emptied, then: "A" (2026, workers 1 Si, 2 No, 3 Si), "B" (later in 2026, worker 1
// Si), "C" (2025, worker 1 Si), "N" (2026, not for the STPS, worker 1 Si) and company 2's "O" (2026).
struct Programme {
    // Each course goes in through addAttendanceCourse, which returns its programme id; the id is
    // stored under the course's one-letter key so the tests can pass ids to the procedures and
    // certificates() can turn the ids in a result back into keys.
    explicit Programme(DbSession &s)
    {
        // Both tables are emptied first so the only programmes are the five below; otherwise the
        // expected certificate lists would also pick up whatever the test database already holds.
        s.exec(u"DELETE FROM capa_empleadoProgramacion"_s);
        s.exec(u"DELETE FROM capa_programacion"_s);
        // The attendance list is per worker code in order, so A enrols workers 1, 2 and 3, and
        // only worker 2 is marked absent; A keeps the fixture's default dates, which the last test
        // shows run from 2 to 4 March 2026.
        ids.insert(u"A"_s, test::addAttendanceCourse(s, {.key = u"A"_s, .attendance = {"Si", "No", "Si"}}));
        ids.insert(u"B"_s,
                   test::addAttendanceCourse(
                       s, {.key = u"B"_s, .attendance = {"Si"}, .start = QDate(2026, 6, 1), .end = QDate(2026, 6, 2)}));
        ids.insert(u"C"_s,
                   test::addAttendanceCourse(
                       s, {.key = u"C"_s, .attendance = {"Si"}, .start = QDate(2025, 5, 1), .end = QDate(2025, 5, 1)}));
        ids.insert(u"N"_s, test::addAttendanceCourse(s, {.key = u"N"_s, .attendance = {"Si"}}));
        // N is created like the others and then flagged stps = 'N'; no expected list contains an N
        // row, so the procedure leaves out courses with that flag.
        s.exec(u"UPDATE capa_programacion SET stps = 'N' WHERE idProgramacion = ?"_s, {ids.value(u"N"_s)});
        // O belongs to company 2 and every call here asks for company 1, so O never shows up in
        // any result.
        ids.insert(u"O"_s, test::addAttendanceCourse(s, {.key = u"O"_s, .attendance = {"Si"}, .company = 2}));
    }
    // "key:code" of each certificate row, in the order given.
    QStringList certificates(const ResultSet &r) const
    {
        // A programme id that is not in ids maps to an empty key, so an unexpected row still shows
        // in the comparison as ":code".
        QStringList out;
        for (const RowView row : r.records())
            out << ids.key(row.integer(u"idprogramacion"_s)) + u':' + row.trimmed(u"codigo"_s);
        return out;
    }
    // Programme key ("A", "B", "C", "N", "O") to the id the fixture returned for it.
    QHash<QString, qlonglong> ids;
};

} // namespace

// Every test builds its own TestDatabase and Programme per data row, so no row sees changes left
// by another.
class TestCertificateProcedures : public QObject {
    Q_OBJECT

private slots:
    // The worker and course filters arrive as the screens send them: N8 text ("       3") or "0".
    void whichCertificatesEachFilterGives_data()
    {
        // The engine travels as an int because that is what the data column holds; each test casts
        // it back to Engine.
        QTest::addColumn<int>("engine");
        QTest::addColumn<QString>("worker");
        QTest::addColumn<QString>("year");
        QTest::addColumn<QString>("course"); // a key of Programme, or "0"
        QTest::addColumn<QString>("attendance");
        QTest::addColumn<QStringList>("expected");
        // Every case is added once per engine, and the row name starts with the engine's name so a
        // failure shows which engine gave it.
        for (const Engine e : test::testEngines()) {
            const QByteArray n = test::engineName(e).toUtf8();
            // With attendance "N" nobody is filtered out: A gives all three of its workers and B
            // gives worker 1, while C (2025), N (not for the STPS) and O (company 2) are left out.
            QTest::newRow(n + " every enrolled of the year")
                << int(e) << u"0"_s << u"2026"_s << u"0"_s << u"N"_s << QStringList{"A:1", "A:2", "A:3", "B:1"};
            // "S" keeps only attendees, so A:2, the one "No", drops out.
            QTest::newRow(n + " attendees only")
                << int(e) << u"0"_s << u"2026"_s << u"0"_s << u"S"_s << QStringList{"A:1", "A:3", "B:1"};
            // Seven spaces and a 3 make the eight-character text; worker 3 is enrolled only in A,
            // hence the single row.
            QTest::newRow(n + " one worker as N8 text")
                << int(e) << u"       3"_s << u"2026"_s << u"0"_s << u"N"_s << QStringList{"A:3"};
            // The course key is turned into B's programme id in the test; B has only worker 1.
            QTest::newRow(n + " one course") << int(e) << u"0"_s << u"2026"_s << u"B"_s << u"N"_s << QStringList{"B:1"};
            QTest::newRow(n + " worker and course")
                << int(e) << u"       1"_s << u"2026"_s << u"A"_s << u"S"_s << QStringList{"A:1"};
            // Worker 2 is in A but marked "No", so asking for attendees only gives nothing.
            QTest::newRow(n + " absent worker, attendees only")
                << int(e) << u"       2"_s << u"2026"_s << u"A"_s << u"S"_s << QStringList{};
            // 2025 holds only C, with worker 1.
            QTest::newRow(n + " another year")
                << int(e) << u"0"_s << u"2025"_s << u"0"_s << u"N"_s << QStringList{"C:1"};
            // No programme falls in 2024, so the result is empty and not an error.
            QTest::newRow(n + " a year without STPS courses")
                << int(e) << u"0"_s << u"2024"_s << u"0"_s << u"N"_s << QStringList{};
            // Year and course filters combine: C is a 2025 course, so asking for it in 2026 gives
            // no rows.
            QTest::newRow(n + " a course of another year")
                << int(e) << u"0"_s << u"2026"_s << u"C"_s << u"N"_s << QStringList{};
        }
    }
    void whichCertificatesEachFilterGives()
    {
        QFETCH(int, engine);
        QFETCH(QString, worker);
        QFETCH(QString, year);
        QFETCH(QString, course);
        QFETCH(QString, attendance);
        QFETCH(QStringList, expected);
        TestDatabase db(static_cast<Engine>(engine));
        auto s = db.session();
        const Programme programme(*s);
        // "0" goes through as the text "0", the way the screens send it; any other key becomes
        // C's, A's, etc. programme id as a number.
        const QVariant courseFilter = course == u"0"_s ? QVariant(u"0"_s) : QVariant(programme.ids.value(course));
        // Arguments in order: company as eight-character text, worker, year, course, attendance
        // flag.
        const ResultSet r = s->run(
            Call(u"capaFormatoDC3"_s).arg(u"       1"_s).arg(worker).arg(year).arg(courseFilter).arg(attendance));
        // The result must carry exactly the columns the procedure's declaration lists, in the same
        // order, on both engines.
        QCOMPARE(r.columnNames(), db.procedures.find(u"capaFormatoDC3"_s)->declaration().columns);
        // The lists are compared in order, so A's rows must come before B's and each course's rows
        // by worker code.
        QCOMPARE(programme.certificates(r), expected);
    }

    // The course's workers as the DC-3 screen lists them: everybody enrolled, or only those who attended.
    void workersOfACourse_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<QString>("attendance");
        QTest::addColumn<QStringList>("codes");
        for (const Engine e : test::testEngines()) {
            const QByteArray n = test::engineName(e).toUtf8();
            // A enrols workers 1, 2 and 3; with "S" worker 2, the only absent one, is dropped.
            QTest::newRow(n + " enrolled") << int(e) << u"N"_s << QStringList{"1", "2", "3"};
            QTest::newRow(n + " attendees") << int(e) << u"S"_s << QStringList{"1", "3"};
        }
    }
    void workersOfACourse()
    {
        QFETCH(int, engine);
        QFETCH(QString, attendance);
        QFETCH(QStringList, codes);
        TestDatabase db(static_cast<Engine>(engine));
        auto s = db.session();
        const Programme programme(*s);
        // Company as a plain number here, then A's programme id and the attendance flag.
        const ResultSet r =
            s->run(Call(u"CapaEmpleadosPorProgramacion"_s).arg(1).arg(programme.ids.value(u"A"_s)).arg(attendance));
        QStringList got;
        for (const RowView row : r.records()) {
            got << row.trimmed(u"codigo"_s);
            // The name parts are taken untrimmed from the result and compared with the trimmed
            // table values, so the procedure must return them without padding.
            QCOMPARE(row.text(u"nombre"_s) + u' ' + row.text(u"ap_paterno"_s) + u' ' + row.text(u"ap_materno"_s), [&] {
                // The lambda runs at once and reads the same worker's name straight from empleados
                // as the reference.
                const ResultSet w = s->query(u"SELECT nombre, ap_paterno, ap_materno FROM empleados WHERE "
                                             u"empresa = 1 AND codigo = ?"_s,
                                             {row.integer(u"codigo"_s)});
                return w.first().trimmed(u"nombre"_s) + u' ' + w.first().trimmed(u"ap_paterno"_s) + u' ' +
                       w.first().trimmed(u"ap_materno"_s);
            }());
        }
        // The codes must also come back in this order.
        QCOMPARE(got, codes);
    }

    // Everything a certificate prints, from where the form says it comes; an internal instructor makes the
    // company its own training agent, and a worker with no CURP or placement still gets his certificate.
    void whatACertificateCarries_data() { test::addEngineRows(); }
    void whatACertificateCarries()
    {
        // The engine comes from the data row that addEngineRows added.
        TestDatabase db(test::currentEngine());
        auto s = db.session();
        const Programme programme(*s);
        const qlonglong id = programme.ids.value(u"A"_s);
        // The doubled quote in the SQL literal stores O'Brien; the accented name with spaces
        // around it checks that the text survives and is read back trimmed.
        s->exec(u"UPDATE empleados SET curp = 'PENJ880229HNLXXX05', nombre = ' Ñandú ', ap_paterno = 'Peña', "
                u"ap_materno = 'O''Brien' WHERE empresa = 1 AND codigo = 1"_s);
        // Worker 3 loses the CURP and, below, its llaves row, which is the case of a worker with
        // no CURP or placement.
        s->exec(u"UPDATE empleados SET curp = NULL WHERE empresa = 1 AND codigo = 3"_s);
        s->exec(u"DELETE FROM llaves WHERE empresa = 1 AND codigo = 3"_s);
        // Worker 1's occupation text is what capa_relacionpuestos maps to a catalogue entry; an
        // empty one would make the mapping below meaningless.
        const QString position =
            s->scalar(u"SELECT ocupacion FROM llaves WHERE empresa = 1 AND codigo = 1"_s).toString();
        QVERIFY(!position.isEmpty());
        // Any existing mapping for that occupation is removed and replaced by the first catalogue
        // entry by clave, so the expected ocupacion and ocupacion_nombre are known.
        s->exec(u"DELETE FROM capa_relacionpuestos WHERE empresa = 1 AND ocupacion = ?"_s, {position});
        const qlonglong occupation =
            s->scalar(u"SELECT idcatalogo FROM capa_catalogoocupacion2016 ORDER BY clave"_s).toLongLong();
        s->exec(u"INSERT INTO capa_relacionpuestos (empresa, idcatalogo, ocupacion) VALUES (1, ?, ?)"_s,
                {occupation, position});
        // A's course gets denomination '6000', which the certificate must print as area_tematica.
        s->exec(u"UPDATE capa_curso SET iddenominacion = '6000' WHERE idcurso = (SELECT idcurso FROM "
                u"capa_programacion WHERE idProgramacion = ?)"_s,
                {id});
        s->exec(u"INSERT INTO capa_institucion (empresa, clave, nombre, clavestps) VALUES (1, 'INS-DC3', "
                u"'Instituto de Seguridad Industrial', 'ISI-140613-AB1-0005')"_s);
        // The institution's generated id is fetched by table and column so the instructor can
        // point to it.
        const qlonglong institution = s->lastInsertId(u"capa_institucion"_s, u"idinstitucion"_s);
        // A's instructor is made external and tied to the institution, so agente and
        // registro_agente must come from the institution, and the signature image from the
        // instructor.
        s->exec(u"UPDATE capa_instructor SET externo = 'S', idinstitucion = ?, imagenfirma = 'firmas/laura.png' "
                u"WHERE idinstructor = (SELECT idinstructor FROM capa_programacion WHERE idProgramacion = ?)"_s,
                {institution, id});
        // Company 1's signature rows are replaced by one known row, so logo and both signatures
        // have a single expected value.
        s->exec(u"DELETE FROM capa_firmas WHERE empresa = 1"_s);
        s->exec(u"INSERT INTO capa_firmas (empresa, logo, firmaempresa, firmatrabajadores, nombreempresa, "
                u"nombretrabajadores) VALUES (1, 'logo.png', 'patron.png', 'trabajadores.png', 'A', 'B')"_s);

        // Company 1, worker 0 for all, year 2026, A's id and "N" give one row per enrolled worker
        // of A.
        const ResultSet r = s->run(Call(u"capaFormatoDC3"_s).arg(1).arg(0).arg(2026).arg(id).arg(u"N"_s));
        QCOMPARE(r.size(), 3);
        const RowView first = r.first();
        // The expected company name and RFC are read from empresas; the RFC is upper-cased before
        // comparing, so the procedure must return it in upper case.
        const ResultSet company = s->query(u"SELECT nombre_empresa, rfc FROM empresas WHERE empresa = 1"_s);
        const ResultSet catalogue =
            s->query(u"SELECT clave, nombre FROM capa_catalogoocupacion2016 WHERE idcatalogo = ?"_s, {occupation});
        const QHash<QString, QString> expected{{u"nombre"_s, u"Ñandú"_s},
                                               {u"ap_paterno"_s, u"Peña"_s},
                                               {u"ap_materno"_s, u"O'Brien"_s},
                                               {u"curp"_s, u"PENJ880229HNLXXX05"_s},
                                               {u"ocupacion"_s, catalogue.first().trimmed(u"clave"_s)},
                                               {u"ocupacion_nombre"_s, catalogue.first().trimmed(u"nombre"_s)},
                                               {u"razon_social"_s, company.first().trimmed(u"nombre_empresa"_s)},
                                               {u"rfc_empresa"_s, company.first().trimmed(u"rfc"_s).toUpper()},
                                               {u"curso"_s, u"Seguridad en planta"_s},
                                               {u"area_tematica"_s, u"6000"_s},
                                               {u"area_nombre"_s, u"Seguridad"_s},
                                               {u"agente"_s, u"Instituto de Seguridad Industrial"_s},
                                               {u"registro_agente"_s, u"ISI-140613-AB1-0005"_s},
                                               {u"instructor"_s, u"Laura Méndez Ortiz"_s},
                                               {u"firma_instructor"_s, u"firmas/laura.png"_s},
                                               {u"logo"_s, u"logo.png"_s},
                                               {u"firma_empresa"_s, u"patron.png"_s},
                                               {u"firma_trabajadores"_s, u"trabajadores.png"_s}};
        // Every field is compared trimmed; on a mismatch the message names the field and shows
        // both values.
        for (auto it = expected.cbegin(); it != expected.cend(); ++it)
            QVERIFY2(first.trimmed(it.key()) == it.value(),
                     qPrintable(it.key() + u": "_s + first.trimmed(it.key()) + u" <> "_s + it.value()));
        QVERIFY(!first.trimmed(u"puesto"_s).isEmpty());
        // Hours are rounded before comparing so a fractional value from either engine still
        // matches 12.
        QCOMPARE(qRound(first.number(u"horas"_s)), 12);
        QCOMPARE(first.value(u"finicial"_s).toDate(), QDate(2026, 3, 2));
        QCOMPARE(first.value(u"ffinal"_s).toDate(), QDate(2026, 3, 4));

        // The third row is worker 3, as the code check confirms, since rows come in worker order.
        const RowView unplaced = r.record(2);
        QCOMPARE(unplaced.integer(u"codigo"_s), 3);
        // With no CURP and no llaves row, CURP, occupation and position come back empty while the
        // row itself is still produced.
        QCOMPARE(unplaced.text(u"curp"_s), QString());
        QCOMPARE(unplaced.text(u"ocupacion"_s), QString());
        QCOMPARE(unplaced.text(u"puesto"_s), QString());

        // An instructor of the company's own: the company is the agent, with no registration.
        s->exec(u"UPDATE capa_instructor SET externo = 'N'"_s);
        // Every instructor is now internal; worker 1 alone is asked for, so the first row is his.
        const ResultSet internal = s->run(Call(u"capaFormatoDC3"_s).arg(1).arg(1).arg(2026).arg(id).arg(u"N"_s));
        // With an internal instructor the company's own name stands as the training agent and the
        // registration is empty.
        QCOMPARE(internal.first().trimmed(u"agente"_s), company.first().trimmed(u"nombre_empresa"_s));
        QCOMPARE(internal.first().trimmed(u"registro_agente"_s), QString());
    }
};

// The tests need no GUI, so the test runner starts without a GUI application.
QTEST_GUILESS_MAIN(TestCertificateProcedures)
#include "tst_certificateprocedures.moc"
