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

// Positions (from 0) in the row of CapaCargaDetalleTemario.
enum DetailColumn {
    colId = 0,
    colNombre,
    colDescripcion,
    colUbicacion,
    colCarpeta,
};

constexpr int maxName = 49;
constexpr int maxDescription = 250;
constexpr int maxPath = 255; // location and folder, as the table holds them

QString text(const QVariant &value)
{
    return value.isNull() ? QString() : value.toString();
}

} // namespace

TTemario::TTemario(ScreenContext &context, QWidget *parent)
    : TCatalogForm(context, parent), openUrl([](const QUrl &url) { return QDesktopServices::openUrl(url); })
{
    grpArchivos = CreateDetail();
    CatalogLayout layout;
    layout.objectName = QStringLiteral("TTemario");
    layout.caption = QStringLiteral("Temarios / Contenido del Curso");
    layout.listName = QStringLiteral("arrayTemarios");
    layout.columns = {{QStringLiteral("Clave"), QStringLiteral("99999999"), false, 70},
                      {QStringLiteral("Nombre"), {}, false, 200},
                      {QStringLiteral("Descripción"), {}, false, 220},
                      {QStringLiteral("Ubicación"), {}, false, 250},
                      {QStringLiteral("Carpeta"), {}, false, 170}};
    layout.detail = grpArchivos;
    layout.idField = txtId;
    layout.keyColumn = 1;
    layout.keyField = txtNombre;
    layout.offersAllCompanies = true;
    setUpCatalog(layout);
    resize(1000, 640);
}

QGroupBox *TTemario::CreateDetail()
{
    auto *detail =
        named(new QGroupBox(QStringLiteral("Archivos y/o carpetas donde se encuentra el contenido del curso"), this),
              "grpArchivos");
    txtId = idField(detail);
    txtNombre = lineEdit(detail, "txtNombre", maxName);
    txtDescripcion = lineEdit(detail, "txtDescripcion", maxDescription);
    txtUbicacion = lineEdit(detail, "txtUbicacion", maxPath);
    btnArchivo = lookupButton(detail, "btnArchivo", QStringLiteral("archivo"));
    txtCarpeta = lineEdit(detail, "txtCarpeta", maxPath);
    btnCarpeta = lookupButton(detail, "btnCarpeta", QStringLiteral("carpeta"));
    btnAbrir = named(new QPushButton(QStringLiteral("A&brir"), detail), "btnAbrir");
    btnAbrir->setAutoDefault(false);
    btnAbrir->setToolTip(QStringLiteral("Abre el archivo (o, sin archivo, la carpeta) con el programa del escritorio"));

    auto *grid = new QGridLayout(detail);
    grid->addWidget(caption(detail, QStringLiteral("Clave"), txtId), 0, 0);
    auto *id = new QHBoxLayout;
    id->addWidget(txtId);
    id->addWidget(new QLabel(QStringLiteral("Campo automático"), detail));
    id->addStretch();
    grid->addLayout(id, 0, 1, 1, 2);
    grid->addWidget(caption(detail, QStringLiteral("N&ombre *"), txtNombre), 1, 0);
    grid->addWidget(txtNombre, 1, 1, 1, 2);
    grid->addWidget(caption(detail, QStringLiteral("&Descripcion"), txtDescripcion), 2, 0);
    grid->addWidget(txtDescripcion, 2, 1, 1, 2);
    grid->addWidget(caption(detail, QStringLiteral("Nombre &Archivo"), txtUbicacion), 3, 0);
    grid->addWidget(txtUbicacion, 3, 1);
    grid->addWidget(btnArchivo, 3, 2);
    grid->addWidget(caption(detail, QStringLiteral("&Ubicación Carpeta"), txtCarpeta), 4, 0);
    grid->addWidget(txtCarpeta, 4, 1);
    grid->addWidget(btnCarpeta, 4, 2);
    grid->addWidget(btnAbrir, 5, 1, Qt::AlignLeft);
    grid->setColumnStretch(1, 1);

    connect(btnArchivo, &QToolButton::clicked, this, &TTemario::btnArchivoClick);
    connect(btnCarpeta, &QToolButton::clicked, this, &TTemario::btnCarpetaClick);
    connect(btnAbrir, &QPushButton::clicked, this, &TTemario::btnAbrirClick);
    return detail;
}

OptionPermissions TTemario::optionTable() const
{
    return OptionPermissions({{{QStringLiteral("T1"), QStringLiteral("T2")}, {btnNuevo}},
                              {{QStringLiteral("T3")}, {btnEliminar}},
                              {{QStringLiteral("T4")}, {btnImprimir}}});
}

QList<Row> TTemario::loadList()
{
    return context().oOperacion ? context().oOperacion->consultaArray(QStringLiteral("CapaCargaListadoTemarios")).rows
                                : QList<Row>();
}

void TTemario::enableDetail(bool enabled)
{
    grpArchivos->setEnabled(enabled);
    btnGuardar->setEnabled(enabled);
}

void TTemario::clearDetail()
{
    for (QLineEdit *e : {txtId, txtNombre, txtDescripcion, txtUbicacion, txtCarpeta})
        e->clear();
    // Nothing to edit until a document is shown or "Nuevo" is pressed.
    enableDetail(false);
}

void TTemario::newRecord()
{
    enableDetail(true);
}

void TTemario::showRecord(int row)
{
    if (!context().oOperacion)
        return;
    const QString id = list()->value(row, 0).toString().trimmed();
    const OpenQuery d = context().oOperacion->consultaCatalogoDetalle(QStringLiteral("CapaCargaDetalleTemario"), id);
    if (!d || d->RecCount() == 0)
        return;
    txtId->setText(text(d->FieldGet(colId)).trimmed());
    txtNombre->setText(text(d->FieldGet(colNombre)).trimmed());
    txtDescripcion->setText(text(d->FieldGet(colDescripcion)).trimmed());
    txtUbicacion->setText(text(d->FieldGet(colUbicacion)).trimmed());
    txtCarpeta->setText(text(d->FieldGet(colCarpeta)).trimmed());
    enableDetail(true);
}

bool TTemario::checkRecord()
{
    if (txtNombre->text().trimmed().isEmpty()) {
        messages().stop(QStringLiteral("Los campos marcados con * son requeridos."));
        return false;
    }
    return true;
}

SyllabusDocumentRecord TTemario::record() const
{
    SyllabusDocumentRecord r;
    r.id = txtId->text().trimmed().toLongLong();
    r.nombre = txtNombre->text().trimmed();
    r.descripcion = txtDescripcion->text().trimmed();
    r.ubicacion = txtUbicacion->text().trimmed();
    r.carpeta = txtCarpeta->text().trimmed();
    return r;
}

bool TTemario::saveRecord(bool allCompanies)
{
    const QString taken = QStringLiteral("Ya existe un temario con ese nombre, por favor capture otro nombre.");
    const auto savedFor = [this](const CompanyName &company) {
        messages().information(
            QStringLiteral("Datos guardados para la empresa %1-%2.").arg(company.code.trimmed(), company.name));
    };
    if (!context().oAdo || !context().oOperacion)
        return false;
    const SyllabusDocumentRecord document = record();
    if (!allCompanies) {
        if (isNew() && context().oOperacion->ExisteTemario(document.nombre, Empresa)) {
            messages().stop(taken);
            return false;
        }
        // A failure is reported by the data source and not confirmed.
        if (!saveSyllabusDocument(*context().oAdo, document, Empresa))
            return false;
        savedFor({Empresa, NombreEmpresa});
        return true;
    }
    const CatalogSaveForAll outcome = saveSyllabusDocumentForAllCompanies(*context().oAdo, document);
    // One message per company, in the companies' order.
    QList<std::pair<CompanyName, bool>> steps;
    for (const CompanyName &company : outcome.saved)
        steps.append({company, true});
    for (const CompanyName &company : outcome.skipped)
        steps.append({company, false});
    std::stable_sort(steps.begin(), steps.end(), [](const auto &a, const auto &b) {
        return companyNumber(a.first.code) < companyNumber(b.first.code);
    });
    for (const auto &[company, saved] : steps) {
        if (saved)
            savedFor(company);
        else
            messages().stop(taken);
    }
    return !outcome.saved.isEmpty();
}

bool TTemario::deleteRecord()
{
    return deletionDone(deleteSyllabusDocument(*connection(), Empresa, txtId->text().trimmed().toLongLong()),
                        QStringLiteral("No puede eliminar el temario porque esta asignado a un curso."));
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
    messages().stop(
        QStringLiteral("La ruta %1 excede los %2 caracteres que admite el temario.").arg(path).arg(maxPath));
    return false;
}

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
    const QString start = txtUbicacion->text().trimmed().isEmpty() ? txtCarpeta->text().trimmed()
                                                                   : QFileInfo(txtUbicacion->text()).absolutePath();
    const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("Archivo del temario"), start);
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
    if (!openUrl || !openUrl(QUrl::fromLocalFile(QDir::fromNativeSeparators(target))))
        messages().stop(QStringLiteral("No se pudo abrir %1 con el programa del escritorio.").arg(target));
}

} // namespace capa
