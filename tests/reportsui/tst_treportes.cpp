// The report chooser and the report hub: every group and item with its action, the fallback
// messages, the yard group by registration, and the direct runs down to the PDF.
#include "data/CompanyCode.h"
#include "data/MDLOPERACION.h"
#include "data/ReportFooterTexts.h"
#include "data/ReportFooters.h"
#include "data/TAdoDataSource.h"
#include "data/clsConexion.h"
#include "framework/MessageService.h"
#include "framework/ScreenContext.h"
#include "reports/PdfReadBack.h"
#include "reports/ReportGenerator.h"
#include "reportsui/ReportWindows.h"
#include "reportsui/TFiltroReportes.h"
#include "reportsui/TReportes.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QGroupBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

using namespace capa;

namespace {

// The text of the Stop message a direct run shows when its procedure yields no rows or is unknown.
const QString emptyReport = QStringLiteral("El Reporte no puede ser generado, no se encontro información.");
// A registration under which the yard group is shown, so everyGroupShowsItsItemsInOrder finds
// Patio visible and everyItemDoesWhatItsRowSays can click its items.
const QString yardRegistration = QStringLiteral("L2601815109");

// What an opened screen or a direct run did, as one line: "TFiltroAvance tipo=A",
// "run capaCatalogoCurso.fr3 from capaCatalogoCurso", "message En desarrollo".
QString describe(const QString &className, const ReportScreenArgs &args)
{
    QString text = className;
    if (!args.tipo.isEmpty())
        text += QStringLiteral(" tipo=") + args.tipo;
    if (!args.reporte.isEmpty())
        text += QStringLiteral(" reporte=") + args.reporte;
    if (args.seleccion != 0)
        text += QStringLiteral(" seleccion=%1").arg(args.seleccion);
    if (!args.titulo.isEmpty())
        text += QStringLiteral(" titulo=") + args.titulo;
    if (args.centroCostos)
        text += QStringLiteral(" centroCostos");
    return text;
}

// A screen that closes as soon as it appears, telling what it was handed over.
class ProbeScreen : public TForm {
public:
    ProbeScreen(MessageService &messages, QWidget *parent, std::function<void(ProbeScreen &)> seen)
        : TForm(messages, parent), m_seen(std::move(seen))
    {
    }

protected:
    // reject is queued rather than called, so it runs on a later pass of the event loop, once the
    // screen has finished opening and any loop it is shown with is running.
    void FormInitialize() override
    {
        m_seen(*this);
        QTimer::singleShot(0, this, &QDialog::reject);
    }

private:
    std::function<void(ProbeScreen &)> m_seen;
};

// Every screen an item names, registered as a probe that records how it was opened.
ReportScreenFactories probes(QStringList *opened, QString *handedCompany)
{
    const QStringList classes{"TFiltroAvance",
                              "TAvanceDetalladoCC",
                              "TFiltroEfectuado",
                              "TFiltroEfectuandose",
                              "TFiltroPorEfectuarse",
                              "TFiltroCursoImpartidoA",
                              "TFiltroProgramacion",
                              "TFiltroContancia",
                              "TFiltroDiploma3Firmas",
                              "TFiltroDiplomaFormato4",
                              "TFiltroDC3porEmpleado",
                              "TFiltroDC3",
                              "TFiltroDC4",
                              "TFiltroSTPS",
                              "TFiltroHorasEmp",
                              "THorasHombre",
                              "TFILTROCURSOXTRAB",
                              "TFiltroEmpInactivos",
                              "TFiltroNoAsistentes",
                              "TFiltroPuntajeTrabajador",
                              "TFiltroCapacitadoNo",
                              "TFiltroEvalBlanco",
                              "TFiltroEvaluacionInstructor",
                              "TFiltroEntrenamientos",
                              "THorasHombreEntrenamiento",
                              "TFiltroCostoCurso",
                              "TFiltroCostoLugar",
                              "TfiltroReporteMensual",
                              "TCaratula",
                              "TFiltroInstitucion",
                              "TFiltroInstructor",
                              "TFiltroCursosDetalle",
                              "TFiltroTipoCurso",
                              "TFiltroInstructores",
                              "TFiltroPuntajeCursos",
                              "TFiltroTemario",
                              "TFiltroReporteGeneral",
                              "TFiltroReporteGeneralPatio",
                              "TSTPS2016"};
    ReportScreenFactories screens;
    for (const QString &name : classes)
        screens.add(name,
                    [name, opened, handedCompany](ScreenContext &context, const ReportScreenArgs &args,
                                                  QWidget *parent) -> std::unique_ptr<TForm> {
                        const QString line = describe(name, args);
                        // [=] copies line and the two pointers into the callback, because the
                        // factory call's locals are gone by the time the probe initializes.
                        return std::make_unique<ProbeScreen>(context.messages, parent, [=](ProbeScreen &screen) {
                            opened->append(line);
                            *handedCompany = screen.Empresa;
                        });
                    });
    return screens;
}

// A catalogue procedure for the item table: one row naming the procedure that fed the report.
Procedure namingProcedure(const QString &name)
{
    return {name, {QStringLiteral("empresa?")}, [name](DbSession &, const ProcedureArgs &) {
                ResultSet rs;
                rs.columns = {{QStringLiteral("procedimiento")}};
                rs.rows = {{name}};
                return rs;
            }};
}

// The hub of company 1 over a test database, entered with `registry` for its procedures; report
// runs are recorded (or written as PDFs by `report` when a test sets it) and messages kept.
struct Hub {
    // backend, source and service are declared in that order, and each initializer uses the one
    // before it. context keeps messages by reference and the lambda reads values through this, so
    // both must stay declared above context.
    Hub(test::TestDatabase &db, const ProcedureRegistry *registry, const QString &registration)
        : backend{db.configPath(), registry, &db.errors}, source(backend), service(&source, companyCode(1)),
          context{messages, backend, &source, &service, [this](const QString &key) { return values.value(key); }, {}}
    {
        if (!source.Connect())
            qFatal("no connection to the test database");
        values.insert(QStringLiteral("Empresa"), companyCode(1));
        values.insert(QStringLiteral("NombreEmpresa"), QStringLiteral("Aceros D'León"));
        values.insert(QStringLiteral("RegistroPatronalEmpresa"), registration);
        values.insert(QStringLiteral("RFCEmpresa"), QStringLiteral("ADL030515AB1"));
        // Replaces the report hook. Every run appends one line to reports and overwrites
        // reportVariables with category.name=value entries, and returning true tells the caller
        // that the run succeeded.
        context.report = [this](const QString &file, const RowCursor &data, const QList<ReportVariable> &variables) {
            QStringList names;
            for (const ReportVariable &v : variables)
                names << v.category + u'.' + v.name + u'=' + v.value;
            reports << QStringLiteral("run %1 from %2").arg(file, data.FieldGet(0).toString());
            reportVariables = names;
            return true;
        };
    }

    // Empresa and the screen factories are set before show, so whatever the hub does on showing
    // already sees them. The caller owns the hub.
    std::unique_ptr<TReportes> open(const ReportScreenFactories &screens)
    {
        auto hub = std::make_unique<TReportes>(context);
        hub->Empresa = companyCode(1);
        hub->setScreens(screens);
        hub->show();
        return hub;
    }

    // Returns the first group box whose title matches exactly, or nullptr. The box titled Reporte
    // General is found by its title even though Patio also lists an item of that name.
    static QGroupBox *group(QWidget *hub, const QString &caption)
    {
        for (QGroupBox *box : hub->findChildren<QGroupBox *>())
            if (box->title() == caption)
                return box;
        return nullptr;
    }

    // Selects `item` in the group's list (none when empty) and presses the group's button.
    static bool generate(QWidget *hub, const QString &groupCaption, const QString &item)
    {
        QGroupBox *box = group(hub, groupCaption);
        if (!box)
            return false;
        if (auto *list = box->findChild<QTreeWidget *>()) {
            list->clearSelection();
            list->setCurrentItem(nullptr);
            if (!item.isEmpty()) {
                // Only the chosen group's list is searched, so a name listed in two groups, such
                // as Puntaje de cursos por trabajador, still gives one match. Two matches inside
                // one list count as a failure.
                const auto found = list->findItems(item, Qt::MatchExactly);
                if (found.size() != 1)
                    return false;
                list->setCurrentItem(found.first());
            }
        }
        QPushButton *button = box->findChild<QPushButton *>();
        if (!button)
            return false;
        QTest::mouseClick(button, Qt::LeftButton);
        return true;
    }

    Backend backend;
    TAdoDataSource source;
    MDLOPERACION service;
    RecordingMessageService messages;
    QHash<QString, QVariant> values;
    ScreenContext context;
    // Collects every run line in order, while reportVariables below holds only the variables of
    // the last run.
    QStringList reports;
    QStringList reportVariables;
};

struct ExpectedGroup {
    QString caption;
    QStringList items;
};

// The groups and their items, in the order the hub shows them.
const QList<ExpectedGroup> &expectedGroups()
{
    static const QList<ExpectedGroup> groups{
        {"Avance",
         {"Avance Acumulado", "Avance Detallado", "Avance Detallado por Centro de Costos", "Cursos Efectuados",
          "Cursos Efectuandose", "Cursos por Efectuarse", "Curso Impartido", "Curso Impartido Detalle",
          "Curso No Impartido", "Curso No Impartido Detalle", "Programaciones por Tipo"}},
        {"Diplomas",
         {"Diploma de Asistencia", "Diploma de Asistencia 3 Firmas", "Diploma de Asistencia Formato 4",
          "Diploma de Asistencia Preimpreso"}},
        {"STPS",
         {"Formato DC-3 por empleado", "Formato DC-3 por programacion", "Formato DC-4", "Catalogo Normas STPS",
          "STPS Cursos Impartidos", "STPS Datos Trabajadores"}},
        {"Horas Hombre", {"Horas/Persona", "Horas/Hombre Cursos", "Horas Hombre Por Centro de Costos"}},
        {"Cursos Trabajador",
         {"Cursos a Empleados Inactivos", "Cursos Tomados por Trabajador", "Cursos Tomados por Trabajador Requeridos",
          "Cursos Requeridos por Trabajador", "Cursos Requeridos por Trabajador Faltantes",
          "Cursos Por Trabajador Comparativo según Perfil", "No asistentes a curso", "Puntaje de cursos por trabajador",
          "Necesidades de Cursos - Estatus", "Capacitados / No Capacitados"}},
        {"Evaluaciones",
         {"Evaluación Blanco", "Evaluación por Instructor", "Evaluación por Calificación Numérica",
          "Evaluación por Puntos"}},
        {"Entrenamientos", {"Entrenamientos", "Horas/Hombre Entrenamiento"}},
        {"Costos", {"Costo por Curso", "Costo por Lugar", "Reporte Mensual", "Reporte Mensual Costos"}},
        {"Catalogos",
         {"Carátula", "Cursos", "Puestos", "Lugares", "Temarios", "Tipos de Curso", "Instituciones", "Instructores",
          "Cursos Detalle", "Cursos por Tipo/Competencias", "Cursos por Instructor", "Resumen de Cursos",
          "Puntaje de cursos", "Puntaje de cursos por trabajador", "Temarios por tipo de curso"}},
        {"Patio", {"Reporte General", "Avance Acumulado", "Avance Detallado"}},
    };
    return groups;
}

// Catalogue items run a definition named after their procedure: catalogueRun("capaCatalogoCurso")
// gives "run capaCatalogoCurso.fr3 from capaCatalogoCurso".
QString catalogueRun(const char *name)
{
    return QStringLiteral("run %1.fr3 from %1").arg(QLatin1String(name));
}

} // namespace

class TestTReportes : public QObject {
    Q_OBJECT

private slots:
    // One Fresh SQLite database is created before any test and shared by the tests that use m_db.
    // Tests that need another engine or an untouched seed build their own.
    void initTestCase()
    {
        m_db = std::make_unique<test::TestDatabase>(Engine::SQLite, database::SeedKind::Fresh);
        // The yard test reads the real procedure; the catalogues answer with their own name.
        database::registerProcedures(m_namingRegistry);
        // These six names are the procedures behind the direct-run rows. Their run lines in
        // everyItemDoesWhatItsRowSays rely on each one answering with its own name.
        for (const char *name : {"capaCatalogoCurso", "capaCatalogoPuestos", "capaCatalogoLugar",
                                 "capaCatalogoTemarios", "capaCatalogoTipoCurso", "CapaReporteCatalogoAreaTematica"})
            m_namingRegistry.add(namingProcedure(QString::fromLatin1(name)));
    }

    void everyGroupShowsItsItemsInOrder()
    {
        Hub f(*m_db, &m_namingRegistry, yardRegistration);
        // Opened with no screen factories, since only the layout is checked here.
        auto hub = f.open({});
        QCOMPARE(hub->windowTitle(), QStringLiteral("Reportes"));
        for (const ExpectedGroup &expected : expectedGroups()) {
            QGroupBox *box = Hub::group(hub.get(), expected.caption);
            QVERIFY2(box && box->isVisible(), qPrintable(expected.caption));
            auto *list = box->findChild<QTreeWidget *>();
            QVERIFY(list);
            QStringList shown;
            for (int i = 0; i < list->topLevelItemCount(); ++i)
                shown << list->topLevelItem(i)->text(0);
            QCOMPARE(shown, expected.items);
            QCOMPARE(box->findChild<QPushButton *>()->text(), QStringLiteral("Generar"));
        }
        // The general box holds only a button, whose text has two spaces before (Excel).
        QGroupBox *general = Hub::group(hub.get(), QStringLiteral("Reporte General"));
        QVERIFY(general && !general->findChild<QTreeWidget *>());
        QCOMPARE(general->findChild<QPushButton *>()->text(), QStringLiteral("Reporte General  (Excel)"));
        // grpPavena is the object name by which the yard test finds this group.
        QCOMPARE(Hub::group(hub.get(), QStringLiteral("Patio"))->objectName(), QStringLiteral("grpPavena"));
    }

    void everyItemDoesWhatItsRowSays_data()
    {
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("expected");
        // Row names join group and item, for example Avance / Curso Impartido, which keeps items
        // of the same name in different groups apart.
        const auto row = [](const char *group, const char *item, const QString &expected) {
            QTest::newRow(QByteArray(group) + " / " + item)
                << QString::fromUtf8(group) << QString::fromUtf8(item) << expected;
        };
        row("Avance", "Avance Acumulado", "TFiltroAvance tipo=A");
        row("Avance", "Avance Detallado", "TFiltroAvance tipo=D");
        row("Avance", "Avance Detallado por Centro de Costos", "TAvanceDetalladoCC");
        row("Avance", "Cursos Efectuados", "TFiltroEfectuado");
        row("Avance", "Cursos Efectuandose", "TFiltroEfectuandose");
        row("Avance", "Cursos por Efectuarse", "TFiltroPorEfectuarse");
        row("Avance", "Curso Impartido", "TFiltroCursoImpartidoA reporte=CapaCursosImpartidos.fr3 seleccion=1");
        row("Avance", "Curso Impartido Detalle",
            "TFiltroCursoImpartidoA reporte=CapaCursosImpartidosADetalle.fr3 seleccion=1");
        row("Avance", "Curso No Impartido", "TFiltroCursoImpartidoA reporte=CapaCursosNoImpartidos.fr3 seleccion=2");
        row("Avance", "Curso No Impartido Detalle",
            "TFiltroCursoImpartidoA reporte=CapaCursosNoImpartidosADetalle.fr3 seleccion=2");
        row("Avance", "Programaciones por Tipo", "TFiltroProgramacion");
        row("Diplomas", "Diploma de Asistencia", "TFiltroContancia tipo=Normal");
        row("Diplomas", "Diploma de Asistencia 3 Firmas", "TFiltroDiploma3Firmas");
        row("Diplomas", "Diploma de Asistencia Formato 4", "TFiltroDiplomaFormato4");
        row("Diplomas", "Diploma de Asistencia Preimpreso", "TFiltroContancia tipo=Preimpreso");
        row("STPS", "Formato DC-3 por empleado", "TFiltroDC3porEmpleado");
        row("STPS", "Formato DC-3 por programacion", "TFiltroDC3");
        row("STPS", "Formato DC-4", "TFiltroDC4");
        row("STPS", "Catalogo Normas STPS", "run capaCatalogoAreaTematica.fr3 from CapaReporteCatalogoAreaTematica");
        row("STPS", "STPS Cursos Impartidos", "TFiltroSTPS tipo=C");
        row("STPS", "STPS Datos Trabajadores", "TFiltroSTPS tipo=T");
        row("Horas Hombre", "Horas/Persona", "TFiltroHorasEmp");
        row("Horas Hombre", "Horas/Hombre Cursos", "THorasHombre");
        row("Horas Hombre", "Horas Hombre Por Centro de Costos",
            "TFILTROCURSOXTRAB reporte=CapaHorasHombrePorCentroCostos titulo=Horas Hombre por Centro de Costos");
        row("Cursos Trabajador", "Cursos a Empleados Inactivos", "TFiltroEmpInactivos");
        row("Cursos Trabajador", "Cursos Tomados por Trabajador",
            "TFILTROCURSOXTRAB reporte=CapaCursosTomadosPorTrabajador titulo=Cursos Tomados Por Trabajador");
        row("Cursos Trabajador", "Cursos Tomados por Trabajador Requeridos",
            "TFILTROCURSOXTRAB reporte=CapaCursosTomadosPorTrabajadorRequeridos titulo=Cursos Tomados Por Trabajador "
            "Requeridos");
        row("Cursos Trabajador", "Cursos Requeridos por Trabajador",
            "TFILTROCURSOXTRAB reporte=CapaCursosPorTrabajadorRequeridos titulo=Cursos Requeridos Por Trabajador");
        row("Cursos Trabajador", "Cursos Requeridos por Trabajador Faltantes",
            "TFILTROCURSOXTRAB reporte=CapaCursosPorTrabajadorRequeridosFaltantes titulo=Cursos Requeridos Por "
            "Trabajador Faltantes");
        row("Cursos Trabajador", "Cursos Por Trabajador Comparativo según Perfil",
            "TFILTROCURSOXTRAB reporte=CapaCursosPorTrabajadorComparativo titulo=Comparativo de Cursos por Trabajador");
        row("Cursos Trabajador", "No asistentes a curso", "TFiltroNoAsistentes");
        row("Cursos Trabajador", "Puntaje de cursos por trabajador", "TFiltroPuntajeTrabajador");
        row("Cursos Trabajador", "Necesidades de Cursos - Estatus", "TFiltroAvance tipo=N");
        row("Cursos Trabajador", "Capacitados / No Capacitados", "TFiltroCapacitadoNo");
        row("Evaluaciones", "Evaluación Blanco", "TFiltroEvalBlanco");
        row("Evaluaciones", "Evaluación por Instructor", "TFiltroEvaluacionInstructor");
        row("Evaluaciones", "Evaluación por Calificación Numérica", "message En desarrollo");
        row("Evaluaciones", "Evaluación por Puntos", "message En desarrollo");
        row("Entrenamientos", "Entrenamientos", "TFiltroEntrenamientos");
        row("Entrenamientos", "Horas/Hombre Entrenamiento", "THorasHombreEntrenamiento");
        row("Costos", "Costo por Curso", "TFiltroCostoCurso");
        row("Costos", "Costo por Lugar", "TFiltroCostoLugar");
        row("Costos", "Reporte Mensual", "TfiltroReporteMensual");
        row("Costos", "Reporte Mensual Costos", "TfiltroReporteMensual centroCostos");
        row("Catalogos", "Carátula", "TCaratula");
        row("Catalogos", "Cursos", catalogueRun("capaCatalogoCurso"));
        row("Catalogos", "Puestos", catalogueRun("capaCatalogoPuestos"));
        row("Catalogos", "Lugares", catalogueRun("capaCatalogoLugar"));
        row("Catalogos", "Temarios", catalogueRun("capaCatalogoTemarios"));
        row("Catalogos", "Tipos de Curso", catalogueRun("capaCatalogoTipoCurso"));
        row("Catalogos", "Instituciones", "TFiltroInstitucion");
        row("Catalogos", "Instructores", "TFiltroInstructor");
        row("Catalogos", "Cursos Detalle", "TFiltroCursosDetalle");
        row("Catalogos", "Cursos por Tipo/Competencias", "TFiltroTipoCurso");
        row("Catalogos", "Cursos por Instructor", "TFiltroInstructores");
        row("Catalogos", "Resumen de Cursos", "TFiltroAvance tipo=R");
        row("Catalogos", "Puntaje de cursos", "TFiltroPuntajeCursos");
        row("Catalogos", "Puntaje de cursos por trabajador", "TFiltroPuntajeTrabajador");
        row("Catalogos", "Temarios por tipo de curso", "TFiltroTemario");
        // An empty item: this group has no list, so generate only clicks its button.
        row("Reporte General", "", "TFiltroReporteGeneral");
        row("Patio", "Reporte General", "TFiltroReporteGeneralPatio seleccion=1");
        row("Patio", "Avance Acumulado", "TFiltroReporteGeneralPatio seleccion=2");
        row("Patio", "Avance Detallado", "TFiltroReporteGeneralPatio seleccion=3");
    }
    void everyItemDoesWhatItsRowSays()
    {
        QFETCH(QString, group);
        QFETCH(QString, item);
        QFETCH(QString, expected);
        Hub f(*m_db, &m_namingRegistry, yardRegistration);
        QStringList opened;
        QString handedCompany;
        // The probes are the only factories installed, so any screen an item opens is recorded in
        // opened instead of being shown.
        auto hub = f.open(probes(&opened, &handedCompany));
        QVERIFY(Hub::generate(hub.get(), group, item));

        // Screens opened, reports run and messages shown are joined into one list that must equal
        // the single expected line. An item that both opens a screen and shows a message fails, as
        // does an item that does nothing.
        QStringList outcome = opened + f.reports;
        for (const MessageService::Message &m : f.messages.messages)
            outcome << QStringLiteral("message ") + m.text;
        QCOMPARE(outcome, QStringList{expected});
        // The company check applies only when a screen opened. Direct runs and messages have no
        // screen to hand it to.
        if (!opened.isEmpty())
            QCOMPARE(handedCompany, companyCode(1)); // the hub's hand-over
        // The values are wrapped in single quotes as they are, so the apostrophe of D'León stays
        // unescaped inside them.
        if (!f.reports.isEmpty())                    // company set A, quoted as the definitions expect
            QCOMPARE(f.reportVariables,
                     (QStringList{"ORVE.NombreE='Aceros D'León'", "ORVE.RegPatE='" + yardRegistration + "'",
                                  "ORVE.RFCE='ADL030515AB1'"}));
        QVERIFY(hub->isVisible()); // the hub stays as it was
    }

    // Rows use the real factory set. An empty selection says nothing in Avance but asks for a
    // report in Patio, and items whose screens are not in that set say En desarrollo.
    void fallbacksAndScreensNotBuiltYet_data()
    {
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("nothing selected") << QStringLiteral("Avance") << QString() << QStringList{};
        QTest::newRow("nothing selected in the yard group")
            << QStringLiteral("Patio") << QString() << QStringList{"Seleccione un reporte a generar"};
        QTest::newRow("screen not built yet")
            << QStringLiteral("Avance") << QStringLiteral("Avance Acumulado") << QStringList{"En desarrollo"};
        QTest::newRow("STPS screen not built yet")
            << QStringLiteral("STPS") << QStringLiteral("Formato DC-4") << QStringList{"En desarrollo"};
        QTest::newRow("evaluation without report")
            << QStringLiteral("Evaluaciones") << QStringLiteral("Evaluación por Puntos")
            << QStringList{"En desarrollo"};
    }
    // Every message must be informational, and no report may run.
    void fallbacksAndScreensNotBuiltYet()
    {
        QFETCH(QString, group);
        QFETCH(QString, item);
        QFETCH(QStringList, messages);
        Hub f(*m_db, &m_namingRegistry, yardRegistration);
        auto hub = f.open(reportScreenFactories());
        QVERIFY(Hub::generate(hub.get(), group, item));
        QCOMPARE(f.messages.texts(), messages);
        for (const MessageService::Message &m : f.messages.messages)
            QCOMPARE(m.kind, MessageService::Kind::Information);
        QVERIFY(f.reports.isEmpty());
    }

    // An item that has no row in its group's table.
    void anItemWithoutARowShowsItsGroupsFallback_data()
    {
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("message");
        QTest::newRow("most groups") << QStringLiteral("Catalogos") << QStringLiteral("El reporte no se encontró.");
        QTest::newRow("evaluations") << QStringLiteral("Evaluaciones") << QStringLiteral("En desarrollo");
    }
    // Genera is called directly with a name no group lists, so no list is involved. The Catalogos
    // and Evaluaciones groups fall back to different texts.
    void anItemWithoutARowShowsItsGroupsFallback()
    {
        QFETCH(QString, group);
        QFETCH(QString, message);
        Hub f(*m_db, &m_namingRegistry, QString());
        auto hub = f.open({});
        hub->Genera(group, QStringLiteral("Reporte que no existe"));
        QCOMPARE(f.messages.texts(), QStringList{message});
    }

    // The items whose screens are built open them, handed the company, instead of "En desarrollo".
    void builtScreensOpenFromTheHub_data()
    {
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("expected");
        QTest::newRow("general report") << QStringLiteral("Reporte General") << QString()
                                        << QStringLiteral("TFiltroReporteGeneral");
        QTest::newRow("blank evaluation") << QStringLiteral("Evaluaciones") << QStringLiteral("Evaluación Blanco")
                                          << QStringLiteral("TFiltroEvalBlanco");
        QTest::newRow("evaluation by instructor")
            << QStringLiteral("Evaluaciones") << QStringLiteral("Evaluación por Instructor")
            << QStringLiteral("TFiltroEvaluacionInstructor");
    }
    // A 10 ms timer watches for the screen while the click is being processed. It can only fire
    // inside the event loop of a modal screen, so a screen that never becomes the active modal
    // widget leaves opened empty and fails the comparison. The hub itself is skipped.
    void builtScreensOpenFromTheHub()
    {
        QFETCH(QString, group);
        QFETCH(QString, item);
        QFETCH(QString, expected);
        Hub f(*m_db, &m_namingRegistry, QString());
        auto hub = f.open(reportScreenFactories());
        QString opened, company;
        QTimer poll;
        poll.setInterval(10);
        connect(&poll, &QTimer::timeout, [&] {
            auto *screen = qobject_cast<TForm *>(QApplication::activeModalWidget());
            if (!screen || screen == hub.get())
                return;
            poll.stop();
            opened = screen->objectName();
            company = screen->Empresa;
            // reject ends the screen's modal loop, which lets the click, and with it generate,
            // return.
            screen->reject();
        });
        poll.start();
        QVERIFY(Hub::generate(hub.get(), group, item));
        QCOMPARE(opened, expected);
        QCOMPARE(company, companyCode(1));
        QVERIFY(f.messages.messages.isEmpty());
    }

    // Four registrations per engine. Only the one starting with a listed prefix shows the yard
    // group, while the same characters further along, another registration and no registration all
    // hide it. The engine is stored as an int and cast back in the test.
    void yardGroupFollowsTheRegistration_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<QString>("registration");
        QTest::addColumn<bool>("shown");
        for (const Engine e : test::testEngines()) {
            const QByteArray n = test::engineName(e).toUtf8();
            QTest::newRow(n + " listed prefix") << int(e) << QStringLiteral("V9555979105") << true;
            QTest::newRow(n + " other registration") << int(e) << QStringLiteral("Y5412345109") << false;
            QTest::newRow(n + " prefix not at the start") << int(e) << QStringLiteral("0V955597910") << false;
            QTest::newRow(n + " none") << int(e) << QString() << false;
        }
    }
    void yardGroupFollowsTheRegistration()
    {
        QFETCH(int, engine);
        QFETCH(QString, registration);
        QFETCH(bool, shown);
        // A fresh database per row with the real procedures, so the registration check runs on
        // each engine and must log no data error.
        test::TestDatabase db(static_cast<Engine>(engine), database::SeedKind::Fresh);
        Hub f(db, &db.procedures, registration);
        auto hub = f.open({});
        QGroupBox *yard = hub->findChild<QGroupBox *>(QStringLiteral("grpPavena"));
        QCOMPARE(yard->isVisible(), shown);
        QVERIFY(db.errors.errors.isEmpty());
    }

    // The direct runs down to the PDF, through the shipped definitions and the real procedures.
    void directRunsPrintTheCompanyTheRowsAndTheFooter_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QStringList>("expected");
        for (const Engine e : test::testEngines()) {
            const QByteArray n = test::engineName(e).toUtf8();
            // Total de cursos: 2 counts the two courses the test inserts. The footer line is the
            // text written by the UPDATE in the test.
            QTest::newRow(n + " courses") << int(e) << QStringLiteral("Catalogos") << QStringLiteral("Cursos")
                                          << QStringList{"Aceros D'León",
                                                         "CATÁLOGO DE CURSOS",
                                                         "SEG-01",
                                                         "Seguridad con montacargas",
                                                         "ADM-02",
                                                         "Total de cursos: 2",
                                                         "Revisado por la Comision Mixta",
                                                         "Página 1 de 1"};
            QTest::newRow(n + " STPS norms")
                << int(e) << QStringLiteral("STPS") << QStringLiteral("Catalogo Normas STPS")
                << QStringList{"Aceros D'León",
                               "CATÁLOGO DE ÁREAS TEMÁTICAS",
                               "1000",
                               "Producción general",
                               "9000",
                               "Participación social",
                               "Total de áreas temáticas: 9",
                               "Catálogo de Áreas Temáticas STPS",
                               "Página 1 de 1"};
        }
    }
    void directRunsPrintTheCompanyTheRowsAndTheFooter()
    {
        QFETCH(int, engine);
        QFETCH(QString, group);
        QFETCH(QString, item);
        QFETCH(QStringList, expected);
        test::TestDatabase db(static_cast<Engine>(engine), database::SeedKind::Fresh);
        auto s = db.session();
        // The two courses of company 1 inserted here are the only ones the courses row expects on
        // its page.
        for (const auto &[key, name] : {std::pair{"SEG-01", "Seguridad con montacargas"}, {"ADM-02", "Administración"}})
            s->exec(
                QStringLiteral("INSERT INTO capa_curso (empresa, clave, nombre, tothoras, costo_persona, capacidad, "
                               "estatus) VALUES (1, ?, ?, 8, 100, 10, 'ACTIVO')"),
                {QString::fromUtf8(key), QString::fromUtf8(name)});
        clsConexion connection(db.backend());
        // The footers must be seeded before one can be rewritten. The UPDATE then sets the text
        // and lado of company 1's footer named Cursos, which the courses row expects to find
        // printed.
        QVERIFY(seedReportFooters(connection, companyCode(1)));
        s->exec(QStringLiteral("UPDATE capa_piedepagina SET texto = ?, lado = 'I' WHERE empresa = 1 AND nombre = ?"),
                {QStringLiteral("Revisado por la Comision Mixta"), QStringLiteral("Cursos")});

        Hub f(db, &db.procedures, QString());
        QTemporaryDir dir;
        ReportWindows windows(f.messages);
        // Definitions are read from the source tree's FReports folder, and footer texts are read
        // per definition name from company 1's rows over the same connection.
        ReportGenerator generator(
            QStringLiteral(CALVENTO_SOURCE_DIR "/FReports"), &windows, &db.errors,
            [&connection](const QString &name) { return readReportFooterTexts(connection, companyCode(1), name); });
        // The output name has no extension. The PDF is read back from output plus .PDF.
        const QString output = dir.filePath(QStringLiteral("directo"));
        bool printed = false;
        // The hook now renders the rows it is handed as the data set Datos, and records whether
        // the PDF was produced so that a failure can print the first data error.
        f.context.report = [&](const QString &file, const RowCursor &data, const QList<ReportVariable> &variables) {
            printed = generator.generatePdf(file, {{QStringLiteral("Datos"), &data}}, false, variables, output);
            return printed;
        };
        auto hub = f.open({});
        QVERIFY(Hub::generate(hub.get(), group, item));
        QVERIFY2(printed, qPrintable(db.errors.errors.value(0).text()));
        const QStringList pages = test::pdfPages(output + QStringLiteral(".PDF"));
        // A single page is expected, and each expected text only has to appear somewhere on it.
        QCOMPARE(pages.size(), 1);
        for (const QString &text : expected)
            QVERIFY2(pages.first().contains(text), qPrintable(text + u'\n' + pages.first()));
        QVERIFY(f.messages.messages.isEmpty());
    }

    // Fresh databases per engine. When registered is false, an empty registry is passed, so every
    // catalogue procedure is unknown.
    void directRunWithoutRowsSaysSo_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<bool>("registered"); // false: the data source knows no procedure at all
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("item");
        for (const Engine e : test::testEngines()) {
            const QByteArray n = test::engineName(e).toUtf8();
            QTest::newRow(n + " no courses")
                << int(e) << true << QStringLiteral("Catalogos") << QStringLiteral("Cursos");
            QTest::newRow(n + " no areas")
                << int(e) << true << QStringLiteral("STPS") << QStringLiteral("Catalogo Normas STPS");
            for (const char *catalogue : {"Cursos", "Puestos", "Lugares", "Temarios", "Tipos de Curso"})
                QTest::newRow(n + " unregistered " + catalogue)
                    << int(e) << false << QStringLiteral("Catalogos") << QString::fromUtf8(catalogue);
            QTest::newRow(n + " unregistered areas")
                << int(e) << false << QStringLiteral("STPS") << QStringLiteral("Catalogo Normas STPS");
        }
    }
    void directRunWithoutRowsSaysSo()
    {
        QFETCH(int, engine);
        QFETCH(bool, registered);
        QFETCH(QString, group);
        QFETCH(QString, item);
        test::TestDatabase db(static_cast<Engine>(engine), database::SeedKind::Fresh);
        // Areas are deleted so the areas catalogue has no rows. The courses row relies on the
        // Fresh seed holding no courses.
        db.session()->exec(QStringLiteral("DELETE FROM capa_areatematica"));
        const ProcedureRegistry none;
        Hub f(db, registered ? &db.procedures : &none, QString());
        auto hub = f.open({});
        QVERIFY(Hub::generate(hub.get(), group, item));
        // Exactly one Stop message with this text and title, no run, and one data error only when
        // the procedure was unknown.
        QCOMPARE(f.messages.messages.size(), 1);
        QCOMPARE(f.messages.messages.first().kind, MessageService::Kind::Stop);
        QCOMPARE(f.messages.messages.first().text, emptyReport);
        QCOMPARE(f.messages.messages.first().title, QStringLiteral("¡Atención!"));
        QVERIFY(f.reports.isEmpty());
        QCOMPARE(db.errors.errors.size(), registered ? 0 : 1); // an unknown procedure is reported as well
    }

    // withStpsScreen installs the probes, which include TSTPS2016. Without them btnSTPS says En
    // desarrollo, while btnReportes opens the hub in every case.
    void chooserOpensTheHubOrSaysTheStpsFilesAreNotBuilt_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("withStpsScreen");
        QTest::addColumn<QString>("opened");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("reports") << QStringLiteral("btnReportes") << false << QStringLiteral("TReportes")
                                 << QStringList{};
        QTest::newRow("STPS files not built")
            << QStringLiteral("btnSTPS") << false << QString() << QStringList{"En desarrollo"};
        QTest::newRow("STPS files built")
            << QStringLiteral("btnSTPS") << true << QStringLiteral("TSTPS2016") << QStringList{};
    }
    void chooserOpensTheHubOrSaysTheStpsFilesAreNotBuilt()
    {
        QFETCH(QString, button);
        QFETCH(bool, withStpsScreen);
        QFETCH(QString, opened);
        QFETCH(QStringList, messages);
        Hub f(*m_db, &m_namingRegistry, QString());
        TFiltroReportes chooser(f.context);
        QCOMPARE(chooser.windowTitle(), QStringLiteral("Reportes"));
        chooser.Empresa = companyCode(1);
        QStringList probed;
        QString handedCompany;
        ReportScreenFactories screens;
        // An empty factory set unless the STPS probe is wanted, so the btnReportes row opens the
        // real hub.
        if (withStpsScreen)
            screens = probes(&probed, &handedCompany);
        chooser.setScreens(screens);
        chooser.show();

        QString seen, seenCompany;
        QTimer poll;
        poll.setInterval(10);
        // Only a modal TReportes is closed here, so a probe screen that closes itself is never
        // taken for the hub.
        connect(&poll, &QTimer::timeout, [&] {
            auto *screen = qobject_cast<TForm *>(QApplication::activeModalWidget());
            if (!screen || screen == &chooser || screen->objectName() != QLatin1String("TReportes"))
                return;
            poll.stop();
            seen = screen->objectName();
            seenCompany = screen->Empresa;
            screen->close();
        });
        poll.start();
        QTest::mouseClick(chooser.findChild<QPushButton *>(button), Qt::LeftButton);
        // Stopped right after the click in case no hub opened, so the timer does not keep polling
        // into the checks.
        poll.stop();
        // With probes, the opened screen is read from the probe log; otherwise it is read from
        // what the poll saw.
        if (withStpsScreen) {
            QCOMPARE(probed, QStringList{opened});
            QCOMPARE(handedCompany, companyCode(1));
        } else {
            QCOMPARE(seen, opened);
            if (!opened.isEmpty())
                QCOMPARE(seenCompany, companyCode(1));
        }
        QCOMPARE(f.messages.texts(), messages);
        // btnSalir must hide the chooser.
        QTest::mouseClick(chooser.findChild<QPushButton *>(QStringLiteral("btnSalir")), Qt::LeftButton);
        QVERIFY(!chooser.isVisible());
    }

private:
    // Created in initTestCase and shared by every test that does not build its own database.
    std::unique_ptr<test::TestDatabase> m_db;
    // The real procedures plus the six naming ones, used by every hub built over m_db.
    ProcedureRegistry m_namingRegistry;
};

QTEST_MAIN(TestTReportes)
#include "tst_treportes.moc"
