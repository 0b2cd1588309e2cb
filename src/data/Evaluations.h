#pragma once

#include "data/ResultSet.h"
#include "data/WriteOutcome.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

#include <optional>

namespace capa {

class clsConexion;

// The evaluation questionnaires: the company's elements evaluated (question categories), its rating
// scale, its questions and the header and footer of the printed form, and the filled questionnaires
// captured for a scheduled course. Company codes are the N8 text; failures are reported and answer
// the fallback named on each function.

// What the columns hold; longer text is refused before anything is written, the same on every engine.
inline constexpr int kEvaluationElementLength = 100;
inline constexpr int kEvaluationQuestionLength = 500;
inline constexpr int kEvaluationRatingLength = 50;
inline constexpr int kEvaluationImageLength = 255;
inline constexpr int kEvaluationFormTextLength = 200;

// --- The catalogues.

// The company's elements: idtipo, tipo, in id order.
ResultSet evaluationElements(clsConexion &connection, const QString &companyCode);
// The company's rating scale: idcalificacion, orden, nombre, imagen, valor, left to right (orden, then id).
ResultSet evaluationRatings(clsConexion &connection, const QString &companyCode);
// The questions of element `idTipo`: idpregunta, orden, texto, in their order.
ResultSet evaluationQuestions(clsConexion &connection, const QString &companyCode, qlonglong idTipo);

struct EvaluationElement {
    qlonglong id = 0; // 0: a new element
    QString tipo;
};
// Inserts or renames the element. taken() when another element of the company has that name (the
// save for all companies and the question combo know elements by name); missing() when it is gone.
WriteOutcome saveEvaluationElement(clsConexion &connection, const QString &companyCode, const EvaluationElement &e);
// Adds the element to every company without one of that name, in one transaction.
SaveForAll saveEvaluationElementForAll(clsConexion &connection, const QString &tipo);
// inUse("capa_EvalPregunta") while a question belongs to it.
WriteOutcome deleteEvaluationElement(clsConexion &connection, const QString &companyCode, qlonglong id);

struct EvaluationRating {
    qlonglong id = 0; // 0: a new rating
    QString nombre;
    QString imagen; // stored, not edited: a new rating gets it empty
    QVariant valor; // null when none was given
    qlonglong orden = 0;
};
// Inserts or updates the rating; taken() when another rating of the company has that name (the name is
// a column caption of the capture grid and the key of the save for all companies).
WriteOutcome saveEvaluationRating(clsConexion &connection, const QString &companyCode, const EvaluationRating &r);
SaveForAll saveEvaluationRatingForAll(clsConexion &connection, const EvaluationRating &r);
// inUse("capa_Evaluacion") while an answer chose it; inUse("capa_evalprogra") when it is the company's
// last rating and the company has captured evaluations (their form would lose its scale).
WriteOutcome deleteEvaluationRating(clsConexion &connection, const QString &companyCode, qlonglong id);

struct EvaluationQuestion {
    qlonglong id = 0; // 0: a new question
    qlonglong idTipo = 0;
    QString texto;
    qlonglong orden = 0;
};
// Inserts or updates the question; missing() when its element (or the question) is gone.
WriteOutcome saveEvaluationQuestion(clsConexion &connection, const QString &companyCode, const EvaluationQuestion &q);
// inUse("capa_Evaluacion") while an answer refers to it.
WriteOutcome deleteEvaluationQuestion(clsConexion &connection, const QString &companyCode, qlonglong id);

struct EvaluationFormText {
    QString encabezado;
    QString pie;
};
// Empty texts when the company has no row (or on a failure).
EvaluationFormText evaluationFormText(clsConexion &connection, const QString &companyCode);
// Stores the header and footer for the company, or for every company when `allCompanies`, creating the
// rows that are missing, in one transaction; `saved` lists the companies written, in order.
SaveForAll saveEvaluationFormText(clsConexion &connection, const QString &companyCode, const EvaluationFormText &text,
                                  bool allCompanies);

// --- The capture.

// The questions of the capture grid: idpregunta, tipo, texto, by element then order. Questions whose
// element is gone are left out.
ResultSet evaluationGridQuestions(clsConexion &connection, const QString &companyCode);

// What the capture screen shows of the scheduled course it evaluates.
struct EvaluationCourse {
    QString clave;
    QString nombre;
    QString lugar;
    QString instructor;
    QDate inicio;
    QDate fin;
    qlonglong asistentes = 0;   // workers enrolled
    qlonglong evaluaciones = 0; // evaluations captured
};
// Nothing when the company has no such scheduled course (or it could not be read: reported).
std::optional<EvaluationCourse> evaluationCourse(clsConexion &connection, const QString &companyCode,
                                                 const QString &idProgramacion);

struct EvaluationAnswer {
    qlonglong idPregunta = 0;
    qlonglong idCalificacion = 0; // 0: no rating chosen
};
// Stores one filled questionnaire for the scheduled course: every answer (capaInsertaEvaluacion) and the
// link (capaInsertaEvalProgra) in one transaction, under a number taken inside it while no other
// workstation can take one. The number, or 0 with nothing stored (reported).
qlonglong saveEvaluation(clsConexion &connection, const QString &companyCode, const QString &idProgramacion,
                         const QList<EvaluationAnswer> &answers);

} // namespace capa
