/*
 * Exercises the TInstructores catalog screen once per database engine, pressing named controls and
 * checking the recorded messages and the rows in capa_instructor. The helpers seed institutions
 * and instructors with plain SQL before the screen opens, so it loads them at start. The cases
 * cover insert, update and delete, the order of validation messages, duplicate names, deletion
 * refused while a course or programme in any company uses the instructor, how stored externo and
 * estatus values map onto the radio button and combo box, the signature picture check and a
 * cancelled institution lookup. Messages from opening are cleared where a test compares the full
 * list.
 */
#include "CatalogFixture.h"
#include "catalogs/TInstructores.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QRadioButton>
#include <QTest>

using namespace capa;
using test::CatalogFixture;
using test::edit;

namespace {

// Inserts an institution named "Instituto " plus the key for the given company and returns its
// generated id, which instructors use as idinstitucion.
qlonglong addInstitution(CatalogFixture &f, const QString &key, qlonglong company = 1)
{
    f.session->exec(QStringLiteral("INSERT INTO capa_institucion (empresa, clave, nombre) VALUES (?, ?, ?)"),
                    {company, key, QStringLiteral("Instituto ") + key});
    return f.session->lastInsertId(QStringLiteral("capa_institucion"), QStringLiteral("idinstitucion"));
}

// The defaults "N" and "A" are the values a fresh save writes for an internal, active instructor,
// as the first test checks.
qlonglong addInstructor(CatalogFixture &f, const QString &name, qlonglong institution,
                        const QString &externo = QStringLiteral("N"), const QString &estatus = QStringLiteral("A"),
                        qlonglong company = 1)
{
    f.session->exec(QStringLiteral("INSERT INTO capa_instructor (empresa, nombre, idinstitucion, externo, estatus) "
                                   "VALUES (?, ?, ?, ?, ?)"),
                    {company, name, institution, externo, estatus});
    return f.session->lastInsertId(QStringLiteral("capa_instructor"), QStringLiteral("idinstructor"));
}

// Message expected after every successful Guardar; it names company 1, the default company of both
// helpers.
const QString saved = QStringLiteral("Datos guardados para la empresa 1-MINERA DEL NORTE.");
// General message that follows a field-specific one when a required field is empty.
const QString required = QStringLiteral("Los campos marcados con * son requeridos.");

} // namespace

class TestTInstructores : public QObject {
    Q_OBJECT

private slots:
    void newEditAndDelete_data() { test::addEngineRows(); }
    void newEditAndDelete()
    {
        CatalogFixture f(test::currentEngine());
        const qlonglong institution = addInstitution(f, QStringLiteral("INT"));
        auto s = f.open<TInstructores>();
        // Nothing to save before "Nuevo" or a chosen row.
        QVERIFY(!CatalogFixture::control(s.get(), "btnGuardar")->isEnabled());

        CatalogFixture::press(s.get(), "btnNuevo");
        QVERIFY(CatalogFixture::control(s.get(), "btnGuardar")->isEnabled());
        QVERIFY(!CatalogFixture::control<QCheckBox>(s.get(), "chkTodasE")->isHidden());
        // A new instructor starts with COAHUILA as its state.
        QCOMPARE(CatalogFixture::control<QComboBox>(s.get(), "cmbEstado")->currentText(), QStringLiteral("COAHUILA"));
        // Quotes and SQL are data: stored exactly as typed.
        const QString name = QStringLiteral("O'Brien'); DELETE FROM x;--");
        // The leading blanks are dropped before storage: the stored name is expected without them.
        edit(s.get(), "txtNombre")->setText(QStringLiteral("  ") + name);
        edit(s.get(), "txtRFC")->setText(QStringLiteral("OBR800101AB1"));
        edit(s.get(), "txtCiudad")->setText(QStringLiteral("Saltillo"));
        // The institution is chosen by typing its id; after the save txtInstitucion shows that
        // institution's name.
        edit(s.get(), "txtIdInstitucion")->setText(QString::number(institution));
        // A leap-day date has to reach fecharegistro unchanged.
        CatalogFixture::control<QDateEdit>(s.get(), "dtpRegistro")->setDate(QDate(2024, 2, 29));
        CatalogFixture::press(s.get(), "btnGuardar");
        QCOMPARE(f.messages.texts(), QStringList{saved});
        const QString columns = QStringLiteral("SELECT nombre, rfc, idciudad, idestado, externo, estatus, "
                                               "idinstitucion, fecharegistro FROM capa_instructor WHERE empresa = 1");
        ResultSet rows = f.session->query(columns);
        QCOMPARE(rows.rows.size(), 1);
        QCOMPARE(rows.rows[0][0].toString(), name);
        // idestado holds the state text, not a number.
        QCOMPARE(rows.rows[0][3].toString(), QStringLiteral("COAHUILA"));
        QCOMPARE(rows.rows[0][4].toString(), QStringLiteral("N"));
        QCOMPARE(rows.rows[0][5].toString(), QStringLiteral("A"));
        QCOMPARE(rows.rows[0][6].toLongLong(), institution);
        QCOMPARE(rows.rows[0][7].toDate(), QDate(2024, 2, 29));
        QCOMPARE(s->list()->rowCount(), 1);
        QVERIFY(!edit(s.get(), "txtId")->text().isEmpty());
        QCOMPARE(edit(s.get(), "txtInstitucion")->text(), QStringLiteral("Instituto INT"));

        // With an id, Guardar updates that instructor.
        f.messages.clear();
        // Externo stores "S" and INACTIVO stores "I", checked after this save.
        CatalogFixture::control<QRadioButton>(s.get(), "optExterno")->setChecked(true);
        CatalogFixture::control<QComboBox>(s.get(), "cmbEstatus")->setCurrentText(QStringLiteral("INACTIVO"));
        CatalogFixture::press(s.get(), "btnGuardar");
        QCOMPARE(f.messages.texts(), QStringList{saved});
        rows = f.session->query(columns);
        QCOMPARE(rows.rows.size(), 1);
        QCOMPARE(rows.rows[0][4].toString(), QStringLiteral("S"));
        QCOMPARE(rows.rows[0][5].toString(), QStringLiteral("I"));

        f.messages.clear();
        f.messages.answer(false);
        CatalogFixture::press(s.get(), "btnEliminar");
        // This screen asks and reports in its own wording, unlike the institution screen.
        QCOMPARE(f.messages.texts(), QStringList{QStringLiteral("¿Desea Borrar el Registro?")});
        QCOMPARE(f.count(QStringLiteral("SELECT count(*) FROM capa_instructor")), 1);
        f.messages.answer(true);
        CatalogFixture::press(s.get(), "btnEliminar");
        QCOMPARE(f.messages.texts().last(), QStringLiteral("Datos Borrados"));
        QCOMPARE(f.count(QStringLiteral("SELECT count(*) FROM capa_instructor")), 0);
        QVERIFY(edit(s.get(), "txtId")->text().isEmpty());
    }

    void refusesSave_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("withInstitution");
        QTest::addColumn<QStringList>("texts");
        for (Engine e : test::testEngines()) {
            const QString n = test::engineName(e);
            // Each missing field gives its own message first, then the general required message,
            // in that order.
            QTest::addRow("%s/no name", qPrintable(n))
                << int(e) << QStringLiteral("   ") << true
                << QStringList{QStringLiteral("Debe indicar un nombre para el instructor"), required};
            QTest::addRow("%s/no institution", qPrintable(n))
                << int(e) << QStringLiteral("ANA") << false
                << QStringList{QStringLiteral("Debe indicar una institucion a la que pertenece el instructor"),
                               required};
            // The list holds JUAN PEREZ: the same name in other case and blanks is refused.
            QTest::addRow("%s/listed name in other case", qPrintable(n))
                << int(e) << QStringLiteral(" juan perez ") << true
                << QStringList{QStringLiteral("Ya existe un instructor con ese nombre, indique otro por favor.")};
        }
    }
    void refusesSave()
    {
        QFETCH(int, engine);
        QFETCH(QString, name);
        QFETCH(bool, withInstitution);
        QFETCH(QStringList, texts);
        CatalogFixture f(static_cast<Engine>(engine));
        const qlonglong institution = addInstitution(f, QStringLiteral("INT"));
        // The listed name that duplicate checks compare against.
        addInstructor(f, QStringLiteral("JUAN PEREZ"), institution);
        auto s = f.open<TInstructores>();
        // Drops anything recorded while the screen opened, so texts holds only what Guardar shows.
        f.messages.clear();
        CatalogFixture::press(s.get(), "btnNuevo");
        edit(s.get(), "txtNombre")->setText(name);
        if (withInstitution)
            edit(s.get(), "txtIdInstitucion")->setText(QString::number(institution));
        CatalogFixture::press(s.get(), "btnGuardar");
        QCOMPARE(f.messages.texts(), texts);
        // Only the seeded instructor remains: each refused save wrote nothing.
        QCOMPARE(f.count(QStringLiteral("SELECT count(*) FROM capa_instructor")), 1);
    }

    // Only a whole name already listed is a duplicate: JUAN is not JUAN PEREZ.
    void acceptsTheBeginningOfAListedName_data() { test::addEngineRows(); }
    void acceptsTheBeginningOfAListedName()
    {
        CatalogFixture f(test::currentEngine());
        const qlonglong institution = addInstitution(f, QStringLiteral("INT"));
        addInstructor(f, QStringLiteral("JUAN PEREZ"), institution);
        auto s = f.open<TInstructores>();
        f.messages.clear();
        CatalogFixture::press(s.get(), "btnNuevo");
        edit(s.get(), "txtNombre")->setText(QStringLiteral("JUAN"));
        edit(s.get(), "txtIdInstitucion")->setText(QString::number(institution));
        CatalogFixture::press(s.get(), "btnGuardar");
        QCOMPARE(f.messages.texts(), QStringList{saved});
        // JUAN is stored beside JUAN PEREZ.
        QCOMPARE(f.count(QStringLiteral("SELECT count(*) FROM capa_instructor")), 2);
    }

    void refusesDeletionWhileUsed_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<QString>("use");
        QTest::addColumn<QString>("message");
        for (Engine e : test::testEngines()) {
            // The use is in another company: the refusal looks at every company.
            QTest::addRow("%s/course", qPrintable(test::engineName(e)))
                << int(e)
                << QStringLiteral("INSERT INTO capa_cursoinstructor (empresa, idcurso, idinstructor) VALUES (2, 1, ?)")
                << QStringLiteral("No se puede eliminar el instructor porque esta asignado a un curso.");
            QTest::addRow("%s/programme", qPrintable(test::engineName(e)))
                << int(e)
                << QStringLiteral("INSERT INTO capa_programacion (empresa, idcurso, idinstructor) VALUES (2, 1, ?)")
                << QStringLiteral("No se puede eliminar el instructor porque esta asignado a una programacion.");
        }
    }
    void refusesDeletionWhileUsed()
    {
        QFETCH(int, engine);
        QFETCH(QString, use);
        QFETCH(QString, message);
        CatalogFixture f(static_cast<Engine>(engine));
        // The new instructor's id becomes the single parameter of the use statement below.
        const qlonglong id = addInstructor(f, QStringLiteral("USADO"), addInstitution(f, QStringLiteral("INT")));
        f.session->exec(use, {id});
        auto s = f.open<TInstructores>();
        // Answers Yes, so the refusal comes from the use check and not from a declined
        // confirmation.
        f.messages.answer(true);
        CatalogFixture::press(s.get(), "btnEliminar");
        QCOMPARE(f.messages.texts().last(), message);
        // The instructor in use is still stored.
        QCOMPARE(f.count(QStringLiteral("SELECT count(*) FROM capa_instructor")), 1);
    }

    // Each row stores raw externo and estatus values and gives the radio state and combo text the
    // screen must show.
    void loadsStoredFlags_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<QString>("externo");
        QTest::addColumn<QString>("estatus");
        QTest::addColumn<bool>("external");
        QTest::addColumn<QString>("status");
        for (Engine e : test::testEngines()) {
            const QString n = test::engineName(e);
            QTest::addRow("%s/internal active", qPrintable(n))
                << int(e) << QStringLiteral("N") << QStringLiteral("A") << false << QStringLiteral("ACTIVO");
            QTest::addRow("%s/external inactive", qPrintable(n))
                << int(e) << QStringLiteral("S") << QStringLiteral("I") << true << QStringLiteral("INACTIVO");
            // Anything but "N" is external; anything but a leading "A" is inactive.
            QTest::addRow("%s/unknown values", qPrintable(n))
                << int(e) << QStringLiteral("X") << QStringLiteral("Z") << true << QStringLiteral("INACTIVO");
        }
    }
    void loadsStoredFlags()
    {
        QFETCH(int, engine);
        QFETCH(QString, externo);
        QFETCH(QString, estatus);
        QFETCH(bool, external);
        QFETCH(QString, status);
        CatalogFixture f(static_cast<Engine>(engine));
        addInstructor(f, QStringLiteral("ANA"), addInstitution(f, QStringLiteral("INT")), externo, estatus);
        auto s = f.open<TInstructores>();
        // optExterno shows whether the stored externo value counted as external.
        QCOMPARE(CatalogFixture::control<QRadioButton>(s.get(), "optExterno")->isChecked(), external);
        QCOMPARE(CatalogFixture::control<QComboBox>(s.get(), "cmbEstatus")->currentText(), status);
        // With a stored record loaded at open, chkTodasE stays hidden, unlike after Nuevo.
        QVERIFY(CatalogFixture::control<QCheckBox>(s.get(), "chkTodasE")->isHidden());
    }

    void signatureMustBeAReadablePicture_data() { test::addEngineRows(); }
    void signatureMustBeAReadablePicture()
    {
        CatalogFixture f(test::currentEngine());
        const qlonglong institution = addInstitution(f, QStringLiteral("INT"));
        // The temporary directory and its files are removed when the test ends.
        QTemporaryDir dir;
        const QString picture = dir.filePath(QStringLiteral("firma.png"));
        // A real 40 by 20 picture, filled blue, saved as PNG.
        QImage image(40, 20, QImage::Format_RGB32);
        image.fill(Qt::blue);
        QVERIFY(image.save(picture));
        const QString fake = dir.filePath(QStringLiteral("falsa.png"));
        // A text file with a .png name, so the name alone must not make it accepted.
        QFile text(fake);
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write("no soy una imagen");
        text.close();

        auto s = f.open<TInstructores>();
        auto *preview = CatalogFixture::control<QLabel>(s.get(), "imgFirma");
        CatalogFixture::press(s.get(), "btnNuevo");
        // A readable picture is accepted: its path goes into the field and the preview shows it.
        QVERIFY(s->useSignatureFile(picture));
        QCOMPARE(edit(s.get(), "txtFirmaInstructor")->text(), picture);
        QVERIFY(!preview->pixmap().isNull());

        f.messages.clear();
        // The unreadable file is refused with a message naming it, and the earlier path stays in
        // the field.
        QVERIFY(!s->useSignatureFile(fake));
        QCOMPARE(f.messages.texts(),
                 QStringList{QStringLiteral("El archivo %1 no es una imagen que se pueda leer.").arg(fake)});
        QCOMPARE(edit(s.get(), "txtFirmaInstructor")->text(), picture);

        edit(s.get(), "txtNombre")->setText(QStringLiteral("FIRMANTE"));
        edit(s.get(), "txtIdInstitucion")->setText(QString::number(institution));
        CatalogFixture::press(s.get(), "btnGuardar");
        // The column holds the picture's path, not its contents.
        QCOMPARE(f.session->scalar(QStringLiteral("SELECT imagenfirma FROM capa_instructor")).toString(), picture);

        // The picture goes away: the record keeps its path and the box shows nothing.
        QVERIFY(QFile::remove(picture));
        // A second screen opened on the same data loads the stored instructor and its path.
        auto again = f.open<TInstructores>();
        QCOMPARE(edit(again.get(), "txtFirmaInstructor")->text(), picture);
        QVERIFY(CatalogFixture::control<QLabel>(again.get(), "imgFirma")->pixmap().isNull());
    }

    void cancelledInstitutionLookupEmptiesTheInstitution_data() { test::addEngineRows(); }
    void cancelledInstitutionLookupEmptiesTheInstitution()
    {
        CatalogFixture f(test::currentEngine());
        addInstructor(f, QStringLiteral("ANA"), addInstitution(f, QStringLiteral("INT")));
        auto s = f.open<TInstructores>();
        QVERIFY(!edit(s.get(), "txtIdInstitucion")->text().isEmpty());
        // The first function clicks the lookup button, which opens a modal window; the second gets
        // that window and presses its btnSalir to close it.
        CatalogFixture::whileModal(
            [&] { CatalogFixture::control<QAbstractButton>(s.get(), "btnInstitucion")->click(); },
            [](QWidget *lookup) { CatalogFixture::press(lookup, "btnSalir"); });
        // Leaving the lookup empties both the institution id and its name, even though the
        // instructor had one.
        QVERIFY(edit(s.get(), "txtIdInstitucion")->text().isEmpty());
        QVERIFY(edit(s.get(), "txtInstitucion")->text().isEmpty());
    }

};

QTEST_MAIN(TestTInstructores)
#include "tst_tinstructores.moc"
