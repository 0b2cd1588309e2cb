/*
 * Builds the course-type catalog screen by describing its list columns and fields to the shared
 * catalog setup, then supplying the hooks that setup calls to load, clear, show, check, save,
 * delete and print records. A new type is inserted with its key and name, while a stored one is
 * renamed by its hidden id, so its key field is editable only on a new record. Saving for all
 * companies goes through a separate insert. Every read through context().oOperacion yields an
 * empty result or skips its check when that service is absent.
 */
#include "catalogs/TTipoCurso.h"

#include "data/CourseTypeCatalog.h"
#include "data/MDLOPERACION.h"
#include "framework/MessageService.h"
#include "framework/ReportOutput.h"
#include "framework/ScreenContext.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

namespace capa {

namespace {

// Turns a record keyed by column name into what the data layer takes; the id is not part of it, so
// a rename passes it separately.
CourseTypeRecord typeOf(const QVariantHash &record)
{
    return {record.value(QStringLiteral("clave")).toString(), record.value(QStringLiteral("nombre")).toString()};
}

} // namespace

TTipoCurso::TTipoCurso(ScreenContext &context, QWidget *parent) : TCatalogForm(context, parent)
{
    CatalogLayout layout;
    layout.objectName = QStringLiteral("TTipoCurso");
    layout.caption = QStringLiteral("Tipos de Curso / Competencias");
    layout.listName = QStringLiteral("arrayTipoCurso");
    // The columns follow the order of listColumns below: id, clave, nombre.
    layout.columns = {{QStringLiteral("Id"), {}, true, 0},
                      {QStringLiteral("Clave"), {}, false, 120},
                      {QStringLiteral("Tipo de Curso"), {}, false, 420}};
    layout.listColumns = {QStringLiteral("id"), QStringLiteral("clave"), QStringLiteral("nombre")};
    layout.fields = {
        // The id is the key of the row chosen; it stays hidden.
        {.name = "txtId", .kind = FieldKind::Hidden, .column = QStringLiteral("id")},
        {.name = "txtClave",
         .caption = QStringLiteral("Cla&ve"),
         .column = QStringLiteral("clave"),
         .length = 10,
         .required = true,
         .upperCase = true,
         .width = 140},
        {.name = "txtNombre",
         .caption = QStringLiteral("N&ombre"),
         .column = QStringLiteral("nombre"),
         .length = 100,
         .required = true,
         .upperCase = true},
    };
    layout.idName = "txtId";
    layout.keyName = "txtClave";
    layout.keyColumn = 1;
    layout.duplicateMessage = QStringLiteral("Ya existe un tipo de curso con ese nombre, indique otro por favor.");
    layout.offersAllCompanies = true;
    setUpCatalog(layout);
    // The names the option table gives these buttons.
    btnGuardar->setObjectName(QStringLiteral("btnGuardaTC"));
    btnEliminar->setObjectName(QStringLiteral("btnEliminarTC"));
    btnImprimir->setObjectName(QStringLiteral("btnImprimirTC"));
    resize(640, 520);
}

OptionPermissions TTipoCurso::optionTable() const
{
    // One rule per button; the first lists two option codes for Guardar.
    return OptionPermissions({{{QStringLiteral("S1"), QStringLiteral("S2")}, {btnGuardar}},
                              {{QStringLiteral("S3")}, {btnEliminar}},
                              {{QStringLiteral("S4")}, {btnImprimir}}});
}

ResultSet TTipoCurso::loadRecords()
{
    // Without an operation service there is nothing to list, so the screen shows an empty list
    // instead of failing.
    return context().oOperacion ? context().oOperacion->consultaArray(QStringLiteral("capaListadoTipoCurso"))
                                : ResultSet();
}

void TTipoCurso::clearDetail()
{
    TCatalogForm::clearDetail();
    // The base clears first; the key is then reopened because a cleared form starts a new record
    // whose key must be typed.
    line("txtClave")->setReadOnly(false);
}

void TTipoCurso::showRecord(int row)
{
    // Runs after the base has filled the fields, so the key's read-only state follows whether the
    // shown row is new.
    TCatalogForm::showRecord(row);
    // A stored type keeps its key (courses refer to it): only its name can change.
    line("txtClave")->setReadOnly(!isNew());
}

bool TTipoCurso::checkRecord()
{
    // The all-companies box counts only while it is shown; a hidden box left checked is ignored.
    const bool allCompanies = !allCompaniesBox()->isHidden() && allCompaniesBox()->isChecked();
    // Only a new type for this company alone is checked for a duplicate key, compared trimmed and
    // upper-cased as the field stores it; without a service the check passes.
    if (isNew() && !allCompanies && context().oOperacion &&
        context().oOperacion->ExisteTipoCurso(line("txtClave")->text().trimmed().toUpper(), Empresa)) {
        messages().stop(QStringLiteral("Ya fue creado un tipo de curso con esa clave."));
        return false;
    }
    return true;
}

bool TTipoCurso::saveHere(const QVariantHash &record)
{
    // A failed save is reported by the data layer and is not confirmed.
    const CourseTypeRecord type = typeOf(record);
    // A rename sends only the name, since the key of a stored type cannot change on this screen.
    return isNew() ? insertCourseType(*connection(), Empresa, type)
                   : renameCourseType(*connection(), Empresa, line("txtId")->text(), type.nombre);
}

SaveForAll TTipoCurso::saveForAll(const QVariantHash &record)
{
    // Uses the same record conversion as a single-company insert.
    return insertCourseTypeForAllCompanies(*connection(), typeOf(record));
}

WriteOutcome TTipoCurso::removeRecord()
{
    // Deletes by the hidden id of the shown row within company Empresa, also passing the name as
    // shown.
    return deleteCourseType(*connection(), Empresa, line("txtId")->text(), line("txtNombre")->text());
}

TCatalogForm::RefusalTexts TTipoCurso::deletionTexts() const
{
    // A single in-use refusal, with an empty first text, tells the user the type is assigned to a
    // course.
    return {.inUse = {{QString(), QStringLiteral("No puede ser eliminado por que esta asignado a un curso")}}};
}

void TTipoCurso::printCatalog()
{
    printCatalogListing(context(), QStringLiteral("capaCatalogoTipoCurso"));
}

} // namespace capa
