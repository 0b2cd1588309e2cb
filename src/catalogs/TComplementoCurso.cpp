#include "catalogs/TComplementoCurso.h"

#include "catalogs/Lookups.h"
#include "data/MDLOPERACION.h"
#include "framework/MessageService.h"
#include "framework/ReportOutput.h"
#include "framework/ScreenContext.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace capa {

namespace {

QString s(const char *text)
{
    return QString::fromUtf8(text);
}

QLineEdit *field(QWidget *parent, const char *name, bool editable)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setReadOnly(!editable);
    if (!editable)
        edit->setFocusPolicy(Qt::NoFocus);
    return edit;
}

} // namespace

TComplementoCurso::TComplementoCurso(ScreenContext &context, QWidget *parent) : TCatalogForm(context, parent)
{
    auto *header = new QWidget(this);
    lblIdCurso = new QLabel(header);
    lblIdCurso->setObjectName(s("lblIdCurso"));
    lblCurso = new QLabel(header);
    lblCurso->setObjectName(s("lblCurso"));
    lblActividad = new QLabel(header);
    lblActividad->setObjectName(s("lblActividad"));
    auto *headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(0, 0, 0, 0);
    for (QLabel *label : {lblIdCurso, lblCurso, lblActividad}) {
        QFont bold = label->font();
        bold.setBold(true);
        label->setFont(bold);
        headerRow->addWidget(label);
    }
    headerRow->addStretch();

    CatalogLayout layout;
    layout.objectName = s("TComplementoCurso");
    layout.caption = s("Complemento de Curso");
    layout.listName = s("arrayContenido");
    layout.columns = {{s("Id"), s("99999999"), false, 60},
                      {s("Nombre"), {}, false, 200},
                      {s("ID Actividad"), s("99999999"), false, 80},
                      {s("Clave"), {}, false, 70},
                      {s("Nombre Actividad"), {}, false, 170},
                      {s("Unidad Medida"), {}, false, 100},
                      {s("Equivalencia"), {}, false, 90},
                      {s("Créditos"), {}, false, 70}};
    layout.header = header;
    layout.detail = CreateDetail();
    layout.idField = txtId;
    layout.keyColumn = 1;
    layout.keyField = txtNombre;
    setUpCatalog(layout);
    resize(900, 600);
}

QGroupBox *TComplementoCurso::CreateDetail()
{
    grpContenido = new QGroupBox(s("Contenido del Curso"), this);
    grpContenido->setObjectName(s("grpContenido"));
    txtId = field(grpContenido, "txtId", false);
    txtId->setMaximumWidth(100);
    txtNombre = field(grpContenido, "txtNombre", true);
    txtNombre->setMaxLength(250);
    txtIdActividad = field(grpContenido, "txtIdActividad", false);
    txtClave = field(grpContenido, "txtClave", false);
    txtActividad = field(grpContenido, "txtActividad", false);
    txtUnidadMedida = field(grpContenido, "txtUnidadMedida", false);
    txtEquivalencia = field(grpContenido, "txtEquivalencia", false);
    txtCreditos = field(grpContenido, "txtCreditos", false);
    btnActividad = new QToolButton(grpContenido);
    btnActividad->setObjectName(s("btnActividad"));
    btnActividad->setText(s("…"));
    btnActividad->setToolTip(s("Buscar actividad"));
    connect(btnActividad, &QToolButton::clicked, this, &TComplementoCurso::btnActividadClick);

    auto *grid = new QGridLayout(grpContenido);
    auto *idRow = new QHBoxLayout;
    idRow->addWidget(txtId);
    idRow->addWidget(new QLabel(s("Consecutivo Automático"), grpContenido));
    idRow->addStretch();
    grid->addWidget(new QLabel(s("Id"), grpContenido), 0, 0);
    grid->addLayout(idRow, 0, 1, 1, 3);
    auto *name = new QLabel(s("&Nombre *"), grpContenido);
    name->setBuddy(txtNombre);
    grid->addWidget(name, 1, 0);
    grid->addWidget(txtNombre, 1, 1, 1, 3);
    auto *activity = new QHBoxLayout;
    activity->addWidget(txtIdActividad);
    activity->addWidget(txtClave);
    activity->addWidget(btnActividad);
    grid->addWidget(new QLabel(s("Actividad *"), grpContenido), 2, 0);
    grid->addLayout(activity, 2, 1);
    grid->addWidget(new QLabel(s("Nombre Actividad"), grpContenido), 2, 2);
    grid->addWidget(txtActividad, 2, 3);
    grid->addWidget(new QLabel(s("Unidad Medida"), grpContenido), 3, 0);
    grid->addWidget(txtUnidadMedida, 3, 1);
    grid->addWidget(new QLabel(s("Equivalencia"), grpContenido), 3, 2);
    grid->addWidget(txtEquivalencia, 3, 3);
    grid->addWidget(new QLabel(s("Creditos (Valor)"), grpContenido), 4, 0);
    grid->addWidget(txtCreditos, 4, 1);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 2);
    return grpContenido;
}

void TComplementoCurso::FormInitialize()
{
    lblIdCurso->setText(idCurso);
    lblCurso->setText(NombreCurso);
    lblActividad->setText(idActividad);
    TCatalogForm::FormInitialize();
    setWindowTitle(s("Complemento de Curso"));
    // Nothing to edit until "Nuevo" or a row is chosen.
    grpContenido->setEnabled(list()->currentRow() >= 0);
}

QList<Row> TComplementoCurso::loadList()
{
    // Without a course there are no lines to read.
    if (!context().oOperacion || idCurso.trimmed().isEmpty())
        return {};
    return context().oOperacion->capaActividadMedidaDetalleLista(s("Lista"), idCurso).rows;
}

void TComplementoCurso::clearDetail()
{
    for (QLineEdit *e :
         {txtId, txtNombre, txtIdActividad, txtClave, txtActividad, txtUnidadMedida, txtEquivalencia, txtCreditos})
        e->clear();
}

void TComplementoCurso::newRecord()
{
    grpContenido->setEnabled(true);
}

void TComplementoCurso::showRecord(int row)
{
    if (!context().oOperacion)
        return;
    const QString id = list()->value(row, 0).toString().trimmed();
    const QList<Row> rows = context().oOperacion->capaActividadMedidaDetalleLista(s("Detalle"), id).rows;
    grpContenido->setEnabled(true);
    if (rows.isEmpty())
        return;
    const Row &d = rows.first();
    txtId->setText(id);
    QLineEdit *fields[] = {txtNombre,       txtIdActividad,  txtClave,   txtActividad,
                           txtUnidadMedida, txtEquivalencia, txtCreditos};
    for (int i = 0; i < 7; ++i)
        fields[i]->setText(d.value(i + 1).isNull() ? QString() : d.value(i + 1).toString().trimmed());
}

bool TComplementoCurso::checkRecord()
{
    QString problem;
    if (txtNombre->text().trimmed().isEmpty())
        problem = s("Debe indicar un nombre de complemento.");
    else if (txtIdActividad->text().trimmed().isEmpty())
        problem = s("Debe indicar una clave de actividad.");
    if (problem.isEmpty())
        return true;
    messages().stop(problem);
    messages().stop(s("Los campos marcados con * son requeridos."));
    return false;
}

bool TComplementoCurso::saveRecord(bool)
{
    const MDLOPERACION *op = context().oOperacion;
    const QString nombre = txtNombre->text().trimmed();
    const bool saved =
        op && (isNew() ? op->capaActividadMedidaDetalleInsertar(txtIdActividad->text(), nombre, txtClave->text(),
                                                                txtActividad->text(), txtUnidadMedida->text(),
                                                                txtEquivalencia->text(), txtCreditos->text(), idCurso)
                       : op->capaActividadMedidaDetalleActualizar(
                             txtId->text(), nombre, txtIdActividad->text(), txtClave->text(), txtActividad->text(),
                             txtUnidadMedida->text(), txtEquivalencia->text(), txtCreditos->text()));
    if (!saved)
        messages().stop(s("No se pudo realizar la operacion."));
    return saved;
}

bool TComplementoCurso::deleteRecord()
{
    if (context().oOperacion && context().oOperacion->capaActividadMedidaDetalleEliminar(txtId->text()))
        return true;
    messages().stop(s("No se pudo realizar la operacion."));
    return false;
}

void TComplementoCurso::printCatalog()
{
    if (!context().oOperacion)
        return;
    QList<ReportVariable> variables = companyReportVariables(context());
    variables.append({s("ORVE"), s("CLAVE"), QLatin1Char('\'') + idCurso + QLatin1Char('\'')});
    variables.append({s("ORVE"), s("CURSO"), QLatin1Char('\'') + NombreCurso + QLatin1Char('\'')});
    printReport(context(), s("capaCatalogoUnidadMedidaPorCurso.fr3"),
                context().oOperacion->capaActividadMedidaDetalleReporte(idCurso), variables);
}

void TComplementoCurso::btnActividadClick()
{
    TBusActividad lookup(context(), this);
    openModal(lookup);
    txtIdActividad->setText(lookup.vId.trimmed());
    txtClave->setText(lookup.vClave.trimmed());
    txtActividad->setText(lookup.value(s("vActividad")).trimmed());
    txtUnidadMedida->setText(lookup.value(s("vUnidadMedida")).trimmed());
    const QString equivalence = lookup.value(s("vEquivalencia"));
    txtEquivalencia->setText(equivalence.isEmpty() ? QString() : QString::number(equivalence.toDouble(), 'f', 2));
    txtCreditos->setText(lookup.value(s("vVale")));
}

} // namespace capa
