/*
 * Checks the database schema on each test engine through a DbSession: catalogue tables under
 * mixed-case names, migration from an empty database, repeated and refused migrations, unique
 * keys, size limits, positional inserts and engine-generated ids. Each data function adds one row
 * per engine, either through test::addEngineRows or by looping over test::testEngines with the
 * engine as its first column. Each test then builds its own TestDatabase for test::currentEngine()
 * and works only inside it through db.session(). The helpers in the anonymous namespace absorb
 * engine differences: they compare values by the expected type, print rows for failure messages
 * and list table names lowercased and sorted.
 */
#include "data/DbSession.h"
#include "support/TestDatabase.h"

#include <QDateTime>
#include <QTest>

using namespace capa;
using capa::test::TestDatabase;

// Registers QVariantList as a metatype so it can serve as a QTest data column type in addColumn
// and QFETCH.
Q_DECLARE_METATYPE(QVariantList)

namespace {

// Values come back in the engine's own types (NUMERIC as text or double, dates as text on SQLite):
// compare them as what the expected value is.
bool sameValue(const QVariant &actual, const QVariant &expected)
{
    // The expected value picks the comparison, so a NUMERIC that comes back as the text "9999.99"
    // still matches the double 9999.99.
    switch (expected.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double:
        // Adding 1.0 to both sides lets zero compare: qFuzzyCompare(0, 0) fails, but 1.0 against
        // 1.0 passes, so an expected 0 matches an actual "0".
        return qFuzzyCompare(1.0 + actual.toDouble(), 1.0 + expected.toDouble());
    // Dates stored as text convert through toDate and toDateTime, so both engines compare on the
    // parsed value and not on the spelling.
    case QMetaType::QDate:
        return actual.toDate() == expected.toDate();
    case QMetaType::QDateTime:
        return actual.toDateTime() == expected.toDateTime();
    default:
        // Everything else compares as text, so a null and an empty string both read as "" and
        // count as equal.
        return actual.toString() == expected.toString();
    }
}

// Renders a row for failure messages, with cells separated by " | ". Null cells print as empty
// text.
QString rowText(const QVariantList &row)
{
    QStringList parts;
    for (const QVariant &v : row)
        parts << v.toString();
    return parts.join(QStringLiteral(" | "));
}

// Lowercases and sorts the engine's table list, so membership checks and before/after comparisons
// do not depend on how an engine reports case or orders its tables.
QStringList sortedTables(DbSession &s)
{
    QStringList names;
    for (const QString &t : s.tables())
        names << t.toLower();
    names.sort();
    return names;
}

} // namespace

// Each test slot pairs with a _data slot. The ones that only need one row per engine fill it
// inline with test::addEngineRows.
class TestSchema : public QObject {
    Q_OBJECT

private slots:
    void everyCatalogueTableAnswersInMixedCase_data();
    void everyCatalogueTableAnswersInMixedCase();
    void emptyDatabaseIsVersionZeroAndMigrates_data() { test::addEngineRows(); }
    void emptyDatabaseIsVersionZeroAndMigrates();
    void migratingAgainChangesNothing_data() { test::addEngineRows(); }
    void migratingAgainChangesNothing();
    void newerDatabaseIsRefused_data() { test::addEngineRows(); }
    void newerDatabaseIsRefused();
    void uniqueKeysRefuseDuplicates_data();
    void uniqueKeysRefuseDuplicates();
    void valuesBeyondTheDeclaredSizeAreRefused_data();
    void valuesBeyondTheDeclaredSizeAreRefused();
    void positionalInsertsLandInTheirColumns_data();
    void positionalInsertsLandInTheirColumns();
    void identityIdsComeFromTheEngine_data();
    void identityIdsComeFromTheEngine();
};

void TestSchema::everyCatalogueTableAnswersInMixedCase_data()
{
    test::addEngineRows();
}

void TestSchema::everyCatalogueTableAnswersInMixedCase()
{
    // Spelled as the screens' statements spell them; PostgreSQL folds unquoted names, SQLite ignores case.
    const QStringList names{"empresas",
                            "empleados",
                            "llaves",
                            "tabulador",
                            "centros",
                            "usuarios",
                            "usuarios_intentos",
                            "hpwd",
                            "ctrl_usuarios",
                            "perfiles",
                            "perfil_usuarios",
                            "perfil_funcion",
                            "opciones",
                            "bitacora",
                            "capa_curso",
                            "capa_tipoCurso",
                            "capa_temario",
                            "capa_temariointerno",
                            "capa_tema",
                            "capa_CatalogoArea",
                            "capa_Instructor",
                            "capa_institucion",
                            "capa_cursoInstructor",
                            "capa_Lugar",
                            "capa_puestocurso",
                            "capa_relacionpuestos",
                            "capa_catalogoOcupacion2016",
                            "capa_catalogonorma",
                            "capa_programacion",
                            "capa_EmpleadoProgramacion",
                            "capa_EmpleadoCurso",
                            "capa_Entrenamiento",
                            "Capa_EvalPregunta",
                            "Capa_EvalTipoPregunta",
                            "Capa_EvalCalificacion",
                            "capa_Evaluacion",
                            "capa_evalprogra",
                            "capa_EvalEncabezado",
                            "capa_PiedePagina",
                            "capa_empresaBase",
                            "capaMatriz_Linea",
                            "capaMatriz_Operacion",
                            "capaDravoniCursos",
                            "ActualizaDB",
                            "capa_areatematica",
                            "capa_catalogoestado"};
    // std::nullopt as the seed argument gives a database that has the tables; later tests rely on
    // those tables being empty.
    TestDatabase db(test::currentEngine(), std::nullopt);
    auto s = db.session();
    const QStringList present = sortedTables(*s);
    for (const QString &name : names) {
        // Compared in lowercase because present was lowercased by sortedTables; the original
        // spelling is the failure message.
        QVERIFY2(present.contains(name.toLower()), qPrintable(name));
        // Identifiers, not values: the names above are this test's own constants.
        s->query(QStringLiteral("SELECT count(*) FROM ") + name);
    }
    // The columns are named in mixed case as well. The statement only has to run; its rows are not
    // inspected.
    s->query(QStringLiteral("SELECT Script, Fecha, Hora, Longitud, CheckSum FROM ActualizaDB"));
}

void TestSchema::emptyDatabaseIsVersionZeroAndMigrates()
{
    // With false as the third argument the database starts with no tables, and the next two checks
    // require exactly that.
    TestDatabase db(test::currentEngine(), std::nullopt, false);
    auto s = db.session();
    QCOMPARE(database::schemaVersion(*s), 0);
    QVERIFY(s->tables().isEmpty());
    database::migrate(*s);
    QCOMPARE(database::schemaVersion(*s), database::latestSchemaVersion());
    // A looser bound than the 46 names checked in the catalogue test.
    QVERIFY(s->tables().size() > 40);
}

void TestSchema::migratingAgainChangesNothing()
{
    // The Fresh seed has rows in usuarios, so a migration that re-seeded would change the user
    // count taken below.
    TestDatabase db(test::currentEngine(), database::SeedKind::Fresh);
    auto s = db.session();
    const QStringList tables = sortedTables(*s);
    const QVariant versions = s->scalar(QStringLiteral("SELECT count(*) FROM schema_version"));
    const QVariant users = s->scalar(QStringLiteral("SELECT count(*) FROM usuarios"));

    // Two calls check that both the second and the third run of migrate leave tables, version rows
    // and users untouched.
    database::migrate(*s);
    database::migrate(*s);

    QCOMPARE(sortedTables(*s), tables);
    QCOMPARE(s->scalar(QStringLiteral("SELECT count(*) FROM schema_version")).toInt(), versions.toInt());
    QCOMPARE(s->scalar(QStringLiteral("SELECT count(*) FROM usuarios")).toInt(), users.toInt());
    QCOMPARE(database::schemaVersion(*s), database::latestSchemaVersion());
}

void TestSchema::newerDatabaseIsRefused()
{
    TestDatabase db(test::currentEngine(), std::nullopt);
    auto s = db.session();
    // One past the latest version the program knows. Inserted as an extra row, schemaVersion then
    // reports it, as the compare below requires.
    const int newer = database::latestSchemaVersion() + 1;
    s->exec(QStringLiteral("INSERT INTO schema_version (version) VALUES (?)"), {newer});
    const QStringList tables = sortedTables(*s);

    QCOMPARE(database::schemaVersion(*s), newer);
    try {
        // migrate must throw DbError, and the description must name the stored version so the
        // cause can be read from the message.
        database::migrate(*s);
        QFAIL("a database newer than the program was migrated");
    } catch (const DbError &e) {
        QVERIFY2(e.description().contains(QString::number(newer)), qPrintable(e.description()));
    }
    // The refusal must happen before any table is created or dropped.
    QCOMPARE(sortedTables(*s), tables);
}

void TestSchema::uniqueKeysRefuseDuplicates_data()
{
    QTest::addColumn<int>("engine");
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QVariantList>("first");
    QTest::addColumn<QVariantList>("duplicate");
    // Passing the neighbour shows that the key really spans the column it changes, and not just
    // the columns it shares.
    QTest::addColumn<QVariantList>("neighbour"); // differs in one key column: must be accepted

    // Each case is one insert statement with three parameter lists of the same length, in the
    // order of its placeholders.
    struct Case {
        const char *name;
        QString sql;
        QVariantList first, duplicate, neighbour;
    };
    const QList<Case> cases{
        {"enrolment per scheduled course",
         "INSERT INTO capa_EmpleadoProgramacion (empresa, idProgramacion, codigo, asistencia) VALUES (?, ?, ?, ?)",
         {1, 10, 5, "No"},
         {1, 10, 5, "Si"},
         {2, 10, 5, "No"}},
        {"worker course",
         "INSERT INTO capa_EmpleadoCurso (empresa, idcurso, codigo) VALUES (?, ?, ?)",
         {1, 3, 5},
         {1, 3, 5},
         {1, 3, 6}},
        {"course key per company",
         "INSERT INTO capa_curso (empresa, clave, nombre) VALUES (?, ?, ?)",
         {1, "SEG-01", "Seguridad"},
         {1, "SEG-01", "Otro nombre"},
         {2, "SEG-01", "Seguridad"}},
        {"course of a position",
         "INSERT INTO capa_puestocurso (empresa, ocupacion, idcurso) VALUES (?, ?, ?)",
         {1, "PR02", 3},
         {1, "PR02", 3},
         {1, "PR03", 3}},
        {"report footer per company",
         "INSERT INTO capa_piedepagina (empresa, nombre, reporte) VALUES (?, ?, ?)",
         {1, "Cursos", "capaCatalogoCurso.fr3"},
         {1, "Cursos", "otro.fr3"},
         {2, "Cursos", "capaCatalogoCurso.fr3"}},
        {"user name",
         "INSERT INTO usuarios (usuario, descripcion) VALUES (?, ?)",
         {"ana", "Ana"},
         {"ana", "Otra"},
         {"ana2", "Ana"}},
        {"profile of a user",
         "INSERT INTO perfil_usuarios (usuario, idperfil) VALUES (?, ?)",
         {"ana", 1},
         {"ana", 1},
         {"ana", 2}},
        {"worker code per company",
         "INSERT INTO empleados (empresa, codigo, nombre) VALUES (?, ?, ?)",
         {1, 7, "Ana"},
         {1, 7, "Luisa"},
         {2, 7, "Ana"}},
        {"option per system",
         "INSERT INTO opciones (sistema, funcion, opcion) VALUES (?, ?, ?)",
         {"CA", "C", "C1"},
         {"CA", "C", "C1"},
         {"RH", "C", "C1"}},
        {"place key per company",
         "INSERT INTO capa_Lugar (empresa, idLugar, lugar) VALUES (?, ?, ?)",
         {1, "SALA1", "Sala 1"},
         {1, "SALA1", "Otra"},
         {2, "SALA1", "Sala 1"}},
        {"national occupation key",
         "INSERT INTO capa_catalogoOcupacion2016 (clave, nombre) VALUES (?, ?)",
         {"99.9", "Prueba"},
         {"99.9", "Otra"},
         {"99.8", "Prueba"}},
    };
    // Row names read "engine/case". The engine column is stored as an int.
    for (Engine e : test::testEngines()) {
        for (const Case &c : cases) {
            QTest::addRow("%s/%s", qPrintable(test::engineName(e)), c.name)
                << static_cast<int>(e) << c.sql << c.first << c.duplicate << c.neighbour;
        }
    }
}

void TestSchema::uniqueKeysRefuseDuplicates()
{
    QFETCH(QString, sql);
    QFETCH(QVariantList, first);
    QFETCH(QVariantList, duplicate);
    QFETCH(QVariantList, neighbour);
    TestDatabase db(test::currentEngine(), std::nullopt);
    auto s = db.session();
    // The first row must be accepted, the identical key must throw DbError, and the neighbour must
    // then succeed. For example, clave "SEG-01" is refused a second time for company 1 but is
    // accepted for company 2.
    s->exec(sql, first);
    QVERIFY_THROWS_EXCEPTION(DbError, s->exec(sql, duplicate));
    s->exec(sql, neighbour);
}

void TestSchema::valuesBeyondTheDeclaredSizeAreRefused_data()
{
    QTest::addColumn<int>("engine");
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QVariantList>("fits");
    QTest::addColumn<QVariantList>("tooBig");
    QTest::addColumn<QString>("message");
    // Both engines must report these exact words, so callers see one message whichever engine they
    // use.
    const QString tooLong = QStringLiteral("value too long for type character varying(100)");
    const QString overflow = QStringLiteral("numeric field overflow");
    for (Engine e : test::testEngines()) {
        const QString n = test::engineName(e);
        // The fitting value is 100 'ñ' characters, which are more than 100 bytes in UTF-8, so the
        // limit must count characters. The keys C and B differ from each other and from the row
        // 'A', so the failure cannot come from a duplicate key.
        QTest::addRow("%s/text on insert", qPrintable(n))
            << int(e) << QStringLiteral("INSERT INTO capa_lugar (empresa, idlugar, lugar) VALUES (1, ?, ?)")
            << QVariantList{QStringLiteral("C"), QStringLiteral("ñ").repeated(100)}
            << QVariantList{QStringLiteral("B"), QStringLiteral("x").repeated(100000)} << tooLong;
        // 101 characters is one past the limit that 100 'ñ' just fitted. The WHERE clause targets
        // the row 'A' inserted before each case runs.
        QTest::addRow("%s/text on update", qPrintable(n))
            << int(e) << QStringLiteral("UPDATE capa_lugar SET lugar = ? WHERE idlugar = ?")
            << QVariantList{QStringLiteral("corto"), QStringLiteral("A")}
            << QVariantList{QStringLiteral("y").repeated(101), QStringLiteral("A")} << tooLong;
        // The worker codes 1 and 2 differ, so the rejected insert fails on calificacion and not on
        // the enrolment key.
        QTest::addRow("%s/numeric", qPrintable(n))
            << int(e)
            << QStringLiteral("INSERT INTO capa_empleadoProgramacion (empresa, codigo, idProgramacion, calificacion) "
                              "VALUES (1, ?, 1, ?)")
            << QVariantList{1, 9999.99} << QVariantList{2, 100000} << overflow;
    }
}

// SQLite keeps anything in any column; the same write must fail on both engines with the same words.
void TestSchema::valuesBeyondTheDeclaredSizeAreRefused()
{
    QFETCH(QString, sql);
    QFETCH(QVariantList, fits);
    QFETCH(QVariantList, tooBig);
    QFETCH(QString, message);
    TestDatabase db(test::currentEngine(), std::nullopt);
    auto s = db.session();
    // Gives the update case a row to change. The insert cases use other keys.
    s->exec(QStringLiteral("INSERT INTO capa_lugar (empresa, idlugar, lugar) VALUES (1, 'A', 'Aula')"));
    s->exec(sql, fits);
    try {
        s->exec(sql, tooBig);
        QFAIL("the value was stored");
    } catch (const DbError &e) {
        QVERIFY2(e.description().contains(message), qPrintable(e.description()));
    }
}

void TestSchema::positionalInsertsLandInTheirColumns_data()
{
    QTest::addColumn<int>("engine");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("namedSelect");
    QTest::addColumn<QVariantList>("values");

    // One timestamp serves every date and time column of the cases, and sameValue compares it as a
    // QDateTime.
    const QDateTime when(QDate(2026, 3, 9), QTime(10, 15, 0));
    // namedSelect lists, by name and without FROM, the columns that the positional insert is meant
    // to fill, in the order of values.
    struct Case {
        const char *table;
        QString namedSelect;
        QVariantList values;
    };
    // The statements the screens send without a column list, with the columns they mean.
    const QList<Case> cases{
        {"capa_piedepagina",
         "SELECT empresa, nombre, reporte, ubicacion, lado, texto, ladosup, textosup",
         {1, "Cursos", "capaCatalogoCurso.fr3", "FReports", "I", "pie", "D", "encabezado"}},
        {"capa_puestocurso", "SELECT empresa, ocupacion, idcurso, calificacion_minima", {1, "PR02", 3, 70}},
        {"capa_EmpleadoCurso", "SELECT empresa, idcurso, codigo", {1, 3, 25}},
        {"capa_EmpleadoProgramacion",
         "SELECT empresa, codigo, idProgramacion, calificacion, asistencia, comentarios",
         {1, 25, 10, 0, "No", ""}},
        {"hpwd", "SELECT usuario, fch_modifico, password", {"ana", when, "jjm"}},
        {"bitacora",
         "SELECT empresa, fecha, hora, movimiento, folio, accion, detalle, referencia, usuario, equipo, "
         "observaciones, sistema",
         {1, when, "10:15:00", "C", 0, "Modificacion Asistencia", "Programacion: 5", "", "ana", "", "", "CA"}},
        {"capa_relacionpuestos", "SELECT empresa, idcatalogo, ocupacion", {1, 17, "PR02"}},
        {"capa_tipocurso", "SELECT empresa, idTipoCurso, nombre", {1, "SEG", "SEGURIDAD"}},
        {"capa_Lugar", "SELECT empresa, idLugar, lugar", {1, "SALA1", "Sala de capacitación"}},
        {"capa_EvalEncabezado", "SELECT empresa, encabezado, pie", {1, "", ""}},
        {"ActualizaDB",
         "SELECT Script, Fecha, Hora, Longitud, CheckSum",
         {"0001.sql", when, "10:15:00", 1234, 987654321}},
    };
    // Row names read "engine/table". The table name is converted from Latin-1 into the QString
    // column.
    for (Engine e : test::testEngines()) {
        for (const Case &c : cases) {
            QTest::addRow("%s/%s", qPrintable(test::engineName(e)), c.table)
                << static_cast<int>(e) << QString::fromLatin1(c.table) << c.namedSelect << c.values;
        }
    }
}

void TestSchema::positionalInsertsLandInTheirColumns()
{
    QFETCH(QString, table);
    QFETCH(QString, namedSelect);
    QFETCH(QVariantList, values);
    TestDatabase db(test::currentEngine(), std::nullopt);
    auto s = db.session();
    // One "?" per value, joined by commas: three values give "?,?,?".
    const QString placeholders = QStringList(values.size(), QStringLiteral("?")).join(QLatin1Char(','));
    // No column list, so the values fill columns in the table's declared order. Reading them back
    // by name shows whether that order matches what the statements mean.
    s->exec(QStringLiteral("INSERT INTO %1 VALUES (%2)").arg(table, placeholders), values);

    const ResultSet r = s->query(namedSelect + QStringLiteral(" FROM ") + table);
    // Exactly one row, so the table must have been empty before the insert.
    QCOMPARE(r.rows.size(), 1);
    const QVariantList row = r.rows.first();
    // Compared position by position: value i must be found in the column named at position i of
    // namedSelect. The failure names that column and prints the whole row.
    for (int i = 0; i < values.size(); ++i)
        QVERIFY2(sameValue(row.at(i), values.at(i)),
                 qPrintable(QStringLiteral("column %1: %2").arg(r.columns.at(i).name, rowText(row))));
}

void TestSchema::identityIdsComeFromTheEngine_data()
{
    QTest::addColumn<int>("engine");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("idColumn");
    QTest::addColumn<QString>("textColumn"); // tells the two rows apart
    QTest::addColumn<QString>("insert");     // every required column but the id; one ? for textColumn

    // Each entry holds the table, id column, text column and insert statement, in the order of the
    // data columns.
    const QList<QStringList> cases{
        {"capa_curso", "idcurso", "clave", "INSERT INTO capa_curso (empresa, clave, nombre) VALUES (1, ?, 'Curso')"},
        {"capa_programacion", "idProgramacion", "norma",
         "INSERT INTO capa_programacion (empresa, idcurso, norma) VALUES (1, 3, ?)"},
        {"capa_instructor", "idinstructor", "nombre", "INSERT INTO capa_instructor (empresa, nombre) VALUES (1, ?)"},
        {"capa_temario", "idtemario", "nombre", "INSERT INTO capa_temario (empresa, nombre) VALUES (1, ?)"},
        {"capa_evaltipoPregunta", "idtipo", "tipo", "INSERT INTO capa_evaltipoPregunta (empresa, tipo) VALUES (1, ?)"},
        {"capa_EvalPregunta", "idPregunta", "texto",
         "INSERT INTO capa_EvalPregunta (empresa, idtipo, texto, orden) VALUES (1, 1, ?, 1)"},
        {"capa_Entrenamiento", "idEntrenamiento", "comentarios",
         "INSERT INTO capa_Entrenamiento (empresa, codigo, comentarios) VALUES (1, 4, ?)"},
        {"capaDravoniCursos", "idRegistro", "curp", "INSERT INTO capaDravoniCursos (empresa, curp) VALUES (1, ?)"},
        {"perfiles", "idperfil", "nombre", "INSERT INTO perfiles (nombre, sistema) VALUES (?, 'CA')"},
    };
    // Row names read "engine/table".
    for (Engine e : test::testEngines()) {
        for (const QStringList &c : cases) {
            QTest::addRow("%s/%s", qPrintable(test::engineName(e)), qPrintable(c.at(0)))
                << static_cast<int>(e) << c.at(0) << c.at(1) << c.at(2) << c.at(3);
        }
    }
}

void TestSchema::identityIdsComeFromTheEngine()
{
    QFETCH(QString, table);
    QFETCH(QString, idColumn);
    QFETCH(QString, textColumn);
    QFETCH(QString, insert);
    TestDatabase db(test::currentEngine(), std::nullopt);
    auto s = db.session();

    // Two inserts that differ only in the text column, each followed at once by lastInsertId for
    // that table and id column.
    s->exec(insert, {QStringLiteral("A1")});
    const qlonglong a = s->lastInsertId(table, idColumn);
    s->exec(insert, {QStringLiteral("B2")});
    const qlonglong b = s->lastInsertId(table, idColumn);
    QVERIFY(a > 0);
    QVERIFY(b > 0);
    // Positive and distinct ids alone would not tie each id to its row. The lookups below do that
    // by reading each row's text back through its id.
    QVERIFY(a != b);
    // Table and column names come from the test's own data. Only the id travels as a parameter.
    const QString lookup = QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(textColumn, table, idColumn);
    QCOMPARE(s->scalar(lookup, {a}).toString(), QStringLiteral("A1"));
    QCOMPARE(s->scalar(lookup, {b}).toString(), QStringLiteral("B2"));
}

// Runs the test class without a GUI application object. The moc include supplies the Q_OBJECT code
// for a class declared in a .cpp file.
QTEST_GUILESS_MAIN(TestSchema)
#include "tst_schema.moc"
