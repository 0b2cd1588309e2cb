#include "reports/MailScramble.h"

#include "data/PasswordCodec.h"

namespace capa {

namespace {

// Position of the first character that cannot go through `convert` and back unchanged, or -1.
qsizetype firstUnconvertible(const QString &text, const QString &converted)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i).unicode() > 0xFF || text.at(i).unicode() == 0 || converted.at(i).unicode() == 0)
            return i;
    }
    return -1;
}

ScrambleResult convert(const QString &text, QString (*codec)(const QString &), const QString &operation)
{
    const QString converted = codec(text);
    const qsizetype bad = firstUnconvertible(text, converted);
    if (bad < 0)
        return {converted, {}};
    // The character itself is never named: it is part of a password.
    return {converted.left(bad), QStringLiteral("%1\nEl carácter de la posición %2 de la contraseña no tiene forma "
                                                "guardada; use letras, números y signos comunes.")
                                     .arg(operation)
                                     .arg(bad + 1)};
}

} // namespace

ScrambleResult scrambleMailPassword(const QString &plain)
{
    return convert(plain, encodePassword, QStringLiteral("Encripta"));
}

ScrambleResult unscrambleMailPassword(const QString &stored)
{
    return convert(stored, decodePassword, QStringLiteral("Desencripta"));
}

} // namespace capa
