/*
 * Records a grade and comments for workers who attended a scheduled course, and prints the grade
 * list. The flow runs from btnBuscarProgramacionesClick, which picks the course through
 * CourseHeader and loads its attendees into m_rows, to the list: each row change refills the
 * inputs from the stored grade. btnGuardarClick validates the inputs once, then saves them for the
 * current row or for every row, reloads the list and keeps the position. m_saveAllowed keeps the
 * J1 permission apart from the rescheduled-course rule, so the Guardar button can be re-enabled
 * when a normal course is chosen after a rescheduled one.
 */
#include "programme/TCalificacion.h"

#include "data/AttendanceGrades.h"
#include "data/MDLOPERACION.h"
#include "data/TSQLQuery.h"
#include "data/clsConexion.h"
#include "framework/CatalogWidgets.h"
#include "framework/MaskedInputs.h"
#include "framework/MessageService.h"
#include "framework/OptionPermissions.h"
#include "framework/ReportOutput.h"
#include "framework/ScreenContext.h"
#include "framework/StandardMenu.h"
#include "framework/TArrayBrowse.h"
#include "programme/CourseHeader.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace capa {

using namespace widgets;
using namespace Qt::Literals::StringLiterals;

namespace {

// What comentarios holds.
constexpr int kCommentLength = 250;

// The columns of the list, by name, in the order of its titles.
const QStringList listNames{u"empresa"_s,  u"codigo"_s,    u"nombre"_s,       u"ap_paterno"_s,  u"ap_materno"_s,
                            u"nomdepto"_s, u"actividad"_s, u"calificacion"_s, u"comentarios"_s, u"estatus"_s};

} // namespace

// Only builds the widgets; permissions are applied in FormInitialize.
TCalificacion::TCalificacion(ScreenContext &context, QWidget *parent)
    : TForm(context.messages, parent), m_context(context)
{
    CreateForm();
}

void TCalificacion::CreateForm()
{
    setObjectName(u"TCalificacion"_s);
    setWindowTitle(u"Calificación de Trabajadores a Cursos"_s);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // The menu's bar becomes the layout's menu bar in the main layout below.
    m_menu = new StandardMenu(this, m_context.messages, m_context.helpFolder);

    m_header = new CourseHeader(this);
    lblIdCurso = named(new QLabel(u"Id Curso:"_s, this), "lblIdCurso");
    // Hidden, yet its text is still refreshed on each course choice.
    lblIdCurso->hide();
    btnBuscarProgramaciones = actionButton(this, "btnBuscarProgramaciones", u"&Buscar Programaciones"_s, 96);

    arrayTrabajadoresR = named(new TArrayBrowse(this), "arrayTrabajadoresR");
    // The column order must match listNames, because setArray receives m_rows projected by those
    // names.
    arrayTrabajadoresR->setColumns({{u"Empresa"_s, u"999999999"_s, false, 70},
                                    {u"Código"_s, u"999999999"_s, false, 70},
                                    {u"Nombre"_s, {}, false, 140},
                                    {u"Paterno"_s, {}, false, 110},
                                    {u"Materno"_s, {}, false, 110},
                                    {u"Departamento"_s, {}, false, 150},
                                    {u"Puesto"_s, {}, false, 150},
                                    {u"Calificación"_s, u"99999999"_s, false, 80},
                                    {u"Comentarios"_s, {}, false, 200},
                                    {u"Estatus "_s, {}, false, 60}});
    arrayTrabajadoresR->setHeaderHeight(36);
    arrayTrabajadoresR->setRowSelector(true);
    arrayTrabajadoresR->setMinimumHeight(220);

    // Whole numbers only: the list and the printed list show no decimals. The picture leaves room past
    // the highest grade so that a grade too high is told as such.
    txtCalificacion = named(new TNumberEdit(u"Calificación"_s, u"999999"_s, this), "txtCalificacion");
    txtCalificacion->setMaximumWidth(90);
    txtComentarios = multiLine(this, "txtComentarios", 3);
    chkTodos = named(new QCheckBox(u"Calificar a &Todos"_s, this), "chkTodos");
    btnGuardar = actionButton(this, "btnGuardar", u"&Guardar"_s, 96);
    btnImprimir = actionButton(this, "btnImprimir", u"&Imprimir"_s, 96);
    btnSalir = actionButton(this, "btnSalir", u"&Salir"_s, 96);

    auto *entry = new QGridLayout;
    entry->addWidget(caption(this, u"&Calificación"_s, txtCalificacion), 0, 0);
    entry->addWidget(txtCalificacion, 0, 1);
    entry->addWidget(chkTodos, 0, 2);
    entry->addWidget(caption(this, u"C&omentarios"_s, txtComentarios), 1, 0, Qt::AlignTop);
    entry->addWidget(txtComentarios, 1, 1, 1, 3);
    entry->setColumnStretch(3, 1);
    auto *buttons = new QVBoxLayout;
    for (QPushButton *b : {btnGuardar, btnImprimir, btnSalir})
        buttons->addWidget(b);
    buttons->addStretch();
    auto *bottom = new QHBoxLayout;
    bottom->addLayout(entry, 1);
    bottom->addLayout(buttons);

    auto *top = new QHBoxLayout;
    top->addWidget(m_header, 1);
    auto *side = new QVBoxLayout;
    side->addWidget(btnBuscarProgramaciones);
    side->addWidget(lblIdCurso);
    side->addStretch();
    top->addLayout(side);
    auto *main = new QVBoxLayout(this);
    main->setMenuBar(m_menu->menuBar());
    main->addLayout(top);
    main->addWidget(arrayTrabajadoresR, 1);
    main->addLayout(bottom);

    connect(btnBuscarProgramaciones, &QPushButton::clicked, this, &TCalificacion::btnBuscarProgramacionesClick);
    connect(btnGuardar, &QPushButton::clicked, this, &TCalificacion::btnGuardarClick);
    connect(btnImprimir, &QPushButton::clicked, this, &TCalificacion::btnImprimirClick);
    connect(btnSalir, &QPushButton::clicked, this, &TCalificacion::btnSalirClick);
    connect(arrayTrabajadoresR, &TArrayBrowse::currentRowChanged, this, &TCalificacion::workerChanged);
    resize(1080, 700);
}

void TCalificacion::FormInitialize()
{
    // Option J1 governs Guardar and J2 governs Imprimir. With no user object both buttons are
    // disabled.
    const OptionPermissions table({{{u"J1"_s}, {btnGuardar}}, {{u"J2"_s}, {btnImprimir}}});
    if (objUsuario) {
        table.apply(*objUsuario);
    } else {
        btnGuardar->setEnabled(false);
        btnImprimir->setEnabled(false);
    }
    // Taken after the permissions are applied, so that updateSaveButton can restore what J1
    // granted.
    m_saveAllowed = btnGuardar->isEnabled();
}

clsConexion *TCalificacion::connection()
{
    return connectionTo(m_context.backend);
}

void TCalificacion::updateSaveButton()
{
    // The permission decides first; a rescheduled course is read-only whatever it grants.
    btnGuardar->setEnabled(m_saveAllowed && !m_header->rescheduled());
}

void TCalificacion::btnBuscarProgramacionesClick()
{
    // Cleared before the choice, so that a cancelled choice does not leave the previous course's
    // workers on screen to be graded.
    m_rows = {};
    arrayTrabajadoresR->setArray({});
    const bool chosen = m_header->choose(*this, m_context);
    // Padded on the left to ten characters; for example, id "42" becomes eight spaces followed by
    // "42".
    lblIdCurso->setText(u"Id Curso: "_s + m_header->idCurso().rightJustified(10, u' '));
    updateSaveButton();
    // The button state was already updated, so a cancelled choice leaves the screen empty and
    // consistent.
    if (!chosen)
        return;
    m_header->load(*connection(), Empresa);
    loadAttendees();
}

void TCalificacion::loadAttendees()
{
    // m_rows and the list are filled from the same result, which keeps row n of the list equal to
    // record n of m_rows.
    m_rows = attendeesForGrading(*connection(), Empresa, m_header->programacion());
    arrayTrabajadoresR->setArray(m_rows.project(listNames));
    // Shows the grade of whichever row the new list makes current.
    workerChanged(arrayTrabajadoresR->currentRow());
}

void TCalificacion::workerChanged(int row)
{
    // Covers -1 for an empty list and stale rows; the inputs keep their text.
    if (row < 0 || row >= m_rows.size())
        return;
    const WorkerGrade grade =
        currentGrade(*connection(), Empresa, m_header->programacion(), m_rows.record(row).integer(u"codigo"_s));
    // Rounded to a whole number; for example, 87.5 shows as 88.
    txtCalificacion->setText(QString::number(qRound64(grade.calificacion)));
    txtComentarios->setPlainText(grade.comentarios);
}

QString TCalificacion::inputProblem() const
{
    // Checks run from the most basic to the most specific. An empty field is reported before the
    // mask check, and the mask check before the range check. For example, "150" passes the mask
    // but fails the highest-grade test.
    if (txtCalificacion->text().trimmed().isEmpty())
        return u"Debe indicar una calificacion"_s;
    if (const QString problem = txtCalificacion->problem(); !problem.isEmpty())
        return problem;
    if (txtCalificacion->value() > kHighestGrade)
        return u"El campo \"Calificación\" admite como máximo %1."_s.arg(kHighestGrade);
    // The length is counted in UTF-16 code units of the typed text.
    if (txtComentarios->toPlainText().size() > kCommentLength)
        return u"El campo \"Comentarios\" admite como máximo %1 caracteres."_s.arg(kCommentLength);
    return {};
}

void TCalificacion::btnGuardarClick()
{
    if (m_rows.isEmpty()) {
        messages().information(u"No existen datos para guardar."_s);
        return;
    }
    // Checked once, before anything is written: a refused grade stores nothing, for one worker or all.
    if (const QString problem = inputProblem(); !problem.isEmpty()) {
        messages().stop(problem);
        txtCalificacion->setFocus();
        return;
    }
    QList<EnrolledWorker> workers;
    // Collects the company and worker code of a row; the save needs no other field.
    const auto add = [&](int row) {
        const RowView r = m_rows.record(row);
        workers.append({r.integer(u"empresa"_s), r.integer(u"codigo"_s)});
    };
    // Read before saving, because the reload below replaces the list and its current row.
    const int current = arrayTrabajadoresR->currentRow();
    if (chkTodos->isChecked()) {
        for (int row = 0; row < m_rows.size(); ++row)
            add(row);
    } else if (current >= 0) {
        add(current);
    } else {
        return;
    }
    // The grade is passed as an int; its picture has no decimal places. The same grade and
    // comments go to every worker in the list.
    const WriteOutcome outcome = saveGrades(*connection(), Empresa, m_header->programacion(), workers,
                                            static_cast<int>(txtCalificacion->value()), txtComentarios->toPlainText());
    // A failure was reported where it happened and keeps what was typed.
    if (!outcome.ok())
        return;
    {
        // Blocks currentRowChanged while the list is replaced and repositioned, so workerChanged
        // does not read a grade for each intermediate row. It runs once below instead.
        const QSignalBlocker quiet(arrayTrabajadoresR);
        m_rows = attendeesForGrading(*connection(), Empresa, m_header->programacion());
        arrayTrabajadoresR->setArray(m_rows.project(listNames));
        arrayTrabajadoresR->setCurrentRow(current);
    }
    workerChanged(arrayTrabajadoresR->currentRow());
}

void TCalificacion::btnImprimirClick()
{
    // Printing needs a course but not the save permission's read-only rule, so a rescheduled
    // course can still be printed.
    if (!m_header->chosen()) {
        messages().information(u"Debe seleccionar una programacion."_s);
        return;
    }
    // With no operations module there is nothing to print, and nothing is reported.
    if (!m_context.oOperacion)
        return;
    printWithCompanyData(m_context, u"capaCalificaciones.fr3"_s,
                         m_context.oOperacion->consultaReporte(m_header->programacion(), u"capaCalificaciones"_s));
}

void TCalificacion::btnSalirClick()
{
    close();
}

} // namespace capa
