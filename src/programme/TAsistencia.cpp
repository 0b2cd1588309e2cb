#include "programme/TAsistencia.h"

#include "data/AttendanceGrades.h"
#include "data/MDLOPERACION.h"
#include "data/TSQLQuery.h"
#include "data/clsConexion.h"
#include "data/clsUsuario.h"
#include "framework/CatalogWidgets.h"
#include "framework/MessageService.h"
#include "framework/OptionPermissions.h"
#include "framework/ReportOutput.h"
#include "framework/ScreenContext.h"
#include "framework/TArrayBrowse.h"
#include "programme/CourseHeader.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace capa {

using namespace widgets;
using namespace Qt::Literals::StringLiterals;

namespace {

// This message is shown whenever a save or print is tried with no course chosen in the header.
const QString chooseFirst = u"Debe seleccionar una programacion."_s;

// The columns of the list, by name, in the order of its titles.
const QStringList listNames{u"empresa"_s,    u"codigo"_s,   u"nombre"_s,    u"ap_paterno"_s,
                            u"ap_materno"_s, u"nomdepto"_s, u"actividad"_s, u"asistencia"_s};

} // namespace

TAsistencia::TAsistencia(ScreenContext &context, QWidget *parent) : TForm(context.messages, parent), m_context(context)
{
    CreateForm();
}

void TAsistencia::CreateForm()
{
    setObjectName(u"TAsistencia"_s);
    setWindowTitle(u"Registro de Asistencia"_s);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    m_header = new CourseHeader(this);
    btnBuscarProgramaciones = actionButton(this, "btnBuscarProgramaciones", u"&Buscar Programaciones"_s, 96,
                                           u"Muestra las programaciones para elegir el curso."_s);

    arrayTrabajadoresR = named(new TArrayBrowse(this), "arrayTrabajadoresR");
    arrayTrabajadoresR->setColumns({{u"Empresa"_s, u"99999999"_s, false, 70},
                                    {u"Codigo"_s, u"99999999"_s, false, 70},
                                    {u"Nombre"_s, {}, false, 150},
                                    {u"Paterno"_s, {}, false, 120},
                                    {u"Materno"_s, {}, false, 120},
                                    {u"Departamento"_s, {}, false, 170},
                                    {u"Puesto"_s, {}, false, 170},
                                    {u"Asistió"_s, {}, false, 60}});
    arrayTrabajadoresR->setHeaderHeight(36);
    arrayTrabajadoresR->setRowSelector(true);
    arrayTrabajadoresR->setMinimumHeight(220);

    auto *grpAsistencia = named(new QGroupBox(u"Asistencia"_s, this), "grpAsistencia");
    cmbAsistio = named(new QComboBox(grpAsistencia), "cmbAsistio");
    // The chosen text, "Si" or "No", is the value Guardar records.
    cmbAsistio->addItems({u"Si"_s, u"No"_s});
    cmbAsistio->setCurrentIndex(0);
    chkTodos = named(new QCheckBox(u"&Todos"_s, grpAsistencia), "chkTodos");
    chkTodos->setToolTip(u"Pondrá la asistencia indicada a todos los empleados."_s);
    btnGuardar = actionButton(grpAsistencia, "btnGuardar", u"&Guardar"_s, 96);
    auto *marks = new QHBoxLayout(grpAsistencia);
    marks->addWidget(caption(grpAsistencia, u"&Asistió"_s, cmbAsistio));
    marks->addWidget(cmbAsistio);
    marks->addWidget(chkTodos);
    marks->addStretch();
    marks->addWidget(btnGuardar);

    auto *grpImpresion = named(new QGroupBox(u"Impresión"_s, this), "grpImpresion");
    btnImprimirLista = actionButton(grpImpresion, "btnImprimirLista", u"Imprimir\nLista"_s, 96,
                                    u"Lista de asistencia de los trabajadores inscritos."_s);
    btnImprimirNoAsistentes = actionButton(grpImpresion, "btnImprimirNoAsistentes", u"Imprimir\nNo asistentes"_s, 96,
                                           u"Trabajadores que no asistieron al curso."_s);
    btnFormatoBlanco = actionButton(grpImpresion, "btnFormatoBlanco", u"Formato\nAsistencia\nBlanco"_s, 96,
                                    u"Formato de asistencia en blanco, una hoja por día del curso."_s);
    btnFormatoPreLleno = actionButton(grpImpresion, "btnFormatoPreLleno", u"Formato\nAsistencia\nPre-Lleno"_s, 96,
                                      u"Formato de asistencia con los nombres de los inscritos, una hoja por día."_s);
    btnFormatoFinal = actionButton(grpImpresion, "btnFormatoFinal", u"Formato\nAsistencia\nFinal"_s, 96,
                                   u"Formato de asistencia con la asistencia registrada."_s);
    btnImprimirListaRH = actionButton(grpImpresion, "btnImprimirListaRH", u"Imprimir\nLista RH"_s, 96,
                                      u"Lista de asistencia para Recursos Humanos, con entrada y salida."_s);
    auto *prints = new QHBoxLayout(grpImpresion);
    for (QPushButton *b : {btnImprimirLista, btnImprimirNoAsistentes, btnFormatoBlanco, btnFormatoPreLleno,
                           btnFormatoFinal, btnImprimirListaRH})
        prints->addWidget(b);

    btnSalir = actionButton(this, "btnSalir", u"&Salir"_s, 96);
    auto *top = new QHBoxLayout;
    top->addWidget(m_header, 1);
    top->addWidget(btnBuscarProgramaciones, 0, Qt::AlignTop);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(grpAsistencia, 1);
    bottom->addWidget(grpImpresion);
    auto *footer = new QHBoxLayout;
    footer->addStretch();
    footer->addWidget(btnSalir);
    auto *main = new QVBoxLayout(this);
    main->addLayout(top);
    main->addWidget(arrayTrabajadoresR, 1);
    main->addLayout(bottom);
    main->addLayout(footer);

    connect(btnBuscarProgramaciones, &QPushButton::clicked, this, &TAsistencia::btnBuscarProgramacionesClick);
    connect(btnGuardar, &QPushButton::clicked, this, &TAsistencia::btnGuardarClick);
    connect(btnSalir, &QPushButton::clicked, this, &TAsistencia::btnSalirClick);
    // The operations object is looked up at click time rather than captured now. print checks it
    // for null before the query lambda is called.
    const auto service = [this] { return m_context.oOperacion; };
    connect(btnImprimirLista, &QPushButton::clicked, this, [this, service] {
        // The query lambda captures by reference, but it runs inside print, before this handler
        // returns.
        print(u"capaAsistencia.fr3"_s, [&] { return service()->consultaAsistencia(m_header->programacion()); });
    });
    connect(btnImprimirNoAsistentes, &QPushButton::clicked, this, [this, service] {
        print(u"capaNoAsistencia.fr3"_s, [&] { return service()->consultaNoAsistencia(m_header->programacion()); });
    });
    // The three sheets and the HR list: kind "0" blank, "1" pre-filled (also the HR list), "2" filled.
    const auto sheet = [this, service](QPushButton *b, const QString &definition, const QString &kind) {
        connect(b, &QPushButton::clicked, this, [this, service, definition, kind] {
            print(definition, [&] { return service()->consultaFormatoAsistencia(m_header->programacion(), kind); });
        });
    };
    // The pre-filled sheet and the HR list ask for the same kind; only the report definition tells
    // them apart.
    sheet(btnFormatoBlanco, u"capaAsistenciaBlanco.fr3"_s, u"0"_s);
    sheet(btnFormatoPreLleno, u"capaAsistenciaPreLleno.fr3"_s, u"1"_s);
    sheet(btnFormatoFinal, u"capaAsistenciaLleno.fr3"_s, u"2"_s);
    sheet(btnImprimirListaRH, u"capaAsistenciaBlancoRH.fr3"_s, u"1"_s);
    resize(1040, 700);
}

void TAsistencia::FormInitialize()
{
    // Option I1 governs Guardar and I2 the attendance-list print. With no user, both stay
    // disabled.
    const OptionPermissions table({{{u"I1"_s}, {btnGuardar}}, {{u"I2"_s}, {btnImprimirLista}}});
    if (objUsuario) {
        table.apply(*objUsuario);
    } else {
        btnGuardar->setEnabled(false);
        btnImprimirLista->setEnabled(false);
    }
    // The permission result is cached before any course lock applies. updateSaveButton can then
    // re-enable Guardar for a course that is not rescheduled without overriding a denied
    // permission.
    m_saveAllowed = btnGuardar->isEnabled();
    // Without a preset course, the screen opens empty and waits for a lookup.
    if (IniciarConProgramacion.trimmed().isEmpty())
        return;
    // Opened on a course: no rescheduling lock (only a choice made here applies it).
    m_header->startOn(IniciarConProgramacion, IniciarNombreCurso);
    // The header loads the course through the connection and company before the workers are read.
    m_header->load(*connection(), Empresa);
    loadWorkers();
}

clsConexion *TAsistencia::connection()
{
    return connectionTo(m_context.backend);
}

void TAsistencia::updateSaveButton()
{
    // The permission decides first; a rescheduled course chosen here is read-only whatever it grants.
    btnGuardar->setEnabled(m_saveAllowed && !m_header->rescheduled());
}

void TAsistencia::btnBuscarProgramacionesClick()
{
    // The save button is updated before the outcome is checked, so a cancelled lookup still
    // refreshes it from the header's current state.
    const bool chosen = m_header->choose(*this, m_context);
    updateSaveButton();
    if (!chosen) {
        // Leaving the lookup leaves no course: nothing of the previous one may be saved under it.
        m_rows = {};
        arrayTrabajadoresR->setArray({});
        return;
    }
    m_header->load(*connection(), Empresa);
    loadWorkers();
}

void TAsistencia::loadWorkers()
{
    // Rows come from the connection rather than the operations object. An empty result both shows
    // the warning and clears the list.
    const ResultSet rows = enrolledWorkersAttendance(*connection(), Empresa, m_header->programacion());
    if (rows.isEmpty()) {
        messages().information(u"Debe inscribir trabajadores al curso."_s);
        // The rows of a course shown before are not this one's: "Guardar" must find nothing to save.
        m_rows = {};
        arrayTrabajadoresR->setArray({});
        return;
    }
    m_rows = rows;
    arrayTrabajadoresR->setArray(m_rows.project(listNames));
}

void TAsistencia::btnGuardarClick()
{
    if (!m_header->chosen()) {
        messages().information(chooseFirst);
        return;
    }
    if (m_rows.isEmpty())
        return;
    QList<EnrolledWorker> workers;
    // Each entry pairs the company and worker code from m_rows. This relies on list row i being
    // m_rows record i, which setArray from m_rows.project keeps.
    const auto add = [&](int row) {
        const RowView r = m_rows.record(row);
        workers.append({r.integer(u"empresa"_s), r.integer(u"codigo"_s)});
    };
    if (chkTodos->isChecked()) {
        for (int row = 0; row < m_rows.size(); ++row)
            add(row);
    } else if (arrayTrabajadoresR->currentRow() >= 0) {
        add(arrayTrabajadoresR->currentRow());
    } else {
        return;
    }
    // The current row is remembered so that, after the reload, the cursor returns to the same
    // position.
    const int current = arrayTrabajadoresR->currentRow();
    // Without a user, an empty user name is recorded.
    const QString user = objUsuario ? objUsuario->GetUsuario() : QString();
    const WriteOutcome outcome =
        recordAttendance(*connection(), Empresa, m_header->programacion(), workers, cmbAsistio->currentText(), user);
    // A failure was reported where it happened; either way the list shows what is stored.
    if (outcome.ok())
        messages().information(u"Datos Guardados"_s);
    loadWorkers();
    arrayTrabajadoresR->setCurrentRow(current);
}

void TAsistencia::print(const QString &definition, const std::function<std::unique_ptr<TSQLQuery>()> &query)
{
    if (!m_header->chosen()) {
        messages().information(chooseFirst);
        return;
    }
    // Without an operations object, printing does nothing. The query runs only after both checks
    // pass.
    if (!m_context.oOperacion)
        return;
    printWithCompanyData(m_context, definition, query());
}

void TAsistencia::btnSalirClick()
{
    close();
}

} // namespace capa
