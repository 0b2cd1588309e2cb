#pragma once

#include <QString>

namespace capa {

// The stored form of the mail password: a reversible shift of each character (at position n from 1
// the code moves by 10 - (n mod 3)), the same the shared user tables use. It hides the password
// from a casual look at the table; it is not encryption.
struct ScrambleResult {
    QString text;  // the whole result, or the characters converted before the failure
    QString error; // empty on success: the operation, a line break and the description
    bool ok() const { return error.isEmpty(); }
};

// Fails at the first character that has no stored form (beyond Latin-1, or one that would become
// the NUL character, which the database cannot keep).
ScrambleResult scrambleMailPassword(const QString &plain);
// Fails at the first character that scrambling cannot have produced.
ScrambleResult unscrambleMailPassword(const QString &stored);

} // namespace capa
