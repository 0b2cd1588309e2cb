#pragma once

#include "data/ResultSet.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <optional>

namespace capa {

// A data set as the report sees it: the alias the definition names it by and its rows.
struct ReportDataSet {
    QString alias;
    const ResultSet *rows = nullptr;
};

// The names an expression may use, fixed before the report runs so that every expression is
// checked once, before anything is drawn.
struct ReportSymbols {
    QList<ReportDataSet> dataSets;
    QStringList variables; // in the order of ReportValues::variable
    QStringList totals;    // in the order of ReportValues::total
};

// What a compiled expression reads while the report runs.
class ReportValues {
public:
    virtual ~ReportValues() = default;
    virtual QVariant field(int dataSet, int column) const = 0;
    virtual QVariant variable(int index) const = 0;
    virtual QVariant total(int index) const = 0;
    virtual int page() const = 0;
    virtual int totalPages() const = 0;
    virtual int line() const = 0; // 1-based number of the current master row
};

// One operand: `Alias."campo"`, a report variable or total by name, or Page, TotalPages, Line, Date.
struct ReportOperand {
    enum class Kind { Field, Variable, Total, Page, TotalPages, Line, Date };
    Kind kind = Kind::Variable;
    int index = -1;  // data set, variable or total
    int column = -1; // Field only

    QVariant value(const ReportValues &values) const;
    bool dependsOnTotalPages() const { return kind == Kind::TotalPages; }
};

// How a value becomes text: `|N2` grouped number with two decimals, `|F0` plain number, `|C2`
// money, `|D` or `|D:yyyy-MM-dd` date, `|upper`, `|lower`, `|trim`, `|char:N` the N-th character of the
// trimmed text (from 1; empty past its end): one box of a key printed a character per box.
struct ReportFormat {
    enum class Kind { Default, Number, Fixed, Money, Date, Upper, Lower, Trim, Character };
    Kind kind = Kind::Default;
    int decimals = 0; // Character: the position, from 1
    QString pattern;

    QString apply(const QVariant &value) const;
};

// A text with [expressions] inside, compiled against the report's symbols. `[[` writes a bracket.
class ReportTemplate {
public:
    static std::optional<ReportTemplate> compile(const QString &text, const ReportSymbols &symbols, QString *error);

    QString evaluate(const ReportValues &values) const;
    bool isConstant() const;

private:
    struct Segment {
        QString literal;
        std::optional<ReportOperand> operand;
        ReportFormat format;
    };
    QList<Segment> m_segments;
};

// A bare operand (a group's break value, a total's input), compiled the same way.
std::optional<ReportOperand> compileOperand(const QString &text, const ReportSymbols &symbols, QString *error);

// A variable's value as callers pass it: a quoted literal ('texto', kept as is inside the outer
// quotes, quotes included), or a bare number; anything else is taken as plain text. The value is
// never evaluated, so a quote inside a company name cannot change the report.
QVariant reportVariableValue(const QString &passed);

// The text a value prints as when no format is given.
QString defaultReportText(const QVariant &value);

} // namespace capa
