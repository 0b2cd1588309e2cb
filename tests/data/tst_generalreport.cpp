/*
 * Checks the general report of courses for one company and period on each test engine. Courses are
 * scheduled through the fixture in a session, then read back through a data source on the same
 * backend. One test checks the columns, their types and lengths, and the values of the matching
 * rows. The other checks that an empty period yields no query at all, while the procedure, called
 * as typed text, still answers for a period that has a course.
 */
#include "data/GeneralReport.h"
#include "data/TAdoDataSource.h"
#include "support/TestDatabase.h"
#include "support/TrainingFixture.h"

#include <QTest>

using namespace capa;
using test::ScheduledCourse;
using test::TestDatabase;

class TestGeneralReport : public QObject {
    Q_OBJECT

private slots:
    // Each test runs once per engine row added here.
    void coursesOfThePeriodWithAttendanceAndCost_data() { test::addEngineRows(); }
    void coursesOfThePeriodWithAttendanceAndCost();
    void nothingWhenThePeriodHasNoCourses_data() { test::addEngineRows(); }
    void nothingWhenThePeriodHasNoCourses();
};

void TestGeneralReport::coursesOfThePeriodWithAttendanceAndCost()
{
    TestDatabase db(test::currentEngine(), std::nullopt);
    {
        // The session lives only inside this block, so it has ended before the data source below
        // reads the courses.
        auto s = db.session();
        const QDate jan(2024, 1, 1);
        const QDate mar(2024, 3, 31);
        // Of the four enrolled, "Si" and "si " count as attendees while "No" and the empty answer
        // do not, giving 4 enrolled and 2 attended.
        test::addScheduledCourse(*s, {1,
                                      "SEG-01",
                                      "Seguridad en el área de soldadura",
                                      jan,
                                      QDate(2024, 1, 3),
                                      "Aula Peñasco",
                                      "José Núñez",
                                      8,
                                      150.5,
                                      {"Si", "No", "si ", ""}});
        // Starts and ends on the last day of the period and is still included.
        test::addScheduledCourse(*s, {1, "PRI-02", "Primeros auxilios", mar, mar, {}, {}, 4, 0, {}});
        // Starts the day before the period and ends on its first day; the two expected rows show
        // it is left out, as are the course after the period and the one of company 2.
        test::addScheduledCourse(*s,
                                 {1, "ANT-00", "Antes del periodo", jan.addDays(-1), jan, "Aula", "X", 1, 1, {"Si"}});
        test::addScheduledCourse(
            *s, {1, "DES-99", "Después del periodo", mar.addDays(1), mar.addDays(1), "Aula 2", "Y", 1, 1, {"Si"}});
        test::addScheduledCourse(*s, {2, "OTR-01", "Otra empresa", jan, jan, "Aula 3", "Z", 1, 1, {"Si"}});
    }
    TAdoDataSource source(db.backend());
    QVERIFY(source.Connect());
    // The company key comes padded with blanks to eight characters and still matches company 1.
    const auto query = obtenReporteGeneral(source, QStringLiteral("       1"), QDate(2024, 1, 1), QDate(2024, 3, 31));
    QVERIFY2(db.errors.errors.isEmpty(), qPrintable(db.errors.errors.value(0).text()));
    QVERIFY(query.has_value());

    QCOMPARE(query->FieldNames(), (QStringList{"Clave", "Curso", "FechaInicial", "FechaFinal", "Lugar", "Instructor",
                                               "Horas", "Inscritos", "Asistentes", "CostoPersona", "CostoTotal"}));
    // What the workbook export reads: the same types and lengths on every engine.
    const QList<QMetaType::Type> types{QMetaType::QString,  QMetaType::QString, QMetaType::QDate,  QMetaType::QDate,
                                       QMetaType::QString,  QMetaType::QString, QMetaType::Double, QMetaType::LongLong,
                                       QMetaType::LongLong, QMetaType::Double,  QMetaType::Double};
    for (int i = 0; i < types.size(); ++i)
        QCOMPARE(query->FieldType(i), types.at(i));
    QCOMPARE(query->FieldLen(1), 250);

    const QList<Row> rows = query->GetRows();
    QCOMPARE(rows.size(), 2);
    const Row expectedFirst{QStringLiteral("SEG-01"),
                            QStringLiteral("Seguridad en el área de soldadura"),
                            QDate(2024, 1, 1),
                            QDate(2024, 1, 3),
                            QStringLiteral("Aula Peñasco"),
                            QStringLiteral("José Núñez"),
                            8.0,
                            4LL,
                            2LL,
                            150.5,
                            602.0};
    // CostoTotal is the cost per person times the enrolled, not the attendees: 150.5 × 4 = 602.0,
    // where 2 attendees would give 301.0.
    QCOMPARE(rows.at(0), expectedFirst);
    // QVariant equality can match numbers of different types, so each value's type is compared on
    // its own.
    for (int i = 0; i < expectedFirst.size(); ++i)
        QCOMPARE(rows.at(0).at(i).typeId(), expectedFirst.at(i).typeId());
    // No place or instructor and nobody enrolled: empty values, zero counts.
    QCOMPARE(rows.at(1), (Row{QStringLiteral("PRI-02"), QStringLiteral("Primeros auxilios"), QDate(2024, 3, 31),
                              QDate(2024, 3, 31), QVariant(), QVariant(), 4.0, 0LL, 0LL, 0.0, 0.0}));
}

void TestGeneralReport::nothingWhenThePeriodHasNoCourses()
{
    TestDatabase db(test::currentEngine(), std::nullopt);
    {
        auto s = db.session();
        test::addScheduledCourse(*s,
                                 {1, "SEG-01", "Seguridad", QDate(2024, 5, 1), QDate(2024, 5, 1), {}, {}, 1, 1, {}});
    }
    TAdoDataSource source(db.backend());
    QVERIFY(source.Connect());
    // With no course in the period the answer is an empty optional, not an open query without
    // rows, and no error is recorded.
    QVERIFY(!obtenReporteGeneral(source, QStringLiteral("       1"), QDate(2024, 1, 1), QDate(2024, 3, 31)));
    QVERIFY(db.errors.errors.isEmpty());
    // The call as users type it reaches the same procedure.
    const ResultSet r =
        source.open(commandFromText(QStringLiteral("exec capaCursosTablaGeneral '       1', '20240501', '20240501'")));
    // Dates go as yyyymmdd text; a one-day period on the course's own date finds its single row.
    QCOMPARE(r.rows.size(), 1);
}

QTEST_GUILESS_MAIN(TestGeneralReport)
#include "tst_generalreport.moc"
