#pragma once

#include "data/ErrorReporter.h"

#include <QTextStream>

namespace capa::cli {

// Prints what the libraries report, as the GUI would show it in its dialog, and counts it.
class PrintingErrorReporter : public ErrorReporter {
public:
    explicit PrintingErrorReporter(QTextStream &err) : m_err(err) {}
    void report(const DataError &error) override
    {
        m_err << error.title << ": " << error.text() << '\n';
        ++count;
    }
    int count = 0;

private:
    QTextStream &m_err;
};

} // namespace capa::cli
