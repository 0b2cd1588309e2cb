#pragma once

#include "app/AppContext.h"
#include "data/Backend.h"
#include "data/CompanyData.h"
#include "framework/PrinterSetup.h"
#include "framework/TForm.h"

#include <QList>

#include <memory>
#include <optional>

class QAbstractButton;
class QLabel;
class QPushButton;
class QToolButton;

namespace capa {

class AppData;
class TAdoDataSource;

// The main window: connects the application data to the database, shows the company's identity,
// opens the module screens the user's permissions allow and seeds the company's report footers.
class TInicio : public TForm {
    Q_OBJECT
public:
    explicit TInicio(AppContext &context, QWidget *parent = nullptr);
    ~TInicio() override;

    // Where the update scripts are run and the obsolete ones removed; by default ActualDB in the program folder.
    void setUpdateScriptFolder(const QString &folder) { m_updateScriptFolder = folder; }

protected:
    void FormInitialize() override;
    void keyPressEvent(QKeyEvent *event) override;

private slots:
    void btnAClick();
    void btnB1Click();
    void btnC1Click();
    void BtnDClick();
    void btnEClick();
    void btnFClick();
    void btnGClick();
    void btnHClick();
    void btnMatrizORVEClick();
    void btnMatrizaClick();
    void btnISRClick();
    void btnDocumentoSTPSClick();
    void BtnBmp1Click();
    void btnSalirClick();
    void mnuConfigurarImpresoraClick();

private:
    void CreateForm();
    void CargaMenu();
    void EliminaScriptsObsoletos();
    void CreaServicios();
    void Conecta();
    void EjecutaActualizacion();
    std::optional<CompanyIdentity> DatosEmpresa();
    void MuestraBotonesCliente(const QString &registration, const QString &taxId);
    void Permisos();
    bool VerificaLetra(const QString &letter);
    QString obtenNombreEmpresa();
    bool EjecutaMantenimiento();
    int ValidaDatosIniciales();
    void CargaPie();

    QPushButton *moduleButton(const char *name, const QString &caption, void (TInicio::*handler)());
    QToolButton *stopSign(const char *name, const QString &module);

    AppContext &m_context;
    AppData &m_app;
    Backend m_backend;
    QString m_updateScriptFolder;
    std::shared_ptr<TAdoDataSource> oAdoDTS;
    PrinterSetup m_printer;

    QPushButton *btnA, *btnB, *btnC, *BtnD, *btnE, *btnF, *btnG, *btnH;
    QPushButton *btnMatrizORVE, *btnMatriz, *btnISR, *btnDocumentoSTPS, *btnCatalogos;
    QToolButton *BtnBloqueaA, *btnBloqueaB, *BtnBloqueaC, *BtnBloqueaD, *BtnBloqueaE, *BtnBloqueaF, *BtnBloqueaG;
    QToolButton *btnBloqueaCat, *BtnBloqueaM;
    QLabel *lblRP;
    QPushButton *oBtnBmp1, *btnSalir;
};

} // namespace capa
