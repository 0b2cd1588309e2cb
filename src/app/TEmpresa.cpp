/*
 * Drives the company-selection step of the start-up chain. FormInitialize sets the operations
 * service, adopts a new connection and user, and, when the application data holds no UsuarioGet,
 * opens the login and hands over without building the window. Otherwise it builds the widgets and
 * fills the grid from the profile of the config.ini user. Only when that read did not fail does it
 * show the base company and check the schema. Accepting a row or choosing a base company through
 * the lookup both write a company code under the Empresa key; accepting then opens the main window
 * and hands over.
 */
#include "app/TEmpresa.h"

#include "app/AppData.h"
#include "app/TBusEmpresa.h"
#include "data/CompanyCode.h"
#include "data/CompanySelection.h"
#include "data/StartupChecks.h"
#include "data/clsConexion.h"
#include "data/clsUsuario.h"
#include "framework/MessageService.h"
#include "framework/TArrayBrowse.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace capa {

TEmpresa::TEmpresa(AppContext &context, QWidget *parent) : ChainForm(context, parent)
{
    setObjectName(QStringLiteral("TEmpresa"));
    setWindowTitle(QStringLiteral("Calvento - Empresas"));
}

void TEmpresa::CreateForm()
{
    arrayEmpresa = new TArrayBrowse(this);
    arrayEmpresa->setObjectName(QStringLiteral("arrayEmpresa"));
    arrayEmpresa->setColumns({{QStringLiteral("Empresa"), QStringLiteral("99999999")}, {QStringLiteral("Nombre")}});
    arrayEmpresa->setRowSelector(true);
    arrayEmpresa->setMinimumSize(460, 260);
    // Accepting a row in the browse takes the same path as pressing Aceptar.
    connect(arrayEmpresa, &TArrayBrowse::accepted, this, &TEmpresa::btnAceptarClick);

    btnAceptar = new QPushButton(QStringLiteral("Aceptar"), this);
    btnAceptar->setObjectName(QStringLiteral("btnAceptar"));
    btnAceptar->setToolTip(QStringLiteral("Entra al sistema con la empresa seleccionada."));
    // Aceptar is the default button; Salir and Cambiar turn auto-default off, so they do not take
    // that role when they get focus.
    btnAceptar->setDefault(true);
    connect(btnAceptar, &QPushButton::clicked, this, &TEmpresa::btnAceptarClick);
    btnSalir = new QPushButton(QStringLiteral("Salir"), this);
    btnSalir->setObjectName(QStringLiteral("btnSalir"));
    btnSalir->setToolTip(QStringLiteral("Salir del sistema."));
    btnSalir->setAutoDefault(false);
    connect(btnSalir, &QPushButton::clicked, this, &TEmpresa::btnSalirClick);

    oGroupBox1 = new QGroupBox(QStringLiteral("Empresa Base"), this);
    oGroupBox1->setObjectName(QStringLiteral("oGroupBox1"));
    txtEmpresaBase = new QLineEdit(oGroupBox1);
    txtEmpresaBase->setObjectName(QStringLiteral("txtEmpresaBase"));
    txtEmpresaBase->setEnabled(false);
    btnCambiar = new QPushButton(QStringLiteral("Cambiar"), oGroupBox1);
    btnCambiar->setObjectName(QStringLiteral("btnCambiar"));
    btnCambiar->setAutoDefault(false);
    connect(btnCambiar, &QPushButton::clicked, this, &TEmpresa::btnCambiarClick);
    auto *base = new QHBoxLayout(oGroupBox1);
    base->addWidget(txtEmpresaBase, 1);
    base->addWidget(btnCambiar);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(oGroupBox1, 1);
    buttons->addWidget(btnAceptar);
    buttons->addWidget(btnSalir);

    auto *main = new QVBoxLayout(this);
    main->setSizeConstraint(QLayout::SetFixedSize);
    main->addWidget(arrayEmpresa);
    main->addLayout(buttons);
}

void TEmpresa::FormInitialize()
{
    // Set before the user check, so the service is in place on both the login path and the
    // selection path.
    context().appData.setOperacion(makeOperationsService(context().appData));
    adoptConexion(std::make_unique<clsConexion>(context().backend));
    adoptUsuario(std::make_unique<clsUsuario>(context().backend, context().clock));
    ActualizaTabla();
    // A blank or whitespace-only UsuarioGet means no user is known yet. The chain opens the login
    // if there is a chain, and this form hands over before CreateForm, so none of the widgets or
    // loads exist on this path.
    if (context().appData.text(QStringLiteral("UsuarioGet")).trimmed().isEmpty()) {
        if (context().chain)
            context().chain->openLogin();
        handOver();
        return;
    }
    CreateForm();
    // A database that could not be read has been said once; asking again would only repeat it.
    if (CargaEmpresas()) {
        MuestraEmpresaBase();
        RevisaEsquema();
    }
}

void TEmpresa::RevisaEsquema()
{
    // Our migrations create the evaluation header table and every key the screens rely on, so there is
    // nothing to repair; a database without the table was not made by them and is said so.
    const std::optional<bool> exists = evaluationHeaderTableExists(*CNX);
    // An empty optional means the check gave no answer, and nothing is said. Only a definite false
    // stops with the message.
    if (exists && !*exists)
        messages().stop(QStringLiteral("La base de datos no tiene la tabla capa_evalEncabezado. "
                                       "Actualice la base de datos con la herramienta de línea de órdenes (migrate)."));
}

// The list is that of the last user who logged in on this workstation (config.ini), as the profile
// of the person at the keyboard; the user given on the command line stands in when nobody has yet.
bool TEmpresa::CargaEmpresas()
{
    QString user = configValue(QStringLiteral("VARIABLES"), QStringLiteral("Usuario")).trimmed();
    if (user.isEmpty())
        user = context().appData.text(QStringLiteral("UsuarioGet")).trimmed();
    objUsuario->SetUsuario(user);

    QList<QVariantList> rows;
    const ProfileCompanies list = companiesOfUserProfile(*CNX, objUsuario->GetUsuario());
    // NoneExist shows one placeholder row with code "0", which btnAceptarClick refuses. NoProfile
    // and NoneAllowed leave the grid empty, which Aceptar reports through its row count. Failed
    // also leaves the grid empty after its message, and makes the method return false.
    switch (list.status) {
    case ProfileCompanies::Listed:
        for (const CompanyChoice &company : list.companies)
            rows.append({companyCode(company.number), company.name});
        break;
    case ProfileCompanies::NoneExist:
        rows.append({QStringLiteral("0"), QStringLiteral("NO EXISTE")});
        break;
    case ProfileCompanies::Failed:
        messages().information(QStringLiteral("El usuario tiene permisos para ver ninguna empresa."));
        break;
    case ProfileCompanies::NoProfile:
    case ProfileCompanies::NoneAllowed:
        break;
    }
    arrayEmpresa->setArray(rows);
    return list.status != ProfileCompanies::Failed;
}

void TEmpresa::MuestraEmpresaBase()
{
    // Without a base company the field keeps its current text, which is empty on first display.
    if (const std::optional<CompanyChoice> base = baseCompany(*CNX))
        txtEmpresaBase->setText(TBusEmpresa::codeText(base->number) + QStringLiteral(" - ") + base->name.trimmed());
}

void TEmpresa::btnAceptarClick()
{
    if (arrayEmpresa->selectedValue(0).toString().trimmed() == QLatin1String("0")) {
        messages().information(QStringLiteral("Debe crear una empresa."));
        return;
    }
    if (arrayEmpresa->rowCount() == 0) {
        messages().information(QStringLiteral(
            "El usuario tiene permisos para ver ninguna empresa. Avise a su administrador de sistemas ORVE."));
        return;
    }
    // The filter hides every company: there is none to enter.
    if (arrayEmpresa->currentRow() < 0)
        return;
    // The selected code is parsed to a number and formatted again by companyCode, the same form
    // used for the grid rows.
    context().appData.setValue(QStringLiteral("Empresa"), companyCode(companyNumber(arrayEmpresa->selectedValue(0))));
    if (context().chain)
        context().chain->openMainWindow();
    handOver();
}

void TEmpresa::btnSalirClick()
{
    close();
}

void TEmpresa::btnCambiarClick()
{
    TBusEmpresa lookup(context(), this);
    openModal(lookup, HandOver::ConnectionAndCompany);
    // Nothing chosen leaves the base company as it was shown.
    if (lookup.vEmpresa.trimmed().isEmpty())
        return;
    txtEmpresaBase->setText(lookup.vEmpresa + QStringLiteral(" - ") + lookup.vNombre.trimmed());
    // Only the application data changes here; the grid selection is untouched, so a later Aceptar
    // overwrites Empresa with the selected row.
    context().appData.setValue(QStringLiteral("Empresa"), companyCode(companyNumber(lookup.vEmpresa)));
}

} // namespace capa
