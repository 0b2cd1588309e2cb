#pragma once
// What the benchmarks share: the process's memory figures, and a peer script run beside them.

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <optional>

namespace capa::bench {

// The median of a benchmark's runs; 0 when there are none.
template <typename T>
T median(QList<T> runs)
{
    std::sort(runs.begin(), runs.end());
    const qsizetype n = runs.size();
    return n == 0 ? T(0) : (n % 2 ? runs.at(n / 2) : (runs.at(n / 2 - 1) + runs.at(n / 2)) / 2);
}

// A /proc/self/status value in kB, or -1 where there is none (not Linux).
inline qlonglong statusKb(const char *key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly | QIODevice::Text))
        return -1;
    const QByteArray prefix = QByteArray(key) + ':';
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

inline QString mib(qlonglong kb)
{
    return QString::number(kb / 1024.0, 'f', 1);
}

// Resets the peak to the current size so each run is measured on its own.
inline void resetPeak()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

// What a peer script printed: "<milliseconds> <peak resident KiB> <file bytes> [more figures]".
struct PeerFigures {
    qint64 ms = 0;
    qlonglong peakKb = -1;
    qint64 bytes = 0;
    QList<QByteArray> more;
};

// Runs benchmarks/<script> with the system's Python; nothing, with why in `error`, when it cannot run
// (exit code 3: the script's library is not installed, named by `package`).
inline std::optional<PeerFigures> runPeer(const QString &script, const QStringList &arguments, const QString &package,
                                          QString *error)
{
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"),
                 QStringList{QStringLiteral(CALVENTO_SOURCE_DIR "/benchmarks/") + script} + arguments);
    const bool finished = python.waitForFinished(-1);
    const QList<QByteArray> figures = python.readAllStandardOutput().trimmed().split(' ');
    if (!finished || python.exitStatus() != QProcess::NormalExit || python.exitCode() != 0 || figures.size() < 3) {
        *error = (python.exitCode() == 3 ? QStringLiteral("falta %1: ").arg(package) : QString()) +
                 QString::fromUtf8(python.readAllStandardError()).trimmed() + python.errorString();
        return std::nullopt;
    }
    return PeerFigures{figures.at(0).toLongLong(), figures.at(1).toLongLong(), figures.at(2).toLongLong(),
                       figures.mid(3)};
}

} // namespace capa::bench
