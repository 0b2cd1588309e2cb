// What every catalog screen shares through the catalog base, checked once over all of them: the window
// title, the buttons each user's options leave enabled, printing the catalogue to a PDF and saving a new
// record for every company.
#include "CatalogFixture.h"
#include "catalogs/TCatalogoAreas.h"
#include "catalogs/TCurso.h"
#include "catalogs/TInstitucion.h"
#include "catalogs/TInstructores.h"
#include "catalogs/TLugar.h"
#include "catalogs/TTemario.h"
#include "catalogs/TTemarioInterno.h"
#include "catalogs/TTipoCurso.h"
#include "catalogs/TUnidadMedida.h"

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QTest>

using namespace capa;
using test::CatalogFixture;
using test::edit;

namespace {

using Adder = std::function<void(CatalogFixture &, qlonglong company, const QString &key, const QString &name)>;

// Inserts an institution of `company` and returns its new id, read back through lastInsertId right
// after the insert. Besides serving as the TInstitucion adder, it gives each instructor an
// institution to belong to, and gives the new instructor of the save-for-every-company check the
// institution it points to.
qlonglong addInstitution(CatalogFixture &f, qlonglong company, const QString &key, const QString &name)
{
    f.session->exec(QStringLiteral("INSERT INTO capa_institucion (empresa, clave, nombre) VALUES (?, ?, ?)"),
                    {company, key, name});
    // Read straight after the INSERT above, so the id returned is that of the row just added.
    return f.session->lastInsertId(QStringLiteral("capa_institucion"), QStringLiteral("idinstitucion"));
}

// A catalog screen as these checks see it.
struct Screen {
    // The part of the window title before " -- " and the company name, as
    // titledWithCaptionAndCompany compares it.
    QString caption;
    // Goes through CatalogFixture::open, so the screen already has the fixture's connection,
    // company and user, and is shown, before any check looks at it.
    std::function<std::unique_ptr<TCatalogForm>(CatalogFixture &)> open;
    // "Nuevo", "Guardar", "Eliminar", "Imprimir" as the screen names them.
    QList<const char *> buttons{"btnNuevo", "btnGuardar", "btnEliminar", "btnImprimir"};
    // Every check stores records through this, so the differences between the catalog tables stay
    // in the table below and out of the test bodies.
    Adder add; // stores a record of a company with a key and a name
    // The field that shows a chosen record, and what it shows of the record added as (B, BETA).
    const char *shownField = "txtClave";
    // Defaults suit screens that show the key of the chosen record; screens that show its name
    // (TLugar, TInstructores, TTemario) set "BETA" instead.
    QString shownValue = QStringLiteral("B");
    // TLugar overrides this with 0; every other screen keeps the default of column 1.
    int keyColumn = 1; // the list column of the key
};

// Wraps open<T> as a type-erased opener; the unique_ptr<T> it returns converts to
// unique_ptr<TCatalogForm>, so T must derive from TCatalogForm.
template <typename T>
std::function<std::unique_ptr<TCatalogForm>(CatalogFixture &)> opener()
{
    return [](CatalogFixture &f) -> std::unique_ptr<TCatalogForm> { return f.open<T>(); };
}

// The SQL must take exactly three placeholders, bound as company, key and name in that order. Only
// the pointer is captured, which is enough for the string literals passed here, and the text is
// read as Latin-1 at each call.
Adder inserting(const char *sql)
{
    return [sql](CatalogFixture &f, qlonglong company, const QString &key, const QString &name) {
        f.session->exec(QString::fromLatin1(sql), {company, key, name});
    };
}

// A function-local static, built on the first call and shared by every test. It is keyed by the
// screen's object name, which titledWithCaptionAndCompany compares against the opened screen.
const QHash<QString, Screen> &screens()
{
    // Each value initializes Screen in field order: caption, opener, buttons, adder, then
    // optionally shownField, shownValue and keyColumn; any field left out keeps its default.
    static const QHash<QString, Screen> all{
        {QStringLiteral("TLugar"),
         {QStringLiteral("Lugar"),
          opener<TLugar>(),
          {"btnNuevo", "btnGuardarLugar", "btnBorraLugar", "btnImprimirL"},
          inserting("INSERT INTO capa_lugar (empresa, idlugar, lugar) VALUES (?, ?, ?)"),
          "txtLugar",
          QStringLiteral("BETA"),
          0}},
        {QStringLiteral("TTipoCurso"),
         {QStringLiteral("Tipos de Curso / Competencias"),
          opener<TTipoCurso>(),
          {"btnNuevo", "btnGuardaTC", "btnEliminarTC", "btnImprimirTC"},
          inserting("INSERT INTO capa_tipocurso (empresa, idtipocurso, nombre) VALUES (?, ?, ?)")}},
        {QStringLiteral("TUnidadMedida"),
         {QStringLiteral("Unidad de Medida"),
          opener<TUnidadMedida>(),
          {"btnNuevo", "btnGuardar", "btnEliminar", "btnImprimir"},
          inserting("INSERT INTO capa_actividadmedida (empresa, clave, actividad, unidadmedida, equivalencia, valor) "
                    "VALUES (?, ?, ?, 'HORA', 2.5, 10)")}},
        {QStringLiteral("TCatalogoAreas"),
         {QStringLiteral("Catalogo de Áreas"),
          opener<TCatalogoAreas>(),
          {"btnNuevo", "btnGuardar", "btnEliminar", "btnImprimir"},
          inserting("INSERT INTO capa_catalogoarea (empresa, clave, nombre) VALUES (?, ?, ?)")}},
        {QStringLiteral("TInstitucion"),
         {QStringLiteral("Instituciones"),
          opener<TInstitucion>(),
          {"btnNuevo", "btnGuardar", "btnEliminar", "btnImprimir"},
          [](CatalogFixture &f, qlonglong company, const QString &key, const QString &name) {
              // The new id is dropped; only the stored row matters to the institution screen.
              addInstitution(f, company, key, name);
          }}},
        {QStringLiteral("TInstructores"),
         {QStringLiteral("Instructores"),
          opener<TInstructores>(),
          {"btnNuevo", "btnGuardar", "btnEliminar", "btnImprimir"},
          // An instructor is known by name; each belongs to an institution of its company.
          [](CatalogFixture &f, qlonglong company, const QString &key, const QString &name) {
              // The institution's key gets an "INS-" prefix and takes the instructor's name as its
              // own name. The instructor itself stores no key, only its name.
              const qlonglong institution = addInstitution(f, company, QStringLiteral("INS-") + key, name);
              // The instructor is linked to the institution just made, stored as 'N' for externo
              // and 'A' for estatus.
              f.session->exec(QStringLiteral("INSERT INTO capa_instructor (empresa, nombre, idinstitucion, externo, "
                                             "estatus) VALUES (?, ?, ?, 'N', 'A')"),
                              {company, name, institution});
          },
          "txtNombre",
          QStringLiteral("BETA")}},
        {QStringLiteral("TCurso"),
         {QStringLiteral("Cursos"),
          opener<TCurso>(),
          {"btnNuevo", "btnGuardar", "btnEliminar", "btnImprimir"},
          inserting("INSERT INTO capa_curso (empresa, clave, nombre) VALUES (?, ?, ?)")}},
        {QStringLiteral("TTemario"),
         {QStringLiteral("Temarios / Contenido del Curso"),
          opener<TTemario>(),
          {"btnNuevo", "btnGuardar", "btnEliminar", "btnImprimir"},
          [](CatalogFixture &f, qlonglong company, const QString &, const QString &name) {
              // The key is ignored: a syllabus is stored by company and name alone, which is why
              // this screen shows "BETA" in txtNombre.
              f.session->exec(QStringLiteral("INSERT INTO capa_temario (empresa, nombre) VALUES (?, ?)"),
                              {company, name});
          },
          "txtNombre",
          QStringLiteral("BETA")}},
        {QStringLiteral("TTemarioInterno"),
         {QStringLiteral("Temario Interno"),
          opener<TTemarioInterno>(),
          {"btnNuevo", "btnGuardar", "btnEliminar", "btnImprimir"},
          inserting("INSERT INTO capa_temariointerno (empresa, clave, nombre) VALUES (?, ?, ?)")}},
    };
    return all;
}

// An unknown name ends the run through qFatal, so a misspelt screen in a data row stops at once
// instead of yielding an entry with no opener.
const Screen &screen(const QString &name)
{
    const auto found = screens().constFind(name);
    if (found == screens().constEnd())
        qFatal("no screen %s", qPrintable(name));
    return *found;
}

// Checks the screen's own buttons in the order Nuevo, Guardar, Eliminar, Imprimir, so each
// expected list in the data rows must follow that order and leave out the disabled ones.
QStringList enabledButtons(QWidget *s, const Screen &screen)
{
    QStringList names;
    for (const char *name : screen.buttons)
        if (CatalogFixture::control(s, name)->isEnabled())
            names << QString::fromLatin1(name);
    return names;
}

// Adds a row "engine/screen/what" for every engine.
template <typename... Values>
void addRows(const char *screenName, const char *what, Values &&...values)
{
    // Adds one row per engine from testEngines(), named engine/screen/what. The fold expression
    // streams the engine as an int, then the screen name, then each value in turn, so `values`
    // must match the columns that come after "engine" and "screen", in order and type.
    for (Engine e : test::testEngines())
        ((QTest::addRow("%s/%s/%s", qPrintable(test::engineName(e)), screenName, what)
          << int(e) << QString::fromLatin1(screenName))
         << ... << values);
}

// The warning a print must give while the catalog has no rows for the company.
const QString nothingToPrint = QStringLiteral("El Reporte no puede ser generado, no se encontro información.");

} // namespace

class TestCatalogScreens : public QObject {
    Q_OBJECT

private slots:
    // Every catalog is titled with what it keeps and the company it works on.
    void titledWithCaptionAndCompany_data()
    {
        // One row per table entry; QHash gives no fixed order, so the order of the rows can vary,
        // which these independent rows allow.
        QTest::addColumn<QString>("screen");
        for (auto it = screens().constBegin(); it != screens().constEnd(); ++it)
            QTest::newRow(qPrintable(it.key())) << it.key();
    }
    void titledWithCaptionAndCompany()
    {
        QFETCH(QString, screen);
        CatalogFixture f(Engine::SQLite);
        // Runs on SQLite only, since the title does not depend on the engine.
        const auto s = ::screen(screen).open(f);
        QCOMPARE(s->windowTitle(), ::screen(screen).caption + QStringLiteral(" -- ") + f.companyName);
        QCOMPARE(s->objectName(), screen);
    }

    // The buttons the user's options leave enabled: on opening, after "Nuevo" and after choosing
    // another record, the options alone decide.
    void permissionsPerOption_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QStringList>("enabled");
        using L = QStringList;
        // For TLugar, Nuevo stays enabled whatever the options. L2 alone adds nothing, L1 with L4
        // adds only printing, and saving needs L1 and L2 together, so neither option grants it
        // alone.
        addRows("TLugar", "none", L{}, L{"btnNuevo"});
        addRows("TLugar", "L2 without L1", L{"L2"}, L{"btnNuevo"});
        addRows("TLugar", "L1 without L2", L{"L1", "L4"}, L{"btnNuevo", "btnImprimirL"});
        addRows("TLugar", "L1 and L2", L{"L1", "L2"}, L{"btnNuevo", "btnGuardarLugar"});
        addRows("TLugar", "L3", L{"L3"}, L{"btnNuevo", "btnBorraLugar"});
        // The options of another catalog grant nothing beyond what no options grant.
        addRows("TLugar", "options of course types", L{"S1", "S2", "S3", "S4"}, L{"btnNuevo"});

        addRows("TTipoCurso", "none", L{}, L{"btnNuevo"});
        addRows("TTipoCurso", "S1 without S2", L{"S1"}, L{"btnNuevo"});
        // S3 enables deleting; S2 without S1 does not enable saving.
        addRows("TTipoCurso", "S2 without S1", L{"S2", "S3"}, L{"btnNuevo", "btnEliminarTC"});
        addRows("TTipoCurso", "S1 and S2", L{"S1", "S2"}, L{"btnNuevo", "btnGuardaTC"});
        addRows("TTipoCurso", "S4", L{"S4"}, L{"btnNuevo", "btnImprimirTC"});
        addRows("TTipoCurso", "options of places", L{"L1", "L2", "L3", "L4"}, L{"btnNuevo"});

        // Unlike places and course types, here even Nuevo needs an option: each of A1 to A4
        // enables exactly one button.
        addRows("TInstitucion", "none", L{}, L{});
        addRows("TInstitucion", "A1", L{"A1"}, L{"btnNuevo"});
        addRows("TInstitucion", "A2", L{"A2"}, L{"btnGuardar"});
        addRows("TInstitucion", "A3", L{"A3"}, L{"btnEliminar"});
        addRows("TInstitucion", "A4", L{"A4"}, L{"btnImprimir"});
        addRows("TInstitucion", "B1-B4", L{"B1", "B2", "B3", "B4"}, L{});

        addRows("TInstructores", "none", L{}, L{});
        addRows("TInstructores", "B1", L{"B1"}, L{"btnNuevo"});
        addRows("TInstructores", "B2", L{"B2"}, L{"btnGuardar"});
        addRows("TInstructores", "B3", L{"B3"}, L{"btnEliminar"});
        addRows("TInstructores", "B4", L{"B4"}, L{"btnImprimir"});
        // Another catalog's options open nothing here.
        addRows("TInstructores", "A1-A4", L{"A1", "A2", "A3", "A4"}, L{});

        // C1 and C2 together enable both Nuevo and Guardar.
        addRows("TCurso", "C4", L{"C4"}, L{"btnImprimir"});
        addRows("TCurso", "C1C2", L{"C1", "C2"}, L{"btnNuevo", "btnGuardar"});
        addRows("TCurso", "C3", L{"C3"}, L{"btnEliminar"});
        addRows("TCurso", "other function", L{"L1", "L4"}, L{});

        // Guardar is enabled under every option listed; Nuevo additionally needs T2 together with
        // T1.
        addRows("TTemario", "T1 alone", L{"T1"}, L{"btnGuardar"});
        addRows("TTemario", "T1 and T2", L{"T1", "T2"}, L{"btnNuevo", "btnGuardar"});
        addRows("TTemario", "T3", L{"T3"}, L{"btnGuardar", "btnEliminar"});
        addRows("TTemario", "T4", L{"T4"}, L{"btnGuardar", "btnImprimir"});

        // No option governs these: every user may use every button.
        const L all{"btnNuevo", "btnGuardar", "btnEliminar", "btnImprimir"};
        // withOptions still runs with an empty list, so the user is "ana" with a profile that
        // grants nothing, and yet every button is enabled.
        addRows("TUnidadMedida", "no options", L{}, all);
        addRows("TCatalogoAreas", "no options", L{}, all);
        addRows("TTemarioInterno", "no options", L{}, all);
    }
    void permissionsPerOption()
    {
        QFETCH(int, engine);
        QFETCH(QString, screen);
        QFETCH(QStringList, options);
        QFETCH(QStringList, enabled);
        const Screen &under = ::screen(screen);
        CatalogFixture f(static_cast<Engine>(engine));
        // Both records go into company 1 before the screen opens, so its list already holds them;
        // row 1 is expected to be the (B, BETA) record, which the shown-field check below
        // confirms.
        under.add(f, 1, QStringLiteral("A"), QStringLiteral("ALFA"));
        under.add(f, 1, QStringLiteral("B"), QStringLiteral("BETA"));
        // Each option is stored with its first letter as the function, e.g. "L2" under "L". This
        // has to happen before open, since handOver gives the screen the fixture's user, now
        // "ana".
        f.withOptions(options);
        const auto s = under.open(f);
        QCOMPARE(enabledButtons(s.get(), under), enabled);
        // Neither a new record nor another row changes what the options allow.
        CatalogFixture::press(s.get(), "btnNuevo");
        QCOMPARE(enabledButtons(s.get(), under), enabled);
        // setCurrentRow reports whether the row could be chosen, so a list with fewer than two
        // rows fails here.
        QVERIFY(s->list()->setCurrentRow(1));
        QCOMPARE(CatalogFixture::control<QWidget>(s.get(), under.shownField)->property("text").toString(),
                 under.shownValue);
        QCOMPARE(enabledButtons(s.get(), under), enabled);
    }

    // With nothing to print the user is told so; otherwise the screen's definition prints the company's
    // records (and no other company's) with the company's name, employer registration and tax id.
    void printsTheCatalogueToPdf_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("definition");
        // The report footer row given a text of the company ("" for none), and that text.
        QTest::addColumn<QString>("footerReport");
        QTest::addColumn<QString>("footerText");
        // Besides these, every row also expects the company name, employer registration, tax id
        // and both company-1 record names.
        QTest::addColumn<QStringList>("expected"); // besides the company's data and the two records' names
        using L = QStringList;
        // Only places and course types get a footer text; it goes at the top of the named report's
        // footer row.
        addRows("TLugar", "places", QStringLiteral("btnImprimirL"), QStringLiteral("capaCatalogoLugar.fr3"),
                QStringLiteral("Lugares Catalogo"), QStringLiteral("Instalaciones de capacitacion"),
                L{QStringLiteral("CATÁLOGO DE LUGARES"), QStringLiteral("Total de lugares: 2")});
        addRows("TTipoCurso", "course types", QStringLiteral("btnImprimirTC"),
                QStringLiteral("capaCatalogoTipoCurso.fr3"), QStringLiteral("Tipo Curso"),
                QStringLiteral("Revisado por la Comision Mixta"),
                L{QStringLiteral("CATÁLOGO DE TIPOS DE CURSO / COMPETENCIAS"),
                  QStringLiteral("Total de tipos de curso: 2"), QStringLiteral("Página 1 de 1")});
        // The two company-1 records are each stored with valor 10, and the total shows 20.00; the
        // empty strings mean no footer text is set.
        addRows("TUnidadMedida", "activities", QStringLiteral("btnImprimir"),
                QStringLiteral("capaCatalogoUnidadMedida.fr3"), QString(), QString(),
                L{QStringLiteral("K1"), QStringLiteral("2.5000"), QStringLiteral("Total de actividades: 2"),
                  QStringLiteral("Total de créditos: 20.00")});
        addRows("TCatalogoAreas", "areas", QStringLiteral("btnImprimir"), QStringLiteral("capaCatalogoArea.fr3"),
                QString(), QString(), L{QStringLiteral("Total de áreas: 2")});
        addRows("TInstitucion", "institutions", QStringLiteral("btnImprimir"),
                QStringLiteral("capaCatalogoInstitucion.fr3"), QString(), QString(), L{});
        addRows("TInstructores", "instructors", QStringLiteral("btnImprimir"),
                QStringLiteral("capaCatalogoInstructor.fr3"), QString(), QString(), L{});
        addRows("TTemario", "syllabi", QStringLiteral("btnImprimir"), QStringLiteral("capaCatalogoTemarios.fr3"),
                QString(), QString(), L{});
        addRows("TTemarioInterno", "internal syllabi", QStringLiteral("btnImprimir"),
                QStringLiteral("capaCatalogoTemarioInterno.fr3"), QString(), QString(), L{});
    }
    void printsTheCatalogueToPdf()
    {
        QFETCH(int, engine);
        QFETCH(QString, screen);
        QFETCH(QString, button);
        QFETCH(QString, definition);
        QFETCH(QString, footerReport);
        QFETCH(QString, footerText);
        QFETCH(QStringList, expected);
        const Screen &under = ::screen(screen);
        CatalogFixture f(static_cast<Engine>(engine));
        // The employer registration is put into the values lookup the screen context reads, next
        // to the name and tax id the fixture sets.
        f.values.insert(QStringLiteral("RegistroPatronalEmpresa"), QStringLiteral("Y5412345109"));
        // setFooterText first seeds the company's footer rows when fewer than two exist; the check
        // fails if seeding fails.
        if (!footerReport.isEmpty())
            QVERIFY(f.setFooterText(footerReport, CatalogFixture::FooterPlace::Top, footerText));
        // Prints go to a PDF through printPdf, using the company's footer texts.
        f.printToPdf(CatalogFixture::FooterTexts::Company);
        const auto s = under.open(f);
        const QByteArray printButton = button.toLatin1();

        CatalogFixture::press(s.get(), printButton.constData());
        QCOMPARE(f.messages.messages.size(), 1);
        QCOMPARE(f.messages.messages.first().text, nothingToPrint);
        QCOMPARE(f.messages.messages.first().title, QStringLiteral("¡Atención!"));
        // printout is set only when the report route runs, so an empty definition shows that
        // nothing was sent to print.
        QVERIFY(f.printout.definition.isEmpty());

        // A name with single quotes checks that quoting survives the query and the report. The
        // company-2 record must not appear in company 1's print.
        under.add(f, 1, QStringLiteral("K1"), QStringLiteral("PRIMERO 'UNO'"));
        under.add(f, 1, QStringLiteral("K2"), QStringLiteral("SEGUNDO"));
        under.add(f, 2, QStringLiteral("K9"), QStringLiteral("DE OTRA EMPRESA"));
        f.messages.clear();
        CatalogFixture::press(s.get(), printButton.constData());
        // Engine errors are checked first, so their first description is what a failure shows.
        QVERIFY2(f.db.errors.errors.isEmpty(), qPrintable(f.db.errors.errors.value(0).description));
        QVERIFY(f.messages.messages.isEmpty());
        QCOMPARE(f.printout.definition, definition);
        QVERIFY(!f.printout.pages.isEmpty());
        // The pages are joined with form feeds, so a wanted text is found on any page.
        const QString text = f.printout.text();
        expected << f.companyName << QStringLiteral("Y5412345109") << QStringLiteral("MIN030515924")
                 << QStringLiteral("PRIMERO 'UNO'") << QStringLiteral("SEGUNDO");
        if (!footerText.isEmpty())
            expected << footerText;
        for (const QString &wanted : std::as_const(expected))
            QVERIFY2(text.contains(wanted), qPrintable(wanted + QStringLiteral("\n") + text));
        QVERIFY(!text.contains(QStringLiteral("DE OTRA EMPRESA")));
    }

    // A new record saved for every company goes to each company that lacks its key, in order, with one
    // confirmation each; a company that has the key keeps its own record and is passed over in silence.
    void savesForEveryCompanyWithoutTheKey_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("keySql");  // counts the records with the key (the one parameter)
        QTest::addColumn<QString>("nameSql"); // the name of a company's record with the key (company, key)
        addRows("TLugar", "places", QStringLiteral("SELECT count(*) FROM capa_lugar WHERE idlugar = ?"),
                QStringLiteral("SELECT lugar FROM capa_lugar WHERE empresa = ? AND idlugar = ?"));
        addRows("TTipoCurso", "course types",
                QStringLiteral("SELECT count(*) FROM capa_tipocurso WHERE idtipocurso = ?"),
                QStringLiteral("SELECT nombre FROM capa_tipocurso WHERE empresa = ? AND idtipocurso = ?"));
        addRows("TCatalogoAreas", "areas", QStringLiteral("SELECT count(*) FROM capa_catalogoarea WHERE clave = ?"),
                QStringLiteral("SELECT nombre FROM capa_catalogoarea WHERE empresa = ? AND clave = ?"));
        addRows("TInstitucion", "institutions", QStringLiteral("SELECT count(*) FROM capa_institucion WHERE clave = ?"),
                QStringLiteral("SELECT nombre FROM capa_institucion WHERE empresa = ? AND clave = ?"));
        // Instructors are known by name: the key is the name, and the institution tells them apart.
        addRows("TInstructores", "instructors", QStringLiteral("SELECT count(*) FROM capa_instructor WHERE nombre = ?"),
                QStringLiteral("SELECT n.nombre FROM capa_instructor i JOIN capa_institucion n ON n.idinstitucion = "
                               "i.idinstitucion WHERE i.empresa = ? AND i.nombre = ?"));
    }
    void savesForEveryCompanyWithoutTheKey()
    {
        QFETCH(int, engine);
        QFETCH(QString, screen);
        QFETCH(QString, keySql);
        QFETCH(QString, nameSql);
        const Screen &under = ::screen(screen);
        CatalogFixture f(static_cast<Engine>(engine));
        // Instructors have no key field: their name acts as the key, and their institution's name
        // is what tells the two companies' records apart.
        const bool byName = screen == QLatin1String("TInstructores");
        const QString key = byName ? QStringLiteral("LUISA") : QStringLiteral("COMUN");
        const QString own = byName ? QStringLiteral("PROPIA") : QStringLiteral("PROPIO");
        // Company 2 already has the key, so it must be skipped and keep its own record; for
        // instructors the name is the key, and the institution name set next becomes `own`.
        under.add(f, 2, key, byName ? key : own);
        if (byName)
            f.session->exec(QStringLiteral("UPDATE capa_institucion SET nombre = ? WHERE empresa = 2"), {own});
        // The company-1 institution is named "COMPARTIDO", so nameSql gives the same answer for
        // instructors as for the other catalogs.
        const qlonglong institution =
            byName ? addInstitution(f, 1, QStringLiteral("COMPARTIDA"), QStringLiteral("COMPARTIDO")) : 0;
        const auto s = under.open(f);

        CatalogFixture::press(s.get(), "btnNuevo");
        if (byName) {
            edit(s.get(), "txtNombre")->setText(key);
            edit(s.get(), "txtIdInstitucion")->setText(QString::number(institution));
        } else {
            edit(s.get(), "txtClave")->setText(key);
            // Some screens keep the name in a multi-line txtNombre; otherwise TLugar names it
            // txtLugar and the rest txtNombre.
            if (auto *lines = s->findChild<QPlainTextEdit *>(QStringLiteral("txtNombre")))
                lines->setPlainText(QStringLiteral("COMPARTIDO"));
            else
                edit(s.get(), screen == QLatin1String("TLugar") ? "txtLugar" : "txtNombre")
                    ->setText(QStringLiteral("COMPARTIDO"));
        }
        // Ticking chkTodasE asks the save to be made for every company.
        CatalogFixture::control<QCheckBox>(s.get(), "chkTodasE")->setChecked(true);
        // The second listed button is each screen's save button.
        CatalogFixture::press(s.get(), under.buttons.at(1));

        // companies() yields every company in order with its trimmed name; all but company 2,
        // which has the key, must confirm, one message each, in that order.
        QStringList confirmations;
        const auto companies = f.companies();
        for (const auto &[company, name] : companies)
            if (company != 2)
                confirmations << CatalogFixture::savedIn(company, name);
        QCOMPARE(f.messages.texts(), confirmations);
        // One record per company with the key, company 2's pre-existing one included, means no
        // company got a duplicate.
        QCOMPARE(f.count(keySql, {key}), companies.size());
        QCOMPARE(f.session->scalar(nameSql, {2, key}).toString(), own);
        QCOMPARE(f.session->scalar(nameSql, {1, key}).toString(), QStringLiteral("COMPARTIDO"));
        // The list shows what was stored: the company's one record.
        QCOMPARE(s->list()->rowCount(), 1);
        QCOMPARE(test::rowOf(s->list(), under.keyColumn, key), 0);
    }
};

QTEST_MAIN(TestCatalogScreens)
#include "tst_catalogscreens.moc"
