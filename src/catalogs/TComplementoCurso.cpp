/*
 * Edits the ISR complement lines attached to a single course, with the course supplied by the
 * opener through idCurso, NombreCurso and idActividad. The constructor describes the list columns
 * and detail fields in a CatalogLayout and hands it to setUpCatalog. The activity fields are
 * filled only through the activity lookup. The overridden hooks read lines, insert or update,
 * delete and print through the MDLOPERACION object in the context. The detail group stays disabled
 * until "Nuevo" or a row is chosen, because FormInitialize, newRecord and showRecord all toggle
 * it.
 */
#include "catalogs/TComplementoCurso.h"

#include "catalogs/Lookups.h"
#include "data/MDLOPERACION.h"
#include "framework/MessageService.h"
#include "framework/ReportOutput.h"
#include "framework/ScreenContext.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace capa {

namespace {

// Short helper that turns UTF-8 literals, including accented captions, into QString.
QString s(const char *text)
{
    return QString::fromUtf8(text);
}

} // namespace

TComplementoCurso::TComplementoCurso(ScreenContext &context, QWidget *parent) : TCatalogForm(context, parent)
{
    // A header strip showing the opener's course id, course name and activity key in bold above
    // the catalog.
    auto *header = new QWidget(this);
    lblIdCurso = new QLabel(header);
    lblIdCurso->setObjectName(s("lblIdCurso"));
    lblCurso = new QLabel(header);
    lblCurso->setObjectName(s("lblCurso"));
    lblActividad = new QLabel(header);
    lblActividad->setObjectName(s("lblActividad"));
    auto *headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(0, 0, 0, 0);
    for (QLabel *label : {lblIdCurso, lblCurso, lblActividad}) {
        QFont bold = label->font();
        bold.setBold(true);
        label->setFont(bold);
        headerRow->addWidget(label);
    }
    headerRow->addStretch();

    // The activity lookup copies the activity's key, name, unit, equivalence and credits.
    const auto pickActivity = [this]() -> std::optional<std::pair<QString, QString>> {
        TBusActividad lookup(this->context(), this);
        openModal(lookup);
        // The lookup's values are written straight into the read-only fields, trimmed except the
        // credits.
        line("txtActividad")->setText(lookup.value(s("vActividad")).trimmed());
        line("txtUnidadMedida")->setText(lookup.value(s("vUnidadMedida")).trimmed());
        const QString equivalence = lookup.value(s("vEquivalencia"));
        line("txtEquivalencia")
            ->setText(equivalence.isEmpty() ? QString() : QString::number(equivalence.toDouble(), 'f', 2));
        line("txtCreditos")->setText(lookup.value(s("vVale")));
        // The activity id and key go back to the lookup field, which was declared with txtClave as
        // its name field.
        return std::pair{lookup.vId, lookup.vClave};
    };

    CatalogLayout layout;
    layout.objectName = s("TComplementoCurso");
    layout.caption = s("Complemento de Curso");
    layout.listName = s("arrayContenido");
    // Each column gives a caption, an input mask, a flag and a width. listColumns names the record
    // field behind each column, in the same order.
    layout.columns = {{s("Id"), s("99999999"), false, 60},
                      {s("Nombre"), {}, false, 200},
                      {s("ID Actividad"), s("99999999"), false, 80},
                      {s("Clave"), {}, false, 70},
                      {s("Nombre Actividad"), {}, false, 170},
                      {s("Unidad Medida"), {}, false, 100},
                      {s("Equivalencia"), {}, false, 90},
                      {s("Créditos"), {}, false, 70}};
    // The last column reads "valor", the same record field that txtCreditos edits.
    layout.listColumns = {s("iddetalle"), s("nombre"),       s("idactividad"),  s("clave"),
                          s("actividad"), s("unidadmedida"), s("equivalencia"), s("valor")};
    layout.header = header;
    layout.detailTitle = s("Contenido del Curso");
    layout.detailName = s("grpContenido");
    layout.fields = {
        {.name = "txtId",
         .caption = s("Id"),
         .kind = FieldKind::Id,
         .column = s("iddetalle"),
         .span = 2,
         .note = s("Consecutivo Automático")},
        {.name = "txtNombre",
         .caption = s("&Nombre"),
         .column = s("nombre"),
         .length = 250,
         .required = true,
         .missingMessage = s("Debe indicar un nombre de complemento."),
         .span = 2},
        {.name = "txtIdActividad",
         .caption = s("Actividad"),
         .kind = FieldKind::Lookup,
         .column = s("idactividad"),
         .required = true,
         .missingMessage = s("Debe indicar una clave de actividad."),
         .lookup = {.button = "btnActividad",
                    .what = s("actividad"),
                    .nameField = "txtClave",
                    .nameColumn = s("clave"),
                    .pick = pickActivity}},
        {.name = "txtActividad",
         .caption = s("Nombre Actividad"),
         .column = s("actividad"),
         .readOnly = true,
         .row = 2,
         .pair = 1},
        {.name = "txtUnidadMedida", .caption = s("Unidad Medida"), .column = s("unidadmedida"), .readOnly = true},
        {.name = "txtEquivalencia",
         .caption = s("Equivalencia"),
         .column = s("equivalencia"),
         .readOnly = true,
         .row = 3,
         .pair = 1},
        {.name = "txtCreditos", .caption = s("Creditos (Valor)"), .column = s("valor"), .readOnly = true},
    };
    layout.idName = "txtId";
    layout.keyName = "txtNombre";
    // Column 1 (Nombre) is the list's key column, matching keyName txtNombre.
    layout.keyColumn = 1;
    // Saves go ahead without a confirmation prompt.
    layout.confirmSave = false;
    setUpCatalog(layout);
    // Lets column 3 take the extra width of the detail grid.
    detailGrid()->setColumnStretch(3, 2);
    // The activity's id and key share their cell evenly.
    if (auto *activity = qobject_cast<QBoxLayout *>(detailGrid()->itemAtPosition(2, 1)->layout()))
        activity->setStretch(1, 0);
    grpContenido = findChild<QGroupBox *>(s("grpContenido"));
    resize(900, 600);
}

void TComplementoCurso::FormInitialize()
{
    // The labels are filled before the base initialisation, from values the opener set after
    // construction.
    lblIdCurso->setText(idCurso);
    lblCurso->setText(NombreCurso);
    lblActividad->setText(idActividad);
    TCatalogForm::FormInitialize();
    // Nothing to edit until "Nuevo" or a row is chosen.
    grpContenido->setEnabled(list()->currentRow() >= 0);
}

ResultSet TComplementoCurso::loadRecords()
{
    // Without a course there are no lines to read.
    if (!context().oOperacion || idCurso.trimmed().isEmpty())
        return {};
    // Returns every complement line of the course, read in "Lista" mode.
    return context().oOperacion->capaActividadMedidaDetalleLista(s("Lista"), idCurso);
}

void TComplementoCurso::newRecord()
{
    grpContenido->setEnabled(true);
}

ResultSet TComplementoCurso::detailOf(int row)
{
    // The line as stored now.
    const QString id = TCatalogForm::detailOf(row).first().trimmed(s("iddetalle"));
    // Re-reads the chosen line by its iddetalle in "Detalle" mode, so the detail shows stored
    // values rather than the list's copy. Without a connection the result is empty.
    return context().oOperacion ? context().oOperacion->capaActividadMedidaDetalleLista(s("Detalle"), id) : ResultSet();
}

void TComplementoCurso::showRecord(int row)
{
    TCatalogForm::showRecord(row);
    // The base fills the fields first; the group is enabled afterwards.
    grpContenido->setEnabled(true);
}

bool TComplementoCurso::saveHere(const QVariantHash &r)
{
    const MDLOPERACION *op = context().oOperacion;
    const auto text = [&r](const char *column) { return r.value(QString::fromLatin1(column)).toString(); };
    const bool saved =
        op && (isNew() ? op->capaActividadMedidaDetalleInsertar(text("idactividad"), text("nombre"), text("clave"),
                                                                text("actividad"), text("unidadmedida"),
                                                                text("equivalencia"), text("valor"), idCurso)
                       : op->capaActividadMedidaDetalleActualizar(
                             text("iddetalle"), text("nombre"), text("idactividad"), text("clave"), text("actividad"),
                             text("unidadmedida"), text("equivalencia"), text("valor")));
    // A missing connection and a refused write both end in the same message and a false return.
    if (!saved)
        messages().stop(s("No se pudo realizar la operacion."));
    return saved;
}

bool TComplementoCurso::deleteRecord()
{
    // Deletes by the id shown in txtId, so a record must be on screen.
    if (context().oOperacion && context().oOperacion->capaActividadMedidaDetalleEliminar(line("txtId")->text()))
        return true;
    messages().stop(s("No se pudo realizar la operacion."));
    return false;
}

void TComplementoCurso::printCatalog()
{
    if (!context().oOperacion)
        return;
    QList<ReportVariable> variables = companyReportVariables(context());
    // The course key and name are wrapped in single quotes before going to the report as
    // variables. For example, course 12 is passed as '12'.
    variables.append({s("ORVE"), s("CLAVE"), QLatin1Char('\'') + idCurso + QLatin1Char('\'')});
    variables.append({s("ORVE"), s("CURSO"), QLatin1Char('\'') + NombreCurso + QLatin1Char('\'')});
    // The data set holds only this course's lines, printed along with the company variables.
    printReport(context(), s("capaCatalogoUnidadMedidaPorCurso.fr3"),
                context().oOperacion->capaActividadMedidaDetalleReporte(idCurso), variables);
}

} // namespace capa
