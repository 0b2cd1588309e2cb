/*
 * Builds the instructors catalog on TCatalogForm: the constructor describes the list columns and
 * the detail fields with their table columns, and the overrides below supply records, saving,
 * deleting, printing and option rules. The list and the detail come from the operation service,
 * saves go through the data source for the company Empresa or for every company, and deletes go
 * through the connection. The signature picture is picked with a file dialog, and its absolute
 * path is written into txtFirmaInstructor. Each text change of that field, typed or set by code,
 * redraws the imgFirma preview.
 */
#include "catalogs/TInstructores.h"

#include "catalogs/Lookups.h"
#include "data/InstructorCatalog.h"
#include "data/MDLOPERACION.h"
#include "data/MexicanStates.h"
#include "data/TAdoDataSource.h"
#include "framework/MessageService.h"
#include "framework/ReportOutput.h"
#include "framework/ScreenContext.h"

#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace capa {

namespace {

// The preview label's fixed size. showSignature scales pictures into it less 4 pixels each way,
// which gives 216 by 76.
const QSize signatureBox(220, 80);

// Maps the form's values, keyed by table column, to the record the data source writes. An absent
// column gives empty text, 0 or a null date, because that is how an invalid QVariant converts.
InstructorRecord instructorOf(const QVariantHash &v)
{
    // Reads a column as text, so each text member takes one short line.
    const auto text = [&v](const char *column) { return v.value(QString::fromLatin1(column)).toString(); };
    InstructorRecord r;
    r.id = v.value(QStringLiteral("idinstructor")).toLongLong();
    r.nombre = text("nombre");
    r.rfc = text("rfc");
    r.direccion = text("direccion");
    // City and state are kept as text in the columns named idciudad and idestado, the same columns
    // the detail fields are bound to.
    r.ciudad = text("idciudad");
    r.estado = text("idestado");
    r.telefono = text("telefono");
    r.email = text("email");
    r.fechaRegistro = v.value(QStringLiteral("fecharegistro")).toDate();
    r.idInstitucion = v.value(QStringLiteral("idinstitucion")).toLongLong();
    r.externo = text("externo");
    r.registroStps = text("registrostps");
    r.estatus = text("estatus").left(1); // "ACTIVO" is stored as "A"
    r.imagenFirma = text("imagenfirma");
    return r;
}

} // namespace

TInstructores::TInstructores(ScreenContext &context, QWidget *parent) : TCatalogForm(context, parent)
{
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
    layout.detailTitle = QStringLiteral("DATOS DEL INSTRUCTOR");
    // Cancelling the institution lookup leaves both fields empty.
    const auto pickInstitution = [this]() -> std::optional<std::pair<QString, QString>> {
        TBusInstituciones lookup(this->context(), this);
        openModal(lookup);
        // Always answers with a pair, so the Id and name fields take whatever the lookup holds
        // once it closes.
        return std::pair{lookup.vId, lookup.vNombre};
    };
    const auto pickSignature = [this]() -> std::optional<std::pair<QString, QString>> {
        // The dialog writes the chosen path into txtFirmaInstructor itself, through
        // useSignatureFile, so no pair is returned here.
        chooseSignature();
        return std::nullopt;
    };
    // Lengths as the table holds them, so a save never fails on a long value.
    layout.fields = {
        {.name = "txtId",
         .caption = QStringLiteral("Id"),
         .kind = FieldKind::Id,
         .column = QStringLiteral("idinstructor"),
         .row = 0},
        {.name = "txtNombre",
         .caption = QStringLiteral("N&ombre"),
         .column = QStringLiteral("nombre"),
         .length = 34,
         .required = true,
         .missingMessage = QStringLiteral("Debe indicar un nombre para el instructor"),
         .row = 1},
        {.name = "txtRFC",
         .caption = QStringLiteral("R.F.&C."),
         .column = QStringLiteral("rfc"),
         .length = 13,
         .row = 1,
         .pair = 1},
        {.name = "txtDireccion",
         .caption = QStringLiteral("&Dirección"),
         .column = QStringLiteral("direccion"),
         .length = 250,
         .row = 2,
         .span = 2},
        {.name = "txtCiudad",
         .caption = QStringLiteral("Ci&udad"),
         .column = QStringLiteral("idciudad"),
         .length = 80,
         .row = 3},
        {.name = "cmbEstado",
         .caption = QStringLiteral("Est&ado"),
         .kind = FieldKind::Choice,
         .column = QStringLiteral("idestado"),
         .choices = mexicanStates(),
         .clearTo = QStringLiteral("COAHUILA"),
         .row = 3,
         .pair = 1},
        {.name = "txtTelefono",
         .caption = QStringLiteral("Teléfo&no"),
         .column = QStringLiteral("telefono"),
         .length = 30,
         .row = 4},
        {.name = "txtEmail",
         .caption = QStringLiteral("E-&mail"),
         .column = QStringLiteral("email"),
         .length = 100,
         .row = 4,
         .pair = 1},
        {.name = "dtpRegistro",
         .caption = QStringLiteral("Fecha de re&gistro"),
         .kind = FieldKind::Date,
         .column = QStringLiteral("fecharegistro"),
         .row = 5},
        {.name = "txtIdInstitucion",
         .caption = QStringLiteral("Institución"),
         .kind = FieldKind::Lookup,
         .column = QStringLiteral("idinstitucion"),
         .mask = QStringLiteral("99999999"),
         .required = true,
         .missingMessage = QStringLiteral("Debe indicar una institucion a la que pertenece el instructor"),
         .row = 6,
         .span = 2,
         .width = 100,
         .lookup = {.button = "btnInstitucion",
                    .what = QStringLiteral("institución"),
                    .nameField = "txtInstitucion",
                    .nameColumn = QStringLiteral("institucion"),
                    .pick = pickInstitution}},
        {.name = "txtRegistroSTPS",
         .caption = QStringLiteral("Registro STPS"),
         .column = QStringLiteral("registrostps"),
         .length = 40,
         .row = 5,
         .pair = 1},
        {.name = "cmbEstatus",
         .caption = QStringLiteral("Estatus"),
         .kind = FieldKind::Choice,
         .column = QStringLiteral("estatus"),
         .choices = {QStringLiteral("ACTIVO"), QStringLiteral("INACTIVO")},
         .row = 0,
         .pair = 1},
        {.name = "txtFirmaInstructor",
         .caption = QStringLiteral("Firma"),
         .kind = FieldKind::Lookup,
         .column = QStringLiteral("imagenfirma"),
         .length = 255,
         .row = 8,
         .span = 2,
         .lookup = {.button = "btnFirma", .what = QStringLiteral("imagen de la firma"), .pick = pickSignature}},
        {.name = "grpTipo",
         .caption = QStringLiteral("Tipo"),
         .kind = FieldKind::YesNo,
         .column = QStringLiteral("externo"),
         .choices = {QStringLiteral("Interno"), QStringLiteral("Externo")},
         .row = 7},
    };
    layout.idName = "txtId";
    layout.keyName = "txtNombre";
    // List columns count from 0, so 1 is Nombre, the column matched with the txtNombre key.
    layout.keyColumn = 1;
    layout.duplicateMessage = QStringLiteral("Ya existe un instructor con ese nombre, indique otro por favor.");
    layout.saveNeedsRecord = true;
    // With this set, saveForAll below can write the instructor to every company.
    layout.offersAllCompanies = true;
    setUpCatalog(layout);

    // Built after setUpCatalog has created the fields. It shares the parent of the Tipo field and
    // sits below the signature row, at grid row 9, spanning columns 1 to 3.
    imgFirma = new QLabel(fieldWidget("grpTipo")->parentWidget());
    imgFirma->setObjectName(QStringLiteral("imgFirma"));
    imgFirma->setFixedSize(signatureBox);
    imgFirma->setFrameShape(QFrame::Box);
    imgFirma->setAlignment(Qt::AlignCenter);
    detailGrid()->addWidget(imgFirma, 9, 1, 1, 3, Qt::AlignLeft);
    // Any change to the path text, typed or set by code, redraws the preview.
    connect(line("txtFirmaInstructor"), &QLineEdit::textChanged, this, &TInstructores::showSignature);
    resize(1000, 760);
}

OptionPermissions TInstructores::optionTable() const
{
    return OptionPermissions({{{QStringLiteral("B1")}, {btnNuevo}},
                              {{QStringLiteral("B2")}, {btnGuardar}},
                              {{QStringLiteral("B3")}, {btnEliminar}},
                              {{QStringLiteral("B4")}, {btnImprimir}}});
}

ResultSet TInstructores::loadRecords()
{
    // Without an operation service the list is simply empty.
    return context().oOperacion ? context().oOperacion->consultaCatalogoData(QStringLiteral("capaListadoInstructor"))
                                : ResultSet();
}

ResultSet TInstructores::detailOf(int row)
{
    // The detail is requested by the trimmed Id in list column 0. A missing service or a null
    // query gives an empty result.
    const OpenQuery detail =
        context().oOperacion ? context().oOperacion->consultaCatalogoDetalle(QStringLiteral("capaDetalleInstructor"),
                                                                             list()->value(row, 0).toString().trimmed())
                             : nullptr;
    return detail ? detail->result() : ResultSet();
}

void TInstructores::showFields(const RowView &record)
{
    // The base fills the fields first, then two values are corrected. A status of "A" or "ACTIVO"
    // selects ACTIVO (index 0), while "I", "INACTIVO" or empty selects INACTIVO (index 1). An
    // idinstitucion of "0" leaves the Institución field blank.
    TCatalogForm::showFields(record);
    // No institution is stored as 0.
    if (record.trimmed(QStringLiteral("idinstitucion")) == QLatin1String("0"))
        line("txtIdInstitucion")->clear();
    // Any status that begins with "A" is active.
    fieldAs<QComboBox>("cmbEstatus")
        ->setCurrentIndex(record.trimmed(QStringLiteral("estatus")).startsWith(QLatin1Char('A')) ? 0 : 1);
}

// Returns false when there is no data source. Otherwise it writes only for the current company,
// Empresa.
bool TInstructores::saveHere(const QVariantHash &record)
{
    // A failure is reported by the data source; no confirmation follows it.
    return context().oAdo && saveInstructor(*context().oAdo, instructorOf(record), Empresa);
}

SaveForAll TInstructores::saveForAll(const QVariantHash &record)
{
    // Returns an empty SaveForAll when there is no data source.
    return context().oAdo ? saveInstructorForAllCompanies(*context().oAdo, instructorOf(record)) : SaveForAll();
}

WriteOutcome TInstructores::removeRecord()
{
    // Deletes by the Id field. Empty or non-numeric text converts to 0.
    return deleteInstructor(*connection(), line("txtId")->text().trimmed().toLongLong());
}

TCatalogForm::RefusalTexts TInstructores::deletionTexts() const
{
    // When the instructor is still referenced from capa_cursoinstructor or capa_programacion, the
    // message for that table is shown instead of deleting.
    return {.inUse = {{QStringLiteral("capa_cursoinstructor"),
                       QStringLiteral("No se puede eliminar el instructor porque esta asignado a un curso.")},
                      {QStringLiteral("capa_programacion"),
                       QStringLiteral("No se puede eliminar el instructor porque esta asignado a una programacion.")}}};
}

void TInstructores::printCatalog()
{
    // Runs the capaCatalogoInstructor listing. Nothing from the current record is passed to it.
    printCatalogListing(context(), QStringLiteral("capaCatalogoInstructor"));
}

void TInstructores::chooseSignature()
{
    // The filter lists every format QImageReader supports, for example "Imágenes (*.bmp *.png
    // ...)". The dialog opens in the folder of the current path.
    QStringList patterns;
    for (const QByteArray &format : QImageReader::supportedImageFormats())
        patterns << QStringLiteral("*.") + QString::fromLatin1(format);
    const QString path = QFileDialog::getOpenFileName(
        this, QStringLiteral("Imagen de la firma"), QFileInfo(line("txtFirmaInstructor")->text()).absolutePath(),
        QStringLiteral("Imágenes (%1)").arg(patterns.join(QLatin1Char(' '))));
    // Cancelling the dialog returns an empty path and leaves the field unchanged.
    if (!path.isEmpty())
        useSignatureFile(path);
}

bool TInstructores::useSignatureFile(const QString &path)
{
    QImageReader reader(path);
    // canRead checks that a reader exists for the file, so a missing file or a non-picture is
    // refused before the field changes.
    if (!reader.canRead()) {
        messages().stop(QStringLiteral("El archivo %1 no es una imagen que se pueda leer.").arg(path));
        return false;
    }
    // The absolute form of the path is stored, so it does not depend on the working folder later.
    line("txtFirmaInstructor")->setText(QFileInfo(path).absoluteFilePath());
    return true;
}

// Reads the file again on each change, so typing a path tries every partial text along the way.
// Scaling keeps the proportions: an 800×200 picture becomes 216×54.
void TInstructores::showSignature()
{
    // A path whose file is gone or unreadable shows an empty box; the stored path stays as it was.
    const QImage image = QImageReader(line("txtFirmaInstructor")->text().trimmed()).read();
    if (image.isNull()) {
        imgFirma->clear();
        return;
    }
    imgFirma->setPixmap(
        QPixmap::fromImage(image.scaled(signatureBox - QSize(4, 4), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

} // namespace capa
