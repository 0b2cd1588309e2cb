#pragma once

#include <QString>

namespace capa {

class TAdoDataSource;

// This program's system code in the shared security tables.
inline constexpr char capaSystemCode[] = "CA";

// Whether `user` holds the function `letter` (a module or catalog) through a profile of this
// program's system. A failing query counts as not held.
bool userHoldsFunction(TAdoDataSource &dataSource, const QString &user, const QString &letter);

} // namespace capa
