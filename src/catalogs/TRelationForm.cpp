/*
 * Runs one screen for both directions of the position–course requirement, chosen by Owner. The top
 * list holds owners, the lower left list the catalogue of the other kind, and the lower right list
 * the rows related to the current owner. The constructor builds the widgets; FormInitialize then
 * loads positions and courses, and every owner change reloads the related list. Each browse shows
 * a projection of a kept ResultSet in the same order, so a browse row number indexes m_ownerRows,
 * m_catalogueRows or m_relatedRows directly. Adds and removals are written for Empresa through the
 * connection, and the related list is reloaded when they succeed.
 */
#include "catalogs/TRelationForm.h"

#include "catalogs/CatalogWidgets.h"
#include "data/MDLOPERACION.h"
#include "data/clsConexion.h"
#include "framework/MaskedInputs.h"
#include "framework/MessageService.h"
#include "framework/ReportOutput.h"
#include "framework/ScreenContext.h"
#include "framework/TArrayBrowse.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QTableView>
#include <QVBoxLayout>

namespace capa {

using namespace widgets;

namespace {

// What tells the two screens apart: names, titles, columns and the report.
struct Side {
    QString objectName;
    QString caption;
    // Object names given to the owner, catalogue and related lists.
    const char *ownersName;
    const char *catalogueName;
    const char *relatedName;
    QString ownersTitle;
    QString relationTitle;
    QString catalogueLabel;
    QString relatedLabel;
    QList<BrowseColumn> ownerColumns;
    QList<BrowseColumn> catalogueColumns;
    QList<BrowseColumn> relatedColumns;
    // The columns each list shows, by name, in the order of its BrowseColumns.
    QStringList ownerNames, catalogueNames, relatedNames;
    QString reportProcedure; // run through consultaCatalogo; its definition is the name + ".fr3"
};

// Courses (getCapaCursosRelacion, getCapaCursosRequeridosCVN): id, key, name.
const QStringList courseNames{QStringLiteral("idcurso"), QStringLiteral("clave"), QStringLiteral("nombre")};
// Positions (getCapaPuestos): code and name; required ones (getCapaPuestosRequeridosCVN) carry the minimum grade.
const QStringList positionNames{QStringLiteral("ocupacion"), QStringLiteral("actividad")};
const QStringList requiredPositionNames{QStringLiteral("ocupacion"), QStringLiteral("actividad"),
                                        QStringLiteral("calificacion_minima")};

// Id, key and name of a course. The true flag hides Id, just as it hides the grade column, leaving
// only key and name visible.
QList<BrowseColumn> courseColumns(int nameWidth)
{
    return {{QStringLiteral("Id"), QStringLiteral("99999999"), true},
            {QStringLiteral("Clave"), {}, false, 110},
            {QStringLiteral("Nombre"), {}, false, nameWidth}};
}

// courseFirst selects the screen with courses on top and positions below; otherwise positions are
// on top.
Side sideOf(bool courseFirst)
{
    if (courseFirst)
        return {QStringLiteral("TCursoPuestos"),
                QStringLiteral("Asignar puestos a un curso"),
                "arrayCursos",
                "arrayPuestos",
                "arrayPuestosR",
                QStringLiteral("CURSOS -  Seleccione un curso para asignarle puestos."),
                QStringLiteral("PUESTOS- Seleccione los puestos que tendran el curso requerido"),
                QStringLiteral("&Puestos"),
                QStringLiteral("Puestos que &requieren el curso"),
                courseColumns(600),
                {{QStringLiteral("Clave"), {}, false, 90}, {QStringLiteral("Nombre"), {}, false, 250}},
                // The minimum grade travels with the rows but is never shown.
                {{QStringLiteral("Clave"), {}, false, 90},
                 {QStringLiteral("Nombre"), {}, false, 250},
                 {QStringLiteral("Calificación"), {}, true}},
                courseNames,
                positionNames,
                requiredPositionNames,
                QStringLiteral("capaRelacionPuestoCurso")};
    return {QStringLiteral("TPuestoCurso"),
            QStringLiteral("Asignar Cursos a un Puesto"),
            "arrayPuestos",
            "arrayCursos",
            "arrayCursosR",
            QStringLiteral("PUESTOS - Seleccione un puesto para asignarle cursos."),
            QStringLiteral("CURSOS - Seleccione los puestos que tendrán el curso requerido"),
            QStringLiteral("C&ursos"),
            QStringLiteral("Cursos &requeridos por el puesto"),
            {{QStringLiteral("Clave"), {}, false, 110}, {QStringLiteral("Nombre Puesto"), {}, false, 380}},
            courseColumns(250),
            courseColumns(250),
            positionNames,
            courseNames,
            courseNames,
            QStringLiteral("capaRelacionCursoPuesto")};
}

// A choice list with a taller header, used for all three lists.
TArrayBrowse *browse(QWidget *parent, const char *name, const QList<BrowseColumn> &columns)
{
    TArrayBrowse *list = choiceList(parent, name, columns, 170);
    list->setHeaderHeight(36);
    return list;
}

} // namespace

// Builds the widgets only; the lists stay empty until FormInitialize runs.
TRelationForm::TRelationForm(ScreenContext &context, Owner owner, QWidget *parent)
    : TForm(context.messages, parent), m_context(context), m_owner(owner)
{
    CreateForm();
}

void TRelationForm::CreateForm()
{
    const Side side = sideOf(m_owner == Owner::Course);
    setObjectName(side.objectName);
    setWindowTitle(side.caption);
    // A dialog frame with a title and a close button and no other window buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    auto *grpOwners = named(new QGroupBox(side.ownersTitle, this), "grpSeleccion");
    m_owners = browse(grpOwners, side.ownersName, side.ownerColumns);
    (new QVBoxLayout(grpOwners))->addWidget(m_owners);

    auto *grpRelation = named(new QGroupBox(side.relationTitle, this), "grpRelacion");
    m_catalogue = browse(grpRelation, side.catalogueName, side.catalogueColumns);
    m_related = browse(grpRelation, side.relatedName, side.relatedColumns);
    btnagregar = actionButton(grpRelation, "btnagregar", QStringLiteral("&Agregar >"), 110,
                              QStringLiteral("Agrega el curso de la lista catalogo de cursos seleccionado al puesto."));
    btnAgregarTodos = actionButton(grpRelation, "btnAgregarTodos", QStringLiteral("&Todos >>"), 110);
    btnQuitarCurso =
        actionButton(grpRelation, "btnQuitarCurso", QStringLiteral("< &Quitar"), 110,
                     QStringLiteral("Quita el curso seleccionado de la lista de cursos requeridos del puesto."));
    btnQuitarT = actionButton(grpRelation, "btnQuitarT", QStringLiteral("<< T&odos"), 110);

    // Catalogue on the left, the move buttons centred between two stretches, and the related list
    // on the right; both lists get equal width.
    auto *left = new QVBoxLayout;
    left->addWidget(caption(grpRelation, side.catalogueLabel, m_catalogue->view()));
    left->addWidget(m_catalogue, 1);
    auto *moves = new QVBoxLayout;
    moves->addStretch();
    for (QPushButton *b : {btnagregar, btnAgregarTodos, btnQuitarCurso, btnQuitarT})
        moves->addWidget(b);
    moves->addStretch();
    auto *right = new QVBoxLayout;
    right->addWidget(caption(grpRelation, side.relatedLabel, m_related->view()));
    right->addWidget(m_related, 1);
    auto *relation = new QHBoxLayout(grpRelation);
    relation->addLayout(left, 1);
    relation->addLayout(moves);
    relation->addLayout(right, 1);

    // Not shown: every requirement made here starts with the minimum grade 0.
    txtCalificacion =
        named(new TNumberEdit(QStringLiteral("Calificación"), QStringLiteral("999.9"), this), "txtCalificacion");
    txtCalificacion->setValue(0);
    txtCalificacion->hide();

    btnImprimir = actionButton(this, "btnImprimir", QStringLiteral("&Imprimir"), 110,
                               QStringLiteral("Muestra el reporte de los cursos requeridos del puesto."));
    btnSalir = actionButton(this, "btnSalir", QStringLiteral("&Salir"), 110);
    auto *footer = new QHBoxLayout;
    footer->addStretch();
    footer->addWidget(btnImprimir);
    footer->addWidget(btnSalir);

    auto *main = new QVBoxLayout(this);
    // The relation group gets twice the height share of the owner list.
    main->addWidget(grpOwners, 1);
    main->addWidget(grpRelation, 2);
    main->addLayout(footer);

    // Tab order follows the layout: owners, catalogue, the four move buttons, related list, then
    // Imprimir and Salir.
    setTabOrder(m_owners->view(), m_catalogue->view());
    setTabOrder(m_catalogue->view(), btnagregar);
    setTabOrder(btnagregar, btnAgregarTodos);
    setTabOrder(btnAgregarTodos, btnQuitarCurso);
    setTabOrder(btnQuitarCurso, btnQuitarT);
    setTabOrder(btnQuitarT, m_related->view());
    setTabOrder(m_related->view(), btnImprimir);
    setTabOrder(btnImprimir, btnSalir);

    // Choosing another owner reloads the right list. Accepting a catalogue row adds it just as
    // Agregar does.
    connect(m_owners, &TArrayBrowse::currentRowChanged, this, &TRelationForm::ownerChanged);
    connect(m_catalogue, &TArrayBrowse::accepted, this, &TRelationForm::btnagregarClick);
    connect(btnagregar, &QPushButton::clicked, this, &TRelationForm::btnagregarClick);
    connect(btnAgregarTodos, &QPushButton::clicked, this, &TRelationForm::btnAgregarTodosClick);
    connect(btnQuitarCurso, &QPushButton::clicked, this, &TRelationForm::btnQuitarCursoClick);
    connect(btnQuitarT, &QPushButton::clicked, this, &TRelationForm::btnQuitarTClick);
    connect(btnImprimir, &QPushButton::clicked, this, &TRelationForm::btnImprimirClick);
    connect(btnSalir, &QPushButton::clicked, this, &TRelationForm::btnSalirClick);
    resize(980, 720);
}

void TRelationForm::FormInitialize()
{
    ResultSet positions, courses;
    // Without an operation service, both lists come up empty.
    if (const MDLOPERACION *service = m_context.oOperacion) {
        positions = service->CargaPuestos();
        courses = service->CargaCursosLetraG();
    }
    const Side side = sideOf(m_owner == Owner::Course);
    // Keeps the owner list from signalling while it is refilled. reloadRelated then runs once, for
    // whichever owner is current after the fill.
    const QSignalBlocker quiet(m_owners);
    // Each kept ResultSet is assigned before its browse is filled, so chosen() indexes the rows
    // that are shown.
    m_catalogueRows = m_owner == Owner::Course ? positions : courses;
    m_catalogue->setArray(m_catalogueRows.project(side.catalogueNames));
    m_ownerRows = m_owner == Owner::Course ? courses : positions;
    m_owners->setArray(m_ownerRows.project(side.ownerNames));
    reloadRelated();
    m_owners->view()->setFocus();
}

clsConexion *TRelationForm::connection()
{
    return connectionTo(m_context.backend);
}

// The trimmed `column` of the list's current row; empty text when none is current.
QString TRelationForm::chosen(const TArrayBrowse *list, const ResultSet &rows, const QString &column)
{
    const int row = list->currentRow();
    // Relies on the browse keeping the row order: row 2 of the list is rows.record(2).
    return row < 0 ? QString() : rows.record(row).trimmed(column);
}

QString TRelationForm::chosenCourseId() const
{
    // Reads from the owner list on the course-first screen and from the catalogue otherwise.
    // chosenCourseKey and chosenPosition use the same switch.
    return m_owner == Owner::Course ? chosen(m_owners, m_ownerRows, QStringLiteral("idcurso"))
                                    : chosen(m_catalogue, m_catalogueRows, QStringLiteral("idcurso"));
}

QString TRelationForm::chosenCourseKey() const
{
    return m_owner == Owner::Course ? chosen(m_owners, m_ownerRows, QStringLiteral("clave"))
                                    : chosen(m_catalogue, m_catalogueRows, QStringLiteral("clave"));
}

QString TRelationForm::chosenPosition() const
{
    return m_owner == Owner::Course ? chosen(m_catalogue, m_catalogueRows, QStringLiteral("ocupacion"))
                                    : chosen(m_owners, m_ownerRows, QStringLiteral("ocupacion"));
}

// A position is present when its code is among the required positions; a course when its key is among
// the required courses' keys. Whole values are compared: a code that merely begins another is a
// different position (1 and 10), a key that begins another a different course (SEG and SEG-01).
bool TRelationForm::isRelated(const QString &value) const
{
    // Course-first screens compare position codes; position-first screens compare course keys, not
    // ids.
    const QString column = m_owner == Owner::Course ? QStringLiteral("ocupacion") : QStringLiteral("clave");
    for (const RowView related : m_relatedRows.records())
        if (related.trimmed(column) == value)
            return true;
    return false;
}

// Pairs a related row with the current owner. On the course-first screen the row gives the
// position and the owner gives the course id; otherwise the owner gives the position and the row
// gives the course id.
PositionCourse TRelationForm::requirementOfRelatedRow(int row) const
{
    const RowView related = m_relatedRows.record(row);
    if (m_owner == Owner::Course)
        return {related.trimmed(QStringLiteral("ocupacion")), chosenCourseId().toLongLong()};
    return {chosenPosition(), related.integer(QStringLiteral("idcurso"))};
}

void TRelationForm::refuseAsDuplicate()
{
    messages().stop(m_owner == Owner::Course ? QStringLiteral("El puesto ya fue asignado al curso.")
                                             : QStringLiteral("El curso ya fue asignado al puesto."));
}

void TRelationForm::ownerChanged()
{
    reloadRelated();
}

void TRelationForm::reloadRelated()
{
    // Cleared first, so with no service or no current owner the right list ends up empty instead
    // of keeping the last owner's rows.
    m_relatedRows = {};
    if (const MDLOPERACION *service = m_context.oOperacion) {
        if (m_owner == Owner::Course) {
            const QString course = chosenCourseId();
            if (!course.isEmpty())
                m_relatedRows = service->CargaPuestosRequeridos(course);
        } else {
            const QString position = chosenPosition();
            if (!position.isEmpty())
                m_relatedRows = service->CargaCursosRequeridos(position);
        }
    }
    m_related->setArray(m_relatedRows.project(sideOf(m_owner == Owner::Course).relatedNames));
}

void TRelationForm::btnagregarClick()
{
    // Needs both a position and a course, one from the owner list and one from the catalogue, and
    // refuses a pair already listed on the right before writing anything.
    const QString position = chosenPosition();
    if (position.isEmpty()) {
        messages().stop(QStringLiteral("Debe indicar un puesto para agregarle un curso."));
        return;
    }
    const QString course = chosenCourseId();
    if (course.isEmpty()) {
        messages().stop(QStringLiteral("Debe indicar un curso a agregarle a un puesto."));
        return;
    }
    // Course-first checks the position code; position-first checks the course key (clave).
    if (isRelated(m_owner == Owner::Course ? position : chosenCourseKey())) {
        refuseAsDuplicate();
        return;
    }
    // Writes with the hidden grade, which is 0.
    switch (addRequiredCourse(*connection(), Empresa, {position, course.toLongLong()}, txtCalificacion->value()).kind) {
    case WriteOutcome::Done:
        reloadRelated();
        break;
    case WriteOutcome::Taken:
        // Added meanwhile from elsewhere: say so and show it.
        refuseAsDuplicate();
        reloadRelated();
        break;
    case WriteOutcome::Missing: // not answers of adding
    case WriteOutcome::InUse:
    case WriteOutcome::Failed: // reported; the lists stay as they were
        break;
    }
}

void TRelationForm::btnAgregarTodosClick()
{
    // Collects each catalogue entry not yet on the right and adds them all in one call, skipping
    // blank codes or ids. Example: catalogue courses 1, 2 and 3 with 2 already required gives
    // pairs for 1 and 3.
    QList<PositionCourse> missing;
    if (m_owner == Owner::Course) {
        const QString course = chosenCourseId();
        if (course.isEmpty()) {
            messages().stop(QStringLiteral("Debe indicar un curso a agregarle a un puesto."));
            return;
        }
        for (const RowView listed : m_catalogueRows.records()) {
            const QString position = listed.trimmed(QStringLiteral("ocupacion"));
            if (!position.isEmpty() && !isRelated(position))
                missing.append({position, course.toLongLong()});
        }
    } else {
        const QString position = chosenPosition();
        if (position.isEmpty()) {
            messages().stop(QStringLiteral("Debe indicar un puesto para agregarle un curso."));
            return;
        }
        // This path compares by idcurso, collected once into a set.
        QSet<QString> required;
        for (const RowView related : m_relatedRows.records())
            required.insert(related.trimmed(QStringLiteral("idcurso")));
        for (const RowView listed : m_catalogueRows.records()) {
            const QString course = listed.trimmed(QStringLiteral("idcurso"));
            if (!course.isEmpty() && !required.contains(course))
                missing.append({position, course.toLongLong()});
        }
    }
    // When nothing is missing, no call is made and nothing is reloaded.
    if (missing.isEmpty())
        return;
    // A negative count leaves both lists as they were.
    if (addRequiredCourses(*connection(), Empresa, missing, txtCalificacion->value()) >= 0)
        reloadRelated();
}

void TRelationForm::btnQuitarCursoClick()
{
    // Removes the requirement of the current right-hand row; with no row current, nothing happens.
    const int row = m_related->currentRow();
    if (row < 0)
        return;
    if (removeRequiredCourses(*connection(), Empresa, {requirementOfRelatedRow(row)}))
        reloadRelated();
}

void TRelationForm::btnQuitarTClick()
{
    // Removes every requirement shown on the right for the current owner in one call. An empty
    // list makes no call.
    QList<PositionCourse> all;
    for (int row = 0; row < m_relatedRows.size(); ++row)
        all.append(requirementOfRelatedRow(row));
    if (all.isEmpty())
        return;
    if (removeRequiredCourses(*connection(), Empresa, all))
        reloadRelated();
}

void TRelationForm::btnImprimirClick()
{
    // Refuses only when the owner list has no rows. The listing is printed through this side's
    // procedure without passing the chosen owner.
    if (m_owners->rowCount() == 0) {
        messages().stop(QStringLiteral("Seleccione un puesto para imprimir."));
        return;
    }
    printCatalogListing(m_context, sideOf(m_owner == Owner::Course).reportProcedure);
}

void TRelationForm::btnSalirClick()
{
    close();
}

} // namespace capa
