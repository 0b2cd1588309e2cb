#include "catalogs/TLugar.h"

#include "catalogs/CatalogWidgets.h"
#include "data/MDLOPERACION.h"
#include "data/PlaceCatalog.h"
#include "framework/MessageService.h"
#include "framework/ReportOutput.h"
#include "framework/ScreenContext.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace capa {

using namespace widgets;

namespace {

constexpr int keyLength = 10;
constexpr int nameLength = 100;

} // namespace

TLugar::TLugar(ScreenContext &context, QWidget *parent) : TCatalogForm(context, parent)
{
    QGroupBox *detail = CreateDetail();
    CatalogLayout layout;
    layout.objectName = QStringLiteral("TLugar");
    layout.caption = QStringLiteral("Lugar");
    layout.listName = QStringLiteral("arrayLugar");
    layout.columns = {{QStringLiteral("Clave"), {}, false, 120}, {QStringLiteral("Lugar"), {}, false, 420}};
    layout.detail = detail;
    layout.idField = txtIdLugar;
    layout.keyColumn = 0;
    layout.keyField = txtClave;
    layout.offersAllCompanies = true;
    setUpCatalog(layout);
    // The names the option table gives these buttons.
    btnGuardar->setObjectName(QStringLiteral("btnGuardarLugar"));
    btnEliminar->setObjectName(QStringLiteral("btnBorraLugar"));
    btnImprimir->setObjectName(QStringLiteral("btnImprimirL"));
    resize(640, 520);
}

QGroupBox *TLugar::CreateDetail()
{
    auto *detail = named(new QGroupBox(QStringLiteral("Datos"), this), "grpDatos");
    txtClave = upperCase(lineEdit(detail, "txtClave", keyLength));
    txtClave->setMaximumWidth(140);
    txtLugar = upperCase(lineEdit(detail, "txtLugar", nameLength));
    txtIdLugar = named(new QLineEdit(detail), "txtIdLugar");
    txtIdLugar->hide();

    auto *grid = new QGridLayout(detail);
    grid->addWidget(caption(detail, QStringLiteral("Cla&ve *"), txtClave), 0, 0);
    grid->addWidget(txtClave, 0, 1);
    grid->addWidget(caption(detail, QStringLiteral("&Lugar *"), txtLugar), 1, 0);
    grid->addWidget(txtLugar, 1, 1);
    grid->setColumnStretch(1, 1);
    return detail;
}

OptionPermissions TLugar::optionTable() const
{
    return OptionPermissions({{{QStringLiteral("L1"), QStringLiteral("L2")}, {btnGuardar}},
                              {{QStringLiteral("L3")}, {btnEliminar}},
                              {{QStringLiteral("L4")}, {btnImprimir}}});
}

QList<Row> TLugar::loadList()
{
    QList<Row> places = companyPlaces(*connection(), Empresa);
    m_noPlaces = places.isEmpty();
    if (m_noPlaces)
        places.append(Row{QStringLiteral("0"), QStringLiteral("NO EXISTE")});
    return places;
}

void TLugar::clearDetail()
{
    for (QLineEdit *e : {txtClave, txtLugar, txtIdLugar})
        e->clear();
}

void TLugar::showRecord(int row)
{
    const QString key = list()->value(row, 0).toString().trimmed();
    txtIdLugar->setText(key);
    txtClave->setText(key);
    txtLugar->setText(placeName(*connection(), Empresa, key).trimmed());
}

bool TLugar::checkRecord()
{
    const QString key = txtClave->text().trimmed().toUpper();
    if (key.isEmpty() || txtLugar->text().trimmed().isEmpty()) {
        messages().stop(QStringLiteral("Los campos marcados con * son requeridos."));
        return false;
    }
    if (!isNew() || m_noPlaces)
        return true;
    return !refusesListedPrefix(0, key, QStringLiteral("Ya existe ese lugar, indique otro por favor."));
}

void TLugar::savedFor(const QString &code, const QString &name)
{
    messages().information(QStringLiteral("Datos guardados para la empresa %1-%2.").arg(code.trimmed(), name));
}

bool TLugar::saveRecord(bool allCompanies)
{
    const PlaceRecord place{txtClave->text().trimmed().toUpper(), txtLugar->text().trimmed().toUpper()};
    if (allCompanies) {
        const CatalogSaveForAll outcome = insertPlaceForAllCompanies(*connection(), place);
        for (const CompanyName &company : outcome.saved)
            savedFor(company.code, company.name);
        return !outcome.saved.isEmpty();
    }
    if (isNew()) {
        // A failed insert is reported by the data layer and is not confirmed.
        if (!insertPlace(*connection(), Empresa, place))
            return false;
        savedFor(Empresa, NombreEmpresa);
        return true;
    }
    switch (updatePlace(*connection(), Empresa, txtIdLugar->text(), place)) {
    case PlaceUpdate::Updated:
        savedFor(Empresa, NombreEmpresa);
        return true;
    case PlaceUpdate::Missing:
        messages().stop(QStringLiteral("El lugar %1 no existe; use Nuevo para darlo de alta.").arg(txtIdLugar->text()));
        return false;
    case PlaceUpdate::KeyTaken:
        messages().stop(QStringLiteral("Ya existe ese lugar, indique otro por favor."));
        return false;
    case PlaceUpdate::Scheduled:
        messages().stop(QStringLiteral("No se puede cambiar la clave del lugar porque ha sido asignado a una "
                                       "programación."));
        return false;
    case PlaceUpdate::Failed:
        break;
    }
    return false;
}

bool TLugar::deleteRecord()
{
    switch (deletePlace(*connection(), Empresa, txtIdLugar->text())) {
    case PlaceDeletion::Deleted:
        return true;
    case PlaceDeletion::Missing:
        messages().stop(noRecordMessage());
        return false;
    case PlaceDeletion::Scheduled:
        messages().stop(QStringLiteral("El lugar no puede ser eliminado porque ha sido asignado a una programación."));
        return false;
    case PlaceDeletion::Failed:
        break;
    }
    messages().stop(QStringLiteral("El lugar no pudo ser eliminado."));
    return false;
}

void TLugar::printCatalog()
{
    printCatalogListing(context(), QStringLiteral("capaCatalogoLugar"));
}

} // namespace capa
