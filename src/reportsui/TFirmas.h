#pragma once

#include "framework/TForm.h"

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace capa {

struct ScreenContext;

// The company's signatures record: the logo and the two representatives' signature images and names
// that certificates and diplomas print. Image paths are stored as typed; the images stay where they are.
class TFirmas : public TForm {
    Q_OBJECT
public:
    explicit TFirmas(ScreenContext &context, QWidget *parent = nullptr);

    // Asks for an image file starting from `current`; an empty answer means cancelled.
    using ImageFilePicker = std::function<QString(QWidget *parent, const QString &current)>;
    void setImageFilePicker(ImageFilePicker picker) { m_pickImageFile = std::move(picker); }

protected:
    void FormInitialize() override;

private slots:
    void btnLogoClick();
    void btnFirmaEmpresaClick();
    void btnFirmaTrabajadoresClick();
    void btnGuardarClick();
    void btnSalirClick();

private:
    void CreateForm();
    void CargaFirmas();
    void EligeImagen(QLineEdit *box);
    // The first path that names an existing file the reports cannot draw; empty when all can.
    QString imagenInvalida() const;

    ScreenContext &m_context;
    ImageFilePicker m_pickImageFile;

    QLineEdit *txtLogo, *txtFirmaEmpresa, *txtFirmaTrabajadores, *txtNombreRepEmpresa, *txtNombreRepTrabajadores;
    QLabel *imgLogo, *imgFirmaEmpresa, *imgFirmaTrabajadores;
    QPushButton *btnLogo, *btnFirmaEmpresa, *btnFirmaTrabajadores, *btnGuardar, *btnSalir;
};

// True when the file exists and the report engine can draw it.
bool isDrawableImage(const QString &path);

} // namespace capa
