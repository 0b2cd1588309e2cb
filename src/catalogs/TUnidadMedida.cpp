/*
 * Runs the catalog of activities with their unit, equivalence and credits: the layout describes
 * six list columns and the fields, and the overrides call the operation service's
 * capaActividadMedida procedures. The list is loaded with an empty id, and the detail of a chosen
 * row is read again by the id in its first column. Insert, update and delete each report any
 * failure the same way: one message, then an emptied detail and a reloaded list. The two number
 * fields are passed as text, empty when left blank. No option rule governs the buttons.
 */
#include "catalogs/TUnidadMedida.h"

#include "data/MDLOPERACION.h"
#include "framework/MaskedInputs.h"
#include "framework/MessageService.h"
#include "framework/ReportOutput.h"
#include "framework/ScreenContext.h"

#include <QLineEdit>

namespace capa {

TUnidadMedida::TUnidadMedida(ScreenContext &context, QWidget *parent) : TCatalogForm(context, parent)
{
    CatalogLayout layout;
    layout.objectName = QStringLiteral("TUnidadMedida");
    layout.caption = QStringLiteral("Unidad de Medida");
    layout.listName = QStringLiteral("arrayUnidadMedida");
    layout.columns = {{QStringLiteral("Id"), QStringLiteral("99999999"), false, 80},
                      {QStringLiteral("Clave"), {}, false, 100},
                      {QStringLiteral("Actividad"), {}, false, 280},
                      {QStringLiteral("Unidad Medida"), {}, false, 140},
                      {QStringLiteral("Equivalencia"), {}, false, 100},
                      {QStringLiteral("Valor (Créditos)"), {}, false, 110}};
    layout.fields = {
        {.name = "txtId",
         .caption = QStringLiteral("Consecutivo Automático"),
         .kind = FieldKind::Id,
         .column = QStringLiteral("idactividad")},
        {.name = "txtClave",
         .caption = QStringLiteral("Cla&ve"),
         .column = QStringLiteral("clave"),
         .length = 20,
         .required = true,
         .upperCase = true,
         .width = 160},
        {.name = "txtActividad",
         .caption = QStringLiteral("&Actividad"),
         .column = QStringLiteral("actividad"),
         .length = 150,
         .required = true,
         .upperCase = true,
         .span = 2},
        {.name = "txtUnidadMedida",
         .caption = QStringLiteral("&Unidad Medida"),
         .column = QStringLiteral("unidadmedida"),
         .length = 60,
         .upperCase = true},
        {.name = "txtEquivalencia",
         .caption = QStringLiteral("E&quivalencia"),
         .kind = FieldKind::Number,
         .column = QStringLiteral("equivalencia"),
         .mask = QStringLiteral("9999999999.9999")},
        {.name = "txtCreditos",
         .caption = QStringLiteral("C&reditos (Valor)"),
         .kind = FieldKind::Number,
         .column = QStringLiteral("valor"),
         .mask = QStringLiteral("999999999999.99"),
         .row = 4,
         .pair = 1},
    };
    layout.idName = "txtId";
    layout.keyName = "txtClave";
    layout.keyColumn = 1;
    layout.confirmSave = false;
    setUpCatalog(layout);
    resize(900, 560);
}

OptionPermissions TUnidadMedida::optionTable() const
{
    // An empty rule list: no option code governs any button here.
    return OptionPermissions(QList<OptionRule>{});
}

ResultSet TUnidadMedida::loadRecords()
{
    // The same procedure serves the list, called here with an empty id, and the detail of one row
    // in detailOf.
    return context().oOperacion ? context().oOperacion->capaActividadMedidaConsultaDetalle(QString()) : ResultSet();
}

ResultSet TUnidadMedida::detailOf(int row)
{
    // Column 0 is the Id column, so its display text is the id the procedure is given.
    return context().oOperacion ? context().oOperacion->capaActividadMedidaConsultaDetalle(list()->displayText(row, 0))
                                : ResultSet();
}

// What the procedures receive for a number: empty for none, else its canonical text.
QString TUnidadMedida::numberText(const char *name) const
{
    // A blank edit gives empty text, so the procedure receives no value rather than zero; anything
    // typed is sent as the edit's valueText.
    const auto *edit = fieldAs<TNumberEdit>(name);
    return edit->text().trimmed().isEmpty() ? QString() : edit->valueText();
}

void TUnidadMedida::failed()
{
    // The message comes first; clearing then drops the rejected edit and reloading brings the list
    // back to what is stored.
    messages().stop(QStringLiteral("No se pudo realizar la operacion."));
    clearDetail();
    reloadList();
}

bool TUnidadMedida::saveHere(const QVariantHash &record)
{
    const MDLOPERACION *service = context().oOperacion;
    const QString key = record.value(QStringLiteral("clave")).toString();
    const QString activity = record.value(QStringLiteral("actividad")).toString();
    const QString unit = record.value(QStringLiteral("unidadmedida")).toString();
    const QString equivalence = numberText("txtEquivalencia");
    const QString credits = numberText("txtCreditos");
    // Without a service nothing is saved and the failure path runs. The numbers come from the
    // edits rather than from the record, and an update names the row by its idactividad.
    const bool saved =
        service &&
        (isNew() ? service->capaActividadMedidaInsertar(key, activity, unit, equivalence, credits)
                 : service->capaActividadMedidaActualizar(record.value(QStringLiteral("idactividad")).toString(), key,
                                                          activity, unit, equivalence, credits));
    // On failure the form is already cleared and reloaded by the time false returns to the caller.
    if (!saved)
        failed();
    return saved;
}

bool TUnidadMedida::deleteRecord()
{
    const MDLOPERACION *service = context().oOperacion;
    // Deletes by the trimmed id; a missing service and a false result from the procedure both end
    // in the same failure handling.
    if (service && service->capaActividadMedidaEliminar(line("txtId")->text().trimmed()))
        return true;
    failed();
    return false;
}

void TUnidadMedida::printCatalog()
{
    // Prints only when a service exists; the report receives the rows of
    // capaActividadMedidaReporte along with the company data.
    if (context().oOperacion)
        printWithCompanyData(context(), QStringLiteral("capaCatalogoUnidadMedida.fr3"),
                             context().oOperacion->capaActividadMedidaReporte());
}

} // namespace capa
