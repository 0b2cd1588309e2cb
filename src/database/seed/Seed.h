#pragma once

#include <QDateTime>
#include <QStringList>

#include <functional>

namespace capa {
class DbSession;
}

namespace capa::database::seeds {

// The options of system 'CA' a profile can grant, as "A1", "B2"...
QStringList allOptions();

// A user of the shared security tables with an encoded password and its first history row.
void addUser(DbSession &session, const QString &user, const QString &description, const QString &password,
             const QDateTime &expires);
// A profile of `system` seeing `companies` ("(1,2)"), granting `options`, held by `users`.
void addProfile(DbSession &session, const QString &name, const QString &system, const QString &companies,
                const QStringList &options, const QStringList &users);

void seedFresh(DbSession &session);
// The demo companies; `firstCompanyWorkers`, when not 0, replaces the first company's number of workers.
void seedDemo(DbSession &session, int firstCompanyWorkers = 0);
void seedDemoTraining(DbSession &session);
// Needs the demo training catalogue: two years of scheduled courses with enrollments, attendance and grades.
void seedDemoProgramme(DbSession &session);
// Needs the demo training catalogue: 200 courses and five years of programme of the first company,
// 50,000 scheduled courses with 20 workers each; `progress` hears each step.
void seedLargeProgramme(DbSession &session, const std::function<void(const QString &step)> &progress);
// Needs the demo programme: the evaluation questionnaire and two evaluations captured.
void seedDemoEvaluations(DbSession &session);
// Needs the demo training catalogue: a few on-the-job trainings.
void seedDemoOnTheJob(DbSession &session);

} // namespace capa::database::seeds
