#include "framework/TForm.h"

#include "data/clsConexion.h"
#include "data/clsUsuario.h"

namespace capa {

TForm::TForm(MessageService &messages, QWidget *parent) : QDialog(parent), m_messages(messages)
{
}

TForm::~TForm() = default;

void TForm::initialize()
{
    if (m_initialized)
        return;
    // Set first: a screen that shows itself from its own initialisation must not start it again.
    m_initialized = true;
    FormInitialize();
}

void TForm::setVisible(bool visible)
{
    // Before the window appears, so the user never sees controls the permissions will hide.
    if (visible)
        initialize();
    QDialog::setVisible(visible);
}

int TForm::openModal(TForm &screen, HandOver handOver)
{
    screen.CNX = CNX;
    screen.Empresa = Empresa;
    if (handOver == HandOver::Full) {
        screen.NombreEmpresa = NombreEmpresa;
        screen.objUsuario = objUsuario;
    }
    return screen.exec();
}

void TForm::adoptConexion(std::unique_ptr<clsConexion> connection)
{
    m_ownConexion = std::move(connection);
    CNX = m_ownConexion.get();
}

clsConexion *TForm::connectionTo(const Backend &backend)
{
    if (!CNX)
        adoptConexion(std::make_unique<clsConexion>(backend));
    return CNX;
}

void TForm::adoptUsuario(std::unique_ptr<clsUsuario> user)
{
    m_ownUsuario = std::move(user);
    objUsuario = m_ownUsuario.get();
}

} // namespace capa
