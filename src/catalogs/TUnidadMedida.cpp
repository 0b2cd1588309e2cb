#include "catalogs/TUnidadMedida.h"

#include "catalogs/CatalogWidgets.h"
#include "data/MDLOPERACION.h"
#include "framework/MaskedInputs.h"
#include "framework/MessageService.h"
#include "framework/ReportOutput.h"
#include "framework/ScreenContext.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace capa {

using namespace widgets;

namespace {

// Positions (from 0) in the rows of capaActividadMedidaConsultaLista and …ConsultaDetalle.
enum Column { colId = 0, colClave, colActividad, colUnidad, colEquivalencia, colCreditos };

QString text(const QVariant &value)
{
    return value.isNull() ? QString() : value.toString().trimmed();
}

void showNumber(TNumberEdit *edit, const QVariant &value)
{
    if (value.isNull() || text(value).isEmpty())
        edit->clear();
    else
        edit->setValue(value);
}

// What the procedures receive for a number: empty for none, else its canonical text.
QString numberText(const TNumberEdit *edit)
{
    return edit->text().trimmed().isEmpty() ? QString() : edit->valueText();
}

} // namespace

TUnidadMedida::TUnidadMedida(ScreenContext &context, QWidget *parent) : TCatalogForm(context, parent)
{
    QGroupBox *detail = CreateDetail();
    CatalogLayout layout;
    layout.objectName = QStringLiteral("TUnidadMedida");
    layout.caption = QStringLiteral("Unidad de Medida");
    layout.listName = QStringLiteral("arrayUnidadMedida");
    layout.columns = {{QStringLiteral("Id"), QStringLiteral("99999999"), false, 80},
                      {QStringLiteral("Clave"), {}, false, 100},
                      {QStringLiteral("Actividad"), {}, false, 280},
                      {QStringLiteral("Unidad Medida"), {}, false, 140},
                      {QStringLiteral("Equivalencia"), {}, false, 100},
                      {QStringLiteral("Valor (Créditos)"), {}, false, 110}};
    layout.detail = detail;
    layout.idField = txtId;
    layout.keyColumn = 1;
    layout.keyField = txtClave;
    setUpCatalog(layout);
    setInputs({txtEquivalencia, txtCreditos});
    resize(900, 560);
}

QGroupBox *TUnidadMedida::CreateDetail()
{
    auto *detail = named(new QGroupBox(QStringLiteral("Datos"), this), "grpDatos");
    txtId = idField(detail);
    txtClave = upperCase(lineEdit(detail, "txtClave", 20));
    txtClave->setMaximumWidth(160);
    txtActividad = upperCase(lineEdit(detail, "txtActividad", 150));
    txtUnidadMedida = upperCase(lineEdit(detail, "txtUnidadMedida", 60));
    txtEquivalencia = named(new TNumberEdit(QStringLiteral("Equivalencia"), QStringLiteral("9999999999.9999"), detail),
                            "txtEquivalencia");
    txtCreditos = named(new TNumberEdit(QStringLiteral("Creditos (Valor)"), QStringLiteral("999999999999.99"), detail),
                        "txtCreditos");

    auto *grid = new QGridLayout(detail);
    grid->addWidget(caption(detail, QStringLiteral("Consecutivo Automático"), txtId), 0, 0);
    grid->addWidget(txtId, 0, 1);
    grid->addWidget(caption(detail, QStringLiteral("Cla&ve *"), txtClave), 1, 0);
    grid->addWidget(txtClave, 1, 1);
    grid->addWidget(caption(detail, QStringLiteral("&Actividad *"), txtActividad), 2, 0);
    grid->addWidget(txtActividad, 2, 1, 1, 3);
    grid->addWidget(caption(detail, QStringLiteral("&Unidad Medida"), txtUnidadMedida), 3, 0);
    grid->addWidget(txtUnidadMedida, 3, 1);
    grid->addWidget(caption(detail, QStringLiteral("E&quivalencia"), txtEquivalencia), 4, 0);
    grid->addWidget(txtEquivalencia, 4, 1);
    grid->addWidget(caption(detail, QStringLiteral("C&reditos (Valor)"), txtCreditos), 4, 2);
    grid->addWidget(txtCreditos, 4, 3);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    return detail;
}

OptionPermissions TUnidadMedida::optionTable() const
{
    return OptionPermissions(QList<OptionRule>{});
}

QList<Row> TUnidadMedida::loadList()
{
    return context().oOperacion ? context().oOperacion->capaActividadMedidaConsultaDetalle(QString()).rows : QList<Row>();
}

void TUnidadMedida::clearDetail()
{
    for (QLineEdit *e : {txtId, txtClave, txtActividad, txtUnidadMedida, static_cast<QLineEdit *>(txtEquivalencia),
                         static_cast<QLineEdit *>(txtCreditos)})
        e->clear();
}

void TUnidadMedida::showRecord(int row)
{
    if (!context().oOperacion)
        return;
    const QString id = list()->displayText(row, colId);
    const QList<Row> rows = context().oOperacion->capaActividadMedidaConsultaDetalle(id).rows;
    if (rows.isEmpty())
        return;
    const Row &r = rows.first();
    txtId->setText(text(r.value(colId)));
    txtClave->setText(text(r.value(colClave)));
    txtActividad->setText(text(r.value(colActividad)));
    txtUnidadMedida->setText(text(r.value(colUnidad)));
    showNumber(txtEquivalencia, r.value(colEquivalencia));
    showNumber(txtCreditos, r.value(colCreditos));
}

bool TUnidadMedida::checkRecord()
{
    if (txtClave->text().trimmed().isEmpty() || txtActividad->text().trimmed().isEmpty()) {
        messages().stop(QStringLiteral("Los campos marcados con * son requeridos."));
        return false;
    }
    return true;
}

void TUnidadMedida::failed()
{
    messages().stop(QStringLiteral("No se pudo realizar la operacion."));
    clearDetail();
    reloadList();
}

bool TUnidadMedida::saveRecord(bool)
{
    const MDLOPERACION *service = context().oOperacion;
    const QString key = txtClave->text().trimmed().toUpper();
    const QString activity = txtActividad->text().trimmed().toUpper();
    const QString unit = txtUnidadMedida->text().trimmed().toUpper();
    const bool saved =
        service &&
        (isNew() ? service->capaActividadMedidaInsertar(key, activity, unit, numberText(txtEquivalencia),
                                                        numberText(txtCreditos))
                 : service->capaActividadMedidaActualizar(txtId->text().trimmed(), key, activity, unit,
                                                          numberText(txtEquivalencia), numberText(txtCreditos)));
    if (!saved)
        failed();
    return saved;
}

bool TUnidadMedida::deleteRecord()
{
    const MDLOPERACION *service = context().oOperacion;
    if (service && service->capaActividadMedidaEliminar(txtId->text().trimmed()))
        return true;
    failed();
    return false;
}

void TUnidadMedida::printCatalog()
{
    if (context().oOperacion)
        printWithCompanyData(context(), QStringLiteral("capaCatalogoUnidadMedida.fr3"),
                             context().oOperacion->capaActividadMedidaReporte());
}

} // namespace capa
