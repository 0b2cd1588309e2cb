#pragma once

#include "data/DbSession.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <utility>

namespace capa::test {

// A small questionnaire of one company, inserted directly: elements "Curso" (two questions) and
// "Instructor" (one), and the scale "Excelente" 10, "Bueno" 8, "Malo" 4 whose order puts "Excelente"
// first although it was stored last.
struct Questionnaire {
    qlonglong company = 1;
    qlonglong curso = 0, instructor = 0;          // element ids
    QList<qlonglong> questions;                   // in grid order: Curso 1, Curso 2, Instructor 1
    qlonglong excelente = 0, bueno = 0, malo = 0; // rating ids
    QList<qlonglong> scale() const { return {excelente, bueno, malo}; }
};

inline qlonglong insertedId(DbSession &s, const QString &sql, const QVariantList &values, const QString &table,
                            const QString &id)
{
    s.exec(sql, values);
    return s.lastInsertId(table, id);
}

inline Questionnaire addQuestionnaire(DbSession &s, qlonglong company = 1)
{
    Questionnaire q;
    q.company = company;
    const auto element = [&](const QString &name) {
        return insertedId(s, QStringLiteral("INSERT INTO capa_evaltipopregunta (empresa, tipo) VALUES (?, ?)"),
                          {company, name}, QStringLiteral("capa_evaltipopregunta"), QStringLiteral("idtipo"));
    };
    const auto question = [&](qlonglong type, const QString &text, int order) {
        return insertedId(s,
                          QStringLiteral("INSERT INTO capa_evalpregunta (empresa, idtipo, texto, orden) "
                                         "VALUES (?, ?, ?, ?)"),
                          {company, type, text, order}, QStringLiteral("capa_evalpregunta"),
                          QStringLiteral("idpregunta"));
    };
    const auto rating = [&](const QString &name, double value, int order) {
        return insertedId(s,
                          QStringLiteral("INSERT INTO capa_evalcalificacion (empresa, nombre, imagen, valor, orden) "
                                         "VALUES (?, ?, '', ?, ?)"),
                          {company, name, value, order}, QStringLiteral("capa_evalcalificacion"),
                          QStringLiteral("idcalificacion"));
    };
    q.curso = element(QStringLiteral("Curso"));
    q.instructor = element(QStringLiteral("Instructor"));
    // Stored out of order: the order column, not the id, places them.
    const qlonglong second = question(q.curso, QStringLiteral("¿El material fue útil?"), 2);
    const qlonglong first = question(q.curso, QStringLiteral("¿Se cumplió el objetivo?"), 1);
    q.questions = {first, second, question(q.instructor, QStringLiteral("¿Dominaba el tema?"), 1)};
    q.bueno = rating(QStringLiteral("Bueno"), 8, 2);
    q.malo = rating(QStringLiteral("Malo"), 4, 3);
    q.excelente = rating(QStringLiteral("Excelente"), 10, 1);
    return q;
}

// Answers as "question=rating" in question id order: how answersOf lists them.
inline QStringList answerList(QList<std::pair<qlonglong, qlonglong>> answers)
{
    std::sort(answers.begin(), answers.end());
    QStringList out;
    for (const auto &[question, rating] : answers)
        out << QStringLiteral("%1=%2").arg(question).arg(rating);
    return out;
}

// The answers of evaluation `number` as "question=rating" in question id order.
inline QStringList answersOf(DbSession &s, qlonglong number)
{
    QStringList out;
    const ResultSet r = s.query(QStringLiteral("SELECT idpregunta, idcalificacion FROM capa_evaluacion "
                                               "WHERE idevaluacion = ? ORDER BY idpregunta"),
                                {number});
    for (const Row &row : r.rows)
        out << QStringLiteral("%1=%2").arg(row.value(0).toLongLong()).arg(row.value(1).toLongLong());
    return out;
}

} // namespace capa::test
