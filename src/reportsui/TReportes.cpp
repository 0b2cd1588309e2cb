/*
 * Builds the report hub from the static table that groups() returns. Each group gets a box in a
 * four-column grid, holding a list of its item captions and a button; a button click or an
 * activated list row goes through generarGrupo to Genera. Genera finds the group by suffix and the
 * item by caption, then opens the item's filter screen from m_screens modally, prints its report,
 * or shows a message. m_lists holds one entry per group in table order, which generarGrupo relies
 * on. The "Pavena" box starts visible and is hidden in FormInitialize unless isYardCompany answers
 * true.
 */
#include "reportsui/TReportes.h"

#include "data/YardCompany.h"
#include "framework/MessageService.h"
#include "framework/ReportOutput.h"
#include "framework/ScreenContext.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace capa {

namespace {

// notFound is every group's fallback except Evaluaciones, whose fallback is inDevelopment;
// abrePantalla also shows inDevelopment when no factory makes the screen.
const QString notFound = QStringLiteral("El reporte no se encontró.");
const QString inDevelopment = QStringLiteral("En desarrollo");

using Item = TReportes::Item;

// The class name becomes item.screen, the key abrePantalla passes to m_screens.make, so it must
// match a registered factory or the user gets inDevelopment.
Item opens(const char *caption, const char *className, ReportScreenArgs args = {})
{
    Item item;
    item.caption = QString::fromUtf8(caption);
    item.action = TReportes::Action::OpenScreen;
    item.screen = QString::fromLatin1(className);
    item.args = std::move(args);
    return item;
}

// Lets one screen class serve several entries: TFiltroAvance is listed with "A", "D", "N" and "R".
ReportScreenArgs tipo(const char *type)
{
    ReportScreenArgs args;
    args.tipo = QString::fromLatin1(type);
    return args;
}

// The same class with another file and selection, e.g. "Curso Impartido" gives 1 and "Curso No
// Impartido" gives 2.
ReportScreenArgs reporte(const char *file, int selection)
{
    ReportScreenArgs args;
    args.reporte = QString::fromLatin1(file);
    args.seleccion = selection;
    return args;
}

// The kind goes into args.reporte and the title into titulo; TFILTROCURSOXTRAB serves seven
// entries this way.
ReportScreenArgs clase(const char *kind, const char *title)
{
    ReportScreenArgs args;
    args.reporte = QString::fromLatin1(kind);
    args.titulo = QString::fromUtf8(title);
    return args;
}

ReportScreenArgs centroCostos(bool flag)
{
    ReportScreenArgs args;
    args.centroCostos = flag;
    return args;
}

ReportScreenArgs seleccion(int number)
{
    ReportScreenArgs args;
    args.seleccion = number;
    return args;
}

// A report printed straight from the hub, with company set A, on the rows `data` reads.
Item runs(const char *caption, const QString &file, std::function<OpenQuery(const MDLOPERACION &)> data)
{
    Item item;
    item.caption = QString::fromUtf8(caption);
    item.action = TReportes::Action::RunReport;
    item.report = file;
    item.data = std::move(data);
    return item;
}

// A catalogue printed straight from the hub: N + ".fr3" on the rows of the catalogue procedure N.
Item catalogue(const char *caption, const char *name)
{
    const QString procedure = QString::fromLatin1(name);
    return runs(caption, procedure + QStringLiteral(".fr3"),
                [procedure](const MDLOPERACION &service) { return service.consultaCatalogo(procedure); });
}

// action keeps its default Fallback, so Genera answers with the group's fallback message, e.g.
// "Evaluación por Puntos" shows "En desarrollo".
Item fallback(const char *caption)
{
    Item item;
    item.caption = QString::fromUtf8(caption);
    return item;
}

} // namespace

// A function-local static, built on the first call and shared afterwards. Its order is the grid
// order and the index g that the lambdas and m_lists use. Genera takes the first item whose
// caption matches, so a caption repeated inside one group would only ever reach its first entry.
// Only "ReporteGeneral" has list false, and only "Pavena" has a noSelection message.
const QList<TReportes::Group> &TReportes::groups()
{
    static const QList<Group> list{
        {QStringLiteral("Avance"),
         QStringLiteral("Avance"),
         {opens("Avance Acumulado", "TFiltroAvance", tipo("A")), opens("Avance Detallado", "TFiltroAvance", tipo("D")),
          opens("Avance Detallado por Centro de Costos", "TAvanceDetalladoCC"),
          opens("Cursos Efectuados", "TFiltroEfectuado"), opens("Cursos Efectuandose", "TFiltroEfectuandose"),
          opens("Cursos por Efectuarse", "TFiltroPorEfectuarse"),
          opens("Curso Impartido", "TFiltroCursoImpartidoA", reporte("CapaCursosImpartidos.fr3", 1)),
          opens("Curso Impartido Detalle", "TFiltroCursoImpartidoA", reporte("CapaCursosImpartidosADetalle.fr3", 1)),
          opens("Curso No Impartido", "TFiltroCursoImpartidoA", reporte("CapaCursosNoImpartidos.fr3", 2)),
          opens("Curso No Impartido Detalle", "TFiltroCursoImpartidoA",
                reporte("CapaCursosNoImpartidosADetalle.fr3", 2)),
          opens("Programaciones por Tipo", "TFiltroProgramacion")},
         notFound,
         {},
         true},
        {QStringLiteral("Diplomas"),
         QStringLiteral("Diplomas"),
         {opens("Diploma de Asistencia", "TFiltroContancia", tipo("Normal")),
          opens("Diploma de Asistencia 3 Firmas", "TFiltroDiploma3Firmas"),
          opens("Diploma de Asistencia Formato 4", "TFiltroDiplomaFormato4"),
          opens("Diploma de Asistencia Preimpreso", "TFiltroContancia", tipo("Preimpreso"))},
         notFound,
         {},
         true},
        {QStringLiteral("STPS"),
         QStringLiteral("STPS"),
         {opens("Formato DC-3 por empleado", "TFiltroDC3porEmpleado"),
          opens("Formato DC-3 por programacion", "TFiltroDC3"), opens("Formato DC-4", "TFiltroDC4"),
          runs("Catalogo Normas STPS", QStringLiteral("capaCatalogoAreaTematica.fr3"),
               [](const MDLOPERACION &service) { return service.reporteCatalogoAreaTematica(); }),
          opens("STPS Cursos Impartidos", "TFiltroSTPS", tipo("C")),
          opens("STPS Datos Trabajadores", "TFiltroSTPS", tipo("T"))},
         notFound,
         {},
         true},
        {QStringLiteral("HorasHombre"),
         QStringLiteral("Horas Hombre"),
         {opens("Horas/Persona", "TFiltroHorasEmp"), opens("Horas/Hombre Cursos", "THorasHombre"),
          opens("Horas Hombre Por Centro de Costos", "TFILTROCURSOXTRAB",
                clase("CapaHorasHombrePorCentroCostos", "Horas Hombre por Centro de Costos"))},
         notFound,
         {},
         true},
        {QStringLiteral("CursosTrabajador"),
         QStringLiteral("Cursos Trabajador"),
         {opens("Cursos a Empleados Inactivos", "TFiltroEmpInactivos"),
          opens("Cursos Tomados por Trabajador", "TFILTROCURSOXTRAB",
                clase("CapaCursosTomadosPorTrabajador", "Cursos Tomados Por Trabajador")),
          opens("Cursos Tomados por Trabajador Requeridos", "TFILTROCURSOXTRAB",
                clase("CapaCursosTomadosPorTrabajadorRequeridos", "Cursos Tomados Por Trabajador Requeridos")),
          opens("Cursos Requeridos por Trabajador", "TFILTROCURSOXTRAB",
                clase("CapaCursosPorTrabajadorRequeridos", "Cursos Requeridos Por Trabajador")),
          opens("Cursos Requeridos por Trabajador Faltantes", "TFILTROCURSOXTRAB",
                clase("CapaCursosPorTrabajadorRequeridosFaltantes", "Cursos Requeridos Por Trabajador Faltantes")),
          opens("Cursos Por Trabajador Comparativo según Perfil", "TFILTROCURSOXTRAB",
                clase("CapaCursosPorTrabajadorComparativo", "Comparativo de Cursos por Trabajador")),
          opens("No asistentes a curso", "TFiltroNoAsistentes"),
          opens("Puntaje de cursos por trabajador", "TFiltroPuntajeTrabajador"),
          opens("Necesidades de Cursos - Estatus", "TFiltroAvance", tipo("N")),
          opens("Capacitados / No Capacitados", "TFiltroCapacitadoNo")},
         notFound,
         {},
         true},
        {QStringLiteral("Evaluaciones"),
         QStringLiteral("Evaluaciones"),
         {opens("Evaluación Blanco", "TFiltroEvalBlanco"),
          opens("Evaluación por Instructor", "TFiltroEvaluacionInstructor"),
          fallback("Evaluación por Calificación Numérica"), fallback("Evaluación por Puntos")},
         inDevelopment,
         {},
         true},
        {QStringLiteral("Entrenamientos"),
         QStringLiteral("Entrenamientos"),
         {opens("Entrenamientos", "TFiltroEntrenamientos"),
          opens("Horas/Hombre Entrenamiento", "THorasHombreEntrenamiento")},
         notFound,
         {},
         true},
        {QStringLiteral("Costos"),
         QStringLiteral("Costos"),
         {opens("Costo por Curso", "TFiltroCostoCurso"), opens("Costo por Lugar", "TFiltroCostoLugar"),
          opens("Reporte Mensual", "TfiltroReporteMensual", centroCostos(false)),
          opens("Reporte Mensual Costos", "TfiltroReporteMensual", centroCostos(true))},
         notFound,
         {},
         true},
        {QStringLiteral("Catalogos"),
         QStringLiteral("Catalogos"),
         {opens("Carátula", "TCaratula"), catalogue("Cursos", "capaCatalogoCurso"),
          catalogue("Puestos", "capaCatalogoPuestos"), catalogue("Lugares", "capaCatalogoLugar"),
          catalogue("Temarios", "capaCatalogoTemarios"), catalogue("Tipos de Curso", "capaCatalogoTipoCurso"),
          opens("Instituciones", "TFiltroInstitucion"), opens("Instructores", "TFiltroInstructor"),
          opens("Cursos Detalle", "TFiltroCursosDetalle"), opens("Cursos por Tipo/Competencias", "TFiltroTipoCurso"),
          opens("Cursos por Instructor", "TFiltroInstructores"), opens("Resumen de Cursos", "TFiltroAvance", tipo("R")),
          opens("Puntaje de cursos", "TFiltroPuntajeCursos"),
          opens("Puntaje de cursos por trabajador", "TFiltroPuntajeTrabajador"),
          opens("Temarios por tipo de curso", "TFiltroTemario")},
         notFound,
         {},
         true},
        {QStringLiteral("ReporteGeneral"),
         QStringLiteral("Reporte General"),
         {opens("Reporte General  (Excel)", "TFiltroReporteGeneral")},
         notFound,
         {},
         false},
        {QStringLiteral("Pavena"),
         QStringLiteral("Patio"),
         {opens("Reporte General", "TFiltroReporteGeneralPatio", seleccion(1)),
          opens("Avance Acumulado", "TFiltroReporteGeneralPatio", seleccion(2)),
          opens("Avance Detallado", "TFiltroReporteGeneralPatio", seleccion(3))},
         notFound,
         QStringLiteral("Seleccione un reporte a generar"),
         true},
    };
    return list;
}

// The widgets are built here; whether the yard group shows is decided later, in FormInitialize.
TReportes::TReportes(ScreenContext &context, QWidget *parent) : TForm(context.messages, parent), m_context(context)
{
    CreateForm();
}

void TReportes::CreateForm()
{
    setObjectName(QStringLiteral("TReportes"));
    setWindowTitle(QStringLiteral("Reportes"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    auto *grid = new QGridLayout;
    grid->setSpacing(10);
    // cell / 4 and cell % 4 give the grid position: the eleventh group (cell 10) lands at row 2,
    // column 2.
    int cell = 0;
    for (int g = 0; g < groups().size(); ++g) {
        const Group &group = groups().at(g);
        auto *box = new QGroupBox(group.caption, this);
        box->setObjectName(QStringLiteral("grp") + group.suffix);
        auto *layout = new QVBoxLayout(box);
        // Stays null for a group without a list, but is still appended to m_lists below so that
        // indices keep matching groups().
        QTreeWidget *list = nullptr;
        if (group.list) {
            list = new QTreeWidget(box);
            list->setObjectName(QStringLiteral("lst") + group.suffix);
            list->setHeaderHidden(true);
            list->setRootIsDecorated(false);
            list->setColumnCount(1);
            for (const Item &item : group.items)
                list->addTopLevelItem(new QTreeWidgetItem(list, {item.caption}));
            // Every name shows whole: as wide as the longest and as tall as the list (four rows at least).
            int widest = 0;
            for (const Item &item : group.items)
                widest = qMax(widest, list->fontMetrics().horizontalAdvance(item.caption));
            // The frame on both sides plus 16 pixels of margin keeps the longest caption from
            // being clipped.
            list->setMinimumWidth(widest + 2 * list->frameWidth() + 16);
            // At least four rows: Diplomas with 4 items gets 4 rows and Catalogos with 15 gets 15,
            // so no list ever scrolls.
            const int rows = qMax(4, int(group.items.size()));
            list->setFixedHeight(rows * qMax(list->sizeHintForRow(0), list->fontMetrics().height()) +
                                 2 * list->frameWidth() + 4);
            // Enter or a double click on a report is its group's "Generar".
            connect(list, &QTreeWidget::itemActivated, this, [this, g] { generarGrupo(g); });
            layout->addWidget(list);
        }
        // A button-only group shows its first item's caption, which requires at least one item in
        // it.
        auto *button = new QPushButton(group.list ? QStringLiteral("Generar") : group.items.first().caption, box);
        button->setObjectName((group.list ? QStringLiteral("btnGenerar") : QStringLiteral("btn")) + group.suffix);
        // Keeps a focused button from becoming the dialog's default.
        button->setAutoDefault(false);
        button->setIcon(style()->standardIcon(group.list ? QStyle::SP_DialogApplyButton : QStyle::SP_FileIcon));
        connect(button, &QPushButton::clicked, this, [this, g] { generarGrupo(g); });
        layout->addWidget(button, 0, group.list ? Qt::AlignRight : Qt::Alignment());
        layout->addStretch();
        // Appended for every group, null included, keeping m_lists.at(g) aligned with
        // groups().at(g).
        m_lists.append(list);
        // ValidaPavena dereferences grpPavena, so the table must keep a group with this suffix.
        if (group.suffix == QLatin1String("Pavena"))
            grpPavena = box;
        grid->addWidget(box, cell / 4, cell % 4);
        ++cell;
    }

    auto *salir = new QPushButton(style()->standardIcon(QStyle::SP_DialogCloseButton), QStringLiteral("&Salir"), this);
    salir->setObjectName(QStringLiteral("btnSalir"));
    salir->setAutoDefault(false);
    connect(salir, &QPushButton::clicked, this, &TReportes::btnSalirClick);
    auto *footer = new QHBoxLayout;
    footer->addStretch();
    footer->addWidget(salir);

    auto *main = new QVBoxLayout(this);
    // The window takes its layout's size hint and cannot be resized; when the yard box is hidden
    // it resizes to fit.
    main->setSizeConstraint(QLayout::SetFixedSize);
    main->addLayout(grid);
    main->addLayout(footer);
}

void TReportes::FormInitialize()
{
    // Runs before focusing so that the box is hidden or shown before the screen is used.
    ValidaPavena();
    // value(0) is null for an empty list or when the first group has no list, so this never
    // dereferences a null pointer.
    if (m_lists.value(0))
        m_lists.first()->setFocus();
}

void TReportes::ValidaPavena()
{
    // With no oAdo, or when isYardCompany gives no answer, value_or(false) hides the group.
    const QString registration = m_context.appText(QStringLiteral("RegistroPatronalEmpresa"));
    const std::optional<bool> yard = m_context.oAdo ? isYardCompany(*m_context.oAdo, registration) : std::nullopt;
    grpPavena->setVisible(yard.value_or(false));
}

void TReportes::generarGrupo(int group)
{
    const QTreeWidget *list = m_lists.at(group);
    if (!list) {
        // A group without a list has one button, which always means its first item.
        Genera(groups().at(group).suffix, groups().at(group).items.first().caption);
        return;
    }
    const QTreeWidgetItem *current = list->currentItem();
    // A current row that is not selected counts as nothing selected and goes down the noSelection
    // path.
    Genera(groups().at(group).suffix, current && current->isSelected() ? current->text(0) : QString());
}

void TReportes::Genera(const QString &suffix, const QString &caption)
{
    // Genera is public, so any suffix may arrive; an unknown one does nothing.
    const auto group =
        std::find_if(groups().begin(), groups().end(), [&suffix](const Group &g) { return g.suffix == suffix; });
    if (group == groups().end())
        return;
    if (caption.isEmpty()) {
        // Only a group with a noSelection message answers; the others ignore the click.
        if (!group->noSelection.isEmpty())
            messages().information(group->noSelection);
        return;
    }
    const auto item = std::find_if(group->items.begin(), group->items.end(),
                                   [&caption](const Item &i) { return i.caption == caption; });
    // A caption that is not in the group is handled like a Fallback item.
    if (item == group->items.end() || item->action == Action::Fallback) {
        messages().information(group->fallback);
        return;
    }
    if (item->action == Action::OpenScreen)
        abrePantalla(*item);
    else
        ejecutaReporte(*item);
}

void TReportes::abrePantalla(const Item &item)
{
    // Null when no factory is registered under that class name; the screen is destroyed when this
    // method returns.
    std::unique_ptr<TForm> screen = m_screens.make(item.screen, m_context, item.args, this);
    if (!screen) {
        messages().information(inDevelopment); // the screen is not built yet
        return;
    }
    openModal(*screen);
}

void TReportes::ejecutaReporte(const Item &item)
{
    // Without an operation service no rows are read and null is passed on.
    OpenQuery rows = m_context.oOperacion ? item.data(*m_context.oOperacion) : nullptr;
    printReport(m_context, item.report, std::move(rows), companyReportVariables(m_context));
}

void TReportes::btnSalirClick()
{
    close();
}

} // namespace capa
