/*
 * Lets the user relate a payroll position to an entry of the national occupations catalogue for
 * Empresa, and remove such relations. CargaRelaciones reads the relations into m_relations and
 * shows selected columns of them in arrayRelacion. Row numbers in the list therefore index
 * m_relations directly. The two lookup buttons fill the position and catalogue fields. Relacionar
 * writes a relation, and each outcome picks a message; a successful write clears the fields and
 * reloads. Eliminar deletes the selected row's relation and reloads.
 */
#include "catalogs/TCNO.h"

#include "catalogs/CatalogWidgets.h"
#include "catalogs/Lookups.h"
#include "data/PositionCatalog.h"
#include "data/clsConexion.h"
#include "framework/MessageService.h"
#include "framework/ScreenContext.h"
#include "framework/TArrayBrowse.h"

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

// The numeric picture for the Id column; text codes get none.
const QString id8 = QStringLiteral("99999999");

} // namespace

TCNO::TCNO(ScreenContext &context, QWidget *parent) : TForm(context.messages, parent), m_context(context)
{
    CreateForm();
}

void TCNO::CreateForm()
{
    setObjectName(QStringLiteral("TCNO"));
    setWindowTitle(QStringLiteral("Relación Catalogo Nacional de Ocupaciones"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    auto *choice = named(new QGroupBox(this), "grpRelacionar");
    txtIdCatalogo = named(readOnly(new QLineEdit(choice)), "txtIdCatalogo");
    txtIdCatalogo->setMaximumWidth(110);
    txtNombreNomina = named(readOnly(new QLineEdit(choice)), "txtNombreNomina");
    btnPuestoNomina = lookupButton(choice, "btnPuestoNomina", QStringLiteral("puesto de la nómina"));
    // The catalogue key is forced to upper case and limited to 10 characters, and its name to 150.
    txtIdPuesto = upperCase(lineEdit(choice, "txtIdPuesto", 10));
    txtIdPuesto->setMaximumWidth(110);
    txtPuesto = lineEdit(choice, "txtPuesto", 150);
    btnBuscaPuesto = lookupButton(choice, "btnBuscaPuesto", QStringLiteral("puesto del catálogo nacional"));
    btnRelacionar = actionButton(choice, "btnRelacionar", QStringLiteral("&Relacionar"), 0);

    auto *grid = new QGridLayout(choice);
    grid->addWidget(caption(choice, QStringLiteral("Puesto de la &Nomina"), btnPuestoNomina), 0, 0);
    grid->addWidget(txtIdCatalogo, 0, 1);
    grid->addWidget(txtNombreNomina, 0, 2);
    grid->addWidget(btnPuestoNomina, 0, 3);
    grid->addWidget(caption(choice, QStringLiteral("Puesto &Catalogo Nacional de Ocupaciones"), btnBuscaPuesto), 1, 0);
    grid->addWidget(txtIdPuesto, 1, 1);
    grid->addWidget(txtPuesto, 1, 2);
    grid->addWidget(btnBuscaPuesto, 1, 3);
    grid->addWidget(btnRelacionar, 2, 2, 1, 2, Qt::AlignRight);
    grid->setColumnStretch(2, 1);

    auto *related = named(new QGroupBox(QStringLiteral("Relacionados"), this), "grpRelacionados");
    arrayRelacion = named(new TArrayBrowse(related), "arrayRelacion");
    // Position codes are text: a numeric picture would show "0301" as "301".
    arrayRelacion->setColumns({{QStringLiteral("Ocupacion"), {}, false, 90},
                               {QStringLiteral("Puesto Nomina"), {}, false, 240},
                               {QStringLiteral("Catalogo STPS"), {}, false, 100},
                               {QStringLiteral("Catalogo Nacional Ocupaciones"), {}, false, 300},
                               {QStringLiteral("Id"), id8, false, 80}});
    arrayRelacion->setHeaderHeight(36);
    arrayRelacion->setRowSelector(true);
    arrayRelacion->setMinimumHeight(220);
    btnEliminar = actionButton(related, "btnEliminar", QStringLiteral("&Eliminar Relación Seleccionada"), 0);
    auto *relatedLayout = new QVBoxLayout(related);
    relatedLayout->addWidget(arrayRelacion, 1);
    relatedLayout->addWidget(btnEliminar, 0, Qt::AlignRight);

    btnSalir = actionButton(this, "btnSalir", QStringLiteral("&Salir"), 0);
    auto *footer = new QHBoxLayout;
    footer->addStretch();
    footer->addWidget(btnSalir);

    auto *main = new QVBoxLayout(this);
    main->addWidget(choice);
    main->addWidget(related, 1);
    main->addLayout(footer);

    // The tab order follows the work: choose a position, choose a catalogue entry, relate, then
    // review or remove in the list.
    setTabOrder(btnPuestoNomina, txtIdPuesto);
    setTabOrder(txtIdPuesto, txtPuesto);
    setTabOrder(txtPuesto, btnBuscaPuesto);
    setTabOrder(btnBuscaPuesto, btnRelacionar);
    setTabOrder(btnRelacionar, arrayRelacion->view());
    setTabOrder(arrayRelacion->view(), btnEliminar);
    setTabOrder(btnEliminar, btnSalir);

    connect(btnPuestoNomina, &QToolButton::clicked, this, &TCNO::btnPuestoNominaClick);
    connect(btnBuscaPuesto, &QToolButton::clicked, this, &TCNO::btnBuscaPuestoClick);
    connect(btnRelacionar, &QPushButton::clicked, this, &TCNO::btnRelacionarClick);
    connect(btnEliminar, &QPushButton::clicked, this, &TCNO::btnEliminarClick);
    connect(btnSalir, &QPushButton::clicked, this, &TCNO::btnSalirClick);
    resize(900, 600);
}

void TCNO::FormInitialize()
{
    CargaRelaciones();
    btnPuestoNomina->setFocus();
}

clsConexion *TCNO::connection()
{
    return connectionTo(m_context.backend);
}

void TCNO::CargaRelaciones()
{
    m_relations = occupationRelations(*connection(), Empresa);
    // The list shows only these five columns of each relation, in this order; m_relations keeps
    // the full rows for btnEliminarClick.
    arrayRelacion->setArray(
        m_relations.project({QStringLiteral("ocupacion"), QStringLiteral("actividad"), QStringLiteral("clave"),
                             QStringLiteral("nombre"), QStringLiteral("idcatalogo")}));
}

void TCNO::Limpiar()
{
    for (QLineEdit *e : {txtIdCatalogo, txtNombreNomina, txtIdPuesto, txtPuesto})
        e->clear();
}

void TCNO::btnPuestoNominaClick()
{
    TBusqueda lookup(m_context, this);
    lookup.Query = QStringLiteral("capaListadoPuestosNominaConsulta");
    lookup.mostrarColumna = false;
    openModal(lookup);
    // The payroll key is trimmed, while the name is copied as the lookup returned it.
    txtIdCatalogo->setText(lookup.vClave.trimmed());
    txtNombreNomina->setText(lookup.vNombre);
}

void TCNO::btnBuscaPuestoClick()
{
    TBusquedaFija lookup(m_context, this);
    lookup.Tipo = QStringLiteral("Puestos");
    openModal(lookup);
    txtIdPuesto->setText(lookup.vClave.trimmed());
    txtPuesto->setText(lookup.vNombre);
}

void TCNO::btnRelacionarClick()
{
    // The position and key are trimmed before the empty check, so blanks alone count as missing.
    // The name is passed untrimmed.
    const QString position = txtIdCatalogo->text().trimmed();
    const QString key = txtIdPuesto->text().trimmed();
    if (position.isEmpty() || key.isEmpty()) {
        messages().stop(
            QStringLiteral("Debe seleccionar una ocupacion de la nomina y una del catalogo nacional de ocupaciones"));
        return;
    }
    switch (relateOccupation(*connection(), Empresa, position, key, txtPuesto->text()).kind) {
    case WriteOutcome::Done:
        messages().information(QStringLiteral("Relación Guardada."));
        // Clearing and reloading keeps the list and m_relations in step with what was stored.
        Limpiar();
        CargaRelaciones();
        break;
    case WriteOutcome::Taken:
        messages().stop(QStringLiteral("Ese puesto ya esta relacionado."));
        break;
    case WriteOutcome::Missing:
        // Typed by hand, or changed since it was chosen: there is no entry to relate.
        messages().stop(QStringLiteral("No existe en el Catálogo Nacional de Ocupaciones un puesto con la clave %1 y "
                                       "ese nombre; selecciónelo con el botón de búsqueda.")
                            .arg(key));
        break;
    case WriteOutcome::InUse:  // not an answer of relating
    case WriteOutcome::Failed: // reported; nothing was stored
        break;
    }
}

void TCNO::btnEliminarClick()
{
    const int row = arrayRelacion->currentRow();
    // An empty list or no current row stops the deletion with a message.
    if (arrayRelacion->rowCount() == 0 || row < 0) {
        messages().stop(QStringLiteral("Debe seleccionar algo para eliminar"));
        return;
    }
    // The row index is used on m_relations, which holds the same rows as the list in the same
    // order.
    const RowView relation = m_relations.record(row);
    const QString position = relation.trimmed(QStringLiteral("ocupacion"));
    const qlonglong catalogue = relation.integer(QStringLiteral("idcatalogo"));
    // On a failed deletion, the list is left as it was and no confirmation is shown.
    if (!deleteOccupationRelation(*connection(), Empresa, catalogue, position))
        return;
    messages().information(QStringLiteral("Relación Eliminada."));
    CargaRelaciones();
}

void TCNO::btnSalirClick()
{
    close();
}

} // namespace capa
