#include "catalogs/TTipoCurso.h"

#include "catalogs/CatalogWidgets.h"
#include "data/CourseTypeCatalog.h"
#include "data/MDLOPERACION.h"
#include "framework/MessageService.h"
#include "framework/ReportOutput.h"
#include "framework/ScreenContext.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace capa {

using namespace widgets;

namespace {

constexpr int keyLength = 10;
constexpr int nameLength = 100;

} // namespace

TTipoCurso::TTipoCurso(ScreenContext &context, QWidget *parent) : TCatalogForm(context, parent)
{
    QGroupBox *detail = CreateDetail();
    CatalogLayout layout;
    layout.objectName = QStringLiteral("TTipoCurso");
    layout.caption = QStringLiteral("Tipos de Curso / Competencias");
    layout.listName = QStringLiteral("arrayTipoCurso");
    layout.columns = {{QStringLiteral("Id"), {}, true, 0},
                      {QStringLiteral("Clave"), {}, false, 120},
                      {QStringLiteral("Tipo de Curso"), {}, false, 420}};
    layout.detail = detail;
    layout.idField = txtId;
    layout.keyColumn = 1;
    layout.keyField = txtClave;
    layout.offersAllCompanies = true;
    setUpCatalog(layout);
    // The names the option table gives these buttons.
    btnGuardar->setObjectName(QStringLiteral("btnGuardaTC"));
    btnEliminar->setObjectName(QStringLiteral("btnEliminarTC"));
    btnImprimir->setObjectName(QStringLiteral("btnImprimirTC"));
    resize(640, 520);
}

QGroupBox *TTipoCurso::CreateDetail()
{
    auto *detail = named(new QGroupBox(QStringLiteral("Datos"), this), "grpDatos");
    // The id is the key of the row chosen; it stays hidden.
    txtId = named(new QLineEdit(detail), "txtId");
    txtId->hide();
    txtClave = upperCase(lineEdit(detail, "txtClave", keyLength));
    txtClave->setMaximumWidth(140);
    txtNombre = upperCase(lineEdit(detail, "txtNombre", nameLength));

    auto *grid = new QGridLayout(detail);
    grid->addWidget(caption(detail, QStringLiteral("Cla&ve *"), txtClave), 0, 0);
    grid->addWidget(txtClave, 0, 1);
    grid->addWidget(caption(detail, QStringLiteral("N&ombre *"), txtNombre), 1, 0);
    grid->addWidget(txtNombre, 1, 1);
    grid->setColumnStretch(1, 1);
    return detail;
}

OptionPermissions TTipoCurso::optionTable() const
{
    return OptionPermissions({{{QStringLiteral("S1"), QStringLiteral("S2")}, {btnGuardar}},
                              {{QStringLiteral("S3")}, {btnEliminar}},
                              {{QStringLiteral("S4")}, {btnImprimir}}});
}

QList<Row> TTipoCurso::loadList()
{
    return context().oOperacion ? context().oOperacion->consultaArray(QStringLiteral("capaListadoTipoCurso")).rows
                                : QList<Row>();
}

void TTipoCurso::clearDetail()
{
    for (QLineEdit *e : {txtId, txtClave, txtNombre})
        e->clear();
    txtClave->setReadOnly(false);
}

void TTipoCurso::showRecord(int row)
{
    txtId->setText(list()->value(row, 0).toString().trimmed());
    txtClave->setText(list()->value(row, 1).toString().trimmed());
    txtNombre->setText(list()->value(row, 2).toString().trimmed());
    // A stored type keeps its key (courses refer to it): only its name can change.
    txtClave->setReadOnly(!txtId->text().isEmpty());
}

bool TTipoCurso::savingForAllCompanies() const
{
    return !allCompaniesBox()->isHidden() && allCompaniesBox()->isChecked();
}

bool TTipoCurso::checkRecord()
{
    const QString key = txtClave->text().trimmed().toUpper();
    if (key.isEmpty() || txtNombre->text().trimmed().isEmpty()) {
        messages().stop(QStringLiteral("Los campos marcados con * son requeridos."));
        return false;
    }
    if (!isNew())
        return true;
    if (!savingForAllCompanies() && context().oOperacion && context().oOperacion->ExisteTipoCurso(key, Empresa)) {
        messages().stop(QStringLiteral("Ya fue creado un tipo de curso con esa clave."));
        return false;
    }
    return !refusesListedPrefix(1, key,
                                QStringLiteral("Ya existe un tipo de curso con ese nombre, indique otro por favor."));
}

bool TTipoCurso::saveRecord(bool allCompanies)
{
    const auto savedFor = [this](const QString &code, const QString &name) {
        messages().information(QStringLiteral("Datos guardados para la empresa %1-%2.").arg(code.trimmed(), name));
    };
    const CourseTypeRecord type{txtClave->text().trimmed().toUpper(), txtNombre->text().trimmed().toUpper()};
    if (allCompanies) {
        const CatalogSaveForAll outcome = insertCourseTypeForAllCompanies(*connection(), type);
        for (const CompanyName &company : outcome.saved)
            savedFor(company.code, company.name);
        return !outcome.saved.isEmpty();
    }
    // A failed save is reported by the data layer and is not confirmed.
    const bool saved = isNew() ? insertCourseType(*connection(), Empresa, type)
                               : renameCourseType(*connection(), Empresa, txtId->text(), type.nombre);
    if (saved)
        savedFor(Empresa, NombreEmpresa);
    return saved;
}

bool TTipoCurso::deleteRecord()
{
    return deletionDone(deleteCourseType(*connection(), Empresa, txtId->text(), txtNombre->text()),
                        QStringLiteral("No puede ser eliminado por que esta asignado a un curso"));
}

void TTipoCurso::printCatalog()
{
    printCatalogListing(context(), QStringLiteral("capaCatalogoTipoCurso"));
}

} // namespace capa
