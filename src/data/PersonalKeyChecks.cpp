/*
 * Computes and checks the check characters of CURP and RFC keys. Each well-formed test first
 * matches a pattern, then requires a real date, then compares the last character with the one
 * computed from the rest.
 */
#include "data/PersonalKeyChecks.h"

#include <QDate>
#include <QRegularExpression>

namespace capa {

using namespace Qt::Literals::StringLiterals;

namespace {

const QString curpAlphabet = u"0123456789ABCDEFGHIJKLMNÑOPQRSTUVWXYZ"_s;
const QString rfcAlphabet = u"0123456789ABCDEFGHIJKLMN&OPQRSTUVWXYZ Ñ"_s;

// The birth or incorporation date: any century, so only the day has to exist (29 February in a leap year).
bool isDate(const QString &yymmdd)
{
    // Both centuries are tried because two digits cannot tell them apart: "000229" passes as 2000,
    // while "010229" fails in both 2001 and 1901.
    const int yy = yymmdd.left(2).toInt();
    return QDate(2000 + yy, yymmdd.mid(2, 2).toInt(), yymmdd.mid(4, 2).toInt()).isValid() ||
           QDate(1900 + yy, yymmdd.mid(2, 2).toInt(), yymmdd.mid(4, 2).toInt()).isValid();
}

} // namespace

QChar curpCheckDigit(const QString &first17)
{
    int sum = 0;
    for (int i = 0; i < 17; ++i)
        sum += static_cast<int>(curpAlphabet.indexOf(first17.at(i))) * (18 - i);
    // The outer % 10 turns a sum ending in 0 into '0' rather than 10; a sum of 123 gives 7.
    return QChar(u'0' + (10 - sum % 10) % 10);
}

QChar rfcCheckDigit(const QString &withoutCheck)
{
    // A company's eleven characters are aligned to a person's twelve with a leading blank.
    const QString text = withoutCheck.size() == 11 ? QLatin1Char(' ') + withoutCheck : withoutCheck;
    int sum = 0;
    for (int i = 0; i < 12; ++i)
        sum += static_cast<int>(rfcAlphabet.indexOf(text.at(i))) * (13 - i);
    const int remainder = sum % 11;
    if (remainder == 0)
        return QLatin1Char('0');
    const int digit = 11 - remainder;
    // Remainder 1 gives 10, written 'A'; remainder 3 gives 8.
    return digit == 10 ? QLatin1Char('A') : QChar(u'0' + digit);
}

bool curpIsWellFormed(const QString &curp)
{
    static const QRegularExpression pattern(
        u"^[A-ZÑ][AEIOUX][A-ZÑ]{2}\\d{6}[HM](AS|BC|BS|CC|CL|CM|CS|CH|DF|DG|GT|GR|HG|JC|MC|MN|MS|NT|NL|OC|PL|QT|QR|SP|"
        u"SL|SR|TC|TS|TL|VZ|YN|ZS|NE)[B-DF-HJ-NP-TV-ZÑ]{3}[0-9A-Z]\\d$"_s);
    return pattern.match(curp).hasMatch() && isDate(curp.mid(4, 6)) && curpCheckDigit(curp.left(17)) == curp.at(17);
}

bool rfcIsWellFormed(const QString &rfc)
{
    static const QRegularExpression pattern(u"^[A-ZÑ&]{3,4}\\d{6}[A-Z0-9]{2}[0-9A]$"_s);
    if (!pattern.match(rfc).hasMatch())
        return false;
    // The pattern allows only three or four letters, so 12 characters mean 3 letters and a date
    // starting at index 3, while 13 mean 4.
    const qsizetype letters = rfc.size() - 9;
    return isDate(rfc.mid(letters, 6)) && rfcCheckDigit(rfc.left(rfc.size() - 1)) == rfc.back();
}

} // namespace capa
