#include "catalogs/TCatalogoAreas.h"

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
#include <QToolButton>

namespace capa {

using namespace widgets;

namespace {

// Positions (from 0) in the rows of CapaCatalogoAreaListado.
enum ListColumn {
    colId = 0,
    colClave,
    colNombre,
    colTipoCurso,
    colIdTipoCurso,
    colOrden,
};

const QString newId = QStringLiteral("0");

QString text(const QVariant &value)
{
    return value.isNull() ? QString() : value.toString();
}

} // namespace

TCatalogoAreas::TCatalogoAreas(ScreenContext &context, QWidget *parent) : TCatalogForm(context, parent)
{
    QGroupBox *detail = CreateDetail();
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
    layout.detail = detail;
    layout.idField = txtId;
    layout.newIdText = newId;
    layout.keyColumn = colClave;
    layout.keyField = txtClave;
    layout.offersAllCompanies = true;
    setUpCatalog(layout);
    setInputs({txtOrden});
    resize(820, 600);
}

QGroupBox *TCatalogoAreas::CreateDetail()
{
    auto *detail = named(new QGroupBox(QStringLiteral("Datos"), this), "grpDatos");
    txtId = idField(detail);
    txtClave = upperCase(lineEdit(detail, "txtClave", 10));
    txtClave->setMaximumWidth(140);
    txtNombre = upperCase(lineEdit(detail, "txtNombre", 100));
    txtIdTipoCurso = named(readOnly(new QLineEdit(detail)), "txtIdTipoCurso");
    txtIdTipoCurso->setMaximumWidth(100);
    txtTipoCurso = named(readOnly(new QLineEdit(detail)), "txtTipoCurso");
    btnTipoCurso = lookupButton(detail, "btnTipoCurso", QStringLiteral("tipo de curso"));
    txtOrden = named(new TNumberEdit(QStringLiteral("Orden"), QStringLiteral("9999"), detail), "txtOrden");
    txtOrden->setMaximumWidth(80);

    auto *grid = new QGridLayout(detail);
    grid->addWidget(caption(detail, QStringLiteral("Id"), txtId), 0, 0);
    grid->addWidget(txtId, 0, 1, Qt::AlignLeft);
    grid->addWidget(caption(detail, QStringLiteral("C&lave *"), txtClave), 1, 0);
    grid->addWidget(txtClave, 1, 1, Qt::AlignLeft);
    grid->addWidget(caption(detail, QStringLiteral("N&ombre"), txtNombre), 2, 0);
    grid->addWidget(txtNombre, 2, 1);
    auto *type = new QHBoxLayout;
    type->addWidget(txtIdTipoCurso);
    type->addWidget(txtTipoCurso, 1);
    type->addWidget(btnTipoCurso);
    grid->addWidget(caption(detail, QStringLiteral("Tipo de C&urso"), btnTipoCurso), 3, 0);
    grid->addLayout(type, 3, 1);
    grid->addWidget(caption(detail, QStringLiteral("O&rden"), txtOrden), 4, 0);
    grid->addWidget(txtOrden, 4, 1, Qt::AlignLeft);
    grid->setColumnStretch(1, 1);

    connect(btnTipoCurso, &QToolButton::clicked, this, &TCatalogoAreas::btnTipoCursoClick);
    return detail;
}

OptionPermissions TCatalogoAreas::optionTable() const
{
    return OptionPermissions(QList<OptionRule>{});
}

QList<Row> TCatalogoAreas::loadList()
{
    return context().oOperacion ? context().oOperacion->CapaCargaCatalogoAreas().rows : QList<Row>();
}

void TCatalogoAreas::clearDetail()
{
    txtId->setText(newId);
    for (QLineEdit *e : {txtClave, txtNombre, txtIdTipoCurso, txtTipoCurso})
        e->clear();
    txtOrden->setValue(0);
}

void TCatalogoAreas::showRecord(int row)
{
    const TArrayBrowse *rows = list();
    txtId->setText(text(rows->value(row, colId)).trimmed());
    txtClave->setText(text(rows->value(row, colClave)).trimmed());
    txtNombre->setText(text(rows->value(row, colNombre)).trimmed());
    txtIdTipoCurso->setText(text(rows->value(row, colIdTipoCurso)).trimmed());
    txtTipoCurso->setText(text(rows->value(row, colTipoCurso)).trimmed());
    txtOrden->setValue(rows->value(row, colOrden));
}

bool TCatalogoAreas::checkRecord()
{
    const QString key = txtClave->text().trimmed();
    if (key.isEmpty()) {
        messages().stop(QStringLiteral("Debe indicar clave y nombre de área."));
        return false;
    }
    if (isNew() && context().oOperacion && context().oOperacion->ExisteCatalogoArea(key, Empresa)) {
        messages().stop(QStringLiteral("Ya fue creado un área en el catálogo con esa clave."));
        return false;
    }
    return true;
}

AreaRecord TCatalogoAreas::record() const
{
    AreaRecord r;
    r.id = txtId->text().trimmed().toLongLong();
    r.clave = txtClave->text().trimmed();
    r.nombre = txtNombre->text().trimmed();
    r.idTipoCurso = txtIdTipoCurso->text().trimmed();
    r.orden = static_cast<qlonglong>(txtOrden->value());
    return r;
}

bool TCatalogoAreas::saveRecord(bool allCompanies)
{
    if (!context().oAdo)
        return false;
    const AreaRecord area = record();
    // A single save is not confirmed; a failure is reported by the data source.
    if (!allCompanies)
        return saveArea(*context().oAdo, area, Empresa);
    const CatalogSaveForAll outcome = saveAreaForAllCompanies(*context().oAdo, area);
    for (const CompanyName &company : outcome.saved)
        messages().information(
            QStringLiteral("Datos guardados para la empresa %1-%2.").arg(company.code.trimmed(), company.name));
    return !outcome.saved.isEmpty();
}

bool TCatalogoAreas::deleteRecord()
{
    return deletionDone(deleteArea(*connection(), Empresa, txtId->text().trimmed().toLongLong()),
                        QStringLiteral("No puede ser eliminado por que esta asignado a un curso"));
}

void TCatalogoAreas::printCatalog()
{
    if (context().oOperacion)
        printWithCompanyData(context(), QStringLiteral("capaCatalogoArea.fr3"),
                             context().oOperacion->CapaCargaCatalogoAreasReporte());
}

void TCatalogoAreas::btnTipoCursoClick()
{
    TBusqueda lookup(context(), this);
    lookup.Query = QStringLiteral("capaListadoTipoCurso");
    lookup.mostrarColumna = false;
    openModal(lookup);
    // A cancelled lookup leaves both empty: no course type.
    txtIdTipoCurso->setText(lookup.vId.trimmed());
    txtTipoCurso->setText(lookup.vNombre.trimmed());
}

} // namespace capa
