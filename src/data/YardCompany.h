#pragma once

#include <QString>

#include <optional>

namespace capa {

class TAdoDataSource;

// Whether a company gets the yard reports: the first ten characters of its employer registration
// match, exactly, one of the prefixes kept in the database (capa_registropatio). Nothing when the
// database could not answer (the data source has reported why).
std::optional<bool> isYardCompany(TAdoDataSource &source, const QString &employerRegistration);

} // namespace capa
