#pragma once

#include <QDateTime>
#include <QStringList>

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
void seedDemo(DbSession &session);
void seedDemoTraining(DbSession &session);
// Needs the demo training catalogue: two years of scheduled courses with enrollments, attendance and grades.
void seedDemoProgramme(DbSession &session);
// Needs the demo training catalogue: a few on-the-job trainings.
void seedDemoOnTheJob(DbSession &session);

} // namespace capa::database::seeds
