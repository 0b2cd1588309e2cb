/*
 * Course catalog: lists courses and edits one course, including its syllabus, course type,
 * thematic area, cost and yes/no flags. For ISR customers it also offers an ISR activity combo and
 * a button that opens the course's complement lines. fields() declares the detail, with lookup
 * lambdas that fill hidden id fields. checkRecord validates those ids and the lengths of the name
 * and objective. Saving turns the collected record into a CourseRecord through courseOf, adds the
 * activity id looked up from the combo text, and writes through saveCourse for the current company
 * or saveCourseForAllCompanies. Deleting and printing read the course id from txtId.
 */
#include "catalogs/TCurso.h"

#include "catalogs/CatalogWidgets.h"
#include "catalogs/Lookups.h"
#include "catalogs/TComplementoCurso.h"
#include "data/CourseCatalog.h"
#include "data/MDLOPERACION.h"
#include "data/TAdoDataSource.h"
#include "framework/MessageService.h"
#include "framework/ReportOutput.h"
#include "framework/ScreenContext.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace capa {

namespace {

// Applied by checkRecord to the trimmed multi-line name and objective. A value of 251 characters
// is refused.
constexpr int maxTextLength = 250; // name and objective, as the table holds them

const QString failedSave = QStringLiteral("El registro no pudo ser guardados");

// Maps the collected record's column names onto CourseRecord. The activity id is left for the
// caller to set.
CourseRecord courseOf(const QVariantHash &v)
{
    const auto text = [&v](const char *column) { return v.value(QString::fromLatin1(column)).toString(); };
    const auto integer = [&v](const char *column) {
        // Integers pass through double and are truncated, so "12.7" becomes 12. Text that is not
        // numeric becomes 0.
        return static_cast<qlonglong>(v.value(QString::fromLatin1(column)).toDouble());
    };
    CourseRecord c;
    // Ids are parsed as text. An empty id, as on a new course, parses as 0.
    c.idCurso = text("idcurso").toLongLong();
    c.clave = text("clave");
    c.nombre = text("nombre");
    c.tothoras = v.value(QStringLiteral("tothoras")).toDouble();
    c.costoPersona = v.value(QStringLiteral("costo_persona")).toDouble();
    c.estatus = text("estatus");
    c.capacidad = integer("capacidad");
    c.idTemario = text("idtemario").toLongLong();
    c.idTipoCurso = text("idtipocurso");
    c.stps = text("stps");
    c.automatico = text("automatico");
    c.idDenominacion = text("iddenominacion");
    c.puntos = integer("puntos");
    c.objetivo = text("objetivo");
    c.matrizHabilidades = text("matrizhabilidades");
    c.claveStps = text("clavestps");
    c.idTemarioInterno = text("idtemariointerno").toLongLong();
    c.ordenTipoCurso = integer("ordentipocurso");
    return c;
}

} // namespace

TCurso::TCurso(ScreenContext &context, QWidget *parent) : TCatalogForm(context, parent)
{
    // The extra buttons are created before setUpCatalog, so optionTable can include them in the
    // permission rules.
    btnComplementoISR = addOptionButton("btnComplementoISR", QStringLiteral("&Complemento ISR"));
    btnImprimirTemario = addOptionButton("btnImprimirTemario", QStringLiteral("Imprimir con te&mario"));
    connect(btnComplementoISR, &QPushButton::clicked, this, &TCurso::btnComplementoISRClick);
    connect(btnImprimirTemario, &QPushButton::clicked, this, &TCurso::btnImprimirTemarioClick);

    CatalogLayout layout;
    layout.objectName = QStringLiteral("TCurso");
    layout.caption = QStringLiteral("Cursos");
    layout.listName = QStringLiteral("arrayCursos");
    layout.columns = {{QStringLiteral("Id"), QStringLiteral("99999999"), false, 80},
                      {QStringLiteral("Clave"), {}, false, 110},
                      {QStringLiteral("Nombre"), {}, false, 380},
                      {QStringLiteral("Tipo Curso"), {}, false, 90},
                      {QStringLiteral("Nombre Tipo"), {}, false, 200},
                      {QStringLiteral("Actividad"), {}, true}};
    layout.listColumns = {QStringLiteral("idcurso"),     QStringLiteral("clave"),     QStringLiteral("nombre"),
                          QStringLiteral("idtipocurso"), QStringLiteral("tipocurso"), QStringLiteral("idactividad")};
    layout.detailTitle = QStringLiteral("Datos del Curso");
    layout.fields = fields();
    // grpCatalogosSTPS holds the course-type and area lookups. "flags" lays out the yes/no groups
    // side by side in one row.
    layout.groups = {{.name = "grpCatalogosSTPS", .title = QStringLiteral("Catalogos de la S.T.P.S.")},
                     {.name = "flags", .inRow = true}};
    layout.idName = "txtId";
    layout.keyName = "txtClave";
    layout.keyColumn = 1;
    // Allows a save to be applied to every company, which saveRecord handles when asked.
    layout.offersAllCompanies = true;
    setUpCatalog(layout);
    detailGrid()->setColumnStretch(5, 1);
    fieldWidget("grpMatrizHabilidades")->hide(); // the flag keeps its loaded value

    // The flags group is known to be a box layout, because it was declared with inRow.
    auto *flags = static_cast<QBoxLayout *>(groupLayout("flags"));
    grpActividad =
        widgets::named(new QGroupBox(QStringLiteral("Actividad ISR"), flags->parentWidget()), "grpActividad");
    cmbActividad = widgets::named(new QComboBox(grpActividad), "cmbActividad");
    cmbActividad->setMinimumWidth(140);
    (new QHBoxLayout(grpActividad))->addWidget(cmbActividad);
    // Inserted ahead of the flags layout's last item, so the activity combo follows the yes/no
    // groups.
    flags->insertWidget(flags->count() - 1, grpActividad);
    // Tab moves from the hidden matrix group to the combo, which keeps the combo in the focus
    // chain.
    setTabOrder(fieldWidget("grpMatrizHabilidades"), cmbActividad);
    resize(980, 780);
}

QList<CatalogField> TCurso::fields()
{
    // The lookups show what the user chose; a cancelled one empties what it fills.
    const auto byList = [this](const QString &procedure, bool keyIsValue) {
        // keyIsValue picks what goes into the field: the lookup's key (area) or its id (course
        // type). The name goes to the name field in both cases.
        return [this, procedure, keyIsValue]() -> std::optional<std::pair<QString, QString>> {
            TBusqueda lookup(context(), this);
            lookup.Query = procedure;
            lookup.mostrarColumna = false;
            openModal(lookup);
            return std::pair{keyIsValue ? lookup.vClave : lookup.vId, lookup.vNombre};
        };
    };
    // The visible field receives the syllabus name, and the hidden txtIdTemario receives the id
    // that checkRecord requires.
    const auto pickSyllabus = [this]() -> std::optional<std::pair<QString, QString>> {
        TBusqueda lookup(context(), this);
        lookup.Query = QStringLiteral("capaListadoBusTemario");
        openModal(lookup);
        // The syllabus list carries the syllabus id in its key column.
        line("txtIdTemario")->setText(lookup.vClave.trimmed());
        return std::pair{lookup.vNombre, QString()};
    };
    const auto pickInternalSyllabus = [this]() -> std::optional<std::pair<QString, QString>> {
        TBusCatalogoTemarioInterno lookup(context(), this);
        openModal(lookup);
        // The id goes to the hidden field, while the visible field receives the key and the name
        // field the name.
        line("txtIdTemarioInterno")->setText(lookup.vId.trimmed());
        return std::pair{lookup.vClave, lookup.vNombre};
    };
    const QString amount = QStringLiteral("99999");
    // The yes/no choices, the status and the activity keep what they show when the detail is cleared.
    return {
        {.name = "txtId",
         .caption = QStringLiteral("Id"),
         .kind = FieldKind::Id,
         .column = QStringLiteral("idcurso"),
         .row = 0},
        {.name = "txtClave",
         .caption = QStringLiteral("Cla&ve"),
         .column = QStringLiteral("clave"),
         .length = 30,
         .required = true,
         .row = 0,
         .pair = 1},
        {.name = "cmbEstatus",
         .caption = QStringLiteral("Estatus"),
         .kind = FieldKind::Choice,
         .column = QStringLiteral("estatus"),
         .choices = {QStringLiteral("ACTIVO"), QStringLiteral("INACTIVO")},
         .keepOnClear = true,
         .row = 0,
         .pair = 2},
        {.name = "txtNombre",
         .caption = QStringLiteral("N&ombre"),
         .kind = FieldKind::MultiLine,
         .column = QStringLiteral("nombre"),
         .required = true,
         .span = 3},
        {.name = "txtHoras",
         .caption = QStringLiteral("&Horas"),
         .kind = FieldKind::Number,
         .column = QStringLiteral("tothoras"),
         .mask = QStringLiteral("99999999.99"),
         .clearTo = QStringLiteral("0"),
         .row = 2},
        {.name = "txtcosto",
         .caption = QStringLiteral("Costo por &persona"),
         .kind = FieldKind::Number,
         .column = QStringLiteral("costo_persona"),
         .mask = QStringLiteral("########.##"),
         .inputName = QStringLiteral("Costo"),
         .clearTo = QStringLiteral("0"),
         .row = 2,
         .pair = 1},
        {.name = "txtCapacidad",
         .caption = QStringLiteral("Capaci&dad"),
         .kind = FieldKind::Number,
         .column = QStringLiteral("capacidad"),
         .mask = QStringLiteral("9999"),
         .clearTo = QStringLiteral("0"),
         .row = 2,
         .pair = 2},
        {.name = "txtCostoTotal",
         .caption = QStringLiteral("Costo Total"),
         .readOnly = true,
         .row = 3,
         .computedFrom = {"txtcosto", "txtCapacidad"},
         .compute = [](const QVariantHash &r) -> QVariant {
             // Recomputed from the per-person cost and the capacity. For example, 150.5 × 20 shows
             // "3010.00".
             return QString::number(r.value(QStringLiteral("costo_persona")).toDouble() *
                                        r.value(QStringLiteral("capacidad")).toDouble(),
                                    'f', 2);
         }},
        {.name = "txtPuntaje",
         .caption = QStringLiteral("P&untaje"),
         .kind = FieldKind::Number,
         .column = QStringLiteral("puntos"),
         .mask = amount,
         .clearTo = QStringLiteral("0"),
         .row = 3,
         .pair = 1},
        {.name = "txtOrdenTipoCurso",
         .caption = QStringLiteral("Orden en tipo de curso"),
         .kind = FieldKind::Number,
         .column = QStringLiteral("ordentipocurso"),
         .mask = amount,
         .clearTo = QStringLiteral("0"),
         .row = 3,
         .pair = 2},
        {.name = "txtTemario",
         .caption = QStringLiteral("Temario *"),
         .kind = FieldKind::Lookup,
         .column = QStringLiteral("temario"),
         .row = 4,
         .span = 2,
         .lookup = {.button = "btnTemario", .what = QStringLiteral("temario"), .pick = pickSyllabus}},
        {.name = "txtClaveSTPS",
         .caption = QStringLiteral("Clave STPS"),
         .column = QStringLiteral("clavestps"),
         .length = 30,
         .row = 4,
         .pair = 2,
         .note = QStringLiteral("Opcional")},
        {.name = "txtClaveTemarioInterno",
         .caption = QStringLiteral("Temario interno *"),
         .kind = FieldKind::Lookup,
         .column = QStringLiteral("clavetemariointerno"),
         .row = 5,
         .span = 3,
         .width = 120,
         .lookup = {.button = "btnTemarioInterno",
                    .what = QStringLiteral("temario interno"),
                    .nameField = "txtNombreTemarioInterno",
                    .nameColumn = QStringLiteral("temariointerno"),
                    .pick = pickInternalSyllabus}},
        {.name = "txtObjetivoCurso",
         .caption = QStringLiteral("Ob&jetivo"),
         .kind = FieldKind::MultiLine,
         .column = QStringLiteral("objetivo"),
         .row = 6,
         .span = 3},
        {.name = "txtIdTemario", .kind = FieldKind::Hidden, .column = QStringLiteral("idtemario")},
        {.name = "txtIdTemarioInterno", .kind = FieldKind::Hidden, .column = QStringLiteral("idtemariointerno")},
        {.name = "txtIdTipoCurso",
         .caption = QStringLiteral("Tipo de curso *"),
         .kind = FieldKind::Lookup,
         .column = QStringLiteral("idtipocurso"),
         .width = 100,
         .group = "grpCatalogosSTPS",
         .lookup = {.button = "btnTipoCurso",
                    .what = QStringLiteral("tipo de curso"),
                    .nameField = "txtTipoCurso",
                    .nameColumn = QStringLiteral("tipocurso"),
                    .pick = byList(QStringLiteral("capaListadoTipoCurso"), false)}},
        {.name = "txtClaveAreaTematica",
         .caption = QStringLiteral("Área temática *"),
         .kind = FieldKind::Lookup,
         .column = QStringLiteral("iddenominacion"),
         .width = 100,
         .group = "grpCatalogosSTPS",
         .lookup = {.button = "btnAreaTematica",
                    .what = QStringLiteral("área temática"),
                    .nameField = "txtAreaTematica",
                    .nameColumn = QStringLiteral("areatematica"),
                    .pick = byList(QStringLiteral("capaListadoBusArea"), true)}},
        {.name = "grpSTPS",
         .caption = QStringLiteral("Aplica el curso para los reportes a la S.T.P.S."),
         .kind = FieldKind::YesNo,
         .column = QStringLiteral("stps"),
         .choices = {QStringLiteral("No"), QStringLiteral("Si")},
         .clearTo = QStringLiteral("S"),
         .keepOnClear = true,
         .group = "flags",
         .yesNo = {.yesName = "optSi", .noName = "optNo", .yesFirst = true}},
        {.name = "grpAutomatico",
         .caption = QStringLiteral("Curso Requerido para todos los puestos"),
         .kind = FieldKind::YesNo,
         .column = QStringLiteral("automatico"),
         .choices = {QStringLiteral("No"), QStringLiteral("Si")},
         .clearTo = QStringLiteral("S"),
         .keepOnClear = true,
         .group = "flags",
         .yesNo = {.yesName = "optAutSi", .noName = "optAutNo", .yesFirst = true}},
        {.name = "grpMatrizHabilidades",
         .caption = QStringLiteral("Aplica el curso para la Matriz de Habilidades"),
         .kind = FieldKind::YesNo,
         .column = QStringLiteral("matrizhabilidades"),
         .choices = {QStringLiteral("No"), QStringLiteral("Si")},
         .clearTo = QStringLiteral("N"),
         .keepOnClear = true,
         .group = "flags",
         .yesNo = {.yesName = "optMatrizSi", .noName = "optMatrizNo", .yesFirst = true, .unknownShowsNeither = true}},
    };
}

void TCurso::FormInitialize()
{
    // The activity combo is filled before the base initialisation runs, so the first record shown
    // can use it.
    CargaActividades();
    TCatalogForm::FormInitialize();
    const bool isr = isIsrCustomer(context());
    grpActividad->setVisible(isr);
    btnComplementoISR->setVisible(isr);
}

OptionPermissions TCurso::optionTable() const
{
    // Option C2 governs both saving and the ISR complement, and C4 governs both printing buttons.
    return OptionPermissions({{{QStringLiteral("C1")}, {btnNuevo}},
                              {{QStringLiteral("C2")}, {btnGuardar, btnComplementoISR}},
                              {{QStringLiteral("C3")}, {btnEliminar}},
                              {{QStringLiteral("C4")}, {btnImprimir, btnImprimirTemario}}});
}

void TCurso::CargaActividades()
{
    cmbActividad->clear();
    // Held in a variable: a range-for over records() of a temporary result reads rows already destroyed.
    const ResultSet activities =
        context().oOperacion ? context().oOperacion->capaActividadMedidaConsultaDetalle(QString()) : ResultSet();
    for (const RowView activity : activities.records())
        cmbActividad->addItem(activity.trimmed(QStringLiteral("clave")));
    // An empty activity list leaves no selection, and idActividad then looks up an empty text.
    cmbActividad->setCurrentIndex(cmbActividad->count() > 0 ? 0 : -1);
}

ResultSet TCurso::loadRecords()
{
    return context().oOperacion ? context().oOperacion->consultaArray(QStringLiteral("capaListadoBusCursos"))
                                : ResultSet();
}

ResultSet TCurso::detailOf(int row)
{
    const QString id = TCatalogForm::detailOf(row).first().trimmed(QStringLiteral("idcurso"));
    // The chosen row's idcurso is used to fetch the full course for the detail.
    return context().oOperacion ? context().oOperacion->CapaObtenDetalleDeCurso(id) : ResultSet();
}

QString TCurso::courseId() const
{
    return line("txtId")->text().trimmed();
}

bool TCurso::checkRecord()
{
    const auto refuse = [this](const QString &message) {
        messages().stop(message);
        return false;
    };
    const auto empty = [this](const char *name) { return line(name)->text().trimmed().isEmpty(); };
    // The first failing check shows its message and stops. The syllabus is checked through the
    // hidden id that its lookup fills.
    if (empty("txtIdTemario"))
        return refuse(QStringLiteral("Debe crear un temario para el curso."));
    if (empty("txtIdTipoCurso"))
        return refuse(QStringLiteral("Debe crear un tipo de curso."));
    if (empty("txtClaveTemarioInterno"))
        return refuse(QStringLiteral("Debe indicar un temario interno para el curso."));
    if (empty("txtClaveAreaTematica"))
        return refuse(QStringLiteral("Debe indicar un área temática para el curso."));
    const auto tooLong = [this](const char *name) {
        return fieldAs<QPlainTextEdit>(name)->toPlainText().trimmed().size() > maxTextLength;
    };
    if (tooLong("txtNombre"))
        return refuse(QStringLiteral("El nombre del curso admite como máximo %1 caracteres.").arg(maxTextLength));
    if (tooLong("txtObjetivoCurso"))
        return refuse(QStringLiteral("El objetivo del curso admite como máximo %1 caracteres.").arg(maxTextLength));
    return true;
}

qlonglong TCurso::idActividad() const
{
    if (!context().oOperacion)
        return 0;
    const OpenQuery query = context().oOperacion->capaObtenIdMedidaActualizar(cmbActividad->currentText());
    // The first field of the first row, parsed as a number. No connection, no query or no rows all
    // give 0.
    return query && query->RecCount() > 0 ? query->FieldGet(0).toString().trimmed().toLongLong() : 0;
}

bool TCurso::saveHere(const QVariantHash &record)
{
    CourseRecord course = courseOf(record);
    course.idActividad = idActividad();
    // Saves for the current company Empresa. The activity id comes from the combo, not from the
    // record.
    if (saveCourse(*context().oAdo, course, Empresa))
        return true;
    messages().stop(failedSave);
    return false;
}

bool TCurso::saveRecord(bool allCompanies)
{
    if (!context().oAdo) {
        messages().stop(failedSave);
        return false;
    }
    // A single-company save goes through the base flow, which ends in saveHere.
    if (!allCompanies)
        return TCatalogForm::saveRecord(false);
    CourseRecord course = courseOf(collect());
    course.idActividad = idActividad();
    const SaveForAll outcome = saveCourseForAllCompanies(*context().oAdo, course);
    if (!outcome.ok) {
        messages().stop(failedSave);
        return false;
    }
    confirmSaved(outcome.saved);
    // Companies that already hold the key keep their own course, and each one gets a message. For
    // example, with three companies and one clash, two are saved and one message is shown.
    for (const CompanyName &company : outcome.skipped)
        messages().information(
            QStringLiteral("La empresa %1-%2 ya tiene un curso con la clave %3; se conserva el suyo.")
                .arg(company.code.trimmed(), company.name, course.clave));
    // A run that saved no company counts as a failure, even though outcome.ok was true.
    return !outcome.saved.isEmpty();
}

bool TCurso::deleteRecord()
{
    // A failure has been reported; nothing more is said.
    return shown(deleteCourse(*connection(), Empresa, courseId().toLongLong()),
                 {.inUse = {{QStringLiteral("capa_programacion"),
                             QStringLiteral("No puede eliminar el curso porque esta asignado a una programación.")},
                            {QStringLiteral("capa_puestocurso"),
                             QStringLiteral("No puede eliminar el curso porque tiene relacion Puesto-Curso.")}}});
}

void TCurso::printCatalog()
{
    printCatalogListing(context(), QStringLiteral("capaCatalogoCurso"));
}

void TCurso::btnImprimirTemarioClick()
{
    // A new course has no id to print with.
    if (isNew()) {
        messages().stop(QStringLiteral("Debe seleccionar un curso"));
        return;
    }
    if (context().oOperacion)
        printWithCompanyData(context(), QStringLiteral("capaCatalogoCursoConTemario.fr3"),
                             context().oOperacion->CapaObtenDetalleDeCursoContemario(courseId().toLongLong()));
}

void TCurso::btnComplementoISRClick()
{
    if (isNew()) {
        messages().stop(QStringLiteral("Debe indicar un curso para asignarle complementos"));
        return;
    }
    TComplementoCurso complement(context(), this);
    complement.idCurso = courseId();
    // Built as key, " -" and name; for example, "C01 -Seguridad".
    complement.NombreCurso = line("txtClave")->text().trimmed() + QStringLiteral(" -") +
                             fieldAs<QPlainTextEdit>("txtNombre")->toPlainText().trimmed();
    // Passes the activity key currently shown in the combo, which the complement screen displays
    // in its header.
    complement.idActividad = cmbActividad->currentText();
    openModal(complement);
}

} // namespace capa
