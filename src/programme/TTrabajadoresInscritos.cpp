/*
 * Shows, read only, the workers enrolled on one scheduled course. The constructor lays out a
 * seven-column browse and a close button, and FormInitialize fills the browse from
 * obtenTrabajadoresInscritos, using the trimmed `programacion` text set by the opener.
 */
#include "programme/TTrabajadoresInscritos.h"

#include "data/MDLOPERACION.h"
#include "framework/ScreenContext.h"
#include "framework/TArrayBrowse.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace capa {

using namespace Qt::Literals::StringLiterals;

TTrabajadoresInscritos::TTrabajadoresInscritos(ScreenContext &context, QWidget *parent)
    : TForm(context.messages, parent), m_context(context)
{
    setObjectName(u"TTrabajadoresInscritos"_s);
    setWindowTitle(u"Trabajadores Inscritos"_s);
    arrayTrabajadores = new TArrayBrowse(this);
    arrayTrabajadores->setObjectName(u"arrayTrabajadores"_s);
    arrayTrabajadores->setColumns({{u"Empresa"_s, u"99999999"_s},
                                   {u"Código"_s, u"999999999"_s},
                                   {u"Nombre"_s},
                                   {u"Paterno"_s},
                                   {u"Materno"_s},
                                   {u"Departamento"_s},
                                   {u"Actividad"_s}});
    arrayTrabajadores->setRowSelector(true);
    btnSalir = new QPushButton(u"&Salir"_s, this);
    btnSalir->setObjectName(u"btnSalir"_s);
    btnSalir->setAutoDefault(false);
    // Salir closes the dialog directly through QDialog::close.
    connect(btnSalir, &QPushButton::clicked, this, &QDialog::close);

    auto *footer = new QHBoxLayout;
    footer->addStretch();
    footer->addWidget(btnSalir);
    auto *main = new QVBoxLayout(this);
    main->addWidget(arrayTrabajadores, 1);
    main->addLayout(footer);
    resize(900, 520);
}

void TTrabajadoresInscritos::FormInitialize()
{
    // Without a programacion or an operations service the empty result set is shown, so the browse
    // never keeps an earlier course's workers.
    ResultSet workers;
    if (const MDLOPERACION *service = m_context.oOperacion; service && !programacion.trimmed().isEmpty())
        workers = service->obtenTrabajadoresInscritos(programacion.trimmed());
    // project picks the service's columns in the same order as the browse's seven headings.
    arrayTrabajadores->setArray(workers.project(
        {u"empresa"_s, u"codigo"_s, u"nombre"_s, u"ap_paterno"_s, u"ap_materno"_s, u"departamento"_s, u"actividad"_s}));
}

} // namespace capa
