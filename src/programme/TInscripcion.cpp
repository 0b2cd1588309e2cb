/*
 * Lets the user put workers on a scheduled course and take them off. The CourseHeader holds the
 * chosen course: it supplies the idProgramacion and the facts used in mails. Candidates come from
 * CapaEmpleadosParaInscripcion, and the enrolled workers of that id come from
 * CapaEmpleadosInscritos. Both are kept as ResultSets whose row indexes match the browse rows, so
 * the current browse row picks the record to act on. Every write goes through the enrollment
 * functions with the connection and Empresa and is followed by reloadEnrolled. Mail actions read a
 * template from the working folder and check the account loaded at initialisation before sending a
 * batch with progress.
 */
#include "programme/TInscripcion.h"

#include "data/Enrollment.h"
#include "data/MDLOPERACION.h"
#include "data/clsConexion.h"
#include "framework/CatalogWidgets.h"
#include "framework/MessageService.h"
#include "framework/OptionPermissions.h"
#include "framework/ReportOutput.h"
#include "framework/ScreenContext.h"
#include "framework/TArrayBrowse.h"
#include "programme/CourseHeader.h"
#include "reports/MailScramble.h"

#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

namespace capa {

using namespace Qt::Literals::StringLiterals;
using namespace widgets;

namespace {

// Zero-based position of estatus in candidateColumns and of the ninth header in arrayEmpleados;
// all three must stay in step or the delegate colours the wrong column.
constexpr int statusColumn = 8; // "Estatus" of the candidate list

// Texts shared by hasCourse, the enrol path and both cancellation paths; the cancellation text is
// followed by the mailing report.
const QString notChosen = u"Debe seleccionar una programacion."_s;
const QString alreadyEnrolled = u"El empleado ya fue asignado al curso programado."_s;
const QString cancellationFailed = u"Uno o varios envíos de correo de cancelacion no pudieron efecturarse."_s;
const QString noTemplate = u"Debe Crear el texto para enviar en el correo electronico, ver Configura Mail."_s;

// The "Estatus" cell of a worker who left the company ("Baja") on a red background (colour value 255).
class StatusDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    // Runs for each painted cell of the column it is installed on. The base call fills text and
    // palette first, so the brush set after it only replaces the background. The cell is trimmed,
    // so padding from the database does not hide a match.
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        if (index.data(Qt::DisplayRole).toString().trimmed() == "Baja"_L1)
            option->backgroundBrush = colorFromBgr(255);
    }
};

// Field names projected, in this order, from m_candidates onto the ten candidate columns built in
// CreateForm.
const QStringList candidateColumns{u"empresa"_s, u"codigo"_s, u"nombre"_s,   u"ap_paterno"_s, u"ap_materno"_s,
                                   u"puesto"_s,  u"centro"_s, u"nomdepto"_s, u"estatus"_s,    u"email"_s};
// The eight enrolled columns. recipientOf and the removals read codigo, email and nombre from
// m_enrolled itself, not from this projection.
const QStringList enrolledColumns{u"empresa"_s,    u"codigo"_s, u"nombre"_s,       u"ap_paterno"_s,
                                  u"ap_materno"_s, u"puesto"_s, u"departamento"_s, u"email"_s};

} // namespace

// Only builds the widgets. Data is read in FormInitialize, so an opener can set
// IniciarConProgramacion between construction and initialisation.
TInscripcion::TInscripcion(ScreenContext &context, QWidget *parent)
    : TForm(context.messages, parent), m_context(context)
{
    CreateForm();
}

TInscripcion::~TInscripcion() = default;

void TInscripcion::CreateForm()
{
    setObjectName(u"TInscripcion"_s);
    setWindowTitle(u"Inscripción de Trabajadores a una Programación"_s);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMaximizeButtonHint);

    // Only the first two columns carry a mask and a width; the others take the defaults of
    // choiceList.
    arrayEmpleados = choiceList(this, "arrayEmpleados",
                                {{u"Empresa"_s, u"99999999"_s, false, 70},
                                 {u"Código"_s, u"999999999"_s, false, 80},
                                 {u"Nombre"_s},
                                 {u"Paterno"_s},
                                 {u"Materno"_s},
                                 {u"Puesto"_s},
                                 {u"Centro"_s},
                                 {u"Nombre Centro"_s},
                                 {u"Estatus"_s},
                                 {u"Email"_s}},
                                200);
    // Parented to the view, so the delegate goes with it; only the statusColumn cells are
    // affected.
    arrayEmpleados->view()->setItemDelegateForColumn(statusColumn, new StatusDelegate(arrayEmpleados->view()));
    arrayInscritos = choiceList(this, "arrayInscritos",
                                {{u"Empresa"_s, u"99999999"_s, false, 70},
                                 {u"Código"_s, u"99999999"_s, false, 80},
                                 {u"Nombre"_s},
                                 {u"Paterno"_s},
                                 {u"Materno"_s},
                                 {u"Puesto"_s},
                                 {u"Departamento"_s},
                                 {u"Email"_s}},
                                200);

    btnBuscarProgramaciones = actionButton(this, "btnBuscarProgramaciones", u"&Buscar Programaciones"_s, 120);
    btnInscribir = actionButton(this, "btnInscribir", u"&Inscribir >"_s, 120);
    btnInscribirTodos = actionButton(this, "btnInscribirTodos", u"Inscribir &Todos >>"_s, 120);
    btnQuitar = actionButton(this, "btnQuitar", u"< &Quitar"_s, 120);
    btnQuitarTodos = actionButton(this, "btnQuitarTodos", u"<< Quitar T&odos"_s, 120);
    btnMail = actionButton(this, "btnMail", u"Envía aviso de curso\npor correo electrónico"_s, 120);
    btnImprimir = actionButton(this, "btnImprimir", u"Imprimir\nInscritos"_s, 120);
    btnSalir = actionButton(this, "btnSalir", u"&Salir"_s, 120);

    auto *grpCandidatos = new QGroupBox(u"Trabajadores"_s, this);
    grpCandidatos->setObjectName(u"grpCandidatos"_s);
    (new QVBoxLayout(grpCandidatos))->addWidget(arrayEmpleados);
    auto *grpInscritos = new QGroupBox(u"Trabajadores Inscritos"_s, this);
    grpInscritos->setObjectName(u"grpInscritos"_s);
    (new QVBoxLayout(grpInscritos))->addWidget(arrayInscritos);

    auto *moves = new QVBoxLayout;
    moves->addStretch();
    // The four move buttons sit between the two lists, centred vertically by the stretches around
    // them.
    for (QPushButton *b : {btnInscribir, btnInscribirTodos, btnQuitar, btnQuitarTodos})
        moves->addWidget(b);
    moves->addStretch();
    auto *lists = new QHBoxLayout;
    // Stretch factors 3 and 2 give the candidate list three fifths of the spare width and the
    // enrolled list two fifths.
    lists->addWidget(grpCandidatos, 3);
    lists->addLayout(moves);
    lists->addWidget(grpInscritos, 2);

    auto *footer = new QHBoxLayout;
    footer->addWidget(btnBuscarProgramaciones);
    footer->addStretch();
    footer->addWidget(btnMail);
    footer->addWidget(btnImprimir);
    footer->addWidget(btnSalir);

    m_header = new CourseHeader(this);
    auto *main = new QVBoxLayout(this);
    main->addWidget(m_header);
    main->addLayout(lists, 1);
    main->addLayout(footer);

    // A double click (or Enter) on a candidate enrolls that one.
    connect(arrayEmpleados, &TArrayBrowse::accepted, this, [this](int row) {
        // The signalled row is made current first because btnInscribirClick reads currentRow, not
        // an argument.
        arrayEmpleados->setCurrentRow(row);
        btnInscribirClick();
    });
    connect(btnBuscarProgramaciones, &QPushButton::clicked, this, &TInscripcion::btnBuscarProgramacionesClick);
    connect(btnInscribir, &QPushButton::clicked, this, &TInscripcion::btnInscribirClick);
    connect(btnInscribirTodos, &QPushButton::clicked, this, &TInscripcion::btnInscribirTodosClick);
    connect(btnQuitar, &QPushButton::clicked, this, &TInscripcion::btnQuitarClick);
    connect(btnQuitarTodos, &QPushButton::clicked, this, &TInscripcion::btnQuitarTodosClick);
    connect(btnMail, &QPushButton::clicked, this, &TInscripcion::btnMailClick);
    connect(btnImprimir, &QPushButton::clicked, this, &TInscripcion::btnImprimirClick);
    connect(btnSalir, &QPushButton::clicked, this, &QDialog::close);
    resize(1200, 760);
}

// Mail settings and permissions load in every case. Course data loads only when an opener supplied
// a programme; otherwise the lists stay empty until Buscar Programaciones.
void TInscripcion::FormInitialize()
{
    loadMailSettings();
    Permisos();
    if (IniciarConProgramacion.trimmed().isEmpty())
        return;
    // Opened on a course by another screen: shown without the rescheduling lock.
    m_header->startOn(IniciarConProgramacion, IniciarNombreCurso);
    // Button states are recomputed after startOn because they read the header's rescheduled state.
    applyButtonStates();
    loadCourse();
    loadCandidates();
    loadEnrolled();
}

clsConexion *TInscripcion::connection()
{
    return connectionTo(m_context.backend);
}

void TInscripcion::loadMailSettings()
{
    // Without oAdo, m_mail keeps its default value, so mailConfigured decides later whether
    // sending is possible.
    if (!m_context.oAdo)
        return;
    QString scrambleError;
    // The account is stored even when decrypting reported a problem; the problem is shown but does
    // not discard it.
    m_mail = loadMailAccount(*m_context.oAdo, m_context.backend.configPath, &scrambleError);
    if (!scrambleError.isEmpty())
        messages().stop(scrambleError, u"DESENCRIPTAR INCOMPLETO"_s);
}

// The options decide which buttons may ever work; a rescheduled course then takes the changes away.
void TInscripcion::Permisos()
{
    applyButtonStates();
}

void TInscripcion::applyButtonStates()
{
    // Everything is enabled first, so a lock left by a previous course does not linger. The
    // options then narrow the set, and the rescheduled check runs last so it overrides any grant.
    for (QPushButton *b : {btnInscribir, btnInscribirTodos, btnQuitar, btnQuitarTodos, btnMail, btnImprimir})
        b->setEnabled(true);
    if (objUsuario)
        OptionPermissions({{{u"H1"_s}, {btnInscribir, btnInscribirTodos}},
                           {{u"H2"_s}, {btnQuitar, btnQuitarTodos}},
                           {{u"H3"_s}, {btnImprimir}}})
            .apply(*objUsuario);
    // btnImprimir is not in this list, so printing stays available for a rescheduled course.
    if (m_header->rescheduled()) {
        for (QPushButton *b : {btnInscribir, btnInscribirTodos, btnQuitar, btnQuitarTodos, btnMail})
            b->setEnabled(false);
    }
}

void TInscripcion::loadCourse()
{
    // A failed header load only informs the user; the callers still load both lists.
    if (!m_header->load(*connection(), Empresa))
        messages().information(u"No se encontro datos."_s);
}

// After a change: the enrolled list, and the header's count of enrolled workers.
void TInscripcion::reloadEnrolled()
{
    loadEnrolled();
    // Unlike loadCourse, a false result here is not reported, because the course was already found
    // once.
    m_header->load(*connection(), Empresa);
}

QString TInscripcion::programme() const
{
    return m_header->programacion();
}

void TInscripcion::btnBuscarProgramacionesClick()
{
    // Emptied before the chooser opens, so no rows of the previous course remain whether or not a
    // new one is chosen.
    clearLists();
    const bool chosen = m_header->choose(*this, m_context);
    // Refreshed before the early return, so the buttons match the header in both outcomes.
    applyButtonStates();
    if (!chosen)
        return;
    loadCourse();
    loadCandidates();
    loadEnrolled();
}

CourseMailFacts TInscripcion::courseFacts() const
{
    CourseMailFacts facts;
    // The form's NombreEmpresa wins; when it is empty, the application text of the same key is
    // used.
    facts.companyName = NombreEmpresa.isEmpty() ? m_context.appText(u"NombreEmpresa"_s) : NombreEmpresa;
    facts.courseName = m_header->curso().trimmed();
    if (facts.courseName.isEmpty() && m_header->details())
        facts.courseName = m_header->details()->nombre;
    // Dates, hour, duration and place are copied as the header labels display them, so the mail
    // shows the same format the user sees.
    facts.startDate = m_header->shown("lblFechaI");
    facts.endDate = m_header->shown("lblFechaF");
    facts.hour = m_header->shown("lblHoraI1");
    facts.duration = m_header->shown("lblDuracion");
    facts.place = m_header->shown("lblLugar");
    facts.authorName = m_mail.settings.senderName.trimmed();
    facts.authorPosition = m_mail.settings.senderPosition.trimmed();
    return facts;
}

void TInscripcion::loadCandidates()
{
    // Without oOperacion the list gets an empty ResultSet; the projection then yields no rows.
    m_candidates = m_context.oOperacion ? m_context.oOperacion->CapaEmpleadosParaInscripcion() : ResultSet();
    arrayEmpleados->setArray(m_candidates.project(candidateColumns));
}

void TInscripcion::loadEnrolled()
{
    const QString id = programme();
    // No query is made before a course is chosen or without oOperacion.
    m_enrolled = m_context.oOperacion && !id.isEmpty() ? m_context.oOperacion->CapaEmpleadosInscritos(id) : ResultSet();
    arrayInscritos->setArray(m_enrolled.project(enrolledColumns));
}

void TInscripcion::clearLists()
{
    // Data and views are cleared together, so browse rows never index records of another course.
    m_candidates = {};
    m_enrolled = {};
    arrayEmpleados->setArray({});
    arrayInscritos->setArray({});
}

bool TInscripcion::hasCourse()
{
    if (!programme().isEmpty())
        return true;
    messages().information(notChosen);
    return false;
}

void TInscripcion::btnInscribirClick()
{
    // The enabled check matters for the double-click path, which bypasses the button: under a
    // rescheduled lock or a missing option, nothing happens.
    if (!hasCourse() || !btnInscribir->isEnabled())
        return;
    const int row = arrayEmpleados->currentRow();
    if (row < 0)
        return;
    // The worker code comes from the candidate record at the browse row; this relies on
    // m_candidates matching arrayEmpleados row for row.
    const qlonglong worker = m_candidates.record(row).integer(u"codigo"_s);
    switch (enrollWorker(*connection(), Empresa, worker, programme()).kind) {
    case WriteOutcome::Taken:
        messages().information(alreadyEnrolled);
        break;
    case WriteOutcome::Missing:
        messages().stop(u"El trabajador o la programación ya no existen."_s);
        break;
    case WriteOutcome::Done:
    case WriteOutcome::InUse:
    case WriteOutcome::Failed: // reported by the data layer
        break;
    }
    // The list is reread whatever the outcome, so it always reflects the database.
    reloadEnrolled();
}

void TInscripcion::btnInscribirTodosClick()
{
    if (!hasCourse())
        return;
    // One call enrols every candidate; of its outcomes only Missing is reported here.
    const EnrollmentCount added = enrollAllCandidates(*connection(), Empresa, programme());
    if (added.outcome.kind == WriteOutcome::Missing)
        messages().stop(u"La programación ya no existe."_s);
    reloadEnrolled();
}

MailRecipient TInscripcion::recipientOf(int enrolledRow) const
{
    const RowView row = m_enrolled.record(enrolledRow);
    // Both fields are trimmed. Only btnQuitarClick rejects an empty address itself; the bulk paths
    // hand every recipient to courseMails.
    return {row.trimmed(u"email"_s), row.trimmed(u"nombre"_s)};
}

bool TInscripcion::readTemplate(const QString &file, QString *text, bool sayWhenMissing)
{
    // The templates are prepared in the program's working folder (where config.ini is).
    if (readMailTemplate(QDir::current().filePath(file), text))
        return true;
    // Every call in this screen passes true, so a missing template is always announced.
    if (sayWhenMissing)
        messages().information(noTemplate);
    return false;
}

bool TInscripcion::mailConfigured()
{
    // Both server and account must be non-blank after trimming.
    if (!m_mail.settings.server.trimmed().isEmpty() && !m_mail.settings.account.trimmed().isEmpty())
        return true;
    messages().stop(u"No hay una cuenta de correo electrónico configurada, ver Configura Mail."_s);
    return false;
}

MailBatchResult TInscripcion::send(const QString &subject, const QList<OutgoingMail> &mails)
{
    return sendWithProgress(this, m_mail, subject, mails, u"Enviando correos electrónicos…"_s);
}

void TInscripcion::btnQuitarClick()
{
    if (!hasCourse())
        return;
    const int row = arrayInscritos->currentRow();
    if (row < 0)
        return;
    // Recipient and code are read before the removal, since reloadEnrolled replaces m_enrolled
    // afterwards.
    const MailRecipient worker = recipientOf(row);
    const qlonglong code = m_enrolled.record(row).integer(u"codigo"_s);
    // Answering no skips all mail; the removal below still runs.
    if (messages().noYes(u"Desea enviar mail de cancelacion al empleado."_s)) {
        QString text;
        if (worker.address.isEmpty()) {
            messages().stop(u"El empleado no tiene correo electrónico; no se le envió el aviso de cancelación."_s);
        } else if (readTemplate(cancellationTemplateFile, &text, true) && mailConfigured()) {
            const MailBatchResult sent = send(cancellationSubject, courseMails(text, courseFacts(), {worker}));
            // Either a failed send or a cancel by the user gives the report, counted as one mail
            // planned and none skipped.
            if (!sent.failed.isEmpty() || sent.cancelled)
                messages().stop(cancellationFailed + u'\n' + mailingReport(sent, 1, 0));
        }
    }
    // The enrolment goes whatever became of the notice.
    if (removeEnrollment(*connection(), Empresa, code, programme()).kind == WriteOutcome::Missing)
        messages().information(u"El empleado ya no estaba inscrito en el curso programado."_s);
    // The list and the header count are refreshed after the removal.
    reloadEnrolled();
}

void TInscripcion::btnQuitarTodosClick()
{
    if (!hasCourse())
        return;
    // The mail question is not asked when nobody is enrolled.
    if (!m_enrolled.isEmpty() &&
        messages().noYes(u"Desea enviar los correos electronicos de cancelacion a los empleados."_s)) {
        QString text;
        if (readTemplate(cancellationTemplateFile, &text, true) && mailConfigured()) {
            QList<MailRecipient> recipients;
            for (int row = 0; row < m_enrolled.size(); ++row)
                recipients << recipientOf(row);
            const QList<OutgoingMail> mails = courseMails(text, courseFacts(), recipients);
            const MailBatchResult sent = send(cancellationSubject, mails);
            // The second count is the recipients for whom courseMails produced no mail: with 5
            // enrolled and 4 mails built, the report gets 4 and 1.
            const QString report =
                mailingReport(sent, static_cast<int>(mails.size()), static_cast<int>(recipients.size() - mails.size()));
            if (sent.failed.isEmpty() && !sent.cancelled)
                messages().information(u" Correos electronicos enviados. "_s + u'\n' + report);
            else
                messages().stop(cancellationFailed + u'\n' + report);
        }
    }
    // Runs whatever the answer to the mail question and whatever the mailing result.
    removeAllEnrollments(*connection(), Empresa, programme()); // a failure is reported by the data layer
    reloadEnrolled();
}

void TInscripcion::btnMailClick()
{
    if (!hasCourse())
        return;
    // An empty list stops before the template and account checks.
    if (m_enrolled.isEmpty()) {
        messages().information(u"No existen inscritos para enviar"_s);
        return;
    }
    QString text;
    if (!readTemplate(enrollmentTemplateFile, &text, true) || !mailConfigured())
        return;
    QList<MailRecipient> recipients;
    for (int row = 0; row < m_enrolled.size(); ++row)
        recipients << recipientOf(row);
    const QList<OutgoingMail> mails = courseMails(text, courseFacts(), recipients);
    const MailBatchResult sent = send(enrollmentSubject, mails);
    const QString report =
        mailingReport(sent, static_cast<int>(mails.size()), static_cast<int>(recipients.size() - mails.size()));
    if (sent.failed.isEmpty() && !sent.cancelled)
        messages().information(u" Proceso terminado. "_s + u'\n' + report);
    else
        messages().stop(u" Proceso terminado. "_s + u'\n' + report);
}

void TInscripcion::btnImprimirClick()
{
    if (!hasCourse() || !m_context.oOperacion)
        return;
    // The printed list comes from consultaInscritos for the chosen id, not from m_enrolled.
    printWithCompanyData(m_context, u"capaInscritos.fr3"_s, m_context.oOperacion->consultaInscritos(programme()));
}

} // namespace capa
