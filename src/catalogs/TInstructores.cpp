#include "catalogs/TInstructores.h"

#include "catalogs/CatalogWidgets.h"
#include "catalogs/Lookups.h"
#include "data/MDLOPERACION.h"
#include "data/TAdoDataSource.h"
#include "framework/MessageService.h"
#include "framework/ReportOutput.h"
#include "framework/ScreenContext.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

namespace capa {

using namespace widgets;

namespace {

// Positions (from 0) in the row of capaDetalleInstructor.
enum DetailColumn {
    colId = 0,
    colNombre,
    colRfc,
    colDireccion,
    colCiudad,
    colEstado,
    colTelefono,
    colEmail,
    colFechaRegistro,
    colIdInstitucion,
    colInstitucion,
    colExterno,
    colRegistroStps,
    colFechaAlta,
    colEstatus,
    colImagenFirma,
};

const QSize signatureBox(220, 80);

QString text(const QVariant &value)
{
    return value.isNull() ? QString() : value.toString();
}

QDate dateOf(const QVariant &value)
{
    const QDate date = value.toDate();
    return date.isValid() ? date : QDate::fromString(value.toString().trimmed(), QStringLiteral("yyyyMMdd"));
}

} // namespace

TInstructores::TInstructores(ScreenContext &context, QWidget *parent) : TCatalogForm(context, parent)
{
    QGroupBox *detail = CreateDetail();
    CatalogLayout layout;
    layout.objectName = QStringLiteral("TInstructores");
    layout.caption = QStringLiteral("Instructores");
    layout.listName = QStringLiteral("arrayInstructores");
    layout.columns = {{QStringLiteral("Id"), QStringLiteral("999999"), false, 70},
                      {QStringLiteral("Nombre"), {}, false, 260},
                      {QStringLiteral("Ciudad"), {}, false, 140},
                      {QStringLiteral("Estado"), {}, false, 140},
                      {QStringLiteral("Externo"), {}, false, 60},
                      {QStringLiteral("Institución"), QStringLiteral("99999999"), false, 80},
                      {QStringLiteral("Nombre Institución"), {}, false, 240}};
    layout.detail = detail;
    layout.idField = txtId;
    layout.keyColumn = 1;
    layout.keyField = txtNombre;
    layout.offersAllCompanies = true;
    setUpCatalog(layout);
    resize(1000, 760);
}

QGroupBox *TInstructores::CreateDetail()
{
    auto *detail = named(new QGroupBox(QStringLiteral("DATOS DEL INSTRUCTOR"), this), "grpDatos");
    txtId = idField(detail);
    // Lengths as the table holds them, so a save never fails on a long value.
    txtNombre = lineEdit(detail, "txtNombre", 34);
    txtRFC = lineEdit(detail, "txtRFC", 13);
    txtDireccion = lineEdit(detail, "txtDireccion", 250);
    txtCiudad = lineEdit(detail, "txtCiudad", 80);
    cmbEstado = stateCombo(detail, "cmbEstado");
    txtTelefono = lineEdit(detail, "txtTelefono", 30);
    txtEmail = lineEdit(detail, "txtEmail", 100);
    dtpRegistro = named(new QDateEdit(QDate::currentDate(), detail), "dtpRegistro");
    dtpRegistro->setCalendarPopup(true);
    dtpRegistro->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    txtIdInstitucion = idField(detail, "txtIdInstitucion");
    txtInstitucion = named(readOnly(new QLineEdit(detail)), "txtInstitucion");
    btnInstitucion = lookupButton(detail, "btnInstitucion", QStringLiteral("institución"));
    txtRegistroSTPS = lineEdit(detail, "txtRegistroSTPS", 40);
    cmbEstatus = named(new QComboBox(detail), "cmbEstatus");
    cmbEstatus->addItems({QStringLiteral("ACTIVO"), QStringLiteral("INACTIVO")});
    txtFirmaInstructor = named(readOnly(new QLineEdit(detail)), "txtFirmaInstructor");
    txtFirmaInstructor->setMaxLength(255);
    btnFirma = lookupButton(detail, "btnFirma", QStringLiteral("imagen de la firma"));
    imgFirma = named(new QLabel(detail), "imgFirma");
    imgFirma->setFixedSize(signatureBox);
    imgFirma->setFrameShape(QFrame::Box);
    imgFirma->setAlignment(Qt::AlignCenter);

    auto *kind = named(new QGroupBox(QStringLiteral("Tipo"), detail), "grpTipo");
    optInterno = named(new QRadioButton(QStringLiteral("Interno"), kind), "optInterno");
    optExterno = named(new QRadioButton(QStringLiteral("Externo"), kind), "optExterno");
    auto *pair = new QButtonGroup(kind);
    pair->addButton(optInterno);
    pair->addButton(optExterno);
    optInterno->setChecked(true);
    auto *kindRow = new QHBoxLayout(kind);
    kindRow->addWidget(optInterno);
    kindRow->addWidget(optExterno);

    auto *grid = new QGridLayout(detail);
    grid->addWidget(caption(detail, QStringLiteral("Id"), txtId), 0, 0);
    grid->addWidget(txtId, 0, 1);
    grid->addWidget(caption(detail, QStringLiteral("Estatus"), cmbEstatus), 0, 2);
    grid->addWidget(cmbEstatus, 0, 3);
    grid->addWidget(caption(detail, QStringLiteral("N&ombre *"), txtNombre), 1, 0);
    grid->addWidget(txtNombre, 1, 1);
    grid->addWidget(caption(detail, QStringLiteral("R.F.&C."), txtRFC), 1, 2);
    grid->addWidget(txtRFC, 1, 3);
    grid->addWidget(caption(detail, QStringLiteral("&Dirección"), txtDireccion), 2, 0);
    grid->addWidget(txtDireccion, 2, 1, 1, 3);
    grid->addWidget(caption(detail, QStringLiteral("Ci&udad"), txtCiudad), 3, 0);
    grid->addWidget(txtCiudad, 3, 1);
    grid->addWidget(caption(detail, QStringLiteral("Est&ado"), cmbEstado), 3, 2);
    grid->addWidget(cmbEstado, 3, 3);
    grid->addWidget(caption(detail, QStringLiteral("Teléfo&no"), txtTelefono), 4, 0);
    grid->addWidget(txtTelefono, 4, 1);
    grid->addWidget(caption(detail, QStringLiteral("E-&mail"), txtEmail), 4, 2);
    grid->addWidget(txtEmail, 4, 3);
    grid->addWidget(caption(detail, QStringLiteral("Fecha de re&gistro"), dtpRegistro), 5, 0);
    grid->addWidget(dtpRegistro, 5, 1);
    grid->addWidget(caption(detail, QStringLiteral("Registro STPS"), txtRegistroSTPS), 5, 2);
    grid->addWidget(txtRegistroSTPS, 5, 3);
    auto *institution = new QHBoxLayout;
    institution->addWidget(txtIdInstitucion);
    institution->addWidget(txtInstitucion, 1);
    institution->addWidget(btnInstitucion);
    grid->addWidget(caption(detail, QStringLiteral("Institución *"), btnInstitucion), 6, 0);
    grid->addLayout(institution, 6, 1, 1, 3);
    grid->addWidget(kind, 7, 1);
    auto *signature = new QHBoxLayout;
    signature->addWidget(txtFirmaInstructor, 1);
    signature->addWidget(btnFirma);
    grid->addWidget(caption(detail, QStringLiteral("Firma"), btnFirma), 8, 0);
    grid->addLayout(signature, 8, 1, 1, 3);
    grid->addWidget(imgFirma, 9, 1, 1, 3, Qt::AlignLeft);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);

    connect(btnInstitucion, &QToolButton::clicked, this, &TInstructores::btnInstitucionClick);
    connect(btnFirma, &QToolButton::clicked, this, &TInstructores::btnFirmaClick);
    connect(txtFirmaInstructor, &QLineEdit::textChanged, this, &TInstructores::showSignature);
    return detail;
}

OptionPermissions TInstructores::optionTable() const
{
    return OptionPermissions({{{QStringLiteral("B1")}, {btnNuevo}},
                              {{QStringLiteral("B2")}, {btnGuardar}},
                              {{QStringLiteral("B3")}, {btnEliminar}},
                              {{QStringLiteral("B4")}, {btnImprimir}}});
}

QList<Row> TInstructores::loadList()
{
    return context().oOperacion ? context().oOperacion->consultaCatalogoData(QStringLiteral("capaListadoInstructor")).rows
                                : QList<Row>();
}

void TInstructores::clearDetail()
{
    for (QLineEdit *e : {txtId, txtNombre, txtRFC, txtDireccion, txtTelefono, txtEmail, txtIdInstitucion,
                         txtInstitucion, txtCiudad, txtRegistroSTPS, txtFirmaInstructor})
        e->clear();
    cmbEstado->setCurrentText(defaultState());
    dtpRegistro->setDate(QDate::currentDate());
    optInterno->setChecked(true);
}

void TInstructores::showRecord(int row)
{
    if (!context().oOperacion)
        return;
    const QString id = list()->value(row, 0).toString().trimmed();
    const OpenQuery d = context().oOperacion->consultaCatalogoDetalle(QStringLiteral("capaDetalleInstructor"), id);
    if (!d || d->RecCount() == 0)
        return;
    txtId->setText(text(d->FieldGet(colId)).trimmed());
    txtNombre->setText(text(d->FieldGet(colNombre)));
    txtRFC->setText(text(d->FieldGet(colRfc)));
    txtDireccion->setText(text(d->FieldGet(colDireccion)));
    txtCiudad->setText(text(d->FieldGet(colCiudad)));
    cmbEstado->setCurrentText(text(d->FieldGet(colEstado)).trimmed());
    txtTelefono->setText(text(d->FieldGet(colTelefono)));
    txtEmail->setText(text(d->FieldGet(colEmail)));
    const QDate registered = dateOf(d->FieldGet(colFechaRegistro));
    dtpRegistro->setDate(registered.isValid() ? registered : QDate::currentDate());
    const QString institution = text(d->FieldGet(colIdInstitucion)).trimmed();
    txtIdInstitucion->setText(institution == QLatin1String("0") ? QString() : institution);
    txtInstitucion->setText(text(d->FieldGet(colInstitucion)).trimmed());
    // Only a stored "N" is internal.
    (text(d->FieldGet(colExterno)).trimmed() == QLatin1String("N") ? optInterno : optExterno)->setChecked(true);
    txtRegistroSTPS->setText(text(d->FieldGet(colRegistroStps)));
    cmbEstatus->setCurrentIndex(text(d->FieldGet(colEstatus)).trimmed().startsWith(QLatin1Char('A')) ? 0 : 1);
    txtFirmaInstructor->setText(text(d->FieldGet(colImagenFirma)).trimmed());
}

bool TInstructores::checkRecord()
{
    const auto refuse = [this](const QString &message) {
        messages().stop(message);
        messages().stop(QStringLiteral("Los campos marcados con * son requeridos."));
        return false;
    };
    if (txtNombre->text().trimmed().isEmpty())
        return refuse(QStringLiteral("Debe indicar un nombre para el instructor"));
    if (txtIdInstitucion->text().trimmed().isEmpty())
        return refuse(QStringLiteral("Debe indicar una institucion a la que pertenece el instructor"));
    return !isNew() ||
           !refusesListedPrefix(1, txtNombre->text().trimmed(),
                                QStringLiteral("Ya existe un instructor con ese nombre, indique otro por favor."));
}

InstructorRecord TInstructores::record() const
{
    InstructorRecord r;
    r.id = txtId->text().trimmed().toLongLong();
    r.nombre = txtNombre->text().trimmed();
    r.rfc = txtRFC->text().trimmed();
    r.direccion = txtDireccion->text().trimmed();
    r.ciudad = txtCiudad->text();
    r.estado = cmbEstado->currentText();
    r.telefono = txtTelefono->text().trimmed();
    r.email = txtEmail->text().trimmed();
    r.fechaRegistro = dtpRegistro->date();
    r.idInstitucion = txtIdInstitucion->text().trimmed().toLongLong();
    r.externo = optExterno->isChecked() ? QStringLiteral("S") : QStringLiteral("N");
    r.registroStps = txtRegistroSTPS->text().trimmed();
    r.estatus = cmbEstatus->currentText().left(1);
    r.imagenFirma = txtFirmaInstructor->text().trimmed();
    return r;
}

bool TInstructores::saveRecord(bool allCompanies)
{
    const auto savedFor = [this](const QString &code, const QString &name) {
        messages().information(QStringLiteral("Datos guardados para la empresa %1-%2.").arg(code.trimmed(), name));
    };
    if (!context().oAdo)
        return false;
    const InstructorRecord instructor = record();
    if (!allCompanies) {
        // A failure is reported by the data source; no confirmation follows it.
        if (!saveInstructor(*context().oAdo, instructor, Empresa))
            return false;
        savedFor(Empresa, NombreEmpresa);
        return true;
    }
    const CatalogSaveForAll outcome = saveInstructorForAllCompanies(*context().oAdo, instructor);
    for (const CompanyName &company : outcome.saved)
        savedFor(company.code, company.name);
    return !outcome.saved.isEmpty();
}

bool TInstructores::deleteRecord()
{
    switch (deleteInstructor(*connection(), txtId->text().trimmed().toLongLong())) {
    case InstructorDeletion::Deleted:
        return true;
    case InstructorDeletion::InCourse:
        messages().stop(QStringLiteral("No se puede eliminar el instructor porque esta asignado a un curso."));
        return false;
    case InstructorDeletion::Scheduled:
        messages().stop(QStringLiteral("No se puede eliminar el instructor porque esta asignado a una programacion."));
        return false;
    case InstructorDeletion::Failed:
        break;
    }
    messages().stop(QStringLiteral("El registro no pudo ser eliminado"));
    return false;
}

void TInstructores::printCatalog()
{
    printCatalogListing(context(), QStringLiteral("capaCatalogoInstructor"));
}

void TInstructores::btnInstitucionClick()
{
    TBusInstituciones lookup(context(), this);
    openModal(lookup);
    // Cancelling the lookup leaves both fields empty.
    txtIdInstitucion->setText(lookup.vId.trimmed());
    txtInstitucion->setText(lookup.vNombre.trimmed());
}

void TInstructores::btnFirmaClick()
{
    QStringList patterns;
    for (const QByteArray &format : QImageReader::supportedImageFormats())
        patterns << QStringLiteral("*.") + QString::fromLatin1(format);
    const QString path = QFileDialog::getOpenFileName(
        this, QStringLiteral("Imagen de la firma"), QFileInfo(txtFirmaInstructor->text()).absolutePath(),
        QStringLiteral("Imágenes (%1)").arg(patterns.join(QLatin1Char(' '))));
    if (!path.isEmpty())
        useSignatureFile(path);
}

bool TInstructores::useSignatureFile(const QString &path)
{
    QImageReader reader(path);
    if (!reader.canRead()) {
        messages().stop(QStringLiteral("El archivo %1 no es una imagen que se pueda leer.").arg(path));
        return false;
    }
    txtFirmaInstructor->setText(QFileInfo(path).absoluteFilePath());
    return true;
}

void TInstructores::showSignature()
{
    // A path whose file is gone or unreadable shows an empty box; the stored path stays as it was.
    const QImage image = QImageReader(txtFirmaInstructor->text().trimmed()).read();
    if (image.isNull()) {
        imgFirma->clear();
        return;
    }
    imgFirma->setPixmap(
        QPixmap::fromImage(image.scaled(signatureBox - QSize(4, 4), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

} // namespace capa
