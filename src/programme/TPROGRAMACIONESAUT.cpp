/*
 * Schedules every automatic course of the company on one chosen date and enrols the new hires who
 * have no scheduled courses. The two browses are filled from automaticCourses and newHires through
 * the backend connection. They serve as a preview and as the counts in the confirmation; the run
 * itself is given only the connection, Empresa and the date. While it runs, the progress bar
 * follows the callback and the button is disabled. Afterwards both lists are reloaded to show the
 * database as it now stands.
 */
#include "programme/TPROGRAMACIONESAUT.h"

#include "data/AutomaticScheduling.h"
#include "data/clsConexion.h"
#include "framework/CatalogWidgets.h"
#include "framework/MaskedInputs.h"
#include "framework/MessageService.h"
#include "framework/ScreenContext.h"
#include "framework/TArrayBrowse.h"

#include <QApplication>
#include <QDate>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace capa {

using namespace widgets;
using namespace Qt::Literals::StringLiterals;

TPROGRAMACIONESAUT::TPROGRAMACIONESAUT(ScreenContext &context, QWidget *parent)
    : TForm(context.messages, parent), m_context(context)
{
    CreateForm();
}

void TPROGRAMACIONESAUT::CreateForm()
{
    setObjectName(u"TPROGRAMACIONESAUT"_s);
    setWindowTitle(u"Programaciónes Automáticas"_s);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    dtpFecha = named(new TDateInput(u"Fecha de programación"_s, this), "dtpFecha");
    dtpFecha->setRequired(true);
    btnProgramar = actionButton(this, "btnProgramar", u"&Programar"_s, 96);
    btnSalir = actionButton(this, "btnSalir", u"&Salir"_s, 96);
    prgAvance = named(new QProgressBar(this), "prgAvance");
    // A range of 0 to 1 at value 0 shows an empty bar before any run.
    prgAvance->setRange(0, 1);
    prgAvance->setValue(0);
    prgAvance->setTextVisible(true);

    auto *grpCursos = named(new QGroupBox(u"Cursos Automáticos"_s, this), "grpCursos");
    arrayCursos = named(new TArrayBrowse(grpCursos), "arrayCursos");
    // The fourth, untitled column receives idcurso from the projection in loadCourses.
    arrayCursos->setColumns({{u"Clave"_s, {}, false, 100},
                             {u"Nombre"_s, {}, false, 320},
                             {u"Tipo Curso"_s, {}, false, 180},
                             {QString(), u"999999999"_s, true}});
    arrayCursos->setMinimumHeight(140);
    (new QVBoxLayout(grpCursos))->addWidget(arrayCursos);

    auto *grpEmpleados = named(new QGroupBox(u"Empleados con Altas sin cursos programados"_s, this), "grpEmpleados");
    arrayEmpleados = named(new TArrayBrowse(grpEmpleados), "arrayEmpleados");
    arrayEmpleados->setColumns({{u"Clave"_s, u"99999999"_s, false, 80},
                                {u"Nombre"_s, {}, false, 140},
                                {u"Paterno"_s, {}, false, 120},
                                {u"Materno"_s, {}, false, 120},
                                {u"Tabulador"_s, {}, false, 180},
                                {u"Centro"_s, {}, false, 180}});
    arrayEmpleados->setMinimumHeight(200);
    (new QVBoxLayout(grpEmpleados))->addWidget(arrayEmpleados);

    auto *top = new QHBoxLayout;
    top->addWidget(caption(this, u"&Fecha de programación"_s, dtpFecha));
    top->addWidget(dtpFecha);
    top->addStretch();
    top->addWidget(btnProgramar);
    auto *footer = new QHBoxLayout;
    footer->addWidget(prgAvance, 1);
    footer->addWidget(btnSalir);

    auto *main = new QVBoxLayout(this);
    main->addLayout(top);
    main->addWidget(grpCursos);
    main->addWidget(grpEmpleados, 1);
    main->addLayout(footer);

    connect(btnProgramar, &QPushButton::clicked, this, &TPROGRAMACIONESAUT::btnProgramarClick);
    connect(btnSalir, &QPushButton::clicked, this, &TPROGRAMACIONESAUT::btnSalirClick);
    resize(900, 640);
}

clsConexion *TPROGRAMACIONESAUT::connection()
{
    return connectionTo(m_context.backend);
}

void TPROGRAMACIONESAUT::FormInitialize()
{
    // The date defaults to today each time the screen initialises.
    dtpFecha->setDate(QDate::currentDate());
    loadCourses();
    loadNewHires();
}

void TPROGRAMACIONESAUT::loadCourses()
{
    arrayCursos->setArray(
        automaticCourses(*connection(), Empresa).project({u"clave"_s, u"nombre"_s, u"tipocurso"_s, u"idcurso"_s}));
}

void TPROGRAMACIONESAUT::loadNewHires()
{
    arrayEmpleados->setArray(
        newHires(*connection(), Empresa)
            .project({u"codigo"_s, u"nombre"_s, u"ap_paterno"_s, u"ap_materno"_s, u"puesto"_s, u"departamento"_s}));
}

void TPROGRAMACIONESAUT::btnProgramarClick()
{
    // Any problem text from the required date input stops the run before the course count is
    // checked.
    if (const QString problem = dtpFecha->problem(); !problem.isEmpty()) {
        messages().stop(problem);
        return;
    }
    if (arrayCursos->rowCount() == 0) {
        messages().stop(u"La empresa no tiene cursos automáticos."_s);
        return;
    }
    const QDate date = dtpFecha->date();
    // The question quotes both browse counts and the date in dd/MM/yyyy: with 3 courses and 12
    // hires, it names 3 and 12.
    if (!messages().noYes(u"¿Desea programar los %1 cursos automáticos el %2 e inscribir en ellos a los %3 empleados "
                          u"con altas sin cursos programados?"_s.arg(arrayCursos->rowCount())
                              .arg(date.toString(u"dd/MM/yyyy"_s))
                              .arg(arrayEmpleados->rowCount())))
        return;
    // Disabled because processEvents in the callback runs during the job; user input is excluded
    // there as well.
    btnProgramar->setEnabled(false);
    // One progress step per automatic course listed in the browse.
    prgAvance->setRange(0, arrayCursos->rowCount());
    prgAvance->setValue(0);
    // The callback receives the number done and a second count. It moves the bar and repaints
    // without handling user input, and it always returns true.
    const AutomaticRun run = scheduleAutomaticCourses(*connection(), Empresa, date, [this](int done, int) {
        prgAvance->setValue(done);
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        return true;
    });
    btnProgramar->setEnabled(true);
    // A full bar on success, reset to zero otherwise.
    prgAvance->setValue(run.ok() ? prgAvance->maximum() : 0);
    switch (run.kind) {
    case AutomaticRun::Done:
        messages().information(
            u"Se crearon %1 programaciones con %2 inscripciones."_s.arg(run.scheduled).arg(run.enrolled));
        break;
    case AutomaticRun::Refused:
        messages().stop(run.reason);
        break;
    case AutomaticRun::Canceled:
    // A failed run is reported elsewhere and a cancelled one needs no message; both still reload
    // below.
    case AutomaticRun::Failed: // reported
        break;
    }
    // Both lists are reread after every run, whatever its outcome.
    loadCourses();
    loadNewHires();
}

void TPROGRAMACIONESAUT::btnSalirClick()
{
    close();
}

} // namespace capa
