/*
 * Lists the company's workers and prints the development-record report for the one selected.
 * FormInitialize adds a printer menu and fills the browse. btnGenerarClick reads the worker code
 * from column 0 of the current row and opens a report preview that deletes itself when closed. The
 * latest preview is kept for lastPreview.
 */
#include "programme/TREGISTRODESARROLLO.h"

#include "data/CompanyCode.h"
#include "data/OnTheJobTraining.h"
#include "data/clsConexion.h"
#include "framework/CatalogWidgets.h"
#include "framework/MessageService.h"
#include "framework/ScreenContext.h"
#include "framework/TArrayBrowse.h"
#include "reportsui/TCrystalPreview.h"

#include <QHBoxLayout>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace capa {

using namespace widgets;
using namespace Qt::Literals::StringLiterals;

namespace {

// Report definition opened by btnGenerarClick.
const QString report = u"rptCapaCertificacionSR.rpt"_s;

} // namespace

TREGISTRODESARROLLO::TREGISTRODESARROLLO(ScreenContext &context, QWidget *parent)
    : TForm(context.messages, parent), m_context(context)
{
    CreateForm();
}

void TREGISTRODESARROLLO::CreateForm()
{
    setObjectName(u"TREGISTRODESARROLLO"_s);
    setWindowTitle(u"Record of Professional Development"_s);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    arrayEmpleados = named(new TArrayBrowse(this), "arrayEmpleados");
    arrayEmpleados->setColumns({{u"Codigo"_s, u"99999999"_s, false, 80},
                                {u"Nombre"_s, {}, false, 160},
                                {u"Paterno"_s, {}, false, 140},
                                {u"Materno"_s, {}, false, 140},
                                {u"Activo"_s, {}, false, 60}});
    arrayEmpleados->setRowSelector(true);

    btnGenerar = actionButton(this, "btnGenerar", u"&Generar "_s, 110);
    btnSalir = actionButton(this, "btnSalir", u"&Salir"_s, 110);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnGenerar);
    buttons->addWidget(btnSalir);
    auto *main = new QVBoxLayout(this);
    main->addWidget(arrayEmpleados, 1);
    main->addLayout(buttons);

    connect(btnGenerar, &QPushButton::clicked, this, &TREGISTRODESARROLLO::btnGenerarClick);
    connect(btnSalir, &QPushButton::clicked, this, &QWidget::close);
    resize(680, 520);
}

clsConexion *TREGISTRODESARROLLO::connection()
{
    return connectionTo(m_context.backend);
}

void TREGISTRODESARROLLO::FormInitialize()
{
    auto *menuBar = new QMenuBar(this);
    QMenu *printer = menuBar->addMenu(u"Impresora"_s);
    printer->setObjectName(u"mnuImpresora"_s);
    printer->addAction(u"&Configurar Impresora"_s, this, &TREGISTRODESARROLLO::mnuConfigurarImpresoraClick);
    printer->addSeparator();
    printer->addAction(u"&Salir"_s, this, &QWidget::close);
    // layout() is the vertical layout made in CreateForm, which the constructor always runs before
    // this.
    layout()->setMenuBar(menuBar);

    QList<Row> rows;
    const ResultSet workers = developmentRecordWorkers(*connection(), Empresa); // held while its rows are read
    // The code is kept as loaded; "activo" becomes "Si" only for "S", and "No" for anything else.
    for (const RowView w : workers.records())
        rows.append({w.value(u"codigo"_s), w.trimmed(u"nombre"_s), w.trimmed(u"ap_paterno"_s),
                     w.trimmed(u"ap_materno"_s), w.trimmed(u"activo"_s) == u"S"_s ? u"Si"_s : u"No"_s});
    arrayEmpleados->setArray(rows);
}

void TREGISTRODESARROLLO::mnuConfigurarImpresoraClick()
{
    m_printer.configure(this);
}

void TREGISTRODESARROLLO::btnGenerarClick()
{
    const int row = arrayEmpleados->currentRow();
    // An empty list and a list with no current row both get the same message.
    if (arrayEmpleados->rowCount() == 0 || row < 0) {
        messages().information(u"No existen empleados para generar el reporte."_s);
        return;
    }
    auto *preview = new TCrystalPreview(m_context, this);
    preview->setAttribute(Qt::WA_DeleteOnClose);
    preview->Empresa = Empresa;
    preview->cReport = TCrystalPreview::definitionPath(report);
    // On failure the preview is deleted before it is shown, and no parameters are sent.
    if (!preview->Crea()) { // reported
        delete preview;
        return;
    }
    preview->Parametro(u"empresa"_s, companyNumber(Empresa));
    // Column 0 holds the worker code; a value that does not convert sends 0.
    preview->Parametro(u"codigo"_s, arrayEmpleados->value(row, 0).toLongLong());
    preview->WMSize(400, 400);
    preview->Show(1);
    m_preview = preview;
}

TCrystalPreview *TREGISTRODESARROLLO::lastPreview() const
{
    return m_preview;
}

} // namespace capa
