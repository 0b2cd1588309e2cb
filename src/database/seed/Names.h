#pragma once

#include <QStringList>

namespace capa::database::seeds {

// Common Mexican given names and surnames; the demo combines them with a fixed-seed generator.
const QStringList &maleNames();
const QStringList &femaleNames();
const QStringList &surnames();

} // namespace capa::database::seeds
