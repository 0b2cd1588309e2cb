#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace capa {

class clsConexion;

// Where a scheduled course stands on `today`: "Ya efectuado" when it ended before, "Efectuandose" while it
// runs (start and end days included), "Por efectuarse" when it starts later. Empty without both dates.
QString scheduleStatus(const QDate &start, const QDate &end, const QDate &today);

// The first thing wrong with a list of dates ('YYYYMMDD') to replicate a scheduled course onto, as the
// user reads it; empty when there is none. Refused: no dates, a date that is not a day of the calendar,
// the same date twice (the list would make the same copy twice).
QString multipleScheduleProblem(const QStringList &dates);

// Those of `dates` ('YYYYMMDD', in their order) on which the company already has the course of scheduled
// course `idProgramacion` starting: replicating onto them gives the same course twice on one day.
QStringList datesAlreadyScheduled(clsConexion &connection, const QString &companyCode, const QString &idProgramacion,
                                  const QStringList &dates);

// What replicating a scheduled course did.
struct MultipleSchedule {
    enum Kind {
        Created,
        Refused, // nothing was stored; `reason` says why
        Failed,  // reported; nothing was stored
    };
    Kind kind = Failed;
    QString reason;
    QList<qlonglong> created; // the new idProgramacion, one per date in list order
    bool ok() const { return kind == Created; }
};

// Copies the company's scheduled course `idProgramacion` onto every date of `dates` ('YYYYMMDD') with
// insertaProgramacionMultiple, all in one transaction: every copy is stored, or none.
MultipleSchedule scheduleOnDates(clsConexion &connection, const QString &companyCode, const QString &idProgramacion,
                                 const QStringList &dates);

} // namespace capa
