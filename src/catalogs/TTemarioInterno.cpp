/*
 * Builds the internal syllabus screen. The base catalogue form handles the syllabus list and its
 * id, key and name fields, and a topics group added below that detail edits the topics of the
 * shown syllabus. Showing a syllabus reloads its topics through CargaTemas. A topic is saved or
 * deleted directly through the data source, and then the topic list is reloaded, selecting the
 * saved key when there is one. m_loadingTopics stays set while the topic list is refilled, so row
 * changes during the refill do not fill the topic fields. clearTopic resets those fields to a new
 * topic whose id is "0". Topics can be saved or printed only once their syllabus is stored.
 */
#include "catalogs/TTemarioInterno.h"

#include "catalogs/CatalogWidgets.h"
#include "catalogs/Lookups.h"
#include "data/MDLOPERACION.h"
#include "data/TAdoDataSource.h"
#include "framework/MaskedInputs.h"
#include "framework/MessageService.h"
#include "framework/ReportOutput.h"
#include "framework/ScreenContext.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace capa {

using namespace widgets;

namespace {

// Shown in the id fields for a new syllabus or topic. A topic id that converts to 0 is treated as
// new when saving and as no selection when deleting; the catalogue report also takes it as its
// argument.
const QString newId = QStringLiteral("0");
const QString noSyllabus = QStringLiteral("Debe seleccionar un temario principal.");
// Shared by the syllabus key check and the topic key check.
const QString sameKey = QStringLiteral("Ya fue creado un tema con esa clave.");

// Not auto-default, so the button never becomes the default button just by taking focus.
QPushButton *topicButton(QWidget *parent, const char *name, const QString &caption)
{
    auto *button = named(new QPushButton(caption, parent), name);
    button->setAutoDefault(false);
    return button;
}

} // namespace

TTemarioInterno::TTemarioInterno(ScreenContext &context, QWidget *parent) : TCatalogForm(context, parent)
{
    CatalogLayout layout;
    layout.objectName = QStringLiteral("TTemarioInterno");
    layout.caption = QStringLiteral("Temario Interno");
    layout.listName = QStringLiteral("arrayTemarios");
    // Three list columns, paired by position with listColumns.
    layout.columns = {{QStringLiteral("Id"), QStringLiteral("99999999"), false, 80},
                      {QStringLiteral("Clave"), {}, false, 140},
                      {QStringLiteral("Nombre"), {}, false, 480}};
    layout.listColumns = {QStringLiteral("idtemariointerno"), QStringLiteral("clave"), QStringLiteral("nombre")};
    layout.detailTitle = QStringLiteral("Temarios Internos ");
    layout.detailName = QStringLiteral("grpTemarios");
    layout.fields = {
        {.name = "txtId",
         .caption = QStringLiteral("Id"),
         .kind = FieldKind::Id,
         .column = QStringLiteral("idtemariointerno"),
         .natural = true},
        {.name = "txtClave",
         .caption = QStringLiteral("C&lave *"),
         .column = QStringLiteral("clave"),
         .length = 15,
         .upperCase = true,
         .width = 180,
         .natural = true},
        {.name = "txtNombre", .caption = QStringLiteral("N&ombre"), .column = QStringLiteral("nombre"), .length = 250},
    };
    layout.idName = "txtId";
    layout.keyName = "txtClave";
    // A new syllabus shows "0" as its id.
    layout.newIdText = newId;
    layout.keyColumn = 1;
    layout.confirmSave = false;
    // Creates the list and the fields, so txtId and txtClave can be fetched only after this call.
    setUpCatalog(layout);
    txtId = line("txtId");
    txtClave = line("txtClave");
    // The topics of the chosen syllabus: this screen's own part of the detail.
    QWidget *detail = findChild<QGroupBox *>(QStringLiteral("grpTemarios"));
    // The three syllabus fields take rows 0 to 2. The topics group spans both columns of row 3 and
    // takes all extra height through the stretch.
    QWidget *topics = CreateTopics(detail);
    detailGrid()->addWidget(topics, 3, 0, 1, 2);
    detailGrid()->setRowStretch(3, 1);
    // Tab moves from the syllabus name straight into the topic list.
    setTabOrder(line("txtNombre"), arrayTemas->view());
    btnGuardar->setText(QStringLiteral("&Guardar\nTemario"));
    // Enter in the topic list's filter boxes belongs to that list, not to moving between fields.
    for (QLineEdit *filter : arrayTemas->findChildren<QLineEdit *>())
        filter->removeEventFilter(this);
    resize(900, 820);
}

QGroupBox *TTemarioInterno::CreateTopics(QWidget *parent)
{
    auto *topics = named(new QGroupBox(QStringLiteral("Detalle Temas"), parent), "grpTemas");
    // The eight columns match, by position, the eight columns projected in CargaTemas.
    arrayTemas = named(new TArrayBrowse(topics), "arrayTemas");
    arrayTemas->setHeaderHeight(36);
    arrayTemas->setRowSelector(true);
    arrayTemas->setMinimumHeight(170);
    arrayTemas->setColumns({{QStringLiteral("Id"), QStringLiteral("99999999"), true},
                            {QStringLiteral("Temario"), QStringLiteral("99999999"), true},
                            {QStringLiteral("Clave"), {}, false, 90},
                            {QStringLiteral("Nombre"), {}, false, 270},
                            {QStringLiteral("Duración"), {}, false, 70},
                            {QStringLiteral("ID Instructor"), QStringLiteral("99999999"), false, 85},
                            {QStringLiteral("Instructor"), {}, false, 170},
                            {QStringLiteral("Orden"), {}, false, 55}});
    // Holds the shown topic's id; "0" marks a new topic.
    txtIdTema = named(readOnly(new QLineEdit(topics)), "txtIdTema");
    txtIdTema->hide();
    txtClaveTema = upperCase(lineEdit(topics, "txtClaveTema", 15));
    txtClaveTema->setMaximumWidth(180);
    txtNombreTema = lineEdit(topics, "txtNombreTema", 250);
    // Read-only, because only btnInstructorClick fills the instructor.
    txtIdInstructor = named(readOnly(new QLineEdit(topics)), "txtIdInstructor");
    txtIdInstructor->setMaximumWidth(90);
    txtIdInstructor->setAlignment(Qt::AlignRight);
    txtInstructor = named(readOnly(new QLineEdit(topics)), "txtInstructor");
    btnInstructor = lookupButton(topics, "btnInstructor", QStringLiteral("instructor"));
    txtOrden = named(new TNumberEdit(QStringLiteral("Orden en listado"), QStringLiteral("9999"), topics), "txtOrden");
    txtOrden->setMaximumWidth(80);
    txtDuracion =
        named(new TNumberEdit(QStringLiteral("Duración tema"), QStringLiteral("9999.99"), topics), "txtDuracion");
    txtDuracion->setMaximumWidth(100);
    btnGuardarTema = topicButton(topics, "btnGuardarTema", QStringLiteral("Guardar Te&ma"));
    btnNuevoTema = topicButton(topics, "btnNuevoTema", QStringLiteral("Nuevo tem&a"));
    btnEliminarTema = topicButton(topics, "btnEliminarTema", QStringLiteral("Elimina&r tema"));
    btnImprimirTemas = topicButton(topics, "btnImprimirTemas", QStringLiteral("Im&primir temas"));

    auto *grid = new QGridLayout;
    grid->addWidget(caption(topics, QStringLiteral("Cla&ve *"), txtClaveTema), 0, 0);
    grid->addWidget(txtClaveTema, 0, 1, Qt::AlignLeft);
    grid->addWidget(caption(topics, QStringLiteral("Nom&bre"), txtNombreTema), 1, 0);
    grid->addWidget(txtNombreTema, 1, 1, 1, 3);
    auto *instructor = new QHBoxLayout;
    instructor->addWidget(txtIdInstructor);
    instructor->addWidget(txtInstructor, 1);
    instructor->addWidget(btnInstructor);
    grid->addWidget(caption(topics, QStringLiteral("Instructor A&dicional"), btnInstructor), 2, 0);
    grid->addLayout(instructor, 2, 1, 1, 3);
    grid->addWidget(caption(topics, QStringLiteral("Orden en lis&tado"), txtOrden), 3, 0);
    grid->addWidget(txtOrden, 3, 1, Qt::AlignLeft);
    grid->addWidget(caption(topics, QStringLiteral("D&uración tema"), txtDuracion), 3, 2);
    grid->addWidget(txtDuracion, 3, 3, Qt::AlignLeft);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);

    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {btnGuardarTema, btnNuevoTema, btnEliminarTema, btnImprimirTemas})
        buttons->addWidget(b);
    buttons->addStretch();

    auto *column = new QVBoxLayout(topics);
    column->addWidget(arrayTemas, 1);
    column->addLayout(grid);
    column->addLayout(buttons);

    // Row changes caused by refilling the list are ignored. showTopic then runs once, from
    // CargaTemas, after the refill ends.
    connect(arrayTemas, &TArrayBrowse::currentRowChanged, this, [this](int row) {
        if (!m_loadingTopics)
            showTopic(row);
    });
    connect(btnInstructor, &QToolButton::clicked, this, &TTemarioInterno::btnInstructorClick);
    connect(btnGuardarTema, &QPushButton::clicked, this, &TTemarioInterno::btnGuardarTemaClick);
    connect(btnNuevoTema, &QPushButton::clicked, this, &TTemarioInterno::btnNuevoTemaClick);
    connect(btnEliminarTema, &QPushButton::clicked, this, &TTemarioInterno::btnEliminarTemaClick);
    connect(btnImprimirTemas, &QPushButton::clicked, this, &TTemarioInterno::btnImprimirTemasClick);
    return topics;
}

OptionPermissions TTemarioInterno::optionTable() const
{
    // No rules, so no button is restricted by permission.
    return OptionPermissions(QList<OptionRule>{});
}

ResultSet TTemarioInterno::loadRecords()
{
    return context().oOperacion ? context().oOperacion->CapaCargaCatalogoTemarioInterno() : ResultSet();
}

void TTemarioInterno::clearDetail()
{
    TCatalogForm::clearDetail();
    // The guard keeps the empty refill from showing a stale row, and the topic fields are reset
    // right after.
    m_loadingTopics = true;
    arrayTemas->setArray({});
    m_loadingTopics = false;
    clearTopic();
}

void TTemarioInterno::showRecord(int row)
{
    TCatalogForm::showRecord(row);
    // Reloads the topics of the syllabus just shown, with no key to select.
    CargaTemas();
}

// An empty key is refused. A new syllabus is also refused if its key already exists in the
// company; that duplicate check is skipped when there is no operation object.
bool TTemarioInterno::checkRecord()
{
    const QString key = txtClave->text().trimmed();
    if (key.isEmpty()) {
        messages().stop(QStringLiteral("Debe indicar una clave para el temario."));
        return false;
    }
    if (isNew() && context().oOperacion && context().oOperacion->ExisteCatalogoTemarioInterno(key, Empresa)) {
        messages().stop(sameKey);
        return false;
    }
    return true;
}

// Needs only the data source; the id, key and name come straight from the collected record.
bool TTemarioInterno::saveHere(const QVariantHash &record)
{
    if (!context().oAdo)
        return false;
    InternalSyllabusRecord syllabus;
    syllabus.id = record.value(QStringLiteral("idtemariointerno")).toLongLong();
    syllabus.clave = record.value(QStringLiteral("clave")).toString();
    syllabus.nombre = record.value(QStringLiteral("nombre")).toString();
    // A failure is reported by the data source; the fields keep what was typed.
    return saveInternalSyllabus(*context().oAdo, syllabus, Empresa);
}

WriteOutcome TTemarioInterno::removeRecord()
{
    // Empty or non-numeric id text converts to 0.
    return deleteInternalSyllabus(*connection(), Empresa, txtId->text().trimmed().toLongLong());
}

TCatalogForm::RefusalTexts TTemarioInterno::deletionTexts() const
{
    return {.inUse = {{QString(), QStringLiteral("No puede ser eliminado por que esta asignado a un curso")}}};
}

void TTemarioInterno::printCatalog()
{
    // "0": every syllabus with its topics.
    if (context().oOperacion)
        printWithCompanyData(context(), QStringLiteral("capaCatalogoTemarioInterno.fr3"),
                             context().oOperacion->CapaTemaReporte(newId));
}

// --- Topics

void TTemarioInterno::CargaTemas(const QString &key)
{
    // A new syllabus, or a missing operation object, leaves the topic list empty. The guard stays
    // set through both the refill and the row selection, so showTopic runs at most once, at the
    // end.
    const QString syllabus = txtId->text().trimmed();
    m_loadingTopics = true;
    m_topics = context().oOperacion && !isNew() ? context().oOperacion->CapaCargaCatalogoTema(syllabus) : ResultSet();
    arrayTemas->setArray(
        m_topics.project({QStringLiteral("idtema"), QStringLiteral("idtemariointerno"), QStringLiteral("clave"),
                          QStringLiteral("nombre"), QStringLiteral("duracion"), QStringLiteral("idinstructor"),
                          QStringLiteral("instructor"), QStringLiteral("orden")}));
    // Selects the first row whose trimmed key equals `key`. With no match or no key, the current
    // row is whatever the list keeps after setArray.
    if (!key.isEmpty()) {
        for (int row = 0; row < m_topics.size(); ++row)
            if (m_topics.record(row).trimmed(QStringLiteral("clave")) == key) {
                arrayTemas->setCurrentRow(row);
                break;
            }
    }
    m_loadingTopics = false;
    clearTopic();
    if (arrayTemas->currentRow() >= 0)
        showTopic(arrayTemas->currentRow());
}

// Resets every topic field, and the "0" id makes the next save create a new topic.
void TTemarioInterno::clearTopic()
{
    txtIdTema->setText(newId);
    for (QLineEdit *e : {txtClaveTema, txtNombreTema, txtIdInstructor, txtInstructor})
        e->clear();
    txtDuracion->setValue(0);
    txtOrden->setValue(0);
}

void TTemarioInterno::showTopic(int row)
{
    // A negative row means no topic is chosen, and the fields stay as they are.
    if (row < 0)
        return;
    clearTopic();
    const RowView topic = m_topics.record(row);
    txtIdTema->setText(topic.trimmed(QStringLiteral("idtema")));
    txtClaveTema->setText(topic.trimmed(QStringLiteral("clave")));
    txtNombreTema->setText(topic.trimmed(QStringLiteral("nombre")));
    txtDuracion->setValue(topic.value(QStringLiteral("duracion")));
    txtIdInstructor->setText(topic.trimmed(QStringLiteral("idinstructor")));
    txtInstructor->setText(topic.trimmed(QStringLiteral("instructor")));
    txtOrden->setValue(topic.value(QStringLiteral("orden")));
}

// Builds the topic from the fields and links it to the shown syllabus. Empty id or instructor text
// converts to 0, and the order's value is converted to an integer.
TopicRecord TTemarioInterno::topic() const
{
    TopicRecord t;
    t.id = txtIdTema->text().trimmed().toLongLong();
    t.idTemarioInterno = txtId->text().trimmed().toLongLong();
    t.clave = txtClaveTema->text().trimmed();
    t.nombre = txtNombreTema->text().trimmed();
    t.idInstructor = txtIdInstructor->text().trimmed().toLongLong();
    t.duracion = txtDuracion->value();
    t.orden = static_cast<qlonglong>(txtOrden->value());
    return t;
}

// Checks run in this order: stored syllabus, non-empty key, valid numbers, then a duplicate key
// for new topics only. For example, a new topic with key "T1" that already exists in this syllabus
// and company is refused with sameKey.
void TTemarioInterno::btnGuardarTemaClick()
{
    // A topic belongs to a stored syllabus.
    if (isNew()) {
        messages().stop(noSyllabus);
        return;
    }
    const QString key = txtClaveTema->text().trimmed();
    if (key.isEmpty()) {
        messages().stop(QStringLiteral("Debe indicar una clave para el tema."));
        return;
    }
    if (!validateInputs(messages(), {txtOrden, txtDuracion}))
        return;
    const TopicRecord record = topic();
    if (record.id == 0 && context().oOperacion &&
        context().oOperacion->ExisteTema(key, Empresa, record.idTemarioInterno)) {
        messages().stop(sameKey);
        return;
    }
    // After a failed write the fields keep what was typed. After a successful one the list reloads
    // and the saved key is selected again.
    if (!context().oAdo || !saveTopic(*context().oAdo, record, Empresa))
        return;
    CargaTemas(key);
}

void TTemarioInterno::btnNuevoTemaClick()
{
    clearTopic();
    txtClaveTema->setFocus();
}

void TTemarioInterno::btnEliminarTemaClick()
{
    // An id of 0 means no stored topic is shown.
    const qlonglong id = txtIdTema->text().trimmed().toLongLong();
    if (id == 0) {
        messages().stop(QStringLiteral("Debe seleccionar un registro a eliminar."));
        return;
    }
    if (!messages().yesNo(QStringLiteral("¿Desea Borrar el Registro?")))
        return;
    // Without a data source the same failure message appears.
    if (!context().oAdo || !deleteTopic(*context().oAdo, Empresa, id)) {
        messages().stop(QStringLiteral("El registro no pudo ser eliminado"));
        return;
    }
    CargaTemas();
    clearTopic();
    messages().information(QStringLiteral("Datos Borrados"));
}

// Prints only the topics of the shown syllabus, which must already be stored.
void TTemarioInterno::btnImprimirTemasClick()
{
    if (isNew()) {
        messages().stop(noSyllabus);
        return;
    }
    if (context().oOperacion)
        printWithCompanyData(context(), QStringLiteral("capaCatalogoTema.fr3"),
                             context().oOperacion->CapaTemaReporte(txtId->text().trimmed()));
}

void TTemarioInterno::btnInstructorClick()
{
    // The lookup runs modally. Afterwards the fields always take its values, replacing the earlier
    // instructor.
    TBusInstructores lookup(context(), this);
    openModal(lookup);
    // A cancelled lookup leaves both empty: no additional instructor.
    txtIdInstructor->setText(lookup.vClave.trimmed());
    txtInstructor->setText(lookup.vNombre.trimmed());
}

} // namespace capa
