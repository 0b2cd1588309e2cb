#include "programme/ProgrammeScreens.h"

#include "framework/MessageService.h"
#include "framework/ScreenContext.h"
#include "framework/TForm.h"

namespace capa {

void openEnrollment(TForm &, ScreenContext &context, const QString &, const QString &)
{
    context.messages.information(QStringLiteral("En desarrollo"));
}

void openAttendance(TForm &, ScreenContext &context, const QString &, const QString &)
{
    context.messages.information(QStringLiteral("En desarrollo"));
}

} // namespace capa
