#pragma once

#include <QDialog>
#include <QString>

#include <memory>

namespace capa {

class clsConexion;
struct Backend;
class clsUsuario;
class MessageService;

// The base of every screen: a window that runs FormInitialize once, just before it first appears,
// and carries the members an opener hands over (connection, company code and name, user).
class TForm : public QDialog {
    Q_OBJECT
public:
    explicit TForm(MessageService &messages, QWidget *parent = nullptr);
    ~TForm() override;

    // Hand-over members. The pointers are not owned unless the screen adopted them (see below).
    clsConexion *CNX = nullptr;
    QString Empresa; // the company code, eight characters right-aligned ("       7")
    QString NombreEmpresa;
    clsUsuario *objUsuario = nullptr;

    // Runs FormInitialize unless it already ran; showing the screen does it too.
    void initialize();
    bool isInitialized() const { return m_initialized; }

    void setVisible(bool visible) override;

    enum class HandOver {
        Full,                 // connection, company code, company name and user
        ConnectionAndCompany, // connection and company code only
    };
    // Copies the hand-over members into `screen` and runs it modally; answers its result code.
    int openModal(TForm &screen, HandOver handOver = HandOver::Full);

protected:
    // Loads the screen's lists and applies its permissions; runs once.
    virtual void FormInitialize() {}

    MessageService &messages() const { return m_messages; }

    // A screen that makes its own connection or user keeps it alive here; the member points at it.
    void adoptConexion(std::unique_ptr<clsConexion> connection);
    // The handed-over connection, or one of the screen's own on `backend` when none was handed over.
    clsConexion *connectionTo(const Backend &backend);
    void adoptUsuario(std::unique_ptr<clsUsuario> user);

private:
    MessageService &m_messages;
    std::unique_ptr<clsConexion> m_ownConexion;
    std::unique_ptr<clsUsuario> m_ownUsuario;
    bool m_initialized = false;
};

} // namespace capa
