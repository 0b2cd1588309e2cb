#pragma once

#include <QString>

namespace capa {

class TForm;
struct ScreenContext;

// The jumps from one programme screen to another on a chosen scheduled course: enrollment and
// attendance start on `idProgramacion` with the course's name shown, modally over `opener`, which
// hands over its connection, company and user.
void openEnrollment(TForm &opener, ScreenContext &context, const QString &idProgramacion, const QString &courseName);
void openAttendance(TForm &opener, ScreenContext &context, const QString &idProgramacion, const QString &courseName);

} // namespace capa
