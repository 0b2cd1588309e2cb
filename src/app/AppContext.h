#pragma once

#include "data/Backend.h"
#include "data/clsUsuario.h"

#include <QString>

namespace capa {

class AppData;
class MessageService;
class StartupChain;

// What every screen of the program is made with: passed in, never global.
struct AppContext {
    AppData &appData;
    Backend backend;
    MessageService &messages;
    StartupChain *chain = nullptr; // opens the next window of the start-up chain
    QString programFolder;         // where ActualDB lives
    Clock clock = systemClock();
};

// The windows of the start-up chain open one another through this, so exactly one of them is open
// at a time: company selection -> login (-> database choice or password change) -> company selection
// -> main window. Each opens its window non-modally and the caller then closes itself.
class StartupChain {
public:
    virtual ~StartupChain() = default;
    virtual void openCompanySelection() = 0;
    virtual void openLogin() = 0;
    virtual void openPasswordChange() = 0;
    // Modal when the login finds no database chosen yet; otherwise a window of the chain.
    virtual void openDatabaseChoice(bool modal) = 0;
    virtual void openMainWindow() = 0;
};

} // namespace capa
