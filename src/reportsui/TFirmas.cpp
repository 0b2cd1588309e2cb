/*
 * Edits one capa_firmas record: the logo, plus the names and signature images of the two
 * representatives, with a live picture beside each path box. CargaFirmas fills the boxes from
 * obtenFirmas, and setting their text redraws the previews through the textChanged connection made
 * in imagePreview. The browse buttons go through EligeImagen, which accepts only readable images
 * whose path fits the column. btnGuardarClick checks the boxes again, since paths can also be
 * typed, and then writes all five values with guardaFirmas.
 */
#include "reportsui/TFirmas.h"

#include "data/MDLOPERACION.h"
#include "framework/MessageService.h"
#include "framework/ScreenContext.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace capa {

namespace {

// Column widths of capa_firmas: longer text would be refused by a server.
constexpr int pathLength = 255;
constexpr int nameLength = 150;
// Size of each preview label. The picture itself is scaled into 144 by 64 so the frame stays
// visible.
const QSize previewSize(150, 70);

QString imageFileFilter()
{
    QStringList patterns;
    for (const QByteArray &format : QImageReader::supportedImageFormats())
        patterns << QStringLiteral("*.") + QString::fromLatin1(format);
    return QStringLiteral("Imágenes (%1);;Todos los archivos (*)").arg(patterns.join(QLatin1Char(' ')));
}

// Opens the chooser in the folder of the path already in the box, and returns an empty string when
// cancelled.
QString askImageFile(QWidget *parent, const QString &current)
{
    return QFileDialog::getOpenFileName(parent, QStringLiteral("Seleccionar imagen"), QFileInfo(current).path(),
                                        imageFileFilter());
}

QString notAnImage(const QString &path)
{
    return QStringLiteral("El archivo no es una imagen que los reportes puedan mostrar:\n") + path;
}

// The maximum length makes the box cut off anything longer than the column, whether it is typed or
// set from code.
QLineEdit *lineEdit(QWidget *parent, const char *name, int maxLength)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setMaxLength(maxLength);
    edit->setMinimumWidth(320);
    return edit;
}

QPushButton *browseButton(QWidget *parent, const char *name)
{
    auto *button = new QPushButton(QStringLiteral("..."), parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setToolTip(QStringLiteral("Seleccionar el archivo de imagen"));
    button->setFixedWidth(32);
    // Auto-default is off so that pressing Enter in a path box does not open the chooser.
    button->setAutoDefault(false);
    return button;
}

// The picture of a path box, redrawn as the path changes; empty when the file is missing or no image.
QLabel *imagePreview(QWidget *parent, const char *name, QLineEdit *path)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setFixedSize(previewSize);
    label->setFrameShape(QFrame::StyledPanel);
    label->setAlignment(Qt::AlignCenter);
    QObject::connect(path, &QLineEdit::textChanged, label, [label](const QString &file) {
        QImageReader reader(file);
        // Auto-transform applies the file's orientation metadata, so a rotated photo previews
        // upright.
        reader.setAutoTransform(true);
        // Only regular files are read, so a folder or a half-typed path clears the picture
        // instead.
        const QImage image = QFileInfo(file).isFile() ? reader.read() : QImage();
        if (image.isNull())
            label->clear();
        else
            label->setPixmap(QPixmap::fromImage(
                image.scaled(previewSize - QSize(6, 6), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    });
    return label;
}

QLabel *caption(QWidget *parent, const QString &text, QWidget *buddy)
{
    auto *label = new QLabel(text, parent);
    // The buddy sends focus from the caption's mnemonic to its box.
    label->setBuddy(buddy);
    // One width for the captions of all three groups, so that their boxes line up.
    label->setMinimumWidth(label->fontMetrics().horizontalAdvance(QStringLiteral("Archivo de Firma")) + 8);
    return label;
}

} // namespace

// Returns true only for an existing regular file that Qt decodes in full into a non-null image.
bool isDrawableImage(const QString &path)
{
    if (!QFileInfo(path).isFile())
        return false;
    QImageReader reader(path);
    // canRead() trusts the header only; a damaged file must fail here, not on the printed page.
    return reader.canRead() && !reader.read().isNull();
}

TFirmas::TFirmas(ScreenContext &context, QWidget *parent)
    : TForm(context.messages, parent), m_context(context), m_pickImageFile(askImageFile)
{
    CreateForm();
}

void TFirmas::CreateForm()
{
    setObjectName(QStringLiteral("TFirmas"));
    setWindowTitle(QStringLiteral("Firmas"));

    auto *grpLogo = new QGroupBox(QStringLiteral("Logo"), this);
    grpLogo->setObjectName(QStringLiteral("grpLogo"));
    txtLogo = lineEdit(grpLogo, "txtLogo", pathLength);
    btnLogo = browseButton(grpLogo, "btnLogo");
    imgLogo = imagePreview(grpLogo, "imgLogo", txtLogo);
    auto *logoGrid = new QGridLayout(grpLogo);
    logoGrid->addWidget(caption(grpLogo, QStringLiteral("Imagen Logo"), txtLogo), 0, 0);
    logoGrid->addWidget(txtLogo, 0, 1);
    logoGrid->addWidget(btnLogo, 0, 2);
    logoGrid->addWidget(imgLogo, 0, 3);

    // The two representatives' groups have the same shape: name, signature file, picture.
    auto representative = [this](const QString &title, const char *group, QLineEdit *&name, QLineEdit *&file,
                                 QPushButton *&browse, QLabel *&preview, const char *names[4]) {
        auto *box = new QGroupBox(title, this);
        box->setObjectName(QString::fromLatin1(group));
        name = lineEdit(box, names[0], nameLength);
        file = lineEdit(box, names[1], pathLength);
        browse = browseButton(box, names[2]);
        preview = imagePreview(box, names[3], file);
        auto *grid = new QGridLayout(box);
        grid->addWidget(caption(box, QStringLiteral("Nombre "), name), 0, 0);
        grid->addWidget(name, 0, 1, 1, 2);
        grid->addWidget(caption(box, QStringLiteral("Archivo de Firma"), file), 1, 0);
        grid->addWidget(file, 1, 1);
        grid->addWidget(browse, 1, 2);
        // The preview spans both rows at the right of the group.
        grid->addWidget(preview, 0, 3, 2, 1);
        return box;
    };
    const char *employerNames[4] = {"txtNombreRepEmpresa", "txtFirmaEmpresa", "btnFirmaEmpresa", "imgFirmaEmpresa"};
    const char *workerNames[4] = {"txtNombreRepTrabajadores", "txtFirmaTrabajadores", "btnFirmaTrabajadores",
                                  "imgFirmaTrabajadores"};
    QGroupBox *grpEmpresa =
        representative(QStringLiteral("Representante de la Empresa"), "grpRepEmpresa", txtNombreRepEmpresa,
                       txtFirmaEmpresa, btnFirmaEmpresa, imgFirmaEmpresa, employerNames);
    QGroupBox *grpTrabajadores = representative(QStringLiteral("Representante de los Trabajadores"),
                                                "grpRepTrabajadores", txtNombreRepTrabajadores, txtFirmaTrabajadores,
                                                btnFirmaTrabajadores, imgFirmaTrabajadores, workerNames);

    btnGuardar = new QPushButton(style()->standardIcon(QStyle::SP_DialogSaveButton), QStringLiteral("&Guardar"), this);
    btnGuardar->setObjectName(QStringLiteral("btnGuardar"));
    btnSalir = new QPushButton(style()->standardIcon(QStyle::SP_DialogCloseButton), QStringLiteral("&Salir"), this);
    btnSalir->setObjectName(QStringLiteral("btnSalir"));
    for (QPushButton *b : {btnGuardar, btnSalir})
        b->setAutoDefault(false);

    connect(btnLogo, &QPushButton::clicked, this, &TFirmas::btnLogoClick);
    connect(btnFirmaEmpresa, &QPushButton::clicked, this, &TFirmas::btnFirmaEmpresaClick);
    connect(btnFirmaTrabajadores, &QPushButton::clicked, this, &TFirmas::btnFirmaTrabajadoresClick);
    connect(btnGuardar, &QPushButton::clicked, this, &TFirmas::btnGuardarClick);
    connect(btnSalir, &QPushButton::clicked, this, &TFirmas::btnSalirClick);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnGuardar);
    buttons->addWidget(btnSalir);

    auto *layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(grpLogo);
    layout->addWidget(grpEmpresa);
    layout->addWidget(grpTrabajadores);
    layout->addLayout(buttons);

    // Through the boxes top to bottom, each file box followed by its button.
    QWidget *order[] = {txtLogo,
                        btnLogo,
                        txtNombreRepEmpresa,
                        txtFirmaEmpresa,
                        btnFirmaEmpresa,
                        txtNombreRepTrabajadores,
                        txtFirmaTrabajadores,
                        btnFirmaTrabajadores,
                        btnGuardar,
                        btnSalir};
    // Each step chains one widget to the next, so Tab follows the array order exactly.
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
}

void TFirmas::FormInitialize()
{
    CargaFirmas();
}

void TFirmas::CargaFirmas()
{
    if (!m_context.oOperacion)
        return;
    OpenQuery query = m_context.oOperacion->obtenFirmas();
    if (!query)
        return; // no record yet: the boxes stay empty
    // Fields 1 to 5 are, in order, the logo, the employer's signature, the workers' signature, the
    // employer's name and the workers' name; field 0 is not read. Setting the three paths also
    // draws their previews.
    txtLogo->setText(query->FieldGet(1).toString());
    txtFirmaEmpresa->setText(query->FieldGet(2).toString());
    txtFirmaTrabajadores->setText(query->FieldGet(3).toString());
    txtNombreRepEmpresa->setText(query->FieldGet(4).toString());
    txtNombreRepTrabajadores->setText(query->FieldGet(5).toString());
    query->Close();
}

void TFirmas::EligeImagen(QLineEdit *box)
{
    const QString file = m_pickImageFile(this, box->text());
    if (file.isEmpty())
        return; // cancelled
    // The checks run in this order: cancel, unreadable image, then length. On any failure the box
    // keeps its old text.
    if (!isDrawableImage(file)) {
        messages().stop(notAnImage(file));
        return;
    }
    // Needed because setText on a box with a maximum length would silently cut the path to 255
    // characters, leaving a path to a file that does not exist.
    if (file.size() > pathLength) {
        messages().stop(
            QStringLiteral("La ruta del archivo es demasiado larga (máximo %1 caracteres):\n").arg(pathLength) + file);
        return;
    }
    box->setText(file);
}

void TFirmas::btnLogoClick()
{
    EligeImagen(txtLogo);
}

void TFirmas::btnFirmaEmpresaClick()
{
    EligeImagen(txtFirmaEmpresa);
}

void TFirmas::btnFirmaTrabajadoresClick()
{
    EligeImagen(txtFirmaTrabajadores);
}

QString TFirmas::imagenInvalida() const
{
    // A path to a file that is not there yet (another workstation's drive) is kept as typed; a file
    // that is there must be a picture, or every certificate would print without it.
    for (const QLineEdit *box : {txtLogo, txtFirmaEmpresa, txtFirmaTrabajadores}) {
        const QString path = box->text();
        if (!path.isEmpty() && QFileInfo::exists(path) && !isDrawableImage(path))
            return path;
    }
    return {};
}

void TFirmas::btnGuardarClick()
{
    const QString invalid = imagenInvalida();
    if (!invalid.isEmpty()) {
        messages().stop(notAnImage(invalid));
        return;
    }
    // A missing operations object counts as a failed save.
    const bool saved =
        m_context.oOperacion &&
        m_context.oOperacion->guardaFirmas(txtLogo->text(), txtFirmaEmpresa->text(), txtFirmaTrabajadores->text(),
                                           txtNombreRepEmpresa->text(), txtNombreRepTrabajadores->text());
    if (saved)
        messages().information(QStringLiteral("Datos Guardados"));
    else
        messages().stop(QStringLiteral("Error al guardar la informacion."));
}

void TFirmas::btnSalirClick()
{
    // Closes the dialog with a rejected result and does not save the boxes.
    reject();
}

} // namespace capa
