#include "catalogs/TCurso.h"

#include "catalogs/Lookups.h"
#include "catalogs/TComplementoCurso.h"
#include "data/MDLOPERACION.h"
#include "data/TAdoDataSource.h"
#include "framework/MaskedInputs.h"
#include "framework/MessageService.h"
#include "framework/ReportOutput.h"
#include "framework/ScreenContext.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

namespace capa {

namespace {

// Positions in the detail row of CapaObtenDetalleDeCurso.
enum DetailColumn {
    colId = 1,
    colClave = 2,
    colNombre = 3,
    colHoras = 4,
    colCosto = 5,
    colEstatus = 6,
    colCapacidad = 7,
    colIdTemario = 8,
    colTemario = 9,
    colIdTipoCurso = 10,
    colTipoCurso = 11,
    colStps = 12,
    colAutomatico = 14,
    colClaveArea = 15,
    colArea = 16,
    colPuntos = 18,
    colObjetivo = 19,
    colMatriz = 21,
    colClaveStps = 22,
    colIdTemarioInterno = 23,
    colClaveTemarioInterno = 24,
    colNombreTemarioInterno = 25,
    colOrdenTipoCurso = 26,
};

constexpr int maxTextLength = 250; // name and objective, as the table holds them

QString text(const Row &row, int column)
{
    return row.value(column).isNull() ? QString() : row.value(column).toString();
}

} // namespace

TCurso::TCurso(ScreenContext &context, QWidget *parent) : TCatalogForm(context, parent)
{
    CreateForm();
}

void TCurso::FormInitialize()
{
    CargaActividades();
    TCatalogForm::FormInitialize();
    const bool isr = isIsrCustomer(context());
    grpActividad->setVisible(isr);
    btnComplementoISR->setVisible(isr);
}

OptionPermissions TCurso::optionTable() const
{
    return OptionPermissions({{{QStringLiteral("C1")}, {btnNuevo}},
                              {{QStringLiteral("C2")}, {btnGuardar, btnComplementoISR}},
                              {{QStringLiteral("C3")}, {btnEliminar}},
                              {{QStringLiteral("C4")}, {btnImprimir, btnImprimirTemario}}});
}

void TCurso::CargaActividades()
{
    cmbActividad->clear();
    if (context().oOperacion)
        for (const Row &row : context().oOperacion->capaActividadMedidaConsultaDetalle(QString()).rows)
            cmbActividad->addItem(row.value(1).toString().trimmed());
    cmbActividad->setCurrentIndex(cmbActividad->count() > 0 ? 0 : -1);
}

QList<Row> TCurso::loadList()
{
    return context().oOperacion ? context().oOperacion->consultaArray(QStringLiteral("capaListadoBusCursos")).rows
                                : QList<Row>();
}

void TCurso::clearDetail()
{
    // The yes/no choices, the status and the activity keep what they show.
    for (QLineEdit *e :
         {txtId, txtClave, txtClaveSTPS, txtIdTipoCurso, txtTipoCurso, txtClaveAreaTematica, txtAreaTematica,
          txtIdTemarioInterno, txtClaveTemarioInterno, txtNombreTemarioInterno, txtIdTemario, txtTemario})
        e->clear();
    txtNombre->clear();
    txtObjetivoCurso->clear();
    for (TNumberEdit *e : {txtPuntaje, txtcosto, txtHoras, txtCapacidad, txtOrdenTipoCurso})
        e->setValue(0);
}

void TCurso::setFlag(QButtonGroup *pair, QRadioButton *yes, QRadioButton *no, const QString &stored, bool unknownIsYes)
{
    const QString value = stored.trimmed();
    if (value == QLatin1String("S") || value == QLatin1String("N") || unknownIsYes) {
        (value == QLatin1String("N") ? no : yes)->setChecked(true);
        return;
    }
    // Neither choice: an exclusive group cannot uncheck its last button.
    pair->setExclusive(false);
    yes->setChecked(false);
    no->setChecked(false);
    pair->setExclusive(true);
}

QString TCurso::flag(const QRadioButton *yes)
{
    return yes->isChecked() ? QStringLiteral("S") : QStringLiteral("N");
}

void TCurso::showRecord(int row)
{
    if (!context().oOperacion)
        return;
    const QString id = list()->value(row, 0).toString().trimmed();
    const QList<Row> rows = context().oOperacion->CapaObtenDetalleDeCurso(id).rows;
    if (rows.isEmpty())
        return;
    const Row &d = rows.first();
    txtId->setText(text(d, colId).trimmed());
    txtClave->setText(text(d, colClave));
    txtNombre->setPlainText(text(d, colNombre));
    txtHoras->setValue(d.value(colHoras));
    txtcosto->setValue(d.value(colCosto));
    cmbEstatus->setCurrentText(text(d, colEstatus).trimmed());
    txtCapacidad->setValue(d.value(colCapacidad));
    txtIdTemario->setText(text(d, colIdTemario).trimmed());
    txtTemario->setText(text(d, colTemario));
    txtIdTipoCurso->setText(text(d, colIdTipoCurso).trimmed());
    txtTipoCurso->setText(text(d, colTipoCurso));
    setFlag(grpStps, optSi, optNo, text(d, colStps), true);
    setFlag(grpAutomatico, optAutSi, optAutNo, text(d, colAutomatico), true);
    txtClaveAreaTematica->setText(text(d, colClaveArea).trimmed());
    txtAreaTematica->setText(text(d, colArea));
    const QString points = text(d, colPuntos).trimmed();
    txtPuntaje->setValue(points.isEmpty() ? QVariant(0) : d.value(colPuntos));
    txtObjetivoCurso->setPlainText(text(d, colObjetivo));
    setFlag(grpMatriz, optMatrizSi, optMatrizNo, text(d, colMatriz), false);
    txtClaveSTPS->setText(text(d, colClaveStps));
    txtIdTemarioInterno->setText(text(d, colIdTemarioInterno).trimmed());
    txtClaveTemarioInterno->setText(text(d, colClaveTemarioInterno));
    txtNombreTemarioInterno->setText(text(d, colNombreTemarioInterno));
    txtOrdenTipoCurso->setValue(d.value(colOrdenTipoCurso));
}

void TCurso::CalculaCostoTotal()
{
    txtCostoTotal->setText(QString::number(txtcosto->value() * txtCapacidad->value(), 'f', 2));
}

bool TCurso::checkRecord()
{
    const auto refuse = [this](const QString &message) {
        messages().stop(message);
        return false;
    };
    if (txtClave->text().trimmed().isEmpty() || txtNombre->toPlainText().trimmed().isEmpty())
        return refuse(QStringLiteral("Los campos marcados con * son requeridos."));
    if (txtIdTemario->text().trimmed().isEmpty())
        return refuse(QStringLiteral("Debe crear un temario para el curso."));
    if (txtIdTipoCurso->text().trimmed().isEmpty())
        return refuse(QStringLiteral("Debe crear un tipo de curso."));
    if (txtClaveTemarioInterno->text().trimmed().isEmpty())
        return refuse(QStringLiteral("Debe indicar un temario interno para el curso."));
    if (txtClaveAreaTematica->text().trimmed().isEmpty())
        return refuse(QStringLiteral("Debe indicar un área temática para el curso."));
    if (txtNombre->toPlainText().trimmed().size() > maxTextLength)
        return refuse(QStringLiteral("El nombre del curso admite como máximo %1 caracteres.").arg(maxTextLength));
    if (txtObjetivoCurso->toPlainText().trimmed().size() > maxTextLength)
        return refuse(QStringLiteral("El objetivo del curso admite como máximo %1 caracteres.").arg(maxTextLength));
    return true;
}

qlonglong TCurso::idActividad() const
{
    if (!context().oOperacion)
        return 0;
    const OpenQuery query = context().oOperacion->capaObtenIdMedidaActualizar(cmbActividad->currentText());
    return query && query->RecCount() > 0 ? query->FieldGet(0).toString().trimmed().toLongLong() : 0;
}

CourseRecord TCurso::record() const
{
    CourseRecord c;
    c.idCurso = txtId->text().trimmed().toLongLong();
    c.clave = txtClave->text().trimmed();
    c.nombre = txtNombre->toPlainText().trimmed();
    c.tothoras = txtHoras->value();
    c.costoPersona = txtcosto->value();
    c.estatus = cmbEstatus->currentText();
    c.capacidad = static_cast<qlonglong>(txtCapacidad->value());
    c.idTemario = txtIdTemario->text().trimmed().toLongLong();
    c.idTipoCurso = txtIdTipoCurso->text().trimmed();
    c.stps = flag(optSi);
    c.automatico = flag(optAutSi);
    c.idDenominacion = txtClaveAreaTematica->text().trimmed();
    c.puntos = static_cast<qlonglong>(txtPuntaje->value());
    c.objetivo = txtObjetivoCurso->toPlainText().trimmed();
    c.idActividad = idActividad();
    c.matrizHabilidades = flag(optMatrizSi);
    c.claveStps = txtClaveSTPS->text().trimmed();
    c.idTemarioInterno = txtIdTemarioInterno->text().trimmed().toLongLong();
    c.ordenTipoCurso = static_cast<qlonglong>(txtOrdenTipoCurso->value());
    return c;
}

bool TCurso::saveRecord(bool allCompanies)
{
    const QString failed = QStringLiteral("El registro no pudo ser guardados");
    const auto savedFor = [this](const QString &code, const QString &name) {
        messages().information(QStringLiteral("Datos guardados para la empresa %1-%2.").arg(code.trimmed(), name));
    };
    if (!context().oAdo) {
        messages().stop(failed);
        return false;
    }
    const CourseRecord course = record();
    if (!allCompanies) {
        if (!saveCourse(*context().oAdo, course, Empresa)) {
            messages().stop(failed);
            return false;
        }
        savedFor(Empresa, NombreEmpresa);
        return true;
    }
    const SaveForAll outcome = saveCourseForAllCompanies(*context().oAdo, course);
    if (!outcome.ok) {
        messages().stop(failed);
        return false;
    }
    for (const CompanyName &company : outcome.saved)
        savedFor(company.code, company.name);
    for (const CompanyName &company : outcome.skipped)
        messages().information(
            QStringLiteral("La empresa %1-%2 ya tiene un curso con la clave %3; se conserva el suyo.")
                .arg(company.code.trimmed(), company.name, course.clave));
    return !outcome.saved.isEmpty();
}

bool TCurso::deleteRecord()
{
    const WriteOutcome outcome = deleteCourse(*connection(), Empresa, txtId->text().trimmed().toLongLong());
    if (outcome.kind == WriteOutcome::InUse)
        messages().stop(outcome.usedBy == QLatin1String("capa_programacion")
                            ? QStringLiteral("No puede eliminar el curso porque esta asignado a una programación.")
                            : QStringLiteral("No puede eliminar el curso porque tiene relacion Puesto-Curso."));
    return outcome.ok();
}

void TCurso::printCatalog()
{
    printCatalogListing(context(), QStringLiteral("capaCatalogoCurso"));
}

void TCurso::btnImprimirTemarioClick()
{
    if (isNew()) {
        messages().stop(QStringLiteral("Debe seleccionar un curso"));
        return;
    }
    if (context().oOperacion)
        printWithCompanyData(
            context(), QStringLiteral("capaCatalogoCursoConTemario.fr3"),
            context().oOperacion->CapaObtenDetalleDeCursoContemario(txtId->text().trimmed().toLongLong()));
}

void TCurso::btnComplementoISRClick()
{
    if (isNew()) {
        messages().stop(QStringLiteral("Debe indicar un curso para asignarle complementos"));
        return;
    }
    TComplementoCurso complement(context(), this);
    complement.idCurso = txtId->text().trimmed();
    complement.NombreCurso = txtClave->text().trimmed() + QStringLiteral(" -") + txtNombre->toPlainText().trimmed();
    complement.idActividad = cmbActividad->currentText();
    openModal(complement);
}

void TCurso::btnTipoCursoClick()
{
    TBusqueda lookup(context(), this);
    lookup.Query = QStringLiteral("capaListadoTipoCurso");
    lookup.mostrarColumna = false;
    openModal(lookup);
    txtIdTipoCurso->setText(lookup.vId.trimmed());
    txtTipoCurso->setText(lookup.vNombre);
}

void TCurso::btnAreaTematicaClick()
{
    TBusqueda lookup(context(), this);
    lookup.Query = QStringLiteral("capaListadoBusArea");
    openModal(lookup);
    txtClaveAreaTematica->setText(lookup.vClave.trimmed());
    txtAreaTematica->setText(lookup.vNombre);
}

void TCurso::btnTemarioClick()
{
    TBusqueda lookup(context(), this);
    lookup.Query = QStringLiteral("capaListadoBusTemario");
    openModal(lookup);
    // The syllabus list carries the syllabus id in its key column.
    txtIdTemario->setText(lookup.vClave.trimmed());
    txtTemario->setText(lookup.vNombre);
}

void TCurso::btnTemarioInternoClick()
{
    TBusCatalogoTemarioInterno lookup(context(), this);
    openModal(lookup);
    txtIdTemarioInterno->setText(lookup.vId.trimmed());
    txtClaveTemarioInterno->setText(lookup.vClave);
    txtNombreTemarioInterno->setText(lookup.vNombre);
}

} // namespace capa
