#pragma once

#include "data/Call.h"

#include <stdexcept>

namespace capa {

class ExecSyntaxError : public std::runtime_error {
public:
    explicit ExecSyntaxError(const QString &message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromStdString(what()); }
};

// Reads the `exec` text form of one procedure call: "exec name 1, 'a''b', N'x', @p=2".
// Quoted values arrive verbatim whatever they hold (semicolons, comment marks, quotes);
// anything after the call other than blanks, comments or one ';' is rejected, never run.
namespace ExecParser {
bool isExec(const QString &text);
Call parse(const QString &text); // throws ExecSyntaxError
// A procedure name as the text of a call writes it, so that parse() reads the same name back: in
// brackets when it is not a plain word.
QString nameText(const QString &name);
} // namespace ExecParser

} // namespace capa
