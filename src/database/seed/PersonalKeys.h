#pragma once

#include "data/PersonalKeyChecks.h"

#include <QDate>
#include <QString>

namespace capa::database::seeds {

using capa::curpCheckDigit;
using capa::rfcCheckDigit;

// The Mexican personal keys the demo workers carry, built by the published rules so that they pass the
// checks the STPS upload and the DC-3 apply.

struct Person {
    QString nombre;
    QString apPaterno;
    QString apMaterno;
    QDate birth;
    QChar sex;             // 'H' or 'M'
    QString stateCurpCode; // "CL", "NL"...
};

// Upper case, accents dropped, Ñ kept: the form the keys are derived from.
QString keyLetters(const QString &name);

// `homonym` is 0..9 (born before 2000) or 0..25 (from 2000): the 17th character.
QString curp(const Person &p, int homonym);

// Person: four letters, YYMMDD, two homoclave characters chosen by `homoclave` and the check character.
QString personRfc(const Person &p, int homoclave);
// Company: three letters of its name, the date of incorporation, the homoclave and the check character.
QString companyRfc(const QString &letters, const QDate &incorporated, int homoclave);

// IMSS social security number: subdelegation, year of registration, birth year, serial, Luhn digit.
QString nss(int subdelegation, int registrationYear, int birthYear, int serial);

} // namespace capa::database::seeds
