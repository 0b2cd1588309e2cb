#pragma once

#include <QDate>
#include <QString>

namespace capa::database::seeds {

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

// RENAPO check digit over the first 17 characters.
QChar curpCheckDigit(const QString &first17);
// `homonym` is 0..9 (born before 2000) or 0..25 (from 2000): the 17th character.
QString curp(const Person &p, int homonym);

// SAT check character of an RFC (12 characters for a person, 11 for a company, without it).
QChar rfcCheckDigit(const QString &withoutCheck);
// Person: four letters, YYMMDD, two homoclave characters chosen by `homoclave` and the check character.
QString personRfc(const Person &p, int homoclave);
// Company: three letters of its name, the date of incorporation, the homoclave and the check character.
QString companyRfc(const QString &letters, const QDate &incorporated, int homoclave);

// IMSS social security number: subdelegation, year of registration, birth year, serial, Luhn digit.
QString nss(int subdelegation, int registrationYear, int birthYear, int serial);

} // namespace capa::database::seeds
