/*
 * Parses one procedure call written in exec text form into a Call holding its name and arguments,
 * and writes a name back in a form the parser reads. A private Reader walks the text with one
 * cursor. Between tokens it skips blanks and comments, and it throws ExecSyntaxError at the first
 * thing it cannot read; consumeKeyword recognises the leading keyword. isExec checks only that
 * keyword and turns any syntax error into false, while parse reads the whole text and refuses
 * anything left over after the call.
 */
#include "data/ExecParser.h"

namespace capa::ExecParser {
namespace {

// Cursor over the text: pos is the index of the next unread character, and every reader method
// moves it past what it consumed. The Reader holds a reference, so the text must outlive it.
class Reader {
public:
    explicit Reader(const QString &text) : s(text) {}

    void skipBlanks()
    {
        for (;;) {
            while (pos < s.size() && s.at(pos).isSpace())
                ++pos;
            if (startsWith(QStringLiteral("--"))) {
                while (pos < s.size() && s.at(pos) != QLatin1Char('\n'))
                    ++pos;
            } else if (startsWith(QStringLiteral("/*"))) {
                const qsizetype end = s.indexOf(QStringLiteral("*/"), pos + 2);
                if (end < 0)
                    fail(QStringLiteral("Missing end comment mark '*/'."));
                pos = end + 2;
            } else {
                return;
            }
        }
    }

    bool atEnd() const { return pos >= s.size(); }
    // Gives a null QChar past the end, so callers can compare without checking bounds.
    QChar peek(qsizetype ahead = 0) const { return pos + ahead < s.size() ? s.at(pos + ahead) : QChar(); }
    // Case-insensitive, so EXEC and Exec match too.
    bool startsWith(const QString &t) const { return QStringView(s).mid(pos).startsWith(t, Qt::CaseInsensitive); }

    static bool isWordChar(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('#') || c == QLatin1Char('$'); }

    // Reads the longest run of word characters; when none is at the cursor it returns empty and
    // moves nothing.
    QString word()
    {
        const qsizetype start = pos;
        while (pos < s.size() && isWordChar(s.at(pos)))
            ++pos;
        return s.mid(start, pos - start);
    }

    // A possibly qualified name: dbo.name, [dbo].[name].
    QString name()
    {
        // Each part is either bracketed text, taken as it stands with any dots and blanks, or a
        // bare word; an empty part throws. Only the last part is kept: "dbo.[my proc]" gives "my
        // proc".
        QString result;
        for (;;) {
            QString part;
            if (peek() == QLatin1Char('[')) {
                const qsizetype end = s.indexOf(QLatin1Char(']'), pos + 1);
                if (end < 0)
                    fail(QStringLiteral("Unclosed quotation mark after the object name."));
                part = s.mid(pos + 1, end - pos - 1);
                pos = end + 1;
            } else {
                part = word();
            }
            if (part.isEmpty())
                fail(QStringLiteral("Incorrect syntax near '%1'.").arg(rest()));
            result = part; // the schema prefix does not change which procedure runs
            if (peek() != QLatin1Char('.'))
                return result;
            ++pos;
        }
    }

    QString quoted()
    {
        // Called with the cursor on the opening quote. A doubled quote inside stands for one
        // quote, so 'a''b' gives a'b; reaching the end before the closing quote throws.
        ++pos; // opening quote
        QString out;
        for (;;) {
            if (pos >= s.size())
                fail(QStringLiteral("Unclosed quotation mark after the character string '%1'.").arg(out));
            const QChar c = s.at(pos++);
            if (c == QLatin1Char('\'')) {
                if (peek() == QLatin1Char('\'')) {
                    out += c;
                    ++pos;
                    continue;
                }
                return out;
            }
            out += c;
        }
    }

    QVariant number()
    {
        const qsizetype start = pos;
        if (peek() == QLatin1Char('-') || peek() == QLatin1Char('+'))
            ++pos;
        while (pos < s.size() && s.at(pos).isSpace()) // "-  5" is still minus five
            ++pos;
        const qsizetype digits = pos;
        while (pos < s.size() && (s.at(pos).isDigit() || s.at(pos) == QLatin1Char('.')))
            ++pos;
        QString text = s.mid(start, pos - start);
        text.remove(QLatin1Char(' '));
        if (pos == digits || (pos < s.size() && isWordChar(s.at(pos))))
            fail(QStringLiteral("Incorrect syntax near '%1'.").arg(s.mid(start, 20)));
        bool ok = false;
        if (!text.contains(QLatin1Char('.'))) {
            const qlonglong v = text.toLongLong(&ok);
            if (ok)
                return v;
        }
        const double d = text.toDouble(&ok);
        if (!ok)
            fail(QStringLiteral("Error converting data type varchar to numeric near '%1'.").arg(text));
        return d;
    }

    // The first character picks the kind of value. A quote or N-quote gives text and a digit, sign
    // or dot gives a number. The word NULL, in any case, gives a null QVariant, and any other bare
    // word comes back as its text. Anything else throws.
    QVariant value()
    {
        const QChar c = peek();
        if (c == QLatin1Char('\''))
            return quoted();
        if ((c == QLatin1Char('N') || c == QLatin1Char('n')) && peek(1) == QLatin1Char('\'')) {
            ++pos;
            return quoted();
        }
        if (c.isDigit() || c == QLatin1Char('-') || c == QLatin1Char('+') || c == QLatin1Char('.'))
            return number();
        if (isWordChar(c)) {
            const QString w = word();
            if (w.compare(QStringLiteral("NULL"), Qt::CaseInsensitive) == 0)
                return QVariant();
            return w; // the server takes a bare word as a text value
        }
        fail(QStringLiteral("Incorrect syntax near '%1'.").arg(rest()));
    }

    QString rest() const { return s.mid(pos, 20); }

    // No reader method returns after fail, so callers need no error checks of their own.
    [[noreturn]] void fail(const QString &message) const { throw ExecSyntaxError(message); }

    const QString &s;
    qsizetype pos = 0;
};

// Matches "execute" or "exec" after blanks and comments, but only when no word character follows,
// so "executive" or "exec2" is not a call. On a match the cursor stands right after the keyword.
bool consumeKeyword(Reader &r)
{
    r.skipBlanks();
    for (const QString kw : {QStringLiteral("execute"), QStringLiteral("exec")}) {
        if (r.startsWith(kw) && !Reader::isWordChar(r.peek(kw.size()))) {
            r.pos += kw.size();
            return true;
        }
    }
    return false;
}

} // namespace

// Brackets the name when any character is not a word character: "my proc" becomes "[my proc]",
// while "capaX" stays as it is; name() then reads the bracketed text back whole.
QString nameText(const QString &name)
{
    for (const QChar c : name)
        if (!Reader::isWordChar(c))
            return QLatin1Char('[') + name + QLatin1Char(']');
    return name;
}

bool isExec(const QString &text)
{
    // Only the keyword is checked, so the rest of the text may still fail parse. An unclosed block
    // comment before the keyword makes skipBlanks throw, which comes back here as false.
    Reader r(text);
    try {
        return consumeKeyword(r);
    } catch (const ExecSyntaxError &) {
        return false;
    }
}

Call parse(const QString &text)
{
    // Example: "exec dbo.p 1, @x = N'a''b'; -- end" gives the name p and the arguments 1 and x =
    // a'b.
    Reader r(text);
    if (!consumeKeyword(r))
        r.fail(QStringLiteral("Incorrect syntax: the text is not a procedure call."));
    r.skipBlanks();
    Call call(r.name());
    r.skipBlanks();
    // There are no arguments when nothing or only ';' follows the name.
    bool expectArgument = !r.atEnd() && r.peek() != QLatin1Char(';');
    while (expectArgument) {
        r.skipBlanks();
        Argument arg;
        // Each value may be preceded by "@name ="; a '@' with no word after it, or a name without
        // '=', throws.
        if (r.peek() == QLatin1Char('@')) {
            ++r.pos;
            arg.name = r.word();
            if (arg.name.isEmpty())
                r.fail(QStringLiteral("Incorrect syntax near '@'."));
            r.skipBlanks();
            if (r.peek() != QLatin1Char('='))
                r.fail(QStringLiteral("Incorrect syntax near '@%1'.").arg(arg.name));
            ++r.pos;
            r.skipBlanks();
        }
        arg.value = r.value();
        call.arguments.append(arg);
        r.skipBlanks();
        // Only a comma asks for another value, so a trailing comma such as "exec p 1," throws in
        // value().
        if (r.peek() == QLatin1Char(',')) {
            ++r.pos;
            continue;
        }
        expectArgument = false;
    }
    // One ';' is allowed, followed only by blanks and comments. Any other remaining text throws,
    // so a second statement is never taken.
    if (r.peek() == QLatin1Char(';')) {
        ++r.pos;
        r.skipBlanks();
    }
    if (!r.atEnd())
        r.fail(QStringLiteral("Incorrect syntax near '%1'.").arg(r.rest()));
    return call;
}

} // namespace capa::ExecParser
