/*
 * Derives the Mexican personal keys used for demo people and companies: CURP, person and company
 * RFC, and the IMSS number. Names go through keyLetters, which uppercases them and removes accents
 * while keeping Ñ. keySurname and keyName then choose the word a key is built from. fourLetters
 * builds the shared alphabetic prefix of CURP and person RFC and replaces banned words. The CURP
 * and RFC check characters come from curpCheckDigit and rfcCheckDigit. The NSS computes its own
 * Luhn digit here.
 */
#include "database/seed/PersonalKeys.h"

#include <QStringList>

namespace capa::database::seeds {

using namespace Qt::Literals::StringLiterals;

namespace {

// 34 characters with no zero and no letter O. Homoclave 40 gives index 40 % 34 = 6 ('7') and then
// 40 / 34 = 1 ('2'), so "72".
const QString homoclaveAlphabet = u"123456789ABCDEFGHIJKLMNPQRSTUVWXYZ"_s;

bool isVowel(QChar c)
{
    // Only matches plain uppercase vowels, so it expects text that has already passed through
    // keyLetters.
    return QStringView(u"AEIOU").contains(c);
}

// Words a key must not spell: the second letter becomes X.
bool isInconvenient(const QString &word)
{
    static const QStringList words{
        u"BACA"_s, u"BAKA"_s, u"BUEI"_s, u"BUEY"_s, u"CACA"_s, u"CACO"_s, u"CAGA"_s, u"CAGO"_s, u"CAKA"_s,
        u"CAKO"_s, u"COGE"_s, u"COGI"_s, u"COJA"_s, u"COJE"_s, u"COJI"_s, u"COJO"_s, u"COLA"_s, u"CULO"_s,
        u"FALO"_s, u"FETO"_s, u"GETA"_s, u"GUEI"_s, u"GUEY"_s, u"JETA"_s, u"JOTO"_s, u"KACA"_s, u"KACO"_s,
        u"KAGA"_s, u"KAGO"_s, u"KAKA"_s, u"KAKO"_s, u"KOGE"_s, u"KOGI"_s, u"KOJA"_s, u"KOJE"_s, u"KOJI"_s,
        u"KOJO"_s, u"KOLA"_s, u"KULO"_s, u"LILO"_s, u"LOCA"_s, u"LOCO"_s, u"LOKA"_s, u"LOKO"_s, u"MAME"_s,
        u"MAMO"_s, u"MEAR"_s, u"MEAS"_s, u"MEON"_s, u"MIAR"_s, u"MION"_s, u"MOCO"_s, u"MOKO"_s, u"MULA"_s,
        u"MULO"_s, u"NACA"_s, u"NACO"_s, u"PEDA"_s, u"PEDO"_s, u"PENE"_s, u"PIPI"_s, u"PITO"_s, u"POPO"_s,
        u"PUTA"_s, u"PUTO"_s, u"QULO"_s, u"RATA"_s, u"ROBA"_s, u"ROBE"_s, u"ROBO"_s, u"RUIN"_s, u"SENO"_s,
        u"TETA"_s, u"VACA"_s, u"VAGA"_s, u"VAGO"_s, u"VAKA"_s, u"VUEI"_s, u"VUEY"_s, u"WUEI"_s, u"WUEY"_s};
    // Exact, case-sensitive match on the whole four-letter word.
    return words.contains(word);
}

// Compound first names: the key uses the second name when the first is José or María.
QString keyName(const QString &nombre)
{
    // "MA." counts like MARIA. A lone "JOSE" stays JOSE because there is no second part. An empty
    // or all-blank name yields an empty string.
    const QStringList parts = keyLetters(nombre).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (parts.size() > 1 && (parts.first() == u"JOSE"_s || parts.first() == u"MARIA"_s || parts.first() == u"MA."_s))
        return parts.at(1);
    return parts.value(0);
}

// Surnames keep only their main word ("de la Garza" -> GARZA).
QString keySurname(const QString &surname)
{
    static const QStringList particles{u"DE"_s, u"DEL"_s, u"LA"_s,  u"LAS"_s, u"LOS"_s,
                                       u"Y"_s,  u"MC"_s,  u"VAN"_s, u"VON"_s};
    const QStringList parts = keyLetters(surname).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // "DEL RIO" gives RIO. When every word is a particle, as in "DE LA", the first one ("DE") is
    // used.
    for (const QString &p : parts) {
        if (!particles.contains(p))
            return p;
    }
    return parts.value(0);
}

QChar firstInnerVowel(const QString &word)
{
    // Starts at index 1 because the first letter is already taken by initial(). For "GARZA" this
    // returns A.
    for (qsizetype i = 1; i < word.size(); ++i) {
        if (isVowel(word.at(i)))
            return word.at(i);
    }
    return QLatin1Char('X');
}

QChar firstInnerConsonant(const QString &word)
{
    for (qsizetype i = 1; i < word.size(); ++i) {
        const QChar c = word.at(i);
        // Non-letters are skipped. Ñ becomes X. For "GARZA" this returns R.
        if (c.isLetter() && !isVowel(c))
            return c == QChar(0x00D1) ? QLatin1Char('X') : c;
    }
    return QLatin1Char('X');
}

QChar initial(const QString &word)
{
    // An empty word, such as a missing second surname, contributes X.
    if (word.isEmpty())
        return QLatin1Char('X');
    return word.at(0) == QChar(0x00D1) ? QLatin1Char('X') : word.at(0);
}

QString fourLetters(const Person &p)
{
    const QString paterno = keySurname(p.apPaterno);
    const QString materno = keySurname(p.apMaterno);
    const QString nombre = keyName(p.nombre);
    // Paterno GARZA, materno LOPEZ and nombre ANA give G, A, L and A, which makes "GALA".
    QString word = QString(initial(paterno)) + firstInnerVowel(paterno) + initial(materno) + initial(nombre);
    if (isInconvenient(word))
        word[1] = QLatin1Char('X');
    return word;
}

} // namespace

QString keyLetters(const QString &name)
{
    QString out;
    for (const QChar c : name.toUpper()) {
        // Checked after uppercasing and before decomposition, because NFD would split Ñ into N
        // plus a combining tilde.
        if (c == QChar(0x00D1)) { // Ñ survives
            out.append(c);
            continue;
        }
        // Decomposition puts the base letter first, so taking index 0 turns É into E. Characters
        // without a decomposition pass through unchanged.
        const QString base = QString(c).normalized(QString::NormalizationForm_D);
        out.append(base.at(0));
    }
    return out;
}

QString curp(const Person &p, int homonym)
{
    const QString paterno = keySurname(p.apPaterno);
    const QString materno = keySurname(p.apMaterno);
    const QString nombre = keyName(p.nombre);
    // Homonym 12 for someone born in 2003 gives 'A' + 12 = 'M'. Before 2000 the same homonym gives
    // the digit '2'.
    const QChar differentiator = p.birth.year() < 2000 ? QChar(u'0' + homonym % 10) : QChar(u'A' + homonym % 26);
    // The parts add up to 4 + 6 + 1 + 2 + 3 + 1 = 17 characters when the sex is one character and
    // the state code is two.
    const QString first17 = fourLetters(p) + p.birth.toString(u"yyMMdd"_s) + p.sex + p.stateCurpCode +
                            firstInnerConsonant(paterno) + firstInnerConsonant(materno) + firstInnerConsonant(nombre) +
                            differentiator;
    return first17 + curpCheckDigit(first17);
}

QString personRfc(const Person &p, int homoclave)
{
    const int n = static_cast<int>(homoclaveAlphabet.size());
    QString base = fourLetters(p);
    for (QChar &c : base) {
        if (c == QChar(0x00D1))
            c = QLatin1Char('X');
    }
    // The low-order character comes first. Homoclave values from 34 × 34 = 1156 upward repeat
    // earlier pairs.
    const QString first12 = base + p.birth.toString(u"yyMMdd"_s) + homoclaveAlphabet.at(homoclave % n) +
                            homoclaveAlphabet.at((homoclave / n) % n);
    return first12 + rfcCheckDigit(first12);
}

QString companyRfc(const QString &letters, const QDate &incorporated, int homoclave)
{
    const int n = static_cast<int>(homoclaveAlphabet.size());
    // Spaces are not removed, so "LA CASA" contributes "LA ". A name shorter than three characters
    // gives a shorter key.
    const QString first11 = keyLetters(letters).left(3) + incorporated.toString(u"yyMMdd"_s) +
                            homoclaveAlphabet.at(homoclave % n) + homoclaveAlphabet.at((homoclave / n) % n);
    return first11 + rfcCheckDigit(first11);
}

QString nss(int subdelegation, int registrationYear, int birthYear, int serial)
{
    // Each part is reduced and zero-padded. Subdelegation 7, registration 2019, birth 1990 and
    // serial 123 give "0719900123".
    const QString first10 = QStringLiteral("%1%2%3%4")
                                .arg(subdelegation % 100, 2, 10, QLatin1Char('0'))
                                .arg(registrationYear % 100, 2, 10, QLatin1Char('0'))
                                .arg(birthYear % 100, 2, 10, QLatin1Char('0'))
                                .arg(serial % 10000, 4, 10, QLatin1Char('0'));
    int sum = 0;
    for (int i = 0; i < 10; ++i) {
        int d = first10.at(i).digitValue();
        // Odd positions are doubled, with 9 subtracted above 9. For "0719900123" the even digits
        // sum to 12 and the doubled odd ones (5, 9, 0, 2, 6) sum to 22, for a total of 34.
        if (i % 2 == 1) {
            d *= 2;
            if (d > 9)
                d -= 9;
        }
        sum += d;
    }
    // With a sum of 34 the digit is (10 − 4) % 10 = 6. The outer % 10 turns a sum that is a
    // multiple of ten into 0 rather than 10.
    return first10 + QChar(u'0' + (10 - sum % 10) % 10);
}

} // namespace capa::database::seeds
