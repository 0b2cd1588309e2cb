#pragma once

#include <QIcon>

namespace capa {

// The "Stop" image of locked modules: a red octagon with a white rim, drawn rather than shipped.
QIcon stopSignIcon();

} // namespace capa
