#include "data/PasswordCodec.h"

namespace capa {

namespace {

int shiftAt(qsizetype index) // index from 0
{
    return 10 - static_cast<int>((index + 1) % 3);
}

QString shifted(const QString &text, int direction)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // The stored form works on byte values: characters beyond Latin-1 have no place in it.
        const int code = text.at(i).unicode() & 0xFF;
        out.append(QChar((code + direction * shiftAt(i) + 256) % 256));
    }
    return out;
}

} // namespace

QString encodePassword(const QString &plain)
{
    return shifted(plain, +1);
}

QString decodePassword(const QString &encoded)
{
    return shifted(encoded, -1);
}

} // namespace capa
