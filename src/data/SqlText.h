#pragma once

#include <QString>
#include <QStringList>

namespace capa {

// The statements of a text of several, cut at the semicolons that end them: not those inside quoted
// strings ('…' with '', E'…' with \', "…"), comments (-- and /* */), dollar-quoted bodies ($$…$$,
// $tag$…$tag$) or the BEGIN … END body of a CREATE TRIGGER. Each statement comes back trimmed and
// without its semicolon; blank ones, and ones that hold only comments, are left out.
QStringList sqlStatements(const QString &text);

// The first character of `text` that no script or statement should hold: a control character other
// than tab, line feed and carriage return (a NUL among them). -1 when there is none.
qsizetype firstControlCharacter(const QString &text);

} // namespace capa
