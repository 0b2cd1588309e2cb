// The update-script splitter: script bytes to batches, batches to statements, statements to commands.
#include "FuzzCommon.h"
#include "data/Call.h"
#include "data/ExecParser.h"
#include "data/SqlText.h"
#include "data/UpdateScripts.h"

#include <QByteArray>

using namespace capa;

// The raw bytes go to the checksum and the batch splitter. Each batch is cut into statements, and
// each statement is tried as a command, where a syntax error is an expected refusal and not a
// broken property.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray content(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    (void)UpdateScripts::checksum(content);
    (void)firstControlCharacter(fuzz::textOf(data, size));
    for (const QString &batch : UpdateScripts::batches(content)) {
        // A batch holding only whitespace must never come out of the splitter.
        fuzz::require(!batch.trimmed().isEmpty(), "an empty batch would run");
        (void)firstControlCharacter(batch);
        for (const QString &statement : sqlStatements(batch)) {
            try {
                (void)commandFromText(statement);
            } catch (const ExecSyntaxError &) {
            }
        }
    }
    return 0;
}
