#pragma once

#include "framework/TLookupDialog.h"

class QRadioButton;

namespace capa {

// The lookup dialogs of the catalogs: each declares its caption, columns and results, and where its
// rows come from. The opener sets the inputs, shows the dialog modally and reads the results.

// The generic lookup over a list procedure of the company (id, key, name and two more columns).
class TBusqueda : public TLookupDialog {
    Q_OBJECT
public:
    explicit TBusqueda(ScreenContext &context, QWidget *parent = nullptr);
    QString Query;               // the list procedure
    bool mostrarColumna = false; // shows the Id column

protected:
    void FormInitialize() override;
    QList<Row> CargaDatos() override;
};

// The fixed catalogues of the labour authority, chosen by Tipo: "Objetivos" (the training modalities),
// "Puestos" (the national occupations) or anything else (the training objectives).
class TBusquedaFija : public TLookupDialog {
    Q_OBJECT
public:
    explicit TBusquedaFija(ScreenContext &context, QWidget *parent = nullptr);
    QString Tipo;

protected:
    QList<Row> CargaDatos() override;
};

// The company's courses; "Salir" leaves vId "0".
class TBusCurso : public TLookupDialog {
    Q_OBJECT
public:
    explicit TBusCurso(ScreenContext &context, QWidget *parent = nullptr);

protected:
    QList<Row> CargaDatos() override;
};

// The workers: active ones, or active and terminated ones (the status option reloads the list).
class TBusEmpleados : public TLookupDialog {
    Q_OBJECT
public:
    explicit TBusEmpleados(ScreenContext &context, QWidget *parent = nullptr);

protected:
    QList<Row> CargaDatos() override;

private:
    QRadioButton *optActivo;
    QRadioButton *optActivosBajas;
};

// The company's cost centres.
class TBusCentroCostos : public TLookupDialog {
    Q_OBJECT
public:
    explicit TBusCentroCostos(ScreenContext &context, QWidget *parent = nullptr);

protected:
    QList<Row> CargaDatos() override;
};

// The income-tax activities with their unit of measure, equivalence and credits.
class TBusActividad : public TLookupDialog {
    Q_OBJECT
public:
    explicit TBusActividad(ScreenContext &context, QWidget *parent = nullptr);

protected:
    QList<Row> CargaDatos() override;
};

// The instructors with their institution.
class TBusInstructores : public TLookupDialog {
    Q_OBJECT
public:
    explicit TBusInstructores(ScreenContext &context, QWidget *parent = nullptr);

protected:
    QList<Row> CargaDatos() override;
};

// The institutions.
class TBusInstituciones : public TLookupDialog {
    Q_OBJECT
public:
    explicit TBusInstituciones(ScreenContext &context, QWidget *parent = nullptr);

protected:
    QList<Row> CargaDatos() override;
};

// The company's internal syllabi.
class TBusCatalogoTemarioInterno : public TLookupDialog {
    Q_OBJECT
public:
    explicit TBusCatalogoTemarioInterno(ScreenContext &context, QWidget *parent = nullptr);

protected:
    QList<Row> CargaDatos() override;
};

} // namespace capa
