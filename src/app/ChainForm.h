#pragma once

#include "app/AppContext.h"
#include "framework/TForm.h"

namespace capa {

class Config;

// A window of the start-up chain: made with the application context, it opens the next window through
// the chain and then closes itself. When it hands over while initialising, it is never shown.
class ChainForm : public TForm {
    Q_OBJECT
public:
    ChainForm(AppContext &context, QWidget *parent = nullptr);

    void setVisible(bool visible) override;
    bool handedOver() const { return m_handedOver; }

protected:
    AppContext &context() const { return m_context; }
    // Closes this window once the next one of the chain is open.
    void handOver();

    QString configValue(const QString &section, const QString &key) const;
    // Writes one key of config.ini at once; a file that cannot be written is said (false).
    bool writeConfig(const QString &section, const QString &key, const QString &value);

private:
    AppContext &m_context;
    bool m_handedOver = false;
};

} // namespace capa
