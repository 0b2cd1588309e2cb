/*
 * Exercises the signatures screen, which stores a logo path, two signature image paths and two
 * representative names per company in capa_firmas. ImageFiles writes a real PNG, a text file named
 * .png and a truncated PNG into a temporary folder, and adds a path that is never created. Screen
 * connects a data source and builds the company's MDLOPERACION, a message recorder and a context.
 * It then builds the form with a file picker that answers with `picked`, and calls initialize.
 * Tests type values or pick files, press buttons, and then compare box texts, picture labels,
 * recorded messages and the table read back directly.
 */
#include "data/CompanyCode.h"
#include "data/MDLOPERACION.h"
#include "data/TAdoDataSource.h"
#include "framework/MessageService.h"
#include "framework/ScreenContext.h"
#include "reportsui/TFirmas.h"
#include "support/TestDatabase.h"

#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace capa;

namespace {

// Image files on disk: a real PNG, a text file named .png, a PNG cut short after its header.
struct ImageFiles {
    ImageFiles()
    {
        // A 40 by 20 image. QImage::save picks PNG from the file extension.
        QImage image(40, 20, QImage::Format_RGB32);
        image.fill(Qt::darkBlue);
        if (!image.save(png))
            qFatal("cannot write the test image");
        QFile file(png);
        file.open(QIODevice::ReadOnly);
        // Copies only the first 40 bytes of the real PNG, so the file starts like one but cannot
        // be decoded whole.
        writeFile(damaged, file.read(40));
        writeFile(textAsPng, "Firma del representante\n");
    }
    // Aborts the run if the file cannot be opened or fewer bytes than given were written.
    static void writeFile(const QString &path, const QByteArray &bytes)
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
            qFatal("cannot write %s", qPrintable(path));
    }
    QString path(const char *name) const { return dir.filePath(QString::fromLatin1(name)); }

    // Must stay above the path members, because their initializers call path(), which reads dir,
    // and members initialize in declaration order.
    QTemporaryDir dir;
    const QString png = path("firma real.png");
    const QString textAsPng = path("no es imagen.png");
    const QString damaged = path("cortada.png");
    // Never created. Used for a path that is typed but points nowhere, like another workstation's
    // file.
    const QString missing = path("no existe.png");
};

// The signatures screen of company 1 over the test database, its messages recorded and its file
// dialog answering with `picked` (empty: cancelled).
struct Screen {
    // The company defaults to 1 and is turned into a company code for the operations object that
    // the context carries.
    explicit Screen(test::TestDatabase &db, qlonglong company = 1)
        : source(db.backend()),
          operations(&source, companyCode(company)), context{messages, db.backend(), &source, &operations, {}, {}}
    {
        if (!source.Connect())
            qFatal("no connection to the test database");
        form = std::make_unique<TFirmas>(context);
        // Ignores the parent and filter and returns `picked`. An empty string stands for a
        // cancelled dialog.
        form->setImageFilePicker([this](QWidget *, const QString &) { return picked; });
        // The tests read the boxes right after this call, and a reopened screen shows the values
        // stored for its company.
        form->initialize();
    }
    // Aborts on an unknown object name, so a mistyped control name fails loudly instead of
    // crashing on null.
    template <typename T>
    T *get(const char *name) const
    {
        T *w = form->findChild<T *>(QString::fromLatin1(name));
        if (!w)
            qFatal("no control %s", name);
        return w;
    }
    QString text(const char *name) const { return get<QLineEdit>(name)->text(); }
    void type(const char *name, const QString &value) const { get<QLineEdit>(name)->setText(value); }
    void press(const char *name) const { QTest::mouseClick(get<QPushButton>(name), Qt::LeftButton); }
    // True only when the label holds a pixmap, meaning the file was loaded as an image.
    bool showsPicture(const char *name) const { return !get<QLabel>(name)->pixmap().isNull(); }

    TAdoDataSource source;
    MDLOPERACION operations;
    RecordingMessageService messages;
    ScreenContext context;
    QString picked;
    std::unique_ptr<TFirmas> form;
};

// Returns the five columns in the screen's box order, or an empty list when the company has no
// row.
QVariantList storedRow(test::TestDatabase &db, qlonglong company)
{
    const ResultSet r = db.session()->query(
        QStringLiteral("SELECT logo, firmaempresa, firmatrabajadores, nombreempresa, nombretrabajadores "
                       "FROM capa_firmas WHERE empresa = ?"),
        {company});
    return r.rows.isEmpty() ? QVariantList() : r.rows.first();
}

// Counts rows of every company, so it checks both that nothing was saved and that a second save
// made no duplicate.
int recordCount(test::TestDatabase &db)
{
    return db.session()->scalar(QStringLiteral("SELECT count(*) FROM capa_firmas")).toInt();
}

// A refusal message is this prefix followed by the offending path.
const char *const refusedFile = "El archivo no es una imagen que los reportes puedan mostrar:\n";

} // namespace

class TestFirmas : public QObject {
    Q_OBJECT

private slots:
    void savedValuesComeBackAfterReopening_data() { test::addEngineRows(); }
    void savedValuesComeBackAfterReopening();
    void fileDialogAcceptsOnlyDrawableImages_data();
    void fileDialogAcceptsOnlyDrawableImages();
    void saveRefusesATypedFileThatIsNoImage_data();
    void saveRefusesATypedFileThatIsNoImage();
    void missingImageShowsAnEmptyBox_data() { test::addEngineRows(); }
    void missingImageShowsAnEmptyBox();
    void rejectedSaveKeepsTheTypedValues_data() { test::addEngineRows(); }
    void rejectedSaveKeepsTheTypedValues();
};

void TestFirmas::savedValuesComeBackAfterReopening()
{
    test::TestDatabase db(test::currentEngine());
    ImageFiles files;
    // The apostrophe and double quotes must survive the save and reload unchanged.
    const QString employer = QStringLiteral("Lic. María O'Brien Núñez");
    const QString workers = QStringLiteral("José \"Pepe\" Ibáñez");
    {
        Screen s(db);
        QCOMPARE(s.form->windowTitle(), QStringLiteral("Firmas"));
        QVERIFY(s.messages.messages.isEmpty());
        for (const char *box :
             {"txtLogo", "txtFirmaEmpresa", "txtFirmaTrabajadores", "txtNombreRepEmpresa", "txtNombreRepTrabajadores"})
            QCOMPARE(s.text(box), QString());

        s.picked = files.png;
        s.press("btnLogo");
        s.type("txtFirmaEmpresa", files.missing); // another workstation's file: kept as typed
        // The leading spaces are stored exactly as typed, as the stored-row comparison shows.
        s.type("txtFirmaTrabajadores", QStringLiteral("  ") + files.png);
        s.type("txtNombreRepEmpresa", employer);
        s.type("txtNombreRepTrabajadores", workers);
        s.press("btnGuardar");
        QCOMPARE(s.messages.texts(), QStringList{"Datos Guardados"});
    }
    QCOMPARE(storedRow(db, 1),
             (QVariantList{files.png, files.missing, QStringLiteral("  ") + files.png, employer, workers}));
    QVERIFY(storedRow(db, 2).isEmpty());

    // Reopening loads the stored row. Only the logo, whose file exists and is a PNG, gets a
    // picture; the missing signature file leaves its box empty.
    Screen again(db);
    QVERIFY(again.messages.messages.isEmpty());
    QCOMPARE(again.text("txtLogo"), files.png);
    QCOMPARE(again.text("txtFirmaEmpresa"), files.missing);
    QCOMPARE(again.text("txtNombreRepEmpresa"), employer);
    QCOMPARE(again.text("txtNombreRepTrabajadores"), workers);
    QVERIFY(again.showsPicture("imgLogo"));
    QVERIFY(!again.showsPicture("imgFirmaEmpresa"));

    // A second save updates the one record.
    again.type("txtNombreRepEmpresa", QStringLiteral("Otro"));
    again.press("btnGuardar");
    // Still one row: saving again for company 1 updates its record instead of adding one.
    QCOMPARE(recordCount(db), 1);
    QCOMPARE(storedRow(db, 1).at(3).toString(), QStringLiteral("Otro"));
}

// Crosses every test engine with five picker answers. The file column is a key into the paths
// built by the test, and an empty key stands for a cancelled dialog.
void TestFirmas::fileDialogAcceptsOnlyDrawableImages_data()
{
    QTest::addColumn<int>("engine");
    QTest::addColumn<QString>("file"); // a name of ImageFiles, or "" for a cancelled dialog
    QTest::addColumn<bool>("accepted");
    for (Engine e : test::testEngines()) {
        const QString engine = test::engineName(e);
        const int id = static_cast<int>(e);
        QTest::addRow("%s: real png", qPrintable(engine)) << id << "png" << true;
        QTest::addRow("%s: text file named .png", qPrintable(engine)) << id << "textAsPng" << false;
        QTest::addRow("%s: png cut short", qPrintable(engine)) << id << "damaged" << false;
        QTest::addRow("%s: missing file", qPrintable(engine)) << id << "missing" << false;
        QTest::addRow("%s: cancelled", qPrintable(engine)) << id << "" << false;
    }
}

void TestFirmas::fileDialogAcceptsOnlyDrawableImages()
{
    QFETCH(QString, file);
    QFETCH(bool, accepted);
    test::TestDatabase db(test::currentEngine());
    ImageFiles files;
    const QHash<QString, QString> paths{
        {"png", files.png}, {"textAsPng", files.textAsPng}, {"damaged", files.damaged}, {"missing", files.missing}};
    const QString before = QStringLiteral("C:/Logos/anterior.bmp");
    Screen s(db);
    s.type("txtFirmaTrabajadores", before);
    // QHash::value returns an empty string for the key "", which the picker treats as cancel.
    s.picked = paths.value(file);
    s.press("btnFirmaTrabajadores");

    // An accepted file replaces the box text. A refused or cancelled pick leaves the earlier value
    // as it was.
    QCOMPARE(s.text("txtFirmaTrabajadores"), accepted ? s.picked : before);
    QCOMPARE(s.showsPicture("imgFirmaTrabajadores"), accepted);
    // Cancelling is silent. A message appears only when a file was picked and refused.
    const bool refused = !accepted && !s.picked.isEmpty();
    QCOMPARE(s.messages.texts(), refused ? QStringList{refusedFile + s.picked} : QStringList());
    // Picking a file never saves by itself.
    QCOMPARE(recordCount(db), 0);
}

void TestFirmas::saveRefusesATypedFileThatIsNoImage_data()
{
    QTest::addColumn<int>("engine");
    QTest::addColumn<QString>("box");
    for (Engine e : test::testEngines())
        for (const char *box : {"txtLogo", "txtFirmaEmpresa", "txtFirmaTrabajadores"})
            QTest::addRow("%s: %s", qPrintable(test::engineName(e)), box) << static_cast<int>(e) << box;
}

// Saving with a non-image typed into any of the three image boxes is refused with the path in the
// message. Nothing is stored, and the typed text stays. A typed path to a missing file, by
// contrast, was saved in the first test.
void TestFirmas::saveRefusesATypedFileThatIsNoImage()
{
    QFETCH(QString, box);
    test::TestDatabase db(test::currentEngine());
    ImageFiles files;
    Screen s(db);
    s.type("txtNombreRepEmpresa", QStringLiteral("Ana"));
    s.type(qPrintable(box), files.textAsPng);
    s.press("btnGuardar");
    QCOMPARE(s.messages.texts(), QStringList{refusedFile + files.textAsPng});
    QCOMPARE(recordCount(db), 0);
    QCOMPARE(s.text(qPrintable(box)), files.textAsPng);
}

void TestFirmas::missingImageShowsAnEmptyBox()
{
    test::TestDatabase db(test::currentEngine());
    ImageFiles files;
    // Stores the row through the procedure directly, bypassing the screen's checks. The arguments
    // are company, logo, employer signature, workers' signature and the two names, so an unusable
    // logo and employer signature reach the screen on load.
    db.session()->run(Call(QStringLiteral("capaActualizaFirmas"))
                          .arg(1)
                          .arg(files.missing)
                          .arg(files.textAsPng)
                          .arg(files.png)
                          .arg(QStringLiteral("Ana"))
                          .arg(QStringLiteral("Luis")));
    Screen s(db);
    // Loading unusable files raises no message; their picture boxes simply stay empty.
    QVERIFY(s.messages.messages.isEmpty());
    QCOMPARE(s.text("txtLogo"), files.missing);
    QCOMPARE(s.text("txtFirmaEmpresa"), files.textAsPng);
    QVERIFY(!s.showsPicture("imgLogo"));
    QVERIFY(!s.showsPicture("imgFirmaEmpresa"));
    QVERIFY(s.showsPicture("imgFirmaTrabajadores"));
    QCOMPARE(s.text("txtNombreRepTrabajadores"), QStringLiteral("Luis"));
}

void TestFirmas::rejectedSaveKeepsTheTypedValues()
{
    test::TestDatabase db(test::currentEngine());
    Screen s(db);
    // The table is dropped after the screen has loaded, so only the save meets the missing table.
    db.session()->exec(QStringLiteral("DROP TABLE capa_firmas"));
    s.type("txtNombreRepEmpresa", QStringLiteral("Ana"));
    s.press("btnGuardar");
    QCOMPARE(s.messages.texts(), QStringList{"Error al guardar la informacion."});
    QCOMPARE(s.text("txtNombreRepEmpresa"), QStringLiteral("Ana"));
    // The data source reports one error, the form shows its own message, and the typed name is
    // kept.
    QCOMPARE(db.errors.errors.size(), 1); // the data source reported the server's refusal
}

// QTEST_MAIN supplies main with a QApplication. The moc include carries the Q_OBJECT code of the
// class above.
QTEST_MAIN(TestFirmas)
#include "tst_firmas.moc"
