/*
 * Builds the rescheduling dialog and drives it: a filtered list of scheduled courses on top, and
 * below it a detail group that shows the selected course's stored rescheduling and takes the new
 * date and reason. Changing the list's filter reloads the list, and each reload or row change
 * refills the detail from cargaDetalleReProgramacion. The button checks that a course is chosen,
 * is not already moved, has a reason and has a valid date. It then saves through rescheduleCourse
 * and clears and reloads, whatever the outcome. FormInitialize must run before use: it resets the
 * filters, loads the list and applies option G2 to the button.
 */
#include "programme/TREPROGRAMAR.h"

#include "data/MDLOPERACION.h"
#include "data/ScheduledCourses.h"
#include "data/clsConexion.h"
#include "data/clsUsuario.h"
#include "framework/CatalogWidgets.h"
#include "framework/MaskedInputs.h"
#include "framework/MessageService.h"
#include "framework/OptionPermissions.h"
#include "framework/ScreenContext.h"
#include "framework/TArrayBrowse.h"
#include "programme/ScheduledCourseList.h"

#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace capa {

using namespace widgets;
using namespace Qt::Literals::StringLiterals;

namespace {

// What capa_reprogramacion keeps of a reason.
constexpr int kReasonLength = 250;

} // namespace

// Keeps the context by reference, so the context must outlive the dialog.
TREPROGRAMAR::TREPROGRAMAR(ScreenContext &context, QWidget *parent)
    : TForm(context.messages, parent), m_context(context)
{
    CreateForm();
}

void TREPROGRAMAR::CreateForm()
{
    setObjectName(u"TREPROGRAMAR"_s);
    setWindowTitle(u"Reprogramar"_s);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    lstProgramacion = named(new ScheduledCourseList(true, this), "lstProgramacion");

    auto *grpDetalle = named(new QGroupBox(u"Reprogramación"_s, this), "grpDetalle");
    txtIdProgramacion = named(readOnly(new QLineEdit(grpDetalle)), "txtIdProgramacion");
    txtIdProgramacion->setMaximumWidth(120);
    dtpFechaReprogramar = named(new TDateInput(u"Fecha para Reprogramar"_s, grpDetalle), "dtpFechaReprogramar");
    dtpFechaReprogramar->setRequired(true);
    // The move already stored, kept but not shown.
    dtpFechaReprogramacion = named(new TDateInput(u"Fecha de Reprogramación"_s, grpDetalle), "dtpFechaReprogramacion");
    dtpFechaReprogramacion->hide();
    txtMotivo = lineEdit(grpDetalle, "txtMotivo", kReasonLength);
    auto *grid = new QGridLayout(grpDetalle);
    grid->addWidget(caption(grpDetalle, u"Id Programación"_s, txtIdProgramacion), 0, 0);
    grid->addWidget(txtIdProgramacion, 0, 1);
    grid->addWidget(caption(grpDetalle, u"&Fecha para Reprogramar"_s, dtpFechaReprogramar), 0, 2);
    grid->addWidget(dtpFechaReprogramar, 0, 3);
    grid->addWidget(caption(grpDetalle, u"&Motivo"_s, txtMotivo), 1, 0);
    grid->addWidget(txtMotivo, 1, 1, 1, 3);
    grid->setColumnStretch(3, 1);

    btnReprogramar = actionButton(this, "btnReprogramar", u"&Reprogramar"_s, 96);
    btnSalir = actionButton(this, "btnSalir", u"&Salir"_s, 96);
    auto *footer = new QHBoxLayout;
    footer->addStretch();
    footer->addWidget(btnReprogramar);
    footer->addWidget(btnSalir);

    auto *main = new QVBoxLayout(this);
    main->addWidget(lstProgramacion, 1);
    main->addWidget(grpDetalle);
    main->addLayout(footer);

    // A new filter reloads the list, and CargaLista then refreshes the detail.
    connect(lstProgramacion, &ScheduledCourseList::filterChanged, this, &TREPROGRAMAR::CargaLista);
    // Moving the selection refills the detail for the new row.
    connect(lstProgramacion->browse(), &TArrayBrowse::currentRowChanged, this, &TREPROGRAMAR::programacionChanged);
    connect(btnReprogramar, &QPushButton::clicked, this, &TREPROGRAMAR::btnReprogramarClick);
    connect(btnSalir, &QPushButton::clicked, this, &TREPROGRAMAR::btnSalirClick);
    resize(1100, 640);
}

clsConexion *TREPROGRAMAR::connection()
{
    return connectionTo(m_context.backend);
}

// Order matters: the filters return to their defaults before the load, and Limpiar runs before
// CargaLista, whose programacionChanged then fills the detail for whatever row the fresh list
// selects.
void TREPROGRAMAR::FormInitialize()
{
    lstProgramacion->resetFilters();
    Limpiar();
    CargaLista();
    // Option G2 governs the Reprogramar button; with no logged-in user the button is disabled
    // outright.
    const OptionPermissions table({{{u"G2"_s}, {btnReprogramar}}});
    if (objUsuario)
        table.apply(*objUsuario);
    else
        btnReprogramar->setEnabled(false);
}

// Both dates fall back to today, so a course with no stored rescheduling shows today's date.
void TREPROGRAMAR::Limpiar()
{
    txtIdProgramacion->clear();
    dtpFechaReprogramar->setDate(QDate::currentDate());
    dtpFechaReprogramacion->setDate(QDate::currentDate());
    txtMotivo->clear();
}

// The detail is refreshed after every load so it matches whatever row the reloaded list selects,
// including none.
void TREPROGRAMAR::CargaLista()
{
    lstProgramacion->load(m_context.oOperacion);
    programacionChanged();
}

// With no selection or no operations service the detail stays empty. Limpiar runs before anything
// is filled, so a previous course's values never linger. Only the first detail row is used, and
// the stored date replaces today's only when it is valid; a null fechareprogramacion leaves today.
void TREPROGRAMAR::programacionChanged()
{
    const QString id = lstProgramacion->selectedId();
    const ResultSet detail =
        id.isEmpty() || !m_context.oOperacion ? ResultSet() : m_context.oOperacion->cargaDetalleReProgramacion(id);
    Limpiar();
    if (detail.isEmpty())
        return;
    const RowView d = detail.first();
    txtIdProgramacion->setText(id);
    const QDate stored = d.value(u"fechareprogramacion"_s).toDate();
    if (stored.isValid())
        dtpFechaReprogramacion->setDate(stored);
    txtMotivo->setText(d.text(u"motivoreprogramacion"_s));
}

// The checks run in a fixed order and the first failure stops the save: already moved, no course,
// empty reason, invalid date.
void TREPROGRAMAR::btnReprogramarClick()
{
    const QString id = txtIdProgramacion->text().trimmed();
    // A non-zero rescheduling id on the selected row means the course was already moved, and a
    // course may be moved only once.
    if (!id.isEmpty() && lstProgramacion->selectedRescheduleId() != 0) {
        messages().information(u"La programación "_s + id + u" ya fue reprogramada."_s);
        return;
    }
    if (id.isEmpty()) {
        messages().information(u"Debe indicar una programación para reprogramar."_s);
        return;
    }
    if (txtMotivo->text().trimmed().isEmpty()) {
        messages().information(u"Debe indicar un motivo para la reprogramacion."_s);
        return;
    }
    // An empty problem() means the required date is present and valid.
    if (const QString problem = dtpFechaReprogramar->problem(); !problem.isEmpty()) {
        messages().stop(problem);
        return;
    }
    // The reason is saved trimmed, exactly as it was checked.
    const ScheduleSave saved =
        rescheduleCourse(*connection(), Empresa, id, dtpFechaReprogramar->date(), txtMotivo->text().trimmed());
    // A Refused result carries its reason, which is shown after the fixed message; any other
    // failure shows only the fixed message.
    if (saved.ok())
        messages().information(u"Reprogramación creada"_s);
    else if (saved.kind == ScheduleSave::Refused)
        messages().stop(u"La reprogramación NO pudo ser guardada"_s + u"\n\n"_s + saved.reason);
    else
        messages().stop(u"La reprogramación NO pudo ser guardada"_s);
    // Clears and reloads in every case, so the list shows the new rescheduling id, and that id
    // then blocks a second attempt.
    Limpiar();
    CargaLista();
}

void TREPROGRAMAR::btnSalirClick()
{
    close();
}

} // namespace capa
