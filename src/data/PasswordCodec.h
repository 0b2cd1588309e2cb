#pragma once

#include <QString>

namespace capa {

// The reversible character shift the shared user tables store passwords with: the character at
// position n (from 1) moves by 10 - (n mod 3), modulo 256. Stored and typed passwords are compared
// in encoded form, so both sides must go through encodePassword.
QString encodePassword(const QString &plain);
QString decodePassword(const QString &encoded);

} // namespace capa
