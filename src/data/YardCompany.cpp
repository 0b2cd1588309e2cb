#include "data/YardCompany.h"

#include "data/Call.h"
#include "data/TAdoDataSource.h"

namespace capa {

std::optional<bool> isYardCompany(TAdoDataSource &source, const QString &employerRegistration)
{
    // Shorter than a prefix: it cannot match, and the database need not be asked.
    if (employerRegistration.size() < 10)
        return false;
    bool ok = false;
    const ResultSet rows =
        source.open(Call(QStringLiteral("CapaValidaPavena")).arg(employerRegistration.left(10)), &ok);
    if (!ok)
        return std::nullopt;
    return !rows.rows.isEmpty() && rows.rows.first().value(0).toLongLong() > 0;
}

} // namespace capa
