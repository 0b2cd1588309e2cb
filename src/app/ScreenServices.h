#pragma once

#include "app/AppContext.h"
#include "framework/ScreenContext.h"

namespace capa {

// The context of the screens opened from the main window, read from the application data: its data
// source (`oAdo`), its operations service (`oOperacion`) and its named values. `context` must outlive
// what is made from it.
ScreenContext makeScreenContext(AppContext &context);

} // namespace capa
