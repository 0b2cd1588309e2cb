/*
 * Keeps the on-the-job trainings of the company's workers. The upper list, arrayProgramacion,
 * holds every training; the detail group below edits one of them. Choosing a list row copies it
 * into the detail. Choosing a course in arrayCursos fills in that course's default hours, cost and
 * STPS flag. m_filling stops those handlers from reacting while the code itself fills the
 * controls. The dates, times and second-schedule controls come from the DeliveryFields base and
 * are assigned in CreateDetail. Guardar validates the detail and saves it through
 * saveOnTheJobTraining; Borrar deletes by id; Imprimir opens a report preview.
 */
#include "programme/TENTRENAMIENTO.h"

#include "catalogs/Lookups.h"
#include "data/CompanyCode.h"
#include "data/ShownDate.h"
#include "data/clsConexion.h"
#include "framework/CatalogWidgets.h"
#include "framework/MaskedInputs.h"
#include "framework/MessageService.h"
#include "framework/ScreenContext.h"
#include "framework/TArrayBrowse.h"
#include "programme/DeliveryFields.h"
#include "reportsui/TCrystalPreview.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace capa {

using namespace widgets;
using namespace Qt::Literals::StringLiterals;

namespace {

// Shown as the only choice in a combo whose catalogue is empty. A worker name or a combo text
// equal to it counts as not chosen when saving.
const QString none = u"NINGUNO"_s;
// A stored second start time of this value means the training has no second schedule.
const QString noSlot = u"00:00:00"_s;
// The time every time input is reset to.
const QTime nine(9, 0);
// The report file opened by Imprimir.
const QString report = u"rptEntrenamientos.rpt"_s;

// The course list's columns: key, name, three hidden values and the STPS flag.
enum CourseColumn { CourseKey = 0, CourseName, CourseCapacity, CourseHours, CourseCost, CourseStps };

QString shownDate(const QVariant &value)
{
    return capa::shownDate(value.toDate());
}

// The list rows as the screen carries them, from the company's trainings.
QList<Row> listRows(const ResultSet &trainings)
{
    QList<Row> rows;
    for (const RowView t : trainings.records()) {
        QStringList name{t.trimmed(u"nombre"_s), t.trimmed(u"ap_paterno"_s), t.trimmed(u"ap_materno"_s)};
        name.removeAll(QString());
        rows.append({t.value(u"identrenamiento"_s),
                     t.value(u"codigo"_s),
                     name.join(u' '),
                     t.trimmed(u"clavecurso"_s),
                     t.trimmed(u"curso"_s),
                     t.trimmed(u"tipocurso"_s),
                     t.trimmed(u"idlugar"_s),
                     t.trimmed(u"instructor"_s),
                     t.value(u"tothoras"_s),
                     t.value(u"costopersona"_s),
                     t.value(u"costopersona"_s),
                     t.trimmed(u"stps"_s),
                     shownDate(t.value(u"finicial"_s)),
                     shownDate(t.value(u"ffinal"_s)),
                     t.trimmed(u"horaini1"_s),
                     t.trimmed(u"horafin1"_s),
                     t.trimmed(u"horaini2"_s),
                     t.trimmed(u"horafin2"_s),
                     t.trimmed(u"asistio"_s),
                     t.value(u"calificacion"_s),
                     t.text(u"comentarios"_s),
                     t.value(u"finicial"_s).toDate(),
                     t.value(u"ffinal"_s).toDate()});
    }
    return rows;
}

// A combo's entries: the values, or "NINGUNO" alone when there is none.
void fillChoices(QComboBox *combo, const QStringList &values)
{
    combo->clear();
    // With no values the combo holds only "NINGUNO", which btnGuardarClick then refuses.
    combo->addItems(values.isEmpty() ? QStringList{none} : values);
}

// Chooses `value` in `combo`; a value the catalogue no longer holds is added, so the record shows what it
// stores (saving it then says that it is not in the catalogue).
void choose(QComboBox *combo, const QString &value)
{
    // findText matches exactly, so a second call with the same value finds the entry and adds no
    // duplicate.
    if (combo->findText(value) < 0)
        combo->addItem(value);
    combo->setCurrentIndex(combo->findText(value));
}

QTime storedTime(const QVariant &value)
{
    // Text not in hours:minutes:seconds form gives an invalid QTime.
    return QTime::fromString(value.toString().trimmed(), u"HH:mm:ss"_s);
}

bool isNone(const QString &text)
{
    // Blank text and "NINGUNO" both mean that nothing is chosen; spaces around either are ignored.
    return text.trimmed().isEmpty() || text.trimmed() == none;
}

} // namespace

TENTRENAMIENTO::TENTRENAMIENTO(ScreenContext &context, QWidget *parent)
    : TForm(context.messages, parent), m_context(context)
{
    CreateForm();
}

void TENTRENAMIENTO::CreateForm()
{
    setObjectName(u"TENTRENAMIENTO"_s);
    setWindowTitle(u"Entrenamiento"_s);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    arrayProgramacion = named(new TArrayBrowse(this), "arrayProgramacion");
    arrayProgramacion->setColumns({{u"Id"_s, u"99999999"_s, true},
                                   {u"Código"_s, u"99999999"_s, false, 70},
                                   {u"Nombre"_s, {}, false, 200},
                                   {u"Clave Curso"_s, {}, false, 90},
                                   {u"Curso"_s, {}, false, 200},
                                   {u"Tipo curso"_s, {}, false, 120},
                                   {u"Lugar"_s, {}, false, 80},
                                   {u"Instructor"_s, {}, true},
                                   {u"Horas"_s, {}, true},
                                   {u"Costo"_s, {}, true},
                                   {u"Capacidad"_s, {}, true},
                                   {u"S.T.P.S."_s, {}, false, 55},
                                   {u"Fecha Inicial"_s, {}, false, 85},
                                   {u"Fecha Final"_s, {}, false, 85},
                                   {u"Hora Inicial"_s, {}, false, 75},
                                   {u"Hora Final"_s, {}, false, 75},
                                   {u"Hora Inicial 2"_s, {}, true},
                                   {u"Hora Final 2"_s, {}, true},
                                   {u"Asistió"_s, {}, false, 55},
                                   {u"Calificación"_s, {}, false, 75},
                                   {u"Comentarios"_s, {}, false, 200},
                                   {u"Inicio"_s, {}, true},
                                   {u"Final"_s, {}, true}});
    arrayProgramacion->setRowSelector(true);
    arrayProgramacion->setMinimumHeight(200);

    grpDetalle = named(new QGroupBox(u"Detalle"_s, this), "grpDetalle");
    auto *detail = new QVBoxLayout(grpDetalle);
    // CreateDetail creates arrayCursos, btnEmpleado, chkHorario2 and txtCodigo. It must run before
    // the connects and the event filter below, which use those pointers.
    detail->addWidget(CreateDetail(grpDetalle));

    btnNuevo = actionButton(this, "btnNuevo", u"&Nuevo"_s, 110);
    btnGuardar = actionButton(this, "btnGuardar", u"&Guardar Curso"_s, 110);
    btnBorrar = actionButton(this, "btnBorrar", u"&Borrar"_s, 110);
    btnImprimir = actionButton(this, "btnImprimir", u"&Imprimir"_s, 110);
    btnSalir = actionButton(this, "btnSalir", u"&Salir"_s, 110);
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {btnNuevo, btnGuardar, btnBorrar, btnImprimir})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(btnSalir);

    auto *main = new QVBoxLayout(this);
    main->addWidget(arrayProgramacion, 1);
    main->addWidget(grpDetalle);
    main->addLayout(buttons);

    connect(arrayProgramacion, &TArrayBrowse::currentRowChanged, this, &TENTRENAMIENTO::arrayProgramacionSelect);
    // After a save the list is read again with its first row current but the detail clear: a click on that
    // row must still show it.
    connect(arrayProgramacion->view(), &QTableView::clicked, this, &TENTRENAMIENTO::arrayProgramacionSelect);
    connect(arrayCursos, &TArrayBrowse::currentRowChanged, this, &TENTRENAMIENTO::arrayCursosSelect);
    connect(btnEmpleado, &QToolButton::clicked, this, &TENTRENAMIENTO::btnEmpleadoClick);
    connect(chkHorario2, &QCheckBox::clicked, this, &TENTRENAMIENTO::chkHorario2Click);
    connect(btnNuevo, &QPushButton::clicked, this, &TENTRENAMIENTO::btnNuevoClick);
    connect(btnGuardar, &QPushButton::clicked, this, &TENTRENAMIENTO::btnGuardarClick);
    connect(btnBorrar, &QPushButton::clicked, this, &TENTRENAMIENTO::btnBorrarClick);
    connect(btnImprimir, &QPushButton::clicked, this, &TENTRENAMIENTO::btnImprimirClick);
    connect(btnSalir, &QPushButton::clicked, this, &QWidget::close);
    // Lets Enter and Tab in the code field look the worker up (see eventFilter).
    txtCodigo->installEventFilter(this);
    resize(1100, 860);
}

QWidget *TENTRENAMIENTO::CreateDetail(QWidget *parent)
{
    auto *panel = new QWidget(parent);
    auto *grid = new QGridLayout(panel);
    int row = 0;

    txtId = idField(panel, "txtId");
    txtCodigo = lineEdit(panel, "txtCodigo", 10);
    txtCodigo->setMaximumWidth(100);
    // Filled only by the lookup or the employee search, never typed.
    txtNombre = named(readOnly(new QLineEdit(panel)), "txtNombre");
    btnEmpleado = lookupButton(panel, "btnEmpleado", u"empleado"_s);
    grid->addWidget(caption(panel, u"Id"_s, txtId), row, 0);
    grid->addWidget(txtId, row, 1);
    ++row;
    grid->addWidget(caption(panel, u"Có&digo *"_s, txtCodigo), row, 0);
    grid->addWidget(txtCodigo, row, 1);
    grid->addWidget(txtNombre, row, 2, 1, 4);
    grid->addWidget(btnEmpleado, row, 6);
    ++row;

    // The course choice list, 120 pixels tall. Capacity, hours and cost are kept out of view but
    // feed the detail when a course is chosen.
    arrayCursos = choiceList(panel, "arrayCursos",
                             {{u"Clave"_s, {}, false, 100},
                              {u"Nombre"_s, {}, false, 300},
                              {u"Capacidad"_s, {}, true},
                              {u"Horas"_s, {}, true},
                              {u"Costo"_s, {}, true},
                              {u"S.T.P.S."_s, {}, false, 60}},
                             120);
    grid->addWidget(caption(panel, u"C&urso *"_s, arrayCursos), row, 0, Qt::AlignTop);
    grid->addWidget(arrayCursos, row, 1, 1, 6);
    ++row;

    cmbLugar = named(new QComboBox(panel), "cmbLugar");
    cmbInstructor = named(new QComboBox(panel), "cmbInstructor");
    grid->addWidget(caption(panel, u"&Lugar *"_s, cmbLugar), row, 0);
    grid->addWidget(cmbLugar, row, 1);
    grid->addWidget(caption(panel, u"I&nstructor *"_s, cmbInstructor), row, 2, Qt::AlignRight);
    grid->addWidget(cmbInstructor, row, 3, 1, 3);
    ++row;

    // Pictures limit the input to four integer digits with two decimals for hours, and nine with
    // two for cost.
    txtHoras = named(new TNumberEdit(u"Total horas"_s, u"9999.99"_s, panel), "txtHoras");
    txtCosto = named(new TNumberEdit(u"Costo"_s, u"999999999.99"_s, panel), "txtCosto");
    auto *stpsBox = named(new QGroupBox(u"S.T.P.S."_s, panel), "grpSTPS");
    optSi = option(stpsBox, "optSi", u"Si"_s);
    optNo = option(stpsBox, "optNo", u"No"_s);
    optSi->setChecked(true);
    auto *stpsLayout = new QHBoxLayout(stpsBox);
    stpsLayout->addWidget(optSi);
    stpsLayout->addWidget(optNo);
    grid->addWidget(caption(panel, u"Total &horas"_s, txtHoras), row, 0);
    grid->addWidget(txtHoras, row, 1);
    grid->addWidget(caption(panel, u"C&osto"_s, txtCosto), row, 2, Qt::AlignRight);
    grid->addWidget(txtCosto, row, 3);
    grid->addWidget(stpsBox, row, 4, 1, 2);
    ++row;

    // addDeliveryFields creates the date, time and second-schedule widgets in the grid. The result
    // is assigned into this object's DeliveryFields part, which is where the dtp…, chkHorario2 and
    // grpHorario2 pointers live.
    static_cast<DeliveryFields &>(*this) = addDeliveryFields(
        panel, grid, row,
        {u"Fecha &Inicial:"_s, u"Fecha &Final:"_s, u"Horario de"_s, u"Segundo Horario"_s, u"Segundo horario de"_s});

    cmbAsistio = named(new QComboBox(panel), "cmbAsistio");
    // Only these two texts exist; arrayProgramacionSelect maps any stored value other than "No" to
    // "Si".
    cmbAsistio->addItems({u"Si"_s, u"No"_s});
    txtCalificacion = named(new TNumberEdit(u"Calificación"_s, u"9999999999"_s, panel), "txtCalificacion");
    grid->addWidget(caption(panel, u"&Asistió:"_s, cmbAsistio), row, 0);
    grid->addWidget(cmbAsistio, row, 1);
    grid->addWidget(caption(panel, u"Calificación:"_s, txtCalificacion), row, 2, Qt::AlignRight);
    grid->addWidget(txtCalificacion, row, 3);
    ++row;

    txtComentarios = multiLine(panel, "txtComentarios", 2);
    grid->addWidget(caption(panel, u"Co&mentarios"_s, txtComentarios), row, 0, Qt::AlignTop);
    grid->addWidget(txtComentarios, row, 1, 1, 6);
    // Column 5 takes the spare width, so the widest fields grow with the window.
    grid->setColumnStretch(5, 1);
    return panel;
}

clsConexion *TENTRENAMIENTO::connection()
{
    return connectionTo(m_context.backend);
}

void TENTRENAMIENTO::FormInitialize()
{
    // Order: clear the detail, then load the list with its signals blocked, then the place and
    // instructor choices, then the courses. The detail stays disabled until a record is shown or
    // Nuevo is pressed. If there is a first row, it is shown at once.
    Limpiar();
    CargaLista();
    CargaCombos();
    CargaCursos();
    grpDetalle->setEnabled(false);
    if (arrayProgramacion->rowCount() > 0) {
        arrayProgramacion->setCurrentRow(0);
        arrayProgramacionSelect();
    }
}

bool TENTRENAMIENTO::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == txtCodigo && event->type() == QEvent::KeyPress) {
        // A key press is the only event handled here; everything else goes to the base.
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // The key is consumed, so Enter runs only the lookup and does not reach the dialog's
            // buttons.
            txtCodigoLookup();
            return true;
        }
        // Tab is not consumed: the lookup runs and the key still moves the focus.
        if (key == Qt::Key_Tab)
            txtCodigoLookup(); // and the focus moves on
    }
    return TForm::eventFilter(watched, event);
}

void TENTRENAMIENTO::Limpiar()
{
    // Hours and cost are number inputs that are cast to QLineEdit to be cleared alongside the
    // others. The course, place, instructor, dates and STPS choice keep their current values.
    for (QLineEdit *e :
         {txtId, txtCodigo, txtNombre, static_cast<QLineEdit *>(txtHoras), static_cast<QLineEdit *>(txtCosto)})
        e->clear();
    for (TTimeInput *t : {dtpHoraI1, dtpHoraF1, dtpHoraI2, dtpHoraF2})
        t->setTime(nine);
    cmbAsistio->setCurrentText(u"Si"_s);
    txtComentarios->clear();
    // Resets the grade to "0"; Nuevo then empties it.
    txtCalificacion->setText(u"0"_s);
    chkHorario2->setChecked(false);
    ShowSegundoHorario(false);
}

void TENTRENAMIENTO::CargaLista()
{
    // Loading selects the first row by itself; the detail follows the user's choice only.
    m_filling = true;
    // Both the flag and the blocker are needed. The blocker silences currentRowChanged while the
    // array is replaced. The flag makes arrayProgramacionSelect return if it is reached any other
    // way meanwhile.
    const QSignalBlocker quiet(arrayProgramacion);
    arrayProgramacion->setArray(listRows(onTheJobTrainings(*connection(), Empresa)));
    m_filling = false;
}

void TENTRENAMIENTO::CargaCombos()
{
    fillChoices(cmbLugar, trainingPlaceKeys(*connection(), Empresa));
    fillChoices(cmbInstructor, trainingInstructorNames(*connection(), Empresa));
}

void TENTRENAMIENTO::CargaCursos()
{
    QList<Row> rows =
        trainingCourses(*connection(), Empresa)
            .project({u"clave"_s, u"nombre"_s, u"capacidad"_s, u"tothoras"_s, u"costo_persona"_s, u"stps"_s});
    // An empty catalogue still gets one row, with key "0", so the list is not blank.
    // btnGuardarClick refuses that key.
    if (rows.isEmpty())
        rows.append({u"0"_s, QString(), 0, 0, 0, QString()});
    arrayCursos->setArray(rows);
}

void TENTRENAMIENTO::ShowSegundoHorario(bool shown)
{
    grpHorario2->setVisible(shown);
}

void TENTRENAMIENTO::chkHorario2Click()
{
    ShowSegundoHorario(chkHorario2->isChecked());
}

void TENTRENAMIENTO::arrayCursosSelect()
{
    const int row = arrayCursos->currentRow();
    // Returns while arrayProgramacionSelect is choosing the record's course. Without this, the
    // course defaults would overwrite the hours, cost and STPS stored with the training.
    if (m_filling || row < 0)
        return;
    txtHoras->setValue(arrayCursos->value(row, CourseHours));
    txtCosto->setValue(arrayCursos->value(row, CourseCost));
    (arrayCursos->value(row, CourseStps).toString().trimmed() == u"N"_s ? optNo : optSi)->setChecked(true);
}

void TENTRENAMIENTO::arrayProgramacionSelect()
{
    const int row = arrayProgramacion->currentRow();
    if (m_filling || row < 0)
        return;
    // Reads a cell of the current row by its Column position.
    const auto at = [&](Column c) { return arrayProgramacion->value(row, c); };
    // Raised while the controls are filled, so that arrayCursosSelect leaves the stored hours,
    // cost and STPS alone.
    m_filling = true;
    txtId->setText(at(Id).toString().trimmed());
    txtCodigo->setText(at(Codigo).toString().trimmed());
    txtNombre->setText(at(Nombre).toString());
    // The last course whose key matches becomes current. If no course matches, the previously
    // current course stays selected.
    for (int course = 0; course < arrayCursos->rowCount(); ++course)
        if (arrayCursos->value(course, CourseKey).toString().trimmed() == at(ClaveCurso).toString().trimmed())
            arrayCursos->setCurrentRow(course);
    choose(cmbLugar, at(Lugar).toString().trimmed());
    choose(cmbInstructor, at(Instructor).toString().trimmed());
    txtHoras->setValue(at(Horas));
    txtCosto->setValue(at(Costo));
    (at(Stps).toString().trimmed() == u"N"_s ? optNo : optSi)->setChecked(true);
    dtpFechaI->setDate(at(Inicio).toDate());
    dtpFechaF->setDate(at(Final).toDate());
    dtpHoraI1->setTime(storedTime(at(HoraInicial1)));
    dtpHoraF1->setTime(storedTime(at(HoraFinal1)));
    const QString second = at(HoraInicial2).toString().trimmed();
    // An empty start time or "00:00:00" means one schedule only. In that case the second times are
    // reset to nine.
    const bool twoSlots = !second.isEmpty() && second != noSlot;
    chkHorario2->setChecked(twoSlots);
    ShowSegundoHorario(twoSlots);
    dtpHoraI2->setTime(twoSlots ? storedTime(second) : nine);
    dtpHoraF2->setTime(twoSlots ? storedTime(at(HoraFinal2)) : nine);
    // Only a stored "No" shows No; anything else shows Si.
    cmbAsistio->setCurrentText(at(Asistio).toString().trimmed() == u"No"_s ? u"No"_s : u"Si"_s);
    txtCalificacion->setValue(at(Calificacion));
    txtComentarios->setPlainText(at(Comentarios).toString());
    m_filling = false;
    // The detail becomes editable only once a record has been shown.
    grpDetalle->setEnabled(true);
}

void TENTRENAMIENTO::txtCodigoLookup()
{
    // An empty code clears the name without asking the database.
    if (txtCodigo->text().trimmed().isEmpty()) {
        txtNombre->clear();
        return;
    }
    const std::optional<QString> name = companyWorkerName(*connection(), Empresa, txtCodigo->text());
    // An unknown code clears the name, so btnGuardarClick finds no worker.
    if (!name) {
        txtNombre->clear();
        messages().information(u"No existe un empleado con ese codigo."_s);
        return;
    }
    txtNombre->setText(*name);
}

void TENTRENAMIENTO::btnEmpleadoClick()
{
    TBusEmpleados lookup(m_context, this);
    openModal(lookup);
    // An empty code means the search closed without a choice; the fields are left as they were.
    const QString code = lookup.value(u"vCodigo"_s).trimmed();
    if (code.isEmpty())
        return;
    // Blank parts are dropped, as in listRows, so no double spaces appear.
    QStringList name{lookup.value(u"vNombre"_s).trimmed(), lookup.value(u"vPaterno"_s).trimmed(),
                     lookup.value(u"vMaterno"_s).trimmed()};
    name.removeAll(QString());
    txtCodigo->setText(code);
    txtNombre->setText(name.join(u' '));
}

void TENTRENAMIENTO::btnNuevoClick()
{
    // Limpiar also empties the id, which is what makes the following save a new record rather than
    // a change.
    Limpiar();
    txtHoras->setText(u"0"_s);
    txtCosto->setText(u"0"_s);
    dtpFechaI->setDate(QDate::currentDate());
    dtpFechaF->setDate(QDate::currentDate());
    optSi->setChecked(true);
    // Undoes Limpiar's "0", so a new training starts with no grade.
    txtCalificacion->clear();
    grpDetalle->setEnabled(true);
}

OnTheJobTrainingInput TENTRENAMIENTO::collected() const
{
    OnTheJobTrainingInput in;
    in.idEntrenamiento = txtId->text().trimmed();
    in.codigo = txtCodigo->text().trimmed();
    const int course = arrayCursos->currentRow();
    // With no course selected, the placeholder key "0" is sent.
    in.claveCurso = course < 0 ? u"0"_s : arrayCursos->value(course, CourseKey).toString().trimmed();
    in.lugar = cmbLugar->currentText().trimmed();
    in.instructor = cmbInstructor->currentText().trimmed();
    // Dates go as eight digits, year then month then day, with no separators. Times use the
    // 24-hour clock with seconds.
    in.fechaInicial = dtpFechaI->date().toString(u"yyyyMMdd"_s);
    in.fechaFinal = dtpFechaF->date().toString(u"yyyyMMdd"_s);
    in.horaInicio1 = dtpHoraI1->time().toString(u"HH:mm:ss"_s);
    in.horaFin1 = dtpHoraF1->time().toString(u"HH:mm:ss"_s);
    // The second schedule is sent only when it is switched on; otherwise both fields keep their
    // starting value.
    if (chkHorario2->isChecked()) {
        in.horaInicio2 = dtpHoraI2->time().toString(u"HH:mm:ss"_s);
        in.horaFin2 = dtpHoraF2->time().toString(u"HH:mm:ss"_s);
    }
    in.horas = txtHoras->text().trimmed();
    in.costo = txtCosto->text().trimmed();
    // Anything but No counts as S.
    in.stps = optNo->isChecked() ? u"N"_s : u"S"_s;
    in.asistio = cmbAsistio->currentText();
    in.calificacion = txtCalificacion->text().trimmed();
    in.comentarios = txtComentarios->toPlainText();
    return in;
}

void TENTRENAMIENTO::btnGuardarClick()
{
    // Checks run in screen order: worker, course, place, instructor, then the typed fields. The
    // first failure stops the save.
    if (txtCodigo->text().trimmed().isEmpty() || txtNombre->text().trimmed() == none) {
        messages().information(u"Debe un empleado para el curso."_s);
        return;
    }
    const int course = arrayCursos->currentRow();
    // "0" is CargaCursos' placeholder for an empty course catalogue.
    if (course < 0 || arrayCursos->value(course, CourseKey).toString().trimmed() == u"0"_s) {
        messages().information(u"Los campos marcados con * son requeridos."_s);
        return;
    }
    if (isNone(cmbLugar->currentText())) {
        messages().information(u"Debe indicar un lugar para el curso."_s);
        return;
    }
    if (isNone(cmbInstructor->currentText())) {
        messages().information(u"Debe indicar un instructor para el curso."_s);
        return;
    }
    QList<TMaskedInput *> typed{txtHoras, txtCosto, dtpFechaI, dtpFechaF, dtpHoraI1, dtpHoraF1};
    // The second times are validated only when the second schedule is switched on, matching what
    // collected sends.
    if (chkHorario2->isChecked())
        typed << dtpHoraI2 << dtpHoraF2;
    typed << txtCalificacion;
    // validateInputs receives the message service, so a failed check is reported through it.
    if (!validateInputs(messages(), typed))
        return;
    // A refused or failed save keeps what was typed, so it can be corrected.
    const ScheduleSave saved = saveOnTheJobTraining(*connection(), Empresa, collected());
    // A refusal carries its own reason, which is shown here; a failure was already reported by the
    // save.
    if (saved.kind == ScheduleSave::Refused) {
        messages().stop(saved.reason);
        return;
    }
    if (saved.kind == ScheduleSave::Failed)
        return; // reported
    // The detail is cleared and the list reloaded. The list's first row is current but not shown,
    // which is why clicks on the view are connected as well.
    Limpiar();
    CargaLista();
    messages().information(u"Datos guardados"_s);
}

void TENTRENAMIENTO::btnBorrarClick()
{
    const QString id = txtId->text().trimmed();
    // With an empty id there is nothing to delete; this covers a new, unsaved record and a cleared
    // detail.
    if (id.isEmpty()) {
        messages().information(u"Debe seleccionar un registro a eliminar."_s);
        return;
    }
    if (!messages().yesNo(u"¿Desea Borrar el Registro?"_s))
        return;
    const WriteOutcome outcome = deleteOnTheJobTraining(*connection(), Empresa, id);
    // A failure stops here with the screen unchanged. Missing continues, because the list must
    // drop the record that is already gone.
    if (outcome.kind == WriteOutcome::Failed)
        return; // reported; nothing was deleted
    // The list is reloaded before the detail is cleared, and then its first row, if any, is shown.
    CargaLista();
    Limpiar();
    if (arrayProgramacion->rowCount() > 0) {
        arrayProgramacion->setCurrentRow(0);
        arrayProgramacionSelect();
    }
    // Missing means another session removed the record first; the list has been refreshed either
    // way.
    if (outcome.kind == WriteOutcome::Missing)
        messages().stop(u"El entrenamiento %1 ya no existe."_s.arg(id));
    else
        messages().information(u"Datos Borrados"_s);
}

void TENTRENAMIENTO::btnImprimirClick()
{
    // Disabled while the preview is built, so a second click cannot start another one.
    btnImprimir->setEnabled(false);
    bool isNumber = false;
    // An empty or non-numeric id sends 0 for the entrenamiento parameter.
    const qlonglong id = txtId->text().trimmed().toLongLong(&isNumber);
    auto *preview = new TCrystalPreview(m_context, this);
    // The preview deletes itself when it is closed.
    preview->setAttribute(Qt::WA_DeleteOnClose);
    preview->Empresa = Empresa;
    preview->cReport = TCrystalPreview::definitionPath(report);
    // Crea reports its own failure; the unused preview is deleted here.
    if (preview->Crea()) {
        // The company code is passed as a number, as the report parameter expects.
        preview->Parametro(u"empresa"_s, companyNumber(Empresa));
        preview->Parametro(u"entrenamiento"_s, isNumber ? id : 0);
        preview->WMSize(400, 400);
        preview->Show(1);
        // Remembered so that lastPreview can return the preview most recently shown.
        m_preview = preview;
    } else {
        delete preview; // reported
    }
    btnImprimir->setEnabled(true);
}

TCrystalPreview *TENTRENAMIENTO::lastPreview() const
{
    return m_preview;
}

} // namespace capa
