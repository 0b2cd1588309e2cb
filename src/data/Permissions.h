#pragma once

#include "data/Backend.h"

#include <QString>
#include <QStringList>

namespace capa {

class TAdoDataSource;
class clsUsuario;

// This program's system code in the shared security tables.
inline constexpr char capaSystemCode[] = "CA";

// Whether `user` holds the function `letter` (a module or catalog) through a profile of this
// program's system. A failing query counts as not held.
bool userHoldsFunction(TAdoDataSource &dataSource, const QString &user, const QString &letter);

// The options that exist for function `letter` of this program's system, in order; empty when there
// are none or the query failed (reported).
QStringList optionsOfFunction(TAdoDataSource &dataSource, const QString &letter);

// The catalog hub's check: whether `user` holds at least one of the options of `letter`, asked
// option by option through clsUsuario::TienePermiso; false when none is held or none exists.
bool userHoldsAnyOption(TAdoDataSource &dataSource, const clsUsuario &user, const QString &letter);
// The same on a data source of its own made from `backend`; false when it cannot connect (reported).
bool userHoldsAnyOption(const Backend &backend, const clsUsuario &user, const QString &letter);

} // namespace capa
