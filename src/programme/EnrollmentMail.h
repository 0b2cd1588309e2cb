#pragma once

#include "reports/MailBatch.h"
#include "reportsui/MailProgress.h"

#include <QList>
#include <QString>

namespace capa {

// The notices by mail of enrollment: "you were enrolled" and "your enrollment was cancelled", written
// from plain-text templates the office prepares in the program's working folder.

extern const QString enrollmentTemplateFile;   // "FormatoMailInscritos.txt"
extern const QString cancellationTemplateFile; // "FormatoMailCancelaInscripcion.txt"
extern const QString enrollmentSubject;
extern const QString cancellationSubject;

// What the templates' placeholders are replaced with, besides the worker's name.
struct CourseMailFacts {
    QString companyName;    // <NombreEmpresa>
    QString courseName;     // <NombreCurso>
    QString startDate;      // <FechaInicio>
    QString endDate;        // <FechaFinal>
    QString hour;           // <Hora>: the first slot's start
    QString duration;       // <Duracion>: hours
    QString place;          // <Lugar>
    QString authorName;     // <AutorMail>: the mail settings' sender name
    QString authorPosition; // <PuestoAutor>
};

struct MailRecipient {
    QString address;
    QString name;
};

// The template with every placeholder replaced for one worker (his name trimmed).
QString courseMailBody(const QString &templateText, const CourseMailFacts &facts, const QString &workerName);

// One message per recipient that has an address, in order; those without one are left out.
QList<OutgoingMail> courseMails(const QString &templateText, const CourseMailFacts &facts,
                                const QList<MailRecipient> &recipients);

} // namespace capa
