#include "app/ChainForm.h"

#include "data/Config.h"
#include "framework/MessageService.h"

namespace capa {

ChainForm::ChainForm(AppContext &context, QWidget *parent) : TForm(context.messages, parent), m_context(context)
{
}

void ChainForm::setVisible(bool visible)
{
    if (visible) {
        initialize();
        // Handed over from its own initialisation: the next window is already up.
        if (m_handedOver)
            return;
    }
    TForm::setVisible(visible);
}

void ChainForm::handOver()
{
    m_handedOver = true;
    close();
}

QString ChainForm::configValue(const QString &section, const QString &key) const
{
    return Config::load(m_context.backend.configPath).value(section, key);
}

bool ChainForm::writeConfig(const QString &section, const QString &key, const QString &value)
{
    Config config = Config::load(m_context.backend.configPath);
    // Every start clears the company name; rewriting a file that already says so costs a disk flush.
    if (!config.setValue(section, key, value))
        return true;
    QString error;
    if (config.save(&error))
        return true;
    messages().stop(error);
    return false;
}

} // namespace capa
