// The report expression parser and formats: a template compiled against fixed symbols, then
// evaluated over values that include the awkward ones (NULL, NaN, infinities, huge numbers, bad dates).
#include "FuzzCommon.h"
#include "reports/ReportExpression.h"

#include <QDate>
#include <QDateTime>

#include <limits>

using namespace capa;

namespace {

// Fourteen values shared by every run. They cover nothing, text with a quote and brackets, zero,
// the double extremes, NaN, infinity, the smallest qlonglong, a valid and an invalid date, a
// date-time in year 1, an eight-digit text and a boolean.
const QVariantList &awkwardValues()
{
    static const QVariantList values{QVariant(),
                                     QStringLiteral("O'Brien [x] ñ"),
                                     0,
                                     -1.5,
                                     1e308,
                                     -1e308,
                                     std::numeric_limits<double>::quiet_NaN(),
                                     std::numeric_limits<double>::infinity(),
                                     qlonglong(std::numeric_limits<qlonglong>::min()),
                                     QDate(2026, 2, 28),
                                     QDate(),
                                     QDateTime(QDate(1, 1, 1), QTime(0, 0)),
                                     QStringLiteral("20261399"),
                                     true};
    return values;
}

// Every lookup lands in the awkward list. The index is offset by the shift and wrapped by its
// size, so the fourteen shifts of the loop below let each field, variable and total meet every
// value once.
class Values : public ReportValues {
public:
    explicit Values(int shift) : m_shift(shift) {}
    // For example, data set 1, column 2 under shift 3 reads index (11 + 2 + 3) % 14 = 2, which is
    // the 0.
    QVariant field(int dataSet, int column) const override { return pick(dataSet * 11 + column); }
    QVariant variable(int index) const override { return pick(100 + index); }
    QVariant total(int index) const override { return pick(200 + index); }
    // The page numbers are fixed, and the line number reports the shift, so it also varies from
    // one evaluation to the next.
    int page() const override { return 1; }
    int totalPages() const override { return 3; }
    int line() const override { return m_shift; }

private:
    QVariant pick(int at) const
    {
        const QVariantList &values = awkwardValues();
        return values.at((at + m_shift) % values.size());
    }
    int m_shift;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Built once per process and kept static, because the symbols below hold its address. Both
    // named data sets point at these same seven columns.
    static ResultSet rows = [] {
        ResultSet r;
        for (const char *name : {"instructor", "dia", "totaldias", "clavetemario", "nombretemario", "fecha", "importe"})
            r.columns.append({QString::fromLatin1(name)});
        return r;
    }();
    static const ReportSymbols symbols{
        {{QStringLiteral("Datos"), &rows}, {QStringLiteral("Empresa"), &rows}},
        {QStringLiteral("NombreE"), QStringLiteral("RFCE"), QStringLiteral("CLAVE"), QStringLiteral("CURSO")},
        {QStringLiteral("TotalLugares"), QStringLiteral("TotalCosto"), QStringLiteral("Promedio")}};

    const QString text = fuzz::textOf(data, size);
    QString error;
    // A compiled template is evaluated once per shift, fourteen times in all. A refused one must
    // carry a message.
    if (const auto compiled = ReportTemplate::compile(text, symbols, &error)) {
        (void)compiled->isConstant();
        for (int shift = 0; shift < awkwardValues().size(); ++shift)
            (void)compiled->evaluate(Values(shift));
    } else {
        fuzz::require(!error.isEmpty(), "a refused template says nothing");
    }
    error.clear();
    // The error is cleared first so it holds only this compile's message. The same text also goes
    // through the single-operand compiler and reportVariableValue, each result formatted by
    // defaultReportText.
    if (const auto operand = compileOperand(text, symbols, &error))
        (void)defaultReportText(operand->value(Values(1)));
    (void)defaultReportText(reportVariableValue(text));
    return 0;
}
