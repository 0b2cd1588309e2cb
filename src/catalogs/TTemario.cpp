/*
 * Builds the screen for syllabus documents on the shared catalogue form. A layout description goes
 * to setUpCatalog, and then this file adds buttons to choose a file, choose a folder and open the
 * document. The base form runs the load, show, save and delete cycle through the overridden hooks.
 * Saving for one company checks the name before writing; saving for all companies reports each
 * company's result in company-number order. The chooser buttons pass paths to useDocumentFile or
 * useDocumentFolder, which refuse a path longer than the stored column, and Abrir hands the file,
 * or else the folder, to openUrl.
 */
#include "catalogs/TTemario.h"

#include "catalogs/CatalogWidgets.h"
#include "data/CompanyCode.h"
#include "data/MDLOPERACION.h"
#include "data/TAdoDataSource.h"
#include "framework/MessageService.h"
#include "framework/ReportOutput.h"
#include "framework/ScreenContext.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include <algorithm>

namespace capa {

using namespace widgets;

namespace {

// Lengths given to the detail fields; maxPath also bounds every chosen path in fitsPath.
constexpr int maxName = 49;
constexpr int maxDescription = 250;
constexpr int maxPath = 255; // location and folder, as the table holds them

// Reads a record keyed by column name. A missing key gives 0 or empty text, because an absent
// QVariant converts to those.
SyllabusDocumentRecord documentOf(const QVariantHash &v)
{
    SyllabusDocumentRecord r;
    r.id = v.value(QStringLiteral("idtemario")).toLongLong();
    r.nombre = v.value(QStringLiteral("nombre")).toString();
    r.descripcion = v.value(QStringLiteral("descripcion")).toString();
    r.ubicacion = v.value(QStringLiteral("ubicacion")).toString();
    r.carpeta = v.value(QStringLiteral("carpeta")).toString();
    return r;
}

} // namespace

// openUrl starts as the desktop service; callers may swap it before any click on Abrir.
TTemario::TTemario(ScreenContext &context, QWidget *parent)
    : TCatalogForm(context, parent), openUrl([](const QUrl &url) { return QDesktopServices::openUrl(url); })
{
    CatalogLayout layout;
    layout.objectName = QStringLiteral("TTemario");
    layout.caption = QStringLiteral("Temarios / Contenido del Curso");
    layout.listName = QStringLiteral("arrayTemarios");
    // Five columns, paired by position with the five database columns in listColumns below.
    layout.columns = {{QStringLiteral("Clave"), QStringLiteral("99999999"), false, 70},
                      {QStringLiteral("Nombre"), {}, false, 200},
                      {QStringLiteral("Descripción"), {}, false, 220},
                      {QStringLiteral("Ubicación"), {}, false, 250},
                      {QStringLiteral("Carpeta"), {}, false, 170}};
    layout.listColumns = {QStringLiteral("idtemario"), QStringLiteral("nombre"), QStringLiteral("descripcion"),
                          QStringLiteral("ubicacion"), QStringLiteral("carpeta")};
    layout.detailTitle = QStringLiteral("Archivos y/o carpetas donde se encuentra el contenido del curso");
    layout.detailName = QStringLiteral("grpArchivos");
    // The id field is filled automatically, and only the name is required; the last two hold paths
    // and share maxPath.
    layout.fields = {
        {.name = "txtId",
         .caption = QStringLiteral("Clave"),
         .kind = FieldKind::Id,
         .column = QStringLiteral("idtemario"),
         .note = QStringLiteral("Campo automático")},
        {.name = "txtNombre",
         .caption = QStringLiteral("N&ombre"),
         .column = QStringLiteral("nombre"),
         .length = maxName,
         .required = true},
        {.name = "txtDescripcion",
         .caption = QStringLiteral("&Descripcion"),
         .column = QStringLiteral("descripcion"),
         .length = maxDescription},
        {.name = "txtUbicacion",
         .caption = QStringLiteral("Nombre &Archivo"),
         .column = QStringLiteral("ubicacion"),
         .length = maxPath},
        {.name = "txtCarpeta",
         .caption = QStringLiteral("&Ubicación Carpeta"),
         .column = QStringLiteral("carpeta"),
         .length = maxPath},
    };
    layout.idName = "txtId";
    layout.keyName = "txtNombre";
    // Column 1 of the list is "nombre", the column that matches keyName.
    layout.keyColumn = 1;
    // Lets the base call saveRecord(true), handled below.
    layout.offersAllCompanies = true;
    setUpCatalog(layout);
    // These widgets exist only after setUpCatalog. They are found by the names given in the
    // layout.
    grpArchivos = findChild<QGroupBox *>(QStringLiteral("grpArchivos"));
    txtUbicacion = line("txtUbicacion");
    txtCarpeta = line("txtCarpeta");

    // Choosing and opening the files is this screen's own.
    btnArchivo = lookupButton(grpArchivos, "btnArchivo", QStringLiteral("archivo"));
    btnCarpeta = lookupButton(grpArchivos, "btnCarpeta", QStringLiteral("carpeta"));
    btnAbrir = named(new QPushButton(QStringLiteral("A&brir"), grpArchivos), "btnAbrir");
    btnAbrir->setAutoDefault(false);
    btnAbrir->setToolTip(QStringLiteral("Abre el archivo (o, sin archivo, la carpeta) con el programa del escritorio"));
    // Name and description reach under the buttons.
    for (const auto &[wide, row] : {std::pair{"txtNombre", 1}, std::pair{"txtDescripcion", 2}}) {
        detailGrid()->removeWidget(fieldWidget(wide));
        detailGrid()->addWidget(fieldWidget(wide), row, 1, 1, 2);
    }
    detailGrid()->addWidget(btnArchivo, 3, 2);
    detailGrid()->addWidget(btnCarpeta, 4, 2);
    detailGrid()->addWidget(btnAbrir, 5, 1, Qt::AlignLeft);
    // Each chooser button comes right after its field in the tab order, and Abrir comes last.
    setTabOrder(txtUbicacion, btnArchivo);
    setTabOrder(btnArchivo, txtCarpeta);
    setTabOrder(txtCarpeta, btnCarpeta);
    setTabOrder(btnCarpeta, btnAbrir);
    connect(btnArchivo, &QToolButton::clicked, this, &TTemario::btnArchivoClick);
    connect(btnCarpeta, &QToolButton::clicked, this, &TTemario::btnCarpetaClick);
    connect(btnAbrir, &QPushButton::clicked, this, &TTemario::btnAbrirClick);
    resize(1000, 640);
}

OptionPermissions TTemario::optionTable() const
{
    return OptionPermissions({{{QStringLiteral("T1"), QStringLiteral("T2")}, {btnNuevo}},
                              {{QStringLiteral("T3")}, {btnEliminar}},
                              {{QStringLiteral("T4")}, {btnImprimir}}});
}

// Without an operation object the list is empty.
ResultSet TTemario::loadRecords()
{
    return context().oOperacion ? context().oOperacion->consultaArray(QStringLiteral("CapaCargaListadoTemarios"))
                                : ResultSet();
}

// Disabling the group box covers its fields and all three added buttons together.
void TTemario::enableDetail(bool enabled)
{
    grpArchivos->setEnabled(enabled);
    btnGuardar->setEnabled(enabled);
}

void TTemario::clearDetail()
{
    TCatalogForm::clearDetail();
    // Nothing to edit until a document is shown or "Nuevo" is pressed.
    enableDetail(false);
}

// "Nuevo" opens the detail that clearDetail closed.
void TTemario::newRecord()
{
    enableDetail(true);
}

ResultSet TTemario::detailOf(int row)
{
    // The document as stored now.
    const QString id = TCatalogForm::detailOf(row).first().trimmed(QStringLiteral("idtemario"));
    // The base row supplies only the id. A missing operation object or an empty query result gives
    // an empty set.
    const OpenQuery d =
        context().oOperacion
            ? context().oOperacion->consultaCatalogoDetalle(QStringLiteral("CapaCargaDetalleTemario"), id)
            : OpenQuery();
    return d ? d->result() : ResultSet();
}

void TTemario::showRecord(int row)
{
    TCatalogForm::showRecord(row);
    // The detail is enabled only when the base reports the shown record as not new.
    enableDetail(!isNew());
}

// Both data objects are needed. The name is checked only for a new record, and only within the
// current company, before writing.
bool TTemario::saveHere(const QVariantHash &record)
{
    if (!context().oAdo || !context().oOperacion)
        return false;
    const SyllabusDocumentRecord document = documentOf(record);
    if (isNew() && context().oOperacion->ExisteTemario(document.nombre, Empresa)) {
        messages().stop(nameTaken());
        return false;
    }
    // A failure is reported by the data source and not confirmed.
    return saveSyllabusDocument(*context().oAdo, document, Empresa);
}

// For all companies the write itself sorts them into saved and skipped, and a skipped company is
// reported as a taken name.
bool TTemario::saveRecord(bool allCompanies)
{
    if (!allCompanies)
        return TCatalogForm::saveRecord(false);
    if (!context().oAdo)
        return false;
    const SaveForAll outcome = saveSyllabusDocumentForAllCompanies(*context().oAdo, documentOf(collect()));
    // One message per company, in the companies' order.
    QList<std::pair<CompanyName, bool>> steps;
    for (const CompanyName &company : outcome.saved)
        steps.append({company, true});
    for (const CompanyName &company : outcome.skipped)
        steps.append({company, false});
    // Stable order keeps ties as appended. For example, saved {3, 1} and skipped {2} give the
    // messages saved 1, name taken 2, saved 3.
    std::stable_sort(steps.begin(), steps.end(), [](const auto &a, const auto &b) {
        return companyNumber(a.first.code) < companyNumber(b.first.code);
    });
    for (const auto &[company, saved] : steps) {
        if (saved)
            confirmSaved({company});
        else
            messages().stop(nameTaken());
    }
    // True when at least one company stored the document.
    return !outcome.saved.isEmpty();
}

QString TTemario::nameTaken()
{
    return QStringLiteral("Ya existe un temario con ese nombre, por favor capture otro nombre.");
}

WriteOutcome TTemario::removeRecord()
{
    // Empty or non-numeric id text converts to 0.
    return deleteSyllabusDocument(*connection(), Empresa, line("txtId")->text().trimmed().toLongLong());
}

TCatalogForm::RefusalTexts TTemario::deletionTexts() const
{
    return {.inUse = {{QString(), QStringLiteral("No puede eliminar el temario porque esta asignado a un curso.")}}};
}

void TTemario::printCatalog()
{
    printCatalogListing(context(), QStringLiteral("capaCatalogoTemarios"));
}

bool TTemario::fitsPath(const QString &path)
{
    // The field would cut a longer path, and a cut path names nothing.
    if (path.size() <= maxPath)
        return true;
    // For example, a 256-character path is refused with a message that shows the path and the
    // limit, 255.
    messages().stop(
        QStringLiteral("La ruta %1 excede los %2 caracteres que admite el temario.").arg(path).arg(maxPath));
    return false;
}

// The absolute path is converted to native separators before it is measured, so the length checked
// is exactly what goes into the field. The folder is a prefix of the file path, so it fits
// whenever the file does.
void TTemario::useDocumentFile(const QString &path)
{
    const QFileInfo file(path);
    const QString location = QDir::toNativeSeparators(file.absoluteFilePath());
    if (!fitsPath(location))
        return;
    txtUbicacion->setText(location);
    txtCarpeta->setText(QDir::toNativeSeparators(file.absolutePath()));
}

void TTemario::useDocumentFolder(const QString &path)
{
    const QString folder = QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
    if (fitsPath(folder))
        txtCarpeta->setText(folder);
}

void TTemario::btnArchivoClick()
{
    // The dialog opens in the current file's folder, or else in the folder field, which may be
    // empty.
    const QString start = txtUbicacion->text().trimmed().isEmpty() ? txtCarpeta->text().trimmed()
                                                                   : QFileInfo(txtUbicacion->text()).absolutePath();
    const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("Archivo del temario"), start);
    // An empty path means the dialog was cancelled, and the fields stay as they were.
    if (!path.isEmpty())
        useDocumentFile(path);
}

void TTemario::btnCarpetaClick()
{
    const QString path =
        QFileDialog::getExistingDirectory(this, QStringLiteral("Carpeta del temario"), txtCarpeta->text().trimmed());
    if (!path.isEmpty())
        useDocumentFolder(path);
}

void TTemario::btnAbrirClick()
{
    // A file, when given, takes precedence over the folder. Each must exist as the right kind of
    // entry before anything is launched.
    const QString file = txtUbicacion->text().trimmed();
    const QString folder = txtCarpeta->text().trimmed();
    QString target;
    if (!file.isEmpty()) {
        if (!QFileInfo(file).isFile()) {
            messages().stop(QStringLiteral("No se encontró el archivo del temario: %1").arg(file));
            return;
        }
        target = file;
    } else if (!folder.isEmpty()) {
        if (!QFileInfo(folder).isDir()) {
            messages().stop(QStringLiteral("No se encontró la carpeta del temario: %1").arg(folder));
            return;
        }
        target = folder;
    } else {
        messages().stop(QStringLiteral("El temario no indica un archivo ni una carpeta."));
        return;
    }
    // QUrl::fromLocalFile expects forward slashes, so the native separators stored in the fields
    // are converted back. A missing or failing openUrl gives the same message.
    if (!openUrl || !openUrl(QUrl::fromLocalFile(QDir::fromNativeSeparators(target))))
        messages().stop(QStringLiteral("No se pudo abrir %1 con el programa del escritorio.").arg(target));
}

} // namespace capa
