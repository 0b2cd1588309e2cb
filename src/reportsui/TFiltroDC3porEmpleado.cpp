/*
 * Lists the company's workers enrolled on a course of the year in the year box, and prints the
 * front or back of their DC-3 certificates through the shared Dc3FilterForm helpers. The
 * constructor builds the all-or-selected choice, the worker list, the variables group and the
 * buttons. FormInitialize loads the company data first and then the workers. m_loadedYear
 * remembers which year the list shows, so leaving the year box reloads the list only when the year
 * really changed.
 */
#include "reportsui/TFiltroDC3porEmpleado.h"

#include "data/Certificates.h"
#include "framework/CatalogWidgets.h"
#include "framework/MessageService.h"
#include "framework/TArrayBrowse.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace capa {

using namespace Qt::Literals::StringLiterals;

TFiltroDC3porEmpleado::TFiltroDC3porEmpleado(ScreenContext &context, QWidget *parent)
    : Dc3FilterForm(context, u"TFiltroDC3porEmpleado"_s, parent)
{
    auto *grpImprimir = new QGroupBox(u"Imprimir"_s, this);
    grpImprimir->setObjectName(u"grpImprimir"_s);
    optTodos = new QRadioButton(u"Todos "_s, grpImprimir);
    optTodos->setObjectName(u"optTodos"_s);
    optTodos->setChecked(true);
    optSeleccionado = new QRadioButton(u"Seleccionado"_s, grpImprimir);
    optSeleccionado->setObjectName(u"optSeleccionado"_s);
    auto *options = new QHBoxLayout(grpImprimir);
    options->addWidget(optTodos);
    options->addWidget(optSeleccionado);

    brwEmpleados = new TArrayBrowse(this);
    brwEmpleados->setObjectName(u"brwEmpleados"_s);
    // The columns follow WorkerColumn in the header, and cargaEmpleados fills each row in that
    // same order.
    brwEmpleados->setColumns({{u"Codigo"_s},
                              {u"Nombre"_s},
                              {u"Paterno"_s},
                              {u"Materno"_s},
                              {u"Activo"_s},
                              {u"CURP"_s},
                              {u"Observaciones"_s}});

    btnGenerarAnverso = widgets::actionButton(this, "btnGenerarAnverso", u"Generar Anverso"_s);
    btnGenerarReverso = widgets::actionButton(this, "btnGenerarReverso", u"Generar Reverso"_s);
    btnSalir = widgets::actionButton(this, "btnSalir", u"Salir"_s);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnGenerarAnverso);
    buttons->addWidget(btnGenerarReverso);
    buttons->addWidget(btnSalir);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(grpImprimir);
    layout->addWidget(brwEmpleados, 1);
    layout->addWidget(variablesGroup());
    layout->addLayout(buttons);
    resize(760, 600);

    connect(btnGenerarAnverso, &QPushButton::clicked, this, &TFiltroDC3porEmpleado::btnGenerarAnversoClick);
    connect(btnGenerarReverso, &QPushButton::clicked, this, &TFiltroDC3porEmpleado::btnGenerarReversoClick);
    connect(btnSalir, &QPushButton::clicked, this, &QDialog::reject);
    // Leaving the year box lists the workers of the year typed.
    connect(txtAnio, &QLineEdit::editingFinished, this, [this] {
        // If the user leaves the box without changing the year, the current list and its selection
        // stay as they are and no new query runs.
        if (anio() != m_loadedYear)
            cargaEmpleados();
    });
}

void TFiltroDC3porEmpleado::FormInitialize()
{
    cargaDatosEmpresa();
    cargaEmpleados();
}

void TFiltroDC3porEmpleado::cargaEmpleados()
{
    QList<QVariantList> rows;
    // The year is recorded before the connection is checked. Without a connection this year still
    // counts as loaded, so the list stays empty until a different year is typed.
    m_loadedYear = anio();
    if (clsConexion *cnx = connection()) {
        const ResultSet workers = dc3EnrolledWorkers(*cnx, Empresa, m_loadedYear);
        for (const RowView row : workers.records()) {
            // The CURP is read once because it fills both its own column and the remark computed
            // from it.
            const QString curp = row.trimmed(u"curp"_s);
            // An "activo" value of "S" shows as "Si"; any other value, blank included, shows as
            // "No".
            rows.append({n8(row.value(u"codigo"_s)), row.trimmed(u"nombre"_s), row.trimmed(u"ap_paterno"_s),
                         row.trimmed(u"ap_materno"_s), row.trimmed(u"activo"_s) == u"S"_s ? u"Si"_s : u"No"_s, curp,
                         curpRemark(curp)});
        }
    }
    brwEmpleados->setArray(rows);
}

void TFiltroDC3porEmpleado::btnGenerarAnversoClick()
{
    // Passes "0" as the course and "S" as the attendance, the same values TFiltroDC3 uses for no
    // chosen course and "Solo asistentes". The option decides whether the whole list or only the
    // current row is printed.
    generaAnversoDeLista(brwEmpleados, optSeleccionado->isChecked(), u"0"_s, u"S"_s);
}

void TFiltroDC3porEmpleado::btnGenerarReversoClick()
{
    generaReverso(false);
}

} // namespace capa
