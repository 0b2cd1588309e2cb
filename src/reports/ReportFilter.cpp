/*
 * Parses a selection formula once into a shared, immutable expression tree, then keeps the rows of
 * one data set that satisfy it. tokenize turns the text into Tokens, and Parser builds Nodes by
 * recursive descent. The parser records each name occurrence in the filter's operand list and
 * stores only its index in the tree. Syntax errors travel as FormulaParseError, and parse turns
 * them into a message with a 1-based position. apply needs a successfully parsed filter: it
 * resolves the names against the data set's alias and the variables through compileOperand, then
 * moves RowValues across each row while Evaluator tests the root and copies the matching rows.
 */
#include "reports/ReportFilter.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>

namespace capa {

// Node shapes: Or, And, Compare, Like and StartsWith have two children, while Not and IsNull have
// one. In holds the tested value followed by every list item. Literal uses literal, where an
// invalid QVariant is null, and Operand uses operand.
struct ReportFilter::Node {
    enum class Kind { Or, And, Not, Compare, In, Like, StartsWith, IsNull, Literal, Operand };
    enum class Op { Equal, NotEqual, Less, LessEqual, Greater, GreaterEqual };
    Kind kind = Kind::Literal;
    Op op = Op::Equal;
    // Shared pointers to const nodes let a copied filter share the same tree.
    QList<std::shared_ptr<const Node>> children;
    QVariant literal;
    int operand = -1; // index into the formula's operand names
};

namespace {

using Node = ReportFilter::Node;
using NodePtr = std::shared_ptr<const Node>;

struct Token {
    enum class Kind { End, Name, Text, Number, Symbol, Keyword };
    Kind kind = Kind::End;
    QString text; // a name, a text's content, a symbol or a keyword in lower case
    // Holds a qlonglong when the text has only digits and a double when it has a point.
    QVariant number;
    qsizetype position = 0;
};

// Thrown by tokenize and Parser and caught only in ReportFilter::parse; position is a 0-based
// index into the formula.
class FormulaParseError {
public:
    FormulaParseError(qsizetype position, QString message) : position(position), message(std::move(message)) {}
    qsizetype position;
    QString message;
};

// Words are compared in lower case, so AND, And and and are all keywords and none can be used as a
// bare name.
const QStringList &keywords()
{
    static const QStringList list{QStringLiteral("and"),  QStringLiteral("or"),   QStringLiteral("not"),
                                  QStringLiteral("in"),   QStringLiteral("like"), QStringLiteral("startswith"),
                                  QStringLiteral("is"),   QStringLiteral("null"), QStringLiteral("true"),
                                  QStringLiteral("false")};
    return list;
}

QList<Token> tokenize(const QString &s)
{
    QList<Token> tokens;
    qsizetype i = 0;
    const auto isNameStart = [](QChar c) { return c.isLetter() || c == u'_'; };
    const auto isNameChar = [](QChar c) { return c.isLetterOrNumber() || c == u'_'; };
    while (i < s.size()) {
        const QChar c = s.at(i);
        if (c.isSpace()) {
            ++i;
            continue;
        }
        Token t;
        t.position = i;
        // Either quote opens a text and the same quote closes it; a doubled quote inside writes
        // one, so 'it''s' reads as it's.
        if (c == u'\'' || c == u'"') {
            QString text;
            qsizetype j = i + 1;
            for (;;) {
                if (j >= s.size())
                    throw FormulaParseError(i, QStringLiteral("falta la comilla de cierre"));
                if (s.at(j) == c) {
                    if (j + 1 < s.size() && s.at(j + 1) == c) {
                        text += c;
                        j += 2;
                        continue;
                    }
                    break;
                }
                text += s.at(j++);
            }
            t.kind = Token::Kind::Text;
            t.text = text;
            i = j + 1;
        } else if (c.isDigit() || (c == u'.' && i + 1 < s.size() && s.at(i + 1).isDigit())) {
            qsizetype j = i;
            while (j < s.size() && (s.at(j).isDigit() || s.at(j) == u'.'))
                ++j;
            bool ok = false;
            const QString text = s.mid(i, j - i);
            const double value = text.toDouble(&ok);
            if (!ok || (j < s.size() && isNameChar(s.at(j))))
                throw FormulaParseError(i, QStringLiteral("número no válido \"%1\"").arg(s.mid(i, j - i + 1)));
            t.kind = Token::Kind::Number;
            // Text without a point is kept as a 64-bit integer and text with one as a double; .5
            // is accepted because the branch condition allows a leading point.
            t.number = text.contains(u'.') ? QVariant(value) : QVariant(text.toLongLong());
            i = j;
        } else if (c == u'{') {
            // {Alias.campo} or {?parametro}, as formulas are often written.
            const qsizetype end = s.indexOf(u'}', i);
            if (end < 0)
                throw FormulaParseError(i, QStringLiteral("falta la llave de cierre }"));
            QString inner = s.mid(i + 1, end - i - 1).trimmed();
            // A leading ? is dropped so {?nombre} resolves like a variable name. Everything up to
            // the first } belongs to the name, and no keyword check applies.
            if (inner.startsWith(u'?'))
                inner = inner.mid(1).trimmed();
            if (inner.isEmpty())
                throw FormulaParseError(i, QStringLiteral("{} sin nombre"));
            t.kind = Token::Kind::Name;
            t.text = inner;
            i = end + 1;
        } else if (isNameStart(c)) {
            qsizetype j = i;
            while (j < s.size() && isNameChar(s.at(j)))
                ++j;
            // The dotted form stays one Name token, quotes included, so compileOperand receives it
            // whole; a quoted field runs to the next double quote, even past spaces.
            if (j < s.size() && s.at(j) == u'.') { // Alias.campo or Alias."campo"
                qsizetype k = j + 1;
                if (k < s.size() && s.at(k) == u'"') {
                    const qsizetype close = s.indexOf(u'"', k + 1);
                    if (close < 0)
                        throw FormulaParseError(k, QStringLiteral("falta la comilla de cierre del campo"));
                    k = close + 1;
                } else {
                    while (k < s.size() && isNameChar(s.at(k)))
                        ++k;
                    if (k == j + 1)
                        throw FormulaParseError(j, QStringLiteral("falta el campo después del punto"));
                }
                j = k;
            }
            const QString word = s.mid(i, j - i);
            // The keyword test looks at the whole word, so a dotted name such as Alias.and is
            // never a keyword.
            if (keywords().contains(word.toLower())) {
                t.kind = Token::Kind::Keyword;
                t.text = word.toLower();
            } else {
                t.kind = Token::Kind::Name;
                t.text = word;
            }
            i = j;
        } else {
            // Order matters: two-character symbols come before their one-character prefixes, so <=
            // is not read as < followed by =. The minus sign serves only negative numbers, and
            // square brackets serve only in-lists.
            static const QStringList symbols{QStringLiteral("<>"), QStringLiteral("!="), QStringLiteral("<="),
                                             QStringLiteral(">="), QStringLiteral("=="), QStringLiteral("="),
                                             QStringLiteral("<"),  QStringLiteral(">"),  QStringLiteral("("),
                                             QStringLiteral(")"),  QStringLiteral("["),  QStringLiteral("]"),
                                             QStringLiteral(","),  QStringLiteral("-")};
            const auto match = std::find_if(symbols.begin(), symbols.end(),
                                            [&](const QString &sym) { return QStringView(s).mid(i).startsWith(sym); });
            if (match == symbols.end())
                throw FormulaParseError(i, QStringLiteral("carácter inesperado '%1'").arg(c));
            t.kind = Token::Kind::Symbol;
            t.text = *match;
            i += match->size();
        }
        tokens.append(t);
    }
    // A final End token at the text's length gives peek something to return at the end, and errors
    // there report that position.
    Token end;
    end.position = s.size();
    tokens.append(end);
    return tokens;
}

// Recursive descent with precedence, loosest first: or, and, not, then a single comparison, then a
// value. Both or and and associate to the left.
class Parser {
public:
    // m_operands is the filter's own list, filled as names are read.
    Parser(QList<Token> tokens, QStringList &operands) : m_tokens(std::move(tokens)), m_operands(operands) {}

    NodePtr parse()
    {
        if (peek().kind == Token::Kind::End)
            throw FormulaParseError(0, QStringLiteral("la fórmula está vacía"));
        NodePtr root = orExpression();
        // Anything left after a full expression is an error, such as the second < in a < b < c,
        // since comparisons do not chain.
        if (peek().kind != Token::Kind::End)
            throw FormulaParseError(peek().position, QStringLiteral("sobra \"%1\"").arg(describe(peek())));
        return root;
    }

private:
    const Token &peek() const { return m_tokens.at(m_pos); }
    // Every caller checks the current token before taking it, so End is never consumed and m_pos
    // stays in range.
    Token take() { return m_tokens.at(m_pos++); }
    bool isKeyword(const char *word) const
    {
        return peek().kind == Token::Kind::Keyword && peek().text == QLatin1String(word);
    }
    bool isSymbol(const char *symbol) const
    {
        return peek().kind == Token::Kind::Symbol && peek().text == QLatin1String(symbol);
    }
    static QString describe(const Token &t)
    {
        switch (t.kind) {
        case Token::Kind::End:
            return QStringLiteral("el final");
        case Token::Kind::Text:
            return u'\'' + t.text + u'\'';
        case Token::Kind::Number:
            return t.number.toString();
        default:
            return t.text;
        }
    }
    [[noreturn]] void expected(const QString &what) const
    {
        throw FormulaParseError(peek().position,
                                QStringLiteral("se esperaba %1 y se encontró %2").arg(what, describe(peek())));
    }
    void expectSymbol(const char *symbol)
    {
        if (!isSymbol(symbol))
            expected(u'"' + QLatin1String(symbol) + u'"');
        take();
    }

    static NodePtr make(Node::Kind kind, QList<NodePtr> children, Node::Op op = Node::Op::Equal)
    {
        auto node = std::make_shared<Node>();
        node->kind = kind;
        node->children = std::move(children);
        node->op = op;
        return node;
    }

    NodePtr orExpression()
    {
        NodePtr left = andExpression();
        // Each or wraps what came before, so a or b or c becomes Or(Or(a, b), c).
        while (isKeyword("or")) {
            take();
            left = make(Node::Kind::Or, {left, andExpression()});
        }
        return left;
    }

    NodePtr andExpression()
    {
        NodePtr left = notExpression();
        while (isKeyword("and")) {
            take();
            left = make(Node::Kind::And, {left, notExpression()});
        }
        return left;
    }

    NodePtr notExpression()
    {
        // not binds tighter than and, so not a and b is (not a) and b; repeated nots nest.
        if (isKeyword("not")) {
            take();
            return make(Node::Kind::Not, {notExpression()});
        }
        return comparison();
    }

    NodePtr comparison()
    {
        NodePtr left = value();
        static const QList<QPair<QString, Node::Op>> ops{
            {QStringLiteral("="), Node::Op::Equal},     {QStringLiteral("=="), Node::Op::Equal},
            {QStringLiteral("<>"), Node::Op::NotEqual}, {QStringLiteral("!="), Node::Op::NotEqual},
            {QStringLiteral("<"), Node::Op::Less},      {QStringLiteral("<="), Node::Op::LessEqual},
            {QStringLiteral(">"), Node::Op::Greater},   {QStringLiteral(">="), Node::Op::GreaterEqual}};
        // At most one comparison operator follows a value, and both spellings of equal and
        // not-equal map to the same Op.
        if (peek().kind == Token::Kind::Symbol) {
            for (const auto &[symbol, op] : ops) {
                if (peek().text == symbol) {
                    take();
                    return make(Node::Kind::Compare, {left, value()}, op);
                }
            }
        }
        bool negated = false;
        // A not after a value must introduce in or like. is not null is handled separately below,
        // and not startswith is rejected.
        if (isKeyword("not")) { // x not in (…), x not like '…'
            take();
            negated = true;
            if (!isKeyword("in") && !isKeyword("like"))
                expected(QStringLiteral("in o like después de not"));
        }
        NodePtr result;
        if (isKeyword("in")) {
            take();
            // Either parentheses or square brackets open the list, and the closer must match the
            // opener. The tested value is stored first, so In has at least two children.
            const bool bracket = isSymbol("[");
            if (!bracket && !isSymbol("("))
                expected(QStringLiteral("la lista entre paréntesis"));
            take();
            QList<NodePtr> items{left};
            for (;;) {
                // Items are full values, so a list may hold negative numbers or parenthesized
                // expressions. An empty list fails because value() finds the closing symbol.
                items.append(value());
                if (!isSymbol(","))
                    break;
                take();
            }
            expectSymbol(bracket ? "]" : ")");
            result = make(Node::Kind::In, items);
        } else if (isKeyword("like")) {
            take();
            result = make(Node::Kind::Like, {left, value()});
        } else if (isKeyword("startswith")) {
            take();
            result = make(Node::Kind::StartsWith, {left, value()});
        } else if (isKeyword("is")) {
            take();
            if (isKeyword("not")) {
                take();
                negated = true;
            }
            if (!isKeyword("null"))
                expected(QStringLiteral("null"));
            take();
            result = make(Node::Kind::IsNull, {left});
        } else {
            return left;
        }
        // Negated forms wrap the positive node in Not, so x not in (1, 2) becomes Not(In(x, 1,
        // 2)).
        return negated ? make(Node::Kind::Not, {result}) : result;
    }

    NodePtr value()
    {
        const Token t = peek();
        auto node = std::make_shared<Node>();
        switch (t.kind) {
        case Token::Kind::Text:
            take();
            node->literal = t.text;
            return node;
        case Token::Kind::Number:
            take();
            node->literal = t.number;
            return node;
        // Every name occurrence gets a fresh index, even a repeated name, so operand indexes
        // follow the order of names in the formula.
        case Token::Kind::Name:
            take();
            node->kind = Node::Kind::Operand;
            node->operand = static_cast<int>(m_operands.size());
            m_operands.append(t.text);
            return node;
        case Token::Kind::Keyword:
            if (t.text == QLatin1String("true") || t.text == QLatin1String("false")) {
                take();
                node->literal = t.text == QLatin1String("true");
                return node;
            }
            if (t.text == QLatin1String("null")) {
                take();
                return node; // an invalid literal: NULL
            }
            break;
        case Token::Kind::Symbol:
            if (t.text == QLatin1String("(")) {
                take();
                // Parentheses restart at the or level. The resulting node may sit inside a
                // comparison, where Evaluator::value turns it into a boolean.
                NodePtr inner = orExpression();
                expectSymbol(")");
                return inner;
            }
            // A - followed by anything other than a number, such as a field, fails; the number
            // keeps its integer or double kind.
            if (t.text == QLatin1String("-")) {
                take();
                if (peek().kind != Token::Kind::Number)
                    expected(QStringLiteral("un número después de -"));
                const QVariant n = take().number;
                node->literal = n.typeId() == QMetaType::Double ? QVariant(-n.toDouble()) : QVariant(-n.toLongLong());
                return node;
            }
            break;
        case Token::Kind::End:
            break;
        }
        expected(QStringLiteral("un valor (campo, texto, número)"));
    }

    QList<Token> m_tokens;
    qsizetype m_pos = 0;
    QStringList &m_operands;
};

// Both an invalid QVariant, as the null literal gives, and a database NULL count as empty.
bool isNull(const QVariant &v)
{
    return !v.isValid() || v.isNull();
}

bool isNumeric(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

bool isDate(const QVariant &v)
{
    return v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime;
}

// Text is tried as yyyy-MM-dd, yyyyMMdd, dd/MM/yyyy and d/M/yyyy in that order, then as an ISO
// date in its first ten characters. An invalid result means none fit.
QDate dateOf(const QVariant &v)
{
    if (v.typeId() == QMetaType::QDate)
        return v.toDate();
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date();
    const QString text = v.toString().trimmed();
    for (const QString &format : {QStringLiteral("yyyy-MM-dd"), QStringLiteral("yyyyMMdd"),
                                  QStringLiteral("dd/MM/yyyy"), QStringLiteral("d/M/yyyy")}) {
        const QDate date = QDate::fromString(text, format);
        if (date.isValid())
            return date;
    }
    return QDate::fromString(text.left(10), Qt::ISODate); // a date and time as text
}

// -1, 0 or 1; nothing when one side is empty.
std::optional<int> compareValues(const QVariant &a, const QVariant &b)
{
    // Because a null side returns nothing, every comparison with null is false, including <>.
    if (isNull(a) || isNull(b))
        return std::nullopt;
    const auto sign = [](auto x, auto y) { return x < y ? -1 : (y < x ? 1 : 0); };
    // If either side is numeric, both are read through their text, so the field text 010 equals
    // the number 10. When one side does not parse, the date, bool and text rules are tried in
    // turn.
    if (isNumeric(a) || isNumeric(b)) {
        bool okA = false, okB = false;
        const double x = a.toString().trimmed().toDouble(&okA);
        const double y = b.toString().trimmed().toDouble(&okB);
        if (okA && okB)
            return sign(x, y);
    }
    // Applies when either side is a date; a text side is parsed with dateOf's formats, and if
    // either date is invalid the next rule is tried.
    if (isDate(a) || isDate(b)) {
        const QDate x = dateOf(a), y = dateOf(b);
        if (x.isValid() && y.isValid())
            return sign(x, y);
    }
    if (a.typeId() == QMetaType::Bool || b.typeId() == QMetaType::Bool)
        return sign(a.toBool(), b.toBool());
    // As a last resort, text is ordered case-insensitively, so 'abc' = 'ABC' holds.
    const int c = a.toString().compare(b.toString(), Qt::CaseInsensitive);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

// Translates wildcards: * and % match any run, ? and _ match one character, and everything else is
// escaped. The pattern is anchored, so 'AB%' matches abc but not xabc, and it is rebuilt for every
// row tested.
QRegularExpression likePattern(const QString &pattern)
{
    QString regex;
    for (const QChar c : pattern) {
        if (c == u'*' || c == u'%')
            regex += QStringLiteral(".*");
        else if (c == u'?' || c == u'_')
            regex += u'.';
        else
            regex += QRegularExpression::escape(QString(c));
    }
    return QRegularExpression(QRegularExpression::anchoredPattern(regex),
                              QRegularExpression::CaseInsensitiveOption |
                                  QRegularExpression::DotMatchesEverythingOption);
}

// One row of the filtered data set as the operands read it.
class RowValues : public ReportValues {
public:
    // Keeps references, so rows and variables must outlive it; apply builds it from its own
    // arguments.
    RowValues(const ResultSet &rows, const QList<ReportVariableValue> &variables) : m_rows(rows), m_variables(variables)
    {
    }
    // The data set index is ignored because apply builds symbols with a single data set; the
    // column is the one compileOperand resolved.
    QVariant field(int, int column) const override { return m_rows.rows.at(m_row).value(column); }
    QVariant variable(int index) const override { return m_variables.at(index).value; }
    // No total names are registered during filtering, so totals read as null, page and total pages
    // are 1, and Line is the 1-based row number.
    QVariant total(int) const override { return {}; }
    int page() const override { return 1; }
    int totalPages() const override { return 1; }
    int line() const override { return m_row + 1; }
    void setRow(int row) { m_row = row; }

private:
    const ResultSet &m_rows;
    const QList<ReportVariableValue> &m_variables;
    int m_row = 0;
};

class Evaluator {
public:
    Evaluator(const QList<ReportOperand> &operands, const ReportValues &values) : m_operands(operands), m_values(values)
    {
    }

    // Logical nodes used as values yield their boolean result, so in (a = 1) = true the left side
    // is a bool.
    QVariant value(const Node &n) const
    {
        switch (n.kind) {
        case Node::Kind::Literal:
            return n.literal;
        case Node::Kind::Operand:
            return m_operands.at(n.operand).value(m_values);
        default:
            return test(n);
        }
    }

    bool test(const Node &n) const
    {
        switch (n.kind) {
        case Node::Kind::Or:
            // || and && short-circuit, so the right side is not evaluated when the left one
            // already decides.
            return test(*n.children.at(0)) || test(*n.children.at(1));
        case Node::Kind::And:
            return test(*n.children.at(0)) && test(*n.children.at(1));
        case Node::Kind::Not:
            return !test(*n.children.at(0));
        case Node::Kind::Compare: {
            const auto c = compareValues(value(*n.children.at(0)), value(*n.children.at(1)));
            // An absent result means a null side, which fails every operator.
            if (!c)
                return false;
            switch (n.op) {
            case Node::Op::Equal:
                return *c == 0;
            case Node::Op::NotEqual:
                return *c != 0;
            case Node::Op::Less:
                return *c < 0;
            case Node::Op::LessEqual:
                return *c <= 0;
            case Node::Op::Greater:
                return *c > 0;
            case Node::Op::GreaterEqual:
                return *c >= 0;
            }
            return false;
        }
        case Node::Kind::In: {
            const QVariant left = value(*n.children.at(0));
            for (qsizetype i = 1; i < n.children.size(); ++i)
                if (compareValues(left, value(*n.children.at(i))) == 0)
                    return true;
            return false;
        }
        case Node::Kind::Like: {
            const QVariant left = value(*n.children.at(0));
            const QVariant pattern = value(*n.children.at(1));
            if (isNull(left) || isNull(pattern))
                return false;
            // Both sides are matched as text, and a null on either side fails instead of matching.
            return likePattern(pattern.toString()).match(left.toString()).hasMatch();
        }
        case Node::Kind::StartsWith: {
            const QVariant left = value(*n.children.at(0));
            const QVariant start = value(*n.children.at(1));
            if (isNull(left) || isNull(start))
                return false;
            return left.toString().startsWith(start.toString(), Qt::CaseInsensitive);
        }
        case Node::Kind::IsNull: {
            const QVariant v = value(*n.children.at(0));
            // Besides null, an empty string also counts, so blank text fields pass is null.
            return isNull(v) || (v.typeId() == QMetaType::QString && v.toString().isEmpty());
        }
        case Node::Kind::Literal:
        case Node::Kind::Operand: {
            const QVariant v = value(n);
            if (isNull(v))
                return false;
            // A bare value used as a condition: bools and numbers are true when non-zero, and text
            // is true only for s, true or 1 after trimming, in any case. Anything else, and null,
            // is false.
            if (v.typeId() == QMetaType::Bool || isNumeric(v))
                return v.toBool();
            const QString text = v.toString().trimmed().toLower();
            return text == QLatin1String("s") || text == QLatin1String("true") || text == QLatin1String("1");
        }
        }
        return false;
    }

private:
    const QList<ReportOperand> &m_operands;
    const ReportValues &m_values;
};

} // namespace

// The Parser writes straight into filter.m_operands. If parsing fails, nothing is returned and
// *error holds the 1-based position.
std::optional<ReportFilter> ReportFilter::parse(const QString &formula, QString *error)
{
    ReportFilter filter;
    filter.m_text = formula;
    try {
        Parser parser(tokenize(formula), filter.m_operands);
        filter.m_root = parser.parse();
    } catch (const FormulaParseError &e) {
        *error = QStringLiteral("Fórmula de selección, posición %1: %2").arg(e.position + 1).arg(e.message);
        return std::nullopt;
    }
    return filter;
}

std::optional<ResultSet> ReportFilter::apply(const ResultSet &rows, const QString &alias,
                                             const QList<ReportVariableValue> &variables, QString *error) const
{
    ReportSymbols symbols;
    // Only this alias is known, so fields of any other alias fail to compile. Variables keep their
    // list order, which RowValues::variable relies on.
    symbols.dataSets = {{alias, &rows}};
    for (const ReportVariableValue &v : variables)
        symbols.variables << v.name;
    QList<ReportOperand> operands;
    // Names are resolved here, not in parse, so one parsed filter can run against different rows
    // and variables; the first name that fails stops the whole filter.
    for (const QString &name : m_operands) {
        QString why;
        const auto operand = compileOperand(name, symbols, &why);
        if (!operand) {
            *error = QStringLiteral("Fórmula de selección: %1").arg(why);
            return std::nullopt;
        }
        operands.append(*operand);
    }
    ResultSet kept;
    // The result keeps every column, in the same order, and only the rows that pass.
    kept.columns = rows.columns;
    RowValues values(rows, variables);
    const Evaluator evaluator(operands, values);
    for (int row = 0; row < rows.rows.size(); ++row) {
        // RowValues and the Evaluator share this one row cursor, so setRow must come before each
        // test.
        values.setRow(row);
        if (evaluator.test(*m_root))
            kept.rows.append(rows.rows.at(row));
    }
    return kept;
}

} // namespace capa
