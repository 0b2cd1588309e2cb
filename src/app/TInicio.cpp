#include "app/TInicio.h"

#include "app/AppData.h"
#include "app/ScreenServices.h"
#include "app/TActualiza.h"
#include "catalogs/TCatalogos.h"
#include "catalogs/TFiltroG.h"
#include "data/Config.h"
#include "data/Permissions.h"
#include "data/ReportFooters.h"
#include "data/TAdoDataSource.h"
#include "data/UpdateScripts.h"
#include "data/clsConexion.h"
#include "data/clsUsuario.h"
#include "framework/MessageService.h"
#include "framework/StopSign.h"
#include "programme/TAsistencia.h"
#include "programme/TCalificacion.h"
#include "programme/TEVALUAR.h"
#include "programme/TFiltroProg.h"
#include "programme/TInscripcion.h"
#include "programme/TREGISTRODESARROLLO.h"
#include "reportsui/TFiltroReportes.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

namespace capa {

namespace {

const QString caption = QStringLiteral("Calvento");
const QSize moduleButtonSize(230, 44);

// The two customers whose own screens this window offers are recognised by these identifiers.
const QString matrixCustomerRegistration = QStringLiteral("C7150492316");
const QString developmentRecordCustomerTaxId = QStringLiteral("QWR910412K27");
const QString stpsDocumentCustomerTaxId = QStringLiteral("B5521300407");

// A cell of the module grid: the module button, or in its place its stop sign when the user may
// not open it. The catalog hub shows both: its sign only says that no catalog inside is open.
QWidget *moduleCell(QToolButton *stop, QPushButton *button)
{
    auto *cell = new QWidget;
    auto *row = new QHBoxLayout(cell);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(stop);
    row->addWidget(button, 1);
    return cell;
}

} // namespace

TInicio::TInicio(AppContext &context, QWidget *parent)
    : TForm(context.messages, parent), m_context(context), m_app(context.appData), m_backend(context.backend),
      m_updateScriptFolder(
          QDir(context.programFolder.isEmpty() ? QCoreApplication::applicationDirPath() : context.programFolder)
              .filePath(QStringLiteral("ActualDB")))
{
    CreateForm();
}

TInicio::~TInicio() = default;

QPushButton *TInicio::moduleButton(const char *name, const QString &text, void (TInicio::*handler)())
{
    auto *button = new QPushButton(text, this);
    button->setObjectName(QString::fromLatin1(name));
    button->setMinimumSize(moduleButtonSize);
    button->setAutoDefault(false);
    connect(button, &QPushButton::clicked, this, handler);
    return button;
}

QToolButton *TInicio::stopSign(const char *name, const QString &module)
{
    // An image only: pressing it does nothing. Standing in for a module, it names it.
    auto *button = new QToolButton(this);
    button->setObjectName(QString::fromLatin1(name));
    button->setIcon(stopSignIcon());
    button->setIconSize(QSize(32, 32));
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    if (!module.isEmpty()) {
        button->setText(module);
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        button->setMinimumSize(moduleButtonSize);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        button->setToolTip(QStringLiteral("No tiene permiso para entrar a %1.").arg(module));
    } else {
        button->setToolTip(QStringLiteral("No tiene permiso para ningún catálogo."));
    }
    button->hide();
    return button;
}

void TInicio::CreateForm()
{
    setObjectName(QStringLiteral("TInicio"));
    setWindowTitle(caption);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);

    btnA = moduleButton("btnA", QStringLiteral("A - Programación"), &TInicio::btnAClick);
    btnB = moduleButton("btnB", QStringLiteral("B - Inscripción"), &TInicio::btnB1Click);
    btnC = moduleButton("btnC", QStringLiteral("C - Asistencia"), &TInicio::btnC1Click);
    BtnD = moduleButton("BtnD", QStringLiteral("D - Calificaciones"), &TInicio::BtnDClick);
    btnE = moduleButton("btnE", QStringLiteral("E - Evaluación"), &TInicio::btnEClick);
    btnF = moduleButton("btnF", QStringLiteral("F - Reportes"), &TInicio::btnFClick);
    btnG = moduleButton("btnG", QStringLiteral("G - Puestos, Cursos y Empleados"), &TInicio::btnGClick);
    btnH = moduleButton("btnH", QStringLiteral("H - Catálogos"), &TInicio::btnHClick);
    btnMatrizORVE =
        moduleButton("btnMatrizORVE", QStringLiteral("M - Matriz de Habilidades"), &TInicio::btnMatrizORVEClick);
    btnMatriz =
        moduleButton("btnMatriz", QStringLiteral("Matriz de Habilidades por Operación"), &TInicio::btnMatrizaClick);
    btnISR = moduleButton("btnISR", QStringLiteral("ISR - Professional Development"), &TInicio::btnISRClick);
    btnDocumentoSTPS = moduleButton("btnDocumentoSTPS", QStringLiteral("STPS"), &TInicio::btnDocumentoSTPSClick);
    // Kept for the screens that look it up by name; the catalogs are reached through btnH.
    btnCatalogos = new QPushButton(QStringLiteral("Catálogos"), this);
    btnCatalogos->setObjectName(QStringLiteral("btnCatalogos"));
    btnCatalogos->hide();

    BtnBloqueaA = stopSign("BtnBloqueaA", btnA->text());
    btnBloqueaB = stopSign("btnBloqueaB", btnB->text());
    BtnBloqueaC = stopSign("BtnBloqueaC", btnC->text());
    BtnBloqueaD = stopSign("BtnBloqueaD", BtnD->text());
    BtnBloqueaE = stopSign("BtnBloqueaE", btnE->text());
    BtnBloqueaF = stopSign("BtnBloqueaF", btnF->text());
    BtnBloqueaG = stopSign("BtnBloqueaG", btnG->text());
    btnBloqueaCat = stopSign("btnBloqueaCat", QString());
    BtnBloqueaM = stopSign("BtnBloqueaM", btnMatrizORVE->text());

    auto *modules = new QGridLayout;
    modules->setSpacing(10);
    const QList<QPair<QToolButton *, QPushButton *>> cells{
        {BtnBloqueaA, btnA}, {btnBloqueaB, btnB},   {BtnBloqueaC, btnC},
        {BtnBloqueaD, BtnD}, {BtnBloqueaE, btnE},   {BtnBloqueaF, btnF},
        {BtnBloqueaG, btnG}, {btnBloqueaCat, btnH}, {BtnBloqueaM, btnMatrizORVE},
    };
    for (int i = 0; i < cells.size(); ++i)
        modules->addWidget(moduleCell(cells[i].first, cells[i].second), i / 3, i % 3);

    // The screens of single customers; hidden unless the company is that customer.
    auto *customer = new QHBoxLayout;
    for (QPushButton *b : {btnMatriz, btnISR, btnDocumentoSTPS}) {
        b->hide();
        customer->addWidget(b);
    }
    customer->addStretch();

    lblRP = new QLabel(QStringLiteral("RP: "), this);
    lblRP->setObjectName(QStringLiteral("lblRP"));
    auto *lblActualizacion = new QLabel(QStringLiteral("Actualización: 25/01/2024"), this);
    lblActualizacion->setObjectName(QStringLiteral("lblActualizacion"));

    oBtnBmp1 = new QPushButton(QStringLiteral("Manual de Usuario"), this);
    oBtnBmp1->setObjectName(QStringLiteral("oBtnBmp1"));
    oBtnBmp1->setAutoDefault(false);
    connect(oBtnBmp1, &QPushButton::clicked, this, &TInicio::BtnBmp1Click);
    btnSalir = new QPushButton(QStringLiteral("Salir"), this);
    btnSalir->setObjectName(QStringLiteral("btnSalir"));
    btnSalir->setAutoDefault(false);
    connect(btnSalir, &QPushButton::clicked, this, &TInicio::btnSalirClick);

    auto *footer = new QHBoxLayout;
    auto *labels = new QVBoxLayout;
    labels->addWidget(lblRP);
    labels->addWidget(lblActualizacion);
    footer->addLayout(labels);
    footer->addStretch();
    footer->addWidget(oBtnBmp1);
    footer->addWidget(btnSalir);

    auto *main = new QVBoxLayout(this);
    main->setSizeConstraint(QLayout::SetFixedSize); // a fixed window: nothing to gain from resizing
    main->addLayout(modules);
    main->addLayout(customer);
    main->addSpacing(12);
    main->addLayout(footer);
}

// The initialisation of each entry into a company; later steps rely on earlier ones.
void TInicio::FormInitialize()
{
    adoptConexion(std::make_unique<clsConexion>(m_backend));
    adoptUsuario(std::make_unique<clsUsuario>(m_backend, m_context.clock));
    CargaMenu();
    EliminaScriptsObsoletos();
    CreaServicios();
    Conecta();
    EjecutaActualizacion();
    const std::optional<CompanyIdentity> identity = DatosEmpresa();
    // A company the procedure does not know shows an empty registration and no customer buttons,
    // rather than what the application data kept from an earlier company.
    const QString registration = identity ? identity->employerRegistration : QString();
    lblRP->setText(QStringLiteral("RP: ") + registration);
    MuestraBotonesCliente(registration, identity ? identity->taxId : QString());
    objUsuario->SetUsuario(m_app.text(QStringLiteral("UsuarioGet")));
    objUsuario->CNX = CNX;
    for (QPushButton *b : {btnA, btnB, btnC, BtnD, btnE, btnF, btnG, btnCatalogos, btnSalir})
        b->setIcon(QIcon());
    Permisos();
    Empresa = m_app.text(QStringLiteral("Empresa"));
    NombreEmpresa = obtenNombreEmpresa();
    setWindowTitle(caption + QStringLiteral(" -- ") + NombreEmpresa);
    // A failed maintenance statement has been reported; the footers wait for the next entry.
    if (!EjecutaMantenimiento())
        return;
    if (ValidaDatosIniciales() <= 1)
        CargaPie();
}

void TInicio::keyPressEvent(QKeyEvent *event)
{
    // Escape closes a dialog; here it would end the program by accident.
    if (event->key() == Qt::Key_Escape)
        return;
    TForm::keyPressEvent(event);
}

void TInicio::CargaMenu()
{
    auto *menuBar = new QMenuBar(this);
    QMenu *printer = menuBar->addMenu(QStringLiteral("Impresora"));
    printer->setObjectName(QStringLiteral("mnuImpresora"));
    printer->addAction(QStringLiteral("&Configurar Impresora"), this, &TInicio::mnuConfigurarImpresoraClick);
    printer->addSeparator();
    printer->addAction(QStringLiteral("&Salir"), this, &QWidget::close);
    layout()->setMenuBar(menuBar);
}

void TInicio::EliminaScriptsObsoletos()
{
    // A script that is not there is already gone: nothing to report.
    const QDir folder(m_updateScriptFolder);
    for (const QString &name : UpdateScripts::obsoleteScripts())
        QFile::remove(folder.filePath(name));
}

void TInicio::CreaServicios()
{
    m_app.setOperacion(makeOperationsService(m_app));
    // The matrix data service and the workbook export service (oOperacionMatriz, oXLS) join it here
    // once they exist.
}

void TInicio::Conecta()
{
    const Config config = Config::load(m_backend.configPath);
    m_app.setValue(QStringLiteral("cDataBase"), config.value(QStringLiteral("CONFIG"), QStringLiteral("BD")));
    // A failure is reported by the data source; the later steps then fail and report in turn.
    oAdoDTS = std::make_shared<TAdoDataSource>(m_backend);
    oAdoDTS->Connect();
    m_app.setOAdo(oAdoDTS);
}

void TInicio::EjecutaActualizacion()
{
    // Before the company is read: the scripts may change what it reads.
    TActualiza update(m_context, this);
    update.Actualiza_BasedeDatos(*oAdoDTS, m_updateScriptFolder);
}

std::optional<CompanyIdentity> TInicio::DatosEmpresa()
{
    std::optional<CompanyIdentity> identity = companyInformation(*oAdoDTS, m_app.text(QStringLiteral("Empresa")));
    // Without a row the application data keeps what it held.
    if (identity) {
        m_app.setValue(QStringLiteral("NombreEmpresa"), identity->name);
        m_app.setValue(QStringLiteral("RFCEmpresa"), identity->taxId);
        m_app.setValue(QStringLiteral("RegistroPatronalEmpresa"), identity->employerRegistration);
    }
    return identity;
}

void TInicio::MuestraBotonesCliente(const QString &registration, const QString &taxId)
{
    // The registration must match exactly; tax ids arrive padded, so their blanks do not count.
    btnMatriz->setVisible(registration == matrixCustomerRegistration);
    btnISR->setVisible(taxId.trimmed() == developmentRecordCustomerTaxId);
    btnDocumentoSTPS->setVisible(taxId.trimmed() == stpsDocumentCustomerTaxId);
}

bool TInicio::VerificaLetra(const QString &letter)
{
    return userHoldsFunction(*oAdoDTS, m_app.text(QStringLiteral("UsuarioGet")), letter);
}

void TInicio::Permisos()
{
    struct Gate {
        QPushButton *button;
        QToolButton *stop;
        QStringList letters; // any one of them opens the module
    };
    const QList<Gate> gates{
        {btnA, BtnBloqueaA, {QStringLiteral("G")}},
        {btnB, btnBloqueaB, {QStringLiteral("H")}},
        {btnC, BtnBloqueaC, {QStringLiteral("I")}},
        {BtnD, BtnBloqueaD, {QStringLiteral("J")}},
        {btnE, BtnBloqueaE, {QStringLiteral("K")}},
        {btnF, BtnBloqueaF, {QStringLiteral("R")}},
        {btnG, BtnBloqueaG, {QStringLiteral("E"), QStringLiteral("F")}},
        {btnMatrizORVE, BtnBloqueaM, {QStringLiteral("M")}},
    };
    for (const Gate &gate : gates) {
        const bool open = std::any_of(gate.letters.begin(), gate.letters.end(),
                                      [this](const QString &letter) { return VerificaLetra(letter); });
        gate.button->setVisible(open);
        gate.stop->setVisible(!open);
    }
    // The catalog hub always opens; each catalog inside checks its own letter.
    const QStringList catalogLetters{QStringLiteral("T"), QStringLiteral("S"), QStringLiteral("L"), QStringLiteral("A"),
                                     QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D")};
    const bool anyCatalog = std::any_of(catalogLetters.begin(), catalogLetters.end(),
                                        [this](const QString &letter) { return VerificaLetra(letter); });
    btnH->show();
    btnBloqueaCat->setVisible(!anyCatalog);
}

QString TInicio::obtenNombreEmpresa()
{
    return companyDisplayName(*CNX, Empresa);
}

bool TInicio::EjecutaMantenimiento()
{
    for (const Command &command : companyEntryMaintenance(m_app.text(QStringLiteral("Empresa")))) {
        if (!oAdoDTS->Execute(command))
            return false;
    }
    return true;
}

int TInicio::ValidaDatosIniciales()
{
    return reportFooterCount(*CNX, Empresa);
}

void TInicio::CargaPie()
{
    seedReportFooters(*CNX, Empresa);
}

// The module screens open from these handlers, modally over this window (openModal hands over the
// connection, the company and, where marked "full", its name and the user).

void TInicio::btnAClick()
{
    ScreenContext screens = makeScreenContext(m_context);
    TFiltroProg hub(screens, this);
    openModal(hub);
}

void TInicio::btnB1Click()
{
    ScreenContext screens = makeScreenContext(m_context);
    TInscripcion enrollment(screens, this);
    openModal(enrollment);
}

void TInicio::btnC1Click()
{
    ScreenContext screens = makeScreenContext(m_context);
    TAsistencia attendance(screens, this);
    openModal(attendance);
}

void TInicio::BtnDClick()
{
    ScreenContext screens = makeScreenContext(m_context);
    TCalificacion grades(screens, this);
    openModal(grades);
}

void TInicio::btnEClick()
{
    // The capture screen is useless without the company's evaluation questions.
    const std::optional<bool> hasQuestions = companyHasEvaluationQuestions(*CNX, Empresa);
    if (!hasQuestions) {
        messages().information(QStringLiteral(
            "Debe crear los catalogos para la evaluacion en la opción, Letra H (Catalogos) / Opción G-Evaluar"));
        return;
    }
    if (!*hasQuestions) {
        messages().information(QStringLiteral(
            "Debe crear los catalogos para la evaluacion en la opción Letra H (Catalogos) / Opción G-Evaluar"));
        return;
    }
    ScreenContext screens = makeScreenContext(m_context);
    TEVALUAR capture(screens, this);
    capture.tipo = QStringLiteral("Capacitacion");
    openModal(capture);
}

void TInicio::btnFClick()
{
    // The reports menu, without owner: connection and company.
    ScreenContext screens = makeScreenContext(m_context);
    TFiltroReportes chooser(screens);
    openModal(chooser, HandOver::ConnectionAndCompany);
}

void TInicio::btnGClick()
{
    ScreenContext screens = makeScreenContext(m_context);
    TFiltroG chooser(screens, this);
    openModal(chooser, HandOver::ConnectionAndCompany);
}

void TInicio::btnHClick()
{
    ScreenContext screens = makeScreenContext(m_context);
    TCatalogos hub(screens, this);
    openModal(hub);
}

void TInicio::btnMatrizORVEClick()
{
    // TMATRIZORVE, skills matrix: full, once it is built.
    messages().information(QStringLiteral("En desarrollo"));
}

void TInicio::btnMatrizaClick()
{
    // TMATRIZHABILIDADES, skills matrix of its customer: full, once it is built.
    messages().information(QStringLiteral("En desarrollo"));
}

void TInicio::btnISRClick()
{
    // Without owner: connection and company.
    ScreenContext screens = makeScreenContext(m_context);
    TREGISTRODESARROLLO record(screens);
    openModal(record, HandOver::ConnectionAndCompany);
}

void TInicio::btnDocumentoSTPSClick()
{
    // TDOCUMENTOSTPS, STPS document: full, once it is built.
    messages().information(QStringLiteral("En desarrollo"));
}

void TInicio::BtnBmp1Click()
{
    const QString address =
        Config::load(m_backend.configPath).value(QStringLiteral("VARIABLES"), QStringLiteral("MANUAL")).trimmed();
    if (address.isEmpty()) {
        messages().information(QStringLiteral("No se ha configurado la dirección del manual de usuario "
                                              "(clave MANUAL de la sección VARIABLES de config.ini)."));
        return;
    }
    if (!QDesktopServices::openUrl(QUrl::fromUserInput(address)))
        messages().stop(QStringLiteral("No se pudo abrir el manual de usuario en %1.").arg(address));
}

void TInicio::btnSalirClick()
{
    // Company selection makes its own connection and user, so nothing is handed over.
    if (m_context.chain)
        m_context.chain->openCompanySelection();
    close();
}

void TInicio::mnuConfigurarImpresoraClick()
{
    m_printer.configure(this);
}

} // namespace capa
