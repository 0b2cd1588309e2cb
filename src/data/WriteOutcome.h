#pragma once

#include "data/CompanyName.h"

#include <QList>
#include <QString>

namespace capa {

// What a guarded catalog write (update or deletion) did. Refusals are answers, not failures: nothing
// was written and the screen says why. A failure has already been reported.
struct WriteOutcome {
    enum Kind {
        Done,
        Missing, // the company no longer holds the record
        Taken,   // the new key or name is another record's
        InUse,   // something still refers to the record; `usedBy` says what
        Failed,  // reported
    };
    Kind kind = Failed;
    QString usedBy; // with InUse: the referring table ("capa_programacion", "capa_puestocurso"…)

    static WriteOutcome done() { return {Done, {}}; }
    static WriteOutcome missing() { return {Missing, {}}; }
    static WriteOutcome taken() { return {Taken, {}}; }
    static WriteOutcome inUse(const QString &table) { return {InUse, table}; }
    static WriteOutcome failed() { return {Failed, {}}; }
    bool ok() const { return kind == Done; }
};

// What a save for every company did; on failure nothing is stored and both lists are empty.
struct SaveForAll {
    bool ok = false;
    QList<CompanyName> saved;
    QList<CompanyName> skipped; // companies that already hold the key (or name)
};

} // namespace capa
