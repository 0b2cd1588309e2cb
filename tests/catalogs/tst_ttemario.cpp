/*
 * Exercises the TTemario documents screen through CatalogFixture on each test database engine.
 * Helpers insert capa_temario rows directly and count them per company. The tests drive the
 * screen's named line edits and buttons, then compare the captured messages, the stored rows and
 * the enabled buttons. Besides saving and deleting, they cover per-option permissions set with
 * f.withOptions, saving one document for every company, and the Abrir button, whose openUrl hook
 * the tests replace so that no real desktop program starts. Confirmations are pre-answered through
 * f.messages.answer, and f.printToPdf is called before the screen opens.
 */
#include "CatalogFixture.h"
#include "catalogs/TCatalogos.h"
#include "catalogs/TTemario.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QTest>

using namespace capa;
using test::CatalogFixture;
using test::edit;

namespace {

// Inserts a document straight into capa_temario, with a description built from its name, and
// returns the generated idtemario so tests can attach courses to it.
qlonglong addDocument(CatalogFixture &f, const QString &name, qlonglong company = 1, const QString &location = {},
                      const QString &folder = {})
{
    f.session->exec(QStringLiteral("INSERT INTO capa_temario (empresa, nombre, descripcion, ubicacion, carpeta) "
                                   "VALUES (?, ?, ?, ?, ?)"),
                    {company, name, QStringLiteral("Descripción de ") + name, location, folder});
    return f.session->lastInsertId(QStringLiteral("capa_temario"), QStringLiteral("idtemario"));
}

// Counts one company's documents only, so rows of other companies never affect the check.
qlonglong documents(CatalogFixture &f, qlonglong company = 1)
{
    return f.count(QStringLiteral("SELECT count(*) FROM capa_temario WHERE empresa = ?"), {company});
}

// The expected lists in permissionsPerOption follow the order of these four buttons.
QStringList enabledButtons(QWidget *s)
{
    return test::enabledButtons(s, {"btnNuevo", "btnGuardar", "btnEliminar", "btnImprimir"});
}

const QString saved = QStringLiteral("Datos guardados para la empresa 1-MINERA DEL NORTE.");
// Refusal when the company already has a document with that name; in
// savesForEveryCompanyWithoutTheName it is the message expected for company 2.
const QString nameTaken = QStringLiteral("Ya existe un temario con ese nombre, por favor capture otro nombre.");

} // namespace

class TestTTemario : public QObject {
    Q_OBJECT

private slots:
    void newEditAndDelete_data() { test::addEngineRows(); }
    void newEditAndDelete()
    {
        CatalogFixture f(test::currentEngine());
        // A real temporary file, because picking a document file fills the location and folder
        // from its path.
        QTemporaryDir files;
        const QString manual = files.filePath(QStringLiteral("manual seguridad.pdf"));
        // Creates an empty file; only its existence and path matter.
        QFile(manual).open(QIODevice::WriteOnly);
        auto s = f.open<TTemario>();
        // With nothing shown there is nothing to edit until "Nuevo".
        QVERIFY(!CatalogFixture::control<QGroupBox>(s.get(), "grpArchivos")->isEnabled());
        QVERIFY(!CatalogFixture::control(s.get(), "btnGuardar")->isEnabled());

        CatalogFixture::press(s.get(), "btnNuevo");
        QVERIFY(CatalogFixture::control<QGroupBox>(s.get(), "grpArchivos")->isEnabled());
        QVERIFY(CatalogFixture::control(s.get(), "btnGuardar")->isEnabled());
        QVERIFY(!CatalogFixture::control<QCheckBox>(s.get(), "chkTodasE")->isHidden());
        // The name carries quotes, parentheses and a comment marker; it must be stored and shown
        // exactly as typed, with its case kept.
        const QString name = QStringLiteral("Manual O'Brien'); --");
        QTest::keyClicks(edit(s.get(), "txtNombre"), name);
        edit(s.get(), "txtDescripcion")->setText(QStringLiteral("Operación \"segura\" 100%"));
        // useDocumentFile fills txtUbicacion with the absolute file path and txtCarpeta with its
        // folder, both in native separators.
        s->useDocumentFile(manual);
        QCOMPARE(edit(s.get(), "txtUbicacion")->text(), QDir::toNativeSeparators(QFileInfo(manual).absoluteFilePath()));
        QCOMPARE(edit(s.get(), "txtCarpeta")->text(), QDir::toNativeSeparators(QFileInfo(manual).absolutePath()));
        CatalogFixture::press(s.get(), "btnGuardar");
        // A save gives two messages: the per-company confirmation, then a closing Datos guardados.
        QCOMPARE(f.messages.texts(), (QStringList{saved, QStringLiteral("Datos guardados")}));
        ResultSet rows = f.session->query(QStringLiteral(
            "SELECT idtemario, nombre, descripcion, ubicacion, carpeta FROM capa_temario WHERE empresa = 1"));
        QCOMPARE(rows.rows.size(), 1);
        QCOMPARE(rows.rows[0][1].toString(), name);
        QCOMPARE(rows.rows[0][2].toString(), QStringLiteral("Operación \"segura\" 100%"));
        QCOMPARE(rows.rows[0][3].toString(), QDir::toNativeSeparators(QFileInfo(manual).absoluteFilePath()));
        // After saving, txtId holds the generated id, so the screen now shows the stored row and
        // the next save updates it.
        QCOMPARE(edit(s.get(), "txtId")->text(), rows.rows[0][0].toString());
        QCOMPARE(edit(s.get(), "txtNombre")->text(), name);
        // The every-company box is offered only for new documents and is hidden once one is
        // loaded.
        QVERIFY(CatalogFixture::control<QCheckBox>(s.get(), "chkTodasE")->isHidden());

        // The shown document is updated, not copied.
        f.messages.clear();
        edit(s.get(), "txtDescripcion")->setText(QStringLiteral("Revisión 2"));
        CatalogFixture::press(s.get(), "btnGuardar");
        QCOMPARE(f.messages.texts(), (QStringList{saved, QStringLiteral("Datos guardados")}));
        QCOMPARE(documents(f), 1);
        QCOMPARE(f.session->scalar(QStringLiteral("SELECT descripcion FROM capa_temario")).toString(),
                 QStringLiteral("Revisión 2"));

        f.messages.clear();
        // Declining the confirmation keeps the document; the next press, answered yes, deletes it.
        f.messages.answer(false);
        CatalogFixture::press(s.get(), "btnEliminar");
        QCOMPARE(documents(f), 1);
        f.messages.answer(true);
        CatalogFixture::press(s.get(), "btnEliminar");
        QCOMPARE(f.messages.texts().last(), QStringLiteral("Temario Borrado"));
        QCOMPARE(documents(f), 0);
        // After the delete the screen shows nothing: empty id and Guardar disabled, as before
        // Nuevo.
        QVERIFY(edit(s.get(), "txtId")->text().isEmpty());
        QVERIFY(!CatalogFixture::control(s.get(), "btnGuardar")->isEnabled());
    }

    // Both rows fail before any insert: a name of blanks is missing, and " Manual base " is
    // trimmed before it is matched against the seeded Manual base.
    void refusesSave_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        for (Engine e : test::testEngines()) {
            const QString n = test::engineName(e);
            QTest::addRow("%s/no name", qPrintable(n))
                << int(e) << QStringLiteral("  ") << QStringLiteral("Los campos marcados con * son requeridos.");
            QTest::addRow("%s/name taken", qPrintable(n)) << int(e) << QStringLiteral(" Manual base ") << nameTaken;
        }
    }
    // Only the seeded document remains, whichever check refused the save.
    void refusesSave()
    {
        QFETCH(int, engine);
        QFETCH(QString, name);
        QFETCH(QString, message);
        CatalogFixture f(static_cast<Engine>(engine));
        addDocument(f, QStringLiteral("Manual base"));
        auto s = f.open<TTemario>();
        CatalogFixture::press(s.get(), "btnNuevo");
        edit(s.get(), "txtNombre")->setText(name);
        CatalogFixture::press(s.get(), "btnGuardar");
        QCOMPARE(f.messages.texts(), QStringList{message});
        QCOMPARE(documents(f), 1);
    }

    // Renaming a document to another one's name fails in the database: reported, never confirmed.
    void failedUpdateIsNotConfirmed_data() { test::addEngineRows(); }
    void failedUpdateIsNotConfirmed()
    {
        CatalogFixture f(test::currentEngine());
        addDocument(f, QStringLiteral("Alfa"));
        addDocument(f, QStringLiteral("Beta"));
        auto s = f.open<TTemario>();
        QCOMPARE(edit(s.get(), "txtNombre")->text(), QStringLiteral("Alfa"));
        edit(s.get(), "txtNombre")->setText(QStringLiteral("Beta"));
        CatalogFixture::press(s.get(), "btnGuardar");
        // No message at all: the database error is recorded in f.db.errors instead, and neither
        // confirmation appears.
        QCOMPARE(f.messages.texts(), QStringList{});
        QCOMPARE(f.db.errors.errors.size(), 1);
        // Alfa keeps its name in the table, while the field still shows Beta.
        QCOMPARE(f.count(QStringLiteral("SELECT count(*) FROM capa_temario WHERE nombre = 'Alfa'")), 1);
        QCOMPARE(edit(s.get(), "txtNombre")->text(), QStringLiteral("Beta"));
    }

    // A document may hold the content of courses of several companies: any of them keeps it.
    void deletionGuardedByCoursesOfEveryCompany_data()
    {
        // Rows: a course in company 1 or company 2 keeps the single document (left 1); with no
        // course it is deleted (left 0).
        QTest::addColumn<int>("engine");
        QTest::addColumn<int>("courseCompany"); // 0: no course
        QTest::addColumn<QString>("message");
        QTest::addColumn<qlonglong>("left");
        const QString inUse = QStringLiteral("No puede eliminar el temario porque esta asignado a un curso.");
        for (Engine e : test::testEngines()) {
            const QString n = test::engineName(e);
            QTest::addRow("%s/course of the company", qPrintable(n)) << int(e) << 1 << inUse << qlonglong(1);
            QTest::addRow("%s/course of another company", qPrintable(n)) << int(e) << 2 << inUse << qlonglong(1);
            QTest::addRow("%s/no course", qPrintable(n))
                << int(e) << 0 << QStringLiteral("Temario Borrado") << qlonglong(0);
        }
    }
    void deletionGuardedByCoursesOfEveryCompany()
    {
        QFETCH(int, engine);
        QFETCH(int, courseCompany);
        QFETCH(QString, message);
        QFETCH(qlonglong, left);
        CatalogFixture f(static_cast<Engine>(engine));
        const qlonglong id = addDocument(f, QStringLiteral("Compartido"));
        // The course refers to the document by the idtemario that addDocument returned.
        if (courseCompany != 0)
            f.session->exec(
                QStringLiteral("INSERT INTO capa_curso (empresa, clave, nombre, idtemario) VALUES (?, 'C1', 'C', ?)"),
                {courseCompany, id});
        auto s = f.open<TTemario>();
        // Yes is pre-answered, so only the course check can stop the delete.
        f.messages.answer(true);
        CatalogFixture::press(s.get(), "btnEliminar");
        QCOMPARE(f.messages.texts().last(), message);
        QCOMPARE(documents(f), left);
    }

    void deleteWithNothingShown_data() { test::addEngineRows(); }
    // With no documents the screen opens with nothing shown, and Eliminar reports that instead of
    // deleting.
    void deleteWithNothingShown()
    {
        CatalogFixture f(test::currentEngine());
        auto s = f.open<TTemario>();
        CatalogFixture::press(s.get(), "btnEliminar");
        QCOMPARE(f.messages.texts(), QStringList{QStringLiteral("Debe seleccionar un temario a eliminar.")});
    }

    // Each row lists the option codes granted and the buttons then enabled: Nuevo needs both T1
    // and T2, T3 enables Eliminar, T4 enables Imprimir, and codes with another letter grant
    // nothing.
    void permissionsPerOption_data()
    {
        CatalogFixture::addOptionColumns();
        for (Engine e : test::testEngines()) {
            const QString n = test::engineName(e);
            // "Guardar" follows the shown document, not an option.
            QTest::addRow("%s/none", qPrintable(n)) << int(e) << QStringList{} << QStringList{"btnGuardar"};
            QTest::addRow("%s/T1 alone", qPrintable(n)) << int(e) << QStringList{"T1"} << QStringList{"btnGuardar"};
            QTest::addRow("%s/T2 alone", qPrintable(n)) << int(e) << QStringList{"T2"} << QStringList{"btnGuardar"};
            QTest::addRow("%s/T1 and T2", qPrintable(n))
                << int(e) << QStringList{"T1", "T2"} << QStringList{"btnNuevo", "btnGuardar"};
            QTest::addRow("%s/T3", qPrintable(n))
                << int(e) << QStringList{"T3"} << QStringList{"btnGuardar", "btnEliminar"};
            QTest::addRow("%s/T4", qPrintable(n))
                << int(e) << QStringList{"T4"} << QStringList{"btnGuardar", "btnImprimir"};
            QTest::addRow("%s/other letters", qPrintable(n))
                << int(e) << QStringList{"A1", "A2", "A3", "A4"} << QStringList{"btnGuardar"};
        }
    }
    void permissionsPerOption()
    {
        QFETCH(int, engine);
        QFETCH(QStringList, options);
        QFETCH(QStringList, enabled);
        CatalogFixture f(static_cast<Engine>(engine));
        // One document is seeded so something is shown and Guardar is enabled in every row.
        addDocument(f, QStringLiteral("Uno"));
        // Set before opening; the buttons are checked straight after open.
        f.withOptions(options);
        auto s = f.open<TTemario>();
        QCOMPARE(enabledButtons(s.get()), enabled);
    }

    void savesForEveryCompanyWithoutTheName_data() { test::addEngineRows(); }
    // With chkTodasE checked, the document is saved once per company. Company 2 already has Común,
    // so it is refused there and keeps its own location, while every other company gets a new row.
    void savesForEveryCompanyWithoutTheName()
    {
        CatalogFixture f(test::currentEngine());
        addDocument(f, QStringLiteral("Común"), 2, QStringLiteral("propio.pdf"));
        auto s = f.open<TTemario>();
        CatalogFixture::press(s.get(), "btnNuevo");
        edit(s.get(), "txtNombre")->setText(QStringLiteral("Común"));
        edit(s.get(), "txtUbicacion")->setText(QStringLiteral("compartido.pdf"));
        CatalogFixture::control<QCheckBox>(s.get(), "chkTodasE")->setChecked(true);
        CatalogFixture::press(s.get(), "btnGuardar");
        const auto companies = f.companies();
        // The count equals the number of companies: one new row for each company except 2, plus
        // company 2's existing row.
        QCOMPARE(f.count(QStringLiteral("SELECT count(*) FROM capa_temario WHERE nombre = 'Común'")), companies.size());
        QCOMPARE(f.session->scalar(QStringLiteral("SELECT ubicacion FROM capa_temario WHERE empresa = 2")).toString(),
                 QStringLiteral("propio.pdf"));
        // One message per company, in order, then the closing one.
        QStringList expected;
        // Per-company messages follow the order of f.companies(); company 2's is nameTaken.
        for (const auto &[company, name] : companies)
            expected << (company == 2 ? nameTaken : CatalogFixture::savedIn(company, name));
        expected << QStringLiteral("Datos guardados");
        QCOMPARE(f.messages.texts(), expected);
    }

    // Nothing stored anywhere: no confirmation.
    void saveForAllThatStoresNothingIsNotConfirmed_data() { test::addEngineRows(); }
    // Every company already has Repetido, so each per-company attempt is refused with one message
    // each, no row is added and the closing confirmation is left out.
    void saveForAllThatStoresNothingIsNotConfirmed()
    {
        CatalogFixture f(test::currentEngine());
        // Seeds one Repetido for every company listed in empresas.
        const ResultSet companies = f.session->query(QStringLiteral("SELECT empresa FROM empresas"));
        for (const Row &row : companies.rows)
            addDocument(f, QStringLiteral("Repetido"), row.value(0).toLongLong());
        auto s = f.open<TTemario>();
        CatalogFixture::press(s.get(), "btnNuevo");
        edit(s.get(), "txtNombre")->setText(QStringLiteral("Repetido"));
        CatalogFixture::control<QCheckBox>(s.get(), "chkTodasE")->setChecked(true);
        CatalogFixture::press(s.get(), "btnGuardar");
        QVERIFY(!f.messages.texts().contains(QStringLiteral("Datos guardados")));
        QCOMPARE(f.messages.texts().size(), companies.rows.size());
        QCOMPARE(f.count(QStringLiteral("SELECT count(*) FROM capa_temario")), companies.rows.size());
    }

    // Rows cover which path Abrir picks: an existing file wins, a missing file is reported even
    // when its folder exists, a folder alone is opened, and a missing folder or no path at all
    // gives its own message.
    void opensTheDocumentWithTheDesktop_data()
    {
        QTest::addColumn<bool>("withFile");
        QTest::addColumn<bool>("fileExists");
        QTest::addColumn<bool>("withFolder");
        QTest::addColumn<bool>("folderExists");
        QTest::addColumn<QString>("opens");   // "file", "folder" or "" for nothing
        QTest::addColumn<QString>("message"); // its start, with %1 for the path
        QTest::newRow("file") << true << true << true << true << QStringLiteral("file") << QString();
        QTest::newRow("missing file") << true << false << true << true << QString()
                                      << QStringLiteral("No se encontró el archivo del temario: %1");
        QTest::newRow("folder only") << false << false << true << true << QStringLiteral("folder") << QString();
        QTest::newRow("missing folder") << false << false << true << false << QString()
                                        << QStringLiteral("No se encontró la carpeta del temario: %1");
        QTest::newRow("neither") << false << false << false << false << QString()
                                 << QStringLiteral("El temario no indica un archivo ni una carpeta.");
    }
    void opensTheDocumentWithTheDesktop()
    {
        QFETCH(bool, withFile);
        QFETCH(bool, fileExists);
        QFETCH(bool, withFolder);
        QFETCH(bool, folderExists);
        QFETCH(QString, opens);
        QFETCH(QString, message);
        QTemporaryDir files;
        // For missing-folder rows the folder is a child of the temporary directory that does not
        // exist, and the file path is built under whichever folder was picked.
        const QString folder = folderExists ? files.path() : files.filePath(QStringLiteral("no-existe"));
        const QString file = QDir(folder).filePath(QStringLiteral("temario.docx"));
        // Only rows with fileExists create the file; a missing-file row still stores its path.
        if (fileExists)
            QFile(file).open(QIODevice::WriteOnly);
        CatalogFixture f(Engine::SQLite);
        addDocument(f, QStringLiteral("Doc"), 1, withFile ? QDir::toNativeSeparators(file) : QString(),
                    withFolder ? QDir::toNativeSeparators(folder) : QString());
        auto s = f.open<TTemario>();
        QList<QUrl> opened;
        // Replaces the desktop call: it records each URL and reports success, so nothing real
        // opens.
        s->openUrl = [&opened](const QUrl &url) {
            opened << url;
            return true;
        };
        CatalogFixture::press(s.get(), "btnAbrir");
        if (opens.isEmpty()) {
            QVERIFY(opened.isEmpty());
            // The expected message names the stored file path if there is one, otherwise the
            // folder; messages without %1 are compared as written.
            const QString path = withFile ? QDir::toNativeSeparators(file) : QDir::toNativeSeparators(folder);
            QCOMPARE(f.messages.texts(), QStringList{message.contains(u'%') ? message.arg(path) : message});
        } else {
            QCOMPARE(f.messages.texts(), QStringList{});
            // A successful open gives exactly one local-file URL, for the file or the folder, and
            // no message.
            QCOMPARE(opened, QList<QUrl>{QUrl::fromLocalFile(opens == QLatin1String("file") ? file : folder)});
        }
    }

    void desktopRefusalIsSaid()
    {
        QTemporaryDir files;
        CatalogFixture f(Engine::SQLite);
        addDocument(f, QStringLiteral("Doc"), 1, {}, QDir::toNativeSeparators(files.path()));
        auto s = f.open<TTemario>();
        // With the hook returning false, the screen must report that the stored folder could not
        // be opened.
        s->openUrl = [](const QUrl &) { return false; };
        CatalogFixture::press(s.get(), "btnAbrir");
        QCOMPARE(f.messages.texts(), QStringList{QStringLiteral("No se pudo abrir %1 con el programa del escritorio.")
                                                     .arg(QDir::toNativeSeparators(files.path()))});
    }

    void printsTheCatalogue_data() { test::addEngineRows(); }
    void printsTheCatalogue()
    {
        CatalogFixture f(test::currentEngine());
        f.printToPdf();
        auto s = f.open<TTemario>();
        // With no documents the print is refused with a message, and no report definition is
        // loaded.
        CatalogFixture::press(s.get(), "btnImprimir");
        QCOMPARE(f.messages.texts(),
                 QStringList{QStringLiteral("El Reporte no puede ser generado, no se encontro información.")});
        QVERIFY(f.printout.definition.isEmpty());

        // Two documents of company 1, one of them used by two courses, plus one of company 2 that
        // must not appear; the totals expected are 2 documents and 2 courses.
        const qlonglong used = addDocument(f, QStringLiteral("Montacargas"), 1, QStringLiteral("/srv/temarios/mc.pdf"));
        addDocument(f, QStringLiteral("Primeros auxilios"));
        addDocument(f, QStringLiteral("De otra empresa"), 2);
        // Courses C1 and C2 both use Montacargas, which gives Cursos que los usan: 2.
        for (const char *key : {"C1", "C2"})
            f.session->exec(
                QStringLiteral("INSERT INTO capa_curso (empresa, clave, nombre, idtemario) VALUES (1, ?, 'C', ?)"),
                {QString::fromLatin1(key), used});
        CatalogFixture::press(s.get(), "btnImprimir");
        QCOMPARE(f.printout.definition, QStringLiteral("capaCatalogoTemarios.fr3"));
        // Any database error in the report queries fails the test, showing the first error's
        // description.
        QVERIFY2(f.db.errors.errors.isEmpty(), qPrintable(f.db.errors.errors.value(0).description));
        QVERIFY(f.printout.text().contains(f.companyName));
        QVERIFY(f.printout.text().contains(QStringLiteral("Montacargas")));
        QVERIFY(f.printout.text().contains(QStringLiteral("/srv/temarios/mc.pdf")));
        QVERIFY(f.printout.text().contains(QStringLiteral("Primeros auxilios")));
        QVERIFY(!f.printout.text().contains(QStringLiteral("De otra empresa")));
        QVERIFY(f.printout.text().contains(QStringLiteral("Total de temarios: 2")));
        QVERIFY(f.printout.text().contains(QStringLiteral("Cursos que los usan: 2")));
    }

    void theHubOpensIt_data() { test::addEngineRows(); }
    void theHubOpensIt()
    {
        CatalogFixture f(test::currentEngine());
        auto hub = f.open<TCatalogos>();
        QString opened;
        // whileModal runs the hub press and hands the screen that appears to the second callback,
        // which records its object name and presses btnSalir to close it.
        CatalogFixture::whileModal([&] { CatalogFixture::press(hub.get(), "btnTemarios"); },
                                   [&](QWidget *screen) {
                                       opened = screen->objectName();
                                       CatalogFixture::press(screen, "btnSalir");
                                   });
        QCOMPARE(opened, QStringLiteral("TTemario"));
    }
};

QTEST_MAIN(TestTTemario)
#include "tst_ttemario.moc"
