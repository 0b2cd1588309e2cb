/*
 * Applies the ActualDB*.sql scripts of a folder in name order. Each applied script is recorded in
 * ActualizaDB with its size, date, time and CRC-32, so an unchanged script is skipped next time.
 * Each script is decoded, refused whole if it holds a control character, split into batches at GO
 * lines, and each batch is split into statements. A script runs in one transaction under a table
 * lock, with a savepoint per batch, so a refused batch is undone and counted while the others go
 * on. Progress callbacks, when set, hear the batch count and each batch as it finishes.
 */
#include "data/UpdateScripts.h"

#include "data/DbSession.h"
#include "data/ErrorReporter.h"
#include "data/SqlText.h"
#include "data/TAdoDataSource.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>

#include <zlib.h>

namespace capa::UpdateScripts {

namespace {

// Longer lines are cut to this many characters before they are trimmed.
constexpr int maxLineLength = 1000;

QString decode(const QByteArray &content)
{
    // UTF-8 is tried first. Any invalid sequence makes the whole content be read again byte by
    // byte.
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8(content);
    if (!utf8.hasError())
        return text;
    // Windows-1252: Latin-1 but for the printable characters it places at 0x80-0x9F.
    static const char16_t high[32] = {0x20AC, 0x81,   0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x8D,   0x017D, 0x8F,
                                      0x90,   0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x9D,   0x017E, 0x0178};
    QString out;
    out.reserve(content.size());
    for (const char c : content) {
        const auto b = static_cast<unsigned char>(c);
        // Bytes below 0x80 and from 0xA0 up map to the same code point, as in Latin-1.
        out += (b >= 0x80 && b < 0xA0) ? QChar(high[b - 0x80]) : QChar(b);
    }
    return out;
}

void reportTo(TAdoDataSource &source, const QString &label, const QString &description)
{
    // Without a reporter, the failure is not shown anywhere.
    if (source.backend().errors)
        source.backend().errors->report({QStringLiteral("Error"), label, description, {}});
}

} // namespace

QList<ScriptFile> list(const QString &folder)
{
    QList<ScriptFile> files;
    const QDir dir(folder);
    if (!dir.exists())
        return files;
    // Matching ignores case, so "actualdbX.SQL" qualifies. Entries are sorted by name, which sets
    // the order the scripts run in.
    static const QRegularExpression pattern(QStringLiteral("^ActualDB.*\\.sql$"),
                                            QRegularExpression::CaseInsensitiveOption);
    for (const QFileInfo &info : dir.entryInfoList(QDir::Files, QDir::Name)) {
        if (pattern.match(info.fileName()).hasMatch())
            files.append({info.fileName(), info.absoluteFilePath(), info.size(), info.lastModified()});
    }
    return files;
}

quint32 checksum(const QByteArray &content)
{
    // crc32 with a null buffer gives the starting value. The sum is taken over the raw bytes, so
    // saving the same text in another encoding counts as a change.
    uLong crc = crc32(0L, Z_NULL, 0);
    crc = crc32(crc, reinterpret_cast<const Bytef *>(content.constData()), static_cast<uInt>(content.size()));
    return static_cast<quint32>(crc);
}

QStringList batches(const QByteArray &content)
{
    QStringList result;
    QString command;
    // Any line-end style splits, so CRLF, LF and lone CR files all give the same lines.
    const QStringList lines = decode(content).split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
    for (const QString &raw : lines) {
        const QString line = raw.left(maxLineLength).trimmed();
        // A line that begins with GO, in any case, ends the batch. The GO line itself is never
        // part of a batch, and a batch holding only blanks is dropped.
        if (line.toUpper().startsWith(QLatin1String("GO"))) {
            if (!command.trimmed().isEmpty())
                result << command;
            command.clear();
        } else {
            // Kept lines are trimmed and rejoined with CRLF.
            command += line + QStringLiteral("\r\n");
        }
    }
    return result;
}

QStringList obsoleteScripts()
{
    return {QStringLiteral("ActualDBCapacitacion_Corvana.Sql"), QStringLiteral("ActualDBCapacitacion_Rezedaze.sql"),
            QStringLiteral("ActualizaCapacitacion_1.sql"),      QStringLiteral("ActualDBCapacitacion_puestos.sql"),
            QStringLiteral("ActualizaCapacitacion_2.sql"),      QStringLiteral("ActualizaCapacitacion_3.sql"),
            QStringLiteral("ActualizaCapacitacion_4.sql"),      QStringLiteral("ActualizaCapacitacion_5.sql"),
            QStringLiteral("ActualizaCapacitacion_6.sql"),      QStringLiteral("ActualizacionProcedimientoCursos.sql")};
}

Outcome apply(TAdoDataSource &source, const QString &folder, const Progress &progress)
{
    Outcome outcome;
    DbSession *session = source.session();
    // Without an open session the outcome is empty and nothing is reported.
    if (!session || !session->isOpen())
        return outcome;
    for (const ScriptFile &file : list(folder)) {
        QFile f(file.path);
        // An unreadable file is reported and skipped; the scripts after it still run.
        if (!f.open(QIODevice::ReadOnly)) {
            reportTo(source, file.name, f.errorString());
            continue;
        }
        const QByteArray content = f.readAll();
        const quint32 crc = checksum(content);
        // A NUL would end a statement early and run what stands before it; nothing of such a script runs.
        const QString text = decode(content);
        if (const qsizetype at = firstControlCharacter(text); at >= 0) {
            const qsizetype line = text.left(at).count(QLatin1Char('\n')) + 1;
            reportTo(source, file.name,
                     QStringLiteral("El script %1 tiene un carácter de control (código %2) en la línea %3; "
                                    "no se aplicó ninguna de sus instrucciones.")
                         .arg(file.name)
                         .arg(int(text.at(at).unicode()))
                         .arg(line));
            continue;
        }
        try {
            Transaction transaction(*session);
            // One workstation at a time: the others wait here, then find the script registered.
            session->exec(session->dialect().lockTableSql(QStringLiteral("ActualizaDB")));
            const ResultSet registered = session->query(
                QStringLiteral("SELECT Script, Longitud, Fecha, Hora, CheckSum FROM ActualizaDB WHERE Script = ?"),
                {file.name});
            // The same name with the same CRC means the script already ran. `continue` leaves
            // before commit, so nothing is written. A registered script whose CRC differs runs
            // again in full, and its row is updated.
            if (!registered.isEmpty() && registered.first().integer(QStringLiteral("CheckSum")) == qlonglong(crc))
                continue;

            const QStringList commands = batches(content);
            if (progress.scriptStarted)
                progress.scriptStarted(file.name, static_cast<int>(commands.size()));
            for (int i = 0; i < commands.size(); ++i) {
                const QString &batchText = commands.at(i);
                try {
                    // Every statement of the batch, all or none of them.
                    Savepoint batch(*session);
                    // Each piece that sqlStatements cuts from the batch runs as its own command.
                    for (const QString &statement : sqlStatements(batchText))
                        session->run(commandFromText(statement));
                    batch.release();
                } catch (const std::exception &e) {
                    // Refused batches are reported and the script goes on, as its author wrote it to.
                    reportTo(source, QStringLiteral("ADODB:Execute( '%1' )").arg(batchText.trimmed()),
                             QString::fromUtf8(e.what()));
                    // Counted in the outcome; the batch's savepoint was not released, so its
                    // statements are undone.
                    ++outcome.failedBatches;
                }
                // batchDone gets the 1-based count of batches handled so far, including a batch
                // that failed.
                if (progress.batchDone)
                    progress.batchDone(i + 1);
            }
            // Script comes last, so one list serves both the INSERT's values and the UPDATE's
            // WHERE. The time is stored as "HH:mm:ss" text.
            const QVariantList values{qlonglong(file.size), file.modified.date(),
                                      file.modified.time().toString(QStringLiteral("HH:mm:ss")), qlonglong(crc),
                                      file.name};
            if (registered.isEmpty())
                session->exec(
                    QStringLiteral(
                        "INSERT INTO ActualizaDB (Longitud, Fecha, Hora, CheckSum, Script) VALUES (?, ?, ?, ?, ?)"),
                    values);
            else
                session->exec(
                    QStringLiteral(
                        "UPDATE ActualizaDB SET Longitud = ?, Fecha = ?, Hora = ?, CheckSum = ? WHERE Script = ?"),
                    values);
            // The script's work is kept only from here. A DbError earlier reaches the catch
            // without a commit, and the script is not listed in `ran`.
            transaction.commit();
            outcome.ran << file.name;
        } catch (const DbError &e) {
            reportTo(source, file.name, e.description());
        }
    }
    return outcome;
}

} // namespace capa::UpdateScripts
