/*
 * Configures a TCatalogForm for institutions. The constructor fills a CatalogLayout with the list
 * columns, the detail fields and their grid places, the key, the messages and the all-companies
 * offer, and setUpCatalog builds the screen from it. The overrides supply what the base form
 * calls: option codes A1–A4, one per button, and the list and detail queries through oOperacion.
 * They also supply saves through oAdo with a record built by institutionOf, deletion by id, the
 * in-use message and printing. With no oOperacion the loads give empty result sets. With no oAdo a
 * save reports failure.
 */
#include "catalogs/TInstitucion.h"

#include "data/InstructorCatalog.h"
#include "data/MDLOPERACION.h"
#include "data/MexicanStates.h"
#include "data/TAdoDataSource.h"
#include "framework/ReportOutput.h"
#include "framework/ScreenContext.h"

#include <QLineEdit>
#include <QPushButton>

namespace capa {

namespace {

constexpr int maxNameLength = 250; // name and address, as the table holds them

// Reads each field by its column name from the record hash. A missing key yields an empty string,
// or id 0.
InstitutionRecord institutionOf(const QVariantHash &v)
{
    const auto text = [&v](const char *column) { return v.value(QString::fromLatin1(column)).toString(); };
    InstitutionRecord r;
    r.id = v.value(QStringLiteral("idinstitucion")).toLongLong();
    r.clave = text("clave");
    r.nombre = text("nombre");
    r.direccion = text("direccion");
    r.ciudad = text("ciudad");
    r.estado = text("estado");
    r.telefono = text("telefono");
    r.fax = text("fax");
    r.contacto = text("contacto");
    r.email = text("email");
    r.rfc = text("rfc");
    r.fechaAlta = QDate::currentDate(); // every save stamps the day it was made
    r.claveStps = text("clavestps");
    return r;
}

} // namespace

TInstitucion::TInstitucion(ScreenContext &context, QWidget *parent) : TCatalogForm(context, parent)
{
    CatalogLayout layout;
    layout.objectName = QStringLiteral("TInstitucion");
    layout.caption = QStringLiteral("Instituciones");
    layout.listName = QStringLiteral("arrayInstitucion");
    layout.columns = {{QStringLiteral("Id"), QStringLiteral("99999999"), false, 80},
                      {QStringLiteral("Clave"), {}, false, 120},
                      {QStringLiteral("Nombre"), {}, false, 300},
                      {QStringLiteral("Ciudad"), {}, false, 130},
                      {QStringLiteral("Estado"), {}, false, 130},
                      {QStringLiteral("Fecha Alta"), {}, false, 90},
                      {QStringLiteral("ClaveSTPS"), {}, false, 110}};
    layout.detailTitle = QStringLiteral("DATOS DE LA INSTITUCIÓN");
    // Where .pair is 1 the field shares a row with the field at pair 0. For example, dtpFechaAlta
    // sits beside Id on row 0 and txtClaveSTPS beside Clave on row 1.
    layout.fields = {
        {.name = "txtId",
         .caption = QStringLiteral("Id"),
         .kind = FieldKind::Id,
         .column = QStringLiteral("idinstitucion"),
         .row = 0},
        // The key identifies the institution and the save refuses an empty one, so it is required too.
        {.name = "txtClave",
         .caption = QStringLiteral("Cla&ve"),
         .column = QStringLiteral("clave"),
         .length = 34,
         .required = true,
         .upperCase = true,
         .row = 1},
        {.name = "txtNombre",
         .caption = QStringLiteral("N&ombre"),
         .kind = FieldKind::MultiLine,
         .column = QStringLiteral("nombre"),
         .length = maxNameLength,
         .required = true,
         .span = 2},
        {.name = "txtDireccion",
         .caption = QStringLiteral("&Dirección"),
         .kind = FieldKind::MultiLine,
         .column = QStringLiteral("direccion"),
         .length = maxNameLength,
         .span = 2},
        {.name = "txtCiudad", .caption = QStringLiteral("Ci&udad"), .column = QStringLiteral("ciudad"), .length = 80},
        {.name = "cmbEstado",
         .caption = QStringLiteral("Est&ado"),
         .kind = FieldKind::Choice,
         .column = QStringLiteral("estado"),
         .choices = mexicanStates(),
         .clearTo = QStringLiteral("COAHUILA"),
         .row = 4,
         .pair = 1},
        {.name = "txtTelefono",
         .caption = QStringLiteral("Teléfo&no"),
         .column = QStringLiteral("telefono"),
         .length = 20,
         .row = 5},
        {.name = "txtFax",
         .caption = QStringLiteral("&Fax"),
         .column = QStringLiteral("fax"),
         .length = 20,
         .row = 5,
         .pair = 1},
        {.name = "txtContacto",
         .caption = QStringLiteral("Con&tacto"),
         .column = QStringLiteral("contacto"),
         .length = 100,
         .row = 6,
         .span = 2},
        {.name = "txtEmail",
         .caption = QStringLiteral("E-&mail"),
         .column = QStringLiteral("email"),
         .length = 100,
         .row = 7},
        {.name = "txtRFC",
         .caption = QStringLiteral("R.F.&C."),
         .column = QStringLiteral("rfc"),
         .length = 100,
         .row = 7,
         .pair = 1},
        {.name = "dtpFechaAlta",
         .caption = QStringLiteral("Fecha de alta"),
         .kind = FieldKind::Date,
         .column = QStringLiteral("fechaalta"),
         .readOnly = true,
         .row = 0,
         .pair = 1},
        {.name = "txtClaveSTPS",
         .caption = QStringLiteral("Clave STPS"),
         .column = QStringLiteral("clavestps"),
         .length = 34,
         .upperCase = true,
         .row = 1,
         .pair = 1},
    };
    layout.idName = "txtId";
    layout.keyName = "txtClave";
    // Index 1 is the list's Clave column, matching keyName.
    layout.keyColumn = 1;
    layout.duplicateMessage = QStringLiteral("Ya existe una institucion con ese nombre, indique otro por favor.");
    layout.deleteQuestion = QStringLiteral("¿Desea eliminar el registro?");
    layout.saveNeedsRecord = true;
    layout.offersAllCompanies = true;
    setUpCatalog(layout);
    // Overrides the caption that the base form gave its New button.
    btnNuevo->setText(QStringLiteral("&Nueva"));
    resize(1000, 760);
}

OptionPermissions TInstitucion::optionTable() const
{
    // Each option code governs exactly one of the base form's four buttons.
    return OptionPermissions({{{QStringLiteral("A1")}, {btnNuevo}},
                              {{QStringLiteral("A2")}, {btnGuardar}},
                              {{QStringLiteral("A3")}, {btnEliminar}},
                              {{QStringLiteral("A4")}, {btnImprimir}}});
}

ResultSet TInstitucion::loadRecords()
{
    return context().oOperacion ? context().oOperacion->consultaArray(QStringLiteral("CapaCargaListadoInstituciones"))
                                : ResultSet();
}

ResultSet TInstitucion::detailOf(int row)
{
    // The detail query takes the list's column 0, the Id, trimmed, as its text parameter.
    const OpenQuery detail =
        context().oOperacion
            ? context().oOperacion->consultaCatalogoDetalle(QStringLiteral("CapaCargaDetalleInstitucion"),
                                                            list()->value(row, 0).toString().trimmed())
            : nullptr;
    // A null query, whether from a missing oOperacion or a failed open, gives an empty result set.
    return detail ? detail->result() : ResultSet();
}

bool TInstitucion::saveHere(const QVariantHash &record)
{
    // A failed save is reported by the data source and is not confirmed.
    return context().oAdo && saveInstitution(*context().oAdo, institutionOf(record), Empresa);
}

SaveForAll TInstitucion::saveForAll(const QVariantHash &record)
{
    // Without oAdo it returns a default-constructed SaveForAll.
    return context().oAdo ? saveInstitutionForAllCompanies(*context().oAdo, institutionOf(record)) : SaveForAll();
}

WriteOutcome TInstitucion::removeRecord()
{
    // Deletes by the txtId text. An empty field converts to 0.
    return deleteInstitution(*connection(), Empresa, line("txtId")->text().trimmed().toLongLong());
}

TCatalogForm::RefusalTexts TInstitucion::deletionTexts() const
{
    // A single in-use text, keyed by an empty string.
    return {.inUse = {{QString(),
                       QStringLiteral("No se puede eliminar la institucion porque esta asignada a un instructor.")}}};
}

void TInstitucion::printCatalog()
{
    // Prints the institution listing through the shared printCatalogListing.
    printCatalogListing(context(), QStringLiteral("capaCatalogoInstitucion"));
}

} // namespace capa
