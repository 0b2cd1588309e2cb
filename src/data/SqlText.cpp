/*
 * Splits a script into statements with one left-to-right scan. The scan skips comments, quoted
 * strings and dollar-quoted bodies whole, counts BEGIN/CASE … END nesting inside trigger
 * definitions, and cuts at every other semicolon. It keeps three things: where the current
 * statement starts, whether it holds anything besides blanks and comments, and the trigger depth;
 * finish() resets all three at each cut. The same file also finds stray control characters in a
 * text.
 */
#include "data/SqlText.h"

#include <QRegularExpression>

namespace capa {

namespace {

bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

// Whether the statement begun at `start` creates a trigger, whose body holds semicolons of its own.
bool createsTrigger(const QString &text, qsizetype start, qsizetype at)
{
    // Matched against the slice from the statement's start through the current word, so the
    // statement must open with these keywords, with only blanks before them.
    static const QRegularExpression pattern(QStringLiteral("^\\s*CREATE\\s+(TEMP\\s+|TEMPORARY\\s+)?TRIGGER\\b"),
                                            QRegularExpression::CaseInsensitiveOption);
    return pattern.match(text.mid(start, at - start + 1)).hasMatch();
}

} // namespace

QStringList sqlStatements(const QString &text)
{
    QStringList statements;
    qsizetype start = 0;
    bool meaningful = false; // the current statement holds something besides blanks and comments
    int triggerDepth = 0;    // BEGIN … END nesting inside a CREATE TRIGGER
    const qsizetype n = text.size();
    // `end` is a semicolon's index, or n at the end of the text. mid() stops before it, so the
    // semicolon is left out, and start moves just past it.
    auto finish = [&](qsizetype end) {
        if (meaningful)
            statements << text.mid(start, end - start).trimmed();
        start = end + 1;
        meaningful = false;
        triggerDepth = 0;
    };
    qsizetype i = 0;
    while (i < n) {
        const QChar c = text.at(i);
        const QChar next = i + 1 < n ? text.at(i + 1) : QChar();
        // The line feed is left for the next pass, and an unclosed line comment runs to the end of
        // the text.
        if (c == QLatin1Char('-') && next == QLatin1Char('-')) {
            while (i < n && text.at(i) != QLatin1Char('\n'))
                ++i;
            continue;
        }
        if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
            const qsizetype close = text.indexOf(QStringLiteral("*/"), i + 2);
            // An unclosed block comment swallows the rest of the text.
            i = close < 0 ? n : close + 2;
            continue;
        }
        // The loop stops on the closing quote, and the ++i after it steps past that quote, or past
        // the end when the string is unclosed.
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            // E'…' strings take backslash escapes; the E was read as a word character just before.
            const bool escapes = c == QLatin1Char('\'') && i > 0 && text.at(i - 1).toUpper() == QLatin1Char('E') &&
                                 (i < 2 || !isWordChar(text.at(i - 2)));
            meaningful = true;
            ++i;
            while (i < n) {
                // A backslash skips the character after it, so in E'it\'s' the escaped quote does
                // not close the string.
                if (escapes && text.at(i) == QLatin1Char('\\')) {
                    i += 2;
                    continue;
                }
                if (text.at(i) == c) {
                    if (i + 1 < n && text.at(i + 1) == c) { // a doubled quote stays inside
                        i += 2;
                        continue;
                    }
                    break;
                }
                ++i;
            }
            ++i;
            continue;
        }
        // The tag may be empty ($$) or a word that does not start with a digit, so a $1 parameter
        // is not taken as a tag and falls through as plain content. For example, $body$ … $body$
        // is skipped whole.
        if (c == QLatin1Char('$') && (i == 0 || !isWordChar(text.at(i - 1)))) {
            qsizetype j = i + 1;
            while (j < n && isWordChar(text.at(j)) && !(j == i + 1 && text.at(j).isDigit()))
                ++j;
            if (j < n && text.at(j) == QLatin1Char('$')) {
                const QString tag = text.mid(i, j - i + 1);
                const qsizetype close = text.indexOf(tag, j + 1);
                meaningful = true;
                i = close < 0 ? n : close + tag.size();
                continue;
            }
        }
        if (isWordChar(c)) {
            qsizetype j = i;
            while (j < n && isWordChar(text.at(j)))
                ++j;
            const QString word = text.mid(i, j - i).toUpper();
            // Both BEGIN and CASE close with END, so counting both keeps a CASE … END inside the
            // trigger body from closing its BEGIN early. Outside a trigger the depth stays 0, and
            // END changes nothing.
            if ((word == QLatin1String("BEGIN") || word == QLatin1String("CASE")) && createsTrigger(text, start, i))
                ++triggerDepth;
            else if (word == QLatin1String("END") && triggerDepth > 0)
                --triggerDepth;
            meaningful = true;
            i = j;
            continue;
        }
        if (c == QLatin1Char(';') && triggerDepth == 0) {
            finish(i);
            ++i;
            continue;
        }
        if (!c.isSpace())
            meaningful = true;
        ++i;
    }
    // Text after the last semicolon still becomes a statement when it has content, so a missing
    // final semicolon loses nothing.
    finish(n);
    return statements;
}

// Example: "a\tb" followed by U+0001 answers 3. DEL (0x7F) counts as a control character too.
qsizetype firstControlCharacter(const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if ((c < 0x20 && c != u'\t' && c != u'\n' && c != u'\r') || c == 0x7F)
            return i;
    }
    return -1;
}

} // namespace capa
