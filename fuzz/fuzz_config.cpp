// The config.ini reader, on a file in a temporary folder of its own.
#include "FuzzCommon.h"
#include "data/Config.h"

#include <QFile>
#include <QTemporaryDir>

using namespace capa;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("config.ini"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        file.write(reinterpret_cast<const char *>(data), static_cast<qint64>(size));
    }
    Config config = Config::load(path);
    (void)config.settingsError();
    (void)config.mayCreateDatabase();
    if (config.settingsError().isEmpty())
        (void)config.connectionSettings();
    (void)config.value(QStringLiteral("VARIABLES"), QStringLiteral("Usuario"));

    // Writing one key keeps the file readable: the value reads back as written.
    const QString database = QStringLiteral("capa_prueba");
    config.setValue(QStringLiteral("CONFIG"), QStringLiteral("BD"), database);
    if (!config.save())
        return 0;
    const Config again = Config::load(path);
    fuzz::require(again.value(QStringLiteral("CONFIG"), QStringLiteral("BD")) == database,
                  "a key written to the file does not read back");
    return 0;
}
