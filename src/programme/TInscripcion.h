#pragma once

#include "data/ResultSet.h"
#include "framework/TForm.h"
#include "programme/EnrollmentMail.h"

class QLabel;
class QPushButton;

namespace capa {

class CourseHeader;
class TArrayBrowse;
struct ScreenContext;

// Enrollment of workers on a scheduled course: the company's workers on the left (candidates, those who
// left the company marked red), the course's on the right. "Inscribir" (or a double click) and
// "Inscribir Todos" put workers on it, "Quitar" and "Quitar Todos" take them off, asking first whether
// to tell them by mail; the mail button tells every enrolled worker that he is on the course. Each change
// is stored at once and the enrolled list is read again from the database.
//
// The opener may set IniciarConProgramacion (an idProgramacion as text) and IniciarNombreCurso before the
// screen initialises; otherwise the user chooses with "Buscar Programaciones". A rescheduled course
// chosen there can only be printed. Options (module "CA", group "H"): H1 "Inscribir" and "Inscribir
// Todos", H2 "Quitar" and "Quitar Todos", H3 the print of the enrolled workers.
class TInscripcion : public TForm {
    Q_OBJECT
public:
    explicit TInscripcion(ScreenContext &context, QWidget *parent = nullptr);
    ~TInscripcion() override;

    QString IniciarConProgramacion;
    QString IniciarNombreCurso;

    TArrayBrowse *candidates() const { return arrayEmpleados; }
    TArrayBrowse *enrolled() const { return arrayInscritos; }

protected:
    void FormInitialize() override;

private slots:
    void btnBuscarProgramacionesClick();
    void btnInscribirClick();
    void btnInscribirTodosClick();
    void btnQuitarClick();
    void btnQuitarTodosClick();
    void btnMailClick();
    void btnImprimirClick();

private:
    void CreateForm();
    void loadMailSettings();
    void Permisos();
    void applyButtonStates();
    void loadCourse();
    void loadCandidates();
    void loadEnrolled();
    void reloadEnrolled();
    void clearLists();
    // False (after saying so) while no scheduled course is chosen.
    bool hasCourse();
    QString programme() const; // the chosen idProgramacion, trimmed; empty before a choice
    clsConexion *connection();

    // Mail: the facts of the chosen course, the enrolled rows as recipients, and the sending itself.
    CourseMailFacts courseFacts() const;
    MailRecipient recipientOf(int enrolledRow) const;
    bool readTemplate(const QString &file, QString *text, bool sayWhenMissing);
    bool mailConfigured();
    MailBatchResult send(const QString &subject, const QList<OutgoingMail> &mails);

    ScreenContext &m_context;
    CourseHeader *m_header = nullptr;
    TArrayBrowse *arrayEmpleados;
    TArrayBrowse *arrayInscritos;
    QPushButton *btnBuscarProgramaciones;
    QPushButton *btnInscribir;
    QPushButton *btnInscribirTodos;
    QPushButton *btnQuitar;
    QPushButton *btnQuitarTodos;
    QPushButton *btnMail;
    QPushButton *btnImprimir;
    QPushButton *btnSalir;

    ResultSet m_candidates;
    ResultSet m_enrolled;
    MailAccount m_mail;
};

} // namespace capa
