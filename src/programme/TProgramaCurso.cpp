/*
 * Maintains scheduled courses: a filtered list at the top, an editable detail below, and enrolment
 * and attendance buttons that appear only once a saved programme is loaded. Choosing a row in the
 * list calls ArrayProgramacionSelect, which fills every field from cargaDetalleProgramacion and
 * records the row in m_detailRow. Nueva and a successful save clear the detail through Limpiar.
 * Saving gathers the fields into a ScheduledCourseInput through collected(), runs the local
 * checks, then saveScheduledCourse, and shows the message that matches the result kind. Course,
 * place, instructor and the three S.T.P.S. keys are filled from modal lookups whose values are
 * copied back after they close.
 */
#include "programme/TProgramaCurso.h"

#include "catalogs/CatalogWidgets.h"
#include "catalogs/Lookups.h"
#include "data/MDLOPERACION.h"
#include "data/clsConexion.h"
#include "data/clsUsuario.h"
#include "framework/MaskedInputs.h"
#include "framework/MessageService.h"
#include "framework/OptionPermissions.h"
#include "framework/ReportOutput.h"
#include "framework/ScreenContext.h"
#include "framework/TArrayBrowse.h"
#include "programme/DeliveryFields.h"
#include "programme/ProgrammeScreens.h"
#include "programme/ScheduledCourseList.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace capa {

using namespace widgets;
using namespace Qt::Literals::StringLiterals;

namespace {

// The time every slot field is reset to, by Limpiar and when the second schedule is toggled.
const QTime nine(9, 0);
// The second start time a programme holds when it has a single slot; ArrayProgramacionSelect
// compares against it.
const QString noSlot = u"00:00:00"_s;

// A read-only named line edit for values filled by lookups or the detail. Its width is capped only
// when width is above zero.
QLineEdit *shown(QWidget *parent, const char *name, int width = 0)
{
    auto *e = named(readOnly(new QLineEdit(parent)), name);
    if (width > 0)
        e->setMaximumWidth(width);
    return e;
}

// A date or time field's value as the procedure takes it; what cannot be read goes as typed, so the
// check names it.
QString dateArgument(const TDateInput *field)
{
    if (field->isBlank())
        return {};
    return field->date().isValid() ? field->date().toString(u"yyyyMMdd"_s) : field->text();
}

// Same rule as dateArgument: blank gives an empty string, a valid time gives HH:mm:ss, anything
// else is sent as typed.
QString timeArgument(const TTimeInput *field)
{
    if (field->isBlank())
        return {};
    return field->time().isValid() ? field->time().toString(u"HH:mm:ss"_s) : field->text();
}

QString numberArgument(const QLineEdit *field)
{
    const QString t = field->text().trimmed();
    // An empty numeric field is sent as "0", never as an empty string.
    return t.isEmpty() ? u"0"_s : t;
}

} // namespace

TProgramaCurso::TProgramaCurso(ScreenContext &context, QWidget *parent)
    : TForm(context.messages, parent), m_context(context)
{
    CreateForm();
}

void TProgramaCurso::CreateForm()
{
    setObjectName(u"TProgramaCurso"_s);
    setWindowTitle(u"Programación de Cursos"_s);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    // arrayProgramacion is the list's own browse, so rows, current row and values are read from
    // the same widget the user clicks.
    lstProgramacion = named(new ScheduledCourseList(false, this), "lstProgramacion");
    arrayProgramacion = lstProgramacion->browse();

    grpDetalle = named(new QGroupBox(u"Detalle de la programación"_s, this), "grpDetalle");
    auto *detailLayout = new QVBoxLayout(grpDetalle);
    detailLayout->addWidget(CreateDetail());

    grpInscribe = named(new QGroupBox(this), "grpInscribe");
    btnInscribir = actionButton(grpInscribe, "btnInscribir", u"&Inscribir Trabajadores"_s, 0);
    btnAsistencia = actionButton(grpInscribe, "btnAsistencia", u"&Registra Asistencia"_s, 0);
    auto *enrol = new QHBoxLayout(grpInscribe);
    enrol->addWidget(btnInscribir);
    enrol->addWidget(btnAsistencia);

    btnNueva = actionButton(this, "btnNueva", u"&Nueva"_s, 0);
    btnGuardar = actionButton(this, "btnGuardar", u"&Guardar"_s, 0);
    btnEliminar = actionButton(this, "btnEliminar", u"&Eliminar"_s, 0);
    btnImprimir = actionButton(this, "btnImprimir", u"Im&primir"_s, 0);
    btnSalir = actionButton(this, "btnSalir", u"&Salir"_s, 0);
    auto *footer = new QHBoxLayout;
    footer->addWidget(grpInscribe);
    footer->addStretch();
    for (QPushButton *b : {btnNueva, btnGuardar, btnEliminar, btnImprimir, btnSalir})
        footer->addWidget(b);

    auto *main = new QVBoxLayout(this);
    main->addWidget(lstProgramacion, 1);
    main->addWidget(grpDetalle);
    main->addLayout(footer);

    connect(lstProgramacion, &ScheduledCourseList::filterChanged, this, &TProgramaCurso::filterChanged);
    // Row changes made while the list is loading are ignored, so a reload never loads the detail
    // by itself.
    connect(arrayProgramacion, &TArrayBrowse::currentRowChanged, this, [this] {
        if (!lstProgramacion->loading())
            ArrayProgramacionSelect();
    });
    // The row the list selects by itself when it loads is taken with a click too.
    connect(arrayProgramacion->view(), &QTableView::clicked, this, [this] {
        // Comparing against m_detailRow skips a reload when the row already shown is clicked
        // again.
        if (arrayProgramacion->currentRow() != m_detailRow)
            ArrayProgramacionSelect();
    });
    connect(btnNueva, &QPushButton::clicked, this, &TProgramaCurso::btnNuevaClick);
    connect(btnGuardar, &QPushButton::clicked, this, &TProgramaCurso::btnGuardarClick);
    connect(btnEliminar, &QPushButton::clicked, this, &TProgramaCurso::btnEliminarClick);
    connect(btnImprimir, &QPushButton::clicked, this, &TProgramaCurso::btnImprimirClick);
    connect(btnSalir, &QPushButton::clicked, this, &TProgramaCurso::btnSalirClick);
    connect(btnInscribir, &QPushButton::clicked, this, &TProgramaCurso::btnInscribirClick);
    connect(btnAsistencia, &QPushButton::clicked, this, &TProgramaCurso::btnAsistenciaClick);
    resize(1100, 820);
}

QWidget *TProgramaCurso::CreateDetail()
{
    auto *panel = new QWidget(grpDetalle);
    auto *grid = new QGridLayout(panel);
    int row = 0;

    txtId = named(idField(panel), "txtId");
    grid->addWidget(caption(panel, u"Programación"_s, txtId), row, 0);
    grid->addWidget(txtId, row, 1);
    ++row;

    txtIdCurso = named(lineEdit(panel, "txtIdCurso", 8), "txtIdCurso");
    txtIdCurso->setMaximumWidth(90);
    txtClaveCurso = shown(panel, "txtClaveCurso", 120);
    txtNombreCurso = shown(panel, "txtNombreCurso");
    btnCurso = lookupButton(panel, "btnCurso", u"curso"_s);
    grid->addWidget(caption(panel, u"C&urso"_s, btnCurso), row, 0);
    grid->addWidget(txtIdCurso, row, 1);
    grid->addWidget(txtClaveCurso, row, 2);
    grid->addWidget(txtNombreCurso, row, 3, 1, 3);
    grid->addWidget(btnCurso, row, 6);
    ++row;

    txtIdLugar = upperCase(lineEdit(panel, "txtIdLugar", 10));
    txtIdLugar->setMaximumWidth(90);
    txtNombreLugar = shown(panel, "txtNombreLugar");
    btnLugar = lookupButton(panel, "btnLugar", u"lugar"_s);
    grid->addWidget(caption(panel, u"&Lugar"_s, btnLugar), row, 0);
    grid->addWidget(txtIdLugar, row, 1);
    grid->addWidget(txtNombreLugar, row, 2, 1, 4);
    grid->addWidget(btnLugar, row, 6);
    ++row;

    txtIdInstructor = lineEdit(panel, "txtIdInstructor", 8);
    txtIdInstructor->setMaximumWidth(90);
    txtNombreInstructor = shown(panel, "txtNombreInstructor");
    btnInstitucion = lookupButton(panel, "btnInstitucion", u"instructor"_s);
    grid->addWidget(caption(panel, u"&Instructor"_s, btnInstitucion), row, 0);
    grid->addWidget(txtIdInstructor, row, 1);
    grid->addWidget(txtNombreInstructor, row, 2, 1, 4);
    grid->addWidget(btnInstitucion, row, 6);
    ++row;

    txtIdI = shown(panel, "txtIdI", 90);
    txtClaveI = shown(panel, "txtClaveI", 120);
    txtNombreI = shown(panel, "txtNombreI");
    grid->addWidget(new QLabel(u"Institución"_s, panel), row, 0);
    grid->addWidget(txtIdI, row, 1);
    grid->addWidget(txtClaveI, row, 2);
    grid->addWidget(txtNombreI, row, 3, 1, 3);
    ++row;

    // Fills this form's DeliveryFields part in one assignment with the date, time and
    // second-schedule widgets that addDeliveryFields places on the grid from row, using the labels
    // in the order given.
    static_cast<DeliveryFields &>(*this) = addDeliveryFields(
        panel, grid, row,
        {u"Fecha &Inicial"_s, u"Fecha &Final"_s, u"Horario 1 de"_s, u"Mostrar Segundo Horario"_s, u"Horario 2 de"_s});

    txtHoras = named(new TNumberEdit(u"Horas"_s, u"9999999999.99"_s, panel), "txtHoras");
    // Each maximum length matches its mask: "9999999999.99" is 13 characters, "########.##" is 11,
    // and "9999" is 4.
    txtHoras->setMaxLength(13);
    txtCosto = named(new TNumberEdit(u"Costo"_s, u"########.##"_s, panel), "txtCosto");
    txtCosto->setMaxLength(11);
    txtCapacidad = named(new TNumberEdit(u"Capacidad"_s, u"9999"_s, panel), "txtCapacidad");
    txtCapacidad->setMaxLength(4);
    // Read-only, because it is always derived: by CalculaCostoTotal while typing, and from
    // costototal when a programme is loaded.
    txtCostoTotal = shown(panel, "txtCostoTotal");
    txtCostoTotal->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(caption(panel, u"&Horas"_s, txtHoras), row, 0);
    grid->addWidget(txtHoras, row, 1);
    grid->addWidget(caption(panel, u"C&osto"_s, txtCosto), row, 2);
    grid->addWidget(txtCosto, row, 3);
    grid->addWidget(caption(panel, u"Ca&pacidad"_s, txtCapacidad), row, 4);
    grid->addWidget(txtCapacidad, row, 5);
    ++row;
    grid->addWidget(new QLabel(u"Costo Total"_s, panel), row, 4);
    grid->addWidget(txtCostoTotal, row, 5);

    auto *stpsBox = named(new QGroupBox(u"Aplica para reportes de la S.T.P.S."_s, panel), "grpSTPS");
    optSi = named(new QRadioButton(u"Si"_s, stpsBox), "optSi");
    optNo = named(new QRadioButton(u"No"_s, stpsBox), "optNo");
    // A new or cleared programme counts for S.T.P.S. reports unless No is chosen. Limpiar sets the
    // same default again.
    optSi->setChecked(true);
    auto *stpsLayout = new QHBoxLayout(stpsBox);
    stpsLayout->addWidget(optSi);
    stpsLayout->addWidget(optNo);
    grid->addWidget(stpsBox, row, 0, 1, 4);
    ++row;

    // Builds one S.T.P.S. row of id, name and lookup button. It takes row by reference and
    // advances it, so the three calls stack. The lookup's tooltip uses the lower-cased label.
    const auto stpsRow = [&](const QString &label, QLineEdit *&id, const char *idName, QLineEdit *&name,
                             const char *nameName, QToolButton *&lookup, const char *lookupName) {
        id = shown(panel, idName, 90);
        name = shown(panel, nameName);
        lookup = lookupButton(panel, lookupName, label.toLower());
        grid->addWidget(caption(panel, label, lookup), row, 0);
        grid->addWidget(id, row, 1);
        grid->addWidget(name, row, 2, 1, 4);
        grid->addWidget(lookup, row, 6);
        ++row;
    };
    stpsRow(u"Modalidad"_s, txtIdModalidad, "txtIdModalidad", txtModalidad, "txtModalidad", btnModalidad,
            "btnModalidad");
    stpsRow(u"Objetivo"_s, txtIdObjetivo, "txtIdObjetivo", txtObjetivo, "txtObjetivo", btnObjetivo, "btnObjetivo");
    stpsRow(u"Norma"_s, txtIdNorma, "txtIdNorma", txtNorma, "txtNorma", btnNorma, "btnNorma");

    lblClaveTemario = named(new QLabel(panel), "lblClaveTemario");
    lblNombreTemario = named(new QLabel(panel), "lblNombreTemario");
    lblArchivo = named(new QLabel(panel), "lblArchivo");
    lblUbicacion = named(new QLabel(panel), "lblUbicacion");
    grid->addWidget(new QLabel(u"Clave Temario"_s, panel), row, 0);
    grid->addWidget(lblClaveTemario, row, 1);
    grid->addWidget(new QLabel(u"Nombre Temario"_s, panel), row, 2);
    grid->addWidget(lblNombreTemario, row, 3, 1, 3);
    ++row;
    grid->addWidget(new QLabel(u"Archivo"_s, panel), row, 0);
    grid->addWidget(lblArchivo, row, 1, 1, 2);
    grid->addWidget(new QLabel(u"Ubicación"_s, panel), row, 3);
    grid->addWidget(lblUbicacion, row, 4, 1, 2);
    ++row;

    dtpFechaReprogramacion = named(new TDateInput(u"Fecha de Reprogramación"_s, panel), "dtpFechaReprogramacion");
    dtpFechaReprogramacion->setReadOnly(true);
    txtIdReprogramacion = shown(panel, "txtIdReprogramacion", 90);
    txtMotivoReprogramacion = shown(panel, "txtMotivoReprogramacion");
    grid->addWidget(new QLabel(u"Reprogramación"_s, panel), row, 0);
    grid->addWidget(txtIdReprogramacion, row, 1);
    grid->addWidget(dtpFechaReprogramacion, row, 2);
    grid->addWidget(txtMotivoReprogramacion, row, 3, 1, 3);
    grid->setColumnStretch(3, 1);

    connect(btnCurso, &QToolButton::clicked, this, &TProgramaCurso::btnCursoClick);
    connect(btnLugar, &QToolButton::clicked, this, &TProgramaCurso::btnLugarClick);
    connect(btnInstitucion, &QToolButton::clicked, this, &TProgramaCurso::btnInstitucionClick);
    connect(btnNorma, &QToolButton::clicked, this, &TProgramaCurso::btnNormaClick);
    connect(btnModalidad, &QToolButton::clicked, this, &TProgramaCurso::btnModalidadClick);
    connect(btnObjetivo, &QToolButton::clicked, this, &TProgramaCurso::btnObjetivoClick);
    connect(chkHorario2, &QCheckBox::clicked, this, &TProgramaCurso::chkHorario2Click);
    // Both cost and capacity recompute the total on every text change, including changes made by
    // Limpiar and the detail loader.
    connect(txtCosto, &QLineEdit::textChanged, this, &TProgramaCurso::CalculaCostoTotal);
    connect(txtCapacidad, &QLineEdit::textChanged, this, &TProgramaCurso::CalculaCostoTotal);
    return panel;
}

clsConexion *TProgramaCurso::connection()
{
    // Goes through connectionTo on every call. collected(), saving and deleting each ask for it
    // when they need it.
    return connectionTo(m_context.backend);
}

void TProgramaCurso::FormInitialize()
{
    // The order matters. Filters are reset before the list loads. CargaPredeterminadosSTPS runs
    // after Limpiar, which would otherwise erase the S.T.P.S. defaults.
    lstProgramacion->resetFilters();
    Limpiar();
    CargaLista();
    grpInscribe->setVisible(false);
    // The detail stays disabled until a row is chosen or Nueva is pressed.
    grpDetalle->setEnabled(false);
    Permisos();
    CargaPredeterminadosSTPS();
}

void TProgramaCurso::Permisos()
{
    // Maps the option keys G1 to G4 onto Nueva, Guardar, Eliminar and Imprimir, and lets apply
    // enable each button by the user's rights.
    const OptionPermissions table(
        {{{u"G1"_s}, {btnNueva}}, {{u"G2"_s}, {btnGuardar}}, {{u"G3"_s}, {btnEliminar}}, {{u"G4"_s}, {btnImprimir}}});
    if (objUsuario) {
        table.apply(*objUsuario);
        return;
    }
    // With no user object, all four buttons stay disabled. The other buttons are not part of the
    // table.
    for (QPushButton *b : {btnNueva, btnGuardar, btnEliminar, btnImprimir})
        b->setEnabled(false);
}

void TProgramaCurso::CargaPredeterminadosSTPS()
{
    if (!m_context.oOperacion)
        return;
    const ResultSet defaults = m_context.oOperacion->consultaCatalogoData(u"capaObtenPredeterminadosSTPS"_s);
    // With no defaults the S.T.P.S. fields keep whatever they held, which is empty right after
    // Limpiar.
    if (defaults.isEmpty())
        return;
    // Only the first row is used, even if the query returns more.
    const RowView d = defaults.first();
    txtIdModalidad->setText(d.trimmed(u"idmodalidad"_s));
    txtModalidad->setText(d.trimmed(u"modalidad"_s));
    txtIdObjetivo->setText(d.trimmed(u"idobjetivo"_s));
    txtObjetivo->setText(d.trimmed(u"objetivo"_s));
    txtIdNorma->setText(d.trimmed(u"idnorma"_s));
    txtNorma->setText(d.trimmed(u"norma"_s));
}

void TProgramaCurso::Limpiar()
{
    for (QLineEdit *e : {txtId, txtIdCurso, txtClaveCurso, txtNombreCurso, txtIdLugar, txtNombreLugar, txtIdInstructor,
                         txtNombreInstructor, txtIdI, txtClaveI, txtNombreI, txtIdModalidad, txtModalidad,
                         txtIdObjetivo, txtObjetivo, txtIdNorma, txtNorma, txtMotivoReprogramacion})
        e->clear();
    dtpFechaI->setDate(QDate::currentDate());
    dtpFechaF->setDate(QDate::currentDate());
    for (TNumberEdit *n : {txtCapacidad, txtHoras, txtCosto})
        n->setText(u"0"_s);
    txtCostoTotal->setText(u"0"_s);
    for (TTimeInput *t : {dtpHoraI1, dtpHoraF1, dtpHoraI2, dtpHoraF2})
        t->setTime(nine);
    for (QLabel *l : {lblClaveTemario, lblNombreTemario, lblArchivo, lblUbicacion})
        l->clear();
    // A placeholder date and id "0" stand for "not rescheduled" on a cleared detail.
    dtpFechaReprogramacion->setDate(QDate(1900, 1, 1));
    txtIdReprogramacion->setText(u"0"_s);
    optSi->setChecked(true);
    chkHorario2->setChecked(false);
    // Unchecks and hides the second schedule so a cleared form always starts with a single slot.
    ShowSegundoHorario(false);
    // -1 matches no row, so the next click on any row, including the one selected by a load, loads
    // its detail.
    m_detailRow = -1;
}

void TProgramaCurso::CargaLista()
{
    // Loading selects the first row by itself; the detail follows the user's choice only.
    lstProgramacion->load(m_context.oOperacion);
}

void TProgramaCurso::filterChanged()
{
    CargaLista();
    // Enrolment buttons belong to a loaded programme, and a new filter may no longer list it, so
    // they are hidden.
    grpInscribe->setVisible(false);
}

void TProgramaCurso::ShowSegundoHorario(bool shown)
{
    grpHorario2->setVisible(shown);
}

void TProgramaCurso::chkHorario2Click()
{
    // Both second-slot times go back to nine whether the box was checked or unchecked, so stale
    // times never carry over.
    ShowSegundoHorario(chkHorario2->isChecked());
    dtpHoraI2->setTime(nine);
    dtpHoraF2->setTime(nine);
}

void TProgramaCurso::CalculaCostoTotal()
{
    // Cost times capacity with two decimals. A cost of 150.50 with capacity 20 gives 3010.00, and
    // an empty field counts as its value() reports.
    txtCostoTotal->setText(QString::number(txtCosto->value() * txtCapacidad->value(), 'f', 2));
}

void TProgramaCurso::ArrayProgramacionSelect()
{
    const int row = arrayProgramacion->currentRow();
    // Does nothing on an empty list or with no current row. The detail and m_detailRow keep what
    // they held.
    if (arrayProgramacion->rowCount() == 0 || row < 0)
        return;
    const QString id = arrayProgramacion->value(row, 0).toString().trimmed();
    const ResultSet detail = m_context.oOperacion ? m_context.oOperacion->cargaDetalleProgramacion(id) : ResultSet();
    // A programme with no detail row, or no oOperacion, clears the form and hides enrolment.
    // m_detailRow stays -1 from Limpiar.
    if (detail.isEmpty()) {
        Limpiar();
        grpInscribe->setVisible(false);
    } else {
        const RowView d = detail.first();
        // Clears first so fields the detail does not fill fall back to their defaults instead of
        // the previous programme's values.
        Limpiar();
        txtId->setText(id);
        txtIdCurso->setText(d.trimmed(u"idcurso"_s));
        txtClaveCurso->setText(d.trimmed(u"clavecurso"_s));
        txtNombreCurso->setText(d.trimmed(u"curso"_s));
        txtIdLugar->setText(d.trimmed(u"idlugar"_s));
        txtNombreLugar->setText(d.trimmed(u"lugar"_s));
        txtIdInstructor->setText(d.trimmed(u"idinstructor"_s));
        txtNombreInstructor->setText(d.trimmed(u"instructor"_s));
        txtIdI->setText(d.trimmed(u"idinstitucion"_s));
        txtClaveI->setText(d.trimmed(u"claveinstitucion"_s));
        txtNombreI->setText(d.trimmed(u"institucion"_s));
        // Dates arrive as dd/MM/yyyy text. A value that does not parse gives an invalid QDate.
        dtpFechaI->setDate(QDate::fromString(d.trimmed(u"finicial"_s), u"dd/MM/yyyy"_s));
        dtpFechaF->setDate(QDate::fromString(d.trimmed(u"ffinal"_s), u"dd/MM/yyyy"_s));
        dtpHoraI1->setTime(QTime::fromString(d.trimmed(u"horaini1"_s), u"HH:mm:ss"_s));
        dtpHoraF1->setTime(QTime::fromString(d.trimmed(u"horafin1"_s), u"HH:mm:ss"_s));
        const QString second = d.trimmed(u"horaini2"_s);
        // An empty second start, or the midnight placeholder, means a single slot. Only then are
        // the second-slot times left at nine.
        const bool twoSlots = !second.isEmpty() && second != noSlot;
        chkHorario2->setChecked(twoSlots);
        ShowSegundoHorario(twoSlots);
        if (twoSlots) {
            dtpHoraI2->setTime(QTime::fromString(second, u"HH:mm:ss"_s));
            dtpHoraF2->setTime(QTime::fromString(d.trimmed(u"horafin2"_s), u"HH:mm:ss"_s));
        }
        txtCosto->setValue(d.value(u"costopersona"_s));
        txtCapacidad->setValue(d.value(u"capacidad"_s));
        txtHoras->setValue(d.value(u"tothoras"_s));
        // The total comes from the stored costototal rather than from cost times capacity. It is
        // set after cost and capacity, so their change signals do not overwrite it.
        txtCostoTotal->setText(QString::number(d.number(u"costototal"_s), 'f', 2));
        (d.trimmed(u"stps"_s) == u"N"_s ? optNo : optSi)->setChecked(true);
        txtIdModalidad->setText(d.trimmed(u"idmodalidad"_s));
        txtModalidad->setText(d.trimmed(u"modalidad"_s));
        txtIdObjetivo->setText(d.trimmed(u"idobjetivo"_s));
        txtObjetivo->setText(d.trimmed(u"objetivo"_s));
        txtIdNorma->setText(d.trimmed(u"idnorma"_s));
        txtNorma->setText(d.trimmed(u"norma"_s));
        // The syllabus id is formatted with a seven-digit picture and trimmed before it is shown.
        lblClaveTemario->setText(applyPicture(d.value(u"idtemario"_s), u"9999999"_s).trimmed());
        lblNombreTemario->setText(d.trimmed(u"temario"_s));
        lblArchivo->setText(d.trimmed(u"archivotemario"_s));
        lblUbicacion->setText(d.trimmed(u"carpetatemario"_s));
        dtpFechaReprogramacion->setDate(d.value(u"fechareprogramacion"_s).toDate());
        txtMotivoReprogramacion->setText(d.text(u"motivoreprogramacion"_s));
        txtIdReprogramacion->setText(QString::number(d.integer(u"idreprogramacion"_s)));
        grpInscribe->setVisible(true);
        // Recorded only after a successful load, so the click handler knows which row the detail
        // belongs to.
        m_detailRow = row;
    }
    // The detail is enabled even when the load found nothing, so the user can type a new
    // programme.
    grpDetalle->setEnabled(true);
}

void TProgramaCurso::btnNuevaClick()
{
    Limpiar();
    grpDetalle->setEnabled(true);
    // Nueva leaves the list selection as it was. Only the fields and m_detailRow are reset.
    grpInscribe->setVisible(false);
}

ScheduledCourseInput TProgramaCurso::collected()
{
    ScheduledCourseInput in;
    // An empty id is sent as "0", which is how a programme not yet stored is passed on.
    in.idProgramacion = txtId->text().trimmed().isEmpty() ? u"0"_s : txtId->text().trimmed();
    in.idCurso = txtIdCurso->text().trimmed();
    in.idLugar = txtIdLugar->text().trimmed();
    in.idInstructor = txtIdInstructor->text().trimmed();
    in.fechaInicial = dateArgument(dtpFechaI);
    in.fechaFinal = dateArgument(dtpFechaF);
    in.horaInicio1 = timeArgument(dtpHoraI1);
    in.horaFin1 = timeArgument(dtpHoraF1);
    // The second slot is sent only when its box is checked. Otherwise both times stay empty
    // whatever the hidden fields hold.
    if (chkHorario2->isChecked()) {
        in.horaInicio2 = timeArgument(dtpHoraI2);
        in.horaFin2 = timeArgument(dtpHoraF2);
    }
    in.horas = numberArgument(txtHoras);
    in.costo = numberArgument(txtCosto);
    in.capacidad = numberArgument(txtCapacidad);
    in.stps = optNo->isChecked() ? u"N"_s : u"S"_s;
    in.modalidad = txtIdModalidad->text().trimmed();
    in.objetivo = txtIdObjetivo->text().trimmed();
    // The typed norm is resolved through standardKey. An empty result means it is not in the
    // catalogue, and btnGuardarClick stops on that.
    in.norma = txtIdNorma->text().trimmed().isEmpty() ? QString() : standardKey(*connection(), txtIdNorma->text());
    const QDate rescheduled = dtpFechaReprogramacion->date();
    // An unreadable rescheduling date is sent as the same placeholder that Limpiar shows.
    in.fechaReprogramacion = rescheduled.isValid() ? rescheduled.toString(u"yyyyMMdd"_s) : u"19000101"_s;
    in.motivoReprogramacion = txtMotivoReprogramacion->text();
    return in;
}

void TProgramaCurso::btnGuardarClick()
{
    // The documented checks first, as information; then what the procedure would refuse, named.
    const QList<std::pair<QLineEdit *, QString>> required{
        {txtIdCurso, u"Debe indicar un curso para crear la programación."_s},
        {txtIdInstructor, u"Debe indicar un instructor para el curso."_s},
        {txtIdLugar, u"Debe indicar un lugar para impartir el curso."_s},
        {txtIdModalidad, u"Debe indicar una modalidad de la S.T.P.S. para el curso."_s},
        {txtIdObjetivo, u"Debe indicar un objetivo de la S.T.P.S. para el curso."_s},
        {txtIdNorma, u"Debe indicar una norma de la S.T.P.S. para el curso."_s}};
    // The first empty field in the list order is the only one reported, so the user fixes one
    // field at a time.
    for (const auto &[field, message] : required) {
        if (field->text().trimmed().isEmpty()) {
            messages().information(message);
            return;
        }
    }
    const ScheduledCourseInput in = collected();
    if (in.norma.isEmpty()) {
        messages().stop(u"La norma %1 no existe en el catálogo de normas de la S.T.P.S.; selecciónela con el botón "
                        u"de búsqueda."_s.arg(txtIdNorma->text().trimmed()));
        return;
    }
    // An empty result passes. Any other text names what the procedure would refuse, and nothing is
    // written.
    if (const QString problem = scheduledCourseProblem(in); !problem.isEmpty()) {
        messages().stop(problem);
        return;
    }
    // A refused or failed save keeps what was typed, so it can be corrected.
    const ScheduleSave saved = saveScheduledCourse(*connection(), Empresa, in);
    switch (saved.kind) {
    case ScheduleSave::Saved:
        messages().information(u"Programacion Guardada"_s);
        Limpiar();
        // After a save the list is reloaded and the form cleared. The saved programme is not
        // reselected.
        CargaLista();
        grpInscribe->setVisible(false);
        break;
    case ScheduleSave::Refused:
        messages().stop(saved.reason);
        break;
    case ScheduleSave::Failed:
        messages().information(u"La programacion NO pudo ser guardada"_s);
        break;
    }
}

void TProgramaCurso::btnEliminarClick()
{
    const int row = arrayProgramacion->currentRow();
    // With no current row the id is empty, and the user is asked to select a record.
    const QString id = row < 0 ? QString() : arrayProgramacion->value(row, 0).toString().trimmed();
    // A row whose id is "0" is left without a message or a delete.
    if (id == u"0"_s)
        return;
    if (id.isEmpty()) {
        messages().information(u"Debe seleccionar un registro a eliminar."_s);
        return;
    }
    if (!messages().yesNo(u"¿Desea Borrar el Registro?"_s))
        return;
    const WriteOutcome outcome = deleteScheduledCourse(*connection(), Empresa, id);
    // On Failed the list and form stay as they were.
    if (outcome.kind == WriteOutcome::Failed)
        return; // reported; nothing was deleted
    CargaLista();
    Limpiar();
    grpInscribe->setVisible(false);
    // After the reload and clear, the detail is loaded again for whatever row is now current.
    // m_detailRow is -1 at that point, so the current row is loaded.
    ArrayProgramacionSelect();
    // Missing still reloads, since the row had already gone, but the user is told it was not found
    // rather than deleted.
    if (outcome.kind == WriteOutcome::Missing)
        messages().stop(u"La programación %1 ya no existe."_s.arg(id));
    else
        messages().information(u"Datos Borrados"_s);
}

void TProgramaCurso::btnImprimirClick()
{
    if (arrayProgramacion->rowCount() == 0 || !m_context.oOperacion)
        return;
    // The print uses the list's current month and year filter, so the report matches what is
    // listed.
    printWithCompanyData(m_context, u"capaProgramaciones.fr3"_s,
                         m_context.oOperacion->consultaProgramacionesQuery(lstProgramacion->monthArgument(),
                                                                           lstProgramacion->yearArgument()));
}

void TProgramaCurso::btnSalirClick()
{
    close();
}

void TProgramaCurso::btnCursoClick()
{
    TBusqueda lookup(m_context, this);
    lookup.Query = u"capaListadoBusCursos "_s;
    lookup.mostrarColumna = true;
    openModal(lookup);
    // The lookup's values are copied as they come back once it closes. The course id comes from
    // vId, while the key and name come from vClave and vNombre.
    txtIdCurso->setText(lookup.vId.trimmed());
    txtClaveCurso->setText(lookup.vClave);
    txtNombreCurso->setText(lookup.vNombre);
}

void TProgramaCurso::btnLugarClick()
{
    TBusqueda lookup(m_context, this);
    lookup.Query = u"capaListadoBusLugares"_s;
    lookup.mostrarColumna = false;
    openModal(lookup);
    // For places the id shown is the lookup's vClave, trimmed. Courses and norms take vId instead.
    txtIdLugar->setText(lookup.vClave.trimmed());
    txtNombreLugar->setText(lookup.vNombre);
}

void TProgramaCurso::btnInstitucionClick()
{
    TBusInstructores lookup(m_context, this);
    openModal(lookup);
    // One lookup fills both the institution, read as named values, and the instructor.
    txtIdI->setText(lookup.value(u"vIdInstitucion"_s).trimmed());
    txtClaveI->setText(lookup.value(u"vClaveInstitucion"_s));
    txtNombreI->setText(lookup.value(u"vNombreInstitucion"_s));
    // The instructor key is passed through an eight-digit picture and trimmed before it goes into
    // the id field.
    txtIdInstructor->setText(applyPicture(lookup.vClave, u"99999999"_s).trimmed());
    txtNombreInstructor->setText(lookup.vNombre);
}

void TProgramaCurso::btnNormaClick()
{
    TBusqueda lookup(m_context, this);
    lookup.Query = u"capaListadoBusNorma"_s;
    lookup.mostrarColumna = false;
    openModal(lookup);
    // Sets the typed norm id. collected() resolves it through standardKey again when saving.
    txtIdNorma->setText(lookup.vId.trimmed());
    txtNorma->setText(lookup.vNombre);
}

// The fixed lookup's type names are crossed: "Objetivos" lists the modalities, "Modalidad" the objectives.
void TProgramaCurso::btnModalidadClick()
{
    TBusquedaFija lookup(m_context, this);
    lookup.Tipo = u"Objetivos"_s;
    openModal(lookup);
    txtIdModalidad->setText(lookup.vClave.trimmed());
    txtModalidad->setText(lookup.vNombre);
}

void TProgramaCurso::btnObjetivoClick()
{
    TBusquedaFija lookup(m_context, this);
    lookup.Tipo = u"Modalidad"_s;
    openModal(lookup);
    txtIdObjetivo->setText(lookup.vClave.trimmed());
    txtObjetivo->setText(lookup.vNombre);
}

void TProgramaCurso::btnInscribirClick()
{
    // Receives the loaded programme's trimmed id and course name. The button is visible only after
    // a detail load succeeded.
    openEnrollment(*this, m_context, txtId->text().trimmed(), txtNombreCurso->text());
}

void TProgramaCurso::btnAsistenciaClick()
{
    // Same arguments as enrolment, for the attendance screen.
    openAttendance(*this, m_context, txtId->text().trimmed(), txtNombreCurso->text());
}

} // namespace capa
