/*
 * Turns a plain-text template and one course's facts into personalised mail bodies and messages.
 * courseMailBody maps ten placeholder tags to their values through fillMailTemplate, and
 * courseMails calls it once per recipient that has an address.
 */
#include "programme/EnrollmentMail.h"

namespace capa {

using namespace Qt::Literals::StringLiterals;

const QString enrollmentTemplateFile = u"FormatoMailInscritos.txt"_s;
const QString cancellationTemplateFile = u"FormatoMailCancelaInscripcion.txt"_s;
const QString enrollmentSubject = u"Usted ha sido inscrito a un curso de capacitación."_s;
const QString cancellationSubject = u"Usted ha sido dado de baja de un curso de capacitación."_s;

QString courseMailBody(const QString &templateText, const CourseMailFacts &facts, const QString &workerName)
{
    // Each tag, such as "<NombreCurso>", is paired with its value; only the worker's name is
    // trimmed here, and the facts are used as given.
    return fillMailTemplate(templateText, {{u"<NombreEmpresa>"_s, facts.companyName},
                                           {u"<NombreTrabajador>"_s, workerName.trimmed()},
                                           {u"<NombreCurso>"_s, facts.courseName},
                                           {u"<FechaInicio>"_s, facts.startDate},
                                           {u"<FechaFinal>"_s, facts.endDate},
                                           {u"<Hora>"_s, facts.hour},
                                           {u"<Duracion>"_s, facts.duration},
                                           {u"<AutorMail>"_s, facts.authorName},
                                           {u"<PuestoAutor>"_s, facts.authorPosition},
                                           {u"<Lugar>"_s, facts.place}});
}

QList<OutgoingMail> courseMails(const QString &templateText, const CourseMailFacts &facts,
                                const QList<MailRecipient> &recipients)
{
    QList<OutgoingMail> mails;
    for (const MailRecipient &r : recipients) {
        // A blank or whitespace-only address, such as "  ", drops that recipient; the others keep
        // their order.
        if (r.address.trimmed().isEmpty())
            continue;
        // Address and name are trimmed for the message; the untrimmed name goes to courseMailBody,
        // which trims it itself, and the final field is left empty.
        mails.append({r.address.trimmed(), r.name.trimmed(), courseMailBody(templateText, facts, r.name), {}});
    }
    return mails;
}

} // namespace capa
