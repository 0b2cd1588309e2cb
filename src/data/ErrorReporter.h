#pragma once

#include <QList>
#include <QString>

namespace capa {

// A failure the data layer reports: the GUI shows it in a dialog, the command-line tool
// prints it, tests record it. Never carries a password.
struct DataError {
    QString title;       // dialog title, e.g. "CONEXION NO REALIZADA."
    QString label;       // what was being done, e.g. "ADODB:Execute( 'exec x 1' )"
    QString description; // the engine's message
    QString nativeCode;  // the engine's error code, when it gives one

    QString text() const;
};

class ErrorReporter {
public:
    virtual ~ErrorReporter() = default;
    virtual void report(const DataError &error) = 0;
};

// Keeps what was reported; for tests and for callers that decide later what to show.
class RecordingErrorReporter : public ErrorReporter {
public:
    void report(const DataError &error) override { errors.append(error); }
    QList<DataError> errors;
};

} // namespace capa
