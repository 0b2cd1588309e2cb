/*
 * Defines the catalogs' lookup dialogs on top of TLookupDialog. Each constructor passes setUp its
 * object name, caption, optional title, columns and the named results it copies out of the chosen
 * row. Each CargaDatos returns the rows to list. Rows come from the operations service through
 * fromService, from company queries on the dialog's connection, or from fixed lists built by
 * fixedRows. Settings such as Query, Tipo or mostrarColumna are public fields the opener fills in
 * before the dialog initializes.
 */
#include "catalogs/Lookups.h"

#include "data/CourseCatalog.h"
#include "data/MDLOPERACION.h"
#include "framework/ScreenContext.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

#include <functional>

namespace capa {

namespace {

// The numeric picture given to the Id columns and Id results below.
const QString id8 = QStringLiteral("99999999");

QString s(const char *text)
{
    // The literals include accented captions such as "Código", so they are decoded as UTF-8.
    return QString::fromUtf8(text);
}

// Rows from the operations service; none when the screen was made without one.
// Lookups share one shape (id, key, name and spare columns), so their rows are read in that order.
QList<Row> fromService(const ScreenContext &context, const std::function<QList<Row>(const MDLOPERACION &)> &read)
{
    // A screen without an operations service gets an empty list rather than a null dereference.
    return context.oOperacion ? read(*context.oOperacion) : QList<Row>();
}

QList<Row> fixedRows(const QList<QPair<const char *, const char *>> &entries)
{
    QList<Row> rows;
    // Each entry becomes a two-column row, key then name, which matches the Clave and Nombre
    // columns of TBusquedaFija.
    for (const auto &[key, name] : entries)
        rows.append({s(key), s(name)});
    return rows;
}

} // namespace

TBusqueda::TBusqueda(ScreenContext &context, QWidget *parent) : TLookupDialog(context, parent)
{
    setUp(s("TBusqueda"), s("Busqueda"), {},
          {{s("Id"), id8}, {s("Clave")}, {s("Nombre")}, {s("Dato 4"), {}, true}, {s("Dato 5"), {}, true}},
          {{s("vId"), 0, id8}, {s("vClave"), 1}, {s("vNombre"), 2}});
}

void TBusqueda::FormInitialize()
{
    // This is done here, not in the constructor, because the opener sets mostrarColumna after
    // construction; it runs before the base initialization loads the rows.
    browse()->setColumnHidden(0, !mostrarColumna);
    TLookupDialog::FormInitialize();
}

QList<Row> TBusqueda::CargaDatos()
{
    return fromService(context(), [this](const MDLOPERACION &op) { return op.consultaArray(Query).rows; });
}

TBusquedaFija::TBusquedaFija(ScreenContext &context, QWidget *parent) : TLookupDialog(context, parent)
{
    setUp(s("TBusquedaFija"), s("Catalogos S.T.P.S."), {}, {{s("Clave")}, {s("Nombre")}},
          {{s("vClave"), 0}, {s("vNombre"), 1}});
}

QList<Row> TBusquedaFija::CargaDatos()
{
    // The comparison is exact and case-sensitive, so "objetivos" falls through to the training
    // objectives list.
    if (Tipo == QLatin1String("Objetivos"))
        return fixedRows({{"1", "Presencial"}, {"2", "En línea"}, {"3", "Mixta"}});
    if (Tipo == QLatin1String("Puestos"))
        return fromService(context(), [](const MDLOPERACION &op) {
            // The national occupations come from the service's catalog query, with an empty
            // parameter.
            return op.consultaCatalogoData(QStringLiteral("capaPuestosSTPS"), QString()).rows;
        });
    return fixedRows({{"1", "Actualizar y perfeccionar conocimientos y habilidades"},
                      {"2", "Proporcional informacion de nuevas tecnologías"},
                      {"3", "Preparar para ocupar vacantes o puestos de nueva creación"},
                      {"4", "Prevenir riesgos de trabajo"},
                      {"5", "Incremento a la productividad"}});
}

TBusCurso::TBusCurso(ScreenContext &context, QWidget *parent) : TLookupDialog(context, parent)
{
    setUp(s("TBusCurso"), s("Cursos"), s("CATALOGO DE CURSOS"), {{s("Clave")}, {s("Nombre")}, {s("Id"), {}, true}},
          {{s("vClave"), 0}, {s("vNombre"), 1}, {s("vId"), 2, {}, s("0")}});
}

QList<Row> TBusCurso::CargaDatos()
{
    // Courses and cost centres are read for the opener's Empresa over the dialog's connection, not
    // through the operations service.
    return companyCourseChoices(*connection(), Empresa);
}

TBusEmpleados::TBusEmpleados(ScreenContext &context, QWidget *parent) : TLookupDialog(context, parent)
{
    setUp(s("TBusEmpleados"), s("Catálogo de empleados"), {},
          {{s("Código")},
           {s("Nombre")},
           {s("Paterno")},
           {s("Materno")},
           {s("Empresa"), {}, true},
           {s("Nombre Empresa"), {}, true},
           {s("Estatus")}},
          {{s("vCodigo"), 0},
           {s("vNombre"), 1},
           {s("vPaterno"), 2},
           {s("vMaterno"), 3},
           {s("vEmpresa"), 4},
           {s("vEmpresaref"), 5},
           {s("vEstatus"), 6}});
    // The status group goes above the list, with "Activo" checked, so the first load lists active
    // workers only.
    auto *status = new QGroupBox(s("Estatus de empleado"), this);
    status->setObjectName(s("grpEstatus"));
    optActivo = new QRadioButton(s("Ac&tivo"), status);
    optActivo->setObjectName(s("optActivo"));
    optActivo->setChecked(true);
    optActivosBajas = new QRadioButton(s("Activos y &Bajas"), status);
    optActivosBajas->setObjectName(s("optActivosBajas"));
    auto *row = new QHBoxLayout(status);
    row->addWidget(optActivo);
    row->addWidget(optActivosBajas);
    row->addStretch();
    topArea()->addWidget(status);
    // The list follows the option, so terminated workers can be found without reopening the dialog.
    connect(optActivosBajas, &QRadioButton::toggled, this, [this] {
        // Only one button's toggled signal is connected. Toggling fires on both check and uncheck,
        // so each switch reloads once. Before initialization, the dialog's own first load lists
        // the rows.
        if (isInitialized())
            browse()->setArray(CargaDatos());
    });
}

QList<Row> TBusEmpleados::CargaDatos()
{
    // "S" asks the service for active workers and "B" for active and terminated ones.
    const QString status = optActivo->isChecked() ? s("S") : s("B");
    return fromService(context(), [&status](const MDLOPERACION &op) {
        return op.consultaCatalogoData(QStringLiteral("CapaBusquedaEmpleados"), status).rows;
    });
}

TBusCentroCostos::TBusCentroCostos(ScreenContext &context, QWidget *parent) : TLookupDialog(context, parent)
{
    setUp(s("TBusCentroCostos"), s("Empleado"), s("CATALOGO DE CENTROS DE COSTOS"),
          {{s("Código")}, {s("Nombre")}, {s("Num Empresa")}, {s("Empresa")}},
          {{s("vCodigo"), 0}, {s("vNombre"), 1}, {s("vCodigoE"), 2}, {s("vNombreE"), 3}});
}

QList<Row> TBusCentroCostos::CargaDatos()
{
    return companyCostCentreChoices(*connection(), Empresa);
}

TBusActividad::TBusActividad(ScreenContext &context, QWidget *parent) : TLookupDialog(context, parent)
{
    setUp(s("TBusActividad"), s("Actividad"), {},
          {{s("Id"), id8}, {s("Clave")}, {s("Actividad")}, {s("Unidad Medida")}, {s("Equivalencia")}, {s("Vale")}},
          {{s("vId"), 0, id8},
           {s("vClave"), 1},
           {s("vActividad"), 2},
           {s("vUnidadMedida"), 3},
           {s("vEquivalencia"), 4},
           {s("vVale"), 5}});
}

QList<Row> TBusActividad::CargaDatos()
{
    return fromService(context(),
                       [](const MDLOPERACION &op) { return op.capaActividadMedidaConsultaDetalle(QString()).rows; });
}

TBusInstructores::TBusInstructores(ScreenContext &context, QWidget *parent) : TLookupDialog(context, parent)
{
    // vId and vClave both read column 0, so the two results carry the same value.
    setUp(s("TBusInstructores"), s("Busqueda Instructores"), {},
          {{s("Clave"), id8}, {s("Nombre")}, {s("Id Institucion"), id8}, {s("Clave Institucion")}, {s("Institucion")}},
          {{s("vId"), 0},
           {s("vClave"), 0},
           {s("vNombre"), 1},
           {s("vIdInstitucion"), 2},
           {s("vClaveInstitucion"), 3},
           {s("vNombreInstitucion"), 4}});
}

QList<Row> TBusInstructores::CargaDatos()
{
    return fromService(context(), [](const MDLOPERACION &op) {
        return op.consultaArray(QStringLiteral("capaListadoBusInstructor")).rows;
    });
}

TBusInstituciones::TBusInstituciones(ScreenContext &context, QWidget *parent) : TLookupDialog(context, parent)
{
    setUp(s("TBusInstituciones"), s("Busqueda Instituciones"), {},
          {{s("Id"), s("999999")}, {s("Clave")}, {s("Nombre")}},
          {{s("vId"), 0, id8}, {s("vClave"), 1}, {s("vNombre"), 2}});
}

QList<Row> TBusInstituciones::CargaDatos()
{
    return fromService(context(), [](const MDLOPERACION &op) {
        return op.consultaArray(QStringLiteral("capaListadoBusInstituciones")).rows;
    });
}

TBusCatalogoTemarioInterno::TBusCatalogoTemarioInterno(ScreenContext &context, QWidget *parent)
    : TLookupDialog(context, parent)
{
    setUp(s("TBusCatalogoTemarioInterno"), s("Catálogo de temarios internos"), {},
          {{s("Id"), id8}, {s("Clave")}, {s("Nombre")}}, {{s("vId"), 0, id8}, {s("vClave"), 1}, {s("vNombre"), 2}});
}

QList<Row> TBusCatalogoTemarioInterno::CargaDatos()
{
    return fromService(context(), [](const MDLOPERACION &op) { return op.CapaCargaCatalogoTemarioInterno().rows; });
}

} // namespace capa
