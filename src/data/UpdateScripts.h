#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace capa {

class TAdoDataSource;

// The update scripts shipped in the ActualDB folder: each runs once, and again whenever its content
// changes; the database's ActualizaDB table records what ran.
namespace UpdateScripts {

struct ScriptFile {
    QString name; // without folder
    QString path;
    qint64 size = 0;
    QDateTime modified;
};

// The files "ActualDB*.sql" (any case) in `folder`; none when the folder is missing.
QList<ScriptFile> list(const QString &folder);

// CRC-32 (IEEE 802.3, as zlib computes it) of the whole content, non-negative.
quint32 checksum(const QByteArray &content);

// Script text as the batches that run: lines are cut at 1000 characters and trimmed; a line whose
// trimmed upper-case text begins with "GO" ends a batch; text after the last such line is not run.
// Windows code-page text is read as such; UTF-8 text is accepted too.
QStringList batches(const QByteArray &content);

struct Progress {
    std::function<void(const QString &script, int batches)> scriptStarted;
    std::function<void(int done)> batchDone;
};

struct Outcome {
    QStringList ran;        // scripts that ran (new or changed)
    int failedBatches = 0;  // reported through the data source, the update went on
};

// Runs the pending scripts through the data source. Each script and its register row go in one
// transaction; a batch the database refuses is reported and undone alone, and the next one runs.
Outcome apply(TAdoDataSource &source, const QString &folder, const Progress &progress = {});

// The obsolete scripts the main window deletes from the folder at start-up.
QStringList obsoleteScripts();

} // namespace UpdateScripts
} // namespace capa
