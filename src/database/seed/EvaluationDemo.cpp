#include "data/DbSession.h"
#include "database/seed/BatchInsert.h"
#include "database/seed/Seed.h"

// The evaluation questionnaire of the first demo company: a four-level rating scale, the course, the
// instructor and the place as elements with their questions, the header and footer of the printed
// form, and two questionnaires captured for the first course delivered. Every row is one the
// evaluation screens accept when re-saved unchanged.
namespace capa::database::seeds {

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int company = 1;

struct Rating {
    QString name;
    double value;
};

struct Element {
    QString name;
    QStringList questions;
};

} // namespace

void seedDemoEvaluations(DbSession &session)
{
    const QList<Rating> scale{{u"Excelente"_s, 10}, {u"Bueno"_s, 8}, {u"Regular"_s, 6}, {u"Malo"_s, 4}};
    QList<qlonglong> ratings;
    for (int i = 0; i < scale.size(); ++i)
        ratings << insertReturningId(session, u"capa_evalcalificacion"_s, u"idcalificacion"_s,
                                     {u"empresa"_s, u"nombre"_s, u"imagen"_s, u"valor"_s, u"orden"_s},
                                     {company, scale.at(i).name, QString(), scale.at(i).value, i + 1});

    const QList<Element> elements{
        {u"Curso"_s,
         {u"¿El contenido del curso cubrió sus expectativas?"_s, u"¿El material didáctico fue adecuado?"_s,
          u"¿Podrá aplicar lo aprendido en su puesto de trabajo?"_s}},
        {u"Instructor"_s,
         {u"¿El instructor dominaba el tema?"_s, u"¿El instructor resolvió sus dudas con claridad?"_s}},
        {u"Lugar"_s, {u"¿Las instalaciones fueron cómodas y adecuadas para el curso?"_s}},
    };
    QList<qlonglong> questions;
    for (const Element &element : elements) {
        const qlonglong type = insertReturningId(session, u"capa_evaltipopregunta"_s, u"idtipo"_s,
                                                 {u"empresa"_s, u"tipo"_s}, {company, element.name});
        for (int i = 0; i < element.questions.size(); ++i)
            questions << insertReturningId(session, u"capa_evalpregunta"_s, u"idpregunta"_s,
                                           {u"empresa"_s, u"idtipo"_s, u"texto"_s, u"orden"_s},
                                           {company, type, element.questions.at(i), i + 1});
    }
    session.exec(u"INSERT INTO capa_evalencabezado (empresa, encabezado, pie) VALUES (?, ?, ?)"_s,
                 {company, u"Su opinión nos ayuda a mejorar la capacitación. Conteste con sinceridad."_s,
                  u"Gracias por su participación. Entregue este formato al instructor."_s});

    // Two participants of the first course that was delivered evaluated it; the second left one
    // question without a rating.
    const qlonglong course =
        session
            .scalar(u"SELECT MIN(p.idprogramacion) FROM capa_programacion p WHERE p.empresa = ? AND EXISTS ("
                    u"SELECT 1 FROM capa_empleadoprogramacion ep WHERE ep.empresa = p.empresa "
                    u"AND ep.idprogramacion = p.idprogramacion AND ep.asistencia = 'Si')"_s,
                    {company}, 0)
            .toLongLong();
    if (course == 0)
        return;
    const QList<QList<int>> answers{{0, 1, 0, 0, 1, 0}, {1, 1, 2, 0, -1, 1}}; // positions in the scale; -1 none
    BatchInsert rows(session, u"capa_evaluacion"_s, {u"idevaluacion"_s, u"idpregunta"_s, u"idcalificacion"_s});
    for (int e = 0; e < answers.size(); ++e) {
        for (int q = 0; q < questions.size(); ++q) {
            const int chosen = answers.at(e).value(q, 0);
            rows.add({e + 1, questions.at(q), chosen < 0 ? qlonglong(0) : ratings.at(chosen)});
        }
    }
    rows.flush();
    for (int e = 0; e < answers.size(); ++e)
        session.exec(u"INSERT INTO capa_evalprogra (empresa, idprogramacion, idevaluacion) VALUES (?, ?, ?)"_s,
                     {company, course, e + 1});
}

} // namespace capa::database::seeds
