#pragma once

#include <QChar>
#include <QString>

namespace capa {

// The Mexican personal keys as the published rules build them: what the demo data is made with and what
// the certificate screens check before printing.

// RENAPO check digit over the first 17 characters of a CURP.
QChar curpCheckDigit(const QString &first17);
// SAT check character of an RFC (12 characters for a person, 11 for a company, without it).
QChar rfcCheckDigit(const QString &withoutCheck);

// Eighteen characters: four letters, a real date YYMMDD, H or M, a state code, three consonants, the
// homonym character and the right check digit. Upper case only, no blanks around it.
bool curpIsWellFormed(const QString &curp);
// With homoclave: three letters (company, 12 characters) or four (person, 13), a real date YYMMDD, two
// homoclave characters and the right check character.
bool rfcIsWellFormed(const QString &rfc);

} // namespace capa
