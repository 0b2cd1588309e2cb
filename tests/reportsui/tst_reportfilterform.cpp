/*
 * Tests TReportFilterForm, a report filter screen built from a FilterScreenDescription. Each
 * declared filter becomes controls, is validated in declaration order on generate, and passes its
 * value through its targets into a stored-procedure call and a list of report variables. The
 * Screen fixture opens a form for company 1 and swaps the context's report hand-over and lookup
 * factory for recorders. Tests can then type into controls, click Generar, and inspect the
 * messages, the call text, the variables and the reports that would have been shown. everyKind
 * declares one filter of each kind, and the lookup test runs a one-course screen on each test
 * engine.
 */
#include "data/CompanyCode.h"
#include "data/CourseCatalog.h"
#include "data/RowCursor.h"
#include "data/TAdoDataSource.h"
#include "framework/MessageService.h"
#include "framework/ScreenContext.h"
#include "framework/TLookupDialog.h"
#include "reportsui/ReportScreens.h"
#include "reportsui/TReportFilterForm.h"
#include "support/TestDatabase.h"
#include "support/TrainingFixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace capa;

namespace {

// Builds a target that sends one part of the filter's value to a procedure parameter, with the
// variable category and name left empty.
FilterTarget argument(ValuePart part, const char *parameter, ValueFormat format = ValueFormat::Text)
{
    return {part, QString::fromLatin1(parameter), {}, {}, format};
}

// Builds a target that sends one part of the value only to a report variable in a fixed category,
// with no parameter.
FilterTarget variable(ValuePart part, const char *name, ValueFormat format = ValueFormat::Text)
{
    return {part, {}, QStringLiteral("Lunivex"), QString::fromUtf8(name), format};
}

// The From date goes to "fechaInicial" and "FechaDe", and the To date to "fechaFinal" and
// "FechaA". The form shows orderMessage when From is later than To.
FilterDescription period()
{
    FilterDescription f;
    f.kind = FilterKind::Period;
    f.name = QStringLiteral("txtDe");
    f.secondName = QStringLiteral("txtA");
    f.groupName = QStringLiteral("grpFechas");
    f.caption = QStringLiteral("Fechas");
    f.orderMessage = QStringLiteral("La fecha inicial no puede ser mayor a la final.");
    f.targets = {argument(ValuePart::From, "fechaInicial", ValueFormat::Date),
                 argument(ValuePart::To, "fechaFinal", ValueFormat::Date),
                 variable(ValuePart::From, "FechaDe", ValueFormat::Date),
                 variable(ValuePart::To, "FechaA", ValueFormat::Date)};
    return f;
}

// "Todos los cursos" / "Por curso seleccionado" with the course lookup; "all" sends "0".
FilterDescription course(QList<FilterTarget> targets)
{
    FilterDescription f;
    f.kind = FilterKind::Lookup;
    f.lookup = LookupKind::Curso;
    f.name = QStringLiteral("txtClaveCurso");
    f.secondName = QStringLiteral("txtNombreCurso");
    f.buttonName = QStringLiteral("btnCurso");
    f.groupName = QStringLiteral("grpCurso");
    f.caption = QStringLiteral("Curso");
    // Unlike the Options filters, these options carry no value; whichever one is chosen decides
    // whether a looked-up course is needed.
    f.options = {{QStringLiteral("optTodosCursos"), QStringLiteral("Todos los cursos"), {}},
                 {QStringLiteral("optPorCurso"), QStringLiteral("Por curso seleccionado"), {}}};
    f.missingMessage = QStringLiteral("Debe seleccionar un curso.");
    f.targets = std::move(targets);
    return f;
}

FilterDescription simple(FilterKind kind, const char *name, const char *caption, QList<FilterTarget> targets)
{
    FilterDescription f;
    f.kind = kind;
    f.name = QString::fromLatin1(name);
    f.caption = QString::fromUtf8(caption);
    f.targets = std::move(targets);
    return f;
}

// A screen with one filter of every kind, in the shape of the "course given to" report.
FilterScreenDescription everyKind()
{
    // Options "S" and "N" with "S" as the default, so an untouched screen sends @tipo='S'.
    FilterDescription tipo =
        simple(FilterKind::Options, "grpTipo", "Tipo Trabajador", {argument(ValuePart::Value, "tipo")});
    tipo.options = {{QStringLiteral("optActivos"), QStringLiteral("Activos"), QStringLiteral("S")},
                    {QStringLiteral("optBajas"), QStringLiteral("Bajas"), QStringLiteral("N")}};
    tipo.defaultValue = QStringLiteral("S");
    // The number goes to the call and the caption to a variable. Choosing "optCurso" gives
    // @orden=2 and Orden='Curso', with the "&" mnemonic dropped.
    FilterDescription orden =
        simple(FilterKind::Options, "grpOrden", "Ordenado Por",
               {argument(ValuePart::Value, "orden", ValueFormat::Number), variable(ValuePart::Caption, "Orden")});
    orden.options = {{QStringLiteral("optCentro"), QStringLiteral("Centro Costos"), 1},
                     {QStringLiteral("optCurso"), QStringLiteral("&Curso"), 2},
                     {QStringLiteral("optCodigo"), QStringLiteral("Codigo de Trabajador"), 3}};
    orden.defaultValue = 1;
    FilterDescription anio =
        simple(FilterKind::Year, "txtAnio", "&Año", {argument(ValuePart::Value, "anio", ValueFormat::Number)});
    anio.required = true;
    anio.missingMessage = QStringLiteral("Debe indicar el año.");
    // The default of 3 shows "Marzo" in the combo and yields @mes=3 and Mes='Marzo'.
    FilterDescription mes =
        simple(FilterKind::Month, "cboMes", "&Mes",
               {argument(ValuePart::Value, "mes", ValueFormat::Number), variable(ValuePart::Caption, "Mes")});
    mes.defaultValue = 3;
    // The check box feeds only a variable: 'S' when checked and 'N' when not, with no parameter.
    FilterDescription costos =
        simple(FilterKind::Check, "chkCostos", "Con costos", {variable(ValuePart::Value, "Costos")});
    costos.checkedValue = QStringLiteral("S");
    costos.uncheckedValue = QStringLiteral("N");
    FilterDescription elaboro =
        simple(FilterKind::Text, "txtElaboro", "Elaboró:", {variable(ValuePart::Value, "Elaboro")});
    elaboro.required = true;
    elaboro.missingMessage = QStringLiteral("Debe indicar quién elaboró el reporte.");

    FilterScreenDescription screen;
    screen.objectName = QStringLiteral("TFiltroPrueba");
    screen.caption = QStringLiteral("Curso Impartido A");
    screen.procedure = QStringLiteral("reporteCursoImpartido");
    screen.companyParameter = QStringLiteral("empresa");
    screen.companyVariables = CompanyVariables::SetB;
    // This order is the order of validation, of the call's parameters after the company, of the
    // variables after the company set, and of the tab chain.
    screen.filters = {period(),
                      course({argument(ValuePart::Clave, "curso"), variable(ValuePart::ClaveNombre, "Curso")}),
                      tipo,
                      orden,
                      anio,
                      mes,
                      costos,
                      elaboro,
                      simple(FilterKind::Text, "txtPuesto", "Puesto:", {variable(ValuePart::Value, "Puesto")})};
    return screen;
}

// The course lookup as the catalogs make it: the company's courses (key, name, hidden id).
class CourseLookup : public TLookupDialog {
public:
    // The columns are Clave, Nombre and a hidden Id. vClave, vNombre and vId read columns 0, 1 and
    // 2, and vId falls back to "0".
    CourseLookup(ScreenContext &context, QWidget *parent) : TLookupDialog(context, parent)
    {
        setUp(QStringLiteral("TBusCurso"), QStringLiteral("Cursos"), QStringLiteral("CATALOGO DE CURSOS"),
              {{QStringLiteral("Clave")}, {QStringLiteral("Nombre")}, {QStringLiteral("Id"), {}, true}},
              {{QStringLiteral("vClave"), 0}, {QStringLiteral("vNombre"), 1}, {QStringLiteral("vId"), 2, {}, "0"}});
    }

protected:
    // The rows are the courses of the dialog's own Empresa.
    QList<Row> CargaDatos() override { return companyCourseChoices(*connection(), Empresa); }
};

// A declared screen of company 1, its report hand-over recorded instead of shown.
struct Screen {
    // messages and source are declared before context, so both exist when context is built around
    // them.
    Screen(test::TestDatabase &db, const FilterScreenDescription &description)
        : source(db.backend()), context{messages, db.backend(), &source, nullptr, {}, {}}
    {
        if (!source.Connect())
            qFatal("no connection to the test database");
        // Only these three keys get a value and any other key gets an empty string. The form turns
        // them into the company variables, for example "Registro Patronal" under SetB or "RegPatE"
        // under SetA.
        context.appValue = [](const QString &key) -> QVariant {
            if (key == QLatin1String("NombreEmpresa"))
                return QStringLiteral("Aceros del Norte");
            if (key == QLatin1String("RegistroPatronalEmpresa"))
                return QStringLiteral("Y5412345109");
            return key == QLatin1String("RFCEmpresa") ? QStringLiteral("ANO900101AB1") : QString();
        };
        // The recorder stores the file, the trimmed "clave" of the row the cursor is on when
        // handed over, and the variables of the latest call. It returns true, so the form treats
        // the report as shown.
        context.report = [this](const QString &file, const RowCursor &data, const QList<ReportVariable> &vars) {
            reports << file;
            firstKeys << data.FieldGet(QStringLiteral("clave")).toString().trimmed();
            variables = vars;
            return true;
        };
        // Every requested class name is recorded, and every request gets a CourseLookup, whatever
        // the name.
        context.makeLookup = [this](const QString &className, const QString &, ScreenContext &c,
                                    QWidget *parent) -> std::unique_ptr<TLookupDialog> {
            lookups << className;
            return std::make_unique<CourseLookup>(c, parent);
        };
        form = std::make_unique<TReportFilterForm>(context, description);
        // The company is set after construction and before show; the call later prints it as
        // @empresa.
        form->Empresa = companyCode(1);
        form->show();
        // Only a screen that declares a period gets the span 01/01/2024 to 31/03/2024, which the
        // default call sends as '20240101' and '20240331'.
        if (form->findChild<QLineEdit *>(QStringLiteral("txtDe"))) {
            set(QStringLiteral("txtDe=01/01/2024"));
            set(QStringLiteral("txtA=31/03/2024"));
        }
    }
    template <typename W = QWidget>
    W *control(const QString &name) const
    {
        // A missing control aborts the whole run instead of failing one test.
        W *w = form->findChild<W *>(name);
        if (!w)
            qFatal("no control %s", qPrintable(name));
        return w;
    }
    // "name=text" types into a box or picks a combo's text; "name" alone clicks a radio or check box.
    void set(const QString &entry) const
    {
        // "txtA=" gives the name "txtA" and an empty text, "txtElaboro=   " gives three spaces,
        // and "optBajas" has no "=", so it is clicked. A name is tried as a combo first, then as a
        // line edit.
        const QString name = entry.section(QLatin1Char('='), 0, 0);
        const QString text = entry.section(QLatin1Char('='), 1);
        if (!entry.contains(QLatin1Char('='))) {
            // On the indicator: a check box in a form row is wider than its text.
            auto *button = control<QAbstractButton>(name);
            QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(5, button->height() / 2));
        } else if (auto *combo = form->findChild<QComboBox *>(name))
            combo->setCurrentText(text);
        else
            control<QLineEdit>(name)->setText(text);
    }
    void generate() const { QTest::mouseClick(control<QPushButton>(QStringLiteral("btnGenerar")), Qt::LeftButton); }
    // Clicks `button` and, in the lookup it opens, accepts the course `key` or leaves with "Salir".
    void lookUp(const QString &button, const QString &key) const
    {
        QTimer poll;
        poll.setInterval(10);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto *lookup = qobject_cast<TLookupDialog *>(QApplication::activeModalWidget());
            if (!lookup)
                return;
            poll.stop();
            // Each row whose trimmed first column equals the key becomes current; with no match,
            // the current row stays as it was.
            const QList<QVariantList> &rows = lookup->browse()->array();
            for (int r = 0; r < rows.size(); ++r)
                if (rows.at(r).value(0).toString().trimmed() == key)
                    lookup->browse()->setCurrentRow(r);
            // An empty key leaves through "btnSalir", so no course is chosen.
            const char *leave = key.isEmpty() ? "btnSalir" : "btnAceptar";
            QTest::mouseClick(lookup->findChild<QPushButton *>(QString::fromLatin1(leave)), Qt::LeftButton);
        });
        poll.start();
        QTest::mouseClick(control<QToolButton>(button), Qt::LeftButton);
        // Stopping here also covers a click that opened no lookup at all.
        poll.stop();
    }

    RecordingMessageService messages;
    TAdoDataSource source;
    ScreenContext context;
    QStringList reports, firstKeys, lookups;
    QList<ReportVariable> variables;
    // Declared last, so the form is destroyed before the context and source it uses.
    std::unique_ptr<TReportFilterForm> form;
};

// Flattens each variable to "category/name=value"; values keep their quotes, for example
// "ORVE/Curso='PRI-02-Primeros auxilios'".
QStringList texts(const QList<ReportVariable> &variables)
{
    QStringList list;
    for (const ReportVariable &v : variables)
        list << v.category + QLatin1Char('/') + v.name + QLatin1Char('=') + v.value;
    return list;
}

// Expected when the procedure returns no rows.
const QString emptyReport = QStringLiteral("El Reporte no puede ser generado, no se encontro información.");

} // namespace

class TestReportFilterForm : public QObject {
    Q_OBJECT

private slots:
    void refusesTheFirstFilterThatIsMissingOrOutOfOrder_data();
    void refusesTheFirstFilterThatIsMissingOrOutOfOrder();
    void buildsTheCallAndVariablesFromTheDeclarations_data();
    void buildsTheCallAndVariablesFromTheDeclarations();
    void buildsTheDeclaredControlsInTabOrder();
    void lookedUpCourseFeedsTheCallAndTheReport_data();
    void lookedUpCourseFeedsTheCallAndTheReport();
    void declaredScreenOpensFromTheHubRegistry();
};

void TestReportFilterForm::refusesTheFirstFilterThatIsMissingOrOutOfOrder_data()
{
    // Each row gives the entries typed, the one Stop message expected, and the control that must
    // end up with focus.
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focused");
    const QString order = QStringLiteral("La fecha inicial no puede ser mayor a la final.");
    // 01/04/2024 is later than the fixture's To date of 31/03/2024.
    QTest::newRow("De after A") << QStringList{"txtDe=01/04/2024"} << order << "txtDe";
    QTest::newRow("blank A") << QStringList{"txtA="} << "Debe indicar la fecha del campo \"A\"."
                             << "txtA";
    // Focus goes to the lookup button, not to the course boxes.
    QTest::newRow("by course, none looked up") << QStringList{"optPorCurso"} << "Debe seleccionar un curso."
                                               << "btnCurso";
    QTest::newRow("blank year") << QStringList{"txtAnio="} << "Debe indicar el año."
                                << "txtAnio";
    // A text of only spaces counts as blank.
    QTest::newRow("blank required text") << QStringList{"txtElaboro=   "} << "Debe indicar quién elaboró el reporte."
                                         << "txtElaboro";
    // Checked in the order declared: the period before the boxes below it.
    QTest::newRow("several at once") << QStringList{"txtElaboro=", "optPorCurso", "txtDe=01/04/2024"} << order
                                     << "txtDe";
}

void TestReportFilterForm::refusesTheFirstFilterThatIsMissingOrOutOfOrder()
{
    QFETCH(QStringList, entries);
    QFETCH(QString, message);
    QFETCH(QString, focused);
    test::TestDatabase db(Engine::SQLite, std::nullopt);
    Screen screen(db, everyKind());
    // The required text is filled first, so a row fails only on its own entries.
    screen.set(QStringLiteral("txtElaboro=Ana"));
    for (const QString &entry : entries)
        screen.set(entry);
    screen.generate();

    // Nothing ran: a run would have said the report is empty, as this procedure does not exist.
    QCOMPARE(screen.messages.texts(), QStringList{message});
    QCOMPARE(screen.messages.messages.first().kind, MessageService::Kind::Stop);
    // Focus moves to the control whose filter was refused.
    QCOMPARE(screen.form->focusWidget(), screen.control(focused));
    QVERIFY(db.errors.errors.isEmpty());
    QVERIFY(screen.reports.isEmpty());
    // A refusal leaves the form open.
    QVERIFY(screen.form->isVisible());
}

void TestReportFilterForm::buildsTheCallAndVariablesFromTheDeclarations_data()
{
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QString>("call");
    QTest::addColumn<QStringList>("variables");
    const QStringList company{"Lunivex/Empresa='Aceros del Norte'", "Lunivex/Registro Patronal='Y5412345109'",
                              "Lunivex/RFC='ANO900101AB1'"};
    // With only the year and the text typed, the defaults fill the rest. Company 1 prints as seven
    // spaces and "1", "all courses" sends '0' and an empty Curso, @orden=1 and Orden='Centro
    // Costos', and the typed text is trimmed.
    QTest::newRow("as the screen opens")
        << QStringList{"txtAnio=2024", "txtElaboro=  Ana López "}
        << "exec reporteCursoImpartido @empresa='       1', @fechaInicial='20240101', @fechaFinal='20240331', "
           "@curso='0', @tipo='S', @orden=1, @anio=2024, @mes=3"
        << company + QStringList{"Lunivex/FechaDe='20240101'",    "Lunivex/FechaA='20240331'", "Lunivex/Curso=''",
                                 "Lunivex/Orden='Centro Costos'", "Lunivex/Mes='Marzo'",       "Lunivex/Costos='N'",
                                 "Lunivex/Elaboro='Ana López'",   "Lunivex/Puesto=''"};
    // Dates typed as day/month/year become yyyymmdd, so 15/02/2023 becomes '20230215'. Numbers go
    // unquoted (@orden=2) and text goes quoted (@tipo='N').
    QTest::newRow("every choice changed")
        << QStringList{"txtDe=15/02/2023", "txtA=01/12/2023", "optBajas",
                       "optCurso",         "txtAnio=2023",    "cboMes=Diciembre",
                       "chkCostos",        "txtElaboro=Ana",  "txtPuesto=Jefa de capacitación"}
        << "exec reporteCursoImpartido @empresa='       1', @fechaInicial='20230215', @fechaFinal='20231201', "
           "@curso='0', @tipo='N', @orden=2, @anio=2023, @mes=12"
        << company + QStringList{"Lunivex/FechaDe='20230215'", "Lunivex/FechaA='20231201'",
                                 "Lunivex/Curso=''",           "Lunivex/Orden='Curso'",
                                 "Lunivex/Mes='Diciembre'",    "Lunivex/Costos='S'",
                                 "Lunivex/Elaboro='Ana'",      "Lunivex/Puesto='Jefa de capacitación'"};
}

void TestReportFilterForm::buildsTheCallAndVariablesFromTheDeclarations()
{
    QFETCH(QStringList, entries);
    QFETCH(QString, call);
    QFETCH(QStringList, variables);
    test::TestDatabase db(Engine::SQLite, std::nullopt);
    Screen screen(db, everyKind());
    for (const QString &entry : entries)
        screen.set(entry);

    QCOMPARE(screen.form->llamada().toText(), call);
    // The company variables come first, then each filter's variable targets in declaration order.
    QCOMPARE(texts(screen.form->variables()), variables);
}

void TestReportFilterForm::buildsTheDeclaredControlsInTabOrder()
{
    test::TestDatabase db(Engine::SQLite, std::nullopt);
    Screen screen(db, everyKind());
    QCOMPARE(screen.form->objectName(), QStringLiteral("TFiltroPrueba"));
    QCOMPARE(screen.form->windowTitle(), QStringLiteral("Curso Impartido A"));
    QCOMPARE(screen.control<QGroupBox>(QStringLiteral("grpOrden"))->title(), QStringLiteral("Ordenado Por"));
    QVERIFY(screen.control<QRadioButton>(QStringLiteral("optCentro"))->isChecked());
    QCOMPARE(screen.control<QComboBox>(QStringLiteral("cboMes"))->currentText(), QStringLiteral("Marzo"));
    // "All courses" leaves nothing to look up.
    QVERIFY(!screen.control<QToolButton>(QStringLiteral("btnCurso"))->isEnabled());
    screen.set(QStringLiteral("optPorCurso"));
    QVERIFY(screen.control<QToolButton>(QStringLiteral("btnCurso"))->isEnabled());

    // Declaration order, with every option and the lookup button in turn, followed by Generar and
    // Salir.
    const QStringList expected{"txtDe",     "txtA",       "optTodosCursos", "optPorCurso", "btnCurso", "optActivos",
                               "optBajas",  "optCentro",  "optCurso",       "optCodigo",   "txtAnio",  "cboMes",
                               "chkCostos", "txtElaboro", "txtPuesto",      "btnGenerar",  "btnSalir"};
    QStringList order{QStringLiteral("txtDe")};
    // The loop walks the focus chain from txtDe and keeps named widgets that take tab focus. It
    // stops at the expected count or when the chain returns to txtDe.
    for (QWidget *w = screen.control(QStringLiteral("txtDe"))->nextInFocusChain();
         order.size() < expected.size() && w != screen.control(QStringLiteral("txtDe")); w = w->nextInFocusChain())
        if (w->focusPolicy() & Qt::TabFocus && !w->objectName().isEmpty())
            order << w->objectName();
    QCOMPARE(order, expected);
}

void TestReportFilterForm::lookedUpCourseFeedsTheCallAndTheReport_data()
{
    QTest::addColumn<int>("engine");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QString>("pick");
    QTest::addColumn<QStringList>("reports");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QString>("shown");
    // The same three rows are added for each test engine, with the engine name as a prefix on each
    // row name.
    for (Engine e : test::testEngines()) {
        const QString name = test::engineName(e) + QLatin1Char(' ');
        QTest::newRow(qPrintable(name + "course looked up"))
            << int(e) << QStringList{"optPorCurso"} << "PRI-02" << QStringList{"capaDetalleCurso.fr3"} << QStringList{}
            << "PRI-02 Primeros auxilios";
        // Leaving with Salir keeps both boxes empty, so they read " ", and generate refuses the
        // missing course.
        QTest::newRow(qPrintable(name + "lookup left with Salir"))
            << int(e) << QStringList{"optPorCurso"} << "" << QStringList{} << QStringList{"Debe seleccionar un curso."}
            << " ";
        // "All" sends "0": no course has that id, so the report is empty.
        QTest::newRow(qPrintable(name + "all courses"))
            << int(e) << QStringList{} << QString() << QStringList{} << QStringList{emptyReport} << " ";
    }
}

void TestReportFilterForm::lookedUpCourseFeedsTheCallAndTheReport()
{
    QFETCH(int, engine);
    QFETCH(QStringList, entries);
    QFETCH(QString, pick);
    QFETCH(QStringList, reports);
    QFETCH(QStringList, messages);
    QFETCH(QString, shown);
    test::TestDatabase db(static_cast<Engine>(engine), std::nullopt);
    {
        auto s = db.session();
        test::addScheduledCourse(*s,
                                 {1, "SEG-01", "Seguridad", QDate(2024, 1, 1), QDate(2024, 1, 1), {}, {}, 1, 0, {}});
        test::addScheduledCourse(
            *s, {1, "PRI-02", "Primeros auxilios", QDate(2024, 2, 1), QDate(2024, 2, 1), {}, {}, 4, 0, {}});
        test::addScheduledCourse(*s,
                                 {2, "OTR-01", "Otra empresa", QDate(2024, 2, 1), QDate(2024, 2, 1), {}, {}, 1, 0, {}});
    }
    FilterScreenDescription description;
    description.objectName = QStringLiteral("TFiltroDetalleCurso");
    description.caption = QStringLiteral("Detalle del Curso");
    description.procedure = QStringLiteral("CapaObtenDetalleDeCurso");
    description.companyParameter = QStringLiteral("empresa");
    description.reportFile = QStringLiteral("capaDetalleCurso.fr3");
    description.companyVariables = CompanyVariables::SetA;
    // The hidden course id goes to @idcurso in N8 format, and ClaveNombre joins key and name with
    // a hyphen, giving 'PRI-02-Primeros auxilios'.
    description.filters = {course({argument(ValuePart::Id, "idcurso", ValueFormat::N8),
                                   {ValuePart::ClaveNombre, {}, QStringLiteral("ORVE"), QStringLiteral("Curso")}})};
    Screen screen(db, description);
    for (const QString &entry : entries)
        screen.set(entry);
    // The lookup is opened only when "by course" was chosen.
    if (!entries.isEmpty())
        screen.lookUp(QStringLiteral("btnCurso"), pick);
    // The boxes are read before generate, as the lookup left them.
    const QString box = screen.control<QLineEdit>(QStringLiteral("txtClaveCurso"))->text() + QLatin1Char(' ') +
                        screen.control<QLineEdit>(QStringLiteral("txtNombreCurso"))->text();
    screen.generate();

    QCOMPARE(box, shown);
    QCOMPARE(screen.messages.texts(), messages);
    QVERIFY2(db.errors.errors.isEmpty(), qPrintable(db.errors.errors.value(0).text()));
    QCOMPARE(screen.reports, reports);
    // No override cursor may remain after the run, whether it reported, refused or found nothing.
    QCOMPARE(QApplication::overrideCursor(), nullptr);
    if (!entries.isEmpty())
        QCOMPARE(screen.lookups, QStringList{"TBusCurso"});
    if (!reports.isEmpty()) {
        // The first row handed to the report must belong to the picked course.
        QCOMPARE(screen.firstKeys, QStringList{pick});
        // SetA names the three company values NombreE, RegPatE and RFCE, all under "ORVE".
        QCOMPARE(texts(screen.variables),
                 (QStringList{"ORVE/NombreE='Aceros del Norte'", "ORVE/RegPatE='Y5412345109'",
                              "ORVE/RFCE='ANO900101AB1'", "ORVE/Curso='PRI-02-Primeros auxilios'"}));
    }
}

void TestReportFilterForm::declaredScreenOpensFromTheHubRegistry()
{
    test::TestDatabase db(Engine::SQLite, std::nullopt);
    Screen screen(db, everyKind());
    ReportScreenFactories screens;
    screens.add(QStringLiteral("TFiltroPrueba"), declaredReportScreen(everyKind()));
    // The lower-case name still finds the screen registered as "TFiltroPrueba", so the lookup
    // ignores case. The made form reuses the fixture's context.
    std::unique_ptr<TForm> made = screens.make(QStringLiteral("tfiltroprueba"), screen.context, {}, nullptr);
    QVERIFY(made);
    QCOMPARE(made->objectName(), QStringLiteral("TFiltroPrueba"));
    QVERIFY(made->findChild<QLineEdit *>(QStringLiteral("txtElaboro")));
}

QTEST_MAIN(TestReportFilterForm)
#include "tst_reportfilterform.moc"
