/*
 * Builds the places catalog on TCatalogForm, listing and editing the places of company Empresa
 * through the connection. The key is bound twice: txtClave is the editable key, and the hidden
 * txtIdLugar keeps the key of the place loaded. Saving a loaded place therefore updates the row
 * found by its old key and can change that key, and deleting also uses the old key. Both visible
 * fields are upper-cased.
 */
#include "catalogs/TLugar.h"

#include "data/PlaceCatalog.h"
#include "framework/ReportOutput.h"
#include "framework/ScreenContext.h"

#include <QLineEdit>
#include <QPushButton>

namespace capa {

namespace {

// Shared by the layout's duplicate check and by the refusal when an update's new key is already
// taken.
const QString duplicate = QStringLiteral("Ya existe ese lugar, indique otro por favor.");

PlaceRecord placeOf(const QVariantHash &record)
{
    return {record.value(QStringLiteral("idlugar")).toString(), record.value(QStringLiteral("lugar")).toString()};
}

} // namespace

TLugar::TLugar(ScreenContext &context, QWidget *parent) : TCatalogForm(context, parent)
{
    CatalogLayout layout;
    layout.objectName = QStringLiteral("TLugar");
    layout.caption = QStringLiteral("Lugar");
    layout.listName = QStringLiteral("arrayLugar");
    layout.columns = {{QStringLiteral("Clave"), {}, false, 120}, {QStringLiteral("Lugar"), {}, false, 420}};
    layout.fields = {
        {.name = "txtClave",
         .caption = QStringLiteral("Cla&ve"),
         .column = QStringLiteral("idlugar"),
         .length = 10,
         .required = true,
         .upperCase = true,
         .width = 140},
        {.name = "txtLugar",
         .caption = QStringLiteral("&Lugar"),
         .column = QStringLiteral("lugar"),
         .length = 100,
         .required = true,
         .upperCase = true},
        // The key of the place loaded; empty for a new one.
        {.name = "txtIdLugar", .kind = FieldKind::Hidden, .column = QStringLiteral("idlugar")},
    };
    layout.idName = "txtIdLugar";
    layout.keyName = "txtClave";
    layout.keyColumn = 0;
    layout.duplicateMessage = duplicate;
    // The row listed for a company that has no places. detailOf shows its key "0" with no name.
    layout.emptyRow = Row{QStringLiteral("0"), QStringLiteral("NO EXISTE")};
    layout.offersAllCompanies = true;
    setUpCatalog(layout);
    // The names the option table gives these buttons.
    btnGuardar->setObjectName(QStringLiteral("btnGuardarLugar"));
    btnEliminar->setObjectName(QStringLiteral("btnBorraLugar"));
    btnImprimir->setObjectName(QStringLiteral("btnImprimirL"));
    resize(640, 520);
}

OptionPermissions TLugar::optionTable() const
{
    return OptionPermissions({{{QStringLiteral("L1"), QStringLiteral("L2")}, {btnGuardar}},
                              {{QStringLiteral("L3")}, {btnEliminar}},
                              {{QStringLiteral("L4")}, {btnImprimir}}});
}

ResultSet TLugar::loadRecords()
{
    // Lists only the places of the current company.
    return companyPlaces(*connection(), Empresa);
}

ResultSet TLugar::detailOf(int row)
{
    // The place as stored now; the row "0" of a company without places shows its key and no name.
    const QString key = list()->value(row, 0).toString().trimmed();
    ResultSet place = companyPlace(*connection(), Empresa, key);
    if (place.isEmpty())
        place = ResultSet{{{QStringLiteral("idlugar")}, {QStringLiteral("lugar")}}, {Row{key, QString()}}};
    return place;
}

bool TLugar::saveHere(const QVariantHash &record)
{
    // A failed insert is reported by the data layer and is not confirmed.
    if (isNew())
        return insertPlace(*connection(), Empresa, placeOf(record));
    // An existing place is updated by the key it was loaded with. A missing row, a new key already
    // taken, and a key still used by a programación each get their own message.
    return shown(
        updatePlace(*connection(), Empresa, line("txtIdLugar")->text(), placeOf(record)),
        {.missing =
             QStringLiteral("El lugar %1 no existe; use Nuevo para darlo de alta.").arg(line("txtIdLugar")->text()),
         .taken = duplicate,
         .inUse = {{QString(), QStringLiteral("No se puede cambiar la clave del lugar porque ha sido "
                                              "asignado a una programación.")}}});
}

SaveForAll TLugar::saveForAll(const QVariantHash &record)
{
    // Inserts the place into every company.
    return insertPlaceForAllCompanies(*connection(), placeOf(record));
}

WriteOutcome TLugar::removeRecord()
{
    // Deletes by the loaded key, not by whatever txtClave holds now.
    return deletePlace(*connection(), Empresa, line("txtIdLugar")->text());
}

TCatalogForm::RefusalTexts TLugar::deletionTexts() const
{
    return {.missing = noRecordMessage(),
            .inUse = {{QString(),
                       QStringLiteral("El lugar no puede ser eliminado porque ha sido asignado a una programación.")}},
            .failed = QStringLiteral("El lugar no pudo ser eliminado.")};
}

void TLugar::printCatalog()
{
    printCatalogListing(context(), QStringLiteral("capaCatalogoLugar"));
}

} // namespace capa
