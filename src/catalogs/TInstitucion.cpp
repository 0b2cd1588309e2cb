#include "catalogs/TInstitucion.h"

#include "catalogs/CatalogWidgets.h"
#include "data/MDLOPERACION.h"
#include "data/TAdoDataSource.h"
#include "framework/MessageService.h"
#include "framework/ReportOutput.h"
#include "framework/ScreenContext.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace capa {

using namespace widgets;

namespace {

// Positions (from 0) in the row of CapaCargaDetalleInstitucion.
enum DetailColumn {
    colId = 0,
    colClave,
    colNombre,
    colDireccion,
    colCiudad,
    colEstado,
    colTelefono,
    colFax,
    colContacto,
    colEmail,
    colRfc,
    colFechaAlta,
    colClaveStps,
};

constexpr int maxNameLength = 250; // name and address, as the table holds them

QString text(const QVariant &value)
{
    return value.isNull() ? QString() : value.toString();
}

} // namespace

TInstitucion::TInstitucion(ScreenContext &context, QWidget *parent) : TCatalogForm(context, parent)
{
    QGroupBox *detail = CreateDetail();
    CatalogLayout layout;
    layout.objectName = QStringLiteral("TInstitucion");
    layout.caption = QStringLiteral("Instituciones");
    layout.listName = QStringLiteral("arrayInstitucion");
    layout.columns = {{QStringLiteral("Id"), QStringLiteral("99999999"), false, 80},
                      {QStringLiteral("Clave"), {}, false, 120},
                      {QStringLiteral("Nombre"), {}, false, 300},
                      {QStringLiteral("Ciudad"), {}, false, 130},
                      {QStringLiteral("Estado"), {}, false, 130},
                      {QStringLiteral("Fecha Alta"), {}, false, 90},
                      {QStringLiteral("ClaveSTPS"), {}, false, 110}};
    layout.detail = detail;
    layout.idField = txtId;
    layout.keyColumn = 1;
    layout.keyField = txtClave;
    layout.offersAllCompanies = true;
    setUpCatalog(layout);
    btnNuevo->setText(QStringLiteral("&Nueva"));
    resize(1000, 760);
}

QGroupBox *TInstitucion::CreateDetail()
{
    auto *detail = named(new QGroupBox(QStringLiteral("DATOS DE LA INSTITUCIÓN"), this), "grpDatos");
    txtId = idField(detail);
    txtClave = upperCase(lineEdit(detail, "txtClave", 34));
    txtNombre = multiLine(detail, "txtNombre", 2);
    txtDireccion = multiLine(detail, "txtDireccion", 2);
    txtCiudad = lineEdit(detail, "txtCiudad", 80);
    cmbEstado = stateCombo(detail, "cmbEstado");
    txtTelefono = lineEdit(detail, "txtTelefono", 20);
    txtFax = lineEdit(detail, "txtFax", 20);
    txtContacto = lineEdit(detail, "txtContacto", 100);
    txtEmail = lineEdit(detail, "txtEmail", 100);
    txtRFC = lineEdit(detail, "txtRFC", 100);
    dtpFechaAlta = named(new QDateEdit(QDate::currentDate(), detail), "dtpFechaAlta");
    dtpFechaAlta->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    dtpFechaAlta->setReadOnly(true);
    dtpFechaAlta->setButtonSymbols(QAbstractSpinBox::NoButtons);
    dtpFechaAlta->setFocusPolicy(Qt::NoFocus);
    txtClaveSTPS = upperCase(lineEdit(detail, "txtClaveSTPS", 34));

    auto *grid = new QGridLayout(detail);
    grid->addWidget(caption(detail, QStringLiteral("Id"), txtId), 0, 0);
    grid->addWidget(txtId, 0, 1);
    grid->addWidget(caption(detail, QStringLiteral("Fecha de alta"), dtpFechaAlta), 0, 2);
    grid->addWidget(dtpFechaAlta, 0, 3);
    grid->addWidget(caption(detail, QStringLiteral("Cla&ve *"), txtClave), 1, 0);
    grid->addWidget(txtClave, 1, 1);
    grid->addWidget(caption(detail, QStringLiteral("Clave STPS"), txtClaveSTPS), 1, 2);
    grid->addWidget(txtClaveSTPS, 1, 3);
    grid->addWidget(caption(detail, QStringLiteral("N&ombre *"), txtNombre), 2, 0);
    grid->addWidget(txtNombre, 2, 1, 1, 3);
    grid->addWidget(caption(detail, QStringLiteral("&Dirección"), txtDireccion), 3, 0);
    grid->addWidget(txtDireccion, 3, 1, 1, 3);
    grid->addWidget(caption(detail, QStringLiteral("Ci&udad"), txtCiudad), 4, 0);
    grid->addWidget(txtCiudad, 4, 1);
    grid->addWidget(caption(detail, QStringLiteral("Est&ado"), cmbEstado), 4, 2);
    grid->addWidget(cmbEstado, 4, 3);
    grid->addWidget(caption(detail, QStringLiteral("Teléfo&no"), txtTelefono), 5, 0);
    grid->addWidget(txtTelefono, 5, 1);
    grid->addWidget(caption(detail, QStringLiteral("&Fax"), txtFax), 5, 2);
    grid->addWidget(txtFax, 5, 3);
    grid->addWidget(caption(detail, QStringLiteral("Con&tacto"), txtContacto), 6, 0);
    grid->addWidget(txtContacto, 6, 1, 1, 3);
    grid->addWidget(caption(detail, QStringLiteral("E-&mail"), txtEmail), 7, 0);
    grid->addWidget(txtEmail, 7, 1);
    grid->addWidget(caption(detail, QStringLiteral("R.F.&C."), txtRFC), 7, 2);
    grid->addWidget(txtRFC, 7, 3);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    return detail;
}

OptionPermissions TInstitucion::optionTable() const
{
    return OptionPermissions({{{QStringLiteral("A1")}, {btnNuevo}},
                              {{QStringLiteral("A2")}, {btnGuardar}},
                              {{QStringLiteral("A3")}, {btnEliminar}},
                              {{QStringLiteral("A4")}, {btnImprimir}}});
}

QList<Row> TInstitucion::loadList()
{
    return context().oOperacion ? context().oOperacion->consultaArray(QStringLiteral("CapaCargaListadoInstituciones")).rows
                                : QList<Row>();
}

void TInstitucion::clearDetail()
{
    for (QLineEdit *e : {txtId, txtClave, txtCiudad, txtTelefono, txtFax, txtContacto, txtEmail, txtRFC, txtClaveSTPS})
        e->clear();
    txtNombre->clear();
    txtDireccion->clear();
    cmbEstado->setCurrentText(defaultState());
    dtpFechaAlta->setDate(QDate::currentDate());
}

void TInstitucion::showRecord(int row)
{
    if (!context().oOperacion)
        return;
    clearDetail();
    const QString id = list()->value(row, 0).toString().trimmed();
    const OpenQuery d =
        context().oOperacion->consultaCatalogoDetalle(QStringLiteral("CapaCargaDetalleInstitucion"), id);
    if (!d || d->RecCount() == 0)
        return;
    txtId->setText(text(d->FieldGet(colId)).trimmed());
    txtClave->setText(text(d->FieldGet(colClave)).trimmed());
    txtNombre->setPlainText(text(d->FieldGet(colNombre)));
    txtDireccion->setPlainText(text(d->FieldGet(colDireccion)));
    txtCiudad->setText(text(d->FieldGet(colCiudad)));
    cmbEstado->setCurrentText(text(d->FieldGet(colEstado)).trimmed());
    txtTelefono->setText(text(d->FieldGet(colTelefono)));
    txtFax->setText(text(d->FieldGet(colFax)));
    txtContacto->setText(text(d->FieldGet(colContacto)));
    txtEmail->setText(text(d->FieldGet(colEmail)));
    txtRFC->setText(text(d->FieldGet(colRfc)));
    const QDate added = QDate::fromString(text(d->FieldGet(colFechaAlta)).trimmed(), QStringLiteral("yyyyMMdd"));
    dtpFechaAlta->setDate(added.isValid() ? added : QDate::currentDate());
    txtClaveSTPS->setText(text(d->FieldGet(colClaveStps)).trimmed());
}

bool TInstitucion::checkRecord()
{
    // The key identifies the institution and the save refuses an empty one, so it is required too.
    if (txtNombre->toPlainText().trimmed().isEmpty() || txtClave->text().trimmed().isEmpty()) {
        messages().stop(QStringLiteral("Los campos marcados con * son requeridos."));
        return false;
    }
    for (const QPlainTextEdit *e : {txtNombre, txtDireccion})
        if (e->toPlainText().trimmed().size() > maxNameLength) {
            messages().stop(
                QStringLiteral("El nombre y la dirección admiten como máximo %1 caracteres.").arg(maxNameLength));
            return false;
        }
    return !isNew() ||
           !refusesListedPrefix(1, txtClave->text().trimmed(),
                                QStringLiteral("Ya existe una institucion con ese nombre, indique otro por favor."));
}

InstitutionRecord TInstitucion::record() const
{
    InstitutionRecord r;
    r.id = txtId->text().trimmed().toLongLong();
    r.clave = txtClave->text().trimmed();
    r.nombre = txtNombre->toPlainText().trimmed();
    r.direccion = txtDireccion->toPlainText().trimmed();
    r.ciudad = txtCiudad->text().trimmed();
    r.estado = cmbEstado->currentText();
    r.telefono = txtTelefono->text().trimmed();
    r.fax = txtFax->text().trimmed();
    r.contacto = txtContacto->text().trimmed();
    r.email = txtEmail->text().trimmed();
    r.rfc = txtRFC->text().trimmed();
    r.fechaAlta = QDate::currentDate(); // every save stamps the day it was made
    r.claveStps = txtClaveSTPS->text().trimmed();
    return r;
}

bool TInstitucion::saveRecord(bool allCompanies)
{
    const auto savedFor = [this](const QString &code, const QString &name) {
        messages().information(QStringLiteral("Datos guardados para la empresa %1-%2.").arg(code.trimmed(), name));
    };
    if (!context().oAdo)
        return false;
    const InstitutionRecord institution = record();
    if (!allCompanies) {
        // A failed save is reported by the data source and is not confirmed.
        if (!saveInstitution(*context().oAdo, institution, Empresa))
            return false;
        savedFor(Empresa, NombreEmpresa);
        return true;
    }
    const CatalogSaveForAll outcome = saveInstitutionForAllCompanies(*context().oAdo, institution);
    for (const CompanyName &company : outcome.saved)
        savedFor(company.code, company.name);
    return !outcome.saved.isEmpty();
}

bool TInstitucion::deleteRecord()
{
    switch (deleteInstitution(*connection(), Empresa, txtId->text().trimmed().toLongLong())) {
    case InstitutionDeletion::Deleted:
        return true;
    case InstitutionDeletion::HasInstructors:
        messages().stop(QStringLiteral("No se puede eliminar la institucion porque esta asignada a un instructor."));
        return false;
    case InstitutionDeletion::Failed:
        break;
    }
    messages().stop(QStringLiteral("El registro no pudo ser eliminado"));
    return false;
}

void TInstitucion::printCatalog()
{
    printCatalogListing(context(), QStringLiteral("capaCatalogoInstitucion"));
}

} // namespace capa
