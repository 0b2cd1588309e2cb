/*
 * Lets the user pick a course programming of the year, see the workers enrolled in it, and print
 * the front or back of their DC-3 certificate or mail it as a PDF. Loading runs top-down:
 * cargaProgramaciones fills the programming list, then cargaEmpleados refills the workers for the
 * current programming, and it runs again whenever that row changes. The attendance option decides
 * which workers are listed and passed on, and the worker option picks all of them or only the
 * current one. Mailing writes the PDFs into a temporary folder under a cancellable progress
 * window, sends them under a second progress window and then reports the counts.
 */
#include "reportsui/TFiltroDC3.h"

#include "data/Certificates.h"
#include "data/MDLOPERACION.h"
#include "framework/CatalogWidgets.h"
#include "framework/MessageService.h"
#include "framework/ScreenContext.h"
#include "framework/TArrayBrowse.h"
#include "reports/Dc3Mailing.h"
#include "reportsui/MailProgress.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <algorithm>

namespace capa {

using namespace Qt::Literals::StringLiterals;

TFiltroDC3::TFiltroDC3(ScreenContext &context, QWidget *parent) : Dc3FilterForm(context, u"TFiltroDC3"_s, parent)
{
    auto *grpAsistencia = new QGroupBox(u"Asistencia"_s, this);
    grpAsistencia->setObjectName(u"grpAsistencia"_s);
    optTodosInscritos = widgets::option(grpAsistencia, "optTodosInscritos", u"Todos los inscritos"_s);
    optSoloAsistentes = widgets::option(grpAsistencia, "optSoloAsistentes", u"Solo asistentes"_s);
    optTodosInscritos->setChecked(true);
    auto *attendance = new QHBoxLayout(grpAsistencia);
    attendance->addWidget(optTodosInscritos);
    attendance->addWidget(optSoloAsistentes);

    brwProgramaciones = new TArrayBrowse(this);
    brwProgramaciones->setObjectName(u"brwProgramaciones"_s);
    brwProgramaciones->setColumns({{u"Programación"_s, u"99999999"_s}, {u"Nombre Curso"_s}, {u"F. Inicio"_s}});
    brwEmpleados = new TArrayBrowse(this);
    brwEmpleados->setObjectName(u"brwEmpleados"_s);
    brwEmpleados->setColumns({{u"Codigo"_s, u"99999999"_s},
                              {u"Nombre"_s},
                              {u"Paterno"_s},
                              {u"Materno"_s},
                              {u"Email"_s},
                              {u"CURP"_s},
                              {u"Observaciones"_s}});

    btnCargarDatos = widgets::actionButton(this, "btnCargarDatos", u"Cargar Datos"_s);
    auto *grpEmpleado = new QGroupBox(u"Empleado - Imprimir/Enviar por mail"_s, this);
    grpEmpleado->setObjectName(u"grpEmpleado"_s);
    optTodos = widgets::option(grpEmpleado, "optTodos", u"Todos"_s);
    optSeleccionado = widgets::option(grpEmpleado, "optSeleccionado", u"Seleccionado"_s);
    optTodos->setChecked(true);
    btnEnviarEmail = widgets::actionButton(grpEmpleado, "btnEnviarEmail", u"Enviar por email"_s);
    btnGenerarReverso = widgets::actionButton(grpEmpleado, "btnGenerarReverso", u"Generar Reverso"_s);
    btnGenerarAnverso = widgets::actionButton(grpEmpleado, "btnGenerarAnverso", u"Generar Anverso"_s);
    auto *worker = new QHBoxLayout(grpEmpleado);
    worker->addWidget(optTodos);
    worker->addWidget(optSeleccionado);
    worker->addStretch();
    worker->addWidget(btnEnviarEmail);
    worker->addWidget(btnGenerarReverso);
    worker->addWidget(btnGenerarAnverso);
    btnSalir = widgets::actionButton(this, "btnSalir", u"Salir"_s);

    auto *top = new QHBoxLayout;
    top->addWidget(grpAsistencia);
    top->addStretch();
    top->addWidget(btnCargarDatos);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(grpEmpleado, 1);
    bottom->addWidget(btnSalir);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(brwProgramaciones, 1);
    layout->addWidget(brwEmpleados, 2);
    layout->addWidget(variablesGroup());
    layout->addLayout(bottom);
    resize(820, 680);

    connect(btnCargarDatos, &QPushButton::clicked, this, &TFiltroDC3::btnCargarDatosClick);
    connect(btnGenerarAnverso, &QPushButton::clicked, this, &TFiltroDC3::btnGenerarAnversoClick);
    connect(btnGenerarReverso, &QPushButton::clicked, this, &TFiltroDC3::btnGenerarReversoClick);
    connect(btnEnviarEmail, &QPushButton::clicked, this, &TFiltroDC3::btnEnviarEmailClick);
    connect(btnSalir, &QPushButton::clicked, this, &QDialog::reject);
    // Moving to another programming reloads its workers at once.
    connect(brwProgramaciones, &TArrayBrowse::currentRowChanged, this, [this] { cargaEmpleados(); });
}

void TFiltroDC3::FormInitialize()
{
    cargaProgramaciones();
    cargaDatosEmpresa();
}

void TFiltroDC3::btnCargarDatosClick()
{
    // Changing the attendance option reloads nothing by itself; this button refreshes both lists
    // with the current year and option.
    cargaProgramaciones();
}

void TFiltroDC3::cargaProgramaciones()
{
    QList<QVariantList> rows;
    // Without a connection the programming list ends up empty, and so does the worker list after
    // it.
    if (clsConexion *cnx = connection()) {
        const ResultSet found = dc3Programmings(*cnx, Empresa, anio());
        for (const RowView row : found.records())
            rows.append({row.value(u"idprogramacion"_s), row.trimmed(u"nombre"_s), row.text(u"finicio"_s)});
    }
    // Blocking signals keeps setArray from reloading workers on each row change; they are loaded
    // once, explicitly, right after.
    const QSignalBlocker quiet(brwProgramaciones);
    brwProgramaciones->setArray(rows);
    cargaEmpleados();
}

void TFiltroDC3::cargaEmpleados()
{
    QList<QVariantList> rows;
    const int selected = brwProgramaciones->currentRow();
    // With no current programming, or no operations module, the worker list is cleared.
    if (selected >= 0 && context().oOperacion) {
        const ResultSet workers =
            context().oOperacion->CapaEmpleadosPorProgramacion(brwProgramaciones->value(selected, 0), asistencia());
        for (const RowView row : workers.records()) {
            const QString curp = row.trimmed(u"curp"_s);
            rows.append({row.value(u"codigo"_s), row.trimmed(u"nombre"_s), row.trimmed(u"ap_paterno"_s),
                         row.trimmed(u"ap_materno"_s), row.value(u"email"_s), curp, curpRemark(curp)});
        }
    }
    brwEmpleados->setArray(rows);
}

QString TFiltroDC3::programacion() const
{
    const int selected = brwProgramaciones->currentRow();
    // "0" stands for no programming selected.
    return selected < 0 ? u"0"_s : n8(brwProgramaciones->value(selected, 0));
}

QString TFiltroDC3::asistencia() const
{
    // "S" lists only those who attended, "N" everyone enrolled.
    return optSoloAsistentes->isChecked() ? u"S"_s : u"N"_s;
}

void TFiltroDC3::btnGenerarAnversoClick()
{
    generaAnversoDeLista(brwEmpleados, optSeleccionado->isChecked(), programacion(), asistencia());
}

void TFiltroDC3::btnGenerarReversoClick()
{
    generaReverso(true);
}

void TFiltroDC3::btnEnviarEmailClick()
{
    // An empty worker list stops the mailing before any file or account is read.
    if (brwEmpleados->rowCount() == 0) {
        messages().stop(u"No existen inscritos para enviar"_s);
        return;
    }
    QString templateText;
    // The mail text must exist in the working folder and be readable; the message sends the user
    // to the mail configuration.
    if (!QFileInfo::exists(QDir::current().filePath(dc3MailTemplate)) ||
        !readMailTemplate(QDir::current().filePath(dc3MailTemplate), &templateText)) {
        messages().stop(u"Debe Crear el texto para enviar en el correo electronico, ver Configura Mail."_s);
        return;
    }
    // Returns without a message when the data source, operations module or PDF writer is missing.
    if (!context().oAdo || !context().oOperacion || !context().reportPdf)
        return;
    QString scrambleError;
    const MailAccount account = loadMailAccount(*context().oAdo, context().backend.configPath, &scrambleError);
    // A password that did not unscramble fully is reported, but sending still goes on with the
    // account as loaded.
    if (!scrambleError.isEmpty())
        messages().stop(scrambleError, u"DESENCRIPTAR INCOMPLETO"_s);

    QList<int> chosen;
    // Seleccionado with no current row leaves the list empty, and the run then covers zero
    // workers.
    if (optSeleccionado->isChecked()) {
        if (brwEmpleados->currentRow() >= 0)
            chosen << brwEmpleados->currentRow();
    } else {
        for (int row = 0; row < brwEmpleados->rowCount(); ++row)
            chosen << row;
    }

    // The PDFs live in a folder only this user can read, under names no worker's data can steer, and each
    // pair is removed once its mail was tried; the folder goes with whatever a cancelled run left.
    QTemporaryDir folder;
    if (!folder.isValid()) {
        messages().stop(u"No se pudo crear la carpeta temporal para las constancias: "_s + folder.errorString());
        return;
    }
    QList<Dc3MailWorker> workers;
    for (const int row : chosen) {
        const QString firstName = brwEmpleados->value(row, Nombre).toString();
        // The full name joins first name and surnames and collapses spaces, so "Ana", "" and
        // "Ruiz" give "Ana Ruiz".
        workers.append({brwEmpleados->value(row, Codigo).toString(), brwEmpleados->value(row, Email).toString(),
                        firstName,
                        QStringList{firstName, brwEmpleados->value(row, Paterno).toString(),
                                    brwEmpleados->value(row, Materno).toString()}
                            .join(u' ')
                            .simplified()});
    }
    // An empty NombreEmpresa falls back to the application's text of that name.
    const QString company = NombreEmpresa.isEmpty() ? context().appText(u"NombreEmpresa"_s) : NombreEmpresa;
    Dc3Mails prepared;
    {
        // Writing the PDFs takes a while for a large course: the window shows how far it got and can stop it.
        QProgressDialog dialog(u"Preparando constancias DC-3…"_s, u"Cancelar"_s, 0, static_cast<int>(workers.size()),
                               this);
        dialog.setObjectName(u"dlgPreparaConstancias"_s);
        dialog.setWindowTitle(u"Envío de correos"_s);
        dialog.setWindowModality(Qt::WindowModal);
        // The progress window appears only if preparing takes longer than half a second.
        dialog.setMinimumDuration(500);
        prepared = prepareDc3Mails(*context().oOperacion, context().reportPdf, folder.path(), workers,
                                   {QString::number(anio()), programacion(), asistencia()}, dc3Variables().variables(),
                                   templateText, company, [&dialog](int done, int) {
                                       // processEvents lets the window repaint and register a
                                       // click on Cancelar; returning false asks prepareDc3Mails
                                       // to stop.
                                       dialog.setValue(done);
                                       QCoreApplication::processEvents();
                                       return !dialog.wasCanceled();
                                   });
    }
    // When preparing was cancelled nothing is sent; the report counts the workers with an address
    // against zero sent.
    if (prepared.cancelled) {
        MailBatchResult stopped;
        stopped.cancelled = true;
        const auto withAddress = std::count_if(workers.cbegin(), workers.cend(),
                                               [](const Dc3MailWorker &w) { return !w.address.trimmed().isEmpty(); });
        messages().information(u" Proceso terminado.\n"_s + mailingReport(stopped, static_cast<int>(withAddress), 0));
        return;
    }
    const MailBatchResult result =
        sendWithProgress(this, account, dc3MailSubject, prepared.mails, u"Enviando constancias DC-3…"_s,
                         removeAttachmentsWhenTried(prepared.mails));
    QString report = u" Proceso terminado.\n"_s +
                     mailingReport(result, static_cast<int>(prepared.mails.size()), prepared.withoutAddress);
    if (prepared.notWritten > 0)
        report += u"\nConstancias que no se pudieron generar: %1."_s.arg(prepared.notWritten);
    messages().information(report);
}

} // namespace capa
