#pragma once

#include "data/Call.h"
#include "data/RowCursor.h"

namespace capa {

class TAdoDataSource;

// The query object: runs at once on the data source; a failure is reported there and leaves
// RecCount() at 0. Can be walked, read whole with GetRows(), or handed to a report.
class TSQLQuery : public RowCursor {
public:
    TSQLQuery(TAdoDataSource *dataSource, const Command &command);
    bool failed() const { return !m_ok; }

private:
    bool m_ok = false;
};

// The recordset: an ad-hoc statement on a screen's own connection, forward-only.
class clsConexion;
class Recordset : public RowCursor {
public:
    // False when the connection could not be made (already reported) or the statement failed
    // (reported now); either way there are no rows.
    bool Open(const Command &command, clsConexion &connection);
};

} // namespace capa
