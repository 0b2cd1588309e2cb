#include "programme/ProgrammeScreens.h"

#include "framework/MessageService.h"
#include "framework/ScreenContext.h"
#include "framework/TForm.h"
#include "programme/TAsistencia.h"

namespace capa {

void openEnrollment(TForm &, ScreenContext &context, const QString &, const QString &)
{
    context.messages.information(QStringLiteral("En desarrollo"));
}

void openAttendance(TForm &opener, ScreenContext &context, const QString &idProgramacion, const QString &courseName)
{
    TAsistencia screen(context, &opener);
    screen.IniciarConProgramacion = idProgramacion;
    screen.IniciarNombreCurso = courseName;
    opener.openModal(screen);
}

} // namespace capa
