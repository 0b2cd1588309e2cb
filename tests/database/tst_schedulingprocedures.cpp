// The scheduling procedures on both engines: saving refuses the same bad input with the same words
// and stores nothing, updates only the company's own course; the programme by month and year; one
// course's detail as the scheduling screen reads it.
#include "data/ScheduledCourses.h"
#include "support/TestDatabase.h"

#include <QTest>

using namespace capa;

namespace {

const int year = 2026;

// Generated ids of the course and instructor that a valid save refers to.
struct Catalogue {
    qlonglong course = 0;
    qlonglong instructor = 0;
};

// Inserts a course, a place and an instructor for the company and reads back the two generated
// ids. The place key 'TALLER' is given literally, and saveCall sends the same literal.
Catalogue addCatalogue(DbSession &s, qlonglong company)
{
    Catalogue c;
    s.exec(QStringLiteral("INSERT INTO capa_curso (empresa, clave, nombre) VALUES (?, 'SCH-1', 'Soldadura')"),
           {company});
    c.course = s.lastInsertId(QStringLiteral("capa_curso"), QStringLiteral("idcurso"));
    s.exec(QStringLiteral("INSERT INTO capa_lugar (empresa, idlugar, lugar) VALUES (?, 'TALLER', 'Taller')"),
           {company});
    s.exec(QStringLiteral("INSERT INTO capa_instructor (empresa, nombre) VALUES (?, 'Luis Mora')"), {company});
    c.instructor = s.lastInsertId(QStringLiteral("capa_instructor"), QStringLiteral("idinstructor"));
    return c;
}

// The twenty arguments in their order, over a valid course; `change` replaces one by position.
Call saveCall(const Catalogue &c, const QString &id = QStringLiteral("0"), int position = -1, const QString &value = {})
{
    // List positions: 0 company, 1 schedule id, 2 course, 3 place, 4 instructor, 5–6 start and end
    // dates, 7–10 start and end times of two slots, 11 hours, 12 cost, 13 capacity, 15 modality,
    // 16 objective, 17 standard, 18 date, 19 reason text.
    QStringList values{QStringLiteral("1"),           id,
                       QString::number(c.course),     QStringLiteral("TALLER"),
                       QString::number(c.instructor), QStringLiteral("20260310"),
                       QStringLiteral("20260312"),    QStringLiteral("08:00:00"),
                       QStringLiteral("12:00:00"),    QStringLiteral("00:00:00"),
                       QStringLiteral("00:00:00"),    QStringLiteral("12"),
                       QStringLiteral("99.90"),       QStringLiteral("15"),
                       QStringLiteral("S"),           QStringLiteral("2"),
                       QStringLiteral("5"),           QStringLiteral("CFRM0250.01"),
                       QStringLiteral("19000101"),    QString()};
    // A negative position leaves every value valid, which gives a save that is accepted.
    if (position >= 0)
        values[position] = value;
    Call call(QStringLiteral("capaInsertaProgramacion"));
    // The company is always sent as the number 1; the loop starts at position 1, so values[0] is
    // never sent.
    call.arg(qlonglong(1));
    for (int i = 1; i < values.size(); ++i)
        call.arg(values.at(i));
    return call;
}

// Counts schedule rows across all companies, so a refused call can be shown to have stored
// nothing.
qlonglong schedules(DbSession &s)
{
    return s.scalar(QStringLiteral("SELECT count(*) FROM capa_programacion"), {}, 0).toLongLong();
}

} // namespace

class TestSchedulingProcedures : public QObject {
    Q_OBJECT

private slots:
    // Each row gives the position to overwrite, the bad value and the exact expected message, on
    // every engine. For example, "end before start" puts 20260301 at the end date while the start
    // stays 20260310, and the message shows both dates as dd/MM/yyyy.
    void refusesBadInput_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("message");
        for (Engine e : test::testEngines()) {
            const QByteArray n = test::engineName(e).toUtf8();
            const auto row = [&](const char *name, int position, const QString &value, const QString &message) {
                QTest::newRow(n + ' ' + name) << int(e) << position << value << message;
            };
            row("letters as course", 2, QStringLiteral("abc"),
                QStringLiteral("El curso \"abc\" no es válido; selecciónelo con el botón de búsqueda."));
            row("no such course", 2, QStringLiteral("424242"),
                QStringLiteral("El curso 424242 no existe en el catálogo de cursos de la empresa."));
            // A value that contains quotes and SQL text must be reported word for word as a
            // missing place.
            row("no such place", 3, QStringLiteral("X' OR '1'='1"),
                QStringLiteral("El lugar \"X' OR '1'='1\" no existe en el catálogo de lugares de la empresa."));
            row("no such instructor", 4, QStringLiteral("777777"),
                QStringLiteral("El instructor 777777 no existe en el catálogo de instructores de la empresa."));
            row("end before start", 6, QStringLiteral("20260301"),
                QStringLiteral("La Fecha Inicial (10/03/2026) es posterior a la Fecha Final (01/03/2026)."));
            row("no such day", 5, QStringLiteral("20260230"),
                QStringLiteral("La fecha \"20260230\" del campo \"Fecha Inicial\" no es válida."));
            row("slot 1 backwards", 8, QStringLiteral("07:00:00"),
                QStringLiteral("En el Horario 1 la hora final (07:00) es anterior a la hora inicial (08:00)."));
            // Slot 2 starts at 15:00 while its end stays at the default 00:00, so the end comes
            // before the start.
            row("slot 2 backwards", 9, QStringLiteral("15:00:00"),
                QStringLiteral("En el Horario 2 la hora final (00:00) es anterior a la hora inicial (15:00)."));
            row("hour 25", 7, QStringLiteral("25:00:00"),
                QStringLiteral("La hora \"25:00:00\" del campo \"Hora Inicial del Horario 1\" no es válida; escríbala "
                               "como HH:MM, de 00:00 a 23:59."));
            row("letters in hours", 11, QStringLiteral("1e3"),
                QStringLiteral("El campo \"Horas\" sólo admite números; \"1e3\" no es un número."));
            row("negative cost", 12, QStringLiteral("-0.5"),
                QStringLiteral("El campo \"Costo\" no admite valores negativos."));
            row("fractional capacity", 13, QStringLiteral("2.5"),
                QStringLiteral("El campo \"Capacidad\" sólo admite números enteros."));
            row("capacity too large", 13, QStringLiteral("10000"),
                QStringLiteral("El campo \"Capacidad\" admite como máximo 9999."));
            row("no modality", 15, QString(),
                QStringLiteral("Debe indicar una modalidad de la S.T.P.S. para el curso."));
            row("unknown objective", 16, QStringLiteral("9"),
                QStringLiteral("El objetivo \"9\" no es un objetivo de la S.T.P.S."));
            row("no standard", 17, QString(), QStringLiteral("Debe indicar una norma de la S.T.P.S. para el curso."));
            row("unknown standard", 17, QStringLiteral("NOM-000"),
                QStringLiteral("La norma \"NOM-000\" no existe en el catálogo de normas de la S.T.P.S."));
            // "OTHER" is a marker. The test body replaces it with a schedule id that belongs to
            // company 2 and puts that id into the message.
            row("another company's course id", 1, QStringLiteral("OTHER"),
                QStringLiteral("La programación %1 no existe en la empresa; use Nueva para darla de alta."));
        }
    }
    void refusesBadInput()
    {
        QFETCH(int, engine);
        QFETCH(int, position);
        QFETCH(QString, value);
        QFETCH(QString, message);
        test::TestDatabase db(static_cast<Engine>(engine));
        auto s = db.session();
        s->exec(QStringLiteral("DELETE FROM capa_programacion"));
        const Catalogue c = addCatalogue(*s, 1);
        // Inserts a schedule for company 2 and uses its generated id as the id company 1 tries to
        // update. The save must refuse it and keep it separate from company 1's own courses.
        if (value == QLatin1String("OTHER")) {
            s->exec(QStringLiteral("INSERT INTO capa_programacion (empresa, idcurso) VALUES (2, 1)"));
            value =
                QString::number(s->lastInsertId(QStringLiteral("capa_programacion"), QStringLiteral("idProgramacion")));
            message = message.arg(value);
        }
        const qlonglong before = schedules(*s);
        try {
            s->run(saveCall(c, QStringLiteral("0"), position, value));
            QFAIL("the call was accepted");
        } catch (const DbError &e) {
            QCOMPARE(e.description(), message);
            // All refusals, whatever the field, carry the same native code.
            QCOMPARE(e.nativeCode(), scheduleRefusalCode);
        }
        // An unchanged count shows that a refusal stores nothing, not even partly.
        QCOMPARE(schedules(*s), before);
    }

    void insertsThenUpdatesAndReadsBack_data() { test::addEngineRows(); }
    // Saves with id "0", which inserts, then saves again with the new id and a reason containing
    // quotes, a semicolon and "--". The count stays at 1, so the second call updated the row, and
    // the reason must come back unchanged.
    void insertsThenUpdatesAndReadsBack()
    {
        test::TestDatabase db(test::currentEngine());
        auto s = db.session();
        s->exec(QStringLiteral("DELETE FROM capa_programacion"));
        const Catalogue c = addCatalogue(*s, 1);
        s->run(saveCall(c));
        const qlonglong id =
            s->scalar(QStringLiteral("SELECT max(idProgramacion) FROM capa_programacion")).toLongLong();
        s->run(saveCall(c, QString::number(id), 19, QStringLiteral("Cambio de sede; \"urgente\" -- sí")));
        QCOMPARE(schedules(*s), 1);

        Call detailCall(QStringLiteral("capaCargaProgramacion"));
        detailCall.arg(qlonglong(1)).arg(id);
        const ResultSet detail = s->run(detailCall);
        // One row with 35 columns, as the scheduling screen reads it.
        QCOMPARE(detail.columns.size(), 35);
        QCOMPARE(detail.size(), 1);
        const RowView d = detail.first();
        // Dates sent as yyyyMMdd come back as dd/MM/yyyy text: 20260310 becomes "10/03/2026".
        QCOMPARE(d.text(QStringLiteral("finicial")), QStringLiteral("10/03/2026"));
        QCOMPARE(d.text(QStringLiteral("ffinal")), QStringLiteral("12/03/2026"));
        // Modality 2 is returned by its name, not its number.
        QCOMPARE(d.text(QStringLiteral("modalidad")), QStringLiteral("En línea"));
        // Total cost is cost × capacity: 99.90 × 15 = 1498.5.
        QCOMPARE(d.number(QStringLiteral("costototal")), 99.9 * 15);
        QCOMPARE(d.text(QStringLiteral("motivoreprogramacion")), QStringLiteral("Cambio de sede; \"urgente\" -- sí"));
        QCOMPARE(d.value(QStringLiteral("fechareprogramacion")).toDate(), QDate(1900, 1, 1));
        // The standard's key is stored as that standard's catalogue id.
        QCOMPARE(d.integer(QStringLiteral("idnorma")),
                 s->scalar(QStringLiteral("SELECT idSTPS FROM capa_catalogonorma WHERE clave = 'CFRM0250.01'"))
                     .toLongLong());

        // The company's usual classifications are now those of this course.
        Call defaults(QStringLiteral("capaObtenPredeterminadosSTPS"));
        defaults.arg(qlonglong(1));
        const ResultSet stps = s->run(defaults);
        // After the save, the company's defaults are the modality 2 and objective 5 that the save
        // sent.
        QCOMPARE(stps.first().text(QStringLiteral("idmodalidad")), QStringLiteral("2"));
        QCOMPARE(stps.first().text(QStringLiteral("idobjetivo")), QStringLiteral("5"));
    }

    // A month or year of "0" means any. The expected start dates are listed in ascending order,
    // while the test body inserts them in a different order.
    void programmeByMonthAndYear_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<QString>("month");
        QTest::addColumn<QString>("year");
        QTest::addColumn<QStringList>("starts");
        for (Engine e : test::testEngines()) {
            const QByteArray n = test::engineName(e).toUtf8();
            QTest::newRow(n + " all") << int(e) << "0"
                                      << "0" << QStringList{"2025-03-05", "2026-01-31", "2026-03-01", "2026-03-31"};
            QTest::newRow(n + " March 2026") << int(e) << "3"
                                             << "2026" << QStringList{"2026-03-01", "2026-03-31"};
            QTest::newRow(n + " March of any year") << int(e) << "3"
                                                    << "0" << QStringList{"2025-03-05", "2026-03-01", "2026-03-31"};
            QTest::newRow(n + " 2026") << int(e) << "0"
                                       << "2026" << QStringList{"2026-01-31", "2026-03-01", "2026-03-31"};
        }
    }
    void programmeByMonthAndYear()
    {
        QFETCH(int, engine);
        QFETCH(QString, month);
        QFETCH(QString, year);
        QFETCH(QStringList, starts);
        test::TestDatabase db(static_cast<Engine>(engine));
        auto s = db.session();
        s->exec(QStringLiteral("DELETE FROM capa_programacion"));
        const Catalogue c = addCatalogue(*s, 1);
        // Four company 1 schedules, each starting and ending on the same day, inserted out of date
        // order.
        for (const char *start : {"2026-03-31", "2026-01-31", "2025-03-05", "2026-03-01"})
            s->exec(QStringLiteral(
                        "INSERT INTO capa_programacion (empresa, idcurso, finicial, ffinal) VALUES (1, ?, ?, ?)"),
                    {c.course, QDate::fromString(QLatin1String(start), Qt::ISODate),
                     QDate::fromString(QLatin1String(start), Qt::ISODate)});
        // Company 2's schedule on 2026-03-02 matches March 2026 but must never appear in company
        // 1's results.
        s->exec(QStringLiteral("INSERT INTO capa_programacion (empresa, idcurso, finicial) VALUES (2, 1, ?)"),
                {QDate(2026, 3, 2)});
        Call call(QStringLiteral("capaProgramaciones"));
        call.arg(qlonglong(1)).arg(month).arg(year);
        const ResultSet rows = s->run(call);
        // The first 17 column names, in order; columns after them are not checked.
        QCOMPARE(rows.columnNames().mid(0, 17),
                 (QStringList{"idprogramacion", "finicial", "ffinal", "horaini1", "horafin1", "horaini2", "horafin2",
                              "clavecurso", "curso", "tipocurso", "lugar", "instructor", "stps", "norma", "modalidad",
                              "reprogramado", "idreprogramacion"}));
        QStringList got;
        for (const RowView &r : rows.records())
            got << r.value(QStringLiteral("finicial")).toDate().toString(Qt::ISODate);
        QCOMPARE(got, starts);
    }
};

QTEST_MAIN(TestSchedulingProcedures)
#include "tst_schedulingprocedures.moc"
