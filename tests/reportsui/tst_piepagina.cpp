/*
 * Exercises the footers screen, which keeps per company and report a bottom text and side, a top
 * text and side, a report and a location in capa_piedepagina. Screen queues answers for the
 * screen's questions and builds the form with a connection and company code before calling
 * initialize. Initialize lists the company's rows and may offer to seed the default footers.
 * Helpers insert, count and read rows directly, build the expected save messages and list the demo
 * companies. Tests cover the seeding offer, saving for one company, saving for every company, an
 * all-or-nothing save refused by a trigger, and null sides shown as left.
 */
#include "data/CompanyCode.h"
#include "data/ReportFooters.h"
#include "data/clsConexion.h"
#include "framework/MessageService.h"
#include "framework/ScreenContext.h"
#include "framework/TArrayBrowse.h"
#include "reportsui/TPiePagina.h"
#include "support/TestDatabase.h"

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace capa;

namespace {

const QString seedingQuestion = QStringLiteral("¿Seguro que desea inicializar los valores del pie de pagina?");
// The report used by most tests. Its freshly seeded row is seededEmpty.
const QString constancia = QStringLiteral("Constancia de Formacion");

// The footers screen of a company over the test database; its questions take `answers` in turn.
struct Screen {
    Screen(test::TestDatabase &db, qlonglong company, QList<bool> answers = {})
        : connection(db.backend()), context{messages, db.backend(), nullptr, nullptr, {}, {}}
    {
        // Answers are queued before the form exists, because the seeding question is asked during
        // initialize.
        for (bool yes : answers)
            messages.answer(yes);
        form = std::make_unique<TPiePagina>(context);
        // CNX and Empresa must be set before initialize, which reads that company's rows.
        form->CNX = &connection;
        form->Empresa = companyCode(company);
        form->initialize();
    }
    template <typename T>
    T *get(const char *name) const
    {
        T *w = form->findChild<T *>(QString::fromLatin1(name));
        if (!w)
            qFatal("no control %s", name);
        return w;
    }
    TArrayBrowse *list() const { return get<TArrayBrowse>("arrayPie"); }
    // Column 0 of each grid row holds the report name.
    QStringList listedReports() const
    {
        QStringList names;
        for (const QVariantList &row : list()->array())
            names << row.value(0).toString();
        return names;
    }
    void choose(const QString &report) const
    {
        // indexOf gives -1 for an unlisted name. The run then aborts, on the assumption that
        // setCurrentRow refuses -1. The cast narrows the Qt index type to the grid's int.
        if (!list()->setCurrentRow(static_cast<int>(listedReports().indexOf(report))))
            qFatal("report %s not listed", qPrintable(report));
    }
    QString memo(const char *name) const { return get<QPlainTextEdit>(name)->toPlainText(); }
    void type(const char *name, const QString &text) const { get<QPlainTextEdit>(name)->setPlainText(text); }
    void check(const char *name) const { get<QRadioButton>(name)->setChecked(true); }
    bool checked(const char *name) const { return get<QRadioButton>(name)->isChecked(); }
    void press(const char *name) const { QTest::mouseClick(get<QPushButton>(name), Qt::LeftButton); }

    clsConexion connection;
    RecordingMessageService messages;
    ScreenContext context;
    // Declared last, so it is destroyed before the context, messages and connection it uses.
    std::unique_ptr<TPiePagina> form;
};

// Seeds the default footer rows for one company through a separate connection. The tests later
// expect as many rows as defaultReportFooters holds.
void seed(test::TestDatabase &db, qlonglong company)
{
    clsConexion connection(db.backend());
    if (!seedReportFooters(connection, companyCode(company)))
        qFatal("seeding failed");
}

// Inserts a row for report rptPropio at Reportes with texts 'pie' and 'sup', using the same side
// for bottom and top. An invalid QVariant stores NULL in both side columns.
void addRow(test::TestDatabase &db, qlonglong company, const QString &name, const QVariant &side = QStringLiteral("I"))
{
    db.session()->exec(QStringLiteral("INSERT INTO capa_piedepagina (empresa, nombre, reporte, ubicacion, lado, texto, "
                                      "ladosup, textosup) VALUES (?, ?, 'rptPropio', 'Reportes', ?, 'pie', ?, 'sup')"),
                       {company, name, side, side});
}

int rowCount(test::TestDatabase &db, qlonglong company)
{
    return db.session()
        ->scalar(QStringLiteral("SELECT count(*) FROM capa_piedepagina WHERE empresa = ?"), {company})
        .toInt();
}

// texto, lado, textosup, ladosup, reporte, ubicacion of one report of a company; empty when absent.
QStringList footer(test::TestDatabase &db, qlonglong company, const QString &report)
{
    const ResultSet r = db.session()->query(QStringLiteral("SELECT texto, lado, textosup, ladosup, reporte, ubicacion "
                                                           "FROM capa_piedepagina WHERE empresa = ? AND nombre = ?"),
                                            {company, report});
    QStringList values;
    // Absent rows give an empty list, so a comparison with six values fails.
    if (!r.rows.isEmpty())
        for (const QVariant &v : r.rows.first())
            values << v.toString();
    return values;
}

// Each company code gives two messages, in order. For code "       1" and constancia, these are
// "Pie de página guardado." and "Datos guardados para la empresa        1-Constancia de
// Formacion".
QStringList savedMessages(const QStringList &codes, const QString &report)
{
    QStringList texts;
    for (const QString &code : codes)
        texts << QStringLiteral("Pie de página guardado.")
              << QStringLiteral("Datos guardados para la empresa %1-%2.").arg(code, report);
    return texts;
}

// The company numbers of the demo data, in order.
QList<qlonglong> companies(test::TestDatabase &db)
{
    QList<qlonglong> numbers;
    for (const Row &row : db.session()->query(QStringLiteral("SELECT empresa FROM empresas ORDER BY empresa")).rows)
        numbers << row.value(0).toLongLong();
    return numbers;
}

// Empty texts, left side ("I") on both, and the DC3 report at its location, as seeding leaves the
// constancia row.
const QStringList seededEmpty{QString(),
                              QStringLiteral("I"),
                              QString(),
                              QStringLiteral("I"),
                              QStringLiteral("rptConstanciaDC3"),
                              QStringLiteral("Reportes/Constancia de Formación")};

} // namespace

class TestPiePagina : public QObject {
    Q_OBJECT

private slots:
    void seedingIsOfferedToACompanyWithAtMostOneRow_data();
    void seedingIsOfferedToACompanyWithAtMostOneRow();
    void saveForOneCompanyLeavesTheOthersUntouched_data() { test::addEngineRows(); }
    void saveForOneCompanyLeavesTheOthersUntouched();
    void saveForAllCompaniesReachesEveryCompany_data() { test::addEngineRows(); }
    void saveForAllCompaniesReachesEveryCompany();
    void saveForAllCompaniesIsAllOrNothing_data() { test::addEngineRows(); }
    void saveForAllCompaniesIsAllOrNothing();
    void nullSidesReadAsLeft_data() { test::addEngineRows(); }
    void nullSidesReadAsLeft();
};

void TestPiePagina::seedingIsOfferedToACompanyWithAtMostOneRow_data()
{
    QTest::addColumn<int>("engine");
    QTest::addColumn<int>("existingRows");
    QTest::addColumn<bool>("answer");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<int>("rowsAfter");
    // The number of rows that seeding writes for one company.
    const int seeded = static_cast<int>(defaultReportFooters().size());
    for (Engine e : test::testEngines()) {
        const QByteArray engine = test::engineName(e).toLatin1();
        const int id = static_cast<int>(e);
        // With no rows or one row, the question is asked. Yes seeds the full default set, and no
        // leaves the table as it was. Two rows suppress the question.
        QTest::addRow("%s: no rows, yes", engine.data()) << id << 0 << true << true << seeded;
        QTest::addRow("%s: no rows, no", engine.data()) << id << 0 << false << true << 0;
        QTest::addRow("%s: one row, yes", engine.data()) << id << 1 << true << true << seeded;
        QTest::addRow("%s: one row, no", engine.data()) << id << 1 << false << true << 1;
        QTest::addRow("%s: two rows", engine.data()) << id << 2 << true << false << 2;
    }
}

void TestPiePagina::seedingIsOfferedToACompanyWithAtMostOneRow()
{
    QFETCH(int, existingRows);
    QFETCH(bool, answer);
    QFETCH(bool, asked);
    QFETCH(int, rowsAfter);
    test::TestDatabase db(test::currentEngine());
    // Company 2's seeded rows must stay out of company 1's count, list and seeding.
    seed(db, 2); // another company's rows are neither counted, listed nor replaced
    for (int i = 0; i < existingRows; ++i)
        addRow(db, 1, QStringLiteral("Reporte propio %1").arg(i + 1));

    // One answer is queued for every row. It goes unused when the question is not asked.
    Screen s(db, 1, {answer});
    QCOMPARE(s.form->windowTitle(), QStringLiteral("Pie de Página de los Reportes"));
    QCOMPARE(s.messages.texts(), asked ? QStringList{seedingQuestion} : QStringList());
    if (asked)
        QCOMPARE(s.messages.messages.first().kind, MessageService::Kind::NoYes);
    QCOMPARE(rowCount(db, 1), rowsAfter);
    QCOMPARE(s.list()->rowCount(), rowsAfter);
    QCOMPARE(rowCount(db, 2), static_cast<int>(defaultReportFooters().size()));
    // The first row is selected when any is listed. Otherwise there is none, and the label keeps
    // its "Reporte" placeholder.
    QCOMPARE(s.list()->currentRow(), rowsAfter > 0 ? 0 : -1);
    QCOMPARE(s.get<QLabel>("lblReporte")->text(),
             rowsAfter > 0 ? s.listedReports().first() : QStringLiteral("Reporte"));

    if (rowsAfter == 0) {
        // Nothing chosen: no row to write, and none is made up.
        s.messages.clear();
        s.press("btnGuardar");
        QCOMPARE(s.messages.texts(), QStringList{"Seleccione un reporte de la lista."});
        QCOMPARE(rowCount(db, 1), 0);
    }
}

void TestPiePagina::saveForOneCompanyLeavesTheOthersUntouched()
{
    test::TestDatabase db(test::currentEngine());
    seed(db, 1);
    seed(db, 2);
    // Quotes, apostrophes and non-ASCII letters must pass through the save unchanged; the top text
    // also has a line break.
    const QString bottom = QStringLiteral("Elaboró: Dirección de Capacitación 'Ñuñoa' \"RH\"");
    const QString top = QStringLiteral("Año 2026 — Niño's\nSegunda línea");
    {
        Screen s(db, 1);
        QVERIFY(s.messages.messages.isEmpty()); // seeded: no question
        s.choose(constancia);
        QCOMPARE(s.get<QLabel>("lblReporte")->text(), constancia);
        s.type("txtPiePagina", bottom);
        s.check("optDerecha");
        s.type("txtSuperior", top);
        s.check("optIzquierdaSup");
        s.press("btnGuardar");
        // Only company 1's two messages appear, because chkTodasE is left unchecked.
        QCOMPARE(s.messages.texts(), savedMessages({QStringLiteral("       1")}, constancia));
        // Reloaded from the table, still on the same report.
        QCOMPARE(s.list()->selectedValue(0).toString(), constancia);
        QCOMPARE(s.list()->selectedValue(2).toString(), bottom);
        QCOMPARE(s.list()->selectedValue(3).toString(), QStringLiteral("D"));
    }
    QCOMPARE(footer(db, 1, constancia).mid(0, 4), (QStringList{bottom, "D", top, "I"}));
    QCOMPARE(footer(db, 2, constancia), seededEmpty);
    // The last demo company was never seeded, and a single-company save creates no row there.
    QCOMPARE(rowCount(db, companies(db).last()), 0);
    // Other reports of company 1 keep their seeded empty texts and left sides.
    QCOMPARE(footer(db, 1, QStringLiteral("Asistencia")).mid(0, 4), (QStringList{"", "I", "", "I"}));

    Screen again(db, 1);
    again.choose(constancia);
    QCOMPARE(again.memo("txtPiePagina"), bottom);
    QCOMPARE(again.memo("txtSuperior"), top);
    QVERIFY(again.checked("optDerecha"));
    QVERIFY(again.checked("optIzquierdaSup"));
    // Switching reports refreshes the memo and radio buttons from the newly chosen row.
    again.choose(QStringLiteral("Asistencia"));
    QVERIFY(again.checked("optIzquierda"));
    QCOMPARE(again.memo("txtPiePagina"), QString());
}

void TestPiePagina::saveForAllCompaniesReachesEveryCompany()
{
    test::TestDatabase db(test::currentEngine());
    // The demo data holds three companies. The first two are seeded and the third has no footer
    // rows.
    const QList<qlonglong> all = companies(db);
    QCOMPARE(all.size(), 3);
    seed(db, all.at(0));
    seed(db, all.at(1)); // the third company has no footer rows: it gets the report's row
    const QString bottom = QStringLiteral("Válido sólo con sello 'original'");
    Screen s(db, all.at(1));
    s.choose(constancia);
    s.type("txtPiePagina", bottom);
    s.check("optDerechaSup");
    // Saving with this box checked writes the chosen report for every company, in company order.
    s.get<QCheckBox>("chkTodasE")->setChecked(true);
    s.press("btnGuardar");
    QStringList codes;
    for (qlonglong company : all)
        codes << companyCode(company);
    QCOMPARE(s.messages.texts(), savedMessages(codes, constancia));
    // The bottom side stays "I" and the top text stays empty because only the bottom text and the
    // top side were changed. The report and location come with the row, even for the company that
    // had none.
    const QStringList expected{
        bottom, "I", "", "D", QStringLiteral("rptConstanciaDC3"), QStringLiteral("Reportes/Constancia de Formación")};
    for (qlonglong company : all)
        QCOMPARE(footer(db, company, constancia), expected);
    QCOMPARE(rowCount(db, all.at(2)), 1);
    // The first company keeps all its other seeded rows; only the chosen report was written.
    QCOMPARE(rowCount(db, all.at(0)), static_cast<int>(defaultReportFooters().size()));
}

void TestPiePagina::saveForAllCompaniesIsAllOrNothing()
{
    const Engine engine = test::currentEngine();
    test::TestDatabase db(engine);
    const QList<qlonglong> all = companies(db);
    for (qlonglong company : all)
        seed(db, company);
    // The server refuses the last company's change, after the others were written.
    const auto session = db.session();
    // SQLite raises from the trigger itself. The other engine uses a plpgsql trigger function.
    if (engine == Engine::SQLite) {
        session->exec(QStringLiteral("CREATE TRIGGER refuse3 BEFORE UPDATE ON capa_piedepagina "
                                     "WHEN NEW.empresa = (SELECT max(empresa) FROM empresas) "
                                     "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    } else {
        session->exec(
            QStringLiteral("CREATE FUNCTION refuse3() RETURNS trigger AS $$ BEGIN "
                           "IF NEW.empresa = (SELECT max(empresa) FROM empresas) THEN RAISE EXCEPTION 'refused'; "
                           "END IF; RETURN NEW; END $$ LANGUAGE plpgsql"));
        session->exec(QStringLiteral("CREATE TRIGGER refuse3 BEFORE UPDATE ON capa_piedepagina "
                                     "FOR EACH ROW EXECUTE FUNCTION refuse3()"));
    }
    Screen s(db, 1);
    s.choose(constancia);
    s.type("txtPiePagina", QStringLiteral("nuevo"));
    s.get<QCheckBox>("chkTodasE")->setChecked(true);
    s.press("btnGuardar");
    // A single failure message, and every company's row back at its seeded values, show that the
    // earlier writes were undone together.
    QCOMPARE(s.messages.texts(), QStringList{"El pie de página no pudo ser guardados."});
    for (qlonglong company : all)
        QCOMPARE(footer(db, company, constancia), seededEmpty);
    QCOMPARE(s.memo("txtPiePagina"), QStringLiteral("nuevo")); // kept for another try
    // The refusal is recorded once in the database error list.
    QCOMPARE(db.errors.errors.size(), 1);
}

void TestPiePagina::nullSidesReadAsLeft()
{
    test::TestDatabase db(test::currentEngine());
    // The first row is right-sided on both lines. The second has NULL in both side columns.
    addRow(db, 1, QStringLiteral("A derecha"), QStringLiteral("D"));
    addRow(db, 1, QStringLiteral("B sin lado"), QVariant());
    Screen s(db, 1);
    QCOMPARE(s.listedReports(), (QStringList{"A derecha", "B sin lado"}));
    // The first row is selected on open, so its right sides show in the radio buttons.
    QVERIFY(s.checked("optDerecha"));
    QVERIFY(s.checked("optDerechaSup"));
    s.choose(QStringLiteral("B sin lado"));
    // Column 3 is the bottom side and column 5 the top side. Both read "I" for the NULL row, and
    // the left radio buttons are checked.
    QCOMPARE(s.list()->selectedValue(3).toString(), QStringLiteral("I"));
    QCOMPARE(s.list()->selectedValue(5).toString(), QStringLiteral("I"));
    QVERIFY(s.checked("optIzquierda"));
    QVERIFY(s.checked("optIzquierdaSup"));
}

// QTEST_MAIN supplies main with a QApplication. The moc include carries the Q_OBJECT code of the
// class above.
QTEST_MAIN(TestPiePagina)
#include "tst_piepagina.moc"
