/*
 * Turns a report's query text with :name parameters into a Command whose values are bound, never
 * written into the text. A scanner walks the text once and copies quoted texts and comments
 * unchanged. It also replaces each :name by a marker and records the names in order. For a SELECT
 * or WITH statement the marker is ?. For an exec call it is a unique bare word: ExecParser
 * tokenizes the call, and those words are then swapped for the values. A first-word check keeps
 * every other kind of statement out, and each refusal leaves a message in *error, so error must
 * point to a string.
 */
#include "data/NamedStatement.h"

#include "data/ExecParser.h"

#include <functional>

namespace capa {

namespace {

// A name must start with a letter or underscore, so ":1" or ": x" stay in the text as plain
// characters.
bool isNameStart(QChar c)
{
    return c.isLetter() || c == u'_';
}

bool isNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_';
}

// The statement with each `:name` replaced by `marker(n)` (n from 0), and the names in that order.
// Quoted texts, quoted names and comments are copied as they are; `::` (a cast) is not a parameter.
struct Scanned {
    QString text;
    QStringList names;
    // Non-empty when scanning stopped early; text and names then hold only what was read before
    // that point.
    QString error;
};

Scanned scan(const QString &s, const std::function<QString(int)> &marker)
{
    Scanned out;
    bool ended = false; // a ';' was seen: only blanks and comments may follow
    qsizetype i = 0;
    const auto copyUntil = [&](qsizetype end) {
        out.text += s.mid(i, end - i);
        i = end;
    };
    while (i < s.size()) {
        const QChar c = s.at(i);
        const QChar next = i + 1 < s.size() ? s.at(i + 1) : QChar();
        // A line comment is copied up to its newline but not including it; the blank branch copies
        // the newline next. With no newline the comment runs to the end.
        if (c == u'-' && next == u'-') {
            const qsizetype end = s.indexOf(u'\n', i);
            copyUntil(end < 0 ? s.size() : end);
            continue;
        }
        if (c == u'/' && next == u'*') {
            const qsizetype end = s.indexOf(QStringLiteral("*/"), i + 2);
            // An unterminated block comment is refused, not copied to the end.
            if (end < 0) {
                out.error = QStringLiteral("falta el cierre */ de un comentario");
                return out;
            }
            copyUntil(end + 2);
            continue;
        }
        if (c.isSpace()) {
            out.text += c;
            ++i;
            continue;
        }
        // Reached only by a non-blank character outside a comment, so a final ; followed by blanks
        // or comments passes, while "SELECT 1; SELECT 2" is refused.
        if (ended) {
            out.error = QStringLiteral("la consulta debe ser una sola sentencia");
            return out;
        }
        if (c == u'\'' || c == u'"') {
            // To the closing quote; a doubled quote stays inside.
            qsizetype end = i + 1;
            for (;;) {
                end = s.indexOf(c, end);
                if (end < 0) {
                    out.error = QStringLiteral("falta la comilla de cierre de %1").arg(s.mid(i, 20));
                    return out;
                }
                // A doubled quote such as the one in 'it''s' is skipped, and the search for the
                // closing quote resumes after it.
                if (end + 1 < s.size() && s.at(end + 1) == c) {
                    end += 2;
                    continue;
                }
                break;
            }
            // The quoted text is copied whole, so a :name or ? inside quotes is neither bound nor
            // refused.
            copyUntil(end + 1);
            continue;
        }
        // The ; itself is not copied, so the resulting text never ends with one.
        if (c == u';') {
            ended = true;
            ++i;
            continue;
        }
        // Checked before :name, so "x::int" keeps both colons and yields no parameter.
        if (c == u':' && next == u':') {
            copyUntil(i + 2);
            continue;
        }
        // Each occurrence gets its own marker number even when a name repeats. For example, ":a
        // AND :a" gives markers 0 and 1 and the names [a, a], and both receive the same value
        // later.
        if (c == u':' && isNameStart(next)) {
            qsizetype end = i + 1;
            while (end < s.size() && isNameChar(s.at(end)))
                ++end;
            out.text += marker(static_cast<int>(out.names.size()));
            out.names << s.mid(i + 1, end - i - 1);
            i = end;
            continue;
        }
        // A literal ? would count as one more positional marker and shift every bound value after
        // it, so it is refused.
        if (c == u'?') {
            out.error = QStringLiteral("los parámetros se escriben :nombre, no ?");
            return out;
        }
        out.text += c;
        ++i;
    }
    return out;
}

// The first word of the statement, past blanks and comments.
QString firstWord(const QString &s)
{
    qsizetype i = 0;
    for (;;) {
        while (i < s.size() && s.at(i).isSpace())
            ++i;
        // Blanks and comments may alternate any number of times before the word; an unterminated
        // comment leaves no word, which the caller then refuses.
        if (QStringView(s).mid(i).startsWith(u"--")) {
            i = s.indexOf(u'\n', i);
            if (i < 0)
                return {};
        } else if (QStringView(s).mid(i).startsWith(u"/*")) {
            i = s.indexOf(QStringLiteral("*/"), i);
            if (i < 0)
                return {};
            i += 2;
        } else {
            break;
        }
    }
    qsizetype end = i;
    while (end < s.size() && isNameChar(s.at(end)))
        ++end;
    return s.mid(i, end - i).toLower();
}

} // namespace

std::optional<Command> bindNamedStatement(const QString &statement, const QHash<QString, QVariant> &values,
                                          QString *error)
{
    // Names are looked up lower-cased, so :Fecha and :fecha take the same value, and the values
    // are appended in the order the scan met the names.
    const auto valuesOf = [&](const QStringList &names, QVariantList *bound) {
        for (const QString &name : names) {
            const auto found = values.constFind(name.toLower());
            if (found == values.constEnd()) {
                *error = QStringLiteral("la consulta usa :%1, que no es un parámetro del reporte").arg(name);
                return false;
            }
            bound->append(*found);
        }
        return true;
    };

    if (ExecParser::isExec(statement)) {
        // Each parameter becomes a bare word no other part of the text holds, the tokenizer reads
        // the call, and the words are then replaced by the values.
        QString prefix = QStringLiteral("calventoParametro");
        // Leading underscores are added until the statement no longer contains the prefix in any
        // letter case, so no word of the original text can be taken for a marker.
        while (statement.contains(prefix, Qt::CaseInsensitive))
            prefix.prepend(u'_');
        const Scanned scanned = scan(statement, [&prefix](int n) { return prefix + QString::number(n); });
        if (!scanned.error.isEmpty()) {
            *error = scanned.error;
            return std::nullopt;
        }
        QVariantList bound;
        if (!valuesOf(scanned.names, &bound))
            return std::nullopt;
        Call call;
        try {
            // A syntax error from the tokenizer is caught and becomes a refusal carrying its
            // message.
            call = ExecParser::parse(scanned.text);
        } catch (const ExecSyntaxError &e) {
            *error = QStringLiteral("la llamada no se entiende: %1").arg(e.message());
            return std::nullopt;
        }
        int used = 0;
        for (Argument &argument : call.arguments) {
            // Only arguments holding a QString can be markers; all others are left as the
            // tokenizer made them.
            if (argument.value.typeId() != QMetaType::QString)
                continue;
            const QString word = argument.value.toString();
            if (!word.startsWith(prefix))
                continue;
            bool ok = false;
            // The number after the prefix picks the value, so calventoParametro1 takes bound[1]. A
            // word that starts with the prefix but has no valid index in range is left unchanged.
            const int n = QStringView(word).mid(prefix.size()).toInt(&ok);
            if (ok && n >= 0 && n < bound.size()) {
                argument.value = bound.at(n);
                ++used;
            }
        }
        // Each value must replace exactly one whole argument. If a marker ended up inside a larger
        // argument, or outside the arguments, fewer than bound.size() are used and the call is
        // refused.
        if (used != bound.size()) {
            *error = QStringLiteral("en una llamada exec un parámetro va solo, como un argumento entero");
            return std::nullopt;
        }
        return Command(call);
    }

    const QString first = firstWord(statement);
    // Only text whose first word is select or with goes through as SQL; any other word, including
    // an empty one, is refused before scanning.
    if (first != QLatin1String("select") && first != QLatin1String("with")) {
        *error = QStringLiteral("la consulta de un reporte sólo puede leer: SELECT, WITH o exec, no \"%1\"").arg(first);
        return std::nullopt;
    }
    // Every parameter becomes a positional ?, matched in order to the values collected next.
    const Scanned scanned = scan(statement, [](int) { return QStringLiteral("?"); });
    if (!scanned.error.isEmpty()) {
        *error = scanned.error;
        return std::nullopt;
    }
    QVariantList bound;
    if (!valuesOf(scanned.names, &bound))
        return std::nullopt;
    // The text is trimmed; since the ; was already dropped, the statement ends at its last token
    // or comment.
    return Command(SqlStatement(scanned.text.trimmed(), bound));
}

} // namespace capa
