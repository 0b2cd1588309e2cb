#include "app/TBusEmpresa.h"

#include "data/CompanyCode.h"
#include "data/CompanySelection.h"
#include "data/clsConexion.h"
#include "framework/MessageService.h"
#include "framework/TArrayBrowse.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace capa {

TBusEmpresa::TBusEmpresa(AppContext &context, QWidget *parent) : TForm(context.messages, parent), m_context(context)
{
    CreateForm();
}

void TBusEmpresa::CreateForm()
{
    setObjectName(QStringLiteral("TBusEmpresa"));
    setWindowTitle(QStringLiteral("Empresas"));
    setModal(true);
    // No system menu, so no close box: the dialog ends through its buttons (or Escape, as "Salir").
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    arrayEmpresas = new TArrayBrowse(this);
    arrayEmpresas->setObjectName(QStringLiteral("arrayEmpresas"));
    arrayEmpresas->setColumns({{QStringLiteral("Empresa"), QStringLiteral("999999999")}, {QStringLiteral("Nombre")}});
    arrayEmpresas->setHeaderHeight(36);
    arrayEmpresas->setRowSelector(true);
    arrayEmpresas->setMinimumSize(460, 300);
    connect(arrayEmpresas, &TArrayBrowse::accepted, this, &TBusEmpresa::btnAceptarClick);

    btnAceptar = new QPushButton(QStringLiteral("Aceptar"), this);
    btnAceptar->setObjectName(QStringLiteral("btnAceptar"));
    btnAceptar->setDefault(true);
    connect(btnAceptar, &QPushButton::clicked, this, &TBusEmpresa::btnAceptarClick);
    btnSalir = new QPushButton(QStringLiteral("Salir"), this);
    btnSalir->setObjectName(QStringLiteral("btnSalir"));
    btnSalir->setAutoDefault(false);
    btnSalir->hide();
    connect(btnSalir, &QPushButton::clicked, this, &TBusEmpresa::btnSalirClick);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnAceptar);
    buttons->addWidget(btnSalir);
    auto *main = new QVBoxLayout(this);
    main->addWidget(arrayEmpresas);
    main->addLayout(buttons);
}

void TBusEmpresa::FormInitialize()
{
    CargaEmpresas();
}

QString TBusEmpresa::codeText(qlonglong number)
{
    return applyPicture(number, QStringLiteral("999999999"));
}

void TBusEmpresa::CargaEmpresas()
{
    QList<QVariantList> rows;
    if (const std::optional<QList<CompanyChoice>> companies = allCompanies(*connection()))
        for (const CompanyChoice &company : *companies)
            rows.append({company.number, company.name});
    arrayEmpresas->setArray(rows);
}

// The opener's connection when it handed one over, else one of the dialog's own.
clsConexion *TBusEmpresa::connection()
{
    return connectionTo(m_context.backend);
}

void TBusEmpresa::btnAceptarClick()
{
    // With no row there is nothing to store: the dialog ends as "Salir" does.
    if (arrayEmpresas->currentRow() < 0) {
        btnSalirClick();
        return;
    }
    // A refused change has been reported; the dialog stays for another choice.
    if (!setBaseCompany(*connection(), arrayEmpresas->selectedValue(0).toLongLong()))
        return;
    vEmpresa = codeText(arrayEmpresas->selectedValue(0).toLongLong());
    vNombre = arrayEmpresas->selectedValue(1).toString();
    accept();
}

void TBusEmpresa::btnSalirClick()
{
    vEmpresa.clear();
    vNombre.clear();
    QDialog::reject();
}

void TBusEmpresa::reject()
{
    btnSalirClick();
}

} // namespace capa
