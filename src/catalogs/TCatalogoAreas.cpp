/*
 * Builds the areas catalog on the generic TCatalogForm. The constructor describes its list
 * columns, edit fields, key and save options in a CatalogLayout. The base form then calls the
 * overrides here to load the records, check a new one, save it for this company or for all, delete
 * it and print. Edit values arrive as a hash keyed by the fields' column names, and areaOf turns
 * that hash into an AreaRecord.
 */
#include "catalogs/TCatalogoAreas.h"

#include "catalogs/Lookups.h"
#include "data/MDLOPERACION.h"
#include "data/SyllabusCatalog.h"
#include "data/TAdoDataSource.h"
#include "framework/MessageService.h"
#include "framework/ReportOutput.h"
#include "framework/ScreenContext.h"

#include <QLineEdit>

namespace capa {

namespace {

AreaRecord areaOf(const QVariantHash &record)
{
    // The keys read here are the fields' column names below. A missing or non-numeric id or order
    // becomes 0.
    AreaRecord r;
    r.id = record.value(QStringLiteral("idarea")).toLongLong();
    r.clave = record.value(QStringLiteral("clave")).toString();
    r.nombre = record.value(QStringLiteral("nombre")).toString();
    r.idTipoCurso = record.value(QStringLiteral("idtipocurso")).toString();
    r.orden = record.value(QStringLiteral("orden")).toLongLong();
    return r;
}

} // namespace

TCatalogoAreas::TCatalogoAreas(ScreenContext &context, QWidget *parent) : TCatalogForm(context, parent)
{
    CatalogLayout layout;
    layout.objectName = QStringLiteral("TCatalogoAreas");
    layout.caption = QStringLiteral("Catalogo de Áreas");
    layout.listName = QStringLiteral("arrayAreas");
    layout.columns = {{QStringLiteral("Id"), QStringLiteral("99999999"), false, 80},
                      {QStringLiteral("Clave"), {}, false, 110},
                      {QStringLiteral("Área / Classificación / Módulo"), {}, false, 330},
                      {QStringLiteral("Tipo de Curso"), {}, false, 200},
                      {QStringLiteral("Clave Tipo"), {}, true},
                      {QStringLiteral("Orden"), {}, true}};
    // The course type is chosen with the generic lookup; a cancelled lookup leaves no course type.
    const auto pickType = [this]() -> std::optional<std::pair<QString, QString>> {
        // The course type list comes from the generic lookup over a list procedure, with its Id
        // column hidden.
        TBusqueda lookup(this->context(), this);
        lookup.Query = QStringLiteral("capaListadoTipoCurso");
        lookup.mostrarColumna = false;
        openModal(lookup);
        return std::pair{lookup.vId, lookup.vNombre};
    };
    layout.fields = {
        {.name = "txtId",
         .caption = QStringLiteral("Id"),
         .kind = FieldKind::Id,
         .column = QStringLiteral("idarea"),
         .width = 100,
         .natural = true},
        {.name = "txtClave",
         .caption = QStringLiteral("C&lave"),
         .column = QStringLiteral("clave"),
         .length = 10,
         .required = true,
         .upperCase = true,
         .width = 140,
         .natural = true},
        {.name = "txtNombre",
         .caption = QStringLiteral("N&ombre"),
         .column = QStringLiteral("nombre"),
         .length = 100,
         .upperCase = true},
        {.name = "txtIdTipoCurso",
         .caption = QStringLiteral("Tipo de C&urso"),
         .kind = FieldKind::Lookup,
         .column = QStringLiteral("idtipocurso"),
         .width = 100,
         .lookup = {.button = "btnTipoCurso",
                    .what = QStringLiteral("tipo de curso"),
                    .nameField = "txtTipoCurso",
                    .nameColumn = QStringLiteral("tipocurso"),
                    .pick = pickType}},
        {.name = "txtOrden",
         .caption = QStringLiteral("O&rden"),
         .kind = FieldKind::Number,
         .column = QStringLiteral("orden"),
         .mask = QStringLiteral("9999"),
         .clearTo = QStringLiteral("0"),
         .width = 80,
         .natural = true},
    };
    layout.idName = "txtId";
    layout.newIdText = QStringLiteral("0");
    layout.keyName = "txtClave";
    // Column 1 of the list is Clave, the key this layout names in keyName.
    layout.keyColumn = 1;
    layout.requiredMessage = QStringLiteral("Debe indicar clave y nombre de área.");
    layout.confirmSave = false; // a save in this company alone is not confirmed
    // Allowing all companies sends saves through saveForAll; the comment on confirmSave shows a
    // save in one company alone is not confirmed.
    layout.offersAllCompanies = true;
    setUpCatalog(layout);
    resize(820, 600);
}

OptionPermissions TCatalogoAreas::optionTable() const
{
    // An empty rule list puts no option-based limits on the catalog.
    return OptionPermissions(QList<OptionRule>{});
}

ResultSet TCatalogoAreas::loadRecords()
{
    return context().oOperacion ? context().oOperacion->CapaCargaCatalogoAreas() : ResultSet();
}

bool TCatalogoAreas::checkRecord()
{
    // Only new records are checked for a duplicate Clave in this company; edits keep their key.
    // Without an operations service, the check is skipped.
    if (isNew() && context().oOperacion &&
        context().oOperacion->ExisteCatalogoArea(line("txtClave")->text().trimmed(), Empresa)) {
        messages().stop(QStringLiteral("Ya fue creado un área en el catálogo con esa clave."));
        return false;
    }
    return true;
}

bool TCatalogoAreas::saveHere(const QVariantHash &record)
{
    // A failure is reported by the data source.
    return context().oAdo && saveArea(*context().oAdo, areaOf(record), Empresa);
}

SaveForAll TCatalogoAreas::saveForAll(const QVariantHash &record)
{
    // With no data source, a default SaveForAll is returned.
    return context().oAdo ? saveAreaForAllCompanies(*context().oAdo, areaOf(record)) : SaveForAll();
}

WriteOutcome TCatalogoAreas::removeRecord()
{
    // The Id text is parsed as a number; text that does not parse becomes 0.
    return deleteArea(*connection(), Empresa, line("txtId")->text().trimmed().toLongLong());
}

TCatalogForm::RefusalTexts TCatalogoAreas::deletionTexts() const
{
    // An area still assigned to a course is refused deletion with this message.
    return {.inUse = {{QString(), QStringLiteral("No puede ser eliminado por que esta asignado a un curso")}}};
}

void TCatalogoAreas::printCatalog()
{
    // Nothing is printed when the screen has no operations service.
    if (context().oOperacion)
        printWithCompanyData(context(), QStringLiteral("capaCatalogoArea.fr3"),
                             context().oOperacion->CapaCargaCatalogoAreasReporte());
}

} // namespace capa
